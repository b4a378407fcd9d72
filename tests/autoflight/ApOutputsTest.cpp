// The autopilot's part of the flight mode annunciators: texts and attributes per mode, the 10-s boxes, the
// V/S cell, LAND, the message line, the commanding channel's cells on the other side and the FCU window
// requests.
#include <string>

#include "AutoflightFixture.h"

namespace {

// Drives two ApInterface channels directly, without the container that normally feeds them. A test
// writes modes, altitudes and change flags into ApData, calls Step, and reads the annunciator
// cells back from the SimBlock. The container's mode logic is not stepped, so a test has to set up
// combinations of active and armed modes itself. Both channels write to the same block, so what a
// cell shows depends on the channel named by SetFmaSource as well as on the data.
class Outputs : public AutoflightFixture {
public:
    Outputs()
    {
        for (int side = 0; side < 2; ++side) {
            channel[side].Initialise(&data[side], sim.get(), side);
            channel[side].SetAircraftType(kA320);
            channel[side].Initialise();
            data[side].stepTime = kDt;
            // Both channels are told that channel 1 commands, so tests that only touch d() can
            // read the captain's cells without the second channel's data mattering.
            channel[side].SetFmaSource(CAfcs::kAp1);
        }
        // The target starts 1000 m above the aircraft, which is what makes the level change read
        // as a climb until a test lowers the target.
        d().baroAltitude = {3000.0, 1};
        d().altitudeTargetMetres = 4000.0;
    }
    ApData& d() { return data[0]; }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i) {
            channel[0].SetOutputs();
            channel[1].SetOutputs();
            // A change flag lasts one step, as a mode change would. Left set, it would restart the
            // 10-s box on each step and the box would never run out. Only the first channel's
            // flags are cleared, since no test raises them on the second.
            d().pitchModeChanged = d().rollModeChanged = 0;
        }
    }
    // Returns a std::string, so EXPECT_EQ against a literal compares characters and not addresses.
    std::string Text(SimRecord<FmaCell> cell) { return sim->Record(cell).text; }
    uint16_t Attribute(SimRecord<FmaCell> cell) { return sim->Record(cell).attribute; }

    // The channels hold pointers into this array, so it is declared before them and is destroyed
    // after them.
    ApData data[2];
    ApInterface channel[2];
};

TEST_F(Outputs, VerticalAndLateralCellsPerMode)
{
    struct Case {
        int pitch;
        const char* text;
    };
    const Case vertical[] = {
        {PM_ALT_HOLD, "ALT"},
        {PM_ALT_ACQUIRE, "ALT *"},
        {PM_LEVEL_CHANGE, "OP CLB"},
        {PM_GS_CAPTURE, "G/S *"},
        {PM_GS, "G/S"},
        {PM_FLARE, "FLARE"},
        {PM_TAKE_OFF, "SRS"},
        {PM_GO_AROUND, "SRS"},
        {PM_ALT_HOLD_PB, "ALT"},
        {PM_FINAL, ""},
        {PM_NONE, ""},
    };
    for (const Case& c : vertical) {
        SCOPED_TRACE(c.text);
        d().activePitchMode = c.pitch;
        // 700 steps of 1/60 s are about 11.7 s, longer than the 10-s box, so the attribute read is
        // the plain one.
        Step(700); // past any box
        EXPECT_EQ(Text(FmaColumn2Captain), c.text);
        EXPECT_EQ(Attribute(FmaColumn2Captain), 0x0011);
    }
    d().activePitchMode = PM_LEVEL_CHANGE;
    // With the aircraft at 3000 m, a target of 2000 m instead of 4000 m turns the same mode code
    // from OP CLB into OP DES: the text follows the sign of the altitude difference.
    d().altitudeTargetMetres = 2000.0;
    Step();
    EXPECT_EQ(Text(FmaColumn2Captain), "OP DES");

    // The Case type is reused, so its pitch field carries a roll mode in this table.
    const Case lateral[] = {{RM_HDG, "HDG"},         {RM_TRACK, "TRACK"},         {RM_NAV, "NAV"},
                            {RM_APP_NAV, "APP NAV"}, {RM_LOC_CAPTURE, "LOC *"},   {RM_LOC, "LOC"},
                            {RM_RUNWAY, "RWY"},      {RM_RUNWAY_TRACK, "RWYTRK"}, {RM_GA_TRACK, "GA TRK"}};
    for (const Case& c : lateral) {
        SCOPED_TRACE(c.text);
        d().activeRollMode = c.pitch;
        Step(700);
        EXPECT_EQ(Text(FmaColumn3Captain[0]), c.text);
        EXPECT_EQ(Attribute(FmaColumn3Captain[0]), 0x0011);
    }
    // Having no lateral mode gives the cell its own attribute, 0x0041, unlike the vertical cell,
    // which keeps 0x0011 when its text is empty.
    d().activeRollMode = RM_NONE;
    Step();
    EXPECT_EQ(Attribute(FmaColumn3Captain[0]), 0x0041);
}

