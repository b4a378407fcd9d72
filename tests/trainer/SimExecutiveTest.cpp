// The executive without a window: the real stand-in set run by the frame
// loop on a fake clock for a few hundred frames, the steps before the
// simulation proper, freeze and pause, the running state with its PAUSE and
// CONTINUE texts, and what it asks of the view in each frame.
#include <gtest/gtest.h>

#include <cstring>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FixedHostClock.h"
#include "autoflight/Afcs.h"
#include "common/BlockDigest.h"
#include "common/LogCapture.h"
#include "common/SampleNavData.h"
#include "environment/Weather.h"
#include "flightcontrols/A320FltCtls.h"
#include "fmgc/DualFmc.h"
#include "foundation/LogFile.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "performance_tables/PerformanceTables.h"
#include "platform/Clock.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/SimExecutive.h"
#include "simulation/SimManager.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationClock.h"
#include "systems/A320Adirs.h"
#include "trainer/RTLoop.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A view that records what the executive asks of it.
struct RecordingView : SimExecutiveView {
    bool closing = false;
    bool paused = false;
    bool continueMode = false;
    std::vector<std::string> calls;
    std::string pauseText;
    bool IsClosing() const override { return closing; }
    bool IsPaused() const override { return paused; }
    bool IsContinueMode() const override { return continueMode; }
    void StepWhileClosing() override { calls.push_back("closing"); }
    void ShowRunState() override { calls.push_back("runState"); }
    void RefreshRunState() override { calls.push_back("refresh"); }
    void UpdateStatusLines() override { calls.push_back("status"); }
    void SetPauseButtonText(const char* text) override { pauseText = text; }
    void Pause() override { calls.push_back("pause"); }
    void ClearSpeedUp() override { calls.push_back("speedUp"); }
    void InvalidatePicture() override { calls.push_back("invalidate"); }
    void ShowWeights() override { calls.push_back("weights"); }
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : calls)
            n += c == call;
        return n;
    }
};

// Nothing pending; waiting moves the fake clock on.
struct ClockEvents : RTLoopEvents {
    int64_t* clock = nullptr;
    bool DispatchPending() override { return false; }
    void Wait(int milliseconds) override { *clock += int64_t{milliseconds} * (plat::PerformanceFrequency / 1000); }
};

// The frame loop driving an executive, as the trainer's loop drives the dialog.
struct ExecutiveLoop : RTLoop {
    ExecutiveLoop(SimExecutive& e, int rate, int frames, BlockDigestSteps& d)
        : RTLoop(rate), executive(e), framesLeft(frames), digests(d)
    {}
    SimExecutive& executive;
    int framesLeft;
    BlockDigestSteps& digests;
    int FrameFunction(int, int) override
    {
        executive.Frame();
        digests.Reached(*executive.GetSimBlock(), executive.GetStepCounter());
        if (--framesLeft == 0)
            Stop();
        return 0;
    }
};

struct ExecutiveFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    RecordingView view;
    Simulation simulation{view};
    SimExecutive& executive = simulation.GetExecutive();
    int64_t ticks = 1'000'000'000;
    BlockDigestSteps digests; // KESTRO_BLOCK_DIGEST: the block along the executive's steps

    void SetUp() override
    {
        sim->Clear();
        sim->Set(IterationRate, 30);
        SetSampleNavData(*sim);
        // The start-up's handshake: started and initialised.
        sim->Set(HandshakeStarted, uint8_t{1});
        sim->Set(HandshakeInitialised, uint8_t{1});
        simulation.Attach(sim.get());
        plat::SetSleepEnabled(false); // the air data computers pause while they start
        ASSERT_TRUE(simulation.CreateAircraft());
        simulation.InitialiseEnvironment();
        // The weather and the time of day follow the host's clock: a fixed one keeps two runs alike.
        executive.GetEnvironment().GetWeather()->SetHostClock(&flight::FixedHostClock);
        auto* clock = dynamic_cast<CSimulationClock*>(executive.GetEnvironment().GetClock());
        ASSERT_NE(clock, nullptr);
        clock->SetStartTime(flight::kFixedStartTime);
        simulation.CreateSimManager();
        plat::SetFakeClock(&ticks);
    }
    void TearDown() override
    {
        digests.Final(*sim);
        plat::SetFakeClock(nullptr);
        plat::SetSleepEnabled(true);
    }

    // One step of the executive.
    void Step()
    {
        executive.Step(kDt);
        digests.Reached(*sim, executive.GetStepCounter());
    }
    // Runs the frames through the loop on the fake clock.
    void RunFrames(int frames)
    {
        ClockEvents events;
        events.clock = &ticks;
        ExecutiveLoop loop(executive, sim->Get(IterationRate), frames, digests);
        loop.SetEvents(&events);
        loop.Start();
        EXPECT_EQ(loop.Run(), frames);
    }
    long EveryStepUpdates() const { return executive.GetAircraftModel().GetAfcs()->GetUpdateCount(); }
};

