// The lateral offset: the waypoints moved to the offset path and back.
#pragma once

class CWayPoint;
class LogFileClass;
class RoutePlan;

class RouteOffsets {
public:
    explicit RouteOffsets(RoutePlan& plan);

    void ApplyOffsets(double offset);
    bool ComputeOffset(CWayPoint* w, double offset);
    bool ComputeOffsetPosition(int slot, double offset);
    void AdjustForOffset(CWayPoint* w);

private:
    RoutePlan& m_plan;
    LogFileClass& m_log;
};
