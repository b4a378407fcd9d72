// Approach-speed wind correction, characteristic and runway speeds, speed limits, winds along the plan and flight
// levels.
#include "PlanFixture.h"
#include "foundation/Units.h"

namespace {

using SpeedsAndWindsTest = PlanFixture;

// The factor is 0.333, so 30 kt head-on gives 9.99 kt. 6 kt gives about 2 and is raised to 5, 60
// kt gives about 20 and is cut to 15. A wind from 270 is a tailwind and gets the minimum; one from
// 150 is 60 degrees off the heading, so its headwind is 15 kt and its third, 4.995, is raised to
// 5.
TEST_F(SpeedsAndWindsTest, ApproachWindCorrectionIsAThirdOfTheHeadwindWithinFiveToFifteenKnots)
{
    Shared().Zfw = 60000.0;
    // The approach speeds work from the refreshed landing weight, so the ZFW alone is not enough.
    manager->RefreshWeights(); // landing weight 60 t, no destination
    Shared().Conf3Selected = true;
    Shared().FmsInputs.Heading = 90.0f;
    struct Case {
        double windFrom; // degrees
        double knots;
        double correctionKnots;
    } cases[] = {
        {90.0, 30.0, 9.99}, {90.0, 6.0, 5.0}, {90.0, 60.0, 15.0}, {270.0, 30.0, 5.0}, {150.0, 30.0, 5.0},
    };
    for (const Case& c : cases) {
        Shared().WindDirection = c.windFrom;
        Shared().WindSpeed = c.knots * kMetresPerSecondPerKnot;
        manager->ComputeApproachSpeeds();
        // VAPP less VLS leaves the wind correction alone, whatever the stall speed is.
        EXPECT_NEAR((Shared().Vapp - Shared().Vls) * kKnotsPerMetrePerSecond, c.correctionKnots, 1e-6) << c.knots;
    }
    // VLS is 1.23 times the stall speed: CONF 3 at 60 t stalls at 110 kt.
    EXPECT_NEAR(Shared().Vls * kKnotsPerMetrePerSecond, 1.23 * 110.0, 1e-6);
}

TEST_F(SpeedsAndWindsTest, EnteredVappStaysAndNoLandingWeightGivesNone)
{
    // No weight has been entered yet; -1 in both speeds means that there is none.
    manager->ComputeApproachSpeeds();
    EXPECT_EQ(Shared().Vapp, -1.0);
    EXPECT_EQ(Shared().Vls, -1.0);
    Shared().Zfw = 60000.0;
    manager->RefreshWeights();
    // The entry is in m/s. From here the computation leaves VAPP alone but still works out the
    // CONF FULL value beside it.
    manager->SetVapp(70.0);
    manager->ComputeApproachSpeeds();
    EXPECT_EQ(Shared().Vapp, 70.0);
    EXPECT_GT(Shared().VappConfFull, 0.0);
    const double full = Shared().VappConfFull;
    // Ten tonnes more raise the CONF FULL speed, which proves that the computation did run while
    // the entered VAPP was held.
    Shared().Zfw = 70000.0;
    manager->RefreshWeights();
    manager->ComputeApproachSpeeds();
    EXPECT_EQ(Shared().Vapp, 70.0);
    EXPECT_GT(Shared().VappConfFull, full);
    // Clearing puts the CONF FULL value in place at once, with no further call of
    // ComputeApproachSpeeds.
    manager->ClearVapp();
    EXPECT_EQ(Shared().Vapp, Shared().VappConfFull);
}

TEST_F(SpeedsAndWindsTest, CharacteristicSpeedsFromTheTakeOffAndLandingWeights)
{
    // With no taxi fuel the take-off weight is the gross weight, 60 t, and the landing weight is
    // the ZFW, also 60 t. The take-off and approach speeds must therefore agree at 143 kt, and the
    // take-off and go-around speeds at 185 kt.
    Shared().GrossWeight = 60000.0;
    Shared().TaxiFuel = 0.0;
    Shared().Zfw = 60000.0;
    manager->RefreshWeights();
    for (int i = 0; i <= 20; ++i)
        manager->Speeds().UpdateCharacteristicSpeeds();
    EXPECT_NEAR(Shared().TakeOffSpeeds[0] * kKnotsPerMetrePerSecond, 143.0, 1e-9);
    EXPECT_NEAR(Shared().TakeOffSpeeds[1] * kKnotsPerMetrePerSecond, 185.0, 1e-9);
    EXPECT_NEAR(Shared().ApproachSpeeds[0] * kKnotsPerMetrePerSecond, 143.0, 1e-9);
    EXPECT_NEAR(Shared().GoAroundSpeeds[1] * kKnotsPerMetrePerSecond, 185.0, 1e-9);
    // This call takes its weight as an argument and returns m/s like the stored speeds.
    EXPECT_NEAR(manager->GetFSpeed(true, 60000.0) * kKnotsPerMetrePerSecond, 158.0, 1e-9);
}

TEST_F(SpeedsAndWindsTest, RunwaySpeedIsLimitedAndSetOnce)
{
    AddPoint(0, 50.0, 1.0);
    AddPoint(1, 49.0, 2.0);
    CWayPoint* runway = route->GetWayPoint(0);
    // Point 0 is made the runway point by its phase, which the runway speed needs to find its
    // target.
    runway->SetPhase(POF_RUNWAY);
    // 40 m/s is below the lowest runway speed and is raised to 50.
    manager->Speeds().SetRunwaySpeed(40.0);
    EXPECT_DOUBLE_EQ(runway->GetTgtVtasRaw(), 50.0);
    // A value put in by hand between two equal calls: if the second call wrote again, it would be
    // back at 50.
    runway->SetTgtVtas(80.0);
    manager->Speeds().SetRunwaySpeed(40.0);
    EXPECT_DOUBLE_EQ(runway->GetTgtVtasRaw(), 80.0) << "the same V2 is not set again";
}

// An entered V2 is the runway speed of the next take-off preparation, even
// before the route update has passed it on.
TEST_F(SpeedsAndWindsTest, TakeOffPreparationTakesTheEnteredV2)
{
    AddPoint(0, 50.0, 1.0);
    AddPoint(1, 49.0, 2.0);
    CWayPoint* runway = route->GetWayPoint(0);
    runway->SetPhase(POF_RUNWAY);
    // The V2 in the performance interface stays 0 to the end of this test, so the second result
    // can only come from the entry in the shared data.
    perf.V2 = 0.0;
    manager->Speeds().PrepareTakeOff();
    EXPECT_DOUBLE_EQ(runway->GetTgtVtasRaw(), 50.0) << "no V2: the lowest runway speed";
    // V2 is entered in knots, unlike VAPP. 150 kt is about 77.2 m/s, above the 50 m/s minimum, so
    // the limit does not hide it.
    Shared().V2 = 150.0;
    Shared().V2Entered = true;
    manager->Speeds().PrepareTakeOff();
    EXPECT_NEAR(runway->GetTgtVtasRaw(), 150.0 * kMetresPerSecondPerKnot, 1e-9);
}

TEST_F(SpeedsAndWindsTest, NewSpeedLimitEntriesAreTakenOnce)
{
    // The defaults are 250 kt and, for the descent, 3048 m, which is 10000 ft. They are not an
    // entry, so the check that follows reports nothing new.
    manager->ResetSpeedLimits();
    EXPECT_NEAR(Shared().ClimbSpeedLimitSpeed * kKnotsPerMetrePerSecond, 250.0, 1e-3);
    EXPECT_DOUBLE_EQ(Shared().DescentSpeedLimitAltitude, 3048.0);
    EXPECT_FALSE(manager->Speeds().CheckSpdLimits());
    // Flag 1 announces a descent entry; its speed is in value 2 in m/s and its altitude in value 3
    // in metres.
    Shared().VertRevFlags[1] = true;
    Shared().VertRevValues[2] = 120.0;
    Shared().VertRevValues[3] = 3000.0;
    EXPECT_TRUE(manager->Speeds().CheckSpdLimits());
    EXPECT_DOUBLE_EQ(Shared().DescentSpeedLimitSpeed, 120.0);
    EXPECT_DOUBLE_EQ(Shared().DescentSpeedLimitAltitude, 3000.0);
    // The first check used up the entry. Without that, every later check would report the same
    // limit as new.
    EXPECT_FALSE(manager->Speeds().CheckSpdLimits());
}

// Winds at three waypoints of each phase from the entered tables.
struct WindCase {
    // Printed when a case fails, since the numbers alone do not tell which rule broke.
    const char* what;
    int phase;
    double altitude;  // m
    double speed;     // m/s
    double direction; // degrees
};

// The phase picks the table and the altitude the place in it. 6000 m is halfway from 3000 to 9000
// m, so the climb wind is 30 m/s from 285. Outside the entered altitudes the nearest entry holds
// unchanged, with no extrapolation.
TEST_F(SpeedsAndWindsTest, WindsAreInterpolatedByAltitudeTheShortWayRound)
{
    Shared().ClimbWinds[0] = {270.0, 20.0, 3000.0, "", true};
    Shared().ClimbWinds[1] = {300.0, 40.0, 9000.0, "", true};
    Shared().CruiseWinds[0] = {350.0, 10.0, 8000.0, "", true};
    // From 350 to 010 the short way is 20 degrees through north. At 9000 m, a quarter of the way
    // up from 8000 to 12000, the wind is 15 m/s from 355; halfway it is from 000, reported as 0
    // and not as 360. A plain average of the two would give 180.
    Shared().CruiseWinds[1] = {10.0, 30.0, 12000.0, "", true};
    Shared().DescentWinds[0] = {100.0, 5.0, 1000.0, "", true};
    AddPoint(0, 50.0, 1.0);
    CWayPoint* wpt = route->GetWayPoint(0);
    const WindCase cases[] = {
        {"halfway between the climb entries", POF_CLIMB, 6000.0, 30.0, 285.0},
        {"below the first entry", POF_CLIMB, 1000.0, 20.0, 270.0},
        {"above the last entry", POF_CLIMB, 10000.0, 40.0, 300.0},
        {"take-off uses the climb set", POF_TAKE_OFF, 6000.0, 30.0, 285.0},
        {"350 and 010 meet at 000", POF_CRUISE, 10000.0, 20.0, 0.0},
        {"a quarter of the way from 350 to 010", POF_CRUISE, 9000.0, 15.0, 355.0},
        {"cruise uses only the cruise set", POF_CRUISE, 3000.0, 10.0, 350.0},
        {"one descent entry holds everywhere", POF_APPROACH, 8000.0, 5.0, 100.0},
    };
    for (const WindCase& c : cases) {
        // Phase and altitude have to be on the waypoint before the wind is calculated, as both are
        // read from it.
        wpt->SetPhase(static_cast<waypoint_pof>(c.phase));
        wpt->SetAltAtWpt(c.altitude);
        manager->CalculateWaypointWind(wpt);
        EXPECT_NEAR(wpt->GetWindSpeed(), c.speed, 1e-9) << c.what;
        EXPECT_NEAR(wpt->GetWindDirection(), c.direction, 1e-9) << c.what;
    }
    // The entry at 12000 m is still there, but a table counts as empty when its first entry is not
    // entered. The waypoint's old wind must also be overwritten with zero.
    Shared().CruiseWinds[0].Entered = false;
    wpt->SetPhase(POF_CRUISE);
    manager->CalculateWaypointWind(wpt);
    EXPECT_EQ(wpt->GetWindSpeed(), 0.0) << "no first entry, no wind";
}

TEST_F(SpeedsAndWindsTest, OptimumAndMaximumFlightLevels)
{
    // The weight is the entered gross weight less the taxi fuel; with that at zero the case's
    // weight is used as it stands.
    Shared().BlockEntered = true;
    Shared().TaxiFuel = 0.0;
    struct Case {
        bool a320;
        double weight;
        int costIndex;
        int maximum;
        int optimum;
    } cases[] = {
        {true, 64000.0, 50, 380, 340}, {true, 62000.0, 0, 390, 355},     {true, 80000.0, 0, 340, 265},
        {true, 30000.0, 0, 390, 390},  {false, 200000.0, 500, 400, 340}, {false, 100000.0, 0, 410, 290},
    };
    for (const Case& c : cases) {
        // The constants are set for each case because the previous one may have left those of the
        // other type. On the A320 the maximum is 390 at 62 t and still 390 at 30 t, where the
        // optimum has come up to meet it.
        if (c.a320)
            manager->SetA320Constants();
        else
            manager->Context().SetWideBodyConstants();
        Shared().GrossWeight = c.weight;
        Shared().CostIndex = c.costIndex;
        // Comes after the new gross weight and before the levels, or they would be worked out for
        // the previous case's weight.
        manager->RefreshWeights();
        manager->Winds().ComputeFlightLevels();
        EXPECT_EQ(Shared().MaxFlightLevel, c.maximum) << c.weight;
        EXPECT_EQ(Shared().OptimumFlightLevel, c.optimum) << c.weight;
    }
}

TEST_F(SpeedsAndWindsTest, PredictedWaypointsEndAtTheFirstDiscontinuity)
{
    AddPoints(5);
    EXPECT_EQ(manager->GetPredictedWaypointCount(), 5);
    // Slot 5 is directly behind the five points. The discontinuity is not counted, nor is the
    // point added beyond it.
    route->InsertDiscontinuity(5, false);
    AddPoint(6, 45.0, 5.0);
    EXPECT_EQ(manager->GetPredictedWaypointCount(), 5);
}

TEST_F(SpeedsAndWindsTest, ConstraintTests)
{
    AddPoint(0, 50.0, 1.0);
    CWayPoint* wpt = route->GetWayPoint(0);
    // The flags are the expected answers of the seven tests. The unable kind has no answer of its
    // own for at and above: after CSTR_AT both hold, after CSTR_ABOVE neither does, yet
    // at-or-above holds for both.
    struct Case {
        int kind;
        int previous;
        bool speed, altitude, lower, upper, at, above, atOrAbove;
    } cases[] = {
        {CSTR_ABOVE, CSTR_NONE, false, true, true, false, false, true, true},
        {CSTR_AT, CSTR_NONE, false, true, true, true, true, false, true},
        {CSTR_BELOW, CSTR_NONE, false, true, false, true, false, false, false},
        {CSTR_NONE, CSTR_NONE, false, false, false, false, false, false, false},
        {CSTR_UNABLE, CSTR_AT, false, true, false, true, true, true, true},
        {CSTR_UNABLE, CSTR_ABOVE, false, true, false, true, false, false, true},
        {CSTR_IGNORE, CSTR_NONE, false, false, false, false, false, false, false},
        {CSTR_SPD_ABOVE, CSTR_NONE, true, true, true, false, false, true, true},
        {CSTR_SPD_AT, CSTR_NONE, true, true, true, true, true, false, true},
        {CSTR_SPD_BELOW, CSTR_NONE, true, true, false, true, false, false, false},
        {CSTR_SPD_ONLY, CSTR_NONE, true, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Two calls are needed, because the waypoint remembers the kind it had before and the
        // unable cases depend on it. The first call also keeps the last case's kind from becoming
        // that memory.
        wpt->SetAltConstraintType(c.previous);
        wpt->SetAltConstraintType(c.kind);
        EXPECT_EQ(PerformanceContext::IsSpeedConstraint(wpt), c.speed) << c.kind;
        EXPECT_EQ(PerformanceContext::HasAltitudeConstraint(wpt), c.altitude) << c.kind;
        EXPECT_EQ(PerformanceContext::IsLowerLimitConstraint(wpt), c.lower) << c.kind;
        EXPECT_EQ(PerformanceContext::IsUpperLimitConstraint(wpt), c.upper) << c.kind;
        EXPECT_EQ(PerformanceContext::IsAtConstraint(wpt), c.at) << c.kind;
        EXPECT_EQ(PerformanceContext::IsAboveConstraint(wpt), c.above) << c.kind;
        EXPECT_EQ(PerformanceContext::IsAtOrAboveConstraint(wpt), c.atOrAbove) << c.kind;
    }
    // A missing waypoint is accepted here and counts as having no constraint.
    EXPECT_FALSE(PerformanceContext::IsAtOrAboveConstraint(nullptr));
}

TEST_F(SpeedsAndWindsTest, NextConstrainedAltitude)
{
    AddPoints(4);
    EXPECT_DOUBLE_EQ(manager->Context().GetNextConstraintAltitude(0, 4), 304.8) << "none: 1000 ft";
    // Slot 2 now carries the only constraint of the four points.
    route->GetWayPoint(2)->SetTgtAlt(3000.0, CSTR_BELOW);
    EXPECT_DOUBLE_EQ(manager->Context().GetNextConstraintAltitude(0, 4), 3000.0);
    // The end slot is not searched: 0 to 2 stops at slot 1, so the 1000 ft default comes back.
    EXPECT_DOUBLE_EQ(manager->Context().GetNextConstraintAltitude(0, 2), 304.8);
    // A start beyond the plan gives 0, not the default, so a caller can tell the two apart.
    EXPECT_DOUBLE_EQ(manager->Context().GetNextConstraintAltitude(9, 12), 0.0);
}

TEST_F(SpeedsAndWindsTest, SymbolsWaitForThePredictions)
{
    // Kind 7 is a marker that shows whether a call wrote to the record.
    PredictionSymbol symbol{{1.0f, 2.0f}, 7};
    // The FCU altitude at the cruise altitude: no level-off symbol, the record untouched.
    EXPECT_FALSE(manager->GetLevelOffSymbol(symbol));
    EXPECT_EQ(symbol.Kind, 7);
    // With the altitudes different the symbol gets its kind, 0, before the missing prediction is
    // noticed. A false return can therefore leave a changed record, so callers must go by the
    // return value and not by the kind.
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 100; // FL100 against no cruise altitude yet
    EXPECT_FALSE(manager->GetLevelOffSymbol(symbol)) << "no level-off predicted";
    EXPECT_EQ(symbol.Kind, 0);
    EXPECT_FALSE(manager->GetDescentSymbol(symbol));
    EXPECT_EQ(symbol.Kind, 1);
}

TEST_F(SpeedsAndWindsTest, AlternateFuelOfAShortDiversionIsClimbAndDescent)
{
    Shared().Zfw = 60000.0;
    manager->RefreshWeights();
    manager->ComputeAlternateFuel(60000.0);
    // Read after the computation, and required to be positive because both expected fuel flows are
    // taken at this speed.
    const double v = Shared().GreenDotTas;
    ASSERT_GT(v, 0.0);
    // The expected fuel is one climb flow and one descent flow, each multiplied by 900, with no
    // cruise share. The descent is flown at 1.2 times the climb's speed.
    const double climb = manager->Rates().GetFuelFlow({POF_CLIMB, 60000.0, v, 3000.0, 0.4});
    const double descent = manager->Rates().GetFuelFlow({POF_DESCENT, 60000.0, 1.2 * v, 5000.0, 0.7});
    EXPECT_NEAR(Shared().AlternateFuel, (climb + descent) * 900.0, 1e-6);
    EXPECT_EQ(Shared().AlternateTime, manager->Fuel().FuelToTime(Shared().AlternateFuel, true));
    // Entered in tonnes and stored in kilograms, hence 1000 below. The next computation must not
    // replace it.
    manager->SetAlternateFuel(1.0);
    manager->ComputeAlternateFuel(60000.0);
    EXPECT_DOUBLE_EQ(Shared().AlternateFuel, 1000.0) << "an entered alternate fuel stays";
}

} // namespace

// The speed-limit points follow the phase of flight.
// Cleared direct past the STAR (none of its waypoints left), the (DECEL) on
// the way to the approach still gets its 210 kt, which the managed speed
// slows to, unless it has a speed already.
TEST_F(SpeedsAndWindsTest, DecelerationPointWithoutAStarGetsItsSpeed)
{
    struct Case {
        const char* what;
        double speed; // m/s, the point's own; 0 none
        double expected;
    } cases[] = {{"none yet", 0.0, 210.0 * kMetresPerSecondPerKnot}, {"its own", 100.0, 100.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A plan of its own each time.
        manager = std::make_unique<CPerformanceManager>();
        // Assigning destroys the old object. The manager was bound to the route and the shared
        // data, and the route to the shared data, so they are replaced in that order and none
        // outlives what it was bound to; SetUp then binds the new three.
        route = std::make_unique<CRouteManager>();
        shared = std::make_unique<FmcSharedData>();
        SetUp();
        AddPoints(6);
        route->UpdateAllWayPoints();
        // The case only means something without a STAR; a first STAR slot of at most 1 stands for
        // none.
        ASSERT_LE(route->GetFirstStarSlot(), 1);
        ComputedPointRecord r{};
        r.Latitude = 49.5;
        r.Longitude = 1.9;
        r.Speed = c.speed;
        ASSERT_GE(route->InsertILSDecelWaypint(r, 3), 0);
        CWayPoint* decel = route->GetWayPoint(3);
        ASSERT_EQ(decel->GetType(), ILS_DECEL_WAYPOINT);
        manager->Speeds().UpdateDestinationAndApproachSpeeds();
        // 210 kt is about 108 m/s. The point's own 100 m/s is slower than that and is kept.
        EXPECT_NEAR(decel->GetTgtIasSpd(), c.expected, 0.01);
    }
}

// An approach without a STAR (the destination has none): its VAPP and the
// (DECEL)'s speed come as with one, or the managed speed of the approach
// phase has nothing to fly.
TEST_F(SpeedsAndWindsTest, ApproachSpeedsWithoutAStar)
{
    AddPoints(6);
    route->UpdateAllWayPoints();
    Shared().Zfw = 55000.0;
    manager->RefreshWeights();
    // The landing weight is already known here, so the missing VAPP is due to the missing approach
    // and not to the weight.
    manager->Speeds().UpdateDestinationAndApproachSpeeds();
    EXPECT_LT(Shared().Vapp, 1.0) << "no approach in the plan";
    ComputedPointRecord r{};
    std::snprintf(r.Name, sizeof r.Name, "CF06");
    r.Latitude = 49.2;
    r.Longitude = 1.9;
    // This point brings an approach into the plan but no STAR, which the assertion after the
    // update confirms.
    ASSERT_GE(route->InsertIlsWayPoint(r, true), 0);
    route->UpdateAllWayPoints();
    ASSERT_LE(route->GetFirstStarSlot(), 1);
    // The descent pass left the descent's speed on the (DECEL): it slows to 210 kt all the same.
    ComputedPointRecord decel{};
    decel.Latitude = 49.3;
    decel.Longitude = 1.7;
    // Goes in at the slot of the intercept point, so the deceleration comes before the intercept.
    ASSERT_GE(route->InsertILSDecelWaypint(decel, route->FindWayPointOfType(ILS_INCPT_WAYPOINT)), 0);
    // 250 kt is above the 210 kt limit and must come down, whereas the 100 m/s of the test before,
    // about 194 kt, was below it and stayed.
    route->GetFirstWayPointOfType(ILS_DECEL_WAYPOINT)->SetTgtCas(250.0 * kMetresPerSecondPerKnot);
    manager->Speeds().UpdateDestinationAndApproachSpeeds();
    // 60 m/s is about 117 kt, enough to tell a real approach speed from the -1 of none.
    EXPECT_GT(Shared().Vapp, 60.0);
    EXPECT_GT(Shared().Vapp, Shared().Vls);
    EXPECT_NEAR(route->GetFirstWayPointOfType(ILS_DECEL_WAYPOINT)->GetTgtIasSpd(), 210.0 * kMetresPerSecondPerKnot,
                0.01);
}

TEST_F(SpeedsAndWindsTest, SpeedLimitPointsFollowThePhase)
{
    AddPoints(8);
    route->UpdateAllWayPoints();
    // In metres: up to 9000 and down again. The 3048 m of the descent limit is crossed between
    // slots 5 and 6, and the climb passes the same height between slots 2 and 3, so both points
    // have a leg to lie on.
    const double alts[8] = {100.0, 1500.0, 2500.0, 6000.0, 9000.0, 6000.0, 2500.0, 100.0};
    for (int i = 0; i < 8; ++i)
        route->GetWayPoint(i)->SetAltAtWpt(alts[i]);
    manager->ResetSpeedLimits();
    struct Case {
        int phase;
        float altitude;
        bool climb, descent;
    } cases[] = {
        {2, 500.0f, true, true}, {4, 10000.0f, false, true}, {5, 5000.0f, false, true}, {6, 1000.0f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // The same plan is used throughout, so an update must also take out a point that an
        // earlier phase put in: the climb point goes between phases 2 and 4, the descent point
        // between 5 and 6.
        Shared().FmsInputs.PhaseOfFlight = c.phase;
        Shared().FmsInputs.Altitude = c.altitude;
        manager->UpdateSpeedLimitWaypoints();
        // A slot above 0 means found. Slot 0 is the start of the plan and cannot hold a
        // speed-limit point.
        EXPECT_EQ(route->FindWayPointOfType(CLB_ACCELL_WAYPOINT) > 0, c.climb);
        EXPECT_EQ(route->FindWayPointOfType(DES_DECCEL_WAYPOINT) > 0, c.descent);
    }
}
