/*
 * Turns longitudes and latitudes into pixels in two independent ways. The circle projection places
 * a point by course and distance from a reference, turned by a heading, and can keep results in a
 * small table until the reference or the circle changes. The window projection is linear between
 * four edges; SetWindow derives its scales through Initialise, and the point methods refuse to
 * work while the window is unusable. Callers set the circle and reference, or the window, before
 * projecting.
 */
#include "displays/nd/BaseMap.h"

#include <cmath>
#include <cstring>

#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// WGS-84, for the metres per degree of the window around a centre.
constexpr double kSemiMajor = 6378137.0;
constexpr double kEccentricity2 = 0.00669437999014;

// Uses the ellipsoid's radius of curvature along the meridian at this latitude, so a degree grows
// from about 110.6 km at the equator to about 111.7 km at the poles.
double MetresPerDegreeLatitude(double latitude)
{
    const double s = std::sin(latitude * kRadiansPerDegree);
    const double meridian = kSemiMajor * (1.0 - kEccentricity2) / std::pow(1.0 - kEccentricity2 * s * s, 1.5);
    return kTwoPi * meridian / 360.0;
}

// The cosine shrinks the degree towards the poles: at latitude 60 it is half the latitude value,
// and at 90 practically zero.
double MetresPerDegreeLongitudeAt(double latitude)
{
    return MetresPerDegreeLatitude(latitude) * std::cos(latitude * kRadiansPerDegree);
}
} // namespace

BaseMap::BaseMap() = default;

BaseMap::BaseMap(const MapWindowRecord& window)
{
    SetWindow(window);
}

void BaseMap::SetScreenCircle(int radiusPixels, int centreX, int centreY)
{
    m_radius = radiusPixels;
    m_centreX = centreX;
    m_centreY = centreY;
}

void BaseMap::SetReference(double longitude, double latitude)
{
    m_refLongitude = longitude;
    m_refLatitude = latitude;
}

// The kept pixels depend on the reference and the circle, but the table entries do not record
// either. Any change to them must therefore clear every slot, or old pixels would be returned for
// a new picture. It has to run before the table or m_fromReference is used.
void BaseMap::FollowReference() const
{
    if (m_fromReference.Reference().longitude != m_refLongitude ||
        m_fromReference.Reference().latitude != m_refLatitude || m_projectedFor[0] != m_radius ||
        m_projectedFor[1] != m_centreX || m_projectedFor[2] != m_centreY) {
        m_fromReference.MoveTo(LonLatPosition{m_refLongitude, m_refLatitude, 0.0});
        for (Projected& p : m_projected)
            p.used = false;
        m_projectedFor[0] = m_radius;
        m_projectedFor[1] = m_centreX;
        m_projectedFor[2] = m_centreY;
    }
}

// Callers must have checked that range and radius are positive, since both take part in divisions.
void BaseMap::Place(MapPoint* point) const
{
    const LonLatPosition position{point->longitude, point->latitude, 0.0};
    double bearing = 0.0, distance = 0.0;
    m_fromReference.CourseAndDistanceTo(position, bearing, distance);
    // Converts a clockwise bearing into a mathematical angle with the heading pointing up. With
    // heading 90 and a point due east, the bearing is a quarter turn, the angle comes to half pi,
    // and the point lands straight above the centre.
    const double angle = point->heading * kRadiansPerDegree + kHalfPi - bearing;
    const double east = std::cos(angle) * distance;
    const double north = std::sin(angle) * distance;
    const double metresPerPixel = point->range / static_cast<double>(m_radius);
    point->x = m_centreX + static_cast<int>(east / metresPerPixel);
    // Subtracted because screen rows grow downwards.
    point->y = m_centreY - static_cast<int>(north / metresPerPixel);
}

bool BaseMap::ProjectPoint(MapPoint* point) const
{
    // A degenerate circle has no scale: nothing can be placed.
    if (point == nullptr || !(point->range > 0.0) || m_radius <= 0)
        return false;
    FollowReference();
    uint64_t bits[4];
    std::memcpy(&bits[0], &point->range, 8);
    std::memcpy(&bits[1], &point->longitude, 8);
    std::memcpy(&bits[2], &point->latitude, 8);
    std::memcpy(&bits[3], &point->heading, 8);
    // Mixes the bits of all four inputs so that nearby points spread over the table. The mask
    // below yields a proper slot index only if the slot count is a power of two.
    uint64_t key = 0;
    for (uint64_t b : bits) {
        key = (key ^ b) + 0x9E3779B97F4A7C15ull;
        key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9ull;
        key = (key ^ (key >> 27)) * 0x94D049BB133111EBull;
        key ^= key >> 31;
    }
    Projected& kept = m_projected[key & (kProjectedSlots - 1)];
    // Different points can fall into the same slot, so every input is compared before the pixels
    // are reused. On a mismatch the new point takes the slot over.
    if (kept.used && kept.range == point->range && kept.longitude == point->longitude &&
        kept.latitude == point->latitude && kept.heading == point->heading) {
        point->x = kept.x;
        point->y = kept.y;
        return true;
    }
    Place(point);
    kept = Projected{point->range, point->longitude, point->latitude, point->heading, point->x, point->y, true};
    return true;
}

