/*
 * Checks A320Flap: the detent scale by aircraft type, the swing geometry, and what Update() draws
 * for given positions, targets, code and status bits. The geometry and drawing tests place the
 * indicator first, because its pivot, radius and boxes follow from the placement, then pass a
 * record through Update() and count the recorded strokes by colour. Where a target symbol would
 * disturb a check, the record sets the target equal to the position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "displays/ecam/ewd/A320Flap.h"
#include "foundation/Units.h"
#include "tests/displays/ecam/SdItemsFixture.h"

namespace {

using namespace CanvasColour;

class EwdFlapTest : public SdItemsTest {
protected:
    void PlaceFlap(A320Flap& flap) { Place(flap, 31, 32, 66, 36); }
    static FlapSlatRecord Record(float flap, float slat, float flapTarget, float slatTarget, int code = 2,
                                 uint8_t bits = 0, uint8_t flash = 0)
    {
        FlapSlatRecord r;
        r.configuration = code;
        r.flapPosition = flap;
        r.slatPosition = slat;
        r.flapTarget = flapTarget;
        r.slatTarget = slatTarget;
        r.statusBits = bits;
        r.slowFlash = flash;
        return r;
    }
    int LinesIn(COLORREF colour) const
    {
        int n = 0;
        for (const Stroke& s : Lines())
            n += s.colour == colour;
        return n;
    }
    std::vector<std::string> TextStrings() const
    {
        std::vector<std::string> out;
        for (const auto& t : Texts())
            out.push_back(t.text);
        return out;
    }
};

TEST_F(EwdFlapTest, DetentsFollowTheAircraftTypeScale)
{
    struct Case {
        int type;
        double flaps[4];
    };
    // Types 10 and 13 share one scale and type 11 has its own. On the shared scale the full
    // position is 40, so a flap position of 10 stands at 25 percent and 20 at 50 percent.
    const Case cases[] = {{11, {40, 56, 84, 100}}, {10, {25, 37.5, 50, 100}}, {13, {25, 37.5, 50, 100}}};
    for (const Case& c : cases) {
        A320Flap flap;
        flap.SetAircraftType(c.type);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(flap.GetFlapDetentPercent(i), c.flaps[i], 1e-9) << c.type << " " << i;
        EXPECT_NEAR(flap.GetSlatDetentPercent(0), 66.6667, 1e-3);
        EXPECT_NEAR(flap.GetSlatDetentPercent(3), 100.0, 1e-9);
    }
}

TEST_F(EwdFlapTest, SwingPointsAndHeldTableEnds)
{
    A320Flap flap;
    PlaceFlap(flap);
    // Box of each detent surrounds its pivot-circle point at the swing angle.
    const POINT pivot = flap.GetFlapPivot();
    const int r = flap.GetSwingRadius();
    // The swing angle takes percent of travel, not a flap position. 25 is the first detent of the
    // scale that applies here without a call to SetAircraftType(), so the point must match detent
    // 0.
    const double a = TimesPiOver180(flap.FlapSwingAngle(25.0));
    // The angle is measured from straight down: with y growing downwards, 0 degrees adds the whole
    // radius to y, and 88 degrees, the end of the table, lies almost level to the right. The casts
    // truncate, and the exact comparison below relies on the same truncation in the indicator.
    const POINT p{pivot.x + static_cast<LONG>(r * std::sin(a)), pivot.y + static_cast<LONG>(r * std::cos(a))};
    const RECT box = flap.GetFlapDetent(0).box;
    EXPECT_EQ((box.left + box.right) / 2, p.x);
    EXPECT_EQ((box.top + box.bottom) / 2, p.y);
    // Beyond full travel the last table values hold.
    EXPECT_DOUBLE_EQ(flap.FlapSwingAngle(150.0), 88.0);
    EXPECT_DOUBLE_EQ(flap.FlapOrientationAngle(150.0), -175.0);
    const POINT full = flap.FlapPoint(40.0);
    EXPECT_EQ(flap.FlapPoint(60.0).x, full.x);
    EXPECT_EQ(flap.FlapPoint(60.0).y, full.y);
}

TEST_F(EwdFlapTest, NearlyStowedDrawsWingAndStowedSymbolsOnly)
{
    A320Flap flap;
    PlaceFlap(flap);
    Restart();
    // Both targets lie almost 20 away from the positions, far beyond the one degree limit, yet no
    // cyan is expected: near the stowed position the target symbols are left out along with the
    // texts and boxes.
    flap.Update(Record(0.05f, 0.05f, 20.0f, 20.0f));
    EXPECT_TRUE(Texts().empty());
    EXPECT_TRUE(OfKind(plat::DrawKind::Rect).empty()); // no detent boxes
    EXPECT_EQ(LinesIn(Cyan), 0);                       // the canvas draws blue with its cyan pen
    EXPECT_EQ(LinesIn(Green), 6);                      // the two stowed symbols
    EXPECT_EQ(LinesIn(Grey), 4);                       // the wing outline, light grey on the grey pen
}

TEST_F(EwdFlapTest, TargetsWithinOneDegreeAreNotDrawn)
{
    struct Case {
        float flap, flapTarget, slat, slatTarget;
        int blueLines;
    };
    // The limit itself counts as apart: a difference of 0.9 draws nothing, exactly 1.0 draws the
    // flap target with its three strokes. In the last row the slats differ by 4 as well, which
    // adds three more.
    const Case cases[] = {
        {10.0f, 10.9f, 18.0f, 18.5f, 0},
        {10.0f, 11.0f, 18.0f, 18.5f, 3},
        {10.0f, 15.0f, 18.0f, 22.0f, 6},
    };
    for (const Case& c : cases) {
        A320Flap flap;
        PlaceFlap(flap);
        Restart();
        flap.Update(Record(c.flap, c.slat, c.flapTarget, c.slatTarget));
        EXPECT_EQ(LinesIn(Cyan), c.blueLines) << c.flapTarget; // blue takes the cyan pen
        EXPECT_EQ(OfKind(plat::DrawKind::Rect).size(), 7u);    // four flap and three slat boxes
    }
}

TEST_F(EwdFlapTest, StatusTextsAndColours)
{
    struct Case {
        int code;
        uint8_t bits;
        uint8_t flash;
        const char* text;
        COLORREF colour;
        COLORREF flapColour;
    };
    // The rows with several bits fix the precedence: relief (0x04) wins over 0x20, that over the
    // slat lock (0x08), and the slat lock over the flap lock (0x10). With 0x20 the legend turns to
    // blanks in flash phase 0 but is still written, so the text count stays at four. An unknown
    // code such as 99 gives a single blank.
    const Case cases[] = {
        {16, 0, 0, "1+F", Green, Green},
        {12, 0, 0, " 1", Cyan, Green},
        {99, 0, 0, " ", Green, Green},
        {2, 0x04 | 0x08 | 0x10 | 0x20, 1, "F RELIEF", Amber, Amber},
        {2, 0x20 | 0x08, 1, "A LOCKED", Cyan, Green},
        {2, 0x20, 0, "        ", Cyan, Green},
        {2, 0x08 | 0x10, 0, "S LOCKED", Amber, Amber},
        {2, 0x10, 0, "F LOCKED", Amber, Amber},
    };
    for (const Case& c : cases) {
        A320Flap flap;
        PlaceFlap(flap);
        Restart();
        // Position and target are equal, so no target symbols are due and the strokes counted
        // below come from the wing, the flap and slat symbols and their tracks.
        flap.Update(Record(20.0f, 22.0f, 20.0f, 22.0f, c.code, c.bits, c.flash));
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 4u);
        EXPECT_EQ(texts[0].text, "FLAP");
        EXPECT_EQ(texts[1].text, "S");
        EXPECT_EQ(texts[2].text, "F");
        EXPECT_EQ(texts[3].text, c.text) << c.code << " " << int(c.bits);
        EXPECT_EQ(texts[3].textColour, c.colour) << c.text;
        EXPECT_TRUE(InFont(texts[3], 213));
        EXPECT_GT(LinesIn(c.flapColour), 0) << c.text;
    }
}

TEST_F(EwdFlapTest, FlapTrailReachesThePassedDetents)
{
    A320Flap flap;
    PlaceFlap(flap);
    // Flaps 5 or less: only the line from the stowed corner to the symbol.
    Restart();
    // A position of 5 out of 40 is 12.5 percent, short of the first detent at 25, so no detent's
    // trail may appear.
    flap.Update(Record(5.0f, 0.0f, 5.0f, 0.0f));
    for (int i = 0; i < 4; ++i) {
        const RECT t = flap.GetFlapDetent(i).trail;
        for (const Stroke& s : Lines())
            EXPECT_FALSE(s == (Stroke{t.left, t.top, t.right, t.bottom, Green})) << i;
    }
    // Full flaps pass boxes 1 to 3.
    Restart();
    flap.Update(Record(40.0f, 0.0f, 40.0f, 0.0f));
    // The last detent is left out because full flaps stand at that box and have not passed it.
    for (int i = 0; i < 3; ++i) {
        const RECT t = flap.GetFlapDetent(i).trail;
        bool found = false;
        for (const Stroke& s : Lines())
            found |= s == Stroke{t.left, t.top, t.right, t.bottom, Green};
        EXPECT_TRUE(found) << i;
    }
}

TEST_F(EwdFlapTest, NonFinitePositionsDrawStowed)
{
    A320Flap flap;
    PlaceFlap(flap);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    Restart();
    // Infinity must not be taken for full travel: the result is the same six green strokes and
    // missing texts as for a position of 0.05.
    flap.Update(Record(nan, inf, -inf, nan));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(LinesIn(Green), 6);
}

} // namespace
