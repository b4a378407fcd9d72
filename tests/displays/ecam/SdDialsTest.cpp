/*
 * Tests the round gauges of the display, from the plain Dial geometry up to the SemiCircle,
 * TwinDial, DisplayDial, BasicDial and CenterDash items. Each test configures and places an item,
 * clears the recorder with Restart, draws, and compares the recorded strokes, arcs and texts.
 * Boxes are chosen so that centre and radius are round numbers and most expected end points can be
 * worked out by hand. Comparing whole stroke lists also fixes the drawing order and rules out
 * extra lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cockpit/Dial.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "displays/ecam/sd_items/SemiCircle.h"
#include "foundation/TextFunctions.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

// The maximum goes before the minimum, both here and in DialRecord; swapping them gives a reversed
// range, which changes the span without any error.
Dial MakeDial(int cx, int cy, int radius, double max, double min, double start)
{
    Dial d;
    d.Init(DialRecord{cx, cy, radius, 0, max, min, 0.0, start});
    return d;
}

POINT At(const Dial& d, double value)
{
    // The start value lies far off any rim used here, so a call that leaves the point untouched
    // shows up as a mismatch.
    POINT p{-999, -999};
    d.ValueToRimPoint(value, &p);
    return p;
}

TEST(DialGeometry, ValuesLandOnTheRim)
{
    struct Case {
        double max, min, value;
        int x, y;
    };
    // The angle is start + 360 * value / span, clockwise from straight up. With start 270 (left)
    // and span 1, a value of 0.5 gives 270 + 180 = 450, which is 90, straight right. The value is
    // first held between 0 and the span.
    const Case cases[] = {
        {1, 0, 0.5, 300, 200},   // a quarter past the left end: straight right
        {1, 0, 0.0, 100, 200},   // the start angle
        {1, 0, 0.25, 200, 100},  // straight up
        {1, 0, 1.0, 100, 200},   // a whole turn comes back to the start
        {1, 0, 2.0, 100, 200},   // held at 1.0
        {1, 0, -3.0, 100, 200},  // held at 0
        {0, 0, 0.05, 300, 200},  // empty range: span 0.1, half a turn
        {5, 10, 0.05, 300, 200}, // reversed range: span 0.1 as well
        {20, 10, 5.0, 300, 200}, // the minimum is not subtracted
    };
    for (const Case& c : cases) {
        const Dial d = MakeDial(200, 200, 100, c.max, c.min, 270);
        const POINT p = At(d, c.value);
        EXPECT_EQ(p.x, c.x) << c.max << " " << c.min << " " << c.value;
        EXPECT_EQ(p.y, c.y) << c.max << " " << c.min << " " << c.value;
    }
    EXPECT_DOUBLE_EQ(MakeDial(0, 0, 1, 0, 0, 0).GetSpan(), 0.1);
}

TEST(DialGeometry, DisabledDialLeavesThePoint)
{
    // A dial without Init is disabled and must not write the output point, so a caller has to give
    // the point a sensible value beforehand.
    Dial d;
    POINT p{7, 9};
    d.ValueToPoint(0.5, &p, 50);
    EXPECT_FALSE(d.IsEnabled());
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 9);
}

using DialCanvasTest = SdItemsTest;

TEST_F(DialCanvasTest, NeedleTurnsRedPastTheSpan)
{
    // Minimum 10, maximum 20: the span is 10, and the needle is compared with it.
    const Dial d = MakeDial(200, 200, 100, 20, 10, 270);
    struct Case {
        double value;
        COLORREF colour;
    };
    // A value equal to the span is still green; only beyond it does the needle turn red. The tip
    // comes from the same held value, so at 10.001 the needle stays at the end of the scale.
    for (const Case& c : {Case{10.0, Green}, Case{10.001, Red}, Case{0.0, Green}}) {
        Restart();
        m_canvas.DrawDialNeedle(c.value, d);
        const POINT tip = At(d, c.value);
        ASSERT_EQ(Lines().size(), 1u) << c.value;
        EXPECT_EQ(Lines()[0], (Stroke{200, 200, tip.x, tip.y, c.colour})) << c.value;
    }
    Restart();
    // 2.5 of a span of 10 is a quarter turn on from the left, so the needle points straight up.
    m_canvas.DrawDialNeedle(2.5f, d);
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{200, 200, 200, 100, Green}}));
}

TEST_F(DialCanvasTest, TicksMarksAndColouredNeedles)
{
    const Dial d = MakeDial(200, 200, 100, 1, 0, 270);
    // The first two numbers are a pixel position and the third the dial value; 0.25 points
    // straight up, so the expected x stays at 200.
    const DialValueRecord r{10, 20, 0.25};
    // The tick runs between radii 50 and 90, hence y from 150 to 110. The marks run from radius 80
    // out to the rim at 100 and are green unless a colour is given.
    m_canvas.DrawDialTick(r, d, 50, 90, 3, Amber);
    m_canvas.DrawDialMark(r, d, 80, 1);
    m_canvas.DrawDialMark(r, d, 80, 1, Red);
    // This needle starts at the record's own position (10, 20) and not at the dial's centre,
    // though its tip is still on the rim.
    m_canvas.DrawDialNeedleInColour(r, d, White);
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{200, 150, 200, 110, Amber},
                                            {200, 120, 200, 100, Green},
                                            {200, 120, 200, 100, Red},
                                            {10, 20, 200, 100, White}}));
    POINT a{}, b{};
    BaseDisplay::GetDialTickPoints(DialValueRecord{0, 0, 0.5}, d, 10, 20, &a, &b);
    EXPECT_EQ(a.x, 210);
    EXPECT_EQ(b.x, 220);
    EXPECT_EQ(a.y, 200);
}

// ---- SemiCircle ------------------------------------------------------------------

class SemiCircleTest : public SdItemsTest {
protected:
    // Radius 40 about (100, 100).
    void Build(SemiCircle& g, const SemiCircleRecord& r = SemiCircleRecord{})
    {
        g.Setup(r);
        PlacePixels(g, 60, 60, 140, 140);
        Restart();
    }
    std::vector<Stroke> Needles() const
    {
        // Only strokes starting at the centre count as needles, so other lines of the gauge do not
        // disturb the comparison.
        std::vector<Stroke> out;
        for (const Stroke& s : Lines())
            if (s.x1 == 100 && s.y1 == 100)
                out.push_back(s);
        return out;
    }
};

TEST_F(SemiCircleTest, NeedleAndReadoutByValue)
{
    struct Case {
        float value;
        int x, y;
        const char* readout;
    };
    // The half circle runs from left through the top to right, so 50 of 100 points straight up.
    // For 120, needle and readout are both held at 100.
    const Case cases[] = {
        {0.0f, 60, 100, "0"}, {50.0f, 100, 60, "50"}, {100.0f, 140, 100, "100"}, {120.0f, 140, 100, "100"}};
    for (const Case& c : cases) {
        SemiCircle g;
        Build(g);
        g.Draw(c.value, 0, 0.0, 100.0);
        EXPECT_EQ(Needles(), (std::vector<Stroke>{{100, 100, c.x, c.y, Green}})) << c.value;
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0].text, c.readout);
        const auto arcs = OfKind(plat::DrawKind::Arc);
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_EQ(arcs[0].penColour, White);
    }
}

TEST_F(SemiCircleTest, UnclampedReadoutButTheNeedleStopsAtTheEnd)
{
    SemiCircle g;
    Build(g);
    // Here the limit applies to the needle alone, and the readout keeps the real value.
    g.DrawUnclamped(120.0f, 0);
    EXPECT_EQ(Needles(), (std::vector<Stroke>{{100, 100, 140, 100, Green}}));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "120");
}

TEST_F(SemiCircleTest, StatusesAndRedArc)
{
    struct Case {
        int status;
        bool needle;
        size_t texts;
    };
    // Status 5 drops the needle but keeps one text, status 1 drops both, and status 4 keeps both.
    // In all three the arc turns amber.
    for (const Case& c : {Case{5, false, 1}, Case{1, false, 0}, Case{4, true, 1}}) {
        SemiCircle g;
        Build(g);
        g.Draw(40.0f, c.status, 0.0, 100.0);
        EXPECT_EQ(Needles().size(), c.needle ? 1u : 0u) << c.status;
        EXPECT_EQ(Texts().size(), c.texts) << c.status;
        EXPECT_EQ(OfKind(plat::DrawKind::Arc)[0].penColour, Amber) << c.status;
    }
    // A red range only 0.5 wide adds no second arc, while one of 20 does. The 11 in the check
    // below merely separates these two cases and is not the gauge's own limit.
    for (double redEnd : {10.5, 30.0}) {
        SemiCircleRecord r;
        r.redStart = 10.0;
        r.redEnd = redEnd;
        SemiCircle g;
        Build(g, r);
        g.Draw(40.0f, 0, 0.0, 100.0);
        EXPECT_EQ(OfKind(plat::DrawKind::Arc).size(), redEnd > 11 ? 2u : 1u) << redEnd;
    }
}

TEST_F(SemiCircleTest, TickNeedleCrossesTheRim)
{
    SemiCircleRecord r;
    r.tickNeedle = 1;
    SemiCircle g;
    Build(g, r);
    g.Draw(50.0f, 0, 0.0, 100.0);
    // Radius 40 +- 6 straight up.
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{100, 54, 100, 66, Green}}));
    // A status that hides the ordinary needle must hide this short form too.
    Restart();
    g.Draw(50.0f, 5, 0.0, 100.0);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(SemiCircleTest, TwinDialPlacesItsGauges)
{
    TwinDial t;
    Place(t, 50, 40, 10, 20); // 400 x 320 pixels at (80, 160)
    TwinDialRecord r;
    // The centre percentages are taken of the 800-pixel canvas, not of the 400-pixel box. 25 gives
    // 200, less half the gauge width of 160 leaves 120, and the box's left edge of 80 is added; 75
    // gives 520 in the same way.
    r.leftCentreX = 25;
    r.rightCentreX = 75;
    CopyText(r.title, "OIL", sizeof(r.title));
    CopyText(r.unit, "PSI", sizeof(r.unit));
    t.Initialise(r);
    EXPECT_EQ(t.Left().GetStoredRect().left, 80 + 120);
    EXPECT_EQ(t.Right().GetStoredRect().left, 80 + 520);
    EXPECT_EQ(t.Left().GetStoredRect().top, 160);
    EXPECT_EQ(t.Left().GetWidthPixels(), 160);
    Restart();
    t.Draw(TwinDialValues{30.0f, 0, 130.0f, 0});
    const auto texts = Texts();
    // The texts come in the order title, unit, left readout, right readout, and the indexes below
    // rely on it.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "OIL");
    EXPECT_EQ(texts[1].textColour, Cyan);
    EXPECT_EQ(texts[3].text, "130");
}

// ---- DisplayDial -----------------------------------------------------------------

TEST_F(SdItemsTest, DisplayDialAnglesAndTicks)
{
    DisplayDial d;
    PlacePixels(d, 100, 100, 200, 200); // radius 50 about (150, 150)
    // Type 3 starts at -20 degrees and sweeps 180 downwards, so 5000 of 10000 gives -20 - 90 =
    // -110. 20000 is held at the end of the scale, at -200.
    d.Setup(3, 0, 10000);
    EXPECT_DOUBLE_EQ(d.NeedleAngle(5000), -110.0);
    EXPECT_DOUBLE_EQ(d.NeedleAngle(20000), -200.0);

    // The flag chooses the side of the rim: false puts the tick's far end outside at radius 55,
    // true inside at 45. The end called outer lies on the rim in both cases.
    d.AddTick(5000, false, 10, White);
    d.AddTick(5000, true, 10, White);
    POINT outer{}, inner{};
    d.GetTickPoints(0, &outer, &inner);
    EXPECT_EQ(inner.x, PolarDegreesPoint(150, 150, 55, -110).x);
    EXPECT_EQ(inner.y, PolarDegreesPoint(150, 150, 55, -110).y);
    EXPECT_EQ(outer.x, PolarDegreesPoint(150, 150, 50, -110).x);
    d.GetTickPoints(1, &outer, &inner);
    EXPECT_EQ(inner.x, PolarDegreesPoint(150, 150, 45, -110).x);

    // With the two ticks above this makes eleven, one more than the dial keeps; the extra one is
    // ignored and the count stays at 10.
    for (int i = 0; i < 9; ++i)
        d.AddTick(1000.0 * i, true, 10, Green);
    EXPECT_EQ(d.GetTickCount(), 10);
    Restart();
    d.Draw(DisplayDialValue{2500, White, Green});
    // One needle and ten ticks; the eleventh was dropped.
    EXPECT_EQ(Lines().size(), 11u);
}

TEST_F(SdItemsTest, DisplayDialTypesNeedleHeadAndLinks)
{
    struct Case {
        int type;
        double first, second, start, sweep;
    };
    // Angles fall as the value rises, so the middle of the scale is start - sweep / 2. The
    // needle's sweep is separate from the arc's ends: type 2 has ends at 90 and -10 but sweeps
    // 260, which puts the value 50 at -40.
    const Case cases[] = {{0, 90, -90, 90, 180},   {1, 120, -120, -120, 120},   {2, 90, -10, 90, 260},
                          {3, 160, -20, -20, 180}, {4, 179.9, -0.1, -0.1, 180}, {5, 170, -90, -90, 80}};
    for (const Case& c : cases) {
        DisplayDial d;
        PlacePixels(d, 100, 100, 200, 200);
        d.Setup(c.type, 0, 100);
        EXPECT_EQ(d.GetFirstEnd().x, PolarDegreesPoint(150, 150, 50, c.first).x) << c.type;
        EXPECT_EQ(d.GetSecondEnd().y, PolarDegreesPoint(150, 150, 50, c.second).y) << c.type;
        EXPECT_DOUBLE_EQ(d.NeedleAngle(50), c.start - c.sweep / 2) << c.type;
    }

    DisplayDial d;
    PlacePixels(d, 100, 100, 200, 200);
    d.Setup(0, 0, 100);
    d.SetNeedleHead(20); // head radius 40
    d.AddTick(0, true, 20, Amber);
    // The last argument is the index of the tick to link to. It adds a stroke from this tick's
    // inner end to that of tick 0, so tick 0 has to exist already.
    d.AddTickLinked(100, true, 20, Amber, 0);
    Restart();
    d.DrawToValue(DisplayDialValue{50, White, Green});
    // On type 0 the value 50 lies at 90 - 90 = 0 degrees. The head's two strokes run from the tip
    // back to radius 40, 10 degrees to either side.
    const POINT tip = PolarDegreesPoint(150, 150, 50, 0);
    const POINT h1 = PolarDegreesPoint(150, 150, 40, 10);
    const POINT h2 = PolarDegreesPoint(150, 150, 40, -10);
    POINT o0{}, i0{}, o1{}, i1{};
    d.GetTickPoints(0, &o0, &i0);
    d.GetTickPoints(1, &o1, &i1);
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{o0.x, o0.y, i0.x, i0.y, Amber},
                                            {o1.x, o1.y, i1.x, i1.y, Amber},
                                            {i1.x, i1.y, i0.x, i0.y, Amber},
                                            {150, 150, tip.x, tip.y, Green},
                                            {tip.x, tip.y, h1.x, h1.y, Green},
                                            {tip.x, tip.y, h2.x, h2.y, Green}}));
    // DrawToValue ends its arc at the needle, so the arc's second point must be the tip itself.
    const auto arcs = OfKind(plat::DrawKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].points[1].x, tip.x);
    EXPECT_EQ(arcs[0].penColour, Green);
}

// ---- BasicDial -------------------------------------------------------------------

BasicDialDefinition OilDefinition()
{
    BasicDialDefinition d;
    d.dial.maximum = 360;
    d.dial.minimum = 0;
    d.dial.startAngle = 0;
    d.arcStart = 0;
    // A range of 360 over an arc of 180 degrees gives 360 / 180 = 2, and values are divided by
    // this before they go on the dial.
    d.arcEnd = 180; // scale factor 2
    d.upperLimit = 100;
    d.lowerLimit = 0;
    d.needleLine = 1;
    d.showInvalid = 1;
    CopyText(d.label1, "0", 4);
    CopyText(d.label2, "100", 4);
    return d;
}

TEST_F(SdItemsTest, BasicDialValueStaysVisibleWhenHigh)
{
    BasicDialDefinition def = OilDefinition();
    def.valueHigh = 1;
    BasicDial dial;
    dial.SetScale(def);
    PlacePixels(dial, 100, 100, 300, 300);
    Restart();
    dial.Draw(BasicDialValue{0, 0, 45.0f, 0});
    // The box is blanked before the digits go in.
    int fill = -1, text = -1, i = 0;
    // Walks through the records in drawing order and notes where the box fill and the digits come.
    // If the fill came later, it would paint over the digits.
    for (const auto& r : m_dc.Records()) {
        if (r.kind == plat::DrawKind::FillRect && r.rect.left == dial.GetValueBox().left)
            fill = i;
        if (r.kind == plat::DrawKind::Text && r.text == "45")
            text = i;
        ++i;
    }
    ASSERT_GE(fill, 0);
    EXPECT_GT(text, fill);
    // Needle from the centre: 45 / 2 on a 360 dial from straight up.
    const POINT tip = At(dial.GetDial(), 22.5);
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{200, 200, tip.x, tip.y, Green}}));
}

TEST_F(SdItemsTest, BasicDialStatuses)
{
    struct Case {
        int status;
        size_t needles;
        const char* text; // nullptr: no digits
        COLORREF textColour;
    };
    // Status 5 keeps the needle here and turns the digits red, whereas on the SemiCircle it hides
    // the needle. Status 1 replaces the digits with a padded xx, and status 6 shows neither needle
    // nor digits.
    const Case cases[] = {
        {0, 1, "45", Green}, {1, 0, "  xx ", Amber}, {4, 1, "45", Amber}, {5, 1, "45", Red}, {6, 0, nullptr, 0}};
    for (const Case& c : cases) {
        BasicDial dial;
        dial.SetScale(OilDefinition());
        PlacePixels(dial, 100, 100, 300, 300);
        Restart();
        dial.Draw(BasicDialValue{0, 0, 45.0f, c.status});
        EXPECT_EQ(Lines().size(), c.needles) << c.status;
        const auto texts = Texts();
        if (c.text == nullptr) {
            EXPECT_TRUE(texts.empty()) << c.status;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.status;
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].textColour, c.textColour) << c.status;
    }
}

TEST_F(SdItemsTest, BasicDialLabelsTicksAndMark)
{
    BasicDialDefinition def = OilDefinition();
    def.showLabels = 1;
    def.showTicks = 1;
    def.showMark = 1;
    // Even with this switched off the dial still draws one needle stroke, which is part of the
    // five lines counted below.
    def.needleLine = 0;
    BasicDial dial;
    dial.SetScale(def);
    dial.SetMarkValue(90);
    PlacePixels(dial, 100, 100, 300, 300);
    Restart();
    dial.DrawInColour(BasicDialValue{0, 0, 45.0f, 0}, Green);
    // Needle stroke, three ticks, the amber mark.
    const auto lines = Lines();
    // The mark is drawn last, after needle and ticks, so it is found at index 4. The texts are the
    // value and then the two labels.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].colour, Amber);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "0");
    EXPECT_EQ(texts[2].text, "100");
    EXPECT_EQ(texts[2].textColour, White);
    Restart();
    // Status 1 must override the green passed in: the arc and the last text drawn both turn amber.
    dial.DrawInColour(BasicDialValue{0, 0, 45.0f, 1}, Green);
    EXPECT_EQ(OfKind(plat::DrawKind::Arc)[0].penColour, Amber);
    EXPECT_EQ(Texts().back().textColour, Amber);
}

// ---- CenterDash ------------------------------------------------------------------

TEST_F(SdItemsTest, CenterDashShowsItsDashesUntilHidden)
{
    CenterDash c;
    PlacePixels(c, 300, 100, 500, 200); // centre (400, 150)
    c.SetTexts("N1", "%");
    Restart();
    c.DrawFrame();
    // The dashes run along the middle height, from 80 pixels either side of the centre out to the
    // edges of the box.
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{320, 150, 300, 150, White}, {480, 150, 500, 150, White}}));
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1].textColour, Cyan);

    c.HideDashes();
    Restart();
    c.DrawFrame();
    EXPECT_TRUE(Lines().empty());

    // Slanting also brings the hidden dashes back. They now mirror each other about x = 400,
    // starting 65 pixels out and ending 80 pixels out, 10 pixels lower. The single text replaces
    // both earlier ones.
    c.SlantDashes();
    c.SetSingleText("OIL");
    Restart();
    c.DrawFrame();
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{335, 160, 320, 170, White}, {465, 160, 480, 170, White}}));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "OIL");
}

// ---- Half scale ------------------------------------------------------------------

TEST_F(SdItemsTest, DialsAtHalfScale)
{
    // Radius 20 about (50, 50) on the 400-pixel square.
    SemiCircle g;
    g.Setup(SemiCircleRecord{});
    // The percentages now refer to 400 pixels: a size of 10 gives 40 pixels and a position of 7.5
    // gives 30, so the box runs from 30 to 70.
    Place(g, 10, 10, 7.5, 7.5, 0.5);
    CenterDash c;
    Place(c, 50, 25, 75, 25, 0.5); // (300, 100) to (500, 200), centre (400, 150)
    Restart();
    g.Draw(50.0f, 0, 0.0, 100.0);
    EXPECT_EQ(Lines()[0], (Stroke{50, 50, 50, 30, Green}));
    const RECT hub = OfKind(plat::DrawKind::FillRect)[0].rect;
    // The hub's fill starts 15 pixels left of the centre and 9 above it.
    EXPECT_EQ(hub.left, 35);
    EXPECT_EQ(hub.top, 41);
    Restart();
    c.DrawFrame();
    // The outer ends stay on the box's edges, while the gap round the centre shrinks with the
    // scale from 80 to 40 pixels. The dashes are therefore longer here than at full scale, 60
    // pixels against 20.
    EXPECT_EQ(Lines(), (std::vector<Stroke>{{360, 150, 300, 150, White}, {440, 150, 500, 150, White}}));
}

} // namespace
