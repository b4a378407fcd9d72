/*
 * Draws the A320 pressurisation page from a record whose fields are set by byte offset, then
 * checks the recorded texts and strokes. SetUp fills a base record, the tests overwrite single
 * fields where needed and call Draw, and Count or AmberLines reads the result. The same checks run
 * at both scales, so they use counts and comparisons rather than pixel positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/A320SdPress.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdA320PressTest : public SdPageTest<CA320SdPress> {
protected:
    void SetUp() override
    {
        SdPageTest::SetUp();
        // Typical: automatic control, landing elevation 500 ft, valve normal.
        SetFloat(0, 152.5f);
        SetInt(32, 1);
        SetFloat(36, 1.0f);
        SetFloat(40, 0.3f);
    }
    // Other parts of the page may be amber too, so a count only has meaning next to the count from
    // another draw.
    size_t AmberLines() const
    {
        const auto l = Lines();
        return static_cast<size_t>(
            std::count_if(l.begin(), l.end(), [](const Stroke& s) { return s.colour == Amber; }));
    }
};

TEST_P(SdA320PressTest, LandingElevationFollowsTheModeWord)
{
    struct Case {
        int32_t mode;
        uint8_t manualElevation;
        size_t legends, autoText, manText;
    };
    // Mode 0 hides the whole group whatever the manual byte holds; -3 counts as on, so the rule is
    // nonzero, not positive.
    const Case cases[] = {{1, 0, 1, 1, 0}, {1, 1, 1, 0, 1}, {0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {-3, 0, 1, 1, 0}};
    for (const Case& c : cases) {
        SetInt(32, c.mode);
        A()[29] = c.manualElevation;
        Draw();
        EXPECT_EQ(Count("LDG ELEV"), c.legends) << c.mode;
        EXPECT_EQ(Count("AUTO"), c.autoText) << c.mode;
        // The outline has a "MAN" legend of its own in manual control.
        if (c.mode != 0) {
            EXPECT_EQ(Count("MAN"), c.manText) << c.mode;
        }
        // 152.5 m from SetUp is 500.3 ft, shown as 500.
        EXPECT_EQ(Count("500"), c.legends) << c.mode;
    }
}

TEST_P(SdA320PressTest, OutflowNeedleIsAmberUnlessStrictlyAboveHalf)
{
    // 0.6 gives the baseline; 0.5 itself must already add amber strokes.
    SetFloat(36, 0.6f);
    Draw();
    const size_t normal = AmberLines();
    SetFloat(36, 0.5f);
    Draw();
    EXPECT_GT(AmberLines(), normal);
}

TEST_P(SdA320PressTest, OnlyTheFirstOutflowValveIsPlaced)
{
    RECT second{};
    m_page.OutflowValve(1).GetRect(&second);
    EXPECT_EQ(second.right - second.left, 0);
    RECT first{};
    m_page.OutflowValve(0).GetRect(&first);
    EXPECT_GT(first.right - first.left, 0);
    Draw();
    EXPECT_EQ(Count("CAB PRESS"), 1u);
    EXPECT_EQ(Count("PACK 1"), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdA320PressTest, ::testing::Values(1.0, 0.5));

} // namespace
