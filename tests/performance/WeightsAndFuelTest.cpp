// Weights from the entries, fuel times, reserves, the planning run, EFOB and the fuel flow of every phase.
#include <cmath>

#include "PlanFixture.h"
#include "environment/Atmosphere.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

using WeightsAndFuelTest = PlanFixture;

// The aircraft's own phase, written to FmsInputs.PhaseOfFlight; the tests also write 2, 3 and 4
// there. The POF_ values are the phases of a waypoint or a flow record.
constexpr int kPreflight = 1;

// A descent leg flown steeper than an idle descent burns the idle flow; one
// the path takes shallower is flown with thrust, up to the level flow for a
// leg that does not come down at all.
TEST_F(WeightsAndFuelTest, ShallowDescentLegsBurnBetweenTheIdleAndTheLevelFlow)
{
    const FuelFlowRecord leg{POF_DESCENT, 60000.0, 180.0, 4000.0, 0.0};
    FuelFlowRecord level = leg;
    level.Phase = POF_DESCENT_LEVEL;
    const double idle = manager->Rates().GetFuelFlow(leg);
    const double flat = manager->Rates().GetFuelFlow(level);
    ASSERT_GT(flat, idle);
    // Rate of descent over true airspeed gives the height lost per metre flown. Times the 40 km
    // leg, it is the height an idle descent loses there, which each case scales by its share.
    const double gradient = manager->Rates().LookupDescentRate(leg.Altitude, leg.Weight, leg.TrueAirspeed, 1.0) / 180.0;
    constexpr double kDistance = 40000.0;
    struct Case {
        double share; // of the idle descent's height over the leg
        double flow;
    };
    // The flow runs linearly between the two ends: half the idle height gives the mean of idle and
    // level flow. Outside 0 to 1 it is held at the nearer end, so share 2.0 stays at idle and
    // -0.2, a leg that rises, burns no more than the level flow.
    for (const Case c :
         {Case{2.0, idle}, Case{1.0, idle}, Case{0.5, 0.5 * (idle + flat)}, Case{0.0, flat}, Case{-0.2, flat}}) {
        SCOPED_TRACE(c.share);
        EXPECT_NEAR(manager->Fuel().DescentLegFlow(leg, c.share * gradient * kDistance, kDistance), c.flow, 1e-9);
    }
}

// A descent leg that slows down, to the speed limit or into the (DECEL),
// is flown shallower at idle: the speed given up pays for the height. At a
// constant calibrated airspeed the same shallow leg needs thrust.
TEST_F(WeightsAndFuelTest, ADescentLegSlowingDownBurnsTheIdleFlow)
{
    AddPoint(0, 50.0, 1.0);
    AddPoint(1, 49.9, 1.1);
    CWayPoint* from = route->GetWayPoint(0);
    CWayPoint* to = route->GetWayPoint(1);
    Shared().Zfw = 60000.0;
    Shared().FuelOnBoard = 4000.0;
    constexpr double kHigh = 3100.0, kLow = 3000.0; // m: 330 ft over the leg
    constexpr double kLeg = 5000.0;                 // m
    CAtmosphere air;
    struct Case {
        double fromCasKnots, toCasKnots;
        bool idle;
    };
    // Slowing from 320 to 250 knots here frees roughly 700 m of energy height, far more than the
    // 100 m the leg descends, so no thrust is needed. At a steady 250 knots the 2 % gradient is
    // too shallow for idle, and speeding up to 280 costs still more.
    for (const Case c : {Case{320.0, 250.0, true}, Case{250.0, 250.0, false}, Case{250.0, 280.0, false}}) {
        SCOPED_TRACE(c.fromCasKnots);
        for (CWayPoint* w : {from, to})
            w->SetPhase(POF_DESCENT);
        from->SetAltAtWpt(kHigh);
        to->SetAltAtWpt(kLow);
        from->SetTgtVtas(air.CasToTas(c.fromCasKnots * kMetresPerSecondPerKnot, kHigh));
        to->SetTgtVtas(air.CasToTas(c.toCasKnots * kMetresPerSecondPerKnot, kLow));
        from->SetNextLegDistance(kLeg);
        // With the 60,000 kg ZFW this makes the 64,000 kg put into the idle flow record below. It
        // is set again for each case because the two waypoints are shared by all three.
        from->SetPredFuel(4000.0);
        ASSERT_TRUE(manager->Fuel().ComputeLegFuel(0, true));
        // The leg is timed at the mean of the true airspeeds at its ends, so dividing its fuel by
        // that time gives back the flow used. The idle reference must be taken at the same mean
        // speed and at the mean altitude, 3,050 m, to agree within 1e-6.
        const double v = 0.5 * (from->GetTgtVtasRaw() + to->GetTgtVtasRaw());
        const double flow = from->GetLegFuel() / (kLeg / v);
        const double idle =
            manager->Rates().GetFuelFlow({POF_DESCENT, 64000.0, v, 0.5 * (kHigh + kLow), to->GetTgtIasSpd()});
        if (c.idle)
            EXPECT_NEAR(flow, idle, 1e-6);
        else
            EXPECT_GT(flow, idle * 1.1);
    }
}

