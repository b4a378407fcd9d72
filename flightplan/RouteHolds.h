// Holds: insertion of a hold and its deceleration point, the entry chosen
// and the guidance state machine that flies the racetrack.
#pragma once

#include "navdb/NavFcns.h"

class CWayPoint;
class LogFileClass;
class RouteEditor;
class RouteGeometry;
class RoutePlan;

// What the hold code keeps of the hold being flown: the racetrack copied from
// the TO hold, the entry drawing, the wind across the inbound course and the
// guidance state machine's timers.
struct HoldGuidance {
    bool TurnLeft = false;
    int Circuit = -1;
    LonLatPosition Fix{};
    LonLatPosition OutboundEnd{};
    double InboundCourse = 0.0;
    double OutboundCourse = 0.0;
    double CourseToFly = 0.0; // hold block's course
    float EntryPoints[9] = {-190.0f, -99.0f, -190.0f, -99.0f, -190.0f, -99.0f, 0.0f, 0.0f, -1.0f};
    double CrossWind[2] = {0.0, 0.0};
    double TearDropDistance = 0.0;
    double TearDropCourse = 0.0;
    bool OnInboundLeg = false;
    double EntryTimer = 0.0;
    double LegTime = 0.0;
    double SafetyTime = 0.0;
    double PreviousDistance = 0.0;
    double Distance = 0.0;
    double RouteCourseToFly = 0.0; // the course the state functions return
    double TimeInState = 0.0;
    double AbeamTimer = 0.0;
    LonLatPosition FixPosition{};
    double FixAngle = 0.0;
    bool EntryInProgress = false;
    double FlyingAwayTimer = 0.0;
    double PreviousFixDistance = 0.0;
    double OutboundExtensionTimer = 0.0;
    double OutboundExtension = 0.0;
    bool TearDropFlown = false;
    int PreviousState = 0;
    double DeccelDistance = 0.0; // of the last deceleration point found
    int DeccelSlot = -1;         // the slot it is inserted at
    bool FixPassed = false;      // the inbound leg ended at the fix since last taken
};

class RouteHolds {
public:
    static constexpr double kComputedHoldSpeed = 120.894723845584; // m/s, 235 kt

    RouteHolds(RoutePlan& plan, RouteEditor& editor, RouteGeometry& geometry);

    // Insertion.
    static double GetComputedHoldSpeed() { return kComputedHoldSpeed; }
    static double HoldLegTimeFor(double altitude);
    int InsertHoldWayPoint(int uniqueId);
    int InsertHoldWayPoint(int uniqueId, bool turnLeft, double magneticCourse, const char* name);
    int InsertHoldWayPoint(int uniqueId, bool turnLeft, const char* name);
    // The deceleration point for slowing from `targetVtas` (the held
    // waypoint's true airspeed) to `holdSpeed` (a CAS), found along the plan
    // before the held waypoint: its position in the plan's computed position,
    // its slot and distance in GetDeccelSlot and GetDeccelDistance.
    bool FindDeccelPoint(double targetVtas, double holdSpeed, int uniqueId);
    // The deceleration reckoned with while slowing for a hold, as a true
    // airspeed's change (m/s per s): a knot a second level, half of that
    // descending at idle with the speed on the pitch.
    static double HoldDeceleration(bool descending);
    // How far before a hold the slowing from `speed` to its `holdSpeed`
    // (true airspeeds, m/s) begins at `deceleration`: at least 3000 m.
    static double HoldDecelerationDistance(double speed, double holdSpeed, double deceleration);
    double GetDeccelDistance() const { return m_hold.DeccelDistance; }
    int GetDeccelSlot() const { return m_hold.DeccelSlot; }
    void InsertTemporaryHold();
    void EraseTemporaryHold();

    // The TO hold, its entry and its flags.
    bool CheckHoldWayPoint(CWayPoint* wpt);
    bool InitialiseHoldPatern(CWayPoint* wpt);
    void UpdateHoldPatern();
    void UpdateHoldWind();
    double GetHoldTrueSpeed() const;
    double GetHoldLegTime();
    int ChooseHoldEntry(double inboundCourse) const;
    void MakeTearDropPoints(CWayPoint* hold);
    void MakeParallelPoints(CWayPoint* hold);
    void GetHoldEntryPoints(void* destination) const;
    bool IsInHold() const;
    bool IsHoldExitRequested();
    void SetHoldExitRequest(bool request);
    void ResumeHold();
    void ResetHoldFlags();
    void CancelHold();
    int GetHoldState() const;
    int GetHoldCircuit() const { return m_hold.Circuit; }
    void GetHoldStateText(char* buffer, int size) const;

    // Guidance.
    // The sequencing has made the hold the aircraft reached the one flown.
    bool StartHold(CWayPoint* wpt);
    double GetHoldCourse(double dt);
    bool IsOnInboundLeg() const { return m_hold.OnInboundLeg; }
    void GetHoldLegPoint(double& latitude, double& longitude) const;
    double GetHoldInboundCourse() const { return m_hold.InboundCourse; }
    double GetHoldOutboundCourse() const { return m_hold.OutboundCourse; }
    double GetHoldCourseToFly() const { return m_hold.CourseToFly; }
    double GetTearDropDistance() const { return m_hold.TearDropDistance; }
    bool IsHoldEntryInProgress() const { return m_hold.EntryInProgress; }
    double SteerHoldCourse(double target, double step = 0.25);
    static bool IsWithinAngle(double a, double b, double tolerance);
    bool TakeHoldFixPassed();
    // The hold being flown, whole, for the trainer's debug page and the tests.
    HoldGuidance& HoldData() { return m_hold; }

private:
    int InsertHoldRecord(CWayPoint* held, int type, const char* name, double speed, int pof);
    int PlaceDeceleration(int heldSlot, double distance);
    bool DownFltPlanLeg(int previous, double dt);
    bool TurningOntoUpLeg1(int previous, double dt);
    bool TurningOntoUpLeg(int previous, double dt);
    bool UpFltPlanLeg(int previous, double dt);
    bool TurningOntoDnLeg(int previous, double dt);
    void TearDropEntry(double dt, int& next);
    void ParallelEntry(double dt, int& next);
    bool CheckHoldLeg(const LonLatPosition& point, double dt);
    void CheckHoldExit(double dt);
    double DistanceToPoint(const LonLatPosition& point) const;
    static int SafetyHoldState(int state) { return state == 2 ? 3 : state; }
    void LogHoldState(int state);
    double HoldHeading() const;

    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteGeometry& m_geometry;
    LogFileClass& m_log;
    HoldGuidance m_hold;
};
