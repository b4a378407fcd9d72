// The landing-gear system: the gear sequence, the control units and their
// 260 kt protection, lamps, toe brakes, the brake and steering unit with its
// autobrake, the static hold of a braked aircraft, the push-back tug and the
// debug page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"
#include "systems/A320Undercariage.h"

namespace {

constexpr double kDt = 1.0 / 120.0;  // the half step the aircraft model gives the gear
constexpr double kStandHeight = 5.5; // m: every strut carries part of the weight

// The gear on its own: the block's aircraft stands still at a height unless
// a test moves it; power, hydraulics and the spoiler computers are healthy.
struct GearRig {
    // The bus and the gear are both built on a raw pointer to this block. It is declared first so
    // that it is destroyed last, after both of them; moving it below them would leave them
    // pointing at freed memory during teardown.
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CA320_Undercariage> gear;
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1;

    // The block is cleared and filled before the gear is built, so the gear starts from a
    // complete, healthy state. Calibrated airspeed is the one input left unset: a test that
    // depends on it must call AirData itself.
    explicit GearRig(double height)
    {
        // The inop list has static state outside the rig, so it is reset here to keep entries
        // raised by one test out of the next.
        InopSystem::ResetForTests();
        sim->Clear();
        sim->Set(TerrainElevation, 100.0);
        sim->Set(Altitude, 100.0 + height);
        sim->Set(HeightAboveTerrain, height);
        // The 5 m offset makes the two heights distinguishable: a rig at 200 m has a radio
        // altitude of 195 m, about 640 ft.
        sim->Set(RadioAltitude, height - 5.0); // the radio altimeter's, level
        // All buses start powered. Later tests cut bus 6 to take away LGCIU 1 and bus 3 to take
        // away LGCIU 2.
        for (uint32_t b = 0; b < 11; ++b)
            sim->Record(ElectricalBuses12[b]).powered = 1;
        // Index 0 is the green system that moves the gear and index 2 the yellow one that keeps
        // the brake accumulator full; tests fail them one at a time.
        for (uint32_t i = 0; i < 3; ++i) {
            sim->Set(HydraulicPressures[i], 300.0);
            sim->Set(HydraulicStatus[i], uint8_t{1});
            sim->Set(SecStatusCodes[i], int32_t{4});
        }
        // The bus works on a table inside the simulation block, which is how the signals reach the
        // gear although the gear is never handed the bus. Clearing the block after this point
        // would wipe them.
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        // Each signal slot is tied to the unit that feeds it: 44 to units 1 and 2, 23 and 27 to
        // unit 4. The setters below must use the same pairs of unit and slot.
        bus1->SetSource(44, 0, 1);
        bus1->SetSource(44, 1, 2);
        bus1->SetSource(23, 0, 4);
        bus1->SetSource(27, 0, 4);
        for (int lri : {1, 2, 4})
            bus1->SetLriStatus(1, lri);
        // Zero speed and zero acceleration are sent as valid signals. The autobrake drops its mode
        // when the acceleration is invalid, so without this no autobrake test could arm it.
        Inertial(0.0, 0.0);
        gear = std::make_unique<CA320_Undercariage>(sim.get());
    }
    // Ground speed (m/s) and longitudinal acceleration (g) from an inertial unit.
    void Inertial(double groundSpeed, double accelerationG)
    {
        bus1->SetSignal(23, &groundSpeed, 1, 4, 0, 1);
        bus1->SetSignal(27, &accelerationG, 1, 4, 0, 1);
    }
    // Calibrated airspeed (m/s) from the two air data references; status 0: invalid.
    void AirData(double cas, uint8_t status)
    {
        // Both references get the same speed and status, so they never disagree and a status of 0
        // takes away both at once.
        bus1->SetSignal(44, &cas, 1, 1, 0, status);
        bus1->SetSignal(44, &cas, 1, 2, 1, status);
    }
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            gear->Step(kDt);
    }
    // Rounding matters because the callers pass differences such as 9.1 - 8.9, which can come out
    // just under 0.2 s; truncation would then run 23 steps instead of 24.
    void Run(double seconds) { Step(static_cast<int>(std::lround(seconds / kDt))); }
    // One step with the button down and one with it up, so a second call is seen as a new press.
    // Tests that count time must allow for these two steps.
    void Press(uint32_t button)
    {
        sim->Set(AutoBrakeButtons[button], uint8_t{1});
        Step();
        sim->Set(AutoBrakeButtons[button], uint8_t{0});
        Step();
    }
    // Leg 0 is the nose, legs 1 and 2 are the mains.
    int32_t LegState(int leg) const
    {
        const SimField<int32_t> states[3] = {GearLeg1DownState, GearLeg2DownState, GearLeg3DownState};
        return sim->Get(states[leg]);
    }
    // Puts the gear fully up or down without the timed travel. The step consumes the request,
    // except while a reposition is pending, when the flag stays set.
    void PresetGear(bool down)
    {
        SimSetValueEntry& e = sim->Record(GearPresetRequest);
        e.flag = 1;
        e.value = down ? 1.0 : 0.0;
        Step();
    }
    std::string Line(uint32_t line) const { return sim->TextBuffer(DebugScreenLines[line]); }
    // Entries with a key of zero or less are unused slots and are skipped. Being a set, the result
    // has no order and would not reveal the same text listed twice.
    std::set<std::string> InopTexts() const
    {
        std::set<std::string> texts;
        for (const InopEntry& e : sim->Record(InopList).entries)
            if (e.key > 0)
                texts.insert(e.text);
        return texts;
    }
};

