#include "flightplan/Geo.h"
#include "flightplan/RoutePlanFixture.h"

#include "foundation/EnumCast.h"
#include "foundation/FlightPhase.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

using RouteGeometryTest = routetest::RoutePlanFixture;
using routetest::Bearing;
using routetest::Dist;
using routetest::Haversine;
using routetest::kPlacementR;
using routetest::kR;

// Points before and after waypoints lie on the great circle of the leg.
TEST_F(RouteGeometryTest, PositionsAlongRealLegs)
{
    BuildLondonParis();
    CWayPoint* big = m_route->GetWayPoint(1);
    CWayPoint* dvr = m_route->GetWayPoint(2);
    const double leg = Haversine(big->GetLatitude(), big->GetLongitude(), dvr->GetLatitude(), dvr->GetLongitude());
    ASSERT_NEAR(dvr->GetLegDistance(), leg, 1.0);
    const double placedLeg = leg * kPlacementR / kR;

    struct Case {
        bool forward;
        int slot;
        double distance;
        double fromDvr; // expected distance of the point from DVR
    } cases[] = {{false, 2, 10000.0, 10000.0}, {false, 2, 40000.0, 40000.0}, {true, 1, 10000.0, leg - 10000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ASSERT_TRUE(c.forward ? m_route->ComputeGeogPositionFwd(c.slot, c.distance)
                              : m_route->ComputeGeogPosition(c.slot, c.distance));
        const LonLatPosition p = Computed();
        EXPECT_NEAR(Dist(dvr, p), c.fromDvr, 2.0);
        EXPECT_NEAR(Dist(big, p), placedLeg - c.fromDvr, 2.0); // on the leg, not beside it
    }
    // Beyond the next leg: the negative remainder fails and leaves (0, 0).
    EXPECT_FALSE(m_route->ComputeGeogPositionFwd(1, leg + 12000.0));
    EXPECT_EQ(Computed().latitude, 0.0);
    EXPECT_FALSE(m_route->ComputeGeogPosition(0, 10.0)); // no leg into slot 0
    EXPECT_FALSE(m_route->ComputeGeogPosition(6, 10.0)); // past the plan

    // A course and distance from a slot.
    ASSERT_TRUE(m_route->ComputeGeogPositionFromSlot(2, 20000.0, 90.0));
    EXPECT_NEAR(Dist(dvr, Computed()), 20000.0, 2.0);
    EXPECT_NEAR(Bearing(dvr->GetLatitude(), dvr->GetLongitude(), Computed().latitude, Computed().longitude), 90.0,
                0.01);
}

TEST_F(RouteGeometryTest, PositionOnAShortLegIsRefused)
{
    BuildLondonParis();
    // A point 600 m before ABB makes the leg into ABB (now slot 5) 600 m long.
    ASSERT_TRUE(m_route->ComputeGeogPosition(4, 600.0));
    const LonLatPosition p = Computed();
    ASSERT_GE(InsertPoint(4, "SHORT", p.latitude, p.longitude), 0);
    m_route->UpdateAllWayPoints();
    ASSERT_STREQ(m_route->GetWayPoint(5)->GetName(), "ABB");
    EXPECT_NEAR(m_route->GetWayPoint(5)->GetLegDistance(), 600.0, 2.0);
    m_route->ComputeGeogPosition(2, 1000.0); // leaves a position behind
    EXPECT_FALSE(m_route->ComputeGeogPosition(5, 1000.0));
    EXPECT_EQ(Computed().latitude, 0.0);
    EXPECT_EQ(Computed().longitude, 0.0);
}

TEST_F(RouteGeometryTest, CrossingPoints)
{
    BuildLondonParis();
    const int n = m_route->GetNumberOfWayPoints();
    // The whole plan lies north of 45: nothing is inserted.
    EXPECT_EQ(m_route->ComputeXingPoint(45.0, true), -1);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), n);

    // Legs across 45 N and across 20 W.
    struct Case {
        bool latitude;
        double value;
        double lat1, lon1, lat2, lon2;
        const char* name;
    } cases[] = {{true, 45.0, 46.0, -2.0, 44.0, -3.0, "N045"},
                 {false, -20.0, 50.0, -15.0, 50.0, -25.0, "W020"},
                 {true, -45.0, -44.0, 10.0, -46.5, 11.0, "S045"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        BuildLondonParis();
        ASSERT_GE(InsertPoint(2, "P2", c.lat1, c.lon1), 0);
        ASSERT_GE(InsertPoint(3, "P3", c.lat2, c.lon2), 0);
        m_route->UpdateAllWayPoints();
        EXPECT_EQ(m_route->ComputeXingPoint(c.value, c.latitude), 2);
        CWayPoint* x = m_route->GetWayPoint(3);
        ASSERT_NE(x, nullptr);
        EXPECT_STREQ(x->GetName(), c.name);
        EXPECT_EQ(x->GetType(), XING_WAYPOINT);
        // Within 2 NM of the value, and on the great circle between P2 and P3.
        const double v = c.latitude ? x->GetLatitude() : x->GetLongitude();
        const double window =
            c.latitude ? 2.0 / 60.0
                       : 2.0 * kMetresPerNauticalMileReciprocal / (111319.49 * std::cos(50.0 * kRadiansPerDegree));
        EXPECT_LE(std::fabs(v - c.value), window * 1.01);
        // Between the two ends of the leg.
        EXPECT_LT(Haversine(c.lat1, c.lon1, x->GetLatitude(), x->GetLongitude()),
                  Haversine(c.lat1, c.lon1, c.lat2, c.lon2));
    }
}

