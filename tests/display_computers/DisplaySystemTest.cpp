/*
 * Checks when the three display computers become valid and which side's data they feed, then the
 * screen mask, the debug page, the heading window and the warning levels. The tests write
 * supplies, malfunctions and selections into a simulation block, run steps of 0.01 s, and read the
 * output records of that block or the system's getters. Step time drives the computers' timers,
 * while the heading window follows UniversalTime, which the test sets by hand. Cases that need a
 * fresh power-up call SetUp again, which clears the block and builds a new system.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "display_computers/DisplaySystem.h"
#include "display_computers/nd/NdDataRecord.h"
#include "foundation/InopSystem.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr double kStep = 0.01;

// An A320 with every bus powered; the model's clock is the number of steps.
class DisplaySystemTest : public ::testing::Test {
protected:
    // Also called inside tests to start a case afresh. The clear comes first, since it would wipe
    // the type, the bus power and the panel settings made after it.
    void SetUp() override
    {
        m_sim->Clear();
        m_sim->Set(AircraftType, int32_t{13});
        for (uint32_t i = 0; i < 12; ++i)
            m_sim->Record(ElectricalBuses12[i]).powered = 1;
        DisplaySystem::SetUpPanels(*m_sim);
        m_display = std::make_unique<DisplaySystem>(m_sim.get());
        m_display->SetAircraftType(13);
    }
    void Run(double seconds)
    {
        // Adding a half before the cut rounds to the nearest whole step, so 0.04 s gives four
        // steps even if the quotient falls just below 4.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i)
            m_display->Step(kStep);
    }
    // Outlives the display system, which keeps working on this block, because members are
    // destroyed in reverse order.
    std::unique_ptr<SimBlock> m_sim = std::make_unique<SimBlock>();
    std::unique_ptr<DisplaySystem> m_display;
};

TEST_F(DisplaySystemTest, EachComputerBecomesValidAfterItsPowerUpTime)
{
    struct Case {
        DisplaySystem::Dmc dmc;
        double validAfter;
    } cases[] = {{DisplaySystem::kDmcL, 1.3}, {DisplaySystem::kDmcR, 1.8}, {DisplaySystem::kDmcC, 0.6}};
    for (const Case& c : cases) {
        SetUp();
        // Looks two steps before and two steps after the expected moment, for DMC L at 1.28 s and
        // 1.32 s, so that rounding in the summed step times cannot tip the result.
        Run(c.validAfter - 0.02);
        EXPECT_FALSE(m_display->IsDmcValid(c.dmc)) << c.dmc;
        Run(0.04);
        EXPECT_TRUE(m_display->IsDmcValid(c.dmc)) << c.dmc;
    }
}

TEST_F(DisplaySystemTest, ValidDataFollowsEachSidesComputer)
{
    // 1.5 s lies between the 1.3 s of the left computer and the 1.8 s of the right one, so the
    // captain has data and the first officer does not. The next half second takes the right one
    // past its time.
    Run(1.5);
    EXPECT_EQ(m_sim->Record(PfdOutputCaptain).validData, 1);
    EXPECT_EQ(m_sim->Record(NdDataRecords[0]).validData, 1);
    EXPECT_EQ(m_sim->Record(PfdOutputFirstOfficer).validData, 0);
    Run(0.5);
    EXPECT_EQ(m_sim->Record(PfdOutputFirstOfficer).validData, 1);
    EXPECT_EQ(m_sim->Record(NdDataRecords[1]).validData, 1);

    // Losing the captain's bus drops his data at once.
    m_sim->Record(ElectricalBuses12[4]).powered = 0;
    Run(kStep);
    EXPECT_EQ(m_sim->Record(PfdOutputCaptain).validData, 0);
    EXPECT_EQ(m_sim->Record(PfdOutputFirstOfficer).validData, 1);
}

TEST_F(DisplaySystemTest, EisSelectorPutsTheStandbyComputerOnASide)
{
    // With this selector value the captain's side takes its data from DMC C. The first officer
    // stays on DMC R, which is still starting at 0.8 s, so his data remains invalid.
    m_sim->Set(EisDmcSelectorA320, 7);
    m_sim->Set(DisplayMalfunctions[DisplaySystem::kMalfDmcL], 1);
    Run(0.8); // only DMC C is valid
    EXPECT_EQ(m_sim->Record(PfdOutputCaptain).validData, 1);
    EXPECT_EQ(m_sim->Record(PfdOutputFirstOfficer).validData, 0);
}

TEST_F(DisplaySystemTest, SupplyTransferOnTheGroundPresetsTheTimers)
{
    // The limit is exclusive: a transfer at ground speed 20 presets the timers, one at exactly 25
    // does not.
    struct Case {
        double groundSpeed;
        bool presets;
    } cases[] = {{20.0, true}, {25.0, false}};
    for (const Case& c : cases) {
        SetUp();
        m_sim->Set(GroundSpeed, c.groundSpeed);
        m_sim->Set(BusSupplyWord4, 3);
        m_sim->Set(BusSupplyWord1, 3);
        m_sim->Set(BusSupplyWord0, 3);
        // Longer than the slowest power-up of 1.8 s, so every computer is valid before the
        // transfer and an invalid one afterwards can only come from the preset.
        Run(3.0);
        m_sim->Set(BusSupplyWord4, 1);
        m_sim->Set(BusSupplyWord1, 2);
        m_sim->Set(BusSupplyWord0, 1);
        Run(kStep);
        if (c.presets) {
            // The timers read the exact presets, so the transfer step does not add its own 0.01 s.
            // DMC L, at 1.1 of its 1.3 s, has 0.2 s left to run.
            EXPECT_DOUBLE_EQ(m_display->GetDmcTimer(DisplaySystem::kDmcL), 1.1);
            EXPECT_DOUBLE_EQ(m_display->GetDmcTimer(DisplaySystem::kDmcR), 1.2);
            EXPECT_DOUBLE_EQ(m_display->GetDmcTimer(DisplaySystem::kDmcC), 0.1);
            EXPECT_FALSE(m_display->IsDmcValid(DisplaySystem::kDmcL));
            Run(0.2); // valid again 0.2 s after the transfer
            EXPECT_TRUE(m_display->IsDmcValid(DisplaySystem::kDmcL));
        } else {
            // Without a preset the timer simply runs on, to about 3.01 s, and the computer stays
            // valid through the transfer.
            EXPECT_GT(m_display->GetDmcTimer(DisplaySystem::kDmcL), 3.0);
            EXPECT_TRUE(m_display->IsDmcValid(DisplaySystem::kDmcL));
        }
    }
}

TEST_F(DisplaySystemTest, ScreensOnMaskInEveryRecord)
{
    // One step is enough: the mask does not wait for a computer to become valid.
    Run(kStep);
    const uint8_t expected = kPfdLOn | kPfdROn | kNdLOn | kNdROn; // ECAM screens switched off
    EXPECT_EQ(m_sim->Record(EwdOutput).screensOn, expected);
    EXPECT_EQ(m_sim->Record(SdOutput).screensOn, expected);
    EXPECT_EQ(m_sim->Record(PfdOutputFirstOfficer).screensOn, expected);

    // Three different causes each take one screen off: this switch byte PFD R, the malfunction ND
    // L and the lost bus PFD L. Only ND R is left in the mask.
    m_sim->Record(DisplaySwitchesA320[1]).bytes[1] = 0;
    m_sim->Set(DisplayMalfunctions[DisplaySystem::kMalfNdL], 1);
    m_sim->Record(ElectricalBuses12[4]).powered = 0; // PFD L
    Run(kStep);
    EXPECT_EQ(m_sim->Record(PfdOutputCaptain).screensOn, kNdROn);
}

TEST_F(DisplaySystemTest, FrozenStepsChangeNothing)
{
    m_sim->Set(FreezeByte, uint8_t{1});
    // Three seconds would make every computer valid if the steps counted, so a timer still at zero
    // shows that the freeze stops them.
    Run(3.0);
    EXPECT_EQ(m_display->GetDmcTimer(DisplaySystem::kDmcL), 0.0);
    EXPECT_EQ(m_sim->Record(PfdOutputCaptain).validData, 0);
}

TEST_F(DisplaySystemTest, DebugPageWrapsAndShowsTheSystem)
{
    // The sub-pages run from 0 to 11, and the system writes the wrapped number back: 12 becomes 0
    // and -1 becomes 11. Page 11 stays blank here because no TCAS target is published.
    struct Case {
        int selected, shown;
        int line;
        const char* text;
    } cases[] = {
        {0, 0, 16, "A/C TYPE...A320"}, {12, 0, 0, "DISPLAYS 1"},           {-1, 11, 0, ""},
        {1, 1, 3, "PFD L PWR...T"},    {3, 3, 9, "PFD L DATA...0000000F"}, {2, 2, 3, "PFD L MALF...F"},
    };
    for (const Case& c : cases) {
        m_sim->Set(DataScreenPage, uint16_t{20});
        // The field is unsigned, so -1 is stored as 65535 and turned back into a signed number
        // when read below.
        m_sim->Set(DataScreenSubPage, static_cast<uint16_t>(static_cast<int16_t>(c.selected)));
        // Blanks the lines so that text left by the previous case cannot satisfy this one.
        for (int i = 0; i < 20; ++i)
            m_sim->SetText(DebugScreenLines[static_cast<uint32_t>(i)], "");
        Run(kStep);
        EXPECT_EQ(static_cast<int16_t>(m_sim->Get(DataScreenSubPage)), c.shown) << c.selected;
        EXPECT_EQ(m_sim->GetText(DebugScreenLines[static_cast<uint32_t>(c.line)]), c.text) << c.selected;
    }
}

// A heading-knob turn while NAV flies the plan opens the window for 45 s of
// the simulated clock; a turn in selected heading, or a heading that stays,
// does not.
TEST_F(DisplaySystemTest, FcuHeadingChangeInManagedLateralOpensTheWindow)
{
    struct Case {
        bool managed;
        double newHeading;
        bool opens;
    } cases[] = {{true, 95.0, true}, {false, 95.0, false}, {true, 90.0, false}};
    for (const Case& c : cases) {
        SetUp();
        m_sim->Set(UniversalTime, 1000);
        m_sim->Set(FcuHeadingTargetDegrees, 90.0);
        // Gives the system a heading of 90 to compare with, so that the first value it sees is not
        // taken for a turn. The managed dot then gets a step of its own, to show that the mode
        // change alone opens nothing.
        Run(kStep);
        m_sim->Record(FcuPanelInputA320).managedDots[1] = c.managed ? 1 : 0;
        Run(kStep);
        EXPECT_FALSE(m_display->IsFcuChangeWindowOpen());
        m_sim->Set(FcuHeadingTargetDegrees, c.newHeading);
        Run(kStep);
        EXPECT_EQ(m_display->IsFcuChangeWindowOpen(), c.opens) << c.managed << " " << c.newHeading;
        // The window opened at 1000, so it is still open at 1044 and closed at 1045, when the 45 s
        // are full.
        m_sim->Set(UniversalTime, 1044);
        Run(kStep);
        EXPECT_EQ(m_display->IsFcuChangeWindowOpen(), c.opens);
        m_sim->Set(UniversalTime, 1045);
        Run(kStep);
        EXPECT_FALSE(m_display->IsFcuChangeWindowOpen());
    }
}

// Sub-pages 4 to 11 show the TCAS target of their number while the
// captain's ND publishes it.
TEST_F(DisplaySystemTest, TcasTargetPagesFollowTheNdsTarget)
{
    // The three targets differ in altitude and ident, so a page that showed the wrong one would
    // fail the text checks.
    TcasAreaRecord& tcas = m_sim->Record(TcasArea);
    for (int k = 0; k < 3; ++k) {
        tcas.targets[k].inUse = 1;
        tcas.targets[k].state = k == 2 ? 5 : 0;
        tcas.targets[k].relativeAltitude = static_cast<int16_t>(-3 * k);
        tcas.targets[k].ident = 0xAB00 + k;
    }
    // Copies five characters without an end; the rest of the cleared field is shown as blanks.
    std::memcpy(tcas.targets[2].callSign, "KST45", 5);
    m_sim->Set(DataScreenPage, uint16_t{20});
    // The target number is the sub-page less 4, so page 6 shows target 2.
    m_sim->Set(DataScreenSubPage, uint16_t{6}); // target 2
    bool shown = false;
    // Waits up to 80 steps for the ND to publish target 2 and stops on that step, so the lines
    // read below belong to it.
    for (int i = 0; i < 80 && !shown; ++i) {
        Run(kStep);
        shown = NdData(m_sim->Record(NdDataRecords[0])).tcasTargetIndex == 2;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(m_sim->GetText(DebugScreenLines[1]), "TCAS TGT Index...2");
    EXPECT_EQ(m_sim->GetText(DebugScreenLines[3]), "Displayed Tgt...2");
    EXPECT_EQ(m_sim->GetText(DebugScreenLines[4]), "Call Sign ...KST45   ");
    EXPECT_EQ(m_sim->GetText(DebugScreenLines[5]), "State ...N/C");
    EXPECT_EQ(m_sim->GetText(DebugScreenLines[6]), "Rel Alt ...-6");
    EXPECT_EQ(m_sim->GetText(DebugScreenLines[7]), "Id ...0000AB02");
}

// The display system holds the warning levels of the inoperative list for
// 50 steps after a raise, and starts them afresh the step the aircraft
// comes to rest on the ground with both engines off.
TEST_F(DisplaySystemTest, WarningLevelsHoldThenFallAndResetOnTheGroundWithEnginesOff)
{
    // A second list object on the same block: what it raises is held and dropped by the display
    // system's steps, so the levels are not private to one object.
    InopSystem list(m_sim.get());
    int32_t levels[3];
    list.RaiseWarningLevels(3, 2, 3);
    for (int i = 0; i < InopSystem::kHoldSteps; ++i)
        m_display->Step(kStep);
    list.GetWarningLevels(&levels[0], &levels[1], &levels[2]);
    EXPECT_EQ(levels[0], 3) << "held";
    m_display->Step(kStep);
    list.GetWarningLevels(&levels[0], &levels[1], &levels[2]);
    EXPECT_EQ(levels[0], 1) << "fallen back after the hold";

    // Raised again so that the hold is just one step old when the gear touches down. Levels of 1
    // then come from the reset on the ground and not from the hold running out.
    list.RaiseWarningLevels(3, 3, 3);
    m_display->Step(kStep);
    // The cleared block already has the engines off and no speed, so the three gear flags complete
    // the condition.
    for (SimField<uint8_t> gear : {OnGroundNose, OnGroundLeft, OnGroundRight})
        m_sim->Set(gear, uint8_t{1});
    m_display->Step(kStep);
    list.GetWarningLevels(&levels[0], &levels[1], &levels[2]);
    EXPECT_EQ(levels[0], 1);
    EXPECT_EQ(levels[1], 1);
    EXPECT_EQ(levels[2], 1);
}

TEST_F(DisplaySystemTest, UnknownTypeHasTheWideBodyLogic)
{
    // 11 lies between A320 types yet is not one, as in the ECAM fixture's context.
    m_display->SetAircraftType(11);
    EXPECT_FALSE(m_display->IsA320());
    m_display->SetAircraftType(12);
    EXPECT_TRUE(m_display->IsA320());
}

} // namespace
