#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fmgc/FmcFixture.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/NavFcns.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "tests/common/FixesAlong.h"

namespace {

// The computer's guidance on an EGLL-LFPG plan: lateral steering, the
// navigation display's area and the target words.
struct GuidanceTest : FmcFixture {
    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
    }

    CRouteManager& Route() { return fmc->GetActiveRoute(); }
    FmcSharedData& Active() { return fmc->GetActiveData(); }

    // EGLL, `count` fixes of the sample data along the way, LFPG.
    void BuildPlan(CRouteManager& route, int count)
    {
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        const std::vector<int> along =
            FixesAlong(route.GetWayPointManager().GetFixManager(), 51.4775, -0.4614, 49.0097, 2.5478, 0.15, 0.85, 0.1);
        ASSERT_GE(static_cast<int>(along.size()), count);
        const size_t step = along.size() / static_cast<size_t>(count);
        int slot = 1;
        for (size_t k = 0; k < along.size() && slot <= count; k += step)
            if (route.InsertWayPoint(slot, WayPointManager::kFixBase + along[k]) >= 0)
                ++slot;
        const int disc = route.FindWaypointByName("---");
        if (disc > 0)
            route.DeleteWayPoint(disc);
        route.UpdateAllWayPoints();
    }

    void Place(double latitude, double longitude, double heading)
    {
        FmsInputBlock& in = Inputs();
        in.PresentLatitude = latitude;
        in.PresentLongitude = longitude;
        in.Heading = static_cast<float>(heading);
        in.Irs[0].Track = static_cast<float>(heading);
        in.Irs[0].TrackInReference = static_cast<float>(heading);
        in.Irs[0].TrackValid = 1;
    }

    // In cruise at 120 m/s, `distance` before the TO on its leg and
    // `offset` metres to the right of it.
    void PlaceOnLeg(double distance, double offset)
    {
        CWayPoint* from = Route().GetFromWaypoint();
        CWayPoint* to = Route().GetToWaypoint();
        const LonLatPosition f{from->GetLongitude(), from->GetLatitude(), 0.0};
        const LonLatPosition t{to->GetLongitude(), to->GetLatitude(), 0.0};
        const double back = NormaliseAngle360(GreatCircleBetween(&t, &f, 1) * kDegreesPerRadian);
        LonLatPosition p{};
        ASSERT_TRUE(DestinationPoint(&t, back, distance, &p));
        LonLatPosition q = p;
        if (offset != 0.0) {
            ASSERT_TRUE(DestinationPoint(&p, NormaliseAngle360(back - 90.0), offset, &q));
        }
        Place(q.latitude, q.longitude, NormaliseAngle360(back + 180.0));
    }

    void Cruise()
    {
        FmsInputBlock& in = Inputs();
        in.PhaseOfFlight = 4;
        in.OnGround = 0;
        in.GroundSpeed = 120.0f;
        in.TrueAirspeed = 120.0f;
        in.StandardAltitude = 3000.0f;
        sim->Set(FmgsPhase, 4);
    }
};

TEST_F(GuidanceTest, OrdinaryLegSteersItsCourseToTheToWaypoint)
{
    PowerUp();
    BuildPlan(Route(), 4);
    Cruise();
    Frames(2);
    PlaceOnLeg(20000.0, 0.0);
    Frames(12);
    CWayPoint* to = Route().GetToWaypoint();
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(sim->Get(FmsNavValid), 1);
    EXPECT_EQ(sim->Get(FmsDeviationEnabled), 1);
    EXPECT_NEAR(sim->Get(FmsSteeringCourse), Route().GetFromWaypoint()->GetCourse(), 1e-3);
    EXPECT_DOUBLE_EQ(sim->Get(FmsReferenceLatitude), to->GetLatitude());
    EXPECT_DOUBLE_EQ(sim->Get(FmsReferenceLongitude), to->GetLongitude());
    EXPECT_NEAR(Active().SteeringCourse, sim->Get(FmsSteeringCourse), 1e-4);
}

TEST_F(GuidanceTest, NoLegClearsNavValidAndKeepsTheLastCourse)
{
    PowerUp();
    sim->Set(FmsSteeringCourse, 123.0f);
    sim->Set(FmsNavValid, uint8_t{1});
    fmc->ComputeLateralSteering();
    EXPECT_EQ(sim->Get(FmsNavValid), 0);
    EXPECT_EQ(sim->Get(FmsDeviationEnabled), 0);
    EXPECT_EQ(sim->Get(FmsSteeringCourse), 123.0f);
}

// Right after a waypoint is sequenced the deviation restarts at 0 and is
// back at its full value 10 s later.
TEST_F(GuidanceTest, DeviationFadesInOverTenSecondsAfterSequencing)
{
    PowerUp();
    BuildPlan(Route(), 4);
    Cruise();
    Frames(2);
    PlaceOnLeg(20000.0, 1500.0);
    Frames(400); // more than 10 s: fully faded in
    const double course = Active().SteeringCourse;
    const double full = Route().GetAngleToTo(course);
    ASSERT_GT(std::fabs(full), 2.0);
    EXPECT_NEAR(fmc->GetLateralDeviation(), full, 1e-9);

    Active().AtNextWaypoint = true;
    fmc->ComputeLateralSteering();
    EXPECT_EQ(fmc->GetLateralDeviation(), 0.0);
    Active().AtNextWaypoint = false;
    for (int i = 0; i < 150; ++i) // 5 s of frames
        fmc->ComputeLateralSteering();
    EXPECT_NEAR(fmc->GetLateralDeviation(), 0.5 * full, 0.01 * std::fabs(full));
    for (int i = 0; i < 160; ++i)
        fmc->ComputeLateralSteering();
    EXPECT_NEAR(fmc->GetLateralDeviation(), full, 1e-9);
}

// A left prescribed turn steers 15 degrees left of the track until the
// waypoint comes within 15 degrees, then straight at it, and stays captured.
TEST_F(GuidanceTest, PrescribedTurnLeadsTheTrackUntilTheWaypointIsCaptured)
{
    PowerUp();
    BuildPlan(Route(), 4);
    Cruise();
    Frames(2);
    CWayPoint* to = Route().GetToWaypoint();
    to->SetTurnDirection(2);
    const LonLatPosition at{to->GetLongitude(), to->GetLatitude(), 0.0};
    LonLatPosition p{};
    ASSERT_TRUE(DestinationPoint(&at, 180.0, 30000.0, &p)); // the waypoint due north
    Active().FmsInputs.PresentLatitude = p.latitude;
    Active().FmsInputs.PresentLongitude = p.longitude;
    Active().FmsInputs.Heading = 35.0f; // turned track 20: 20 degrees off the bearing
    fmc->ComputeLateralSteering();
    EXPECT_NEAR(sim->Get(FmsSteeringCourse), 20.0f, 1e-4);
    EXPECT_EQ(sim->Get(FmsDeviationEnabled), 0);
    Active().FmsInputs.Heading = 25.0f; // turned track 10: captured
    fmc->ComputeLateralSteering();
    const double bearing = Route().GetCourseFromAircraft(at) * kDegreesPerRadian;
    EXPECT_NEAR(NormaliseAngle180(sim->Get(FmsSteeringCourse) - bearing), 0.0, 1e-3);
    EXPECT_NEAR(NormaliseAngle180(bearing), 0.0, 0.5); // due north
    Active().FmsInputs.Heading = 60.0f;
    fmc->ComputeLateralSteering();
    EXPECT_NEAR(NormaliseAngle180(sim->Get(FmsSteeringCourse) - bearing), 0.0, 1e-3);
}

