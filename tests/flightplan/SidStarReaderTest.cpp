/*
 * Checks how departure, arrival and missed approach procedures are read from comma-separated text,
 * given positions and put into a flight plan. The first tests call the reader's static helpers on
 * plain values. The later ones write small procedure files to a temporary folder, list the
 * procedures that match an airport and runway, and look at the resulting legs or insert them into
 * the fixture's route. A list has to be read before anything can be inserted, because the insert
 * calls pick a procedure by its index in the last list read. The final test runs the same path
 * over the real navigation data.
 */
#include "flightplan/SidStarReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "RoutePlanFixture.h"
#include "common/TempFolder.h"
#include "flightplan/FltPlanAccess.h"
#include "flightplan/RouteManager.h"
#include "foundation/FlightPhase.h"
#include "foundation/Units.h"
#include "navdb/RunwayManager.h"

namespace {

using routetest::kNavData;

// One row of the match table: the runway token as a procedure header spells it, the runway asked
// for, and whether the two should match.
struct RunwayCase {
    const char* Token;
    const char* Runway;
    bool Matches;
};

TEST(SidStarReaderRunway, MatchesSidesBothSidesAndAll)
{
    // A B suffix stands for every side, so RW27B takes 27L, 27C and 27R. A runway asked for
    // without a side matches a sided token, but two different sides do not match. RW2 against 27L
    // guards against a bare prefix comparison, and the last two rows show that a closing bracket
    // left on either string is ignored.
    const RunwayCase cases[] = {
        {"RW27B", "27L", true},  {"RW27B", "27C", true},  {"RW27B", "27R", true},  {"RW27B", "09L", false},
        {"RW27L", "27L", true},  {"RW27L", "27", true},   {"RW27L", "27R", false}, {"RW27L", "27C", false},
        {"ALL", "09R", true},    {"all", "26L", true},    {"RW2", "27L", false},   {"RW27L", "", false},
        {"RW08B]", "08R", true}, {"RW08L", "08L]", true},
    };
    for (const RunwayCase& c : cases)
        EXPECT_EQ(CSidStarReader::RunwayMatches(c.Token, c.Runway), c.Matches) << c.Token << " " << c.Runway;
}

TEST(SidStarReaderFields, AltitudesConstraintsAndPathTerminators)
{
    // The digits after FL are hundreds of feet: 080 gives 80 * 100 = 8000. A plain number such as
    // 5000 is taken as feet already.
    EXPECT_EQ(CSidStarReader::AltitudeFeetOf("FL080"), 8000);
    // The constant turns feet into metres when multiplied: 8000 ft becomes 2438.4 m.
    EXPECT_NEAR(CSidStarReader::AltitudeFeetOf("FL080") * kMetresPerFootReciprocal, 2438.4, 1e-6);
    EXPECT_EQ(CSidStarReader::AltitudeFeetOf("5000"), 5000);
    EXPECT_EQ(CSidStarReader::AltitudeFeetOf(""), 0);
    // A corrupt number is bounded, never undefined.
    EXPECT_EQ(CSidStarReader::AltitudeFeetOf("1e999"), 0);
    // This value is finite but far too big for a 32-bit int, so it has to be limited before
    // conversion. Only the upper bound is checked, which leaves the exact result open.
    EXPECT_LE(CSidStarReader::AltitudeFeetOf("9e12"), 100000);

    EXPECT_EQ(CSidStarReader::ConstraintKindOf("+", 5000), CSTR_ABOVE);
    EXPECT_EQ(CSidStarReader::ConstraintKindOf("-", 5000), CSTR_BELOW);
    EXPECT_EQ(CSidStarReader::ConstraintKindOf("@", 5000), CSTR_AT);
    // An altitude of zero means that none was given, so the @ sign alone must not produce a
    // constraint to be at 0 ft.
    EXPECT_EQ(CSidStarReader::ConstraintKindOf("@", 0), CSTR_NONE);
    EXPECT_EQ(CSidStarReader::ConstraintKindOf("", 0), CSTR_NONE);

    EXPECT_EQ(CSidStarReader::ParsePathTerminator("CA"), CSidStarReader::kCA);
    EXPECT_EQ(CSidStarReader::ParsePathTerminator("HM"), CSidStarReader::kHM);
    // Terminators without special placement share kOther. CR and the lone C check that both
    // letters are compared, since matching on the first one alone would confuse them with CA.
    EXPECT_EQ(CSidStarReader::ParsePathTerminator("TF"), CSidStarReader::kOther);
    EXPECT_EQ(CSidStarReader::ParsePathTerminator("CR"), CSidStarReader::kOther);
    EXPECT_EQ(CSidStarReader::ParsePathTerminator("C"), CSidStarReader::kOther);
}

TEST(SidStarReaderFields, AltitudeLegDistance)
{
    RunwayRecord runway{};
    runway.elevation = 100.0;
    runway.length = 3000.0;
    const LonLatPosition start{2.0, 49.0, 0.0};
    LonLatPosition end{};
    double d = 0.0;
    ASSERT_TRUE(CSidStarReader::AltitudeLegPosition(runway, start, 90.0, 3000, end, d));
    // The feet still to climb are counted as metres, one for one, and 0.6 of the runway length is
    // added. The elevation of 100 m is 328.08 ft, so 3000 - 328.08 + 3000 * 0.6 = 4471.9 m.
    EXPECT_NEAR(d, 3000.0 - 328.0839895 + 1800.0, 1e-6);
    EXPECT_NEAR(d, 4471.9, 0.05);
    // Measures the distance back from the returned position, so that the position and the reported
    // distance are shown to agree and not just the arithmetic.
    EXPECT_NEAR(
        routetest::Haversine(start.latitude, start.longitude, end.latitude, end.longitude, routetest::kPlacementR), d,
        1.0);
    EXPECT_NEAR(routetest::Bearing(start.latitude, start.longitude, end.latitude, end.longitude), 90.0, 0.1);
    // Under 1000 m: no position.
    runway.length = 0.0;
    // With no runway length the sum is 1000 - 328.08 + 0 = 671.9, which is below the minimum.
    EXPECT_FALSE(CSidStarReader::AltitudeLegPosition(runway, start, 90.0, 1000, end, d));
}

// Adds runway data, a request builder and a temporary folder to the route plan fixture, for the
// tests that read procedure files.
class SidStarFileTest : public routetest::RoutePlanFixture {
protected:
    // Loads the runways once for the whole suite. The manager used here is local, yet a test that
    // creates its own manager later finds the same runways, so the loaded data must outlive the
    // object that read it.
    static void SetUpTestSuite()
    {
        RoutePlanFixture::SetUpTestSuite();
        CRunwayManager runways;
        ASSERT_TRUE(runways.ReadDataBase((kNavData + "/Runways.dat").c_str())) << runways.GetErrorText();
    }

