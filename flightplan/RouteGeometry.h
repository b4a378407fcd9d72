// Positions on the plan's legs: a distance along a leg, crossing points of a
// latitude or longitude, abeam points, and the distance between two turns.
#pragma once

#include "navdb/NavFcns.h"

class CWayPoint;
class LogFileClass;
class RouteEditor;
class RouteLegs;
class RoutePlan;

// A position found is left in the plan's computed position; false when none.
class RouteGeometry {
public:
    RouteGeometry(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs);

    bool ComputeGeogPosition(int slot, double distance);
    bool ComputeGeogPositionFwd(int slot, double distance);
    bool ComputeGeogPositionFromSlot(int slot, double distance, double course);
    bool ComputeGeogPositionOld(int slot, double distance);
    int FindWaypointFromStart(double distanceFromStart);
    void ComputeXingPoints(double value, double step, int count, bool latitude, bool deleteOld);
    int ComputeXingPoint(double value, bool latitude);
    bool LegSpansValue(int slot, double value, bool latitude);
    bool MakeAbeamWaypoint(LonLatPosition from, LonLatPosition to, int slot);
    double GetDistanceBetweenCurves(CWayPoint* a, CWayPoint* b);

private:
    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteLegs& m_legs;
    LogFileClass& m_log;
};
