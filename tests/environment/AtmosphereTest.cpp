/*
 * Checks the standalone atmosphere model against published figures, then against itself by running
 * conversions forwards and back. Altitudes are in metres, speeds in m/s, pressures in pascals and
 * temperatures in kelvin, so the cases quoted in knots and feet are scaled on the way in and out.
 * Many calls answer input they cannot use with exactly -1.0, which is why those checks use exact
 * equality. The later tests cover state held by the object: the reference sea level, the sea-level
 * settings and the last computed air-data record.
 */
#include "environment/Atmosphere.h"

#include <bit>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "foundation/Units.h"

namespace {

// Independent reference values: standard ISA tables and pitot relations
// evaluated with the textbook constants (g0 = 9.80665, R = 287.053).
struct IsaCase {
    // Metres, kelvin and pascals; pTol is the pressure tolerance of that row, also in pascals.
    double h;
    double T;
    double p;
    double pTol;
};

TEST(CAtmosphereTest, IsaTemperatureAndPressureMatchStandardTables)
{
    CAtmosphere atm;
    // The rows cover both layers and a point below sea level. Temperature falls 6.5 K per
    // kilometre, so 5000 m gives 288.15 - 32.5 = 255.65, and from 11000 m it holds at 216.65.
    const IsaCase cases[] = {
        {0.0, 288.15, 101325.0, 0.01},    {1000.0, 281.65, 89874.6, 3.0},  {5000.0, 255.65, 54019.9, 5.0},
        {11000.0, 216.65, 22632.0, 1.0},  {15000.0, 216.65, 12044.6, 1.0}, {20000.0, 216.65, 5474.9, 1.0},
        {-1000.0, 294.65, 113929.0, 5.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        EXPECT_NEAR(atm.IsaTemperature(c.h), c.T, 1e-9);
        EXPECT_NEAR(atm.IsaPressure(c.h), c.p, c.pTol);
    }
}

// The two pressure formulas do not meet exactly. At 11000 m the upper one gives 22631.7 Pa, while
// a millimetre lower the other gives about 22632.2, so the exact checks pin which branch owns the
// boundary in both directions.
TEST(CAtmosphereTest, TropopauseUsesStratosphereBranchAndPressureAltitudeInverts)
{
    CAtmosphere atm;
    EXPECT_DOUBLE_EQ(atm.IsaPressure(11000.0), 22631.7);
    EXPECT_NEAR(atm.IsaPressure(10999.999), 22632.2, 0.1);
    EXPECT_DOUBLE_EQ(atm.AltitudeFromPressure(22631.7), 11000.0);
    EXPECT_NEAR(atm.AltitudeFromPressure(101325.0), 0.0, 1e-9);
    // Zero and negative pressures have no altitude and return the -1.0 marker.
    EXPECT_EQ(atm.AltitudeFromPressure(0.0), -1.0);
    EXPECT_EQ(atm.AltitudeFromPressure(-5.0), -1.0);
    for (double h : {-500.0, 0.0, 3048.0, 9000.0, 12000.0, 18000.0})
        EXPECT_NEAR(atm.AltitudeFromPressure(atm.IsaPressure(h)), h, 1e-6) << h;
}

TEST(CAtmosphereTest, SpeedConversionsMatchIndependentFigures)
{
    CAtmosphere atm;
    // 250 kt CAS at FL100 is about 288 kt TAS.
    EXPECT_NEAR(atm.CasToTas(250.0 * kMetresPerSecondPerKnot, 10000.0 * kMetresPerFoot) / kMetresPerSecondPerKnot,
                288.7, 1.0);
    // 300 kt CAS at FL300 is about 466 kt TAS.
    EXPECT_NEAR(atm.CasToTas(300.0 * kMetresPerSecondPerKnot, 30000.0 * kMetresPerFoot) / kMetresPerSecondPerKnot,
                465.9, 1.0);
    // Mach 0.78 at FL350: about 450 kt TAS and 264 kt CAS.
    EXPECT_NEAR(atm.MachToTas(0.78, 35000.0 * kMetresPerFoot) / kMetresPerSecondPerKnot, 449.6, 0.5);
    EXPECT_NEAR(atm.MachToCas(0.78, 35000.0 * kMetresPerFoot) / kMetresPerSecondPerKnot, 264.4, 1.0);
    // 10668 m is 35000 ft, so this inverts the Mach case above.
    EXPECT_NEAR(atm.TasToMach(atm.MachToTas(0.78, 10668.0), 10668.0), 0.78, 1e-12);
    // At sea level CAS and TAS agree.
    EXPECT_NEAR(atm.CasToTas(100.0, 0.0), 100.0, 0.05);
    // Subsonic round trips in both layers (above Mach 1 the reverse uses the
    // subsonic relation by design, so only subsonic speeds invert exactly).
    for (double h : {0.0, 3048.0, 7620.0, 11000.0, 12500.0}) {
        for (double cas : {60.0, 128.6, 180.0}) {
            SCOPED_TRACE(h);
            const double tas = atm.CasToTas(cas, h);
            // Skips pairs that come out near or above Mach 1. For example, 180 m/s CAS at 12500 m
            // is about Mach 1.1, while at 7620 m it is about Mach 0.83 and is checked.
            if (atm.TasToMach(tas, h) < 0.95) {
                EXPECT_NEAR(atm.ConvertSpeed(tas, h), cas, 1e-6) << cas;
            }
        }
    }
}

// One atmosphere asked a run of conversions, repeats among them, answers
// each to the bit as an atmosphere asked it alone; after the reference sea
// level moves, it answers for the new one.
TEST(CAtmosphereTest, RepeatedConversionsAnswerAsFreshOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Neighbouring rows repeat a pair exactly or change just one argument, so an answer carried
    // over from the previous call would show. The last row returns to the first pair after others
    // have come between.
    const double asks[][2] = {{150.0, 3000.0}, {150.0, 3000.0}, {150.0, 3000.5},  {151.0, 3000.5},  {0.0, 0.0},
                              {-0.0, 0.0},     {0.0, -0.0},     {120.0, 12000.0}, {120.0, 12000.0}, {nan, 500.0},
                              {nan, 500.0},    {80.0, nan},     {150.0, 3000.0}};
    // Comparing bits lets a NaN match itself and keeps 0.0 and -0.0 apart, neither of which == on
    // doubles would do.
    auto bits = [](double v) { return std::bit_cast<uint64_t>(v); };
    CAtmosphere kept;
    for (const auto& a : asks) {
        // Built anew for each row, so its answers cannot depend on earlier rows.
        const CAtmosphere fresh;
        EXPECT_EQ(bits(kept.ConvertSpeed(a[0], a[1])), bits(fresh.ConvertSpeed(a[0], a[1]))) << a[0] << " " << a[1];
        // Dividing by 300 turns the speed into a plausible Mach number, 150 giving 0.5.
        EXPECT_EQ(bits(kept.MachToCas(a[0] / 300.0, a[1])), bits(fresh.MachToCas(a[0] / 300.0, a[1])))
            << a[0] << " " << a[1];
    }
    const double before = kept.ConvertSpeed(150.0, 3000.0);
    kept.SetReferenceSeaLevel(99000.0, 278.15);
    CAtmosphere moved;
    moved.SetReferenceSeaLevel(99000.0, 278.15);
    EXPECT_EQ(bits(kept.ConvertSpeed(150.0, 3000.0)), bits(moved.ConvertSpeed(150.0, 3000.0)));
    // Proves that the new sea level changes the result; without this, the equality above would
    // also hold if the setting had no effect.
    EXPECT_NE(kept.ConvertSpeed(150.0, 3000.0), before);
}

// Zero speed is not treated alike everywhere: the conversions towards CAS return -1.0, while
// CasToTas returns a plain 0.0.
TEST(CAtmosphereTest, ZeroAndInvalidInputs)
{
    CAtmosphere atm;
    EXPECT_EQ(atm.ConvertSpeed(0.0, 3000.0), -1.0);
    EXPECT_EQ(atm.MachToCas(0.0, 3000.0), -1.0);
    EXPECT_EQ(atm.CasToTas(0.0, 3000.0), 0.0);
    EXPECT_EQ(atm.SpeedOfSound(0.0), -1.0);
    EXPECT_EQ(atm.Density(-1.0, 100.0), -1.0);
    EXPECT_EQ(atm.CasFromImpactPressure(-1.0), -1.0);
    EXPECT_EQ(atm.MachFromPressures(0.0, 10.0), -1.0);
    // A zero second pressure with a positive first one is a valid Mach 0, not an error.
    EXPECT_EQ(atm.MachFromPressures(1000.0, 0.0), 0.0);
    EXPECT_EQ(atm.TotalTemperature(0.0, 0.5, 1.0), -1.0);
    EXPECT_EQ(atm.StaticTemperature(0.0, 0.5), -1.0);
}

TEST(CAtmosphereTest, SupersonicBranch)
{
    CAtmosphere atm;
    // At Mach 1 the ratio is 1.2^3.5 - 1 = 0.8929, and 0.8929 times 101325 gives about 90476 Pa.
    EXPECT_NEAR(atm.SupersonicImpactPressure(1.0, 101325.0), 90476.0, 10.0);
    // A CAS above a0 takes the Rayleigh relation and the iteration back.
    const double tas = atm.CasToTas(400.0, 0.0);
    EXPECT_NEAR(tas, 400.0, 400.0 * 0.01);
    // 300 m/s is below the sea-level speed of sound, yet in the thin air at 12000 m the same CAS
    // means a true speed above Mach 1.
    const double tasHigh = atm.CasToTas(300.0, 12000.0);
    EXPECT_GT(tasHigh / atm.SpeedOfSound(atm.IsaTemperature(12000.0)), 1.0);
}

TEST(CAtmosphereTest, AirDataAndSeaLevelSettings)
{
    CAtmosphere atm;
    AirDataRecord r{};
    // Copied before any other call, so this is the record the constructor leaves: standard sea
    // level at rest.
    atm.CopyAirData(&r);
    EXPECT_DOUBLE_EQ(r.StaticPressure, 101325.0);
    EXPECT_DOUBLE_EQ(r.StaticTemperature, 288.15);
    EXPECT_NEAR(r.StaticTemperatureC, 15.0, 1e-9);
    EXPECT_NEAR(r.Density, 1.22501, 1e-5);
    EXPECT_NEAR(r.SpeedOfSound, 340.29, 0.01);
    EXPECT_EQ(r.CalibratedAirspeed, 0.0);

    // Both inputs are limited: 20000 m is taken as 15000 and a negative speed as 0. The next call
    // shows the upper speed limit, 800 taken as 700.
    atm.GetAirData(20000.0, -10.0, &r);
    EXPECT_NEAR(r.PressureAltitude, 15000.0, 1e-6);
    EXPECT_EQ(r.TrueAirspeed, 0.0);
    EXPECT_EQ(r.CalibratedAirspeed, 0.0);
    atm.GetAirData(0.0, 800.0, &r);
    EXPECT_EQ(r.TrueAirspeed, 700.0);
    EXPECT_GT(r.Mach, 1.0);

    // Both values lie above their upper limits and are stored as 105000 Pa and 313.15 K.
    atm.SetSeaLevelConditions(110000.0, 320.0);
    EXPECT_EQ(atm.GetSeaLevelPressure(), 105000.0);
    EXPECT_EQ(atm.GetSeaLevelTemperature(), 313.15);
    atm.SetSeaLevelConditions(102325.0, 288.15);
    atm.GetAirData(0.0, 100.0, &r);
    // Sea-level pressure is 1000 Pa above standard. At roughly 12 Pa per metre, that puts the
    // pressure altitude about 83 m below zero.
    EXPECT_NEAR(r.PressureAltitude, -83.0, 1.5);
    // The internal record stays the standard one.
    AirDataRecord std{};
    atm.CopyAirData(&std);
    EXPECT_DOUBLE_EQ(std.StaticPressure, 101325.0);
}

// Works backwards from a known flight state: static, impact and total values are derived from 150
// m/s at 3048 m, and the air-data computation must recover that state from them.
TEST(CAtmosphereTest, AdcDataFromMeasuredPressures)
{
    CAtmosphere atm;
    const double h = 3048.0;
    const double ps = atm.IsaPressure(h);
    const double tas = 150.0;
    const double qc = atm.ImpactPressure(tas, ps, atm.Density(atm.IsaTemperature(h), ps));
    const double mach = tas / atm.SpeedOfSound(atm.IsaTemperature(h));
    const double tat = atm.TotalTemperature(atm.IsaTemperature(h), mach, 1.0);
    atm.ComputeAdcData(ps, ps + qc, tat);
    AdcDataRecord adc{};
    atm.GetAdcData(&adc);
    EXPECT_NEAR(adc.PressureAltitude, h, 1e-6);
    EXPECT_NEAR(adc.TrueAirspeed, tas, 1e-6);
    EXPECT_NEAR(adc.Mach, mach, 1e-3);
    EXPECT_NEAR(adc.StaticTemperature, atm.IsaTemperature(h), 0.2);
    // The CAS found from pressures must agree with the one converted from TAS and altitude, which
    // ties the two paths together.
    EXPECT_NEAR(adc.CalibratedAirspeed, atm.ConvertSpeed(tas, h), 1e-6);
    EXPECT_EQ(adc.Reserved0, 0.0);
    // No impact pressure: CAS reads -1.
    atm.ComputeAdcData(ps, ps - 10.0, 288.0);
    atm.GetAdcData(&adc);
    EXPECT_EQ(adc.CalibratedAirspeed, -1.0);
}
} // namespace
