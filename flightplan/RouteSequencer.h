// Sequencing of the TO waypoint: when it is reached or passed, the flight
// report entry of each passage, entry into a hold and the missed approach.
#pragma once

class CWayPoint;
class LogFileClass;
class RouteEditor;
class RouteEquiTimePoint;
class RouteHolds;
class RouteLegs;
class RoutePlan;
class RouteSteps;

class RouteSequencer {
public:
    RouteSequencer(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs, RouteEquiTimePoint& etp, RouteHolds& holds,
                   RouteSteps& steps);

    void Reset();
    bool AtNextWaypoint();
    bool PassedAbeam() const;
    // The aircraft's track within 90 degrees of the course of the leg into
    // the TO; true without a track to judge by.
    bool TrackAlongTheLeg() const;
    void ConsumeWaypoint();
    void SetSequenceDelay(int calls);
    double UpdateClosureRate(bool reset, double distance, double step);
    // The predictions computed again after a sequencing, once the aircraft is well on the new leg.
    void CheckSequencePerfUpdate(double distanceToTo);
    void ArmSequencePerfUpdate();
    void ClearSequencePerfUpdate();
    bool IsSequencePerfUpdateRequested() const;
    void DeleteAltCtlWaypoint();
    void DeleteTurnCtlWaypoint();
    void ActivateMissedApproach();
    bool IsExitingHold() const { return m_exitingHold; }

private:
    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteLegs& m_legs;
    RouteEquiTimePoint& m_etp;
    RouteHolds& m_holds;
    RouteSteps& m_steps;
    LogFileClass& m_log;
    int m_sequenceDelay = -10;
    bool m_exitingHold = false;
    double m_closureLastDistance = 0.0;
    double m_closureRate = 0.0;
    double m_movingAwayTimer = 0.0;
    double m_previousFromCumulative = 0.0;
    int m_joinedToId = -1; // the TO set at sequencing whose leg the aircraft has joined
};
