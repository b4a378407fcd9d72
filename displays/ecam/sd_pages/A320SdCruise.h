// The A320 CRUISE page (code 28): the A320 ENGINE page's vibration block
// with fuel used and oil quantity above, and the generic CRUISE page's cabin
// half, moved, below.
#pragma once

#include "displays/ecam/sd_items/DoorItems.h"
#include "displays/ecam/sd_pages/A320SdEng.h"
#include "displays/ecam/sd_pages/DisplayCruise.h"

class CA320SdCruise : public CA320SdEng {
public:
    CA320SdCruise();

    CDisplayCruise& Generic() { return m_cruise; }
    const RECT& Separator() const { return m_separator; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    CDisplayCruise m_cruise;
    DisplayFuelUsed m_fuelUsed[2];
    DisplaySdValue m_oil[2];
    CenterDash m_fuelUsedLegend;
    CenterDash m_oilLegend;
    RECT m_separator{};
    SdText m_cabVsLabel;
    DisplaySdValue m_cabVs;
    SdText m_cabVsUnit;
    SdText m_cabAltLabel;
    DisplaySdValue m_cabAlt;
    SdText m_cabAltUnit;
    CrossItem m_separatorPlace;
};
