/*
 * Drives the line, triangle and bent-arrow items on the recording canvas and compares the strokes,
 * polygons and texts they leave with coordinates worked out by hand. A test places or sets up an
 * item, clears the recording, draws, and then reads the result back through the fixture's helpers,
 * so whatever was recorded before the clearing plays no part. Stroke lists are compared as whole
 * vectors, which makes the drawing order, the direction of a stroke and its colour part of what is
 * checked. Scale enters through the set-up records, while the canvas itself stays at scale 1.
 */
#include <gtest/gtest.h>

#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/ecam/sd_items/UpDnArrow.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

// Fills the pixel set-up record in one call, turning the bool into the 1 or 0 that the record's
// vertical field holds.
SystemLinePixelRecord Pixels(double scale, int x1, int y1, int x2, int y2, bool vertical, BaseDisplay* canvas)
{
    SystemLinePixelRecord r;
    r.scale = scale;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.vertical = vertical ? 1 : 0;
    r.canvas = canvas;
    return r;
}

// The head goes by position on the screen and not by which end was given first. With ends
// (100,200) and (100,300), Up puts the tip at y 200 and Down at y 300, while the line itself still
// runs from the first end to the second. The head strokes start at the tip and go 20 pixels back
// along the line and 18 to either side, so the tip (100,200) gives (82,220) and (118,220).
TEST_F(SdItemsTest, ArrowHeadsSitAtTheEndTheyNameWhicheverWayTheEndsWereGiven)
{
    enum Op { Up, Down, Left, Right };
    struct Case {
        bool vertical;
        int x1, y1, x2, y2;
        Op op;
        std::vector<Stroke> strokes; // line first, then the two head strokes
    } cases[] = {
        {true,
         100,
         300,
         100,
         200,
         Up,
         {{100, 300, 100, 200, Green}, {100, 200, 82, 220, Green}, {100, 200, 118, 220, Green}}},
        {true,
         100,
         200,
         100,
         300,
         Up,
         {{100, 200, 100, 300, Green}, {100, 200, 82, 220, Green}, {100, 200, 118, 220, Green}}},
        {true,
         100,
         200,
         100,
         300,
         Down,
         {{100, 200, 100, 300, Green}, {100, 300, 82, 280, Green}, {100, 300, 118, 280, Green}}},
        {false,
         300,
         50,
         100,
         50,
         Left,
         {{300, 50, 100, 50, Green}, {100, 50, 120, 32, Green}, {100, 50, 120, 68, Green}}},
        {false,
         100,
         50,
         300,
         50,
         Right,
         {{100, 50, 300, 50, Green}, {300, 50, 280, 32, Green}, {300, 50, 280, 68, Green}}},
        // The wrong orientation draws nothing, not even the line.
        {false, 100, 50, 300, 50, Up, {}},
        {false, 100, 50, 300, 50, Down, {}},
        {true, 100, 200, 100, 300, Left, {}},
        {true, 100, 200, 100, 300, Right, {}},
    };
    for (const auto& c : cases) {
        SystemLine line;
        line.SetPoints(Pixels(1.0, c.x1, c.y1, c.x2, c.y2, c.vertical, &m_canvas));
        // Recording starts after the set-up, so an empty expected list means that the arrow call
        // itself drew nothing.
        Restart();
        switch (c.op) {
        case Up: line.DrawArrowUp(Green); break;
        case Down: line.DrawArrowDown(Green); break;
        case Left: line.DrawArrowLeft(Green); break;
        case Right: line.DrawArrowRight(Green); break;
        }
        EXPECT_EQ(Lines(), c.strokes) << c.x1 << "," << c.y1 << " op " << c.op;
    }
}

TEST_F(SdItemsTest, ArrowSizeAndWidthFollowTheScale)
{
    // The pairs close in on the steps. Arrow size keeps 20 by 18 at 0.76 and drops to 12 by 8 at
    // exactly 0.75, then to 8 by 5 by the time the scale is 0.5. The width class steps at other
    // places: it is already 2 at 0.8 and still 2 at 0.6, so the two must not be tied to one limit.
    struct Case {
        double scale;
        int length, halfWidth, widthClass;
    } cases[] = {{1.0, 20, 18, 3}, {0.8, 20, 18, 2}, {0.76, 20, 18, 2}, {0.75, 12, 8, 2},
                 {0.6, 12, 8, 2},  {0.5, 8, 5, 1},   {0.2, 8, 5, 1}};
    for (const auto& c : cases) {
        SystemLine line;
        line.SetPoints(Pixels(c.scale, 10, 10, 10, 90, true, &m_canvas));
        EXPECT_EQ(line.GetArrowLength(), c.length) << c.scale;
        EXPECT_EQ(line.GetArrowHalfWidth(), c.halfWidth) << c.scale;
        EXPECT_EQ(line.GetLineWidth(), c.widthClass) << c.scale;
    }
}

