/*
 * Checks the aerodynamic model by writing air data, surface deflections and flags into a shared
 * simulation block, stepping the model and reading coefficients and loads back from that block or
 * through getters. A step shapes the control inputs, derives the coefficients and multiplies them
 * by dynamic pressure and the reference sizes to get forces and moments. The model keeps state
 * between steps, such as the time since a reset and the last roll spoiler sign, so the number of
 * steps and the order of rows matter in several tests.
 */
#include "flightmodel/A320AeroModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"

namespace {

struct AeroFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<A320AeroModel> aero;

    void SetUp() override
    {
        sim->Clear();
        sim->Set(AircraftType, 10);
        // High enough that the loss of lift below the stall speed acts in full; near the ground it
        // is suppressed.
        sim->Set(HeightAboveTerrain, 100.0);
        aero = std::make_unique<A320AeroModel>(sim.get());
    }
    // Cruise-like air data with the angle of attack given.
    void Fly(double tas, double alphaRad = 0.03)
    {
        AirDataRecord& air = sim->Record(AirData);
        air.TrueAirspeed = tas;
        air.Density = 0.9;
        air.Mach = tas / 330.0;
        // The density ratio 0.9 / 1.225 cancels the 1.225, so this is 0.5 * 0.9 * tas squared:
        // 10125 at 150 m/s.
        air.DynamicPressure = 0.5 * 1.225 * tas * tas * 0.9 / 1.225;
        air.CalibratedAirspeed = tas;
        sim->Record(MotionSummary).angleOfAttack = alphaRad;
    }
};

// At rest with the gear down and no wing or tail lift, the drag coefficient is
// the wing's zero-lift drag at Mach 0.1 and the gear's, times the drag factor.
TEST_F(AeroFixture, DragAtRestWithGearDown)
{
    sim->Set(GearPosition1, 1.0);
    sim->Set(GearPosition2, 1.0);
    sim->Set(StabiliserPosition, 1.25);   // no tail incidence
    // With the airspeed at 0 the shortfall is the square root of 5, and 1 - 0.2 * 5 = 0 removes
    // the wing's lift and the drag that comes with it.
    sim->Set(StallSpeed, std::sqrt(5.0)); // stall lift factor 0: no wing lift
    for (double factor : {1.0, 2.0}) {
        sim->Set(DragFactor, factor);
        aero->Step(0.1);
        EXPECT_NEAR(sim->Get(AeroCoefficients[1]), 0.01585 * factor, 1e-12) << factor;
    }
    EXPECT_DOUBLE_EQ(sim->Get(AeroLoads[1]), 0.0); // no dynamic pressure
}

TEST_F(AeroFixture, StallLiftFactor)
{
    struct Case {
        double shortfall; // m/s below the stall speed
        double heightAboveTerrain;
        double factor;
    };
    // High above the ground the factor is 1 - 0.2 * shortfall squared, held at -1 from below: 2
    // m/s gives 0.2, 3 m/s gives -0.8, and 4 m/s would give -2.2. At a height of 10 the loss is
    // gone, and at 14 it is partly back. At or above the stall speed the factor is 1.
    for (Case c : {Case{2.0, 100.0, 0.2}, Case{3.0, 100.0, -0.8}, Case{4.0, 100.0, -1.0}, Case{3.0, 10.0, 1.0},
                   Case{3.0, 14.0, 0.2}, Case{-5.0, 100.0, 1.0}, Case{0.0, 100.0, 1.0}}) {
        sim->Set(StallSpeed, 60.0);
        sim->Set(IndicatedAirspeed, 60.0 - c.shortfall);
        sim->Set(HeightAboveTerrain, c.heightAboveTerrain);
        EXPECT_NEAR(aero->ClampedDeltaFactor(), c.factor, 1e-12) << c.shortfall << " m/s at " << c.heightAboveTerrain;
    }
}

TEST_F(AeroFixture, InputShaping)
{
    struct Case {
        double rudder, stabiliser;
        double dr, ih;
    };
    // The rudder is halved and the stabiliser becomes 2 * (position - 1.25), both held within 50
    // either way. A stabiliser of 1.0 gives -0.5, and a rudder of 120 would give 60 and ends at
    // 50.
    for (Case c : {Case{30.0, 1.0, 15.0, -0.5}, Case{120.0, 30.0, 50.0, 50.0}, Case{-30.0, -30.0, -15.0, -50.0}}) {
        sim->Set(SurfaceDeflections[2], c.rudder);
        sim->Set(StabiliserPosition, c.stabiliser);
        aero->Step(0.1);
        EXPECT_DOUBLE_EQ(aero->GetRudder(), c.dr) << c.rudder;
        EXPECT_DOUBLE_EQ(aero->GetStabiliser(), c.ih) << c.stabiliser;
    }
}

