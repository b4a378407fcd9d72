/*
 * Draws the bleed page from one block of raw bytes, reading floats, codes and flags at fixed
 * offsets. Draw decodes the block and passes either plain values or the block itself to a step for
 * each part of the schematic. The steps keep no state between calls and rely on the positions set
 * by Layout. Green stands for a normal or supplied part and amber for the opposite, with white for
 * labels. The duct lines come last, so a pressurised duct shows green over an amber line of a
 * stopped engine.
 */
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/DisplayBleed.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {

// Copies the bytes instead of casting the pointer, so the offset need not suit the alignment of a
// float. The caller must supply 12 readable bytes there.
BleedEngineRecord EngineAt(const uint8_t* a, int offset)
{
    BleedEngineRecord r;
    std::memcpy(&r, a + offset, sizeof r);
    return r;
}

PackRecord PackAt(const uint8_t* a, int offset)
{
    PackRecord r;
    std::memcpy(&r, a + offset, sizeof r);
    return r;
}

// Codes are four-byte integers in ValveIndex order from byte 164; the crossbleed, index 5, is at
// 184.
int32_t ValveCode(const uint8_t* a, int index)
{
    return IntAt(a, 164 + 4 * index);
}
} // namespace

void CDisplayBleed::DrawText(POINT at, const char* text, COLORREF colour, uint16_t flags)
{
    DisplayTextRecord t;
    t.x = at.x;
    t.y = at.y;
    t.text = text;
    t.background = Black;
    t.colour = colour;
    t.flags = flags;
    t.lineColour = White;
    m_canvas->DrawTextRecord(&t);
}

void CDisplayBleed::Draw(const uint8_t* a)
{
    m_title.DrawTitle("BLEED", true);
    const bool running1 = a[205] != 0;
    const bool running2 = a[206] != 0;
    DrawEngineValves(0, running1, ValveCode(a, kEngine1Bleed), ValveCode(a, kEngine1Hp));
    DrawEngineValves(1, running2, ValveCode(a, kEngine2Bleed), ValveCode(a, kEngine2Hp));
    DrawEngineLines(0, running1, ValveCode(a, kEngine1Bleed), ValveCode(a, kEngine1Hp));
    DrawEngineLines(1, running2, ValveCode(a, kEngine2Bleed), ValveCode(a, kEngine2Hp));
    DrawEngineLabels(running1, running2);
    DrawBleedBox(0, EngineAt(a, 140));
    DrawBleedBox(1, EngineAt(a, 152));
    DrawPacks(a);
    DrawPackValves(a);
    DrawPackOutletLines(a);
    DrawOutletArrows(a);
    DrawApu(a[202] != 0, ValveCode(a, kApuValve));
    DrawGroundConnection(a[203] != 0);
    DrawCrossBleed(a);
    // The same records as the bleed boxes use; their pressure flags colour the anti-ice arrows.
    const BleedEngineRecord e1 = EngineAt(a, 140);
    const BleedEngineRecord e2 = EngineAt(a, 152);
    DrawAntiIce(0, a[207] != 0, &e1);
    DrawAntiIce(1, a[208] != 0, &e2);
    DrawRamAir(ValveCode(a, kRamAir));
    // These pressures, at 52 and 64, are separate from the ones in the engine records. The test is
    // strict, so a duct at exactly kDuctPressure, about 17.6 psi, shows no line.
    m_ductLines[0].DrawIf(Green, FloatAt(a, 52) > kDuctPressure);
    m_ductLines[1].DrawIf(Green, FloatAt(a, 64) > kDuctPressure);
}

void CDisplayBleed::DrawEngineValves(int engine, bool running, int32_t bleedCode, int32_t hpCode)
{
    if (running) {
        m_engineBleedValves[engine].DrawState(bleedCode);
        m_hpValves[engine].DrawState(hpCode);
    } else {
        // A stopped engine's valves show closed in amber, across their lines.
        m_engineBleedValves[engine].DrawByState(4);
        m_hpValves[engine].DrawByState(3);
    }
}

void CDisplayBleed::DrawEngineLines(int engine, bool running, int32_t bleedCode, int32_t hpCode)
{
    const COLORREF c = running ? Green : Amber;
    m_ipLines[engine].DrawIf(c, true);
    // With any other code the line stops at the valve, leaving the part below it drawn.
    if (bleedCode == 1) {
        m_valveToBox[engine].DrawIf(c, true);
        m_boxToPack[engine].DrawIf(c, true);
    }
    m_hpStubs[engine].DrawIf(c, true);
    m_hpFeeds[engine].DrawIf(c, true);
    // The HP valve needs code 3 where the bleed valve needs 1. A stopped engine shows no line here
    // even with code 3, to agree with its valve being drawn closed.
    if (running && hpCode == 3)
        m_hpToDuct[engine].DrawIf(c, true);
}

void CDisplayBleed::DrawEngineLabels(bool engine1Running, bool engine2Running)
{
    const uint16_t flags = DRF_CENTRE | DRF_FONT213;
    for (int e = 0; e < 2; ++e) {
        DrawText(m_ipPoints[e], "IP", White, flags);
        DrawText(m_hpPoints[e], "HP", White, flags);
    }
    DrawText(m_engineNumberPoints[0], "1", engine1Running ? White : Amber, flags);
    DrawText(m_engineNumberPoints[1], "2", engine2Running ? White : Amber, flags);
}

