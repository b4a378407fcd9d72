/*
 * Checks the N1 gauge, DisplayN1Data, in its A320 and generic forms, and EwdCenter, which writes
 * the labels between the gauges. The style or layout is chosen before the item is placed; a record
 * then goes through DrawA320() or Draw(), and the recorded strokes, circles, arcs and texts are
 * examined. N1() builds a record with an amber limit of 95, so the value of 60 used in the needle
 * tests stays green. The limits for the command circle and the transient band are tested from both
 * sides.
 */
#include <gtest/gtest.h>

#include <limits>

#include "displays/ecam/ewd/DisplayN1Data.h"
#include "displays/ecam/ewd/EwdCenter.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

class EwdN1GaugeTest : public SdItemsTest {
protected:
    int LinesIn(COLORREF colour) const
    {
        int n = 0;
        for (const Stroke& s : Lines())
            n += s.colour == colour;
        return n;
    }
    static N1GaugeRecord N1(float n1, double command = 0.0, double transient = 0.0, uint8_t epr = 0)
    {
        N1GaugeRecord r;
        r.n1 = n1;
        r.command = command;
        r.amberLimit = 95.0;
        r.transient = transient;
        r.eprEngine = epr;
        return r;
    }
    void PlaceA320(DisplayN1Data& g)
    {
        g.SetA320Style();
        Place(g, 20, 20, 2, 5);
    }
};

TEST_F(EwdN1GaugeTest, ValueToDialAngle)
{
    DisplayN1Data g;
    // The scale is 1.875 degrees per percent starting at -150: 100 gives -150 + 187.5 = 37.5. At
    // 500 the formula would reach 787.5, but the angle is held at 210, one full turn from the
    // start.
    for (auto [n1, angle] : {std::pair{0.0, -150.0}, {100.0, 37.5}, {110.0, 56.25}, {500.0, 210.0}})
        EXPECT_NEAR(g.DialAngle(n1), angle, 1e-9) << n1;
}

TEST_F(EwdN1GaugeTest, ReadoutDigitsLineUpOnTheRight)
{
    struct Case {
        float n1;
        int digit;
        const char* text;
    };
    // The value is truncated, so 99.9 reads "99". Digit positions count from the left: three
    // digits start at position 0, two at 1 and one at 2, which keeps the units in the same column.
    for (const Case& c : {Case{9.9f, 2, "9"}, Case{99.9f, 1, "99"}, Case{100.0f, 0, "100"}}) {
        DisplayN1Data g;
        PlaceA320(g);
        Restart();
        g.DrawA320(N1(c.n1));
        bool found = false;
        for (const auto& t : Texts())
            if (t.text == c.text) {
                found = true;
                // A text is recorded either with a start point or with a rectangle, so the left
                // edge is taken from whichever it has.
                EXPECT_EQ(t.points.empty() ? t.rect.left : t.points[0].x, g.GetDigitX(c.digit)) << c.n1;
            }
        EXPECT_TRUE(found) << c.n1;
    }
    // The digit position must also give a value that is not negative on a gauge that was never
    // placed.
    EXPECT_GT(DisplayN1Data().GetDigitX(1), -1);
}

TEST_F(EwdN1GaugeTest, TransientBandCommandCircleAndBox)
{
    struct Case {
        double command;
        double transient;
        uint8_t epr;
        bool circle;
        bool band;
        bool box;
    };
    // A command of exactly 20 already draws the circle. A transient of 4.9 is too small for a
    // band, while 6 in either direction draws one. The last row is an EPR engine, where the
    // readout box is left out.
    const Case cases[] = {
        {19.9, 0.0, 0, false, false, true}, {20.0, 0.0, 0, true, false, true}, {0.0, 4.9, 0, false, false, true},
        {0.0, -6.0, 0, false, true, true},  {0.0, 6.0, 1, false, true, false},
    };
    for (const Case& c : cases) {
        DisplayN1Data g;
        PlaceA320(g);
        Restart();
        g.DrawA320(N1(60.0f, c.command, c.transient, c.epr));
        EXPECT_EQ(!OfKind(plat::DrawKind::Ellipse).empty(), c.circle) << c.command;
        // The needle is the one green stroke without a band; the band adds fifteen.
        EXPECT_EQ(LinesIn(Green), c.band ? 16 : 1) << c.transient;
        // The tick at 4 and, with the box, its four sides.
        EXPECT_EQ(LinesIn(White) + 4 * int(OfKind(plat::DrawKind::Rect).size()), c.box ? 5 : 1) << int(c.epr);
    }
}

