// Stall, alpha and green-dot speeds of the A320 and the generic computers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "flightcontrols_shared/AlphaSpeeds.h"
#include "flightcontrols_shared/GenericFccAlphaSpeeds.h"
#include "flightcontrols_shared/GreenDot.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"

namespace {

TEST(ElacSecAlphaSpeeds, StallSpeedTable)
{
    struct Case {
        double highLift, weight, knots;
    };
    // The corner rows show that inputs beyond the table are held at its edge: 20000 kg gives the
    // same 88 kt as 30000 kg, and a high-lift value of 50 the same 130 kt as 40. The last row lies
    // between table points on both axes and needs interpolation.
    const Case cases[] = {
        {20, 60000, 110}, {40, 95000, 130}, {0, 30000, 88}, {0, 20000, 88}, {50, 90000, 130}, {12.5, 45000, 102.5},
    };
    const CElacSecAlphaSpeeds speeds;
    for (const Case& c : cases)
        EXPECT_NEAR(speeds.GetStallSpeed(c.highLift, c.weight), c.knots * kMetresPerSecondPerKnot, 1e-9)
            << c.highLift << " " << c.weight;
    // Repeats the first row as a plain number in m/s, so an error in the shared knot constant
    // cannot cancel out on both sides.
    EXPECT_NEAR(speeds.GetStallSpeed(20, 60000), 56.589, 1e-3);
}

TEST(ElacSecAlphaSpeeds, AltitudeAndSpeedBrakeCorrections)
{
    struct Case {
        double altitudeM;
        double leftSpoiler, rightSpoiler;
        double added; // m/s over the table value
    };
    // The spoiler row fits 0.2 m/s per unit of the mean deflection: (10 + 20) / 2 * 0.2 = 3. Both
    // spoilers have to be out for the term to count.
    const Case cases[] = {
        {0, 0, 0, 0},  {35000 * kMetresPerFoot, 0, 0, 29}, {15000 * kMetresPerFoot, 0, 0, 11.5}, {0, 10, 20, 3},
        {0, 10, 0, 0}, // one spoiler retracted: no speed-brake term
    };
    auto sim = std::make_unique<SimBlock>();
    const CElacSecAlphaSpeeds speeds;
    for (const Case& c : cases) {
        // Clearing the block removes the altitude and deflections of the row before, so each row
        // measures one correction.
        sim->Clear();
        sim->Record(AirData).PressureAltitude = c.altitudeM;
        (*sim)[SurfaceDeflections[3]] = c.leftSpoiler;
        (*sim)[SurfaceDeflections[4]] = c.rightSpoiler;
        // The difference from the plain table value at the same weight and high-lift setting
        // leaves just the correction.
        EXPECT_NEAR(speeds.ComputeStallSpeed(*sim, 20, 60000) - speeds.GetStallSpeed(20, 60000), c.added, 1e-6)
            << c.altitudeM;
    }
}

TEST(ElacSecAlphaSpeeds, HighLiftTermAndVlsFactor)
{
    struct Case {
        int aircraftType;
        double slat, flap;
        int configuration;
        double term, factor;
    };
    // The term is the larger of half the slat angle and the flap angle: slat 18 with flap 5 gives
    // 9, slat 14 with flap 6.8 gives 7. Type 11 holds a flap of 35 to its maximum of 25.
    // Configurations 1 and 6 give 0, and 6 does so even with everything extended. The VLS factor
    // goes from 1.13 at term 0 to 1.23, with 1.225 at term 7.
    const Case cases[] = {
        {13, 18, 5, 2, 9, 1.23},   {13, 0, 0, 1, 0, 1.13},   {13, 18, 0, 2, 9, 1.23},    {11, 27, 35, 4, 25, 1.23},
        {13, 27, 35, 4, 35, 1.23}, {13, 27, 35, 6, 0, 1.13}, {13, 14, 6.8, 3, 7, 1.225},
    };
    for (const Case& c : cases) {
        CElacSecAlphaSpeeds speeds;
        speeds.SetAircraftType(c.aircraftType);
        // Computing the term also stores the VLS factor, so this call has to come before the
        // record is read.
        EXPECT_NEAR(speeds.ComputeHighLiftTerm(c.slat, c.flap, c.configuration), c.term, 1e-12) << c.flap;
        AlphaSpeedRecord r;
        speeds.GetAlphaSpeeds(r);
        EXPECT_NEAR(r.vlsFactor, c.factor, 1e-12) << c.flap;
        EXPECT_EQ(r.computed, 1);
    }
}

TEST(ElacSecAlphaSpeeds, LawCodesFillTheirSpeeds)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    (*sim)[GrossWeight] = 60000.0;
    CElacSecAlphaSpeeds speeds;
    AlphaSpeedRecord r;
    speeds.GetAlphaSpeeds(r);
    // -1 marks a speed that no law has filled yet. Later updates leave the fields of other laws
    // untouched, so the record can mix speeds from different steps.
    EXPECT_EQ(r.vlsNormal, -1.0);
    EXPECT_EQ(r.stallWarning, -1.0);

