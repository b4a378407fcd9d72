// The V2500 engine on its own: idle floors, thrust model, fuel supply cap,
// windmilling, the blend into running after a start, starter motoring, the
// no-light-off fault and the phase of the parameter fluctuation.
#include <gtest/gtest.h>

#include <memory>

#include "engines/V2500Engine.h"
#include "foundation/SimBlock.h"

namespace {

// The block is declared before the engine, so it is destroyed after the engine that was given its
// pointer.
struct EngineRig {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    CV2500Engine engine;
    EngineInputs in;

    // The index matters to the fluctuation tests, where engine 0 runs ahead of engine 1; the other
    // tests use the default.
    explicit EngineRig(int index = 0)
    {
        sim->Clear();
        EXPECT_TRUE(engine.Initialise(index, 0.9, sim.get()));
        in.airDensity = 1.225;
        in.ambientTemperature = 15.0;
        in.fuelSupply = 1.0;
        in.eprLimit = 2.0;
        in.n1Limit = 110.0;
        in.fluctuationGain = 0.9;
    }
    void Run(double seconds, double dt = 0.05)
    {
        // The small margin stops rounding from adding a step, so Run(0.05) makes exactly one
        // update. The inputs are handed over before every update, so a change to them acts from
        // the next step.
        for (double t = 0.0; t < seconds - 1e-9; t += dt) {
            engine.SetInputs(in);
            engine.Update(dt);
        }
    }
    const EngineOutputs& Out() const { return engine.Outputs(); }
    // Starter air, start request, ignition, fuel valve and run command on.
    void StartSwitches()
    {
        in.starterPressure = 2.5;
        in.startRequest = 1;
        in.ignition = 1;
        in.fuelValveOpen = 1;
        in.runCommand = 1;
    }
};

TEST(V2500Engine, InitialiseRefusesNoBlockOrNegativeIndexAndRunsOnce)
{
    CV2500Engine a;
    EXPECT_FALSE(a.Initialise(0, 0.9, nullptr));
    SimBlock sim;
    CV2500Engine b;
    EXPECT_FALSE(b.Initialise(-1, 0.9, &sim));
    CV2500Engine c;
    EXPECT_TRUE(c.Initialise(1, 0.9, &sim));
    EXPECT_FALSE(c.Initialise(1, 0.9, &sim));
    EXPECT_EQ(c.GetState(), BasicEngine::kStarting);
}

// The figures fit floors of 21.0 + 0.01 T for N1 and 57.0 + 0.05 T for N2, with T held between -15
// and 40 deg C. At 50 deg C this gives 21.0 + 0.40 = 21.40 and 57.0 + 2.0 = 59.00.
TEST(V2500Engine, IdleFloorsFollowAmbientTemperatureWithinLimits)
{
    struct Case {
        double ambient, minN1, minN2;
    } cases[] = {{15.0, 21.15, 57.75}, {-30.0, 20.85, 56.25}, {50.0, 21.40, 59.00}};
    for (const Case& c : cases) {
        EngineRig rig;
        rig.in.ambientTemperature = c.ambient;
        rig.Run(0.05);
        EXPECT_NEAR(rig.engine.GetMinimumN1(), c.minN1, 1e-9) << c.ambient;
        EXPECT_NEAR(rig.engine.GetMinimumN2(), c.minN2, 1e-9) << c.ambient;
    }
}

TEST(V2500Engine, StaticThrustAtFullN1ScalesWithDensity)
{
    struct Case {
        double density, thrust;
    } cases[] = {{1.0, 147000.0}, {1.225, 180075.0}};
    for (const Case& c : cases) {
        EngineRig rig;
        EXPECT_NEAR(rig.engine.ThrustModel(100.0, 0.0, c.density), c.thrust, 1e-6);
        // The excess is read after ThrustModel because that call works it out.
        EXPECT_NEAR(rig.engine.GetVelocityExcess(), 300.0, 1e-12);
    }
}

TEST(V2500Engine, RamDragReducesThrustInFlight)
{
    EngineRig rig;
    rig.in.mach = 0.0;
    rig.engine.SetInputs(rig.in);
    // 100 m/s of ram velocity off the 300 m/s jet.
    EXPECT_NEAR(rig.engine.ThrustModel(100.0, 100.0, 1.0), 490.0 * 200.0, 1e-6);
}

// The two runs differ only in fuel supply. The full-supply run shows that the lever asks for far
// more than 2750, so the lower flow comes from the cap.
TEST(V2500Engine, HalfFuelSupplyCapsTheDemandAt2750)
{
    double flows[2];
    const double supplies[2] = {0.5, 1.0};
    for (int k = 0; k < 2; ++k) {
        EngineRig rig;
        // The defaults, together with the valve and run command below, bring the engine to running
        // without a start sequence.
        rig.engine.SetDefaults();
        rig.in.fuelValveOpen = 1;
        rig.in.runCommand = 1;
        rig.in.throttleAngle = 100.0;
        rig.in.fuelSupply = supplies[k];
        // A minute lets the filtered copy of the demand settle, so the flow comes to 2750 x 1.01 =
        // 2777.5 within the tolerance.
        rig.Run(60.0);
        flows[k] = rig.Out().fuelFlow;
    }
    // The flow is the demand plus a hundredth of its filtered copy.
    EXPECT_NEAR(flows[0], 2750.0 * 1.01, 5.0);
    EXPECT_GT(flows[1], 5000.0);
}

TEST(V2500Engine, WindmillsWithTheAirspeedWithoutFuel)
{
    EngineRig rig;
    rig.engine.SetDefaults();
    rig.in.fuelValveOpen = 1;
    rig.in.runCommand = 1;
    rig.Run(5.0);
    // The rundown only means something from a running engine, so the test stops here if it is not.
    ASSERT_EQ(rig.engine.GetState(), BasicEngine::kRunning);
    rig.in.fuelValveOpen = 0;
    rig.in.runCommand = 0;
    rig.in.trueAirspeed = 140.0;
    // The tolerance of 1e-9 asks for the windmill speeds themselves, 10 for N1 and about 12.73 for
    // N2, so the run is long enough for the spools to come all the way down.
    rig.Run(200.0);
    EXPECT_EQ(rig.engine.GetState(), BasicEngine::kStopping);
    EXPECT_DOUBLE_EQ(rig.Out().fuelFlow, 0.0);
    EXPECT_NEAR(rig.Out().n1, 140.0 / 14.0, 1e-9);
    EXPECT_NEAR(rig.Out().n2, 140.0 / 11.0, 1e-9);
    // Without fuel the EPR must not fall below 1.
    EXPECT_GE(rig.Out().epr, 1.0);
}

TEST(V2500Engine, StartWindsUpAndBlendsIntoRunningOverTenSeconds)
{
    EngineRig rig;
    // With no fluctuation, the small N1 changes compared below come from the blend alone.
    rig.in.fluctuationGain = 0.0;
    rig.StartSwitches();
    rig.in.quickStart = 1;
    double t = 0.0;
    // One step at a time, so that the values read after the loop are those of the step that
    // reached running. The limit of 300 s keeps a failed start from looping for ever.
    while (rig.engine.GetState() != BasicEngine::kRunning && t < 300.0) {
        rig.Run(0.05);
        t += 0.05;
    }
    ASSERT_EQ(rig.engine.GetState(), BasicEngine::kRunning) << "start never completed";
    EXPECT_GT(t, 10.0);
    const double endN1 = rig.Out().n1;
    EXPECT_NEAR(endN1, rig.engine.GetMinimumN1(), 3.0);
    rig.in.quickStart = 0;
    rig.in.startRequest = 0;
    // Full lever puts the model's N1 far above idle, which makes a missing blend show up as a
    // jump. A step of 0.05 s in 10 s is 1/200, so a gap of about 80 moves N1 by only 0.4, inside
    // the 0.5 allowed.
    rig.in.throttleAngle = 100.0;
    rig.Run(0.05);
    // First running step: one two-hundredth of the way to the model.
    EXPECT_NEAR(rig.Out().n1, endN1, 0.5);
    // About four seconds in, the blend is still under way; the eight seconds after it pass the
    // ten-second end, so the last checks see the model's own values.
    rig.Run(4.0);
    const double midN1 = rig.Out().n1;
    rig.Run(8.0);
    EXPECT_GT(rig.Out().n1, midN1);
    EXPECT_GT(rig.Out().n1, 80.0);
    EXPECT_GT(rig.Out().thrust, 100000.0);
}

TEST(V2500Engine, WeakStarterAirWindsTheSpoolsDown)
{
    // 0.2 / 2.8 is below the 0.1 effect the starter needs.
    struct Case {
        double pressure;
        bool rises;
    } cases[] = {{0.2, false}, {2.8, true}};
    for (const Case& c : cases) {
        EngineRig rig;
        // Without the run command the defaults lead to STOPPING, where the airspeed can settle N2
        // at 66 / 11 = 6 before the start.
        rig.engine.SetDefaults();
        rig.in.trueAirspeed = 66.0; // windmills N2 at 6 %
        rig.Run(300.0);
        ASSERT_EQ(rig.engine.GetState(), BasicEngine::kStopping);
        // Taking the airspeed away leaves nothing to hold N2 at 6 but the starter, so the
        // direction it moves in shows whether the air pressure is enough.
        rig.in.trueAirspeed = 0.0;
        rig.in.startRequest = 1;
        rig.in.ignition = 1;
        rig.in.runCommand = 1;
        rig.in.starterPressure = c.pressure;
        rig.Run(0.1); // into STARTING, phase 0 -> 1
        ASSERT_EQ(rig.engine.GetStartPhase(), BasicEngine::kPhaseInitial);
        const double n2 = rig.Out().n2;
        rig.Run(1.0);
        // The weak case passes when N2 falls or stays level; the strong case needs a real rise.
        EXPECT_EQ(rig.Out().n2 > n2, c.rises) << c.pressure;
    }
}

// The checks follow one start in time: at 60 s it is still assisted and unlit with no fault, by
// 130 s both faults are set, and by 146 s the start is aborted while the state is still STARTING.
TEST(V2500Engine, NoLightOffEndsTheAutomaticStartWithAStartTimeFault)
{
    EngineRig rig;
    rig.StartSwitches();
    rig.in.noLightOff = 1;
    rig.Run(60.0);
    EXPECT_EQ(rig.engine.GetStartPhase(), BasicEngine::kPhaseAssisted);
    EXPECT_FALSE(rig.engine.IsLit());
    EXPECT_FALSE(rig.engine.GetStartTimeFault());
    rig.Run(70.0);
    EXPECT_TRUE(rig.engine.GetStartTimeFault());
    EXPECT_TRUE(rig.engine.GetStartFault());
    rig.Run(16.0);
    EXPECT_EQ(rig.engine.GetStartPhase(), BasicEngine::kPhaseAborted);
    EXPECT_EQ(rig.engine.GetState(), BasicEngine::kStarting);
    // Releasing ignition clears the latched start fault but not the time fault.
    rig.in.ignition = 0;
    rig.in.startRequest = 0;
    // A single update is enough for the engine to see that ignition is off.
    rig.Run(0.05);
    EXPECT_FALSE(rig.engine.GetStartFault());
    EXPECT_TRUE(rig.engine.GetStartTimeFault());
}

// Engine 0 has a lead of ten calls, so a generator of period 25 first fires at call 25 - 10 = 15.
TEST(V2500Engine, EngineZeroFluctuatesTenCallsAhead)
{
    // Generator 1 (period 25) moves N3: engine 0 at call 15, engine 1 at 25.
    int firstMove[2] = {0, 0};
    for (int index = 0; index < 2; ++index) {
        EngineRig rig(index);
        rig.in.fluctuationGain = 1.0;
        rig.engine.SetInputs(rig.in);
        for (int call = 1; call <= 40 && firstMove[index] == 0; ++call) {
            // Called directly and not through Update, so no spool model moves N3 and the first
            // nonzero value marks the generator's call.
            rig.engine.AddFluctuation(1.0);
            if (rig.Out().n3 != 0.0)
                firstMove[index] = call;
        }
    }
    EXPECT_EQ(firstMove[0], 15);
    EXPECT_EQ(firstMove[1], 25);
}

TEST(V2500Engine, FluctuationAmplitudeGrowsAndRestarts)
{
    // Engine 1 has no lead, so the period-10 generator fires on calls 10, 20, 30 and so on, which
    // the modulo test below relies on.
    EngineRig rig(1);
    rig.in.fluctuationGain = 1.0;
    rig.engine.SetInputs(rig.in);
    // The amplitude grows by 0.13 each time, from 0.2 to 0.85. The next would be 0.98, but 0.012
    // comes instead, and growth goes on from there: 0.012 + 0.13 = 0.142.
    const double expected[] = {0.2, 0.33, 0.46, 0.59, 0.72, 0.85, 0.012, 0.142};
    double last = 0.0;
    int seen = 0;
    // Generator 0 (period 10) moves the fuel flow by 7 x its value per second.
    for (int call = 1; call <= 101 && seen < 8; ++call) {
        rig.engine.AddFluctuation(1.0);
        // The fluctuation adds to the flow, so the amplitude is found from the change since the
        // last call; its sign is dropped in the check.
        const double step = rig.Out().fuelFlow - last;
        last = rig.Out().fuelFlow;
        if (call % 10 == 0) {
            EXPECT_NEAR(std::abs(step) / 7.0, expected[seen], 1e-9) << call;
            ++seen;
        }
    }
    EXPECT_EQ(seen, 8);
}

TEST(V2500Engine, StateAndPhaseTexts)
{
    EngineRig rig;
    // These are the texts straight after Initialise, before any update has run.
    EXPECT_STREQ(rig.engine.GetStateText(), "STARTING");
    EXPECT_STREQ(rig.engine.GetStartPhaseText(), "NOT");
    // A longer name is cut to its first 20 characters.
    rig.engine.SetName("A NAME LONGER THAN TWENTY CHARACTERS");
    EXPECT_STREQ(rig.engine.GetName(), "A NAME LONGER THAN T");
}

} // namespace