TEST_F(AeroFixture, SpoilersSplitIntoSymmetricAndRoll)
{
    struct Case {
        double left, right;
        double ds, dsr, sign;
    };
    // Both deployed: no roll spoiler and the sign of the last one kept (-1).
    for (Case c : {Case{10.0, 0.0, 0.0, 10.0, -1.0}, Case{10.0, 10.0, 10.0, 0.0, -1.0}, Case{0.2, 0.3, 0.25, 0.3, 1.0},
                   Case{0.0, 0.0, 0.0, 0.0, 1.0}}) {
        sim->Set(SurfaceDeflections[3], c.left);
        sim->Set(SurfaceDeflections[4], c.right);
        aero->Step(0.1);
        EXPECT_DOUBLE_EQ(aero->GetSymmetricSpoiler(), c.ds) << c.left << "/" << c.right;
        EXPECT_DOUBLE_EQ(aero->GetRollSpoiler(), c.dsr) << c.left << "/" << c.right;
        EXPECT_DOUBLE_EQ(aero->GetRollSpoilerSign(), c.sign) << c.left << "/" << c.right;
    }
}

// After a reset the pitching moment fades in over 3 s.
TEST_F(AeroFixture, PitchingMomentFadesInAfterAReset)
{
    Fly(120.0);
    sim->Set(RepositionFlag, uint8_t{1});
    for (int i = 0; i < 5; ++i)
        aero->Step(0.1);
    EXPECT_DOUBLE_EQ(sim->Get(AeroCoefficients[3]), 0.0); // moments cleared while the reset holds
    sim->Set(RepositionFlag, uint8_t{0});
    // 15 steps of 0.1 s are half of the 3 s fade, hence the factor 0.5 below; the next 15 complete
    // it.
    for (int i = 0; i < 15; ++i)
        aero->Step(0.1);
    const double full = aero->GetPitchingMomentBeforeFade();
    // Guards the comparison below, which would pass for any fade if the full moment were close to
    // 0.
    ASSERT_GT(std::fabs(full), 1e-3);
    EXPECT_NEAR(sim->Get(AeroCoefficients[3]), 0.5 * full, 1e-9);
    for (int i = 0; i < 15; ++i)
        aero->Step(0.1);
    EXPECT_NEAR(sim->Get(AeroCoefficients[3]), aero->GetPitchingMomentBeforeFade(), 1e-12);
    // Below 30 m/s the moment shrinks with the speed and is 0 at rest.
    Fly(0.0);
    aero->Step(0.1);
    EXPECT_DOUBLE_EQ(sim->Get(AeroCoefficients[3]), 0.0);
}

// Coefficients in the block's order, forces and moments from them.
TEST_F(AeroFixture, LoadsFollowTheCoefficients)
{
    Fly(150.0);
    sim->Record(MotionSummary).bodyRate[0] = 0.05;
    sim->Record(MotionSummary).sideslip = 0.02;
    sim->Set(SurfaceDeflections[1], 5.0);
    // 40 steps make 4 s, longer than the fade after a reset, so the pitching moment has its full
    // size when the loads are compared.
    for (int i = 0; i < 40; ++i)
        aero->Step(0.1);
    const double q = aero->GetDynamicPressure();
    // Wing area, chord and span. The pitching moment is scaled with the chord, the rolling and
    // yawing moments with the span.
    const double s = 124.0, c = 4.29, b = 35.8;
    EXPECT_NEAR(q, 0.5 * 0.9 * 150.0 * 150.0, 1e-9);
    EXPECT_DOUBLE_EQ(sim->Get(AeroLoads[0]), sim->Get(AeroCoefficients[0]) * q * s);
    EXPECT_DOUBLE_EQ(sim->Get(AeroLoads[1]), sim->Get(AeroCoefficients[1]) * q * s);
    EXPECT_DOUBLE_EQ(sim->Get(AeroLoads[2]), sim->Get(AeroCoefficients[2]) * q * s);
    EXPECT_DOUBLE_EQ(sim->Get(AeroLoads[3]), sim->Get(AeroCoefficients[3]) * q * s * c);
    // The two lateral moments change places between the arrays: load 4 comes from coefficient 5
    // and load 5 from coefficient 4.
    EXPECT_DOUBLE_EQ(sim->Get(AeroLoads[4]), sim->Get(AeroCoefficients[5]) * q * s * b);
    EXPECT_DOUBLE_EQ(sim->Get(AeroLoads[5]), sim->Get(AeroCoefficients[4]) * q * s * b);
    EXPECT_GT(sim->Get(AeroCoefficients[0]), 0.3); // lifting at 1.7 deg
    EXPECT_LT(sim->Get(AeroCoefficients[5]), 0.0); // right aileron down rolls left; roll damping too
    // The extra drag goes into the published drag only.
    const double cd = sim->Get(AeroCoefficients[1]);
    aero->SetExtraDrag(true);
    aero->Step(0.1);
    EXPECT_DOUBLE_EQ(sim->Get(AeroCoefficients[1]), cd);
    EXPECT_DOUBLE_EQ(sim->Get(AeroLoads[1]), aero->GetDrag() + 100000.0);
}

