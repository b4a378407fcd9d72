/*
 * Runs the whole navigation display frame by frame and checks the recorded draw calls. A test
 * changes the shared input through Data(), and the next Frame() draws from it. The display keeps
 * counts between frames for its change titles, so the number and order of frames drawn are part of
 * each test. Input stays set until a test changes it again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cockpit/CanvasColours.h"
#include "tests/displays/nd/NdFixtures.h"

namespace {

using ndtest::NdScreenFixture;
using plat::DrawKind;
using plat::DrawRecord;

class NdScreenTest : public ::testing::Test, public NdScreenFixture {
protected:
    // Frames in a row that show a text.
    std::vector<bool> Shows(const char* text, int frames)
    {
        // Each entry costs one real frame, so calling this also moves the title counts on.
        std::vector<bool> out;
        for (int i = 0; i < frames; ++i)
            out.push_back(HasText(Frame(), text));
        return out;
    }
    static int CountTrue(const std::vector<bool>& v)
    {
        int n = 0;
        for (bool b : v)
            n += b ? 1 : 0;
        return n;
    }
};

TEST_F(NdScreenTest, ModeChangeShowsNineteenFramesAndRestartsOnAChangeWithinThem)
{
    const std::vector<bool> first = Shows("MODE CHANGE", 25);
    EXPECT_EQ(CountTrue(first), 19) << "the first frame after start-up counts as a change";
    EXPECT_TRUE(first[0] && first[18] && !first[19]);

    Data().mode = kNdModeNav;
    const std::vector<bool> partly = Shows("MODE CHANGE", 5);
    EXPECT_EQ(CountTrue(partly), 5);
    // Five of the 19 frames are used up by now. A count that merely ran on would show 14 more,
    // while a restarted one shows 19.
    Data().mode = kNdModeArc; // back within the 19 frames: the count starts again
    const std::vector<bool> again = Shows("MODE CHANGE", 25);
    EXPECT_EQ(CountTrue(again), 19);
}

TEST_F(NdScreenTest, RangeChangeShowsFourteenFramesInGreenAboveTheCentre)
{
    // The start-up range change lies under the start-up MODE CHANGE.
    EXPECT_EQ(CountTrue(Shows("RANGE CHANGE", 20)), 0);
    // The first 20 frames have outlasted both start-up counts, so this change is seen alone. The
    // single frame below shows the title once, and the 20 after it show the remaining 13 of 14.
    Data().rangeNm = 80;
    std::vector<DrawRecord> frame = Frame();
    bool found = false;
    for (const DrawRecord& r : frame)
        if (r.kind == DrawKind::Text && r.text == "RANGE CHANGE") {
            found = true;
            EXPECT_EQ(r.textColour, CanvasColour::Green);
            EXPECT_LT(r.points[0].y, 720) << "above the ARC centre";
        }
    EXPECT_TRUE(found);
    EXPECT_EQ(CountTrue(Shows("RANGE CHANGE", 20)), 13);
}

// Both titles lie above the centre: while MODE CHANGE shows, RANGE CHANGE does
// not, and its count runs on unseen.
TEST_F(NdScreenTest, ModeChangeHidesRangeChangeAndNeverDrawsOverIt)
{
    struct Step {
        int frames;
        int rangeNm; // 0: unchanged
        int mode;    // 0: unchanged
        int modeShown;
        int rangeShown;
    };
    // The rows run on one display, so each starts from the state the row before left behind, and
    // their order matters. The third row stops with 9 of its 14 range frames left. The fourth
    // covers them with 19 frames of MODE CHANGE, so nothing of them is left to show afterwards.
    const Step steps[] = {
        {25, 0, 0, 19, 0},           // start-up: both change, MODE CHANGE alone shows
        {20, 80, 0, 0, 14},          // a range change alone
        {5, 40, 0, 0, 5},            // a range change, then within it
        {25, 0, kNdModeNav, 19, 0},  // a mode change: its map's first range change lies under it too
        {20, 80, kNdModeArc, 19, 0}, // both at once
        {20, 40, 0, 0, 14},          // and the range alone again
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "range " << step.rangeNm << " mode " << step.mode);
        if (step.rangeNm != 0)
            Data().rangeNm = static_cast<int16_t>(step.rangeNm);
        if (step.mode != 0)
            Data().mode = step.mode;
        int mode = 0, range = 0;
        for (int i = 0; i < step.frames; ++i) {
            const std::vector<DrawRecord> frame = Frame();
            const bool m = HasText(frame, "MODE CHANGE");
            const bool r = HasText(frame, "RANGE CHANGE");
            EXPECT_FALSE(m && r) << "frame " << i;
            mode += m ? 1 : 0;
            range += r ? 1 : 0;
        }
        EXPECT_EQ(mode, step.modeShown);
        EXPECT_EQ(range, step.rangeShown);
    }
}

TEST_F(NdScreenTest, ClockShowsHoursAndMinutesFromTheFirstFourCharacters)
{
    struct Case {
        const char text[8];
        const char* shown; // null: no clock
    } cases[] = {
        {"1234", "12:34"},
        {"123456", "12:34"},
        {"12", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // The whole field is copied, so text must be at least as long as the field. Short strings
        // are padded with zeros in the array, which clears what the case before left: otherwise
        // "12" after "123456" would still show a clock.
        std::memcpy(Data().copiedText, c.text, sizeof Data().copiedText);
        const std::vector<DrawRecord> frame = Frame();
        bool clock = false;
        for (const DrawRecord& r : frame)
            if (r.kind == DrawKind::Text && r.text.size() == 5 && r.text[2] == ':') {
                clock = true;
                ASSERT_NE(c.shown, nullptr) << c.text;
                EXPECT_EQ(r.text, c.shown);
                EXPECT_EQ(r.textColour, CanvasColour::Green);
                EXPECT_EQ(r.bkColour, CanvasColour::Grey);
            }
        EXPECT_EQ(clock, c.shown != nullptr) << c.text;
    }
}

TEST_F(NdScreenTest, ClockTextFillingItsWholeFieldIsReadOnlyWithinIt)
{
    // Code that looked for the end of the string would run past the field. The clock needs just
    // four characters.
    std::memset(Data().copiedText, '7', sizeof Data().copiedText); // no terminator at all
    EXPECT_TRUE(HasText(Frame(), "77:77"));
}

TEST_F(NdScreenTest, InvalidDataDrawsOnlyTheDiagonal)
{
    Data().validData = 0;
    const std::vector<DrawRecord> frame = Frame();
    int lines = 0;
    for (const DrawRecord& r : frame) {
        EXPECT_NE(r.kind, DrawKind::Text);
        // The one line allowed runs from bottom left to top right, 10 units inside the 800 unit
        // square.
        if (r.kind == DrawKind::Line) {
            ++lines;
            EXPECT_EQ(r.penColour, CanvasColour::Green);
            EXPECT_EQ(r.points[0].x, 10);
            EXPECT_EQ(r.points[0].y, 790);
            EXPECT_EQ(r.points[1].x, 790);
            EXPECT_EQ(r.points[1].y, 10);
        }
        EXPECT_NE(r.kind, DrawKind::Arc);
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(NdScreenTest, ScreenOffDrawsNothingButTheFill)
{
    // This value leaves the screen under test dark, so only background fills may be recorded.
    Data().screensOn = kNdROn;
    for (const DrawRecord& r : Frame())
        EXPECT_EQ(r.kind, DrawKind::FillRect);
}

TEST_F(NdScreenTest, HeadingFlagInRedWhenTheHeadingIsInvalid)
{
    Data().headingInvalid = 1;
    bool found = false;
    for (const DrawRecord& r : Frame())
        if (r.kind == DrawKind::Text && r.text == "HDG") {
            found = true;
            EXPECT_EQ(r.textColour, CanvasColour::Red);
        }
    EXPECT_TRUE(found);
}

TEST_F(NdScreenTest, EveryNavigationModeDrawsItsRoseAndTheEngineModeNone)
{
    struct Case {
        int mode;
        bool rose;
    } cases[] = {{kNdModeArc, true}, {kNdModeNav, true}, {kNdModePlan, true},
                 {kNdModeIls, true}, {kNdModeVor, true}, {kNdModeEngine, false}};
    for (const Case& c : cases) {
        Data().mode = c.mode;
        // The engine display's dials are a fifth of the screen wide at most.
        int large = 0;
        // The screen is 800 units wide, so a dial takes at most 160. Shapes wider than 200 can
        // then only come from a rose. One frame per mode is enough, as the rose is drawn in the
        // very frame the mode changes.
        for (const DrawRecord& r : Frame())
            if (r.kind == DrawKind::Arc || r.kind == DrawKind::Ellipse)
                large += r.rect.right - r.rect.left > 200 ? 1 : 0;
        EXPECT_EQ(large > 0, c.rose) << c.mode;
    }
}

TEST_F(NdScreenTest, EngineModeDrawsTheEngineDisplayFromTheRecord)
{
    // A reference into the simulation's own record, not a copy: what is written through it later
    // reaches the next frame.
    EwdOutputRecord& e = m_sim->Record(EwdOutput);
    e.engineType = 4;
    for (int i = 0; i < 2; ++i) {
        e.n1[i] = {60.0f, 0};
        // The two engines get 612 and 613, so their readouts can be told apart.
        e.egt[i] = {612.0f + static_cast<float>(i), 0};
        e.egtAmberLimit[i] = 1050.0f;
        e.egtRedLimit[i] = 1100.0f;
        e.fuelFlow[i] = {900.0f, 0};
    }
    e.fuelOnBoard = {5430.0f, 0};
    std::memcpy(e.thrustLimitText, "CLB", 4);
    e.thrustLimit = 89.5f;
    std::memcpy(Data().copiedText, "1234", 5);
    Data().mode = kNdModeEngine;
    std::vector<DrawRecord> frame = Frame();
    for (const char* text : {"N1", "EGT", "FOB :", "612", "613", "5430", "CLB", "12:34"})
        EXPECT_TRUE(HasText(frame, text)) << text;

    // Live: the next frame draws what the record holds then.
    e.egt[0].value = 640.0f;
    frame = Frame();
    EXPECT_TRUE(HasText(frame, "640"));
    EXPECT_FALSE(HasText(frame, "612"));

    // Leaving the engine mode removes its texts in the first frame after the change.
    Data().mode = kNdModeArc;
    EXPECT_FALSE(HasText(Frame(), "FOB :"));
}

} // namespace
