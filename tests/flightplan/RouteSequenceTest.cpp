#include "flightplan/RoutePlanFixture.h"

#include <string>
#include <vector>

#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

// Sequencing with an aircraft flown along the legs of the London-Paris plan.
class RouteSequenceTest : public routetest::RoutePlanFixture {
protected:
    void SetUp() override
    {
        RoutePlanFixture::SetUp();
        BuildLondonParis();
        m_shared->FmsInputs.PhaseOfFlight = 4;
        m_shared->FmsInputs.GroundSpeed = 130.0f;
        m_shared->FmsInputs.OnGround = 0;
        // Let the creation inhibit of the plan's waypoints run out.
        PlaceBeforeTo(20000.0);
        for (int i = 0; i < 110; ++i)
            m_route->PerFrameUpdate();
        ASSERT_EQ(m_shared->ReportCount, 0);
    }

    // The aircraft on the great circle from the FROM to the TO, `distance` before the TO.
    void PlaceBeforeTo(double distance)
    {
        CWayPoint* from = m_route->GetWayPoint(0);
        CWayPoint* to = m_route->GetWayPoint(1);
        const LonLatPosition f{from->GetLongitude(), from->GetLatitude(), 0.0};
        const LonLatPosition t{to->GetLongitude(), to->GetLatitude(), 0.0};
        const double back = GreatCircleBetween(&t, &f, 1) * kDegreesPerRadian;
        LonLatPosition p{};
        ASSERT_TRUE(DestinationPoint(&t, NormaliseAngle360(back), distance, &p));
        m_shared->FmsInputs.PresentLatitude = p.latitude;
        m_shared->FmsInputs.PresentLongitude = p.longitude;
    }

    // Approaches the TO in 20 m steps from 8 km; the distance to the TO at the
    // call that sequenced it, or -1.
    double ApproachUntilSequenced()
    {
        const int before = m_shared->ReportCount;
        for (double x = 8000.0; x > 0.0; x -= 20.0) {
            PlaceBeforeTo(x);
            const double d =
                routetest::Haversine(m_shared->FmsInputs.PresentLatitude, m_shared->FmsInputs.PresentLongitude,
                                     m_route->GetToWaypoint()->GetLatitude(), m_route->GetToWaypoint()->GetLongitude());
            m_route->PerFrameUpdate();
            if (m_shared->ReportCount != before)
                return d;
        }
        return -1.0;
    }
};

// Slow turns start within 800 m of the waypoint and are sequenced 1100 m out;
// a fast turn at BIG (about 3 km) is sequenced where it starts.
TEST_F(RouteSequenceTest, SequencedWhereTheTurnStarts)
{
    struct Case {
        float irsSpeed;
        double expected; // 0: the FROM's turn distance
    } cases[] = {{0.0f, 1100.0}, {400.0f, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.irsSpeed);
        SetUp();
        m_shared->FmsInputs.Irs[0].LriValid = c.irsSpeed > 0.0f;
        m_shared->FmsInputs.Irs[0].GroundSpeed = c.irsSpeed;
        m_route->UpdateAllWayPoints();
        const double turn = m_route->GetWayPoint(0)->GetTurnDistance();
        const double expected = c.expected > 0.0 ? c.expected : turn;
        if (c.expected > 0.0)
            EXPECT_LT(turn, 1100.0);
        else
            EXPECT_GT(turn, 2500.0);
        for (int i = 0; i < 120; ++i) // past the creation inhibit of the update
            m_route->PerFrameUpdate();
        const double at = ApproachUntilSequenced();
        EXPECT_LE(at, expected);
        EXPECT_GT(at, expected - 25.0);
        EXPECT_STREQ(m_route->GetWayPoint(0)->GetName(), "BIG");
        EXPECT_TRUE(m_route->GetWayPoint(0)->IsSequenced());
        EXPECT_FALSE(m_route->GetWayPoint(1)->IsSequenced());
        EXPECT_STREQ(m_shared->ReportEntries[0].Name, "BIG");
    }
}

