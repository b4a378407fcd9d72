/*
 * Draws the A320 BLEED page with the items inherited from the generic page. Layout lets the base
 * class place everything, then sets the A320 label points and adds the supply arrows. Draw takes
 * one copy of the record and works from the engines through the APU, ground and ram-air
 * connections and the crossbleed to the packs. Valve codes are translated to drawing states by
 * small static functions or handed to the valve item as they are, while line colours come from
 * codes, pressures and flows.
 */
#include "displays/ecam/sd_pages/A320SdBleed.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

namespace {

// The page's items take the record's engine and pack entries in their own terms.
static_assert(sizeof(BleedEngineRecord) == sizeof(SdA320BleedEngine));
static_assert(sizeof(PackRecord) == sizeof(SdA320Pack));

// The bytes are copied unchanged, and the size assertion does not check the order of fields, so
// both structs must keep the same layout. PackOf works under the same rule.
BleedEngineRecord EngineOf(const SdA320BleedEngine& e)
{
    BleedEngineRecord r;
    std::memcpy(&r, &e, sizeof r);
    return r;
}

PackRecord PackOf(const SdA320Pack& p)
{
    PackRecord r;
    std::memcpy(&r, &p, sizeof r);
    return r;
}
} // namespace

CA320SdBleed::CA320SdBleed() : CDisplayBleed() {}

int CA320SdBleed::RamAirState(int32_t code)
{
    switch (code) {
    case 1: return 0;
    case 2: return 1;
    case 6: return 3;
    default: return 5;
    }
}

// Code 1 gives state 0 and code 2 state 1; any other code gives state 5, the same fallback as
// RamAirState.
int CA320SdBleed::PackValveState(int32_t code)
{
    return code == 2 ? 1 : code == 1 ? 0 : 5;
}

void CA320SdBleed::Layout()
{
    // The base layout has to come first, or it could overwrite the points set below.
    CDisplayBleed::Layout();
    // Maps page units to pixels, cutting the scaled value to a whole number before adding the
    // origin. With a scale of 0.5 and an origin of 10, x = 160 lands at 90.
    auto at = [this](int x, int y) {
        return POINT{m_originX + static_cast<int>(x * m_scale), m_originY + static_cast<int>(y * m_scale)};
    };
    m_ipPoints[0] = at(160, 660);
    m_hpPoints[0] = at(320, 660);
    m_hpPoints[1] = at(480, 660);
    m_ipPoints[1] = at(640, 660);
    m_engineNumberPoints[0] = at(260, 550);
    m_engineNumberPoints[1] = at(540, 550);
    // Three supply arrows, centred at 30, 50 and 70 %.
    for (int i = 0; i < 3; ++i) {
        // The box is 3 wide, so a left edge of 28.5 puts the first centre at 30.
        m_outletArrows[i].InitialiseBox(BoxRecord(3, 3, 28.5 + 20 * i, 2));
        m_outletArrows[i].SetType(0);
    }
}

void CA320SdBleed::Draw(const uint8_t* a)
{
    const SdA320BleedData d = RecordAt<SdA320BleedData>(a, 0);
    m_title.DrawTitle("BLEED", true);
    const bool running1 = d.bleedAvailable[0] != 0;
    const bool running2 = d.bleedAvailable[1] != 0;
    DrawEngineValves(0, running1, d.bleedValve1, d.hpValve1);
    DrawEngineValves(1, running2, d.bleedValve2, d.hpValve2);
    DrawEngineLines(0, running1, d.bleedValve1, d.hpValve1);
    DrawEngineLines(1, running2, d.bleedValve2, d.hpValve2);
    DrawEngineLabels(running1, running2);

    const BleedEngineRecord engines[2] = {EngineOf(d.engines[0]), EngineOf(d.engines[1])};
    for (int e = 0; e < 2; ++e) {
        SystemBoxValues v;
        v.rows[0].value = engines[e].pressure * kPsiPerPascal;
        v.rows[0].colour = engines[e].pressureNormal != 0 ? Green : Amber;
        v.rows[1].value = engines[e].temperature;
        v.rows[1].colour = engines[e].temperatureNormal != 0 ? Green : Amber;
        m_bleedBoxes[e].DrawValues(Grey, v);
        DrawText(m_psiPoints[e], "PSI", Cyan, DRF_FONT213);
        DrawText(m_degreePoints[e], "&", Cyan, DRF_FONT213);
    }

    DrawText(m_apuPoint, "APU", White, DRF_CENTRE | DRF_FONT160);
    // The line turns green for code 1, and neither valve nor line is drawn when the record hides
    // the valve.
    if (d.apuValveShown != 0) {
        const int32_t code = d.apuValve;
        m_apuValve.DrawState(code);
        if (code == 1)
            m_apuLine.Draw(Green);
    }
    DrawGroundConnectionColoured(d.groundConnected != 0, d.groundShown != 0);
    DrawAntiIce(0, d.antiIceShown[0] != 0, &engines[0]);
    DrawAntiIce(1, d.antiIceShown[1] != 0, &engines[1]);

    DrawText(m_ramAirPoint, "RAM AIR", White, DRF_CENTRE | DRF_FONT160);
    const int32_t ramAir = d.ramAir;
    m_ramAirValve.DrawByState(RamAirState(ramAir));
    if (ramAir == 1)
        m_ramAirLine.Draw(Green);

    const int32_t cross = d.crossbleed;
    // Code 10 is drawn directly as state 5; other codes go to DrawState, which takes the raw code.
    if (cross == 10)
        m_crossbleedValve.DrawByState(5);
    else
        m_crossbleedValve.DrawState(cross);
    // The two sides count as linked through crossbleed code 3 or APU valve code 1. A side uses its
    // second segment when it is linked and its own pressure is above the threshold; otherwise it
    // uses the first.
    const bool linked = cross == 3 || d.apuValve == 1;
    const float duct[2] = {d.ductPressureLeft, d.ductPressureRight};
    for (int side = 0; side < 2; ++side) {
        const bool full = duct[side] > kDuctPressure && linked;
        m_canvas->DrawLine(&m_crossSegments[side][full ? 1 : 0], 1, Green);
    }
    for (int side = 0; side < 2; ++side)
        m_ductLines[side].Draw(duct[side] > kDuctPressure ? Green : Amber);

    // This test includes the threshold itself while the duct tests do not: at exactly
    // kDuctPressure the ducts are amber and the distribution green.
    const bool supplied = d.supplyPressure >= kDuctPressure;
    m_packOutlets[0].Draw(d.packs[0].flow >= 0.5f ? Green : Amber);
    m_packOutlets[1].Draw(d.packs[1].flow >= 0.5f ? Green : Amber);
    m_distribution.Draw(supplied ? Green : Amber);

    const PackRecord packs[2] = {PackOf(d.packs[0]), PackOf(d.packs[1])};
    m_packs[0].DrawA320(&packs[0]);
    m_packs[1].DrawA320(&packs[1]);
    m_packValves[0].DrawByState(PackValveState(d.packValves[0]));
    m_packValves[1].DrawByState(PackValveState(d.packValves[1]));

    for (int i = 0; i < 3; ++i)
        m_outletArrows[i].Draw(supplied ? Green : Amber);
}
