// The cockpit clock (UTC and chronometer texts, signal 118) and the weight
// and balance computer (zero-fuel weight, gross weight and centre of gravity
// on bus 3).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/ArincBus.h"
#include "foundation/SimFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"
#include "systems/Clock.h"
#include "systems/Wbc.h"

namespace {

constexpr double kDt = 4.0 / 60.0;

struct ClockFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_Clock> clock;
    std::unique_ptr<ZelkP0001_02_ArincBus> bus3;

    void SetUp() override
    {
        sim->Clear();
        (*sim)[AircraftType] = 13;
        Power(true);
        // 2001-09-09 01:46:40 UTC.
        (*sim)[UniversalTime] = 1000000000;
        clock = std::make_unique<ZelkP0001_02_Clock>(sim.get());
        clock->SetAircraftType(13);
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
    }
    // Consumer 60 draws from bus 0.
    void Power(bool on) { sim->Record(ElectricalBuses12[0]).powered = on ? 1 : 0; }
    void Run(double seconds)
    {
        const long steps = std::lround(seconds / kDt);
        for (long i = 0; i < steps; ++i)
            clock->Step(kDt);
    }
    void Press()
    {
        (*sim)[ClockChronoButton1] = 1;
        clock->Step(kDt);
        (*sim)[ClockChronoButton1] = 0;
        clock->Step(kDt);
    }
    std::string Utc() const
    {
        char text[8] = {};
        sim->GetText(ClockUtcText, text, sizeof text);
        return text;
    }
    std::string Chrono() const
    {
        char text[8] = {};
        sim->GetText(ClockChronoText, text, sizeof text);
        return text;
    }
};

TEST_F(ClockFixture, UtcTextAndSignal)
{
    Run(kDt);
    EXPECT_EQ(Utc(), "014640");
    EXPECT_EQ(Chrono(), "0000");
    const ArincSignalSlot* s = bus3->GetSignalSlot(60, 118, 0);
    ASSERT_EQ(s->status, 1);
    int32_t value = 0;
    std::memcpy(&value, s->value, sizeof value);
    EXPECT_EQ(value, 1 * 3600 + 46 * 60 + 40);

    (*sim)[LightsTest] = 1;
    Run(kDt);
    EXPECT_EQ(Utc(), "888888");
    EXPECT_EQ(Chrono(), "8888");

    Power(false);
    Run(kDt);
    EXPECT_EQ(Utc(), "      ");
    EXPECT_EQ(Chrono(), "    ");
    EXPECT_EQ(bus3->GetSignalSlot(60, 118, 0)->status, 0);
    EXPECT_EQ(bus3->GetLriStatus(60), 0);
}

// The windows follow every change, back and forth, and are written again on
// every step even when what they show has not changed.
TEST_F(ClockFixture, UtcTextFollowsEachChange)
{
    struct Step {
        bool powered;
        uint8_t test;
        int32_t time;
        const char* utc;
    } steps[] = {{true, 0, 1000000000, "014640"},  {true, 0, 1000000001, "014641"},
                 {true, 1, 1000000002, "888888"},  {true, 0, 1000000002, "014642"},
                 {false, 0, 1000000003, "      "}, {false, 1, 1000000003, "      "},
                 {true, 0, 1000000003, "014643"},  {true, 0, 1000000003 + 86400, "014643"}};
    for (const Step& st : steps) {
        Power(st.powered);
        (*sim)[LightsTest] = st.test;
        (*sim)[UniversalTime] = st.time;
        Run(kDt);
        EXPECT_EQ(Utc(), st.utc) << st.time << " powered " << st.powered << " test " << int{st.test};
    }
    sim->SetText(ClockUtcText, "XXXXXX");
    sim->SetText(ClockChronoText, "XXXX");
    Run(kDt);
    EXPECT_EQ(Utc(), "014643");
    EXPECT_EQ(Chrono(), "0000");
}

// Press, press, press: running, stopped, reset to idle; the seconds carry
// into the minutes without losing what lies beyond 60.
TEST_F(ClockFixture, ChronometerStates)
{
    EXPECT_EQ(clock->GetChronoState(), ZelkP0001_02_Clock::kIdle);
    Press();
    EXPECT_EQ(clock->GetChronoState(), ZelkP0001_02_Clock::kRunning);
    Run(125.0);
    EXPECT_EQ(clock->GetChronoMinutes(), 2);
    EXPECT_NEAR(clock->GetChronoSeconds(), 5.0 + kDt, 1e-6); // the step that pressed counts too
    EXPECT_EQ(Chrono(), "0205");
    Press();
    EXPECT_EQ(clock->GetChronoState(), ZelkP0001_02_Clock::kStopped);
    Run(10.0);
    EXPECT_EQ(Chrono(), "0205");
    Press();
    EXPECT_EQ(clock->GetChronoState(), ZelkP0001_02_Clock::kIdle); // reset passes straight to idle
    EXPECT_EQ(Chrono(), "0000");
    // Held down, a button presses once.
    (*sim)[ClockChronoButton2] = 1;
    Run(2.0);
    EXPECT_EQ(clock->GetChronoState(), ZelkP0001_02_Clock::kRunning);
}