// Metres right of the great circle from a to b (negative left).
double CrossTrack(const LonLatPosition& a, const LonLatPosition& b, const CWayPoint* w)
{
    const double d13 = Haversine(a.latitude, a.longitude, w->GetLatitude(), w->GetLongitude(), kPlacementR);
    const double t13 = Bearing(a.latitude, a.longitude, w->GetLatitude(), w->GetLongitude());
    const double t12 = Bearing(a.latitude, a.longitude, b.latitude, b.longitude);
    return std::asin(std::sin(d13 / kPlacementR) * std::sin((t13 - t12) * kRadiansPerDegree)) * kPlacementR;
}

// EGLL BIG DVR KONAN, then the arrival from ABB: the offset path runs parallel
// to every leg from the TO on, turns where its legs meet, leaves the FROM and
// the arrival where they are, and a second offset replaces the first from
// the route's own positions.
TEST_F(RouteGeometryTest, OffsetPathRunsParallelToTheRouteUpToTheArrival)
{
    BuildLondonParis();
    m_route->GetWayPoint(4)->SetType(STAR_WAYPOINT); // ABB starts the arrival
    LonLatPosition route[6];
    for (int i = 0; i < 6; ++i)
        route[i] = LonLatPosition{m_route->GetWayPoint(i)->GetLongitude(), m_route->GetWayPoint(i)->GetLatitude(), 0.0};
    for (const double offset : {5000.0, -9000.0}) {
        SCOPED_TRACE(offset);
        m_route->ApplyOffsets(offset);
        // Each end of the legs BIG-DVR and DVR-KONAN lies the offset off that
        // leg, to the left for a positive one; BIG also off the leg it is
        // joined on from EGLL.
        struct End {
            int slot, legFrom;
        } ends[] = {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 2}};
        for (const End& e : ends) {
            SCOPED_TRACE(e.slot * 10 + e.legFrom);
            CWayPoint* w = m_route->GetWayPoint(e.slot);
            EXPECT_TRUE(w->IsOffset());
            EXPECT_NEAR(CrossTrack(route[e.legFrom], route[e.legFrom + 1], w), -offset, 25.0);
        }
        // KONAN, the last before the arrival, abeam itself on the leg before.
        EXPECT_NEAR(Dist(m_route->GetWayPoint(3), route[3].latitude, route[3].longitude), std::fabs(offset), 25.0);
        for (int i : {0, 4, 5}) {
            EXPECT_EQ(m_route->GetWayPoint(i)->GetLatitude(), route[i].latitude) << i;
            EXPECT_FALSE(m_route->GetWayPoint(i)->IsOffset()) << i;
        }
    }
    m_route->ApplyOffsets(0.0);
    for (int i = 0; i < 6; ++i) {
        CWayPoint* w = m_route->GetWayPoint(i);
        EXPECT_EQ(w->GetLatitude(), route[i].latitude) << i;
        EXPECT_EQ(w->GetLongitude(), route[i].longitude) << i;
        EXPECT_FALSE(w->IsOffset()) << i;
    }
}