    // Clean (configuration 1): term 0, factor 1.13, 130 kt at 60 t.
    const double stall = 130 * kMetresPerSecondPerKnot;
    // Law 2 fills the normal VLS, alpha protection and alpha max from the plain stall speed, which
    // is also the return value.
    EXPECT_NEAR(speeds.UpdateAlphaSpeeds(*sim, 2, 0, 0, 1), stall, 1e-9);
    speeds.GetAlphaSpeeds(r);
    EXPECT_NEAR(r.vlsNormal, stall * 1.13, 1e-9);
    EXPECT_NEAR(r.alphaProtection, stall * 1.1, 1e-9);
    EXPECT_NEAR(r.alphaMax, stall, 1e-9);
    EXPECT_EQ(r.stallWarning, -1.0); // kept
    EXPECT_EQ(r.vlsDirect, -1.0);

    // Law 1 works from the stall warning speed, 1.04 times the stall speed, and builds the direct
    // VLS and alpha protection on it. Protection is shared with law 2 and is overwritten here,
    // from stall * 1.1 to stall * 1.04 * 1.1.
    speeds.UpdateAlphaSpeeds(*sim, 1, 0, 0, 1);
    speeds.GetAlphaSpeeds(r);
    EXPECT_NEAR(r.stallWarning, stall * 1.04, 1e-9);
    EXPECT_NEAR(r.vlsDirect, stall * 1.04 * 1.13, 1e-9);
    EXPECT_NEAR(r.alphaProtection, stall * 1.04 * 1.1, 1e-9);
    EXPECT_NEAR(r.vlsNormal, stall * 1.13, 1e-9); // kept

    // Law 0 and the unknown law 7 behave alike and refresh the stall warning. The weight is raised
    // to 90 t, which moves the stall speed from 130 to 190 kt, so a field that was wrongly
    // recomputed would show up against its old value.
    for (int law : {0, 7}) {
        (*sim)[GrossWeight] = 90000.0;
        EXPECT_NEAR(speeds.UpdateAlphaSpeeds(*sim, law, 0, 0, 1), 190 * kMetresPerSecondPerKnot, 1e-9);
        speeds.GetAlphaSpeeds(r);
        EXPECT_NEAR(r.stallWarning, 190 * kMetresPerSecondPerKnot * 1.04, 1e-9);
        EXPECT_NEAR(r.alphaMax, stall, 1e-9); // kept
    }
}