    // Builds a request whose results go to m_names. All requests of one test share that buffer, so
    // a later list overwrites the names of an earlier one.
    ProcedureListRequest Request(const std::string& path, const char* airport, const char* runway)
    {
        ProcedureListRequest r{};
        // Bounded by the field's size: a path too long for it is cut short and still terminated.
        std::snprintf(r.FilePath, sizeof r.FilePath, "%s", path.c_str());
        r.Airport = airport;
        r.Runway = runway;
        // Must equal the number of rows in m_names, since it tells the reader how many entries fit
        // there.
        r.Capacity = 30;
        r.Names = m_names;
        return r;
    }

    // Null slots are left out, so an index into the result equals the plan slot only while the
    // slots before it are filled.
    std::vector<std::string> PlanNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_route->GetNumberOfWayPoints(); ++i)
            if (CWayPoint* w = m_route->GetWayPoint(i))
                names.push_back(w->GetName());
        return names;
    }

    char m_names[30][ProcedureListRequest::kEntrySize]{};
    TempFolder m_tmp{"sidstar"};
};

// Covers three irregular inputs in one file. The over-long line is 317 characters and sits between
// two good legs, so the test also shows that its tail is not read as another leg and that reading
// resumes in step at CPT.
TEST_F(SidStarFileTest, ShortLegLineAndHeaderReadMissingFieldsAsEmpty)
{
    // A header of three tokens, a leg line of exactly 17 fields (no altitude)
    // and a leg line over 255 characters.
    const std::string longLine = "9,ABC1A,0,LONG,51.0,-1.0,FIX,TF,N,090,0,0,0,0,0,0,+,5000," + std::string(260, 'x');
    const std::string text = "Comment\n\n[EGLL/ABC1A/RW27L]\n"
                             "1,ABC1A,0,OCK,51.305000,-0.447222,FIX,DF,R,173,0,0,0,0,0,0,@\n" +
                             longLine +
                             "\n"
                             "2,ABC1A,0,CPT,51.491667,-1.219722,FIX,TF,N,282,0,0,0,0,0,0,+,FL080,0,0\n\n";
    ProcedureListRequest request = Request(m_tmp.Write("SID.dat", text), "EGLL", "27L");
    CSidStarReader reader;
    ASSERT_TRUE(reader.ReadSidList(request)) << reader.GetErrorText();
    ASSERT_EQ(request.Count, 1);
    EXPECT_STREQ(m_names[0], "ABC1A");
    // The second column of a list entry starts at offset 10. It is empty here because the header
    // has no fourth token.
    EXPECT_STREQ(m_names[0] + 10, "");
    const ProcedureRecord* p = reader.GetProcedure(0);
    ASSERT_NE(p, nullptr);
    // Two legs, not three: the over-long line is dropped whole, not cut to fit.
    ASSERT_EQ(p->LegCount, 2);
    EXPECT_STREQ(p->Legs[0].Ident, "OCK");
    EXPECT_EQ(p->Legs[0].Altitude, 0.0);
    // The line ends at the @ sign, so the altitude reads as 0, and @ with 0 gives no constraint.
    EXPECT_EQ(p->Legs[0].ConstraintKind, CSTR_NONE);
    EXPECT_EQ(p->Legs[0].TurnCode, 1);
    EXPECT_STREQ(p->Legs[1].Ident, "CPT");
    // Leg altitudes are stored in metres: FL080 is 8000 ft, or 2438.4 m.
    EXPECT_NEAR(p->Legs[1].Altitude, 2438.4, 1e-6);
    EXPECT_EQ(p->Legs[1].ConstraintKind, CSTR_ABOVE);
}

