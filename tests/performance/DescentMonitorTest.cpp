// Descent monitor: the deviation limit, the filters without elapsed time, a point entered twice, the
// measurement near the TO waypoint, the intercept threshold and the monitor's and intercept's log lines.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "PlanFixture.h"
#include "common/LogCapture.h"
#include "foundation/Units.h"

namespace {
struct DescentMonitorTest : PlanFixture {
    // A descending leg from P00 at 15,000 ft to P01 at 9,000 ft, the aircraft
    // halfway along it.
    void HalfwayDownTheFirstLeg()
    {
        AddPoint(0, 49.8, 1.2);
        AddPoint(1, 49.6, 1.4);
        AddPoint(2, 49.4, 1.6);
        Shared().FmsInputs.PresentLatitude = 49.8;
        Shared().FmsInputs.PresentLongitude = 1.2;
        route->UpdateAllWayPoints();
        route->GetWayPoint(0)->SetAltAtWpt(15000.0 * kMetresPerFoot);
        route->GetWayPoint(1)->SetAltAtWpt(9000.0 * kMetresPerFoot);
        route->GetWayPoint(2)->SetAltAtWpt(5000.0 * kMetresPerFoot);
        Shared().FmsInputs.PresentLatitude = 49.7;
        Shared().FmsInputs.PresentLongitude = 1.3;
    }
};

TEST_F(DescentMonitorTest, DeviationIsStoredWithinTenKilometres)
{
    struct Case {
        double In;
        double Stored;
    };
    for (const Case c : {Case{20000.0, 10000.0}, Case{-20000.0, -10000.0}, Case{123.0, 123.0}}) {
        manager->Monitor().StoreVerticalDeviation(c.In);
        EXPECT_EQ(manager->Monitor().GetRawVerticalDeviation(), c.Stored) << c.In;
    }
}

TEST_F(DescentMonitorTest, FilterFollowsTheDeviationAndHoldsWithoutElapsedTime)
{
    Shared().ElapsedTime = 100.0;
    manager->Monitor().ResetVerticalFilters();
    manager->Monitor().StoreVerticalDeviation(300.0);
    Shared().ElapsedTime = 100.5;
    manager->Monitor().FilterVerticalDeviation();
    EXPECT_NEAR(Shared().Vdev, 150.0, 1e-9) << "a lag of one second over half a second";
    EXPECT_GT(Shared().VdevRate, 0.0);
    const double vdev = Shared().Vdev;
    const double rate = Shared().VdevRate;

    // The secondary plan's time base does not advance: the step is skipped.
    for (const double t : {100.5, 100.0}) {
        Shared().ElapsedTime = t;
        manager->Monitor().FilterVerticalDeviation();
        EXPECT_TRUE(std::isfinite(Shared().Vdev)) << t;
        EXPECT_TRUE(std::isfinite(Shared().VdevRate)) << t;
        EXPECT_EQ(Shared().Vdev, vdev) << t;
        EXPECT_EQ(Shared().VdevRate, rate) << t;
    }
}

TEST_F(DescentMonitorTest, PointEnteredTwiceIsMeasuredOnTheLegAfterIt)
{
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
    route->GetWayPoint(0)->SetAltAtWpt(15000.0 * kMetresPerFoot);
    route->GetWayPoint(1)->SetAltAtWpt(15000.0 * kMetresPerFoot);
    route->GetWayPoint(2)->SetAltAtWpt(9000.0 * kMetresPerFoot);
    // Halfway along the leg after the repeated point, 1,000 ft above its path.
    Shared().FmsInputs.PresentLatitude = 49.7;
    Shared().FmsInputs.PresentLongitude = 1.3;
    Shared().FmsInputs.Altitude = 13000.0 * kMetresPerFoot;
    Shared().DescentMonitorValid = false;
    manager->Monitor().StoreVerticalDeviation(0.0);

    manager->Monitor().MonitorDescentLeg();

    EXPECT_TRUE(Shared().DescentMonitorValid);
    EXPECT_NEAR(manager->Monitor().GetRawVerticalDeviation(), 1000.0 * kMetresPerFoot, 30.0 * kMetresPerFoot);
}

TEST_F(DescentMonitorTest, DeviationIsMeasuredNearTheToWaypoint)
{
    HalfwayDownTheFirstLeg();
    // 1,000 ft above its path; the monitor last read nothing.
    Shared().FmsInputs.Altitude = 13000.0 * kMetresPerFoot;
    Shared().FmsInputs.PhaseOfFlight = 5;
    Shared().DescentMonitorValid = false;
    manager->Monitor().StoreVerticalDeviation(0.0);

    RouteToHousekeeping();
    ASSERT_EQ(route->GetToWaypoint(), route->GetWayPoint(1));
    Shared().NearTo = true;
    manager->PerformanceUpdate(record);

    EXPECT_TRUE(Shared().DescentMonitorValid);
    EXPECT_NEAR(manager->Monitor().GetRawVerticalDeviation(), 1000.0 * kMetresPerFoot, 30.0 * kMetresPerFoot);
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
    for (const Case c : {Case{90.0 * kMetresPerFoot, -1.0}, Case{300.0, 0.0}}) {
        Shared().Vdev = c.Vdev;
        Shared().VdevRate = c.Rate;
        manager->Monitor().FindDescentIntercept();
        EXPECT_EQ(Shared().DescentInterceptLongitude, -181.0f) << c.Vdev;
        EXPECT_EQ(Shared().DescentInterceptLatitude, -91.0f) << c.Vdev;
    }
    Shared().VdevRate = 0.0;
    EXPECT_LT(manager->Monitor().GetInterceptTime(), 0.0);
}

// The monitor's and the intercept's lines in the log.
struct MonitorLogTest : DescentMonitorTest {
    LogCapture log;
    std::vector<std::string> Lines()
    {
        return log.Lines([](const std::string& line) {
            return line.find("Descent") != std::string::npos || line.find("==>") != std::string::npos ||
                   line.rfind("Vdev", 0) == 0 || (!line.empty() && (std::isdigit(line[0]) || line[0] == '-'));
        });
    }
};

// Every fifth measurement logs the predicted path at the aircraft's place on
// the leg beside what the aircraft does.
TEST_F(MonitorLogTest, MonitorLinesEveryFifthMeasurement)
{
    HalfwayDownTheFirstLeg();
    route->GetWayPoint(0)->SetPredVerticalSpeed(-2000.0 * kMetresPerFoot / 60.0);
    route->GetWayPoint(1)->SetPredVerticalSpeed(-1500.0 * kMetresPerFoot / 60.0);
    // 1,000 ft above the path at about 12,000 ft.
    Shared().FmsInputs.Altitude = static_cast<float>(13000.0 * kMetresPerFoot);
    Shared().FmsInputs.VerticalSpeed = static_cast<float>(-1800.0 * kMetresPerFoot / 60.0);
    Shared().FmsInputs.GroundSpeed = static_cast<float>(280.0 / kKnotsPerMetrePerSecond);
    Shared().Vdev = 400.0 * kMetresPerFoot;
    RouteToHousekeeping(); // the distance to the TO waypoint from there
    for (int measurement = 0; measurement < 6; ++measurement)
        manager->Monitor().MonitorDescentLeg();
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 6u) << "two groups of three";
    EXPECT_EQ(lines[0], "        =========== Descent Monitor =====================");
    EXPECT_EQ(lines[0], lines[3]);
    EXPECT_EQ(lines[1], lines[4]);
    char from[8] = "";
    double predicted = 0.0, fromRate = 0.0, toRate = 0.0, tas = 0.0, deviation = 0.0;
    ASSERT_EQ(std::sscanf(lines[1].c_str(), " ==>Predicted  From %7s Alt %lf ft %lf/%lf ft/min %lf Knt %lf ft", from,
                          &predicted, &fromRate, &toRate, &tas, &deviation),
              6)
        << lines[1];
    EXPECT_STREQ(from, "P00");
    EXPECT_NEAR(predicted, 12000.0, 30.0);
    EXPECT_NE(lines[1].find(" ft -2000.00/-1500.00 ft/min     0.00 Knt   400.00 ft"), std::string::npos)
        << "P00's target speed is 0, and so its true airspeed: " << lines[1];
    EXPECT_EQ(lines[2], " ==>Actual     From P00 Alt 13000.00 ft    -1800.00 ft/min       280.00 Knt ");
}