// Past a final approach fix reached against its final course: out on the
// reversal's course, round the way it turns once its length from the fix,
// and on the leg's own steering once the track is within 15 degrees of the
// final course.
TEST_F(GuidanceTest, CourseReversalGoesOutTurnsBackAndJoinsTheLeg)
{
    PowerUp();
    BuildPlan(Route(), 4);
    Cruise();
    Frames(2);
    CWayPoint* from = Route().GetFromWaypoint();
    const double finalCourse = from->GetCourse();
    CWayPoint::CourseReversal r;
    r.active = true;
    r.right = false;
    r.outboundCourse = NormaliseAngle360(finalCourse + 180.0 + 30.0);
    r.length = 6000.0;
    from->SetCourseReversal(r);
    const LonLatPosition fix{from->GetLongitude(), from->GetLatitude(), 0.0};
    // The aircraft `distance` out from the fix on the reversal's course, on `track`.
    const auto at = [&](double distance, double track) {
        LonLatPosition p{};
        ASSERT_TRUE(DestinationPoint(&fix, r.outboundCourse, distance, &p));
        Active().FmsInputs.PresentLatitude = p.latitude;
        Active().FmsInputs.PresentLongitude = p.longitude;
        Active().FmsInputs.Heading = static_cast<float>(NormaliseAngle180(track)); // as the IRS gives it
        fmc->ComputeLateralSteering();
    };
    at(2000.0, r.outboundCourse);
    EXPECT_NEAR(sim->Get(FmsSteeringCourse), r.outboundCourse, 1e-3) << "going out";
    EXPECT_EQ(sim->Get(FmsNavValid), 1);
    EXPECT_EQ(sim->Get(FmsDeviationEnabled), 0);
    at(6500.0, r.outboundCourse);
    EXPECT_NEAR(NormaliseAngle180(sim->Get(FmsSteeringCourse) - (r.outboundCourse - 15.0)), 0.0, 1e-3)
        << "turning back left";
    // Half way round, nearer the fix again: still turning.
    at(3000.0, NormaliseAngle360(finalCourse + 90.0));
    EXPECT_NEAR(NormaliseAngle180(sim->Get(FmsSteeringCourse) - (finalCourse + 75.0)), 0.0, 1e-3);
    Active().FmsInputs.Heading = static_cast<float>(NormaliseAngle180(finalCourse + 10.0));
    fmc->ComputeLateralSteering();
    EXPECT_NEAR(NormaliseAngle180(sim->Get(FmsSteeringCourse) - finalCourse), 0.0, 1e-3) << "on the leg";
    EXPECT_EQ(sim->Get(FmsDeviationEnabled), 1);
    // Joined, the leg's steering stays even off the final course again.
    Active().FmsInputs.Heading = static_cast<float>(NormaliseAngle180(finalCourse + 60.0));
    fmc->ComputeLateralSteering();
    EXPECT_NEAR(NormaliseAngle180(sim->Get(FmsSteeringCourse) - finalCourse), 0.0, 1e-3);
}

// The trickle: each index twice, the empty beat after the secondary plan,
// then index 0 again; the secondary plan's first waypoint carries code 35.
TEST_F(GuidanceTest, TricklePresentsBothPlansRecordByRecord)
{
    CRouteManager& active = Route();
    active.AddOriginWayPoint("EGLL");
    active.AddDestinationWayPoint("LFPG");
    while (active.WayPointCount() > 3)
        active.DeleteWayPoint(1);
    while (active.WayPointCount() < 3)
        active.InsertWayPoint(1, WayPointManager::kFixBase + 10);
    CRouteManager& secondary = fmc->GetSecondaryRoute();
    secondary.AddOriginWayPoint("EGLL");
    secondary.AddDestinationWayPoint("LFPG");
    while (secondary.WayPointCount() > 2)
        secondary.DeleteWayPoint(1);
    ASSERT_EQ(active.WayPointCount(), 3);
    ASSERT_EQ(secondary.WayPointCount(), 2);

    const NdFmsData& nd = sim->Record(NdFmsArea);
    std::vector<int> indexes;
    std::vector<int> types;
    for (int i = 0; i < 14; ++i) {
        fmc->UpdateNdData(2);
        indexes.push_back(nd.Record.Index);
        types.push_back(nd.Record.Type);
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 4, 4, 0, 0, 1}));
    EXPECT_EQ(nd.WaypointCount, 5);
    EXPECT_EQ(types[5], SEC_STAR_WAYPOINT);
    EXPECT_EQ(types[7], SEC_WAYPOINT);
    EXPECT_EQ(nd.Record.Id, active.GetUniqueIdAtSlot(1));
    waypoint full = sim->Record(FmsFullWaypoint);
    EXPECT_EQ(full.UniqueId, active.GetUniqueIdAtSlot(1)); // the last active record sent
    EXPECT_EQ(full.Slot, 1);
}

TEST_F(GuidanceTest, ConstraintTextsByKindTransitionAndProfile)
{
    CRouteManager& active = Route();
    active.AddOriginWayPoint("EGLL");
    active.AddDestinationWayPoint("LFPG");
    active.InsertWayPoint(1, WayPointManager::kFixBase + 10);
    active.SetTgtAltConstraint(1, 3048.0, false, false);
    Active().TransitionAltitude = 1828.8;
    Active().FmsInputs.ManagedProfile = 1;
    Active().FmsInputs.ManagedSpeed = 1;
    const NdFmsData& nd = sim->Record(NdFmsArea);
    auto recordOf = [&](int index) {
        for (int i = 0; i < 40; ++i) {
            fmc->UpdateNdData(2);
            if (nd.Record.Index == index)
                return std::string(nd.Record.AltitudeText);
        }
        return std::string("none");
    };
    EXPECT_EQ(recordOf(1), " FL100");
    Active().TransitionAltitude = 3500.0;
    active.SetTgtAltConstraint(1, 914.4, false, false);
    EXPECT_EQ(recordOf(1), "   3000");
    Active().FmsInputs.ManagedProfile = 0; // not part of the managed profile
    EXPECT_EQ(recordOf(1), "!  3000");
}

// The TO block's speed text: Mach, managed and selected speeds, none.
TEST_F(GuidanceTest, SpeedTextsOfTheToBlock)
{
    PowerUp();
    BuildPlan(Route(), 4);
    struct Case {
        double speed;
        bool managed;
        const char* text;
    };
    const NdFmsData& nd = sim->Record(NdFmsArea);
    for (const Case c :
         {Case{0.78, true, " .78"}, Case{128.6, true, " 250"}, Case{128.6, false, "!250"}, Case{0.0, true, "---"}}) {
        Route().GetToWaypoint()->SetSpdCstr(c.speed);
        Active().FmsInputs.ManagedSpeed = c.managed ? 1 : 0;
        fmc->UpdateNdData(2);
        EXPECT_STREQ(nd.ToWaypoint.SpeedText, c.text) << c.speed;
    }
}

// The secondary plan's records take their constraint from their own plan,
// even when the active plan has a waypoint of the same unique id.
TEST_F(GuidanceTest, SecondaryRecordsCarryTheirOwnConstraints)
{
    CRouteManager& active = Route();
    active.AddOriginWayPoint("EGLL");
    active.AddDestinationWayPoint("LFPG");
    while (active.GetNextUniqueId() < 257) {
        active.InsertWayPoint(1, WayPointManager::kFixBase + 10);
        active.DeleteWayPoint(1);
    }
    active.InsertWayPoint(1, WayPointManager::kFixBase + 10);
    ASSERT_EQ(active.GetUniqueIdAtSlot(1), 257);
    active.SetTgtAltConstraint(1, 3048.0, false, false);
    CRouteManager& secondary = fmc->GetSecondaryRoute();
    secondary.AddOriginWayPoint("EGLL");
    secondary.AddDestinationWayPoint("LFPG");
    ASSERT_EQ(secondary.GetUniqueIdAtSlot(0), 257);
    Active().TransitionAltitude = 1828.8;
    Active().FmsInputs.ManagedProfile = 1;

    const int a = active.WayPointCount();
    const NdFmsData& nd = sim->Record(NdFmsArea);
    bool seen = false;
    for (int i = 0; i < 40 && !seen; ++i) {
        fmc->UpdateNdData(2);
        if (nd.Record.Index == a) {
            seen = true;
            EXPECT_EQ(nd.Record.Id, 257);
            EXPECT_STREQ(nd.Record.AltitudeText, "");
        }
    }
    EXPECT_TRUE(seen);
}