TEST_F(SidStarFileTest, NoMatchReportsAndMissingFileFails)
{
    // Both the airport and the runway differ from the request. Finding nothing counts as a
    // failure, with a count of 0 and a message naming what was asked for.
    ProcedureListRequest request = Request(m_tmp.Write("SID.dat", "[LFPG/X1/RW26B/X]\n1,X1,0,A\n\n"), "EGLL", "27L");
    CSidStarReader reader;
    EXPECT_FALSE(reader.ReadSidList(request));
    EXPECT_EQ(request.Count, 0);
    EXPECT_STREQ(reader.GetErrorText(), "No Sid Found for EGLL and 27L");
    ProcedureListRequest missing = Request(m_tmp.Path() + "/none.dat", "EGLL", "27L");
    EXPECT_FALSE(reader.ReadSidList(missing));
}

// A latitude of 99 and a longitude of 999 lie outside the valid ranges and mark a leg without a
// position of its own, which the reader then has to work out.
TEST_F(SidStarFileTest, PositionlessAltitudeLegFollowsThePreviousLeg)
{
    // Not the first leg: from the previous position along 90 plus the variation.
    const std::string text = "[EGLL/ALT1A/RW27L/ALT]\n"
                             "1,ALT1A,0,OCK,51.305000,-0.447222,FIX,DF,R,173,0,0,0,0,0,0,+,2000,0,0\n"
                             "2,ALT1A,0,CA,99.000000,999.000000,ALT,CA,N,090,0,0,0,0,0,0,+,03000,0,0\n\n";
    ProcedureListRequest request = Request(m_tmp.Write("SID.dat", text), "EGLL", "27L");
    CSidStarReader reader;
    ASSERT_TRUE(reader.ReadSidList(request));
    const ProcedureRecord* p = reader.GetProcedure(0);
    ASSERT_EQ(p->LegCount, 2);
    const ProcedureLeg& ca = p->Legs[1];
    // The ident is built from the altitude and replaces the ALT in the line. It comes from the
    // number, not the text, so the leading zero of 03000 is gone.
    EXPECT_STREQ(ca.Ident, "3000");
    EXPECT_TRUE(ca.AltitudeLeg);
    EXPECT_EQ(ca.LegAltitudeFeet, 3000);
    RunwayRecord rw{};
    CRunwayManager runways;
    ASSERT_TRUE(runways.GetRunway(runways.FindRunway("EGLL27L"), rw));
    // The same formula as for a leg starting at the runway. Although this leg starts at OCK, the
    // elevation and length of the requested runway still enter into it.
    const double d = 3000.0 - rw.elevation * kFeetPerMetre + rw.length * 0.6;
    EXPECT_NEAR(routetest::Haversine(51.305, -0.447222, ca.Latitude, ca.Longitude, routetest::kPlacementR), d, 2.0);
    CTerrain terrain;
    // The course in the line is magnetic while the measured bearing is true, so the local
    // variation is added before comparing.
    const double expected = 90.0 + terrain.GetMagneticVariation(ca.Latitude, ca.Longitude);
    EXPECT_NEAR(routetest::Bearing(51.305, -0.447222, ca.Latitude, ca.Longitude), expected, 0.2);
}

