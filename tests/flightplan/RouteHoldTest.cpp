#include <cmath>
#include <numbers>
#include <string>

#include "environment/Atmosphere.h"
#include "flightplan/RoutePlanFixture.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

// Holds on the London-Paris plan: insertion, entry choice and the state machine.
class RouteHoldTest : public routetest::RoutePlanFixture {
protected:
    void SetUp() override
    {
        RoutePlanFixture::SetUp();
        BuildLondonParis();
        m_shared->FmsInputs.PhaseOfFlight = 4;
        m_shared->FmsInputs.GroundSpeed = 130.0f;
        m_shared->FmsInputs.TrueAirspeed = 130.0f;
        m_shared->FmsInputs.OnGround = 0;
    }

    CWayPoint* Named(const char* name) { return m_route->GetWayPoint(m_route->FindWaypointByName(name)); }

    // The aircraft `distance` before the TO on its leg, heading `heading`,
    // sequenced into a hold at BIG; the route manager chose the entry.
    void EnterHoldAtBig(double heading)
    {
        CWayPoint* big = m_route->GetWayPoint(1);
        big->SetType(HOLD_WAYPOINT);
        big->SetHold(HoldDefinition{90.0, 60.0, 120.0, big->GetLatitude(), big->GetLongitude(), "BIG"});
        big->SetHoldState(1);
        m_shared->FmsInputs.Heading = static_cast<float>(heading);
        m_shared->Track = heading;
        Place(big, 180.0, 500.0);
        for (int i = 0; i < 120 && !m_shared->InHold; ++i)
            m_route->PerFrameUpdate();
        ASSERT_TRUE(m_shared->InHold);
    }

    void Place(const CWayPoint* w, double bearing, double distance)
    {
        const LonLatPosition at{w->GetLongitude(), w->GetLatitude(), 0.0};
        LonLatPosition p{};
        ASSERT_TRUE(DestinationPoint(&at, bearing, distance, &p));
        m_shared->FmsInputs.PresentLatitude = p.latitude;
        m_shared->FmsInputs.PresentLongitude = p.longitude;
    }
};