// Entries are in tonnes and stored in kilograms. The fuel has to be known before the gross weight
// is entered, as the ZFW is the difference: 150 t less 20 t gives 130,000 kg.
TEST_F(WeightsAndFuelTest, GrossWeightEntryGivesTheZeroFuelWeight)
{
    Shared().FmsInputs.PhaseOfFlight = 4;
    manager->SetFuelOnBoard(20.0);
    manager->SetGrossWeight(150.0);
    EXPECT_DOUBLE_EQ(Shared().Zfw, 130000.0);
    EXPECT_DOUBLE_EQ(Shared().GrossWeight, 150000.0);
    EXPECT_TRUE(Shared().GrossWeightEntered);
}

// The entry is kept as a difference from the measured value, not as a fixed figure: 28.0 - 25.5 =
// 2.5. When the input then moves to 26.0, applying the offset gives 28.5, so the shown value goes
// on following the aircraft.
TEST_F(WeightsAndFuelTest, CentreOfGravityEntryKeepsItsOffset)
{
    Shared().FmsInputs.CentreOfGravity = 25.5;
    manager->SetCg(28.0);
    EXPECT_DOUBLE_EQ(manager->Weights().GetCgOffset(), 2.5);
    EXPECT_DOUBLE_EQ(manager->GetCg(), 28.0);
    EXPECT_TRUE(Shared().CentreOfGravityEntered);
    Shared().FmsInputs.CentreOfGravity = 26.0;
    manager->Weights().ApplyCgOffset();
    EXPECT_DOUBLE_EQ(manager->GetCg(), 28.5);
}

TEST_F(WeightsAndFuelTest, WithoutBlockFuelTheRouteGivesTheFuelEstimate)
{
    // The aircraft at the first point, the second 1,000 km to the south.
    Shared().FmsInputs.PhaseOfFlight = kPreflight;
    Shared().FmsInputs.PresentLatitude = 50.0;
    Shared().FmsInputs.PresentLongitude = 1.0;
    AddPoint(0, 50.0, 1.0);
    // Arc length over the earth's radius is the angle: 1,000,000 / 6,378,137 = 0.1568 rad, or 8.98
    // degrees, which puts the second point near 41.02 N on the same meridian.
    AddPoint(1, 50.0 - 1000000.0 / 6378137.0 * kDegreesPerRadian, 1.0);
    route->UpdateAllWayPoints();
    route->UpdateAllWayPoints();
    // The length is checked first because the expected 8,500 kg holds for a route of 1,000 km; a
    // wrong distance would otherwise look like a wrong estimate.
    ASSERT_NEAR(route->GetRouteDistance(), 1000000.0, 1.0);
    EXPECT_NEAR(manager->Weights().EstimateFuelOnBoard(), 8500.0, 0.01);
}

TEST_F(WeightsAndFuelTest, PreflightWeightsFollowTheEntries)
{
    Shared().FmsInputs.PhaseOfFlight = kPreflight;
    Shared().BlockEntered = true;
    // Without taxi fuel the take-off weight equals the gross weight, 60 t + 12 t = 72,000 kg for
    // both.
    Shared().TaxiFuel = 0.0;
    manager->SetBlockFuel(12.0);
    manager->SetZfw(60.0);
    manager->Weights().ComputeWeights();
    EXPECT_DOUBLE_EQ(Shared().GrossWeight, 72000.0);
    EXPECT_DOUBLE_EQ(Shared().TakeOffWeight, 72000.0);
    EXPECT_DOUBLE_EQ(Shared().DisplayCentreOfGravity, 23.8);
    // A block entry above 111 t is stored as 111 t.
    manager->SetBlockFuel(150.0);
    EXPECT_DOUBLE_EQ(Shared().BlockFuel, 111000.0);
    // Out of PREFLIGHT the ZFW changes alone.
    Shared().FmsInputs.PhaseOfFlight = 3;
    manager->SetZfw(65.0);
    EXPECT_DOUBLE_EQ(Shared().Zfw, 65000.0);
    // Still the 60 t ZFW plus the 111 t block from PREFLIGHT. Had the new 65 t been added in, this
    // would be 176,000.
    EXPECT_DOUBLE_EQ(Shared().GrossWeight, 171000.0);
}