// An active offset is to be cancelled once nothing ahead is flown offset:
// on the leg back to the route before the arrival, or when the approach
// begins; the points the predictions place on the legs do not count.
TEST_F(RouteGeometryTest, OffsetEndsOnTheLegBackToTheRouteOrAtTheApproach)
{
    BuildLondonParis();
    ASSERT_GE(InsertPoint(2, "(T/D)", 51.2, 0.9), 0); // between BIG and DVR
    m_route->GetWayPoint(2)->SetType(TOD_WAYPOINT);
    m_route->GetWayPoint(5)->SetType(STAR_WAYPOINT); // ABB starts the arrival
    m_route->UpdateAllWayPoints();
    m_shared->FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Cruise);
    const auto cancelled = [&] {
        m_route->PerFrameUpdate();
        return m_shared->LatRev.Offset.CancelCondition;
    };
    EXPECT_FALSE(cancelled()) << "no offset";
    m_shared->OffsetActive = true;
    m_shared->OffsetDistance = 5000.0;
    m_route->ApplyOffsets(5000.0);
    // The T/D as the predictions place it once the offset is in: on the offset path, itself no offset fix.
    m_route->GetWayPoint(2)->ClearOffset();
    EXPECT_FALSE(cancelled()) << "BIG, the TO, flown offset";
    m_route->CutBetween(1, 0); // EGLL sequenced: BIG the FROM, the T/D the TO
    ASSERT_STREQ(m_route->GetWayPoint(1)->GetName(), "(T/D)");
    EXPECT_FALSE(cancelled()) << "DVR, beyond the T/D, flown offset";
    m_shared->FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Approach);
    EXPECT_TRUE(cancelled()) << "the approach";
    m_shared->FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Cruise);
    m_route->CutBetween(3, 0); // BIG, the T/D and DVR sequenced: KONAN the FROM
    ASSERT_STREQ(m_route->GetWayPoint(1)->GetName(), "ABB");
    EXPECT_TRUE(cancelled()) << "on the way back to ABB, the arrival";
}

TEST_F(RouteGeometryTest, AbeamPointOfADirectTo)
{
    BuildLondonParis();
    CWayPoint* dvr = m_route->GetWayPoint(2);
    const LonLatPosition from{-0.461, 51.4712, 0.0};
    const LonLatPosition to{m_route->GetWayPoint(4)->GetLongitude(), m_route->GetWayPoint(4)->GetLatitude(), 0.0};
    const double dvrLat = dvr->GetLatitude(), dvrLon = dvr->GetLongitude();
    ASSERT_TRUE(m_route->MakeAbeamWaypoint(from, to, 2));
    // BIG lies nearer the start than DVR's abeam point: DVR itself moves onto the track.
    EXPECT_STREQ(dvr->GetName(), "ABDVR");
    const double crs = Bearing(from.latitude, from.longitude, to.latitude, to.longitude);
    // The library's course formula differs from the textbook bearing by up to about 2 degrees here.
    EXPECT_NEAR(Bearing(from.latitude, from.longitude, dvr->GetLatitude(), dvr->GetLongitude()), crs, 2.5);
    EXPECT_LT(Haversine(from.latitude, from.longitude, dvr->GetLatitude(), dvr->GetLongitude()),
              Haversine(from.latitude, from.longitude, dvrLat, dvrLon));
    // A discontinuity is never turned into an abeam point.
    m_route->InsertDiscontinuityAt(3);
    EXPECT_FALSE(m_route->MakeAbeamWaypoint(from, to, 3));
}

