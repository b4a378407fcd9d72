// A dialog that draws one company route on a world picture inside the viewer:
// the axes, the two airports and the line through the route's waypoints.
#pragma once

#include <string>

#include "flightplan/FltPlanAccess.h"
#include "navdb/AirportManager.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"

struct MapRouteRecord {
    char fileName[20]; // with its extension
    char folder[1024];
    int originIndex;
    int destinationIndex;
};

class CMapView : public CDialog {
public:
    enum { IDD = 129 };
    static constexpr int kEquatorRow = 266;
    static constexpr int kGreenwichColumn = 542;

    explicit CMapView(CWnd* parent = nullptr);
    ~CMapView() override;

    // The world picture (1080 x 540, equirectangular); by default the one the
    // build draws beside the program.
    static std::string DefaultPicturePath();
    void SetPicturePath(const std::string& path) { m_picturePath = path; }

    void SetRoute(const MapRouteRecord& route);
    BOOL OnInitDialog() override;
    void OnPaint() override;

    int LongitudeToX(double longitude) const;
    int LatitudeToY(double latitude) const;

    // Drawing steps, into the picture's drawing context.
    void DrawAxes(CDC* dc);
    void DrawOriginAirport(CDC* dc);
    void DrawDestinationAirport(CDC* dc);
    void DrawRoute(CDC* dc);
    void DrawLatitudeLines(CDC* dc);
    void DrawAirportMark(int x, int y, CDC* dc);
    bool CopyToWindow(CDC* windowDc, CDC* pictureDc);
    // Loads the picture and sets the scales (part of OnInitDialog).
    bool LoadPicture();

    int GetWayPointCount() const { return m_wayPointCount; }
    const char* GetRouteName() const { return m_route.fileName; }
    CBitmap& GetPicture() { return m_world; }

private:
    MapRouteRecord m_route{};
    AirportManager m_airports;
    AirportRecord m_origin{};
    AirportRecord m_destination{};
    int m_equatorRow = kEquatorRow;
    int m_greenwichColumn = kGreenwichColumn;
    double m_pixelsPerDegreeLongitude = 3.0;
    double m_pixelsPerDegreeLatitude = 3.0;
    CBitmap m_world;
    BITMAP m_pictureSize{};
    POINT m_start{};
    POINT m_end{};
    int m_wayPointCount = 0;
    CFltPlanAccess m_reader;
    std::string m_picturePath;
};

// Registers the map view's dialog template (once).
void RegisterMapViewResources();
