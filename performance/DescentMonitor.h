// The descent monitor: the vertical deviation on the active leg, its filters
// and the descent intercept.
#pragma once

#include "environment/Atmosphere.h"
#include "foundation/EngineeringFilter.h"

class LogFileClass;
class PerformanceContext;

class DescentMonitor {
public:
    explicit DescentMonitor(PerformanceContext& context);

    void FilterVerticalDeviation();
    void ResetVerticalFilters();
    void MonitorDescentLeg();
    // The monitor's log lines: the predicted path at the predicted altitude
    // (m) on the active leg beside what the aircraft does.
    void LogDescentMonitor(double predictedAltitude);
    // What the log says of a descent intercept found: the filtered deviation
    // and its rate, the leg's two waypoints, the projected altitude at the
    // leg's end, the aircraft altitude, whether below the path, the distance
    // to the intercept point, the leg time and the intercept time.
    struct DescentInterceptLog {
        double deviation, rate;
        const char* from;
        double endAltitude;
        const char* to;
        double aircraftAltitude;
        bool below;
        double distance, legTime, interceptTime;
    };
    void LogDescentIntercept(const DescentInterceptLog& found);
    void SetDescentMonitorValid(bool valid);
    void StoreVerticalDeviation(double deviation);
    void FindDescentIntercept();
    double GetInterceptTime() const;
    double GetRawVerticalDeviation() const { return m_rawDeviation; }

private:
    PerformanceContext& m_context;
    LogFileClass& m_log;
    double m_rawDeviation = 0.0;
    EngineeringFilter m_deviationFilter{1.0};
    EngineeringFilter m_deviationRateFilter{1.0};
    double m_previousDeviation = 0.0;
    double m_previousFilterTime = 0.0;
    int m_monitorCount = 0;
    CAtmosphere m_atmosphere;
};
