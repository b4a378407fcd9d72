// The take-off pilot flying the whole aircraft from the Take Off button: it
// rotates at VR at a normal rate, lifts off a few knots above VR, follows the
// SRS pitch order without running away in pitch, and keeps the speed at or
// above V2 in the climb-out until the autopilot would take over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <memory>

#include "DialogFixture.h"
#include "cockpit/FcuPanel.h"
#include "common/DepartureRunway.h"
#include "environment/EnvironmentContainer.h"
#include "environment/Weather.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/Clock.h"
#include "platform/DialogDriver.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simulation/PhaseOfFlight.h"
#include "trainer/KestroDlg.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr int kV1 = 140, kVr = 145, kV2 = 150;
constexpr double kTakeOffMass = 71000.0; // kg

bool FixedHostClock(std::tm* utc)
{
    *utc = std::tm{};
    utc->tm_hour = 10;
    utc->tm_mday = 23;
    return true;
}

// What the climb-out looked like, from the Take Off button to 1500 ft.
struct ClimbOut {
    double liftOffKnots = 0.0;
    double maxPitch = -90.0;
    double minKnotsAirborne = 1000.0;
    double rotationStartKnots = 0.0;
    double rotationSeconds = 0.0; // from the first nose-up command to 10 degrees of pitch
    bool reached1500 = false;
};

struct TakeOffPilotFixture : RunningDialogFixture {
    int64_t ticks = 1'000'000'000;

    TakeOffPilotFixture() : RunningDialogFixture("TakeOffPilotTest", true) {}
    void SetUp() override
    {
        plat::SetFakeClock(&ticks);
        RunningDialogFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(dlg->GetEnvironment().GetWeather(), nullptr);
        dlg->GetEnvironment().GetWeather()->SetHostClock(&FixedHostClock);
    }
    void TearDown() override
    {
        RunningDialogFixture::TearDown();
        plat::SetFakeClock(nullptr);
    }
    void Run(double seconds)
    {
        const int steps = static_cast<int>(seconds / kDt + 0.5);
        for (int k = 0; k < steps; ++k)
            Step();
    }
    void Step()
    {
        ticks += plat::PerformanceFrequency / 60;
        dlg->DoModelStep(kDt);
    }
    double Knots() const { return sim->Get(IndicatedAirspeed) / kMetresPerSecondPerKnot; }

    // At EGLL with the engines running, the departure and the take-off
    // speeds known to the FMC and the flight directors on.
    void ReadyForTakeOff()
    {
        plat::ScriptNextModal([&](CDialog& d) {
            EXPECT_TRUE(plat::TypeText(&d, 1024, "egll"));
            EXPECT_TRUE(plat::ClickButton(&d, 1025));
            EXPECT_TRUE(plat::ClickButton(&d, 1003));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1001));
        Run(20.0);
        CDualFmc& fmc = *dlg->GetAircraftModel().GetDualFmc();
        CRouteManager& route = fmc.GetActiveRoute();
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        SetDepartureRunway(route, kEgll09l);
        FmcSharedData& d = fmc.GetActiveData();
        d.V1 = kV1;
        d.Vr = kVr;
        d.V2 = kV2;
        d.V1Entered = d.VrEntered = d.V2Entered = true;
        // Cleared to climb well above the climb-out, at a take-off weight.
        CFcuPanel& fcu = dlg->GetCockpitManager().GetFcuPanel();
        FcuSelectedValues v{};
        fcu.GetSelectedValues(v);
        v.altitudeFeet = v.altitude100Feet = 15000;
        fcu.SetSelectedValues(v);
        SimSetValueEntry& mass = sim->Record(SetValueEntries[kSetBasicMass]);
        mass.value = kTakeOffMass;
        mass.flag = 1;
        if (sim->Get(FdOn[0]) == 0) {
            const kestro::PanelPlacement& efis = dlg->GetCockpitManager().GetPlacement(0);
            const POINT o = dlg->GetPictureOrigin();
            const int x = efis.left + 30 + o.x, y = efis.top + 160 + o.y;
            plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, x, y);
            plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, x, y);
        }
        Run(2.0);
        ASSERT_EQ(sim->Get(FdOn[0]), 1);
        ASSERT_NEAR(sim->Get(FmV2), kV2 * kMetresPerSecondPerKnot, 0.01);
    }

    // Presses Take Off and flies until 1500 ft above the runway (or a time out).
    ClimbOut FlyTakeOff()
    {
        ClimbOut c;
        const double runway = sim->Get(TerrainElevation);
        EXPECT_TRUE(plat::ClickButton(dlg.get(), 1006));
        bool airborne = false, rotating = false;
        double rotationStart = 0.0, time = 0.0;
        for (int k = 0; k < 240 * 60 && !c.reached1500; ++k) {
            Step();
            time += kDt;
            const double pitch = sim->Get(PitchValue);
            const double height = (sim->Get(Altitude) - runway) / kMetresPerFoot;
            if (!rotating && sim->Get(PilotModelCommands[0]) > 0.0) {
                rotating = true;
                rotationStart = time;
                c.rotationStartKnots = Knots();
            }
            if (rotating && c.rotationSeconds == 0.0 && pitch >= 10.0)
                c.rotationSeconds = time - rotationStart;
            if (!airborne && sim->Get(OnGroundLeft) == 0 && sim->Get(OnGroundRight) == 0) {
                airborne = true;
                c.liftOffKnots = Knots();
            }
            c.maxPitch = std::max(c.maxPitch, pitch);
            if (airborne)
                c.minKnotsAirborne = std::min(c.minKnotsAirborne, Knots());
            c.reached1500 = height > 1500.0;
        }
        return c;
    }
};

