/*
 * Exercises the autoflight control panel by feeding it mouse steps and autoflight inputs, then
 * checking the output record, the selected values and the window texts. Most tests load a known
 * selection with Select, move a knob or press a button through Update, and read the result. Window
 * texts are made by Draw, so Paint has to come before they are checked. In Mach mode the output
 * record is coarser than the panel's own value, which is why some checks use GetSelectedValues
 * instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "PanelFixture.h"
#include "cockpit/FcuPanel.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr int kLeft = 330; // the captain's layout
constexpr int kTop = 0;

// Knob and button places in the panel (pixels before scaling).
struct Place {
    int x;
    int y;
};
// The helpers add an offset to these points to hit a control: 10 or 40 across for the two halves
// of a knob, 15 across and 12 down for a button.
constexpr Place kSpeedKnob{55, 100};
constexpr Place kHeadingKnob{145, 100};
constexpr Place kAltitudeKnob{345, 90};
constexpr Place kVsKnob{465, 100};
constexpr Place kSpdMachButton{27, 70};
constexpr Place kTrkFpaButton{265, 70};
constexpr Place kAp1Button{240, 110};

class FcuPanelTest : public PanelTest {
protected:
    // The fit has to be set before Initialise, which fails on an unsuitable one.
    void SetUp() override
    {
        PanelTest::SetUp();
        m_panel = std::make_unique<CFcuPanel>();
        m_panel->SetAircraftFit(13);
        ASSERT_TRUE(m_panel->Initialise(PanelPictureFolder().c_str(), kTop, kLeft)) << m_panel->Report().GetErrorText();
    }

    FcuPanelOutputRecord& Out() { return m_sim->Record(FcuPanelOutputA320); }
    FcuPanelInputRecord& In() { return m_sim->Record(FcuPanelInputA320); }

    // Takes picture coordinates, so callers add kLeft and kTop themselves. One call is one panel
    // step, the unit in which held knobs and held events are counted.
    void Step(int state, int x, int y)
    {
        const CockpitMouseRecord m = Mouse(state, x, y);
        m_panel->Update(&m);
    }
    // A left click: one step with the button down, one with it up.
    void Click(Place p, int dx, int dy)
    {
        Step(MOUSE_LEFT_DOWN, kLeft + p.x + dx, kTop + p.y + dy);
        Step(MOUSE_CLEAR, kLeft + p.x + dx, kTop + p.y + dy);
    }
    // Uses separate clicks because a knob that is held down pauses after its first step; releasing
    // it each time makes the number of clicks equal the number of steps.
    void TurnRight(Place knob, int clicks)
    {
        for (int i = 0; i < clicks; ++i)
            Click(knob, 40, 25);
    }
    void TurnLeft(Place knob, int clicks)
    {
        for (int i = 0; i < clicks; ++i)
            Click(knob, 10, 25);
    }
    void Press(Place button) { Click(button, 15, 12); }
    // A null device context draws nothing but still renews the window texts and their copies in
    // the output record.
    void Paint() { m_panel->Draw(nullptr); }
    // Index 0 is altitude, 1 vertical speed or flight path angle, 2 heading and 3 speed or Mach.
    std::string Window(int i) { return m_panel->GetWindowText(i); }

    // Sets the whole selection at once, so defaults replace whatever a test does not name. The
    // speed is in knots, or Mach times 1000 when mach is true: Select(700, true) means Mach .70.
    // The vertical value is in feet per minute, or tenths of a degree in FPA mode.
    void Select(int speed, bool mach, int heading = 82, int altitude = 4000, int vs = 0)
    {
        FcuSelectedValues v;
        v.speedKnotsOrMachX1000 = speed;
        v.headingDegrees = heading;
        v.altitudeFeet = altitude;
        v.altitude100Feet = altitude;
        v.vsFeetPerMinuteOrFpaTenths = vs;
        v.machMode = mach ? 1 : 0;
        m_panel->SetSelectedValues(v);
    }

    std::unique_ptr<CFcuPanel> m_panel;
};

TEST_F(FcuPanelTest, InitialisationFailuresReportTheStep)
{
    CFcuPanel wrongFit;
    wrongFit.SetAircraftFit(5);
    EXPECT_FALSE(wrongFit.Initialise(PanelPictureFolder().c_str(), 0, 0));
    EXPECT_STREQ(wrongFit.Report().GetErrorText(), "CFcuPanel::Initialise --> Incorrect aircraft fit");

    BasePanel::SetSharedMemory(nullptr);
    CFcuPanel noBlock;
    noBlock.SetAircraftFit(13);
    EXPECT_FALSE(noBlock.Initialise(PanelPictureFolder().c_str(), 0, 0));
    EXPECT_STREQ(noBlock.Report().GetErrorText(), "CFcuPanel::Initialise --> SharedMemory ptr not set");
    // The pointer is shared by all panels. It is put back so that the last case fails on its
    // pictures and not on the missing block.
    BasePanel::SetSharedMemory(m_sim.get());

    CFcuPanel noPictures;
    noPictures.SetAircraftFit(13);
    EXPECT_FALSE(noPictures.Initialise("/nonexistent/folder", 0, 0));
    EXPECT_NE(std::string(noPictures.Report().GetErrorText()).find("AutoP1"), std::string::npos)
        << noPictures.Report().GetErrorText();
}

TEST_F(FcuPanelTest, FitsSevenToNineUseTheirOwnRecords)
{
    CFcuPanel older;
    older.SetAircraftFit(8);
    ASSERT_TRUE(older.Initialise(PanelPictureFolder().c_str(), kTop, kLeft));
    // The starting speed of 100 is in the record straight after Initialise, before any step. Fit 8
    // puts it in the Fit7 record; the A320 record has its own from the fixture's panel.
    EXPECT_EQ(m_sim->Record(FcuPanelOutputFit7).speedKnotsOrMachX1000, 100);
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 100);
}

TEST_F(FcuPanelTest, HeadingKnobTurnsByClicksAndWraps)
{
    Select(138, false, 0);
    TurnRight(kHeadingKnob, 3);
    EXPECT_EQ(Out().headingDegrees, 3);
    Step(MOUSE_LEFT_DOWN, kLeft + kHeadingKnob.x + 40, kTop + kHeadingKnob.y + 25);
    EXPECT_EQ(Out().headingEvent, 4) << "a turning knob reports 4";
    Step(MOUSE_CLEAR, kLeft + kHeadingKnob.x + 40, kTop + kHeadingKnob.y + 25);
    EXPECT_EQ(Out().headingEvent, 0);

    // Heading runs from 0 to 359: one step left of 0 gives 359, and one step right of 359 gives 0
    // again, never 360.
    Select(138, false, 0);
    TurnLeft(kHeadingKnob, 1);
    EXPECT_EQ(Out().headingDegrees, 359);
    TurnRight(kHeadingKnob, 1);
    EXPECT_EQ(Out().headingDegrees, 0);
}

TEST_F(FcuPanelTest, HeldKnobPausesAfterTheFirstStep)
{
    Select(200, false);
    const int x = kLeft + kSpeedKnob.x + 40, y = kTop + kSpeedKnob.y + 25;
    // Of the twelve steps the first turns the knob to 201, the next seven are the pause, and the
    // last four each add one, which ends at 205.
    for (int i = 0; i < 12; ++i)
        Step(MOUSE_LEFT_DOWN, x, y);
    // One step at once, a pause, then one per step.
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 200 + 1 + 4);
}

TEST_F(FcuPanelTest, AltitudePullIsHeldForTenSteps)
{
    const int x = kLeft + kAltitudeKnob.x + 30, y = kTop + kAltitudeKnob.y + 25;
    Step(MOUSE_BACK, x, y);
    EXPECT_EQ(Out().altitudeEvent, 2);
    // The pointer leaves the knob, so the event is kept by the panel and not by the mouse. The
    // pull, this step and the eight in the loop make ten; the step after them clears the event.
    Step(MOUSE_CLEAR, x + 200, y);
    for (int i = 0; i < 8; ++i)
        Step(MOUSE_CLEAR, x + 200, y);
    EXPECT_EQ(Out().altitudeEvent, 2) << "still within the ten steps";
    Step(MOUSE_CLEAR, x + 200, y);
    EXPECT_EQ(Out().altitudeEvent, 0);
}

TEST_F(FcuPanelTest, SpeedPushAndPull)
{
    Select(250, false);
    const int x = kLeft + kSpeedKnob.x + 30, y = kTop + kSpeedKnob.y + 25;
    Step(MOUSE_FORWARD, x, y);
    EXPECT_EQ(Out().speedEvent, 1);
    // A push raises event 1 and leaves the selected speed alone, unlike the pull below, which
    // replaces it.
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 250);
    Step(MOUSE_CLEAR, x + 300, y);

    // A pull selects the speed autoflight offers while the event is held.
    Select(250, false);
    In().pullSpeedKnotsOrMachX1000 = 180;
    // Lets the push event run out before the pull, so the event seen afterwards can come from the
    // pull alone.
    for (int i = 0; i < 10; ++i)
        Step(MOUSE_CLEAR, x + 300, y);
    Step(MOUSE_BACK, x, y);
    EXPECT_EQ(Out().speedEvent, 2);
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 180);
}

TEST_F(FcuPanelTest, SpeedKnobStopsAtItsLimits)
{
    Select(399, false);
    TurnRight(kSpeedKnob, 2);
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 399);
    EXPECT_FALSE(m_panel->IsMachMode()) << "399 kt stays a speed";
    Select(100, false);
    TurnLeft(kSpeedKnob, 2);
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 100);

    // Read through GetSelectedValues because the record rounds Mach to the nearest ten: 999 would
    // appear there as (999 + 5) / 10 * 10 = 1000, hiding the limit.
    Select(990, true);
    TurnRight(kSpeedKnob, 2);
    FcuSelectedValues v;
    m_panel->GetSelectedValues(v);
    EXPECT_EQ(v.speedKnotsOrMachX1000, 999);
    EXPECT_TRUE(m_panel->IsMachMode());
}

TEST_F(FcuPanelTest, SpdMachSwitchesWithTheConvertedValue)
{
    m_sim->Set(AutothrustAltitude, 30000 * kMetresPerFoot);
    Select(250, false);
    // Gives the panel a step at the new altitude before the conversion is asked for, since the
    // Mach number for a given airspeed depends on altitude.
    Step(MOUSE_CLEAR, 0, 0);
    const double mach = m_panel->MachOfCasMetresPerSecond(250 * kMetresPerSecondPerKnot);
    // Stops the test if the conversion is far off; otherwise the checks below would compare the
    // panel with its own wrong result. At 30000 ft, 250 kt is roughly Mach .67.
    ASSERT_GT(mach, 0.55);
    ASSERT_LT(mach, 0.70);
    Press(kSpdMachButton);
    EXPECT_TRUE(m_panel->IsMachMode());
    FcuSelectedValues v;
    m_panel->GetSelectedValues(v);
    // The panel keeps thousandths, cut off and not rounded, while the record gets the nearest
    // hundredth. A Mach of .6647 is kept as 664, goes out as 669 / 10 * 10 = 660 and shows as
    // "@66".
    EXPECT_EQ(v.speedKnotsOrMachX1000, static_cast<int>(mach * 1000));
    EXPECT_EQ(Out().speedKnotsOrMachX1000, (v.speedKnotsOrMachX1000 + 5) / 10 * 10);
    EXPECT_EQ(Out().machMode, 1);
    Paint();
    char expected[8];
    std::snprintf(expected, sizeof expected, "@%02d", Out().speedKnotsOrMachX1000 / 10);
    EXPECT_EQ(Window(3), expected);

    // And back: the Mach number becomes the same calibrated airspeed.
    Press(kSpdMachButton);
    EXPECT_FALSE(m_panel->IsMachMode());
    // The Mach number was cut to a whole thousandth on the way, so the airspeed may come back a
    // few knots away from 250.
    EXPECT_NEAR(Out().speedKnotsOrMachX1000, 250, 3);
    Paint();
    EXPECT_EQ(Window(3), std::to_string(Out().speedKnotsOrMachX1000));
}

TEST_F(FcuPanelTest, SpdMachDoesNothingAtLowMachNumbers)
{
    // At sea level 150 kt is only about Mach .23, and the button then leaves both the mode and the
    // speed as they were.
    m_sim->Set(AutothrustAltitude, 0.0);
    Select(150, false);
    Press(kSpdMachButton);
    EXPECT_FALSE(m_panel->IsMachMode());
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 150);
}

// Converting a Mach number whose calibrated airspeed is beyond the speed
// range must give the highest speed, shown as a speed, not Mach .40.
TEST_F(FcuPanelTest, MachToSpeedBeyondTheSpeedRangeStaysASpeed)
{
    m_sim->Set(AutothrustAltitude, 0.0);
    Select(700, true); // Mach .70 at sea level: about 460 kt
    Step(MOUSE_CLEAR, 0, 0);
    Press(kSpdMachButton);
    EXPECT_FALSE(m_panel->IsMachMode());
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 399);
    EXPECT_EQ(Out().machMode, 0);
    Paint();
    EXPECT_EQ(Window(3), "399");
    // Still a speed after more steps.
    Step(MOUSE_CLEAR, 0, 0);
    EXPECT_FALSE(m_panel->IsMachMode());
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 399);
}

TEST_F(FcuPanelTest, AutoflightRequestsSwitchSpeedAndMach)
{
    m_sim->Set(AutothrustAltitude, 0.0);
    Select(200, false);
    Step(MOUSE_CLEAR, 0, 0);
    // The request is raised for a single step. Unlike the button, it is obeyed at a low Mach
    // number: 200 kt at sea level is about Mach .30.
    In().toMachRequest = 1;
    Step(MOUSE_CLEAR, 0, 0);
    In().toMachRequest = 0;
    // Mach .30: a Mach number below .40 stays a Mach number.
    EXPECT_TRUE(m_panel->IsMachMode());
    FcuSelectedValues v;
    m_panel->GetSelectedValues(v);
    EXPECT_NEAR(v.speedKnotsOrMachX1000,
                static_cast<int>(m_panel->MachOfCasMetresPerSecond(200 * kMetresPerSecondPerKnot) * 1000), 1);
    // One more step without a request shows that the mode is remembered and not worked out again
    // from the size of the number, as about 302 would also pass for a speed in knots.
    Step(MOUSE_CLEAR, 0, 0);
    EXPECT_TRUE(m_panel->IsMachMode());
    In().toSpeedRequest = 1;
    Step(MOUSE_CLEAR, 0, 0);
    EXPECT_FALSE(m_panel->IsMachMode());
    EXPECT_NEAR(Out().speedKnotsOrMachX1000, 200, 2);
}

TEST_F(FcuPanelTest, RightClickTogglesHundredFootSteps)
{
    Select(138, false, 82, 4000);
    // A click is worth 1000 ft here, so 4000 becomes 5000 ft, or 50 hundreds. After the right
    // click it is worth 100 ft, and two clicks go on from there to 52.
    TurnRight(kAltitudeKnob, 1);
    EXPECT_EQ(Out().altitudeHundredsOfFeet, 50);
    const int x = kLeft + kAltitudeKnob.x + 30, y = kTop + kAltitudeKnob.y + 25;
    Step(MOUSE_RIGHT_DOWN, x, y);
    Step(MOUSE_CLEAR, x, y);
    EXPECT_TRUE(m_panel->IsAltitude100Mode());
    EXPECT_EQ(Out().altitude100Mode, 1);
    TurnRight(kAltitudeKnob, 2);
    EXPECT_EQ(Out().altitudeHundredsOfFeet, 52);

    // A right button still held from before does not toggle.
    Step(MOUSE_RIGHT_DOWN, x + 300, y);
    Step(MOUSE_RIGHT_DOWN, x, y);
    EXPECT_TRUE(m_panel->IsAltitude100Mode());
    Step(MOUSE_CLEAR, x, y);
    // The release comes first because the toggle acts on a new press over the knob, not on a
    // button that is merely down there.
    Step(MOUSE_RIGHT_DOWN, x, y);
    EXPECT_FALSE(m_panel->IsAltitude100Mode());
}

TEST_F(FcuPanelTest, AltitudeSetRequestMovesBothKnobs)
{
    In().altitudeRequest = 1;
    In().altitudeValueFeet = 12000.0f;
    Step(MOUSE_CLEAR, 0, 0);
    EXPECT_EQ(Out().altitudeHundredsOfFeet, 120);
    // The request is still 1, so this step takes the new value as well. Zero is raised to the
    // lowest selectable altitude, 1000 ft, which is 10 in hundreds.
    In().altitudeValueFeet = 0.0f;
    Step(MOUSE_CLEAR, 0, 0);
    EXPECT_EQ(Out().altitudeHundredsOfFeet, 10);
}

TEST_F(FcuPanelTest, SelectedValuesLimitTheAltitude)
{
    // 60000 ft is above the range and is cut to 49000, both in the panel's own value and, as 490
    // hundreds, in the record.
    Select(138, false, 82, 60000);
    Step(MOUSE_CLEAR, 0, 0);
    FcuSelectedValues v;
    m_panel->GetSelectedValues(v);
    EXPECT_EQ(v.altitudeFeet, 49000);
    EXPECT_EQ(Out().altitudeHundredsOfFeet, 490);
}

TEST_F(FcuPanelTest, WindowTexts)
{
    struct Case {
        int vs;
        bool fpa;
        const char* text;
    };
    // V/S shows a sign, the hundreds in two digits and "oo" for the rest, with a minus at zero.
    // FPA shows tenths: -25 becomes "-2.5 ", filled with a space to the same five characters.
    const Case cases[] = {
        {0, false, "-00oo"}, {-700, false, "-07oo"}, {1500, false, "+15oo"}, {-25, true, "-2.5 "}, {25, true, "+2.5 "}};
    for (const Case& c : cases) {
        Select(138, false, 82, 4000, c.vs);
        FcuSelectedValues v;
        m_panel->GetSelectedValues(v);
        v.trkFpaMode = c.fpa ? 1 : 0;
        v.vsFeetPerMinuteOrFpaTenths = c.vs;
        m_panel->SetSelectedValues(v);
        m_panel->SetSelectedValues(v); // the V/S limits follow the mode at the step
        Step(MOUSE_CLEAR, 0, 0);
        Paint();
        EXPECT_EQ(Window(1), c.text) << c.vs;
        EXPECT_EQ(std::string(Out().vsText, 5), c.text);
    }
    EXPECT_EQ(Window(0), "04000");
    EXPECT_EQ(Window(2), "082");
    EXPECT_EQ(Window(3), "138");

    // Draw reads the lamp test and blanking inputs directly, so painting is enough and no step is
    // needed in between.
    In().lampTest = 1;
    Paint();
    EXPECT_EQ(Window(3).substr(0, 3), "888");
    EXPECT_EQ(std::string(Out().altText, 5), "88888");
    In().lampTest = 0;
    In().blanked = 1;
    Paint();
    EXPECT_EQ(std::string(Out().hdgText, 3), "   ");
}

TEST_F(FcuPanelTest, ManagedFunctionsShowDashes)
{
    Select(250, false);
    // Index 1 is heading, 2 vertical speed and 0 speed. Managed windows show dashes as wide as the
    // normal text: five for vertical speed, three for the others.
    In().managedDots[1] = 1;
    In().managedDots[2] = 1;
    In().managedDots[0] = 1;
    In().targetSpeedKnotsOrMachX1000 = 231;
    Step(MOUSE_CLEAR, 0, 0);
    Paint();
    EXPECT_EQ(Window(2), "---");
    EXPECT_EQ(Window(1), "-----");
    EXPECT_EQ(Window(3), "---");
    Step(MOUSE_CLEAR, 0, 0);
    EXPECT_EQ(Out().speedKnotsOrMachX1000, 231) << "the knob follows the target speed";
    EXPECT_EQ(Out().managedDots[1], 1);
}

// What a saved lesson keeps: while the speed is managed, the target the
// window follows (whether or not the panel was painted since), a Mach target
// as a Mach; a selected speed as the knob holds it.
TEST_F(FcuPanelTest, ALessonKeepsTheManagedSpeedItFlies)
{
    // Knob speeds end at 399, so a target of 288 is kept in knots and 780 as Mach .78. The last
    // row has the same 288 target but no managed flag, so the selected 250 is kept.
    struct Case {
        const char* what;
        uint8_t managed;
        int target;
        int kept;
        uint8_t mach;
    } cases[] = {{"managed speed", 1, 288, 288, 0}, {"managed Mach", 1, 780, 780, 1}, {"selected", 0, 288, 250, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(250, false);
        In().managedDots[0] = c.managed;
        In().targetSpeedKnotsOrMachX1000 = c.target;
        Step(MOUSE_CLEAR, 0, 0);
        FcuSelectedValues v{};
        m_panel->GetValuesToKeep(v);
        EXPECT_EQ(v.speedKnotsOrMachX1000, c.kept);
        EXPECT_EQ(v.machMode, c.mach);
        EXPECT_EQ(v.altitudeFeet, 4000);
    }
}

// Flown in NAV a lesson keeps the aircraft's magnetic heading as the
// selection (a selected heading left from before would turn the aircraft
// away once the autopilot engages in HDG); selected, the knob's.
TEST_F(FcuPanelTest, ALessonKeepsTheHeadingItFliesInNav)
{
    // Magnetic heading is true heading minus variation, rounded and kept within the circle: 139.4
    // + 1.0 = 140.4 gives 140, and 359.8 - 1.0 = 358.8 gives 359. The last row is not in NAV and
    // keeps the 82 that Select loads by default.
    struct Case {
        const char* what;
        uint8_t nav;
        double trueHeading, variation; // degrees, east positive
        int kept;
    } cases[] = {{"NAV", 1, 139.4, -1.0, 140},
                 {"NAV across north", 1, 359.8, 1.0, 359},
                 {"NAV across north the other way", 1, 0.3, -1.0, 1},
                 {"selected", 0, 139.4, -1.0, 82}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Select(250, false);
        In().managedDots[1] = c.nav;
        m_sim->Set(Heading, c.trueHeading);
        m_sim->Set(MagneticVariation, c.variation);
        Step(MOUSE_CLEAR, 0, 0);
        FcuSelectedValues v{};
        m_panel->GetValuesToKeep(v);
        EXPECT_EQ(v.headingDegrees, c.kept);
        EXPECT_EQ(v.speedKnotsOrMachX1000, 250);
    }
}

TEST_F(FcuPanelTest, TrkFpaButtonSwapsModesAndZeroesTheVerticalSpeed)
{
    Select(138, false, 82, 4000, 1500);
    Press(kTrkFpaButton);
    EXPECT_TRUE(m_panel->IsTrkFpaMode());
    EXPECT_EQ(Out().trkFpaMode, 1);
    // The field changes its unit with the mode, so the old number cannot stay: 1500 ft/min would
    // read as 150 degrees.
    EXPECT_EQ(Out().vsFeetPerMinuteOrFpaTenths, 0);
    EXPECT_TRUE(m_panel->GetLight(CFcuPanel::HdgTrkLegend).GetControlPosition() == 0);
    TurnRight(kVsKnob, 3);
    EXPECT_EQ(Out().vsFeetPerMinuteOrFpaTenths, 3) << "tenths of a degree in FPA mode";
}

TEST_F(FcuPanelTest, ButtonsWriteTheirPressedBytesAndLamps)
{
    const int x = kLeft + kAp1Button.x + 15, y = kTop + kAp1Button.y + 12;
    Step(MOUSE_LEFT_DOWN, x, y);
    EXPECT_EQ(Out().ap1Pressed, 1);
    Step(MOUSE_CLEAR, x, y);
    EXPECT_EQ(Out().ap1Pressed, 0);
    // Lamp bytes are 1 when lit, but GetLamp then returns 0.
    In().apLamps[0] = 1;
    Step(MOUSE_CLEAR, x, y);
    Step(MOUSE_CLEAR, x, y);
    EXPECT_EQ(m_panel->GetButton(0).GetLamp(), 0) << "lamp lit";
}

TEST_F(FcuPanelTest, EachButtonWritesItsOwnPressedByteAndShowsItsOwnLamp)
{
    using Pressed = uint8_t FcuPanelOutputRecord::*;
    // The order must match the buttons table below and the panel's own numbering, because one
    // index picks the pressed byte, the place and GetButton.
    const Pressed all[] = {&FcuPanelOutputRecord::ap1Pressed,     &FcuPanelOutputRecord::ap2Pressed,
                           &FcuPanelOutputRecord::athrPressed,    &FcuPanelOutputRecord::locPressed,
                           &FcuPanelOutputRecord::apprPressed,    &FcuPanelOutputRecord::expedPressed,
                           &FcuPanelOutputRecord::spdMachPressed, &FcuPanelOutputRecord::trkFpaPressed,
                           &FcuPanelOutputRecord::button8Pressed};
    const struct {
        const char* name;
        Place place;
        uint8_t* lamp; // none for the push buttons without a lamp
    } buttons[] = {
        {"AP1", {240, 110}, &In().apLamps[0]},   {"AP2", {290, 110}, &In().apLamps[1]},
        {"A/THR", {265, 155}, &In().apLamps[2]}, {"LOC", {165, 165}, &In().locLamp},
        {"APPR", {465, 165}, &In().apprLamp},    {"EXPED", {355, 165}, &In().expedLamp},
        {"SPD/MACH", {27, 70}, nullptr},         {"HDG-V/S/TRK-FPA", {265, 70}, nullptr},
        {"METRIC ALT", {425, 70}, nullptr},
    };
    for (int i = 0; i < 9; ++i) {
        const int x = kLeft + buttons[i].place.x + 15, y = kTop + buttons[i].place.y + 12;
        Step(MOUSE_LEFT_DOWN, x, y);
        // Checks all nine bytes for each press, so a button wired to a neighbour's byte, or to two
        // bytes, is caught.
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(Out().*all[j], i == j ? 1 : 0) << buttons[i].name << " pressed, byte of " << buttons[j].name;
        Step(MOUSE_CLEAR, x, y);
        EXPECT_EQ(Out().*all[i], 0) << buttons[i].name;
        if (buttons[i].lamp == nullptr)
            continue;
        // Taken while the lamp is dark. It serves as the reference both for this button, which
        // must change, and for the others, which must not.
        const int unlit = m_panel->GetButton(i).GetLamp();
        *buttons[i].lamp = 1;
        Step(MOUSE_CLEAR, x, y);
        EXPECT_NE(m_panel->GetButton(i).GetLamp(), unlit) << buttons[i].name << " lamp";
        // Only the first six buttons have lamps; the last three are left out.
        for (int j = 0; j < 6; ++j) {
            if (j == i)
                continue;
            EXPECT_EQ(m_panel->GetButton(j).GetLamp(), unlit) << buttons[i].name << " lit " << buttons[j].name;
        }
        *buttons[i].lamp = 0;
        // Lets the panel see the lamp go dark again, so the next button starts with none lit.
        Step(MOUSE_CLEAR, x, y);
    }
}

TEST_F(FcuPanelTest, DrawsControlsAndDigitsIntoThePicture)
{
    plat::Picture picture(1196, 945, RGB(0, 0, 0));
    CDC dc;
    dc.CreatePictureDC(picture);
    // Recording has to start before Draw for the blits counted below to be in the list.
    dc.StartRecording();
    Select(138, false);
    Step(MOUSE_CLEAR, 0, 0);
    m_panel->Draw(&dc);
    // Counts the pictures whose corner lies inside the speed window, 48 pixels wide from 52 on.
    // The speed 138 has three digits, so three are expected.
    int blitsInSpeedWindow = 0;
    for (const auto& r : dc.Records())
        if (r.kind == plat::DrawKind::Blit && r.rect.top == kTop + 29 && r.rect.left >= kLeft + 52 &&
            r.rect.left < kLeft + 52 + 48)
            ++blitsInSpeedWindow;
    EXPECT_EQ(blitsInSpeedWindow, 3);
    // The picture starts out black, so another colour at this point means the speed knob was
    // really painted.
    EXPECT_NE(dc.GetPixel(kLeft + kSpeedKnob.x + 25, kTop + kSpeedKnob.y + 25), RGB(0, 0, 0));
}

} // namespace
