// The flight-control system: the stabiliser it publishes, the flight model's
// trim, the trainer's set value and the elevator's ease-in after a trim.
#include <gtest/gtest.h>

#include <memory>

#include "flightcontrols/A320FltCtls.h"
#include "flightcontrols/FlightControlSystemOut.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

struct SystemFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CA320FltCtls> system;

    void SetUp() override
    {
        sim->Clear();
        system = std::make_unique<CA320FltCtls>(sim.get());
    }
};

TEST_F(SystemFixture, PublishesTheTrimmedStabiliser)
{
    (*sim)[StabiliserTrimOverride] = uint8_t{1};
    (*sim)[TrimStabiliserAngle] = 2.25;
    system->Step(1.0 / 60);
    EXPECT_EQ((*sim)[StabiliserPosition], 2.25);
    EXPECT_EQ((*sim)[StabiliserPositionFloat], 2.25f);
    // The trim ends: the stabiliser stays where the trim left it.
    (*sim)[StabiliserTrimOverride] = uint8_t{0};
    (*sim)[TrimStabiliserAngle] = 0.0;
    system->Step(1.0 / 60);
    EXPECT_EQ((*sim)[StabiliserPosition], 2.25);
    // The trainer's set value, within the travel of the type.
    sim->Record(StabiliserSetEntry).flag = 1;
    sim->Record(StabiliserSetEntry).value = -12.0;
    system->Step(1.0 / 60);
    EXPECT_EQ((*sim)[StabiliserPosition], -10.0);
    system->SetAircraftType(11);
    sim->Record(StabiliserSetEntry).flag = 1;
    system->Step(1.0 / 60);
    EXPECT_EQ((*sim)[StabiliserPosition], -6.0);
}

TEST_F(SystemFixture, ElevatorEasesInOverTenSecondsOfRunning)
{
    system->SetTrimming(true);
    EXPECT_EQ(system->GetElevatorFade(), 0.0);
    system->SetTrimming(false);
    (*sim)[RunningState] = RS_FROZEN;
    system->Step(1.0);
    EXPECT_EQ(system->GetElevatorFade(), 0.0); // paused: no easing
    (*sim)[RunningState] = RS_NORMAL;
    for (int i = 0; i < 5; ++i)
        system->Step(1.0);
    EXPECT_DOUBLE_EQ(system->GetElevatorFade(), 0.5);
    EXPECT_DOUBLE_EQ(system->GetShared().elevatorFade, 0.5);
    for (int i = 0; i < 10; ++i)
        system->Step(1.0);
    EXPECT_EQ(system->GetElevatorFade(), 1.0);
    system->SetTrimming(true); // a reposition starts it again
    EXPECT_EQ(system->GetElevatorFade(), 0.0);
}

} // namespace
