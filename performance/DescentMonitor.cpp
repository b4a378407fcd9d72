// The vertical deviation from the predicted descent path, its filters and the descent intercept.
#include "performance/DescentMonitor.h"

#include <algorithm>
#include <cmath>

#include "flightplan/Geo.h"
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "performance/DescentPath.h"
#include "performance/PerformanceContext.h"

namespace {
constexpr double kDeviationLimit = 10000.0;   // m
constexpr double kInterceptThreshold = 30.48; // 100 ft
constexpr double kInterceptMargin = 1000.0;   // m beyond the computed point
constexpr float kNoInterceptLongitude = -181.0f;
constexpr float kNoInterceptLatitude = -91.0f;
constexpr double kSmallestRate = 1e-9; // m/s; below it the path is never met
constexpr double kSamePlace = 1.0;     // m; two points closer than this are one place
constexpr int kMonitorLogInterval = 5; // measurements between the monitor's log lines
// m: the way a turn at the FROM point may leave before it
constexpr double kLegStartMargin = 3.0 * kMetresPerNauticalMile;
constexpr double kToGoLag = 20.0;     // s, over which the way to go follows the geometry
constexpr double kMostProgress = 1.5; // times the ground speed the way to go may shrink at
constexpr double kLongestGap = 30.0;  // s between measurements still followed
constexpr double kOnTheLeg = 15.0;    // degrees between the heading and the way to the TO, turned onto its leg

bool IsSamePlace(const CWayPoint& a, const CWayPoint& b)
{
    const LonLatPosition p{a.GetLongitude(), a.GetLatitude(), 0.0};
    const LonLatPosition q{b.GetLongitude(), b.GetLatitude(), 0.0};
    return GreatCircleDistance(p, q) < kSamePlace;
}
} // namespace

DescentMonitor::DescentMonitor(PerformanceContext& context, const DescentPath& path)
    : m_context(context), m_path(path), m_log(context.Log())
{}

void DescentMonitor::SetDescentMonitorValid(bool valid)
{
    if (m_context.Shared())
        m_context.Shared()->DescentMonitorValid = valid;
}

void DescentMonitor::StoreVerticalDeviation(double deviation)
{
    m_rawDeviation = std::clamp(deviation, -kDeviationLimit, kDeviationLimit);
}

void DescentMonitor::FilterVerticalDeviation()
{
    if (!m_context.IsBound())
        return;
    FmcSharedData& s = *m_context.Shared();
    const double dt = s.ElapsedTime - m_previousFilterTime;
    // Without elapsed time there is no rate to take; the filtered values stay.
    if (dt <= 0.0)
        return;
    const double d = m_deviationFilter.FilterUpdate(m_rawDeviation, dt);
    const double r = m_deviationRateFilter.FilterUpdate((d - m_previousDeviation) / dt, dt);
    s.VdevRate = r;
    s.Vdev = d;
    m_previousFilterTime = s.ElapsedTime;
    m_previousDeviation = d;
}

void DescentMonitor::ResetVerticalFilters()
{
    m_deviationFilter.FilterPreset(0.0);
    m_deviationRateFilter.FilterPreset(0.0);
    if (m_context.Shared())
        m_previousFilterTime = m_context.Shared()->ElapsedTime;
    m_rawDeviation = 0.0;
}

