// Performance manager: winds along the plan, optimum and maximum flight levels and the shared tests of the predictions.
#include <algorithm>
#include <cmath>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"
#include "simdata/FcuValues.h"

namespace {
// At most this many entries of a wind set are looked at, counted from the first.
constexpr int kWindEntriesUsed = 4;
constexpr double kDefaultConstraintAltitude = 304.8; // m (1000 ft)
constexpr double kLevelOffMargin = 152.4;            // m (500 ft)

// The wind of one entry, or interpolated between two.
struct Wind {
    double Speed;     // m/s
    double Direction; // degrees
};

Wind EntryWind(const FmcWindEntry& e)
{
    return {e.Speed, e.Direction};
}

// Directions go the short way round, so 350 and 010 meet at 000, not 180.
Wind Interpolate(const FmcWindEntry& lower, const FmcWindEntry& upper, double h)
{
    // CalculateWindValues calls this only with h at or above the lower altitude and below the
    // upper one, so the divisor is above zero and f stays from 0 to under 1.
    const double f = (h - lower.Altitude) / (upper.Altitude - lower.Altitude);
    // fmod brings the difference within one turn either way, and the tests below bring it within
    // half a turn. From 350 to 010 the difference is -340, which becomes +20; halfway up the
    // result is 360, left for the caller to fold to 0.
    double turn = std::fmod(upper.Direction - lower.Direction, 360.0);
    if (turn > 180.0)
        turn -= 360.0;
    else if (turn < -180.0)
        turn += 360.0;
    return {lower.Speed + (upper.Speed - lower.Speed) * f, lower.Direction + turn * f};
}

// CSTR_UNABLE counts as carrying an altitude, while a fix with only a speed constraint falls to
// the default and does not.
bool HasAltitude(int kind)
{
    switch (kind) {
    case CSTR_ABOVE:
    case CSTR_AT:
    case CSTR_BELOW:
    case CSTR_UNABLE:
    case CSTR_SPD_ABOVE:
    case CSTR_SPD_AT:
    case CSTR_SPD_BELOW: return true;
    default: return false;
    }
}

int TruncateToFive(double level)
{
    // The cast drops the fraction, so a positive level goes down to a multiple of five: 339.5 / 5
    // is 67.9, cut to 67, which gives 335.
    return static_cast<int>(level / 5.0) * 5;
}
} // namespace

// ---------------------------------------------------------------------------
// Winds

void CPerformanceManager::CalculateWindValues(CWayPoint& wpt)
{
    if (!m_shared)
        return;
    // The climb winds also serve each phase the switch does not name.
    const FmcWindEntry* set = m_shared->ClimbWinds;
    switch (wpt.GetPhase()) {
    case POF_CRUISE: set = m_shared->CruiseWinds; break;
    case POF_DESCENT:
    case POF_APPROACH:
    case POF_DESCENT_LEVEL: set = m_shared->DescentWinds; break;
    default: break;
    }
    // Only the unbroken run of entries from the start counts: with entries 0 and 2 filled and 1
    // empty, entry 0 alone is used.
    int entered = 0;
    while (entered < kWindEntriesUsed && set[entered].Entered)
        ++entered;

    // The height is read from the waypoint, so its altitude must be set before its wind is worked
    // out, and the wind worked out again when that altitude changes.
    const double h = wpt.GetAltAtWpt();
    Wind wind{0.0, 0.0};
    // A single entry holds at every height, and the first of several holds below its own altitude.
    // With no entry the wind stays zero and is still written to the waypoint.
    if (entered == 1 || (entered > 1 && h < set[0].Altitude)) {
        wind = EntryWind(set[0]);
    } else if (entered > 1) {
        // The last entry is the starting answer and stands when no pair encloses the height. The
        // search relies on entries in ascending altitude; it does not sort them.
        wind = EntryWind(set[entered - 1]);
        for (int i = 0; i + 1 < entered; ++i) {
            if (h >= set[i].Altitude && h < set[i + 1].Altitude) {
                wind = Interpolate(set[i], set[i + 1], h);
                break;
            }
        }
    }
    // fmod keeps the sign, so -10 stays negative until 360 is added and gives 350, while 370 gives
    // 10.
    double direction = std::fmod(wind.Direction, 360.0);
    if (direction < 0.0)
        direction += 360.0;
    wpt.SetWind(wind.Speed, direction);
    m_log.LogPrintf("CPerformanceManager::CalculateWindValues :: %10s %03d %5.0f kts %9.1f", wpt.GetName(),
                    static_cast<int>(wpt.GetWindDirection()), wpt.GetWindSpeed() * kKnotsPerMetrePerSecond,
                    h * kFeetPerMetre);
}