// Values of the leg state fields in the block; they must match what the gear system writes.
enum : int32_t { kDownLocked = 0, kUpLocked = 1, kInTransit = 2 };

// ------------------------------------------------------------------ gear sequence

TEST(GearSequence, RetractsInTenAndTwelveSecondsAndExtendsInFiveAndSeven)
{
    GearRig rig(1000.0);
    ASSERT_EQ(rig.LegState(0), kDownLocked) << "the gear starts down and locked";
    // The valve commands are set directly, which bypasses the lever and the control units. The
    // clock therefore starts at once instead of after the units' 3 s of power-up.
    rig.sim->Set(GearUp, uint8_t{1});
    rig.sim->Set(GearDown, uint8_t{0});
    struct Check {
        double time;
        int32_t nose, mains;
    };
    // Up and locked below 0.1 of the extension: from 9 s for the nose, 10.8 s
    // for the mains; fully up at 10 s and 12 s.
    const Check retraction[] = {{0.5, kInTransit, kInTransit}, {8.9, kInTransit, kInTransit},
                                {9.1, kUpLocked, kInTransit},  {10.7, kUpLocked, kInTransit},
                                {10.9, kUpLocked, kUpLocked},  {12.1, kUpLocked, kUpLocked}};
    double t = 0.0;
    for (const Check& c : retraction) {
        // The table holds times since the command, so only the difference from the previous row is
        // run. The rows sit 0.1 s either side of each lock: the nose is at 0.11 after 8.9 s and at
        // 0.09 after 9.1 s.
        rig.Run(c.time - t);
        t = c.time;
        SCOPED_TRACE(t);
        EXPECT_EQ(rig.LegState(0), c.nose);
        EXPECT_EQ(rig.LegState(1), c.mains);
        EXPECT_EQ(rig.LegState(2), c.mains);
    }
    EXPECT_DOUBLE_EQ(rig.sim->Get(GearPosition1), 0.0);

    rig.sim->Set(GearUp, uint8_t{0});
    rig.sim->Set(GearDown, uint8_t{1});
    // Down and locked from 0.9 of the extension: 4.5 s for the nose, 6.3 s for the mains.
    const Check extension[] = {{0.8, kInTransit, kInTransit},
                               {4.4, kInTransit, kInTransit},
                               {4.6, kDownLocked, kInTransit},
                               {6.2, kDownLocked, kInTransit},
                               {6.4, kDownLocked, kDownLocked}};
    t = 0.0;
    for (const Check& c : extension) {
        rig.Run(c.time - t);
        t = c.time;
        SCOPED_TRACE(t);
        EXPECT_EQ(rig.LegState(0), c.nose);
        EXPECT_EQ(rig.LegState(1), c.mains);
    }
    // This makes 7.4 s since the command, past the 7 s the mains need, so the positions must have
    // stopped at exactly 1 and not run beyond it.
    rig.Run(1.0);
    EXPECT_TRUE(rig.gear->IsAllDownLocked());
    EXPECT_DOUBLE_EQ(rig.sim->Get(GearPosition2), 1.0);
    EXPECT_DOUBLE_EQ(rig.sim->Get(GearPosition3), 1.0);
}

TEST(GearSequence, HalfStepsGiveTheSameTimingAsWholeSteps)
{
    GearRig half(1000.0), whole(1000.0);
    for (GearRig* rig : {&half, &whole}) {
        rig->sim->Set(GearUp, uint8_t{1});
        rig->sim->Set(GearDown, uint8_t{0});
    }
    // Both rigs cover 5 s, one in 600 steps and the other in 300. The travel must depend on
    // elapsed time alone, so the mains end at 1 - 5/12 = 0.583 either way.
    for (int i = 0; i < 300; ++i) {
        half.Step(2);
        whole.gear->Step(2.0 * kDt);
    }
    EXPECT_NEAR(half.sim->Get(GearPosition1), whole.sim->Get(GearPosition1), 1e-9);
    EXPECT_NEAR(half.sim->Get(GearPosition2), 1.0 - 5.0 / 12.0, 1e-9);
}

TEST(GearSequence, GearUpOnTheGroundDoesNotMoveButReadsInTransit)
{
    GearRig rig(kStandHeight);
    rig.sim->Set(GearLeverUp, uint8_t{1});
    // The command comes only after the control units' 3 s, so this leaves about 5 s in which the
    // gear could have moved. The state reads in transit because the gear is commanded up while its
    // position is still fully down.
    rig.Run(8.0);
    ASSERT_EQ(rig.sim->Get(GearUp), 1);
    EXPECT_DOUBLE_EQ(rig.sim->Get(GearPosition1), 1.0);
    EXPECT_EQ(rig.LegState(0), kInTransit);
    EXPECT_EQ(rig.sim->Get(OnGroundLeft), 1);
}

TEST(GearSequence, HydraulicLossStopsTheRetraction)
{
    GearRig rig(1000.0);
    rig.sim->Set(GearUp, uint8_t{1});
    rig.sim->Set(GearDown, uint8_t{0});
    rig.Run(3.0);
    rig.sim->Set(HydraulicStatus[0], uint8_t{0});
    // Read before the next step, so it is the position at the moment pressure is lost: 3 s of a 12
    // s retraction leaves 0.75.
    const double stopped = rig.sim->Get(GearPosition2);
    rig.Run(5.0);
    EXPECT_DOUBLE_EQ(rig.sim->Get(GearPosition2), stopped);
    EXPECT_NEAR(stopped, 0.75, 0.01);
}

