// The inertial reference units, the inertial reference system and the ADIRS:
// self test and alignment timing, power hold, quick alignment, bus outputs by
// IR state, present-position entries and their fading error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"
#include "systems/A320Adirs.h"
#include "systems/Irs.h"
#include "systems/IrsModel.h"

namespace {

// Every step here advances simulated time by this amount, so durations become step counts by
// dividing by it, and the timing tolerances below are one or two of these steps.
constexpr double kDt = 0.05;

// Steps a unit until its state differs from the given one; the simulated
// time taken, or -1 when it stays for max seconds.
double TimeIn(IrsModel& unit, int state, double max, bool powered = true)
{
    // The state is read after the update but before the step is added, so a change on the tenth
    // step returns 0.45 s, not 0.5 s. Callers allow one kDt for this. A unit that is already in
    // another state is still stepped once and gives 0. The unit stays where the last step left it,
    // so successive calls measure successive phases, and some tests call this only to get past a
    // phase.
    double t = 0.0;
    while (t < max) {
        unit.SetPowerAndStep(powered, kDt);
        unit.Update(kDt);
        if (unit.GetState() != state)
            return t;
        t += kDt;
    }
    return -1.0;
}

void RunUnit(IrsModel& unit, double seconds, bool powered)
{
    // The small margin keeps rounding in the repeated sum from adding a step: 1.0 s must give 20
    // steps even if twenty additions end just short of 1.0. A zero or negative duration runs no
    // step.
    for (double t = 0.0; t < seconds - 1e-9; t += kDt) {
        unit.SetPowerAndStep(powered, kDt);
        unit.Update(kDt);
    }
}

IrsModel MakeNavUnit(bool entered)
{
    // The last argument is the full alignment time in seconds, which the tests below measure as
    // 723.
    IrsModel unit(12.53, 0.0, -0.45, 0.0012, 723.0);
    unit.SetMode(IrsModel::kModeNav);
    // The entry is made before the unit has had any step, so the tests that use it also rely on it
    // lasting through the unpowered step and the self test.
    if (entered)
        unit.SetPositionEntered();
    return unit;
}

TEST(IrsModelTest, SelfTestThenAlignmentWithThePositionEntered)
{
    IrsModel unit = MakeNavUnit(true);
    RunUnit(unit, kDt, false); // off first: a self test is due
    EXPECT_NEAR(TimeIn(unit, IrsModel::kSelfTest, 10.0), 0.5, kDt + 1e-9);
    // The previous call stopped on the step that entered alignment, so this one times the
    // alignment alone and can be a step short.
    EXPECT_NEAR(TimeIn(unit, IrsModel::kAlign, 1000.0), 723.0, kDt + 1e-9);
    EXPECT_EQ(unit.GetState(), IrsModel::kNav);
}

TEST(IrsModelTest, WithoutAPositionTheAlignmentStallsUntilTheEntry)
{
    IrsModel unit = MakeNavUnit(false);
    RunUnit(unit, kDt, false);
    TimeIn(unit, IrsModel::kSelfTest, 10.0);
    // This leaves about 61.5 s of the 723, which is still too early for the request. One more
    // second leaves about 60.5 s and the request must be up, so the threshold lies between the
    // two.
    RunUnit(unit, 661.5, true);
    EXPECT_FALSE(unit.NeedsPosition());
    RunUnit(unit, 1.0, true);
    EXPECT_TRUE(unit.NeedsPosition());
    // Far more time than the 60.5 s left: without an entry the countdown stops at 60 s and the
    // unit stays in alignment.
    RunUnit(unit, 500.0, true);
    EXPECT_EQ(unit.GetState(), IrsModel::kAlign);
    EXPECT_NEAR(unit.GetRemainingAlignTime(), 60.0, kDt + 1e-9);
    unit.SetPositionEntered();
    // Two steps of tolerance, because both the point where the countdown was held and the result
    // of TimeIn can be off by one step.
    EXPECT_NEAR(TimeIn(unit, IrsModel::kAlign, 100.0), 60.0, 2 * kDt + 1e-9);
}

// Off for 4 s on the ground after navigating: a 15 s realignment; 7 s: the
// whole alignment and a new position entry.
TEST(IrsModelTest, PowerInterruptionsOnTheGround)
{
    struct Case {
        double off;
        double alignTime;
        bool needsEntry;
    } cases[] = {{4.0, 15.0, false}, {7.0, 723.0, true}};
    // Each row gets a fresh unit, so the outcome of one interruption can't carry over into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        IrsModel unit = MakeNavUnit(true);
        IrsInputRecord in{};
        in.onGround = true;
        unit.SetInputs(in);
        // Skips the 723 s wait: the unit has to be navigating before the interruption, as the
        // assertion below requires, or the short realignment would not be what is tested.
        unit.AlignNow();
        RunUnit(unit, 1.0, true);
        ASSERT_EQ(unit.GetState(), IrsModel::kNav);
        RunUnit(unit, c.off, false);
        // The result is dropped on purpose, since the call only carries the unit through its self
        // test. If the unit stayed there, the state check that follows would fail.
        TimeIn(unit, IrsModel::kSelfTest, 10.0);
        EXPECT_EQ(unit.GetState(), IrsModel::kAlign);
        EXPECT_DOUBLE_EQ(unit.GetAlignTime(), c.alignTime);
        // For the full alignment this runs 664 s, past the point where a missing entry is
        // requested. For the 15 s case the duration is -44 s, so no step runs and the check
        // applies to the start of the realignment.
        RunUnit(unit, c.alignTime - 59.0, true);
        EXPECT_EQ(unit.NeedsPosition(), c.needsEntry);
    }
}

