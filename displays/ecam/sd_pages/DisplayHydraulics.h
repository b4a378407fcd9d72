// The HYD system page: GREEN, BLUE and YELLOW as four columns (GREEN twice),
// with system names, triangles, pressures in psi and the engine numbers.
#pragma once

#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/HydSysLine.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CDisplayHydraulics : public SdPage {
public:
    static constexpr int kColumnCount = 4;

    CDisplayHydraulics();

    // The psi shown for a pressure in bar: rounded to whole tens.
    static float PressureToPsi(float bar);

    HydSysLine& Column(int i) { return m_columns[i]; }
    POINT GetNamePoint(int i) const { return m_namePoints[i]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    HydSysLine m_columns[kColumnCount];
    DisplaySdValue m_pressures[3];
    POINT m_namePoints[kColumnCount]{};
    SdText m_psi;
    SystemTriangle m_triangles[3];
    SdText m_engineTexts[2];
};