TEST_F(RouteGeometryTest, DeleteAllOfTypeRemovesAdjacentPoints)
{
    BuildLondonParis();
    for (int k = 0; k < 2; ++k) {
        ASSERT_GE(InsertPoint(2, "HLD", 51.2, 0.8), 0);
        m_route->GetWayPoint(2)->SetType(TEMP_HOLD_WAYPOINT);
    }
    ASSERT_EQ(m_route->GetNumberOfWayPoints(), 8);
    m_route->DeleteAllOfType(TEMP_HOLD_WAYPOINT);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 6);
    EXPECT_EQ(m_route->FindWayPointOfType(TEMP_HOLD_WAYPOINT), -1);
}

// Fly-by turns on a synthetic corner at 51 N, 1 E.
struct TurnCase {
    const char* what;
    double inbound, outbound, speed;
    int phase;
    bool overfly;
    bool turn;
    double radius;
};

class RouteTurnTest : public RouteGeometryTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(RouteTurnTest, FlyByTurn)
{
    const TurnCase& c = GetParam();
    m_shared->FmsInputs.PhaseOfFlight = c.phase;
    waypoint r{};
    r.Type = STANDARD_WAYPOINT;
    r.Latitude = 51.0;
    r.Longitude = 1.0;
    CWayPoint cur;
    cur.SetWayPointData(r);
    cur.SetCourse(c.outbound * kRadiansPerDegree);
    if (c.overfly)
        cur.SetOverfly();
    r.Latitude = 50.5;
    CWayPoint prev;
    prev.SetWayPointData(r);
    prev.SetCourse(c.inbound * kRadiansPerDegree);
    prev.SetTgtVtas(c.speed);
    m_route->ComputeFlyByTurn(&cur, &prev, true);
    if (!c.turn) {
        EXPECT_EQ(prev.GetCurvePointB().Longitude, -99.0);
        EXPECT_EQ(prev.GetCurvePointB().Latitude, -99.0);
        EXPECT_EQ(prev.GetTurnDistance(), 250.0);
        EXPECT_EQ(cur.GetNextLegWindowStart(), 0.0);
        return;
    }
    EXPECT_NEAR(prev.GetTurnRadius(), c.radius, 0.5);
    const double d = c.radius * std::tan(std::fabs(c.outbound - c.inbound) / 2.0 * kRadiansPerDegree);
    EXPECT_NEAR(cur.GetNextLegWindowStart(), d, 0.5);
    const WayPointPosition a = prev.GetCurvePointA(), b = prev.GetCurvePointB(), cc = prev.GetCurvePointC();
    const double aToWpt = Haversine(a.Latitude, a.Longitude, 51.0, 1.0, kPlacementR);
    const double cToWpt = Haversine(cc.Latitude, cc.Longitude, 51.0, 1.0, kPlacementR);
    EXPECT_NEAR(Haversine(a.Latitude, a.Longitude, b.Latitude, b.Longitude, kPlacementR), c.radius, 1.0);
    if (c.overfly) {
        EXPECT_EQ(prev.GetTurnDistance(), 250.0);
        EXPECT_LT(aToWpt, 1.0); // the turn starts at the waypoint itself
        EXPECT_NEAR(cToWpt, d * std::sqrt(2.0), 2.0);
    } else {
        EXPECT_NEAR(prev.GetTurnDistance(), d, 0.5);
        EXPECT_NEAR(aToWpt, d, 1.0);
        EXPECT_NEAR(cToWpt, d, 1.0);
        // A right turn: the centre lies right of the inbound course.
        EXPECT_NEAR(Bearing(a.Latitude, a.Longitude, b.Latitude, b.Longitude), c.inbound + 90.0, 0.1);
    }
}

