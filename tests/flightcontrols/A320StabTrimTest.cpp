// The stabiliser trim: rates by flap lever, travel by type, hydraulics, freeze,
// source priority, the set request and the flight model's trim.
#include <gtest/gtest.h>

#include <memory>

#include "flightcontrols/A320StabTrim.h"
#include "flightcontrols/FlightControlSystemOut.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

// Steps one A320StabTrim against a data block and a shared flight-control record and checks the
// angle and command that come out. Each test writes orders, pressures, wheel flags or a set
// request, calls Run, then reads the trim or the block back. The fixture must fill the surface
// limits and hand both stores to Initialise before the first step. A positive order lowers the
// angle here, while a positive wheel direction raises it.
struct StabFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FlightControlSystemOut> shared = std::make_unique<FlightControlSystemOut>();
    A320StabTrim trim;

    void SetUp() override
    {
        sim->Clear();
        SetSurfaceLimitsForType(shared->limits, 10);
        trim.Initialise(sim.get(), shared.get());
        SetHydraulics(true, true);
        // Bus entry 3 gates channel entries 0 and 4, so without it an order placed in entry 0
        // would be passed over.
        sim->Record(ElectricalBuses12[3]).powered = 1;
        sim->Record(ElectricalBuses12[6]).powered = 1;
    }
    // The middle pressure stays at 3000 so that the no-movement test also shows that this system
    // alone cannot drive the stabiliser.
    void SetHydraulics(bool green, bool yellow)
    {
        (*sim)[HydraulicPressures[0]] = green ? 3000.0 : 100.0;
        (*sim)[HydraulicPressures[1]] = 3000.0;
        (*sim)[HydraulicPressures[2]] = yellow ? 3000.0 : 100.0;
    }
    // ELAC 2's entry with a command.
    void Order(double command, int entry = 0)
    {
        // The value counts only while its valid byte is set; an entry left at 0 is skipped in the
        // source selection.
        shared->stabTrimChannels[entry].valid = 1;
        shared->stabTrimChannels[entry].value = command;
    }
    void Run(int steps, double dt = 0.1)
    {
        for (int i = 0; i < steps; ++i)
            trim.Update(dt);
    }
};

TEST_F(StabFixture, RateByFlapLever)
{
    struct Case {
        bool flapsUp;
        double perStep;
    } cases[] = {{true, -0.08}, {false, -0.1}};
    for (const Case& c : cases) {
        // Without this the second case would start from -0.08.
        trim.SetPosition(0.0);
        (*sim)[FlapLeverUpFlag] = uint8_t{c.flapsUp};
        Order(1.0);
        Run(1);
        EXPECT_NEAR(trim.GetPosition(), c.perStep, 1e-12) << c.flapsUp;
        EXPECT_EQ(trim.GetCommand(), 1.0);
    }
}

TEST_F(StabFixture, TravelByAircraftType)
{
    struct Case {
        int type;
        double upper, lower;
    } cases[] = {{10, 4.5, -10.0}, {11, 3.5, -6.0}};
    for (const Case& c : cases) {
        // The limits change in the shared record after Initialise, and the trim has to follow them
        // without being set up again.
        SetSurfaceLimitsForType(shared->limits, c.type);
        Order(-10.0);
        // A hundred steps are 10 s. The longest run is 14.5, from 4.5 down to -10.0, so the order
        // must move the stabiliser at 1.45 per second or more to reach the stop.
        Run(100);
        EXPECT_EQ(trim.GetPosition(), c.upper) << c.type;
        Order(10.0);
        Run(100);
        EXPECT_EQ(trim.GetPosition(), c.lower) << c.type;
        // Setting a position directly is held to the same travel: 8.0 becomes 4.5 or 3.5.
        trim.SetPosition(8.0);
        EXPECT_EQ(trim.GetPosition(), c.upper) << c.type;
    }
}

