// What the lateral-revision pages share: binding to one plan, the active or SEC page id, short text output.
#pragma once

#include "fmgc_records/FmcSharedData.h"
#include "mcdu/McduBasePage.h"

struct waypoint;

class CLatRevBasePage : public CMcduBasePage {
public:
    CLatRevBasePage(const char* cppIdent, const char* hIdent);
    ~CLatRevBasePage() override;

    // Binds the page to a side and one plan; `sec` makes it the SEC copy.
    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                  CPerformanceManager* performance, bool sec);

protected:
    McduPageId PageFor(McduPageId active, McduPageId sec) const { return IsSec() ? sec : active; }
    void Text(const char* text, uint8_t colour, bool large, int row, int column, bool label = false);
    // Twelve lines, label then data of rows 0 to 5, blank unless given.
    void Template(const char* const lines[12]);
    // The revised waypoint's name at column 18 of the title, after the centred title.
    void ShowTitleName(const char* title, const char* name, uint8_t colour);
    // "lat long" in green, small, on the label line of row 0 from column 4.
    void ShowPositionLabel(double latitude, double longitude, bool degreeSign);
    FmcLatRevData& LatRev() { return m_fmcSharedData->LatRev; }
    // The LAT REV slot of the waypoint revised since the page was entered: sequencing the plan under an open page
    // moves that waypoint to another slot, and the page stays on it.
    int FollowRevisedWaypoint(McduPageId currentPageId);
    // NEW DEST typed at R4: the F-PLN shows the new destination to INSERT, the SEC plan takes it at once.
    McduPageId NewDestination(int revisedSlot, McduPageId currentPageId);

private:
    int m_revisedId = -1;
};