// The final approach fix reached against its final course (east, from a
// point 20 NM beyond it, a little north or south): not anticipated; out on
// the reciprocal 30 degrees to the aircraft's side and back the other way,
// the turn back ending on the final course 2 R (1 + cos 30) before the fix.
// A 162-degree change there, and the reversal at an ordinary waypoint, stay
// fly-by turns.
TEST_F(RouteGeometryTest, CourseReversalAtTheFinalApproachFix)
{
    // 20 km out on the final course extended.
    double onLineLatitude = 0.0, onLineLongitude = 0.0;
    ASSERT_TRUE(GeoDestination(1.0, 51.0, 90.0, 20000.0, onLineLongitude, onLineLatitude));
    struct Case {
        double latitude, longitude; // of the point before
        int type;
        bool reversal, right;
        double outbound;
        double course = -1.0; // of the leg into the fix, degrees; -1: from the point before
    } cases[] = {{51.02, 1.53, ILS_INCPT_WAYPOINT, true, false, 300.0},
                 {50.98, 1.53, ILS_INCPT_WAYPOINT, true, true, 240.0},
                 // Above a 178-degree change, where a fly-by turn has no angle left.
                 {51.008, 1.53, ILS_INCPT_WAYPOINT, true, false, 300.0},
                 {50.992, 1.53, ILS_INCPT_WAYPOINT, true, true, 240.0},
                 // Exactly 180 degrees: RADIAL IN on the final course, from
                 // the final course extended beyond the airport.
                 {onLineLatitude, onLineLongitude, ILS_INCPT_WAYPOINT, true, true, 240.0, 270.0},
                 {51.095, 1.53, ILS_INCPT_WAYPOINT, false, false, 0.0},
                 {51.05, 1.53, STANDARD_WAYPOINT, false, false, 0.0}};
    m_shared->FmsInputs.PhaseOfFlight = 6;
    for (const Case& c : cases) {
        waypoint r{};
        r.Type = c.type;
        r.Latitude = 51.0;
        r.Longitude = 1.0;
        CWayPoint cur;
        cur.SetWayPointData(r);
        cur.SetCourse(90.0 * kRadiansPerDegree);
        r.Type = STANDARD_WAYPOINT;
        r.Latitude = c.latitude;
        r.Longitude = c.longitude;
        CWayPoint prev;
        prev.SetWayPointData(r);
        prev.SetCourse((c.course >= 0.0 ? c.course : Bearing(c.latitude, c.longitude, 51.0, 1.0)) * kRadiansPerDegree);
        prev.SetTgtVtas(70.0);
        m_route->ComputeFlyByTurn(&cur, &prev, true);
        const CWayPoint::CourseReversal& rev = cur.GetCourseReversal();
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.longitude << " " << c.type);
        ASSERT_EQ(rev.active, c.reversal);
        if (!c.reversal) {
            EXPECT_GT(prev.GetTurnDistance(), 1000.0) << "anticipated";
            continue;
        }
        const double radius = CRouteManager::TurnRadius(90.0, 70.0);
        EXPECT_EQ(rev.right, c.right);
        EXPECT_NEAR(rev.outboundCourse, c.outbound, 1e-6);
        EXPECT_NEAR(rev.length, 2.0 * radius * (1.0 + std::cos(30.0 * kRadiansPerDegree)), 1e-6);
        EXPECT_EQ(prev.GetTurnDistance(), 250.0) << "sequenced at the fix";
        EXPECT_EQ(cur.GetNextLegWindowStart(), 0.0);
        EXPECT_NEAR(prev.GetTurnRadius(), radius, 0.5);
        const WayPointPosition a = prev.GetCurvePointA(), b = prev.GetCurvePointB(), e = prev.GetCurvePointC();
        EXPECT_NEAR(Haversine(a.Latitude, a.Longitude, 51.0, 1.0, kPlacementR), rev.length, 5.0);
        EXPECT_NEAR(Haversine(a.Latitude, a.Longitude, b.Latitude, b.Longitude, kPlacementR), radius, 5.0);
        EXPECT_NEAR(Haversine(e.Latitude, e.Longitude, b.Latitude, b.Longitude, kPlacementR), radius, 5.0);
        // The turn back ends on the final course, as far before the fix.
        EXPECT_NEAR(Bearing(e.Latitude, e.Longitude, 51.0, 1.0), 90.0, 0.2);
        EXPECT_NEAR(Haversine(e.Latitude, e.Longitude, 51.0, 1.0, kPlacementR), rev.length, 20.0);
    }
}