// Without INIT B's weights the gross weight is 0 on the ground; in flight the
// burn leaves it at 0 (as it stops a weight at 0), never a negative mass.
TEST_F(WeightsAndFuelTest, TheBurnNeverTakesTheGrossWeightBelowNothing)
{
    Shared().FmsInputs.FuelFlow = 3600.0; // kg/h
    Shared().FmsInputs.PhaseOfFlight = kPreflight;
    // In PREFLIGHT the weight is rebuilt from ZFW and fuel on board, both still 0 here, so the
    // result is 0 without any burn.
    manager->BurnGrossWeight(20.0, 1.0);
    EXPECT_DOUBLE_EQ(Shared().GrossWeight, 0.0);
    Shared().FmsInputs.PhaseOfFlight = 3;
    for (int i = 0; i < 10; ++i)
        manager->BurnGrossWeight(20.0, 5.0);
    EXPECT_DOUBLE_EQ(Shared().GrossWeight, 0.0);
    // 3,600 kg/h is 1 kg/s, and the second argument multiplies the 20 s step, here by 5. Taking
    // 100 kg from 50 kg would leave -50, so this case reaches the stop at 0 from a positive
    // weight.
    Shared().GrossWeight = 50.0;
    manager->BurnGrossWeight(20.0, 5.0); // 100 kg burnt
    EXPECT_DOUBLE_EQ(Shared().GrossWeight, 0.0);
}

// In PREFLIGHT the call sets the weight to ZFW plus fuel, 70,000 kg, whatever it was before. In
// phase 4 it subtracts the burn: 1 kg/s over 20 s leaves 69,980. The fuel on board is burnt by a
// separate call, 20 s at factor 2 taking 40 kg, so a caller needs both to keep the two in step.
TEST_F(WeightsAndFuelTest, OnTheGroundTheGrossWeightIsRebuiltNotBurnt)
{
    Shared().Zfw = 60000.0;
    Shared().FuelOnBoard = 10000.0;
    Shared().FmsInputs.FuelFlow = 3600.0; // kg/h
    Shared().FmsInputs.PhaseOfFlight = kPreflight;
    manager->BurnGrossWeight(20.0, 1.0);
    EXPECT_DOUBLE_EQ(Shared().GrossWeight, 70000.0);
    Shared().FmsInputs.PhaseOfFlight = 4;
    manager->BurnGrossWeight(20.0, 1.0);
    EXPECT_DOUBLE_EQ(Shared().GrossWeight, 69980.0);
    manager->BurnFuel(20.0, 2.0);
    EXPECT_DOUBLE_EQ(Shared().FuelOnBoard, 9960.0);
    // A step this short counts as no time at all. Burning it would take 0.00001 kg, which the
    // comparison is fine enough to notice.
    manager->BurnFuel(0.00001, 1.0);
    EXPECT_DOUBLE_EQ(Shared().FuelOnBoard, 9960.0) << "a frozen simulation burns nothing";
}

// The result is a time written as hhmm digits, not minutes: 138 is 1 h 38 min. The 50 t case would
// last about 20 hours at the rate of the 4 t case but comes back as 700, so long times are cut at
// 7 hours. A reserve uses its own, lower rate: 1 t lasts 39 minutes.
TEST_F(WeightsAndFuelTest, FuelToTime)
{
    struct Case {
        bool a320;
        double fuel;
        bool reserve;
        int hhmm;
    } cases[] = {
        {true, 4000.0, false, 138},  {true, 1000.0, true, 39},   {true, 0.5, false, 0},
        {true, 50000.0, false, 700}, {false, 14000.0, true, 30}, {false, 22000.0, false, 200},
    };
    for (const Case& c : cases) {
        // The constants belong to the manager that all cases share, so each case sets its own
        // family and does not inherit the previous one's.
        if (c.a320)
            manager->SetA320Constants();
        else
            manager->Context().SetWideBodyConstants();
        EXPECT_EQ(manager->Fuel().FuelToTime(c.fuel, c.reserve), c.hhmm) << c.fuel;
    }
}