TEST_F(GuidanceTest, TakeOffFlexAndTargetWords)
{
    PowerUp();
    BuildPlan(Route(), 4);
    Active().V2Entered = true;
    Active().V2 = 140;
    Active().FlexEntered = true;
    Active().FlexTemperature = 50;
    struct Case {
        int phase;
        uint16_t flex;
        float v2;
    };
    for (const Case c :
         {Case{1, 50, 140 * static_cast<float>(kMetresPerSecondPerKnotTo8Places)},
          Case{2, 50, 140 * static_cast<float>(kMetresPerSecondPerKnotTo8Places)}, Case{3, 100, -1.0f}}) {
        Active().FmsInputs.PhaseOfFlight = c.phase;
        fmc->SendTakeOffSpeeds();
        fmc->SetFlexTemperatureWord();
        EXPECT_EQ(sim->Get(FmsFlexTemperature), c.flex) << c.phase;
        EXPECT_NEAR(sim->Get(FmsTakeOffSpeeds[2]), c.v2, 1e-4) << c.phase;
    }
    Active().FmsInputs.PhaseOfFlight = 2;
    fmc->SendTakeOffSpeeds();
    fmc->ComputeSpeedTarget();
    // V2 + 10 kt, the speed the SRS flies: 150 kt.
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 77);
    EXPECT_EQ(sim->Get(FcuTargetMachX1000), 0);
    EXPECT_EQ(sim->Get(FmsSpeedTargetManaged), 1);
    Active().V2Entered = false;
    fmc->SendTakeOffSpeeds();
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 0);
    EXPECT_EQ(sim->Get(FmsSpeedTargetManaged), 0);
}

TEST_F(GuidanceTest, AltitudeWordsInHundredsOfFeet)
{
    PowerUp();
    BuildPlan(Route(), 4);
    CWayPoint* to = Route().GetToWaypoint();
    ASSERT_NE(to, nullptr);
    Active().CruiseAltitude = 10668.0;
    struct Case {
        double feet;
        uint16_t word;
    };
    for (const Case c : {Case{12345.0, 123}, Case{12351.0, 124}, Case{-500.0, 0}}) {
        to->SetTgtAlt(c.feet / kFeetPerMetre);
        fmc->SendAltitudeTargets();
        EXPECT_EQ(sim->Get(FcuTargetAltitudeHundredsOfFeet), c.word) << c.feet;
    }
    EXPECT_EQ(sim->Get(FmsCruiseAltitude), 350);
}

TEST_F(GuidanceTest, TargetAltitudeValidityVerticalSpeedExpediteAndMoreDrag)
{
    PowerUp();
    BuildPlan(Route(), 4);
    CWayPoint* to = Route().GetToWaypoint();
    FmsInputBlock& in = Active().FmsInputs;
    struct Case {
        int phase;
        double constraintFeet;
        double cruiseFeet;
        uint8_t valid;
    };
    for (const Case c : {Case{3, 36000.0, 35000.0, 0}, Case{3, 20000.0, 4000.0, 0}, Case{3, 20000.0, 35000.0, 1},
                         Case{5, 500.0, 35000.0, 0}, Case{8, 500.0, 35000.0, 1}}) {
        sim->Set(FmgsPhase, c.phase);
        to->SetTgtAlt(c.constraintFeet / kFeetPerMetre);
        Active().CruiseAltitude = c.cruiseFeet / kFeetPerMetre;
        fmc->SendAltitudeTargets();
        EXPECT_EQ(sim->Get(FmsTargetAltitudeValid), c.valid) << c.phase << " " << c.constraintFeet;
    }

    in.StandardAltitude = static_cast<float>(12000.0 / kFeetPerMetre);
    to->SetTgtAlt(10000.0 / kFeetPerMetre);
    in.PhaseOfFlight = 4;
    fmc->ComputeVerticalSpeedCommand();
    EXPECT_EQ(sim->Get(FmsVerticalSpeedCommand), -10);
    in.PhaseOfFlight = 5;
    fmc->ComputeVerticalSpeedCommand();
    EXPECT_EQ(sim->Get(FmsVerticalSpeedCommand), 0);

    in.Expedite = 1;
    in.FcuAltitudeHundredsOfFeet = 120;
    fmc->SendAltitudeTargets();
    EXPECT_EQ(sim->Get(FcuTargetAltitudeHundredsOfFeet), 120);

    in.Expedite = 0;
    in.ManagedProfile = 1;
    in.ThrustIdle = 1;
    sim->Set(FmsVdevValid, uint8_t{1});
    sim->Set(FmsVdev, 250.0f);
    fmc->SendAltitudeTargets();
    EXPECT_EQ(sim->Get(FmsSpeedAdvisory), 8);
    sim->Set(FmsVdev, 150.0f);
    fmc->SendAltitudeTargets();
    EXPECT_EQ(sim->Get(FmsSpeedAdvisory), 9);
}

// The descent window's lower bound, 210 kt without a TO waypoint, bounds
// the window in knots.
TEST_F(GuidanceTest, DescentWindowMinimumIsInKnots)
{
    PowerUp();
    Active().FmsInputs.PhaseOfFlight = 5;
    Active().FmsInputs.StandardAltitude = 3000.0f;
    fmc->ComputeDescentSpeedTarget();
    EXPECT_DOUBLE_EQ(fmc->GetMinimumDescentKnots(), 210.0);
    EXPECT_GE(fmc->GetDescentWindowLower(), 209.0);
    EXPECT_GE(fmc->GetDescentWindowUpper(), 210.0);
}

// Holding the cruise altitude for more than 5 s raises the cruise request
// for 10 s; leaving the 50 m band restarts the wait.
TEST_F(GuidanceTest, CruiseReachedRequestAfterFiveSecondsAtTheCruiseAltitude)
{
    PowerUp(); // then frames of 1/30 s, two phase-request calls in six
    Active().CruiseAltitude = 10668.0;
    sim->Set(Altitude, 10668.0 + 40.0);
    fmc->SendPhaseRequests(); // the cruise altitude changed: request 2
    EXPECT_EQ(sim->Get(FmsPhaseRequests[1]), 1);
    auto seconds = [&](double s) { Frames(static_cast<int>(s * 30.0 + 0.5)); };
    EXPECT_EQ(sim->Get(FmsPhaseRequests[0]), 0);
    seconds(4.0);
    EXPECT_EQ(sim->Get(FmsPhaseRequests[0]), 0);
    sim->Set(Altitude, 10668.0 - 60.0); // out of the band
    seconds(1.0);
    sim->Set(Altitude, 10668.0);
    seconds(4.5);
    EXPECT_EQ(sim->Get(FmsPhaseRequests[0]), 0);
    seconds(1.5);
    EXPECT_EQ(sim->Get(FmsPhaseRequests[0]), 1);
    EXPECT_EQ(sim->Get(FmsPhaseRequests[1]), 0);
}

TEST_F(GuidanceTest, LandingElevationFromTheEndWaypointOrTheDestination)
{
    fmc->SendLandingElevation();
    EXPECT_EQ(sim->Get(FmsLandingElevation), -1000.0f);
    Active().CityPairSetUp = true;
    Active().DestinationElevation = 119.0;
    fmc->SendLandingElevation();
    EXPECT_EQ(sim->Get(FmsLandingElevation), 119.0f);
}

TEST_F(GuidanceTest, ApproachSpeedGoesWithTheMinimaSoManagedSpeedIsValidInApproach)
{
    // Without a landing weight VAPP is -1: the autoflight keeps managed
    // speed invalid in the approach phase; with one it flies it.
    for (const double vapp : {-1.0, 70.0}) {
        SCOPED_TRACE(vapp);
        Active().Vapp = vapp;
        fmc->SendMinima();
        EXPECT_EQ(sim->Get(FmsApproachSpeed), static_cast<float>(vapp));
    }
}

TEST_F(GuidanceTest, DiscontinuityAsToWaypointSendsPresentPosition)
{
    PowerUp();
    BuildPlan(Route(), 4);
    Route().GetToWaypoint()->SetType(DISC_WAYPOINT);
    fmc->UpdateNdData(2);
    const NdFmsData& nd = sim->Record(NdFmsArea);
    EXPECT_STREQ(nd.ToWaypoint.Name, "PPOS");
    EXPECT_STREQ(nd.ToWaypoint.EtaText, "----");
    EXPECT_EQ(nd.ToWaypoint.CumulativeDistance, 0);
    EXPECT_EQ(nd.ToWaypoint.Course, 0);
    EXPECT_STREQ(nd.ToWaypoint.SpeedText, "---");
}