// The deceleration point of a computed hold lies where slowing from the held
// waypoint's true airspeed to the hold's speed (a CAS, here at sea level)
// begins: at the mean of the two, a knot a second level, half of that
// descending, 3000 m at least; along the plan before the held waypoint, on
// the legs before the one into it where that one is too short, and never
// behind the aircraft (the leg into the TO is measured from it).
TEST_F(RouteHoldTest, DecelerationPointLiesAlongThePlanWhereTheSlowingBegins)
{
    const int abbSlot = m_route->FindWaypointByName("ABB");
    ASSERT_EQ(abbSlot, 4);
    m_route->UpdateAllWayPoints();
    CWayPoint* abb = m_route->GetWayPoint(abbSlot);
    const double intoAbb = abb->GetLegDistance();
    const double intoKonan = m_route->GetWayPoint(abbSlot - 1)->GetLegDistance();
    ASSERT_GT(intoAbb, 20000.0);
    ASSERT_GT(intoKonan, 20000.0);
    constexpr double kHold = 108.0; // m/s, 210 kt
    const auto speedFor = [&](double distance, double deceleration) {
        return std::sqrt(kHold * kHold + 2.0 * deceleration * distance);
    };
    double toTheAircraft = 0.0;
    for (int slot = 1; slot <= abbSlot; ++slot)
        toTheAircraft += m_route->GetWayPoint(slot)->GetLegDistance();
    struct Case {
        const char* what;
        double speed;    // m/s, the held waypoint's
        bool descending; // the held waypoint's phase
        double distance; // m before ABB along the plan
        int slot;        // the deceleration point's: the slot of the waypoint ending its leg
    } cases[] = {
        {"slower than the hold", 100.0, false, 3000.0, abbSlot},
        {"a little faster", kHold + 3.0, false, 3000.0, abbSlot},
        {"level, on the leg into it", speedFor(0.5 * intoAbb, kMetresPerSecondPerKnot), false, 0.5 * intoAbb, abbSlot},
        {"descending, on the leg into it", speedFor(0.5 * intoAbb, 0.5 * kMetresPerSecondPerKnot), true, 0.5 * intoAbb,
         abbSlot},
        {"level, on the leg before", speedFor(intoAbb + 0.5 * intoKonan, kMetresPerSecondPerKnot), false,
         intoAbb + 0.5 * intoKonan, abbSlot - 1},
        {"farther than the aircraft", speedFor(2.0 * toTheAircraft, kMetresPerSecondPerKnot), false, toTheAircraft, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        abb->SetPhase(c.descending ? POF_DESCENT : POF_CRUISE);
        ASSERT_TRUE(m_route->FindDeccelPoint(c.speed, kHold, abb->GetUniqueId()));
        EXPECT_EQ(m_route->GetDeccelSlot(), c.slot);
        if (c.slot > 1) {
            EXPECT_NEAR(m_route->GetDeccelDistance(), c.distance, 1.0);
        }
        // On its leg, the way along the plan from it to ABB as wanted.
        const LonLatPosition p = Computed();
        const CWayPoint* legEnd = m_route->GetWayPoint(c.slot);
        double along = routetest::Dist(legEnd, p);
        for (int slot = c.slot + 1; slot <= abbSlot; ++slot)
            along += routetest::Dist(m_route->GetWayPoint(slot - 1), m_route->GetWayPoint(slot));
        const double legStartToPoint =
            c.slot > 1 ? routetest::Dist(m_route->GetWayPoint(c.slot - 1), p) : routetest::Dist(legEnd, p);
        EXPECT_NEAR(along, c.distance, 0.002 * c.distance + 50.0);
        if (c.slot > 1) {
            EXPECT_NEAR(legStartToPoint + routetest::Dist(legEnd, p),
                        routetest::Dist(m_route->GetWayPoint(c.slot - 1), legEnd), 100.0);
        }
    }
    // The farthest lies at the aircraft.
    const LonLatPosition p = Computed();
    EXPECT_NEAR(routetest::Haversine(p.latitude, p.longitude, m_shared->FmsInputs.PresentLatitude,
                                     m_shared->FmsInputs.PresentLongitude, routetest::kPlacementR),
                0.0, 100.0);
}

// The hold and its deceleration point take the plan's predicted altitude
// and phase where they stand (in the descent nothing else gives them one),
// and the hold the speed it will be flown at, which the predictions give
// every hold, as a calibrated airspeed.
TEST_F(RouteHoldTest, ComputedHoldTakesThePlansAltitudesAndTheHoldSpeed)
{
    const int abbSlot = m_route->FindWaypointByName("ABB");
    m_route->UpdateAllWayPoints();
    CWayPoint* abb = m_route->GetWayPoint(abbSlot);
    CWayPoint* konan = m_route->GetWayPoint(abbSlot - 1);
    konan->SetAltAtWpt(6000.0);
    abb->SetAltAtWpt(4000.0);
    abb->SetPhase(POF_DESCENT);
    konan->SetPhase(POF_DESCENT);
    abb->SetTgtVtas(CAtmosphere().CasToTas(150.0, 4000.0));
    m_perf.HoldSpeed = 110.0;
    ASSERT_GT(m_route->InsertHoldWayPoint(abb->GetUniqueId()), 0);
    const int hold = m_route->FindWaypointByName("HOLD");
    const int decel = m_route->FindWaypointByName("(DECEL)");
    ASSERT_GT(decel, 0);
    ASSERT_EQ(hold, decel + 1) << "the slowing begins on the leg into ABB";
    CWayPoint* h = m_route->GetWayPoint(hold);
    CWayPoint* d = m_route->GetWayPoint(decel);
    EXPECT_EQ(h->GetPhase(), POF_DESCENT);
    EXPECT_EQ(d->GetPhase(), POF_DESCENT);
    EXPECT_DOUBLE_EQ(h->GetAltAtWpt(), 4000.0);
    const double f = routetest::Dist(konan, d) / routetest::Dist(konan, abb);
    EXPECT_NEAR(d->GetAltAtWpt(), 6000.0 - 2000.0 * f, 20.0);
    EXPECT_NEAR(h->GetTgtIas(), 110.0, 0.5);
}

TEST_F(RouteHoldTest, LegTimeByAltitude)
{
    struct Case {
        double altitude;
        double legTime;
    };
    for (const Case c : {Case{4267.2, 60.0}, Case{4300.0, 90.0}, Case{0.0, 60.0}})
        EXPECT_EQ(CRouteManager::HoldLegTimeFor(c.altitude), c.legTime) << c.altitude;
}

TEST_F(RouteHoldTest, ComputedHoldPutsDecelerationHoldAndHeldWaypointInOrder)
{
    CWayPoint* abb = Named("ABB");
    abb->SetTgtAlt(3000.0);
    const int id = abb->GetUniqueId();
    const int before = m_route->GetNumberOfWayPoints();
    const int holdId = m_route->InsertHoldWayPoint(id);
    ASSERT_GT(holdId, 0);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), before + 2);
    const int slot = m_route->FindWaypointByName("HOLD");
    ASSERT_GT(slot, 0);
    CWayPoint* hold = m_route->GetWayPoint(slot);
    EXPECT_EQ(hold->GetType(), TEMP_HOLD_WAYPOINT);
    EXPECT_EQ(m_route->GetWayPoint(slot - 1)->GetType(), TEMP_DECCEL_WAYPOINT);
    EXPECT_STREQ(m_route->GetWayPoint(slot + 1)->GetName(), "ABB");
    EXPECT_EQ(abb->GetHoldId(), holdId);
    EXPECT_EQ(hold->GetHoldLegTime(), 60.0);
    EXPECT_FALSE(hold->IsHoldTurnLeft());

    m_route->UpdateAllWayPoints(); // the slots the route update numbers
    m_route->InsertTemporaryHold();
    EXPECT_EQ(hold->GetType(), HOLD_WAYPOINT);
    EXPECT_EQ(m_route->GetWayPoint(slot - 1)->GetType(), DECCEL_WAYPOINT);
}