// An intercept leg is placed where the next leg's course, flown back from
// its fix, meets the intercept course from the leg before.
TEST_F(SidStarFileTest, InterceptLegMeetsTheNextLegsCourse)
{
    // Leaving variation aside, TTT lies 0.305 degrees, about 34 km, south of OCK. Flown back along
    // 135, the course reaches OCK's latitude some 34 km further west, near longitude -0.19. The
    // intercept should therefore fall about 18 km east of OCK.
    const std::string text = "[EGLL/INT1A/RW27L/INT]\n"
                             "1,INT1A,0,OCK,51.305000,-0.447222,FIX,DF,R,173,0,0,0,0,0,0,+,2000,0,0\n"
                             "2,INT1A,0,CI,99.000000,999.000000,HDG,CI,N,090,0,0,0,0,0,0,+,3000,0,0\n"
                             "3,INT1A,0,TTT,51.000000,0.300000,FIX,CF,N,135,0,0,0,0,0,0,+,6000,0,0\n\n";
    ProcedureListRequest request = Request(m_tmp.Write("SID.dat", text), "EGLL", "27L");
    CSidStarReader reader;
    ASSERT_TRUE(reader.ReadSidList(request));
    const ProcedureRecord* p = reader.GetProcedure(0);
    ASSERT_EQ(p->LegCount, 3);
    const ProcedureLeg& ci = p->Legs[1];
    // The position is computed, so the leg gets this fixed ident in place of the HDG in the line.
    EXPECT_STREQ(ci.Ident, "INTCPT");
    // On the intercept course from OCK, well beyond the first 1000 m guess.
    CTerrain terrain;
    // Variation is taken at the fix of the next leg, and the same value is applied to both courses
    // below.
    const double m = terrain.GetMagneticVariation(51.0, 0.3);
    // Adding 360 before fmod keeps the result in 0 to 360 even if the sum is negative, as fmod
    // keeps the sign of its first argument. With a variation of -1, 90 - 1 + 360 = 449 gives 89.
    EXPECT_NEAR(routetest::Bearing(51.305, -0.447222, ci.Latitude, ci.Longitude), std::fmod(90.0 + m + 360.0, 360.0),
                0.5);
    EXPECT_GT(routetest::Haversine(51.305, -0.447222, ci.Latitude, ci.Longitude), 2000.0);
    // From there the course to DET is the next leg's course, within the search's degree.
    EXPECT_NEAR(routetest::Bearing(ci.Latitude, ci.Longitude, 51.0, 0.3), std::fmod(135.0 + m + 360.0, 360.0), 1.5);
}

