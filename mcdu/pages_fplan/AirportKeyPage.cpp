#include "mcdu/pages_fplan/AirportKeyPage.h"

#include "flightplan/RouteManager.h"

CAirportKeyPage::CAirportKeyPage()
    : CMcduBasePage("%Z% CAirportKeyPage Zelk_P_0010_93 AirportKeyPage.cpp $Revision: 1.0 $",
                    "%Z% CAirportKeyPage Zelk_P_0010_93 AirportKeyPage.h $Revision: 1.0 $")
{}

CAirportKeyPage::~CAirportKeyPage() = default;

void CAirportKeyPage::ReInitialise()
{
    CMcduBasePage::ReInitialise();
    m_stage = 0;
}

McduPageId CAirportKeyPage::Update(McduKey, const char*, McduPageId)
{
    m_stage = (m_stage + 1) % 3;
    switch (m_stage) {
    // The route manager keeps no alternate route yet: that press leaves the
    // view where it was.
    case 1: m_targetSlot = -1; break;
    case 2: m_targetSlot = m_routeManager ? m_routeManager->GetDestinationSlot() : 0; break;
    default: m_targetSlot = 0; break;
    }
    return McduPageId::kFlightPlan;
}