// A hold the pilot puts into the plan is flown once round before the held
// waypoint: its two legs and two half turns at the hold's speed are in the
// time to the waypoint after it. A procedure's hold, which the approach
// clearance cuts short, adds nothing.
TEST_F(RouteHoldTest, AHoldThePilotPutInIsPredictedOnceRound)
{
    struct Case {
        const char* what;
        bool pilots;
    } cases[] = {{"computed hold", true}, {"course hold of a STAR", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const int id = Named("ABB")->GetUniqueId();
        if (c.pilots) {
            ASSERT_GT(m_route->InsertHoldWayPoint(id), 0);
            m_route->UpdateAllWayPoints();
            m_route->InsertTemporaryHold();
        } else {
            ASSERT_GT(m_route->InsertHoldWayPoint(id, true, 140.0, "ABB"), 0);
            m_route->UpdateAllWayPoints();
            m_route->InsertTemporaryStar();
        }
        m_route->UpdateAllWayPoints();
        const int slot = m_route->FindWayPointOfType(c.pilots ? HOLD_WAYPOINT : DATABASE_HOLD_WYPT);
        ASSERT_GT(slot, 0);
        CWayPoint* hold = m_route->GetWayPoint(slot);
        CWayPoint* held = m_route->GetWayPoint(slot + 1);
        const HoldPatern& racetrack = hold->GetHold();
        ASSERT_GT(racetrack.GetTurnRadius(), 0.0);
        const double circuit =
            2.0 * (racetrack.GetLegTime() + std::numbers::pi * racetrack.GetTurnRadius() / racetrack.GetSpeed());
        EXPECT_NEAR(racetrack.GetCircuitTime(), circuit, 1e-9);
        EXPECT_NEAR(held->Record().LegTime, c.pilots ? circuit : 0.0, 1.0);
        EXPECT_EQ(held->GetEta(), hold->GetEta() + held->Record().LegTime);
    }
}

TEST_F(RouteHoldTest, ErasedTemporaryHoldLeavesThePlanAsItWas)
{
    const int before = m_route->GetNumberOfWayPoints();
    ASSERT_GT(m_route->InsertHoldWayPoint(Named("ABB")->GetUniqueId()), 0);
    m_route->EraseTemporaryHold();
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), before);
    EXPECT_LT(m_route->FindWaypointByName("HOLD"), 1);
}

TEST_F(RouteHoldTest, CourseHoldAtAMissedApproachFixIsAMissedApproachHold)
{
    CWayPoint* konan = Named("KONAN");
    konan->SetType(MAPP_FIX_WAYPOINT);
    const int slot = m_route->FindWaypointByName("KONAN");
    ASSERT_GT(m_route->InsertHoldWayPoint(konan->GetUniqueId(), false, 85.6, "KONAN"), 0);
    waypoint r{};
    ASSERT_TRUE(m_route->GetWayPointData(slot, r));
    EXPECT_STREQ(r.Name, "HOLD");
    EXPECT_EQ(r.Type, MAPP_HOLD_WAYPOINT);
    EXPECT_STREQ(r.Airway, "C085^");
    EXPECT_EQ(r.Pof, POF_APPROACH);
    EXPECT_STREQ(m_route->GetWayPoint(slot + 1)->GetName(), "KONAN");
}