// The direct-to byte is held 50 to 55 computer frames, then cleared with the
// record's flag.
TEST_F(GuidanceTest, DirectToByteIsClearedFiftyToFiftyFiveFramesLater)
{
    PowerUp();
    NdFmsData& nd = sim->Record(NdFmsArea);
    nd.DirectToUpdate = 1;
    Active().DirectToUpdate = true;
    int frames = 0;
    bool copied = false;
    while (nd.DirectToUpdate && frames < 100) {
        Frames(1);
        ++frames;
        copied = copied || sim->Get(FmsDirectTo) == 1;
    }
    EXPECT_TRUE(copied);
    EXPECT_GE(frames, 50);
    EXPECT_LE(frames, 56);
    EXPECT_FALSE(Active().DirectToUpdate);
    EXPECT_EQ(sim->Get(FmsDirectTo), 0);
}

// The change counter moves once a pass, at index 0, and only after the route
// finished an update cycle.
TEST_F(GuidanceTest, ChangeCounterMovesOnlyAfterARouteCycle)
{
    CRouteManager& active = Route();
    active.AddOriginWayPoint("EGLL");
    active.AddDestinationWayPoint("LFPG");
    const NdFmsData& nd = sim->Record(NdFmsArea);
    for (int i = 0; i < 20; ++i)
        fmc->UpdateNdData(2);
    const int before = nd.ChangeCounter;
    for (int i = 0; i < 20; ++i)
        fmc->UpdateNdData(2);
    EXPECT_EQ(nd.ChangeCounter, before);
    active.UpdateAllWayPoints();
    for (int call = 0; call < 300 && active.GetUpdateCycleCount() == 0; ++call)
        active.PerFrameUpdate();
    ASSERT_GT(active.GetUpdateCycleCount(), 0);
    for (int i = 0; i < 20; ++i)
        fmc->UpdateNdData(2);
    EXPECT_EQ(nd.ChangeCounter, before + 1);
    EXPECT_EQ(nd.RecordStamp, nd.ChangeCounter);
}

// The TO waypoint's speed target as the predictions leave it: a true
// airspeed at the waypoint's altitude, kept as a CAS or, high up, a Mach.
void SetTargets(CWayPoint* w, double vtas, double altitude)
{
    w->SetAltAtWpt(altitude);
    w->SetTgtVtas(vtas);
}

// Climb and cruise: the waypoint's speed within VLS, the speed limit and the
// flap configuration; a Mach number above 25,000 ft.
TEST_F(GuidanceTest, ClimbTargetsByConstraintLimitFlapsAndMach)
{
    PowerUp();
    BuildPlan(Route(), 4);
    CWayPoint* to = Route().GetToWaypoint();
    ASSERT_NE(to, nullptr);
    FmsInputBlock& in = Active().FmsInputs;
    in.PhaseOfFlight = 3;
    in.StandardAltitude = 2000.0f;
    in.FlapAngle = 0.0f;
    in.SlatAngle = 0.0f;
    Active().ClimbSpeedLimitSpeed = 250.0 * kMetresPerSecondPerKnot;
    Active().ClimbSpeedLimitAltitude = 3048.0;
    Active().GreenDotCas = 100.0;
    SetTargets(to, 128.6, 0.0);
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 129);
    EXPECT_EQ(sim->Get(FcuTargetMachX1000), 0);
    EXPECT_EQ(sim->Get(FmsClimbPreselectState), 2);

    in.FlapAngle = 20.0f; // CONF 3 on the A320: 185.5 kt at most
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(fmc->GetConfiguration(), 4);
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 95);

    in.FlapAngle = 0.0f;
    in.StandardAltitude = 10000.0f;
    SetTargets(to, CAtmosphere().MachToTas(0.78, 10000.0), 10000.0);
    ASSERT_NEAR(to->GetTgtIasSpd(), 0.78, 1e-6);
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FcuTargetMachX1000), 780);
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 0);
}

TEST_F(GuidanceTest, NoTargetInDoneButTheEnvelopeKeepsVlsPlusThree)
{
    PowerUp();
    sim->Set(CharacteristicSpeeds[0], 60.0);
    Active().FmsInputs.PhaseOfFlight = 8;
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 63);
    EXPECT_EQ(sim->Get(FcuTargetMachX1000), 0);
    EXPECT_EQ(sim->Get(FmsSpeedTargetManaged), 0);
}

// Without the weights (INIT B left empty) the predictions give the plan's
// waypoints no speed: in the climb and the cruise the speed flown is kept,
// low down and high up, not taken down to the envelope's floor (VLS + 3 m/s)
// nor to Mach 0.4 as a Mach 0 would be.
TEST_F(GuidanceTest, ClimbAndCruiseKeepTheSpeedFlownToAWaypointWithoutAPredictedSpeed)
{
    PowerUp();
    BuildPlan(Route(), 4);
    CWayPoint* to = Route().GetToWaypoint();
    ASSERT_NE(to, nullptr);
    ASSERT_EQ(to->GetTgtIasSpd(), 0.0);
    sim->Set(CharacteristicSpeeds[0], 75.0);
    FmsInputBlock& in = Active().FmsInputs;
    in.CalibratedAirspeed = 102.4f;
    in.FlapAngle = 0.0f;
    in.SlatAngle = 0.0f;
    for (const int phase : {3, 4})
        for (const float altitude : {2000.0f, 9000.0f}) {
            SCOPED_TRACE(testing::Message() << "phase " << phase << " at " << altitude << " m");
            in.PhaseOfFlight = phase;
            in.StandardAltitude = altitude;
            fmc->ComputeSpeedTarget();
            EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 102);
            EXPECT_EQ(sim->Get(FcuTargetMachX1000), 0);
        }
}

// A preselected climb speed is active in CLIMB, takes the managed flags
// away after 0.5 s and is deleted when managed speed comes back.
TEST_F(GuidanceTest, PreselectedClimbSpeed)
{
    PowerUp();
    BuildPlan(Route(), 4);
    FmsInputBlock& in = Active().FmsInputs;
    in.PhaseOfFlight = 1;
    Active().ClbFlag = true;
    Active().ClbInt = 280;
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FmsClimbPreselectState), 1);
    EXPECT_EQ(sim->Get(FmsClimbPreselectValue), 280);
    in.PhaseOfFlight = 3;
    fmc->SetManagedSpeedFlags(true);
    for (int i = 0; i < 10; ++i) // 1/3 s
        fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FmsClimbPreselectState), 0);
    EXPECT_EQ(sim->Get(FmsClimbPreselectMach), 0);
    EXPECT_EQ(sim->Get(FmsSpeedTargetManaged), 1);
    for (int i = 0; i < 10; ++i)
        fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FmsSpeedTargetManaged), 0);
    in.ManagedSpeed = 1;
    fmc->ComputeSpeedTarget();
    EXPECT_FALSE(Active().ClbFlag);
    EXPECT_EQ(sim->Get(FmsClimbPreselectState), 2);
}

