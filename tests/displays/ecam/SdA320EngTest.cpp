/*
 * Checks the engine page in its running and its start display. A value in the record is a float
 * with its status in the integer four bytes on, and the two engines' values lie eight bytes apart,
 * as with the oil temperatures at 48 and 72 apart from their own neighbours. Tests change a few
 * fields over a typical record, draw, and compare exact texts and colours. Pressures are stored in
 * pascals and expected on the screen in psi.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/A320SdEng.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdA320EngTest : public SdPageTest<CA320SdEng> {
protected:
    void SetUp() override
    {
        SdPageTest::SetUp();
        // Typical: running engines, everything valid and normal.
        SetFloat(16, 1200);
        SetFloat(24, 1250);
        SetFloat(32, 13.5f);
        SetFloat(40, 60);
        SetFloat(48, 85);
        SetFloat(56, 13.0f);
        SetFloat(64, 62);
        SetFloat(72, 88);
        SetFloat(128, 120);
        SetFloat(136, 125);
    }
};

TEST_P(SdA320EngTest, TypicalRecordShowsTheNacelleAndNoStart)
{
    Draw();
    EXPECT_EQ(Find("ENGINE").size(), 1u);
    EXPECT_EQ(Find("120").size(), 1u);
    EXPECT_EQ(Find("125").size(), 1u);
    EXPECT_EQ(Find("NAC").size(), 1u);
    EXPECT_TRUE(Find("IGN").empty());
    EXPECT_TRUE(Find("CLOG").empty());
    EXPECT_EQ(Find("KG").size(), 1u);
    EXPECT_EQ(Find("VIB").size(), 2u);
}

TEST_P(SdA320EngTest, EitherStartFlagSwitchesBothEnginesToTheStartDisplay)
{
    for (int flag : {146, 147}) {
        // Clears both flags so that each pass has a single one set. Either of them must bring up
        // both engines' pressures, 30 and 25, and take the nacelle values away.
        A()[146] = A()[147] = 0;
        A()[flag] = 1;
        SetFloat(0, 30 * static_cast<float>(kPascalsPerPsi));
        SetFloat(8, 25 * static_cast<float>(kPascalsPerPsi));
        Draw();
        EXPECT_EQ(Find("IGN").size(), 1u) << flag;
        EXPECT_TRUE(Find("NAC").empty()) << flag;
        EXPECT_TRUE(Find("120").empty()) << flag;
        EXPECT_EQ(Find("30").size(), 1u) << flag;
        EXPECT_EQ(Find("25").size(), 1u) << flag;
    }
}

TEST_P(SdA320EngTest, IgnitionLettersFollowTheChannelBits)
{
    struct Case {
        uint8_t code;
        size_t a, b;
    };
    // The code is not a plain mask of the two letters: 3 shows A alone, 4 shows both, and 6 shows
    // B alone.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 0}, {4, 1, 1}, {6, 0, 1}};
    A()[146] = 1;
    for (const Case& c : cases) {
        A()[148] = c.code;
        Draw();
        EXPECT_EQ(Find("A").size(), c.a) << int(c.code);
        EXPECT_EQ(Find("B").size(), c.b) << int(c.code);
    }
}

TEST_P(SdA320EngTest, StartPressureColourBlankAndWholeNumber)
{
    struct Case {
        float psi;
        int status;
        const char* text;
        COLORREF colour;
    };
    // The value is cut, not rounded, so 35.6 reads 35. Status 4 colours it amber, and statuses 1
    // and 5 leave a blank.
    const Case cases[] = {
        {35.6f, 0, "35", Green}, {35.6f, 4, "35", Amber},   {35.6f, 1, " ", Green},
        {35.6f, 5, " ", Green},  {123.4f, 0, "123", Green}, // three digits are shown whole
    };
    A()[147] = 1;
    for (const Case& c : cases) {
        SetFloat(0, c.psi * static_cast<float>(kPascalsPerPsi));
        SetInt(4, c.status);
        // Set to 0 so that the second engine cannot supply one of the expected numbers.
        SetFloat(8, 0);
        SetInt(12, 7);
        Draw();
        const auto found = Find(c.text);
        ASSERT_FALSE(found.empty()) << c.psi << " " << c.status;
        // For a blank only its presence is checked, as its colour has no effect on the picture.
        if (std::string(c.text) != " ") {
            EXPECT_EQ(found.front().textColour, c.colour);
        }
    }
}

TEST_P(SdA320EngTest, ClogShowsPerEngineAndFilter)
{
    for (int offset : {150, 151, 152, 153}) {
        // Drops the flag of the previous pass, so that each byte is shown to bring up exactly one
        // legend by itself.
        std::memset(A() + 150, 0, 4);
        A()[offset] = 1;
        Draw();
        const auto clogs = Find("CLOG");
        ASSERT_EQ(clogs.size(), 1u) << offset;
        EXPECT_EQ(clogs.front().textColour, Amber);
    }
    std::memset(A() + 150, 1, 4);
    Draw();
    EXPECT_EQ(Find("CLOG").size(), 4u);
}

TEST_P(SdA320EngTest, UnitFlagSwitchesTheFuelUsedLegend)
{
    A()[154] = 1;
    Draw();
    EXPECT_EQ(Find("LBS").size(), 1u);
    EXPECT_TRUE(Find("KG").empty());
    A()[154] = 0;
    Draw();
    EXPECT_EQ(Find("KG").size(), 1u);
}

TEST_P(SdA320EngTest, OilTemperatureStatuses)
{
    struct Case {
        int status;
        uint8_t flash;
        bool shown;
    };
    // Statuses 0, 3, 4 and 5 show the number, while 1, 2, 6 and 7 hide it. Status 3 is tried in
    // both flash phases because the number must stay visible in each.
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {2, 0, false}, {3, 0, true}, {3, 1, true},
                          {4, 0, true}, {5, 0, true},  {6, 0, false}, {7, 0, false}};
    // Takes the second engine's 88 out of the picture, so the count below concerns the value at 48
    // with its status at 52.
    SetFloat(72, 0);
    SetInt(76, 1);
    for (const Case& c : cases) {
        SetInt(52, c.status);
        m_sim->Set(BlinkPhase30, c.flash);
        Draw();
        EXPECT_EQ(Find("85").size(), c.shown ? 1u : 0u) << c.status;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, SdA320EngTest, ::testing::Values(1.0, 0.5));

} // namespace
