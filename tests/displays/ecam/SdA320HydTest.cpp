/*
 * Checks the A320 HYD page at two levels. The plain tests call its static helpers for the shown
 * pressure and the PTU state directly. The parameterised ones write raw bytes into the page's
 * record through A(), call Draw, then look up the drawn texts and their colours. Each starts from
 * the normal record built in SetUp and changes only the bytes under test, so the order is set up,
 * alter, draw, find.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/A320SdHyd.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

TEST(SdA320HydPressure, RoundsToTensBeforeTheLowCut)
{
    struct Case {
        float bar;
        int shown;
    };
    // 1.0 bar is about 14.5 psi, which rounds to 10 and shows as 0; 1.1 bar is about 16 psi, which
    // rounds to 20 and stays. Negative and huge inputs also give 0.
    const Case cases[] = {{0.0f, 0}, {1.0f, 0}, {1.1f, 20}, {206.9f, 3000}, {-5.0f, 0}, {1.0e30f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CA320SdHyd::ShownPressure(c.bar), c.shown) << c.bar;
}

TEST(SdA320HydPtu, DrivingWinsOverAvailability)
{
    struct Case {
        uint8_t available, right, left;
        int state;
    };
    // The last row sets all three flags: driving right wins over both driving left and available.
    const Case cases[] = {{1, 0, 0, 1}, {0, 0, 0, 4}, {0, 1, 0, 2}, {0, 0, 1, 3}, {1, 1, 1, 2}};
    for (const Case& c : cases) {
        SdA320HydData d{};
        d.ptuAvailable = c.available;
        d.ptuDrivingRight = c.right;
        d.ptuDrivingLeft = c.left;
        EXPECT_EQ(CA320SdHyd::PtuState(d), c.state);
    }
}

class SdA320HydTest : public SdPageTest<CA320SdHyd> {
protected:
    void SetUp() override
    {
        SdPageTest::SetUp();
        // Typical: both engines running, three systems at 3000 psi.
        A()[0] = 1;
        A()[6] = A()[7] = 1;
        A()[10] = A()[13] = 1; // electric pumps normal
        // Start offsets of the three 28-byte system records; 48 is the blue one.
        for (int offset : {20, 48, 76}) {
            for (int i = 0; i < 12; ++i)
                A()[offset + i] = 1;
            A()[offset + 1] = 0;
            A()[offset + 7] = 0;
            SetFloat(offset + 12, 206.9f);
            SetFloat(offset + 20, 80.0f);
        }
    }
    // Gives the colour of the first match only. A missing text gives 0, which is black, so
    // comparisons with White, Amber or Cyan still fail.
    COLORREF ColourOf(const std::string& text) const
    {
        const auto found = Find(text);
        return found.empty() ? COLORREF(0) : found.front().textColour;
    }
};

TEST_P(SdA320HydTest, TypicalRecordShowsThreeSystemsAtThreeThousand)
{
    Draw();
    EXPECT_EQ(Find("HYD").size(), 1u);
    EXPECT_EQ(Find("3000").size(), 3u);
    for (const char* name : {"GREEN", "BLUE", "YELLOW"})
        EXPECT_EQ(ColourOf(name), White) << name;
    EXPECT_EQ(Find("PSI").size(), 2u);
    EXPECT_EQ(ColourOf("PSI"), Cyan);
    EXPECT_EQ(Find("ELEC").size(), 2u);
    EXPECT_EQ(ColourOf("ELEC"), White);
    EXPECT_TRUE(Find("OVHT").empty());
    EXPECT_EQ(ColourOf("1"), White);
    EXPECT_EQ(ColourOf("RAT"), White);
}

TEST_P(SdA320HydTest, LowSystemPressureTurnsItsNameAmber)
{
    A()[48] = 0;
    Draw();
    EXPECT_EQ(ColourOf("BLUE"), Amber);
    EXPECT_EQ(ColourOf("GREEN"), White);
}

TEST_P(SdA320HydTest, StoppedEngineLabelIsAmber)
{
    A()[7] = 0;
    Draw();
    EXPECT_EQ(ColourOf("1"), White);
    EXPECT_EQ(ColourOf("2"), Amber);
}

TEST_P(SdA320HydTest, ElectricPumpLabels)
{
    struct Case {
        uint8_t overheat, normal;
        COLORREF elec;
        bool ovht;
    };
    // The last row shows that an overheat draws OVHT only while the normal byte is set.
    const Case cases[] = {{0, 1, White, false}, {1, 1, Amber, true}, {0, 0, Amber, false}, {1, 0, Amber, false}};
    for (const Case& c : cases) {
        A()[12] = c.overheat;
        A()[13] = c.normal;
        Draw();
        const auto elec = Find("ELEC");
        // Stops the test before elec[0] could index an empty result.
        ASSERT_EQ(elec.size(), 2u);
        // The blue pump is drawn first.
        EXPECT_EQ(elec[0].textColour, c.elec);
        EXPECT_EQ(Find("OVHT").size(), c.ovht ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SdA320HydTest, ::testing::Values(1.0, 0.5));

} // namespace
