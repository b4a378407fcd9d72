// The autopilot flying a small fake aircraft in the vertical plane: the pitch order sets the angle of attack
// the short-period motion settles on, extra angle of attack curves the flight path, and thrust beyond the drag
// is a fixed acceleration while climb thrust is wanted, idle a fixed deceleration while idle is wanted (otherwise
// the speed is held, as the autothrust would). From level flight at FL100, an FCU altitude of FL120 in level
// change climbs, captures and holds it, and an open descent slows to a lower speed; just after lift-off, SRS
// holds V2 + 10 kt.
#include <algorithm>
#include <cmath>

#include "AutoflightFixture.h"
#include "foundation/Units.h"

namespace {

struct FakeAircraft {
    double altitude = 3048.0; // m
    double speed = 128.6;     // m/s, calibrated and true alike
    double pitch = 2.0;       // deg
    double pitchRate = 0.0;   // deg/s
    double path = 0.0;        // flight-path angle, deg
    double verticalAcceleration = 0.0;

    static constexpr double kTrimAlpha = 2.0;     // deg of angle of attack in level flight
    static constexpr double kTrimOrder = 2.0;     // the pitch order that holds it
    static constexpr double kAlphaPerOrder = 0.5; // deg of angle of attack per unit of pitch order
    static constexpr double kShortPeriod = 2.0;   // rad/s
    static constexpr double kDamping = 0.7;
    static constexpr double kPathLag = 1.5;           // s per degree of path change per degree of extra alpha
    static constexpr double kClimbAcceleration = 1.5; // m/s^2 of thrust beyond the drag in climb
    static constexpr double kIdleDeceleration = 0.6;  // m/s^2 of drag beyond the thrust at idle

    void Step(double pitchOrder, bool climbThrust, bool idleThrust, double speedTarget, double dt)
    {
        const double oldVs = VerticalSpeed();
        const double alphaDemand = kTrimAlpha + kAlphaPerOrder * (pitchOrder - kTrimOrder);
        const double alpha = pitch - path;
        const double pitchAcceleration =
            kShortPeriod * kShortPeriod * (alphaDemand - alpha) - 2.0 * kDamping * kShortPeriod * pitchRate;
        pitchRate += pitchAcceleration * dt;
        pitch += pitchRate * dt;
        path += (alpha - kTrimAlpha) / kPathLag * dt;
        double thrust = 0.2 * (speedTarget - speed);
        if (climbThrust)
            thrust = kClimbAcceleration;
        else if (idleThrust)
            thrust = -kIdleDeceleration;
        speed += (thrust - kStandardGravity * std::sin(path / kDegreesPerRadian)) * dt;
        altitude += VerticalSpeed() * dt;
        verticalAcceleration = (VerticalSpeed() - oldVs) / dt;
    }
    double VerticalSpeed() const { return speed * std::sin(path / kDegreesPerRadian); }
};

// The fake aircraft on the rig: its state sensed on the buses, flown by the autopilot's order once engaged.
class FakeAircraftRig : public AfcsFixture {
public:
    // The aircraft's state on the signal bus, as the air data and inertial units publish it.
    void Sense()
    {
        for (int unit = 1; unit <= 3; ++unit) {
            SetAirData(unit, 40, aircraft.altitude);
            SetAirData(unit, 41, aircraft.altitude);
            SetAirData(unit, 44, aircraft.speed);
            SetAirData(unit, 48, aircraft.speed);
        }
        SetInertial(19, aircraft.VerticalSpeed());
        SetInertial(21, aircraft.pitch);
        SetInertial(24, aircraft.pitchRate);
        SetInertial(15, aircraft.path);
        SetInertial(16, aircraft.verticalAcceleration / kStandardGravity);
    }
    void Fly(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5); ++i) {
            Sense();
            Step();
            const double order = sim->Get(AutopilotEngaged1) ? sim->Get(AutopilotOrders[0]) : FakeAircraft::kTrimOrder;
            aircraft.Step(order, sim->Get(ClimbThrustWanted) != 0, sim->Get(IdleThrustWanted) != 0,
                          Selection().speedKnotsOrMachX1000 * kMetresPerSecondPerKnot, kDt);
        }
    }
    double Feet() const { return aircraft.altitude * kFeetPerMetre; }
    double Knots() const { return aircraft.speed / kMetresPerSecondPerKnot; }

    FakeAircraft aircraft;
};

class ClosedLoop : public FakeAircraftRig {
public:
    ClosedLoop()
    {
        SetOnGround(false);
        SetRadioAltitude(3000.0);
        sim->Set(PfdVmax1, 180.0f);
        sim->Set(PfdVls1, 60.0f);
        Selection().altitudeHundredsOfFeet = 100;
        Selection().speedKnotsOrMachX1000 = 250;
        Selection().speedEvent = 2; // selected speed
        Sense();
        Step();
        Selection().speedEvent = 0;
        Fly(6.0); // the autopilot engages 5 s after lift-off
        PressAp(0);
    }
};