TEST_F(ExecutiveFixture, RunsTheStandInSetForAFewHundredFrames)
{
    sim->Set(AircraftType, 10); // as the trainer sets it without an AIRCRAFT key
    RunFrames(300);
    EXPECT_EQ(executive.GetStepCounter(), 600u);
    EXPECT_EQ(sim->Get(FrameCounter), 600u);
    EXPECT_NEAR(executive.GetSimulatedTime(), 600 * kDt, 1e-9);
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    // The models ran from step 20 on: 581 steps.
    EXPECT_EQ(EveryStepUpdates(), 581);
    EXPECT_EQ(executive.GetEnvironment().GetUpdateCount(), 581);
    // The fuel asked for before the simulation proper was taken.
    EXPECT_EQ(sim->Record(SetValueEntries[7]).flag, 0);
    EXPECT_DOUBLE_EQ(sim->Get(FuelOnBoard), SimExecutive::kInitialFuel);
    // Each frame: a step, the picture, a step, the weights.
    ASSERT_GE(view.calls.size(), 2u);
    EXPECT_EQ(view.Count("invalidate"), 300);
    EXPECT_EQ(view.Count("weights"), 300);
    EXPECT_EQ(view.Count("status"), 581);
    // The periodic run-state refresh, every 11th normal step.
    EXPECT_EQ(view.Count("refresh"), 581 / 11);
    EXPECT_EQ(view.calls.back(), "weights");
}

TEST_F(ExecutiveFixture, StepsBeforeTheSimulationProper)
{
    Step();
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    EXPECT_EQ(view.Count("runState"), 1);
    EXPECT_EQ(sim->Record(SetValueEntries[7]).flag, 0); // the first step asks for nothing
    for (unsigned step = 2; step < SimExecutive::kFirstModelStep; ++step) {
        Step();
        EXPECT_EQ(sim->Record(SetValueEntries[7]).flag, 1);
        EXPECT_DOUBLE_EQ(sim->Record(SetValueEntries[7]).value, SimExecutive::kInitialFuel);
    }
    EXPECT_EQ(EveryStepUpdates(), 0);
    EXPECT_EQ(executive.GetEnvironment().GetUpdateCount(), 0);
    EXPECT_EQ(view.Count("status"), 0);
    Step();
    EXPECT_EQ(EveryStepUpdates(), 1);
}

