/*
 * Checks the drawing of four building blocks of the system display pages: a text field, a number
 * with its unit, a framed box of rows and a pump symbol. Each test places an element on a fixed
 * pixel rectangle, restarts the recording, draws, and compares the recorded texts, strokes and
 * fills with exact positions, fonts and colours. The placing comes before any unit, setup or
 * drawing call, and the restart keeps earlier drawing out of the checks. Tables of cases build a
 * new element per row, so no state passes from one case to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemPump.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

TEST_F(SdItemsTest, SdTextKeepsItsFieldWidthAndItsUnderline)
{
    SdText text;
    PlacePixels(text, 80, 40, 160, 64);
    // Thirty letters go in and 23 come back: longer texts are cut, not refused.
    text.SetText(std::string(30, 'W').c_str(), SdTextStyle{1, 0, 1, 0});
    EXPECT_EQ(std::string(text.GetText()), std::string(23, 'W'));
    text.SetText("HYD", SdTextStyle{0, 0, 0, 0});
    Restart();
    text.Draw(Green);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "HYD");
    EXPECT_TRUE(InFont(texts[0], 160));
    EXPECT_EQ(texts[0].rect.left, 80);
    EXPECT_EQ(texts[0].rect.top, 40);
    EXPECT_TRUE(text.IsUnderlined());
    // The underline is still expected although the second SetText passed an all-zero style. It
    // runs along the bottom edge of the field, and in white even though the text is green.
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{80, 64, 160, 64, White}}));

    Restart();
    // Draws a passing text at the field's own corner, in the font given here and without the
    // underline.
    text.DrawString("OTHER", DRF_FONT213, Cyan);
    texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "OTHER");
    EXPECT_EQ(texts[0].rect.left, 80);
    EXPECT_TRUE(InFont(texts[0], 213));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SdItemsTest, SdValueShowsValidNumbersAndHidesInvalidOnes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The fraction is cut towards zero, so 12.7 shows 12 and -12.7 shows -12. Status 0 is green, 4
    // amber and 5 red, while 1, 2 and -3 hide the number. NaN, the infinities and values no int
    // can hold are hidden under any status; -3e9, for one, lies below the int minimum of about
    // -2.1e9.
    struct Case {
        float value;
        int status;
        const char* number; // null: no number drawn
        COLORREF colour;
    } cases[] = {
        {12.7f, 0, "12", Green}, {-12.7f, 0, "-12", Green}, {12.7f, 4, "12", Amber}, {12.7f, 5, "12", Red},
        {12.7f, 1, nullptr, 0},  {12.7f, 2, nullptr, 0},    {12.7f, -3, nullptr, 0}, {nan, 0, nullptr, 0},
        {inf, 0, nullptr, 0},    {-inf, 4, nullptr, 0},     {1e30f, 0, nullptr, 0},  {-3e9f, 0, nullptr, 0},
    };
    for (const auto& c : cases) {
        DisplaySdValue value;
        PlacePixels(value, 100, 200, 180, 230);
        value.SetUnit("PSI", SdValueStyle{0, 0, 1, 0});
        Restart();
        value.Update(c.value, c.status);
        auto texts = Texts();
        // The unit is drawn whatever the value, cyan, small, S(8) below the top-right corner.
        ASSERT_FALSE(texts.empty()) << c.value;
        // The unit is drawn after the number, so it is the last text in both cases and the only
        // one when the number is hidden.
        EXPECT_EQ(texts.back().text, "PSI");
        EXPECT_EQ(texts.back().textColour, Cyan);
        EXPECT_EQ(texts.back().rect.left, 180);
        EXPECT_EQ(texts.back().rect.top, 208);
        if (c.number == nullptr) {
            EXPECT_EQ(texts.size(), 1u) << c.value << " status " << c.status;
        } else {
            ASSERT_EQ(texts.size(), 2u) << c.value;
            EXPECT_EQ(texts[0].text, c.number);
            EXPECT_EQ(texts[0].textColour, c.colour);
            // 140 is the middle of the field from 100 to 180.
            EXPECT_EQ(texts[0].rect.left, 140);
            EXPECT_TRUE(InFont(texts[0], 213));
        }
    }
}

TEST_F(SdItemsTest, SdValueStatusSixKeepsTheCurrentColourAndStylesApply)
{
    DisplaySdValue value;
    PlacePixels(value, 100, 200, 180, 230);
    // Sets the colour that status 6 must leave alone; the number then comes out red.
    m_canvas.SetStateTextColour(5);
    Restart();
    value.DrawNoUnit(42.0f, 6);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].textColour, Red);

    // This style adds one decimal, drawn as a text of its own in the smaller font. It is cut and
    // not rounded: -3.46 gives "-3" and ".4".
    value.Init(SdValueStyle{0, 1, 0, 0});
    Restart();
    value.DrawGreen(-3.46f);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "-3");
    EXPECT_EQ(texts[1].text, ".4");
    EXPECT_TRUE(InFont(texts[1], 160));

    value.Init(SdValueStyle{0, 0, 1, 0});
    Restart();
    // 0.001 * 1234 is 1.234, shown as "1".
    value.DrawScaled(0.001f, 0, 1234.0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "1");
    Restart();
    // 1e30 * 1e30 is 1e60, far above the largest float of about 3.4e38, so no number may be drawn.
    value.DrawScaled(1e30f, 0, 1e30); // the product is no float
    EXPECT_TRUE(Texts().empty());

    Restart();
    value.DrawSized(7.0f, 0, true);
    ASSERT_EQ(Texts().size(), 1u);
    // The small size starts at 144, four pixels to the right of where the large font starts in the
    // same field.
    EXPECT_EQ(Texts()[0].rect.left, 144);
    EXPECT_EQ(Texts()[0].rect.top, 205);
    EXPECT_TRUE(InFont(Texts()[0], 160));
}

// The columns are percentages of the box width. In a box from 200 to 320, 25 % is 30 pixels and
// puts the values at 230, and 65 % is 78 and puts the units at 278. lastRow is an index, so 1
// means two rows.
SystemBoxRecord BoxSetup(const char* title, int lastRow)
{
    SystemBoxRecord r;
    r.font = 213;
    r.valueColumn = 25.0;
    r.unitColumn = 65.0;
    r.title = title;
    r.lastRow = lastRow;
    r.unitColour = Cyan;
    r.units[0] = "%";
    r.units[1] = "V";
    r.units[2] = "HZ";
    r.units[3] = "A";
    return r;
}

TEST_F(SdItemsTest, SystemBoxLaysOutRowsAndColumns)
{
    struct Case {
        const char* title;
        int lastRow;
        int shiftMode;
        std::vector<int> rowTops;
        int valueX, unitX;
    } cases[] = {
        {"EXT", 1, -1, {235, 268}, 230, 278},
        {"", 1, -1, {203, 253}, 230, 278},
        {"EXT", 1, 0, {235, 268}, 220, 268},
        {"EXT", 1, 1, {235, 268}, 240, 288},
        {"GEN 1", 3, -1, {222, 242, 262, 282}, 230, 278},
    };
    for (const auto& c : cases) {
        SystemBox box;
        PlacePixels(box, 200, 200, 320, 300);
        box.SetValueShift(c.shiftMode, 10);
        box.Setup(BoxSetup(c.title, c.lastRow));
        int tx, ty;
        box.GetTitlePoint(&tx, &ty);
        EXPECT_EQ(tx, 260);
        EXPECT_EQ(ty, 206);
        for (int i = 0; i <= c.lastRow; ++i) {
            EXPECT_EQ(box.GetValuePoint(i).y, c.rowTops[i]) << c.title << " row " << i;
            EXPECT_EQ(box.GetUnitPoint(i).y, c.rowTops[i]);
            EXPECT_EQ(box.GetValuePoint(i).x, c.valueX) << c.title << " shift " << c.shiftMode;
            EXPECT_EQ(box.GetUnitPoint(i).x, c.unitX);
            EXPECT_LT(c.rowTops[i], 300);
        }
    }
}

TEST_F(SdItemsTest, SystemBoxDrawsItsRowsOnceSetUp)
{
    SystemBox box;
    PlacePixels(box, 200, 200, 320, 300);
    SystemBoxValues v;
    v.rows[0] = {229.9, Green};
    v.rows[1] = {-0.5, Amber};
    Restart();
    // Before Setup the box has no rows or title to show, so both calls together draw just one
    // frame.
    box.DrawValues(White, v);
    box.DrawTitleAndText("OFF", White);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Lines(), FrameLines(RECT{200, 200, 320, 300}, White));

    box.Setup(BoxSetup("EXT", 1));
    Restart();
    box.DrawValues(White, v);
    auto texts = Texts();
    std::vector<std::string> shown;
    for (const auto& t : texts)
        shown.push_back(t.text);
    // The rows are drawn from the last one up, each value before its unit. 229.9 is cut to "229",
    // and -0.5 becomes "0" without a minus sign.
    EXPECT_EQ(shown, (std::vector<std::string>{"EXT", "0", "V", "229", "%"}));
    EXPECT_EQ(texts[1].textColour, Amber);
    EXPECT_EQ(texts[2].textColour, Cyan);
    EXPECT_EQ(Lines(), FrameLines(RECT{200, 200, 320, 300}, White));

    v.rows[0].value = std::nan("");
    Restart();
    box.DrawValues(White, v);
    EXPECT_EQ(Texts().size(), 4u); // the number of row 0 is left out, its unit kept

    box.Setup(BoxSetup("EXT", 3));
    Restart();
    box.DrawRowText(2, Black, "AUTO", Green);
    // Row 4 lies past the last row, 3, and draws nothing. The second text found is the unit of row
    // 2.
    box.DrawRowText(4, Black, "NO", Green);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0].text, "AUTO");
    EXPECT_EQ(Texts()[1].text, "HZ");
}

TEST_F(SdItemsTest, PumpDrawsOneSymbolPerState)
{
    const RECT sq{100, 100, 140, 140};
    // The lines run through the centre at 120, 120. The short ones stop 10 pixels inside the
    // square, and the diagonal rises from bottom left to top right.
    const RECT fullV{120, 100, 120, 140}, fullH{100, 120, 140, 120}, shortV{120, 110, 120, 130},
        shortH{110, 120, 130, 120}, diag{110, 130, 130, 110};
    struct Case {
        int state;
        RECT line;
        COLORREF colour;
        // States 0, 12 and -1 lie outside 1 to 11 and look like state 5, a short amber bar, so an
        // unknown state never appears as a green one.
        bool lo;
    } cases[] = {
        {1, fullV, Green, false},   {2, shortV, Green, false},  {3, fullH, Green, false},  {4, shortH, Green, false},
        {5, shortH, Amber, false},  {6, diag, Green, false},    {7, diag, Green, false},   {8, diag, Green, false},
        {9, diag, Green, false},    {10, diag, Green, false},   {11, RECT{}, Amber, true}, {0, shortH, Amber, false},
        {12, shortH, Amber, false}, {-1, shortH, Amber, false},
    };
    int loWidth = 0, stateWidth = 0;
    for (const auto& c : cases) {
        SystemPump pump;
        PlacePixels(pump, sq.left, sq.top, sq.right, sq.bottom);
        Restart();
        pump.Draw(c.state);
        const auto fills = OfKind(plat::DrawKind::FillRect);
        ASSERT_FALSE(fills.empty()) << c.state;
        // The first fill is black and clears the symbol drawn before.
        EXPECT_EQ(fills[0].brushColour, Black);
        auto lines = Lines();
        auto frame = FrameLines(sq, c.colour);
        ASSERT_GE(lines.size(), 4u) << c.state;
        EXPECT_EQ(std::vector<Stroke>(lines.begin(), lines.begin() + 4), frame) << c.state;
        // The first four strokes are the frame, in the colour of the state. What is left must be
        // exactly one stroke, or none for "LO".
        lines.erase(lines.begin(), lines.begin() + 4);
        const int width = OfKind(plat::DrawKind::Line)[0].penWidth;
        if (c.lo) {
            EXPECT_TRUE(lines.empty());
            ASSERT_EQ(Texts().size(), 1u);
            EXPECT_EQ(Texts()[0].text, "LO");
            EXPECT_EQ(Texts()[0].rect.left, 108);
            EXPECT_EQ(Texts()[0].rect.top, 110);
            loWidth = width;
        } else {
            EXPECT_EQ(lines, (std::vector<Stroke>{{c.line.left, c.line.top, c.line.right, c.line.bottom, c.colour}}))
                << c.state;
            EXPECT_TRUE(Texts().empty());
            stateWidth = width;
        }
    }
    // The "LO" frame is drawn with the normal width, the states with the thick one.
    EXPECT_LT(loWidth, stateWidth);
}

} // namespace
