// One hydraulic system of the HYD pages drawn as a column: supply line,
// engine pump, fire valve, reservoir with its level scale, and the optional
// ELEC pump and RAT branches and connectors to the neighbouring column.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "cockpit/DisplayValve.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "simdata/EcamRecords.h" // HydSysLineRecord, the column's input

class HydSysLine : public BaseDisplayItem {
public:
    HydSysLine();

    // Placement options, before the initialisation.
    void LowerSystemBox(bool lowerStill);
    void SetSplitY(int y) { m_splitY = y; }

    // Draw options.
    void HideReservoir() { m_noReservoir = true; }
    void ShowLeftLinks() { m_leftLinks = true; }
    void ShowRightLinks() { m_rightLinks = true; }
    void ShowElecPump() { m_elecPump = true; }
    void ShowRat() { m_rat = true; }

    void Update(const HydSysLineRecord& r);
    void UpdateA320(const HydSysLineRecord& r, bool showValve);

    // The level-scale height D and the reservoir's level-bar x (for owners and tests).
    int GetScaleHeight() const { return m_scaleHeight; }
    int GetLevelBarX() const { return m_levelBarX; }
    const RECT& GetNormalBand() const { return m_normalBand; }
    const RECT& GetLowBand() const { return m_lowBand; }
    SystemLine& SupplyLine() { return m_supply; }
    RECT GetPumpRect()
    {
        RECT r;
        m_pump.GetRect(&r);
        return r;
    }
    SystemLine& DrainLine() { return m_drain; }

protected:
    void OnInitialise() override;

private:
    void DrawColumn(const HydSysLineRecord& r, bool a320, bool showValve);
    void DrawEnginePump(bool on, bool low, COLORREF colour);
    void DrawLinkStroke(const SystemLine& line, COLORREF colour);
    void DrawElecPump(const HydSysLineRecord& r);
    void DrawRat();
    void DrawReservoir(const HydSysLineRecord& r);
    void DrawText(const POINT& at, const char* text, COLORREF colour);

    bool m_lower = false;
    bool m_lowerStill = false;
    int m_splitY = -1;
    int m_scaleHeight = 0;
    RECT m_normalBand{};
    RECT m_lowBand{};
    int m_levelBarX = 0;
    int m_cx = 0;
    int m_pointerDepth = 0;
    int m_strokeX = 0;
    int m_strokeY = 0;
    int m_pumpInset = 0;
    SystemLine m_supply;
    SystemLine m_upperSupply;
    SystemBox m_pump;
    SystemLine m_pumpToValve;
    DisplayValve m_valve;
    SystemLine m_drain;
    SystemLine m_stub;
    SystemLine m_leftLower;
    SystemLine m_leftUpper;
    SystemLine m_rightLower;
    SystemLine m_rightUpper;
    SystemTriangle m_elecTriangle;
    SystemTriangle m_ratTriangle;
    SystemLine m_valveBypass;
    POINT m_elecPoint{};
    POINT m_ratPoint{};
    POINT m_loAirPoint{};
    POINT m_pressPoint{};
    POINT m_xxPoint{};
    bool m_noReservoir = false;
    bool m_leftLinks = false;
    bool m_rightLinks = false;
    bool m_elecPump = false;
    bool m_rat = false;
};