void CDisplayBleed::DrawBleedBox(int engine, BleedEngineRecord r)
{
    SystemBoxValues v;
    // The record is in pascals and the box shows psi: 275790 Pa comes out as about 40. The
    // temperature is already in degrees C and passes unchanged.
    v.rows[0].value = r.pressure * kPsiPerPascal;
    v.rows[0].colour = r.pressureNormal != 0 ? Green : Amber;
    v.rows[1].value = r.temperature;
    v.rows[1].colour = r.temperatureNormal != 0 ? Green : Amber;
    m_bleedBoxes[engine].DrawValues(White, v);
    DrawText(m_psiPoints[engine], "PSI", Cyan, DRF_FONT213);
    DrawText(m_degreePoints[engine], "&", Cyan, DRF_FONT213);
}

void CDisplayBleed::DrawPacks(const uint8_t* a)
{
    // The pack records start 16 bytes apart.
    const PackRecord p1 = PackAt(a, 108);
    const PackRecord p2 = PackAt(a, 124);
    m_packs[0].Draw(&p1);
    m_packs[1].Draw(&p2);
}

void CDisplayBleed::DrawPackValve(int index, int32_t code)
{
    // Code 1 gives state 0, code 2 gives state 4, and everything else, including unexpected codes,
    // gives state 5.
    m_packValves[index].DrawByState(code == 1 ? 0 : code == 2 ? 4 : 5);
}

void CDisplayBleed::DrawPackValves(const uint8_t* a)
{
    DrawPackValve(0, ValveCode(a, kPack1Valve));
    DrawPackValve(1, ValveCode(a, kPack2Valve));
}

void CDisplayBleed::DrawPackOutletLines(const uint8_t* a)
{
    // Bytes 112 and 128 are 4 bytes into each pack's record, so the outlet colour comes from the
    // same data as the pack above. A value of 0.5 already counts as green.
    m_packOutlets[0].Draw(FloatAt(a, 112) >= 0.5f ? Green : Amber);
    m_packOutlets[1].Draw(FloatAt(a, 128) >= 0.5f ? Green : Amber);
    m_distribution.Draw(FloatAt(a, 100) >= kDuctPressure ? Green : Amber);
}

void CDisplayBleed::DrawOutletArrows(const uint8_t* a)
{
    // Must stay the same test as for the distribution line, or arrows and duct would differ in
    // colour. Unlike the duct lines, it includes the limit itself.
    const COLORREF c = FloatAt(a, 100) >= kDuctPressure ? Green : Amber;
    for (SystemTriangle& t : m_outletArrows)
        t.Draw(c);
}

void CDisplayBleed::DrawApu(bool shown, int32_t code)
{
    if (!shown)
        return;
    DrawText(m_apuPoint, "APU", White, DRF_CENTRE | DRF_FONT160);
    m_apuValve.DrawState(code);
    // The label and valve show whenever the APU does; the line up to the crossbleed needs the
    // valve at code 1.
    if (code == 1)
        m_apuLine.Draw(Green);
}

void CDisplayBleed::DrawGroundConnection(bool shown)
{
    if (!shown)
        return;
    DrawText(m_groundPoint, "GND", White, DRF_CENTRE | DRF_FONT160);
    m_groundArrow.Draw(White);
}

void CDisplayBleed::DrawGroundConnectionColoured(bool supplying, bool shown)
{
    if (!shown)
        return;
    const COLORREF c = supplying ? Green : White;
    DrawText(m_groundPoint, "GND", c, DRF_CENTRE | DRF_FONT160);
    m_groundArrow.Draw(c);
}

void CDisplayBleed::DrawCrossBleed(const uint8_t* a)
{
    const int32_t code = ValveCode(a, kCrossbleed);
    // Code 10 is turned into state 5 here; the other codes are left to DrawState.
    if (code == 10)
        m_crossbleedValve.DrawByState(5);
    else
        m_crossbleedValve.DrawState(code);
    // A side gets its full line when its own duct is pressurised and either the crossbleed has
    // code 3 or the APU valve has code 1. With code 3, 200000 Pa on the left and 100000 Pa on the
    // right, the left line is full and the right one a stub.
    const bool linked = code == 3 || ValveCode(a, kApuValve) == 1;
    const bool left = FloatAt(a, 52) > kDuctPressure && linked;
    const bool right = FloatAt(a, 64) > kDuctPressure && linked;
    m_canvas->DrawLine(&m_crossSegments[0][left ? 1 : 0], 1, Green);
    m_canvas->DrawLine(&m_crossSegments[1][right ? 1 : 0], 1, Green);
}

void CDisplayBleed::DrawAntiIce(int side, bool on, const BleedEngineRecord* r)
{
    if (!on)
        return;
    DrawText(m_antiPoints[side], "ANTI", White, DRF_FONT160);
    DrawText(m_icePoints[side], "ICE", White, DRF_FONT160);
    // The colour follows the pressure flag of the engine on the same side; temperature plays no
    // part.
    const COLORREF c = r->pressureNormal != 0 ? Green : Amber;
    m_antiIceArrows[side][0].Draw(c);
    m_antiIceArrows[side][1].Draw(c);
}

void CDisplayBleed::DrawRamAir(int32_t code)
{
    DrawText(m_ramAirPoint, "RAM AIR", White, DRF_CENTRE | DRF_FONT160);
    m_ramAirValve.DrawState(code);
    // The valve and its label are drawn for every code, the line up to the distribution duct for
    // code 1 alone.
    if (code == 1)
        m_ramAirLine.Draw(Green);
}