// Past 99:59 the chronometer restarts from 0000 and keeps running; losing
// power clears it and keeps its state.
TEST_F(ClockFixture, ChronometerWrapsAndPowerLoss)
{
    Press();
    Run(5938.0);
    EXPECT_EQ(Chrono(), "9858");
    Run(2.0);
    EXPECT_EQ(clock->GetChronoState(), ZelkP0001_02_Clock::kRunning);
    EXPECT_EQ(clock->GetChronoMinutes(), 0);
    EXPECT_LT(clock->GetChronoSeconds(), 2.0);
    Power(false);
    Run(1.0);
    Power(true);
    Run(kDt);
    EXPECT_EQ(clock->GetChronoState(), ZelkP0001_02_Clock::kRunning);
    EXPECT_EQ(Chrono(), "0000");
}

struct WbcFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_Wbc> wbc;
    std::unique_ptr<ZelkP0001_02_ArincBus> bus3;

    void SetUp() override
    {
        sim->Clear();
        (*sim)[AircraftType] = 13;
        sim->Record(ElectricalBuses12[0]).powered = 1;
        (*sim)[OnGroundLeft] = 1;
        (*sim)[OnGroundRight] = 1;
        Fuel(8000.0, true);
        wbc = std::make_unique<ZelkP0001_02_Wbc>(sim.get());
        wbc->SetAircraftType(13);
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
    }
    void Fuel(double kg, bool valid)
    {
        FuelOutputRecord& out = sim->Record(FuelOutput);
        out.fobKg = static_cast<float>(kg);
        out.fmuPowered = valid;
        out.fobCode = valid ? 1 : 4;
    }
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i)
            wbc->Step(kDt);
    }
    // The unit's slot of a signal as written, whatever the unit's status.
    const ArincSignalSlot& Slot(int signal) const { return sim->Record(ArincBusTables[2]).slots[signal][0]; }
    double Signal(int signal) const
    {
        double v = 0.0;
        std::memcpy(&v, Slot(signal).value, sizeof v);
        return v;
    }
};

// On the ground the zero-fuel weight is learnt from the aircraft's gross
// weight less the fuel, within 39500..73800 kg; the gross weight sent is
// the zero-fuel weight plus the fuel, the centre of gravity 35.0.
TEST_F(WbcFixture, ZeroFuelWeightLearntOnTheGround)
{
    struct Case {
        double grossWeight, zeroFuelWeight;
    };
    const Case cases[] = {{60000.0, 52000.0}, {40000.0, 39500.0}, {90000.0, 73800.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grossWeight);
        (*sim)[GrossWeight] = c.grossWeight;
        Run(60);
        EXPECT_DOUBLE_EQ(wbc->GetZeroFuelWeight(), c.zeroFuelWeight);
        EXPECT_DOUBLE_EQ(wbc->GetGrossWeight(), c.zeroFuelWeight + 8000.0);
        EXPECT_DOUBLE_EQ(Signal(119), c.zeroFuelWeight + 8000.0);
        EXPECT_DOUBLE_EQ(Signal(120), 35.0);
        EXPECT_DOUBLE_EQ(wbc->GetCg(), 35.0);
        EXPECT_DOUBLE_EQ(sim->Get(WeightDataCg), 35.0); // the block's weight data, for the gear
    }
}

// In the air the zero-fuel weight stays and the fuel is added; an invalid
// fuel indication counts as none.
TEST_F(WbcFixture, InTheAirTheFuelIsAdded)
{
    (*sim)[GrossWeight] = 60000.0;
    Run(60);
    (*sim)[OnGroundLeft] = 0;
    (*sim)[GrossWeight] = 10000.0; // not read in the air
    Fuel(6000.0, true);
    Run(1);
    EXPECT_DOUBLE_EQ(wbc->GetZeroFuelWeight(), 52000.0);
    EXPECT_DOUBLE_EQ(Signal(119), 58000.0);
    Fuel(6000.0, false);
    Run(1);
    EXPECT_DOUBLE_EQ(Signal(119), 52000.0);
    EXPECT_FALSE(wbc->IsFuelPlausible());
    wbc->SetZeroFuelWeight(80000.0);
    EXPECT_DOUBLE_EQ(wbc->GetZeroFuelWeight(), 73800.0);
    wbc->SetZeroFuelWeight(1000.0);
    EXPECT_DOUBLE_EQ(wbc->GetZeroFuelWeight(), 39500.0);
}

// The signals are valid while powered; the unit's status says whether an
// engine runs or starts.
TEST_F(WbcFixture, StatusOfSignalsAndUnit)
{
    (*sim)[GrossWeight] = 60000.0;
    Run(1);
    EXPECT_EQ(Slot(119).source, 63);
    EXPECT_EQ(Slot(119).status, 1);
    EXPECT_EQ(Slot(120).status, 1);
    EXPECT_EQ(bus3->GetLriStatus(63), 0);
    sim->Record(EngineRecords[1]).starting = 1;
    Run(1);
    EXPECT_EQ(bus3->GetLriStatus(63), 1);
    sim->Record(ElectricalBuses12[0]).powered = 0;
    Run(1);
    EXPECT_EQ(Slot(119).status, 0);
    EXPECT_EQ(Slot(120).status, 0);
    EXPECT_EQ(bus3->GetLriStatus(63), 0);
}

} // namespace
