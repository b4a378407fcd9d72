/*
 * Draws the cabin pressure page from a block of raw bytes with fixed offsets. Draw runs one step
 * for each item, and most steps read a value with its companion integer and hand both to the item.
 * Positions and fixed texts come from Layout, which must have run first.
 */
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/DisplayCabPressure.h"
#include "foundation/Units.h"

using namespace CanvasColour;

void CDisplayCabPressure::Draw(const uint8_t* a)
{
    m_title.DrawTitle("CAB PRESS", true);
    // This page's own steps, whatever a derived page replaces.
    CDisplayCabPressure::DrawDeltaP(a);
    CDisplayCabPressure::DrawCabinVs(a);
    CDisplayCabPressure::DrawCabinAltitude(a);
    CDisplayCabPressure::DrawOutline(a);
    CDisplayCabPressure::DrawOutflowValves(a);
    CDisplayCabPressure::DrawLandingElevation(a);
    CDisplayCabPressure::DrawPacks(a);
}

void CDisplayCabPressure::DrawDeltaP(const uint8_t* a)
{
    m_deltaP.Draw(FloatAt(a, 20), IntAt(a, 24));
}

void CDisplayCabPressure::DrawCabinVs(const uint8_t* a)
{
    m_cabinVs.Draw(FloatAt(a, 12), IntAt(a, 16));
}

void CDisplayCabPressure::DrawCabinAltitude(const uint8_t* a)
{
    m_cabinAltitude.Draw(FloatAt(a, 4), IntAt(a, 8));
}

void CDisplayCabPressure::DrawOutline(const uint8_t* a)
{
    m_outline.Draw(a);
}

void CDisplayCabPressure::DrawOutflowValves(const uint8_t* a)
{
    // Zero means manual here, and it applies to both valves.
    const bool manual = IntAt(a, 32) == 0;
    m_outflow[0].Draw(FloatAt(a, 36), manual);
    m_outflow[1].Draw(FloatAt(a, 40), manual);
}

void CDisplayCabPressure::DrawLandingElevation(const uint8_t* a)
{
    m_landingLegend.Draw(White);
    // The landing elevation mode has its own byte, independent of the outflow valves' manual
    // setting, and there nonzero means manual.
    m_modeLegend.DrawString(a[29] != 0 ? "MAN" : "AUTO", DRF_FONT213, Green);
    // The record holds metres and the item shows feet, so 100 becomes about 328.
    m_landingElevation.Update(FloatAt(a, 0) * static_cast<float>(kFeetPerMetre), 0);
}

void CDisplayCabPressure::DrawPacks(const uint8_t* a)
{
    for (int i = 0; i < 2; ++i) {
        m_packs[i].text.Draw(White);
        // One byte for each pack, at 44 and 45, turns the arrow green; the legend stays white.
        m_packs[i].arrow.Draw(a[44 + i] != 0 ? Green : White);
    }
}
