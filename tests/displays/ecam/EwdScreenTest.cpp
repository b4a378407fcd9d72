/*
 * Checks CEwdDisplay, the whole screen: it picks the A320 items or the generic display by aircraft
 * type, draws them from one record and hands the two message columns on. The aircraft type is set
 * before Initialise(), which lays out the screen. Message columns take turns between draws, so a
 * new display shows the left column first and needs a second draw for the right one. The last test
 * checks that drawing stays within the screen area.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "displays/ecam/ewd/EwdDisplay.h"
#include "tests/displays/ecam/EwdFixture.h"

namespace {

class EwdScreenTest : public EwdTest {
protected:
    void Init(CEwdDisplay& ewd, int type)
    {
        ewd.SetAircraftType(type);
        ewd.Initialise(HalfScreen());
    }
    static EwdOutputRecord Record()
    {
        EwdOutputRecord e{};
        e.engineType = 5;
        e.fuelFlow[0] = {300.0f, 0};
        e.fuelFlow[1] = {310.0f, 0};
        e.fuelOnBoard = {5000.0f, 0};
        std::memcpy(e.thrustLimitText, "CLB", 4);
        e.thrustLimit = 89.5f;
        e.flapSetting = 16;
        e.flapPosition = 10.0f;
        e.slatPosition = 18.0f;
        // Targets equal to the positions keep target symbols out of the picture, and setting 16 is
        // the one that reads "1+F".
        e.flapTarget = 10.0f;
        e.slatTarget = 18.0f;
        return e;
    }
};

TEST_F(EwdScreenTest, FrameTakesInTheBorder)
{
    CEwdDisplay ewd;
    Init(ewd, 13);
    const RECT f = ewd.GetFrame();
    // The frame lies two pixels outside the area from 100 to 500 and 50 to 450 that the items must
    // keep to, so 100 - 2 = 98 and 500 + 2 = 502.
    EXPECT_EQ(f.left, 98);
    EXPECT_EQ(f.top, 48);
    EXPECT_EQ(f.right, 502);
    EXPECT_EQ(f.bottom, 452);
}

TEST_F(EwdScreenTest, A320FamilyDrawsItsItemsOtherTypesTheGenericDisplay)
{
    struct Case {
        int type;
        bool a320;
    };
    // "F.F." and "FLAP" only the A320 items write, "kg" only the generic display.
    for (const Case& c : {Case{10, true}, Case{13, true}, Case{9, false}, Case{14, false}}) {
        CEwdDisplay ewd;
        Init(ewd, c.type);
        Restart();
        ewd.Draw(Record(), false);
        EXPECT_EQ(ewd.DrewA320Items(), c.a320) << c.type;
        for (const char* t : {"F.F.", "FLAP"})
            EXPECT_EQ(Has(t), c.a320) << c.type << " " << t;
        EXPECT_EQ(Has("kg"), !c.a320) << c.type;
        for (const char* t : {"FOB :", "CLB", "1+F"})
            EXPECT_TRUE(Has(t)) << c.type << " " << t;
    }
}

TEST_F(EwdScreenTest, MessageColumnsHandedOverInTurnForEveryType)
{
    EcamMessageBlock left{}, right{};
    std::snprintf(left.lines[0].text, sizeof left.lines[0].text, "%s", "SEAT BELTS");
    left.lines[0].colourCode = 4;
    std::snprintf(right.lines[0].text, sizeof right.lines[0].text, "%s", "APU AVAIL");
    right.lines[0].colourCode = 4;
    // One type from each side of the A320 choice, as the columns must behave the same on both
    // paths.
    for (int type : {10, 9}) {
        CEwdDisplay ewd;
        Init(ewd, type);
        Restart();
        ewd.Draw(Record(), false, &left, &right);
        EXPECT_TRUE(Has("SEAT BELTS")) << type;
        EXPECT_FALSE(Has("APU AVAIL")) << type << ": the right column comes with the next draw";
        Restart();
        // The second draw has to use the same object, which remembers whose turn it is. The left
        // messages are expected again, so the turn of the right column must not remove them.
        ewd.Draw(Record(), false, &left, &right);
        EXPECT_TRUE(Has("SEAT BELTS")) << type;
        EXPECT_TRUE(Has("APU AVAIL")) << type;
    }
}

TEST_F(EwdScreenTest, ItemsLieInsideTheScreen)
{
    CEwdDisplay ewd;
    Init(ewd, 10);
    Restart();
    ewd.Draw(Record(), false);
    for (const auto& t : Texts()) {
        // Texts are tested by their starting x alone, so this does not show that a long text also
        // ends inside the screen. Strokes below are tested at both ends, with the border itself
        // allowed.
        EXPECT_GE(t.points.empty() ? t.rect.left : t.points[0].x, 100) << t.text;
        EXPECT_LT(t.points.empty() ? t.rect.left : t.points[0].x, 500) << t.text;
    }
    for (const Stroke& s : Lines()) {
        EXPECT_GE(std::min(s.x1, s.x2), 100);
        EXPECT_LE(std::max(s.x1, s.x2), 500);
        EXPECT_GE(std::min(s.y1, s.y2), 50);
        EXPECT_LE(std::max(s.y1, s.y2), 450);
    }
}

} // namespace
