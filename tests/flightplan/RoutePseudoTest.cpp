#include "flightplan/RoutePlanFixture.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr double kLongestApproach = RoutePseudoWaypoints::kLongestApproach;

class RoutePseudoTest : public routetest::RoutePlanFixture {
protected:
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_route->GetNumberOfWayPoints(); ++i)
            names.push_back(m_route->GetWayPoint(i)->GetName());
        return names;
    }

    // A placement halfway along the leg into `slot`.
    PseudoWaypointPlacement Midway(int slot)
    {
        CWayPoint* w = m_route->GetWayPoint(slot);
        EXPECT_TRUE(m_route->ComputeGeogPosition(slot, w->GetLegDistance() / 2.0));
        LonLatPosition p{};
        m_route->GetComputedPosition(p);
        PseudoWaypointPlacement placement;
        placement.Slot = slot;
        placement.Latitude = p.latitude;
        placement.Longitude = p.longitude;
        placement.Altitude = 11000.0;
        placement.TrueAirspeed = 230.0;
        return placement;
    }

    // London-Paris with the ILS intercept FAF27R put in before LFPG, the
    // gap before it still open.
    void BuildLondonParisWithFaf27r()
    {
        ASSERT_NO_FATAL_FAILURE(BuildLondonParis());
        m_shared->ApproachTypeU = 1;
        ComputedPointRecord r{};
        std::strcpy(r.Name, "FAF27R");
        r.Latitude = 49.3;
        r.Longitude = 2.3;
        ASSERT_GE(m_route->InsertIlsWayPoint(r, true), 0);
    }
    // London-Paris on to the ILS intercept FAF27R before LFPG, the gap
    // before it closed, the approach's (DECEL) placed.
    void BuildLondonParisToFaf27r()
    {
        ASSERT_NO_FATAL_FAILURE(BuildLondonParisWithFaf27r());
        m_route->DeleteWayPoint(5);
        m_route->UpdateAllWayPoints();
        m_route->UpdateIlsDecelPoint();
    }
};

TEST_F(RoutePseudoTest, TopOfClimbNeedsTwentyMetresBelowCruise)
{
    struct Case {
        double below;
        bool placed;
    } cases[] = {{19.0, false}, {20.0, true}, {3000.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        SetUp();
        BuildLondonParis();
        ASSERT_GE(m_route->InsertPesudoWaypint("T/C", TOC_WAYPOINT, Midway(2)), 0); // an older T/C
        m_shared->CruiseAltitude = 11000.0;
        m_shared->FmsInputs.Altitude = static_cast<float>(11000.0 - c.below);
        m_route->UpdateTopOfClimb(Midway(4));
        const int slot = m_route->FindWayPointOfType(TOC_WAYPOINT);
        EXPECT_EQ(slot, c.placed ? 4 : -1);
        EXPECT_EQ(m_route->GetNumberOfWayPoints(), c.placed ? 7 : 6);
        if (c.placed) {
            EXPECT_STREQ(m_route->GetWayPoint(4)->GetName(), "T/C");
            EXPECT_EQ(m_route->GetWayPoint(4)->GetTgtAlt(), 11000.0);
        }
    }
}

TEST_F(RoutePseudoTest, NoTopOfClimbOrDescentWithADiscontinuity)
{
    BuildLondonParis();
    ASSERT_GE(m_route->InsertPesudoWaypint("T/C", TOC_WAYPOINT, Midway(2)), 0);
    m_route->InsertDiscontinuityAt(5);
    m_shared->FmsInputs.Altitude = 3000.0f;
    m_shared->CruiseAltitude = 11000.0;
    m_route->UpdateTopOfClimb(Midway(4));
    EXPECT_EQ(m_route->FindWayPointOfType(TOC_WAYPOINT), 2); // not even deleted
    EXPECT_EQ(m_route->InsertTopOfDescent(Midway(4)), -1);
    EXPECT_EQ(m_route->FindWayPointOfType(TOD_WAYPOINT), -1);
}

TEST_F(RoutePseudoTest, TopOfDescentIsPlacedAndReplaced)
{
    BuildLondonParis();
    ASSERT_GE(m_route->InsertTopOfDescent(Midway(3)), 0);
    EXPECT_STREQ(m_route->GetWayPoint(3)->GetName(), "(T/D)");
    EXPECT_EQ(m_route->GetWayPoint(3)->GetPhase(), POF_CRUISE);
    m_route->DeleteTopOfDescent();
    EXPECT_EQ(m_route->FindWayPointOfType(TOD_WAYPOINT), -1);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 6);
}

