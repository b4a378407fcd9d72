/*
 * Draws the CRUISE page from its record, where most values are a float followed by an int status.
 * Draw does the titles and the engine half itself and then calls the cabin steps, which can also
 * be called one by one by a page that holds this one.
 */
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/DisplayCruise.h"
#include "foundation/Units.h"

using namespace CanvasColour;

void CDisplayCruise::Draw(const uint8_t* a)
{
    m_title.DrawTitle("CRUISE", true);
    m_airTitle.DrawTitle("AIR", false);
    m_engineTitle.DrawTitle("ENG", false);

    // This one flag governs both the N3 legend and the N3 vibration values, so a row is never half
    // shown.
    const bool threeSpool = a[0] != 0;
    for (int i = 0; i < kLegendCount; ++i)
        if (i != kN3 || threeSpool)
            m_legends[i].DrawFrame();

    m_fuelUsed[0].Update(FloatAt(a, 4), IntAt(a, 8));
    m_fuelUsed[1].Update(FloatAt(a, 12), IntAt(a, 16));
    // The total is always shown green, whatever each engine's own status.
    m_fuelUsedTotal.Update(FloatAt(a, 4) + FloatAt(a, 12), 0);
    m_oil[0].Update(FloatAt(a, 20), IntAt(a, 24));
    m_oil[1].Update(FloatAt(a, 44), IntAt(a, 48));
    // The record is ordered by engine, the array by row: offsets 68, 76 and 84 go to indexes 0, 3
    // and 6, and 92, 100 and 108 to 1, 4 and 7.
    m_vibrations[0].Update(FloatAt(a, 68), IntAt(a, 72));
    m_vibrations[3].Update(FloatAt(a, 76), IntAt(a, 80));
    m_vibrations[1].Update(FloatAt(a, 92), IntAt(a, 96));
    m_vibrations[4].Update(FloatAt(a, 100), IntAt(a, 104));
    if (threeSpool) {
        m_vibrations[6].Update(FloatAt(a, 84), IntAt(a, 88));
        m_vibrations[7].Update(FloatAt(a, 108), IntAt(a, 112));
    }

    DrawCabinVs(a);
    DrawCabinTexts(a);
    DrawDeltaP(a);
    DrawLandingElevation(a);
    DrawZones(a);
}

void CDisplayCruise::DrawCabinVs(const uint8_t* a)
{
    const float vs = FloatAt(a, 156);
    // A nonzero int selects the arrow instead of the dial. Speeds within 0.1 m/s of zero, about 20
    // ft/min, draw no arrow at all.
    if (IntAt(a, 176) != 0) {
        if (vs > 0.1f)
            m_vsArrow.Draw(true, White);
        else if (vs < -0.1f)
            m_vsArrow.Draw(false, White);
        return;
    }
    m_vsDial.Draw(vs, IntAt(a, 160));
    // The patch has to follow the dial, since it covers part of what was just drawn.
    m_canvas->FillRect(&m_blackRect, Black);
}

void CDisplayCruise::DrawCabinTexts(const uint8_t* a)
{
    m_cabVsLabel.Draw(White);
    m_cabAltLabel.Draw(White);
    m_cabVs.DrawScaled(FloatAt(a, 156), IntAt(a, 160), kFeetPerMinutePerMetrePerSecond);
    m_cabAlt.DrawScaled(FloatAt(a, 148), IntAt(a, 152), kFeetPerMetre);
}

void CDisplayCruise::DrawDeltaP(const uint8_t* a)
{
    m_delta.Draw(White);
    m_pText.Draw(White);
    m_deltaP.DrawScaled(FloatAt(a, 164), IntAt(a, 168), kPsiPerPascalTo14Places);
}

void CDisplayCruise::DrawLandingElevation(const uint8_t* a)
{
    m_landingLabel.Draw(White);
    // The status is a constant 0, so this value does not depend on a status in the record.
    m_landingElevation.DrawScaled(FloatAt(a, 144), 0, kFeetPerMetreTo7Places);
    m_modeText.DrawString(a[173] != 0 ? "MAN" : "AUTO", DRF_FONT213, Green);
}

void CDisplayCruise::DrawZones(const uint8_t* a)
{
    SdZoneValue zones[6];
    ZoneEntries(a, zones);
    m_fuselage.Draw(zones);
}