TEST_F(RouteHoldTest, MissingHeldWaypointInsertsNothing)
{
    const int before = m_route->GetNumberOfWayPoints();
    EXPECT_EQ(m_route->InsertHoldWayPoint(999), -1);
    EXPECT_EQ(m_route->InsertHoldWayPoint(999, true, 10.0, "X"), -1);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), before);
}

TEST_F(RouteHoldTest, EntryByHeadingAndTurnSide)
{
    struct Case {
        double heading;
        bool left;
        int entry;
    };
    for (const Case c : {Case{100.0, false, 6}, Case{100.0, true, 7}, Case{300.0, false, 0}, Case{300.0, true, 0},
                         Case{200.0, false, 7}, Case{200.0, true, 6}, Case{90.0, false, 6}, Case{89.9, true, 0}}) {
        m_shared->FmsInputs.Heading = static_cast<float>(c.heading);
        m_route->HoldData().TurnLeft = c.left;
        EXPECT_EQ(m_route->ChooseHoldEntry(0.0), c.entry) << c.heading << (c.left ? " left" : " right");
    }
}

TEST_F(RouteHoldTest, CourseToFlyTurnsTheHoldsWayUntilNearTheTarget)
{
    struct Case {
        bool left;
        double from;
        double target;
        double expected;
    };
    for (const Case c : {Case{false, 300.0, 10.0, 300.25}, Case{true, 300.0, 10.0, 299.75},
                         Case{false, 355.0, 10.0, 10.0}, Case{true, 0.1, 180.0, 359.85}}) {
        m_route->HoldData().TurnLeft = c.left;
        m_route->HoldData().CourseToFly = c.from;
        EXPECT_NEAR(m_route->SteerHoldCourse(c.target), c.expected, 1e-9) << c.from << " to " << c.target;
    }
}

TEST_F(RouteHoldTest, NoHoldCourseOutsideAHold)
{
    EXPECT_EQ(m_route->GetHoldCourse(0.1), -1.0);
    m_route->CancelHold();
    EXPECT_EQ(m_route->GetHoldState(), 8);
    EXPECT_FALSE(m_shared->InHold);
    EXPECT_FALSE(m_shared->HoldExitRequested);
    EXPECT_FALSE(m_shared->HoldFlags[0]);
}

