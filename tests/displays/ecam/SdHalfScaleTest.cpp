/*
 * Checks the positions that system display items compute at half scale, where one percent of the
 * page is 4 pixels, and the cutting of texts that are too long for their fields. The tests place
 * an item, draw it and compare the recorded strokes and texts with exact expected values,
 * restarting the recorder between drawings so that the counts stay separate. The last test runs on
 * the plain fixture and also gives a box row counts outside its range.
 */
#include <gtest/gtest.h>

#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SdText.h"
#include "displays/ecam/sd_items/StandardSd.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemPump.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

// The same items on a half-size screen: the square is 400 pixels.
class SdHalfScaleTest : public SdItemsTest {
protected:
    // Turns pixel edges into the percentages Place takes, so the tests can be written in pixels:
    // 50 becomes 12.5.
    void PlaceHalf(BaseDisplayItem& item, int left, int top, int right, int bottom)
    {
        Place(item, (right - left) / 4.0, (bottom - top) / 4.0, left / 4.0, top / 4.0, 0.5);
    }
};

TEST_F(SdHalfScaleTest, LineArrowAndTriangle)
{
    SystemLinePercentRecord p;
    p.vertical = 1;
    // 12.5, 37.5 and 25 percent of 400 are 50, 150 and 100 pixels. The arrow head runs from the
    // tip 5 pixels to each side and 8 down.
    p.x1 = 12.5;
    p.y1 = 37.5;
    p.y2 = 25.0;
    p.scale = 0.5;
    p.canvas = &m_canvas;
    SystemLine line;
    line.InitialisePercent(p);
    line.DrawArrowUp(Green);
    EXPECT_EQ(Lines(),
              (std::vector<Stroke>{{50, 150, 50, 100, Green}, {50, 100, 45, 108, Green}, {50, 100, 55, 108, Green}}));

    SystemTriangle tri;
    PlaceHalf(tri, 50, 50, 60, 60);
    tri.SetType(0);
    tri.SetLabel("AC 1");
    Restart();
    tri.Draw(Amber);
    EXPECT_EQ(Lines(),
              (std::vector<Stroke>{{50, 60, 55, 50, Amber}, {60, 60, 55, 50, Amber}, {50, 60, 60, 60, Amber}}));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rect.top, 62);
}

TEST_F(SdHalfScaleTest, PumpBoxValueAndDataLine)
{
    SystemPump pump;
    PlaceHalf(pump, 50, 50, 70, 70);
    // The frame takes the first four strokes, so the fifth is the bar inside, running over the
    // middle half of the 20 pixel height.
    pump.Draw(2);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], (Stroke{60, 55, 60, 65, Green}));
    Restart();
    pump.Draw(11);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].rect.left, 54);
    EXPECT_EQ(Texts()[0].rect.top, 55);

    SystemBox box;
    PlaceHalf(box, 100, 100, 160, 150);
    SystemBoxRecord r;
    // Columns are percentages of the box width: 25 percent of 60 pixels is 15, giving 115, and 65
    // percent is 39, giving 139.
    r.valueColumn = 25.0;
    r.unitColumn = 65.0;
    r.title = "EXT";
    r.lastRow = 1;
    box.Setup(r);
    int tx, ty;
    box.GetTitlePoint(&tx, &ty);
    EXPECT_EQ(tx, 130);
    EXPECT_EQ(ty, 102);
    EXPECT_EQ(box.GetValuePoint(0).y, 118);
    EXPECT_EQ(box.GetValuePoint(1).y, 134);
    EXPECT_EQ(box.GetValuePoint(1).x, 115);
    EXPECT_EQ(box.GetUnitPoint(1).x, 139);

    DisplaySdValue value;
    PlaceHalf(value, 50, 100, 90, 115);
    value.SetUnit("C", SdValueStyle{0, 0, 1, 0});
    Restart();
    value.Update(21.0f, 0);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rect.left, 70);
    EXPECT_EQ(texts[1].rect.left, 90);
    EXPECT_EQ(texts[1].rect.top, 104);

    StandardSd data;
    Place(data, 100, 12, 0, 88, 0.5);
    StandardSdRecord rec{};
    // -4.6 is rounded to -5 and padded to two digits, giving "-05".
    rec.sat = -4.6f;
    Restart();
    data.Draw(&rec);
    lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Stroke{0, 352, 400, 352, White}));
    // 400 / 3 is 133.3 and 800 / 3 is 266.7, so the dividers round to 133 and 267.
    EXPECT_EQ(lines[1], (Stroke{133, 352, 133, 400, White}));
    EXPECT_EQ(lines[2], (Stroke{267, 352, 267, 400, White}));
    bool sat = false;
    for (const auto& t : Texts())
        sat = sat || (t.text == "-05" && t.rect.left == 60 && t.rect.top == 383);
    EXPECT_TRUE(sat);
}

TEST_F(SdItemsTest, TextsFromOutsideAreCutToTheirFields)
{
    SystemBox box;
    PlacePixels(box, 200, 200, 320, 300);
    SystemBoxRecord r;
    r.title = "ABCDEFGHIJKL";
    r.lastRow = 0;
    // Title and unit are both 12 characters long and cut to 9; the "0" between them is the row's
    // value.
    r.units[0] = "0123456789AB";
    box.Setup(r);
    SystemBoxValues v;
    box.DrawValues(White, v);
    std::vector<std::string> shown;
    for (const auto& t : Texts())
        shown.push_back(t.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"ABCDEFGHI", "0", "012345678"}));

    // A row count outside the record's range keeps the title and the frame only.
    for (int lastRow : {-1, 4, 1000}) {
        r.lastRow = lastRow;
        box.Setup(r);
        Restart();
        box.DrawValues(White, v);
        ASSERT_EQ(Texts().size(), 1u) << lastRow;
        EXPECT_EQ(Texts()[0].text, "ABCDEFGHI");
        EXPECT_EQ(Lines().size(), 4u);
    }

    DisplaySdValue value;
    PlacePixels(value, 100, 200, 180, 230);
    value.SetUnit("KG/MIN/ENG1", SdValueStyle{});
    Restart();
    // Status 1 drops the number and keeps the unit, which is cut from 11 characters to 9.
    value.Update(1.0f, 1);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "KG/MIN/EN");

    SdText text;
    PlacePixels(text, 100, 100, 200, 120);
    text.SetText("CENTRED", SdTextStyle{1, 1, 0, 1});
    EXPECT_EQ(text.GetStyle(), DRF_FONT213 | DRF_CENTRE | DRF_BOX);
    text.SetText("SMALL", SdTextStyle{0, 0, 0, 0});
    EXPECT_EQ(text.GetStyle(), DRF_FONT160);
}

} // namespace
