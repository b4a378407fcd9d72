// The AIRPORT key: each press shows the F-PLN from the alternate, the destination or the start of the plan.
#pragma once

#include "mcdu/McduBasePage.h"

class CAirportKeyPage : public CMcduBasePage {
public:
    CAirportKeyPage();
    ~CAirportKeyPage() override;

    void BindRoute(CRouteManager* route) { m_routeManager = route; }
    void ReInitialise() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    int GetTargetSlot() const { return m_targetSlot; }

private:
    int m_stage = 0;
    int m_targetSlot = -1;
};