TEST_F(ExecutiveFixture, AircraftSystemsComeUpAtStep40)
{
    while (executive.GetStepCounter() < SimExecutive::kAircraftSetUpStep - 1)
        Step();
    EXPECT_EQ(sim->Record(ElectricalBuses12[3]).powered, 0);
    EXPECT_EQ(sim->Get(HydraulicStatus[0]), 0);
    EXPECT_EQ(sim->Get(EngineFuelSupply[1]), 0.0);
    EXPECT_EQ(sim->Get(FuelPanelSwitches[0]), 0);
    Step();
    EXPECT_EQ(sim->Get(EngineFuelSupply[0]), 1.0);
    EXPECT_EQ(sim->Get(EngineFuelSupply[1]), 1.0);
    // The six tank pumps on; the crossfeed closed and the centre pumps in automatic mode.
    for (uint32_t pump = 0; pump < 6; ++pump)
        EXPECT_EQ(sim->Get(FuelPanelSwitches[pump]), 1) << pump;
    EXPECT_EQ(sim->Get(FuelPanelSwitches[6]), 0);
    EXPECT_EQ(sim->Get(FuelPanelSwitches[7]), 0);
    for (uint32_t bus = 0; bus < 11; ++bus)
        EXPECT_EQ(sim->Record(ElectricalBuses12[bus]).powered, 1) << bus;
    EXPECT_EQ(sim->Record(ElectricalBuses12[11]).powered, 0);
    for (uint32_t system = 0; system < 3; ++system) {
        EXPECT_EQ(sim->Get(HydraulicStatus[system]), 1);
        EXPECT_DOUBLE_EQ(sim->Get(HydraulicPressures[system]), 300.0);
        EXPECT_EQ(sim->Get(AdrPushButtonA320[system]), 1);
    }
    for (uint32_t button = 0; button < 7; ++button)
        EXPECT_EQ(sim->Get(FltCtlPushButtons[button]), 1) << button;
    int32_t first = -1, second = -1;
    first = sim->Record(ElectricalBuses12[0]).supplySource;
    second = sim->Record(ElectricalBuses12[1]).supplySource;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ExecutiveFixture, FreezeStopsTheModelsThatHonourIt)
{
    RunFrames(20);
    const A320AircraftModel& aircraft = executive.GetAircraftModel();
    const long afcs = aircraft.GetAfcs()->GetUpdateCount();
    const long adirs = aircraft.GetAdirs()->GetUpdateCount();
    const long controls = aircraft.GetFlightControls()->GetUpdateCount();
    const long environment = executive.GetEnvironment().GetUpdateCount();
    sim->Set(FreezeByte, uint8_t{1});
    RunFrames(100);
    EXPECT_EQ(aircraft.GetAfcs()->GetUpdateCount(), afcs);
    EXPECT_EQ(aircraft.GetDualFmc()->GetUpdateCount(), afcs / 2);
    EXPECT_EQ(aircraft.GetAdirs()->GetUpdateCount(), adirs + 200);
    EXPECT_EQ(aircraft.GetFlightControls()->GetUpdateCount(), controls + 200);
    EXPECT_EQ(executive.GetEnvironment().GetUpdateCount(), environment + 200);
    sim->Set(FreezeByte, uint8_t{0});
    RunFrames(1);
    EXPECT_EQ(aircraft.GetAfcs()->GetUpdateCount(), afcs + 2);
}

TEST_F(ExecutiveFixture, PauseStopsEverythingButTheCounterAndTheFrozenState)
{
    RunFrames(15);
    const long updates = EveryStepUpdates();
    view.paused = true;
    RunFrames(10);
    EXPECT_EQ(EveryStepUpdates(), updates);
    EXPECT_EQ(executive.GetStepCounter(), 50u);
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    view.paused = false;
    RunFrames(1);
    EXPECT_EQ(EveryStepUpdates(), updates + 2);
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
}

TEST_F(ExecutiveFixture, RepositionShowsResettingThenPausesFrozen)
{
    RunFrames(15);
    EXPECT_EQ(view.pauseText, "PAUSE"); // the first normal step left FROZEN
    sim->Set(RepositionFlag, uint8_t{1});
    RunFrames(2);
    EXPECT_EQ(sim->Get(RunningState), RS_RESETTING);
    EXPECT_EQ(view.Count("pause"), 0);
    sim->Set(RepositionFlag, uint8_t{0});
    Step();
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    EXPECT_EQ(view.Count("pause"), 1);
    EXPECT_EQ(view.pauseText, "PAUSE");
    view.continueMode = true;
    Step();
    EXPECT_EQ(view.pauseText, "CONTINUE");
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    view.continueMode = false;
    Step();
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_EQ(view.Count("pause"), 1);
}

TEST_F(ExecutiveFixture, TimeAccelerationOnlyInCruiseAndAtMostFive)
{
    RunFrames(15);
    struct Case {
        int fmgsPhase;
        double factor;
        double after;
        bool boxCleared;
    };
    for (Case c :
         {Case{3, 3.0, 1.0, true}, Case{4, 7.0, 5.0, false}, Case{4, 0.5, 1.0, false}, Case{4, 2.5, 2.5, false}}) {
        view.calls.clear();
        // In flight: the phase of flight keeps a cruise phase there (on the
        // ground it would go back to DONE).
        sim->Set(GeneralPhase, 6);
        sim->Set(FmgsPhase, c.fmgsPhase);
        sim->Set(TimeAcceleration, c.factor);
        Step();
        EXPECT_DOUBLE_EQ(sim->Get(TimeAcceleration), c.after) << c.factor;
        EXPECT_EQ(view.Count("speedUp"), c.boxCleared ? 1 : 0) << c.factor;
    }
}

