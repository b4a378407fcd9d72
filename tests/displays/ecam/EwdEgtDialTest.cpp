/*
 * Checks the EGT dial's angles, needle, limit marks and number by drawing it on the recording
 * canvas and counting strokes by colour. The default dial and the A320 style have different
 * scales, and the style is set before the dial is placed. Most checks pick limits that keep the
 * needle green, so that amber or red strokes can be told apart from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "displays/ecam/ewd/EgtDial.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

class EwdEgtDialTest : public SdItemsTest {
protected:
    int LinesIn(COLORREF colour) const
    {
        int n = 0;
        for (const Stroke& s : Lines())
            n += s.colour == colour;
        return n;
    }
    // The value comes first here but third in the record, after the two limits.
    static EgtDialRecord Egt(float value, int state = 0, float amber = 750.0f, float red = 800.0f)
    {
        return EgtDialRecord{amber, red, value, state};
    }
};

TEST_F(EwdEgtDialTest, ValueToDialAngle)
{
    struct Case {
        bool a320;
        double value;
        double angle;
    };
    // In the A320 style one unit is 0.2 degrees: 800 gives -120 + 160 = 40. Values off the scale
    // are held at its ends, so 5000 gives 240 and not 880. The default style spreads 0 to 1100
    // over -90 to 80.
    const Case cases[] = {
        {true, 0, -120}, {true, 800, 40}, {true, 5000, 240}, {true, -50, -120}, {false, 0, -90}, {false, 1100, 80},
    };
    for (const Case& c : cases) {
        EgtDial dial;
        if (c.a320)
            dial.SetA320Style();
        EXPECT_NEAR(dial.DialAngle(c.value), c.angle, 1e-9) << c.a320 << " " << c.value;
    }
}

TEST_F(EwdEgtDialTest, GenericNeedleFromNineOClockToEightyDegrees)
{
    // Placed on (80, 80)-(240, 240): centre (160, 160); needle radii 50 and 90.
    struct Case {
        float value;
        Stroke needle;
    };
    // Angles run clockwise from 12 o'clock and pixel offsets are cut towards zero. At 80 degrees
    // the inner end is 49.2 right and 8.7 up, giving (209, 152).
    const Case cases[] = {
        {0.0f, {110, 160, 70, 160, Green}},     // 9 o'clock
        {1100.0f, {209, 152, 248, 145, Green}}, // dial angle 80
    };
    for (const Case& c : cases) {
        EgtDial dial;
        Place(dial, 20, 20, 10, 10);
        Restart();
        dial.Draw(Egt(c.value, 0, 1150.0f, 1200.0f));
        const std::vector<Stroke> lines = Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.needle), lines.end()) << c.value;
    }
}

TEST_F(EwdEgtDialTest, GenericAmberMarkOnlyInItsRange)
{
    struct Case {
        float amber;
        bool mark;
    };
    // Both ends of the range count: 500 and 1000 draw the mark, 499 and 1001 do not.
    for (const Case& c : {Case{499, false}, Case{500, true}, Case{1000, true}, Case{1001, false}}) {
        EgtDial dial;
        Place(dial, 20, 20, 10, 10);
        Restart();
        dial.Draw(Egt(300.0f, 0, c.amber, 1100.0f));
        // The needle is green below the limit: amber strokes are the mark only.
        EXPECT_EQ(LinesIn(Amber), c.mark ? 1 : 0) << c.amber;
    }
}

TEST_F(EwdEgtDialTest, MaximumMarkFromTheDrawAfterTheFirstRedValue)
{
    // One dial serves all three draws, because the highest red value is kept inside it between
    // them.
    EgtDial dial;
    dial.SetA320Style();
    Place(dial, 20, 20, 2, 22);
    Restart();
    dial.Draw(Egt(700.0f));
    const int band = LinesIn(Red); // the red band's own strokes
    EXPECT_EQ(LinesIn(Green), 1);
    Restart();
    dial.Draw(Egt(820.0f));
    // 820 is above the red limit of 800, so the needle turns red. The maximum mark is not drawn
    // yet, or there would be two extra strokes.
    EXPECT_EQ(LinesIn(Red), band + 1); // the needle only
    EXPECT_TRUE(dial.IsExceeded());
    Restart();
    dial.Draw(Egt(600.0f));
    EXPECT_EQ(LinesIn(Red), band + 1); // the mark stays at the highest red value
    EXPECT_EQ(LinesIn(Green), 1);
    EXPECT_DOUBLE_EQ(dial.GetHighestRed(), 820.0);
}

TEST_F(EwdEgtDialTest, InvalidStatesAndValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        EgtDialRecord r;
        bool needle;
        bool number;
    };
    // A NaN amber limit blanks the needle and number just as a NaN value does, even with a valid
    // 600.
    const Case cases[] = {
        {Egt(600.0f, 0), true, true}, {Egt(600.0f, 1), false, false},      {Egt(600.0f, 6), false, false},
        {Egt(nan, 0), false, false},  {Egt(600.0f, 0, nan), false, false},
    };
    for (const Case& c : cases) {
        EgtDial dial;
        dial.SetA320Style();
        Place(dial, 20, 20, 2, 22);
        Restart();
        dial.Draw(c.r);
        EXPECT_EQ(LinesIn(Green) > 0, c.needle) << c.r.state;
        bool number = false;
        for (const auto& t : Texts())
            number |= t.text == "600";
        EXPECT_EQ(number, c.number) << c.r.state;
    }
}

TEST_F(EwdEgtDialTest, UnplacedDialDrawsNothing)
{
    EgtDial dial;
    dial.SetA320Style();
    Restart();
    dial.Draw(Egt(600.0f));
    EXPECT_TRUE(m_dc.Records().empty());
}

} // namespace
