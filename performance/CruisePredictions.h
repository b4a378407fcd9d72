// The cruise pass between the T/C and the T/D, the cruise Mach of the
// waypoints and the VERT REV Mach segment.
#pragma once

class ClimbPredictions;
class CruiseSpeeds;
class DescentPredictions;
class LogFileClass;
class PerformanceContext;

class CruisePredictions {
public:
    CruisePredictions(PerformanceContext& context, CruiseSpeeds& cruiseSpeeds, ClimbPredictions& climb,
                      DescentPredictions& descent);

    void DoCruisePredictions();
    void ApplyCruiseMach();
    void ApplyVertRevMach();
    void SetCruiseMachSegment(double mach, const char* first, const char* last);
    void CheckCruiseConstraint(int slot);

private:
    int CruiseEndSlot();

    PerformanceContext& m_context;
    CruiseSpeeds& m_cruiseSpeeds;
    ClimbPredictions& m_climb;
    DescentPredictions& m_descent;
    LogFileClass& m_log;
};