// The first OCK leg has @ with altitude 0, which is no constraint, and the second has 4000 or
// above. Merging the two must not lose the restriction.
TEST_F(SidStarFileTest, ConsecutiveLegsWithOneIdentInsertOnce)
{
    const std::string text = "[EGLL/REP1A/RW27L/REP]\n"
                             "1,REP1A,0,OCK,51.305000,-0.447222,FIX,DF,R,173,0,0,0,0,0,0,@,0,0,0\n"
                             "2,REP1A,0,OCK,51.305000,-0.447222,FIX,TF,N,173,0,0,0,0,0,0,+,4000,0,0\n"
                             "3,REP1A,0,CPT,51.491667,-1.219722,FIX,TF,N,282,0,0,0,0,0,0,+,6000,0,0\n\n";
    ProcedureListRequest request = Request(m_tmp.Write("SID.dat", text), "EGLL", "27L");
    CSidStarReader reader;
    ASSERT_TRUE(reader.ReadSidList(request));
    // Both ends have to be in the plan first: the departure goes between them, and the count taken
    // next is the baseline for what it adds.
    m_route->AddOriginWayPoint("EGLL");
    m_route->AddDestinationWayPoint("LFPG");
    const int before = m_route->GetNumberOfWayPoints();
    ASSERT_TRUE(reader.InsertProcedure(CSidStarReader::kSid, 1, 0, m_route.get()));
    // Three legs add two waypoints, because the repeated OCK takes a single slot.
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), before + 2);
    const std::vector<std::string> names = PlanNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[1], "OCK");
    EXPECT_EQ(names[2], "CPT");
    // The one kept is the leg with the constraint.
    CWayPoint* ock = m_route->GetWayPoint(1);
    EXPECT_EQ(ock->GetAltConstraintType(), CSTR_ABOVE);
}

// The header's ALL lets this arrival match a request for 27L. Its second leg ends in a hold and
// becomes two waypoints, the hold itself and the fix.
TEST_F(SidStarFileTest, StarHoldLegPutsACourseHoldBeforeItsFix)
{
    const std::string text = "[EGLL/ABC1E/ALL/ABC]\n"
                             "1,ABC1E,0,TIGER,51.066731,0.438583,FIX,IF,N,000,0,0,0,0,0,0,-,FL150,0,0\n"
                             "2,ABC1E,0,BIG,51.330875,0.034811,FIX,HM,R,318,0,0,0,0,0,0,+,7000,0,0\n\n";
    ProcedureListRequest request = Request(m_tmp.Write("STAR.dat", text), "EGLL", "27L");
    CFltPlanAccess access;
    ASSERT_TRUE(access.GetStarList(request));
    m_route->AddOriginWayPoint("LFPG");
    m_route->AddDestinationWayPoint("EGLL");
    ASSERT_TRUE(access.InsertStar(0, m_route.get()));
    const std::vector<std::string> names = PlanNames();
    // LFPG, TIGER, the hold, BIG and EGLL make five.
    ASSERT_GE(names.size(), 5u);
    // TIGER, then the hold named after the leg, then the fix it holds at.
    const int holdSlot = 2;
    CWayPoint* hold = m_route->GetWayPoint(holdSlot);
    CWayPoint* fix = m_route->GetWayPoint(holdSlot + 1);
    ASSERT_NE(hold, nullptr);
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(names[1], "TIGER");
    EXPECT_TRUE(hold->IsHoldType());
    EXPECT_STREQ(hold->GetName(), "BIG");
    // The hold carries its inbound course as text in the airway field, here the 318 from the leg's
    // course column.
    EXPECT_STREQ(hold->Record().Airway, "C318^");
    EXPECT_STREQ(fix->GetName(), "BIG");
    // Hold and fix share the name BIG, so the unique id is what ties them together. Code that
    // moves or deletes one of them cannot rely on the name.
    EXPECT_EQ(fix->GetHoldId(), hold->GetUniqueId());
}

