// The generic WHEEL page (code 16): the gear seen from above with wheels,
// brakes, gear triangles and doors, the spoiler row and the brake legends.
#pragma once

#include "displays/TextItems.h"
#include "displays/ecam/sd_items/GearSymbols.h"
#include "displays/ecam/sd_items/Spoilers.h"
#include "displays/ecam/sd_items/UDoor.h"
#include "displays/ecam/sd_items/Wheel.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CDisplayWheels : public SdPage {
public:
    CDisplayWheels();

    const CTextBox& AutoBrakeMode() const { return m_texts[kModeText]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;
    void ReportItemVersions() override;

private:
    enum { kNormBrake, kAntiSkid, kAutoBrake, kModeText, kNoseSteering, kGearControl };

    Spoilers m_spoilers;
    Wheel m_wheels[10];
    WheelUnits m_units[5];
    GearHalfInd m_gear[6];
    CTextBox m_texts[6];
    UDoor m_doors[4];
};
