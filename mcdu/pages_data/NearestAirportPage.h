// The nearest AIRPORTS page (id 16): the four airports nearest to the aircraft with bearing, distance and ETA.
#pragma once

#include "mcdu/McduBasePage.h"

class CNearestAirportPage : public CMcduBasePage {
public:
    static constexpr int kListed = 4;

    CNearestAirportPage();
    ~CNearestAirportPage() override;
    void SetAirportManager(AirportManager* airports) { m_airportManager = airports; }
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    void ShowPageExtras() override {}

private:
    bool m_keyArmed = true;
};