// Points near the equator or the prime meridian are real places; only a
// placement that was never given a position is refused.
TEST_F(RoutePseudoTest, PlacementNearTheEquatorIsPlaced)
{
    BuildLondonParis();
    ASSERT_GE(InsertPoint(3, "NTH", 1.0, 10.0), 0);
    ASSERT_GE(InsertPoint(4, "STH", -1.0, 10.0), 0);
    m_route->UpdateAllWayPoints();
    struct Case {
        double latitude, longitude;
        bool placed;
    } cases[] = {{0.00005, 10.0, true}, {0.5, 0.00005, true}, {PseudoWaypointPlacement::kUnsetLatitude, 10.0, false}};
    for (const Case& c : cases) {
        PseudoWaypointPlacement p;
        p.Slot = 4;
        p.Latitude = c.latitude;
        p.Longitude = c.longitude;
        p.TrueAirspeed = 200.0;
        const int id = m_route->InsertPesudoWaypint("T/C", TOC_WAYPOINT, p);
        EXPECT_EQ(id >= 0, c.placed) << c.latitude;
        if (id >= 0) {
            EXPECT_EQ(m_route->GetWayPoint(4)->GetLatitude(), c.latitude);
            m_route->DeleteTopOfClimb();
        }
    }
    EXPECT_FALSE(PseudoWaypointPlacement{}.IsPositionSet());
}

