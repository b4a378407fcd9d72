// The lateral steering's view of the plan: the active leg, the TO waypoint's
// place and the course and distance from the aircraft.
#pragma once

#include "navdb/NavFcns.h"

class RoutePlan;

class RouteSteering {
public:
    explicit RouteSteering(RoutePlan& plan) : m_plan(plan) {}

    bool HasActiveLeg() const;
    double GetActiveLegCourse();
    double GetAngleToTo(double angle);
    bool GetToPosition(double& latitude, double& longitude);
    double GetDistanceFromAircraft(const LonLatPosition& position) const;
    double GetCourseFromAircraft(const LonLatPosition& position) const;
    LonLatPosition GetSteeringPosition() const { return m_steeringPosition; }

private:
    RoutePlan& m_plan;
    LonLatPosition m_steeringPosition{0.0, 99.0, 0.0};
    double m_bearingToTo = 0.0;
};