// The flag tells how the number is read: true means hours, so 0.75 becomes 45 minutes, and false
// means tonnes, so 1.2 becomes 1,200 kg. The latest entry decides which of the two marks is set.
TEST_F(WeightsAndFuelTest, FinalReserveAsTimeConvergesOnItsTime)
{
    manager->SetFinalReserve(0.75, true);
    EXPECT_EQ(Shared().FinalTime, 45);
    EXPECT_TRUE(Shared().FinalEnteredAsTime);
    EXPECT_FALSE(Shared().FinalEnteredAsFuel);
    manager->SetFinalReserve(1.2, false);
    EXPECT_DOUBLE_EQ(Shared().FinalReserve, 1200.0);
    EXPECT_TRUE(Shared().FinalEnteredAsFuel);
}

TEST_F(WeightsAndFuelTest, RouteReservePercentageFollowsTheTrip)
{
    Shared().TripFuel = 4000.0;
    manager->SetRouteReserve(5.0, true);
    EXPECT_DOUBLE_EQ(Shared().RouteReserve, 200.0);
    Shared().TripFuel = 6000.0;
    // The percentage is what was entered, so the fuel is worked out again when the trip changes: 5
    // % of 6,000 is 300 kg. An entry as fuel goes the other way and gives the percentage, 400 /
    // 6,000 or about 6.67 %.
    manager->Fuel().ApplyRouteReserve();
    EXPECT_DOUBLE_EQ(Shared().RouteReserve, 300.0);
    manager->SetRouteReserve(0.4, false);
    EXPECT_NEAR(Shared().RouteReservePercent, 400.0 / 6000.0 * 100.0, 1e-9);
    // With neither trip nor block fuel there is nothing to take a percentage of, and -1 marks it
    // as unknown instead of dividing by zero.
    Shared().TripFuel = 0.0;
    Shared().BlockFuel = 0.0;
    manager->SetRouteReserve(0.4, false);
    EXPECT_DOUBLE_EQ(Shared().RouteReservePercent, -1.0);
}

TEST_F(WeightsAndFuelTest, AlternateFuelEntryOnlyWithoutAnAlternateName)
{
    manager->SetAlternateFuel(2.0);
    EXPECT_DOUBLE_EQ(Shared().AlternateFuel, 2000.0);
    EXPECT_EQ(Shared().AlternateTime, -1);
    // Cleared first so that the 0 at the end shows the second entry was refused; otherwise the
    // 2,000 kg of the first would still stand. Even the text NONE in the alternate's name blocks
    // the entry.
    manager->ClearAlternateFuel();
    CopyText(Shared().Altn.Text, "NONE", sizeof Shared().Altn.Text);
    manager->SetAlternateFuel(3.0);
    EXPECT_DOUBLE_EQ(Shared().AlternateFuel, 0.0);
}

TEST_F(WeightsAndFuelTest, ExtraFuelAndTimeToExit)
{
    Shared().FuelOnBoard = 5000.0;
    Shared().FinalReserve = 5500.0;
    Shared().TaxiFuel = 0.0;
    manager->Fuel().ComputeExtraFuel();
    EXPECT_DOUBLE_EQ(Shared().ExtraFuel, -500.0);
    // With the extra fuel negative and no hold set, the exit fuel is the marker -2 and the time 0,
    // and no message is given.
    manager->UpdateTimeToExit();
    EXPECT_DOUBLE_EQ(Shared().FuelAtHoldExit, -2.0);
    EXPECT_EQ(Shared().TimeToExit, 0);
    char text[23];
    int code = 0;
    EXPECT_FALSE(manager->GetPerfMessage(text, sizeof text, code));

    // Leaves 5,000 - 4,850 = 150 kg extra. At 0.5 kg/s that lasts 300 s, so the exit is at clock
    // time 1,300, with 4,850 kg still on board.
    Shared().FinalReserve = 4850.0;
    Shared().InHold = true;
    Shared().FmsInputs.FuelFlow = 1800.0; // kg/h: 0.5 kg/s
    Shared().FmsInputs.ClockTime = 1000;
    manager->Fuel().ComputeExtraFuel();
    manager->UpdateTimeToExit();
    EXPECT_DOUBLE_EQ(Shared().FuelAtHoldExit, 4850.0);
    EXPECT_EQ(Shared().TimeToExit, 1300);
    ASSERT_TRUE(manager->GetPerfMessage(text, sizeof text, code));
    EXPECT_STREQ(text, "TIME TO EXIT");
    EXPECT_EQ(code, 1);
    // A hold without a fuel-flow input still gives a time (the family's rate).
    Shared().FmsInputs.FuelFlow = 0.0f;
    manager->UpdateTimeToExit();
    // The fallback rate is 0.9 s per kilogram, so the same 150 kg lasts 135 s and the exit time is
    // 1,135.
    EXPECT_EQ(Shared().TimeToExit, 1000 + static_cast<int>(150.0 * 0.9));
}

