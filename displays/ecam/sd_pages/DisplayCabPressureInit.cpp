/*
 * Places the cabin pressure page once: three dials in a row, the pressurisation outline below them
 * with the outflow valves inside, and the landing elevation and pack legends around these.
 * Positions are percentages of the page. The steps do not use each other's results, but their
 * boxes are matched by number, so moving the outline means moving the valves as well.
 */
#include "displays/ecam/sd_pages/DisplayCabPressure.h"

void CDisplayCabPressure::Layout()
{
    InitTitle();
    InitDeltaP();
    InitCabinVs();
    InitCabinAltitude();
    InitOutline();
    InitOutflowValves();
    InitLandingElevation();
    InitPacks();
}

void CDisplayCabPressure::InitTitle()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 0, 0));
}

void CDisplayCabPressure::InitDeltaP()
{
    // The three dials share one size and height; at 20 wide, lefts of 10, 40 and 70 leave gaps of
    // 10.
    m_deltaP.InitialiseBox(BoxRecord(20, 28, 10, 12));
}

void CDisplayCabPressure::InitCabinVs()
{
    m_cabinVs.InitialiseBox(BoxRecord(20, 28, 40, 12));
}

void CDisplayCabPressure::InitCabinAltitude()
{
    m_cabinAltitude.InitialiseBox(BoxRecord(20, 28, 70, 12));
}

void CDisplayCabPressure::InitOutline()
{
    m_outline.InitialiseBox(BoxRecord(80, 30, 10, 45));
}

void CDisplayCabPressure::InitOutflowValves()
{
    // The valve boxes end at 60 + 15 = 75, level with the bottom of the outline at 45 + 30.
    m_outflow[0].InitialiseBox(BoxRecord(15, 15, 49, 60));
    m_outflow[0].SetValve(0);
    m_outflow[1].InitialiseBox(BoxRecord(15, 15, 70, 60));
    m_outflow[1].SetValve(1);
}

void CDisplayCabPressure::InitLandingElevation()
{
    const SdTextStyle centred{1, 1, 0, 0};
    m_landingLegend.InitialiseBox(BoxRecord(10, 10, 40, 1));
    m_landingLegend.SetText("LDG ELEV", centred);
    m_modeLegend.InitialiseBox(BoxRecord(10, 10, 65, 1));
    // A starting text; DrawLandingElevation passes the current mode on each draw.
    m_modeLegend.SetText("AUTO", centred);
    m_landingElevation.InitialiseBox(BoxRecord(20, 10, 70, 1));
    const SdValueStyle style{1, 0, 1, 0};
    m_landingElevation.SetUnit("FT", style);
    m_landingElevation.Init(style);
}

void CDisplayCabPressure::InitPacks()
{
    const double lefts[2] = {10, 90};
    const char* names[2] = {"PACK 1", "PACK 2"};
    for (int i = 0; i < 2; ++i) {
        // The arrow ends at 78 + 3 = 81, just above its legend at 82.
        m_packs[i].arrow.InitialiseBox(BoxRecord(3, 3, lefts[i], 78));
        m_packs[i].arrow.SetType(0);
    }
    for (int i = 0; i < 2; ++i) {
        m_packs[i].text.InitialiseBox(BoxRecord(10, 10, lefts[i], 82));
        m_packs[i].text.SetText(names[i], SdTextStyle{1, 1, 0, 0});
    }
}
