/*
 * Checks the fuel page at two levels. The item tests place the transfer valve and the wing
 * outlines by themselves and compare their geometry with worked-out pixels. The page tests fill a
 * typical record in a simulation block, change some fields, run one Update per frame, and look up
 * strokes, circles and texts at positions the page's two layouts report. The layout byte chooses
 * which of the two is drawn, so most expectations come in pairs, one for each layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/A320SdFuel.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;
using Layout = CA320SdFuelLayout;

// Reads the rectangle as two end points, top left to bottom right, not as a box. The item tests
// pass 0 as the colour on both sides when only the ends matter.
Stroke StrokeOf(const RECT& r, COLORREF c)
{
    return {r.left, r.top, r.right, r.bottom, c};
}

Stroke StrokeOf(const SystemLine& l, COLORREF c)
{
    int x1, y1, x2, y2;
    l.GetEnds(&x1, &y1, &x2, &y2);
    return {x1, y1, x2, y2, c};
}

// ------------------------------------------------------------------ items

class SdA320FuelItemsTest : public SdItemsTest {};

TEST_F(SdA320FuelItemsTest, TransferValveSideIsHeldToItsTwoValues)
{
    A320FuelXfr x;
    // Values beyond 0 and 1 go to the nearer of the two: 5 becomes 1 and -3 becomes 0.
    const int cases[][2] = {{0, 0}, {1, 1}, {5, 1}, {-3, 0}};
    for (const auto& c : cases) {
        x.SetSide(c[0]);
        EXPECT_EQ(x.GetSide(), c[1]) << c[0];
    }
}

TEST_F(SdA320FuelItemsTest, TransferValveStubsRunOutwardsFromTheCircleEdge)
{
    A320FuelXfr x;
    x.SetLengthFactor(6);
    // The stub is 6 times the width, 16 * 6 = 96. To the right it runs from the circle's edge at
    // 176 to 272, to the left from 160 to 64, and downwards from 536 to 632. The centre lies at
    // 168, 528.
    PlacePixels(x, 160, 520, 176, 536); // 16 pixels wide: stub 96, half width 8
    const RECT c = x.GetCircle();
    EXPECT_EQ(c.left, 160);
    EXPECT_EQ(c.right, 176);
    const RECT right = x.GetHorizontalStub(0);
    const RECT left = x.GetHorizontalStub(1);
    EXPECT_EQ(StrokeOf(right, 0), (Stroke{176, 528, 272, 528, 0}));
    EXPECT_EQ(StrokeOf(left, 0), (Stroke{160, 528, 64, 528, 0}));
    // Downwards the stub is the same for both sides.
    EXPECT_EQ(StrokeOf(x.GetVerticalStub(0), 0), (Stroke{168, 536, 168, 632, 0}));
    EXPECT_EQ(StrokeOf(x.GetVerticalStub(1), 0), StrokeOf(x.GetVerticalStub(0), 0));

    // The side chosen here decides which horizontal stub is drawn: for 1 it is the left one. With
    // no colour passed, both the circle and the stub come out amber.
    x.SetSide(1);
    Restart();
    x.DrawHorizontal();
    ASSERT_EQ(OfKind(plat::DrawKind::Ellipse).size(), 1u);
    EXPECT_EQ(OfKind(plat::DrawKind::Ellipse)[0].penColour, Amber);
    EXPECT_EQ(Lines(), (std::vector<Stroke>{StrokeOf(left, Amber)}));
    Restart();
    x.DrawVertical(Green);
    EXPECT_EQ(Lines(), (std::vector<Stroke>{StrokeOf(x.GetVerticalStub(1), Green)}));
}

TEST_F(SdA320FuelItemsTest, WingOutlinesDrawWideWhiteLinesByScale)
{
    struct Case {
        double scale;
        int penType;
        int pixels;
    };
    // The pen type follows the scale, but the width in pixels need not: types 5 and 3 both draw 3
    // pixels wide.
    const Case cases[] = {{0.9, 10, 5}, {0.6, 5, 3}, {0.4, 3, 3}};
    for (const Case& c : cases) {
        A320WingOutline a320;
        A321WingOutline a321;
        Place(a320, 100, 100, 0, 0, c.scale);
        Place(a321, 100, 100, 0, 5, c.scale);
        EXPECT_EQ(a320.GetThickLineWidth(), c.penType);
        EXPECT_EQ(a321.GetThickLineWidth(), c.penType);
        for (BaseDisplayItem* item : {static_cast<BaseDisplayItem*>(&a320), static_cast<BaseDisplayItem*>(&a321)}) {
            Restart();
            item->DrawFrame();
            // Kept as the reference for the second frame, which must repeat every stroke although
            // nothing was updated in between.
            const auto first = Lines();
            ASSERT_FALSE(first.empty());
            for (const auto& r : m_dc.Records()) {
                EXPECT_EQ(r.penColour, White) << c.scale;
                EXPECT_EQ(r.penWidth, c.pixels) << c.scale;
            }
            // No data: a second frame is the same picture.
            Restart();
            item->DrawFrame();
            EXPECT_EQ(Lines(), first);
        }
        // Relies on the order of the loop above: the A321 outline comes last, so its strokes are
        // the ones still recorded here.
        EXPECT_EQ(static_cast<int>(Lines().size()), A321WingOutline::kLineCount);
    }
}

TEST_F(SdA320FuelItemsTest, WingOutlinePointsAreInPercentOfTheItem)
{
    A320WingOutline a320;
    A321WingOutline a321;
    Place(a320, 100, 100, 0, 0); // 8 pixels per percent
    Place(a321, 100, 100, 0, 5);
    // At 8 pixels per percent, x 160 and 640 are 20 and 80 percent, and y 544 is 68 percent.
    EXPECT_EQ(StrokeOf(a320.GetLine(1), 0), (Stroke{160, 544, 640, 544, 0}));
    EXPECT_EQ(StrokeOf(a320.GetLine(3), 0), (Stroke{320, 616, 320, 544, 0}));
    EXPECT_EQ(StrokeOf(a320.GetLine(10), 0), (Stroke{760, 600, 640, 616, 0}));
    // The second outline sits 40 pixels lower.
    EXPECT_EQ(StrokeOf(a321.GetLine(5), 0), (Stroke{296, 480, 320, 336, 0}));
    EXPECT_EQ(StrokeOf(a321.GetLine(12), 0), (Stroke{640, 376, 760, 416, 0}));
}

// ------------------------------------------------------------------ page

class SdA320FuelTest : public SdItemsTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        SdItemsTest::SetUp();
        // The canvas and the page must work at the same scale: the parameter is set on the canvas
        // here and passed to the page in the init record below.
        m_canvas.SetScaleAndFonts(GetParam());
        m_sim = std::make_unique<SimBlock>();
        DisplayHeadInitRecord init;
        init.scale = GetParam();
        init.canvas = &m_canvas;
        init.data = m_sim.get();
        m_page.Initialise(init);
        // Typical: kilograms, both engines running, pumps on, valves open,
        // crossfeed shut, transfer valves shut.
        D().unitsKg = 1;
        D().engineRunning[0] = D().engineRunning[1] = 1;
        D().lpValveNormal[0] = D().lpValveNormal[1] = 1;
        D().apuLpValveClosed = 1;
        D().crossfeed = 4;
        for (int p = 0; p < 6; ++p)
            D().pumps[p] = 1;
        D().fuelUsed[0] = SdValue{1250.0f, 0};
        D().fuelUsed[1] = SdValue{1270.0f, 0};
        D().fuelOnBoard = SdValue{11500.0f, 0};
        // The quantities differ from each other, so a text search finds one tank and no other.
        const float tanks[5] = {680, 4500, 1200, 4510, 690};
        for (int i = 0; i < 5; ++i) {
            D().tanks[i] = SdValue{tanks[i], 0};
            D().temperatures[i] = SdValue{11.0f + static_cast<float>(i), 0};
        }
        D().fuelFlow = 45.0f;
        D().outerTransferValves[0] = D().outerTransferValves[1] = 4;
    }
    // Returns a reference into the block the page was initialised with, so a write here is seen by
    // the next Update.
    SdA320FuelData& D() { return SdPageRecord<SdA320FuelData>(*m_sim); }
    void Draw()
    {
        // Clears the recording first, so the lookups below describe a single frame.
        Restart();
        m_page.Update();
    }
    std::vector<plat::DrawRecord> Find(const std::string& text) const
    {
        // Exact matches in draw order. An empty result means that the text is not on the screen.
        std::vector<plat::DrawRecord> out;
        for (const auto& r : Texts())
            if (r.text == text)
                out.push_back(r);
        return out;
    }
    bool HasLine(const Stroke& s) const
    {
        const auto lines = Lines();
        // Demands the same ends, the same direction and the same colour.
        return std::find(lines.begin(), lines.end(), s) != lines.end();
    }
    // Lines of a colour drawn inside a rectangle.
    int LinesInside(const RECT& r, COLORREF c) const
    {
        int n = 0;
        // Looks at a stroke's first point only; it may end outside the rectangle and still count.
        for (const Stroke& s : Lines())
            if (s.colour == c && s.x1 >= r.left && s.x1 <= r.right && s.y1 >= r.top && s.y1 <= r.bottom)
                ++n;
        return n;
    }
    int EllipsesAt(const RECT& r) const
    {
        int n = 0;
        // Compares the top left corner, not the size.
        for (const auto& e : OfKind(plat::DrawKind::Ellipse))
            if (e.rect.left == r.left && e.rect.top == r.top)
                ++n;
        return n;
    }

    std::unique_ptr<SimBlock> m_sim;
    CA320SdFuel m_page;
};

TEST_P(SdA320FuelTest, LayoutByteChoosesTheLayoutEveryFrame)
{
    struct Case {
        uint8_t layout;
        bool first;
    };
    // Both ways and back on one placement.
    const Case cases[] = {{0, true}, {1, false}, {0, true}, {255, false}};
    for (const Case& c : cases) {
        // The byte is written with no new Initialise, so the page has to notice the change by
        // itself.
        D().secondLayout = c.layout;
        Draw();
        EXPECT_EQ(Find("FUEL").size(), 1u);
        for (const char* label : {"LEFT", "RIGHT", "CTR", "F-USED", "FOB"})
            EXPECT_EQ(!Find(label).empty(), c.first) << label << " layout " << int(c.layout);
        for (const char* label : {"F.FLOW", "F.USED", "1+2", "FOB   :", "KG/MIN", "45"})
            EXPECT_EQ(!Find(label).empty(), !c.first) << label << " layout " << int(c.layout);
        // The valve circles belong to the first layout. They are looked for at its positions even
        // while the second one is shown, to prove that they are gone.
        EXPECT_EQ(EllipsesAt(m_page.First().GetValve(Layout::kApuValve).GetReportedRect()), c.first ? 1 : 0);
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(EllipsesAt(m_page.First().GetTransferValve(side).GetCircle()), c.first ? 1 : 0);
        // The second layout's APU feed is its arrow.
        EXPECT_EQ(LinesInside(m_page.Second().GetApuArrow().GetStoredRect(), White), c.first ? 0 : 3);
    }
}

TEST_P(SdA320FuelTest, MassUnitFollowsTheUnitByte)
{
    struct Case {
        uint8_t kg, layout;
        const char* unit;
        const char* flowUnit;
    };
    // The first layout has no fuel flow, hence no flow unit to look for.
    const Case cases[] = {{1, 0, "KG", nullptr}, {0, 0, "LB", nullptr}, {1, 1, "KG", "KG/MIN"}, {0, 1, "LB", "LB/MIN"}};
    for (const Case& c : cases) {
        D().unitsKg = c.kg;
        D().secondLayout = c.layout;
        Draw();
        const auto unit = Find(c.unit);
        ASSERT_FALSE(unit.empty()) << c.unit;
        EXPECT_EQ(unit[0].textColour, Cyan);
        EXPECT_TRUE(InFont(unit[0], 160));
        // The match is exact, so KG/MIN does not count as KG. The other unit must not appear
        // anywhere on the page.
        EXPECT_TRUE(Find(c.kg ? "LB" : "KG").empty());
        if (c.flowUnit != nullptr) {
            EXPECT_EQ(Find(c.flowUnit).size(), 1u);
        }
    }
}

TEST_P(SdA320FuelTest, TankStatusFourBoxesTheGreenQuantityInAmber)
{
    struct Case {
        int32_t status;
        bool boxed;
    };
    // Status 4 alone brings the box; 1 and 5 leave the number as it is with status 0.
    const Case cases[] = {{0, false}, {4, true}, {1, false}, {5, false}};
    for (uint8_t layout : {0, 1}) {
        for (const Case& c : cases) {
            D().secondLayout = layout;
            // The centre tank, whose quantity of 1200 is what the test searches for.
            D().tanks[2].status = c.status;
            Draw();
            const auto qty = Find("1200");
            ASSERT_EQ(qty.size(), 1u);
            // Green whatever its status.
            EXPECT_EQ(qty[0].textColour, Green);
            // The box: four amber strokes round the number's cell.
            RECT around = qty[0].rect;
            around.left -= 10;
            around.top -= 10;
            around.right += 10;
            around.bottom += 10;
            EXPECT_EQ(LinesInside(around, Amber), c.boxed ? 4 : 0)
                << "status " << c.status << " layout " << int(layout);
        }
    }
}

TEST_P(SdA320FuelTest, TransferValveFormAndColourByState)
{
    struct Case {
        int32_t state;
        bool horizontal;
        COLORREF colour;
    };
    // States 1 and 2 draw the green horizontal stub and 4 the green vertical one. The remaining
    // values, those outside the range such as -2 and 99 included, draw the amber vertical stub.
    const Case cases[] = {{-2, false, Amber}, {0, false, Amber}, {1, true, Green},  {2, true, Green},
                          {3, false, Amber},  {4, false, Green}, {5, false, Amber}, {99, false, Amber}};
    for (const Case& c : cases) {
        D().outerTransferValves[0] = c.state;
        D().outerTransferValves[1] = c.state;
        Draw();
        for (int side = 0; side < 2; ++side) {
            const A320FuelXfr& x = m_page.First().GetTransferValve(side);
            const RECT shown = c.horizontal ? x.GetHorizontalStub(side) : x.GetVerticalStub(side);
            // The stub of the other form is looked for in both colours, so a stub left over in the
            // wrong colour is caught as well.
            const RECT hidden = c.horizontal ? x.GetVerticalStub(side) : x.GetHorizontalStub(side);
            EXPECT_TRUE(HasLine(StrokeOf(shown, c.colour))) << "state " << c.state << " side " << side;
            EXPECT_FALSE(HasLine(StrokeOf(hidden, Green)) || HasLine(StrokeOf(hidden, Amber))) << c.state;
        }
    }
}

TEST_P(SdA320FuelTest, CrossfeedStubsPerLayout)
{
    struct Case {
        uint8_t layout;
        int32_t code;
        bool shown;
    };
    // The first layout shows them open only; the second hides them shut only.
    const Case cases[] = {{0, 3, true},  {0, 4, false}, {0, 10, false}, {0, 1, false},
                          {1, 4, false}, {1, 3, true},  {1, 10, true},  {1, 0, true}};
    for (const Case& c : cases) {
        D().secondLayout = c.layout;
        D().crossfeed = c.code;
        Draw();
        // The cast to the shared base lets one reference stand for either layout, so the loop
        // below is written once.
        const CA320SdFuelLayout& l =
            c.layout != 0 ? static_cast<const CA320SdFuelLayout&>(m_page.Second()) : m_page.First();
        for (int stub : {Layout::kCrossfeedStubLeft, Layout::kCrossfeedStubRight}) {
            EXPECT_EQ(HasLine(StrokeOf(l.GetLine(stub), Green)), c.shown)
                << "layout " << int(c.layout) << " code " << c.code;
        }
    }
}

TEST_P(SdA320FuelTest, TemperatureStatuses)
{
    struct Case {
        int32_t status;
        uint8_t flash;
        bool drawn;
        COLORREF colour;
        int font;
    };
    // Status 3 pulses: font 160 with the flash byte set and 213 without. Status 5 is tried with
    // the flash byte set and status 4 with it clear, and both stay at 160. Statuses 1, 7 and -1
    // hide the number.
    const Case cases[] = {
        {0, 0, true, Green, 160}, {2, 0, true, Amber, 160}, {4, 0, true, Amber, 160}, {5, 1, true, Amber, 160},
        {6, 0, true, Amber, 160}, {3, 1, true, Green, 160}, {3, 0, true, Green, 213}, {1, 0, false, 0, 0},
        {7, 0, false, 0, 0},      {-1, 0, false, 0, 0},
    };
    for (uint8_t layout : {0, 1}) {
        for (const Case& c : cases) {
            D().secondLayout = layout;
            // No other value on the page reads -23, so a hit can only be this temperature.
            D().temperatures[0] = SdValue{-23.0f, c.status};
            m_sim->Set(BlinkPhase30, c.flash);
            Draw();
            const auto t = Find("-23");
            ASSERT_EQ(t.size(), c.drawn ? 1u : 0u) << "status " << c.status;
            // A hidden number leaves no record to examine.
            if (!c.drawn)
                continue;
            EXPECT_EQ(t[0].textColour, c.colour) << "status " << c.status;
            EXPECT_TRUE(InFont(t[0], c.font)) << "status " << c.status << " flash " << int(c.flash);
        }
    }
}

TEST_P(SdA320FuelTest, PulsingTemperatureMovesWithTheFlashByte)
{
    D().temperatures[4] = SdValue{-30.0f, 3};
    m_sim->Set(BlinkPhase30, uint8_t{0});
    Draw();
    const auto steady = Find("-30");
    m_sim->Set(BlinkPhase30, uint8_t{1});
    Draw();
    const auto pulsed = Find("-30");
    ASSERT_EQ(steady.size(), 1u);
    ASSERT_EQ(pulsed.size(), 1u);
    // The shift is 5 pixels times the scale, rounded to the nearest: 5 at full scale, and 2.5 +
    // 0.5 = 3 at half scale. It is downwards, as y grows towards the bottom of the screen.
    const int s = static_cast<int>(5 * GetParam() + 0.5);
    EXPECT_EQ(pulsed[0].points[0].y - steady[0].points[0].y, s);
}

TEST_P(SdA320FuelTest, CentreTankTemperatureIsNeverShown)
{
    for (uint8_t layout : {0, 1}) {
        D().secondLayout = layout;
        // A status of 0 would show any of the other tank temperatures, so it is the tank and not
        // the status that keeps this one off the screen.
        D().temperatures[2] = SdValue{-44.0f, 0};
        Draw();
        EXPECT_TRUE(Find("-44").empty());
    }
}

TEST_P(SdA320FuelTest, FirstLayoutDegradedFuelOnBoard)
{
    // Status 1 keeps the number green and marks the fault by other means: the label disappears and
    // frame strokes 4 to 7 appear in amber.
    D().fuelOnBoard = SdValue{9870.0f, 1};
    Draw();
    const auto fob = Find("9870");
    ASSERT_EQ(fob.size(), 1u);
    EXPECT_EQ(fob[0].textColour, Green);
    EXPECT_TRUE(Find("FOB").empty());
    for (int i = 4; i < 8; ++i)
        EXPECT_TRUE(HasLine(StrokeOf(m_page.First().GetFobFrame(i), Amber))) << i;

    D().fuelOnBoard.status = 0;
    Draw();
    EXPECT_EQ(Find("FOB").size(), 1u);
    // Strokes 0 to 3 form the normal white frame. The amber ones, four places on, must have gone
    // in the same frame.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(HasLine(StrokeOf(m_page.First().GetFobFrame(i), White))) << i;
        EXPECT_FALSE(HasLine(StrokeOf(m_page.First().GetFobFrame(i + 4), Amber))) << i;
    }
}

TEST_P(SdA320FuelTest, SecondLayoutFuelFlowAndApuArrow)
{
    D().secondLayout = 1;
    struct Case {
        int32_t apuValve, flowStatus;
        COLORREF arrow;
        bool number;
    };
    // The valve field decides the arrow's colour, green for 0 and white for 1. The flow status
    // decides the number, which both 1 and 2 hide while the label stays.
    const Case cases[] = {{0, 0, Green, true}, {1, 0, White, true}, {1, 1, White, false}, {0, 2, Green, false}};
    for (const Case& c : cases) {
        D().apuLpValveClosed = c.apuValve;
        D().fuelFlowStatus = c.flowStatus;
        Draw();
        // The arrow consists of three strokes, all in the one colour.
        EXPECT_EQ(LinesInside(m_page.Second().GetApuArrow().GetStoredRect(), c.arrow), 3);
        EXPECT_EQ(Find("45").size(), c.number ? 1u : 0u);
        EXPECT_EQ(Find("F.FLOW").size(), 1u);
    }
}

TEST_P(SdA320FuelTest, FirstLayoutLinesFollowPumpsAndApuFeed)
{
    const CA320SdFuelLayout& l = m_page.First();
    D().pumps[Layout::kC2] = 11; // low pressure: no stub
    // With the valve field at 0 and pumps[6] at 1 the APU line is green. SetUp leaves the field at
    // 1, so both have to be set here.
    D().apuLpValveClosed = 0;
    D().pumps[6] = 1;
    // Only the second engine's valve is made abnormal, so the first engine's line has to stay
    // green beside the amber one.
    D().lpValveNormal[1] = 0;
    Draw();
    EXPECT_TRUE(HasLine(StrokeOf(l.GetLine(Layout::PumpStub(Layout::kC1)), Green)));
    EXPECT_FALSE(HasLine(StrokeOf(l.GetLine(Layout::PumpStub(Layout::kC2)), Green)));
    EXPECT_TRUE(HasLine(StrokeOf(l.GetLine(Layout::kApuUp), Green)));
    EXPECT_TRUE(HasLine(StrokeOf(l.GetLine(Layout::kEngine1Line), Green)));
    EXPECT_TRUE(HasLine(StrokeOf(l.GetLine(Layout::kEngine2Line), Amber)));
    // The APU line needs both the valve open and the APU feed.
    D().pumps[6] = 4;
    Draw();
    EXPECT_TRUE(HasLine(StrokeOf(l.GetLine(Layout::kApuUp), Amber)));
}

// Every page test runs at full and at half scale. The positions come from the layouts, so they
// adapt by themselves.
INSTANTIATE_TEST_SUITE_P(Scales, SdA320FuelTest, ::testing::Values(1.0, 0.5));

} // namespace