// One step of the climb-out (mode 7) with the nose steady: which way the
// stick goes for the bars' order.
TEST(TakeOffPilotPitch, FollowsTheBarsUpToTheTakeOffAttitudeAndFliesTenDegreesWithout)
{
    struct Case {
        bool shown;
        double order, pitch;
        int stick; // sign of the pitch command
    };
    const Case cases[] = {
        {true, 5.0, 8.0, +1},   // bars up: nose up
        {true, -4.0, 12.0, -1}, // bars down: nose down
        {true, 25.0, 15.0, 0},  // at the take-off attitude the bars ask in vain
        {true, 25.0, 17.0, -1}, // above it the nose comes down whatever they ask
        {true, 90.0, 20.0, -1}, // bars removed: back to ten degrees
        {false, 0.0, 14.0, -1}, // no bars: ten degrees
        {false, 0.0, 6.0, +1},
    };
    for (const Case& c : cases) {
        auto sim = std::make_unique<SimBlock>();
        sim->Clear();
        FdBarRecord& bars = sim->Record(FdBars[0]);
        bars.shown = c.shown ? 1 : 0;
        bars.pitch = c.order;
        sim->Set(PitchValue, c.pitch);
        CTakeOffPilot pilot;
        pilot.Initialise();
        pilot.SetMode(7);
        pilot.Step(sim.get(), kDt);
        const double stick = sim->Get(PilotModelCommands[0]);
        const int sign = stick > 1e-9 ? 1 : (stick < -1e-9 ? -1 : 0);
        EXPECT_EQ(sign, c.stick) << "order " << c.order << " pitch " << c.pitch << " shown " << c.shown;
    }
}

// Let go (the aircraft placed on the ground), the pilot takes its hands off
// at once: its stick and steering back to nothing, idle and disarmed, and no
// thrust set at its later steps. Only made idle, it left its last stick
// command standing.
TEST(TakeOffPilotLetGo, HandsOffTheControlsAtOnce)
{
    for (bool letGo : {true, false}) {
        SCOPED_TRACE(letGo ? "let go" : "made idle");
        auto sim = std::make_unique<SimBlock>();
        sim->Clear();
        FdBarRecord& bars = sim->Record(FdBars[0]);
        bars.shown = 1;
        bars.pitch = 5.0;
        sim->Set(PitchValue, 8.0);
        sim->Set(PilotModelCommands[2], 0.4); // steering on the roll
        CTakeOffPilot pilot;
        pilot.Initialise();
        pilot.SetMode(7);
        pilot.Step(sim.get(), kDt);
        ASSERT_GT(sim->Get(PilotModelCommands[0]), 0.0);
        if (letGo)
            pilot.LetGo(sim.get());
        else
            pilot.SetMode(0);
        for (int step = 0; step < 60; ++step)
            pilot.Step(sim.get(), kDt);
        EXPECT_EQ(pilot.GetMode(), 0);
        if (letGo) {
            EXPECT_FALSE(pilot.IsArmed());
            for (uint32_t i = 0; i < 3; ++i)
                EXPECT_EQ(sim->Get(PilotModelCommands[i]), 0.0) << i;
            EXPECT_EQ(sim->Get(ThrustLeverAngles[0]), 0.0);
        } else {
            EXPECT_GT(sim->Get(PilotModelCommands[0]), 0.0) << "the stick left where it was";
        }
    }
}