TEST_F(SdItemsTest, SetUpForcesTheLineStraightAndPlacesPercentsInTheSquare)
{
    int x1, y1, x2, y2;
    SystemLine v;
    // The ends given here are slanted on purpose. A vertical line keeps the first x, so x2 goes
    // from 70 to 40, and a horizontal one keeps the first y, so y2 goes from 90 to 10.
    v.SetPoints(Pixels(1.0, 40, 10, 70, 90, true, &m_canvas));
    v.GetEnds(&x1, &y1, &x2, &y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{40, 10, 40, 90}));
    SystemLine h;
    h.SetPoints(Pixels(1.0, 40, 10, 70, 90, false, &m_canvas));
    h.GetEnds(&x1, &y1, &x2, &y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{40, 10, 70, 10}));

    SystemLineOffsetRecord o;
    // Offsets are added to the origin: 100 + 5 gives x 105, and 200 + 6 and 200 + 60 give the y
    // ends 206 and 260.
    o.scale = 1.0;
    o.x1 = 5;
    o.y1 = 6;
    o.x2 = 5;
    o.y2 = 60;
    o.originX = 100;
    o.originY = 200;
    o.vertical = 1;
    o.canvas = &m_canvas;
    SystemLine off;
    off.InitialiseOffset(o);
    off.GetEnds(&x1, &y1, &x2, &y2);
    EXPECT_EQ((std::vector<int>{x1, y1, x2, y2}), (std::vector<int>{105, 206, 105, 260}));

    // A percent is taken of the 800 pixel square times the scale, then the origin is added
    // unscaled: 12.5 percent at 0.5 is 50, and with origin 30 it is 80. Fractions are cut and not
    // rounded, as 33.3 percent of 240 is 79.92 and must give 79.
    struct Case {
        double scale;
        double percent;
        int origin;
        int x;
    } cases[] = {{1.0, 12.5, 0, 100},  {0.5, 12.5, 0, 50}, {0.5, 12.5, 30, 80},
                 {1.0, 12.51, 0, 100}, {0.7, 10.0, 0, 56}, {0.3, 33.3, 0, 79}};
    for (const auto& c : cases) {
        SystemLinePercentRecord p;
        p.vertical = 1;
        p.x1 = c.percent;
        p.y1 = 0;
        p.y2 = 10;
        p.scale = c.scale;
        p.originX = c.origin;
        p.canvas = &m_canvas;
        SystemLine line;
        line.InitialisePercent(p);
        line.GetEnds(&x1, &y1, &x2, &y2);
        EXPECT_EQ(x1, c.x) << c.percent << " at " << c.scale;
        // The record's x2 was not set above, so this holds because a vertical line takes its
        // second x from the first.
        EXPECT_EQ(x2, c.x);
    }
}

TEST_F(SdItemsTest, LineDrawsByFlagBitsAndStatus)
{
    SystemLine line;
    line.SetPoints(Pixels(1.0, 10, 10, 10, 50, true, &m_canvas));
    // The line is drawn when all the bits of the mask are set in the word. 0x0001 has one of the
    // two bits of 0x0003 and draws nothing, 0x0007 has both and an extra one and draws, and a zero
    // mask asks for nothing and so draws with any word here.
    struct Case {
        uint16_t word, mask;
        bool drawn;
    } bits[] = {{0x0000, 0x0000, true}, {0xFFFF, 0x0000, true}, {0x0001, 0x0003, false},
                {0x0007, 0x0003, true}, {0x8000, 0x8000, true}, {0x0000, 0x8000, false}};
    for (const auto& c : bits) {
        Restart();
        line.DrawIfBits(Green, c.word, c.mask);
        EXPECT_EQ(Lines().size(), c.drawn ? 1u : 0u) << c.word << "/" << c.mask;
    }
    // Status 1 still draws, in black, so it leaves a stroke in the recording and is not the same
    // as a line left out. Values outside the known ones, such as 6 and -1, come out magenta.
    struct Status {
        int status;
        COLORREF colour;
    } statuses[] = {{0, Green}, {1, Black}, {2, Magenta}, {3, Magenta},
                    {4, Amber}, {5, Red},   {6, Magenta}, {-1, Magenta}};
    for (const auto& c : statuses) {
        Restart();
        line.DrawByStatus(c.status);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_EQ(Lines()[0].colour, c.colour) << c.status;
    }
    Restart();
    line.DrawIf(Green, false);
    line.DrawIfThick(Green, false, true);
    EXPECT_TRUE(Lines().empty());
    // SetEnds takes the ends as they are. The line was set up as vertical, yet it now runs slanted
    // to (50,40), without the straightening that SetPoints does.
    line.SetEnds(10, 10, 50, 40);
    line.Draw(Amber);
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{10, 10, 50, 40, Amber}}));
}