TEST_F(EwdN1GaugeTest, NegativeTransientBandLiesBelowN1)
{
    DisplayN1Data g;
    PlaceA320(g);
    Restart();
    // On the scale tested above, 60 lies at -37.5 degrees. Six below is 54 at -48.75, further
    // left, and six above is 66 at -26.25.
    g.DrawA320(N1(60.0f, 0.0, -6.0));
    // N1 60 is left of 12 o'clock; a band below it reaches further left.
    const POINT c = g.GetCentre();
    int leftmost = c.x;
    for (const Stroke& s : Lines())
        if (s.colour == Green && s.x1 == c.x && s.y1 == c.y)
            leftmost = std::min<int>(leftmost, s.x2);
    DisplayN1Data h;
    PlaceA320(h);
    Restart();
    // The second gauge has the same placement, so the first one's centre also picks out its
    // strokes.
    h.DrawA320(N1(60.0f, 0.0, 6.0));
    int leftmostUp = c.x;
    for (const Stroke& s : Lines())
        if (s.colour == Green && s.x1 == c.x && s.y1 == c.y)
            leftmostUp = std::min<int>(leftmostUp, s.x2);
    EXPECT_LT(leftmost, leftmostUp);
}

TEST_F(EwdN1GaugeTest, NonFiniteN1DrawsTheInvalidForm)
{
    DisplayN1Data g;
    PlaceA320(g);
    Restart();
    // The A320 form drops needle, tick and readout and leaves a single amber arc; the infinite
    // command must not add a circle or line either.
    g.DrawA320(N1(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(Lines().empty());
    const auto arcs = OfKind(plat::DrawKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].penColour, Amber);

    // The generic form shows its invalid readout and keeps the needle at the start.
    DisplayN1Data generic;
    Place(generic, 20, 20, 2, 5);
    Restart();
    generic.Draw(N1(std::numeric_limits<float>::infinity()));
    bool xx = false;
    for (const auto& t : Texts())
        xx |= t.text == "  XX ";
    EXPECT_TRUE(xx);
}

TEST_F(EwdN1GaugeTest, CentreLabelForms)
{
    struct Case {
        bool epr;
        bool withN2;
        std::vector<std::string> texts;
        int leaders;
    };
    // DrawWithN2() makes a difference in the EPR layout alone, where it adds the N2 label and two
    // leader lines. The N1 layout already has both, so its two rows are equal. The texts are
    // compared in drawing order.
    const Case cases[] = {
        {false, false, {"N1", "%", "EGT", "C", "N2", "%", "FF", "kg/hr"}, 4},
        {true, false, {"EPR", "EGT", "C", "N1", "%"}, 0},
        {true, true, {"EPR", "EGT", "C", "N1", "%", "N2", "%"}, 2},
        {false, true, {"N1", "%", "EGT", "C", "N2", "%", "FF", "kg/hr"}, 4},
    };
    for (const Case& c : cases) {
        EwdCenter centre;
        if (c.epr)
            centre.SetEprLayout();
        Place(centre, 100, 100, -20, 0);
        Restart();
        if (c.withN2)
            centre.DrawWithN2();
        else
            centre.DrawFrame();
        std::vector<std::string> got;
        for (const auto& t : Texts())
            got.push_back(t.text);
        EXPECT_EQ(got, c.texts) << c.epr << c.withN2;
        EXPECT_EQ(LinesIn(White), c.leaders) << c.epr << c.withN2;
        // The EPR form's degree sign is a drawn ring before its "C".
        EXPECT_EQ(OfKind(plat::DrawKind::Ellipse).size(), c.epr ? 1u : 0u);
    }
}

} // namespace
