/*
 * Draws the cross, ellipse and oxygen items and the doors page on a recorded canvas, then checks
 * the strokes, arcs, texts and fills left in the record. Item tests place an item, call Restart,
 * draw and read the records back; page tests write bytes into the page's data through A() before
 * Draw. The parameterised tests run at scales 1.0 and 0.5, so they take expected positions from
 * the item or page itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_items/DoorItems.h"
#include "displays/ecam/sd_pages/DisplayDoors.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdDoorsTest : public SdScaledItemsTest {};

// The box runs from 100 to 140 and from 50 to 70, so the strokes cross at x = 120 and y = 60. They
// are looked up from the end of the record, vertical first, because other red strokes may come
// before them.
TEST_F(SdItemsTest, CrossItemDrawsARedCross)
{
    CrossItem cross;
    PlacePixels(cross, 100, 50, 140, 70);
    Restart();
    cross.DrawFrame();
    auto lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], (Stroke{120, 50, 120, 70, Red}));
    EXPECT_EQ(lines.back(), (Stroke{100, 60, 140, 60, Red}));
    for (const auto& l : lines)
        EXPECT_EQ(l.colour, Red);
}

TEST_P(SdDoorsTest, EllipsePartsRunBetweenTheirCorners)
{
    DisplayPartElipse e;
    PlaceAt(e, 15, 15, 40, 8);
    const RECT r = e.GetStoredRect();
    // Parts 7 and -1 expect the same arc, from top left to bottom left, which is the form for a
    // part number outside 0 to 3. The order of the two points matters: swapped ends would describe
    // the rest of the ellipse.
    struct Case {
        int part;
        POINT from, to;
    } cases[] = {{0, {r.right, r.top}, {r.left, r.bottom}}, {1, {r.right, r.bottom}, {r.left, r.top}},
                 {2, {r.left, r.top}, {r.right, r.top}},    {3, {r.left, r.bottom}, {r.right, r.bottom}},
                 {7, {r.left, r.top}, {r.left, r.bottom}},  {-1, {r.left, r.top}, {r.left, r.bottom}}};
    for (const auto& c : cases) {
        Restart();
        e.DrawPart(c.part, White);
        auto arcs = OfKind(plat::DrawKind::Arc);
        ASSERT_EQ(arcs.size(), 1u);
        ASSERT_EQ(arcs[0].points.size(), 2u);
        EXPECT_EQ(arcs[0].points[0].x, c.from.x) << c.part;
        EXPECT_EQ(arcs[0].points[0].y, c.from.y) << c.part;
        EXPECT_EQ(arcs[0].points[1].x, c.to.x) << c.part;
        EXPECT_EQ(arcs[0].points[1].y, c.to.y) << c.part;
    }
}

TEST_P(SdDoorsTest, OxygenByStatus)
{
    DisplayOxygen oxy;
    PlaceAt(oxy, 25, 10, 73, 8);
    // 12410550 Pa / 6894.75 gives the 1800 PSI looked for below. Statuses 1, 2 and 9 hide the
    // number, 5 adds the low pressure warning and 6 turns the legend amber. Status 3 depends on a
    // flag and has its own test.
    struct Case {
        int status;
        bool value;
        COLORREF legend;
        bool warning;
    } cases[] = {{0, true, White, false}, {1, false, White, false}, {2, false, White, false}, {4, true, White, false},
                 {5, true, White, true},  {6, true, Amber, false},  {9, false, White, false}};
    for (const auto& c : cases) {
        OxygenRecord r{12410550.0f, c.status};
        Restart();
        oxy.Draw(&r, false, false);
        const auto* value = FindText("1800");
        EXPECT_EQ(value != nullptr, c.value) << c.status;
        if (value != nullptr) {
            EXPECT_EQ(value->textColour, Green);
        }
        ASSERT_NE(FindText("CKPT OXY"), nullptr);
        EXPECT_EQ(FindText("CKPT OXY")->textColour, c.legend) << c.status;
        EXPECT_EQ(FindText("REGUL LO PR") != nullptr, c.warning) << c.status;
        ASSERT_NE(FindText("PSI"), nullptr);
        EXPECT_EQ(FindText("PSI")->textColour, Cyan);
    }
}

TEST_P(SdDoorsTest, OxygenStatusThreeFollowsTheSmallFlag)
{
    DisplayOxygen oxy;
    PlaceAt(oxy, 25, 10, 73, 8);
    OxygenRecord r{12410550.0f, 3};
    Restart();
    oxy.Draw(&r, false, false);
    ASSERT_NE(FindText("1800"), nullptr);
    // Font heights may be negative, so sizes are compared without their sign. The height is copied
    // out before Restart begins the next drawing.
    const LONG large = std::abs(FindText("1800")->fontHeight);
    Restart();
    oxy.Draw(&r, true, false);
    ASSERT_NE(FindText("1800"), nullptr);
    EXPECT_LT(std::abs(FindText("1800")->fontHeight), large);
}

class SdDoorsPageTest : public SdPageTest<CDisplayDoors, SdDoorsTest> {
protected:
    // The vertical speed is a double in the first eight bytes of the page's data; memcpy avoids
    // any demand on the alignment of that byte area.
    void SetVs(double v) { std::memcpy(A(), &v, sizeof v); }
};

TEST_P(SdDoorsPageTest, CabinVerticalSpeedInFeetPerMinute)
{
    // One m/s is about 196.85 ft/min and the fraction is cut toward zero: -6.0 gives -1181.1,
    // shown as -1181, and 5.08 gives 999.998, shown as 999. The last two rows enclose the climb
    // limit for amber, between 999 and 1001.
    struct Case {
        double metresPerSecond;
        const char* shown;
        COLORREF colour;
    } cases[] = {{-6.0, "-1181", Amber}, {-4.0, "-787", Green}, {5.09, "1001", Amber}, {5.08, "999", Green}};
    for (const auto& c : cases) {
        SetVs(c.metresPerSecond);
        Draw();
        const auto* t = FindText(c.shown);
        ASSERT_NE(t, nullptr) << c.metresPerSecond;
        EXPECT_EQ(t->textColour, c.colour);
        ASSERT_NE(FindText("FT/MIN"), nullptr);
        EXPECT_EQ(FindText("FT/MIN")->textColour, Cyan);
    }
    // The speed of the last case, 5.08, is still in the data, so it is this byte that removes the
    // number, unit and label.
    A()[40] = 1;
    Draw();
    EXPECT_EQ(FindText("999"), nullptr);
    EXPECT_EQ(FindText("FT/MIN"), nullptr);
    EXPECT_EQ(FindText("V/S"), nullptr);
}

TEST_P(SdDoorsPageTest, DoorsOpenAmberOrClosedGreen)
{
    // Door 1 open and with its slide set, door 4 slide only, door 12 (cargo) slide only.
    A()[16] = 1;
    // Open flags start at byte 16 and slide flags at byte 28, both indexed by door number less
    // one.
    A()[28] = 1;
    A()[28 + 3] = 1;
    A()[28 + 11] = 1;
    Draw();
    const auto* open = FindText("CABIN - - - -");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->textColour, Amber);
    // Three slide bytes are set but one legend is expected, that of door 4: door 1 is open and
    // door 12 is a cargo door.
    int slides = 0;
    for (const auto& r : Texts())
        slides += r.text == "SLIDE";
    EXPECT_EQ(slides, 1) << "the open door shows no slide legend";
    auto fills = OfKind(plat::DrawKind::FillRect);
    int amberFills = 0;
    for (const auto& f : fills)
        amberFills += f.brushColour == Amber;
    EXPECT_EQ(amberFills, 1);
}

TEST_P(SdDoorsPageTest, LegendOffsetsUseTheMeasuredWidths)
{
    const int ws = m_canvas.GetTextWidth(32, " SLIDE ");
    const int wc = m_canvas.GetTextWidth(32, "CARGO - - - -");
    EXPECT_GT(ws, 0);
    EXPECT_EQ(m_page.SlideWidth(), ws);
    EXPECT_EQ(m_page.CargoWidth(), wc);
    // Door 1 on the left, door 4 on the right.
    EXPECT_EQ(m_page.SlidePoint(0).x, m_page.DoorRect(0).left - ws);
    // A legend on the left moves out by its full width so that it ends at the door's edge; on the
    // right it starts a fifth of its width beyond the edge.
    EXPECT_EQ(m_page.LegendPoint(0).x, m_page.DoorRect(0).left - wc);
    EXPECT_EQ(m_page.SlidePoint(3).x, m_page.DoorRect(3).right + ws / 5);
    EXPECT_EQ(m_page.LegendPoint(3).x, m_page.DoorRect(3).right + wc / 5);
    EXPECT_EQ(m_page.LegendPoint(3).y, m_page.DoorRect(3).top);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdDoorsTest, ::testing::Values(1.0, 0.5));
// Tests of a derived fixture form a suite of their own, so the instantiation of SdDoorsTest does
// not cover them.
INSTANTIATE_TEST_SUITE_P(Scales, SdDoorsPageTest, ::testing::Values(1.0, 0.5));

} // namespace