// The first call prepares the run and counts the waypoints without doing a step. The state is
// checked before each of the twelve calls that follow, so the run must end on the twelfth, neither
// sooner nor later.
TEST_F(WeightsAndFuelTest, PlanningEndsAtTheTwelfthStepOverTwoWaypoints)
{
    AddPoint(0, 50.0, 1.0);
    AddPoint(1, 49.0, 2.0);
    Shared().TripFuel = 0.0;
    Shared().PlanningState = kPlanningStart;
    manager->Fuel().PlanFuel();
    EXPECT_EQ(Shared().PlanningState, kPlanning);
    EXPECT_EQ(Shared().PlanningWaypointCount, 2);
    for (int step = 1; step <= 12; ++step) {
        EXPECT_EQ(Shared().PlanningState, kPlanning) << step;
        manager->Fuel().PlanFuel();
        if (step == 1) {
            EXPECT_TRUE(Shared().FuelPlanningActive);
        }
    }
    EXPECT_EQ(Shared().PlanningState, kPlanningDone);
    // INIT B may take the result before the next step: nothing stays stopped.
    EXPECT_FALSE(Shared().FuelPlanningActive);
}

// The count taken at the start stops before the discontinuity, giving 1, so the run would not meet
// it by itself. The failed state is held for a while so that it can be seen, then falls back to
// idle within 21 further calls without outside help.
TEST_F(WeightsAndFuelTest, PlanningFailsOnADiscontinuityAndReturnsToIdle)
{
    AddPoint(0, 50.0, 1.0);
    route->InsertDiscontinuity(1, false);
    AddPoint(2, 49.0, 2.0);
    Shared().PlanningState = kPlanningStart;
    manager->Fuel().PlanFuel();
    ASSERT_EQ(Shared().PlanningWaypointCount, 1);
    Shared().PlanningWaypointCount = 2; // the planning meets the discontinuity
    manager->Fuel().PlanFuel();
    manager->Fuel().PlanFuel();
    EXPECT_EQ(Shared().PlanningState, kPlanningFailed);
    for (int i = 0; i < 21; ++i)
        manager->Fuel().PlanFuel();
    EXPECT_EQ(Shared().PlanningState, kPlanningIdle);
}

// The A320 flow model subtracts an altitude term: high in the descent it
// went below zero, so fuel was made and the EFOB rose.
TEST_F(WeightsAndFuelTest, ADescentLegHighUpBurnsFuel)
{
    AddPoint(0, 50.0, 1.0);
    AddPoint(1, 49.0, 2.0);
    CWayPoint* top = route->GetWayPoint(0);
    top->SetPhase(POF_DESCENT);
    top->SetAltAtWpt(10000.0);
    top->SetTgtVtas(200.0);
    top->SetNextLegDistance(100000.0);
    Shared().Zfw = 60000.0;
    Shared().FuelOnBoard = 8000.0;
    ASSERT_TRUE(manager->Fuel().ComputeLegFuel(0, true));
    EXPECT_GT(top->GetLegFuel(), 0.0);
    manager->UpdateFuelPredictions();
    EXPECT_LT(route->GetWayPoint(1)->GetPredFuel(), 8000.0);
    // The sweep takes each phase at sea level, 6,000 m and 12,000 m, since the altitude term grows
    // with height. Both families are tried, and the A320 constants are put back at the end of each
    // pass for the next one to start from.
    for (int phase : {POF_TAKE_OFF, POF_RUNWAY, POF_CLIMB, POF_DESCENT, POF_APPROACH, POF_NONE, POF_CLIMB_LEVEL,
                      POF_DESCENT_LEVEL}) {
        for (double altitude : {0.0, 6000.0, 12000.0}) {
            EXPECT_GT(manager->Rates().GetFuelFlow({phase, 60000.0, 150.0, altitude, 0.5}), 0.0)
                << phase << " " << altitude;
            manager->Context().SetWideBodyConstants();
            EXPECT_GT(manager->Rates().GetFuelFlow({phase, 200000.0, 150.0, altitude, 0.5}), 0.0) << phase;
            manager->SetA320Constants();
        }
    }
}