TEST(GearSequence, GearNotAllDownGivesNoGroundForcesEvenOnTheRunway)
{
    GearRig rig(kStandHeight);
    rig.Step();
    // Proves that the struts carry load at this height, upward force being negative. The zeros
    // expected further down can then only come from the gear being up.
    ASSERT_LT(rig.sim->Get(GearForces[2]), 0.0);
    rig.PresetGear(false);
    rig.Step();
    EXPECT_EQ(rig.LegState(0), kUpLocked);
    EXPECT_EQ(rig.sim->Get(GearPanelLamps[22]), 1) << "preset up";
    EXPECT_EQ(rig.sim->Get(OnGroundNose), 0);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rig.sim->Get(GearForces[i]), 0.0);
        EXPECT_EQ(rig.sim->Get(GearMoments[i]), 0.0);
    }
}

// ------------------------------------------------------------------ control units

TEST(Lgciu, OperativeOnlyAfterThreeSecondsOfPowerAndUntilAFailure)
{
    GearRig rig(1000.0);
    rig.Run(2.9);
    // The rig is at 1000 m, yet the signal reads 1 once the unit works, so here it serves as the
    // sign that the unit is operative. The two runs end at 2.9 s and 3.1 s, either side of the 3 s
    // limit.
    EXPECT_EQ(rig.sim->Get(LgciuGroundSignals[0]), 0);
    rig.Run(0.2);
    EXPECT_EQ(rig.sim->Get(LgciuGroundSignals[0]), 1);
    EXPECT_EQ(rig.sim->Get(LgciuGroundSignals[1]), 1);
    rig.sim->Set(LgciuFailures[0], uint8_t{1});
    // Only unit 1 is failed; unit 2 must keep its signal, which shows that the two units are
    // independent.
    rig.Step(2);
    EXPECT_EQ(rig.sim->Get(LgciuGroundSignals[0]), 0);
    EXPECT_EQ(rig.sim->Get(LgciuGroundSignals[1]), 1);
}

TEST(Lgciu, LeverUpRetractsOnceTheUnitIsPowered)
{
    GearRig rig(1000.0);
    rig.sim->Set(GearLeverUp, uint8_t{1});
    rig.Run(2.0);
    EXPECT_EQ(rig.sim->Get(GearUp), 0);
    rig.Run(1.5);
    EXPECT_EQ(rig.sim->Get(GearUp), 1);
    EXPECT_EQ(rig.sim->Get(GearDown), 0);
    // This brings the total to 16 s: 3 s of power-up and then 10.8 s until the mains lock up leave
    // about 2 s to spare.
    rig.Run(12.5);
    EXPECT_EQ(rig.LegState(1), kUpLocked);
    EXPECT_EQ(rig.sim->Get(LgciuGearDisagree[0]), 0);
}

TEST(Lgciu, ExtensionRefusedAbove260KnotsWithValidAirData)
{
    struct Case {
        const char* name;
        double cas;
        uint8_t status;
        bool extends;
    };
    // The last case is well below the limit but has no valid airspeed, so it shows that missing
    // data in flight refuses the extension just as too high a speed does.
    const Case cases[] = {
        {"270 kt", 270.0 * kMetresPerSecondPerKnot, 1, false},
        {"250 kt", 250.0 * kMetresPerSecondPerKnot, 1, true},
        {"no air data in flight", 150.0 * kMetresPerSecondPerKnot, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearRig rig(1000.0);
        rig.AirData(c.cas, c.status);
        rig.sim->Set(GearLeverUp, uint8_t{1});
        // The retraction has to finish in every case, including the one at 270 kt: the speed limit
        // acts on extension and not on retraction.
        rig.Run(16.0);
        ASSERT_EQ(rig.LegState(1), kUpLocked);
        rig.sim->Set(GearLeverUp, uint8_t{0});
        rig.Run(1.0);
        // The command is checked and not the leg state, since 1 s is too short for the legs to
        // lock down.
        EXPECT_EQ(rig.sim->Get(GearDown) != 0, c.extends);
        // Only the 270 kt case is tried again. With the lever left down, the extension must begin
        // by itself once the speed drops to 250 kt.
        if (!c.extends && c.status) {
            rig.AirData(250.0 * kMetresPerSecondPerKnot, 1);
            rig.Run(1.0);
            EXPECT_EQ(rig.sim->Get(GearDown), 1) << "once slower than 260 kt";
        }
    }
}

TEST(Lgciu, LeverDownAllowedWithBothMainsOnTheGround)
{
    GearRig rig(kStandHeight);
    // At 300 kt the speed protection would refuse the extension in flight. With both mains on the
    // ground the lever must be obeyed all the same, otherwise the up command would remain set on a
    // standing aircraft.
    rig.AirData(300.0 * kMetresPerSecondPerKnot, 1);
    rig.sim->Set(GearLeverUp, uint8_t{1});
    rig.Run(4.0);
    ASSERT_EQ(rig.sim->Get(GearUp), 1);
    rig.sim->Set(GearLeverUp, uint8_t{0});
    rig.Step(2);
    EXPECT_EQ(rig.sim->Get(GearDown), 1);
    EXPECT_EQ(rig.sim->Get(GearUp), 0);
    // The gear never left its down position, so the leg reads locked again as soon as the command
    // reverses, with no travel time.
    EXPECT_EQ(rig.LegState(0), kDownLocked);
}

TEST(GearLamps, LampTestLightsEveryGearLampOnlyWithLgciu1Operative)
{
    for (const bool powered : {true, false}) {
        SCOPED_TRACE(powered);
        GearRig rig(kStandHeight);
        // Bus 6 feeds LGCIU 1. Without it even the green triangles, lamps 5, 7 and 9, must stay
        // dark although the gear is down and locked.
        rig.sim->Record(ElectricalBuses12[6]).powered = powered;
        rig.sim->Set(LightsTest, uint8_t{1});
        rig.Run(3.5);
        for (uint32_t lamp = 4; lamp <= 9; ++lamp)
            EXPECT_EQ(rig.sim->Get(GearPanelLamps[lamp]), powered) << lamp;
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[20]), powered);
    }
}