// In the flare of a flight it took off, with an autopilot engaged, the take-off pilot brings the thrust levers
// to idle below 10 m, once: levers pushed up again afterwards (a go-around) stay. Without a take-off of its
// own, or with the autopilot off, it leaves the levers to the pilot.
TEST(TakeOffPilotRetard, BringsTheLeversToIdleInTheFlareOfItsOwnFlight)
{
    struct Case {
        const char* name;
        bool tookOff; // armed by its climb-out
        bool autopilot;
        double height; // m above the terrain
        double levers; // after the step
    };
    const Case cases[] = {
        {"its flight, AP, 9 m", true, true, 9.0, 0.0},
        {"its flight, AP, 11 m", true, true, 11.0, 79.9},
        {"its flight, AP off, 5 m", true, false, 5.0, 79.9},
        {"no take-off of its own, AP, 5 m", false, true, 5.0, 79.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sim = std::make_unique<SimBlock>();
        sim->Clear();
        CTakeOffPilot pilot;
        pilot.Initialise();
        sim->Set(ThrustLeverAngles[0], 79.9);
        sim->Set(ThrustLeverAngles[1], 79.9);
        if (c.tookOff) {
            // Its climb-out past the thrust reduction, the levers at CL, until the autopilot takes over.
            sim->Set(HeightAboveTerrain, 500.0);
            sim->Set(FmsAboveThrustReduction, uint8_t{1});
            pilot.SetMode(7);
            pilot.Step(sim.get(), kDt);
            ASSERT_TRUE(pilot.IsArmed());
        }
        sim->Set(AutopilotEngaged1, static_cast<uint8_t>(c.autopilot ? 1 : 0));
        sim->Set(HeightAboveTerrain, c.height);
        pilot.Step(sim.get(), kDt);
        pilot.Step(sim.get(), kDt);
        EXPECT_EQ(sim->Get(ThrustLeverAngles[0]), c.levers);
        EXPECT_EQ(sim->Get(ThrustLeverAngles[1]), c.levers);
        if (c.levers == 0.0) {
            EXPECT_FALSE(pilot.IsArmed());
            sim->Set(ThrustLeverAngles[0], 99.9);
            sim->Set(ThrustLeverAngles[1], 99.9);
            for (int step = 0; step < 60; ++step)
                pilot.Step(sim.get(), kDt);
            EXPECT_EQ(sim->Get(ThrustLeverAngles[0]), 99.9) << "once";
        }
    }
}

TEST_F(TakeOffPilotFixture, RotatesAtVrAndClimbsOutOnTheSrsOrderAboveV2)
{
    ReadyForTakeOff();
    if (HasFatalFailure())
        return;
    const ClimbOut c = FlyTakeOff();
    ASSERT_TRUE(c.reached1500) << "the climb-out reaches 1500 ft";
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
    // The rotation starts at VR, not before it and not long after it, and
    // brings the nose up at a normal rate, about 3 degrees a second.
    EXPECT_GE(c.rotationStartKnots, kVr - 1.0);
    EXPECT_LE(c.rotationStartKnots, kVr + 5.0);
    EXPECT_GT(c.rotationSeconds, 2.0);
    EXPECT_LT(c.rotationSeconds, 6.0);
    // Lift-off a few knots above VR.
    EXPECT_GE(c.liftOffKnots, kVr);
    EXPECT_LE(c.liftOffKnots, kVr + 15.0);
    // No pitch run-away: the attitude stays near the SRS order.
    EXPECT_LT(c.maxPitch, 20.0);
    // The speed stays at or above V2 (a few knots of margin) up to 1500 ft.
    EXPECT_GE(c.minKnotsAirborne, kV2 - 3.0);
}

} // namespace