void DescentMonitor::MonitorDescentLeg()
{
    if (!m_context.IsBound())
        return;
    const CWayPoint* from = m_context.Route()->GetFromWaypoint();
    const CWayPoint* to = m_context.Route()->GetToWaypoint();
    if (!from || !to) {
        SetDescentMonitorValid(false);
        return;
    }
    const FmcSharedData& s = *m_context.Shared();
    bool valid = !s.InHold;
    // The leg's length from its two points: a point the predictions took
    // out between them (a (LIM) passed) leaves the FROM's distance to the
    // next the way to the point that went, and the aircraft off the leg.
    const LonLatPosition start{from->GetLongitude(), from->GetLatitude(), 0.0};
    double legLength = GreatCircleDistance(start, LonLatPosition{to->GetLongitude(), to->GetLatitude(), 0.0});
    // Measured here: the route's distance to the TO still holds the old TO's
    // in the frame a waypoint is sequenced, which would put the aircraft at
    // the end of the new leg and the deviation thousands of feet off.
    const LonLatPosition aircraft{s.FmsInputs.PresentLongitude, s.FmsInputs.PresentLatitude, 0.0};
    const LonLatPosition fix{to->GetLongitude(), to->GetLatitude(), 0.0};
    double d = GreatCircleDistance(aircraft, fix);
    // The slot of the TO, whose leg is measured along the way flown; none
    // after a repeated point, whose leg of no length has no turn to take off.
    int toSlot = m_context.Route()->GetWayPointSlot(to->GetUniqueId());
    // A point entered twice (a route point that a procedure repeats) makes a
    // leg of no length between the two; the aircraft already flies the leg
    // after it, so the path is measured there instead of being given up.
    if (legLength < kSamePlace && IsSamePlace(*from, *to)) {
        const int slot = m_context.Route()->GetWayPointSlot(to->GetUniqueId());
        const CWayPoint* next = slot >= 0 ? m_context.Route()->GetWayPoint(slot + 1) : nullptr;
        if (next && next->GetType() != DISC_WAYPOINT && !next->IsEndOfRoute()) {
            const LonLatPosition ahead{next->GetLongitude(), next->GetLatitude(), 0.0};
            from = to;
            to = next;
            legLength = GreatCircleDistance(fix, ahead);
            d = GreatCircleDistance(aircraft, ahead);
            toSlot = -1;
        }
    }
    // A fly-by point is sequenced where its turn begins, before the fix: the
    // new leg is measured from its start until the turn has brought the
    // aircraft onto it. Further out the aircraft is not on the leg.
    if (d > legLength + kLegStartMargin)
        valid = false;
    // The path is laid along the way flown (the descent walk takes the
    // fly-by turns off the legs): each fix's altitude is at the middle of
    // its turn. On the straight the way still to go there is the distance
    // to the fix less half of what its turn saves.
    const double flownLength = toSlot > 0 ? m_context.Route()->FlownLegDistance(toSlot, legLength) : legLength;
    // Along the leg: in a wide turn onto it the aircraft flies away from its
    // line, and the way to the TO straight from the aircraft grows.
    double along = d;
    if (toSlot > 0 && legLength > kSamePlace) {
        const LonLatPosition legStart{from->GetLongitude(), from->GetLatitude(), 0.0};
        const double across = GreatCircleBetween(&aircraft, &fix, 1) - GreatCircleBetween(&legStart, &fix, 1);
        along = std::max(0.0, d * std::cos(across));
    }
    const double toGo = std::max(0.0, along - (toSlot > 0 ? 0.5 * m_context.Route()->FlyByShortening(toSlot) : 0.0));
    const double f = flownLength > 0.0 ? std::clamp(1.0 - toGo / flownLength, 0.0, 1.0) : 1.0;
    const double a = from->GetAltAtWpt();
    const double b = to->GetAltAtWpt();
    // On the path the leg's own altitudes do not count; without it a climbing
    // leg has no descent path to measure on, or to log.
    double predicted = a - (a - b) * f;
    const bool onThePath = PathAltitude(toSlot, toGo, predicted);
    if (!onThePath && b > a)
        valid = false;
    SetDescentMonitorValid(valid);
    if (onThePath || b <= a) {
        if (valid)
            StoreVerticalDeviation(s.FmsInputs.Altitude - predicted);
        if (m_monitorCount % kMonitorLogInterval == 0)
            LogDescentMonitor(predicted);
    }
    ++m_monitorCount;
}

