/*
 * Writes flag bytes, integers and floats at fixed offsets of the page data, draws CDisplayCond,
 * and looks up recorded lines by their end points and texts by their content. The line lookup
 * gives an empty optional for a line that was not drawn, so one comparison checks both presence
 * and colour. The valve code table is tested without any drawing, and the last test draws a
 * TempCtl item on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "displays/ecam/sd_pages/DisplayCond.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

TEST(SdCondValveStateTest, CodesAndFlag)
{
    // Code 1 gives state 0 and code 4 gives state 1 whatever the flag. Code 2 is the one that
    // depends on it: 4 without the flag, 1 with it. The other codes tried, -1 included, give 5.
    struct Case {
        int32_t code;
        bool flag;
        int state;
    } cases[] = {{1, false, 0}, {1, true, 0}, {2, false, 4}, {2, true, 1}, {4, false, 1},
                 {4, true, 1},  {0, true, 5}, {3, false, 5}, {-1, true, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CDisplayCond::ValveState(c.code, c.flag), c.state) << c.code << " " << c.flag;
}

class SdCondTest : public SdPageTest<CDisplayCond> {
protected:
    std::optional<COLORREF> Drawn(int x1, int y1, int x2, int y2) const
    {
        // A line matches in either direction, so the tests do not depend on which end is drawn
        // first. The first match wins: a later line over the same ends would go unnoticed.
        for (const auto& l : Lines())
            if ((l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) ||
                (l.x1 == x2 && l.y1 == y2 && l.x2 == x1 && l.y2 == y1))
                return l.colour;
        return std::nullopt;
    }
    std::optional<COLORREF> Drawn(const SystemLine& line) const
    {
        int x1, y1, x2, y2;
        line.GetEnds(&x1, &y1, &x2, &y2);
        return Drawn(x1, y1, x2, y2);
    }
    std::optional<COLORREF> Drawn(const RECT& r) const { return Drawn(r.left, r.top, r.right, r.bottom); }
};

TEST_P(SdCondTest, FlagsColourDuctsAndLabels)
{
    // The third row mixes the flags to show that each drives its own parts. Byte 139 turns group A
    // green while byte 109 leaves DuctA(5) and the first HOT amber; byte 121 turns DuctB(2) and
    // the second HOT green although byte 140 is zero.
    struct Case {
        uint8_t groupA, groupB, supply1, supply2, cold;
        COLORREF a, b, s1, s2, coldText;
    } cases[] = {{0, 0, 0, 0, 0, Amber, Amber, Amber, Amber, Amber},
                 {1, 1, 1, 1, 1, Green, Green, Green, Green, White},
                 {1, 0, 0, 1, 0, Green, Amber, Amber, Green, Amber}};
    for (const auto& c : cases) {
        A()[139] = c.groupA;
        A()[140] = c.groupB;
        A()[109] = c.supply1;
        A()[121] = c.supply2;
        A()[141] = c.cold;
        Draw();
        for (int i : {0, 1, 2, 3, 4, 6, 7})
            EXPECT_EQ(Drawn(m_page.DuctA(i)), c.a) << "A" << i;
        EXPECT_EQ(Drawn(m_page.DuctA(5)), c.s1);
        EXPECT_EQ(Drawn(m_page.DuctB(0)), c.b);
        EXPECT_EQ(Drawn(m_page.DuctB(1)), c.b);
        EXPECT_EQ(Drawn(m_page.DuctB(2)), c.s2);
        // The cold lines keep their colours in all three rows; byte 141 shows in the COLD label,
        // white when set and amber when not.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Drawn(m_page.ColdLine(i)), Green) << "K" << i;
        EXPECT_EQ(Drawn(m_page.ColdLine(3)), White);
        ASSERT_EQ(Find("HOT").size(), 2u);
        EXPECT_EQ(Find("HOT")[0].textColour, c.s1);
        EXPECT_EQ(Find("HOT")[1].textColour, c.s2);
        ASSERT_EQ(Find("COLD").size(), 1u);
        EXPECT_EQ(Find("COLD")[0].textColour, c.coldText);
    }
}

TEST_P(SdCondTest, CrossoverLinesOnlyForCodeOne)
{
    // The group flag stays set, so the code at offset 132 is all that varies between the passes.
    A()[139] = 1;
    for (int32_t code : {0, 1, 2, 3, 4}) {
        SetInt(132, code);
        Draw();
        const std::optional<COLORREF> expected = code == 1 ? std::optional<COLORREF>(Green) : std::nullopt;
        EXPECT_EQ(Drawn(m_page.CrossoverLine(0)), expected) << code;
        EXPECT_EQ(Drawn(m_page.CrossoverLine(1)), expected) << code;
    }
}

TEST_P(SdCondTest, CargoControllersShowTheirValuesBelow)
{
    // A pair takes 8 bytes from offset 28 on, so pair 7 starts at 84 and pair 8 at 92.
    SetFloat(28 + 8 * 7, 15.0f); // pair 7: forward cargo controller
    SetFloat(28 + 8 * 8, 18.0f); // pair 8: bulk cargo controller
    SetFloat(28 + 8 * 3, 24.0f); // a zone controller shows its own
    SetFloat(16, 12.0f);
    SetFloat(20, 13.0f);
    Draw();
    struct Case {
        const char* text;
        int point;
    } cases[] = {{"15", 2}, {"18", 4}};
    for (const auto& c : cases) {
        const auto shown = Find(c.text);
        ASSERT_EQ(shown.size(), 1u) << c.text << ": only at its value point, not by the controller";
        const POINT p = m_page.ValuePoint(c.point);
        EXPECT_EQ(shown[0].rect.top, p.y) << c.text;
        // The text has to span the point; its exact left edge is left open because it depends on
        // the width of the digits.
        EXPECT_LE(shown[0].rect.left, p.x);
        EXPECT_GE(shown[0].rect.right, p.x);
        EXPECT_TRUE(InFont(shown[0], 160));
        EXPECT_EQ(shown[0].textColour, Green);
    }
    EXPECT_EQ(Find("24").size(), 1u);
    EXPECT_EQ(Find("12").size(), 1u);
    EXPECT_EQ(Find("13").size(), 1u);
    EXPECT_EQ(Find("MID").size(), 1u);
}

TEST_P(SdCondTest, ThreeZoneFormForTheDerivedPage)
{
    SetFloat(28, 21.0f);
    SetFloat(32, 22.0f);
    SetFloat(36, 23.0f);
    // DrawThreeZones is called on the page directly and not through Draw, so the records are
    // cleared here first.
    Restart();
    m_page.DrawThreeZones(A());
    EXPECT_TRUE(Find("MID").empty());
    EXPECT_EQ(Find("CKPT").size(), 1u);
    EXPECT_EQ(Find("AFT").size(), 1u);
    for (const char* t : {"21", "22", "23"})
        EXPECT_FALSE(Find(t).empty()) << t;
}

INSTANTIATE_TEST_SUITE_P(Scales, SdCondTest, ::testing::Values(1.0, 0.5));

class TempCtlTest : public SdItemsTest {};

TEST_F(TempCtlTest, HiddenValueAndNonNumberNeedle)
{
    TempCtl ctl;
    Place(ctl, 8, 10, 27, 70);
    ctl.HideValue();
    ctl.Draw(42.0f, 50.0f, Green);
    for (const auto& t : Texts())
        EXPECT_NE(t.text, "42");
    EXPECT_TRUE(Texts().empty()) << "no legend flag set: no letters";
    // Neither value has a pixel position. The wide limits around the 800-pixel canvas catch the
    // huge coordinates that an unchecked conversion to int could give.
    for (float needle : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Restart();
        ctl.Draw(20.0f, needle, Green);
        for (const auto& l : Lines())
            for (int c : {l.x1, l.y1, l.x2, l.y2})
                EXPECT_TRUE(c > -100 && c < 900) << l;
        EXPECT_FALSE(Lines().empty()) << "the duct and the tick are still drawn";
    }
}

} // namespace