void CPerformanceManager::CalculateAllWindValues()
{
    if (!m_route)
        return;
    const int n = m_route->GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (CWayPoint* wpt = m_route->GetWayPoint(i))
            CalculateWindValues(*wpt);
}

void CPerformanceManager::CalculateWaypointWind(CWayPoint* wpt)
{
    if (wpt)
        CalculateWindValues(*wpt);
}

// ---------------------------------------------------------------------------
// Flight levels

void CPerformanceManager::ComputeFlightLevels()
{
    // Until the block is entered, the levels already in the shared record stay as they are.
    if (!m_shared || !m_shared->BlockEntered)
        return;
    FmcSharedData& s = *m_shared;
    const double weight = m_takeOffWeight;
    const double costIndex = s.CostIndex;
    double maximum = 0.0;
    double optimum = 0.0;
    if (m_a320) {
        static constexpr struct {
            double Below; // kg
            double Level;
        } kMaximumLevels[] = {{63000.0, 390.0}, {66000.0, 380.0}, {68000.0, 370.0}, {72000.0, 360.0}, {75000.0, 350.0}};
        maximum = 340.0;
        // The first limit above the weight decides, so the steps must run from light to heavy:
        // 65,000 kg gives 380, exactly 66,000 kg gives 370, and 75,000 kg or more keeps 340.
        for (const auto& step : kMaximumLevels) {
            if (weight < step.Below) {
                maximum = step.Level;
                break;
            }
        }
        // Each tonne above 55 t takes off five levels: 65,000 kg at cost index 50 gives 390 - 50.5
        // = 339.5, stored as 335.
        optimum = std::clamp(390.0 - ((weight - 55000.0) / 1000.0 * 5.0 + costIndex / 100.0), 220.0, 390.0);
    } else {
        // The maximum stays between 400 and 420, which keeps it above the 280 of the next clamp,
        // whose bounds must be in order. At 180,000 kg it is 420 - 14.4 = 405.6, stored as 405.
        maximum = 420.0 - std::clamp(weight / 250000.0 * 20.0, 0.0, 20.0);
        optimum = std::clamp(m_wideBodyTables.OptimumFlightLevel(weight, costIndex / 10.0), 280.0, maximum);
    }
    s.MaxFlightLevel = TruncateToFive(maximum);
    s.OptimumFlightLevel = TruncateToFive(optimum);
}

// ---------------------------------------------------------------------------
// Shared functions of the predictions

bool CPerformanceManager::IsPredictionEnd(int type) const
{
    switch (type) {
    case DISC_WAYPOINT:
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT: return true;
    default: return false;
    }
}

int CPerformanceManager::GetPredictedWaypointCount()
{
    if (!m_route)
        return 0;
    const int n = m_route->GetNumberOfWayPoints();
    // The index of the first ending waypoint is also the number of slots before it. Empty slots
    // are counted, so a caller walking them must still test for null.
    for (int i = 0; i < n; ++i) {
        const CWayPoint* wpt = m_route->GetWayPoint(i);
        if (wpt && IsPredictionEnd(wpt->GetType()))
            return i;
    }
    return n;
}

// The first slot is searched and endSlot is not. A result of 0.0 means no plan or no waypoint in
// the first slot; a stretch without an altitude constraint gives the default instead.
double CPerformanceManager::GetNextConstraintAltitude(int firstSlot, int endSlot)
{
    if (!m_route)
        return 0.0;
    const CWayPoint* first = m_route->GetWayPoint(firstSlot);
    if (!first)
        return 0.0;
    if (HasAltitude(first->GetAltConstraintType()))
        return first->GetTgtAlt();
    for (int i = firstSlot + 1; i < endSlot; ++i) {
        const CWayPoint* wpt = m_route->GetWayPoint(i);
        if (wpt && HasAltitude(wpt->GetAltConstraintType()))
            return wpt->GetTgtAlt();
    }
    return kDefaultConstraintAltitude;
}