// Sped up in the cruise a frame's step is five steps, each of the step's
// own length, so the whole aircraft lives five times as fast; when the
// cruise ends the factor falls back and the steps with it, within the frame.
TEST_F(ExecutiveFixture, SpedUpEachStepOfAFrameIsFiveSteps)
{
    RunFrames(15);
    sim->Set(GeneralPhase, 6);
    struct Case {
        int fmgsPhase;
        double factor;
        unsigned steps; // in one frame of two steps
    };
    for (Case c : {Case{4, 1.0, 2}, Case{4, 5.0, 10}, Case{4, 2.5, 6}, Case{3, 5.0, 2}}) {
        sim->Set(FmgsPhase, c.fmgsPhase);
        sim->Set(TimeAcceleration, c.factor);
        const unsigned before = executive.GetStepCounter();
        executive.Frame();
        EXPECT_EQ(executive.GetStepCounter() - before, c.steps) << c.fmgsPhase << " " << c.factor;
    }
}

TEST_F(ExecutiveFixture, ClosingHandsTheStepBackAndStopsTheFrames)
{
    RunFrames(12);
    const unsigned steps = executive.GetStepCounter();
    view.closing = true;
    view.calls.clear();
    executive.Frame();
    EXPECT_TRUE(view.calls.empty());
    Step();
    EXPECT_EQ(view.calls, std::vector<std::string>{"closing"});
    EXPECT_EQ(executive.GetStepCounter(), steps);
}

// The climb and descent trace of the log: every 1001st normal step, two
// lines while the log is open (the trainer keeps the log's switch off, so
// these lines appear only where something turns it on).
struct TraceFixture : ExecutiveFixture {
    LogCapture log;
    std::vector<std::string> TraceLines()
    {
        return log.Lines(
            [](const std::string& line) { return line.rfind("@@@", 0) == 0 || line.rfind("^^^", 0) == 0; });
    }
};

TEST_F(TraceFixture, ClimbAndDescentLinesBesideTheTables)
{
    struct Case {
        double verticalVelocity; // m/s, positive downward
        const char* rate;
    } cases[] = {{-10.16, "ROC"}, {5.08, "ROD"}, {0.0, "ROD"}};
    for (const Case& c : cases) {
        sim->Set(Altitude, 3048.0);
        sim->Set(TrueAirspeed, 128.6);
        sim->Set(VerticalVelocity, c.verticalVelocity);
        executive.LogClimbDescentTrace();
    }
    const std::vector<std::string> lines = TraceLines();
    ASSERT_EQ(lines.size(), 6u);
    const double mass = executive.GetAircraftModel().GetGrossWeight();
    CA330PerformanceTables tables;
    const RateRecord record{3048.0, 128.6, mass, 1.0};
    const double climb = tables.GetClimbRate(record) * kFeetPerMetre * 60.0;
    const double descent = tables.GetDescentRate(record) * kFeetPerMetre * 60.0;
    char expected[6][100];
    std::snprintf(expected[0], 100, "@@@ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROC % 8.1f", 249.98, mass / 1000.0, 10000.0,
                  2000.0);
    std::snprintf(expected[1], 100, "^^^ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROC % 8.1f % 4.1f", 249.98, mass / 1000.0,
                  10000.0, climb, climb - 2000.0);
    std::snprintf(expected[2], 100, "@@@ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROD % 8.1f", 249.98, mass / 1000.0, 10000.0,
                  -1000.0);
    std::snprintf(expected[3], 100, "^^^ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROD % 8.1f % 4.1f", 249.98, mass / 1000.0,
                  10000.0, descent, descent - 1000.0);
    // Level: the sign turned of a zero downward velocity.
    std::snprintf(expected[4], 100, "@@@ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROD % 8.1f", 249.98, mass / 1000.0, 10000.0,
                  -0.0);
    std::snprintf(expected[5], 100, "^^^ TAS % 6.1f Mass % 5.1f Alt % 7.1f ROD % 8.1f % 4.1f", 249.98, mass / 1000.0,
                  10000.0, descent, descent);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;
    EXPECT_EQ(lines[0].substr(0, 19), "@@@ TAS  250.0 Mass");
    EXPECT_NE(lines[0].find("Alt  10000.0 ROC   2000.0"), std::string::npos) << lines[0];
}