TEST(ElacSecAlphaSpeeds, AircraftTypes)
{
    struct Case {
        int type;
        double flap, weight;
    };
    // An unknown type such as 9 is still returned as given; it takes the 40 degree flap limit and
    // a maximum weight of 100.
    const Case cases[] = {{11, 25, 62500}, {12, 40, 78000}, {14, 40, 93500},
                          {10, 40, 75500}, {13, 40, 75500}, {9, 40, 100}};
    for (const Case& c : cases) {
        CElacSecAlphaSpeeds speeds;
        EXPECT_EQ(speeds.SetAircraftType(c.type), c.type);
        EXPECT_EQ(speeds.GetMaximumFlapAngle(), c.flap) << c.type;
        EXPECT_EQ(speeds.GetMaximumWeight(), c.weight) << c.type;
    }
}

TEST(GreenDotSpeed, AltitudeTermAndFloor)
{
    GreenDot greenDot;
    struct Case {
        double altitude, temperature;
        double tas; // m/s with no weight term and no floor
    };
    // Above 6500 m the speed grows by 0.45 m/s per 330 m, so 10000 m adds 3500 / 330 * 0.45 =
    // 4.77. The growth ends 8000 m higher, at 14500 m, with 8000 / 330 * 0.45 = 10.909, which is
    // why 15000 and 20000 m agree.
    const Case cases[] = {
        {6500, -27.25, 0.0}, {10000, -50, 3500 / 330.0 * 0.45}, {15000, -56.5, 10.909}, {20000, -56.5, 10.909}};
    for (const Case& c : cases) {
        // A lower bound of -2 m/s puts the floor at zero speed.
        greenDot.Compute({0.0, c.altitude, c.temperature, -2.0, 6});
        EXPECT_NEAR(greenDot.GetTas(), c.tas, 1e-3) << c.altitude;
    }
    // No weight term: the floor, the lower bound plus 2 m/s.
    EXPECT_NEAR(greenDot.Compute({0.0, 0.0, 15.0, 100.0, 13}), 102.0, 1e-6);
    // The ceiling.
    greenDot.Compute({1e9, 0.0, 15.0, 100.0, 13});
    EXPECT_DOUBLE_EQ(greenDot.GetTas(), 500.0);
}

// One object asked again with inputs it has seen, other inputs in between,
// gives what a fresh object gives for each: a repeat reuses the last speeds.
TEST(GreenDotSpeed, RepeatedAndChangedInputsAgreeWithAFreshComputation)
{
    // Neighbouring rows change one input at a time, so a comparison that skips a field would
    // return stale speeds. The -300 degree row fails, and the row after it must not inherit that
    // failure.
    const GreenDotInput inputs[] = {
        {62000, 3000, -5, 100, 13}, {62000, 3000, -5, 100, 13}, {62000, 3000.5, -5, 100, 13},
        {62000, 3000, -5, 100, 13}, {62000, 3000, -5, 100, 9},  {62000, 3000, -300, 100, 13},
        {62000, 3000, -5, 100, 13}, {62000, 3000, -5, 101, 13}, {61000, 3000, -5, 101, 13},
    };
    GreenDot reused;
    int k = 0;
    for (const GreenDotInput& in : inputs) {
        GreenDot fresh;
        const double expected = fresh.Compute(in);
        // Exact equality is meant: a reused result has to be the same number, not merely a close
        // one.
        EXPECT_EQ(reused.Compute(in), expected) << k;
        EXPECT_EQ(reused.GetTas(), fresh.GetTas()) << k;
        EXPECT_EQ(reused.GetMach(), fresh.GetMach()) << k;
        EXPECT_EQ(reused.GetCas(), fresh.GetCas()) << k;
        // The debug values are compared by their bytes, which also tells 0.0 from -0.0 and lets a
        // NaN match itself, where == would not.
        double a[6], b[6];
        reused.GetDebugRecord(a);
        fresh.GetDebugRecord(b);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(std::memcmp(&a[i], &b[i], sizeof a[i]), 0) << k << " " << i;
        ++k;
    }
}