TEST(GearLamps, GreenTrianglesWhenDownAndRedArrowBelow800FtWithTheGearUp)
{
    GearRig rig(200.0);
    rig.Run(3.5);
    for (uint32_t lamp : {5u, 7u, 9u})
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[lamp]), 1) << lamp;
    EXPECT_EQ(rig.sim->Get(GearPanelLamps[2]), 0);
    rig.sim->Set(GearLeverUp, uint8_t{1});
    // The units are already operative here, so the retraction starts at once and is complete after
    // 12 s. The radio altitude of 195 m is below the arrow's limit of 800 ft, or 243.84 m.
    rig.Run(13.0);
    EXPECT_EQ(rig.sim->Get(GearPanelLamps[5]), 0);
    EXPECT_EQ(rig.sim->Get(GearPanelLamps[2]), 1);
}

// The red arrow follows the radio altitude, not the height above the terrain
// (they differ by the antenna's offset and in pitch and roll).
TEST(GearLamps, RedArrowFollowsTheRadioAltitude)
{
    // The limit is 800 x 0.3048 = 243.84 m and is itself outside the range: 243.83 lights the
    // arrow, 243.84 does not. In each row the terrain height lies on the other side of the limit,
    // so reading the wrong field would fail all four.
    struct Case {
        double radioAltitude, heightAboveTerrain; // m
        uint8_t arrow;
    } cases[] = {{240.0, 260.0, 1}, {250.0, 235.0, 0}, {243.83, 300.0, 1}, {243.84, 200.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radioAltitude);
        GearRig rig(200.0);
        rig.sim->Set(GearLeverUp, uint8_t{1});
        // After 3 s of power-up the gear has travelled for about 10 s, so the nose is locked up
        // but the mains, which need 10.8 s, are not. The arrow does not wait for them.
        rig.Run(13.0);
        rig.sim->Set(RadioAltitude, c.radioAltitude);
        rig.sim->Set(HeightAboveTerrain, c.heightAboveTerrain);
        rig.Step();
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[2]), c.arrow);
    }
}

// The on-ground lamp byte reads the nose or first main on the ground, but not
// while the simulation manager holds the attitude through a reset.
TEST(GearLamps, OnGroundFlagOffWhileEitherResetHoldIsSet)
{
    // Each hold is tried alone on a fresh rig, so either one must be enough to switch the lamp
    // off, and clearing it must bring the lamp back.
    for (SimField<uint8_t> hold : {PitchHold, RollHold}) {
        GearRig rig(kStandHeight);
        rig.Step();
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[3]), 1);
        rig.sim->Set(hold, uint8_t{1});
        rig.Step();
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[3]), 0) << hold.offset;
        EXPECT_EQ(rig.sim->Get(OnGroundNose), 1) << "the legs still stand";
        rig.sim->Set(hold, uint8_t{0});
        rig.Step();
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[3]), 1);
    }
}

TEST(GearSequence, PresetRequestHeldWhileTheResetIsPending)
{
    GearRig rig(200.0);
    rig.sim->Set(RepositionFlag, uint8_t{1});
    rig.PresetGear(false);
    // The gear has already obeyed the request, but the flag stays set for as long as the reset
    // lasts. It is dropped in the first step after the reset ends.
    EXPECT_EQ(rig.sim->Record(GearPresetRequest).flag, 1);
    EXPECT_EQ(rig.LegState(0), kUpLocked);
    rig.sim->Set(RepositionFlag, uint8_t{0});
    rig.Step();
    EXPECT_EQ(rig.sim->Record(GearPresetRequest).flag, 0);
    EXPECT_EQ(rig.LegState(0), kUpLocked);
}

TEST(GearInop, ControlUnitEntriesNeverShowTogetherWithTheirPair)
{
    struct Case {
        bool bus6, bus3;
        std::set<std::string> texts;
    };
    // With both units out a single combined entry replaces the two separate ones. The whole set is
    // compared, so the first row also requires that a healthy aircraft lists nothing at all.
    const Case cases[] = {
        {true, true, {}},
        {false, true, {"LGCIU 1"}},
        {true, false, {"LGCIU 2"}},
        {false, false, {"LGCIU 1+2"}},
    };
    for (const Case& c : cases) {
        // The empty set needs its own name, because dereferencing begin() of an empty set is
        // undefined.
        SCOPED_TRACE(c.texts.empty() ? "both" : *c.texts.begin());
        GearRig rig(kStandHeight);
        rig.sim->Record(ElectricalBuses12[6]).powered = c.bus6;
        rig.sim->Record(ElectricalBuses12[3]).powered = c.bus3;
        // Runs past the first 3 s, in which neither unit is operative even with its bus powered.
        rig.Run(3.5);
        EXPECT_EQ(rig.InopTexts(), c.texts);
    }
}

TEST(GearInop, RetractionInopWithoutGreenHydraulicsInFlight)
{
    GearRig rig(1000.0);
    rig.sim->Set(HydraulicStatus[0], uint8_t{0});
    rig.Run(3.5);
    // Looks for this one text instead of comparing the whole set, so other entries caused by the
    // lost hydraulics would not matter.
    EXPECT_EQ(rig.InopTexts().count("L/G RETRACT"), 1u);
    rig.sim->Set(HydraulicStatus[0], uint8_t{1});
    rig.Step();
    EXPECT_EQ(rig.InopTexts().count("L/G RETRACT"), 0u);
}