// The descent window is 15 kt either side of the waypoint's speed; at the
// approach's decel point with 400 s to go the speed before it is kept 220 s.
// The speed limit's (LIM) slows nothing of itself, however near: the speed
// before it is kept, and the limit is met from where the aircraft descends to
// its altitude (DescentSpeedLimitIsMetWhereTheAircraftReachesItsAltitude).
TEST_F(GuidanceTest, DescentWindowAndDecelPoint)
{
    PowerUp();
    BuildPlan(Route(), 4);
    CWayPoint* to = Route().GetToWaypoint();
    FmsInputBlock& in = Active().FmsInputs;
    in.PhaseOfFlight = 5;
    in.StandardAltitude = 5000.0f;
    SetTargets(to, 130.0, 0.0);
    fmc->ComputeDescentSpeedTarget();
    const double knots = 130.0 * kKnotsPerMetrePerSecond;
    EXPECT_NEAR(fmc->GetDescentWindowUpper(), knots + 15.0, 0.01);
    EXPECT_NEAR(fmc->GetDescentWindowLower(), knots - 15.0, 0.01);
    EXPECT_NEAR(fmc->GetDescentTarget(), 130.0, 0.01);
    EXPECT_EQ(sim->Get(FmsDescentWindow[0]), static_cast<int16_t>(fmc->GetDescentWindowUpper()));
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), static_cast<uint16_t>(fmc->GetDescentTarget()));

    waypoint r{};
    ASSERT_TRUE(to->GetWayPointData(r));
    // The (DECEL) the TO with its own, slower speed, its next leg 400 s at
    // 80 m/s: the speed before it is held all the way to it, however short
    // the time left (the slowing for the approach begins at the point).
    r.Type = ILS_DECEL_WAYPOINT;
    r.NextLegDistance = 32000.0;
    to->SetWayPointData(r);
    SetTargets(to, 80.0, 0.0);
    ASSERT_NEAR(to->GetNextLegTime(), 400.0, 1e-9);
    for (int i = 0; i < 30 * 600; ++i)
        fmc->ComputeDescentSpeedTarget();
    EXPECT_NEAR(fmc->GetDescentTarget(), 130.0, 0.01) << "ten minutes on";

    // The (LIM) 300 s away and 170 s away: the speed before it either way.
    SetTargets(to, 130.0, 0.0);
    r.Type = STANDARD_WAYPOINT;
    to->SetWayPointData(r);
    fmc->ComputeDescentSpeedTarget();
    r.Type = DES_DECCEL_WAYPOINT;
    to->SetWayPointData(r);
    SetTargets(to, 80.0, 0.0);
    const double away = Route().GetDistanceToTo();
    ASSERT_GT(away, 1000.0);
    for (double seconds : {300.0, 170.0, 10.0}) {
        in.GroundSpeed = static_cast<float>(away / seconds);
        for (int i = 0; i < 30 * 60; ++i)
            fmc->ComputeDescentSpeedTarget();
        EXPECT_NEAR(fmc->GetDescentTarget(), 130.0, 0.01) << seconds << " s away";
    }
}

// The (LIM) right after the T/D: the T/D is sequenced a turn before the
// phase becomes DESCENT, so the (LIM) is the TO of one cruise turn; the
// descent starts at the cruise's speed all the same, not at the limit speed
// 19,000 ft above the limit altitude.
TEST_F(GuidanceTest, TheDescentStartsAtTheCruiseSpeedWhenTheLimitPointFollowsTheTopOfDescent)
{
    PowerUp();
    BuildPlan(Route(), 4);
    Active().CruiseAltitude = 8839.0;
    Active().CostIndex = 30;
    fmc->GetActivePerformance().Descent().ComputeDescentSpeeds();
    CWayPoint* to = Route().GetToWaypoint();
    FmsInputBlock& in = Active().FmsInputs;
    in.PhaseOfFlight = 4;
    in.StandardAltitude = 8839.0f; // FL290
    in.FcuAltitudeHundredsOfFeet = 50;
    SetTargets(to, CAtmosphere().MachToTas(0.78, 8839.0), 8839.0);
    ASSERT_NEAR(to->GetTgtIasSpd(), 0.78, 1e-6);
    fmc->ComputeSpeedTarget();
    waypoint r{};
    ASSERT_TRUE(to->GetWayPointData(r));
    r.Type = DES_DECCEL_WAYPOINT;
    to->SetWayPointData(r);
    const double limitSpeed = Active().DescentSpeedLimitSpeed;
    SetTargets(to, limitSpeed, 3048.0);
    fmc->ComputeSpeedTarget();
    in.PhaseOfFlight = 5;
    const double target = fmc->ComputeDescentSpeedTarget();
    EXPECT_GT(target, limitSpeed + 10.0 * kMetresPerSecondPerKnot)
        << target * kKnotsPerMetrePerSecond << " kt at FL290, the (LIM) the TO";
    // The managed descent speed, the CAS of its Mach up here.
    CPerformanceManager& performance = fmc->GetActivePerformance();
    ASSERT_GT(performance.GetManagedDescentMach(), 0.5);
    EXPECT_NEAR(target, CAtmosphere().MachToCas(performance.GetManagedDescentMach(), 8839.0), 1.0);
    // Lower down, its CAS: below VMO where the cruise's Mach would reach it.
    in.StandardAltitude = 6096.0f; // FL200
    EXPECT_NEAR(fmc->ComputeDescentSpeedTarget(), performance.GetManagedDescentCas(), 1.0);
}

// A (DECEL) put in by a DIR TO is the TO waypoint before the predictions
// give it its speed, with or without a speed before it: neither way does the
// descent fall to VLS for the rest of the way. With one, it is held to the
// point; without (the point the descent's first TO), the point's own speed
// is flown once it has one.
TEST_F(GuidanceTest, DecelPointSpeedTakenOnceItHasOne)
{
    for (const bool speedBefore : {true, false}) {
        SCOPED_TRACE(speedBefore ? "a speed before it" : "none before it");
        SetUp();
        PowerUp();
        BuildPlan(Route(), 4);
        CWayPoint* to = Route().GetToWaypoint();
        FmsInputBlock& in = Active().FmsInputs;
        in.PhaseOfFlight = 5;
        in.StandardAltitude = 3000.0f;
        if (speedBefore) {
            SetTargets(to, 120.0, 0.0); // 233 kt, under the limit's 250 kt here
            fmc->ComputeDescentSpeedTarget();
        }
        waypoint r{};
        ASSERT_TRUE(to->GetWayPointData(r));
        r.Type = ILS_DECEL_WAYPOINT;
        r.TgtVtas = 0.0;
        r.TgtIASSpd = 0.0;
        to->SetWayPointData(r);
        fmc->ComputeDescentSpeedTarget();
        SetTargets(to, 108.0, 0.0); // 210 kt, from the next prediction pass
        for (int i = 0; i < 30; ++i)
            fmc->ComputeDescentSpeedTarget();
        EXPECT_NEAR(fmc->GetDescentTarget(), speedBefore ? 120.0 : 108.0, 0.01);
    }
}

// Flying to a hold the managed speed stays the speed before it until the
// aircraft has to slow down for it: where the way left along the plan is
// what slowing from its CAS to the hold's takes (as true airspeeds at the
// hold's altitude, at their mean, a knot a second level and half of that
// descending, 3000 m at least). From there the hold's own speed, also once
// the slower aircraft's slowing has shrunk, and in the hold; in the descent
// the descent path does not move it (the aircraft 100 m above its path
// here). A hold a leg beyond the TO is slowed for all the same.
TEST_F(GuidanceTest, AHoldAheadIsSlowedForWhereTheSlowingBegins)
{
    struct Case {
        const char* what;
        int phase;
        bool descending; // at 2000 ft/min
        int type;
        bool beyondTheTo;
    } cases[] = {{"cruise, database hold the TO", 4, false, DATABASE_HOLD_WYPT, false},
                 {"descent, database hold the TO", 5, true, DATABASE_HOLD_WYPT, false},
                 {"descent, level, database hold the TO", 5, false, DATABASE_HOLD_WYPT, false},
                 {"descent, computed hold the TO", 5, true, HOLD_WAYPOINT, false},
                 {"cruise, computed hold a leg beyond the TO", 4, false, HOLD_WAYPOINT, true},
                 {"descent, computed hold a leg beyond the TO", 5, true, HOLD_WAYPOINT, true}};
    constexpr double kHigh = 5000.0; // m, above the speed limit's altitude
    const CAtmosphere atmosphere;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PowerUp();
        BuildPlan(Route(), 8);
        CWayPoint* to = Route().GetToWaypoint();
        CWayPoint* hold = c.beyondTheTo ? Route().GetWayPoint(2) : to;
        ASSERT_NE(hold, nullptr);
        FmsInputBlock& in = Active().FmsInputs;
        in.PhaseOfFlight = c.phase;
        in.StandardAltitude = static_cast<float>(kHigh);
        in.VerticalSpeed = c.descending ? static_cast<float>(-2000.0 * kMetresPerSecondPerFootPerMinute) : 0.0f;
        in.CalibratedAirspeed = 160.0f;
        Active().GreenDotCas = 100.0;
        sim->Set(FmsVdevValid, uint8_t{1});
        sim->Set(FmsVdev, 100.0f);
        const auto target = [&] {
            if (c.phase == 5)
                return static_cast<double>(fmc->ComputeDescentSpeedTarget());
            fmc->ComputeSpeedTarget();
            return static_cast<double>(sim->Get(FcuTargetSpeedMetresPerSecond));
        };
        // `distance` before the hold along the plan, on the way from the FROM to the TO.
        const double beyond = c.beyondTheTo ? hold->GetLegDistance() : 0.0;
        const auto placeBefore = [&](double distance) {
            const CWayPoint* from = Route().GetFromWaypoint();
            const LonLatPosition t{to->GetLongitude(), to->GetLatitude(), 0.0};
            const LonLatPosition f{from->GetLongitude(), from->GetLatitude(), 0.0};
            LonLatPosition p{};
            ASSERT_TRUE(DestinationPoint(&t, NormaliseAngle360(GreatCircleBetween(&t, &f, 1) * kDegreesPerRadian),
                                         distance - beyond, &p));
            in.PresentLatitude = p.latitude;
            in.PresentLongitude = p.longitude;
        };
        ASSERT_LT(beyond, 20000.0) << "a leg shorter than the slowing takes";
        ASSERT_NO_FATAL_FAILURE(placeBefore(80000.0));
        const double before = 140.0;
        SetTargets(to, atmosphere.CasToTas(before, kHigh), kHigh);
        EXPECT_NEAR(target(), before, 1.0) << "the speed before";
        waypoint r{};
        ASSERT_TRUE(hold->GetWayPointData(r));
        r.Type = c.type;
        hold->SetWayPointData(r);
        SetTargets(hold, atmosphere.CasToTas(108.0, kHigh), kHigh); // 210 kt
        const double deceleration = (c.descending ? 0.5 : 1.0) * kMetresPerSecondPerKnot;
        const auto slowingFrom = [&](double cas) {
            const double v0 = atmosphere.CasToTas(cas, kHigh);
            const double v1 = atmosphere.CasToTas(108.0, kHigh);
            return std::max(3000.0, (v0 * v0 - v1 * v1) / (2.0 * deceleration));
        };
        const double slowing = slowingFrom(160.0);
        for (double distance : {80000.0, slowing + 500.0}) {
            ASSERT_NO_FATAL_FAILURE(placeBefore(distance));
            EXPECT_NEAR(target(), before, 1.0) << distance << " m before";
        }
        ASSERT_NO_FATAL_FAILURE(placeBefore(slowing - 500.0));
        EXPECT_NEAR(target(), 108.0, 1.0) << "slowing down";
        in.CalibratedAirspeed = 112.0f; // slower: 3000 m to slow down from here
        EXPECT_NEAR(target(), 108.0, 1.0) << "still slowing down";
        Active().InHold = true;
        ASSERT_NO_FATAL_FAILURE(placeBefore(20000.0));
        if (!c.beyondTheTo) {
            EXPECT_NEAR(target(), 108.0, 1.0) << "in the hold";
        }
    }
}