// The bus and the IRS are built on a raw pointer to the block. The block is declared first so that
// it is destroyed last, after both of them.
struct IrsFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus;
    std::unique_ptr<ZelkP0001_02_Irs> irs;
    bool powered[3] = {true, true, true};

    void SetUp() override
    {
        InopSystem::ResetForTests();
        // The block is cleared before the fields are written and before the IRS is built, so the
        // constructor finds a complete block and nothing set here is wiped.
        sim->Clear();
        sim->Set(AircraftType, int32_t{13});
        for (uint32_t b : {0u, 1u, 4u})
            sim->Record(ElectricalBuses12[b]).powered = 1;
        sim->Set(Latitude, 51.4775);
        sim->Set(Longitude, -0.4614);
        sim->Set(AttitudeDegrees[0], 2.5);
        sim->Set(AttitudeDegrees[1], -1.0);
        // This bus object is not handed to the IRS. It is a second view of the same block, and the
        // tests use it to read back what the IRS wrote there.
        bus = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        irs = std::make_unique<ZelkP0001_02_Irs>(sim.get());
    }
    void Step(int n = 1)
    {
        for (int k = 0; k < n; ++k)
            irs->UpdateA320(kDt, powered);
    }
    // Gives all three units the navigation state and mode 0. The tests follow it with a Step
    // before they read any result.
    void AllNav()
    {
        for (int i = 0; i < 3; ++i) {
            irs->SetIrState(ZelkP0001_02_Irs::kIrNav, i);
            irs->SetIrMode(0, i);
        }
    }
    // Unit 0 sends as LRI 4, unit 1 as 5 and unit 2 as 6. The double is copied out of the slot's
    // raw bytes, whatever the slot's status says, so validity has to be checked separately through
    // Status.
    double Value(int signal, int unit)
    {
        double v;
        std::memcpy(&v, bus->GetSignalSlot(4 + unit, signal, unit)->value, sizeof v);
        return v;
    }
    uint8_t Status(int signal, int unit) { return bus->GetSignalSlot(4 + unit, signal, unit)->status; }
};

TEST_F(IrsFixture, QuickAlignmentAlignsAndPowersEveryUnitInOneStep)
{
    // All supplies are off before the first step, so the power seen below can only come from the
    // quick alignment.
    powered[0] = powered[1] = powered[2] = false;
    AllNav();
    sim->Set(QuickInertialAlign, uint8_t{1});
    Step();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(irs->IsUnitPowered(i));
        EXPECT_EQ(irs->GetIruState(i), IrsModel::kNav);
    }
    EXPECT_NEAR(Value(21, 0), 2.5, 1e-9);
    EXPECT_NEAR(Value(17, 1), 51.4775, 1e-6);
}

