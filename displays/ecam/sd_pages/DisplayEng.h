// The ENGINE system page: N2, fuel used, oil quantity, pressure and
// temperature, vibrations, and at the bottom the nacelle temperatures or,
// during a start, the start valves, start-air pressure and igniters.
#pragma once

#include "cockpit/DisplayValve.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/EngineValueItems.h"
#include "displays/ecam/sd_items/SemiCircle.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CDisplayEng : public SdPage {
public:
    static constexpr float kPsiPerBar = 14.504f;

    CDisplayEng();

    // The start-air text for a pressure in pascals: whole psi, truncated.
    static void StartAirText(float pascals, int status, char* out, int size);
    // The igniter letters of a code: "A", "B", "AB" or "".
    static const char* IgniterLetters(uint8_t code);

    const TwinDialValues& GetOilPressureValues() const { return m_oilPressureValues; }
    POINT GetPressurePoint(int engine) const { return m_pressurePoints[engine]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    void DrawStart(const uint8_t* record);
    void DrawNacelle();

    TwinDial m_oilQuantity;
    DisplayN2 m_n2[2];
    CenterDash m_n2Legend;
    CenterDash m_fuelUsedLegend;
    DisplayFuelUsed m_fuelUsed[2];
    TwinDial m_oilPressure;
    CenterDash m_oilTempLegend;
    DisplaySdValue m_oilTemp[2];
    DisplaySdValue m_vibN1[2];
    DisplaySdValue m_vibN2[2];
    DisplaySdValue m_vibN3[2];
    CenterDash m_vibLegends[3];
    DisplayValve m_startValves[2];
    TwinDial m_nacelle;

    TwinDialValues m_oilQuantityValues;
    TwinDialValues m_oilPressureValues;
    TwinDialValues m_nacelleValues;
    SdValueStyle m_style{1, 1, 1, 1};
    float m_oilPressureFactor = kPsiPerBar;
    POINT m_pressurePoints[2]{};
    POINT m_aPoints[2]{};
    POINT m_bPoints[2]{};
    RECT m_masks[2]{};
    POINT m_zeroPoint{};
    POINT m_350Point{};
};