void CPerformanceManager::SetPredictedAltitude(CWayPoint* wpt, double altitude)
{
    if (wpt)
        wpt->SetTgtAltWithinCstr(altitude);
}

bool CPerformanceManager::GetLevelOffSymbol(PredictionSymbol& symbol) const
{
    if (!m_shared)
        return false;
    const double fcuAltitudeMetres = MetresOfHundredsOfFeet(m_shared->FmsInputs.FcuAltitudeHundredsOfFeet);
    // With the FCU altitude this close to the latched cruise altitude there is no symbol, and the
    // caller's record is left untouched.
    if (std::fabs(fcuAltitudeMetres - m_latchedCruiseAltitude) < kLevelOffMargin)
        return false;
    // The two coordinates change places on the way to the symbol. It is filled even when the
    // position is not valid, so only the returned flag tells whether it may be used.
    symbol.Position[0] = static_cast<float>(m_levelOffPosition[1]);
    symbol.Position[1] = static_cast<float>(m_levelOffPosition[0]);
    symbol.Kind = 0;
    return m_levelOffValid;
}

bool CPerformanceManager::GetDescentSymbol(PredictionSymbol& symbol) const
{
    symbol.Position[0] = static_cast<float>(m_descentPosition[1]);
    symbol.Position[1] = static_cast<float>(m_descentPosition[0]);
    symbol.Kind = 1;
    return m_descentValid;
}

bool CPerformanceManager::IsSpeedConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    // CSTR_SPD_ONLY passes here but fails HasAltitudeConstraint; the other three pass both.
    return k == CSTR_SPD_ABOVE || k == CSTR_SPD_AT || k == CSTR_SPD_BELOW || k == CSTR_SPD_ONLY;
}

bool CPerformanceManager::HasAltitudeConstraint(const CWayPoint* wpt)
{
    return wpt && HasAltitude(wpt->GetAltConstraintType());
}

bool CPerformanceManager::IsLowerLimitConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    // An exact altitude is a limit on both sides, so CSTR_AT and CSTR_SPD_AT pass this test and
    // IsUpperLimitConstraint alike.
    return k == CSTR_ABOVE || k == CSTR_AT || k == CSTR_SPD_ABOVE || k == CSTR_SPD_AT;
}

bool CPerformanceManager::IsUpperLimitConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    return k == CSTR_AT || k == CSTR_BELOW || k == CSTR_UNABLE || k == CSTR_SPD_AT || k == CSTR_SPD_BELOW;
}

bool CPerformanceManager::IsAtConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    const int p = wpt->GetPrevAltConstraintType();
    // For CSTR_UNABLE the previous kind decides, so a fix that had an exact altitude before still
    // counts as one.
    return k == CSTR_AT || k == CSTR_SPD_AT || (k == CSTR_UNABLE && (p == CSTR_AT || p == CSTR_SPD_AT));
}

bool CPerformanceManager::IsAboveConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    const int p = wpt->GetPrevAltConstraintType();
    return k == CSTR_ABOVE || k == CSTR_SPD_ABOVE || (k == CSTR_UNABLE && (p == CSTR_AT || p == CSTR_SPD_AT));
}

bool CPerformanceManager::IsAtOrAboveConstraint(const CWayPoint* wpt)
{
    if (!wpt)
        return false;
    const int k = wpt->GetAltConstraintType();
    const int p = wpt->GetPrevAltConstraintType();
    auto lower = [](int kind) {
        return kind == CSTR_ABOVE || kind == CSTR_AT || kind == CSTR_SPD_ABOVE || kind == CSTR_SPD_AT;
    };
    // Unlike IsLowerLimitConstraint, this looks through CSTR_UNABLE to the previous kind: a fix
    // that was CSTR_ABOVE before passes here and fails there.
    return lower(k) || (k == CSTR_UNABLE && lower(p));
}