TEST_F(IrsFixture, PowerLossShorterThanFourSecondsKeepsTheUnit)
{
    sim->Set(QuickInertialAlign, uint8_t{1});
    AllNav();
    Step();
    // Quick alignment has to be off again before the supply is cut, because it powers the units by
    // itself and would hide the loss.
    sim->Set(QuickInertialAlign, uint8_t{0});
    powered[0] = false;
    // 78 steps make 3.9 s, just inside the hold. The four steps further down bring the total to
    // 4.1 s, just past it.
    Step(static_cast<int>(3.9 / kDt));
    EXPECT_TRUE(irs->IsUnitPowered(0));
    EXPECT_EQ(irs->GetIruState(0), IrsModel::kNav);
    Step(static_cast<int>(0.2 / kDt));
    EXPECT_FALSE(irs->IsUnitPowered(0));
    EXPECT_EQ(irs->GetIruState(0), IrsModel::kOff);
}

// IR state -> unit status, signal statuses and the IRU discretes on bus 1.
TEST_F(IrsFixture, BusStatusesByIrState)
{
    sim->Set(QuickInertialAlign, uint8_t{1});
    Step();
    struct Case {
        int state;
        uint8_t lri, attitude, position;
        uint8_t operative, aligning, navigating;
    } cases[] = {
        {ZelkP0001_02_Irs::kIrNav, 1, 1, 1, 1, 0, 1},
        {ZelkP0001_02_Irs::kIrAligning, 1, 1, 0, 1, 1, 0}, // aligned: attitude is sent while aligning
        {ZelkP0001_02_Irs::kIrOff, 0, 0, 0, 0, 1, 0},      // the other discretes keep their last values
    };
    // One IRS runs through all the rows, so their order matters: the off row expects aligning 1
    // and navigating 0 because the aligning row came just before it. Straight after the navigation
    // row the kept values would be 0 and 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        irs->SetIrState(c.state, 1);
        irs->SetIrMode(0, 1);
        Step();
        EXPECT_EQ(bus->GetLriStatus(5), c.lri);
        EXPECT_EQ(Status(21, 1), c.attitude);
        EXPECT_EQ(Status(17, 1), c.position);
        // Signal 27 shares the position's validity: it drops out during alignment although the
        // attitude on signal 21 is still sent.
        EXPECT_EQ(Status(27, 1), c.position);
        EXPECT_EQ(bus->GetDiscrete(30, 0, 5, 1), c.operative);
        EXPECT_EQ(bus->GetDiscrete(30, 2, 5, 1), c.aligning);
        EXPECT_EQ(bus->GetDiscrete(30, 3, 5, 1), c.navigating);
    }
}

TEST_F(IrsFixture, TrackStatusNeedsTwentyMetresPerSecond)
{
    sim->Set(QuickInertialAlign, uint8_t{1});
    AllNav();
    // The block was cleared, so the north speed is the only speed component set and the ground
    // speed equals it. The limit is inclusive: 19.9 gives status 0 and 20.0 gives 1.
    for (double speed : {19.9, 20.0}) {
        sim->Set(NorthSpeed, speed);
        Step();
        EXPECT_EQ(Status(29, 0), speed >= 20.0 ? 1 : 0) << speed;
        // The speed itself is sent on both sides of the limit; only the status of signal 29
        // changes.
        EXPECT_DOUBLE_EQ(Value(23, 0), speed);
    }
}

// An entry 0.1 degree north shows at once and is gone after 300 s of
// simulated time, whatever the number of units.
TEST_F(IrsFixture, EnteredPositionErrorFadesOverThreeHundredSeconds)
{
    sim->Set(QuickInertialAlign, uint8_t{1});
    AllNav();
    Step();
    sim->Set(QuickInertialAlign, uint8_t{0});
    irs->EnterPosition(51.5775, -0.4614);
    Step();
    EXPECT_NEAR(Value(17, 0), 51.5775, 1e-3);
    // With the step already taken this makes 3000 steps, or 150 s. Half of the 0.1 degree error is
    // left, so the latitude reads 51.4775 + 0.05 = 51.5275.
    Step(static_cast<int>(150.0 / kDt) - 1);
    // Read from unit 2, while the first check used unit 0, because the error is common to the
    // units. If each unit's update advanced the fading, it would be gone after 100 s and this
    // would already read 51.4775.
    EXPECT_NEAR(Value(17, 2), 51.5275, 1e-3);
    Step(static_cast<int>(150.0 / kDt));
    EXPECT_NEAR(Value(17, 2), 51.4775, 1e-4);
}

