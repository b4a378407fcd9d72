/*
 * Checks FlapSlatDisplay by drawing records into the fixture's recording canvas and counting the
 * strokes, rectangles and texts that come out. The drawing tests place the display, call Restart()
 * to drop what earlier drawing recorded, draw a record and then query the result. Some results
 * depend on the draw before: a display object keeps its colours between draws, so the lock test
 * draws the same record twice.
 */
#include <gtest/gtest.h>

#include "displays/ecam/ewd/FlapSlatDisplay.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

class EwdFlapSlatDisplayTest : public SdItemsTest {
protected:
    static FlapSlatRecord Record(int code, float flap, float slat, uint8_t bits = 0)
    {
        FlapSlatRecord r;
        r.configuration = code;
        r.flapPosition = flap;
        r.slatPosition = slat;
        r.flapTarget = 20.0f;
        r.slatTarget = 22.0f;
        r.statusBits = bits;
        return r;
    }
    int LinesIn(COLORREF colour) const
    {
        int n = 0;
        for (const Stroke& s : Lines())
            n += s.colour == colour;
        return n;
    }
    bool Has(const char* text) const
    {
        for (const auto& t : Texts())
            if (t.text == text)
                return true;
        return false;
    }
};

TEST_F(EwdFlapSlatDisplayTest, TravelRule)
{
    // The three values fit 100 * (x / 32)^4: 16 / 32 is 0.5, whose fourth power is 0.0625, and 26
    // / 32 gives about 0.4358, hence the wider tolerance on the rounded 43.6.
    EXPECT_NEAR(FlapSlatDisplay::Travel(16), 6.25, 1e-9);
    EXPECT_NEAR(FlapSlatDisplay::Travel(26), 43.6, 0.05);
    EXPECT_NEAR(FlapSlatDisplay::Travel(32), 100.0, 1e-9);
}

TEST_F(EwdFlapSlatDisplayTest, CodeOneDrawsOnlyTheOutlineAndSymbols)
{
    FlapSlatDisplay d;
    Place(d, 42, 12, 55, 58);
    Restart();
    d.Draw(Record(1, 0.0f, 0.0f));
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(OfKind(plat::DrawKind::Rect).empty());
    Restart();
    d.Draw(Record(12, 0.0f, 0.0f));
    EXPECT_EQ(OfKind(plat::DrawKind::Rect).size(), 7u);
    EXPECT_TRUE(Has(" 1"));
    EXPECT_TRUE(Has("   S"));
    EXPECT_TRUE(Has("F"));
    EXPECT_EQ(LinesIn(Grey), 4); // the wing outline
}

TEST_F(EwdFlapSlatDisplayTest, LockTurnsAmberOneDrawLaterAndHidesTheTarget)
{
    FlapSlatDisplay d;
    Place(d, 42, 12, 55, 58);
    Restart();
    d.Draw(Record(12, 10.0f, 10.0f, FlapSlatBits::SlatsLocked));
    EXPECT_TRUE(Has("S LOCKED"));
    EXPECT_FALSE(d.IsSlatNormal());
    EXPECT_EQ(LinesIn(Amber), 0); // colours were taken before the legends
    // Flap target only (symbol and track): blue takes the canvas's cyan pen.
    EXPECT_EQ(LinesIn(Cyan), 5);
    // The same object has to draw again here, since the amber comes from state the first draw left
    // in it.
    Restart();
    d.Draw(Record(12, 10.0f, 10.0f, FlapSlatBits::SlatsLocked));
    EXPECT_EQ(LinesIn(Amber), 5); // slat symbol and track
}

TEST_F(EwdFlapSlatDisplayTest, FlapReliefFlashesWithTheSlowFlag)
{
    // The relief legend shows in phase 1 and goes in phase 0, while the flaps count as normal in
    // both, unlike the slat lock above, which clears IsSlatNormal().
    for (uint8_t flash : {0, 1}) {
        FlapSlatDisplay d;
        Place(d, 42, 12, 55, 58);
        FlapSlatRecord r = Record(2, 10.0f, 10.0f, FlapSlatBits::FlapRelief);
        r.slowFlash = flash;
        Restart();
        d.Draw(r);
        EXPECT_EQ(Has("F RELIEF"), flash == 1);
        EXPECT_TRUE(d.IsFlapNormal());
    }
}

} // namespace
