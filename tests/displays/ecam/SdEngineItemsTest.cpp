/*
 * Checks the engine page's items: the EPR dial with its needle, marks and legends, the N2 and N3
 * values, and the fuel numbers. The dial first maps an EPR to a dial value and then turns that
 * into a point, so the tests check the mapping alone and afterwards use it to compute the expected
 * needle ends. Items are placed and drawn on a recorded canvas, and the results are sorted by
 * colour, text or drawing kind.
 */
#include <gtest/gtest.h>

#include <string>

#include "displays/ecam/sd_items/EngineValueItems.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

TEST(EprMapping, FoldsTheLowRange)
{
    struct Case {
        double epr, dial;
    };
    for (const Case& c : {Case{1.4, 0.8}, Case{1.0, 0.3}, Case{2.5, 1.3}, Case{1.9, 1.3}, Case{1.15, 0.5},
                          Case{1.2, 0.6}, Case{0.5, 0.1}})
        EXPECT_NEAR(DisplayEpr::MapEpr(c.epr), c.dial, 1e-9) << c.epr;
}

class EngineItemsTest : public SdItemsTest {
protected:
    // 23.75 percent of the 800 pixel canvas is 190. Restart follows the placement so that the
    // records begin with the item's drawing.
    void PlaceEpr(DisplayEpr& e, double scale = 1.0)
    {
        // 190 x 190 pixels at full scale: radius 100.
        Place(e, 23.75, 23.75, 10, 10, scale);
        Restart();
    }
    // Keeps drawing order, which lets a test address a mark by its position in the result.
    std::vector<Stroke> InColour(COLORREF c) const
    {
        std::vector<Stroke> out;
        for (const Stroke& s : Lines())
            if (s.colour == c)
                out.push_back(s);
        return out;
    }
    std::vector<std::string> TextList() const
    {
        std::vector<std::string> out;
        for (const auto& t : Texts())
            out.push_back(t.text);
        return out;
    }
};

TEST_F(EngineItemsTest, EprNeedleAndReadout)
{
    struct Case {
        float epr;
        double needleAs;
        const char* readout;
    };
    // Needle and readout have separate limits: at 2.5 the needle rests at 1.9 while the text still
    // says 2.500. The readout is rounded, 1.23456 to 1.235, and at 12.5 it gives up a decimal to
    // stay five characters long.
    const Case cases[] = {
        {1.4f, 1.4, "1.400"}, {2.5f, 1.9, "2.500"}, {1.23456f, 1.23456, "1.235"}, {12.5f, 1.9, "12.50"}};
    for (double scale : {1.0, 0.5}) {
        for (const Case& c : cases) {
            DisplayEpr e;
            PlaceEpr(e, scale);
            EprDialRecord r;
            r.epr = c.epr;
            // A target above 9 is not drawn, so 10.0 keeps that mark out of the picture.
            r.target = 10.0;
            e.Draw(r);
            POINT tip{};
            e.GetDial().ValueToRimPoint(DisplayEpr::MapEpr(c.needleAs), &tip);
            const POINT centre = e.GetCentre();
            const auto green = InColour(Green);
            // The needle must be the one green stroke, running from the centre to the rim.
            ASSERT_EQ(green.size(), 1u) << c.epr;
            EXPECT_EQ(green[0], (Stroke{centre.x, centre.y, tip.x, tip.y, Green})) << c.epr;
            EXPECT_EQ(TextList()[0], c.readout);
        }
    }
    // 1.4 lies one degree right of straight up.
    DisplayEpr e;
    PlaceEpr(e);
    POINT tip{};
    e.GetDial().ValueToRimPoint(0.8, &tip);
    // With a radius of 100 one degree is about 1.7 pixels sideways, which ends up as one whole
    // pixel.
    EXPECT_EQ(tip.x, e.GetCentre().x + 1);
}

