/*
 * Checks the doors page: which doors exist on each aircraft type, and what open doors, armed
 * slides, oxygen and vertical speed put on the screen. In the record the type is the integer at
 * 16, a door's open byte is at 20 plus its slot, and its slide byte is at 32 plus its slot. Tests
 * set these, draw, and count exact texts or look for shapes at rectangles the page reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "displays/ecam/sd_pages/A320SdDoors.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

TEST(SdA320DoorsSet, DoorsFollowTheAircraftType)
{
    struct Case {
        int32_t type;
        bool id2, id3, id10;
    };
    // Type 11 has all the doors tried, and so does the unlisted type 0. Types 12 and 14 lack doors
    // 2, 3 and 10, while 10 and 13 lack 2 and 3. Door 0 is fitted on each of them.
    const Case cases[] = {{10, false, false, true}, {11, true, true, true},    {12, false, false, false},
                          {13, false, false, true}, {14, false, false, false}, {0, true, true, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(CA320SdDoors::DoorFitted(c.type, 2), c.id2) << c.type;
        EXPECT_EQ(CA320SdDoors::DoorFitted(c.type, 3), c.id3) << c.type;
        EXPECT_EQ(CA320SdDoors::DoorFitted(c.type, 10), c.id10) << c.type;
        EXPECT_TRUE(CA320SdDoors::DoorFitted(c.type, 0)) << c.type;
    }
}

class SdA320DoorsTest : public SdPageTest<CA320SdDoors> {
protected:
    void SetUp() override
    {
        SdPageTest::SetUp();
        // Typical A320 at the gate: doors closed, oxygen 1800 psi.
        SetInt(16, 13);
        // The record holds pascals, so 1800 psi is divided by the psi-per-pascal factor before it
        // is stored.
        SetFloat(8, 1800.0f / static_cast<float>(kPsiPerPascal));
    }
    // Numbers drawn other than the oxygen pressure.
    size_t OtherNumbers() const
    {
        // Kept in a local so that begin and end belong to the same list.
        const auto t = Texts();
        // A text counts if it holds nothing but digits and minus signs. The empty test is needed
        // because find_first_not_of also returns npos for an empty string. The dashes of the door
        // legends do not count, as letters and spaces stand beside them.
        return static_cast<size_t>(std::count_if(t.begin(), t.end(), [](const auto& r) {
            return r.text != "1800" && !r.text.empty() && r.text.find_first_not_of("-0123456789") == std::string::npos;
        }));
    }
    bool Filled(const RECT& r, COLORREF colour) const
    {
        // Compares the fill colour and the top left corner, not the size.
        for (const auto& d : m_dc.Records())
            if ((d.kind == plat::DrawKind::FillRect || d.kind == plat::DrawKind::Rect) && d.brushColour == colour &&
                d.rect.left == r.left && d.rect.top == r.top)
                return true;
        return false;
    }
    bool Outlined(const RECT& r) const
    {
        const auto l = Lines();
        return std::any_of(l.begin(), l.end(), [&](const Stroke& s) {
            // One green stroke with either end on a top corner is enough; the full outline is not
            // checked.
            return s.colour == Green && ((s.x1 == r.left && s.y1 == r.top) || (s.x2 == r.left && s.y2 == r.top) ||
                                         (s.x1 == r.right && s.y1 == r.top) || (s.x2 == r.right && s.y2 == r.top));
        });
    }
};

TEST_P(SdA320DoorsTest, TypicalRecordShowsClosedDoorsAndOxygen)
{
    Draw();
    EXPECT_EQ(Count("DOORS/OXY"), 1u);
    EXPECT_EQ(Count("1800"), 1u);
    EXPECT_EQ(Count("V/S"), 1u);
    EXPECT_EQ(Count("FT/MIN"), 1u);
    EXPECT_EQ(Count("SLIDE"), 2u); // the over-wing exits'
    EXPECT_EQ(Count("CABIN - - - -"), 0u);
}

TEST_P(SdA320DoorsTest, OpenDoorWithArmedSlideShowsOnlyAsOpen)
{
    A()[20] = 1; // slot 0, forward left
    A()[32] = 1;
    Draw();
    EXPECT_EQ(Count("CABIN - - - -"), 1u);
    EXPECT_TRUE(Filled(m_page.DoorRect(0), Amber));
    EXPECT_EQ(Count("SLIDE"), 2u);
    // The slide byte is still set. Once the door is closed its slide appears, raising the count
    // from the two over-wing ones to three.
    A()[20] = 0;
    Draw();
    EXPECT_EQ(Count("CABIN - - - -"), 0u);
    EXPECT_EQ(Count("SLIDE"), 3u);
}

TEST_P(SdA320DoorsTest, OpenCargoAndRightDoorsUseTheirLegends)
{
    A()[28] = 1; // slot 8, forward cargo
    A()[24] = 1; // slot 4, forward right
    Draw();
    EXPECT_EQ(Count("- - - -  CARGO"), 1u);
    EXPECT_EQ(Count("- - - -  CABIN"), 1u);
}

TEST_P(SdA320DoorsTest, DoorsFourAndFiveAreNeverDrawn)
{
    SetInt(16, 11);
    A()[22] = 1; // slot 2, id 4
    A()[26] = 1; // slot 6, id 5
    A()[21] = 1; // slot 1, id 2: fitted on this type
    Draw();
    // The one legend belongs to door 2. If door 4 were drawn there would be two, and door 5 would
    // bring up the right-hand legend.
    EXPECT_EQ(Count("CABIN - - - -"), 1u);
    EXPECT_EQ(Count("- - - -  CABIN"), 0u);
}

TEST_P(SdA320DoorsTest, ShortFuselagesHaveNoSecondExits)
{
    SetInt(16, 12);
    Draw();
    EXPECT_FALSE(Outlined(m_page.SecondExit(0)));
    SetInt(16, 11);
    Draw();
    EXPECT_TRUE(Outlined(m_page.SecondExit(0)));
    EXPECT_TRUE(Outlined(m_page.SecondExit(1)));
}

TEST_P(SdA320DoorsTest, VerticalSpeedStatusSixAndHiddenFlag)
{
    SetFloat(0, 2.54f);
    // With status 6 the labels stay and the number goes.
    SetInt(4, 6);
    Draw();
    EXPECT_EQ(Count("V/S"), 1u);
    EXPECT_EQ(Count("FT/MIN"), 1u);
    EXPECT_EQ(OtherNumbers(), 0u);
    SetInt(4, 0);
    Draw();
    EXPECT_EQ(OtherNumbers(), 1u);
    // This byte removes the label as well as the number, although the status is back at 0.
    A()[44] = 1;
    Draw();
    EXPECT_EQ(Count("V/S"), 0u);
    EXPECT_EQ(OtherNumbers(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdA320DoorsTest, ::testing::Values(1.0, 0.5));

} // namespace
