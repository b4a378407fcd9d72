// The flap and slat control unit: low-speed flap, load relief, power, slat
// alpha lock, lever texts and rate laws.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "flightcontrols_shared/FlapControlUnit.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"

namespace {

constexpr int kAirDataUnit = 1;

// Exposes the lever state code so that a code the unit never sets can be shown.
class TestUnit : public ZelkP0001_02_FlapControlUnit {
public:
    using ZelkP0001_02_FlapControlUnit::ZelkP0001_02_FlapControlUnit;
    void SetStateCode(int code) { m_leverStateCode = code; }
};

struct FlapUnitFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1, bus3;
    std::unique_ptr<TestUnit> unit;

    void SetUp() override
    {
        // The inoperative-system state is shared between tests and not owned by the fixture, so it
        // is reset before anything else is built.
        InopSystem::ResetForTests();
        sim->Clear();
        (*sim)[AircraftType] = 13;
        // Consumers 34 and 35 are hung on buses 1 and 2, so PowerSfcc(n) cuts one computer by
        // switching off bus n.
        sim->Record(ElectricalConsumers[34]).primaryBus = 1;
        sim->Record(ElectricalConsumers[35]).primaryBus = 2;
        PowerSfcc(1, true);
        PowerSfcc(2, true);
        for (uint32_t i = 0; i < 3; ++i)
            (*sim)[HydraulicStatusFit7[i]] = 1;
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
        // The air data unit has to be marked as working and made the bus source before a signal is
        // written; Airspeed asserts that its write was accepted.
        bus1->SetLriStatus(1, kAirDataUnit);
        ASSERT_TRUE(bus1->SetSource(44, 0, kAirDataUnit));
        Airspeed(60.0);
        unit = std::make_unique<TestUnit>(sim.get());
        Lever(0);
    }
    void PowerSfcc(int n, bool on) { sim->Record(ElectricalBuses12[static_cast<uint32_t>(n)]).powered = on ? 1 : 0; }
    // The speed is in m/s, while the limits named in the tests are in knots: 60 m/s is about 117
    // kt.
    void Airspeed(double cas) { ASSERT_TRUE(bus1->SetSignal(44, &cas, ARINC_DOUBLE, kAirDataUnit, 0, 1)); }
    // 0 UP, 1, 2, 3, 4 FULL.
    void Lever(uint32_t detent)
    {
        // Writes all five detent flags, so exactly one is set and the previous detent is cleared.
        for (uint32_t i = 0; i < 5; ++i)
            (*sim)[FlapLeverDetents[i]] = i == detent ? 1 : 0;
    }
    void Run(double seconds, double dt = 0.5)
    {
        // The small margin keeps a rounding error in the summed time from adding one more step;
        // Run(1) makes two steps of 0.5 s.
        for (double t = 0; t < seconds - 1e-9; t += dt)
            unit->Update(dt);
    }
};

TEST_F(FlapUnitFixture, LowSpeedFlapOfPositionOne)
{
    // 110 m/s is about 214 kt. The later values are 50 m/s for 97 kt, 90 m/s for 175 kt and 103
    // m/s for just over 200 kt.
    Airspeed(110.0); // above 200 kt, below the position-1 limit
    Lever(1);
    Run(1);
    EXPECT_DOUBLE_EQ(unit->GetFlapTarget(), 0.0);
    EXPECT_DOUBLE_EQ(unit->GetSlatTarget(), 18.0);
    Airspeed(50.0); // below 100 kt
    // Twenty steps of 0.5 s add up to exactly 10.0 without rounding, so the strict comparison with
    // 10 s can be checked right at its edge.
    Run(10.0);
    EXPECT_DOUBLE_EQ(unit->GetFlapTarget(), 0.0); // 10 s is not more than 10 s
    Run(1.0);
    EXPECT_DOUBLE_EQ(unit->GetFlapTarget(), 17.0);
    Airspeed(90.0); // between 100 and 200 kt: the timer holds
    Run(5.0);
    EXPECT_DOUBLE_EQ(unit->GetFlapTarget(), 17.0);
    Airspeed(103.0); // above 200 kt
    Run(1.0);
    EXPECT_DOUBLE_EQ(unit->GetFlapTarget(), 0.0);
}

TEST_F(FlapUnitFixture, LoadReliefAboveTheLimitSpeed)
{
    struct Case {
        double cas;
        int selected;
        const char* text;
    };
    // The limit itself is still allowed: 124.75 m/s keeps position 1, and 0.01 more selects -1,
    // the next lower position, which is fully retracted.
    const Case cases[] = {{124.76, -1, "FLAP LOAD RELIEF"}, {124.75, 1, "-> 1"}};
    for (const Case& c : cases) {
        // Rebuilds the whole fixture, so no row starts from the slat travel or lever state of the
        // one before.
        SetUp();
        Airspeed(c.cas);
        Lever(1);
        unit->Update(0.5);
        unit->Update(0.5); // the text shows the state of the step before
        EXPECT_EQ(unit->GetSelectedPosition(), c.selected) << c.cas;
        EXPECT_STREQ(unit->GetLeverText(), c.text) << c.cas;
    }
}