// A STAR goes in before the destination, on the leg into it, where the
// predictions may have put a point. Left there, that point stood off the new
// path, the plan running out to it and back to the STAR until the next
// predictions placed it again: the F-PLN and the distance to the destination
// (the DEST line) showed the detour. In whatever frame of the per-frame cycle
// the STAR goes in, the distance to the destination is the one along the
// fixes flown; a point being flown to stays and is flown.
TEST_F(SidStarFileTest, StarTakesThePredictedPointsOffTheLegIntoTheDestination)
{
    const std::string path = m_tmp.Write("STAR.dat", "[LFPG/ABB1X/ALL/ABB]\n"
                                                     "1,ABB1X,0,EASTA,49.700000,2.950000,FIX,IF,N,000,0,0,0,0,0,0,-,"
                                                     "FL100,0,0\n"
                                                     "2,ABB1X,0,EASTB,49.250000,2.900000,FIX,TF,N,000,0,0,0,0,0,0,-,"
                                                     "6000,0,0\n\n");
    struct Case {
        const char* what;
        int type;     // of the point the predictions put on the leg ABB-LFPG
        bool flownTo; // the point is the TO waypoint when the STAR goes in
    } cases[] = {{"a descent (LIM)", DES_DECCEL_WAYPOINT, false},
                 {"the T/D", TOD_WAYPOINT, false},
                 {"a descent (LIM) being flown to", DES_DECCEL_WAYPOINT, true}};
    // The plan's cycle: 8 slots, the end and the housekeeping calls.
    constexpr int kCycle = 18;
    // Steps the plan by n frames, which lets each round below insert the arrival at a chosen point
    // of the cycle.
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            m_route->PerFrameUpdate();
    };
    // From the aircraft over the TO and the fixes to the destination.
    const auto alongTheFixes = [&] {
        double along = 0.0;
        double lat = m_shared->FmsInputs.PresentLatitude;
        double lon = m_shared->FmsInputs.PresentLongitude;
        const CWayPoint* destination = m_route->GetDestinationWaypoint();
        // Starts at slot 1, since the aircraft's present position takes the place of the waypoint
        // already behind it.
        for (int i = 1; i < m_route->GetNumberOfWayPoints(); ++i) {
            const CWayPoint* w = m_route->GetWayPoint(i);
            // Predicted points past slot 1 do not count as fixes. The one in slot 1 is kept
            // because the aircraft is flying to it, so its detour is really flown.
            if (i > 1 && w->IsPredictedPoint())
                continue;
            along += routetest::Haversine(lat, lon, w->GetLatitude(), w->GetLongitude());
            lat = w->GetLatitude();
            lon = w->GetLongitude();
            if (w == destination)
                break;
        }
        return along;
    };
    for (const Case& c : cases) {
        // Tries all 18 offsets, so that the result cannot depend on which slot the cycle is
        // working on when the arrival goes in.
        for (int place = 0; place < kCycle; ++place) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(place) + " frames into the cycle");
            // The framework calls SetUp once per test, not once per loop round. Calling it here
            // stops a round from inheriting the plan and shared data of the one before.
            SetUp();
            // A fatal assertion inside a helper only returns from that helper. The wrapper ends
            // this test too, instead of going on with a half-built plan.
            ASSERT_NO_FATAL_FAILURE(BuildLondonParis()); // EGLL BIG DVR KONAN ABB LFPG
            m_shared->FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Cruise);
            if (c.type == TOD_WAYPOINT) {
                // Slot 5 is LFPG, so half its leg distance is the middle of the leg from ABB. The
                // position is fetched through Computed() and has to be read after this call.
                ASSERT_TRUE(m_route->ComputeGeogPosition(5, m_route->GetWayPoint(5)->GetLegDistance() / 2.0));
                PseudoWaypointPlacement placement;
                placement.Slot = 5;
                placement.Latitude = Computed().latitude;
                placement.Longitude = Computed().longitude;
                placement.Altitude = 11000.0;
                placement.TrueAirspeed = 230.0;
                ASSERT_GE(m_route->InsertTopOfDescent(placement), 0);
            } else {
                // The profile stays at 8000 up to ABB and falls to 100 at LFPG. The last leg is
                // thus the only one that descends through the limit altitude of 3048, which puts
                // the limit point there.
                const double alts[6] = {100.0, 8000.0, 8000.0, 8000.0, 8000.0, 100.0};
                for (int i = 0; i < 6; ++i)
                    m_route->GetWayPoint(i)->SetAltAtWpt(alts[i]);
                m_shared->DescentSpeedLimitAltitude = 3048.0;
                m_shared->DescentSpeedLimitSpeed = 128.6114;
                m_route->InsertDescentSpdLim();
            }
            // Confirms the setup before the real check. The loop below also relies on it, as it
            // ends only when a point of this type reaches slot 1.
            ASSERT_EQ(m_route->FindWayPointOfType(c.type), 5) << "on the leg ABB-LFPG";
            // Drops passed waypoints until the predicted point is the one flown to. From slot 5
            // that takes EGLL, BIG, DVR and KONAN off, leaving ABB in slot 0.
            if (c.flownTo)
                while (m_route->GetWayPoint(1)->GetType() != c.type)
                    m_route->ConsumeWaypoint();
            // Three full cycles let the plan's own updates run over the predicted point first. The
            // extra frames then set the offset within the cycle.
            frames(3 * kCycle + place);

            CFltPlanAccess access;
            ProcedureListRequest request = Request(path, "LFPG", "ALL");
            ASSERT_TRUE(access.GetStarList(request));
            ASSERT_TRUE(access.InsertStar(0, m_route.get()));
            m_route->UpdateAllWayPoints(); // as the arrival page does once the STAR is in
            // The predicted point disappears unless it is being flown to, in which case it stays
            // ahead of the arrival's first fix.
            const std::vector<std::string> expected =
                c.flownTo ? std::vector<std::string>{"ABB", "(LIM)", "EASTA", "EASTB", "LFPG"}
                          : std::vector<std::string>{"EGLL", "BIG", "DVR", "KONAN", "ABB", "EASTA", "EASTB", "LFPG"};
            EXPECT_EQ(PlanNames(), expected);

            double worst = 0.0;
            // Compares after every single frame for two cycles and keeps the largest error.
            // Looking only at the end would miss a detour that a later update had removed.
            for (int i = 0; i < 2 * kCycle; ++i) {
                frames(1);
                worst = std::max(worst, std::fabs(m_shared->DistanceToDestination - alongTheFixes()));
            }
            EXPECT_LT(worst, 500.0) << "m, the DEST line off the plan's distance";
        }
    }
}