TEST_F(WeightsAndFuelTest, EfobFallsAlongThePlanAndReachesTheDestination)
{
    for (int i = 0; i < 4; ++i)
        AddPoint(i, 50.0 - i, 1.0 + i);
    for (int i = 0; i < 4; ++i) {
        CWayPoint* wpt = route->GetWayPoint(i);
        wpt->SetPhase(POF_CRUISE);
        wpt->SetAltAtWpt(11000.0);
        wpt->SetTgtVtas(230.0);
        // Set by hand in place of the distance between the points, so every leg is alike: 150 km
        // at 230 m/s, about 652 s of cruise.
        wpt->SetNextLegDistance(150000.0);
    }
    Shared().Zfw = 60000.0;
    Shared().FuelOnBoard = 9000.0;
    manager->Fuel().ComputeLegFuels();
    manager->UpdateFuelPredictions();
    // One kilogram above the fuel on board, because the first point may hold the full 9,000 kg and
    // the comparison is strict.
    double previous = 9000.0 + 1.0;
    for (int i = 0; i < 4; ++i) {
        const double efob = route->GetWayPoint(i)->GetPredFuel();
        EXPECT_LT(efob, previous) << i;
        previous = efob;
    }
    // The last point has a leg distance too, and its fuel still counts, so the destination value
    // lies below that of the last point.
    EXPECT_LT(Shared().EfobAtDestination, previous);
    EXPECT_DOUBLE_EQ(perf.EfobAtDestination, Shared().EfobAtDestination);
    EXPECT_DOUBLE_EQ(manager->GetEfobAtDestination(), Shared().EfobAtDestination);
    manager->Fuel().ComputeTripFuel();
    EXPECT_NEAR(Shared().TripFuel, 9000.0 - Shared().EfobAtDestination, 1e-6);
    EXPECT_DOUBLE_EQ(CPerformanceManager().GetEfobAtDestination(), 0.0) << "unbound";
}

// A hold the pilot put into the plan burns one circuit at its own speed and
// altitude, level: in the cruise at the cruise table's flow at the hold's
// Mach, not the cruise Mach's.
TEST_F(WeightsAndFuelTest, AHoldThePilotPutInBurnsOneCircuit)
{
    for (int i = 0; i < 4; ++i)
        AddPoint(i, 50.0 - 0.5 * i, 1.0 + 0.5 * i);
    route->UpdateAllWayPoints();
    ASSERT_GT(route->InsertHoldWayPoint(route->GetWayPoint(2)->GetUniqueId()), 0);
    route->UpdateAllWayPoints();
    route->InsertTemporaryHold();
    route->UpdateAllWayPoints();
    const int slot = route->FindWayPointOfType(HOLD_WAYPOINT);
    ASSERT_GT(slot, 0);
    for (int i = 0; i < route->GetNumberOfWayPoints(); ++i) {
        CWayPoint* wpt = route->GetWayPoint(i);
        wpt->SetPhase(POF_CRUISE);
        wpt->SetAltAtWpt(10000.0);
        // The hold gets a speed of its own so that a flow taken at the cruise speed would show:
        // 180 m/s at 10,000 m is about Mach 0.60, against 0.77 for 230 m/s.
        wpt->SetTgtVtas(i == slot ? 180.0 : 230.0);
    }
    Shared().Zfw = 60000.0;
    Shared().FuelOnBoard = 9000.0;
    manager->Fuel().ComputeLegFuels();
    CWayPoint* hold = route->GetWayPoint(slot);
    const double circuit = hold->GetPredictedHoldTime();
    ASSERT_GT(circuit, 200.0);
    const double mach = CAtmosphere().TasToMach(180.0, 10000.0);
    const double flow = manager->Rates().GetFuelFlow({POF_CRUISE, hold->GetPredFuel() + 60000.0, 180.0, 10000.0, mach});
    // The hold's leg to the held waypoint is no distance: all its fuel is the circuit's.
    EXPECT_NEAR(hold->GetLegFuel(), flow * circuit, 1e-6);
    EXPECT_LT(flow, manager->Rates().GetFuelFlow({POF_CRUISE, 69000.0, 230.0, 10000.0, 0.8}));
}