// Gives the same result as ProjectPoint without touching the table, so points not expected again
// do not push out kept ones.
bool BaseMap::ProjectPointOnce(MapPoint* point) const
{
    if (point == nullptr || !(point->range > 0.0) || m_radius <= 0)
        return false;
    FollowReference();
    Place(point);
    return true;
}

void BaseMap::SetWindow(const MapWindowRecord& window)
{
    m_window = window;
    m_initialised = true;
    Initialise();
}

void BaseMap::SetWindowAroundCentre(const MapCentreRecord& centre)
{
    const double latitude = std::fmax(-90.0, std::fmin(90.0, centre.latitude));
    // The window reaches twice the given size to each side of the centre, four times the size from
    // edge to edge. The tiny addend keeps the divisor from being zero, which matters for the
    // longitude at a pole.
    const double dLat = 2.0 * centre.size / (MetresPerDegreeLatitude(latitude) + 1e-10);
    const double dLon = 2.0 * centre.size / (MetresPerDegreeLongitudeAt(latitude) + 1e-10);
    MapWindowRecord w;
    w.west = centre.longitude - dLon;
    w.north = centre.latitude + dLat;
    w.east = centre.longitude + dLon;
    w.south = centre.latitude - dLat;
    w.width = centre.width;
    w.height = centre.height;
    w.spare[0] = centre.spare[0];
    w.spare[1] = centre.spare[1];
    SetWindow(w);
}

void BaseMap::Initialise()
{
    if (!m_initialised)
        return;
    const double latitudeSpan = m_window.north - m_window.south;
    const double longitudeWidth = m_window.east - m_window.west;
    m_west = m_window.west;
    m_north = m_window.north;
    m_east = m_window.east;
    m_south = m_window.south;
    // A negative width is reported but not refused; the scale below is taken from its absolute
    // value.
    if (longitudeWidth < 0.0)
        ReportError("BaseMap::Initialise(", "Longitude width is negative");
    // Equal edges give no scale: the window stays unusable rather than dividing by zero.
    m_windowUsable = latitudeSpan != 0.0 && longitudeWidth != 0.0;
    if (!m_windowUsable) {
        ReportError("BaseMap::Initialise(", "Window has no extent");
        m_pixelsPerLatitude = 0.0;
        m_pixelsPerLongitude = 0.0;
        return;
    }
    // A window 600 pixels high over 2 degrees gives 300 pixels per degree.
    m_pixelsPerLatitude = m_window.height / std::fabs(latitudeSpan);
    m_pixelsPerLongitude = m_window.width / std::fabs(longitudeWidth);
}

// Points west or north of the window are held at pixel 0, while points beyond the east or south
// edge run on past the window size, so the caller has to clip those.
void BaseMap::WindowPixels(double longitude, double latitude, int* x, int* y) const
{
    const double dLon = longitude - m_west;
    const double dLat = m_north - latitude;
    *x = dLon >= 0.0 ? static_cast<int>(dLon * m_pixelsPerLongitude) : 0;
    *y = dLat >= 0.0 ? static_cast<int>(dLat * m_pixelsPerLatitude) : 0;
}

bool BaseMap::ProjectWindow(MapWindowPoint* point) const
{
    if (point == nullptr || !m_windowUsable)
        return false;
    WindowPixels(point->longitude, point->latitude, &point->x, &point->y);
    return true;
}

bool BaseMap::GetCentrePoint(MapWindowPoint* point) const
{
    if (point == nullptr || !m_windowUsable)
        return false;
    // The point's own coordinates are replaced by the window's middle before it is projected.
    point->latitude = m_south + (m_north - m_south) / 2.0;
    point->longitude = m_east + (m_west - m_east) / 2.0;
    return ProjectWindow(point);
}

// Projects like ProjectWindow, then turns the result about the window's middle, anticlockwise for
// a positive rotation. A point 30 right and 40 up, rotated by 90, ends about 40 left and 30 up.
bool BaseMap::ProjectPolar(MapWindowPoint* point, double rotation) const
{
    if (point == nullptr || !m_windowUsable)
        return false;
    int px = 0, py = 0;
    WindowPixels(point->longitude, point->latitude, &px, &py);
    const int halfWidth = m_window.width / 2;
    const int halfHeight = m_window.height / 2;
    const double h = px - halfWidth;
    const double v = halfHeight - py;
    const double r = std::sqrt(h * h + v * v);
    // The addend avoids dividing by zero for a point exactly in the middle. The arcsine covers
    // only the upper half, so points below the middle are mirrored with pi minus alpha: 30 right
    // and 40 down gives 0.64 and then 2.50 radians, clockwise from the top.
    const double alpha = std::asin(h / (r + 1e-10));
    double theta = 0.0;
    if (v < 0.0)
        theta = kPi - alpha;
    else
        theta = h >= 0.0 ? alpha : alpha + kTwoPi;
    theta -= rotation * kRadiansPerDegree;
    point->x = static_cast<int>(halfWidth + std::sin(theta) * r);
    point->y = static_cast<int>(halfHeight - std::cos(theta) * r);
    return true;
}
