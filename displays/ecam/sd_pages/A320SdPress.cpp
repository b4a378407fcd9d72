/*
 * Specialises the generic cabin pressure page by reusing the base class's placing and drawing
 * steps and replacing two of them. Layout must run before Draw, and the two overridden steps read
 * their values from the same record that Draw hands to the inherited ones.
 */
#include "displays/ecam/sd_pages/A320SdPress.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

CA320SdPress::CA320SdPress() : CDisplayCabPressure() {}

void CA320SdPress::Layout()
{
    InitTitle();
    InitDeltaP();
    InitCabinVs();
    InitCabinAltitude();
    // The A320 shape is chosen before InitOutline places the outline.
    m_outline.SetA320();
    InitOutline();
    // One outflow valve; the second stays unplaced and undrawn.
    m_outflow[0].InitialiseBox(BoxRecord(15, 15, 63, 60));
    m_outflow[0].SetValve(0);
    InitLandingElevation();
    InitPacks();
}

void CA320SdPress::Draw(const uint8_t* a)
{
    m_title.DrawTitle("CAB PRESS", true);
    DrawDeltaP(a);
    DrawCabinVs(a);
    DrawCabinAltitude(a);
    DrawOutline(a);
    DrawOutflowValves(a);
    DrawLandingElevation(a);
    DrawPacks(a);
}

void CA320SdPress::DrawOutflowValves(const uint8_t* a)
{
    const SdPressData d = RecordAt<SdPressData>(a, 0);
    // value3 is a float used as a flag, with 0.5 as the dividing line.
    m_outflow[0].DrawA320(d.value2, false, false, d.value3 > 0.5f);
}

void CA320SdPress::DrawLandingElevation(const uint8_t* a)
{
    // In manual pressure control there is no landing elevation to show.
    const SdPressData d = RecordAt<SdPressData>(a, 0);
    if (d.modeWord == 0)
        return;
    // The record holds metres and the page shows feet, so 100 becomes about 328.
    m_landingElevation.Update(d.cabin.value1 * static_cast<float>(kFeetPerMetreTo7Places), 0);
    m_landingLegend.Draw(White);
    m_modeLegend.DrawString(d.manualMode != 0 ? "MAN" : "AUTO", DRF_FONT213, Green);
}
