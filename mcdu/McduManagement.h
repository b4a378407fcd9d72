// The MCDU of one side: its pages, the page shown, keys once per press and function keys; the computer drives it as
// its CMcduSide, and whoever composes the aircraft builds it with its page groups.
#pragma once

#include <cstdint>
#include <memory>

#include "fmgc_records/McduSide.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduKeyCodes.h"
#include "mcdu/McduPage.h"
#include "mcdu/McduPageGroup.h"
#include "mcdu/NoFunctionPage.h"
#include "mcdu/NotYetDonePage.h"
#include "mcdu/pages_data/DataPageSet.h"
#include "mcdu/pages_fplan/AirportKeyPage.h"
#include "mcdu/pages_fplan/FlightPlanPage.h"
#include "mcdu/pages_fplan/InitPage.h"
#include "mcdu/pages_fplan/RouteSelectionPage.h"
#include "simdata/McduFields.h"

struct FmcSharedData;
class SimBlock;
class CRouteManager;
class CPerformanceManager;

class CMcduManagement : public CMcduSide {
public:
    CMcduManagement();
    ~CMcduManagement() override;
    CMcduManagement(const CMcduManagement&) = delete;
    CMcduManagement& operator=(const CMcduManagement&) = delete;

    void ReportVersions() override;
    void SetA320Type(int code) override;
    void SetA330Type(int code) override;
    void SetA340Type(int code) override;
    // The key record of a side (0 or 1).
    void SetInputRecord(int side, McduInputRecord* record) override;
    // Takes over a group of pages a higher library builds (the PERF pages, the
    // lateral revisions) for whoever composes the aircraft; bound with the
    // others by InitialiseMcduManager.
    // Groups are asked for a page id in the order they were adopted.
    static constexpr int kPageGroups = 4;
    void AdoptPageGroup(std::unique_ptr<CMcduPageGroup> group);
    CMcduPageGroup* GetPageGroup(int index = 0)
    {
        return index >= 0 && index < kPageGroups ? m_pageGroups[index].get() : nullptr;
    }
    void SetSecFmcSharedData(FmcSharedData* shared) override { m_secFmcSharedData = shared; }
    bool InitialiseSecFltPlan(CRouteManager* route, CPerformanceManager* performance) override;
    void SetFmcSharedData(FmcSharedData* shared) override { m_fmcSharedData = shared; }
    // Binds the manager to the block, the active plan and a side: 0 or 1
    // only, any other side is refused with a report.
    bool InitialiseMcduManager(SimBlock* sim, CRouteManager* route, CPerformanceManager* performance,
                               int side) override;

    // One update of the side: keys and scratchpad in, the page, the message out.
    void McduUpdate() override;
    void DispatchPage(McduKey key, const char* scratchpad);
    McduPageId MapFunctionKey(McduPageId currentPageId);
    void CheckCrzFlightLevel();

    McduPageId GetCurrentPage() const override { return m_currentPageId; }
    // A text the pilot typed went to a page with a line-select key in the last
    // update: the panel has emptied its scratchpad.
    bool SentTypedEntry() const override { return m_typedEntrySent; }
    McduPageId GetPreviousPage() const { return m_previousPageId; }
    void SetCurrentPage(McduPageId id) override { m_currentPageId = id; }
    void ClearCurrentPage() override { m_currentPageId = McduPageId::kAcStatus; }
    void ReInitialisePages() override;
    void ReInitialiseSecPages();
    void ResetMcduPages() override;
    void SetScratchpadText(const char* text) override;
    void ResetCrzFlightLevel() override;

    // Hooks of pages that come with their own issues; the computer calls them
    // at the moments it owns.
    void EndOfFlight() override
    {
        for (auto& group : m_pageGroups)
            if (group)
                group->EndOfFlight();
    }
    void RestoreWindHistory() override
    {
        for (auto& group : m_pageGroups)
            if (group)
                group->RestoreWindHistory();
    }
    void DeleteRta()
    {
        for (auto& group : m_pageGroups)
            if (group)
                group->ClearRta();
    }
    void ResetPageGroups() override {}
    bool IsAlignPromptShown() const { return m_initPage.IsAlignPromptShown(); }
    void DisableCrzFlightLevelCheck() { m_crzLevelCheckOff = true; }

    bool IsA320Family() const { return m_isA320Family; }
    int GetSide() const { return m_side; }
    CMcduBasePage& GetServicePage() { return m_servicePage; }
    CFlightPlanPage& GetFlightPlanPage() { return m_flightPlanPage; }

private:
    bool InitialisePages();
    McduPageId UpdatePage(McduPageId id, McduKey key, const char* scratchpad);
    void SetFamily(bool a320, bool a330, bool a340, int code);
    static bool IsClrAllowedPage(McduPageId id, bool a320Family);

    bool m_crzLevelCheckOff = false;
    McduInputRecord* m_inputRecords[2] = {nullptr, nullptr};
    bool m_isA320Family = false;
    bool m_isA330Family = false;
    bool m_isA340Family = false;
    CRouteManager* m_routeManager = nullptr;
    CPerformanceManager* m_performanceManager = nullptr;
    CRouteManager* m_secRouteManager = nullptr;
    CPerformanceManager* m_secPerformanceManager = nullptr;
    CMcduBasePage m_servicePage;
    CMcduPage m_testPage;
    CNotYetDonePage m_notYetDonePage;
    CNoFunctionPage m_noFunctionPage;
    // Flight-plan pages, active and secondary; a secondary one without its
    // plan stays unbound and its id shows the placeholder.
    CInitPage m_initPage;
    CInitPage m_secInitPage;
    CRouteSelectionPage m_routeSelectionPage;
    CRouteSelectionPage m_secRouteSelectionPage;
    CAltnRteSelPage m_altnRouteSelectionPage;
    CFlightPlanPage m_flightPlanPage;
    CFlightPlanPage m_secFlightPlanPage;
    CAirportKeyPage m_airportKeyPage;
    CDataPageSet m_dataPages;
    std::unique_ptr<CMcduPageGroup> m_pageGroups[kPageGroups];
    FmcSharedData* m_fmcSharedData = nullptr;
    FmcSharedData* m_secFmcSharedData = nullptr;
    int m_side = 0;
    SimBlock* m_simBlock = nullptr;
    McduPageId m_currentPageId = McduPageId::kAcStatus;
    McduPageId m_previousPageId = McduPageId::kAcStatus;
    bool m_keyArmed = true;
    bool m_typedEntrySent = false;
    // The message last put on the side's screen, which the panel shows in place of the scratchpad.
    char m_shownMessage[25] = {};
    McduFunctionKey m_lastPageKey = McduFunctionKey::kNone;
    McduFunctionKey m_pageKeyEvent = McduFunctionKey::kNone;
    bool m_pageRestart = false; // a function key pressed: its page starts afresh, even the one shown
    int m_crzCountdown = 120;
    double m_lastFcuAltitude = 0.0;
    bool m_crzChangePending = false;
};
