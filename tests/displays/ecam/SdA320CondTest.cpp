/*
 * Checks the air conditioning page by changing single fields of a typical record and drawing again
 * on the same page object. Fields keep their values between draws, so the later steps of a test
 * build on the earlier ones. Texts are checked by exact match, colour and number of occurrences,
 * and the duct by the end points the page reports for it. The valve code mappings are tested as
 * static functions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "displays/ecam/sd_pages/A320SdCond.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

TEST(SdA320CondStates, HotAirValveCodes)
{
    // Code 4 is where the two mappings part: state 3 for the hot air valve, but state 0 for the
    // cargo one. Code 3 gives 1 in both, and the other codes tried give 5.
    EXPECT_EQ(CA320SdCond::HotAirState(3), 1);
    EXPECT_EQ(CA320SdCond::HotAirState(4), 3);
    EXPECT_EQ(CA320SdCond::HotAirState(5), 5);
    EXPECT_EQ(CA320SdCond::HotAirState(0), 5);
    EXPECT_EQ(CA320SdCond::CargoHotAirState(3), 1);
    EXPECT_EQ(CA320SdCond::CargoHotAirState(4), 0);
    EXPECT_EQ(CA320SdCond::CargoHotAirState(7), 5);
}

class SdA320CondTest : public SdPageTest<CA320SdCond> {
protected:
    void SetUp() override
    {
        SdPageTest::SetUp();
        // Typical: hot air normal, fans normal, cabin at 22-24 C.
        SetInt(4, 3);
        A()[23] = A()[24] = 1;
        A()[76] = 1;
        SetFloat(28, 22);
        SetFloat(32, 23);
        SetFloat(36, 24);
    }
    std::optional<COLORREF> TextColour(const std::string& text) const
    {
        for (const auto& r : Texts())
            if (r.text == text)
                return r.textColour;
        return std::nullopt;
    }
    // Accepts the line in either direction and keeps the last stroke found, which is the one left
    // on top. Empty means not drawn.
    std::optional<COLORREF> Drawn(const SystemLine& line) const
    {
        int x1, y1, x2, y2;
        line.GetEnds(&x1, &y1, &x2, &y2);
        std::optional<COLORREF> found;
        for (const auto& l : Lines())
            if ((l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) ||
                (l.x1 == x2 && l.y1 == y2 && l.x2 == x1 && l.y2 == y1))
                found = l.colour;
        return found;
    }
};

TEST_P(SdA320CondTest, HotAirCodeColoursTheDuctAndLegendsInTheSameFrame)
{
    Draw();
    EXPECT_EQ(Drawn(m_page.HotAirDuct()), Green);
    EXPECT_EQ(TextColour("HOT"), Green);
    // The duct and its legends take their colour from this one code, so both must change in the
    // very next draw.
    SetInt(4, 4);
    Draw();
    EXPECT_EQ(Drawn(m_page.HotAirDuct()), Amber);
    EXPECT_EQ(TextColour("HOT"), Amber);
    EXPECT_EQ(TextColour("AIR"), Amber);
}

TEST_P(SdA320CondTest, FansShowOnlyWhenNotNormal)
{
    Draw();
    EXPECT_EQ(Count("FAN"), 0u);
    // One of the two fan bytes set in SetUp goes to zero, and exactly one legend appears.
    A()[24] = 0;
    Draw();
    EXPECT_EQ(Count("FAN"), 1u);
    EXPECT_EQ(TextColour("FAN"), Amber);
}

TEST_P(SdA320CondTest, ModeTextIsBoundedByItsField)
{
    std::memcpy(A() + 8, "ABCDEFGHIJKLMNO", 15); // the whole field, no zero
    A()[23] = 'X';                               // the next byte must not show
    Draw();
    EXPECT_EQ(Count("ABCDEFGHIJKLMNO"), 1u);
    // Copies nine characters and a zero. The letters K to O of the previous text remain behind the
    // zero and must not be shown.
    std::memcpy(A() + 8, "ALTN MODE\0", 10);
    Draw();
    EXPECT_EQ(Count("ALTN MODE"), 1u);
}

TEST_P(SdA320CondTest, CargoCompartmentsOnlyWhenFitted)
{
    Draw();
    EXPECT_EQ(Count("FWD"), 1u); // the cabin zone's
    EXPECT_EQ(Count("AFT"), 1u);
    // Adds a second FWD beside the cabin zone's and must leave AFT alone, which shows that the two
    // compartments have separate flags.
    A()[77] = 1;
    Draw();
    EXPECT_EQ(Count("FWD"), 2u);
    EXPECT_EQ(Count("AFT"), 1u);
    A()[78] = 1;
    Draw();
    EXPECT_EQ(Count("AFT"), 2u);
}

TEST_P(SdA320CondTest, TemperatureUnitLegend)
{
    Draw();
    EXPECT_EQ(Count("TEMP : "), 1u);
    // An equal count shows that the other unit's legend replaces this one instead of being drawn
    // in addition.
    const size_t celsius = Texts().size();
    A()[76] = 0;
    Draw();
    EXPECT_EQ(Texts().size(), celsius);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdA320CondTest, ::testing::Values(1.0, 0.5));

} // namespace