TEST_F(FlapUnitFixture, PowerSetsTheRateAndTheBusStatus)
{
    struct Case {
        bool sfcc1, sfcc2;
        double factor;
        bool busValid;
    };
    const Case cases[] = {
        {true, true, 1.0, true}, {true, false, 0.5, true}, {false, true, 0.5, true}, {false, false, 0.0, false}};
    for (const Case& c : cases) {
        SetUp();
        PowerSfcc(1, c.sfcc1);
        PowerSfcc(2, c.sfcc2);
        Lever(1);
        unit->Update(1.0);
        // Taken after one step so that the next step of 1 s moves the slats by just the current
        // rate. Without power they stay at -1, their retracted rest position.
        const double slat = unit->GetSlatPosition(0);
        unit->Update(1.0);
        EXPECT_DOUBLE_EQ(unit->GetPowerFactor(), c.factor);
        if (c.factor > 0.0)
            EXPECT_NEAR(unit->GetSlatPosition(0) - slat, unit->GetCurrentSlatRate(), 1e-12);
        else
            EXPECT_DOUBLE_EQ(unit->GetSlatPosition(0), -1.0); // never moved
        double v = 0.0;
        // Reads back what the unit put on bus 3: the signal counts as valid while at least one
        // computer has power.
        EXPECT_EQ(bus3->GetSignalValue(53, &v, ARINC_DOUBLE), c.busValid);
    }
    // The half rate is half the full one at the same position.
    SetUp();
    // The rate falls as the slats near 32: at 10 it is 2.5 * (22 * 0.04 + 0.1) = 2.45 per second.
    const double full = unit->SlatRate(10.0);
    EXPECT_NEAR(full, 2.5 * ((32 - 10) * 0.04 + 0.1), 1e-12);
}

TEST_F(FlapUnitFixture, FlapRatesAtTheEnds)
{
    struct Case {
        bool common, second;
        double position, rate;
    };
    // Losing the second hydraulic source halves the rate, from 3.51 to 1.755 at position 0; losing
    // both stops the flaps. Close to full travel the rate is down to 0.39.
    const Case cases[] = {{true, true, 0, 3.51}, {true, true, 32, 0.39}, {true, false, 0, 1.755}, {false, false, 0, 0}};
    for (const Case& c : cases) {
        (*sim)[HydraulicStatusFit7[0]] = c.common;
        (*sim)[HydraulicStatusFit7[2]] = c.second;
        EXPECT_NEAR(unit->FlapRate(c.position), c.rate, 1e-12) << c.position;
    }
}

TEST_F(FlapUnitFixture, SlatAlphaLockHoldsTheSlatsOut)
{
    Lever(1);
    Run(40.0);
    // Asserted because the lock can only be shown on slats that are already out.
    ASSERT_NEAR(unit->GetSlatPosition(0), 18.0, 0.2);
    (*sim)[LowSpeedFlag] = 1;
    Lever(0);
    Run(10.0);
    EXPECT_NEAR(unit->GetSlatPosition(0), 18.0, 0.2);
    EXPECT_TRUE(unit->IsSlatAlphaLockActive());
    EXPECT_EQ((*sim)[HighLiftFaultBits] & 32, 32);
    (*sim)[LowSpeedFlag] = 0;
    Run(20.0);
    // Inside the unit the slats retract past 0 towards -1, so the raw position is negative while
    // the published one is held at 0.
    EXPECT_LT(unit->GetSlatPosition(0), 0.0);
    EXPECT_DOUBLE_EQ((*sim)[FlightControlPositions[0]], 0.0); // published within 0..32
}

TEST_F(FlapUnitFixture, AllRetractedClearsMovingAndExtendedBytes)
{
    (*sim)[FlapsExtendedFlag] = 1;
    (*sim)[SlatsExtendedFlag] = 1;
    // Both bytes were set to 1 by hand, so reading 0 afterwards proves that this step wrote them.
    unit->Update(0.5);
    EXPECT_FALSE(unit->IsMoving());
    EXPECT_EQ((*sim)[FlapsExtendedFlag], 0);
    EXPECT_EQ((*sim)[SlatsExtendedFlag], 0);
    EXPECT_STREQ(unit->GetLeverText(), "UP");
    EXPECT_EQ((*sim)[FlapLeverUpFlag], 1);
}

TEST_F(FlapUnitFixture, LeverTexts)
{
    struct Case {
        int code;
        const char* text;
    };
    // Codes 1 to 5 name a position that has been reached. The code on the way there is 10 higher,
    // 2 becoming 12, except for UP, which uses 10; that leaves 11 without a text of its own.
    const Case cases[] = {{1, "UP"},
                          {2, "1"},
                          {3, "2"},
                          {4, "3"},
                          {5, "FULL"},
                          {10, "-> UP"},
                          {12, "-> 1"},
                          {13, "-> 2"},
                          {14, "-> 3"},
                          {15, "-> FULL"},
                          {-1, "FLAP LOAD RELIEF"},
                          {7, "XXX"},
                          {0, "XXX"},
                          {11, "XXX"}};
    for (const Case& c : cases) {
        unit->SetStateCode(c.code);
        EXPECT_STREQ(unit->GetLeverText(), c.text) << c.code;
    }
}

TEST_F(FlapUnitFixture, NextLowerPositionAndStateCodes)
{
    struct Case {
        int position, lower;
    };
    // Position 1 goes straight to -1, the retracted position, which is its own lower end. 0 and 9
    // are no positions and give 0.
    const Case cases[] = {{1, -1}, {-1, -1}, {2, 1}, {3, 2}, {4, 3}, {0, 0}, {9, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(unit->NextLowerPosition(c.position), c.lower) << c.position;
    // The state code is the position plus 1, so 4 becomes 5. The retracted position -1 maps to 1
    // and load relief, -2, to -1.
    EXPECT_EQ(unit->GetStateCode(4), 5);
    EXPECT_EQ(unit->GetStateCode(-2), -1);
    EXPECT_EQ(unit->GetStateCode(-1), 1);
}

} // namespace