// ------------------------------------------------------------------ brakes

TEST(ToeBrakes, HeldATenthOfASecondGivesPointSixAndReleasedDropsAtOnce)
{
    GearRig rig(kStandHeight);
    rig.sim->Set(ToeBrakeKeys[0], uint8_t{1});
    rig.Step(12); // 0.1 s: six wheel inputs per update
    EXPECT_NEAR(rig.gear->GetBrakeDemandLeft(), 0.6, 1e-9);
    EXPECT_EQ(rig.gear->GetBrakeDemandRight(), 0.0);
    // At the same rate another 0.1 s would give 1.2, so this checks that the demand stops at 1.
    rig.Step(12);
    EXPECT_EQ(rig.gear->GetBrakeDemandLeft(), 1.0);
    rig.sim->Set(ToeBrakeKeys[0], uint8_t{0});
    rig.Step();
    EXPECT_EQ(rig.gear->GetBrakeDemandLeft(), 0.0);
}

TEST(Autobrake, ModeButtonsArmToggleAndDisarm)
{
    GearRig rig(kStandHeight);
    rig.Run(0.5);
    const CBscu& bscu = rig.gear->Bscu();
    EXPECT_EQ(bscu.GetState(), CBscu::kDisarmed);
    struct Event {
        uint32_t button;
        int mode, state;
    };
    // The rows build on each other. Another button changes the mode directly, as from LO to MED,
    // while the button of the mode already selected disarms.
    const Event events[] = {
        {0, CBscu::kLo, CBscu::kArmed},      {1, CBscu::kMed, CBscu::kArmed},
        {1, CBscu::kNone, CBscu::kDisarmed}, // MED twice disarms
        {2, CBscu::kMax, CBscu::kArmed},     {2, CBscu::kNone, CBscu::kDisarmed},
    };
    for (const Event& e : events) {
        rig.Press(e.button);
        rig.Step();
        EXPECT_EQ(bscu.GetSelectedMode(), e.mode) << e.button;
        EXPECT_EQ(bscu.GetState(), e.state) << e.button;
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[11]), e.mode == CBscu::kLo);
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[13]), e.mode == CBscu::kMed);
        EXPECT_EQ(rig.sim->Get(GearPanelLamps[15]), e.mode == CBscu::kMax);
    }
}

TEST(Autobrake, SpoilersOnTheGroundBrakeAndAPedalDisarms)
{
    GearRig rig(kStandHeight);
    rig.Run(0.5);
    rig.Press(1);
    rig.sim->Set(SurfaceDeflections[3], 30.0);
    rig.sim->Set(SurfaceDeflections[4], 30.0);
    rig.Step(2);
    EXPECT_EQ(rig.gear->Bscu().GetState(), CBscu::kBraking);
    // MED brakes both sides with 0.75 although the aircraft stands still: the spoilers being out
    // on the ground is enough to start it.
    EXPECT_DOUBLE_EQ(rig.sim->Get(BrakeValues[1]), 0.75);
    EXPECT_DOUBLE_EQ(rig.sim->Get(BrakeValues[2]), 0.75);
    EXPECT_EQ(rig.sim->Get(AutoBrakeActive), 1);
    // A pedal input of 5 % is already enough. It removes the selected mode as well as the braking,
    // so the autobrake does not resume when the pedal is released.
    rig.sim->Set(BrakePedals[1], 0.05);
    rig.Step();
    EXPECT_EQ(rig.gear->Bscu().GetState(), CBscu::kDisarmed);
    EXPECT_EQ(rig.gear->Bscu().GetSelectedMode(), CBscu::kNone);
    EXPECT_EQ(rig.sim->Get(BrakeValues[1]), 0.0);
}

TEST(Autobrake, RtoArmsAfterFortySecondsOnTheGroundWithAnEngineRunning)
{
    GearRig rig(kStandHeight);
    // These 41 s must not count, because the 40 s run only with an engine running. MAX therefore
    // arms in the ordinary state.
    rig.Run(41.0);
    rig.Press(2);
    EXPECT_EQ(rig.gear->Bscu().GetState(), CBscu::kArmed) << "no engine running";
    // The second press disarms MAX again, so that the later press is a new selection made with the
    // rejected take-off function ready.
    rig.Press(2);
    rig.sim->Set(Engine1Running, uint8_t{1});
    // The count starts with the engine: 39 s falls short of 40 and the 2 s that follow pass it.
    rig.Run(39.0);
    EXPECT_FALSE(rig.gear->Bscu().IsRtoArmed());
    rig.Run(2.0);
    EXPECT_TRUE(rig.gear->Bscu().IsRtoArmed());
    rig.Press(2);
    EXPECT_EQ(rig.gear->Bscu().GetState(), CBscu::kRtoArmed);
    rig.sim->Set(SurfaceDeflections[3], 30.0);
    rig.sim->Set(SurfaceDeflections[4], 30.0);
    rig.Step();
    EXPECT_DOUBLE_EQ(rig.sim->Get(BrakeValues[1]), 0.9) << "MAX";
}

