// The slowing for the descent speed limit: one model for the guidance, which
// reckons from the aircraft where to begin it, and for the predicted descent
// path, which bends where the aircraft flies it, so that the two agree. The
// path's slowing into a hold, which the speed law paces, is reckoned here too.
#pragma once

#include <algorithm>

#include "flightplan/WayPoint.h"
#include "foundation/Units.h"
#include "performance/PerformanceContext.h"

namespace speed_limit_slowing {

// Half a knot a second: what the autopilot's speed law gives at idle with
// the speed on the pitch, and the aircraft at idle on a 1000 ft/min descent
// with the speed on the thrust.
inline constexpr double kDeceleration = 0.5 * kMetresPerSecondPerKnot; // m/s per s
// The least descent rate the autopilot keeps while it slows with the speed on the pitch.
inline constexpr double kLeastSlowingRate = 300.0 * kMetresPerSecondPerFootPerMinute;
// Slowing for a hold the target drops to the hold's speed at once, and the
// speed law sheds the speed faster than the guidance paces the slowing for
// the limit: about 0.6 kt a second at idle (measured over whole flights:
// 303 to 252 kt in 85 s before LAM, 249 to 219 kt in 50 s before BIG).
inline constexpr double kHoldDeceleration = 0.6 * kMetresPerSecondPerKnot; // m/s per s
// The slowing is begun this long before it is due (the autoflight settling,
// the drag changing on the way down): the speed law closes on the limit
// speed gently over it, and reaches it about the limit altitude.
inline constexpr double kLead = 30.0; // s

// What the slowing at idle takes of the descent against the kinetic energy
// it sheds: the aircraft raises its nose and the idle descent shallows by
// half as much again (measured over whole flights, from 280-310 kt at
// FL110-FL140: 1,100-1,400 ft/min where the energy alone gives 1,650-1,850).
inline constexpr double kSlowingEnergyFactor = 1.5;

// The descent rate (m/s, positive down) while slowing at idle with the speed
// on the pitch: the idle rate less what the slowing takes, at the true
// airspeed (m/s) and the deceleration (m/s per s).
inline double IdleSlowingRate(double rate, double trueAirspeed, double deceleration = kDeceleration)
{
    return std::max(std::min(rate, kLeastSlowingRate),
                    rate - kSlowingEnergyFactor * trueAirspeed * deceleration / kStandardGravity);
}

// The height (m) above the limit altitude at which the slowing of `excess`
// (m/s of CAS above the limit speed) begins: descended at `slowingRate`
// while it sheds the speed, and at `rate` over the lead.
inline double SlowingHeight(double rate, double slowingRate, double excess)
{
    return slowingRate * std::max(0.0, excess) / kDeceleration + rate * kLead;
}

// A fix to be passed at or below an altitude above the limit's comes first,
// while there is the height to slow below it: the slowing, which shallows
// the descent, waits until the aircraft (at `altitude`, m) is down to the
// fix's altitude, when the slowing takes no more than the height from there
// to the limit altitude. The fix ahead, or the one just sequenced at the
// start of its turn, within this distance (m) behind.
inline constexpr double kFixJustPassed = 9260.0; // 5 NM
inline bool WaitsForTheFix(const CWayPoint* to, double altitude, double limitAltitude, double slowingHeight)
{
    if (!to)
        return false;
    const int kind = to->GetAltConstraintType();
    if (kind != CSTR_BELOW && kind != CSTR_AT && kind != CSTR_SPD_BELOW && kind != CSTR_SPD_AT)
        return false;
    const double constraint = PerformanceContext::ConstraintAltitude(to);
    return altitude > constraint && constraint - limitAltitude >= slowingHeight;
}

} // namespace speed_limit_slowing