// Just airborne in SRS with TOGA, V2 150 kt and the FCU speed left selected at 138 kt, 30 kt fast: the
// autopilot, engaged 5 s after lift-off, trades the excess for height and holds V2 + 10 kt.
class TakeOff : public FakeAircraftRig {
public:
    TakeOff()
    {
        EfisButtons(0).buttonPressed[5] = 1; // FD 1
        sim->Set(FmV2, 150.0 * kMetresPerSecondPerKnot);
        sim->Set(PfdVmax1, 180.0f);
        sim->Set(PfdVls1, 60.0f);
        Selection().altitudeHundredsOfFeet = 100;
        Selection().speedKnotsOrMachX1000 = 138;
        Selection().speedEvent = 2; // selected speed
        aircraft.altitude = 30.0;
        aircraft.speed = 180.0 * kMetresPerSecondPerKnot;
        Sense();
        Step(2);
        Selection().speedEvent = 0;
        sim->Set(ThrustLeverDetent1, int32_t{5});
        sim->Set(ThrustLeverDetent2, int32_t{5});
        Step(2);
        SetOnGround(false);
        SetRadioAltitude(100.0);
        Fly(6.0);
        PressAp(0);
    }
};

TEST_F(ClosedLoop, LevelChangeToFl120ClimbsCapturesAndHolds)
{
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
    ASSERT_EQ(sim->Get(ActivePitchMode), PM_VS);
    Fly(20.0);
    EXPECT_NEAR(Feet(), 10000.0, 50.0) << "V/S with an empty window levels off";

    Selection().altitudeHundredsOfFeet = 120;
    Step();
    Selection().altitudeEvent = 2; // pulled
    Fly(0.1);
    Selection().altitudeEvent = 0;
    ASSERT_EQ(sim->Get(ActivePitchMode), PM_LEVEL_CHANGE);
    EXPECT_EQ(sim->Get(ArmedPitchMode), PM_ALT_HOLD);
    EXPECT_EQ(sim->Get(ClimbThrustWanted), 1);

    bool sawCapture = false;
    double peak = 0.0;
    for (int t = 0; t < 300 && sim->Get(ActivePitchMode) != PM_ALT_HOLD; ++t) {
        Fly(1.0);
        sawCapture = sawCapture || sim->Get(ActivePitchMode) == PM_ALT_ACQUIRE;
        EXPECT_GT(aircraft.speed, 110.0);
    }
    EXPECT_TRUE(sawCapture);
    ASSERT_EQ(sim->Get(ActivePitchMode), PM_ALT_HOLD);
    for (int t = 0; t < 60; ++t) {
        Fly(1.0);
        peak = std::max(peak, std::fabs(Feet() - 12000.0));
    }
    EXPECT_LT(peak, 50.0);
    EXPECT_EQ(sim->Get(ActivePitchMode), PM_ALT_HOLD);
    EXPECT_STREQ(sim->Record(FmaColumn2Captain).text, "ALT");
}

// An open descent at idle with the speed selected 40 kt lower: the law trades the descent rate for the
// deceleration and never lets the speed run on above where it was.
TEST_F(ClosedLoop, OpenDescentAtIdleSlowsToALowerSpeedTarget)
{
    Fly(20.0);
    Selection().altitudeHundredsOfFeet = 20;
    Step();
    Selection().altitudeEvent = 2; // pulled
    Fly(0.1);
    Selection().altitudeEvent = 0;
    ASSERT_EQ(sim->Get(ActivePitchMode), PM_LEVEL_CHANGE);
    ASSERT_EQ(sim->Get(IdleThrustWanted), 1);
    Fly(30.0);
    ASSERT_NEAR(Knots(), 250.0, 3.0);
    ASSERT_LT(aircraft.VerticalSpeed(), -5.0);

    Selection().speedKnotsOrMachX1000 = 210;
    const double start = Knots();
    double fastest = start;
    for (int t = 0; t < 120; ++t) {
        Fly(1.0);
        fastest = std::max(fastest, Knots());
        ASSERT_LT(aircraft.VerticalSpeed(), 0.0) << "second " << t;
    }
    EXPECT_LT(fastest, start + 1.0);
    EXPECT_NEAR(Knots(), 210.0, 3.0);
    EXPECT_EQ(sim->Get(ActivePitchMode), PM_LEVEL_CHANGE);
    EXPECT_STREQ(sim->Record(FmaColumn2Captain).text, "OP DES");
}

TEST_F(TakeOff, SrsHoldsV2PlusTenKnotsAboveASlowerSelectedSpeed)
{
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
    ASSERT_EQ(sim->Get(ActivePitchMode), PM_TAKE_OFF);
    EXPECT_EQ(sim->Get(ClimbThrustWanted), 1);
    double slowest = Knots();
    for (int t = 0; t < 90; ++t) {
        Fly(1.0);
        slowest = std::min(slowest, Knots());
    }
    EXPECT_EQ(sim->Get(ActivePitchMode), PM_TAKE_OFF);
    EXPECT_GT(slowest, 150.0) << "never below V2";
    EXPECT_NEAR(Knots(), 160.0, 3.0);
    EXPECT_GT(aircraft.VerticalSpeed(), 5.0);
}

} // namespace