// A reset or reposition turns the autobrake off and sets its timers for where
// the aircraft is put: on the ground (kinds 0, 1 and 3, or already
// compressed) the rejected-take-off function arms 10 s later; in the air the
// armed states count 20 s of flight.
TEST(Autobrake, ResetRequestTurnsItOffForTheGroundOrTheAir)
{
    struct Case {
        double height;
        int32_t kind;
        double groundTime, airborneTime;
    } cases[] = {
        {kStandHeight, 0, 30.0, 0.0},
        {kStandHeight, 2, 30.0, 0.0}, // in flight by the kind, but the mains are compressed
        {1000.0, 1, 0.0, 0.0},        // put on the ground: the mains then read airborne
        {1000.0, 4, 0.0, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " m, kind " << c.kind);
        GearRig rig(c.height);
        // The ground time counts only with an engine running.
        rig.sim->Set(Engine1Running, uint8_t{1});
        rig.Run(1.0);
        rig.Press(1);
        ASSERT_EQ(rig.gear->Bscu().GetSelectedMode(), CBscu::kMed);
        rig.sim->Set(RepositionKind, c.kind);
        rig.sim->Set(RepositionFlag, uint8_t{1});
        rig.Step();
        // Off, and with power back at once disarmed in the same step.
        EXPECT_EQ(rig.gear->Bscu().GetSelectedMode(), CBscu::kNone);
        EXPECT_EQ(rig.gear->Bscu().GetState(), CBscu::kDisarmed);
        // The step that handles the reset may already add its own time to the timer, hence a
        // tolerance of one step.
        EXPECT_NEAR(rig.gear->Bscu().GetGroundTime(), c.groundTime, kDt + 1e-9);
        EXPECT_NEAR(rig.gear->Bscu().GetAirborneTime(), c.airborneTime, kDt + 1e-9);
        // Only the rising edge resets: a mode chosen during the reset stays.
        rig.Press(0);
        EXPECT_EQ(rig.gear->Bscu().GetSelectedMode(), CBscu::kLo);
    }
    // On the ground the RTO function arms 10 s after the reset, not 40.
    GearRig rig(kStandHeight);
    rig.sim->Set(Engine1Running, uint8_t{1});
    rig.Run(1.0);
    rig.sim->Set(RepositionKind, int32_t{0});
    rig.sim->Set(RepositionFlag, uint8_t{1});
    // The reset leaves the ground time at 30 s, so 9.9 s more gives 39.9 and the next 0.2 s passes
    // 40. The flag stays set throughout, which must not restart the count.
    rig.Run(9.9);
    EXPECT_FALSE(rig.gear->Bscu().IsRtoArmed());
    rig.Run(0.2);
    EXPECT_TRUE(rig.gear->Bscu().IsRtoArmed());
}

TEST(Autobrake, NoDecelerationSignalDisarms)
{
    GearRig rig(kStandHeight);
    rig.Run(0.5);
    rig.Press(0);
    ASSERT_EQ(rig.gear->Bscu().GetState(), CBscu::kArmed);
    // Only the acceleration loses its validity; the ground speed from the same unit stays valid.
    rig.bus1->SetSignalStatus(27, 0, 4, 0);
    rig.Step();
    EXPECT_EQ(rig.gear->Bscu().GetSelectedMode(), CBscu::kNone);
}

TEST(Accumulator, LosesSevenHundredTwentyOneASecondWithPedalsAndNoYellow)
{
    GearRig rig(kStandHeight);
    rig.Step();
    EXPECT_DOUBLE_EQ(rig.gear->Bscu().GetAccumulator(), CBscu::kFullAccumulator);
    // Only the pressure is removed and the status is left healthy, so the accumulator must follow
    // the pressure. With the pedals free it loses 1 per second.
    rig.sim->Set(HydraulicPressures[2], 0.0);
    rig.Run(1.0);
    EXPECT_NEAR(rig.gear->Bscu().GetAccumulator(), CBscu::kFullAccumulator - 1.0, 1e-6);
    rig.sim->Set(BrakePedals[0], 0.5);
    rig.Step(); // the unit sees the pedals
    // Taken after the step in which the pedals are first seen, so all 120 steps that follow drain
    // at the higher rate: 720 for the pedals plus the steady 1 makes 721.
    const double before = rig.gear->Bscu().GetAccumulator();
    rig.Run(1.0);
    EXPECT_NEAR(rig.gear->Bscu().GetAccumulator(), before - 721.0, 1e-6);
    EXPECT_EQ(rig.sim->Get(GearPanelLamps[0]), 1);
}

// Touching down at 130 kt with MED armed and the ground spoilers out: the
// autobrake, with the drag and the reversers, stops the aircraft and lights
// its DECEL lamp.
TEST(Autobrake, MedStopsATouchdownAt130KnotsWithTheDecelLamp)
{
    GearRig rig(kStandHeight);
    rig.sim->Set(GrossWeight, 60000.0);
    rig.Run(0.5);
    rig.Press(1);
    constexpr double kDragAndReversers = -80000.0; // N
    double u = 130.0 * kMetresPerSecondPerKnot;
    rig.sim->Set(BodyVelocities[0], u);
    rig.sim->Set(SurfaceDeflections[3], 30.0);
    rig.sim->Set(SurfaceDeflections[4], 30.0);
    bool decelLamp = false;
    double t = 0.0;
    // The time limit ends the loop if the aircraft never slows down, so a fault shows as a failed
    // check and not as a hang.
    for (; t < 120.0 && u > 0.5; t += kDt) {
        rig.Step();
        const double a = (rig.sim->Get(GearForces[0]) + kDragAndReversers) / 60000.0;
        u += a * kDt;
        rig.sim->Set(BodyVelocities[0], u);
        // Closes the loop: the speed and deceleration that result from the gear's force go back
        // through the bus for the next step. Otherwise the autobrake would keep reading the rig's
        // initial zeros.
        rig.Inertial(u, a / kGravity);
        // Latched, because the lamp need not be lit any more when the aircraft has stopped.
        decelLamp = decelLamp || rig.sim->Get(GearPanelLamps[12]) != 0;
    }
    EXPECT_LT(u, 0.5);
    EXPECT_LT(t, 60.0);
    EXPECT_TRUE(decelLamp);
    EXPECT_GT(rig.sim->Record(WheelOutputs[0]).brakeTemperature, 15.5) << "the brakes warmed";
    EXPECT_EQ(rig.sim->Record(WheelOutputs[4]).brakeApplied, 0) << "no nose-wheel brakes";
}