TEST_F(EngineItemsTest, EprMaximumMarkAndTarget)
{
    struct Case {
        double maximum;
        bool mark;
    };
    // Both ends of the range from 1.2 to 2.0 are included. The needle is green at 1.3, so an amber
    // stroke can be taken as the maximum mark.
    for (const Case& c : {Case{1.2, true}, Case{2.0, true}, Case{1.19, false}, Case{2.01, false}}) {
        DisplayEpr e;
        PlaceEpr(e);
        EprDialRecord r;
        r.epr = 1.3f;
        r.maximum = c.maximum;
        r.target = 10.0;
        e.Draw(r);
        EXPECT_EQ(InColour(Amber).size(), c.mark ? 1u : 0u) << c.maximum;
    }
    struct Target {
        double target;
        int status;
        bool drawn;
    };
    // The circle is drawn for 9.0 but not for 9.01, not for a zero target, and not with status 4
    // even when the target is in range.
    for (const Target& t :
         {Target{9.0, 0, true}, Target{9.01, 0, false}, Target{1.5, 4, false}, Target{0.0, 0, false}}) {
        DisplayEpr e;
        PlaceEpr(e);
        EprDialRecord r;
        r.epr = 1.3f;
        r.target = t.target;
        r.status = t.status;
        e.Draw(r);
        EXPECT_EQ(OfKind(plat::DrawKind::Ellipse).size(), t.drawn ? 1u : 0u) << t.target;
        // Both forms draw the same record; without Restart the circle of the first would be
        // counted again for the second.
        Restart();
        e.DrawA320(r);
        EXPECT_EQ(OfKind(plat::DrawKind::Ellipse).size(), t.drawn ? 1u : 0u) << t.target;
    }
}

TEST_F(EngineItemsTest, EprFailedForms)
{
    DisplayEpr e;
    PlaceEpr(e);
    EprDialRecord r;
    r.epr = 1.3f;
    r.status = 4;
    r.available = 1;
    r.reverserDeployed = 1;
    // Status 4 in this form leaves no strokes, and neither AVAIL nor REV appears although both
    // flags are set.
    e.DrawA320(r);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(TextList(), (std::vector<std::string>{" XX  ", "XX"}));
    EXPECT_EQ(OfKind(plat::DrawKind::Arc)[0].penColour, Amber);

    Restart();
    // The record is reused, so the available flag set earlier still applies and explains the AVAIL
    // text. The maximum of 1.5 is within range but is suppressed by status 1.
    r.status = 1;
    r.maximum = 1.5;
    e.Draw(r);
    // No ticks, needle or mark: only the amber readout box; the five-space
    // readout, amber labels and "AVAIL".
    EXPECT_TRUE(InColour(Green).empty());
    EXPECT_EQ(InColour(Amber).size(), 4u);
    EXPECT_EQ(TextList(), (std::vector<std::string>{"     ", "1.4", "1.8", "AVAIL"}));
    EXPECT_EQ(Texts()[1].textColour, Amber);

    Restart();
    r.status = 4;
    e.Draw(r);
    EXPECT_EQ(TextList()[0], " XX  ");
    EXPECT_EQ(InColour(Green).size(), 1u);  // the needle
    // Four strokes for the box, six ticks and one mark make 11. Unlike status 1, status 4 keeps
    // the needle.
    EXPECT_EQ(InColour(Amber).size(), 11u); // box, six ticks and the maximum mark
}

TEST_F(EngineItemsTest, ReverserLegend)
{
    struct Case {
        uint8_t unlocked, deployed;
        COLORREF colour; // 0: no legend
    };
    // Deployed decides first: with it set the legend is green even if the unlocked flag is clear.
    // Unlocked alone gives amber.
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, Amber}, Case{1, 1, Green}, Case{0, 1, Green}}) {
        DisplayEpr e;
        PlaceEpr(e);
        EprDialRecord r;
        r.epr = 1.3f;
        r.target = 10.0;
        r.reverserUnlocked = c.unlocked;
        r.reverserDeployed = c.deployed;
        e.DrawA320(r);
        const auto texts = Texts();
        if (c.colour == 0) {
            EXPECT_NE(texts.back().text, "REV");
            continue;
        }
        // The legend is the last text drawn, so the end of the list is where it must be.
        EXPECT_EQ(texts.back().text, "REV");
        EXPECT_EQ(texts.back().textColour, c.colour);
    }
}

TEST_F(EngineItemsTest, EprTransientBandIsClamped)
{
    struct Case {
        float epr;
        double transient;
        size_t marks;
    };
    // The band runs from the EPR to the EPR plus the transient and ends at 1.6 at most: 1.55 + 0.2
    // = 1.75 is cut to 1.6. Starting at 1.6 leaves nothing to draw, and a transient of 0.09 is too
    // small to show.
    for (const Case& c : {Case{1.3f, 0.09, 0}, Case{1.55f, 0.2, 2}, Case{1.6f, 0.2, 0}}) {
        DisplayEpr e;
        PlaceEpr(e);
        EprDialRecord r;
        r.epr = c.epr;
        r.target = 10.0;
        r.transient = c.transient;
        e.DrawA320(r);
        const auto blue = InColour(Cyan); // the canvas draws blue with its cyan pens
        ASSERT_EQ(blue.size(), c.marks) << c.epr;
        if (c.marks == 2) {
            POINT end{};
            e.GetDial().ValueToPoint(1.0, &end, 90); // 1.6 maps to 1.0
            // The second mark is the clamped end of the band, so its outer point shows where the
            // limit was applied.
            EXPECT_EQ(blue[1].x2, end.x);
            EXPECT_EQ(blue[1].y2, end.y);
        }
    }
}

