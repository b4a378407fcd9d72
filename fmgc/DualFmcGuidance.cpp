// Lateral steering of the active plan: the course, reference point and validity the autopilot's NAV mode flies.
#include <cmath>

#include "fmgc/DualFmc.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/FmgcFields.h"

namespace {
constexpr double kNoLegCourse = 999.0;                   // a leg course above this: no leg
constexpr double kFadeRate = 0.1;                        // the deviation fades in over 10 s
constexpr double kTurnLead = 15.0;                       // degrees ahead of the track in a prescribed turn
constexpr double kTurnCapture = 15.0;                    // degrees: the waypoint is captured
constexpr double kTurnSequenceAngle = 30.0;              // degrees
constexpr double kTurnSequenceDistance = 2777.406202575; // m, 1.5 NM
} // namespace

// The cases are tried in order of priority: a hold, a TO waypoint with a prescribed turn, a course
// reversal, then the plain leg. The first that applies writes the outputs and returns, so a new
// case must be placed by its priority.
void CDualFmc::ComputeLateralSteering()
{
    if (!m_sim)
        return;
    if (m_activeRoute.IsInHold()) {
        ComputeHoldNavValues();
        // Fuel predictions are redone when the circuit number changes, not on each step in the
        // hold.
        m_holdCircuitLatch.Set(static_cast<int32_t>(m_activeRoute.GetHoldCircuit()));
        if (m_holdCircuitLatch.Changed())
            m_activePerformance.UpdateFuelPredictions();
        return;
    }
    // Outside a hold the latch goes back to 0, so the next hold is compared with 0 and not with
    // the last circuit of the previous one.
    m_holdCircuitLatch.Set(int32_t{0});
    m_holdCircuitLatch.Accept();
    CWayPoint* to = m_activeRoute.GetToWaypoint();
    if (to && to->HasTurnDirection()) {
        ComputeTurnCtlSteering(to);
        return;
    }

    // Dropped once the TO waypoint has no prescribed turn, so that the next such turn begins by
    // turning and not by flying straight to its waypoint.
    m_turnCapture = false;
    if (ComputeReversalSteering())
        return;
    const double course = m_activeRoute.GetActiveLegCourse();
    // Only the two flags are cleared here; the course and the reference position keep their last
    // values.
    if (course > kNoLegCourse) {
        m_sim->Set(FmsNavValid, uint8_t{0});
        m_sim->Set(FmsDeviationEnabled, uint8_t{0});
        return;
    }
    m_sim->Set(FmsSteeringCourse, static_cast<float>(course));
    bool valid = true;
    double latitude = 0.0;
    double longitude = 0.0;
    if (m_activeRoute.GetToPosition(latitude, longitude)) {
        m_sim->Set(FmsReferenceLatitude, latitude);
        m_sim->Set(FmsReferenceLongitude, longitude);
    } else {
        valid = false;
    }
    if (!m_activeRoute.HasActiveLeg())
        valid = false;
    m_sim->Set(FmsNavValid, uint8_t{valid ? uint8_t{1} : uint8_t{0}});
    m_sim->Set(FmsDeviationEnabled, uint8_t{valid ? uint8_t{1} : uint8_t{0}});

    m_steeringLatch.Set(m_active.AtNextWaypoint);
    // The timer advances before the reset, so the step that reaches the waypoint uses a factor of
    // exactly 0. Four seconds later the timer is 0.4 and an angle of 5 degrees gives a deviation
    // of 2. The timer itself keeps growing; the limit holds the factor at 1.
    m_fadeTimer += kFadeRate * m_dt;
    if (m_steeringLatch.BecameSet())
        m_fadeTimer = 0.0;
    double deviation = 0.0;
    if (m_activeRoute.HasActiveLeg())
        deviation = m_activeRoute.GetAngleToTo(course) * LimitValue(0.0, m_fadeTimer, 1.0);
    m_lateralDeviation = deviation;
    m_active.SteeringCourse = course;
    m_active.SteeringDeviation = deviation;
}