TEST_F(RouteHoldTest, StateTextsForThePages)
{
    struct Case {
        int state;
        const char* text;
    };
    for (const Case c :
         {Case{0, "DN_LEG"}, Case{3, "TO_DN_LEG"}, Case{7, "PARALELLE"}, Case{8, "NOT IN HOLD"}, Case{9, "UP WIND"}}) {
        m_shared->HoldState = c.state;
        char text[16] = "unchanged";
        m_route->GetHoldStateText(text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.state;
    }
    m_shared->HoldState = 11;
    char text[16] = "unchanged";
    m_route->GetHoldStateText(text, sizeof text);
    EXPECT_STREQ(text, "unchanged");
}

TEST_F(RouteHoldTest, HoldIsEnteredFromTheSequencingWithTheChosenEntry)
{
    EnterHoldAtBig(100.0 + 90.0); // 100 degrees off the inbound course of 90, right turns
    EXPECT_EQ(m_route->GetHoldState(), 6);
    EXPECT_TRUE(m_route->IsHoldEntryInProgress());
    float points[9];
    m_route->GetHoldEntryPoints(points);
    EXPECT_GT(points[8], 1999.0f); // the entry turn radius
    EXPECT_GT(m_route->GetTearDropDistance(), 7000.0);
    EXPECT_GE(m_route->GetHoldCourse(0.1), 0.0);
}

// The teardrop is flown for the time to cover its distance, 40 s at least.
TEST_F(RouteHoldTest, TearDropTimeFollowsItsDistanceAndSpeed)
{
    struct Case {
        float tas;
        int seconds;
    };
    for (const Case c : {Case{130.0f, 60}, Case{90.0f, 40}}) {
        SetUp();
        EnterHoldAtBig(190.0);
        ASSERT_EQ(m_route->GetHoldState(), 6);
        m_shared->FmsInputs.WindSpeed = 0.0f;
        m_route->UpdateHoldWind();
        m_shared->FmsInputs.TrueAirspeed = c.tas;
        m_route->HoldData().TearDropDistance = 7800.0;
        m_route->HoldData().EntryTimer = 0.0;
        for (int s = 1; s < c.seconds; ++s)
            m_route->GetHoldCourse(1.0);
        EXPECT_EQ(m_route->GetHoldState(), 6) << c.tas;
        m_route->GetHoldCourse(1.0);
        EXPECT_EQ(m_route->GetHoldState(), 3) << c.tas;
    }
}

// An outbound leg flown three leg times is cut short.
TEST_F(RouteHoldTest, OutboundLegStillFlownAfterThreeLegTimesTurnsBack)
{
    EnterHoldAtBig(90.0);
    m_shared->HoldState = 2;
    m_route->HoldData().PreviousState = 2;
    m_route->HoldData().TimeInState = 0.0;
    EXPECT_DOUBLE_EQ(m_route->HoldData().SafetyTime, 180.0);
    Place(m_route->GetWayPoint(1), 0.0, 20000.0); // far from the outbound end, not moving
    for (int s = 0; s < 180; ++s)
        m_route->GetHoldCourse(1.0);
    EXPECT_EQ(m_route->GetHoldState(), 2);
    m_route->GetHoldCourse(1.0);
    EXPECT_EQ(m_route->GetHoldState(), 3);
}

// A hold that becomes the TO waypoint without a sequencing (DIR TO onto it,
// or the waypoints before it taken out) is the next one to be flown, as after
// a sequencing: the aircraft then enters and flies it instead of leaving it at once.
TEST_F(RouteHoldTest, AHoldMadeTheToWaypointOutsideTheSequencingIsFlown)
{
    struct Case {
        const char* held;
        bool cutToHold; // DIR TO: everything between the FROM and the hold goes
    };
    for (const Case c : {Case{"KONAN", true}, Case{"ABB", true}, Case{"KONAN", false}}) {
        SCOPED_TRACE(c.held);
        SetUp();
        ASSERT_GT(m_route->InsertHoldWayPoint(Named(c.held)->GetUniqueId()), 0);
        m_route->UpdateAllWayPoints();
        m_route->InsertTemporaryHold();
        const int slot = m_route->FindWaypointByName("HOLD");
        ASSERT_GT(slot, 2);
        CWayPoint* hold = m_route->GetWayPoint(slot);
        EXPECT_EQ(hold->GetHoldState(), 0);
        if (c.cutToHold) {
            m_route->CutBetween(slot, 1);
        } else {
            for (int i = 1; i < slot; ++i)
                m_route->DeleteWayPoint(1);
        }
        m_route->UpdateAllWayPoints();
        ASSERT_EQ(m_route->GetToWaypoint(), hold);
        EXPECT_EQ(hold->GetHoldState(), 1);

        m_shared->FmsInputs.Heading = static_cast<float>(hold->GetHoldInboundCourse());
        m_shared->Track = hold->GetHoldInboundCourse();
        Place(hold, NormaliseAngle360(hold->GetHoldInboundCourse() + 180.0), 500.0);
        for (int i = 0; i < 120 && !m_shared->InHold; ++i)
            m_route->PerFrameUpdate();
        ASSERT_TRUE(m_shared->InHold);
        EXPECT_FALSE(m_shared->HoldFlags[0]); // exit now
        for (int i = 0; i < 30; ++i)
            m_route->PerFrameUpdate();
        EXPECT_TRUE(m_shared->InHold);
        EXPECT_EQ(m_route->GetToWaypoint(), hold);
        EXPECT_EQ(hold->GetHoldState(), 2);
    }
}

TEST_F(RouteHoldTest, ExitRequestInTheTurnOutboundShortensTheLegAndResumeRestoresIt)
{
    EnterHoldAtBig(90.0);
    CWayPoint* hold = m_route->GetToWaypoint();
    ASSERT_TRUE(m_route->CheckHoldWayPoint(hold));
    m_shared->HoldState = 1;
    m_route->HoldData().PreviousState = 1;
    m_route->SetHoldExitRequest(true);
    EXPECT_TRUE(m_route->IsHoldExitRequested());
    m_route->GetHoldCourse(0.1);
    EXPECT_EQ(hold->GetHoldLegTime(), 25.0);
    m_shared->FmsInputs.StandardAltitude = 5000.0f;
    m_route->ResumeHold();
    EXPECT_EQ(hold->GetHoldLegTime(), 90.0);
    EXPECT_FALSE(m_shared->HoldExitRequested);
}

} // namespace
