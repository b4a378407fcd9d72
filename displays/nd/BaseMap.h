// Map projection of the navigation display: geographic positions to screen pixels around a reference position.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "navdb/NavFcns.h"

// A position to place on the map with the range and the heading that points up.
struct MapPoint {
    double range = 0.0;     // metres spanned by the screen circle's radius
    double longitude = 0.0; // degrees
    double latitude = 0.0;  // degrees
    double heading = 0.0;   // degrees, the direction drawn straight up
    int32_t x = 0;          // result, pixels
    int32_t y = 0;
};

// A latitude/longitude rectangle laid onto a pixel rectangle.
struct MapWindowRecord {
    double west = 0.0;
    double north = 0.0;
    double east = 0.0;
    double south = 0.0;
    int32_t width = 0; // pixels
    int32_t height = 0;
    int32_t spare[2] = {0, 0};
};

// A window of a given size around a centre.
struct MapCentreRecord {
    double longitude = 0.0;
    double latitude = 0.0;
    double size = 0.0; // metres from the centre to an edge, halved
    int32_t width = 0;
    int32_t height = 0;
    int32_t spare[2] = {0, 0};
};

struct MapWindowPoint {
    double longitude = 0.0;
    double latitude = 0.0;
    int32_t x = 0;
    int32_t y = 0;
};

class BaseMap : public Zelk_ErrorReport {
public:
    BaseMap();
    explicit BaseMap(const MapWindowRecord& window);

    // The circle the map range spans and the pixel of the reference position.
    void SetScreenCircle(int radiusPixels, int centreX, int centreY);
    void SetReference(double longitude, double latitude);
    // Polar projection around the reference. False, and the point untouched,
    // when the range or the screen radius is not positive.
    bool ProjectPoint(MapPoint* point) const;
    // The same placing for a point the caller places once a frame and keeps
    // itself: not kept among the map's points.
    bool ProjectPointOnce(MapPoint* point) const;

    void SetWindow(const MapWindowRecord& window);
    void SetWindowAroundCentre(const MapCentreRecord& centre);
    void Initialise();
    // Window projections; false, and the point untouched, while the window is
    // not usable (not set, or with no extent in latitude or longitude).
    bool ProjectWindow(MapWindowPoint* point) const;
    bool GetCentrePoint(MapWindowPoint* point) const;
    bool ProjectPolar(MapWindowPoint* point, double rotation) const;

    bool IsInitialised() const { return m_initialised; }
    bool IsWindowUsable() const { return m_windowUsable; }
    bool IsNorthern() const { return m_north > 0.0; }
    bool IsWestern() const { return m_west < 0.0; }
    double GetNorth() const { return m_north; }
    double GetSouth() const { return m_south; }
    double GetWest() const { return m_west; }
    double GetEast() const { return m_east; }
    int GetRadius() const { return m_radius; }
    int GetCentreX() const { return m_centreX; }
    int GetCentreY() const { return m_centreY; }
    double GetReferenceLongitude() const { return m_refLongitude; }
    double GetReferenceLatitude() const { return m_refLatitude; }

private:
    void WindowPixels(double longitude, double latitude, int* x, int* y) const;
    // The courses and the kept points follow the reference and the screen circle.
    void FollowReference() const;
    void Place(MapPoint* point) const;

    double m_refLongitude = 0.0;
    double m_refLatitude = 0.0;
    // Courses and distances from the reference, for the points projected.
    mutable GreatCircleFrom m_fromReference{LonLatPosition{0.0, 0.0, 0.0}};
    // Points projected since the reference or the screen circle last
    // changed: a frame projects each waypoint for its leg, its symbol and its
    // constraint, and the answer is the same each time.
    struct Projected {
        double range, longitude, latitude, heading;
        int32_t x, y;
        bool used;
    };
    static constexpr uint32_t kProjectedSlots = 4096;
    mutable Projected m_projected[kProjectedSlots] = {};
    mutable int32_t m_projectedFor[3] = {0, 0, 0}; // radius, centre x and y of the points kept
    int32_t m_radius = 0;
    int32_t m_centreX = 0;
    int32_t m_centreY = 0;
    double m_west = 0.0;
    double m_north = 0.0;
    double m_east = 0.0;
    double m_south = 0.0;
    double m_pixelsPerLatitude = 0.0;
    double m_pixelsPerLongitude = 0.0;
    MapWindowRecord m_window;
    bool m_initialised = false;
    bool m_windowUsable = false;
};
