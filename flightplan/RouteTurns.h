// The turns at the waypoints: fly-by curves between legs and the prescribed
// turn-then-direct curves.
#pragma once

class CWayPoint;
class RoutePlan;

class RouteTurns {
public:
    explicit RouteTurns(RoutePlan& plan) : m_plan(plan) {}

    void ComputeFlyByTurn(CWayPoint* cur, CWayPoint* prev, bool nextLegTurn);
    // How much shorter the aircraft's way round the fly-by turn at the
    // waypoint in `slot` is than the two straight legs that meet there, m;
    // negative past a final approach fix with a course reversal.
    double FlyByShortening(int slot) const;
    // The way the aircraft flies along the straight `distance` of the leg
    // into `slot`, m: half of what the turns at each of its ends save comes
    // off it, the aircraft cutting them.
    double FlownLegDistance(int slot, double distance) const;
    bool ComputeTurnCurve(bool leftTurn, CWayPoint* cur, CWayPoint* prev);
    void SetNoTurn(CWayPoint* cur, CWayPoint* prev);
    void ComputeCourseReversal(CWayPoint* cur, CWayPoint* prev, double finalCourse, double radius);
    static bool TurnAngle(bool& right, double& angle, double outboundCourse, double inboundCourse);
    static double TurnRadius(double angle, double speed);
    double GetTurnSpeed(double defaultSpeed);

private:
    RoutePlan& m_plan;
};
