// The EQUI-TIME POINT page: two references of the plan, their bearings, distances and times, and the ETP.
#pragma once

#include "mcdu/McduBasePage.h"

class CEquiTimePointPage : public CMcduBasePage {
public:
    CEquiTimePointPage();
    ~CEquiTimePointPage() override;

    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    // A reference from the pilot's entry; true when it was taken.
    bool UpdateRef(int index, const char* text);

private:
    void ShowReference(int index, int row);

    bool m_keyReleased = true;
};
