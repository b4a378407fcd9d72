// The DIR TO page: direct to a flight-plan or database point, with abeam points or an inbound or outbound radial.
#pragma once

#include "mcdu/pages_fplan/ChooseNavAidPage.h"
#include "mcdu/pages_fplan/ShowFlightPlan.h"
#include "mcdu/pages_latrev/LatRevBasePage.h"
#include "simdata/WaypointRecord.h"

class CDirPage : public CLatRevBasePage {
public:
    CDirPage();
    ~CDirPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    enum State { kChoosing = 0, kWaypointChosen = 1, kPointChosen = 2, kComplete = 3 };

    void ResetOnEntry();
    void ShowHeader();
    void ShowRows(int firstRow);
    bool LookUpEntry();
    void TakeDataBasePoint(int databaseIndex);
    bool SelectFlightPlanWaypoint(int row);
    bool CheckForConfirm(McduKey key);
    void SetTurnPoint();
    int SlotAhead(int databaseIndex);
    bool DoDirectToWaypoint();
    bool DoAbeamWaypoint();
    bool DoRadialWaypoint(bool outbound);

    int m_state = kChoosing;
    int m_firstLine = 1;
    // Zero is itself a valid slot number, so these initial zeros do not mark a row as empty.
    int m_rowSlots[6]{};
    // Sized by the choose page's own constant, so a search limited to that many matches cannot run
    // past the end.
    int m_candidates[CChooseNavAidPage::kCandidates]{};
    bool m_choicePending = false;
    // Starts at -1 because 0 is a usable index, so zero could not stand for nothing chosen; the
    // chosen slot below starts at -1 for the same reason.
    int m_chosenPoint = -1;
    waypoint m_chosen{};
    int m_chosenSlot = -1;
    bool m_databaseTarget = false;
    bool m_fromInserted = false;
    bool m_setUp = false;
    double m_track = 0.0;
    CShowFlightPlan m_renderer;
    CChooseNavAidPage m_choosePage;
};