TEST(Steering, AuthorityFallsWithSpeed)
{
    struct Case {
        double knots, tiller, pedal, angle;
    };
    // The tiller has full authority up to 20 kt and none from 70 kt. 45 kt lies midway and leaves
    // half: 20 x 25 / 50 = 10 degrees. The pedals keep theirs up to 40 kt and lose it by 130 kt.
    const Case cases[] = {
        {10.0, 20.0, 0.0, 20.0}, {20.0, 20.0, 0.0, 20.0}, {45.0, 20.0, 0.0, 10.0}, {70.0, 20.0, 0.0, 0.0},
        {90.0, 20.0, 0.0, 0.0},  {30.0, 0.0, 5.0, 5.0},   {40.0, 0.0, 5.0, 5.0},   {130.0, 0.0, 5.0, 0.0},
        {150.0, 0.0, 5.0, 0.0},  {10.0, 0.0, 20.0, 6.0}, // the pedals steer at most 6 degrees
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knots);
        GearRig rig(kStandHeight);
        rig.sim->Set(Engine1Running, uint8_t{1});
        // The inertial signal on the bus stays at zero here, so the authority must come from this
        // speed field.
        rig.sim->Set(EomGroundSpeed, c.knots * kMetresPerSecondPerKnot);
        rig.sim->Set(TillerInput, c.tiller);
        rig.sim->Set(PilotModelCommands[2], c.pedal);
        rig.Step(2);
        // The nose wheel angle has the opposite sign to the tiller and pedal inputs.
        EXPECT_NEAR(-rig.sim->Get(NwsAngle), c.angle, 0.05);
    }
}

TEST(Steering, NoneWithoutAnEngineOrWithTheSwitchOff)
{
    GearRig rig(kStandHeight);
    rig.sim->Set(TillerInput, 20.0);
    rig.Step(2);
    EXPECT_EQ(rig.sim->Get(NwsAngle), 0.0) << "no engine running";
    // With an engine now running, the switch is the only reason left for the steering to be off.
    rig.sim->Set(Engine1Running, uint8_t{1});
    rig.sim->Set(AntiSkidSwitchOff, uint8_t{1});
    rig.Step(2);
    EXPECT_EQ(rig.sim->Get(NwsAngle), 0.0);
    EXPECT_EQ(rig.sim->Get(BscuOut[10]), 1) << "steering fault";
}

// ------------------------------------------------------------------ static hold

// A point mass on the gear, pushed by a steady force: what the equations of
// motion do with the gear's longitudinal force.
double TravelUnderPush(GearRig& rig, double push, double seconds)
{
    constexpr double kMass = 60000.0;
    rig.sim->Set(GrossWeight, kMass);
    double u = 0.0, x = 0.0;
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
        // The force is read after the step and the new speed is written back for the next one, as
        // the real equations of motion would do. The caller sets the brakes beforehand; the motion
        // starts from rest.
        rig.Step();
        u += (rig.sim->Get(GearForces[0]) + push) / kMass * kDt;
        x += u * kDt;
        rig.sim->Set(BodyVelocities[0], u);
    }
    return x;
}

TEST(StaticHold, ParkedAircraftDoesNotCreepUnderIdleThrust)
{
    GearRig rig(kStandHeight);
    rig.sim->Set(ParkingBrake, uint8_t{1});
    // Without brakes 8 kN on 60 t gives 0.133 m/s2 and about 240 m in a minute, so 5 mm means a
    // true hold and not just strong damping.
    EXPECT_LT(std::fabs(TravelUnderPush(rig, 8000.0, 60.0)), 0.005);
    EXPECT_TRUE(rig.gear->IsHeld());
}

TEST(StaticHold, BrakesGiveWayToMoreThanTheirForce)
{
    GearRig rig(kStandHeight);
    rig.sim->Set(ParkingBrake, uint8_t{1});
    // The 38 kN beyond the brakes' limit accelerate the aircraft at about 0.63 m/s2, nearly 8 m in
    // 5 s.
    EXPECT_GT(TravelUnderPush(rig, 150000.0, 5.0), 1.0) << "four brakes hold 112 kN at most";
    EXPECT_FALSE(rig.gear->IsHeld());
}

TEST(StaticHold, ReleasedBrakesLetTheAircraftRoll)
{
    GearRig rig(kStandHeight);
    // The same push as in the parked case would give 6.7 m in 10 s without any resistance; the
    // limit of 1 m leaves room for rolling friction.
    EXPECT_GT(TravelUnderPush(rig, 8000.0, 10.0), 1.0);
}

// ------------------------------------------------------------------ push-back

