// One air-conditioning pack of the bleed page: a house-shaped outline with a
// temperature-control gauge, a flow gauge and two temperatures.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SemiCircle.h"

struct PackRecord {
    float control;          // 0 cold end .. 1 hot end
    float flow;             // 0..300
    float lowerTemperature; // degrees C
    float upperTemperature; // degrees C
};
static_assert(sizeof(PackRecord) == 16);

class DisplayPack : public BaseDisplayItem {
public:
    static constexpr COLORREF kA320Grey = 0x6E6E6E;

    DisplayPack();
    void Draw(const PackRecord* r);
    void DrawA320(const PackRecord* r);

    const RECT& UpperWedge(int side) const { return m_wedges[side]; }
    const RECT& LowerWedge(int side) const { return m_wedges[2 + side]; }
    const RECT& Hub() const { return m_hub; }
    const RECT& OutlineLine(int i) const { return m_outline[i]; }
    POINT LegendPoint(int i) const { return m_legends[i]; } // C, LO, H, HI

protected:
    void OnInitialise() override;

private:
    void SetUpGauges();
    void SetUpValues();
    void DrawOutline(const RECT* lines, COLORREF colour);
    void DrawGauges(const PackRecord* r, COLORREF background);
    void DrawGaugesA320(const PackRecord* r, COLORREF background);
    void DrawValues(const PackRecord* r, COLORREF background);
    void DrawValuesA320(const PackRecord* r, COLORREF background);
    void DrawLegends();

    SemiCircle m_upperGauge;
    SemiCircle m_lowerGauge;
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    RECT m_wedges[4]{}; // upper-left, upper-right, lower-left, lower-right
    RECT m_masks[4]{};
    RECT m_hub{};
    DisplaySdValue m_upperTemperature;
    DisplaySdValue m_lowerTemperature;
    POINT m_legends[4]{};
    RECT m_outline[8]{};
    RECT m_a320Outline[8]{};
};