TEST_F(TraceFixture, TwoLinesEveryThousandAndFirstNormalStep)
{
    // 19 steps before the simulation proper; the 1001st normal step is step 1020.
    while (executive.GetStepCounter() < 1019)
        Step();
    EXPECT_TRUE(TraceLines().empty());
    log.Open();
    Step();
    EXPECT_EQ(TraceLines().size(), 2u);
}

TEST_F(TraceFixture, NothingWithoutAnOpenLog)
{
    log.Close();
    executive.LogClimbDescentTrace();
    log.Open();
    EXPECT_TRUE(TraceLines().empty());
}

// Steps and view calls in one frame by the block's iteration rate.
TEST(ExecutiveFrames, StepsAndPicturesByIterationRate)
{
    struct Case {
        int rate;
        std::vector<std::string> frame;
    };
    const Case cases[] = {
        {20, {"step", "step", "step", "weights", "invalidate"}},
        {25, {"step", "invalidate", "step", "weights"}},
        {30, {"step", "invalidate", "step", "weights"}},
        {50, {"step", "invalidate", "weights"}},
        {60, {"step", "invalidate", "weights"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        auto sim = std::make_unique<SimBlock>();
        sim->Clear();
        sim->Set(IterationRate, c.rate);
        // Paused after the first step: each step reports the frozen state,
        // which marks the steps among the frame's view calls.
        RecordingView view;
        view.paused = true;
        Simulation simulation(view);
        SimExecutive& executive = simulation.GetExecutive();
        simulation.Attach(sim.get());
        for (unsigned i = 0; i < SimExecutive::kFirstModelStep; ++i)
            executive.Step(kDt);
        view.calls.clear();
        executive.Frame();
        std::vector<std::string> frame;
        for (const auto& call : view.calls)
            if (call != "status")
                frame.push_back(call == "runState" ? "step" : call);
        EXPECT_EQ(frame, c.frame);
    }
}

// An executive over a cleared block with the cockpit's mouse record, stepped
// up to the last step before the simulation proper.
struct MouseExecutive {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    CockpitMouseRecord mouse;
    Simulation simulation;
    SimExecutive& executive = simulation.GetExecutive();

    MouseExecutive()
    {
        sim->Clear();
        simulation.Attach(sim.get(), nullptr, &mouse);
        while (executive.GetStepCounter() + 1 < SimExecutive::kFirstModelStep)
            executive.Step(kDt);
    }
};

TEST(ExecutiveFrames, ClearsKnobPullsAndPushesEveryTwentyOneSteps)
{
    MouseExecutive m;
    CockpitMouseRecord& mouse = m.mouse;
    SimExecutive& executive = m.executive;
    struct Case {
        int32_t state;
        int32_t after;
    };
    for (Case c : {Case{MOUSE_BACK, MOUSE_CLEAR}, Case{MOUSE_FORWARD, MOUSE_CLEAR},
                   Case{MOUSE_LEFT_DOWN, MOUSE_LEFT_DOWN}, Case{MOUSE_DBL_CLK, MOUSE_DBL_CLK}}) {
        mouse.state = c.state;
        for (int i = 0; i < 20; ++i)
            executive.Step(kDt);
        EXPECT_EQ(mouse.state, c.state) << "before the 21st step";
        executive.Step(kDt);
        EXPECT_EQ(mouse.state, c.after) << c.state;
    }
}

TEST(ExecutiveFrames, AKnobPushPostedJustBeforeTheClearWaitsForEveryPanelsTurn)
{
    MouseExecutive m;
    CockpitMouseRecord& mouse = m.mouse;
    SimExecutive& executive = m.executive;
    // The periodic clear comes at the 21st step; the push is posted before the 20th.
    for (int i = 0; i < 19; ++i)
        executive.Step(kDt);
    mouse.state = MOUSE_FORWARD;
    for (int step = 20; step <= 22; ++step) {
        executive.Step(kDt);
        EXPECT_EQ(mouse.state, MOUSE_FORWARD) << "step " << step << ": a panel has not had its turn yet";
    }
    executive.Step(kDt);
    EXPECT_EQ(mouse.state, MOUSE_CLEAR) << "every panel had its turn";
}

} // namespace
