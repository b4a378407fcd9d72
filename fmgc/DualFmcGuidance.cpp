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

void CDualFmc::ComputeLateralSteering()
{
    if (!m_sim)
        return;
    if (m_activeRoute.IsInHold()) {
        ComputeHoldNavValues();
        m_holdCircuitLatch.Set(static_cast<int32_t>(m_activeRoute.GetHoldCircuit()));
        if (m_holdCircuitLatch.Changed())
            m_activePerformance.UpdateFuelPredictions();
        return;
    }
    m_holdCircuitLatch.Set(int32_t{0});
    m_holdCircuitLatch.Accept();
    CWayPoint* to = m_activeRoute.GetToWaypoint();
    if (to && to->HasTurnDirection()) {
        ComputeTurnCtlSteering(to);
        return;
    }

    m_turnCapture = false;
    const double course = m_activeRoute.GetActiveLegCourse();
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

void CDualFmc::ComputeHoldNavValues()
{
    const double holdCourse = m_activeRoute.GetHoldCourse(m_dt);
    const bool valid = holdCourse > -1.0;
    if (m_sim->Get(FmsNavValid) != 0 && !valid) {
        m_log.LogPrintf("CDualFmc::ComputeHoldNavValues->Hold Course just went invalid %f", holdCourse);
        m_log.LogPrintf("CDualFmc::ComputeHoldNavValues->NAV Valid will now be false");
    }
    m_sim->Set(FmsSteeringCourse, static_cast<float>(holdCourse));
    m_sim->Set(FmsNavValid, uint8_t{valid ? uint8_t{1} : uint8_t{0}});
    m_sim->Set(FmsDeviationEnabled, uint8_t{m_activeRoute.IsOnInboundLeg() ? uint8_t{1} : uint8_t{0}});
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
    const double turned = NormaliseAngle360(to->GetTurnDirection() == 1 ? track + kTurnLead : track - kTurnLead);
    // The angle between them, not the plain difference, which reads 350
    // degrees for 360 and 10.
    const double difference = std::fabs(NormaliseAngle180(bearing - turned));
    double course = turned;
    if (difference < kTurnCapture || m_turnCapture) {
        m_turnCapture = true;
        course = bearing;
    } else {
        m_turnCapture = false;
    }
    m_sim->Set(FmsSteeringCourse, static_cast<float>(course));
    m_sim->Set(FmsDeviationEnabled, uint8_t{0});
    m_lateralDeviation = 0.0;
    if (distance < kTurnSequenceDistance && difference < kTurnSequenceAngle)
        m_activeRoute.DeleteTurnCtlWaypoint();
}
