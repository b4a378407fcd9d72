// The winds of the predictions along the plan, from the pilot's wind
// entries, and the optimum and maximum flight levels.
#pragma once

class CWayPoint;
class LogFileClass;
class PerformanceContext;
class PerformanceWeights;

class PredictionWinds {
public:
    PredictionWinds(PerformanceContext& context, PerformanceWeights& weights);

    void CalculateWindValues(CWayPoint& wpt);
    void CalculateAllWindValues();
    void CalculateWaypointWind(CWayPoint* wpt);
    void ComputeFlightLevels();

private:
    PerformanceContext& m_context;
    PerformanceWeights& m_weights;
    LogFileClass& m_log;
};
