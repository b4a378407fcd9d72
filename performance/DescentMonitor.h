// The descent monitor: the vertical deviation on the active leg, its filters
// and the descent intercept.
#pragma once

#include "environment/Atmosphere.h"
#include "foundation/EngineeringFilter.h"

class DescentPath;
class LogFileClass;
class PerformanceContext;

class DescentMonitor {
public:
    DescentMonitor(PerformanceContext& context, const DescentPath& path);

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
    // The path's altitude where the aircraft is, by the way it still has to
    // go to the path's end; false off the path's plan.
    bool PathAltitude(int toSlot, double toGoOnLeg, double& altitude);
    PerformanceContext& m_context;
    const DescentPath& m_path;
    // The way still to go along the path (m) at the last measurement, its
    // FMC time (s) and the path's end it was measured to: between two
    // measurements it goes down by the ground speed, and follows the
    // geometry over a lag, never growing, which smooths the step the
    // geometry takes where a fly-by point is sequenced at the start of its
    // turn; while it turns onto the new leg, by the ground speed alone. A new
    // plan (a DIR TO) is measured afresh.
    double m_pathToGo = -1.0;
    double m_pathTime = 0.0;
    int m_pathEndId = -1;
    int m_pathToId = -1;
    int m_pathAfterToId = -1; // the point after the TO
    int m_pathFromId = -1;
    bool m_turningOntoLeg = false;
    LogFileClass& m_log;
    double m_rawDeviation = 0.0;
    EngineeringFilter m_deviationFilter{1.0};
    EngineeringFilter m_deviationRateFilter{1.0};
    double m_previousDeviation = 0.0;
    double m_previousFilterTime = 0.0;
    int m_monitorCount = 0;
    CAtmosphere m_atmosphere;
};
