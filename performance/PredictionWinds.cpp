// The winds of the predictions along the plan, and the optimum and maximum flight levels.
#include "performance/PredictionWinds.h"

#include <algorithm>
#include <cmath>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "performance/PerformanceContext.h"
#include "performance/PerformanceWeights.h"

namespace {
constexpr int kWindEntriesUsed = 4;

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
    // The caller has already found h between the two altitudes, the upper one excluded, so they
    // differ and the division is by more than zero.
    const double f = (h - lower.Altitude) / (upper.Altitude - lower.Altitude);
    // A plain difference would turn the wind the long way round. From 010 to 350 it is 340, which
    // becomes -20, so a quarter of the way up the direction is 005.
    double turn = std::fmod(upper.Direction - lower.Direction, 360.0);
    if (turn > 180.0)
        turn -= 360.0;
    else if (turn < -180.0)
        turn += 360.0;
    return {lower.Speed + (upper.Speed - lower.Speed) * f, lower.Direction + turn * f};
}

int TruncateToFive(double level)
{
    return static_cast<int>(level / 5.0) * 5;
}
} // namespace

// The context and the weights are held by reference and must outlive this object.
PredictionWinds::PredictionWinds(PerformanceContext& context, PerformanceWeights& weights)
    : m_context(context), m_weights(weights), m_log(context.Log())
{}

void PredictionWinds::CalculateWindValues(CWayPoint& wpt)
{
    if (!m_context.Shared())
        return;
    // The set follows the waypoint's own phase, not the aircraft's; phases outside the switch use
    // the climb winds.
    const FmcWindEntry* set = m_context.Shared()->ClimbWinds;
    switch (wpt.GetPhase()) {
    case POF_CRUISE: set = m_context.Shared()->CruiseWinds; break;
    case POF_DESCENT:
    case POF_APPROACH:
    case POF_DESCENT_LEVEL: set = m_context.Shared()->DescentWinds; break;
    default: break;
    }
    int entered = 0;
    // Counting stops at the first empty entry, so a filled entry after a gap has no effect.
    while (entered < kWindEntriesUsed && set[entered].Entered)
        ++entered;

    const double h = wpt.GetAltAtWpt();
    Wind wind{0.0, 0.0};
    if (entered == 1 || (entered > 1 && h < set[0].Altitude)) {
        wind = EntryWind(set[0]);
    } else if (entered > 1) {
        // This holds at and above the last altitude, where the loop finds no pair. Two entries at
        // the same altitude enclose no height, so they are never interpolated.
        wind = EntryWind(set[entered - 1]);
        for (int i = 0; i + 1 < entered; ++i) {
            if (h >= set[i].Altitude && h < set[i + 1].Altitude) {
                wind = Interpolate(set[i], set[i + 1], h);
                break;
            }
        }
    }
    double direction = std::fmod(wind.Direction, 360.0);
    // The interpolated direction can lie below 0 or reach 360 and more; after this step it is at
    // least 0, as with -5 becoming 355.
    if (direction < 0.0)
        direction += 360.0;
    wpt.SetWind(wind.Speed, direction);
    m_log.LogPrintf("CPerformanceManager::CalculateWindValues :: %10s %03d %5.0f kts %9.1f", wpt.GetName(),
                    static_cast<int>(wpt.GetWindDirection()), wpt.GetWindSpeed() * kKnotsPerMetrePerSecond,
                    h * kFeetPerMetre);
}

void PredictionWinds::CalculateAllWindValues()
{
    if (!m_context.Route())
        return;
    const int n = m_context.Route()->GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (CWayPoint* wpt = m_context.Route()->GetWayPoint(i))
            CalculateWindValues(*wpt);
}

void PredictionWinds::CalculateWaypointWind(CWayPoint* wpt)
{
    if (wpt)
        CalculateWindValues(*wpt);
}

void PredictionWinds::ComputeFlightLevels()
{
    if (!m_context.Shared() || !m_context.Shared()->BlockEntered)
        return;
    FmcSharedData& s = *m_context.Shared();
    // This is the weights manager's own copy in kg, not the figure in the shared record, so the
    // weights must be up to date before the levels are computed.
    const double weight = m_weights.GetKeptTakeOffWeight();
    const double costIndex = s.CostIndex;
    double maximum = 0.0;
    double optimum = 0.0;
    if (m_context.IsA320()) {
        static constexpr struct {
            double Below; // kg
            double Level;
        } kMaximumLevels[] = {{63000.0, 390.0}, {66000.0, 380.0}, {68000.0, 370.0}, {72000.0, 360.0}, {75000.0, 350.0}};
        // This level stands for 75,000 kg and above, where no step matches. A weight equal to a
        // limit takes the next step down, so 63,000 kg gives 380.
        maximum = 340.0;
        for (const auto& step : kMaximumLevels) {
            if (weight < step.Below) {
                maximum = step.Level;
                break;
            }
        }
        // At 70,000 kg and cost index 100 this is 390 - (75 + 1) = 314, stored as 310. Weights
        // well under 55 t would pass 390 but for the upper bound.
        optimum = std::clamp(390.0 - ((weight - 55000.0) / 1000.0 * 5.0 + costIndex / 100.0), 220.0, 390.0);
    } else {
        maximum = 420.0 - std::clamp(weight / 250000.0 * 20.0, 0.0, 20.0);
        // The table takes tenths of the cost index. Its answer is held to the maximum just found,
        // which is at least 400, so the bounds stay in order.
        optimum =
            std::clamp(m_context.GetWideBodyTables().OptimumFlightLevel(weight, costIndex / 10.0), 280.0, maximum);
    }
    s.MaxFlightLevel = TruncateToFive(maximum);
    s.OptimumFlightLevel = TruncateToFive(optimum);
}