// R = v^2 / (tan-free 30-degree bank: 0.5 x 1.15 x 9.8065) + 250.
INSTANTIATE_TEST_SUITE_P(Turns, RouteTurnTest,
                         ::testing::Values(TurnCase{"ninety", 0.0, 90.0, 130.0, 4, false, true, 3247.12},
                                           TurnCase{"one", 0.0, 1.0, 130.0, 4, false, false, 0.0},
                                           TurnCase{"fifteen slow", 0.0, 15.0, 70.0, 4, false, false, 0.0},
                                           TurnCase{"descent", 0.0, 90.0, 130.0, 5, false, true, 3613.50},
                                           TurnCase{"overfly", 0.0, 90.0, 130.0, 4, true, true, 3247.12}));

TEST(RouteTurnRadius, BankLimitsAndNoTurnAngles)
{
    bool right = false;
    double angle = 0.0;
    EXPECT_FALSE(CRouteManager::TurnAngle(right, angle, 1.0, 0.0));
    ASSERT_TRUE(CRouteManager::TurnAngle(right, angle, 350.0, 10.0));
    EXPECT_FALSE(right);
    EXPECT_NEAR(angle, 160.0, 1e-9);
    EXPECT_EQ(CRouteManager::TurnRadius(90.0, 0.5), 0.0);
    // A near reversal banks less: 3 degrees between the legs gives 9 degrees of bank.
    const double g9 = std::sin(9.0 * kRadiansPerDegree) * 1.15 * kGravity;
    EXPECT_NEAR(CRouteManager::TurnRadius(3.0, 100.0), 10000.0 / g9 + 250.0, 0.01);
}
} // namespace

namespace {

// Turn-then-direct curves of a waypoint with a prescribed turn direction.
TEST_F(RouteGeometryTest, TurnThenDirectCurves)
{
    BuildLondonParis();
    // A point behind BIG's inbound course, flown with a left turn.
    ASSERT_GE(InsertPoint(2, "BEHIND", 51.6, -0.3), 0);
    CWayPoint* behind = m_route->GetWayPoint(2);
    behind->SetTurnDirection(0);
    m_route->UpdateAllWayPoints();
    m_route->UpdateAllWayPoints();
    ASSERT_TRUE(behind->HasTurnDirection());
    CWayPoint* big = m_route->GetWayPoint(1);
    const WayPointPosition a = behind->GetCurvePointA(), b = behind->GetCurvePointB(), c = behind->GetCurvePointC();
    EXPECT_EQ(a.Latitude, big->GetLatitude());
    EXPECT_EQ(a.Longitude, big->GetLongitude());
    const double r = behind->GetTurnRadius();
    EXPECT_NEAR(r, 50.0 * 50.0 / (0.5 * 1.15 * kGravity) + 250.0, 0.01);
    EXPECT_NEAR(Haversine(a.Latitude, a.Longitude, b.Latitude, b.Longitude, kPlacementR), r, 0.5);
    EXPECT_NEAR(Haversine(c.Latitude, c.Longitude, b.Latitude, b.Longitude, kPlacementR), r, 0.5);
    // The centre lies left of the inbound course.
    const double inbound = big->GetTurnInboundCourse();
    EXPECT_NEAR(Bearing(a.Latitude, a.Longitude, b.Latitude, b.Longitude), std::fmod(inbound + 270.0, 360.0), 0.1);
    // From C the aircraft flies direct: C to the waypoint is tangent to the circle.
    const double toCentre = Bearing(c.Latitude, c.Longitude, b.Latitude, b.Longitude);
    const double toWpt = Bearing(c.Latitude, c.Longitude, 51.6, -0.3);
    // Flying direct from C, the centre of the left turn lies square to the left.
    EXPECT_NEAR(std::remainder(toCentre - toWpt, 360.0), -90.0, 0.5);

    // DVR straight ahead of its inbound leg: the prescribed direction is dropped.
    CWayPoint* dvr = m_route->GetWayPoint(3);
    dvr->SetTurnDirection(1);
    m_route->DeleteWayPoint(2);
    m_route->UpdateAllWayPoints();
    EXPECT_FALSE(dvr->HasTurnDirection());
}

// A prescribed turn to a point well round from the inbound course (a SID's
// turn after its altitude leg) is kept, so NAV flies the turn; a point that
// lies ahead is flown as a fly-by.
TEST_F(RouteGeometryTest, APrescribedTurnIsDroppedOnlyForAPointAhead)
{
    struct Case {
        double off; // degrees right of the inbound course at BIG
        bool kept;
    } cases[] = {{30.0, false}, {50.0, false}, {70.0, true}, {85.0, true}, {120.0, true}, {-85.0, true}};
    BuildLondonParis();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.off);
        CWayPoint* big = m_route->GetWayPoint(1);
        const LonLatPosition from{big->GetLongitude(), big->GetLatitude(), 0.0};
        LonLatPosition to{};
        ASSERT_TRUE(DestinationPoint(&from, big->GetTurnInboundCourse() + c.off, 40000.0, &to));
        ASSERT_GE(InsertPoint(2, "TURN", to.latitude, to.longitude), 0);
        CWayPoint* turn = m_route->GetWayPoint(2);
        turn->SetTurnDirection(c.off > 0.0 ? 1 : 0);
        m_route->UpdateAllWayPoints();
        m_route->UpdateAllWayPoints();
        EXPECT_EQ(turn->HasTurnDirection(), c.kept);
        m_route->DeleteWayPoint(2);
        m_route->UpdateAllWayPoints();
    }
}