// A waypoint reached after one with a prescribed turn (a SID's turn back,
// flown turn-then-direct and sequenced once the aircraft heads for it) is a
// fly-by waypoint like any other: the 90 degree turn at KONAN after DVR, at
// 200 m/s, starts R tan 45 before KONAN whichever way the turn at DVR was
// prescribed. While DVR is still ahead its own curve stays on it and only
// where the turn at KONAN starts is added; the way round that turn is
// (2 - pi/2) R shorter than the two legs.
TEST_F(RouteSequenceTest, AFlyByWaypointAfterAPrescribedTurnIsTurnedAsAFlyBy)
{
    struct Case {
        const char* what;
        int direction; // of DVR; -1 none
    } cases[] = {{"none", -1}, {"left", 0}, {"right", 1}};
    const double radius = 200.0 * 200.0 / (0.5 * 1.15 * kGravity) + 250.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        m_shared->FmsInputs.Irs[0].LriValid = 1;
        m_shared->FmsInputs.Irs[0].GroundSpeed = 200.0f;
        m_route->ConsumeWaypoint();
        CWayPoint* dvr = m_route->GetWayPoint(1);
        ASSERT_STREQ(dvr->GetName(), "DVR");
        dvr->SetTgtVtas(200.0);
        const WayPointPosition centre{1.0, 50.0, 0.0};
        if (c.direction >= 0) {
            // Its curve as the turn-then-direct computation left it.
            dvr->SetTurnDirection(c.direction);
            dvr->SetTurnCurveFixed(true);
            dvr->SetCurvePointB(centre);
            dvr->SetTurnRadius(1234.0, c.direction);
        }
        // Twice: the turn at KONAN takes the course of the leg after it from the update before.
        m_route->UpdateAllWayPoints();
        m_route->UpdateAllWayPoints();
        const double change = std::fabs(NormaliseAngle180(m_route->GetWayPoint(2)->GetCourse() - dvr->GetCourse()));
        ASSERT_NEAR(change, 90.0, 5.0);
        const double turn = radius * std::tan(change / 2.0 * kRadiansPerDegree);
        EXPECT_NEAR(dvr->GetTurnDistance(), turn, 0.01 * turn) << "DVR ahead";
        EXPECT_NEAR(m_route->FlyByShortening(2), 2.0 * turn - radius * change * kRadiansPerDegree, 0.01 * turn);
        if (c.direction >= 0) {
            EXPECT_EQ(dvr->GetCurvePointB().Longitude, centre.Longitude);
            EXPECT_EQ(dvr->GetCurvePointB().Latitude, centre.Latitude);
            EXPECT_EQ(dvr->GetTurnRadius(), 1234.0);
        }

        // DVR sequenced: the FROM, still with its prescribed turn.
        m_route->ConsumeWaypoint();
        ASSERT_EQ(m_route->GetWayPoint(0), dvr);
        m_route->UpdateAllWayPoints();
        m_route->UpdateAllWayPoints();
        ASSERT_EQ(dvr->HasTurnDirection(), c.direction >= 0);
        EXPECT_NEAR(dvr->GetTurnRadius(), radius, 1.0);
        EXPECT_NEAR(dvr->GetTurnDistance(), turn, 0.01 * turn);
        for (int i = 0; i < 120; ++i) // past the creation inhibit of the update
            m_route->PerFrameUpdate();
        // DVR goes from the plan when KONAN is sequenced: its turn distance read first.
        const double turnDistance = dvr->GetTurnDistance();
        const double at = ApproachUntilSequenced();
        EXPECT_LE(at, turnDistance);
        EXPECT_GT(at, turnDistance - 25.0);
        EXPECT_STREQ(m_route->GetWayPoint(0)->GetName(), "KONAN");
    }
}

TEST_F(RouteSequenceTest, FlyingAwayIsConfirmedAtTheThirtiethCall)
{
    for (double x = 3000.0; x >= 2000.0; x -= 20.0) {
        PlaceBeforeTo(x);
        m_route->PerFrameUpdate();
    }
    ASSERT_EQ(m_shared->ReportCount, 0);
    int calls = 0;
    for (double x = 2010.0; calls < 40 && m_shared->ReportCount == 0; x += 10.0) {
        PlaceBeforeTo(x);
        m_route->PerFrameUpdate();
        ++calls;
    }
    EXPECT_EQ(calls, 30);
    EXPECT_STREQ(m_shared->ReportEntries[0].Name, "BIG");
}

