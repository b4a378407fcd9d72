// Descent monitor: the deviation limit, the filters without elapsed time, a point entered twice, the
// measurement near the TO waypoint and the intercept threshold.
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

TEST_F(DescentMonitorTest, PointEnteredTwiceIsMeasuredOnTheLegAfterIt)
{
    constexpr double kFoot = 0.3048;
    // The plan starts on a point that the next one repeats: the leg between them has no length.
    AddPoint(0, 49.8, 1.2);
    AddPoint(1, 49.8, 1.2);
    AddPoint(2, 49.6, 1.4);
    // The legs are laid with the aircraft at the repeated point, as when the first of the two was sequenced.
    Shared().FmsInputs.PresentLatitude = 49.8;
    Shared().FmsInputs.PresentLongitude = 1.2;
    route->UpdateAllWayPoints();
    ASSERT_EQ(route->GetFromWaypoint(), route->GetWayPoint(0));
    ASSERT_EQ(route->GetToWaypoint(), route->GetWayPoint(1));
    route->GetWayPoint(0)->SetAltAtWpt(15000.0 * kFoot);
    route->GetWayPoint(1)->SetAltAtWpt(15000.0 * kFoot);
    route->GetWayPoint(2)->SetAltAtWpt(9000.0 * kFoot);
    // Halfway along the leg after the repeated point, 1,000 ft above its path.
    Shared().FmsInputs.PresentLatitude = 49.7;
    Shared().FmsInputs.PresentLongitude = 1.3;
    Shared().FmsInputs.Altitude = 13000.0 * kFoot;
    Shared().DescentMonitorValid = false;
    manager->StoreVerticalDeviation(0.0);

    manager->MonitorDescentLeg();

    EXPECT_TRUE(Shared().DescentMonitorValid);
    EXPECT_NEAR(manager->GetRawVerticalDeviation(), 1000.0 * kFoot, 30.0 * kFoot);
}

TEST_F(DescentMonitorTest, DeviationIsMeasuredNearTheToWaypoint)
{
    constexpr double kFoot = 0.3048;
    AddPoint(0, 49.8, 1.2);
    AddPoint(1, 49.6, 1.4);
    AddPoint(2, 49.4, 1.6);
    Shared().FmsInputs.PresentLatitude = 49.8;
    Shared().FmsInputs.PresentLongitude = 1.2;
    route->UpdateAllWayPoints();
    route->GetWayPoint(0)->SetAltAtWpt(15000.0 * kFoot);
    route->GetWayPoint(1)->SetAltAtWpt(9000.0 * kFoot);
    route->GetWayPoint(2)->SetAltAtWpt(5000.0 * kFoot);
    // Halfway along the first leg, 1,000 ft above its path; the monitor last read nothing.
    Shared().FmsInputs.PresentLatitude = 49.7;
    Shared().FmsInputs.PresentLongitude = 1.3;
    Shared().FmsInputs.Altitude = 13000.0 * kFoot;
    Shared().FmsInputs.PhaseOfFlight = 5;
    Shared().DescentMonitorValid = false;
    manager->StoreVerticalDeviation(0.0);

    RouteToHousekeeping();
    ASSERT_EQ(route->GetToWaypoint(), route->GetWayPoint(1));
    Shared().NearTo = true;
    manager->PerformanceUpdate(record);

    EXPECT_TRUE(Shared().DescentMonitorValid);
    EXPECT_NEAR(manager->GetRawVerticalDeviation(), 1000.0 * kFoot, 30.0 * kFoot);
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
