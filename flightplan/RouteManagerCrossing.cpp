// Route manager: waypoints where the flight plan crosses a latitude or a longitude.
#include <cmath>
#include <cstdio>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WaypointRecord.h"
#include "foundation/TextFunctions.h"

namespace {
// Multiplying by this turns degrees into radians, dividing turns them back; the trigonometry here
// works in radians while waypoints hold degrees.
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr int kMaxCrossings = 20;

struct Vector3 {
    double x, y, z;
};

Vector3 ToVector(double latitude, double longitude)
{
    const double phi = latitude * kRadiansPerDegree;
    const double lambda = longitude * kRadiansPerDegree;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// The point a fraction of the way along the great circle from a to b.
void Along(const Vector3& a, const Vector3& b, double f, double& latitude, double& longitude)
{
    // Rounding can push the dot product of two unit vectors a hair past 1, where acos would return
    // NaN.
    const double dot = std::fmax(-1.0, std::fmin(1.0, a.x * b.x + a.y * b.y + a.z * b.z));
    const double angle = std::acos(dot);
    double wa = 1.0 - f;
    double wb = f;
    // For two nearly equal points sin(angle) is close to zero, so the plain weights 1 - f and f
    // stay in use instead of dividing by it.
    if (angle > 1e-12) {
        wa = std::sin((1.0 - f) * angle) / std::sin(angle);
        wb = std::sin(f * angle) / std::sin(angle);
    }
    const Vector3 p{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z};
    latitude = std::atan2(p.z, std::sqrt(p.x * p.x + p.y * p.y)) / kRadiansPerDegree;
    longitude = std::atan2(p.y, p.x) / kRadiansPerDegree;
}

// Signed distance of a coordinate past the value, longitudes wrapped to +-180.
double Past(double coordinate, double value, bool latitude)
{
    double d = coordinate - value;
    if (!latitude) {
        // Coordinate 179 against value -179 gives 358, which wraps to -2: the point lies two
        // degrees short of the value, across the date line.
        while (d > 180.0)
            d -= 360.0;
        while (d < -180.0)
            d += 360.0;
    }
    return d;
}

// A discontinuity is ruled out by its type because its placeholder latitude of 88.0 would pass as
// a position. A point with both coordinates near zero counts as having none.
bool HasPosition(const waypoint& w)
{
    return w.Type != DISC_WAYPOINT && (std::fabs(w.Latitude) > 0.0001 || std::fabs(w.Longitude) > 0.0001);
}
} // namespace

// Takes the first leg in plan order whose ends lie on opposite sides of the value. When it returns
// false, out and slot are untouched.
bool CRouteManager::ComputeXingPoint(double value, bool latitude, waypoint& out, int& slot)
{
    const int n = GetNumberOfWayPoints();
    waypoint from{};
    waypoint to{};
    for (int i = 0; i + 1 < n; ++i) {
        if (!GetWayPointData(i, from) || !GetWayPointData(i + 1, to) || !HasPosition(from) || !HasPosition(to))
            continue;
        const Vector3 a = ToVector(from.Latitude, from.Longitude);
        const Vector3 b = ToVector(to.Latitude, to.Longitude);
        const double startPast = Past(latitude ? from.Latitude : from.Longitude, value, latitude);
        const double endPast = Past(latitude ? to.Latitude : to.Longitude, value, latitude);
        if (startPast == 0.0 || (startPast < 0.0) == (endPast < 0.0))
            continue;
        // Bisection along the leg for the crossing.
        double low = 0.0;
        double high = 1.0;
        double lat = 0.0;
        double lon = 0.0;
        // low stays on the start's side of the value and high on the other; sixty halvings narrow
        // the gap to about 2^-60 of the leg.
        for (int step = 0; step < 60; ++step) {
            const double mid = 0.5 * (low + high);
            Along(a, b, mid, lat, lon);
            const double past = Past(latitude ? lat : lon, value, latitude);
            if ((past < 0.0) == (startPast < 0.0))
                low = mid;
            else
                high = mid;
        }
        Along(a, b, high, lat, lon);
        out = waypoint{};
        // Rounds to the nearest whole degree for the name: latitude 40.5 gives N41, longitude -5
        // gives W005.
        const int whole = static_cast<int>(std::fabs(value) + 0.5);
        if (latitude)
            FormatText(out.Name, sizeof out.Name, "%c%02d", value < 0.0 ? 'S' : 'N', whole);
        else
            FormatText(out.Name, sizeof out.Name, "%c%03d", value < 0.0 ? 'W' : 'E', whole);
        out.Type = XING_WAYPOINT;
        out.AltCstrType = CSTR_NONE;
        // The requested coordinate is stored exactly; only the other one comes from the bisection.
        out.Latitude = latitude ? value : lat;
        out.Longitude = latitude ? lon : value;
        // The slot of the leg's end, so that inserting there puts the crossing between the two
        // waypoints.
        slot = i + 1;
        return true;
    }
    return false;
}

int CRouteManager::AddCrossingPoints(double start, double step, int count, bool latitude, bool replace)
{
    if (replace)
        DeleteWayPointsOfType(XING_WAYPOINT);
    if (count < 1)
        return 0;
    if (count > kMaxCrossings)
        count = kMaxCrossings;
    int added = 0;
    // With start 10, step 5 and count 3 the values are 10, 15 and 20. A value the route doesn't
    // cross is skipped and the loop goes on.
    for (int i = 0; i < count; ++i) {
        waypoint crossing{};
        int slot = 0;
        if (ComputeXingPoint(start + i * step, latitude, crossing, slot) && InsertWayPoint(crossing, slot) > 0)
            ++added;
    }
    UpdateAllWayPoints();
    return added;
}