// INIT A's ALIGN IRS request enters its position on the request's rising
// edge only: a request held on does not restart the fading error.
TEST_F(IrsFixture, TheFmcAlignRequestEntersItsPositionOnce)
{
    sim->Set(QuickInertialAlign, uint8_t{1});
    AllNav();
    Step();
    sim->Set(QuickInertialAlign, uint8_t{0});
    // The position is written before the step that first sees the request, since it is taken on
    // that step.
    sim->Set(FmsIrsAlignPosition[0], 51.5775);
    sim->Set(FmsIrsAlignPosition[1], -0.4614);
    sim->Set(FmsIrsAlignRequest, uint8_t{1});
    Step();
    EXPECT_NEAR(Value(17, 0), 51.5775, 1e-3);
    // The request stays on for these 150 s. If it entered the position again on every step, the
    // latitude would still read 51.5775 here instead of 51.5275.
    Step(static_cast<int>(150.0 / kDt) - 1);
    EXPECT_NEAR(Value(17, 1), 51.5275, 1e-3);
    // Dropping the request enters nothing either: the remaining half of the error goes on fading
    // to zero.
    sim->Set(FmsIrsAlignRequest, uint8_t{0});
    Step(static_cast<int>(150.0 / kDt));
    EXPECT_NEAR(Value(17, 2), 51.4775, 1e-4);
}

// Aligning units waiting for their position take the request's, and the
// block's summary shows the alignment until it ends.
TEST_F(IrsFixture, AlignmentSummaryAndTheRequestThatEndsTheWait)
{
    for (int i = 0; i < 3; ++i) {
        irs->SetIrState(ZelkP0001_02_Irs::kIrAligning, i);
        irs->SetIrMode(0, i);
    }
    Step();
    // A reference into the block, so every later check reads what the latest Step published.
    const IrsSummaryRecord& summary = sim->Record(IrsSummary);
    EXPECT_EQ(summary.aligning, 1);
    EXPECT_EQ(summary.adsPowered[0] + summary.adsPowered[1] + summary.adsPowered[2], 3);
    // The summary holds the mean of the three units, whose alignment times differ: 2155 / 3 is
    // about 718.3 s, and one step has already run.
    EXPECT_NEAR(summary.remainingAlignTime, (723.0 + 715.0 + 717.0) / 3.0, 1.0);
    // After 700 s even the longest alignment would have only 23 s left, so a mean of 60 s shows
    // that all three countdowns are being held.
    Step(static_cast<int>(700.0 / kDt));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(irs->NeedsPosition(i)) << i;
    const double waiting = summary.remainingAlignTime;
    EXPECT_NEAR(waiting, 60.0, 1.0);
    sim->Set(FmsIrsAlignPosition[0], 51.4775);
    sim->Set(FmsIrsAlignPosition[1], -0.4614);
    sim->Set(FmsIrsAlignRequest, uint8_t{1});
    // Covers the 60 s that were held, with one second to spare.
    Step(static_cast<int>(61.0 / kDt));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(irs->NeedsPosition(i)) << i;
        EXPECT_EQ(irs->GetIruState(i), IrsModel::kNav) << i;
        // The units reach navigation by themselves, but the IR state is set by the caller. The
        // summary reports the end of alignment only after this change and another Step.
        irs->SetIrState(ZelkP0001_02_Irs::kIrNav, i);
    }
    Step();
    EXPECT_EQ(summary.aligning, 0);
    EXPECT_DOUBLE_EQ(summary.remainingAlignTime, 0.0);
    // Only the bus supply is cut; the power flags passed to the IRS stay on. This separates the
    // air data power in the summary from the power of the inertial units.
    sim->Record(ElectricalBuses12[1]).powered = 0;
    Step();
    EXPECT_EQ(summary.adsPowered[1], 0);
}

