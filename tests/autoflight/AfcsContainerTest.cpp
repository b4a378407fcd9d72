// The container's published outputs: landing capability, columns 4 and 5 of the annunciators with their box
// timers, the minimums row, the FD and LS lights, the commanding state, an unpowered channel and the debug
// page's bounded lines.
#include <cstring>
#include <string>

#include "AutoflightFixture.h"
#include "autoflight/Afcs.h"
#include "foundation/TextFunctions.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FmgcFields.h"

namespace {

// The ALT CRZ check answers as comparing the texts ignoring spaces does.
TEST(AfcsAltCruise, ReadsTheCellAsTheComparisonIgnoringSpaces)
{
    const std::string longText = std::string(998, ' ') + "ALT CRZ";      // cut after "A" at 999 characters
    const std::string cutText = std::string(992, ' ') + "ALT CRZ" + "X"; // the X lies past the cut
    const char* texts[] = {"ALT CRZ",  "ALTCRZ",    " A L T  C R Z ", "ALT CRZ*",       "ALT CR",       "ALT",
                           "",         "alt crz",   "ALT CST",        "ALT CRZX",       "XALT CRZ",     "        ",
                           "ALT\tCRZ", "ALT  CRZ ", "CRZ ALT",        longText.c_str(), cutText.c_str()};
    for (const char* text : texts)
        EXPECT_EQ(ShowsAltCruise(text), CompareIgnoringSpaces(text, "ALT CRZ")) << '"' << text << '"';
    EXPECT_TRUE(ShowsAltCruise(" ALT  CRZ "));
    EXPECT_TRUE(ShowsAltCruise(cutText.c_str()));
    EXPECT_FALSE(ShowsAltCruise(longText.c_str()));
    EXPECT_FALSE(ShowsAltCruise(nullptr));
}

class Container : public AfcsFixture {
public:
    // In the air with the ILS received (its course far from the track, so that nothing captures) and FD 1 on,
    // so that the mode logic of both channels can arm G/S.
    Container()
    {
        SetOnGround(false);
        SetRadioAltitude(600.0);
        sim->Set(IlsValid[0], uint8_t{1});
        sim->Set(IlsValid[1], uint8_t{1});
        sim->Set(IlsTuned, uint8_t{1});
        sim->Set(IlsValues[0], 5000.0f);
        sim->Set(IlsValues[3], 180.0f);
        EfisButtons(0).buttonPressed[5] = 1;
        Step(6 * 60); // the autopilots engage 5 s after lift-off
    }
    // Everything a CAT 3 DUAL landing needs.
    void MakeCat3Dual()
    {
        sim->Set(Engine1Running, uint8_t{1});
        sim->Set(Engine2Running, uint8_t{1});
        int32_t split = 1;
        sim->Record(ElectricalBuses12[1]).supplySource = split;
        for (uint32_t i = 0; i < 3; ++i)
            sim->Set(HydraulicStatus[i], uint8_t{1});
    }
    // Both autopilots engaged: the second stays under the dual-approach hold (CAT 3 DUAL, G/S armed on both
    // channels, normal flight-control laws).
    void EngageBoth()
    {
        MakeCat3Dual();
        sim->Set(ControlLawWords[0], int32_t{4});
        sim->Set(ControlLawWords[1], int32_t{4});
        ShowApproach(true);
        PressAp(0);
        Step(2);
        PressAp(1);
    }
    // The APPR push-button arms G/S on both channels, or disarms it.
    void ShowApproach(bool on)
    {
        if (on != m_approach) {
            Selection().apprPressed = 1;
            Step();
            Selection().apprPressed = 0;
            m_approach = on;
        }
        Step(2); // published, then seen by column 4
        ASSERT_EQ(afcs.Channel(0).Data().armedPitchMode, on ? PM_GS : 0);
    }

private:
    bool m_approach = false;
};

TEST_F(Container, CapabilityFollowsItsInputs)
{
    struct Case {
        const char* name;
        void (*apply)(SimBlock&);
        int capability;
    };
    const Case cases[] = {
        {"all present", [](SimBlock&) {}, 4},
        {"an engine stopped", [](SimBlock& s) { s.Set(Engine2Running, uint8_t{0}); }, 3},
        {"no electrical split", [](SimBlock& s) { s.Record(ElectricalBuses12[1]).supplySource = 0; }, 3},
        {"A/THR fault", [](SimBlock& s) { s.Set(AthrFault, uint8_t{1}); }, 2},
        {"A/THR fault with both capability bytes",
         [](SimBlock& s) {
             s.Set(AthrFault, uint8_t{1});
             s.Set(CapabilityBytes[0], uint8_t{1});
             s.Set(CapabilityBytes[1], uint8_t{1});
         },
         4},
        {"air-data selector switched", [](SimBlock& s) { s.Record(SelectorsA320).airData = 1; }, 3},
        {"attitude selector switched", [](SimBlock& s) { s.Record(SelectorsA320).attitudeHeading = 1; }, 3},
        {"both PFD attitude comparisons failed",
         [](SimBlock& s) {
             s.Set(PfdPitchStatus1, int32_t{4});
             s.Set(PfdPitchStatus2, int32_t{4});
         },
         1},
        {"one PFD attitude comparison failed", [](SimBlock& s) { s.Set(PfdPitchStatus1, int32_t{4}); }, 4},
        {"a PFD signal status", [](SimBlock& s) { s.Set(DisplayCasInvalid2, int32_t{2}); }, 1},
        {"two hydraulic systems", [](SimBlock& s) { s.Set(HydraulicStatus[1], uint8_t{0}); }, 3},
        {"one hydraulic system",
         [](SimBlock& s) {
             s.Set(HydraulicStatus[1], uint8_t{0});
             s.Set(HydraulicStatus[2], uint8_t{0});
         },
         1},
        {"flap unit set without landing flaps", [](SimBlock& s) { s.Set(SlatFault, uint8_t{1}); }, 1},
        {"flap unit set with landing flaps",
         [](SimBlock& s) {
             s.Set(SlatFault, uint8_t{1});
             s.Set(FlapConfiguration, uint8_t{14});
         },
         4},
        {"low in the approach phase",
         [](SimBlock& s) {
             s.Set(FmgsPhase, int32_t{6});
             s.Set(RadioAltitude, 100.0);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AfcsRig rig;
        rig.sim->Set(Engine1Running, uint8_t{1});
        rig.sim->Set(Engine2Running, uint8_t{1});
        int32_t split = 1;
        rig.sim->Record(ElectricalBuses12[1]).supplySource = split;
        for (uint32_t i = 0; i < 3; ++i)
            rig.sim->Set(HydraulicStatus[i], uint8_t{1});
        rig.PressAp(0); // the AP-loss timer needs an autopilot
        c.apply(*rig.sim);
        rig.Step();
        EXPECT_EQ(rig.afcs.GetLandingCapability(), c.capability);
        EXPECT_EQ(rig.sim->Get(LandingCapability), c.capability);
        EXPECT_EQ(rig.sim->Get(CapabilityCat3Dual), c.capability == 4 ? 1 : 0);
    }
}

TEST_F(Container, WithoutAnAutopilotForOneSecondTheCapabilityIsCat1)
{
    MakeCat3Dual();
    PressAp(0);
    EXPECT_EQ(afcs.GetLandingCapability(), 4);
    PressAp(0); // disconnected: 2 steps without an autopilot
    Step(56);
    EXPECT_EQ(afcs.GetLandingCapability(), 4);
    Step(2);
    EXPECT_EQ(afcs.GetLandingCapability(), 1);
}

// A failure found while an approach shows holds the capability at CAT 3 until no approach shows.
TEST_F(Container, CapabilityLatchHoldsWhileAnApproachShows)
{
    MakeCat3Dual();
    PressAp(0);
    ShowApproach(true);
    EXPECT_EQ(afcs.GetLandingCapability(), 4);
    sim->Set(DisplayCasInvalid1, int32_t{1});
    Step();
    EXPECT_EQ(afcs.GetLandingCapability(), 1);
    sim->Set(DisplayCasInvalid1, int32_t{0});
    Step();
    EXPECT_TRUE(afcs.GetCapabilityLatch());
    EXPECT_EQ(afcs.GetLandingCapability(), 3);
    Step(); // the row shows the capability of the step before
    EXPECT_EQ(Cell(FmaColumns45Captain, 0), "CAT 3");
    ShowApproach(false);
    EXPECT_FALSE(afcs.GetCapabilityLatch());
    EXPECT_EQ(afcs.GetLandingCapability(), 4);
    EXPECT_EQ(Cell(FmaColumns45Captain, 0), " ");
}

TEST_F(Container, Column5ShowsTheAutopilotsAndFlightDirectorsBoxedForTenSeconds)
{
    struct Case {
        const char* name;
        void (*act)(Container&);
        bool fd1, fd2;
        const char* apText;
        const char* fdText;
    };
    const Case sequence[] = {
        {"nothing", [](Container&) {}, false, false, "", ""},
        {"AP 1", [](Container& t) { t.PressAp(0); }, true, false, "AP 1", "1 FD -"},
        {"swapped to AP 2", [](Container& t) { t.PressAp(1); }, false, true, "AP 2", " - FD 2"},
        {"AP 2 off", [](Container& t) { t.PressAp(1); }, true, true, "", "1 FD 2"},
        {"both", [](Container& t) { t.EngageBoth(); }, true, true, "1 AP 2", "1 FD 2"},
    };
    for (const Case& c : sequence) {
        SCOPED_TRACE(c.name);
        EfisButtons(0).buttonPressed[5] = c.fd1;
        EfisButtons(1).buttonPressed[5] = c.fd2;
        c.act(*this);
        Step(2); // the row shows the FD state of the step before
        for (auto side : {FmaColumns45Captain, FmaColumns45FirstOfficer}) {
            EXPECT_EQ(Cell(side, 3), c.apText);
            EXPECT_EQ(Cell(side, 4), c.fdText);
        }
    }
    // A change boxes its row for 10 s.
    PressAp(1);
    EXPECT_EQ(Cell(FmaColumns45Captain, 3), "AP 1");
    EXPECT_EQ(Attribute(3), 577);
    Step(596);
    EXPECT_EQ(Attribute(3), 577);
    Step(3);
    EXPECT_EQ(Attribute(3), 65);
}

TEST_F(Container, SingleIsHeldFiftyStepsAfterDualEnds)
{
    EngageBoth();
    Step();
    ASSERT_EQ(Cell(FmaColumns45Captain, 0), "CAT 3");
    ASSERT_EQ(Cell(FmaColumns45Captain, 1), "DUAL");
    // A reposition disconnects both at once.
    sim->Set(RepositionFlag, uint8_t{1});
    Step();
    sim->Set(RepositionFlag, uint8_t{0});
    ASSERT_EQ(sim->Get(AutopilotEngaged1) + sim->Get(AutopilotEngaged2), 0);
    int singleSteps = 1;
    EXPECT_EQ(Cell(FmaColumns45Captain, 1), "SINGLE");
    while (Cell(FmaColumns45Captain, 1) == "SINGLE" && singleSteps < 100) {
        Step();
        ++singleSteps;
    }
    EXPECT_EQ(singleSteps, 50);
}

TEST_F(Container, DualOrSingleIsBlankUnlessCat3)
{
    // Engines stopped and no electrical split: CAT 3 SINGLE at best; two hydraulic systems lost: CAT 1.
    for (uint32_t i = 0; i < 3; ++i)
        sim->Set(HydraulicStatus[i], uint8_t{1});
    PressAp(0);
    ShowApproach(true);
    Step();
    EXPECT_EQ(Cell(FmaColumns45Captain, 0), "CAT 3");
    EXPECT_EQ(Cell(FmaColumns45Captain, 1), "SINGLE");
    sim->Set(HydraulicStatus[0], uint8_t{0});
    sim->Set(HydraulicStatus[1], uint8_t{0});
    Step(2);
    EXPECT_EQ(Cell(FmaColumns45Captain, 0), "CAT 1");
    EXPECT_EQ(Cell(FmaColumns45Captain, 1), " ");
}

TEST_F(Container, MinimumsRowShowsBaroDhOrNoDh)
{
    struct Case {
        float mda, dh; // metres
        bool approach;
        const char* text;
        uint16_t attribute;
    };
    const Case cases[] = {
        {0.5f, 91.44f, false, " DH@ 300", 32833}, {150.0f, 91.44f, false, "BARO @492", 32833},
        {-1.0f, -1.0f, true, "NO DH", 65},        {-1.0f, -1.0f, false, "", 65},
        {-1.0f, 60.96f, true, " DH@ 200", 32833},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sim->Set(FmsMda, c.mda);
        sim->Set(FmsDh, c.dh);
        ShowApproach(c.approach);
        for (auto side : {FmaColumns45Captain, FmaColumns45FirstOfficer}) {
            EXPECT_EQ(Cell(side, 2), c.text);
            EXPECT_EQ(sim->Record(side[2]).attribute, c.attribute);
        }
    }
}

TEST_F(Container, FdAndLsLightsFollowTheirButtonsAndPower)
{
    EfisButtons(0).buttonPressed[5] = 1; // FD
    EfisButtons(1).buttonPressed[6] = 1; // LS
    sim->Set(IlsSignalValid, uint8_t{1});
    Step();
    EXPECT_EQ(EfisLights(0).Lamp(5), 1);
    EXPECT_EQ(EfisLights(1).Lamp(5), 0);
    EXPECT_EQ(EfisLights(0).Lamp(6), 0);
    EXPECT_EQ(EfisLights(1).Lamp(6), 1);
    EXPECT_EQ(sim->Get(FdOn[0]), 1);
    EXPECT_EQ(sim->Record(FdBars[0]).shown, 1);
    EXPECT_EQ(sim->Record(FdBars[1]).shown, 0);
    // No ILS signal: no LS light. No FD supply: no FD.
    sim->Set(IlsSignalValid, uint8_t{0});
    sim->Record(ElectricalBuses12[7]).powered = 0;
    Step();
    EXPECT_EQ(EfisLights(1).Lamp(6), 0);
    EXPECT_EQ(EfisLights(0).Lamp(5), 0);
}

TEST_F(Container, PowerLossWithTheAutopilotEngagedWarnsUntilPowerReturns)
{
    PressAp(0);
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
    sim->Record(ElectricalBuses12[7]).powered = 0; // channel 1's supply
    Step();
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
    EXPECT_EQ(sim->Get(DisconnectIndication), 1);
    EXPECT_DOUBLE_EQ(afcs.Channel(0).Data().fdPitchOrder, 90.0);
    EXPECT_DOUBLE_EQ(afcs.Channel(0).Data().fdRollOrder, 90.0);
    sim->Record(ElectricalBuses12[7]).powered = 1;
    Step();
    EXPECT_EQ(sim->Get(DisconnectIndication), 0);
}

TEST_F(Container, BothAutopilotsEngagedInOneStepWithoutDualCapabilityCommandNothing)
{
    Selection().ap1Pressed = Selection().ap2Pressed = 1;
    Step();
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
    EXPECT_EQ(sim->Get(AutopilotEngaged2), 1);
    EXPECT_EQ(afcs.GetCommandingState(), CAfcs::kNone);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(sim->Get(AutopilotOrders[i]), 0.0);
}

// Every debug line is written within its 24 bytes, terminator included: the last line never reaches the page
// selector that follows the text area, and a long value never runs into the next line.
TEST_F(Container, DebugLinesStayWithinTheirTwentyFourBytes)
{
    sim->Set(DataScreenPage, uint16_t{ApMain::kDebugPage});
    afcs.Channel(0).Data().pitchUpperLimit = -1.0e30;
    afcs.Channel(0).Data().pitchLowerLimit = -1.0e30;
    afcs.Channel(0).WriteLine(19, "%s", "a line far longer than the twenty-four bytes of a line");
    Step();
    EXPECT_EQ(sim->Get(DataScreenPage), ApMain::kDebugPage);
    for (uint32_t line = 0; line < DebugScreenLines.count; ++line)
        EXPECT_EQ(sim->TextBuffer(DebugScreenLines[line])[23], '\0') << line;
    EXPECT_EQ(sim->GetText(DebugScreenLines[19]), "a line far longer than ");
    EXPECT_EQ(sim->GetText(DebugScreenLines[0]), "   AUTO  PILOT ");
    EXPECT_EQ(sim->GetText(DebugScreenLines[17]).substr(0, 12), "Up Lim...-10");
}

TEST_F(Container, DebugLateralLawPagesNameTheirLawAndItsLocalizerFlag)
{
    sim->Set(DataScreenPage, uint16_t{ApMain::kDebugPage});
    struct Case {
        int16_t sub;
        const char* name;
        const char* isLoc;
    };
    const Case cases[] = {{8, "C LAW...LOC C LAW", "IS LOC... T"},
                          {9, "C LAW...L NAV", "IS LOC... F"},
                          {10, "C LAW...ROLL OUT", "IS LOC... F"},
                          {11, "C LAW...TRACK C LAW", "IS LOC... F"}};
    for (const Case& c : cases) {
        sim->Set(DataScreenSubPage, static_cast<uint16_t>(c.sub));
        Step();
        EXPECT_EQ(sim->GetText(DebugScreenLines[1]), c.name);
        EXPECT_EQ(sim->GetText(DebugScreenLines[17]), c.isLoc);
    }
}

TEST_F(Container, DebugSubPageOutOfRangeBecomesZero)
{
    sim->Set(DataScreenPage, uint16_t{ApMain::kDebugPage});
    for (int16_t sub : {int16_t{14}, int16_t{-1}}) {
        sim->Set(DataScreenSubPage, static_cast<uint16_t>(sub));
        Step();
        EXPECT_EQ(sim->Get(DataScreenSubPage), 0);
        EXPECT_EQ(sim->GetText(DebugScreenLines[1]), "VERTICAL SPD"); // the fixture flies in V/S
    }
    // Another page selected: only the six values are published, no line is written.
    sim->Set(DataScreenPage, uint16_t{28});
    sim->SetText(DebugScreenLines[0], "other page");
    Step();
    EXPECT_EQ(sim->GetText(DebugScreenLines[0]), "other page");
}

} // namespace