TEST_F(EngineItemsTest, N2GroundByValue)
{
    struct Case {
        bool a320;
        float n2;
        int status;
        COLORREF ground; // kNothing: nothing drawn
    };
    constexpr COLORREF kNothing = 0x123456;
    // The plain form draws from 2.0 up and has a grey ground up to and including 36; the A320 form
    // already draws at 1.0 and stays grey through 56. Status 1 hides the plain value and status 6
    // the A320 one.
    const Case cases[] = {
        {false, 1.9f, 0, kNothing}, {false, 2.0f, 0, Grey},      {false, 36.0f, 0, Grey},
        {false, 36.1f, 0, Black},   {false, 50.0f, 1, kNothing}, {true, 1.0f, 0, Grey},
        {true, 56.0f, 0, Grey},     {true, 56.1f, 0, Black},     {true, 80.0f, 6, kNothing},
    };
    for (double scale : {1.0, 0.5}) {
        for (const Case& c : cases) {
            DisplayN2 n;
            Place(n, 10, 5, 20, 20, scale);
            Restart();
            if (c.a320)
                n.DrawValueA320(c.n2, c.status);
            else
                n.DrawValue(c.n2, c.status);
            const auto texts = Texts();
            if (c.ground == kNothing) {
                EXPECT_TRUE(texts.empty()) << c.n2;
                continue;
            }
            ASSERT_FALSE(texts.empty()) << c.n2;
            EXPECT_EQ(texts[0].bkColour, c.ground) << c.n2 << " " << c.a320;
            // The grey ground comes with a filled rectangle, while a black one must have none.
            EXPECT_EQ(OfKind(plat::DrawKind::FillRect).size() > 0, c.ground == Grey) << c.n2;
        }
    }
    DisplayN2 n;
    Place(n, 10, 5, 20, 20);
    Restart();
    // Status 1 separates the two forms: the plain one draws nothing, this one XX.
    n.DrawValueA320(50.0f, 1);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "XX");
}

TEST_F(EngineItemsTest, FuelNumbers)
{
    DisplayEprFf eff;
    Place(eff, 10, 10, 20, 20);
    Restart();
    // A flow of 1.0 leaves the labels without a number, whereas status 1 below puts XX in its
    // place.
    eff.Draw(1.0f, 0);
    EXPECT_EQ(TextList(), (std::vector<std::string>{"FF", "KG/H"}));
    Restart();
    eff.Draw(850.0f, 1);
    EXPECT_EQ(TextList(), (std::vector<std::string>{"FF", "KG/H", "XX"}));

    DisplayFf ff;
    Place(ff, 10, 10, 40, 20);
    Restart();
    // This item drops its whole text with status 1, unlike the one above, which keeps its labels.
    ff.Draw(900.0f, 1);
    EXPECT_TRUE(Texts().empty());

    DisplayFuelUsed fu;
    Place(fu, 10, 10, 40, 40);
    Restart();
    fu.DrawText(1234.9f, 2, false);
    EXPECT_TRUE(Texts().empty());
    // No Restart is needed after the call with status 2, since it drew no text; the next two calls
    // share one record so that their positions can be compared.
    fu.DrawText(1234.9f, 0, false);
    fu.DrawText(1234.9f, 3, true);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "1234");
    EXPECT_TRUE(InFont(texts[0], 213));
    EXPECT_TRUE(InFont(texts[1], 160));
    // The smaller font is moved by the canvas's own offset, so the expected y is computed from the
    // large text.
    EXPECT_EQ(texts[1].points[0].y, texts[0].points[0].y + m_canvas.GetSmallFontOffset());
}

TEST_F(EngineItemsTest, N3LabelAndGround)
{
    struct Case {
        float value;
        int status;
        std::vector<std::string> texts;
    };
    // Label and percent sign appear in all three cases. The value 1.9 has no number, status 1
    // gives XX, and 40.0 is written as two texts, the whole part and the decimal.
    const Case cases[] = {{1.9f, 0, {"N3", "%"}}, {30.0f, 1, {"N3", "%", "XX"}}, {40.0f, 0, {"N3", "%", "40", ".0"}}};
    for (const Case& c : cases) {
        DisplayN3 n;
        Place(n, 10, 10, 20, 20);
        Restart();
        n.DrawN3(c.value, c.status);
        EXPECT_EQ(TextList(), c.texts) << c.value;
    }
}

} // namespace