TEST_F(StabFixture, NoMovementWithoutGreenAndYellow)
{
    SetHydraulics(false, false);
    Order(1.0);
    (*sim)[TrimWheelMoving] = uint8_t{1};
    (*sim)[TrimWheelDirection] = 1.0f;
    Run(10);
    EXPECT_EQ(trim.GetPosition(), 0.0);
    // The wheel flag is set, but the manual trim output stays 0 as long as no pressure lets the
    // wheel act.
    EXPECT_EQ((*sim)[ManualPitchTrim], 0);
    // Yellow alone moves it again.
    SetHydraulics(false, true);
    Run(10);
    // The order of 1.0 is still present and would lower the angle; the rise of 0.5 in 1 s shows
    // that the wheel takes precedence.
    EXPECT_NEAR(trim.GetPosition(), 0.5, 1e-12);
    EXPECT_EQ((*sim)[ManualPitchTrim], 1);
}

TEST_F(StabFixture, FreezeHoldsAutoTrimButNotTheWheel)
{
    (*sim)[FreezeByte] = uint8_t{1};
    Order(1.0);
    Run(10);
    EXPECT_EQ(trim.GetPosition(), 0.0);
    (*sim)[TrimWheelMoving] = uint8_t{1};
    (*sim)[TrimWheelDirection] = 0.0f; // 0 and below trims nose down
    Run(10);
    // The held order also points down but would give -1.0 in this second, so -0.5 is the wheel's
    // rate alone.
    EXPECT_NEAR(trim.GetPosition(), -0.5, 1e-12);
}

TEST_F(StabFixture, SourcePriorityAndInhibits)
{
    // The values 1.0 to 4.0 tell which source was taken, so the expected command identifies the
    // winner as well as its amount.
    struct Case {
        const char* name;
        bool elac2Entry, bus3, elac1Entry, bus6, sec2Entry, sec1Entry;
        uint8_t noPositive, noNegative;
        double expected; // the selected command
    } cases[] = {
        {"ELAC 2 first", true, true, true, true, true, true, 0, 0, 1.0},
        {"ELAC 2 without bus 3: ELAC 1", true, false, true, true, true, true, 0, 0, 2.0},
        {"only SEC 2, bus 3", false, true, false, true, true, true, 0, 0, 3.0},
        {"SEC 2 without bus 3: SEC 1", false, false, false, true, true, true, 0, 0, 4.0},
        {"nothing valid", false, true, false, true, false, false, 0, 0, 0.0},
        {"no positive trim", true, true, false, false, false, false, 1, 0, 0.0},
        {"no negative trim keeps a positive order", true, true, false, false, false, false, 0, 1, 1.0},
    };
    for (const Case& c : cases) {
        *shared = FlightControlSystemOut{};
        // The fresh record assigned above has lost the limits, so they are filled in again for
        // each case.
        SetSurfaceLimitsForType(shared->limits, 10);
        shared->stabTrimChannels[0] = {uint8_t{c.elac2Entry}, 1.0};
        shared->stabTrimChannels[2] = {uint8_t{c.elac1Entry}, 2.0};
        shared->stabTrimChannels[4] = {uint8_t{c.sec2Entry}, 3.0};
        shared->stabTrimChannels[3] = {uint8_t{c.sec1Entry}, 4.0};
        shared->noPositiveTrim = c.noPositive;
        shared->noNegativeTrim = c.noNegative;
        sim->Record(ElectricalBuses12[3]).powered = c.bus3;
        sim->Record(ElectricalBuses12[6]).powered = c.bus6;
        Run(1);
        EXPECT_EQ(trim.GetCommand(), c.expected) << c.name;
    }
}

TEST_F(StabFixture, SetRequestActsOnceAndBeatsTheTrim)
{
    sim->Record(StabiliserSetEntry).flag = 1;
    sim->Record(StabiliserSetEntry).value = 2.0;
    (*sim)[StabiliserTrimOverride] = uint8_t{1};
    (*sim)[TrimStabiliserAngle] = -3.0;
    Run(1);
    EXPECT_EQ(trim.GetPosition(), 2.0);
    EXPECT_EQ(sim->Record(StabiliserSetEntry).flag, 1); // cleared at the next step
    Run(1);
    EXPECT_EQ(sim->Record(StabiliserSetEntry).flag, 0);
    EXPECT_EQ(trim.GetPosition(), -3.0); // the flight model's trim drives it now
    (*sim)[TrimStabiliserAngle] = -20.0;
    Run(1);
    // The flight model's angle is held to the travel too: -20.0 stops at -10.0.
    EXPECT_EQ(trim.GetPosition(), -10.0);
}

} // namespace
