/*
 * Checks the APU gauges one by one, then the page that combines them. In the gauge tests a gauge
 * is placed on the canvas, Restart begins a new recording, an update or draw call takes the
 * values, and the checks read the gauge's state and the recorded texts, lines and arcs. The page
 * tests write raw record bytes instead and look at the page's own gauges and generator form. Dial
 * angles are in degrees, clockwise from the top. The N1 gauge keeps its band between updates, so
 * the order of calls matters there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_items/ApuGauges.h"
#include "displays/ecam/sd_pages/DisplayApu.h"
#include "foundation/SimBlock.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdApuTest : public SdScaledItemsTest {
protected:
    // Recordings add up, so a count only covers the draws since the last Restart.
    int RedArcs() const
    {
        int n = 0;
        for (const auto& r : OfKind(plat::DrawKind::Arc))
            n += r.penColour == Red;
        return n;
    }
};

TEST_P(SdApuTest, A320EgtNeedleAndDigits)
{
    A320ApuEgt egt;
    PlaceAt(egt, 22, 22, 19, 62);
    struct Case {
        float egt;
        int status;
        double units;
        const char* digits; // nullptr: none
        // The status picks the display: 0, 4, 5 and 6 keep the needle, in green, amber, red and
        // amber, while 6 also drops the digits. 1234 is printed as 1230, so the last digit is not
        // resolved.
        COLORREF needle;
    } cases[] = {{250, 0, 10, "250", Green},
                 {1234, 0, 65, "1230", Green},
                 {700, 6, 39, nullptr, Amber},
                 {700, 5, 39, "700", Red},
                 {700, 4, 39, "700", Amber}};
    for (const auto& c : cases) {
        Restart();
        egt.Update(ApuEgtRecord{c.egt, c.status, 2000.0f, 0});
        ASSERT_TRUE(egt.Needle().shown);
        EXPECT_DOUBLE_EQ(egt.Needle().units, c.units) << c.egt;
        EXPECT_EQ(egt.Needle().colour, c.needle);
        if (c.digits != nullptr) {
            EXPECT_NE(FindText(c.digits), nullptr) << c.egt;
        } else {
            EXPECT_EQ(FindText("700"), nullptr);
        }
        EXPECT_NE(FindText("3"), nullptr);
    }
    Restart();
    egt.Update(ApuEgtRecord{250, 0, 2000.0f, 0});
    // 10 units lie at 216 degrees, which is 36 past straight down: the sine and the cosine are
    // both negative, so the needle runs left and down. Window y grows downwards, hence the greater
    // y2 below.
    EXPECT_DOUBLE_EQ(egt.Needle().dialAngle, 216.0);
    // The needle leaves the centre down and to the left, beside the "3".
    const POINT centre{egt.GetCentre()};
    bool needle = false;
    for (const auto& l : Lines())
        if (l.x1 == centre.x && l.y1 == centre.y && l.colour == Green) {
            needle = true;
            EXPECT_LT(l.x2, centre.x);
            EXPECT_GT(l.y2, centre.y);
        }
    EXPECT_TRUE(needle);
    Restart();
    egt.Update(ApuEgtRecord{700, 1, 2000.0f, 0});
    EXPECT_FALSE(egt.Needle().shown);
    EXPECT_NE(FindText("XX"), nullptr);
}

TEST_P(SdApuTest, A320EgtLimitBandAndMark)
{
    A320ApuEgt egt;
    PlaceAt(egt, 22, 22, 19, 62);
    // The band starts at the table's angle for the maximum; the amber mark
    // sits 33 degrees C lower, outside the scale.
    EXPECT_NEAR(egt.A320LimitAngle(1000), 120.0, 1e-9);
    // 967 is 1000 less 33, and 13.2 degrees of angle over 33 degrees C makes 0.4 for each one.
    // These limit angles run against the dial angle, which is 180 minus them.
    EXPECT_NEAR(egt.A320LimitAngle(967), 133.2, 1e-9);
    struct Case {
        float maximum;
        bool zone;
    } cases[] = {{1000, true}, {1100, true}, {1100.5f, false}, {1500, false}};
    for (const auto& c : cases) {
        Restart();
        // An EGT of 400 with status 0 has a green needle, so an amber stroke can only be the limit
        // mark.
        egt.Update(ApuEgtRecord{400, 0, c.maximum, 0});
        int amber = 0;
        for (const Stroke& l : Lines())
            amber += l.colour == Amber;
        EXPECT_EQ(amber, c.zone ? 1 : 0) << c.maximum;
        EXPECT_EQ(RedArcs() > 0, c.zone) << c.maximum;
    }
    // For 1000 the mark points at dial angle 180 - 133.2, from the rim outwards.
    Restart();
    egt.Update(ApuEgtRecord{400, 0, 1000, 0});
    const POINT centre = egt.GetCentre();
    const double r = egt.GetWidthPixels() / 2;
    for (const Stroke& l : Lines()) {
        if (l.colour != Amber)
            continue;
        // With dy turned to point up and the arguments of atan2 swapped, the result is the
        // clockwise angle from the top, expected at 46.8. The tolerances absorb the rounding to
        // whole pixels, which weighs more at half scale.
        const double dx = l.x1 - centre.x, dy = centre.y - l.y1;
        EXPECT_NEAR(std::hypot(dx, dy), r, 1.5);
        EXPECT_NEAR(Times180OverPi(std::atan2(dx, dy)), 180.0 - 133.2, 2.0);
        EXPECT_GT(std::hypot(l.x2 - centre.x, centre.y - l.y2), std::hypot(dx, dy));
    }
}

TEST_P(SdApuTest, GenericEgtLimitZone)
{
    ApuEgt egt;
    PlaceAt(egt, 22, 22, 19, 62);
    struct Case {
        double maximum;
        bool zone;
        // A maximum is accepted up to and including 1100. The angle does not simply rise with it:
        // 300 gives 101, 500 gives 160 and 1100 gives 110.
        double angle;
    } cases[] = {{300, true, 101}, {500, true, 160}, {1100, true, 110}, {1100.5, false, 0}, {1500, false, 0}};
    for (const auto& c : cases) {
        double angle = 0;
        EXPECT_EQ(egt.LimitAngle(c.maximum, &angle), c.zone) << c.maximum;
        if (c.zone) {
            EXPECT_NEAR(angle, c.angle, 1e-9) << c.maximum;
        }
        Restart();
        egt.Update(ApuEgtRecord{400, 0, static_cast<float>(c.maximum), 0});
        EXPECT_EQ(RedArcs(), c.zone ? 1 : 0) << c.maximum;
    }
    EXPECT_NEAR(egt.ScaleUnits(300), 10.0, 1e-9);
    // The table's own value for 300 before the clamp.
    Restart();
    egt.Update(ApuEgtRecord{0, 0, 300, 0});
    EXPECT_NE(FindText("XX"), nullptr) << "an EGT of 0 shows XX";
    // Both statuses drop the needle and the digits, yet the limit band stays, as it depends on the
    // maximum.
    for (int status : {2, 3}) {
        Restart();
        egt.Update(ApuEgtRecord{400, status, 300, 0});
        EXPECT_FALSE(egt.Needle().shown);
        EXPECT_EQ(FindText("400"), nullptr);
        EXPECT_EQ(RedArcs(), 1);
    }
}

TEST_P(SdApuTest, N1NeedleDigitsAndBand)
{
    ApuN1 n1;
    PlaceAt(n1, 22, 22, 19, 40);
    struct Case {
        float n1;
        int status;
        bool shown;
        // 0 % lies at 210, down and to the left, and 100 % at 37.5. A negative speed is held at
        // the 0 % mark.
        double dialAngle;
    } cases[] = {{100, 0, true, 37.5}, {0, 0, true, 210}, {-5, 0, true, 210}, {50, 2, false, 0}, {50, 3, false, 0}};
    for (const auto& c : cases) {
        Restart();
        n1.Update(ApuN1Record{c.n1, c.status});
        EXPECT_EQ(n1.Needle().shown, c.shown) << c.n1 << " " << c.status;
        if (c.shown) {
            EXPECT_NEAR(n1.Needle().dialAngle, c.dialAngle, 1e-9) << c.n1;
        } else {
            EXPECT_EQ(FindText("50"), nullptr);
        }
        EXPECT_NE(FindText("10"), nullptr) << "the scale always shows";
    }
    Restart();
    n1.Update(ApuN1Record{50, 1});
    EXPECT_NE(FindText("XX"), nullptr);
    // 100 % points up and to the right.
    Restart();
    n1.Update(ApuN1Record{100, 0});
    const POINT centre{n1.GetCentre()};
    bool needle = false;
    for (const auto& l : Lines())
        if (l.x1 == centre.x && l.y1 == centre.y && l.colour == Green) {
            needle = true;
            EXPECT_GT(l.x2, centre.x);
            EXPECT_LT(l.y2, centre.y);
        }
    EXPECT_TRUE(needle);

    Restart();
    n1.Update(ApuN1Record{50, 0});
    EXPECT_EQ(RedArcs(), 1);
    EXPECT_FALSE(n1.HasBand());
    // UpdateWithBand turns the band on for later updates too: the plain Update after it still
    // draws it. The Restart in between leaves the first banded draw out of the count.
    n1.UpdateWithBand(ApuN1Record{50, 0});
    Restart();
    n1.Update(ApuN1Record{50, 0});
    EXPECT_TRUE(n1.HasBand());
    EXPECT_EQ(RedArcs(), 2) << "the band's outer and inner arcs";
}

TEST_P(SdApuTest, BleedPressureInPsi)
{
    ApuBleed bleed;
    PlaceAt(bleed, 20, 25, 75, 8);
    // The gauge takes pascals; 30 psi is about 206,800 of them.
    const float pascals = 30.0f / static_cast<float>(kPsiPerPascal);
    Restart();
    bleed.Draw(true, pascals, 1);
    EXPECT_NE(FindText("30"), nullptr) << "the generic form ignores the status";
    EXPECT_EQ(FindText("XX"), nullptr);
    Restart();
    bleed.DrawA320(true, pascals, 1);
    ASSERT_NE(FindText("XX"), nullptr);
    EXPECT_EQ(FindText("XX")->textColour, Amber);
    EXPECT_EQ(FindText("30"), nullptr);
    Restart();
    bleed.DrawA320(false, pascals, 0);
    EXPECT_NE(FindText("30"), nullptr);
    for (const auto& l : Lines()) {
        if (l.colour != White) {
            EXPECT_EQ(l.colour, Green);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SdApuTest, ::testing::Values(1.0, 0.5));

class SdApuPageTest : public SdPageTest<CDisplayApu, SdApuTest> {};

TEST_P(SdApuPageTest, AvailableOnlyAboveNinetyFive)
{
    struct Case {
        float n1;
        bool avail;
    } cases[] = {{95.0f, false}, {95.01f, true}, {0.0f, false}};
    for (const auto& c : cases) {
        SetFloat(8, c.n1);
        Draw();
        EXPECT_EQ(FindText("AVAIL") != nullptr, c.avail) << c.n1;
        ASSERT_NE(FindText("APU"), nullptr);
        ASSERT_NE(FindText("N1"), nullptr);
    }
}

TEST_P(SdApuPageTest, GeneratorFormAndArrow)
{
    using F = ApuGeneratorForm;
    struct Case {
        // All eight combinations are covered. With active set, available chooses between values
        // and OFF, and normal between green and amber for the title. With active clear, normal
        // alone decides whether values are drawn. The arrow needs both available and normal.
        uint8_t active, available, normal;
        F::Kind kind;
        COLORREF title;
        bool arrow;
    } cases[] = {
        {1, 0, 0, F::kOff, Amber, false},           {1, 0, 1, F::kOff, Green, false},
        {1, 1, 1, F::kValues, Green, true},         {1, 1, 0, F::kValues, Amber, false},
        {0, 1, 1, F::kValuesAndTitle, White, true}, {0, 0, 0, F::kTitleOnly, White, false},
        {0, 1, 0, F::kTitleOnly, White, false},     {0, 0, 1, F::kValuesAndTitle, White, false},
    };
    for (const auto& c : cases) {
        A()[70] = c.active;
        A()[68] = c.available;
        A()[61] = c.normal;
        A()[40] = 1; // load normal, voltage and frequency not
        Draw();
        const F& f = m_page.GeneratorForm();
        EXPECT_EQ(f.kind, c.kind) << int(c.active) << int(c.available) << int(c.normal);
        EXPECT_EQ(f.titleColour, c.title);
        // These colours are worked out for every form, even for those that show no values.
        EXPECT_EQ(f.loadColour, Green);
        EXPECT_EQ(f.voltageColour, Amber);
        EXPECT_EQ(f.frequencyColour, Amber);
        const auto* off = FindText("OFF");
        EXPECT_EQ(off != nullptr, c.kind == F::kOff);
        if (c.kind == F::kTitleOnly) {
            ASSERT_NE(FindText("APU GEN"), nullptr);
            EXPECT_EQ(FindText("APU GEN")->textColour, White);
        }
        // The arrow is the only green three-stroke triangle near the top left.
        int greenTop = 0;
        for (const auto& l : Lines())
            greenTop += l.colour == Green && l.y1 < 80 * S() && l.x1 < 300 * S();
        EXPECT_EQ(greenTop > 0, c.arrow);
    }
}

TEST_P(SdApuPageTest, TheFlagSelectsTheA320Forms)
{
    SetFloat(16, 250.0f);
    SetFloat(0, 2000.0f);
    Draw();
    EXPECT_FALSE(m_page.IsA320());
    // The same 250 makes 8.33 units on the generic scale and 10 on the A320 scale, which tells the
    // two gauges apart.
    EXPECT_NEAR(m_page.EgtGauge().Needle().units, 250.0 / 300.0 * 10.0, 1e-9);
    EXPECT_FALSE(m_page.A320EgtGauge().Needle().shown) << "placed but never drawn";
    EXPECT_FALSE(m_page.N1Gauge().HasBand());
    m_page.SetA320Flag();
    Draw();
    EXPECT_DOUBLE_EQ(m_page.A320EgtGauge().Needle().units, 10.0);
    EXPECT_TRUE(m_page.N1Gauge().HasBand());
}

// Tests of a derived fixture need an instantiation of their own; the one for SdApuTest does not
// run them.
INSTANTIATE_TEST_SUITE_P(Scales, SdApuPageTest, ::testing::Values(1.0, 0.5));

} // namespace
