// Cruise speeds: the cost-index Mach, the Mach and CAS limits and the RTA Mach steps.
#include "PlanFixture.h"
#include "foundation/Units.h"

namespace {
using CruiseSpeedsTest = PlanFixture;

TEST_F(CruiseSpeedsTest, CostIndexZeroTakesTwoAndAHalfHundredthsOffTheTableMach)
{
    manager->SetZfw(60.0);
    Shared().CruiseAltitude = 35000.0 * 0.3048;
    const double table =
        manager->GetWideBodyTables().CruiseMach(manager->GetZfw() + manager->GetFuelOnBoard(), 35000.0);
    Shared().CostIndex = 0;
    manager->ComputeCruiseSpeeds();
    EXPECT_NEAR(manager->GetEconomyCruiseMach(), table - 0.025, 1e-9);
    Shared().CostIndex = 1000;
    manager->ComputeCruiseSpeeds();
    EXPECT_NEAR(manager->GetEconomyCruiseMach(), table, 1e-9);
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
        {35000.0 * 0.3048, -1.0, 0.4, 0.0},
        {2000.0, 1.0, 0.0, 330.0},
        {35000.0 * 0.3048, -1.0, 0.0, 210.0},
    };
    for (const Case& c : cases) {
        Shared().CruiseAltitude = c.Altitude;
        manager->ComputeCruiseSpeeds();
        for (int i = 0; i < 100 && !manager->AdjustCruiseSpeedForRta(c.Direction, 1.0); ++i) {}
        if (c.Mach > 0.0) {
            EXPECT_NEAR(manager->GetManagedCruiseMach(), c.Mach, 1e-9) << c.Altitude;
        }
        if (c.CasKnots > 0.0) {
            EXPECT_NEAR(manager->GetManagedCruiseCas(), c.CasKnots * kMetresPerSecondPerKnot, 1e-9) << c.Altitude;
        }
        manager->AdjustCruiseSpeedForRta(0.0, 0.0);
    }
    // An increase stops at the MMO in use and the Mach never exceeds 0.86.
    Shared().CruiseAltitude = 35000.0 * 0.3048;
    manager->ComputeCruiseSpeeds();
    int steps = 0;
    while (!manager->AdjustCruiseSpeedForRta(1.0, 1.0) && ++steps < 100) {}
    EXPECT_GE(manager->GetManagedCruiseMach(), manager->GetMmoInUse());
    EXPECT_LE(manager->GetManagedCruiseMach(), 0.86);
}

TEST_F(CruiseSpeedsTest, RtaStepMovesTheMachByAHundredthPerUnit)
{
    manager->SetZfw(60.0);
    Shared().CostIndex = 30;
    Shared().CruiseAltitude = 35000.0 * 0.3048;
    manager->ComputeCruiseSpeeds();
    const double mach = manager->GetManagedCruiseMach();
    // 60 s early: the aircraft is to slow down, 0.8 of a step in cruise.
    EXPECT_FALSE(manager->AdjustCruiseSpeedForRta(-60.0, 0.8));
    EXPECT_NEAR(manager->GetManagedCruiseMach(), mach - 0.008, 1e-9);
    EXPECT_FALSE(manager->AdjustCruiseSpeedForRta(60.0, 0.8));
    EXPECT_NEAR(manager->GetManagedCruiseMach(), mach, 1e-9);
}
} // namespace