// Past a final approach fix reached against the final course: out on the
// reversal's course until its length from the fix, then round the way the
// reversal turns back until the track is within the capture angle of the
// final course, which the leg's own steering then holds.
bool CDualFmc::ComputeReversalSteering()
{
    const CWayPoint* from = m_activeRoute.GetFromWaypoint();
    const CWayPoint* to = m_activeRoute.GetToWaypoint();
    if (!from || !to || !from->GetCourseReversal().active) {
        // Forgetting the fix lets the same waypoint start again at stage 0 if its reversal becomes
        // active later.
        m_reversalFromId = -1;
        return false;
    }
    const CWayPoint::CourseReversal& r = from->GetCourseReversal();
    if (from->GetUniqueId() != m_reversalFromId) {
        m_reversalFromId = from->GetUniqueId();
        // Stage 0 flies outbound, 1 turns back, and 2 returns false so that the caller steers the
        // leg.
        m_reversalStage = 0;
    }
    const double track = NormaliseAngle360OrInvalid(m_active.FmsInputs.Heading);
    const LonLatPosition fix{from->GetLongitude(), from->GetLatitude(), 0.0};
    if (m_reversalStage == 0 && m_activeRoute.GetDistanceFromAircraft(fix) >= r.length)
        m_reversalStage = 1;
    // With a track of 355 and a final course of 5 the wrapped difference is -10, which is within
    // 15 and ends the turn.
    if (m_reversalStage == 1 && std::fabs(NormaliseAngle180(track - from->GetCourse())) < kTurnCapture)
        m_reversalStage = 2;
    if (m_reversalStage == 2)
        return false;
    // In the turn the commanded course stays 15 degrees ahead of the present track, so it moves on
    // as the aircraft turns. A right turn at 350 commands 365, normalised to 5.
    const double course =
        m_reversalStage == 0 ? r.outboundCourse : NormaliseAngle360(r.right ? track + kTurnLead : track - kTurnLead);
    m_sim->Set(FmsSteeringCourse, static_cast<float>(course));
    m_sim->Set(FmsReferenceLatitude, to->GetLatitude());
    m_sim->Set(FmsReferenceLongitude, to->GetLongitude());
    m_sim->Set(FmsNavValid, uint8_t{1});
    m_sim->Set(FmsDeviationEnabled, uint8_t{0});
    m_lateralDeviation = 0.0;
    m_active.SteeringCourse = course;
    m_active.SteeringDeviation = 0.0;
    return true;
}

void CDualFmc::ComputeHoldNavValues()
{
    const double holdCourse = m_activeRoute.GetHoldCourse(m_dt);
    const bool valid = holdCourse > -1.0;
    // Tested before the flag is written below, because it needs the previous step's value: this
    // logs the change to invalid once, not on each step.
    if (m_sim->Get(FmsNavValid) != 0 && !valid) {
        m_log.LogPrintf("CDualFmc::ComputeHoldNavValues->Hold Course just went invalid %f", holdCourse);
        m_log.LogPrintf("CDualFmc::ComputeHoldNavValues->NAV Valid will now be false");
    }
    m_sim->Set(FmsSteeringCourse, static_cast<float>(holdCourse));
    m_sim->Set(FmsNavValid, uint8_t{valid ? uint8_t{1} : uint8_t{0}});
    m_sim->Set(FmsDeviationEnabled, uint8_t{m_activeRoute.IsOnInboundLeg() ? uint8_t{1} : uint8_t{0}});
    // Preloaded with the published reference, so a coordinate that GetHoldLegPoint leaves alone is
    // written back unchanged.
    double latitude = m_sim->Get(FmsReferenceLatitude);
    double longitude = m_sim->Get(FmsReferenceLongitude);
    m_activeRoute.GetHoldLegPoint(latitude, longitude);
    m_sim->Set(FmsReferenceLatitude, latitude);
    m_sim->Set(FmsReferenceLongitude, longitude);
    m_active.SteeringCourse = holdCourse;
    m_active.SteeringDeviation = 0.0;
    m_holdTime += m_dt;
    if (m_activeRoute.TakeHoldFixPassed())
        m_activePerformance.UpdateTimeToExit();
}

void CDualFmc::ComputeTurnCtlSteering(CWayPoint* to)
{
    const double track = NormaliseAngle360OrInvalid(m_active.FmsInputs.Heading);
    const LonLatPosition position{to->GetLongitude(), to->GetLatitude(), 0.0};
    const double distance = m_activeRoute.GetDistanceFromAircraft(position);
    const double bearing = m_activeRoute.GetCourseFromAircraft(position) * kDegreesPerRadian;
    // Direction 1 turns right; any other value turns left.
    const double turned = NormaliseAngle360(to->GetTurnDirection() == 1 ? track + kTurnLead : track - kTurnLead);
    // The angle between them, not the plain difference, which reads 350
    // degrees for 360 and 10.
    const double difference = std::fabs(NormaliseAngle180(bearing - turned));
    double course = turned;
    // Capture is measured from the lead course, not the track: a right turn at 80 leads to 95, so
    // a bearing of 100 differs by 5 and is captured. Once set, the flag keeps the bearing as the
    // course even if the difference grows again.
    if (difference < kTurnCapture || m_turnCapture) {
        m_turnCapture = true;
        course = bearing;
    } else {
        m_turnCapture = false;
    }
    m_sim->Set(FmsSteeringCourse, static_cast<float>(course));
    m_sim->Set(FmsDeviationEnabled, uint8_t{0});
    m_lateralDeviation = 0.0;
    // Done last, after the final use of the waypoint, because this call removes it from the route.
    if (distance < kTurnSequenceDistance && difference < kTurnSequenceAngle)
        m_activeRoute.DeleteTurnCtlWaypoint();
}