TEST_F(MonitorLogTest, ClimbingLegLogsNothing)
{
    AddPoint(0, 49.8, 1.2);
    AddPoint(1, 49.6, 1.4);
    Shared().FmsInputs.PresentLatitude = 49.8;
    Shared().FmsInputs.PresentLongitude = 1.2;
    route->UpdateAllWayPoints();
    route->GetWayPoint(0)->SetAltAtWpt(1000.0);
    route->GetWayPoint(1)->SetAltAtWpt(2000.0);
    manager->Monitor().MonitorDescentLeg();
    EXPECT_FALSE(Shared().DescentMonitorValid);
    EXPECT_TRUE(Lines().empty());
}

// Above the path and descending steeper than it, the aircraft meets it on
// the first leg: the search's figures go to the log between two rules.
TEST_F(MonitorLogTest, InterceptFoundIsLogged)
{
    AddPoints(4);
    Shared().FmsInputs.PresentLatitude = 50.0;
    Shared().FmsInputs.PresentLongitude = 1.0;
    route->UpdateAllWayPoints();
    const double altitudes[] = {5000.0, 4000.0, 3000.0, 2000.0};
    for (int slot = 0; slot < 4; ++slot) {
        route->GetWayPoint(slot)->SetAltAtWpt(altitudes[slot]);
        route->GetWayPoint(slot)->SetTgtVtas(150.0);
    }
    Shared().FmsInputs.PhaseOfFlight = 5;
    Shared().FmsInputs.GroundSpeed = 200.0f;
    Shared().FmsInputs.Altitude = 5000.0f;
    Shared().FmsInputs.VerticalSpeed = -20.0f;
    Shared().Vdev = 300.0;
    Shared().VdevRate = -3.0;
    manager->Monitor().FindDescentIntercept();
    EXPECT_NE(Shared().DescentInterceptLongitude, -181.0f);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "================= Descent intercept Found =========================");
    EXPECT_EQ(
        lines[1],
        "Vdev    Rate      From      End         To         AcAlt      IsBelow       Dist       XoverT      Time");
    EXPECT_EQ(lines[3], lines[0]);
    // 100 s to the path at 200 m/s, with the 1000 m beyond it.
    const double legTime = route->GetWayPoint(0)->GetNextLegTime();
    char row[200];
    std::snprintf(row, sizeof row, "%f   %f   %s   %f   %s   %f   %c   %f    %f   %f", 300.0, -3.0, "P00",
                  5000.0 - 20.0 * legTime, "P01", 5000.0, 'F', 21000.0, legTime, 100.0);
    EXPECT_EQ(lines[2], row);
}
} // namespace
