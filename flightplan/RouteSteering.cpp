// The lateral steering's view of the plan: the active leg and the TO waypoint seen from the aircraft.
#include "flightplan/RouteSteering.h"

#include "flightplan/RoutePlan.h"
#include "foundation/Units.h"

// Gives lateral steering the active leg's course, the TO waypoint's place and the angle, distance
// and course to a point from the aircraft, read from the plan on every call. GetAngleToTo stores
// the bearing that GetActiveLegCourse may return, so it has to run first for that bearing to be
// current.
bool RouteSteering::HasActiveLeg() const
{
    return m_plan.GetToWaypoint() != nullptr && m_plan.GetNumberOfWayPoints() > 1;
}

double RouteSteering::GetActiveLegCourse()
{
    const CWayPoint* from = m_plan.GetFromWaypoint();
    const CWayPoint* to = m_plan.GetToWaypoint();
    if (!from) {
        // Latitude 99 lies beyond the pole and 9999 is no course, so both mark a missing FROM. A
        // missing TO leaves the stored position as it was.
        m_steeringPosition = LonLatPosition{0.0, 99.0, 0.0};
        return 9999.0;
    }
    double course = m_plan.GetNumberOfWayPoints() > 0 ? from->GetCourse() : 0.0;
    if (!to)
        return course;
    // When just one end of the leg is offset, FROM's course does not join the two, so the stored
    // bearing replaces it.
    if (to->IsOffset() != from->IsOffset())
        course = m_bearingToTo;
    m_steeringPosition = LonLatPosition{to->GetLongitude(), to->GetLatitude(), 0.0};
    return course;
}

double RouteSteering::GetAngleToTo(double angle)
{
    const CWayPoint* to = m_plan.GetToWaypoint();
    if (!to || m_plan.GetNumberOfWayPoints() < 1)
        return 0.0;
    const LonLatPosition position{to->GetLongitude(), to->GetLatitude(), 0.0};
    m_bearingToTo = GetCourseFromAircraft(position) * kDegreesPerRadian;
    return FoldedAngleDifference(angle, m_bearingToTo);
}

bool RouteSteering::GetToPosition(double& latitude, double& longitude)
{
    const CWayPoint* to = m_plan.GetToWaypoint();
    // On false, both outputs keep the caller's values.
    if (m_plan.GetNumberOfWayPoints() < 1 || !to || to->IsEndType())
        return false;
    latitude = to->GetLatitude();
    longitude = to->GetLongitude();
    return true;
}

double RouteSteering::GetDistanceFromAircraft(const LonLatPosition& position) const
{
    const LonLatPosition aircraft = m_plan.PresentPositionOf();
    return GreatCircleDistance(&aircraft, &position);
}

double RouteSteering::GetCourseFromAircraft(const LonLatPosition& position) const
{
    const LonLatPosition aircraft = m_plan.PresentPositionOf();
    return GreatCircleBetween(&aircraft, &position, 1);
}