TEST_F(RoutePseudoTest, SpeedLimitCrossingDistance)
{
    struct Case {
        double upper, lower, leg, limit, expected;
    } cases[] = {{3500.0, 2500.0, 10000.0, 3048.0, 4520.0},
                 {3500.0, 2500.0, 10000.0, 3490.0, 500.0}, // 100 m after the upper waypoint
                 {3500.0, 2500.0, 10000.0, 2400.0, 0.0},   // limit below the lower altitude
                 {2000.0, 2500.0, 10000.0, 2600.0, 0.0},   // upper below lower
                 {3500.0, 2500.0, 10000.0, 2500.0, 10000.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(CRouteManager::SpeedLimitCrossingDistance(c.upper, c.lower, c.leg, c.limit), c.expected, 1e-6)
            << c.limit;
}

TEST_F(RoutePseudoTest, DescentAndClimbSpeedLimitPoints)
{
    BuildLondonParis();
    const double alts[6] = {100.0, 3000.0, 8000.0, 9000.0, 2500.0, 100.0};
    for (int i = 0; i < 6; ++i)
        m_route->GetWayPoint(i)->SetAltAtWpt(alts[i]);
    m_shared->DescentSpeedLimitAltitude = 3048.0;
    m_shared->DescentSpeedLimitSpeed = 128.6114;
    m_shared->ClimbSpeedLimitAltitude = 3048.0;
    m_shared->ClimbSpeedLimitSpeed = 128.6114;

    m_route->InsertDescentSpdLim();
    const int des = m_route->FindWayPointOfType(DES_DECCEL_WAYPOINT);
    ASSERT_EQ(des, 4); // on the leg from KONAN into ABB
    CWayPoint* lim = m_route->GetWayPoint(des);
    EXPECT_STREQ(lim->GetName(), "(LIM)");
    EXPECT_STREQ(lim->Record().Airway, "(SPD)");
    EXPECT_EQ(lim->GetPhase(), POF_DESCENT);
    EXPECT_GT(lim->GetTgtVtas(), 128.6114); // the limit CAS as TAS at 3048 m

    m_route->InsertClbSpdLim();
    const int clb = m_route->FindWayPointOfType(CLB_ACCELL_WAYPOINT);
    ASSERT_EQ(clb, 2); // on the leg from BIG into DVR
    CWayPoint* c = m_route->GetWayPoint(clb);
    EXPECT_STREQ(c->GetName(), "(LIM)");
    EXPECT_GE(c->GetTgtVtas(), 113.178);
    EXPECT_LE(c->GetTgtVtas(), 154.334);

    // Passed by more than 100 m: the climb point goes; the descent one stays until descent.
    m_shared->FmsInputs.PhaseOfFlight = 3;
    m_shared->FmsInputs.Altitude = 3200.0f;
    m_route->CheckSpeedLimitsPassed();
    EXPECT_EQ(m_route->FindWayPointOfType(CLB_ACCELL_WAYPOINT), -1);
    EXPECT_GE(m_route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 0);
}

// The descent's (LIM) lies on the leg it is put in, between the two points,
// however the speed window of the point before it reads: a turn at that
// point wider than the leg puts the window's start past the next point.
// Placed by it, the (LIM) lay beyond the fix it is put before, the plan going
// out to it and back.
TEST_F(RoutePseudoTest, TheDescentSpeedLimitPointLiesOnItsLegWhenATurnCoversTheLeg)
{
    BuildLondonParis(); // EGLL BIG DVR KONAN ABB LFPG
    const double alts[6] = {100.0, 3000.0, 8000.0, 9000.0, 2500.0, 100.0};
    for (int i = 0; i < 6; ++i)
        m_route->GetWayPoint(i)->SetAltAtWpt(alts[i]);
    m_shared->DescentSpeedLimitAltitude = 3048.0;
    m_shared->DescentSpeedLimitSpeed = 128.6114;
    CWayPoint* konan = m_route->GetWayPoint(3);
    const CWayPoint* abb = m_route->GetWayPoint(4);
    const LonLatPosition a{konan->GetLongitude(), konan->GetLatitude(), 0.0};
    const LonLatPosition b{abb->GetLongitude(), abb->GetLatitude(), 0.0};
    const double leg = GreatCircleDistance(&a, &b);
    konan->SetNextLegWindowStart(leg + 3000.0);
    m_route->InsertDescentSpdLim();
    const int slot = m_route->FindWayPointOfType(DES_DECCEL_WAYPOINT);
    ASSERT_EQ(slot, 4);
    const CWayPoint* lim = m_route->GetWayPoint(slot);
    const LonLatPosition p{lim->GetLongitude(), lim->GetLatitude(), 0.0};
    EXPECT_NEAR(GreatCircleDistance(&a, &p) + GreatCircleDistance(&p, &b), leg, 50.0) << "off the leg";
}

// The descent (LIM) targets the floor of the descent at the point above it;
// straight after the T/D, whose target is the cruise level, the floor of the
// point below it: as the TO waypoint it must not hold the aircraft level.
TEST_F(RoutePseudoTest, DescentSpeedLimitPointTargetsTheFloorOfTheDescent)
{
    struct Case {
        const char* what;
        bool topOfDescent; // the point above the limit is the T/D
        double expected;   // m, the (LIM)'s target altitude
    } cases[] = {{"after a descent point", false, 2800.0}, {"after the T/D", true, 700.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        BuildLondonParis(); // EGLL BIG DVR KONAN ABB LFPG
        const double alts[6] = {100.0, 8000.0, 8000.0, 6000.0, 2500.0, 100.0};
        const double targets[6] = {100.0, 8000.0, 8000.0, 2800.0, 700.0, 100.0};
        for (int i = 0; i < 6; ++i) {
            m_route->GetWayPoint(i)->SetAltAtWpt(alts[i]);
            m_route->GetWayPoint(i)->SetTgtAlt(targets[i]);
        }
        if (c.topOfDescent)
            m_route->GetWayPoint(3)->SetType(TOD_WAYPOINT);
        m_shared->DescentSpeedLimitAltitude = 3048.0;
        m_shared->DescentSpeedLimitSpeed = 128.6114;
        m_route->InsertDescentSpdLim();
        const int des = m_route->FindWayPointOfType(DES_DECCEL_WAYPOINT);
        ASSERT_EQ(des, 4); // on the leg into ABB
        EXPECT_NEAR(m_route->GetWayPoint(des)->GetTgtAlt(), c.expected, 1e-9);
    }
}

// The (LIM) that is the TO waypoint, the T/D just passed the FROM: the
// descent pass that takes the (LIM) out and the pseudo waypoints' update
// that puts it back leave it where it is (the point above the limit is the
// FROM, which the update does not look at: taken out, it never came back).
TEST_F(RoutePseudoTest, DescentSpeedLimitPointBeingFlownToAfterTheTopOfDescentStays)
{
    BuildLondonParis(); // EGLL BIG DVR KONAN ABB LFPG
    const double alts[6] = {100.0, 8000.0, 8000.0, 6000.0, 2500.0, 100.0};
    for (int i = 0; i < 6; ++i)
        m_route->GetWayPoint(i)->SetAltAtWpt(alts[i]);
    m_route->GetWayPoint(3)->SetType(TOD_WAYPOINT);
    m_shared->DescentSpeedLimitAltitude = 3048.0;
    m_shared->DescentSpeedLimitSpeed = 128.6114;
    m_route->InsertDescentSpdLim();
    ASSERT_EQ(m_route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 4);
    // Sequenced up to the T/D: the T/D the FROM, the (LIM) the TO.
    while (m_route->GetWayPoint(0)->GetType() != TOD_WAYPOINT)
        m_route->ConsumeWaypoint();
    ASSERT_EQ(m_route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 1);
    const int id = m_route->GetWayPoint(1)->GetUniqueId();
    m_route->DeleteDescentSpdLim();
    m_route->InsertDescentSpdLim();
    ASSERT_EQ(m_route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 1);
    EXPECT_EQ(m_route->GetWayPoint(1)->GetUniqueId(), id);
}

TEST_F(RoutePseudoTest, IlsInterceptHeightAboveTheDestination)
{
    struct Case {
        bool fixed;
        double height;
    } cases[] = {{true, 650.0}, {false, 733.7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixed);
        SetUp();
        BuildLondonParis();
        m_shared->DestinationElevation = 119.0;
        ComputedPointRecord r{};
        std::strcpy(r.Name, "FAF27R");
        r.Latitude = 49.0;
        r.Longitude = 2.8;
        ASSERT_GE(m_route->InsertIlsWayPoint(r, c.fixed), 0);
        EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG", "DVR", "KONAN", "ABB", "---", "FAF27R", "LFPG"}));
        CWayPoint* ils = m_route->GetWayPoint(6);
        EXPECT_EQ(ils->GetType(), ILS_INCPT_WAYPOINT);
        EXPECT_NEAR(ils->GetTgtAlt(), 119.0 + c.height, 0.05);
        EXPECT_EQ(ils->GetAltConstraintType(), CSTR_AT);
    }
}
} // namespace

namespace {

using routetest::Dist;

TEST_F(RoutePseudoTest, IlsDecelerationPointHalfwayAlongTheLegBeforeTheInterceptAtMostFifteenMilesOut)
{
    struct Case {
        const char* what;
        bool clearDiscontinuity; // the pilot closes the "---" before the intercept
        bool discontinuityAfter; // a "---" between the intercept and the destination
        bool placed;
    } cases[] = {
        {"closed", true, false, true}, {"still open", false, false, false}, {"after the intercept", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_NO_FATAL_FAILURE(BuildLondonParisWithFaf27r());
        if (c.clearDiscontinuity)
            m_route->DeleteWayPoint(5);
        if (c.discontinuityAfter)
            m_route->InsertDiscontinuityAt(m_route->FindWaypointByName("LFPG"));
        m_route->UpdateAllWayPoints();
        m_route->UpdateIlsDecelPoint();
        const int slot = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
        EXPECT_EQ(slot >= 0, c.placed);
        if (slot < 0)
            continue;
        EXPECT_EQ(Names()[slot + 1], "FAF27R");
        CWayPoint* decel = m_route->GetWayPoint(slot);
        CWayPoint* abb = m_route->GetWayPoint(slot - 1);
        // Halfway along the leg of 53 NM, but no farther out than 20 NM.
        const double leg = routetest::Haversine(abb->GetLatitude(), abb->GetLongitude(), 49.3, 2.3);
        const double out = std::min(leg / 2.0, kLongestApproach);
        ASSERT_GT(leg / 2.0, kLongestApproach);
        EXPECT_NEAR(Dist(abb, decel), leg - out, 0.01 * leg);
        EXPECT_NEAR(Dist(decel, 49.3, 2.3), out, 0.01 * out);
        EXPECT_NEAR(decel->GetTgtAlt(), m_shared->DestinationElevation + 650.0, 1e-6);
    }
}

TEST_F(RoutePseudoTest, IlsDecelerationPointBeingFlownToStaysUntilItIsSequenced)
{
    // Rebuilt from behind, a (DECEL) that is the TO waypoint would move on
    // to the next long leg at every update and never be sequenced.
    ASSERT_NO_FATAL_FAILURE(BuildLondonParisToFaf27r());
    int slot = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
    ASSERT_GE(slot, 2);
    // The waypoints before it sequenced: the (DECEL) is the TO waypoint.
    while (slot > 1) {
        m_route->DeleteWayPoint(1);
        slot = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
    }
    ASSERT_EQ(slot, 1);
    const int id = m_route->GetWayPoint(1)->GetUniqueId();
    const double latitude = m_route->GetWayPoint(1)->GetLatitude();
    m_route->UpdateAllWayPoints();
    m_route->UpdateIlsDecelPoint();
    ASSERT_EQ(m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT), 1);
    EXPECT_EQ(m_route->GetWayPoint(1)->GetUniqueId(), id);
    EXPECT_EQ(m_route->GetWayPoint(1)->GetLatitude(), latitude);
    EXPECT_EQ(Names()[2], "FAF27R");
}

// Placed again at each update, the (DECEL) keeps the altitude the
// predictions gave the one it replaces (in the descent they give it again
// only when the plan changes); a first one stands at its target, where the
// descent walk ends. At 0 ft the profile would climb after it.
TEST_F(RoutePseudoTest, IlsDecelerationPointPlacedAgainKeepsItsPredictedAltitude)
{
    ASSERT_NO_FATAL_FAILURE(BuildLondonParisToFaf27r());
    int slot = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
    ASSERT_GE(slot, 1);
    EXPECT_NEAR(m_route->GetWayPoint(slot)->GetAltAtWpt(), m_route->GetWayPoint(slot)->GetTgtAlt(), 1e-6);
    EXPECT_GT(m_route->GetWayPoint(slot)->GetAltAtWpt(), 0.0);
    const double predicted = 1234.0;
    m_route->GetWayPoint(slot)->SetAltAtWpt(predicted);
    for (int update = 0; update < 2; ++update) {
        SCOPED_TRACE(update);
        m_route->UpdateAllWayPoints();
        m_route->UpdateIlsDecelPoint();
        slot = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
        ASSERT_GE(slot, 1);
        EXPECT_NEAR(m_route->GetWayPoint(slot)->GetAltAtWpt(), predicted, 1e-6);
    }
}

// The London-Paris plan closed onto an ILS approach fix after ABB.
void InsertApproachFix(CRouteManager& route, FmcSharedData& shared, double latitude, double longitude)
{
    shared.ApproachTypeU = 1;
    ComputedPointRecord r{};
    std::strcpy(r.Name, "FAF27R");
    r.Latitude = latitude;
    r.Longitude = longitude;
    ASSERT_GE(route.InsertIlsWayPoint(r, true), 0);
    route.DeleteWayPoint(route.FindWayPointOfType(DISC_WAYPOINT));
    route.UpdateAllWayPoints();
}

// An approach joined from the route without a STAR: the last leg into the
// intercept is short and the turn before it too tight, at the speeds of the
// descent, for the search to take that leg. The search stops where the
// approach would begin more than 20 NM out, and the leg into the intercept
// takes the (DECEL), halfway along it; a search on up the route would put it
// on the long leg before, 25 NM out.
TEST_F(RoutePseudoTest, IlsDecelerationPointNoFartherOutThanTheApproachReaches)
{
    BuildLondonParis();
    // The intercept 10 NM on from ABB, with a turn there of some 50 degrees.
    ASSERT_NO_FATAL_FAILURE(InsertApproachFix(*m_route, *m_shared, 50.02, 2.06));
    const int abb = m_route->FindWaypointByName("ABB");
    // KONAN to ABB at 250 kt: the turn at ABB sized at that speed is tight.
    m_route->GetWayPoint(abb - 1)->SetTgtVtas(130.0);
    m_route->UpdateAllWayPoints();
    ASSERT_GT(m_route->GetWayPoint(abb - 1)->GetTurnRadius(), 1.0);
    ASSERT_LT(m_route->GetWayPoint(abb - 1)->GetTurnRadius(), 5000.0);
    const double last = m_route->GetWayPoint(abb + 1)->GetLegDistance();
    ASSERT_LT(last, 12.0 * kMetresPerNauticalMile);
    ASSERT_GT(last + m_route->GetWayPoint(abb)->GetLegDistance() / 2.0, kLongestApproach);
    m_route->UpdateIlsDecelPoint();
    const int decel = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
    ASSERT_EQ(decel, abb + 1) << ::testing::PrintToString(Names());
    EXPECT_EQ(Names()[decel + 1], "FAF27R");
    EXPECT_NEAR(Dist(m_route->GetWayPoint(decel), 50.02, 2.06), last / 2.0, 0.01 * last);
}

// Sequenced waypoint by waypoint with the aircraft at each FROM in turn, the
// plan keeps a (DECEL) before the approach fix until the (DECEL) is the TO
// waypoint: the approach phase needs it passed. With the fix east of ABB and
// 214 kt over the ground, the turn at ABB, once ABB is the TO waypoint, is
// too tight for the leg after it to take a new point: the one already there
// stays.
TEST_F(RoutePseudoTest, IlsDecelerationPointKeptAsThePlanIsSequenced)
{
    BuildLondonParis();
    ASSERT_NO_FATAL_FAILURE(InsertApproachFix(*m_route, *m_shared, 50.0, 3.0));
    m_shared->FmsInputs.Irs[0].LriValid = 1;
    m_shared->FmsInputs.Irs[0].GroundSpeed = 110.0f;
    for (int step = 0; step < 8; ++step) {
        CWayPoint* from = m_route->GetWayPoint(0);
        m_shared->FmsInputs.PresentLatitude = from->GetLatitude();
        m_shared->FmsInputs.PresentLongitude = from->GetLongitude();
        m_route->UpdateAllWayPoints();
        m_route->UpdateIlsDecelPoint();
        const std::vector<std::string> names = Names();
        SCOPED_TRACE(names[0]);
        const int decel = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
        ASSERT_GE(decel, 1);
        EXPECT_LT(decel, m_route->FindWaypointByName("FAF27R"));
        if (decel == 1)
            return;
        m_route->ConsumeWaypoint();
    }
    ADD_FAILURE() << "the (DECEL) never became the TO waypoint";
}

// Cleared direct to the approach fix before the (DECEL): the leg from the
// turn point to the fix gets one, halfway along what is left of it but no
// farther out than the approach reaches. After the
// (DECEL) was passed (the approach phase has come) none comes back.
TEST_F(RoutePseudoTest, IlsDecelerationPointOnTheLegDirectToTheApproachFix)
{
    for (bool passed : {false, true}) {
        SCOPED_TRACE(passed);
        SetUp();
        BuildLondonParis();
        ASSERT_NO_FATAL_FAILURE(InsertApproachFix(*m_route, *m_shared, 49.3, 2.3));
        m_shared->SequencedIlsDecel = passed;
        m_shared->FmsInputs.PresentLatitude = 50.5;
        m_shared->FmsInputs.PresentLongitude = 1.5;
        // DIR TO as the page does it: the plan cut up to the fix, the FROM made a turn point at the aircraft.
        m_route->CutBetween(m_route->FindWaypointByName("FAF27R"), 1);
        CWayPoint* from = m_route->GetWayPoint(0);
        from->SetName("T.P");
        from->SetLatitude(50.5);
        from->SetLongitude(1.5);
        m_route->UpdateAllWayPoints();
        ASSERT_EQ(Names()[1], "FAF27R");
        m_route->UpdateIlsDecelPoint();
        if (passed) {
            EXPECT_EQ(m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT), -1);
            continue;
        }
        ASSERT_EQ(m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT), 1) << ::testing::PrintToString(Names());
        EXPECT_EQ(Names()[2], "FAF27R");
        CWayPoint* decel = m_route->GetWayPoint(1);
        // Halfway along the 78 NM, but no farther out than 20 NM.
        const double leg = routetest::Haversine(50.5, 1.5, 49.3, 2.3);
        const double out = std::min(leg / 2.0, kLongestApproach);
        EXPECT_NEAR(Dist(decel, 50.5, 1.5), leg - out, 0.01 * leg);
        EXPECT_NEAR(Dist(decel, 49.3, 2.3), out, 0.01 * out);
        // Put in while descending, with no descent walk to come, it is
        // predicted at its target altitude, not the aircraft's.
        EXPECT_DOUBLE_EQ(decel->GetAltAtWpt(), decel->GetTgtAlt());
        EXPECT_GT(decel->GetAltAtWpt(), 0.0);
        // Being flown to, it stays where it is.
        m_shared->FmsInputs.PresentLatitude = 50.0;
        m_route->UpdateAllWayPoints();
        m_route->UpdateIlsDecelPoint();
        ASSERT_EQ(m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT), 1);
        EXPECT_NEAR(Dist(m_route->GetWayPoint(1), decel->GetLatitude(), decel->GetLongitude()), 0.0, 1.0);
    }
}