bool DescentMonitor::PathAltitude(int toSlot, double toGoOnLeg, double& altitude)
{
    const FmcSharedData& s = *m_context.Shared();
    const int endSlot = m_path.IsValid() ? m_context.Route()->GetWayPointSlot(m_path.GetEndId()) : -1;
    const CWayPoint* from = m_context.Route()->GetWayPoint(0);
    const CWayPoint* to = toSlot > 0 ? m_context.Route()->GetWayPoint(toSlot) : nullptr;
    if (!from || !to || endSlot < toSlot) {
        m_pathToGo = -1.0;
        return false;
    }
    double toGo = toGoOnLeg;
    for (int k = toSlot; k < endSlot; ++k) {
        const CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            return false;
        toGo += m_context.Route()->FlownLegDistance(k + 1, wpt->GetNextLegDistance());
    }
    // The TO sequenced (the FROM is the TO before): the aircraft turns onto
    // the new leg, and the way to go straight along it says less than it
    // still has to fly until it heads for the TO.
    // A point the predictions put in or took out ahead (a (LIM)) leaves the
    // FROM as it was: the aircraft flies on as before.
    // Sequenced twice between two measurements (a (LIM) just before a fix,
    // the fix's turn begun as the (LIM) is passed): the FROM is the point
    // that was after the TO.
    const bool sequenced = to->GetUniqueId() != m_pathToId &&
                           (from->GetUniqueId() == m_pathToId || from->GetUniqueId() == m_pathAfterToId);
    const bool samePlan = sequenced || to->GetUniqueId() == m_pathToId || from->GetUniqueId() == m_pathFromId;
    const bool reckoning = m_pathToGo >= 0.0 && m_pathEndId == m_path.GetEndId() && s.ElapsedTime - m_pathTime >= 0.0 &&
                           s.ElapsedTime - m_pathTime <= kLongestGap && samePlan;
    if (sequenced)
        m_turningOntoLeg = true;
    if (m_turningOntoLeg) {
        const LonLatPosition aircraft{s.FmsInputs.PresentLongitude, s.FmsInputs.PresentLatitude, 0.0};
        const LonLatPosition fix{to->GetLongitude(), to->GetLatitude(), 0.0};
        const double bearing = GreatCircleBetween(&aircraft, &fix, 1) * kDegreesPerRadian;
        if (s.FmsInputs.Heading > 360.0 || std::fabs(NormaliseAngle180(bearing - s.FmsInputs.Heading)) < kOnTheLeg)
            m_turningOntoLeg = false;
    }
    if (reckoning) {
        // On the same plan the way to go never grows (a turn wider than the
        // plan's, out and back, takes the aircraft no nearer), and shrinks at
        // most somewhat faster than the ground speed: it follows the aircraft
        // and the geometry without a step.
        const double dt = s.ElapsedTime - m_pathTime;
        const double covered = std::max(0.0, double{s.FmsInputs.GroundSpeed}) * dt;
        const double reckoned = std::max(0.0, m_pathToGo - covered);
        if (m_turningOntoLeg)
            toGo = reckoned;
        else
            toGo = std::clamp(reckoned + (toGo - reckoned) * std::min(1.0, dt / kToGoLag),
                              std::max(0.0, m_pathToGo - kMostProgress * covered), m_pathToGo);
    } else {
        m_turningOntoLeg = false;
    }
    m_pathToGo = toGo;
    m_pathTime = s.ElapsedTime;
    m_pathEndId = m_path.GetEndId();
    m_pathToId = to->GetUniqueId();
    const CWayPoint* after = m_context.Route()->GetWayPoint(toSlot + 1);
    m_pathAfterToId = after ? after->GetUniqueId() : -1;
    m_pathFromId = from->GetUniqueId();
    return m_path.AltitudeAt(toGo, altitude);
}

void DescentMonitor::LogDescentMonitor(double predictedAltitude)
{
    CWayPoint* from = m_context.Route()->GetFromWaypoint();
    CWayPoint* to = m_context.Route()->GetToWaypoint();
    if (!from || !to) {
        SetDescentMonitorValid(false);
        return;
    }
    const FmcSharedData& s = *m_context.Shared();
    const double feetPerMinute = kFeetPerMetre * 60.0;
    const double targetTas = m_atmosphere.CasToTas(from->GetTgtIasSpd(), predictedAltitude);
    m_log.WriteLogLine("        =========== Descent Monitor =====================");
    m_log.LogPrintf(" ==>Predicted  From %s Alt %8.2f ft %8.2f/%8.2f ft/min %8.2f Knt %8.2f ft", from->GetName(),
                    predictedAltitude * kFeetPerMetre, from->GetPredVerticalSpeed() * feetPerMinute,
                    to->GetPredVerticalSpeed() * feetPerMinute, targetTas * kKnotsPerMetrePerSecond,
                    s.Vdev * kFeetPerMetre);
    m_log.LogPrintf(" ==>Actual     From %s Alt %8.2f ft    %8.2f ft/min     %8.2f Knt ", from->GetName(),
                    s.FmsInputs.Altitude * kFeetPerMetre, s.FmsInputs.VerticalSpeed * feetPerMinute,
                    s.FmsInputs.GroundSpeed * kKnotsPerMetrePerSecond);
}

