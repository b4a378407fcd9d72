// Zone temperature controller of the conditioning page: a dial with the
// controller's position, its value above, a duct line down and C/H legends.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"

class TempCtl : public BaseDisplayItem {
public:
    TempCtl();
    void HideValue() { m_valueShown = false; }
    void ShowColdLegend() { m_coldLegend = true; }
    void ShowHotLegend() { m_hotLegend = true; }
    // Needle 0..100, handed to the dial as it comes.
    void Draw(float shown, float needle, COLORREF duct);

    const RECT& GetDuctLine() const { return m_duct; }
    const DisplayDial& Dial() const { return m_dial; }

protected:
    void OnInitialise() override;

private:
    DisplaySdValue m_value;
    DisplayDial m_dial;
    bool m_valueShown = true;
    bool m_coldLegend = false;
    bool m_hotLegend = false;
    POINT m_coldPoint{};
    POINT m_hotPoint{};
    RECT m_duct{};
    RECT m_topTick{};
};
