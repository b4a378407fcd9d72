/*
 * Writes raw bytes, integers and floats at fixed offsets into the bleed page's record, draws the
 * page, and checks which lines and texts appear and in what colour. Lines are identified by the
 * end points the page itself reports, so no pixel positions are written here and the same tests
 * hold at both scales. The static code-to-state functions are checked without drawing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "displays/ecam/sd_pages/A320SdBleed.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;
using Colour = std::optional<COLORREF>;

TEST(SdA320BleedStates, RamAirCodesOutsideTheRangeShowTheFault)
{
    struct Case {
        int32_t code;
        int state;
    };
    // Codes 1, 2 and 6 have states of their own. The gaps between them (3, 5, 7, 10) and the
    // values beyond both ends (0, 11, -1) fall to state 5.
    const Case cases[] = {{1, 0}, {2, 1}, {6, 3}, {3, 5}, {5, 5}, {7, 5}, {10, 5}, {0, 5}, {11, 5}, {-1, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(CA320SdBleed::RamAirState(c.code), c.state) << c.code;
}

TEST(SdA320BleedStates, PackValveCodes)
{
    EXPECT_EQ(CA320SdBleed::PackValveState(1), 0);
    EXPECT_EQ(CA320SdBleed::PackValveState(2), 1);
    EXPECT_EQ(CA320SdBleed::PackValveState(3), 5);
    EXPECT_EQ(CA320SdBleed::PackValveState(0), 5);
}

class SdA320BleedTest : public SdPageTest<CA320SdBleed> {
protected:
    void SetUp() override
    {
        // The base goes first, so that the values below are laid over what it prepares.
        SdPageTest::SetUp();
        // Typical: both engines supplying, cross-bleed and APU valve shut.
        A()[249] = A()[250] = 1;
        SetInt(188, 1);
        SetInt(212, 1);
        SetInt(236, 2);
        SetInt(232, 2);
        SetFloat(4, 300000);
        SetFloat(16, 300000);
        SetFloat(324, 300000);
    }
    // The last stroke on these ends: the duct line lies over the box-to-pack line.
    Colour Drawn(const RECT& r) const
    {
        // Stays empty when no stroke matches, which lets the tests tell a line that is not drawn
        // from one in the wrong colour. Either drawing direction counts as a match.
        Colour found;
        for (const auto& l : Lines())
            if ((l.x1 == r.left && l.y1 == r.top && l.x2 == r.right && l.y2 == r.bottom) ||
                (l.x1 == r.right && l.y1 == r.bottom && l.x2 == r.left && l.y2 == r.top))
                found = l.colour;
        return found;
    }
    Colour Drawn(const SystemLine& line) const
    {
        int x1, y1, x2, y2;
        line.GetEnds(&x1, &y1, &x2, &y2);
        // The RECT carries two end points, not a box, so right may be smaller than left.
        return Drawn(RECT{x1, y1, x2, y2});
    }
    Colour TextColour(const std::string& text) const
    {
        // The first exact match wins; a missing text gives nullopt, which the tests also use to
        // prove absence.
        for (const auto& r : Texts())
            if (r.text == text)
                return r.textColour;
        return std::nullopt;
    }
};

TEST_P(SdA320BleedTest, TypicalRecordShowsTheA320Labels)
{
    Draw();
    EXPECT_EQ(TextColour("BLEED"), White);
    EXPECT_EQ(TextColour("1"), White);
    EXPECT_EQ(TextColour("APU"), White);
    EXPECT_EQ(TextColour("RAM AIR"), White);
    EXPECT_EQ(TextColour("GND"), std::nullopt);
    EXPECT_EQ(Drawn(m_page.DuctLine(0)), Green);
}

TEST_P(SdA320BleedTest, DuctThresholdIsStrictWhileTheSupplyThresholdIsNot)
{
    SetFloat(4, CDisplayBleed::kDuctPressure);
    SetFloat(324, CDisplayBleed::kDuctPressure);
    SetInt(236, 3);
    Draw();
    EXPECT_EQ(Drawn(m_page.DuctLine(0)), Amber);
    EXPECT_EQ(Drawn(m_page.DuctLine(1)), Green);
    // Side 0 draws its false segment but not its true one, whereas side 1 draws its true one.
    // Presence is tested here, not colour.
    EXPECT_TRUE(Drawn(m_page.CrossbleedSegment(0, false)).has_value());
    EXPECT_FALSE(Drawn(m_page.CrossbleedSegment(0, true)).has_value());
    EXPECT_TRUE(Drawn(m_page.CrossbleedSegment(1, true)).has_value());
    EXPECT_EQ(Drawn(m_page.Distribution()), Green);
}

TEST_P(SdA320BleedTest, OpenApuValveLinksBothPressurisedSides)
{
    SetInt(236, 2);
    SetInt(232, 1);
    // Together with code 1 at offset 232 this draws both true segments, although offset 236 keeps
    // its shut code 2.
    A()[244] = 1;
    Draw();
    EXPECT_TRUE(Drawn(m_page.CrossbleedSegment(0, true)).has_value());
    EXPECT_TRUE(Drawn(m_page.CrossbleedSegment(1, true)).has_value());
    EXPECT_EQ(Drawn(m_page.ApuLine()), Green);
}

TEST_P(SdA320BleedTest, GroundConnectionColours)
{
    A()[246] = 1;
    Draw();
    EXPECT_EQ(TextColour("GND"), White);
    // Byte 246 is still set from the first frame: it brings the legend up, and this byte turns it
    // from white to green.
    A()[245] = 1;
    Draw();
    EXPECT_EQ(TextColour("GND"), Green);
}

TEST_P(SdA320BleedTest, StoppedEngineNumberIsAmber)
{
    A()[250] = 0;
    Draw();
    EXPECT_EQ(TextColour("1"), White);
    EXPECT_EQ(TextColour("2"), Amber);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdA320BleedTest, ::testing::Values(1.0, 0.5));

} // namespace
