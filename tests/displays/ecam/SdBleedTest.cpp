/*
 * Checks which lines, valve bars and legends the bleed page draws, and in which colours, then
 * tests the pack symbol on its own. The page tests write valve codes, pressures and status bytes
 * into the record, call Draw and ask the page where a line or valve was placed; Drawn and Bar look
 * for strokes there. Positions thus come from the page itself, so the same tests hold at both
 * scales. The pack tests run at one fixed scale and can compare exact pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "displays/ecam/sd_pages/DisplayBleed.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;
using Colour = std::optional<COLORREF>;
using V = CDisplayBleed::ValveIndex;

class SdBleedTest : public SdPageTest<CDisplayBleed> {
protected:
    // The codes are four-byte integers in a row from offset 164, in the order of ValveIndex.
    // memcpy avoids a write through a wrongly typed or unaligned pointer.
    void SetValve(V v, int32_t code) { std::memcpy(A() + 164 + 4 * v, &code, sizeof code); }
    // Every valve closed: 2 on vertical lines, 4 on horizontal ones.
    void AllClosed()
    {
        for (int i = 0; i < V::kValveCount; ++i)
            SetValve(static_cast<V>(i), (i == V::kEngine1Hp || i == V::kEngine2Hp || i == V::kCrossbleed) ? 4 : 2);
    }
    // The ends may come in either order, but both must match exactly. With no such stroke the
    // result is nullopt, so tests can tell an absent line from one in the wrong colour.
    Colour Drawn(int x1, int y1, int x2, int y2) const
    {
        for (const auto& l : Lines())
            if ((l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) ||
                (l.x1 == x2 && l.y1 == y2 && l.x2 == x1 && l.y2 == y1))
                return l.colour;
        return std::nullopt;
    }
    Colour Drawn(const SystemLine& line) const
    {
        int x1, y1, x2, y2;
        line.GetEnds(&x1, &y1, &x2, &y2);
        return Drawn(x1, y1, x2, y2);
    }
    Colour Drawn(const RECT& r) const { return Drawn(r.left, r.top, r.right, r.bottom); }
    // The valve's bar: its colour and 'v', 'h' or 'd' for its direction.
    std::pair<COLORREF, char> Bar(V v)
    {
        RECT r;
        m_page.Valve(v).GetRect(&r);
        for (const auto& l : Lines()) {
            // One pixel of slack allows for rounding. Strokes without length are passed over
            // below, as they have no direction.
            const bool inside = l.x1 >= r.left - 1 && l.x1 <= r.right + 1 && l.x2 >= r.left - 1 &&
                                l.x2 <= r.right + 1 && l.y1 >= r.top - 1 && l.y1 <= r.bottom + 1 && l.y2 >= r.top - 1 &&
                                l.y2 <= r.bottom + 1;
            if (inside && !(l.x1 == l.x2 && l.y1 == l.y2))
                return {l.colour, l.x1 == l.x2 ? 'v' : l.y1 == l.y2 ? 'h' : 'd'};
        }
        return {0, '-'};
    }
};

TEST_P(SdBleedTest, AllClosedWithEnginesStopped)
{
    AllClosed();
    Draw();
    for (int e = 0; e < 2; ++e) {
        EXPECT_EQ(Drawn(m_page.IpLine(e)), Amber) << e;
        EXPECT_EQ(Drawn(m_page.HpStub(e)), Amber) << e;
        EXPECT_EQ(Drawn(m_page.HpFeed(e)), Amber) << e;
        EXPECT_EQ(Drawn(m_page.ValveToBox(e)), std::nullopt) << e;
        EXPECT_EQ(Drawn(m_page.HpValveToDuct(e)), std::nullopt) << e;
        EXPECT_EQ(Drawn(m_page.DuctLine(e)), std::nullopt) << e;
        EXPECT_EQ(Drawn(m_page.PackOutlet(e)), Amber) << e;
        // The segment has two possible places: the true one is drawn with duct pressure, the false
        // one without it, as here with zero pressures.
        EXPECT_EQ(Drawn(m_page.CrossbleedSegment(e, false)), Green) << e;
        EXPECT_EQ(Drawn(m_page.CrossbleedSegment(e, true)), std::nullopt) << e;
    }
    EXPECT_EQ(Drawn(m_page.Distribution()), Amber);
    // A closed bar lies across its line: horizontal for code 2, vertical for code 4. Closed shows
    // green for the crossbleed and ram air valves, but amber for the engine and pack valves
    // checked here.
    EXPECT_EQ(Bar(V::kEngine1Bleed), std::make_pair(Amber, 'h'));
    EXPECT_EQ(Bar(V::kEngine2Hp), std::make_pair(Amber, 'v'));
    EXPECT_EQ(Bar(V::kPack1Valve), std::make_pair(Amber, 'h'));
    EXPECT_EQ(Bar(V::kCrossbleed), std::make_pair(Green, 'v'));
    EXPECT_EQ(Bar(V::kRamAir), std::make_pair(Green, 'h'));
    ASSERT_NE(FindText("1"), nullptr);
    EXPECT_EQ(FindText("1")->textColour, Amber);
    EXPECT_EQ(FindText("2")->textColour, Amber);
    ASSERT_NE(FindText("0"), nullptr);
    EXPECT_EQ(FindText("0")->textColour, Amber);
    for (const char* absent : {"APU", "GND", "ANTI", "ICE"})
        EXPECT_EQ(FindText(absent), nullptr) << absent;
    EXPECT_NE(FindText("RAM AIR"), nullptr);
    EXPECT_NE(FindText("BLEED"), nullptr);
}

TEST_P(SdBleedTest, PressureThresholds)
{
    AllClosed();
    SetValve(V::kCrossbleed, 3);
    struct Case {
        float duct, distribution;
        bool pressurised;
        // The limit is 121590 in both places, but on different sides: a duct must be above it to
        // count as pressurised, while the distribution line turns amber only below it. At exactly
        // 121590 there is no duct line, yet the distribution is green.
        COLORREF distributionColour;
    } cases[] = {
        {121590.0f, 121590.0f, false, Green}, {121591.0f, 121589.0f, true, Amber}, {0.0f, 200000.0f, false, Green}};
    for (const auto& c : cases) {
        SetFloat(52, c.duct);
        SetFloat(64, c.duct);
        SetFloat(100, c.distribution);
        Draw();
        const Colour duct = c.pressurised ? Colour(Green) : std::nullopt;
        for (int side = 0; side < 2; ++side) {
            EXPECT_EQ(Drawn(m_page.DuctLine(side)), duct) << c.duct;
            EXPECT_EQ(Drawn(m_page.CrossbleedSegment(side, true)).has_value(), c.pressurised) << c.duct;
            EXPECT_EQ(Drawn(m_page.CrossbleedSegment(side, false)).has_value(), !c.pressurised) << c.duct;
        }
        EXPECT_EQ(Drawn(m_page.Distribution()), c.distributionColour) << c.distribution;
    }
}

TEST_P(SdBleedTest, PackFlowAndBleedPressure)
{
    struct Case {
        float flow;
        // 0.5 is already enough flow, and 300 shows that a high flow stays green.
        COLORREF outlet;
    } cases[] = {{0.5f, Green}, {0.49f, Amber}, {300.0f, Green}};
    // 27579 Pa is 4.0 psi, the 4 looked for after the loop.
    SetFloat(144, 27579.0f);
    A()[149] = 1;
    for (const auto& c : cases) {
        SetFloat(112, c.flow);
        Draw();
        EXPECT_EQ(Drawn(m_page.PackOutlet(0)), c.outlet) << c.flow;
    }
    ASSERT_NE(FindText("4"), nullptr);
    EXPECT_EQ(FindText("4")->textColour, Green);
}

TEST_P(SdBleedTest, CodeTenDiagonals)
{
    for (int i = 0; i < V::kValveCount; ++i)
        SetValve(static_cast<V>(i), 10);
    // Byte 205 marks engine 1 as running; its counterpart for engine 2 stays clear, which the last
    // check relies on.
    A()[205] = 1;
    A()[202] = 1;
    Draw();
    for (V v : {V::kCrossbleed, V::kPack1Valve, V::kPack2Valve})
        EXPECT_EQ(Bar(v), std::make_pair(Amber, 'd')) << v;
    for (V v : {V::kApuValve, V::kRamAir, V::kEngine1Bleed, V::kEngine1Hp})
        EXPECT_EQ(Bar(v), std::make_pair(Green, 'd')) << v;
    // The stopped engine overrides the valve code: 10 would give a diagonal, but the bar is drawn
    // as closed.
    EXPECT_EQ(Bar(V::kEngine2Bleed), std::make_pair(Amber, 'h')) << "engine 2 is stopped";
}

TEST_P(SdBleedTest, StoppedEngineKeepsOpenBleedLinesInAmber)
{
    AllClosed();
    // Codes 1 and 3 are the open positions on a vertical and a horizontal line.
    SetValve(V::kEngine1Bleed, 1);
    SetValve(V::kEngine1Hp, 3);
    Draw();
    EXPECT_EQ(Drawn(m_page.ValveToBox(0)), Amber);
    EXPECT_EQ(Drawn(m_page.BoxToPack(0)), Amber);
    EXPECT_EQ(Drawn(m_page.HpValveToDuct(0)), std::nullopt);
    // The code says open, but with the engine stopped the bar lies across the line. Setting byte
    // 205 below turns it upright and green and adds the line from the HP valve.
    EXPECT_EQ(Bar(V::kEngine1Bleed), std::make_pair(Amber, 'h'));
    A()[205] = 1;
    Draw();
    EXPECT_EQ(Drawn(m_page.HpValveToDuct(0)), Green);
    EXPECT_EQ(Bar(V::kEngine1Bleed), std::make_pair(Green, 'v'));
}

TEST_P(SdBleedTest, AntiIceApuAndGround)
{
    A()[207] = 1;
    A()[149] = 0;
    A()[202] = 1;
    A()[203] = 1;
    SetValve(V::kApuValve, 1);
    Draw();
    EXPECT_NE(FindText("ANTI"), nullptr);
    EXPECT_NE(FindText("ICE"), nullptr);
    EXPECT_NE(FindText("APU"), nullptr);
    EXPECT_NE(FindText("GND"), nullptr);
    EXPECT_EQ(Drawn(m_page.ApuLine()), Green);
    int antiIce = 0;
    for (const auto& t : Texts())
        antiIce += t.text == "ANTI";
    EXPECT_EQ(antiIce, 1) << "only side 1 is on";
}

INSTANTIATE_TEST_SUITE_P(Scales, SdBleedTest, ::testing::Values(1.0, 0.5));

class DisplayPackTest : public SdItemsTest {};

TEST_F(DisplayPackTest, LayoutAtFullScale)
{
    DisplayPack pack;
    // Place takes width, height, left and top, here in steps of 8 pixels: left is 12 * 8 = 96,
    // right 96 + 16 * 8 = 224 and bottom 96 + 20 * 8 = 256.
    Place(pack, 16, 20, 12, 12);
    RECT r;
    pack.GetRect(&r);
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{96, 96, 224, 256}));
    EXPECT_EQ(pack.UpperWedge(0).top, 168);
    EXPECT_EQ(pack.UpperWedge(0).bottom, 190);
    EXPECT_EQ(pack.LowerWedge(0).top, 257);
    EXPECT_EQ(pack.LowerWedge(0).bottom, 285);
    const RECT& hub = pack.Hub();
    EXPECT_EQ((std::array<LONG, 4>{hub.left, hub.top, hub.right, hub.bottom}),
              (std::array<LONG, 4>{140, 276, 180, 296}));
    // The legend points lie 25 pixels outside the left and right edges: 96 - 25 = 71 and 224 + 25
    // = 249.
    const POINT expected[4] = {{71, 166}, {71, 256}, {249, 166}, {249, 256}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pack.LegendPoint(i).x, expected[i].x) << i;
        EXPECT_EQ(pack.LegendPoint(i).y, expected[i].y) << i;
    }
    // The third field is the lower temperature and the fourth the upper one. 95 is past the A320
    // limit of 90, so green here shows that the plain form does not apply it.
    const PackRecord rec{0.5f, 150.0f, 20.0f, 95.0f};
    pack.Draw(&rec);
    const auto texts = Texts();
    ASSERT_NE(std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "95"; }), texts.end());
    for (const auto& t : Texts())
        if (t.text == "95" || t.text == "20") {
            EXPECT_EQ(t.textColour, Green) << "the plain form keeps every temperature green";
        }
}

TEST_F(DisplayPackTest, A320TemperatureLimits)
{
    DisplayPack pack;
    Place(pack, 16, 20, 12, 12);
    struct Case {
        float upper, lower;
        // The limits themselves already count as amber: 90 for the upper temperature and 230 for
        // the lower.
        COLORREF upperColour, lowerColour;
    } cases[] = {{90.0f, 230.0f, Amber, Amber}, {89.9f, 229.9f, Green, Green}};
    for (const auto& c : cases) {
        Restart();
        const PackRecord rec{0.5f, 150.0f, c.lower, c.upper};
        pack.DrawA320(&rec);
        const auto texts = Texts();
        // The digits are cut, not rounded: 89.9 is looked for as 89 and 229.9 as 229.
        const std::string upper = std::to_string(static_cast<int>(c.upper));
        const std::string lower = std::to_string(static_cast<int>(c.lower));
        bool upperSeen = false, lowerSeen = false;
        for (const auto& t : texts) {
            if (t.text == upper) {
                upperSeen = true;
                EXPECT_EQ(t.textColour, c.upperColour) << c.upper;
            }
            if (t.text == lower) {
                lowerSeen = true;
                EXPECT_EQ(t.textColour, c.lowerColour) << c.lower;
            }
        }
        EXPECT_TRUE(upperSeen && lowerSeen);
        // The A320 outline is grey, never white.
        for (const auto& l : Lines())
            EXPECT_NE(l.colour, White);
    }
}

TEST_F(DisplayPackTest, NonNumbersLeaveTheNeedlesOut)
{
    DisplayPack pack;
    Place(pack, 16, 20, 12, 12);
    // Turning NaN or infinity into an integer is undefined in C++, so such a value has to be
    // caught before it becomes a coordinate.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const PackRecord records[] = {{nan, inf, nan, inf}, {inf, nan, 20.0f, 20.0f}};
    for (const PackRecord& rec : records)
        for (bool a320 : {false, true}) {
            Restart();
            if (a320)
                pack.DrawA320(&rec);
            else
                pack.Draw(&rec);
            // No stroke may come from a value that was no number.
            for (const auto& l : Lines())
                for (int c : {l.x1, l.y1, l.x2, l.y2})
                    EXPECT_TRUE(c > -100 && c < 900) << l;
        }
}

} // namespace
