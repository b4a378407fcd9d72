/*
 * Feeds the A320 wheel page with one state at a time and checks which legends, arcs and colours it
 * draws. SetUp makes everything available, which leaves the brake legends out, so a test changes a
 * few bytes to bring a legend up. The page keeps a flash counter between draws, so the auto brake
 * test depends on the number and order of its Draw calls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/A320SdWheel.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdA320WheelTest : public SdPageTest<CA320SdWheel> {
protected:
    void SetUp() override
    {
        SdPageTest::SetUp();
        // Typical: everything available and pressurised.
        for (int offset : {182, 184, 189, 190, 194, 195, 199, 200})
            A()[offset] = 1;
        SetInt(168, 4);
        // Ten validity flags, two bytes apart: 145, 147 and so on up to 163.
        for (int i = 0; i < 10; ++i)
            A()[145 + 2 * i] = 1; // spoiler data valid
    }
};

TEST_P(SdA320WheelTest, TypicalRecordShowsNoBrakeLegends)
{
    Draw();
    EXPECT_EQ(Find("WHEEL").size(), 1u);
    for (const char* legend : {"NORM BRK", "ALTN BRK", "ANTI SKID", "AUTO BRK", "N/W STEERING", "ACCU PR"})
        EXPECT_TRUE(Find(legend).empty()) << legend;
}

TEST_P(SdA320WheelTest, AutoBrakeFlashesAfterTheDecelerationStops)
{
    SetInt(172, 3);
    Draw();
    ASSERT_EQ(Find("AUTO BRK").size(), 1u);
    // The draw with a nonzero value at 172 loads the counter; each later draw with zero there uses
    // up one count.
    EXPECT_EQ(m_page.FlashCounter(), CA320SdWheel::kFlashUpdates);
    SetInt(172, 0);
    int shown = 0;
    for (int i = 0; i < CA320SdWheel::kFlashUpdates; ++i) {
        // The phase alternates 0, 1, 0, 1, and the legend shows in one of the two, hence in half
        // of the updates.
        m_sim->Set(BlinkPhase30, static_cast<uint8_t>(i % 2));
        Draw();
        shown += !Find("AUTO BRK").empty();
    }
    EXPECT_EQ(shown, CA320SdWheel::kFlashUpdates / 2);
    EXPECT_EQ(m_page.FlashCounter(), 0);
    m_sim->Set(BlinkPhase30, uint8_t{1});
    Draw();
    EXPECT_TRUE(Find("AUTO BRK").empty());
}

TEST_P(SdA320WheelTest, BscuChannel)
{
    struct Case {
        char first, second;
        const char* shown;
    } cases[] = {{'1', '2', "12"}, {'1', '0', "1"}, {'0', '2', "2"}, {0, 0, "2"}};
    // Clearing byte 184, which SetUp had set, brings up the amber ANTI SKID legend that the digits
    // go with.
    A()[184] = 0;
    for (const auto& c : cases) {
        // The channel bytes are characters: '0' drops out of the text, while two null bytes still
        // give 2.
        A()[186] = static_cast<uint8_t>(c.first);
        A()[187] = static_cast<uint8_t>(c.second);
        Draw();
        // The white wheel numbers share the texts.
        int amber = 0;
        for (const auto& r : Find(c.shown))
            amber += r.textColour == Amber;
        EXPECT_EQ(amber, 1) << c.shown;
        ASSERT_EQ(Find("ANTI SKID").size(), 1u);
        EXPECT_EQ(Find("ANTI SKID")[0].textColour, Amber);
    }
}

TEST_P(SdA320WheelTest, HottestBrakeArc)
{
    struct Case {
        float temperature;
        COLORREF colour;
    } cases[] = {{300.0f, Green}, {300.5f, Amber}};
    for (const auto& c : cases) {
        // 300 is still green and 300.5 is amber, so the limit itself counts as normal.
        SetFloat(0, c.temperature);
        A()[17] = 1;
        Draw();
        int coloured = 0;
        for (const auto& arc : OfKind(plat::DrawKind::Arc))
            if (arc.penColour == Green || arc.penColour == Amber) {
                ++coloured;
                EXPECT_EQ(arc.penColour, c.colour) << c.temperature;
            }
        EXPECT_EQ(coloured, 1);
    }
}

TEST_P(SdA320WheelTest, AccumulatorLegendFollowsTheRecord)
{
    A()[183] = 1; // alternate braking shown
    A()[181] = 1;
    A()[195] = 0;
    Draw();
    ASSERT_EQ(Find("ACCU PRESS").size(), 1u);
    EXPECT_EQ(Find("ACCU PRESS")[0].textColour, Amber);

    A()[195] = 1;
    Draw();
    EXPECT_TRUE(Find("ACCU PRESS").empty());
    ASSERT_EQ(Find("ACCU PR").size(), 1u);
    EXPECT_EQ(Find("ACCU PR")[0].textColour, Green);

    A()[181] = 0;
    A()[195] = 0;
    // With byte 181 clear the text changes to ACCU ONLY, and it is green even though byte 195 is
    // clear too.
    Draw();
    ASSERT_EQ(Find("   ACCU ONLY").size(), 1u);
    EXPECT_EQ(Find("   ACCU ONLY")[0].textColour, Green);
    EXPECT_TRUE(Find("ACCU PR").empty());
}

TEST_P(SdA320WheelTest, NormalBrakeNeedsTheGreenSystem)
{
    A()[190] = 0;
    Draw();
    ASSERT_EQ(Find("NORM BRK").size(), 1u);
    EXPECT_EQ(Find("NORM BRK")[0].textColour, Amber);
    ASSERT_EQ(Find("G").size(), 1u);
    EXPECT_EQ(Find("G")[0].textColour, Amber);
    // Byte 183 is still clear here, so the section does not depend on that byte alone.
    EXPECT_EQ(Find("ALTN BRK").size(), 1u) << "the alternate section shows without green pressure";
}

INSTANTIATE_TEST_SUITE_P(Scales, SdA320WheelTest, ::testing::Values(1.0, 0.5));

} // namespace
