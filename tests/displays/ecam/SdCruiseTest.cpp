/*
 * Sets engine, fuel, cabin and zone values at fixed offsets of the page data, draws CDisplayCruise
 * and checks the recorded texts, lines and fills. Numbers are checked as the exact strings drawn,
 * which pins down unit conversion and the cutting of decimals as well as the choice of field. Page
 * tests run at both scales, while the conversion from vertical speed to dial value is tested by
 * itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/DisplayCruise.h"
#include "foundation/SimBlock.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdCruiseTest : public SdPageTest<CDisplayCruise> {
protected:
    // A value with one decimal: the whole part, then its tenths just after.
    bool HasTenths(const std::string& whole, const std::string& tenths) const
    {
        const auto texts = Texts();
        // Whole part and tenths must be neighbours in drawing order, so tenths belonging to
        // another value do not match. Writing the bound as i + 1 keeps an empty list from wrapping
        // size() - 1 round to a huge number.
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text == whole && texts[i + 1].text == tenths)
                return true;
        return false;
    }
    bool HasLine(const RECT& r) const
    {
        // Unlike a lookup that accepts both directions, this one needs the ends in the order they
        // were drawn.
        for (const auto& l : Lines())
            if (l.x1 == r.left && l.y1 == r.top && l.x2 == r.right && l.y2 == r.bottom)
                return true;
        return false;
    }
};

TEST_P(SdCruiseTest, ThirdSpoolRowsOnlyWithByteZero)
{
    SetFloat(68, 11.5f);   // engine 1 N1
    // 22.75 must read 22 and .7: the tenths are cut off, not rounded up to .8.
    SetFloat(100, 22.75f); // engine 2 N2
    SetFloat(84, 33.4f);   // engine 1 N3
    SetFloat(108, 44.5f);  // engine 2 N3
    for (uint8_t threeSpool : {0, 1}) {
        A()[0] = threeSpool;
        Draw();
        EXPECT_NE(FindText("N1"), nullptr);
        EXPECT_NE(FindText("N2"), nullptr);
        EXPECT_TRUE(HasTenths("11", ".5"));
        EXPECT_TRUE(HasTenths("22", ".7"));
        EXPECT_EQ(FindText("N3") != nullptr, threeSpool != 0);
        EXPECT_EQ(HasTenths("33", ".4"), threeSpool != 0);
        EXPECT_EQ(HasTenths("44", ".5"), threeSpool != 0);
        EXPECT_NE(FindText("CRUISE"), nullptr);
        EXPECT_NE(FindText("AIR"), nullptr);
        EXPECT_NE(FindText("ENG"), nullptr);
    }
}

TEST_P(SdCruiseTest, VerticalSpeedArrowOrDial)
{
    const UpDnArrow& arrow = m_page.VsArrow();
    // In arrow form a speed of 0.1 still counts as level and 0.2 already shows an arrow, and the
    // same holds below zero. With the form at 0 even a speed of 5 shows no arrow, because the dial
    // takes over.
    struct Case {
        int32_t arrowForm;
        float vs;
        bool up, down;
    } cases[] = {{1, 0.1f, false, false}, {1, -0.1f, false, false}, {1, 0.2f, true, false},
                 {1, -0.2f, false, true}, {0, 5.0f, false, false},  {0, -5.0f, false, false}};
    for (const auto& c : cases) {
        SetInt(176, c.arrowForm);
        SetFloat(156, c.vs);
        Draw();
        EXPECT_EQ(HasLine(arrow.GetLine(UpDnArrow::UpDiagonal)), c.up) << c.arrowForm << " " << c.vs;
        EXPECT_EQ(HasLine(arrow.GetLine(UpDnArrow::DownDiagonal)), c.down) << c.arrowForm << " " << c.vs;
        // The black patch follows the dial and only the dial.
        bool patch = false;
        for (const auto& r : OfKind(plat::DrawKind::FillRect))
            patch |= r.rect.left == m_page.BlackRect().left && r.rect.top == m_page.BlackRect().top &&
                     r.brushColour == Black;
        EXPECT_EQ(patch, c.arrowForm == 0);
    }
}

TEST_P(SdCruiseTest, BlackPatchBesideTheDial)
{
    POINT right;
    m_page.VsDial().GetRightMiddle(&right);
    const double s = GetParam();
    const RECT& r = m_page.BlackRect();
    // Adding 0.5 before the cast rounds to the nearest pixel. At scale 0.5 the offset of 5 becomes
    // 2.5 and so 3, and the side of 100 becomes 50.
    EXPECT_EQ(r.left, right.x - static_cast<int>(30 * s + 0.5));
    EXPECT_EQ(r.top, right.y - static_cast<int>(5 * s + 0.5));
    EXPECT_EQ(r.right - r.left, static_cast<int>(100 * s + 0.5));
    EXPECT_EQ(r.bottom - r.top, static_cast<int>(100 * s + 0.5));
}

TEST_P(SdCruiseTest, TotalFuelUsedAlwaysGreen)
{
    SetFloat(4, 1000.0f);
    // Status 4 turns the first engine's figure amber. The total of 1000 + 2000 must stay green all
    // the same, so it does not take over an engine's status.
    SetInt(8, 4);
    SetFloat(12, 2000.0f);
    SetInt(16, 0);
    Draw();
    ASSERT_NE(FindText("1000"), nullptr);
    EXPECT_EQ(FindText("1000")->textColour, Amber);
    ASSERT_NE(FindText("2000"), nullptr);
    EXPECT_EQ(FindText("2000")->textColour, Green);
    ASSERT_NE(FindText("3000"), nullptr);
    EXPECT_EQ(FindText("3000")->textColour, Green);
}

TEST_P(SdCruiseTest, ZoneTemperaturesOnlyWhenValid)
{
    // The same -1 is used with the byte clear and set: clear, it must give no digits; set, it is a
    // real temperature and must be shown. Validity therefore comes from the byte and not from a
    // special value.
    struct Case {
        uint8_t valid;
        float temperature;
        const char* digits; // nullptr: none
    } cases[] = {{0, -1.0f, nullptr}, {1, 22.0f, "22"}, {1, -1.0f, "-1"}};
    for (const auto& c : cases) {
        // The six zone floats lie 4 bytes apart, from offset 116 to 136.
        for (int i = 0; i < 6; ++i)
            SetFloat(116 + 4 * i, c.temperature);
        A()[CDisplayCruise::kZonesValidOffset] = c.valid;
        Draw();
        EXPECT_NE(FindText("CKPT"), nullptr);
        EXPECT_NE(FindText("MID"), nullptr);
        if (c.digits == nullptr) {
            EXPECT_EQ(FindText("-1"), nullptr);
            EXPECT_EQ(FindText("XX"), nullptr) << "invalid zones show no digits at all";
        } else {
            int shown = 0;
            for (const auto& t : Texts())
                if (t.text == c.digits) {
                    ++shown;
                    EXPECT_EQ(t.textColour, Green);
                }
            EXPECT_EQ(shown, 6);
        }
    }
}

TEST_P(SdCruiseTest, CabinValuesInFeetAndModeText)
{
    SetInt(176, 1); // arrow form: the dial's digits stay out of the way
    // 1000 m is 3280.8 ft and must read 3280, cut and not rounded; the 100 at offset 144 likewise
    // gives 328.
    SetFloat(148, 1000.0f);
    // This is a hair under 4 psi, about 3.99999, so simply cutting the decimals would give 3.9
    // where 4.0 is expected.
    SetFloat(164, 27579.0f);
    SetFloat(144, 100.0f);
    Draw();
    EXPECT_NE(FindText("3280"), nullptr);
    EXPECT_TRUE(HasTenths("4", ".0")) << "27579 Pa";
    EXPECT_NE(FindText("328"), nullptr);
    ASSERT_NE(FindText("AUTO"), nullptr);
    EXPECT_EQ(FindText("AUTO")->textColour, Green);
    A()[173] = 1;
    Draw();
    EXPECT_EQ(FindText("AUTO"), nullptr);
    ASSERT_NE(FindText("MAN"), nullptr);
    EXPECT_EQ(FindText("MAN")->textColour, Green);
}

TEST_P(SdCruiseTest, UnusableFloatsShowNoNumber)
{
    SetFloat(4, std::numeric_limits<float>::quiet_NaN());
    // If the NaN were counted as zero, the total would also read 40 and the text would appear
    // twice.
    SetFloat(12, 40.0f);
    SetFloat(148, std::numeric_limits<float>::infinity());
    Draw();
    int shown = 0;
    for (const auto& t : Texts())
        shown += t.text == "40";
    EXPECT_EQ(shown, 1) << "engine 2 alone: a total with a NaN in it is no number";
    // These are the digits of the smallest 32-bit int, a common result of converting a NaN or an
    // infinity to int.
    for (const auto& t : Texts())
        EXPECT_EQ(t.text.find("2147483648"), std::string::npos) << t.text;
}

INSTANTIATE_TEST_SUITE_P(Scales, SdCruiseTest, ::testing::Values(1.0, 0.5));

TEST(SdCabVsTest, DialValueFromVerticalSpeed)
{
    // The points fit 2 plus 1 for each 1000 ft/min, held between 0 and 4: -3000 would give -1 and
    // ends at 0, 2500 would give 4.5 and ends at 4. The division below turns ft/min into the m/s
    // that DialValue takes.
    struct Case {
        double feetPerMinute;
        double dial;
    } cases[] = {{-3000, 0.0}, {0, 2.0}, {1000, 3.0}, {2500, 4.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(SdCabVs::DialValue(static_cast<float>(c.feetPerMinute / kFeetPerMinutePerMetrePerSecond)), c.dial,
                    1e-4)
            << c.feetPerMinute;
}

} // namespace
