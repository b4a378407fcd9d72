// Writes a one-line HTML page that shows a web map centred on a position, with
// one path drawn as a red line and named markers. The page also draws the
// path, the points and the airports itself on a latitude and longitude grid
// (RouteFrame), which the web map covers when it loads: without network the
// route still shows. The caller opens the output file, calls the pieces in
// page order and closes the file.
#pragma once

#include <string>
#include <vector>

#include "navdb/RouteFrame.h"

class SettingsFileClass;

struct MapPoint {
    char name[24];
    double latitude;
    double longitude;
};
using MapPlotPoint = MapPoint;

class GoogleMapPlot {
public:
    GoogleMapPlot();
    ~GoogleMapPlot();

    void SetOutputFile(SettingsFileClass* file);
    void WriteHeader(double latitude, double longitude);
    void WriteHeaderHybrid(double latitude, double longitude, int zoom);
    void BeginPath();
    void AddPathPoint(double latitude, double longitude);
    void AddPathWaypoint(const MapPoint& point);
    void EndPath();
    void AddMarker(const MapPoint& point);
    // An airport of the route: a marker on the web map, a square on the
    // page's own drawing.
    void AddAirport(const MapPoint& point);
    // The aircraft, on the page's own drawing (the web map is centred on it).
    void AddAircraft(double latitude, double longitude);
    void WriteTrailer();
    bool IsReady() const { return m_ready; }

    static bool IsValidPosition(double latitude, double longitude);
    // 0 N 0 E: a point whose position was never known.
    static bool IsUnknownPosition(double latitude, double longitude);

    // The map service: an https address (scheme and host, optional port); a
    // key, when the user's settings hold one, is added to the script address.
    // Neither is logged. SetServiceAddress refuses anything but https.
    static bool SetServiceAddress(const char* address);
    static bool SetApiKey(const char* key);
    static std::string ScriptAddress();

    // A text as the contents of a JavaScript string inside an HTML page.
    static std::string EscapeForScript(const char* text);
    // A text as the contents of an HTML element or attribute.
    static std::string EscapeForHtml(const char* text);

    // Names other parts of the system use.
    void BeginRoutePath() { BeginPath(); }
    void AddRoutePoint(const MapPoint& point) { AddPathWaypoint(point); }
    void EndRoutePath() { EndPath(); }
    void WriteTail() { WriteTrailer(); }

private:
    void Write(const char* text);
    void WriteMarker(const MapPoint& point, RouteFrame::Mark kind);
    static void AddRow(std::vector<std::string>& rows, const char* name, double latitude, double longitude);

    SettingsFileClass* m_file = nullptr;
    bool m_ready = false;
    bool m_firstPoint = true;
    char* m_work = nullptr;
    // The list of points the page shows when the map service cannot be
    // loaded: the named points, else the path's.
    std::vector<std::string> m_rows;
    std::vector<std::string> m_pathRows;
    RouteFrame m_frame;
};
