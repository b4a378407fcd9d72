/*
 * Draws the COND page from a byte record in layers, where later steps cover earlier ones. The
 * outline comes first and is blacked out where the controllers will stand, then follow the ducts,
 * controllers and valves, and last the cargo boxes with their values. Most steps read fixed
 * offsets of the record they are given, but the controllers read through m_area, which must
 * therefore be set before Draw or DrawThreeZones runs.
 */
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_pages/DisplayCond.h"

using namespace CanvasColour;

namespace {
COLORREF NormalColour(uint8_t flag)
{
    return flag != 0 ? Green : Amber;
}
} // namespace

void CDisplayCond::Draw(const uint8_t* a)
{
    m_title.DrawTitle("COND", true);
    DrawOutline(a);
    DrawDucts(a);
    DrawControllers();
    DrawValves(a);
    DrawCargo(a);
}

void CDisplayCond::DrawOutline(const uint8_t* a)
{
    // The first 16 bytes are copied out as four floats, so the record needs no float alignment.
    float zones[4];
    std::memcpy(zones, a, sizeof zones);
    m_outline.Draw(zones);
    for (const RECT& m : m_controllerMasks)
        m_canvas->FillRect(&m, Black);
}

void CDisplayCond::DrawHotAirLabels(COLORREF first, COLORREF second)
{
    for (SdText& t : m_hotLabels[0])
        t.Draw(first);
    for (SdText& t : m_hotLabels[1])
        t.Draw(second);
}

void CDisplayCond::DrawDucts(const uint8_t* a)
{
    const COLORREF groupA = NormalColour(a[139]);
    const COLORREF groupB = NormalColour(a[140]);
    const COLORREF supply1 = NormalColour(a[109]);
    const COLORREF supply2 = NormalColour(a[121]);
    m_ductsB[0].Draw(groupB);
    m_ductsB[1].Draw(groupB);
    m_ductsB[2].Draw(supply2);
    // The squares cut the group B line at controllers 1, 4 and 6, and the group A ducts drawn next
    // run into the gaps. Filled any later, they would wipe the ends of those ducts.
    for (const RECT& s : m_blackSquares)
        m_canvas->DrawSolidRect(&s, Black);
    // Duct 5 is left out because it takes the colour of the first supply, byte 109, and not that
    // of group A.
    for (int i : {0, 6, 7, 1, 2, 3, 4})
        m_ductsA[i].Draw(groupA);
    m_ductsA[5].Draw(supply1);
    DrawHotAirLabels(supply1, supply2);
    const COLORREF cold = a[141] != 0 ? White : Amber;
    m_coldTexts[0].Draw(cold);
    m_coldTexts[1].Draw(cold);
    // Byte 142 wins over byte 143: state 0 if 142 is set, else 2 if 143 is set, else 1.
    m_coldValve.DrawByState(a[142] != 0 ? 0 : a[143] != 0 ? 2 : 1);
    for (int i = 0; i < 3; ++i)
        m_coldLines[i].Draw(Green);
    m_coldLines[3].Draw(White);
    // The lines appear only while this int is exactly 1. DrawValves draws the valve itself from
    // the same int.
    if (IntAt(a, 132) == 1) {
        m_canvas->DrawLine(&m_crossoverLines[0], 1, groupA);
        m_canvas->DrawLine(&m_crossoverLines[1], 1, groupA);
    }
}

void CDisplayCond::DrawZoneController(int n)
{
    const uint8_t* a = m_area;
    // The float pairs are 8 bytes apart: n = 2 reads offsets 44 and 48.
    m_controllers[n].Draw(FloatAt(a, 28 + 8 * n), FloatAt(a, 32 + 8 * n), Green);
}

void CDisplayCond::DrawControllers()
{
    const uint8_t* a = m_area;
    for (int n = 0; n < 7; ++n)
        m_controllers[n].Draw(FloatAt(a, 28 + 8 * n), FloatAt(a, 32 + 8 * n), Green);
    // The cargo controllers take their pairs crosswise: forward 7, bulk 8.
    m_controllers[8].Draw(FloatAt(a, 28 + 8 * 7), FloatAt(a, 32 + 8 * 7), Green);
    // This reads offsets 92 and 96, while controller 8 has taken 84 and 88.
    m_controllers[7].Draw(FloatAt(a, 28 + 8 * 8), FloatAt(a, 32 + 8 * 8), Green);
}

void CDisplayCond::DrawValves(const uint8_t* a)
{
    m_hotValves[0].DrawByState(ValveState(IntAt(a, 124), false));
    m_hotValves[1].DrawByState(ValveState(IntAt(a, 128), false));
    m_crossoverValve.DrawByState(ValveState(IntAt(a, 132), true));
}

void CDisplayCond::DrawCargo(const uint8_t* a)
{
    m_cargoTexts[0].Draw(White);
    m_cargoTexts[1].Draw(White);
    for (const RECT& b : m_cargoBoxes)
        m_canvas->DrawRect(&b, 1, White);
    for (const RECT& m : m_valueMasks)
        m_canvas->FillRect(&m, Black);
    auto value = [&](POINT at, float v, uint16_t style) {
        DisplayValueRecord r;
        r.x = at.x;
        r.y = at.y;
        r.value = v;
        // A temperature that is no number shows no digits.
        r.state = IsShowableValue(v) ? 0 : DisplaySdValue::kInvalidStatus;
        r.background = Black;
        r.flags = style;
        r.lineColour = White;
        m_canvas->DrawValueRecord(&r);
    };
    value(m_valuePoints[0], FloatAt(a, 16), 0);
    value(m_valuePoints[1], FloatAt(a, 84), DRF_FONT160 | DRF_CENTRE);
    value(m_valuePoints[2], FloatAt(a, 20), 0);
    // Must follow the mask fills: the duct starts inside the third mask and ends inside the
    // second, so an earlier line would lose both ends.
    m_canvas->DrawLine(&m_bulkDuct, 1, Green);
    value(m_valuePoints[3], FloatAt(a, 92), DRF_FONT160 | DRF_CENTRE);
}

void CDisplayCond::DrawThreeZones(const uint8_t* record)
{
    if (m_canvas == nullptr)
        return;
    m_outline.DrawThreeZones(FloatAt(record, 28), FloatAt(record, 32), FloatAt(record, 36));
    for (int n : {0, 2, 4})
        m_canvas->FillRect(&m_controllerMasks[n], Black);
    for (int n = 0; n < 3; ++n)
        DrawZoneController(n);
}
