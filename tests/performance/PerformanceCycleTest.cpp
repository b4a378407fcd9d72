// The update cycle: the data gate and missing-data mask, the redo reasons, the route change and the perf message.
#include <cstring>

#include "PlanFixture.h"
#include "foundation/Units.h"

namespace {

using PerformanceCycleTest = PlanFixture;

TEST_F(PerformanceCycleTest, WithoutZeroFuelWeightNothingIsPredicted)
{
    AddPoints(4);
    EnterAll();
    Shared().ZfwEntered = false;
    Cycle();
    int mask = -1;
    manager->GetMissingDataMask(mask);
    EXPECT_EQ(mask, 32);
    EXPECT_TRUE(Shared().PredictionsUnavailable);
    EXPECT_EQ(perf.PredictionStatus, 5);
    EXPECT_EQ(manager->GetCalculationCount(), 0);
}

TEST_F(PerformanceCycleTest, MissingDataMaskNamesEachMissingEntry)
{
    AddPoints(2);
    for (int i = 0; i < 20 && (i == 0 || route->IsHousekeepingFrame()); ++i)
        route->PerFrameUpdate();
    ASSERT_FALSE(route->IsHousekeepingFrame());
    int mask = 0;
    manager->GetMissingDataMask(mask);
    EXPECT_EQ(mask, 1 | 2 | 4 | 8 | 16 | 32);
    EnterAll();
    AddPoint(2, 49.0, 2.0);
    RouteToHousekeeping();
    manager->GetMissingDataMask(mask);
    EXPECT_EQ(mask, 0);
}

TEST_F(PerformanceCycleTest, OnceCompleteTheLatchKeepsPredictionsAvailable)
{
    AddPoints(4);
    EnterAll();
    Cycle();
    EXPECT_TRUE(manager->Cycle().IsDataComplete());
    EXPECT_FALSE(Shared().PredictionsUnavailable);
    EXPECT_EQ(perf.PredictionStatus, -1);
    Shared().ZfwEntered = false;
    Cycle();
    EXPECT_FALSE(Shared().PredictionsUnavailable);
}

TEST_F(PerformanceCycleTest, ARouteChangeRedoesThePredictionsAndNoChangeDoesNot)
{
    AddPoints(4);
    EnterAll();
    Cycle();
    Cycle();
    ASSERT_FALSE(manager->Cycle().IsRecomputePending());
    const long settled = manager->GetCalculationCount();
    Cycle();
    EXPECT_EQ(manager->GetCalculationCount(), settled) << "nothing changed";

    AddPoint(2, 49.5, 1.5);
    Cycle();
    EXPECT_EQ(manager->GetCalculationCount(), settled + 1);
    EXPECT_EQ(manager->Cycle().GetLastRedoReason(), kRedoRoute);
}

TEST_F(PerformanceCycleTest, WindBeatsCostIndexAsTheLoggedReason)
{
    AddPoints(4);
    EnterAll();
    Cycle();
    Cycle();
    ASSERT_FALSE(manager->Cycle().IsRecomputePending());
    const long settled = manager->GetCalculationCount();
    // Both change before the cycle reaches them.
    UpdateToSlot(8);
    Shared().CostIndex = 45;
    Shared().WindState[0] = 1;
    Cycle();
    EXPECT_EQ(manager->Cycle().GetLastRedoReason(), kRedoWind);
    EXPECT_GT(manager->GetCalculationCount(), settled);
    // In one call the higher cause is the one logged: a page's request with a new wind.
    UpdateToSlot(4);
    manager->RequestUpdate();
    Shared().WindState[0] = 2;
    Update();
    EXPECT_EQ(manager->Cycle().GetSlot(), 5);
    EXPECT_EQ(manager->Cycle().GetLastRedoReason(), kRedoWind);
}

TEST_F(PerformanceCycleTest, RouteChangeWhilePlanningIsConsumedWithoutRecompute)
{
    AddPoints(4);
    EnterAll();
    Cycle();
    Cycle();
    const long settled = manager->GetCalculationCount();
    AddPoint(2, 49.5, 1.5);
    RouteToHousekeeping();
    Shared().NearTo = true;
    manager->PerformanceUpdate(record);
    Shared().NearTo = false;
    Cycle();
    EXPECT_EQ(manager->GetCalculationCount(), settled);
}

// A plan just restored is made again with the aircraft near its TO
// waypoint (a lesson saved there waits, frozen, until CONTINUE), its pseudo
// waypoints placed with that calculation; once sequenced it is a plan as
// any other, held near its TO waypoint.
TEST_F(PerformanceCycleTest, ARestoredPlanIsMadeAgainNearItsToWaypoint)
{
    AddPoints(4);
    EnterAll();
    Cycle();
    Cycle();
    const long settled = manager->GetCalculationCount();
    Shared().NearTo = true;
    FmcHelpBuffer help{};
    Shared().HelpBuffer = &help;
    manager->PlanRestored();
    Update();
    EXPECT_EQ(manager->GetCalculationCount(), settled + 1) << "made again near the TO waypoint";
    EXPECT_STREQ(help.Text, "Psuedo Waypoint Update") << "the pseudo waypoints with it";

    Shared().SequencePredRequest = true;
    Update();
    const long sequenced = manager->GetCalculationCount();
    AddPoint(2, 49.5, 1.5);
    Cycle();
    EXPECT_EQ(manager->GetCalculationCount(), sequenced) << "flown on, held near the TO waypoint";
    Shared().NearTo = false;
    AddPoint(3, 49.3, 1.7);
    Cycle();
    EXPECT_EQ(manager->GetCalculationCount(), sequenced + 1) << "and made again away from it";
}

// Sequenced near the point before it, where a route change is not made
// again for, the T/D becomes the TO waypoint. 100 NM or more ahead, a
// quarter of an hour and more of flight, the predictions are made again
// once, for where the path now begins; closer, the placement stands.
TEST_F(PerformanceCycleTest, ATopOfDescentBecomingTheToFarAheadIsMadeAgainOnce)
{
    const struct {
        const char* what;
        double latitude; // of the point after the T/D, 1 degree about 60 NM south of the first
        long again;
    } kCases[] = {{"150 NM ahead", 47.5, 1}, {"30 NM ahead", 49.5, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        shared = std::make_unique<FmcSharedData>();
        route = std::make_unique<CRouteManager>();
        manager = std::make_unique<CPerformanceManager>();
        SetUp();
        AddPoint(0, 50.0, 1.0);
        AddPoint(1, c.latitude, 1.0);
        AddPoint(2, c.latitude - 0.2, 1.0);
        EnterAll();
        Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Cruise);
        Shared().FmsInputs.PresentLatitude = 50.0;
        Shared().FmsInputs.PresentLongitude = 1.0;
        Cycle();
        Cycle();
        PseudoWaypointPlacement tod;
        tod.Slot = 1;
        tod.Latitude = 50.0 - 0.9 * (50.0 - c.latitude);
        tod.Longitude = 1.0;
        tod.Altitude = Shared().CruiseAltitude;
        ASSERT_GE(route->InsertTopOfDescent(tod), 0);
        route->UpdateAllWayPoints();
        ASSERT_EQ(route->GetTopOfDescentSlot(), 1);
        const long settled = manager->GetCalculationCount();
        Shared().NearTo = true;
        Update();
        Shared().NearTo = false;
        Cycle();
        Cycle();
        EXPECT_EQ(manager->GetCalculationCount(), settled + c.again);
    }
}

// PROG's REC MAX in the descent and approach: a lesson loaded there had no
// cruise pass before to make the levels, and showed FL 0.
TEST_F(PerformanceCycleTest, TheLevelsAreMadeInTheDescentAndApproachToo)
{
    for (const FmgsPof phase : {FmgsPof::Descent, FmgsPof::Approach}) {
        AddPoints(4);
        EnterAll();
        Shared().BlockEntered = true;
        Shared().FmsInputs.PhaseOfFlight = ToUnderlying(phase);
        Shared().MaxFlightLevel = 0;
        Shared().OptimumFlightLevel = 0;
        manager->PlanRestored();
        Cycle();
        Cycle();
        EXPECT_GE(Shared().MaxFlightLevel, 340) << ToUnderlying(phase);
        EXPECT_GE(Shared().OptimumFlightLevel, 220) << ToUnderlying(phase);
    }
}

TEST_F(PerformanceCycleTest, RepositionOnlyFollowsThePhase)
{
    AddPoints(4);
    EnterAll();
    perf.RepositionFlag = true;
    Cycle();
    EXPECT_EQ(manager->Cycle().GetSlot(), 0);
    EXPECT_FALSE(manager->Cycle().IsDataComplete());
    perf.RepositionFlag = false;
    Update();
    EXPECT_EQ(manager->Cycle().GetSlot(), 1) << "the first update after the reset runs slot 1";
}

TEST_F(PerformanceCycleTest, PerfMessageIsCutTo22CharactersAndTakenOnce)
{
    char buffer[23];
    int code = -1;
    EXPECT_FALSE(manager->GetPerfMessage(buffer, sizeof buffer, code));
    manager->SetPerfMessage("ABCDEFGHIJKLMNOPQRSTUVW", 2); // 23 characters
    EXPECT_FALSE(manager->GetPerfMessage(buffer, 0, code)) << "size 0 copies nothing";
    ASSERT_TRUE(manager->GetPerfMessage(buffer, sizeof buffer, code));
    EXPECT_STREQ(buffer, "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(std::strlen(buffer), 22u);
    EXPECT_EQ(code, 2);
    EXPECT_FALSE(manager->GetPerfMessage(buffer, sizeof buffer, code));
}

TEST_F(PerformanceCycleTest, HelpMessageGoesToTheTrainersBuffer)
{
    FmcHelpBuffer help{};
    Shared().HelpBuffer = &help;
    manager->Context().SetHelpMessage("Psuedo Waypoint Update");
    EXPECT_STREQ(help.Text, "Psuedo Waypoint Update");
    EXPECT_TRUE(help.NewText);
}

TEST_F(PerformanceCycleTest, NullBindingIsReported)
{
    CPerformanceManager unbound;
    EXPECT_FALSE(unbound.Initialise({nullptr, &perf, shared.get()}));
    EXPECT_NE(std::strstr(unbound.GetErrorText(), "NULL Ptr for RouteManager"), nullptr);
    unbound.PerformanceUpdate(record);
    EXPECT_EQ(unbound.Cycle().GetSlot(), 0);
}

TEST_F(PerformanceCycleTest, FamilyConstants)
{
    EXPECT_DOUBLE_EQ(manager->Context().GetMmo(), 0.82);
    EXPECT_NEAR(manager->Context().GetVmo() * kKnotsPerMetrePerSecond, 350.0, 1e-9);
    manager->Initialise({route.get(), &perf, shared.get()});
    EXPECT_FALSE(manager->IsA320()) << "initialising returns to the wide body";
    EXPECT_DOUBLE_EQ(manager->Context().GetMmoInUse(), 0.84);
    EXPECT_NEAR(manager->Context().GetVmoInUse() * kKnotsPerMetrePerSecond, 320.0, 1e-9);
}

} // namespace
