// Required time of arrival: the speed offsets of the climb, cruise and
// descent schedules that bring the aircraft to the RTA waypoint on time.
#pragma once

#include "fmgc_records/RtaRecord.h"
#include "foundation/Remember.h"

class CWayPoint;
class ClimbPredictions;
class CruiseSpeeds;
class DescentPredictions;
class PerformanceContext;

class RtaControl {
public:
    RtaControl(PerformanceContext& context, ClimbPredictions& climb, CruiseSpeeds& cruiseSpeeds,
               DescentPredictions& descent)
        : m_context(context), m_climb(climb), m_cruiseSpeeds(cruiseSpeeds), m_descent(descent)
    {}

    void SetRta(const RtaRecord& record);
    void ClearRta();
    void ResetRtaSpeeds();
    void UpdateRta();
    void ControlRta(CWayPoint* wpt);
    bool IsRtaActive() const { return m_rtaActiveLatch.GetBool(); }
    bool IsRtaAtLimit() const { return m_rtaLimitLatch.GetBool(); }

private:
    PerformanceContext& m_context;
    ClimbPredictions& m_climb;
    CruiseSpeeds& m_cruiseSpeeds;
    DescentPredictions& m_descent;
    RtaRecord m_rta{};
    Zelk_Remember m_rtaLimitLatch;
    Zelk_Remember m_rtaActiveLatch;
};
