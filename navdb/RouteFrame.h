// The route of a map page drawn by the page itself, for a browser without
// the web map service (no network): the path's legs as one red line, the
// points, the airports and the aircraft on a plain latitude and longitude
// grid, as an SVG element of the page. The web map covers it when it loads.
#pragma once

#include <string>
#include <vector>

class RouteFrame {
public:
    // The frame's own units (its view box); the page scales it to the window.
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 700;

    enum class Mark { Point, Airport, Aircraft };

    void Clear();
    // Positions in degrees; one that is not a number, or 0 N 0 E (never
    // known), is not drawn.
    void AddPathPoint(double latitude, double longitude);
    void AddMark(const char* name, double latitude, double longitude, Mark kind);

    // The SVG element, one line, every name escaped for the page.
    std::string Svg() const;

    // Where a position lands in the frame's units, for the extent of what
    // was added; false when nothing with a position was added.
    bool Place(double latitude, double longitude, double& x, double& y) const;

private:
    struct Placed {
        std::string name;
        double latitude;
        double longitude;
        Mark kind;
    };
    struct Extent {
        double centreLatitude = 0.0;
        double centreLongitude = 0.0;
        double unitsPerDegree = 1.0; // of latitude
        double longitudeFactor = 1.0;
    };
    bool GetExtent(Extent& extent) const;
    static void PlaceIn(const Extent& e, double latitude, double longitude, double& x, double& y);
    static bool IsDrawn(double latitude, double longitude);
    void WriteGrid(std::string& out, const Extent& e) const;

    std::vector<Placed> m_path;
    std::vector<Placed> m_marks;
};
