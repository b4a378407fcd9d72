// Jacks and surfaces: pressure thresholds, channel modes, reversal and droop.
#include <gtest/gtest.h>

#include "flightcontrols/FlightControlSystemOut.h"
#include "flightcontrols/ServoJack.h"

namespace {

// Two jacks on one surface, each with one engaged channel, as a table row sets them.
struct JackCase {
    const char* name;
    // Supply pressure of each jack, chosen around the steps in the jack and surface logic: 10 for
    // an engaged channel in mode 5, 90 for modes 6 and 7, and 100, where droop has vanished.
    double pressure1, pressure2;
    int mode1, mode2;
    bool reversed1;
    bool failed1;
    double tas;         // m/s
    double command;     // the surface's common order, deg
    double expected;    // surface position, deg
    // Checked apart from the position because the two can differ: at a pressure of 90 in mode 6 or
    // 7 the surface follows the common order of 2.0 and still counts as unpowered.
    bool poweredExpect; // surface powered
};

// The droop rows fit -20 * (1 - mean pressure / 100) at zero airspeed. With 89.9 and 0 the mean is
// 44.95, so the surface hangs at -20 * 0.5505 = -11.01; with 5 and 5 it hangs at -19. A failed
// jack drops out of the mean, which is why 0 and 50 with the first one failed give -10 and not
// -15. Airspeed lifts the surface towards 0, reached at 20 m/s.
const JackCase kJackCases[] = {
    // name                         p1     p2     m1 m2 rev    fail   tas  cmd   pos    powered
    {"first engaged follows channel", 3000, 3000, 5, 5, false, false, 0, 2.0, 7.0, true},
    {"second engaged when first off", 3000, 3000, 8, 5, false, false, 0, 2.0, -3.0, true},
    {"pressure below 10: not active", 5, 5, 5, 5, false, false, 0, 2.0, -19.0, false},
    {"mode 6 at 90 follows common order", 90, 0, 6, 8, false, false, 0, 2.0, 2.0, false},
    {"mode 7 at 90 follows common order", 90, 0, 7, 8, false, false, 0, 2.0, 2.0, false},
    {"mode 7 at 89.9 not active", 89.9, 0, 7, 8, false, false, 0, 2.0, -11.01, false},
    {"mode 8 above 100 held at 0", 3000, 3000, 8, 8, false, false, 0, 2.0, 0.0, false},
    {"reversed negates common order", 3000, 0, 7, 8, true, false, 0, 2.0, -2.0, true},
    {"reversed keeps engaged command", 3000, 0, 5, 8, true, false, 0, 2.0, 7.0, true},
    {"droop without pressure", 0, 0, 5, 5, false, false, 0, 2.0, -20.0, false},
    {"droop at mean pressure 50", 50, 50, 8, 8, false, false, 0, 2.0, -10.0, false},
    {"droop trails at 8 m/s", 0, 0, 5, 5, false, false, 8, 2.0, -12.0, false},
    {"no droop at 20 m/s", 0, 0, 5, 5, false, false, 20, 2.0, 0.0, false},
    {"one failed jack: other's pressure", 0, 50, 5, 8, false, true, 0, 2.0, -10.0, false},
};

class JackTable : public ::testing::TestWithParam<JackCase> {};

TEST_P(JackTable, SurfacePosition)
{
    const JackCase& c = GetParam();
    ServoChannelRecord ch1, ch2;
    // The channel commands 7.0 and -3.0 and the common order 2.0 all differ, so the resulting
    // position tells which source moved the surface.
    ch1.command = 7.0;
    ch1.servoMode = c.mode1;
    ch2.command = -3.0;
    ch2.servoMode = c.mode2;
    // The jacks are given the addresses of these pressures and of the records above, so all of
    // them are declared before the jacks and outlive them.
    double p1 = c.pressure1, p2 = c.pressure2;
    ServoJack j1, j2;
    j1.Configure({1, 0, &ch1, nullptr, &p1, 'G'});
    j2.Configure({2, 0, &ch2, nullptr, &p2, 'B'});
    j1.SetReversed(c.reversed1);
    j1.SetFailed(c.failed1);
    CControlSurface s;
    // The lower limit of -24 lies beyond the full droop of -20, so no droop row is cut off by the
    // travel limit.
    s.Configure(&j1, &j2, 25.0, -24.0);
    // Both jacks are updated before the surface, whose position is derived from what they hold
    // after their own step.
    j1.Update(c.command);
    j2.Update(c.command);
    s.Update(c.tas);
    EXPECT_NEAR(s.GetPosition(), c.expected, 1e-9);
    EXPECT_EQ(s.IsPowered(), c.poweredExpect);
}

INSTANTIATE_TEST_SUITE_P(Jacks, JackTable, ::testing::ValuesIn(kJackCases));

TEST(ServoJack, BelowTenReturnsTheNegatedCommandWithoutTakingTheChannel)
{
    ServoChannelRecord ch;
    ch.command = 7.0;
    ch.servoMode = 5;
    double p = 9.0;
    ServoJack j;
    j.Configure({1, 2, &ch, nullptr, &p, 'Y'});
    // Reversal changes the sign of the common order, so 3.0 comes back as -3.0. The channel's 7.0
    // stays unused although its mode is 5, since a pressure of 9 is under the threshold of 10.
    j.SetReversed(true);
    EXPECT_DOUBLE_EQ(j.Update(3.0), -3.0);
    EXPECT_FALSE(j.IsActive());
    EXPECT_EQ(j.GetChannelMode(0), 0); // modes are recorded only with pressure
}

TEST(ServoJack, DroopGainAndTravelLimitTheHangingSurface)
{
    CControlSurface s;
    s.Configure(nullptr, nullptr, 35.0, 0.0);
    // Half the gain halves the hang from -20 to -10. Without it the second surface would stop at
    // its limit of -17 and the gain could not be seen.
    s.SetDroopGain(0.5);
    s.Update(0.0);
    EXPECT_DOUBLE_EQ(s.GetPosition(), 0.0); // a spoiler cannot hang below 0

    CControlSurface e;
    e.Configure(nullptr, nullptr, 30.0, -17.0);
    e.SetDroopGain(0.5);
    e.Update(0.0);
    EXPECT_DOUBLE_EQ(e.GetPosition(), -10.0);
}

TEST(ServoJack, RateLimitingFollowsTheEngagedChannelFromZero)
{
    ServoChannelRecord ch;
    ch.command = 10.0;
    ch.servoMode = 5;
    double p = 3000.0;
    ServoJack j;
    j.Configure({1, 0, &ch, nullptr, &p, 'G'});
    // 10 deg/s over a step of 0.1 s allows 1 deg per update. The jack starts from 0, so the
    // channel's 10.0 is approached as 1.0, then 2.0.
    j.SetRateLimit(10.0, -10.0, 0.1);
    EXPECT_DOUBLE_EQ(j.Update(0.0), 1.0);
    EXPECT_DOUBLE_EQ(j.Update(0.0), 2.0);
}

TEST(ServoJack, IndexOutsideTheTwoChannels)
{
    ServoJack j;
    EXPECT_EQ(j.GetControllerId(2), -1);
    // An index out of range gives a fixed value instead of a read past the two channels: -1 for
    // the controller and 10 for the mode.
    EXPECT_EQ(j.GetChannelMode(-1), 10);
    EXPECT_TRUE(j.IsOff());               // never configured
    EXPECT_DOUBLE_EQ(j.Update(4.0), 4.0); // no pressure source: returned as given
}

struct LimitCase {
    int type;
    double spoiler3Upper;
    double stabUpper, stabLower;
    double rudderUpper;
    double travelLimitMin;
};

TEST(SurfaceLimits, ByAircraftType)
{
    // Type 11 is the one with its own numbers; 10, 12 and 13 share a set. The elevator and aileron
    // lower limits are the same for all four.
    const LimitCase cases[] = {
        {10, 35, 4.5, -10, 25, 3.4},
        {11, 7, 3.5, -6, 20, 2.9},
        {12, 35, 4.5, -10, 25, 3.4},
        {13, 35, 4.5, -10, 25, 3.4},
    };
    for (const LimitCase& c : cases) {
        SurfaceLimits l{};
        SetSurfaceLimitsForType(l, c.type);
        EXPECT_DOUBLE_EQ(l.spoilerUpperLower[2][0], c.spoiler3Upper) << c.type;
        EXPECT_DOUBLE_EQ(l.stabiliserUpper, c.stabUpper) << c.type;
        EXPECT_DOUBLE_EQ(l.stabiliserLower, c.stabLower) << c.type;
        EXPECT_DOUBLE_EQ(l.rudderUpper, c.rudderUpper) << c.type;
        EXPECT_DOUBLE_EQ(l.rudderLower, -c.rudderUpper) << c.type;
        EXPECT_DOUBLE_EQ(l.rudderTravelLimitMin, c.travelLimitMin) << c.type;
        EXPECT_DOUBLE_EQ(l.elevatorLower, -17) << c.type;
        EXPECT_DOUBLE_EQ(l.aileronLower, -24) << c.type;
    }
}

TEST(SurfaceLimits, UnknownTypeKeepsLimitsButZeroesSpoilerLowerTravel)
{
    SurfaceLimits l{};
    SetSurfaceLimitsForType(l, 11);
    for (auto& s : l.spoilerUpperLower)
        s[1] = -5.0;
    // The limits were filled for type 11 and the lower travels then overwritten with -5. Type 9 is
    // unknown, so the 7.0 and 3.5 of type 11 survive, while the -5 values must return to 0.
    SetSurfaceLimitsForType(l, 9);
    EXPECT_DOUBLE_EQ(l.spoilerUpperLower[2][0], 7.0);
    EXPECT_DOUBLE_EQ(l.stabiliserUpper, 3.5);
    for (auto& s : l.spoilerUpperLower)
        EXPECT_DOUBLE_EQ(s[1], 0.0);
}

} // namespace