TEST_F(SdItemsTest, TriangleTypesDrawTheirShapeAndOthersNothing)
{
    // The box is 20 pixels square, so the apex lies at 110, halfway along a side. Even types are
    // outlines pointing up, down, left and right for 0, 2, 4 and 6, drawn as two slanted sides and
    // then the base. Odd types are one filled polygon and no line strokes.
    const int l = 100, t = 100, r = 120, b = 120;
    struct Case {
        int type;
        std::vector<Stroke> strokes;
        int polygons;
    } cases[] = {
        {0, {{l, b, 110, t, Green}, {r, b, 110, t, Green}, {l, b, r, b, Green}}, 0},
        {2, {{l, t, 110, b, Green}, {r, t, 110, b, Green}, {l, t, r, t, Green}}, 0},
        {4, {{r, t, l, 110, Green}, {r, b, l, 110, Green}, {r, t, r, b, Green}}, 0},
        {6, {{l, t, r, 110, Green}, {l, b, r, 110, Green}, {l, t, l, b, Green}}, 0},
        {1, {}, 1},
        {3, {}, 1},
        {5, {}, 1},
        {7, {}, 1},
        {8, {}, 0},
        {-1, {}, 0},
    };
    for (const auto& c : cases) {
        SystemTriangle tri;
        PlacePixels(tri, l, t, r, b);
        tri.SetType(c.type);
        tri.SetLabels("AC 1", "BUS");
        Restart();
        tri.Draw(Green);
        EXPECT_EQ(Lines(), c.strokes) << "type " << c.type;
        EXPECT_EQ(static_cast<int>(OfKind(plat::DrawKind::Polygon).size()), c.polygons) << "type " << c.type;
        // The labels depend on the type as well: a type outside 0 to 7 must leave out both texts
        // along with the shape.
        const bool drawable = c.type >= 0 && c.type <= 7;
        EXPECT_EQ(Texts().size(), drawable ? 2u : 0u) << "type " << c.type;
    }
}

TEST_F(SdItemsTest, TriangleLabelsStandBelowOrAboveAndAreCut)
{
    SystemTriangle tri;
    PlacePixels(tri, 100, 100, 120, 120);
    tri.SetType(6);
    tri.SetLabel("TR 1");
    Restart();
    tri.DrawWithLabelColour(Green, Amber);
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "TR 1");
    // The label starts 2 pixels under the box bottom at 120, and its rectangle is centred on the
    // box middle at 110.
    EXPECT_EQ(texts[0].rect.top, 122);
    EXPECT_EQ((texts[0].rect.left + texts[0].rect.right) / 2, 110);
    EXPECT_EQ(texts[0].textColour, Amber);
    EXPECT_TRUE(InFont(texts[0], 160));

    // Draw takes the labels back to white.
    tri.SetLabelsPlaced("ESS TR", "AC 1", true);
    // The text height comes from the canvas, so the expected tops hold for whatever height the
    // font has. The first label ends 2 pixels above the box top, and the second stands one text
    // height further up.
    const int h = m_canvas.GetTextHeight(160, "ESS TR");
    Restart();
    tri.Draw(Green);
    texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rect.top, 100 - 2 - h);
    EXPECT_EQ(texts[1].rect.top, 100 - 2 - 2 * h);
    EXPECT_EQ(texts[0].textColour, White);

    // Twelve characters go in and the first nine are kept.
    tri.SetLabel("ABCDEFGHIJKL");
    EXPECT_STREQ(tri.GetLabel1(), "ABCDEFGHI");
}

TEST_F(SdItemsTest, UpDnArrowDrawsStemDiagonalAndHead)
{
    struct Case {
        bool up;
        double scale;
        std::vector<Stroke> strokes;
    } cases[] = {
        {false,
         1.0,
         {{0, 15, 20, 15, Green}, {20, 15, 40, 30, Green}, {40, 30, 30, 30, Green}, {40, 30, 35, 20, Green}}},
        {true, 1.0, {{0, 15, 20, 15, Green}, {20, 15, 40, 0, Green}, {40, 0, 30, 0, Green}, {40, 0, 35, 10, Green}}},
        // At half scale the 80 x 60 reference box is 40 x 30 and the head is 5 by 3 (2.5 rounds up).
        {false,
         0.5,
         {{0, 15, 20, 15, Green}, {20, 15, 40, 30, Green}, {40, 30, 35, 30, Green}, {40, 30, 37, 25, Green}}},
    };
    for (const auto& c : cases) {
        UpDnArrow arrow;
        // Dividing by the scale cancels it, so the box is 40 by 30 pixels in both cases: at 0.5
        // the width is 10 percent of a 400 pixel square. What differs is the head, which shrinks
        // from 10 and 5 pixels to 5 and 3.
        Place(arrow, 40.0 / 8.0 / c.scale, 30.0 / 8.0 / c.scale, 0, 0, c.scale);
        Restart();
        arrow.Draw(c.up, Green);
        EXPECT_EQ(Lines(), c.strokes) << "up " << c.up << " scale " << c.scale;
    }
}

} // namespace
