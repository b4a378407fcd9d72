// Cruise speeds and the cruise pass: the cost-index Mach, the Mach and CAS limits, the RTA Mach steps and the range
// of the pass in cruise.
#include "PlanFixture.h"
#include "foundation/Units.h"

namespace {
using CruiseSpeedsTest = PlanFixture;

TEST_F(CruiseSpeedsTest, CostIndexZeroTakesTwoAndAHalfHundredthsOffTheTableMach)
{
    manager->SetZfw(60.0);
    Shared().CruiseAltitude = 35000.0 * kMetresPerFoot;
    const double table =
        manager->Context().GetWideBodyTables().CruiseMach(manager->GetZfw() + manager->GetFuelOnBoard(), 35000.0);
    Shared().CostIndex = 0;
    manager->CruiseSchedule().ComputeCruiseSpeeds();
    EXPECT_NEAR(manager->CruiseSchedule().GetEconomyCruiseMach(), table - 0.025, 1e-9);
    Shared().CostIndex = 1000;
    manager->CruiseSchedule().ComputeCruiseSpeeds();
    EXPECT_NEAR(manager->CruiseSchedule().GetEconomyCruiseMach(), table, 1e-9);
}

TEST_F(CruiseSpeedsTest, MachAndCasStayWithinTheirLimits)
{
    manager->SetZfw(60.0);
    Shared().CostIndex = 30;
    Shared().GreenDotMach = 0.0;
    struct Case {
        double Altitude;  // m
        double Direction; // RTA direction pushed until the limit
        double Mach;      // bound the Mach reaches, or 0 when only the CAS is bounded
        double CasKnots;  // bound the CAS reaches, or 0
    };
    const Case cases[] = {
        {35000.0 * kMetresPerFoot, -1.0, 0.4, 0.0},
        {2000.0, 1.0, 0.0, 330.0},
        {35000.0 * kMetresPerFoot, -1.0, 0.0, 210.0},
    };
    for (const Case& c : cases) {
        Shared().CruiseAltitude = c.Altitude;
        manager->CruiseSchedule().ComputeCruiseSpeeds();
        for (int i = 0; i < 100 && !manager->CruiseSchedule().AdjustCruiseSpeedForRta(c.Direction, 1.0); ++i) {}
        if (c.Mach > 0.0) {
            EXPECT_NEAR(manager->GetManagedCruiseMach(), c.Mach, 1e-9) << c.Altitude;
        }
        if (c.CasKnots > 0.0) {
            EXPECT_NEAR(manager->GetManagedCruiseCas(), c.CasKnots * kMetresPerSecondPerKnot, 1e-9) << c.Altitude;
        }
        manager->CruiseSchedule().AdjustCruiseSpeedForRta(0.0, 0.0);
    }
    // An increase stops at the MMO in use and the Mach never exceeds 0.86.
    Shared().CruiseAltitude = 35000.0 * kMetresPerFoot;
    manager->CruiseSchedule().ComputeCruiseSpeeds();
    int steps = 0;
    while (!manager->CruiseSchedule().AdjustCruiseSpeedForRta(1.0, 1.0) && ++steps < 100) {}
    EXPECT_GE(manager->GetManagedCruiseMach(), manager->Context().GetMmoInUse());
    EXPECT_LE(manager->GetManagedCruiseMach(), 0.86);
}

// Low down the cost-index Mach (0.767 here) would be a CAS above VMO: the
// TAS flown there, the Mach and the CAS shown are those of 330 kt, 20 kt
// below the A320's VMO of 350; high up the Mach is flown as it stands. The
// economy TAS, which the waypoints after an RTA take, is held alike, and an
// RTA asking for more speed there is at its limit.
TEST_F(CruiseSpeedsTest, LowDownTheCruiseIsFlownAtTheHighestCruiseCasBelowVmo)
{
    manager->SetZfw(52.6);
    manager->SetFuelOnBoard(4.0);
    Shared().CostIndex = 30;
    const CAtmosphere air;
    const double highest = 330.0 * kMetresPerSecondPerKnot;
    struct Case {
        double Feet;
        bool HeldAtTheCas; // else flown at the cost-index Mach
    };
    const Case cases[] = {{15000.0, true}, {20000.0, true}, {23000.0, true}, {25000.0, false}, {31000.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Feet);
        const double h = c.Feet * kMetresPerFoot;
        Shared().CruiseAltitude = h;
        manager->CruiseSchedule().ComputeCruiseSpeeds();
        const double economyMach = manager->CruiseSchedule().GetEconomyCruiseMach();
        const double tas = manager->GetManagedCruiseTas();
        EXPECT_LE(air.ConvertSpeed(tas, h), highest + 1e-6) << "below VMO";
        if (c.HeldAtTheCas) {
            EXPECT_GT(air.ConvertSpeed(air.MachToTas(economyMach, h), h), highest) << "the Mach alone above it";
            EXPECT_NEAR(tas, air.CasToTas(highest, h), 1e-9);
            EXPECT_NEAR(manager->GetManagedCruiseMach(), air.TasToMach(tas, h), 1e-9);
            EXPECT_NEAR(manager->CruiseSchedule().GetEconomyCruiseTas(), tas, 1e-9);
        } else {
            EXPECT_NEAR(manager->GetManagedCruiseMach(), economyMach, 1e-9);
            EXPECT_NEAR(tas, air.MachToTas(economyMach, h), 1e-9);
        }
        EXPECT_NEAR(manager->GetManagedCruiseCas(), air.ConvertSpeed(tas, h), 1e-6);
        EXPECT_NEAR(Shared().CruisePredictions[0], tas, 1e-9) << "published";
    }
    Shared().CruiseAltitude = 20000.0 * kMetresPerFoot;
    manager->CruiseSchedule().ComputeCruiseSpeeds();
    const double tas = manager->GetManagedCruiseTas();
    EXPECT_TRUE(manager->CruiseSchedule().AdjustCruiseSpeedForRta(60.0, 1.0)) << "no more speed to give";
    EXPECT_EQ(manager->CruiseSchedule().GetCruiseRtaOffset(), 0.0);
    EXPECT_NEAR(manager->GetManagedCruiseTas(), tas, 1e-9);
    EXPECT_FALSE(manager->CruiseSchedule().AdjustCruiseSpeedForRta(-60.0, 1.0)) << "slowing down still works";
    EXPECT_LT(manager->GetManagedCruiseTas(), tas);
}

TEST_F(CruiseSpeedsTest, RtaStepMovesTheMachByAHundredthPerUnit)
{
    manager->SetZfw(60.0);
    Shared().CostIndex = 30;
    Shared().CruiseAltitude = 35000.0 * kMetresPerFoot;
    manager->CruiseSchedule().ComputeCruiseSpeeds();
    const double mach = manager->GetManagedCruiseMach();
    // 60 s early: the aircraft is to slow down, 0.8 of a step in cruise.
    EXPECT_FALSE(manager->CruiseSchedule().AdjustCruiseSpeedForRta(-60.0, 0.8));
    EXPECT_NEAR(manager->GetManagedCruiseMach(), mach - 0.008, 1e-9);
    EXPECT_FALSE(manager->CruiseSchedule().AdjustCruiseSpeedForRta(60.0, 0.8));
    EXPECT_NEAR(manager->GetManagedCruiseMach(), mach, 1e-9);
}
// In cruise the pass runs from the point after the TO waypoint to the T/D.
TEST_F(CruiseSpeedsTest, CruisePassInTheCruisePhaseStartsAfterTheToWaypoint)
{
    AddPoints(16);
    route->UpdateAllWayPoints();
    const int n = route->GetNumberOfWayPoints();
    for (int k = 1; k < n; ++k) {
        route->GetWayPoint(k)->SetTgtVtas(150.0);
        route->GetWayPoint(k)->SetPhase(POF_CRUISE);
        route->GetWayPoint(k)->SetAltAtWpt(9000.0);
    }
    route->GetWayPoint(n - 1)->SetType(END_WAYPOINT);
    route->GetWayPoint(n - 1)->SetTgtAlt(100.0);
    manager->SetZfw(60.0);
    manager->SetFuelOnBoard(6.0);
    Shared().CruiseAltitude = 35000.0 * kMetresPerFoot;
    Shared().CostIndex = 30;
    Shared().FmsInputs.PhaseOfFlight = 4;
    UpdateToSlot(1);

    // Without a T/D the pass does nothing.
    manager->Cruise().DoCruisePredictions();
    EXPECT_EQ(route->GetWayPoint(2)->GetTgtVtasRaw(), 150.0);

    manager->Descent().DoDescentPredictions2();
    const int td = route->GetTopOfDescentSlot();
    ASSERT_GT(td, 3);
    manager->Cruise().DoCruisePredictions();
    EXPECT_EQ(route->GetWayPoint(1)->GetTgtVtasRaw(), 150.0) << "the TO waypoint keeps its values";
    EXPECT_EQ(route->GetWayPoint(1)->GetAltAtWpt(), 9000.0);
    for (int k = 2; k < td; ++k) {
        const CWayPoint* w = route->GetWayPoint(k);
        EXPECT_EQ(w->GetPhase(), POF_CRUISE) << k;
        EXPECT_NEAR(w->GetTgtVtasRaw(), manager->GetManagedCruiseTas(), 1e-9) << k;
        EXPECT_NEAR(w->GetAltAtWpt(), Shared().CruiseAltitude, 1e-9) << k;
    }
    EXPECT_NE(route->GetWayPoint(td + 1)->GetTgtVtasRaw(), manager->GetManagedCruiseTas()) << "after the T/D";
}

} // namespace
