/*
 * Checks the flight control items of the system display, first one by one and then together on
 * their page. The item tests place an item, restart the recorder, draw, and compare the recorded
 * strokes, fills and texts with what the input should give, partly using geometry asked from the
 * item itself. The page tests write into the page's data block and draw it with Update or
 * UpdateA320, which read the same block but differ in what they show. Restart separates one
 * drawing from the next; without it the counts would add up. Both suites run at full and at half
 * scale.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "displays/ecam/sd_items/FltCtlsItems.h"
#include "displays/ecam/sd_items/SurfaceScale.h"
#include "displays/ecam/sd_pages/DisplayFltCtls.h"
#include "foundation/SimBlock.h"
#include "simdata/DisplayFields.h"
#include "tests/displays/ecam/SdPageFixture.h"

namespace {

using namespace CanvasColour;

class SdFltCtlsTest : public SdScaledItemsTest {};

TEST_P(SdFltCtlsTest, SurfaceIndexFollowsThePosition)
{
    // An odd pixel height puts -1 one pixel above the bottom.
    for (double height : {22.0, 22.125 / S()}) {
        SdSurfaceLine scale;
        // 22.125 percent of 800 pixels is 177, and at half scale 44.25 percent of 400 is 177 too,
        // so H is odd in the second pass at either scale.
        PlaceAt(scale, 4, height, 12, 28);
        const RECT r = scale.GetStoredRect();
        const int H = r.bottom - r.top;
        // The travel is twice the halved height, which keeps both ends equally far from the
        // centre: with H 177 the half is 88, so -1 ends at top + 176, one pixel above the bottom,
        // and with H 176 it ends on the bottom.
        struct Case {
            float position;
            int tipY;
        } cases[] = {{0.0f, r.top + H / 2},
                     {1.0f, r.top},
                     {-1.0f, r.top + 2 * (H / 2)},
                     // Garbage from the block is held to the scale's ends, NaN at the centre.
                     {3.0e38f, r.top},
                     {-std::numeric_limits<float>::infinity(), r.top + 2 * (H / 2)},
                     {std::numeric_limits<float>::quiet_NaN(), r.top + H / 2}};
        for (const auto& c : cases) {
            Restart();
            scale.DrawSingle(c.position);
            auto lines = Lines();
            // Scale line, two end marks of four strokes, then the index's three strokes.
            ASSERT_EQ(lines.size(), 12u);
            // The scale line and end marks fill indices 0 to 8, so 10 is the second index stroke,
            // whose end is the tip.
            EXPECT_EQ(lines[10].y2, c.tipY) << c.position << " H " << H;
            EXPECT_EQ(lines[10].colour, Green);
        }
        if (H % 2 == 1) {
            EXPECT_EQ(r.top + 2 * (H / 2), r.bottom - 1);
        }
    }
}

TEST_P(SdFltCtlsTest, InvalidSurfaceShowsXxAndTheNeutralMarkOnlyOnceSet)
{
    SdSurfaceLine scale;
    PlaceAt(scale, 4, 22, 12, 28);
    SdSurfaceRecord r{};
    r.status = 1;
    Restart();
    scale.Draw(r, false);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, "XX");
    EXPECT_EQ(Texts()[0].textColour, Amber);
    EXPECT_EQ(Lines()[0].colour, Amber);
    // An invalid surface draws no index, and no neutral mark has been set yet, so this is the
    // count for the bare scale.
    const size_t withoutMark = Lines().size();

    r.status = 0;
    scale.SetNeutralMark(-0.08);
    Restart();
    scale.Draw(r, false);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Lines().size(), withoutMark + 1 + 3); // the neutral mark and the index
    Restart();
    scale.DrawPlain(r, true);
    EXPECT_EQ(Lines().size(), 12u) << "the plain scale has no stub or neutral mark";
}

TEST_P(SdFltCtlsTest, LettersShowTheirSystemState)
{
    FltCtlsSysId letters;
    PlaceAt(letters, 6, 3, 7, 46);
    Restart();
    // The case of a letter carries the state: upper case is green, lower case is drawn as a
    // capital in amber, and a zero character becomes an amber X.
    letters.DrawThree('G', 'y', '\0');
    auto t = Texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].text, "G");
    EXPECT_EQ(t[0].textColour, Green);
    EXPECT_EQ(t[1].text, "Y");
    EXPECT_EQ(t[1].textColour, Amber);
    EXPECT_EQ(t[2].text, "X");
    EXPECT_EQ(t[2].textColour, Amber);

    Restart();
    // One of the two flags is set, so one box is filled. The fill does not change the first
    // letter, which stays green by its upper case.
    letters.DrawTwoBoxed('B', 'G', false, true);
    auto fills = OfKind(plat::DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brushColour, Amber);
    EXPECT_EQ(Texts()[0].textColour, Green);
}

TEST_P(SdFltCtlsTest, FailedComputerTurnsAmberButNotItsName)
{
    SdFccBox box;
    PlaceAt(box, 15, 5, 20, 25);
    Restart();
    box.DrawNamed("PRIM", '1', false);
    for (const auto& l : Lines())
        EXPECT_EQ(l.colour, Amber);
    auto t = Texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "1");
    EXPECT_EQ(t[0].textColour, Amber);
    EXPECT_EQ(t[1].text, "PRIM");
    EXPECT_EQ(t[1].textColour, White);
}

TEST_P(SdFltCtlsTest, RudderIsBoundAt55Degrees)
{
    FltCtlsRudder rudder;
    PlaceAt(rudder, 30, 13, 15, 71);
    const POINT p = rudder.Pivot();
    const RECT r = rudder.GetStoredRect();
    // A position of 0.5 gives 22.5 degrees, or 45 per unit, so 2.0 would reach 90 and -5.0 would
    // reach -225; both are held at 55 degrees to their own side.
    struct Case {
        double position;
        double degrees;
    } cases[] = {{0.0, 0.0}, {2.0, 55.0}, {-5.0, -55.0}, {0.5, 22.5}};
    for (const auto& c : cases) {
        Restart();
        rudder.Draw(Green, c.position, 0.5, 0.0);
        const POINT tip = rudder.PolarPoint(c.degrees, rudder.BaseRadius(), 89);
        auto lines = Lines();
        // The start is matched by height alone, so a stroke that leaves beside the pivot counts as
        // long as it ends exactly at the tip.
        bool found = false;
        for (const auto& l : lines)
            if (l.y1 == p.y && l.x2 == tip.x && l.y2 == tip.y && l.colour == Green)
                found = true;
        EXPECT_TRUE(found) << c.position;
        if (c.position == 0.0) {
            EXPECT_EQ(tip.x, p.x);
            EXPECT_EQ(tip.y, r.bottom);
        }
        if (c.position < 0.0) {
            EXPECT_GT(tip.x, p.x) << "a negative position swings to the right";
        }
    }
}

TEST_P(SdFltCtlsTest, DegreesFormDrawsNoTrimTickBeforeAFullDrawing)
{
    FltCtlsRudder rudder;
    PlaceAt(rudder, 30, 13, 15, 71);
    auto whiteLines = [this] {
        int n = 0;
        for (const auto& l : Lines())
            n += l.colour == White;
        return n;
    };
    Restart();
    // The trim tick comes from what an earlier Draw left in the item, so a new rudder has none to
    // show.
    rudder.DrawDegrees(Green, 10.0, 20.0);
    EXPECT_EQ(whiteLines(), 0);
    rudder.Draw(Green, 0.0, 0.5, 0.2);
    Restart();
    rudder.DrawDegrees(Green, 10.0, 20.0);
    EXPECT_EQ(whiteLines(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdFltCtlsTest, ::testing::Values(1.0, 0.5));

class SdFltCtlsPageTest : public SdPageTest<CDisplayFltCtls, SdFltCtlsTest> {
protected:
    void SetUp() override
    {
        // Must run first, because the writes below go into the data block that the base sets up.
        SdPageTest::SetUp();
        // A typical record: every letter green, surfaces and computers valid.
        for (int offset : {4, 5, 20, 21, 36, 37, 52, 53, 68, 69, 84, 85, 100, 101, 116, 117, 118, 171, 172, 173})
            A()[offset] = 'G';
        for (int offset = 136; offset < 171; ++offset)
            A()[offset] = 1;
        SetFloat(0, 0.5f);
        SetFloat(32, 0.25f);
    }
};

TEST_P(SdFltCtlsPageTest, PitchTrimShowsMagnitudeAndDirection)
{
    struct Case {
        float trim;
        int status;
        bool shown;
        const char* direction;
    } cases[] = {{-2.5f, 0, true, "UP"}, {2.5f, 0, true, "DN"}, {0.0f, 0, true, "DN"}, {-2.5f, 1, false, "XX"}};
    for (const auto& c : cases) {
        SetFloat(96, c.trim);
        SetInt(108, c.status);
        for (int form = 0; form < 2; ++form) {
            Restart();
            form == 0 ? m_page.Update() : m_page.UpdateA320();
            bool value = false, direction = false;
            for (const auto& r : Texts()) {
                if (r.text == c.direction)
                    direction = true;
                // Only the trim value has a tenths digit.
                if (r.text == (c.trim == 0.0f ? ".0" : ".5") && r.textColour == Green)
                    value = true;
                EXPECT_FALSE(!c.shown && (r.text == "UP" || r.text == "DN"));
            }
            EXPECT_TRUE(direction) << c.trim << " " << c.status;

            EXPECT_EQ(value, c.shown) << c.trim << " " << c.status;
        }
    }
}

TEST_P(SdFltCtlsPageTest, AllSpoilerBytesClearShowAmberNumbers)
{
    // Bytes 136 to 146 keep the 1 from SetUp, so the amber numbers counted below come from this
    // range alone.
    for (int offset = 147; offset < 171; ++offset)
        A()[offset] = 0;
    Restart();
    m_page.Update();
    int amberNumbers = 0;
    // The cast is needed because isdigit is undefined for a negative char. An empty text yields a
    // zero character and is not counted.
    for (const auto& r : Texts())
        amberNumbers += r.textColour == Amber && std::isdigit(static_cast<unsigned char>(r.text[0]));
    EXPECT_EQ(amberNumbers, 12);
    Restart();
    m_page.UpdateA320();
    amberNumbers = 0;
    for (const auto& r : Texts())
        amberNumbers += r.textColour == Amber && std::isdigit(static_cast<unsigned char>(r.text[0]));
    EXPECT_EQ(amberNumbers, 10);
}

TEST_P(SdFltCtlsPageTest, CodeSeventeenDrawsTheSameAfterCodeTwentySeven)
{
    Restart();
    m_page.Update();
    // A copy, since Restart and the later drawings replace the recorder's contents.
    const auto alone = m_dc.Records();
    m_page.UpdateA320();
    Restart();
    m_page.Update();
    const auto after = m_dc.Records();
    ASSERT_EQ(alone.size(), after.size());
    for (size_t i = 0; i < alone.size(); ++i) {
        ASSERT_EQ(alone[i].points.size(), after[i].points.size()) << i;
        for (size_t k = 0; k < alone[i].points.size(); ++k) {
            EXPECT_EQ(alone[i].points[k].x, after[i].points[k].x) << i;
            EXPECT_EQ(alone[i].points[k].y, after[i].points[k].y) << i;
        }
        EXPECT_EQ(alone[i].text, after[i].text) << i;
    }
    // The left elevator's index comes from the right on code 17.
    EXPECT_FALSE(m_page.Surface(CDisplayFltCtls::kLeftElevator).IsStubLeft());
}

TEST_P(SdFltCtlsPageTest, CodeSeventeenIgnoresSurfaceStatus)
{
    SetInt(12, 1); // left elevator invalid
    Restart();
    m_page.Update();
    for (const auto& r : Texts())
        EXPECT_NE(r.text, "XX");
    Restart();
    m_page.UpdateA320();
    // The same status makes one XX here, so the value was in the block during Update and was
    // passed over.
    int xx = 0;
    for (const auto& r : Texts())
        xx += r.text == "XX";
    EXPECT_EQ(xx, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdFltCtlsPageTest, ::testing::Values(1.0, 0.5));

} // namespace