// A computed hold's (DECEL) the TO keeps the speed before, passed (the
// FROM) it slows the aircraft for the hold however far it still is. Too
// fast for the way left (the hold put in close ahead), MORE DRAG asks for
// the speed brakes until the aircraft can slow at idle.
TEST_F(GuidanceTest, TheDecelerationPointOfAHoldBeginsTheSlowingAndMoreDragIsAskedWhereItIsLate)
{
    PowerUp();
    BuildPlan(Route(), 4);
    constexpr double kHigh = 6096.0; // FL200
    const CAtmosphere atmosphere;
    FmsInputBlock& in = Active().FmsInputs;
    in.PhaseOfFlight = 4;
    in.StandardAltitude = static_cast<float>(kHigh);
    in.CalibratedAirspeed = 170.0f; // 330 kt
    in.ManagedSpeed = 1;
    Active().GreenDotCas = 100.0;
    CWayPoint* from = Route().GetFromWaypoint();
    CWayPoint* to = Route().GetToWaypoint();
    CWayPoint* next = Route().GetWayPoint(2);
    const auto setType = [](CWayPoint* w, int type) {
        waypoint r{};
        ASSERT_TRUE(w->GetWayPointData(r));
        r.Type = type;
        w->SetWayPointData(r);
    };
    // The aircraft 1000 m past the FROM towards the TO.
    const LonLatPosition f{from->GetLongitude(), from->GetLatitude(), 0.0};
    const LonLatPosition t{to->GetLongitude(), to->GetLatitude(), 0.0};
    LonLatPosition p{};
    ASSERT_TRUE(DestinationPoint(&f, NormaliseAngle360(GreatCircleBetween(&f, &t, 1) * kDegreesPerRadian), 1000.0, &p));
    in.PresentLatitude = p.latitude;
    in.PresentLongitude = p.longitude;
    ASSERT_NO_FATAL_FAILURE(setType(next, HOLD_WAYPOINT));
    ASSERT_NO_FATAL_FAILURE(setType(to, DECCEL_WAYPOINT));
    SetTargets(to, atmosphere.CasToTas(170.0, kHigh), kHigh);
    SetTargets(next, atmosphere.CasToTas(108.0, kHigh), kHigh);
    const LonLatPosition h{next->GetLongitude(), next->GetLatitude(), 0.0};
    ASSERT_GT(GreatCircleDistance(p, h), 40000.0) << "farther than slowing takes";
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 170) << "the (DECEL) ahead";
    ASSERT_NO_FATAL_FAILURE(setType(to, STANDARD_WAYPOINT));
    ASSERT_NO_FATAL_FAILURE(setType(from, DECCEL_WAYPOINT));
    SetTargets(to, atmosphere.CasToTas(170.0, kHigh), kHigh);
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 108) << "the (DECEL) passed";
    fmc->SendAltitudeTargets();
    EXPECT_EQ(sim->Get(FmsSpeedAdvisory), 9) << "room to slow at idle";

    // Put in close ahead: the hold the TO 5000 m ahead, 60 kt too fast.
    ASSERT_TRUE(DestinationPoint(&t, NormaliseAngle360(GreatCircleBetween(&t, &f, 1) * kDegreesPerRadian), 5000.0, &p));
    ASSERT_NO_FATAL_FAILURE(setType(from, STANDARD_WAYPOINT));
    ASSERT_NO_FATAL_FAILURE(setType(next, STANDARD_WAYPOINT));
    ASSERT_NO_FATAL_FAILURE(setType(to, HOLD_WAYPOINT));
    SetTargets(to, atmosphere.CasToTas(108.0, kHigh), kHigh);
    in.PresentLatitude = p.latitude;
    in.PresentLongitude = p.longitude;
    in.CalibratedAirspeed = 139.0f;
    fmc->ComputeSpeedTarget();
    EXPECT_EQ(sim->Get(FcuTargetSpeedMetresPerSecond), 108);
    fmc->SendAltitudeTargets();
    EXPECT_EQ(sim->Get(FmsSpeedAdvisory), 8) << "MORE DRAG";
    in.CalibratedAirspeed = 110.0f; // at the hold's speed
    fmc->ComputeSpeedTarget();
    fmc->SendAltitudeTargets();
    EXPECT_EQ(sim->Get(FmsSpeedAdvisory), 9);
}

// An aircraft flown down to the descent speed limit's altitude on the
// computer's descent target, as the autoflight flies it: at idle with the
// speed on the pitch (above the path: the speed shed at 0.55 kt a second,
// the descent what the energy left gives, 300 ft/min at least), or at 1000
// ft/min with the speed on the thrust (below the path, the speed changed at
// the same rate), or level.
struct LimitDescender {
    enum Mode { kIdle, kOnThrust, kLevel } mode = kIdle;
    double altitude = 0.0;   // m
    double cas = 0.0;        // m/s
    double energyRate = 0.0; // m/s: the descent rate at idle at a steady speed
    double verticalSpeed = 0.0;
    double tas = 0.0;

    void Step(double target, double dt)
    {
        constexpr double kRate = 0.55 * kMetresPerSecondPerKnot;
        double dv = 0.0;
        if (cas > target + 0.05)
            dv = -std::min(kRate * dt, cas - target);
        else if (cas < target - 0.05)
            dv = std::min(kRate * dt, target - cas);
        tas = cas * (1.0 + 0.02 * altitude * kFeetPerMetre / 1000.0);
        switch (mode) {
        case kIdle: verticalSpeed = -std::max(energyRate + tas * dv / dt / kStandardGravity, 1.524); break;
        case kOnThrust: verticalSpeed = -5.08; break;
        case kLevel: verticalSpeed = 0.0; break;
        }
        altitude += verticalSpeed * dt;
        cas += dv;
    }
};

