// Descent monitor: the deviation limit, the filters without elapsed time and the intercept threshold.
#include <cmath>

#include "PlanFixture.h"

namespace {
using DescentMonitorTest = PlanFixture;

TEST_F(DescentMonitorTest, DeviationIsStoredWithinTenKilometres)
{
    struct Case {
        double In;
        double Stored;
    };
    for (const Case c : {Case{20000.0, 10000.0}, Case{-20000.0, -10000.0}, Case{123.0, 123.0}}) {
        manager->StoreVerticalDeviation(c.In);
        EXPECT_EQ(manager->GetRawVerticalDeviation(), c.Stored) << c.In;
    }
}

TEST_F(DescentMonitorTest, FilterFollowsTheDeviationAndHoldsWithoutElapsedTime)
{
    Shared().ElapsedTime = 100.0;
    manager->ResetVerticalFilters();
    manager->StoreVerticalDeviation(300.0);
    Shared().ElapsedTime = 100.5;
    manager->FilterVerticalDeviation();
    EXPECT_NEAR(Shared().Vdev, 150.0, 1e-9) << "a lag of one second over half a second";
    EXPECT_GT(Shared().VdevRate, 0.0);
    const double vdev = Shared().Vdev;
    const double rate = Shared().VdevRate;

    // The secondary plan's time base does not advance: the step is skipped.
    for (const double t : {100.5, 100.0}) {
        Shared().ElapsedTime = t;
        manager->FilterVerticalDeviation();
        EXPECT_TRUE(std::isfinite(Shared().Vdev)) << t;
        EXPECT_TRUE(std::isfinite(Shared().VdevRate)) << t;
        EXPECT_EQ(Shared().Vdev, vdev) << t;
        EXPECT_EQ(Shared().VdevRate, rate) << t;
    }
}

TEST_F(DescentMonitorTest, NoInterceptBelowHundredFeetOrWithoutRate)
{
    AddPoints(6);
    route->UpdateAllWayPoints();
    Shared().FmsInputs.PhaseOfFlight = 5;
    Shared().FmsInputs.GroundSpeed = 200.0f;
    Shared().FmsInputs.Altitude = 5000.0f;
    Shared().FmsInputs.VerticalSpeed = -5.0f;
    struct Case {
        double Vdev;
        double Rate;
    };
    for (const Case c : {Case{90.0 * 0.3048, -1.0}, Case{300.0, 0.0}}) {
        Shared().Vdev = c.Vdev;
        Shared().VdevRate = c.Rate;
        manager->FindDescentIntercept();
        EXPECT_EQ(Shared().DescentInterceptLongitude, -181.0f) << c.Vdev;
        EXPECT_EQ(Shared().DescentInterceptLatitude, -91.0f) << c.Vdev;
    }
    Shared().VdevRate = 0.0;
    EXPECT_LT(manager->GetInterceptTime(), 0.0);
}
} // namespace
