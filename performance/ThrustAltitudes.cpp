// The thrust-reduction and acceleration altitudes of the take-off and the go-around.
#include "performance/ThrustAltitudes.h"

#include <algorithm>

#include "fmgc_records/FmcSharedData.h"
#include "performance/PerformanceContext.h"

namespace {
// A stored altitude below this is treated as not set, and its flag stays false.
constexpr double kLowestThrustAltitude = 100.0;       // m
constexpr double kThrustAltitudeAboveOrigin = 121.92; // m (400 ft)
constexpr double kHighestThrustAltitude = 10000.0;    // m
constexpr double kDefaultThrustAltitude = 457.2;      // m (1500 ft)
} // namespace

void ThrustAltitudes::ResetThrustAltitudes()
{
    if (!m_context.IsBound())
        return;
    // Only the altitudes in use and the go-around one are reset. The entries ThrRedAltitude and
    // AccAltitude stay, so the next update works from them again.
    m_context.RoutePerf()->ThrustReductionAltitude = kDefaultThrustAltitude;
    m_context.RoutePerf()->AccelerationAltitude = kDefaultThrustAltitude;
    m_context.Shared()->ThrRedAltitudeInUse = kDefaultThrustAltitude;
    m_context.Shared()->AccAltitudeInUse = kDefaultThrustAltitude;
    m_context.Shared()->GaThrRedAltitude = kDefaultThrustAltitude;
}

void ThrustAltitudes::UpdateThrustReductionAltitude()
{
    if (!m_context.IsBound() || !m_context.Shared()->FromTo.Entered)
        return;
    // The entry is raised to 400 ft above the origin if lower: with the origin at 100 m, an entry
    // of 150 m becomes 221.92 m, while 457.2 m stays. The result goes to both records, which must
    // agree.
    const double altitude =
        std::clamp(m_context.Shared()->ThrRedAltitude, m_context.Shared()->OriginElevation + kThrustAltitudeAboveOrigin,
                   kHighestThrustAltitude);
    m_context.Shared()->ThrRedAltitudeInUse = altitude;
    m_context.RoutePerf()->ThrustReductionAltitude = altitude;
}

void ThrustAltitudes::UpdateAccelerationAltitude()
{
    if (!m_context.IsBound() || !m_context.Shared()->FromTo.Entered)
        return;
    // The same limits apply as for thrust reduction, but the two altitudes are not compared, so
    // acceleration may lie below thrust reduction.
    const double altitude =
        std::clamp(m_context.Shared()->AccAltitude, m_context.Shared()->OriginElevation + kThrustAltitudeAboveOrigin,
                   kHighestThrustAltitude);
    m_context.Shared()->AccAltitudeInUse = altitude;
    m_context.RoutePerf()->AccelerationAltitude = altitude;
}

void ThrustAltitudes::CheckThrustAltitudes(double altitude)
{
    if (!m_context.IsBound())
        return;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_context.Phase());
    // Phases other than take-off, climb and go-around leave this false, which clears the flag on
    // the next call.
    bool aboveThrustReduction = false;
    if (phase == FmgsPof::TakeOff || phase == FmgsPof::Climb) {
        const double thrustReduction = m_context.RoutePerf()->ThrustReductionAltitude;
        aboveThrustReduction = thrustReduction >= kLowestThrustAltitude && thrustReduction < altitude;
    } else if (phase == FmgsPof::GoAround) {
        const double thrustReduction = m_context.Shared()->GaThrRedAltitude;
        aboveThrustReduction = thrustReduction >= kLowestThrustAltitude && thrustReduction < altitude;
    }
    const double acceleration = m_context.RoutePerf()->AccelerationAltitude;
    m_context.RoutePerf()->AboveThrustReduction = aboveThrustReduction;
    // Acceleration is tested in every phase against the same altitude, the go-around included.
    // Neither flag latches: at 457.2 m exactly it is false, at 458 m true, and false again after
    // sinking back.
    m_context.RoutePerf()->AboveAcceleration = acceleration >= kLowestThrustAltitude && altitude > acceleration;
}
