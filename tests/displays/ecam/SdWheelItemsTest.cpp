/*
 * Draws the wheel-page items, and then the whole page, on a recording canvas and compares the
 * texts, lines, arcs and ellipses that come back. An item test sizes its item with PlaceAt, calls
 * Restart so that earlier records don't count, draws, and reads the records in drawing order. A
 * page test writes its input into the shared block through Data() or by byte offset and then draws
 * the page. Both fixtures run at two scales, so the checks use colours, counts, texts and
 * positions relative to the item's own rectangle instead of fixed pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "displays/ecam/sd_items/GearSymbols.h"
#include "displays/ecam/sd_items/Spoilers.h"
#include "displays/ecam/sd_items/UDoor.h"
#include "displays/ecam/sd_items/Wheel.h"
#include "displays/ecam/sd_pages/DisplayWheels.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "simdata/EcamRecords.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

// The wheel-page items at full and half scale (the square is 800 or 400 pixels).
class SdWheelItemsTest : public SdScaledItemsTest {
protected:
    // Joins the texts of one colour with single spaces in drawing order, so one comparison checks
    // wording, number and order. The result is empty when no text has that colour.
    std::string TextsJoined(COLORREF colour) const
    {
        std::string out;
        for (const auto& r : Texts())
            if (r.textColour == colour)
                out += (out.empty() ? "" : " ") + r.text;
        return out;
    }
};

TEST_P(SdWheelItemsTest, SpoilerRowsNumberTheirPanels)
{
    // The count asked for is held between 2 and 20: 1 lays out 2 panels and 25 lays out 20. The
    // plain row counts down from 6 on its left half and gives index - 5 on the right, so the
    // second panel of two reads 1 - 5 = -4. The numbered row counts down from 5 and turns at index
    // 5 whatever its length, so index 19 reads 15.
    struct Case {
        int count;
        bool numbered;
        int laidOut;
        const char* numbers;
    } cases[] = {
        {12, false, 12, "6 5 4 3 2 1 1 2 3 4 5 6"},
        {10, true, 10, "5 4 3 2 1 1 2 3 4 5"},
        {1, false, 2, "6 -4"},
        {25, true, 20, "5 4 3 2 1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
    };
    for (const auto& c : cases) {
        Spoilers row;
        row.SetCount(c.count);
        if (c.numbered)
            row.SetNumbered();
        PlaceAt(row, 90, 15, 6.5, 7);
        EXPECT_EQ(row.Row().GetCount(), c.laidOut);
        // Twenty entries cover the longest row in the table. Draw is given no length, so the array
        // must reach as far as the panels laid out.
        int states[20];
        std::fill(states, states + 20, 2);
        Restart();
        row.Draw(states);
        EXPECT_EQ(TextsJoined(Amber), c.numbers) << c.count;
        // State 2 draws an amber number and an amber baseline with no symbol, which makes the line
        // count equal to the panel count.
        auto lines = Lines();
        ASSERT_EQ(static_cast<int>(lines.size()), c.laidOut);
        for (const auto& l : lines)
            EXPECT_EQ(l.colour, Amber);
    }
}

TEST_P(SdWheelItemsTest, OddRowPutsTheExtraPanelOnTheRight)
{
    // Pixel y grows downwards, so a smaller y is higher. The five heights pair up as panels 0 and
    // 3, then 1 and 2, with panel 4 lowest of the right-hand three.
    Spoilers row;
    row.SetCount(5);
    PlaceAt(row, 50, 10, 0, 0);
    const auto& r = row.Row();
    // Two on the left rising, three on the right starting at the last left baseline.
    EXPECT_LT(r.Panel(1).Record().y, r.Panel(0).Record().y);
    EXPECT_EQ(r.Panel(2).Record().y, r.Panel(1).Record().y);
    EXPECT_GT(r.Panel(4).Record().y, r.Panel(3).Record().y);
    EXPECT_EQ(r.Panel(3).Record().y, r.Panel(0).Record().y);
}

TEST_P(SdWheelItemsTest, SpoilerStatesDrawTheirSymbols)
{
    struct Case {
        int state;
        bool numbered;
        size_t lines; // baseline, then triangle (3) or arrow and chevron (3)
        COLORREF symbol;
    } cases[] = {{1, false, 1, 0},     {7, false, 1, 0},    {-1, true, 1, 0},   {0, false, 4, Green},
                 {3, false, 4, Amber}, {0, true, 4, Green}, {3, true, 4, Amber}};
    for (const auto& c : cases) {
        Spoilers row;
        row.SetCount(2);
        if (c.numbered)
            row.SetNumbered();
        PlaceAt(row, 20, 10, 10, 10);
        // The second panel stays in state 1, which draws its baseline alone. That is the + 1
        // below: a state with a symbol gives 4 + 1 = 5 lines.
        int states[2] = {c.state, 1};
        Restart();
        row.Draw(states);
        auto lines = Lines();
        ASSERT_EQ(lines.size(), c.lines + 1) << c.state;
        // The baseline comes first and stays green even under the amber symbol of state 3; state 2
        // is the one that turns it amber.
        EXPECT_EQ(lines[0].colour, Green);
        if (c.lines > 1) {
            EXPECT_EQ(lines[1].colour, c.symbol);
        }
        EXPECT_TRUE(Texts().empty());
    }
}

TEST_P(SdWheelItemsTest, GearStatesColourBothGearClasses)
{
    struct Case {
        int state;
        COLORREF colour; // 0: nothing drawn
    } cases[] = {{0, Green}, {1, Red}, {2, 0}, {3, Red}, {4, 0}, {-1, 0}};
    // The side is held to 0 or 1: 5 becomes 1 and -1 becomes 0.
    GearHalfInd half;
    half.SetSide(5);
    EXPECT_EQ(half.GetSide(), 1);
    half.SetSide(-1);
    EXPECT_EQ(half.GetSide(), 0);
    PlaceAt(half, 7, 7, 17, 45);
    GearPosInd pos;
    PlaceAt(pos, 7, 7, 30, 45);
    for (const auto& c : cases) {
        // The three forms share one state-to-colour rule and differ in their stroke count: 7 for
        // the half indicator, 3 for the plain triangle and 10 for the hatched one.
        for (int form = 0; form < 3; ++form) {
            Restart();
            if (form == 0)
                half.Draw(c.state);
            else if (form == 1)
                pos.DrawTriangle(c.state, true);
            else
                pos.DrawHatchedTriangle(c.state, true);
            auto lines = Lines();
            // The whole record list is checked here, not just the lines, so a stray text or
            // ellipse in a blank state would also fail.
            if (c.colour == 0) {
                EXPECT_TRUE(m_dc.Records().empty()) << c.state << " form " << form;
                continue;
            }
            ASSERT_FALSE(lines.empty());
            for (const auto& l : lines)
                EXPECT_EQ(l.colour, c.colour) << c.state << " form " << form;
            EXPECT_EQ(lines.size(), form == 0 ? 7u : form == 1 ? 3u : 10u);
        }
    }
}

TEST_P(SdWheelItemsTest, InvalidGearShowsAmberCrosses)
{
    GearPosInd pos;
    PlaceAt(pos, 9, 9, 30, 45);
    // With valid data state 0 is green and state 2 draws nothing. The false flag overrides both,
    // and the hatched form then has the same three lines as the plain one.
    for (int state : {0, 2}) {
        for (bool hatched : {false, true}) {
            Restart();
            hatched ? pos.DrawHatchedTriangle(state, false) : pos.DrawTriangle(state, false);
            ASSERT_EQ(Texts().size(), 1u);
            EXPECT_EQ(Texts()[0].text, "XX");
            EXPECT_EQ(Texts()[0].textColour, Amber);
            auto lines = Lines();
            ASSERT_EQ(lines.size(), 3u);
            for (const auto& l : lines)
                EXPECT_EQ(l.colour, Amber);
            // The second stroke runs from the top left corner over a ninth of the width and a
            // fifth of the height, in whole pixels: a box 72 by 72 would give 8 and 14.
            const RECT r = pos.GetStoredRect();
            EXPECT_EQ(lines[1],
                      (Stroke{r.left, r.top, r.left + (r.right - r.left) / 9, r.top + (r.bottom - r.top) / 5, Amber}));
        }
    }
}

TEST_P(SdWheelItemsTest, DoorsCloseGreenAndOpenAmber)
{
    for (bool nose : {false, true}) {
        UDoor door;
        if (nose)
            door.SetNose();
        door.SetSide(2);
        EXPECT_EQ(door.GetSide(), 1);
        PlaceAt(door, 25, 2, 14.5, 42);
        const RECT r = door.GetStoredRect();
        for (int state : {0, 2, 1, 3, 9}) {
            Restart();
            door.Draw(state);
            auto lines = Lines();
            ASSERT_EQ(lines.size(), nose ? 2u : 3u) << "a nose door draws no end stub";
            // Only 0 and 2 count as closed. Any other value tried, even the unlisted 9, shows the
            // amber open leaf.
            const bool closed = state == 0 || state == 2;
            // The leaf must be the first line drawn, since its colour and ends are read from index
            // 0. The second line is white in either position.
            EXPECT_EQ(lines[0].colour, closed ? Green : Amber) << state;
            if (closed)
                EXPECT_EQ(lines[0].y1, r.top);
            else
                EXPECT_GT(lines[0].y2, r.bottom) << "an open leaf hangs below the bar";
            EXPECT_EQ(lines[1].colour, White);
            EXPECT_EQ(OfKind(plat::DrawKind::Ellipse).size(), 1u);
        }
    }
}

TEST_P(SdWheelItemsTest, WheelValuesAndLabel)
{
    // Temperatures are cut towards zero to a multiple of 5: 304.9 gives 300 and -7 gives -5.
    // Pressures fit pascals turned into whole psi, also cut: 1378930 / 6894.76 is just under 200
    // and shows 199. Numbers of 0 or less draw no label.
    struct Case {
        float temperature;
        float pressure;
        int number;
        const char* temperatureText;
        const char* pressureText;
        const char* label; // empty: none drawn
    } cases[] = {
        {304.9f, 1378930.0f, 3, "300", "199", "3"},
        {305.0f, 0.0f, 0, "305", "0", ""},
        {-7.0f, 100000.0f, -2, "-5", "14", ""},
        // Figures no wheel has, as a foreign block could hold them:
        // held to what is shown, never an overflowing conversion.
        {1e30f, 1e30f, 1, "1000000", "9999", "1"},
        {-1e30f, -1e30f, 1, "-1000000", "-999", "1"},
        {std::nanf(""), std::nanf(""), 1, "0", "0", "1"},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 1, "1000000", "9999", "1"}};
    for (const auto& c : cases) {
        Wheel wheel;
        wheel.SetNumber(c.number);
        PlaceAt(wheel, 10, 15, 8, 55);
        // The zeroed record leaves released at 0, so no green bars add to the text count checked
        // below.
        WheelRecord r{};
        r.temperature = c.temperature;
        r.pressure = c.pressure;
        Restart();
        wheel.Draw(r);
        auto texts = Texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, c.temperatureText);
        EXPECT_EQ(texts[0].textColour, Green);
        // The order is temperature, label if there is one, pressure. This index steps over the
        // label so that the pressure is found in both cases.
        size_t next = 1;
        if (*c.label != '\0') {
            EXPECT_EQ(texts[1].text, c.label);
            EXPECT_EQ(texts[1].textColour, White);
            next = 2;
        }
        ASSERT_EQ(texts.size(), next + 1);
        EXPECT_EQ(texts[next].text, c.pressureText);
        EXPECT_EQ(OfKind(plat::DrawKind::Arc).size(), 2u);
    }
}

TEST_P(SdWheelItemsTest, HottestWheelColoursItsUpperArc)
{
    struct Case {
        // The status matters only on the hottest wheel: status 4 gives amber with the flag set and
        // white without it.
        int status;
        uint8_t hottest;
        COLORREF upper;
    } cases[] = {{0, 0, White}, {0, 1, Green}, {4, 1, Amber}, {1, 1, Amber}, {4, 0, White}};
    // One wheel serves all the cases, so the white expected last, after two amber ones, also shows
    // that no colour is carried over between draws.
    Wheel wheel;
    wheel.SetNumber(1);
    PlaceAt(wheel, 10, 15, 8, 55);
    for (const auto& c : cases) {
        WheelRecord r{};
        r.temperatureStatus = c.status;
        r.hottest = c.hottest;
        r.released = 1;
        Restart();
        wheel.Draw(r);
        auto arcs = OfKind(plat::DrawKind::Arc);
        ASSERT_EQ(arcs.size(), 2u);
        EXPECT_EQ(arcs[0].penColour, c.upper) << c.status;
        EXPECT_EQ(arcs[1].penColour, White);
        EXPECT_EQ(TextsJoined(Green).find("||| |||") != std::string::npos, true);
    }
    // A nose wheel shows its pressure and lower arc alone.
    WheelRecord r{};
    // The temperature is set, and the wheel still has number 1, to show that DrawNose leaves both
    // texts out.
    r.temperature = 200.0f;
    Restart();
    wheel.DrawNose(r);
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_EQ(OfKind(plat::DrawKind::Arc).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdWheelItemsTest, ::testing::Values(1.0, 0.5));

// The generic WHEEL page off a shared block.
class SdWheelPageTest : public SdPageTest<CDisplayWheels, SdWheelItemsTest> {
protected:
    void SetUp() override
    {
        // The base SetUp must run first because Data() reads through m_sim. Valid, retracted
        // spoilers and mode 4 then make a quiet page; a mode left at 0 would show LO.
        SdPageTest::SetUp();
        for (auto& s : Data().spoilers)
            s = {0, 1};
        Data().autoBrakeMode = 4;
    }
    SdWheelData& Data() { return SdPageRecord<SdWheelData>(*m_sim); }
};

TEST_P(SdWheelPageTest, ZeroRecordDrawsTheGearDownAndNoLegends)
{
    Draw();
    auto texts = Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "WHEEL");
    EXPECT_EQ(TextsJoined(Amber), "");
    // The search is by substring over all green texts, so the wheel figures may be there but none
    // of these legends.
    for (const char* legend : {"AUTO BRAKE", "NORM BRK", "ANTI SKID", "NW STRG", "L/G CTL", "LO"})
        EXPECT_EQ(TextsJoined(Green).find(legend), std::string::npos) << legend;
    EXPECT_EQ(OfKind(plat::DrawKind::Arc).size(), 18u); // eight wheels with two arcs, two nose wheels with one
}

TEST_P(SdWheelPageTest, SpoilerWithoutValidDataShowsItsAmberNumber)
{
    // Index 2 reads 6 - 2 = 4, the numbering of the plain row. Index 9 is valid and so adds no
    // amber number.
    Data().spoilers[2] = {1, 0}; // extended but not valid
    Data().spoilers[9] = {1, 1}; // extended and valid
    Draw();
    EXPECT_EQ(TextsJoined(Amber), "4");
}

TEST_P(SdWheelPageTest, AutoBrakeLegends)
{
    // Modes 0 to 2 name the setting, and the active flag puts AUTO BRAKE in front. Mode 3 when
    // active shows that legend in both colours, and mode 4 shows it in green only while active.
    struct Case {
        int mode;
        uint8_t active;
        const char* green;
        const char* amber;
    } cases[] = {{0, 0, "LO", ""},         {1, 1, "AUTO BRAKE MED", ""},
                 {2, 0, "MAX", ""},        {3, 1, "AUTO BRAKE", "AUTO BRAKE"},
                 {4, 1, "AUTO BRAKE", ""}, {4, 0, "", ""}};
    for (const auto& c : cases) {
        Data().autoBrakeMode = c.mode;
        Data().autoBrakeActive = c.active;
        Draw();
        std::string green;
        // Texts with a digit or a bar are the wheel figures and release marks, also green.
        // Dropping them leaves the legends alone.
        for (const auto& r : Texts())
            if (r.textColour == Green && r.text.find_first_of("0123456789|") == std::string::npos)
                green += (green.empty() ? "" : " ") + r.text;
        EXPECT_EQ(green, c.green) << c.mode;
        EXPECT_EQ(TextsJoined(Amber), c.amber) << c.mode;
    }
}

TEST_P(SdWheelPageTest, NormalBrakeAmberWinsOverGreen)
{
    struct Case {
        uint8_t green, amber;
        COLORREF colour; // 0: not drawn
    } cases[] = {{1, 0, Green}, {0, 1, Amber}, {1, 1, Amber}, {0, 0, 0}};
    for (const auto& c : cases) {
        // These writes go by byte offset, so the test also pins the place of both flags in the
        // page record. Both are written in each case because the block is kept between cases.
        m_sim->Record(SdOutput).Bytes()[kSdPageDataOffset + 253] = c.green;
        m_sim->Record(SdOutput).Bytes()[kSdPageDataOffset + 258] = c.amber;
        Draw();
        int found = 0;
        for (const auto& r : Texts())
            if (r.text == "NORM BRK") {
                ++found;
                EXPECT_EQ(r.textColour, c.colour);
            }
        EXPECT_EQ(found, c.colour == 0 ? 0 : 1);
    }
}

TEST_P(SdWheelPageTest, GearInTransitShowsRedTrianglesAndOpenDoors)
{
    for (auto& s : Data().legState)
        s = 1;
    Draw();
    // State 1 is red for gear and open for doors. Each triangle has seven red lines, 21 in all,
    // and each open door has one amber line, its leaf.
    int red = 0, amber = 0;
    for (const auto& l : Lines()) {
        red += l.colour == Red;
        amber += l.colour == Amber;
    }
    EXPECT_EQ(red, 3 * 7); // the three triangles of the first three ints
    EXPECT_EQ(amber, 3);   // doors 1 to 3 open
}

INSTANTIATE_TEST_SUITE_P(Scales, SdWheelPageTest, ::testing::Values(1.0, 0.5));

} // namespace
