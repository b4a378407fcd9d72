// The step altitudes of the STEP ALTS page, by step number 0..3: their
// waypoints in the plan and the steps cleared or moved.
#pragma once

class CWayPoint;
class DescentPredictions;
class LogFileClass;
class PerformanceContext;

class StepAltitudes {
public:
    StepAltitudes(PerformanceContext& context, DescentPredictions& descent);

    bool EnterGeographicStep(int step);
    void EnterStep(int step);
    void AssociateStepWaypoints(int slot, int step);
    void ReassociateStep(int step);
    void MoveGeographicStep(int step);
    void RenumberStep(int newStep, int oldStep);
    void CancelStep(int step, CWayPoint* wpt);
    void ClearStep(int step, double altitude, bool failed);
    void ClearStepEntry(int step);
    void RefreshSteps() {}
    // Whether a step changed since the predictions were last redone for one.
    bool IsStepChanged() const { return m_stepChanged; }
    void ClearStepChanged() { m_stepChanged = false; }

private:
    PerformanceContext& m_context;
    DescentPredictions& m_descent;
    LogFileClass& m_log;
    bool m_stepChanged = false;
    int m_stepSlot = 0;
};