void DescentMonitor::LogDescentIntercept(const DescentInterceptLog& found)
{
    const char* rule = "================= Descent intercept Found =========================";
    m_log.WriteLogLine(rule);
    m_log.WriteLogLine(
        "Vdev    Rate      From      End         To         AcAlt      IsBelow       Dist       XoverT      "
        "Time");
    m_log.LogPrintf("%f   %f   %s   %f   %s   %f   %c   %f    %f   %f", found.deviation, found.rate, found.from,
                    found.endAltitude, found.to, found.aircraftAltitude, found.below ? 'T' : 'F', found.distance,
                    found.legTime, found.interceptTime);
    m_log.WriteLogLine(rule);
}

double DescentMonitor::GetInterceptTime() const
{
    if (!m_context.Shared() || std::fabs(m_context.Shared()->VdevRate) < kSmallestRate)
        return -1.0;
    return std::fabs(m_context.Shared()->Vdev / m_context.Shared()->VdevRate);
}

void DescentMonitor::FindDescentIntercept()
{
    if (!m_context.IsBound())
        return;
    FmcSharedData& s = *m_context.Shared();
    if (s.InHold)
        return;
    s.DescentInterceptLongitude = kNoInterceptLongitude;
    s.DescentInterceptLatitude = kNoInterceptLatitude;
    if (s.FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Descent) || std::fabs(s.Vdev) < kInterceptThreshold)
        return;
    const bool below = s.Vdev < 0.0;
    double projected = s.FmsInputs.Altitude;
    const double v = s.FmsInputs.VerticalSpeed;
    const int n = m_context.GetPredictedWaypointCount();
    double covered = 0.0;
    double legTime = 0.0;
    int found = -1;
    for (int k = 0; k + 1 < n; ++k) {
        const CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        const CWayPoint* next = m_context.Route()->GetWayPoint(k + 1);
        if (!wpt || !next || wpt->GetType() == ILS_INCPT_WAYPOINT || next->GetType() == ILS_INCPT_WAYPOINT)
            continue;
        covered += k == 0 ? m_context.Route()->GetDistanceToTo() : wpt->GetLegDistance();
        legTime = wpt->GetNextLegTime();
        projected += v * legTime;
        const bool meets = below ? next->GetAltAtWpt() < projected : projected < next->GetAltAtWpt();
        if (meets) {
            found = k;
            break;
        }
    }
    if (found < 0)
        return;
    // A rate of nought never meets the path.
    const double t = GetInterceptTime();
    if (t < 0.0)
        return;
    double distance = s.FmsInputs.GroundSpeed * t;
    if (found != 0)
        distance -= covered;
    if (distance < 0.0)
        return;
    distance += kInterceptMargin;
    const CWayPoint* legStart = m_context.Route()->GetWayPoint(found);
    LogDescentIntercept({s.Vdev, s.VdevRate, m_context.Route()->GetWayPoint(found)->GetName(), projected,
                         m_context.Route()->GetWayPoint(found + 1)->GetName(), s.FmsInputs.Altitude, below, distance,
                         legTime, t});
    const double startLongitude = found == 0 ? s.FmsInputs.PresentLongitude : legStart->GetLongitude();
    const double startLatitude = found == 0 ? s.FmsInputs.PresentLatitude : legStart->GetLatitude();
    double longitude = 0.0;
    double latitude = 0.0;
    if (GeoDestination(startLongitude, startLatitude, legStart->GetCourse(), distance, longitude, latitude)) {
        s.DescentInterceptLongitude = static_cast<float>(longitude);
        s.DescentInterceptLatitude = static_cast<float>(latitude);
    }
}