TEST(PushBackTug, AttachesPushesAfterThreeSecondsAndLetsGoWithTheParkingBrake)
{
    CPushBackTug tug(28000.0, 100000.0);
    PushBackCommandRecord command{};
    command.legOnGround = 1;
    command.parkingBrake = 1;
    command.heading = 10.0;
    command.targetDistance = -50.0;
    constexpr double dt = 1.0 / 120.0;
    tug.Update(command, dt);
    EXPECT_EQ(tug.GetState(), CPushBackTug::kStandby);
    command.request = 1;
    tug.Update(command, dt);
    command.request = 0;
    EXPECT_EQ(tug.GetState(), CPushBackTug::kAttached);
    // Without a left turn requested the target is 90 degrees to the right of the heading at the
    // time of the request: 10 + 90 = 100.
    EXPECT_DOUBLE_EQ(tug.GetTargetHeading(), 100.0);
    // 5 s is longer than the 3 s delay, so the parking brake alone is what keeps the tug from
    // pushing.
    for (int i = 0; i < 600; ++i)
        tug.Update(command, dt);
    EXPECT_EQ(tug.GetState(), CPushBackTug::kAttached) << "the parking brake is set";
    EXPECT_EQ(tug.GetForce(), 0.0);

    command.parkingBrake = 0;
    // The delay counts from the release of the brake and not from the attachment: 360 updates are
    // exactly 3 s and not yet enough, and two more start the push.
    for (int i = 0; i < 360; ++i)
        tug.Update(command, dt);
    EXPECT_EQ(tug.GetState(), CPushBackTug::kAttached);
    for (int i = 0; i < 2; ++i)
        tug.Update(command, dt);
    EXPECT_EQ(tug.GetState(), CPushBackTug::kPushing);
    for (int i = 0; i < 60; ++i)
        tug.Update(command, dt);
    EXPECT_LT(tug.GetForce(), 0.0) << "pushes backwards";
    EXPECT_GT(tug.GetYawMoment(), 0.0) << "turns to the right";

    command.parkingBrake = 1;
    tug.Update(command, dt);
    // The complete state lasts a single update before the tug returns to standby and is gone.
    EXPECT_EQ(tug.GetState(), CPushBackTug::kComplete);
    tug.Update(command, dt);
    EXPECT_EQ(tug.GetState(), CPushBackTug::kStandby);
    EXPECT_FALSE(tug.IsPresent());
}

TEST(PushBackTug, StopsTurningWithinFiveDegreesOfTheTarget)
{
    CPushBackTug tug(28000.0, 100000.0);
    PushBackCommandRecord command{};
    command.legOnGround = 1;
    command.heading = 0.0;
    command.turnLeft = 1;
    command.targetDistance = -50.0;
    command.request = 1;
    constexpr double dt = 1.0 / 120.0;
    // The request is cleared after the first update, and 400 updates are 3.3 s, just past the
    // delay. No parking brake is set, so the count runs from the start.
    for (int i = 0; i < 400; ++i) {
        tug.Update(command, dt);
        command.request = 0;
    }
    ASSERT_TRUE(tug.IsPushing());
    // A left turn from 0 gives -90, which must be wrapped to 270.
    EXPECT_DOUBLE_EQ(tug.GetTargetHeading(), 270.0);
    // 3 degrees short of the target, inside the 5 degree band, so the tug has to ask for zero
    // speed.
    command.heading = 273.0;
    tug.Update(command, dt);
    tug.Update(command, dt);
    EXPECT_EQ(tug.GetTargetSpeed(), 0.0);
}

TEST(PushBackTug, RequestThroughTheBlockPushesTheAircraftAndShowsTheRemark)
{
    GearRig rig(kStandHeight);
    // A reference into the block and not a copy, so the checks below see what the gear writes
    // back: the cleared request and the tug's presence.
    PushBackCommandRecord& command = rig.sim->Record(PushBackCommand);
    command.targetDistance = -50.0;
    command.request = 1;
    rig.Step();
    EXPECT_EQ(command.request, 0) << "a one-step request";
    EXPECT_EQ(command.tugPresent, 1);
    rig.Step();
    EXPECT_EQ(rig.Line(19), "PUSH BACK TUG ATTACHED");
    rig.Run(3.5);
    EXPECT_TRUE(rig.gear->Tug().IsPushing());
    rig.Run(0.5);
    // The tug's push reaches the aircraft through the gear's longitudinal force, where backwards
    // is negative.
    EXPECT_LT(rig.sim->Get(GearForces[0]), -1000.0);
    EXPECT_EQ(rig.sim->Get(BscuOut[11]), 1);
}

// ------------------------------------------------------------------ debug page

TEST(GearDebugPage, WheelDeltaAngleShowsItsValue)
{
    GearRig rig(kStandHeight);
    rig.sim->Set(DataScreenPage, uint16_t{17});
    rig.sim->Set(DataScreenSubPage, uint16_t{0});
    rig.Step();
    // The lines are compared in full, so the spacing of the page's columns is part of the test.
    EXPECT_EQ(rig.Line(0), "A320 U/C SYSTEM...0");
    EXPECT_EQ(rig.Line(2), "On Ground Nose ... T");
    EXPECT_EQ(rig.Line(10), "Wheel Delta Angle    0");
    EXPECT_EQ(rig.Line(17), "LDG CMD ... D");
    rig.sim->Set(DataScreenSubPage, uint16_t{2});
    rig.Step();
    EXPECT_EQ(rig.Line(16), "PUSH_TUG_STDBY");
}

TEST(GearDebugPage, OtherPageSelectedWritesNothing)
{
    GearRig rig(kStandHeight);
    rig.sim->Set(DataScreenPage, uint16_t{5});
    rig.Step();
    for (uint32_t line = 0; line < 20; ++line)
        EXPECT_EQ(rig.Line(line), "") << line;
}

} // namespace
