// The A320 engine control on its own: bus-signal validity, the oil
// temperature monitor, the engine-failure monitor, the autothrust lever rate
// and the EPR loop.
#include <gtest/gtest.h>

#include "EngineBlock.h"
#include "engines/A320Fadec.h"
#include "foundation/ArincBus.h"

namespace {

// Runs one CA320Fadec alone, without an engine model: the tests make up the engine's outputs and
// look at what comes out in the block, on the ARINC bus and in the getters. Switches, levers and
// records go into the block first, then Step carries an EngineOutputs through the FADEC once per
// call. Time is what the test hands in as dt, so 900 seconds of hot oil take 900 calls. Two tests
// go without Step and call the one method they need, ComputeThrustCommand or FillEngineInputs.
struct FadecRig {
    // Declared first because members are built in this order: the FADEC and the bus below both
    // take their pointer from this block.
    EngineBlock block;
    CA320Fadec fadec;
    ZelkP0001_02_ArincBus bus{3, ZelkP0001_02_ArincBus::TableOf(block.sim.get(), 3)};
    int index;

    explicit FadecRig(int engine = 0) : fadec(engine, block.sim.get()), index(engine) {}

    EngineRecord& Record() { return block->Record(EngineRecords[static_cast<uint32_t>(index)]); }
    // A slot is readable only while its FADEC is powered (more than 3 s).
    bool SignalValid(int signal)
    {
        // Engine 0 is read at 54 and engine 1 at 55. Both the slot's own status and the status of
        // the whole unit must be non-zero, so a single lost signal and an unpowered FADEC both
        // read as invalid.
        return bus.GetSignalSlot(54 + index, signal, index)->status != 0 && bus.GetLriStatus(54 + index) != 0;
    }
    // One step of the FADEC as the engine pair runs it, the engine's outputs given.
    void Step(double dt, const EngineOutputs& out)
    {
        // Of the five calls only UpdateBusOutputs is given dt.
        fadec.ComputeThrustCommand();
        fadec.ReadPanelInputs();
        fadec.PublishEngineOutputs(out);
        fadec.UpdateBusOutputs(dt, out.epr);
        fadec.Update();
    }
};

TEST(A320Fadec, SignalsBecomeValidAfterTheirEnginesDelays)
{
    // Signals 60, 62 and 64 wait 3.6 s on engine 0 and 4.0 s on engine 1; 61 and 66 come with the
    // power at 3.0 s.
    struct Case {
        int engine;
        int signal;
        double validAfter;
    } cases[] = {{0, 60, 3.6}, {1, 60, 4.0}, {0, 62, 3.6}, {1, 64, 4.0}, {0, 61, 3.0}, {1, 66, 3.0}};
    for (const Case& c : cases) {
        FadecRig rig(c.engine);
        rig.block->Set(EngineStartSwitch3, uint8_t{1}); // ignition powers the FADEC
        EngineOutputs out;
        double firstValid = -1.0;
        // Gives up after 100 steps, 10 s. A signal that stays invalid leaves firstValid at -1,
        // which the lower bound below then fails.
        for (int k = 1; k <= 100 && firstValid < 0.0; ++k) {
            rig.Step(0.1, out);
            if (rig.SignalValid(c.signal))
                firstValid = rig.fadec.GetPoweredTime();
        }
        EXPECT_GT(firstValid, c.validAfter) << c.engine << " " << c.signal;
        // Validity is seen only once per 0.1 s step, so it may show up to one step late; the extra
        // 0.01 is for rounding. A delay of 3.6 s must give a time between 3.6 and 3.71.
        EXPECT_LT(firstValid, c.validAfter + 0.11) << c.engine << " " << c.signal;
    }
}

TEST(A320Fadec, FuelFlowSignalInvalidForFifteenSecondsAfterShutdown)
{
    FadecRig rig;
    rig.block->Set(EngineStartSwitch3, uint8_t{1});
    EngineOutputs out;
    out.state = BasicEngine::kRunning;
    out.fuelFlow = 800.0;
    for (int k = 0; k < 50; ++k)
        rig.Step(0.1, out);
    ASSERT_TRUE(rig.SignalValid(63));
    out.state = BasicEngine::kStopping;
    out.fuelFlow = 0.0;
    // 14 s after the shutdown the signal must still be invalid; the 20 steps further down make it
    // 16 s, past the fifteen.
    for (int k = 0; k < 140; ++k)
        rig.Step(0.1, out);
    EXPECT_FALSE(rig.SignalValid(63));
    // Signal 61 staying valid shows that the FADEC still has power, so the loss is the fuel flow's
    // own.
    EXPECT_TRUE(rig.SignalValid(61));
    for (int k = 0; k < 20; ++k)
        rig.Step(0.1, out);
    EXPECT_TRUE(rig.SignalValid(63));
}

TEST(A320Fadec, N1ModeSendsTheN1PredictionInsteadOfTheEprSignals)
{
    struct Case {
        bool n1Mode;
        bool n1Predict, eprCommand, eprActual;
    } cases[] = {{true, true, false, false}, {false, false, true, true}};
    for (const Case& c : cases) {
        FadecRig rig;
        rig.block->Set(EngineStartSwitch3, uint8_t{1});
        rig.block->Set(N1ModePushButtons[0], static_cast<uint8_t>(c.n1Mode));
        rig.block.Levers(50.0);
        EngineOutputs out;
        // 5 s is longer than the start-up delays tested above, so a signal invalid here is so
        // because of the mode.
        for (int k = 0; k < 50; ++k)
            rig.Step(0.1, out);
        EXPECT_EQ(rig.SignalValid(70), c.n1Predict) << c.n1Mode;
        EXPECT_EQ(rig.SignalValid(71), c.eprCommand) << c.n1Mode;
        EXPECT_EQ(rig.SignalValid(72), c.eprActual) << c.n1Mode;
        EXPECT_EQ(rig.fadec.IsN1LimitActive(), c.n1Mode) << c.n1Mode;
    }
}

TEST(A320Fadec, HotOilWarnsAfter900SecondsAndTheAdvisoryLatches)
{
    FadecRig rig;
    EngineOutputs out;
    out.oilTemperature = 157.0;
    // Exactly 900 s at 157 degrees is not yet enough; the warning has to come within the next two
    // steps. Until then the advisory stands, and the warning replaces it.
    for (int k = 0; k < 900; ++k)
        rig.Step(1.0, out);
    EXPECT_EQ(rig.block->Get(OilTemperatureWarning[0]), 0);
    EXPECT_EQ(rig.block->Get(OilTemperatureAdvisory[0]), 1);
    rig.Step(1.0, out);
    rig.Step(1.0, out);
    EXPECT_EQ(rig.block->Get(OilTemperatureWarning[0]), 1);
    EXPECT_EQ(rig.block->Get(OilTemperatureAdvisory[0]), 0);
    out.oilTemperature = 155.0;
    // At 155 the warning goes at once, without a delay, and the advisory returns; it clears only
    // with the 149 below.
    rig.Step(1.0, out);
    EXPECT_EQ(rig.block->Get(OilTemperatureWarning[0]), 0);
    EXPECT_EQ(rig.block->Get(OilTemperatureAdvisory[0]), 1) << "latched above 150";
    out.oilTemperature = 149.0;
    rig.Step(1.0, out);
    EXPECT_EQ(rig.block->Get(OilTemperatureAdvisory[0]), 0);
}

TEST(A320Fadec, EngineFailsBelow17PercentAfterRunningAndRecovers)
{
    FadecRig rig;
    rig.block->Record(StartIndications[0]).fuelOn = 1;
    EngineOutputs out;
    out.state = BasicEngine::kRunning;
    out.n1 = 30.0;
    out.n2 = 60.0;
    for (int k = 0; k < 11; ++k)
        rig.Step(1.0, out);
    EXPECT_FALSE(rig.fadec.GetEngineFailed());
    out.n1 = 16.0;
    // A single step at 16 is enough to declare the failure, with N2 still at 60 and the state
    // still running: N1 alone decides here.
    rig.Step(1.0, out);
    EXPECT_TRUE(rig.fadec.GetEngineFailed());
    out.n1 = 25.0;
    // N1 is back above 17 from the first of these steps, yet the failure must outlast 19 of them
    // and clear on the 20th.
    for (int k = 0; k < 19; ++k)
        rig.Step(1.0, out);
    EXPECT_TRUE(rig.fadec.GetEngineFailed()) << "held for 20 s";
    rig.Step(1.0, out);
    EXPECT_FALSE(rig.fadec.GetEngineFailed());
}

TEST(A320Fadec, AutothrustLeverRateUsesTheTimeThatPassed)
{
    FadecRig rig;
    const double dt = 0.05;
    EngineOutputs out;
    for (int k = 1; k <= 30; ++k) {
        // The lever moves 0.5 per step of 0.05 s, which is 10 per second. A rate taken per step,
        // or with another step length, would miss the 10 expected below.
        rig.block->Record(AutothrustLevers[0]).position = 10.0 * k * dt; // 10 per second
        rig.Step(dt, out);
    }
    EXPECT_NEAR(rig.fadec.GetAutothrustLeverRate(), 10.0, 1e-9);
}

TEST(A320Fadec, EprLoopSettlesTheLeverEquivalentOnTheCommand)
{
    FadecRig rig;
    rig.block.Levers(100.0);
    EngineOutputs out;
    // 200 steps are about 3.3 s, the time the loop has to settle.
    for (int k = 0; k < 200; ++k)
        rig.Step(1.0 / 60.0, out);
    EXPECT_NEAR(rig.fadec.GetPredictedEpr(), rig.fadec.GetEprCommand(), 1e-3);
    EXPECT_NEAR(rig.fadec.GetEprCommand(), rig.fadec.GetTogaEpr(0.0, 15.0), 1e-9);
    EXPECT_GT(rig.fadec.GetTlaEpr(), 50.0);

    // Without a V2500 the loop does not move.
    FadecRig other;
    other.block->Set(EngineType, int32_t{6});
    other.block.Levers(100.0);
    for (int k = 0; k < 50; ++k)
        other.Step(1.0 / 60.0, out);
    // 1.0 is where the lever equivalent stands before the loop moves it, though the levers are at
    // 100 here too.
    EXPECT_DOUBLE_EQ(other.fadec.GetTlaEpr(), 1.0);
}

TEST(A320Fadec, EprCommandSegments)
{
    struct Case {
        double lever;
        int rating; // -1: idle EPR 1.0
    } cases[] = {{100.0, FADEC::kToga}, {92.0, FADEC::kFlexMct}, {80.0, FADEC::kClimb}, {2.0, -1}, {-5.0, -1}};
    for (const Case& c : cases) {
        FadecRig rig;
        rig.block.Levers(c.lever);
        rig.fadec.ComputeThrustCommand();
        // The temperature is in kelvin here, while GetTogaEpr takes the same 15 degrees in
        // Celsius.
        const double expected = c.rating < 0 ? 1.0 : rig.fadec.GetRatingEpr(0.0, 288.15, c.rating, false);
        EXPECT_NEAR(rig.fadec.GetEprCommand(), expected, 1e-12) << c.lever;
    }
}

TEST(A320Fadec, AlphaFloorGivesFullThrustAndTheTogaLimit)
{
    FadecRig rig;
    rig.block->Set(AthrModeAlphaFloor, uint8_t{1});
    rig.block.Levers(20.0);
    EngineInputs in;
    // The levers stand at 20, so the 100 below can only come from alpha floor.
    // ComputeThrustCommand has not run before this call, so the limit does not depend on it.
    rig.fadec.FillEngineInputs(in, ReverserRecord{});
    EXPECT_DOUBLE_EQ(in.throttleAngle, 100.0);
    EXPECT_NEAR(in.eprLimit, rig.fadec.GetTogaEpr(0.0, 15.0), 1e-12);
}

} // namespace
