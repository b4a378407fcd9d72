/*
 * Draws the cruise page from a typical record and checks its engine and air halves by exact text,
 * colour and number of occurrences. SetUp gives the page a complete picture, and each test then
 * changes the fields it is about and draws again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/A320SdCruise.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdA320CruiseTest : public SdPageTest<CA320SdCruise> {
protected:
    void SetUp() override
    {
        SdPageTest::SetUp();
        // Typical cruise: fuel used, oil, cabin at 6000 ft climbing slowly.
        SetFloat(4, 1500);
        SetFloat(12, 1600);
        SetFloat(20, 12.5f);
        SetFloat(44, 12.0f);
        SetFloat(68, 0.8f);
        // Stored in metres: 1828.8 / 0.3048 = 6000, the text the tests look for.
        SetFloat(148, 1828.8f);
        SetFloat(164, 55000);
        SetFloat(116, 22);
        SetFloat(120, 23);
        SetFloat(128, 24);
    }
};

TEST_P(SdA320CruiseTest, TypicalRecordShowsBothHalves)
{
    Draw();
    for (const char* text : {"CRUISE", "AIR", "ENG", "F.USED", "OIL", "CAB V/S", "CAB ALT", "LDG ELEV", "AUTO"})
        EXPECT_EQ(Find(text).size(), 1u) << text;
    EXPECT_EQ(Find("1500").size(), 1u);
    EXPECT_EQ(Find("1600").size(), 1u);
    EXPECT_EQ(Find("VIB").size(), 2u);
    EXPECT_EQ(Find("FT/MIN").front().textColour, Cyan);
    EXPECT_EQ(Find("6000").size(), 1u);
    EXPECT_TRUE(Find("ENGINE").empty());
}

TEST_P(SdA320CruiseTest, CabinValueWithStatusSixKeepsItsLabelsOnly)
{
    // Status 6 takes away the number but not its label or unit; status 4 brings the number back in
    // amber.
    SetInt(152, 6);
    Draw();
    EXPECT_EQ(Find("CAB ALT").size(), 1u);
    EXPECT_EQ(Find("FT").size(), 2u); // the cabin altitude's and the landing elevation's
    EXPECT_TRUE(Find("6000").empty());
    SetInt(152, 4);
    Draw();
    ASSERT_EQ(Find("6000").size(), 1u);
    EXPECT_EQ(Find("6000").front().textColour, Amber);
}

TEST_P(SdA320CruiseTest, ArrowFormDrawsNothingAtTheThreshold)
{
    SetInt(176, 1);
    SetFloat(156, 0.1f);
    Draw();
    // The baseline is the whole frame at 0.1. The same page at 0.2 has to add at least one record,
    // so the comparison does not depend on how the arrow is built up.
    const size_t quiet = m_dc.Records().size();
    SetFloat(156, 0.2f);
    Draw();
    EXPECT_GT(m_dc.Records().size(), quiet);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdA320CruiseTest, ::testing::Values(1.0, 0.5));

} // namespace
