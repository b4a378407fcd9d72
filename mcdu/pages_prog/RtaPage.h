// The RTA page: a required time of arrival at a flight-plan waypoint and the estimated take-off time.
#pragma once

#include <cstdint>

#include "mcdu/McduBasePage.h"

class CWayPoint;

// Times of day on the computer's UTC clock, widened to 64 bits for the sums
// that cross midnight. The pages do every local-time step through here, in UTC.
namespace rta_clock {
int64_t StartOfDay(int64_t utc);
// The time of day nearest to `reference`: on its day or the next one.
int64_t NearestTimeOfDay(int64_t reference, int64_t secondsOfDay);
} // namespace rta_clock

class CRtaPage : public CMcduBasePage {
public:
    static constexpr int kMaxError = 3559; // s, "59:19"

    CRtaPage();
    ~CRtaPage() override;

    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                  CPerformanceManager* performance);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    void MonitorRta();
    void ClearRta();
    // The RTA ERROR text of an error in seconds, limited to 59:19.
    static void FormatRtaError(char* text, int size, int error);
    // True when the waypoint type may carry an RTA.
    static bool IsRtaWaypointType(int type);

private:
    void EnterRtaWaypoint(const char* text);
    void EnterRtaTime(const char* text);
    void EnterTakeOffTime(const char* text);
    void ResetRtaRecord();
    CWayPoint* RtaWaypoint();
    RtaRecord& Record() { return m_fmcSharedData->Rta; }

    bool m_keyReleased = true;
};