TEST(PositionEntryTest, Table)
{
    // An entry is 15 characters of hemisphere, degrees and minutes. N4807.5 is 48 + 7.5 / 60 =
    // 48.125, and S3352.0 is -(33 + 52 / 60) = -33.8667; south and west are negative.
    struct Case {
        const char* text;
        bool ok;
        double lat, lon; // expected after the parse (start values 1.0, 2.0)
    } cases[] = {
        {"S3352.0W15112.0", true, -33.8667, -151.2},
        {"N4807.5E01133.4", true, 48.125, 11.5567},
        {"N6000.0E00000.0", false, 1.0, 2.0},    // first degree digit above 5
        {"N4807.5E01133.4X", false, 1.0, 2.0},   // 16 characters
        {"N4807.5E18133.4", false, 48.125, 2.0}, // latitude kept, longitude refused
        {"N4807.5E01163.4", false, 48.125, 2.0},
        {"N4867.5E01133.4", false, 1.0, 2.0},
        {"E01133.4", false, 1.0, 2.0},
        {"N48", false, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The start values match no valid row, so they show whether the parser wrote to an output
        // at all.
        double lat = 1.0, lon = 2.0;
        // The latitude is stored before the longitude is checked, so a refused entry can still
        // have changed it. Callers have to go by the result, not by the outputs.
        EXPECT_EQ(ParsePositionEntry(c.text, &lat, &lon), c.ok);
        EXPECT_NEAR(lat, c.lat, 1e-4);
        EXPECT_NEAR(lon, c.lon, 1e-4);
    }
}

struct AdirsFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CA320Adirs> adirs;

    void SetUp() override
    {
        InopSystem::ResetForTests();
        sim->Clear();
        sim->Set(AircraftType, int32_t{13});
        for (uint32_t b : {0u, 1u, 4u, 6u})
            sim->Record(ElectricalBuses12[b]).powered = 1;
        sim->Set(Latitude, 10.0);
        sim->Set(Longitude, 20.0);
        adirs = std::make_unique<CA320Adirs>(sim.get());
    }
    // As in RunUnit, the margin prevents an extra step, and Run(kDt) gives exactly one.
    void Run(double seconds)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += kDt)
            adirs->Step(kDt);
    }
    void Type(const char* text, bool enter)
    {
        AdirsPanelRecord& panel = sim->Record(AdirsPanel);
        // strncpy fills the rest of the copied range with zeros, so a shorter text fully replaces
        // a longer one. The last byte is not written and keeps the zero from Clear, which ends the
        // string.
        std::strncpy(panel.entry, text, sizeof panel.entry - 1);
        panel.enterPressed = enter ? 1 : 0;
        adirs->Step(kDt);
    }
};

TEST_F(AdirsFixture, AllPoweredAlignThenNavigateWithAnEnteredPosition)
{
    Run(30.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(adirs->IsIrPowered(i));
        EXPECT_TRUE(adirs->Lights().align[i]);
        EXPECT_EQ(adirs->Irs().GetIrState(i), ZelkP0001_02_Irs::kIrAligning);
        EXPECT_EQ(sim->Get(AdiruPowered[static_cast<uint32_t>(i)]), 1);
    }
    EXPECT_FALSE(adirs->IsOnBatteries());
    Type("N1000.0E02000.0", true);
    // Together with the 30 s above this makes 750 s, more than the longest alignment of 723 s. The
    // early entry keeps the units from stopping at 60 s.
    Run(720.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(adirs->Lights().align[i]);
        EXPECT_EQ(adirs->Irs().GetIrState(i), ZelkP0001_02_Irs::kIrNav);
    }
}

TEST_F(AdirsFixture, BackupSupplyHoldsIr2ForFiveMinutes)
{
    sim->Set(QuickInertialAlign, uint8_t{1});
    Run(1.0);
    sim->Set(QuickInertialAlign, uint8_t{0});
    // Bus entry 1 is the normal supply of IR 2 and entry 10 its back-up. Swapping them after a
    // quick alignment starts the five minutes with the unit already navigating.
    sim->Record(ElectricalBuses12[1]).powered = 0;
    sim->Record(ElectricalBuses12[10]).powered = 1;
    Run(290.0);
    EXPECT_TRUE(adirs->IsIrPowered(1));
    EXPECT_EQ(sim->Get(InertialUnitPowered[1]), 1) << "published for the flight controls";
    EXPECT_TRUE(adirs->Lights().onBat);
    // Brings the time on the back-up supply to 310 s, past the 300 s limit that the first 290 s
    // stayed within.
    Run(20.0);
    EXPECT_FALSE(adirs->IsIrPowered(1));
    EXPECT_EQ(sim->Get(InertialUnitPowered[1]), 0);
    EXPECT_EQ(adirs->Irs().GetIrState(1), ZelkP0001_02_Irs::kIrOff);
}