// A hold before the approach (the STAR's own or one the pilot put in) is
// flown before the approach begins: the (DECEL) lies on the leg from the held
// fix to the approach fix, not before the hold. The hold and its fix share one
// place: no turn is anticipated between them, which would have made the leg
// after the fix too tight a turn to take the point.
TEST_F(RoutePseudoTest, IlsDecelerationPointAfterAHoldBeforeTheApproach)
{
    struct Case {
        const char* what;
        bool database; // from a STAR: a course hold made permanent with the STAR
        int type;
    } cases[] = {{"database hold", true, DATABASE_HOLD_WYPT}, {"computed hold", false, HOLD_WAYPOINT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        BuildLondonParis();
        m_shared->FmsInputs.PhaseOfFlight = 5;
        const int held = m_route->GetWayPoint(m_route->FindWaypointByName("ABB"))->GetUniqueId();
        if (c.database) {
            ASSERT_GT(m_route->InsertHoldWayPoint(held, true, 140.0, "ABB"), 0);
            m_route->UpdateAllWayPoints();
            m_route->InsertTemporaryStar();
        } else {
            ASSERT_GT(m_route->InsertHoldWayPoint(held), 0);
            m_route->UpdateAllWayPoints();
            m_route->InsertTemporaryHold();
        }
        ASSERT_NO_FATAL_FAILURE(InsertApproachFix(*m_route, *m_shared, 49.6, 1.0));
        const int hold = m_route->FindWayPointOfType(c.type);
        ASSERT_GT(hold, 1) << ::testing::PrintToString(Names());
        // The hold speed as the predictions give it, 210 kt at 11,000 ft.
        m_route->GetWayPoint(hold)->SetTgtVtas(127.0);
        m_route->UpdateAllWayPoints();
        EXPECT_EQ(m_route->GetWayPoint(hold)->GetTurnRadius(), 0.0);
        m_route->UpdateIlsDecelPoint();
        const int decel = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
        ASSERT_GT(decel, hold + 1) << ::testing::PrintToString(Names());
        EXPECT_EQ(Names()[decel - 1], "ABB");
        EXPECT_EQ(Names()[decel + 1], "FAF27R");
        CWayPoint* abb = m_route->GetWayPoint(decel - 1);
        const double out =
            std::min(routetest::Haversine(abb->GetLatitude(), abb->GetLongitude(), 49.6, 1.0) / 2.0, kLongestApproach);
        EXPECT_NEAR(Dist(m_route->GetWayPoint(decel), 49.6, 1.0), out, 0.01 * out);
    }
}

TEST_F(RoutePseudoTest, IlsDecelerationPointStaysAboveTheConstraintsStillToCome)
{
    // While the (DECEL) is flown to, its altitude is the managed altitude
    // target: below a later "at or above" the aircraft would descend through it.
    struct Case {
        const char* what;
        bool fixedHeight;    // the intercept's own height: 650 m, else a 3 degree path from 14 km
        const char* floorAt; // the waypoint with "at or above 1524 m", or none
        int decelSlot;       // where the (DECEL) goes: before DVR or before the intercept
        double expected;     // above the destination elevation
    } cases[] = {
        {"nothing above it later", true, nullptr, 0, 650.0},
        {"a higher intercept", false, nullptr, 0, 733.7},
        {"at or above at KONAN, still to come", true, "KONAN", 2, 1524.0 - 119.0},
        {"at or above at BIG, already behind", true, "BIG", 2, 650.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        BuildLondonParis();
        m_shared->ApproachTypeU = 1;
        m_shared->DestinationElevation = 119.0;
        ComputedPointRecord r{};
        std::strcpy(r.Name, "FAF27R");
        r.Latitude = 49.3;
        r.Longitude = 2.3;
        ASSERT_GE(m_route->InsertIlsWayPoint(r, c.fixedHeight), 0);
        m_route->DeleteWayPoint(m_route->FindWaypointByName("---"));
        if (c.floorAt)
            m_route->GetWayPoint(m_route->FindWaypointByName(c.floorAt))->SetTgtAlt(1524.0, CSTR_ABOVE);
        m_route->UpdateAllWayPoints();
        if (c.decelSlot > 0) {
            ComputedPointRecord decel{};
            std::strcpy(decel.Name, "(DECEL)");
            decel.Latitude = 51.0;
            decel.Longitude = 1.3;
            ASSERT_GE(m_route->InsertILSDecelWaypint(decel, c.decelSlot), 0);
        } else {
            m_route->UpdateIlsDecelPoint();
        }
        const int slot = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
        ASSERT_GT(slot, 0);
        CWayPoint* w = m_route->GetWayPoint(slot);
        EXPECT_EQ(w->GetAltConstraintType(), CSTR_AT);
        EXPECT_NEAR(w->GetTgtAlt(), 119.0 + c.expected, 0.1);
    }
}

TEST_F(RoutePseudoTest, V2AndPlaceBearingDistancePoints)
{
    BuildLondonParis();
    ProcedureWayPointRecord v2{};
    v2.Slot = 1;
    std::strcpy(v2.Name, "1200");
    v2.Course = 270.0;
    v2.Altitude = 366.0;
    v2.Speed = 65.0;
    ASSERT_GE(m_route->InsertV2Waypoint(v2, 8000.0), 0);
    CWayPoint* w = m_route->GetWayPoint(1);
    EXPECT_EQ(w->GetType(), V2_WAYPOINT);
    EXPECT_TRUE(w->GetOverfly());
    CWayPoint* origin = m_route->GetWayPoint(0);
    EXPECT_NEAR(Dist(origin, w), 8000.0, 1.0);

    // BIG/090/10 NM after BIG; a place not in the plan, or the origin, is refused.
    PdPlaceRecord place{};
    place.Distance = 10000.0;
    std::strcpy(place.PlaceName, "DVR");
    EXPECT_TRUE(m_route->InsertPdWaypint(4, "DVR01", place, true));
    EXPECT_EQ(m_route->GetWayPoint(4)->GetType(), TEMPORAY_WAYPOINT);
    EXPECT_NEAR(Dist(m_route->GetWayPoint(3), m_route->GetWayPoint(4)), 10000.0, 1.0);
    std::strcpy(place.PlaceName, "EGLL");
    EXPECT_FALSE(m_route->InsertPdWaypint(4, "EGLL01", place, false));
    std::strcpy(place.PlaceName, "XXXX");
    EXPECT_FALSE(m_route->InsertPdWaypint(4, "XXXX01", place, false));
}
} // namespace
