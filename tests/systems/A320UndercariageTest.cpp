// The undercarriage's leg heights, ground contact and the forces it hands the
// equations of motion.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"
#include "systems/A320Undercariage.h"

namespace {

constexpr double kDt = 1.0 / 120.0;

struct UndercarriageRig {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CA320_Undercariage> gear;

    explicit UndercarriageRig(double height, double u = 0.0)
    {
        sim->Clear();
        sim->Set(TerrainElevation, 100.0);
        sim->Set(Altitude, 100.0 + height);
        sim->Set(BodyVelocities[0], u);
        gear = std::make_unique<CA320_Undercariage>(sim.get());
    }
    void Step() { gear->Step(kDt); }
};

TEST(A320Undercariage, ContactAndVerticalForceFollowTheHeight)
{
    struct Case {
        double height;
        bool onGround;
        double forceZ;
    };
    const Case cases[] = {
        {1000.0, false, 0.0},
        {6.0, false, 0.0},
        // Level: each strut compressed by 0.5 m.
        {5.5, true, -0.5 * (171770.76 + 2 * 508954.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        UndercarriageRig rig(c.height);
        rig.Step();
        EXPECT_EQ(rig.sim->Get(OnGroundNose) != 0, c.onGround);
        EXPECT_EQ(rig.sim->Get(OnGroundLeft) != 0, c.onGround);
        EXPECT_EQ(rig.sim->Get(OnGroundRight) != 0, c.onGround);
        EXPECT_NEAR(rig.sim->Get(GearForces[2]), c.forceZ, 1e-3);
        EXPECT_NEAR(rig.sim->Get(GearMoments[0]), 0.0, 1e-3) << "level: no rolling moment";
    }
}

TEST(A320Undercariage, NosePitchesTheLegHeights)
{
    UndercarriageRig rig(5.5);
    rig.sim->Set(EulerBlock[5], 0.01); // pitch up: the nose leg lifts, the mains sink
    rig.Step();
    EXPECT_GT(rig.gear->GetLegHeight(0), 5.5);
    EXPECT_LT(rig.gear->GetLegHeight(1), 5.5);
    EXPECT_DOUBLE_EQ(rig.gear->GetLegHeight(1), rig.gear->GetLegHeight(2));
}

TEST(A320Undercariage, ParkingBrakeHoldsTheMainsOnceTheyAreOnTheGround)
{
    UndercarriageRig rig(5.5, 1.0);
    rig.sim->Set(ParkingBrake, uint8_t{1});
    // The contact is found before the forces, so the brakes hold at once; the
    // locked wheels, the nose's too, have no rolling resistance.
    rig.Step();
    EXPECT_NEAR(rig.sim->Get(GearForces[0]), -4 * 28000.0, 1e-6);

    rig.sim->Set(ParkingBrake, uint8_t{0});
    rig.Step();
    const double allRolling = 0.5 * (171770.76 + 2 * 508954.0) * 0.0075;
    EXPECT_NEAR(rig.sim->Get(GearForces[0]), -allRolling, 1e-6);
}

// The leg arms come from the centre of gravity of the block's weight data:
// an aft one lightens the nose's share of the pitching moment. Standing
// level, each strut compressed by 0.5 m.
TEST(A320Undercariage, CentreOfGravitySetsTheLegArms)
{
    const double nose = -0.5 * 171770.76;
    const double mains = -0.5 * 2 * 508954.0;
    auto pitching = [&](double cg) {
        const double a = 11.0 + 0.04 * (cg - 28.0), b = 1.64 - 0.04 * (cg - 28.0);
        return -a * nose + b * mains;
    };
    struct Case {
        const char* what;
        double cg;       // in the weight data
        double expected; // pitching moment, N m
    } cases[] = {
        {"nothing written yet: held to 20 %", 0.0, pitching(20.0)},
        {"35 %", 35.0, pitching(35.0)},
        {"22 %", 22.0, pitching(22.0)},
        {"held to 36 %", 41.0, pitching(36.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UndercarriageRig rig(5.5);
        rig.sim->Set(WeightDataCg, c.cg);
        rig.Step();
        EXPECT_NEAR(rig.sim->Get(GearMoments[1]), c.expected, 1e-3);
        EXPECT_DOUBLE_EQ(rig.gear->GetCentreOfGravity(), c.cg);
    }
}

} // namespace