// The panel and display records of the block: selectors in, lights and the
// CDU line out, and the ALIGN bytes the air data computers watch.
TEST_F(AdirsFixture, PanelAndDisplayRecordsOfTheBlock)
{
    AdirsPanelRecord& panel = sim->Record(AdirsPanel);
    panel.systemSelector = 7;  // IR 1
    panel.displaySelector = 2; // STS
    panel.modeSelector[2] = 7; // IR 3 OFF
    sim->Set(QuickInertialAlign, uint8_t{1});
    Run(1.0);
    const AdirsDisplayRecord& display = sim->Record(AdirsDisplay);
    EXPECT_EQ(display.quickAlign, 1);
    sim->Set(QuickInertialAlign, uint8_t{0});
    Run(30.0);
    EXPECT_EQ(display.quickAlign, 0);
    EXPECT_EQ(adirs->Irs().GetIrState(2), ZelkP0001_02_Irs::kIrOff);
    EXPECT_EQ(adirs->Irs().GetIrState(0), ZelkP0001_02_Irs::kIrNav);
    EXPECT_STREQ(display.cduLine, "STS - - - - - - ");

    // A fresh alignment: the ALIGN lights come on in the record, where the
    // air data computers see them.
    panel.modeSelector[2] = 0;
    Run(30.0);
    // The first index is the IR; in the second, 1 is the ALIGN light and 0 the FAULT light. IR 3
    // aligns alone while IR 1 goes on navigating with its light out.
    EXPECT_EQ(display.irLights[2][1], 1);
    EXPECT_EQ(sim->Get(AdirsPanelBytes[2]), 1);
    EXPECT_EQ(display.irLights[0][1], 0);
    // A FAULT light set from outside takes its IR off.
    sim->Record(AdirsDisplay).irLights[0][0] = 1;
    // The FAULT light in the display record is therefore an input as well as an output: a step
    // reads it before IR 1 is switched off.
    Run(1.0);
    EXPECT_EQ(adirs->Irs().GetIrState(0), ZelkP0001_02_Irs::kIrOff);
    // ENT and CLR follow a checked entry.
    Type("N1000.0E02000.0", false);
    Run(1.0);
    EXPECT_EQ(display.ent, 1);
    EXPECT_EQ(display.clr, 1);
}

// Page 6, sub-page 0: power timers, supplies and unit states while IR 2
// runs on its back-up supply; the other sub-pages show only the title.
TEST_F(AdirsFixture, DebugPageShowsPowerAndStates)
{
    sim->Set(DataScreenPage, uint16_t{6});
    sim->Set(DataScreenSubPage, uint16_t{0});
    sim->Set(QuickInertialAlign, uint8_t{1});
    Run(1.0);
    sim->Set(QuickInertialAlign, uint8_t{0});
    sim->Record(ElectricalBuses12[1]).powered = 0;
    sim->Record(ElectricalBuses12[10]).powered = 1;
    Run(10.0);
    auto line = [&](uint32_t n) { return sim->GetText(DebugScreenLines[n]); };
    EXPECT_EQ(line(0), "ADIRU POWER");
    EXPECT_EQ(line(2), "L PWR TMR...100.000000");
    EXPECT_EQ(line(4), "C PWR TMR...300.000000");
    EXPECT_EQ(line(3).substr(0, 12), "R PWR TMR...");
    // The label takes 12 characters and the number follows. R is IR 2, the unit on back-up supply:
    // 300 - 10 = 290 s, while the other two timers stay full.
    EXPECT_NEAR(std::stod(line(3).substr(12)), 290.0, 0.2);
    EXPECT_EQ(line(6), "R PWR...T");
    EXPECT_EQ(line(8), "L STATE...NAV");
    EXPECT_EQ(line(10), "C STATE...NAV");
    EXPECT_EQ(line(11), "L ADS PWR...T");
    // The second air data supply has no back-up here: it goes with bus entry 1 although IR 2 keeps
    // running.
    EXPECT_EQ(line(12), "R ADS PWR...F");
    EXPECT_EQ(line(17), "ON BATTERIES...T");
    sim->Set(DataScreenSubPage, uint16_t{1});
    // Blanked first, so that the last check proves the other sub-page leaves this line alone
    // rather than finding the old text.
    sim->SetText(DebugScreenLines[17], "");
    Run(kDt);
    EXPECT_EQ(line(0), "A320 ADIRU...1");
    EXPECT_EQ(line(17), "");
}