// The descent speed limit is met at its altitude wherever the aircraft
// reaches it, whatever the plan ahead: the slowing starts from where the
// aircraft, at the rate it descends, reaches the limit altitude (not where
// the predicted path, or its (LIM) point, does), holds once begun (also past
// the (LIM) and with a TO at the descent speed, or a hold ahead that keeps the
// speed before it), and the limit altitude is crossed at no more than the
// limit speed + 5 kt. Level at a constraint above the limit altitude the
// aircraft slows before it leaves the level; cleared only to an altitude above
// the limit altitude it does not slow at all. The steep pitch over at the top,
// the thrust still spooling down, does not start the slowing early: only a
// steep descent with the speed brakes out counts at its own rate.
TEST_F(GuidanceTest, DescentSpeedLimitIsMetWhereTheAircraftReachesItsAltitude)
{
    constexpr double kDescentSpeed = 150.0; // m/s, 291.6 kt
    constexpr double kMargin = 5.0 * kMetresPerSecondPerKnot;
    struct Case {
        const char* what;
        int toType;
        LimitDescender::Mode mode;
        double energyRate, start; // m/s, m
        double levelFor;          // s level at 11,000 ft before the descent goes on
        int fcuHundreds;          // the FCU altitude
        bool speedBrakes = false;
        double pitchOverFor = 0.0; // s at the top descending at 22 m/s, the thrust not yet at idle
    } cases[] = {
        {"above the path, the (LIM) the TO", DES_DECCEL_WAYPOINT, LimitDescender::kIdle, 15.0, 5500.0, 0.0, 20},
        {"above the path with the speed brakes out", STANDARD_WAYPOINT, LimitDescender::kIdle, 22.0, 6000.0, 0.0, 20,
         true},
        {"the pitch over at the top of a short descent", STANDARD_WAYPOINT, LimitDescender::kIdle, 13.0, 5500.0, 0.0,
         20, false, 20.0},
        {"below the path, short of the (LIM)", STANDARD_WAYPOINT, LimitDescender::kOnThrust, 0.0, 4300.0, 0.0, 20},
        {"past the (LIM) or after a DIR TO past it: the TO at the descent speed", STANDARD_WAYPOINT,
         LimitDescender::kIdle, 13.0, 4000.0, 0.0, 20},
        {"a hold ahead, its speed not yet due", DATABASE_HOLD_WYPT, LimitDescender::kIdle, 13.0, 5000.0, 0.0, 20},
        {"level at a constraint at 11,000 ft, then on down", STANDARD_WAYPOINT, LimitDescender::kIdle, 13.0, 3352.8,
         60.0, 20},
        {"cleared to 12,000 ft only", STANDARD_WAYPOINT, LimitDescender::kIdle, 13.0, 5000.0, 0.0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PowerUp();
        BuildPlan(Route(), 4);
        FmcSharedData& data = Active();
        const double limitAltitude = data.DescentSpeedLimitAltitude;
        const double limitSpeed = data.DescentSpeedLimitSpeed;
        ASSERT_NEAR(limitAltitude, 3048.0, 1.0);
        ASSERT_NEAR(limitSpeed * kKnotsPerMetrePerSecond, 250.0, 0.1);
        CWayPoint* to = Route().GetToWaypoint();
        ASSERT_NE(to, nullptr);
        FmsInputBlock& in = data.FmsInputs;
        in.PhaseOfFlight = 5;
        in.FcuAltitudeHundredsOfFeet = static_cast<int16_t>(c.fcuHundreds);
        const double fcuMetres = c.fcuHundreds * 100.0 * kMetresPerFoot;
        ASSERT_NO_FATAL_FAILURE(PlaceOnLeg(60000.0, 0.0));
        SetTargets(to, kDescentSpeed, 0.0);
        LimitDescender aircraft;
        aircraft.mode = c.levelFor > 0.0 ? LimitDescender::kLevel : c.mode;
        aircraft.altitude = c.start;
        aircraft.cas = kDescentSpeed;
        aircraft.energyRate = c.pitchOverFor > 0.0 ? 22.0 : c.energyRate;
        const auto feed = [&] {
            in.StandardAltitude = static_cast<float>(aircraft.altitude);
            in.CalibratedAirspeed = static_cast<float>(aircraft.cas);
            in.TrueAirspeed = static_cast<float>(aircraft.tas);
            in.GroundSpeed = static_cast<float>(std::max(aircraft.tas, kDescentSpeed));
            in.VerticalSpeed = static_cast<float>(aircraft.verticalSpeed);
            in.ThrustIdle = aircraft.mode == LimitDescender::kIdle && aircraft.energyRate == c.energyRate ? 1 : 0;
            in.ManagedProfile = c.pitchOverFor > 0.0 ? 1 : 0; // DES: idle thrust coming
            sim->Set(SpeedBrakesExtended, static_cast<uint8_t>(c.speedBrakes));
            // The autopilot's altitude: the constraint's while level there, else the FCU's.
            sim->Set(FcuAltitudeTargetMetres, aircraft.mode == LimitDescender::kLevel ? 3352.8 : fcuMetres);
        };
        aircraft.Step(kDescentSpeed, kDt);
        feed();
        fmc->ComputeDescentSpeedTarget();
        // The TO of the case, once the speed before it is known.
        if (c.toType != STANDARD_WAYPOINT) {
            waypoint r{};
            ASSERT_TRUE(to->GetWayPointData(r));
            r.Type = c.toType;
            to->SetWayPointData(r);
            SetTargets(to, c.toType == DES_DECCEL_WAYPOINT ? limitSpeed : 108.0, 0.0);
        }
        double slowedAt = -1.0, slowAt = -1.0, crossing = -1.0, highestAfter = 0.0, lowest = 1e9;
        for (double t = 0.0; t < 1800.0 && aircraft.altitude > limitAltitude - 600.0; t += kDt) {
            if (c.levelFor > 0.0 && t >= c.levelFor && aircraft.mode == LimitDescender::kLevel)
                aircraft.mode = c.mode;
            if (t >= c.pitchOverFor)
                aircraft.energyRate = c.energyRate;
            if (c.fcuHundreds > 100 && aircraft.altitude <= fcuMetres) {
                aircraft.mode = LimitDescender::kLevel;
                if (t > 600.0)
                    break;
            }
            feed();
            const double target = fmc->ComputeDescentSpeedTarget();
            lowest = std::min(lowest, target);
            if (slowedAt < 0.0 && target < kDescentSpeed - 1.0)
                slowedAt = aircraft.altitude;
            if (slowedAt >= 0.0)
                highestAfter = std::max(highestAfter, target);
            const double before = aircraft.altitude;
            aircraft.Step(target, kDt);
            if (slowAt < 0.0 && aircraft.cas <= limitSpeed + kMetresPerSecondPerKnot)
                slowAt = aircraft.altitude;
            if (crossing < 0.0 && before >= limitAltitude && aircraft.altitude < limitAltitude)
                crossing = aircraft.cas;
        }
        if (c.fcuHundreds > 100) {
            EXPECT_NEAR(lowest, kDescentSpeed, 0.5) << "no slowing without a clearance below the limit altitude";
            continue;
        }
        ASSERT_GT(crossing, 0.0) << "the limit altitude crossed";
        EXPECT_LE(crossing, limitSpeed + kMargin) << crossing * kKnotsPerMetrePerSecond << " kt at the crossing";
        ASSERT_GT(slowedAt, 0.0);
        EXPECT_LE(highestAfter, limitSpeed + 0.01) << "the slowing, once begun, holds";
        // Not minutes early: at the limit speed no more than 3,000 ft above its altitude.
        EXPECT_LT(slowAt - limitAltitude, 914.4) << "slowing from " << slowedAt << " m, slow at " << slowAt << " m";
        if (c.levelFor > 0.0) {
            EXPECT_GT(slowedAt, 3352.0) << "slowing while level, before the descent goes on";
        }
    }
}

// The limit speed is the pilot's to keep below the limit altitude too: with a
// selected 300 kt at 9,000 ft in the descent the MCDU says SPD LIM EXCEEDED,
// while the managed target stays at the limit speed; back at 250 kt the
// message goes.
TEST_F(GuidanceTest, SpdLimExceededWithASelectedSpeedAboveTheLimitBelowItsAltitude)
{
    PowerUp();
    BuildPlan(Route(), 4);
    FmsInputBlock& in = Inputs();
    in.OnGround = 0;
    in.PhaseOfFlight = 5;
    in.StandardAltitude = static_cast<float>(9000.0 * kMetresPerFoot);
    in.Altitude = in.StandardAltitude;
    in.FcuAltitudeHundredsOfFeet = 50;
    in.ManagedSpeed = 0;
    in.CalibratedAirspeed = static_cast<float>(300.0 * kMetresPerSecondPerKnot);
    in.FcuSpeedMetresPerSecond = in.CalibratedAirspeed;
    sim->Set(FmgsPhase, 5);
    const auto queued = [&] {
        const CMessages& messages = fmc->GetMessages(0);
        for (int i = 0; i < messages.GetQueueCount(); ++i)
            if (messages.GetQueueEntry(i).Id == 1012)
                return true;
        return false;
    };
    Frames(60);
    EXPECT_TRUE(queued());
    EXPECT_STREQ(Screen(0).MessageText, "SPD LIM EXCEEDED");
    EXPECT_LE(fmc->GetDescentTarget(), Active().DescentSpeedLimitSpeed + 0.01);
    in.CalibratedAirspeed = static_cast<float>(250.0 * kMetresPerSecondPerKnot);
    Frames(60);
    EXPECT_FALSE(queued());
}

// The computer tunes the side's VOR (or ADF) to the box's navaid while an IRS
// navigates; a manual selection stays, and without navigation the VOR is
// no longer tuned.
TEST_F(GuidanceTest, AutomaticRadioTuningFollowsTheEquipment)
{
    CNavAidManager navaids;
    NavAidRecord vor{};
    int index = 0;
    while (navaids.GetNavAid(index, vor) && vor.type != CNavAidManager::kVor)
        ++index;
    ASSERT_EQ(vor.type, CNavAidManager::kVor);
    FmsInputBlock& in = Active().FmsInputs;
    in.Irs[1].InNavigation = 1;
    in.AutoTunedNavaidLeft = index;
    in.AutoTunedNavaidRight = index;
    Active().Radio[1].Manual = true;
    CopyText(Active().Radio[1].Ident, "MAN", sizeof Active().Radio[1].Ident);
    fmc->SendRadioWords();
    EXPECT_TRUE(Active().Radio[0].Tuned);
    EXPECT_STREQ(Active().Radio[0].Ident, vor.ident);
    EXPECT_EQ(Active().Radio[0].Frequency, vor.frequency);
    EXPECT_STREQ(Active().Radio[1].Ident, "MAN");
    EXPECT_EQ(sim->Get(FmsManualTuning[0]), 0);
    EXPECT_EQ(sim->Get(FmsManualTuning[1]), 1);
    in.Irs[1].InNavigation = 0;
    fmc->SendRadioWords();
    EXPECT_FALSE(Active().Radio[0].Tuned);
    EXPECT_TRUE(Active().Radio[1].Manual);
}

// A navaid tuned by hand on RADIO NAV reaches the receivers by its database index.
TEST_F(GuidanceTest, ManualNavaidGoesOutByItsIndex)
{
    Active().FmsInputs.Irs[0].InNavigation = 1;
    Active().FmsInputs.AutoTunedNavaidLeft = -1;
    Active().FmsInputs.AutoTunedNavaidRight = -1;
    Active().Radio[0] = FmcRadioEntry{true, true, "PON", 11160, 400.0, 1234};
    Active().Radio[3] = FmcRadioEntry{true, false, "", 0, 400.0, 99}; // CLR: not tuned
    fmc->SendRadioWords();
    EXPECT_EQ(sim->Get(FmsNavaidIndex[0]), 1234);
    EXPECT_EQ(sim->Get(FmsNavaidIndex[1]), -1);
    EXPECT_EQ(sim->Get(FmsNavaidIndex[3]), -1);
    EXPECT_EQ(sim->Get(FmsManualTuning[0]), 1);
}

TEST_F(GuidanceTest, IlsIsAutoTunedOnceNearTheDestination)
{
    Active().ApproachTypeU = 1;
    Active().DistanceToDestination = 300000.0;
    Active().SecondIls.Set = true;
    Active().SecondIls.Index = 42;
    Active().SecondIls.Course = 265;
    fmc->AutoTuneIls();
    EXPECT_EQ(Active().Ils.Index, 42);
    EXPECT_EQ(Active().Ils.Course, 265);
    EXPECT_FALSE(Active().SecondIls.Set);
    fmc->SendRadioWords();
    EXPECT_EQ(sim->Get(FmsIlsWords[0]), 42);
    EXPECT_EQ(sim->Get(FmsIlsWords[2]), 265);
    Active().Ils.Index = 7;
    fmc->AutoTuneIls(); // once only
    EXPECT_EQ(Active().Ils.Index, 7);
}

// A point mass flown headless on the computer's lateral guidance: into a
// computed hold, round it twice and out on the exit request, with NAV valid
// all the way.
TEST_F(GuidanceTest, HoldIsEnteredFlownAndLeftOnTheGuidance)
{
    PowerUp();
    BuildPlan(Route(), 4);
    Cruise();
    Frames(2);
    CRouteManager& route = Route();
    CWayPoint* held = route.GetWayPoint(2);
    const std::string heldName = held->GetName();
    held->SetTgtAlt(3000.0);
    ASSERT_GT(route.InsertHoldWayPoint(held->GetUniqueId()), 0);
    Frames(60); // route updates number the slots
    route.InsertTemporaryHold();
    const int holdSlot = route.FindWaypointByName("HOLD");
    ASSERT_GT(holdSlot, 1);
    ASSERT_EQ(route.GetWayPoint(holdSlot)->GetType(), HOLD_WAYPOINT);

    // Start 15 km before the first fix on its leg.
    PlaceOnLeg(15000.0, 0.0);
    FmsInputBlock& in = Inputs();
    double heading = in.Heading;
    LonLatPosition here{in.PresentLongitude, in.PresentLatitude, 0.0};
    constexpr double kStep = 0.1;
    std::vector<int> states;
    bool exitRequested = false;
    bool left = false;
    bool navLost = false;
    for (int frame = 0; frame < 40000 && !left; ++frame) {
        const double course = sim->Get(FmsSteeringCourse);
        double target = course;
        if (sim->Get(FmsDeviationEnabled)) {
            const LonLatPosition ref{sim->Get(FmsReferenceLongitude), sim->Get(FmsReferenceLatitude), 0.0};
            const double bearing = GreatCircleBetween(&here, &ref, 1) * kDegreesPerRadian;
            target = course - 2.0 * std::clamp(FoldedAngleDifference(course, bearing), -15.0, 15.0);
        }
        const double turn = std::clamp(NormaliseAngle180(target - heading), -3.0 * kStep, 3.0 * kStep);
        heading = NormaliseAngle360(heading + turn);
        LonLatPosition next{};
        ASSERT_TRUE(DestinationPoint(&here, heading, 120.0 * kStep, &next));
        here = next;
        Place(here.latitude, here.longitude, heading);
        fmc->FmcUpdate(kStep);
        if (route.IsInHold()) {
            navLost = navLost || sim->Get(FmsNavValid) == 0;
            const int state = route.GetHoldState();
            if (states.empty() || states.back() != state)
                states.push_back(state);
            if (!exitRequested && route.GetHoldCircuit() >= 1) {
                route.SetHoldExitRequest(true);
                exitRequested = true;
            }
        } else if (exitRequested) {
            left = true;
        }
    }
    ASSERT_FALSE(states.empty()) << "never entered the hold";
    EXPECT_TRUE(left) << "never left the hold";
    EXPECT_FALSE(navLost);
    std::string trace;
    for (int st : states)
        trace += std::to_string(st) + " ";
    // One full circuit in the middle: over the fix, outbound, back inbound.
    EXPECT_NE(trace.find("9 1 2 3 0 9 1 2 3 0"), std::string::npos) << trace;
    EXPECT_GE(route.GetHoldCircuit(), 1);
    ASSERT_NE(route.GetToWaypoint(), nullptr);
    EXPECT_EQ(route.GetToWaypoint()->GetName(), heldName);
    EXPECT_EQ(sim->Get(FmsNavValid), 1);
}

} // namespace