TEST_F(AeroFixture, NormalisedRatesOnlyFrom20MetresPerSecond)
{
    sim->Record(MotionSummary).bodyRate[0] = 0.1;
    sim->Record(MotionSummary).bodyRate[2] = 0.2;
    Fly(19.9);
    aero->Step(0.1);
    EXPECT_EQ(aero->GetRollRateNormalised(), 0.0);
    EXPECT_EQ(aero->GetYawRateNormalised(), 0.0);
    Fly(20.0);
    aero->Step(0.1);
    // Rate times span over twice the airspeed: 0.1 * 35.8 / (2 * 20) = 0.0895. Under 20 m/s the
    // result is set to 0, which keeps the division away from very small speeds.
    EXPECT_DOUBLE_EQ(aero->GetRollRateNormalised(), 0.1 * 35.8 / 40.0);
    EXPECT_DOUBLE_EQ(aero->GetYawRateNormalised(), 0.2 * 35.8 / 40.0);
}

TEST_F(AeroFixture, AircraftTypeConstants)
{
    struct Case {
        int type;
        double chord, tailArm, aspect;
    };
    // Types 11, 12 and 13 differ in the tail arm alone. The unknown type 7 gets a different set of
    // sizes instead of an error.
    for (Case c : {Case{13, 4.29, 13.53, 9.39}, Case{11, 4.29, 16.2, 9.39}, Case{12, 4.29, 11.67, 9.39},
                   Case{7, 12.4, 15.0, 10.0}}) {
        sim->Set(AircraftType, c.type);
        // The argument is 0 in every row, yet the sizes change, because the type is taken from the
        // block.
        aero->SetAircraftType(0);
        EXPECT_DOUBLE_EQ(aero->GetChord(), c.chord) << c.type;
        EXPECT_DOUBLE_EQ(aero->GetTailArm(), c.tailArm) << c.type;
        EXPECT_DOUBLE_EQ(aero->GetAspectRatio(), c.aspect) << c.type;
    }
}

TEST_F(AeroFixture, FreezeChangesNothing)
{
    Fly(120.0);
    aero->Step(0.1);
    sim->Set(FreezeByte, uint8_t{1});
    // Speed and angle of attack change after the freeze is set, so a step that still computed
    // anything would give another lift coefficient.
    Fly(180.0, 0.1);
    const double time = aero->GetTimeSinceReset();
    const double cl = sim->Get(AeroCoefficients[0]);
    aero->Step(0.1);
    EXPECT_DOUBLE_EQ(aero->GetTimeSinceReset(), time);
    EXPECT_DOUBLE_EQ(sim->Get(AeroCoefficients[0]), cl);
}

TEST_F(AeroFixture, DebugPageShowsSubPageZeroForAnUnknownSubPage)
{
    sim->Set(DataScreenPage, uint16_t{3});
    sim->Set(DataScreenSubPage, uint16_t{7});
    aero->Step(0.1);
    // The model writes the corrected sub-page back into the block, so 7 does not stay there.
    EXPECT_EQ(sim->Get(DataScreenSubPage), 0);
    EXPECT_EQ(sim->GetText(DebugScreenLines[0]), " A320 AERO MODEL  ");
    // A reverse search limited to position 0 tests for a prefix; the number after the label is
    // left open.
    EXPECT_EQ(sim->GetText(DebugScreenLines[1]).rfind("CL...", 0), 0u);
    EXPECT_EQ(sim->GetText(DebugScreenLines[17]).rfind("Rdr ...", 0), 0u);
}

} // namespace