TEST_F(RouteGeometryTest, TurnThenDirectFromTheAircraftStaysFixed)
{
    BuildLondonParis();
    ASSERT_GE(InsertPoint(2, "BEHIND", 51.6, -0.3), 0);
    CWayPoint* behind = m_route->GetWayPoint(2);
    behind->SetTurnDirection(0);
    m_shared->FmsInputs.PhaseOfFlight = 4;
    m_route->ConsumeWaypoint(); // BEHIND becomes the TO
    ASSERT_EQ(m_route->GetToWaypoint(), behind);
    m_shared->FmsInputs.PresentLatitude = 51.35;
    m_shared->FmsInputs.PresentLongitude = 0.05;
    m_route->UpdateAllWayPoints();
    EXPECT_TRUE(behind->IsTurnCurveFixed());
    EXPECT_EQ(behind->GetCurvePointA().Latitude, 51.35);
    m_shared->FmsInputs.PresentLatitude = 51.4;
    m_route->UpdateAllWayPoints();
    EXPECT_EQ(behind->GetCurvePointA().Latitude, 51.35);
}

// An active offset moves waypoints created on the original legs, and moves
// points placed on the offset path back to find their original position.
TEST_F(RouteGeometryTest, OffsetAppliedByTheRouteUpdate)
{
    BuildLondonParis();
    m_shared->OffsetActive = true;
    m_shared->OffsetDistance = 3000.0;
    struct Case {
        int type;
        bool moves; // else its original position moves
    } cases[] = {{STANDARD_WAYPOINT, true}, {DECCEL_WAYPOINT, false}, {TOD_WAYPOINT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ASSERT_GE(InsertPoint(3, "NEW", 51.1, 1.4), 0);
        CWayPoint* w = m_route->GetWayPoint(3);
        w->SetType(c.type);
        m_route->UpdateAllWayPoints();
        const double moved = Haversine(51.1, 1.4, w->GetLatitude(), w->GetLongitude(), kPlacementR);
        const double origMoved = Haversine(51.1, 1.4, w->Record().OrigLatitude, w->Record().OrigLongitude, kPlacementR);
        if (c.type == TOD_WAYPOINT) {
            EXPECT_EQ(moved, 0.0);
            EXPECT_EQ(origMoved, 0.0);
        } else if (c.moves) {
            EXPECT_NEAR(moved, 3000.0, 1.0);
            EXPECT_EQ(origMoved, 0.0);
        } else {
            EXPECT_EQ(moved, 0.0);
            EXPECT_NEAR(origMoved, 3000.0, 1.0);
        }
        m_route->DeleteWayPoint(3);
    }
}
} // namespace