// Before take-off the landing weight follows each new EFOB at the
// destination, the taxi fuel (200 kg) still to burn; in flight it is left to
// the weight refresh.
TEST_F(WeightsAndFuelTest, LandingWeightFollowsTheEfobOnlyBeforeTakeOff)
{
    for (int i = 0; i < 3; ++i)
        AddPoint(i, 50.0 - i, 1.0 + i);
    route->GetWayPoint(2)->SetType(END_WAYPOINT);
    for (int i = 0; i < 2; ++i)
        route->GetWayPoint(i)->SetLegFuel(1000.0);
    Shared().Zfw = 60000.0;
    Shared().FuelOnBoard = 9000.0;
    struct Case {
        int phase;
        double efob, landingWeight;
    };
    // In PREFLIGHT 9,000 - 200 taxi - 2 x 1,000 leaves 6,800 kg, and the ZFW makes it 66,800. From
    // phase 2 on the taxi fuel is no longer taken off, giving 7,000, and the landing weight keeps
    // the 1.0 set beforehand as a mark that nothing wrote to it.
    for (const Case& c : {Case{kPreflight, 6800.0, 66800.0}, Case{2, 7000.0, 1.0}, Case{4, 7000.0, 1.0}}) {
        Shared().FmsInputs.PhaseOfFlight = c.phase;
        Shared().LandingWeight = 1.0;
        manager->UpdateFuelPredictions();
        EXPECT_DOUBLE_EQ(manager->GetEfobAtDestination(), c.efob) << c.phase;
        EXPECT_DOUBLE_EQ(Shared().LandingWeight, c.landingWeight) << c.phase;
    }
}

// Clearing does not mean zero everywhere: trip fuel, entry marks and planning state go back to
// nothing, while taxi and final reserve must end at 200 and 1,000 kg.
TEST_F(WeightsAndFuelTest, ClearingTheFuelValuesKeepsTaxiAndFinalDefaults)
{
    Shared().TripFuel = 5.0;
    Shared().AlternateFuelEntered = true;
    Shared().PlanningState = kPlanningFailed;
    manager->ClearFuelValues();
    EXPECT_DOUBLE_EQ(Shared().TripFuel, 0.0);
    EXPECT_FALSE(Shared().AlternateFuelEntered);
    EXPECT_EQ(Shared().PlanningState, kPlanningIdle);
    EXPECT_DOUBLE_EQ(Shared().TaxiFuel, 200.0);
    EXPECT_DOUBLE_EQ(Shared().FinalReserve, 1000.0);
}

TEST_F(WeightsAndFuelTest, ThrustReductionAltitudeIsLimitedAboveTheOrigin)
{
    Shared().FromTo.Entered = true;
    Shared().OriginElevation = 100.0;
    Shared().ThrRedAltitude = 150.0;
    Shared().AccAltitude = 15000.0;
    manager->ThrustAndAcceleration().UpdateThrustReductionAltitude();
    manager->ThrustAndAcceleration().UpdateAccelerationAltitude();
    // The 150 m entry is too low, so the floor applies: the 100 m elevation plus 121.92 m, which
    // is 400 ft. The acceleration altitude is held at the other end, 15,000 m being cut to 10,000.
    EXPECT_DOUBLE_EQ(perf.ThrustReductionAltitude, 221.92);
    EXPECT_DOUBLE_EQ(Shared().AccAltitudeInUse, 10000.0);
    Shared().FmsInputs.PhaseOfFlight = 3;
    manager->ThrustAndAcceleration().CheckThrustAltitudes(500.0);
    EXPECT_TRUE(perf.AboveThrustReduction);
    EXPECT_FALSE(perf.AboveAcceleration);
    // Height alone does not set the marks: 11,000 m is above both altitudes, yet in phase 4 the
    // thrust reduction mark is off and the acceleration mark is on.
    Shared().FmsInputs.PhaseOfFlight = 4;
    manager->ThrustAndAcceleration().CheckThrustAltitudes(11000.0);
    EXPECT_FALSE(perf.AboveThrustReduction);
    EXPECT_TRUE(perf.AboveAcceleration);
}

} // namespace
