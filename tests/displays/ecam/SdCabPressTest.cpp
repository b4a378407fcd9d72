/*
 * Checks the cabin pressure page and the symbols it is built from. The first tests go straight to
 * a symbol: the dial conversion as a plain function, one outflow valve at fixed pixels, and the
 * outline drawn from a local byte array in its plain and A320 forms. The page tests then set raw
 * record bytes, call Draw and read colours through Drawn and ColourOf, which take the last match,
 * so a part drawn over an earlier one counts with its final colour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "displays/ecam/sd_pages/DisplayCabPressure.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;
using O = SdPressOutline;

TEST(SdOutFlowTest, OpeningToDialValue)
{
    // The dial value is ten times the opening, held between 0 and 10: 0.25 gives 2.5 and 1.5 gives
    // 10. NaN has a case of its own because comparisons with it are false, so simple limit checks
    // can let it through.
    struct Case {
        double opening, dial;
    } cases[] = {{1.0, 10.0}, {1.5, 10.0}, {-0.2, 0.0},
                 {0.25, 2.5}, {0.0, 0.0},  {std::numeric_limits<double>::quiet_NaN(), 0.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(SdOutFlow::DialValue(c.opening), c.dial) << c.opening;
}

class SdOutFlowPlaceTest : public SdItemsTest {};

TEST_F(SdOutFlowPlaceTest, FirstValveAtFullScaleAndItsName)
{
    SdOutFlow valve;
    // In steps of 8 pixels: left 49 * 8 = 392, top 60 * 8 = 480, and 15 * 8 = 120 for both width
    // and height.
    Place(valve, 15, 15, 49, 60);
    RECT r;
    valve.GetRect(&r);
    EXPECT_EQ((std::array<LONG, 4>{r.left, r.top, r.right, r.bottom}), (std::array<LONG, 4>{392, 480, 512, 600}));
    const RECT& stem = valve.StemLine();
    EXPECT_EQ((std::array<LONG, 4>{stem.left, stem.top, stem.right, stem.bottom}),
              (std::array<LONG, 4>{482, 600, 512, 600}));
    // An index past the second valve ends up as 1, which is named AFT.
    valve.SetValve(5);
    EXPECT_EQ(valve.GetValveIndex(), 1);
    EXPECT_STREQ(valve.GetName(), "AFT");
    valve.SetValve(0);
    EXPECT_STREQ(valve.GetName(), "FWD");
}

class SdPressOutlineTest : public SdItemsTest {};

TEST_F(SdPressOutlineTest, A320FormShowsTheInletInsteadOfGroundCooling)
{
    uint8_t record[60] = {};
    record[53] = 1; // ground cooling open: not read by the A320 form
    record[46] = 1; // inlet open
    SdPressOutline plain;
    Place(plain, 80, 30, 10, 45);
    SdPressOutline a320;
    a320.SetA320();
    Place(a320, 80, 30, 10, 45);
    auto texts = [&] {
        std::vector<std::string> out;
        for (const auto& t : Texts())
            out.push_back(t.text);
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const char* t) {
        return std::find(v.begin(), v.end(), t) != v.end();
    };
    plain.Draw(record);
    auto shown = texts();
    EXPECT_TRUE(has(shown, "GND COOL"));
    EXPECT_FALSE(has(shown, "INLET"));
    EXPECT_FALSE(has(shown, "MAN")) << "the plain form leaves MAN to the outflow valves";
    Restart();
    a320.Draw(record);
    shown = texts();
    EXPECT_FALSE(has(shown, "GND COOL"));
    EXPECT_TRUE(has(shown, "INLET"));
    EXPECT_TRUE(has(shown, "MAN")) << "automatic control is off in this record";
    // The legend alone would not prove the position, so the blade's open line must also be found
    // in green.
    const RECT& open = a320.GetBlade(SdPressOutline::kInlet, SdPressOutline::kOpen);
    bool inletOpen = false;
    for (const auto& l : Lines())
        inletOpen |=
            l.x1 == open.left && l.y1 == open.top && l.x2 == open.right && l.y2 == open.bottom && l.colour == Green;
    EXPECT_TRUE(inletOpen);
}

class SdCabPressTest : public SdPageTest<CDisplayCabPressure> {
protected:
    // The colour the line shows in: the last stroke along it wins.
    std::optional<COLORREF> Drawn(const RECT& r) const
    {
        std::optional<COLORREF> shown;
        for (const auto& l : Lines())
            if (l.x1 == r.left && l.y1 == r.top && l.x2 == r.right && l.y2 == r.bottom)
                shown = l.colour;
        return shown;
    }
    std::optional<COLORREF> ColourOf(const std::string& text) const
    {
        const auto t = Find(text);
        if (t.empty())
            return std::nullopt;
        return t.back().textColour;
    }
    // A decimal value is drawn as two texts, the whole part and then the tenths, so they must be
    // neighbours in drawing order. Writing the bound as i + 1 avoids the wrap of size() - 1 when
    // no text was drawn.
    bool HasTenths(const std::string& whole, const std::string& tenths) const
    {
        const auto texts = Texts();
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text == whole && texts[i + 1].text == tenths)
                return true;
        return false;
    }
};

TEST_P(SdCabPressTest, ZeroRecord)
{
    Draw();
    EXPECT_EQ(ColourOf("CAB PRESS"), White);
    EXPECT_TRUE(HasTenths("0", ".0")) << "differential pressure 0.0";
    int zeros = 0;
    for (const auto& t : Find("0"))
        zeros += t.textColour == Green;
    EXPECT_GE(zeros, 4) << "delta P, V/S, altitude and landing elevation digits";
    EXPECT_EQ(Find("MAN").size(), 2u) << "both outflow valves, manual control";
    for (const auto& t : Find("MAN"))
        EXPECT_EQ(t.textColour, Green);
    // Byte 29 is clear, so the landing elevation is marked AUTO even though the mode word is 0.
    EXPECT_EQ(ColourOf("AUTO"), Green);
    EXPECT_EQ(ColourOf("VENT"), Amber);
    EXPECT_EQ(ColourOf("OUTLET"), Amber);
    EXPECT_EQ(ColourOf("SAFETY"), White);
    EXPECT_EQ(ColourOf("GND COOL"), White);
    EXPECT_EQ(ColourOf("SYS 1"), std::nullopt);
    EXPECT_EQ(ColourOf("SYS 2"), std::nullopt);
    EXPECT_EQ(ColourOf("INLET"), std::nullopt);
    for (O::Group g : {O::kOutlet, O::kSafety, O::kGroundCooling}) {
        EXPECT_EQ(Drawn(m_page.Outline().GetBlade(g, O::kClosed)), Green) << g;
        EXPECT_EQ(Drawn(m_page.Outline().GetBlade(g, O::kOpen)), std::nullopt) << g;
    }
    EXPECT_EQ(ColourOf("PACK 1"), White);
    // A vertical speed of zero maps to 2.0 on its dial, not to 0.
    EXPECT_DOUBLE_EQ(SdCabVs::DialValue(0.0f), 2.0);
}

TEST_P(SdCabPressTest, OutlineLegendsAndBlades)
{
    struct Case {
        uint8_t b49, b51, b55, b56, b57;
        O::Blade outlet;
        // Byte 49 wins over byte 51 and opens the outlet; byte 51 alone gives partly open, and
        // neither gives closed. Byte 57 brings a green SYS legend, with byte 55 choosing 1 or 2,
        // and byte 56 brings an amber SYS 1.
        std::optional<COLORREF> sys1, sys2;
    } cases[] = {{1, 1, 1, 1, 0, O::kOpen, Amber, std::nullopt},
                 {0, 1, 0, 0, 1, O::kPartlyOpen, std::nullopt, Green},
                 {0, 0, 1, 0, 1, O::kClosed, Green, std::nullopt}};
    for (const auto& c : cases) {
        A()[49] = c.b49;
        A()[51] = c.b51;
        A()[55] = c.b55;
        A()[56] = c.b56;
        A()[57] = c.b57;
        Draw();
        EXPECT_EQ(Drawn(m_page.Outline().GetBlade(O::kOutlet, c.outlet)), Green);
        EXPECT_EQ(ColourOf("SYS 1"), c.sys1);
        EXPECT_EQ(ColourOf("SYS 2"), c.sys2);
    }
    // Byte 57 is still 1 from the last case, so both legends appear, green first. ColourOf would
    // only report the amber one.
    A()[55] = 1;
    A()[56] = 1;
    Draw();
    const auto sys1 = Find("SYS 1");
    ASSERT_EQ(sys1.size(), 2u);
    EXPECT_EQ(sys1[0].textColour, Green);
    EXPECT_EQ(sys1[1].textColour, Amber);
}

TEST_P(SdCabPressTest, ValuesInFeetAndPsi)
{
    SetFloat(4, 100.0f); // cabin altitude
    SetFloat(0, 100.0f); // landing elevation
    // 10341.98 Pa is 1.5 psi. The 100 m above are 328.08 ft, shown as 328 for both cabin altitude
    // and landing elevation.
    SetFloat(20, 10341.98f);
    SetInt(32, 1);
    A()[29] = 1;
    Draw();
    EXPECT_EQ(Find("328").size(), 2u);
    EXPECT_TRUE(HasTenths("1", ".5"));
    EXPECT_TRUE(Find("MAN").size() == 1u && ColourOf("MAN") == Green) << "the mode only";
    EXPECT_EQ(ColourOf("AUTO"), std::nullopt);
    SetInt(8, 6);
    Draw();
    EXPECT_EQ(Find("328").size(), 1u) << "status 6: the altitude dial keeps no digits";
}

INSTANTIATE_TEST_SUITE_P(Scales, SdCabPressTest, ::testing::Values(1.0, 0.5));

} // namespace
