// The flight controls closing the loop with the flight model in the whole
// aircraft model: in normal law with the stick neutral the aircraft holds its
// attitude after a disturbance, and a pitch-stick step gives a pitch rate
// that settles.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/SampleNavData.h"
#include "flightcontrols/A320FltCtls.h"
#include "foundation/SimFields.h"
#include "platform/Clock.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/SimManager.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct InFlight : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<A320AircraftModel> aircraft;

    void SetUp() override
    {
        plat::SetSleepEnabled(false);
        sim->Clear();
        SetSampleNavData(*sim);
        SimBlock& s = *sim;
        s.Set(AircraftType, 10);
        aircraft = std::make_unique<A320AircraftModel>();
        ASSERT_TRUE(aircraft->Create(sim.get()));
        s.Set(SeaLevelPressure, 101325.0);
        s.Set(SeaLevelTemperature, 288.15);
        s.Set(TimeAcceleration, 1.0);
        s.Set(RunningState, int32_t{RS_NORMAL});
        // What the executive sets up: power, hydraulics, the air data and
        // flight-control computers' push-buttons.
        for (uint32_t b = 0; b < 11; ++b)
            s.Record(ElectricalBuses12[b]).powered = 1;
        for (uint32_t i = 0; i < 3; ++i) {
            s.Set(HydraulicPressures[i], 300.0);
            s.Set(HydraulicStatus[i], uint8_t{1});
            s.Set(AdrPushButtonA320[i], uint8_t{1});
        }
        for (uint32_t i = 0; i < 7; ++i)
            s.Set(FltCtlPushButtons[i], uint8_t{1});
        s.Set(QuickInertialAlign, uint8_t{1});
        Run(0.5);
        s.Set(QuickInertialAlign, uint8_t{0});

        SimManager manager(sim.get());
        RepositionRecord r;
        r.latitude = 51.4775;
        r.longitude = -0.4614;
        r.heading = 270.0;
        r.altitude = 3048.0;
        r.speed = 128.6;
        manager.RepositionInFlight(r);
        for (int steps = 0; steps < 20000 && s.Get(RepositionFlag) != 0; ++steps)
            Run(kDt);
        ASSERT_EQ(s.Get(RepositionFlag), 0) << "the trim ends";
        // The executive's running state; the elevator eases in over ten seconds.
        s.Set(RunningState, int32_t{RS_NORMAL});
        Run(12.0);
    }
    void TearDown() override { plat::SetSleepEnabled(true); }
    void Run(double seconds)
    {
        const int steps = static_cast<int>(seconds / kDt + 0.5);
        for (int k = 0; k < steps; ++k) {
            // The environment's terrain, which runs outside the aircraft model.
            sim->Set(HeightAboveTerrain, sim->Get(Altitude) - sim->Get(TerrainElevation));
            aircraft->Step(kDt);
        }
    }
    double Pitch() const { return sim->Get(AttitudeDegrees[0]); }
    double Bank() const { return sim->Get(AttitudeDegrees[1]); }
};

// A short pull, then the stick neutral: the pitch stays where the pull left it
// and the wings stay level; a short roll input leaves the bank where it was
// let go.
TEST_F(InFlight, NeutralStickHoldsPitchAndBankAfterADisturbance)
{
    ASSERT_EQ(aircraft->GetFlightControls()->GetElac(1).GetPitchLaw(), kLawNormal);
    sim->Set(PilotModelCommands[0], 3.0);
    Run(1.0);
    sim->Set(PilotModelCommands[0], 0.0);
    Run(3.0);
    const double pitch = Pitch();
    EXPECT_GT(pitch, 3.0) << "the pull raised the nose";
    for (int i = 0; i < 10; ++i) {
        Run(1.0);
        ASSERT_NEAR(Pitch(), pitch, 0.5) << "second " << i;
        ASSERT_NEAR(Bank(), 0.0, 0.2) << "second " << i;
    }
    sim->Set(PilotModelCommands[1], 4.0);
    Run(1.0);
    sim->Set(PilotModelCommands[1], 0.0);
    Run(2.0);
    const double bank = Bank();
    EXPECT_GT(bank, 1.5) << "the roll input banked the aircraft";
    for (int i = 0; i < 10; ++i) {
        Run(1.0);
        ASSERT_NEAR(Bank(), bank, 1.0) << "second " << i;
    }
}

// Holding the stick back gives a steady pitch rate; letting it go stops it.
TEST_F(InFlight, PitchStickStepGivesAPitchRateThatSettles)
{
    const double start = Pitch();
    sim->Set(PilotModelCommands[0], 3.0);
    Run(4.0);
    double last = Pitch();
    Run(1.0);
    const double rate1 = Pitch() - last;
    last = Pitch();
    Run(1.0);
    const double rate2 = Pitch() - last;
    EXPECT_GT(rate1, 1.0) << "deg/s nose up";
    EXPECT_NEAR(rate2, rate1, 0.2) << "steady";
    EXPECT_GT(Pitch(), start + 6.0);
    sim->Set(PilotModelCommands[0], 0.0);
    Run(3.0);
    last = Pitch();
    Run(1.0);
    EXPECT_NEAR(Pitch() - last, 0.0, 0.3) << "the rate stops with the stick neutral";
}

} // namespace
