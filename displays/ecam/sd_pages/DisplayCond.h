// The COND page (code 14): cabin zone temperatures on the fuselage outline,
// the zone controllers, the hot-air manifolds with their valves and
// crossover, the cold-air supply and the two cargo compartments.
#pragma once

#include "cockpit/DisplayValve.h"
#include "displays/ecam/sd_items/AirframeCond.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_items/TempCtl.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CDisplayCond : public SdPage {
public:
    static constexpr int kControllerCount = 9;

    CDisplayCond();

    // Draws controller n with its value pair, duct in green.
    virtual void DrawZoneController(int n);
    // The three-zone outline from the floats at 28, 32 and 36 of a record,
    // with controllers 0 to 2: the form the derived conditioning page uses.
    void DrawThreeZones(const uint8_t* record);

    // The valve state for a position code; the flag turns code 2 green.
    static int ValveState(int32_t code, bool flag);

    const SystemLine& DuctA(int i) const { return m_ductsA[i]; }
    const SystemLine& DuctB(int i) const { return m_ductsB[i]; }
    const SystemLine& ColdLine(int i) const { return m_coldLines[i]; }
    const RECT& CrossoverLine(int i) const { return m_crossoverLines[i]; }
    POINT ValuePoint(int i) const { return m_valuePoints[i - 1]; }
    TempCtl& Controller(int n) { return m_controllers[n]; }
    const SystemTriangle& Reference() const { return m_reference; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

    void DrawOutline(const uint8_t* record);
    void DrawDucts(const uint8_t* record);
    void DrawHotAirLabels(COLORREF first, COLORREF second);
    void DrawControllers();
    void DrawValves(const uint8_t* record);
    void DrawCargo(const uint8_t* record);

    void LayoutCargo();
    void LayoutLines();

    // Open to the derived conditioning page.

    AirframeCond m_outline;
    // 0..6 the zone row, 7 bulk cargo, 8 forward cargo.
    TempCtl m_controllers[kControllerCount];
    DisplayValve m_hotValves[2];
    SdText m_hotLabels[2][3];
    DisplayValve m_crossoverValve;
    DisplayValve m_coldValve;
    SdText m_cargoTexts[2];
    SdText m_coldTexts[2];
    SystemLine m_coldLines[4];
    SystemTriangle m_reference; // placed for its top point only
    SystemLine m_ductsA[8];
    SystemLine m_ductsB[8]; // three used

    double m_outlineLeft = 1.0;
    double m_outlineTop = 8.0;
    double m_rowBase = 0.0;
    double m_rowTop = 23.0;
    RECT m_controllerMasks[7]{};
    RECT m_blackSquares[3]{};
    RECT m_cargoBoxes[3]{};
    POINT m_valuePoints[4]{};
    RECT m_valueMasks[3]{};
    RECT m_bulkDuct{};
    RECT m_crossoverLines[2]{};
};