TEST_F(Outputs, ArmedCellsShowTheCaptureAndTheApproach)
{
    struct Case {
        const char* name;
        int pitch, armedPitch, armedRoll;
        const char* vertical;
        uint16_t attribute;
        const char* lateral;
    };
    // The second and third rows arm the same codes and differ only in the active mode.
    // armedPitchMode holds one code, PM_GS, so the extra ALT in "G/S ALT" comes from the open
    // climb being active, and it goes once ALT is already flown. Attribute 0x0102 belongs to ALT
    // armed alone; the last row shows that an empty cell still carries 0x0101.
    const Case cases[] = {
        {"open climb", PM_LEVEL_CHANGE, PM_ALT_HOLD, 0, "ALT", 0x0102, ""},
        {"open climb, G/S armed", PM_LEVEL_CHANGE, PM_GS, RM_LOC, "G/S ALT", 0x0101, "LOC"},
        {"ALT, G/S armed", PM_ALT_HOLD, PM_GS, RM_LOC, "G/S", 0x0101, "LOC"},
        {"ALT, FINAL armed", PM_ALT_HOLD, PM_FINAL, RM_APP_NAV, "FINAL", 0x0101, "APP NAV"},
        {"HDG, NAV armed", PM_ALT_HOLD, 0, RM_NAV, "", 0x0101, "NAV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d().activePitchMode = c.pitch;
        d().armedPitchMode = c.armedPitch;
        d().armedRollMode = c.armedRoll;
        Step();
        EXPECT_EQ(Text(FmaColumn2ArmedCaptain), c.vertical);
        EXPECT_EQ(Attribute(FmaColumn2ArmedCaptain), c.attribute);
        EXPECT_EQ(Text(FmaColumn3Captain[1]), c.lateral);
    }
}

TEST_F(Outputs, AModeChangeIsBoxedForTenSecondsAndAModeWithoutTextCancelsTheBox)
{
    d().activePitchMode = PM_ALT_HOLD;
    d().pitchModeChanged = 1;
    Step();
    EXPECT_EQ(Attribute(FmaColumn2Captain), 0x0211);
    // Together with the first step this makes 598 steps, about 9.97 s, still boxed. Two more reach
    // 600 steps, 10 s, and the box is gone. Checking on both sides of the limit leaves a step of
    // room for rounding in the summed step times.
    Step(597);
    EXPECT_EQ(Attribute(FmaColumn2Captain), 0x0211);
    Step(2);
    EXPECT_EQ(Attribute(FmaColumn2Captain), 0x0011);

    d().pitchModeChanged = 1;
    Step(60);
    EXPECT_EQ(Attribute(FmaColumn2Captain), 0x0211);
    // One step without a mode text is enough to cancel. ALT then returns without its change flag,
    // only 62 steps after the box began, so a box that had merely been hidden would show again
    // here.
    d().activePitchMode = PM_NONE;
    Step();
    d().activePitchMode = PM_ALT_HOLD;
    Step();
    EXPECT_EQ(Attribute(FmaColumn2Captain), 0x0011) << "the box was cancelled";
}

TEST_F(Outputs, VerticalSpeedShowsItsWindowValueInCyan)
{
    d().activePitchMode = PM_VS;
    sim->Set(FcuVsFeetPerMinuteOrFpaTenths, -1500.0);
    Step();
    EXPECT_EQ(Text(FmaColumn2Captain), " V/S @-1500");
    EXPECT_EQ(Attribute(FmaColumn2Captain), 0x8012) << "green, left-aligned, the value after @ cyan";
    d().activePitchMode = PM_FPA;
    // In FPA the same window field counts tenths of a degree, so -30 reads as -3.0.
    sim->Set(FcuVsFeetPerMinuteOrFpaTenths, -30.0);
    Step();
    EXPECT_EQ(Text(FmaColumn2Captain), " FPA @-3.0");
}

TEST_F(Outputs, LandBlanksTheLocalizerAndFillsTheApproachCell)
{
    d().activePitchMode = PM_GS;
    d().activeRollMode = RM_LOC;
    d().radioAltitude = {300.0, 1};
    Step();
    EXPECT_EQ(Text(FmaColumn3Captain[0]), "LOC");
    EXPECT_EQ(std::string(sim->Record(FmaApproachCellCaptain).text), "");
    // 300 m is about 984 ft and 100 m about 328 ft, so the two values lie on either side of the
    // height at which LAND appears.
    d().radioAltitude = {100.0, 1};
    Step(2); // the lateral cell sees LAND from the next step
    EXPECT_EQ(d().land, 1);
    EXPECT_EQ(Text(FmaColumn3Captain[0]), "");
    EXPECT_EQ(Attribute(FmaColumn3Captain[0]), 0);
    EXPECT_EQ(std::string(sim->Record(FmaApproachCellCaptain).text), "LAND");
    EXPECT_EQ(sim->Record(FmaApproachCellCaptain).attribute, 0x0010);
    d().activePitchMode = PM_FLARE;
    Step();
    EXPECT_EQ(std::string(sim->Record(FmaApproachCellCaptain).text), "FLARE");
}

TEST_F(Outputs, ManPitchTrimOnlyBlinksForNineSecondsThenStaysSteady)
{
    channel[0].SetManPitchTrimOnly(true);
    auto line = [&] { return std::string(sim->Record(FmaMessageLineCaptain).text); };
    sim->Set(BlinkPhase30, uint8_t{1});
    Step();
    // The dark half of the blink writes 19 spaces, the length of the message, and not an empty
    // string. The attribute stays that of the message.
    EXPECT_EQ(line(), std::string(19, ' '));
    EXPECT_EQ(sim->Record(FmaMessageLineCaptain).attribute, 0x0020);
    sim->Set(BlinkPhase30, uint8_t{0});
    Step();
    EXPECT_EQ(line(), "MAN PITCH TRIM ONLY");
    // By now 542 steps have passed, just over 9 s, so the blink phase that blanked the line at
    // first no longer has any effect.
    Step(9 * 60);
    sim->Set(BlinkPhase30, uint8_t{1});
    Step();
    EXPECT_EQ(line(), "MAN PITCH TRIM ONLY");
}

TEST_F(Outputs, MessageCodesGiveTheirTextsAndSevenNone)
{
    struct Case {
        int code;
        const char* text;
        uint16_t attribute;
    };
    const Case cases[] = {{2, "SET MNG SPD", 0x40},
                          {4, "SET GREEN DOT SPD", 0x40},
                          {6, "CHECK APP SEL", 0x40},
                          {7, "", 0},
                          {8, "MORE DRAG", 0x40}};
    for (const Case& c : cases) {
        d().fmaMessageCode = c.code;
        Step();
        EXPECT_EQ(std::string(sim->Record(FmaMessageLineCaptain).text), c.text) << c.code;
        EXPECT_EQ(sim->Record(FmaMessageLineCaptain).attribute, c.attribute) << c.code;
    }
}

// DECELERATE asks for the descent while the aircraft stays level in ALT past
// the point where the flight management wanted it: it shows from the level
// flown, and goes once the pilot starts the descent in any vertical mode (it
// showed on through a managed descent down to the approach).
TEST_F(Outputs, DecelerateShowsLevelPastTheDescentAndGoesWithTheDescent)
{
    const auto line = [&] { return std::string(sim->Record(FmaMessageLineCaptain).text); };
    for (const ApPitchMode descent : {PM_VNAV, PM_LEVEL_CHANGE, PM_VS}) {
        SCOPED_TRACE(static_cast<int>(descent));
        // Each pass starts from no vertical mode, so the message left by the previous descent mode
        // cannot carry over.
        d().activePitchMode = PM_NONE;
        Step();
        sim->Set(FcuManagedAltitude, uint8_t{1});
        sim->Set(FcuAltitudeKind, int32_t{3});
        sim->Set(DecelerateRequest, uint8_t{1});
        // SetOutputs alone does not fetch the request from the block; GetInputs has to run after
        // the fields are set. They stay set for the rest of the pass, so only the change of
        // vertical mode can take the message away.
        channel[0].GetInputs();
        d().activePitchMode = PM_ALT_HOLD;
        Step(60);
        EXPECT_EQ(line(), "DECELERATE");
        d().activePitchMode = descent;
        Step();
        EXPECT_EQ(line(), "");
        // Another second in the descent shows that the message does not come back while the
        // request is still present.
        Step(60);
        EXPECT_EQ(line(), "");
    }
}

TEST_F(Outputs, TheOtherSideShowsTheCommandingChannel)
{
    d().activePitchMode = PM_ALT_HOLD;
    data[1].activePitchMode = PM_VS;
    Step();
    EXPECT_EQ(Text(FmaColumn2FirstOfficer), "ALT");
    // With no commanding autopilot each channel fills its own side, so the first officer's cell
    // changes from channel 1's ALT to channel 2's V/S. Only the first five characters are compared
    // because the window value is not set here.
    for (ApInterface& c : channel)
        c.SetFmaSource(CAfcs::kNone);
    Step();
    EXPECT_EQ(Text(FmaColumn2FirstOfficer).substr(0, 5), " V/S ");
}

TEST_F(Outputs, WindowRequestsLastTenSteps)
{
    d().vsHoldOff = -1;
    channel[0].RequestVsWindow(5.08); // 1000 ft/min
    EXPECT_EQ(Display().vsRequest, 1);
    EXPECT_FLOAT_EQ(Display().vsValueFeetPerMinute, 1000.0f);
    // The request is raised at once by the call, survives ten SetOutputs calls and is dropped by
    // the eleventh.
    for (int i = 0; i < 10; ++i)
        channel[0].SetOutputs();
    EXPECT_EQ(Display().vsRequest, 1);
    channel[0].SetOutputs();
    EXPECT_EQ(Display().vsRequest, 0);
    // The earlier request has already run out, so a 0 after this call means that the hold-off kept
    // the new one from being raised.
    d().vsHoldOff = 5; // the pilot is turning the knob
    channel[0].RequestVsWindow(5.08);
    EXPECT_EQ(Display().vsRequest, 0);
}

} // namespace
