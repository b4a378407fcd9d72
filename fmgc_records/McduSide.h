// One MCDU side as the flight management computer drives it: the computer
// binds it to its plans, runs it in its frame and resets it at the moments it
// owns; the side's page manager implements it above the computer, so the
// computer needs none of the pages.
#pragma once

#include <cstdint>

#include "fmgc_records/McduPageId.h"
#include "foundation/ErrorReport.h"

class SimBlock;
struct FmcSharedData;
struct McduInputRecord;
class CRouteManager;
class CPerformanceManager;

class CMcduSide : public Zelk_ErrorReport {
public:
    ~CMcduSide() override = default;

    virtual void ReportVersions() = 0;
    // The aircraft type code: 5, 6 an A340, 7..9 an A330, 10..13 an A320.
    virtual void SetA320Type(int code) = 0;
    virtual void SetA330Type(int code) = 0;
    virtual void SetA340Type(int code) = 0;
    // The key record of a side (0 or 1).
    virtual void SetInputRecord(int side, McduInputRecord* record) = 0;

    // Binding to the secondary plan, then to the block, the active plan and
    // a side; false with a report when a binding is refused.
    virtual void SetSecFmcSharedData(FmcSharedData* shared) = 0;
    virtual bool InitialiseSecFltPlan(CRouteManager* route, CPerformanceManager* performance) = 0;
    virtual void SetFmcSharedData(FmcSharedData* shared) = 0;
    virtual bool InitialiseMcduManager(SimBlock* sim, CRouteManager* route, CPerformanceManager* performance,
                                       int side) = 0;

    // One update of the side: keys and scratchpad in, the page, the message out.
    virtual void McduUpdate() = 0;
    // A text the pilot typed went to a page in the last update.
    virtual bool SentTypedEntry() const = 0;
    virtual void SetScratchpadText(const char* text) = 0;
    virtual McduPageId GetCurrentPage() const = 0;
    virtual void SetCurrentPage(McduPageId id) = 0;
    virtual void ClearCurrentPage() = 0;

    // Resets and the moments of the flight the computer owns.
    virtual void ReInitialisePages() = 0;
    virtual void ResetMcduPages() = 0;
    virtual void ResetPageGroups() = 0;
    virtual void ResetCrzFlightLevel() = 0;
    virtual void EndOfFlight() = 0;
    virtual void RestoreWindHistory() = 0;
};