TEST(GreenDotSpeed, InvalidAtmosphereGivesNoSpeedAndNoNan)
{
    struct Case {
        const char* name;
        GreenDotInput in;
    };
    const Case cases[] = {
        {"temperature below absolute zero", {60000, 3000, -300, 100, 13}},
        {"negative weight", {-5, 3000, 0, 100, 13}},
    };
    for (const Case& c : cases) {
        GreenDot greenDot;
        // Failure is reported as -1 in the return value and in the TAS and Mach getters alike. The
        // debug values have no fixed content then, except that none may be NaN.
        EXPECT_EQ(greenDot.Compute(c.in), -1.0) << c.name;
        EXPECT_EQ(greenDot.GetTas(), -1.0) << c.name;
        EXPECT_EQ(greenDot.GetMach(), -1.0) << c.name;
        double debug[6];
        greenDot.GetDebugRecord(debug);
        for (double d : debug)
            EXPECT_FALSE(std::isnan(d)) << c.name;
    }
}

TEST(GenericFccSpeeds, StallSpeedTable)
{
    struct Case {
        double configuration, weight, metresPerSecond;
    };
    const Case cases[] = {
        {26, 60000, 54.0168},
        {32, 300000, 51.9590},
        {22, 137500, 57.1035},
        {17, 250000, 62.7624},
    };
    GenericFccAlphaSpeeds fcc;
    // A lookup without tables answers 0 instead of reading memory that is not there. The same
    // holds again after the tables are deleted, and deleting them twice must do no harm.
    EXPECT_EQ(fcc.GetStallSpeed(26, 60000), 0.0); // before the tables exist
    fcc.InitAlphaSpeeds();
    for (const Case& c : cases)
        EXPECT_NEAR(fcc.GetStallSpeed(c.configuration, c.weight), c.metresPerSecond, 1e-4) << c.configuration;
    fcc.DeleteAlphaSpeedTables();
    fcc.DeleteAlphaSpeedTables();
    EXPECT_EQ(fcc.GetStallSpeed(26, 60000), 0.0);
}

TEST(GenericFccSpeeds, ConfigurationSpeedBrakeAndAlternateReference)
{
    GenericFccAlphaSpeeds fcc;
    fcc.InitAlphaSpeeds();
    GenericFccSpeedInputs in{};
    in.configuration = 2;
    in.flapPosition = 10;
    in.slatPosition = 30;
    // As in the ELAC and SEC speeds, the larger of half the slat angle and the flap angle counts:
    // 30 / 2 = 15 against 10. Configuration 1 then gives 0 although both positions are still set.
    EXPECT_DOUBLE_EQ(fcc.GetConfiguration(in), 15.0);
    EXPECT_DOUBLE_EQ(fcc.GetConfigurationFactor(), 1.23);
    in.configuration = 1;
    EXPECT_DOUBLE_EQ(fcc.GetConfiguration(in), 0.0);
    EXPECT_DOUBLE_EQ(fcc.GetConfigurationFactor(), 1.13);

    in.leftSpoiler = 10;
    in.rightSpoiler = 0;
    EXPECT_EQ(fcc.SpeedbrakeIncrement(in), 0.0);
    in.rightSpoiler = 10;
    EXPECT_DOUBLE_EQ(fcc.SpeedbrakeIncrement(in), 2.0);

    in.weightKg = 291000;
    const double s = fcc.GetStallSpeed(0, 291000);
    // The configuration is still 1, so the table is entered at 0, and the 2.0 is the speed brake
    // increment of the two spoilers at 10.
    EXPECT_NEAR(fcc.ComputeAlternateAlphaSpeeds(in), s + 2.0, 1e-9);
    GenericAlphaSpeedBlock block;
    fcc.GetAlphaSpeedBlock(block);
    // The stored reference carries the factor 1.04, while the return value above does not.
    EXPECT_NEAR(block.referenceAlternate, 1.04 * (s + 2.0), 1e-9);
    EXPECT_EQ(block.spare5, -1.0);
}

} // namespace
