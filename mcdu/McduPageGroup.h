// Pages that a higher library builds and hands to a side's page manager, which owns and dispatches them.
#pragma once

#include "fmgc_records/McduPageId.h"
#include "foundation/ErrorReport.h"
#include "mcdu/McduKeyCodes.h"

class SimBlock;
struct FmcSharedData;
class CRouteManager;
class CPerformanceManager;

// The side, the active plan and, when it exists, the secondary plan.
struct McduPageGroupBinding {
    SimBlock* Sim;
    int Side;
    FmcSharedData* Shared;
    CRouteManager* Route;
    CPerformanceManager* Performance;
    FmcSharedData* SecShared;
    CRouteManager* SecRoute;
    CPerformanceManager* SecPerformance;
};

class CMcduPageGroup : public Zelk_ErrorReport {
public:
    ~CMcduPageGroup() override = default;

    virtual bool Initialise(const McduPageGroupBinding& binding) = 0;
    // True when the id is one of the group's pages.
    virtual bool HasPage(McduPageId id) const = 0;
    // One update of page `id`; returns the next page id.
    virtual McduPageId Update(McduPageId id, McduKey key, const char* scratchpad) = 0;
    virtual void ReInitialise() = 0;
    virtual void ReInitialiseSec() {}
    virtual void ReportVersions() = 0;
    virtual void SetA320Family(bool) {}
    // The FCU altitude taken over as the cruise flight level (PROGRESS).
    virtual void SetCruiseFlightLevel(unsigned) {}
    // Run before every page update, whatever page is shown (the RTA monitor).
    virtual void MonitorPages() {}
    // The RTA does not survive a hold.
    virtual void ClearRta() {}
    // At the end of a flight (the end-of-flight report, the history winds) and when the next one starts.
    virtual void EndOfFlight() {}
    virtual void RestoreWindHistory() {}
};
