// The table sets at the values of their data: band choice and blending and end clamping.
#include <gtest/gtest.h>

#include "foundation/Units.h"
#include "performance_tables/PerformanceTables.h"

namespace {

TEST(PerformanceTablesTest, CharacteristicSpeedsOfTheTables)
{
    // Both table sets are built first because the initialisers of cases call them; by the time the
    // loop runs, every actual value is already computed and only the comparison is left.
    CA320PerformanceTables a320;
    CA330PerformanceTables wideBody;
    // Most rows hold speeds, but the optimum level rows hold flight levels and the descent rows
    // Mach numbers. The optimum level calls take a tenth of the cost index named in the label:
    // 50.0 stands for 500 and 5.0 for 50.
    struct Case {
        const char* what;
        double actual;
        double expected; // kt
    } cases[] = {
        {"A320 F speed with the flag at 60 t", a320.GetFSpeed(true, 60000.0), 158.0},
        {"A320 F speed without the flag at 60 t", a320.GetFSpeed(false, 60000.0), 143.0},
        {"A320 S speed halfway 70-80 t", a320.SSpeed(75000.0), 205.5},
        {"A320 F speed below the axis", a320.GetFSpeed(false, 20000.0), 117.0},
        {"wide-body green dot at 300 t holds the 250 t value", wideBody.GetGreenDotSpeed(300000.0), 225.0},
        {"wide-body F speed at 80 t", wideBody.GetFSpeed(80000.0), 150.0},
        {"wide-body optimum level at 150 t, cost index 500", wideBody.OptimumFlightLevel(150000.0, 50.0), 345.0},
        {"wide-body optimum level at 150 t, cost index 50", wideBody.OptimumFlightLevel(150000.0, 5.0), 284.0},
        {"wide-body descent Mach at 40 t, 45,000 ft", wideBody.DescentMach(40000.0, 45000.0), 0.69},
        {"A320 descent Mach at 90 t, 25,000 ft", a320.DescentMach(90000.0, 25000.0), 0.73},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 1e-9) << c.what;
}

TEST(PerformanceTablesTest, ClimbAndDescentRatesAtTheMeasuredRows)
{
    // The rows below sit on measured points or past the ends of an axis, so each expected rate is
    // a plain table value with no blending to work out.
    CA330PerformanceTables wideBody;
    CA320PerformanceTables a320;
    struct Case {
        const char* what;
        // A reference to the common base lets one array drive both aircraft types through the same
        // calls.
        CPerformanceTableSet& set;
        bool climb;
        // Filled in the order altitude in metres, true airspeed in m/s, mass in kg, factor. Rows
        // written in feet and knots must convert, or they land in the wrong band.
        RateRecord record;
        // The factor is already included here: the last row expects 1500 x 0.95 = 1425 ft/min.
        double expectedFpm;
    } cases[] = {
        {"wide-body climb 200 kt, 40 t, sea level",
         wideBody,
         true,
         {0.0, 200 * kMetresPerSecondPerKnot, 40000.0, 1.0},
         6000.0},
        {"below the lowest band reads it alone",
         wideBody,
         true,
         {0.0, 180 * kMetresPerSecondPerKnot, 40000.0, 1.0},
         6000.0},
        {"wide-body climb 450 kt, 100 t, sea level",
         wideBody,
         true,
         {0.0, 450 * kMetresPerSecondPerKnot, 100000.0, 1.0},
         9000.0},
        {"above the highest band reads it alone",
         wideBody,
         true,
         {0.0, 475 * kMetresPerSecondPerKnot, 100000.0, 1.0},
         9000.0},
        {"300 t holds the 250 t column", wideBody, true, {0.0, 450 * kMetresPerSecondPerKnot, 300000.0, 1.0}, 3500.0},
        {"45,000 ft holds the 40,000 ft row",
         wideBody,
         true,
         {45000 * kMetresPerFoot, 450 * kMetresPerSecondPerKnot, 80000.0, 1.0},
         1800.0},
        {"wide-body descent 200 kt, 40,000 ft, 150 t",
         wideBody,
         false,
         {40000 * kMetresPerFoot, 200 * kMetresPerSecondPerKnot, 150000.0, 1.0},
         2200.0},
        {"A320 climb 250 kt, 50 t, sea level", a320, true, {0.0, 250 * kMetresPerSecondPerKnot, 50000.0, 1.0}, 6000.0},
        {"A320 climb 180 kt reads the 250 kt table",
         a320,
         true,
         {40000 * kMetresPerFoot, 180 * kMetresPerSecondPerKnot, 40000.0, 1.0},
         1000.0},
        {"A320 descent 200 kt, 90 t, 40,000 ft",
         a320,
         false,
         {40000 * kMetresPerFoot, 200 * kMetresPerSecondPerKnot, 90000.0, 1.0},
         3400.0},
        {"the factor scales the rate", a320, false, {0.0, 200 * kMetresPerSecondPerKnot, 60000.0, 0.95}, 1500.0 * 0.95},
    };
    for (Case& c : cases) {
        const double rate = c.climb ? c.set.GetClimbRate(c.record) : c.set.GetDescentRate(c.record);
        // The rates come back in m/s, so the expected ft/min is converted before comparing: 6000
        // ft/min is 30.48 m/s.
        EXPECT_NEAR(rate, c.expectedFpm * kMetresPerSecondPerFootPerMinute, 1e-6) << c.what;
    }
}

TEST(PerformanceTablesTest, SpeedsBetweenBandsBlendTheNeighbouringTables)
{
    // Expected values are blended from the same tables at the band speeds, so this test checks the
    // weights between bands and keeps passing when the table data changes. Altitude and mass stay
    // fixed within each lambda, leaving speed as the only variable.
    CA330PerformanceTables wideBody;
    CA320PerformanceTables a320;
    auto climb = [&](CPerformanceTableSet& set, double knots) {
        return set.GetClimbRate({6000.0, knots * kMetresPerSecondPerKnot, 130000.0, 1.0});
    };
    auto descent = [&](CPerformanceTableSet& set, double knots) {
        return set.GetDescentRate({6000.0, knots * kMetresPerSecondPerKnot, 65000.0, 1.0});
    };
    EXPECT_NEAR(climb(wideBody, 225.0), (climb(wideBody, 200.0) + climb(wideBody, 250.0)) / 2.0, 1e-9);
    // The A320 climb bands are 100 kt apart, its descent bands 50 kt then 100 kt.
    EXPECT_NEAR(climb(a320, 275.0), 0.75 * climb(a320, 250.0) + 0.25 * climb(a320, 350.0), 1e-9);
    // 225 kt is halfway through the 50 kt wide band from 200 to 250, and 300 kt halfway through
    // the 100 kt wide one from 250 to 350, so both give equal weights.
    EXPECT_NEAR(descent(a320, 225.0), (descent(a320, 200.0) + descent(a320, 250.0)) / 2.0, 1e-9);
    EXPECT_NEAR(descent(a320, 300.0), (descent(a320, 250.0) + descent(a320, 350.0)) / 2.0, 1e-9);
    // Past the last band the rate is held, not extrapolated.
    EXPECT_NEAR(descent(a320, 400.0), descent(a320, 350.0), 1e-9);
}

TEST(PerformanceTablesTest, A320IdleDescentAtTheManagedSpeedsIsAboutThreeNmPerThousandFeet)
{
    // The descent walk reads the table at the true airspeed with its 0.95
    // factor; at the managed descent's 250-300 kt CAS an A320 at idle comes
    // down about 300-400 ft per NM. A steeper table puts the path below what
    // the aircraft can fly, and it runs high all the way down.
    CA320PerformanceTables a320;
    struct Case {
        double feet;
        double tasKnots; // about 300 kt CAS, 250 kt below 10,000 ft
    } cases[] = {{5000.0, 270.0}, {12000.0, 360.0}, {17500.0, 400.0}, {22500.0, 430.0}, {27000.0, 450.0}};
    for (const Case& c : cases) {
        // Dividing by the conversion constant turns the m/s result back into ft/min.
        const double fpm =
            a320.GetDescentRate({c.feet * kMetresPerFoot, c.tasKnots * kMetresPerSecondPerKnot, 55000.0, 0.95}) /
            kMetresPerSecondPerFootPerMinute;
        // Knots over 60 is NM per minute: at 270 kt that is 4.5, so the limits of 280 and 420 ft
        // per NM allow about 1260 to 1890 ft/min.
        const double feetPerNm = fpm / (c.tasKnots / 60.0);
        EXPECT_GT(feetPerNm, 280.0) << c.feet << " ft, " << c.tasKnots << " kt TAS";
        EXPECT_LT(feetPerNm, 420.0) << c.feet << " ft, " << c.tasKnots << " kt TAS";
    }
}

TEST(PerformanceTablesTest, CruiseFuelFlowByWeightBand)
{
    CA330PerformanceTables wideBody;
    CA320PerformanceTables a320;
    const double h = 29000 * kMetresPerFoot;
    // Both engines in kg/s: table value x 2 / 3600, the wide body x 1.05.
    EXPECT_NEAR(wideBody.GetFuelFlow(180000.0, h, 0.75), 2988.0 * 2 / 3600 * 1.05, 1e-9);
    // 170 t gives the 180 t value, while 190 t below gives the mean of two table values: (2988 +
    // 3312) / 2 = 3150, which makes 1.75 kg/s for two engines and 1.8375 with the 1.05 factor.
    EXPECT_NEAR(wideBody.GetFuelFlow(170000.0, h, 0.75), 2988.0 * 2 / 3600 * 1.05, 1e-9);
    EXPECT_NEAR(wideBody.GetFuelFlow(190000.0, h, 0.75), (2988.0 + 3312.0) / 2 * 2 / 3600 * 1.05, 1e-9);
    EXPECT_NEAR(wideBody.GetFuelFlow(260000.0, h, 0.90), 4055.0 * 2 / 3600 * 1.05, 1e-9);
    // The A320 flow has no 1.05 factor. Both calls expect 1400 per engine, about 0.778 kg/s in
    // total, although altitude and the last argument differ.
    EXPECT_NEAR(a320.GetFuelFlow(65000.0, 40000 * kMetresPerFoot, 0.80), 1400.0 * 2 / 3600, 1e-9);
    EXPECT_NEAR(a320.GetFuelFlow(65000.0, 20000 * kMetresPerFoot, 0.30), 1400.0 * 2 / 3600, 1e-9);
}

} // namespace