// Every runway of the two airports has its departures, arrivals and missed
// approach in the real files, and they insert into a plan without the pages.
TEST_F(SidStarFileTest, RealFilesCoverEveryRunwayOfLondonAndParis)
{
    const struct {
        const char* Airport;
        std::vector<const char*> Runways;
    } airports[] = {{"EGLL", {"09L", "09R", "27L", "27R"}},
                    {"LFPG", {"08L", "08R", "09L", "09R", "26L", "26R", "27L", "27R"}}};
    for (const auto& a : airports) {
        for (const char* rw : a.Runways) {
            SCOPED_TRACE(std::string(a.Airport) + rw);
            CFltPlanAccess access;
            // The ini file's form of the path, with Windows separators, as the platform resolves it.
            ProcedureListRequest sid = Request(std::string(KESTRO_DATA_DIR) + "\\NavData\\SID.dat", a.Airport, rw);
            ASSERT_TRUE(access.GetSidList(sid)) << access.GetErrorText();
            EXPECT_GE(sid.Count, 2);
            ProcedureListRequest star = Request(kNavData + "/STAR.dat", a.Airport, rw);
            ASSERT_TRUE(access.GetStarList(star));
            EXPECT_GE(star.Count, 2);
            ProcedureListRequest mapp = Request(kNavData + "/MAPP.dat", a.Airport, rw);
            // A value no count could have, to show that the missed approach search reports through
            // its return value and leaves Count untouched.
            mapp.Count = -7;
            ASSERT_TRUE(access.FindMapp(mapp));
            EXPECT_EQ(mapp.Count, -7);

            // A departure from this runway and an arrival to the other airport.
            m_route->ClearFlightPlan();
            const char* other = std::strcmp(a.Airport, "EGLL") == 0 ? "LFPG" : "EGLL";
            m_route->AddOriginWayPoint(a.Airport);
            m_route->AddDestinationWayPoint(other);
            const int start = m_route->GetNumberOfWayPoints();
            // The arrival and missed approach searches ran on the same access object after the
            // departure list was read, so this also shows that they do not displace that list.
            ASSERT_TRUE(access.InsertSid(0, m_route.get()));
            const int afterSid = m_route->GetNumberOfWayPoints();
            EXPECT_GE(afterSid - start, 2);
            // Takes the second leg, whether or not more follow. A slot above 0 in the next check
            // means it was found beyond the origin.
            const std::string lastSidFix = access.GetSidStarReader().GetProcedure(0)->Legs[1].Ident;
            EXPECT_GT(m_route->FindWaypointByName(lastSidFix.c_str()), 0) << lastSidFix;

            ProcedureListRequest arrival = Request(kNavData + "/STAR.dat", other, "ALL");
            ASSERT_TRUE(access.GetStarList(arrival));
            ASSERT_TRUE(access.InsertStar(0, m_route.get()));
            EXPECT_GE(m_route->GetNumberOfWayPoints() - afterSid, 3);
            m_route->UpdateAllWayPoints();
            // The inserted procedures are temporary until this call makes them part of the active
            // plan, after which no temporary waypoint may remain.
            m_route->InsertTemporaryFlightPlan();
            EXPECT_FALSE(m_route->HasTemporaryWaypoints());
            const std::vector<std::string> names = PlanNames();
            EXPECT_EQ(names.front(), a.Airport);
            EXPECT_EQ(names.back(), other);

            // The missed approach of the arrival runway goes after the destination: its
            // fix, the hold and the fix again as the hold's exit.
            const char* arrivalRunway = std::strcmp(other, "EGLL") == 0 ? "27L" : "26L";
            ProcedureListRequest missed = Request(kNavData + "/MAPP.dat", other, arrivalRunway);
            ASSERT_TRUE(access.FindMapp(missed));
            // The destination is the last waypoint at this point, so the count is also the first
            // slot after it, where the missed approach has to start.
            const int before = m_route->GetNumberOfWayPoints();
            ASSERT_TRUE(access.InsertMapp(before, m_route.get()));
            ASSERT_EQ(m_route->GetNumberOfWayPoints(), before + 3);
            EXPECT_EQ(m_route->GetWayPoint(before)->GetType(), MAPP_FIX_WAYPOINT);
            EXPECT_TRUE(m_route->GetWayPoint(before + 1)->IsHoldType());
            // As in the arrival hold, the exit fix refers to its hold by unique id. Here the same
            // fix also stands before the hold, which makes three waypoints in all.
            EXPECT_EQ(m_route->GetWayPoint(before + 2)->GetHoldId(), m_route->GetWayPoint(before + 1)->GetUniqueId());
        }
    }
}

} // namespace