TEST_F(RouteSequenceTest, NothingIsSequencedWhileInhibited)
{
    struct Case {
        const char* what;
        int onGround;
        float groundSpeed;
        int phase;
    } cases[] = {
        {"on ground", 1, 130.0f, 4}, {"slow", 0, 5.0f, 4}, {"preflight", 0, 130.0f, 1}, {"undetermined", 0, 130.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        m_shared->FmsInputs.OnGround = static_cast<uint8_t>(c.onGround);
        m_shared->FmsInputs.GroundSpeed = c.groundSpeed;
        m_shared->FmsInputs.PhaseOfFlight = c.phase;
        PlaceBeforeTo(300.0);
        for (int i = 0; i < 200; ++i)
            m_route->PerFrameUpdate();
        EXPECT_EQ(m_shared->ReportCount, 0);
        EXPECT_FALSE(m_shared->NearTo);
        EXPECT_STREQ(m_route->GetWayPoint(1)->GetName(), "BIG");
    }
}

TEST_F(RouteSequenceTest, CreationInhibitsSequencingForNinetyNineCalls)
{
    PlaceBeforeTo(300.0);
    ASSERT_GE(InsertPoint(3, "NEW", 51.0, 1.5), 0);
    for (int i = 0; i < 99; ++i)
        m_route->PerFrameUpdate();
    EXPECT_EQ(m_shared->ReportCount, 0);
    m_route->PerFrameUpdate();
    EXPECT_EQ(m_shared->ReportCount, 1);
}

TEST_F(RouteSequenceTest, ReportTableKeepsTheLastRecordForEveryLaterPassage)
{
    for (int k = 0; k < 260; ++k) {
        char name[10];
        std::snprintf(name, sizeof name, "P%d", k);
        ASSERT_GE(InsertPoint(1, name, 51.0, 0.5), 0);
        m_route->ConsumeWaypoint();
    }
    EXPECT_EQ(m_shared->ReportCount, 249);
    EXPECT_STREQ(m_shared->ReportEntries[248].Name, "P248");
    EXPECT_STREQ(m_shared->ReportEntries[249].Name, "P259");
    EXPECT_STREQ(m_route->GetWayPoint(0)->GetName(), "P259");
}

TEST_F(RouteSequenceTest, TemporaryAndSpecialWaypointsWhenPassed)
{
    struct Case {
        int type;
        int typeAfter;
        bool FmcSharedData::*flag;
    } cases[] = {{TEMP_SID_WAYPOINT, STANDARD_WAYPOINT, nullptr},
                 {TEMPORAY_WAYPOINT, STANDARD_WAYPOINT, nullptr},
                 {TOD_WAYPOINT, TOD_WAYPOINT, &FmcSharedData::SequencedTod},
                 {END_RWY_WAYPOINT, END_RWY_WAYPOINT, &FmcSharedData::SequencedEndRunway},
                 {ILS_INCPT_WAYPOINT, ILS_INCPT_WAYPOINT, &FmcSharedData::SequencedLoc},
                 {ILS_DECEL_WAYPOINT, ILS_DECEL_WAYPOINT, &FmcSharedData::SequencedIlsDecel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        m_route->GetWayPoint(1)->SetType(c.type);
        m_route->ConsumeWaypoint();
        EXPECT_STREQ(m_route->GetWayPoint(0)->GetName(), "BIG");
        EXPECT_EQ(m_route->GetWayPoint(0)->GetType(), c.typeAfter);
        if (c.flag) {
            EXPECT_TRUE((*m_shared).*c.flag);
        }
        EXPECT_TRUE(m_shared->SequencePredArmed);
    }
}

TEST_F(RouteSequenceTest, HoldIsEnteredAndLeftOnTheExitFlag)
{
    CWayPoint* hold = m_route->GetWayPoint(1);
    hold->SetType(HOLD_WAYPOINT);
    hold->SetHold(HoldDefinition{90.0, 60.0, 120.0, hold->GetLatitude(), hold->GetLongitude(), "BIG"});
    hold->SetHoldState(1); // the sequencing marks the next hold so
    PlaceBeforeTo(500.0);
    for (int i = 0; i < 5; ++i)
        m_route->PerFrameUpdate();
    EXPECT_TRUE(m_shared->InHold);
    EXPECT_EQ(m_shared->ReportCount, 0);
    EXPECT_STREQ(m_route->GetWayPoint(1)->GetName(), "BIG");
    m_shared->HoldFlags[0] = true; // the hold guidance found the exit
    m_route->PerFrameUpdate();
    EXPECT_FALSE(m_shared->InHold);
    EXPECT_FALSE(m_shared->HoldFlags[0]);
    EXPECT_EQ(m_shared->ReportCount, 1);
    EXPECT_TRUE(m_route->IsExitingHold());
    EXPECT_STREQ(m_route->GetWayPoint(1)->GetName(), "DVR");
}

// A hold whose racetrack cannot be set up is left at once rather than flown
// without a pattern.
TEST_F(RouteSequenceTest, HoldWithoutAPatternEndsAtOnce)
{
    m_route->GetWayPoint(1)->SetType(HOLD_WAYPOINT);
    PlaceBeforeTo(500.0);
    for (int i = 0; i < 5; ++i)
        m_route->PerFrameUpdate();
    EXPECT_FALSE(m_shared->InHold);
    EXPECT_STREQ(m_route->GetWayPoint(1)->GetName(), "DVR");
}

// A turn back of 170 degrees at BIG: R tan (170 / 2) would start the turn
// 84 km before BIG, beyond EGLL, and sequence BIG at once. The anticipation
// is held to that of a 120-degree turn, R tan 60, so BIG is sequenced where
// that turn starts, 12.7 km out at 200 m/s.
TEST_F(RouteSequenceTest, ATurnBackIsAnticipatedNoFurtherThanA120DegreeTurn)
{
    CWayPoint* big = m_route->GetWayPoint(1);
    const LonLatPosition at{big->GetLongitude(), big->GetLatitude(), 0.0};
    const double back = routetest::Bearing(big->GetLatitude(), big->GetLongitude(), 51.4712, -0.461);
    LonLatPosition p{};
    ASSERT_TRUE(DestinationPoint(&at, NormaliseAngle360(back - 10.0), 40000.0, &p));
    ASSERT_GE(InsertPoint(2, "BACK", p.latitude, p.longitude), 0);
    m_shared->FmsInputs.Irs[0].LriValid = 1;
    m_shared->FmsInputs.Irs[0].GroundSpeed = 200.0f;
    // Twice: the turn at BIG takes the course of the leg after it from the update before.
    m_route->UpdateAllWayPoints();
    m_route->UpdateAllWayPoints();
    const CWayPoint* from = m_route->GetWayPoint(0);
    const double radius = from->GetTurnRadius();
    ASSERT_GT(radius, 5000.0);
    EXPECT_NEAR(from->GetTurnDistance(), radius * std::tan(60.0 * kRadiansPerDegree), 1.0);
    // 30 km out, past the creation inhibit: not yet.
    PlaceBeforeTo(30000.0);
    for (int i = 0; i < 110; ++i)
        m_route->PerFrameUpdate();
    ASSERT_EQ(m_shared->ReportCount, 0);
    double sequencedAt = -1.0;
    for (double x = 30000.0; x > 0.0 && sequencedAt < 0.0; x -= 100.0) {
        PlaceBeforeTo(x);
        m_route->PerFrameUpdate();
        if (m_shared->ReportCount > 0)
            sequencedAt = x;
    }
    EXPECT_LE(sequencedAt, radius * std::tan(60.0 * kRadiansPerDegree));
    EXPECT_GT(sequencedAt, radius * std::tan(60.0 * kRadiansPerDegree) - 200.0);
    EXPECT_STREQ(m_shared->ReportEntries[0].Name, "BIG");
    EXPECT_STREQ(m_route->GetToWaypoint()->GetName(), "BACK");
}

// A plan that turns back at BIG (160 degrees), with a point P on the leg
// back from BIG: a (LIM) the predictions place there, or a waypoint of the
// route. BIG is sequenced where the turn would start; the aircraft flies on
// towards BIG, turns right short of it (radius 2.5 km) and goes out on the
// leg's course beside it. While its track is still turned away it passes
// P, flies away from it or lies beyond it along the leg: the (LIM) is passed
// only once the aircraft flies along the leg, abeam it or at once with it
// behind; a waypoint there is passed on the way in, the turn cut short.
TEST_F(RouteSequenceTest, APointOnTheLegBackIsPassedOnceTheAircraftHasTurnedRound)
{
    struct Case {
        int type;
        double pAlong;     // m from BIG along the leg back
        double turnBefore; // m before BIG where the turn starts
        double passedAt;   // m along the leg back where P is passed; NAN: before the turn
    } cases[] = {{DES_DECCEL_WAYPOINT, 4000.0, 2000.0, 4000.0},
                 {DES_DECCEL_WAYPOINT, 500.0, 6000.0, 3993.0},
                 {STANDARD_WAYPOINT, 4000.0, 2000.0, NAN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.pAlong));
        SetUp();
        const double pAlong = c.pAlong;
        CWayPoint* big = m_route->GetWayPoint(1);
        const LonLatPosition at{big->GetLongitude(), big->GetLatitude(), 0.0};
        const double inbound = routetest::Bearing(51.4712, -0.461, big->GetLatitude(), big->GetLongitude());
        const double back = NormaliseAngle360(inbound + 160.0);
        // The aircraft u m along the leg back from BIG and v m to its right, on a
        // track `heading` degrees round from the leg's course.
        const auto fly = [&](double u, double v, double heading) {
            LonLatPosition q = at;
            if (std::hypot(u, v) > 1.0)
                DestinationPoint(&at, NormaliseAngle360(back + std::atan2(v, u) * kDegreesPerRadian), std::hypot(u, v),
                                 &q);
            m_shared->FmsInputs.PresentLatitude = q.latitude;
            m_shared->FmsInputs.PresentLongitude = q.longitude;
            m_shared->FmsInputs.Irs[0].Track = static_cast<float>(NormaliseAngle360(back + heading));
            m_route->PerFrameUpdate();
        };
        LonLatPosition p{}, far{};
        ASSERT_TRUE(DestinationPoint(&at, back, pAlong, &p));
        ASSERT_TRUE(DestinationPoint(&at, back, 40000.0, &far));
        ASSERT_GE(InsertPoint(2, "P", p.latitude, p.longitude), 0);
        m_route->GetWayPoint(2)->SetType(c.type);
        ASSERT_GE(InsertPoint(3, "BACK", far.latitude, far.longitude), 0);
        m_shared->FmsInputs.Irs[0].LriValid = 1;
        m_shared->FmsInputs.Irs[0].GroundSpeed = 200.0f;
        m_shared->FmsInputs.Irs[0].TrackValid = 1;
        m_route->UpdateAllWayPoints();
        m_route->UpdateAllWayPoints();
        // In to BIG (from 200 degrees round) until it is sequenced, then on to 2 km short of it.
        const double in = 200.0 * kRadiansPerDegree;
        double s = 30000.0;
        for (int i = 0; i < 110; ++i)
            fly(-s * std::cos(in), -s * std::sin(in), 200.0);
        for (; s > c.turnBefore && m_shared->ReportCount < 2; s -= 100.0)
            fly(-s * std::cos(in), -s * std::sin(in), 200.0);
        if (std::isnan(c.passedAt)) {
            ASSERT_EQ(m_shared->ReportCount, 2);
            EXPECT_STREQ(m_shared->ReportEntries[1].Name, "P");
            continue;
        }
        ASSERT_EQ(m_shared->ReportCount, 1) << "BIG sequenced, P not passed";
        ASSERT_STREQ(m_route->GetToWaypoint()->GetName(), "P");
        // Round to the right, then out along the leg's course.
        const double r = 2500.0;
        const double cu = -s * std::cos(in) + r * std::cos(in + 0.5 * M_PI);
        const double cv = -s * std::sin(in) + r * std::sin(in + 0.5 * M_PI);
        double u = 0.0, heading = 200.0;
        for (double a = 0.0; a <= 160.0 && m_shared->ReportCount == 1; a += 1.0) {
            heading = 200.0 + a;
            u = cu + r * std::cos((heading - 90.0) * kRadiansPerDegree);
            fly(u, cv + r * std::sin((heading - 90.0) * kRadiansPerDegree), heading);
        }
        for (; u < 20000.0 && m_shared->ReportCount == 1; u += 100.0) {
            heading = 360.0;
            fly(u, cv - r, heading);
        }
        ASSERT_EQ(m_shared->ReportCount, 2);
        EXPECT_STREQ(m_shared->ReportEntries[1].Name, "P");
        EXPECT_LE(std::fabs(NormaliseAngle180(heading)), 90.0) << "passed while turned away";
        EXPECT_NEAR(u, c.passedAt, 150.0);
    }
}

// The turn at DVR onto R803 to SANDY on the way from EGLL to LFPG turns the
// track by some 136 to 140 degrees (from the leg of the T/C, from BIG), more
// than the 120 anticipated. At the 447 kt ground speed flown there at FL290
// (229.8 m/s) and 30 degrees of bank its radius is v^2 / (1.15 g sin 30) +
// 250 m = 9612 m, and the turn starts, and DVR is sequenced, R tan 60 =
// 16.6 km = 9.0 NM before DVR: where the flight saw it go. (Anticipated in
// full, R tan 68, it would start 13 NM out.) At 250 kt it starts 3.0 NM out.
TEST_F(RouteSequenceTest, TheTurnAtDoverOntoR803IsSequencedNineMilesOutAtCruiseSpeed)
{
    struct Case {
        double groundSpeed; // m/s
        double turnNm;      // where the turn starts, before DVR
    } cases[] = {{229.8, 8.99}, {250.0 * kMetresPerSecondPerKnot, 3.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groundSpeed);
        SetUp();
        m_shared->FmsInputs.Irs[0].LriValid = 1;
        m_shared->FmsInputs.Irs[0].GroundSpeed = static_cast<float>(c.groundSpeed);
        m_route->ConsumeWaypoint(); // BIG DVR KONAN ABB LFPG
        ASSERT_GE(InsertPoint(2, "SANDY", 51.064167, 1.0675), 0);
        // Twice: the turn at DVR takes the course of the leg after it from the update before.
        m_route->UpdateAllWayPoints();
        m_route->UpdateAllWayPoints();
        const CWayPoint* big = m_route->GetWayPoint(0);
        ASSERT_STREQ(m_route->GetWayPoint(1)->GetName(), "DVR");
        const double change = NormaliseAngle180(m_route->GetWayPoint(1)->GetCourse() - big->GetCourse());
        EXPECT_GT(change, 120.0) << "a right turn beyond what is anticipated";
        const double radius = c.groundSpeed * c.groundSpeed / (1.15 * kGravity * 0.5) + 250.0;
        EXPECT_NEAR(big->GetTurnRadius(), radius, 1.0);
        const double turn = radius * std::tan(60.0 * kRadiansPerDegree);
        EXPECT_NEAR(big->GetTurnDistance(), turn, 1.0);
        EXPECT_NEAR(turn * kNauticalMilesPerMetre, c.turnNm, 0.05);

        PlaceBeforeTo(30000.0);
        for (int i = 0; i < 110; ++i) // past the creation inhibit of the update
            m_route->PerFrameUpdate();
        const int reported = m_shared->ReportCount; // BIG's
        ASSERT_EQ(reported, 1);
        double sequencedAt = -1.0;
        for (double x = 30000.0; x > 0.0 && sequencedAt < 0.0; x -= 50.0) {
            PlaceBeforeTo(x);
            m_route->PerFrameUpdate();
            if (m_shared->ReportCount > reported)
                sequencedAt = x;
        }
        EXPECT_LE(sequencedAt, turn);
        EXPECT_GT(sequencedAt, turn - 150.0);
        EXPECT_STREQ(m_shared->ReportEntries[1].Name, "DVR");
        EXPECT_STREQ(m_route->GetToWaypoint()->GetName(), "SANDY");
    }
}

// Passed abeam 8 km off the leg, beyond the turn distance and the band in
// which a growing distance counts: BIG is sequenced once it lies behind the
// aircraft, not before.
TEST_F(RouteSequenceTest, AWaypointPassedAbeamFarOffIsSequenced)
{
    CWayPoint* big = m_route->GetWayPoint(1);
    const LonLatPosition at{big->GetLongitude(), big->GetLatitude(), 0.0};
    const double course =
        NormaliseAngle360(routetest::Bearing(big->GetLatitude(), big->GetLongitude(), 51.4712, -0.461) + 180.0);
    struct Case {
        double along; // m past BIG along the leg's course (negative: before it)
        bool sequenced;
    } cases[] = {{-1000.0, false}, {1000.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.along);
        SetUp();
        LonLatPosition abeam{}, p{};
        ASSERT_TRUE(DestinationPoint(&at, course, std::fabs(c.along), &abeam));
        if (c.along < 0.0) {
            ASSERT_TRUE(DestinationPoint(&at, NormaliseAngle360(course + 180.0), -c.along, &abeam));
        }
        ASSERT_TRUE(DestinationPoint(&abeam, NormaliseAngle360(course + 90.0), 8000.0, &p));
        m_shared->FmsInputs.PresentLatitude = p.latitude;
        m_shared->FmsInputs.PresentLongitude = p.longitude;
        for (int i = 0; i < 50; ++i)
            m_route->PerFrameUpdate();
        EXPECT_EQ(m_shared->ReportCount > 0, c.sequenced);
        EXPECT_STREQ(m_route->GetToWaypoint()->GetName(), c.sequenced ? "DVR" : "BIG");
    }
}

// The whole plan flown: every waypoint sequenced in order, the report filled,
// and a prediction request once well on the way to the next waypoint.
TEST_F(RouteSequenceTest, FlyingThePlanSequencesEveryWaypointInOrder)
{
    bool requested = false;
    for (int call = 0; call < 5000 && m_route->GetWayPoint(1); ++call) {
        CWayPoint* to = m_route->GetToWaypoint();
        const LonLatPosition here{m_shared->FmsInputs.PresentLongitude, m_shared->FmsInputs.PresentLatitude, 0.0};
        const LonLatPosition there{to->GetLongitude(), to->GetLatitude(), 0.0};
        LonLatPosition next{};
        const double crs = NormaliseAngle360(GreatCircleBetween(&here, &there, 1) * kDegreesPerRadian);
        ASSERT_TRUE(DestinationPoint(&here, crs, 200.0, &next));
        m_shared->FmsInputs.PresentLatitude = next.latitude;
        m_shared->FmsInputs.PresentLongitude = next.longitude;
        m_route->PerFrameUpdate();
        requested = requested || m_route->IsSequencePerfUpdateRequested();
    }
    std::vector<std::string> report;
    for (int i = 0; i < m_shared->ReportCount; ++i)
        report.push_back(m_shared->ReportEntries[i].Name);
    EXPECT_EQ(report, (std::vector<std::string>{"BIG", "DVR", "KONAN", "ABB", "LFPG"}));
    EXPECT_TRUE(requested);
}
} // namespace

namespace {

// A delay after a jump reports the aircraft at its next waypoint once,
// without sequencing, then judges normally.
TEST_F(RouteSequenceTest, SequenceDelayReportsOnceThenJudges)
{
    PlaceBeforeTo(300.0);
    m_route->SetSequenceDelay(10);
    for (int i = 0; i < 9; ++i) {
        m_route->PerFrameUpdate();
        EXPECT_FALSE(m_shared->AtNextWaypoint) << i;
    }
    m_route->PerFrameUpdate();
    EXPECT_TRUE(m_shared->AtNextWaypoint);
    EXPECT_EQ(m_shared->ReportCount, 0);
    m_route->PerFrameUpdate();
    EXPECT_EQ(m_shared->ReportCount, 1);
}
} // namespace