// Entries starting E, W or H light ENT but never send a position; a checked
// N/S entry does.
TEST_F(AdirsFixture, OnlyACheckedPositionIsSent)
{
    Run(30.0);
    Type("H123", true);
    EXPECT_TRUE(adirs->Lights().ent);
    // 730 s in all, longer than any unit's alignment, so only the missing position can still be
    // holding it.
    Run(700.0);
    EXPECT_TRUE(adirs->Irs().NeedsPosition(0)); // nothing was sent: still waiting
    Type("N1000.0E02000.0", true);
    Run(61.0);
    EXPECT_EQ(adirs->Irs().GetIruState(0), IrsModel::kNav);
}

TEST_F(AdirsFixture, KeyboardEntryIsNeverReadPastItsField)
{
    // Fills the field to its last byte, so no terminating zero is left and the reader has to stop
    // at the field's size. The leading N makes it look like the start of a position.
    std::memset(sim->Record(AdirsPanel).entry, 'N', sizeof sim->Record(AdirsPanel).entry);
    sim->Record(AdirsPanel).enterPressed = 1;
    adirs->Step(kDt);
    EXPECT_FALSE(adirs->Lights().ent);
}

} // namespace

namespace {

// CDU line by display selector and IR state.
TEST(CduLineTest, TextsBySelectorAndState)
{
    // The rows fix how numbers are turned into text: 430 s left shows as 7 minutes, a heading of
    // -90.5 becomes 269.5 and shows as 270, and a wind of 2.9 is cut to 2. Speeds come in metres
    // per second: 60 is 116.6 kt and shows 116, while 50 is 97 kt, below the 100 kt needed for a
    // track.
    struct Case {
        const char* name;
        CduInputs in;
        const char* text;
    } cases[] = {
        {"unpowered", {.powered = false, .selector = 5}, "                "},
        {"test", {.powered = true, .selector = 5}, "8888888888888888"},
        {"status", {.powered = true, .selector = 2}, "STS - - - - - - "},
        {"status, position wanted", {.powered = true, .selector = 2, .needsPosition = true}, "ENTER PPOS"},
        {"heading while aligning",
         {.powered = true, .selector = 1, .iruState = 2, .remainingAlign = 430},
         "         TTN  7"},
        {"heading off", {.powered = true, .selector = 1, .iruState = 0}, "   "},
        {"heading", {.powered = true, .selector = 1, .iruState = 1, .heading = -90.5}, "   H  270"},
        {"whole wind",
         {.powered = true, .selector = 0, .iruState = 1, .windDirection = 270.4, .windSpeed = 2.9},
         "  WD 270  WS   2"},
        {"wind not navigating", {.powered = true, .selector = 0, .iruState = 2}, "  WD ---  WS ---"},
        {"track from 100 kt",
         {.powered = true, .selector = 6, .iruState = 1, .trackAvailable = true, .track = 123.4, .groundSpeed = 60.0},
         "TK 123.4 GS  116"},
        {"track below 100 kt",
         {.powered = true, .selector = 6, .iruState = 1, .trackAvailable = true, .track = 123.4, .groundSpeed = 50.0},
         "   TK --- GS 97"},
        {"no track", {.powered = true, .selector = 6, .iruState = 2}, "   TK --- GS -- "},
        {"no position", {.powered = true, .selector = 7, .iruState = 2}, "   ------ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sixteen characters and the terminating zero. The preset text would show up in the
        // comparison if nothing were written.
        char line[17] = "unchanged";
        EXPECT_TRUE(FormatCduLine(c.in, line));
        EXPECT_STREQ(line, c.text);
    }
    char line[17] = "kept";
    // A selector without a text of its own returns false and leaves the line as it was, so the
    // caller keeps the previous display.
    EXPECT_FALSE(FormatCduLine({.powered = true, .selector = 3}, line));
    EXPECT_STREQ(line, "kept");
    // A shorter line ends after its text and leaves the bytes beyond as they
    // were: the whole array goes to the display record.
    char longer[17] = "8888888888888888";
    EXPECT_TRUE(FormatCduLine({.powered = true, .selector = 1, .iruState = 0}, longer));
    // Both strings are built with an explicit length, because construction from a plain pointer
    // would stop at the first zero and miss the bytes behind it. The 17 bytes are three spaces, a
    // zero, twelve old eights and the final zero.
    EXPECT_EQ(std::string(longer, sizeof longer), std::string("   \0"
                                                              "888888888888\0",
                                                              sizeof longer));
}

} // namespace
