#include "flightplan/RouteManager.h"
#include "environment/MagneticVariation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RoutePlanFixture.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SettingsFile.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"

namespace {

// A route manager bound to its shared records, over the sample European data.
class RouteManagerTest : public routetest::RoutePlanFixture {
protected:
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_route->GetNumberOfWayPoints(); ++i) {
            CWayPoint* w = m_route->GetWayPoint(i);
            names.push_back(w ? w->GetName() : "<null>");
        }
        return names;
    }

    bool TakeChangeAtHousekeeping()
    {
        for (int i = 0; i < 300; ++i) {
            m_route->PerFrameUpdate();
            if (m_route->IsHousekeepingFrame())
                return m_route->TakeRouteChange();
        }
        return false;
    }
};

TEST_F(RouteManagerTest, BindingFailuresAreReported)
{
    CRouteManager r;
    EXPECT_FALSE(r.InitialiseRouteManagement({nullptr, &m_perf}));
    EXPECT_NE(std::string(r.GetErrorText()).find("NULL Ptr for RoutePage Interface"), std::string::npos);
    EXPECT_FALSE(r.InitialiseRouteManagement({m_shared.get(), nullptr}));
    EXPECT_NE(std::string(r.GetErrorText()).find("NULL Ptr for RoutePerf Interface"), std::string::npos);
}

TEST_F(RouteManagerTest, BuildsLondonToParisByIdents)
{
    InsertLondonParis();
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG", "DVR", "KONAN", "ABB", "LFPG"}));
    EXPECT_EQ(m_route->GetWayPoint(0)->GetType(), SID_WAYPOINT);
    EXPECT_EQ(m_route->GetWayPoint(0)->GetPhase(), POF_RUNWAY);
    EXPECT_EQ(m_route->GetWayPoint(5)->GetType(), END_WAYPOINT);
    EXPECT_EQ(m_route->GetWayPoint(5)->GetAltConstraintType(), CSTR_AT);
    EXPECT_STREQ(m_route->GetAirportRecord(true).Ident, "LFPG");
    EXPECT_TRUE(m_route->IsOriginEntered());
    // The BIG chosen is Biggin Hill, not the Turkish one.
    EXPECT_NEAR(m_route->GetWayPoint(1)->GetLatitude(), 51.330875, 1e-6);
    EXPECT_EQ(m_route->GetWayPoint(2)->GetDataBaseIndex(), Index("DVR"));
    EXPECT_GE(Index("KONAN"), WayPointManager::kFixBase);
    EXPECT_EQ(m_route->GetFromWaypoint(), m_route->GetWayPoint(0));
    EXPECT_EQ(m_route->GetToWaypoint(), m_route->GetWayPoint(1));
    // Unique ids: from 1, in creation order, never reused.
    EXPECT_EQ(m_route->GetWayPoint(0)->GetUniqueId(), 1);
    EXPECT_EQ(m_route->GetWayPoint(5)->GetUniqueId(), 2);
    EXPECT_EQ(m_route->GetNextUniqueId(), 8); // 4 points and one discontinuity since
}

// Every new waypoint takes the magnetic variation of its place from the world grid.
TEST_F(RouteManagerTest, NewWaypointsTakeTheMagneticVariationOfTheirPlace)
{
    InsertLondonParis();
    for (int slot = 0; slot < 6; ++slot) {
        const CWayPoint* w = m_route->GetWayPoint(slot);
        SCOPED_TRACE(slot);
        EXPECT_DOUBLE_EQ(w->GetMagVar(), MagneticVariationAt(w->GetLatitude(), w->GetLongitude()));
        EXPECT_LT(w->GetMagVar(), 0.0); // west of the agonic line in this grid
    }
}

TEST_F(RouteManagerTest, UpdateComputesLegsDistancesAndTimes)
{
    InsertLondonParis();
    m_route->UpdateAllWayPoints();
    // Slot 1's leg runs from the aircraft; every distance from the aircraft
    // is the sum of the legs up to it.
    double sum = 0.0;
    for (int i = 1; i < 6; ++i) {
        CWayPoint* w = m_route->GetWayPoint(i);
        sum += w->GetLegDistance();
        EXPECT_NEAR(w->GetDistanceFromAircraft(), sum, 1e-6) << i;
        EXPECT_EQ(w->GetSlot(), i);
    }
    // Independent haversine sum of the five legs from EGLL: 228.71 NM
    // (the aircraft sits on the EGLL reference point).
    EXPECT_NEAR(sum * kNauticalMilesPerMetre, 228.71, 0.05);
    // Course from DVR to KONAN is about east.
    EXPECT_NEAR(m_route->GetWayPoint(2)->GetCourse(), 94.0, 6.0);
    // ETAs run on from the clock with the leg times.
    EXPECT_EQ(m_route->GetWayPoint(0)->GetEta(), 36000);
    EXPECT_GT(m_route->GetWayPoint(5)->GetEta(), m_route->GetWayPoint(4)->GetEta());
    EXPECT_EQ(m_route->GetWayPoint(2)->GetEta(),
              m_route->GetWayPoint(1)->GetEta() + m_route->GetWayPoint(2)->Record().LegTime);

    // The per-frame cycle: n slots, one end call, seven housekeeping calls.
    const int cycles = m_route->GetUpdateCycleCount();
    int housekeeping = 0;
    for (int i = 0; i < 14; ++i) {
        m_route->PerFrameUpdate();
        housekeeping += m_route->IsHousekeepingFrame() ? 1 : 0;
    }
    EXPECT_EQ(m_route->GetUpdateCycleCount(), cycles + 1);
    EXPECT_EQ(housekeeping, 7);
    EXPECT_NEAR(m_route->GetDistanceToTo(), m_route->GetWayPoint(1)->GetLegDistance(), 1.0);
    EXPECT_NEAR(m_route->GetDistanceToSlot(1), m_route->GetDistanceToTo(), 1e-9);
}

// The distance to the destination ends at its runway: a missed approach after it adds nothing.
// Every leg is flown between the speeds of its two ends (from V2 up to the
// climb speed, down the descent, into the approach): it is timed at their
// mean (75 and 130 m/s: 102.5), at the one speed when the other end has
// none yet; an approach point without a speed of its own is flown at VAPP.
TEST_F(RouteManagerTest, LegsAreTimedAtTheMeanOfTheirEndSpeeds)
{
    struct Case {
        const char* what;
        waypoint_pof fromPhase;
        double firstSpeed;
        double timedAt;
    } cases[] = {{"from the origin", POF_RUNWAY, 130.0, 102.5},
                 {"first waypoint without its speed yet", POF_RUNWAY, 0.0, 75.0},
                 {"from a waypoint in flight", POF_CLIMB, 130.0, 102.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        InsertLondonParis();
        CWayPoint* from = m_route->GetWayPoint(0);
        CWayPoint* first = m_route->GetWayPoint(1);
        CWayPoint* second = m_route->GetWayPoint(2);
        from->SetPhase(c.fromPhase);
        from->SetTgtVtas(75.0);
        first->SetTgtVtas(c.firstSpeed);
        second->SetTgtVtas(200.0);
        m_route->UpdateAllWayPoints();
        EXPECT_EQ(first->Record().LegTime, static_cast<int>(first->GetLegDistance() / c.timedAt));
        EXPECT_EQ(first->GetEta(), from->GetEta() + first->Record().LegTime);
        const double next = c.firstSpeed > 0.0 ? 0.5 * (c.firstSpeed + 200.0) : 200.0;
        EXPECT_EQ(second->Record().LegTime, static_cast<int>(second->GetLegDistance() / next));
    }
}

// The last legs into the runway have no target speeds of their own: they
// are timed at VAPP (as a true airspeed at the points' altitudes), not at
// the slowest ground speed a waypoint keeps.
TEST_F(RouteManagerTest, ApproachLegsWithoutSpeedsAreTimedAtVapp)
{
    InsertLondonParis();
    CWayPoint* abb = m_route->GetWayPoint(4);
    CWayPoint* destination = m_route->GetWayPoint(5);
    abb->SetTgtVtas(0.0);
    abb->SetPhase(POF_APPROACH);
    destination->SetTgtVtas(0.0);
    m_shared->Vapp = 70.0;
    m_route->UpdateAllWayPoints();
    // Both ends at VAPP, each at its own altitude.
    const CAtmosphere air;
    const double vapp = 0.5 * (air.CasToTas(70.0, std::max(abb->GetAltAtWpt(), 0.0)) +
                               air.CasToTas(70.0, std::max(destination->GetAltAtWpt(), 0.0)));
    EXPECT_NEAR(destination->Record().LegTime, destination->GetLegDistance() / vapp, 1.0);
    m_shared->Vapp = -1.0;
    m_route->UpdateAllWayPoints();
    EXPECT_NEAR(destination->Record().LegTime, destination->GetLegDistance() / 50.0, 1.0) << "no VAPP yet";
    EXPECT_EQ(destination->GetEta(), abb->GetEta() + destination->Record().LegTime);
}

TEST_F(RouteManagerTest, DistanceToDestinationLeavesTheMissedApproachOut)
{
    BuildLondonParis();
    auto cycle = [&] {
        for (int i = 0; i < 40; ++i)
            m_route->PerFrameUpdate();
    };
    cycle();
    const double plain = m_shared->DistanceToDestination;
    EXPECT_NEAR(plain * kNauticalMilesPerMetre, 228.71, 0.05);
    for (int k = 0; k < 2; ++k) {
        const int slot = InsertPoint(6 + k, k == 0 ? "MA1" : "MA2", 49.2 + 0.2 * k, 2.9);
        ASSERT_GE(slot, 0);
        m_route->GetWayPoint(6 + k)->SetType(MAPP_WAYPOINT);
    }
    m_route->UpdateAllWayPoints();
    cycle();
    EXPECT_NEAR(m_shared->DistanceToDestination, plain, 1.0);
    EXPECT_GT(m_shared->RouteDistance, plain + 10000.0) << "the whole plan is longer";
}

// An insertion is classed by the plan as it stands: by a type changed after
// the last insertion, and by the slots the insertions before it moved.
TEST_F(RouteManagerTest, InsertionIsClassedByThePlanAsItStandsNow)
{
    BuildLondonParis(); // EGLL BIG DVR KONAN ABB LFPG
    auto typeOf = [&](const char* name) { return m_route->GetWayPoint(m_route->FindWaypointByName(name))->GetType(); };
    auto missed = [&] { return m_shared->SlotRanges[kRangeMissedApproach]; };
    ASSERT_GE(InsertPoint(6, "MA1", 49.2, 2.9), 0);
    EXPECT_EQ(typeOf("MA1"), COMPUTED_WAYPOINT) << "no missed approach yet";
    m_route->GetWayPoint(6)->SetType(MAPP_WAYPOINT);
    ASSERT_GE(InsertPoint(7, "MA2", 49.4, 2.9), 0);
    EXPECT_EQ(typeOf("MA2"), MAPP_WAYPOINT) << "after the point made a missed approach one";
    EXPECT_FALSE(missed().None);
    EXPECT_EQ(missed().First, 6);
    // Slot 1 moves the destination to 6 and the missed approach to 7 and 8:
    // slot 6 is then before the destination, in the main plan.
    ASSERT_GE(InsertPoint(1, "EXT", 51.3, -0.2), 0);
    EXPECT_EQ(typeOf("EXT"), COMPUTED_WAYPOINT);
    ASSERT_GE(InsertPoint(6, "LAST", 49.5, 2.5), 0);
    EXPECT_EQ(typeOf("LAST"), COMPUTED_WAYPOINT);
    EXPECT_EQ(missed().First, 7);
    EXPECT_EQ(missed().Last, 8);
    EXPECT_EQ(m_route->GetLastEndSlot(), 7);
    // Made an alternate point, MA2 classes the point inserted in its slot.
    m_route->GetWayPoint(m_route->FindWaypointByName("MA2"))->SetType(ALTN_ROUTE_WAYPOINT);
    ASSERT_GE(InsertPoint(9, "ALT", 49.6, 2.9), 0);
    EXPECT_EQ(typeOf("ALT"), ALTN_ROUTE_WAYPOINT);
    EXPECT_EQ(m_shared->SlotRanges[kRangeAlternate].First, 9);
}

// Edits and sequencing pass over the whole plan wherever the per-frame cycle
// stands; in every frame after such a pass the distances stay the plan's,
// with a gap in the plan too (the leg after it runs from the point before it).
TEST_F(RouteManagerTest, WholePassInTheMiddleOfTheCycleKeepsTheDistances)
{
    for (const bool gap : {false, true}) {
        SCOPED_TRACE(gap ? "a gap before ABB" : "no gap");
        SetUp();
        BuildLondonParis();
        if (gap)
            m_route->InsertDiscontinuityAt(4); // EGLL BIG DVR KONAN --- ABB LFPG
        const auto frames = [&](int n) {
            for (int i = 0; i < n; ++i)
                m_route->PerFrameUpdate();
        };
        frames(40);
        const double toDestination = m_shared->DistanceToDestination;
        const double route = m_shared->RouteDistance;
        ASSERT_NEAR(toDestination * kNauticalMilesPerMetre, 228.71, 0.05);
        ASSERT_NEAR(route, toDestination, 1.0);
        // A cycle of this plan is 14 calls (6 slots, the end, 7 housekeeping
        // calls; one more with the gap): a pass after 1, 2, ... calls of one
        // meets the cursor at each place.
        const int cycle = gap ? 15 : 14;
        for (int place = 0; place < cycle; ++place) {
            SCOPED_TRACE(place);
            frames(1);
            m_route->UpdateAllWayPoints();
            double worstToDestination = 0.0, worstRoute = 0.0;
            for (int i = 0; i < 2 * cycle; ++i) {
                frames(1);
                worstToDestination =
                    std::max(worstToDestination, std::fabs(m_shared->DistanceToDestination - toDestination));
                worstRoute = std::max(worstRoute, std::fabs(m_shared->RouteDistance - route));
                worstRoute = std::max(worstRoute, std::fabs(m_route->GetRouteDistance() - route));
            }
            EXPECT_LT(worstToDestination, 1.0);
            EXPECT_LT(worstRoute, 1.0);
        }
    }
}

// DVR twice in a row, as a SID ending at the route's first fix leaves it once
// the discontinuity between them is gone.
TEST_F(RouteManagerTest, JoinRepeatedWaypointLeavesOneFixAndKeepsTheProcedurePoint)
{
    struct Case {
        const char* what;
        int firstType;
        int secondType;
        const char* secondName;
        double latitudeShift; // degrees, of the second
        bool joined;
        int keptType;
    };
    const Case cases[] = {
        {"SID then route", SID_WAYPOINT, STANDARD_WAYPOINT, "DVR", 0.0, true, SID_WAYPOINT},
        {"route then STAR", STANDARD_WAYPOINT, STAR_WAYPOINT, "DVR", 0.0, true, STAR_WAYPOINT},
        {"route twice", STANDARD_WAYPOINT, STANDARD_WAYPOINT, "DVR", 0.0, true, STANDARD_WAYPOINT},
        {"procedure file position a little off", SID_WAYPOINT, STANDARD_WAYPOINT, "DVR", 0.01, true, SID_WAYPOINT},
        {"same name elsewhere", SID_WAYPOINT, STANDARD_WAYPOINT, "DVR", 0.5, false, SID_WAYPOINT},
        {"another name", SID_WAYPOINT, STANDARD_WAYPOINT, "DVX", 0.0, false, SID_WAYPOINT},
        {"a hold is not a fix", HOLD_WAYPOINT, STANDARD_WAYPOINT, "DVR", 0.0, false, HOLD_WAYPOINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_route->ClearFlightPlan();
        BuildLondonParis();
        ASSERT_GE(m_route->CopyWayPoint(m_route->GetWayPoint(2), 3), 0);
        m_route->GetWayPoint(2)->SetType(c.firstType);
        CWayPoint* second = m_route->GetWayPoint(3);
        second->SetType(c.secondType);
        second->SetName(c.secondName);
        second->SetLatitude(second->GetLatitude() + c.latitudeShift);
        EXPECT_EQ(m_route->JoinRepeatedWaypoint(3), c.joined);
        const std::vector<std::string> names = Names();
        EXPECT_EQ(names.size(), c.joined ? 6u : 7u);
        EXPECT_EQ(names[2], "DVR");
        EXPECT_EQ(names[3], c.joined ? "KONAN" : c.secondName);
        EXPECT_EQ(m_route->GetWayPoint(2)->GetType(), c.keptType);
    }
    // The origin is never joined, nor is a slot beyond the plan.
    EXPECT_FALSE(m_route->JoinRepeatedWaypoint(1));
    EXPECT_FALSE(m_route->JoinRepeatedWaypoint(m_route->GetNumberOfWayPoints()));
}

TEST_F(RouteManagerTest, DiscontinuityRulesOfDatabaseInsertion)
{
    InsertLondonParis();
    // After a real waypoint: "---" follows the new point.
    m_route->InsertWayPoint(3, Index("LAM"));
    EXPECT_EQ(Names()[3], "LAM");
    EXPECT_EQ(Names()[4], "---");
    // Filling the discontinuity adds none.
    m_route->InsertWayPoint(4, Index("CLN"));
    EXPECT_EQ(Names()[4], "CLN");
    EXPECT_EQ(Names()[5], "---");
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 9);
    // Slot 1 never gets one.
    m_route->InsertWayPoint(1, Index("BNE"));
    EXPECT_EQ(Names()[2], "BIG");
    // InsertThisWayPoint just before the destination leaves "---" before it.
    waypoint r{};
    std::snprintf(r.Name, sizeof r.Name, "CTL");
    r.Type = STANDARD_WAYPOINT;
    r.Latitude = 49.13775;
    r.Longitude = 3.577694;
    const int last = m_route->GetNumberOfWayPoints() - 1;
    EXPECT_GT(m_route->InsertThisWayPoint(r, last), 0);
    EXPECT_EQ(Names()[last], "CTL");
    EXPECT_EQ(Names()[last + 1], "---");
    EXPECT_EQ(Names()[last + 2], "LFPG");
    EXPECT_TRUE(m_route->HasDiscontinuity());
    // An unknown database index inserts nothing.
    const int before = m_route->GetNumberOfWayPoints();
    EXPECT_EQ(m_route->InsertWayPoint(2, 19999), before);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), before);
}

TEST_F(RouteManagerTest, DeleteCutAndRouteChangeFlag)
{
    InsertLondonParis();
    EXPECT_TRUE(TakeChangeAtHousekeeping());
    EXPECT_FALSE(TakeChangeAtHousekeeping());

    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    const Edit edits[] = {
        {"insert", [&] { m_route->InsertWayPoint(2, Index("LAM")); }},
        {"discontinuity delete", [&] { m_route->DeleteWayPoint(m_route->FindWaypointByName("---")); }},
        {"delete by id", [&] { m_route->DeleteThisWayPoint(m_route->GetWaypointIdByName("LAM")); }},
        {"constraint", [&] { m_route->SetTgtAltConstraint(2, 3000.0, true, true); }},
        {"cut", [&] { m_route->CutBetween(3, 2); }},
    };
    for (const auto& e : edits) {
        e.run();
        EXPECT_TRUE(m_route->IsRouteChangeSet()) << e.what;
        // Taken only in a housekeeping frame, and once.
        EXPECT_TRUE(TakeChangeAtHousekeeping()) << e.what;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG", "KONAN", "ABB", "LFPG"}));

    // Deleting ids not in the plan changes nothing.
    m_route->DeleteThisWayPoint(-1);
    m_route->DeleteThisWayPoint(999);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 5);
    // Inconsistent bounds are ignored.
    m_route->CutBetween(2, 3);
    m_route->CutBetween(9, 1);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 5);
    // An empty range still updates and raises the change.
    TakeChangeAtHousekeeping();
    m_route->CutBetween(2, 2);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 5);
    EXPECT_TRUE(m_route->IsRouteChangeSet());
}

TEST_F(RouteManagerTest, CutToTheLastWaypointDeletesTheWholeRange)
{
    InsertLondonParis();
    const int n = m_route->GetNumberOfWayPoints();
    TakeChangeAtHousekeeping();
    m_route->CutBetween(n, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG"}));
    EXPECT_EQ(m_route->GetWayPoint(2), nullptr);
    EXPECT_TRUE(m_route->IsLastSlotEmpty());
    EXPECT_TRUE(m_route->IsRouteChangeSet());
    m_route->CheckWaypointIndex();
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 2);
    // Cutting the last one alone still works.
    m_route->CutBetween(2, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL"}));
}

TEST_F(RouteManagerTest, TemporaryPlanInsertAndErase)
{
    InsertLondonParis();
    ComputedPointRecord tmp{};
    std::snprintf(tmp.Name, sizeof tmp.Name, "TMP01");
    tmp.Latitude = 51.2;
    tmp.Longitude = 1.6;
    ProcedureWayPointRecord sid{};
    sid.Slot = 1;
    std::snprintf(sid.Name, sizeof sid.Name, "SID01");
    sid.Latitude = 51.4;
    sid.Longitude = -0.2;
    sid.Altitude = 1500.0;
    sid.Speed = 10.0;

    for (bool insert : {true, false}) {
        SCOPED_TRACE(insert ? "insert" : "erase");
        EXPECT_GT(m_route->InsertProcedureWayPoint(sid), 0);
        EXPECT_GT(m_route->InsertDataBaseWayPoint(4, tmp), 0);
        EXPECT_EQ(m_route->GetWayPoint(1)->GetType(), TEMP_SID_WAYPOINT);
        EXPECT_EQ(m_route->GetWayPoint(1)->GetTgtAlt(), 1500.0);
        EXPECT_FALSE(m_route->GetWayPoint(1)->IsProcedureSpeed()); // speed 10 is not given
        EXPECT_EQ(m_route->GetWayPoint(4)->GetType(), TEMPORAY_WAYPOINT);
        m_route->ScanTemporaryWaypoints();
        EXPECT_TRUE(m_route->HasTemporaryWaypoints());
        // The route update keeps the records' slots, as before any page action.
        m_route->UpdateAllWayPoints();
        TakeChangeAtHousekeeping();
        if (insert) {
            m_route->InsertTemporaryFlightPlan();
            EXPECT_EQ(m_route->GetWayPoint(1)->GetType(), SID_WAYPOINT);
            EXPECT_EQ(m_route->GetWayPoint(4)->GetType(), STANDARD_WAYPOINT);
            EXPECT_EQ(m_route->GetNumberOfWayPoints(), 8) << ::testing::PrintToString(Names());
            // Take the plan back to the base for the erase case.
            m_route->DeleteThisWayPoint(m_route->GetWaypointIdByName("SID01"));
            m_route->DeleteThisWayPoint(m_route->GetWaypointIdByName("TMP01"));
        } else {
            m_route->EraseTemporaryFlightPlan();
            EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG", "DVR", "KONAN", "ABB", "LFPG"}));
        }
        EXPECT_FALSE(m_route->HasTemporaryWaypoints());
        EXPECT_TRUE(m_route->IsRouteChangeSet());
    }
}

TEST_F(RouteManagerTest, FullPlanRefusesInsertionAndKeepsSlot248)
{
    m_route->AddOriginWayPoint("EGLL");
    ComputedPointRecord p{};
    for (int i = 1; i < CRouteManager::kMaxWayPoints; ++i) {
        std::snprintf(p.Name, sizeof p.Name, "P%03d", i);
        p.Latitude = 50.0 + i * 0.01;
        p.Longitude = 1.0;
        ASSERT_GT(m_route->InsertComputedWayPoint(i, p), 0) << i;
    }
    ASSERT_EQ(m_route->GetNumberOfWayPoints(), 249);
    CWayPoint* last = m_route->GetWayPoint(248);
    ASSERT_NE(last, nullptr);
    EXPECT_STREQ(last->GetName(), "P248");
    EXPECT_EQ(last->GetUniqueId(), 249);
    EXPECT_TRUE(m_route->IsLastSlotEmpty());
    EXPECT_TRUE(m_route->IsPlanFull());

    const int nextId = m_route->GetNextUniqueId();
    p.Latitude = 49.0;
    EXPECT_EQ(m_route->InsertComputedWayPoint(5, p), -1);
    EXPECT_EQ(m_route->InsertDiscontinuity(5, true), -1);
    EXPECT_EQ(m_route->InsertWayPoint(5, Index("DVR")), -1);
    EXPECT_NE(std::string(m_route->GetErrorText()).find("full"), std::string::npos);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 249);
    EXPECT_EQ(m_route->GetWayPoint(248), last);
    EXPECT_EQ(m_route->GetNextUniqueId(), nextId); // no id spent on a refusal
    EXPECT_TRUE(m_route->IsLastSlotEmpty());
    EXPECT_EQ(m_route->GetWayPoint(249), nullptr);

    // Ids are all distinct; the plan frees each object once.
    std::vector<int> ids;
    for (int i = 0; i < 249; ++i)
        ids.push_back(m_route->GetUniqueIdAtSlot(i));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

    // After one deletion an insertion fits again.
    m_route->DeleteWayPoint(10);
    EXPECT_GT(m_route->InsertComputedWayPoint(5, p), 0);
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 249);
    EXPECT_STREQ(m_route->GetWayPoint(248)->GetName(), "P248");

    m_route->ClearFlightPlan();
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), 0);
    EXPECT_EQ(m_route->GetNextUniqueId(), 1);
    EXPECT_EQ(m_shared->RoutePageTable[0].UniqueId, -1);
}

TEST_F(RouteManagerTest, UniqueIdsOfTheSecondaryPlanAndPointRefusal)
{
    CRouteManager sec;
    sec.SetSecondaryPlan();
    ASSERT_TRUE(sec.InitialiseRouteManagement({m_shared.get(), &m_perf}));
    waypoint r{};
    r.Type = STANDARD_WAYPOINT;
    r.Latitude = 0.00005;
    EXPECT_EQ(sec.InsertWayPoint(r, 0), -1); // a point at 0, 0 is refused
    r.Type = DISC_WAYPOINT;
    r.Latitude = 0.0;
    EXPECT_EQ(sec.InsertWayPoint(r, 0), 1);
    EXPECT_EQ(sec.GetUniqueIdAtSlot(0), 257);
    sec.ClearFlightPlan();
    EXPECT_EQ(sec.GetNextUniqueId(), 257);
}

TEST_F(RouteManagerTest, QueriesByIdNameAndType)
{
    InsertLondonParis();
    EXPECT_EQ(m_route->GetDestinationSlot(), 5);
    EXPECT_EQ(m_route->GetLastEndSlot(), 5);
    EXPECT_EQ(m_route->GetTopOfDescentSlot(), 0);
    EXPECT_EQ(m_route->GetEndOfRouteSlot(), -1);
    EXPECT_EQ(m_route->FindWaypointByName("KONAN"), 3);
    EXPECT_EQ(m_route->FindWaypointByName("NOPE"), -1);
    EXPECT_EQ(m_route->GetWaypointIdByName(nullptr), -1);
    const int id = m_route->GetWaypointIdByName("DVR");
    EXPECT_EQ(m_route->GetWayPointSlot(id), 2);
    EXPECT_EQ(m_route->AcquireWayPoint(id), m_route->GetWayPoint(2));
    EXPECT_EQ(m_route->AcquireWayPoint(99), nullptr);
    waypoint out{};
    EXPECT_TRUE(m_route->AcquireWayPoint(out, id));
    EXPECT_STREQ(out.Name, "DVR");
    EXPECT_FALSE(m_route->AcquireWayPoint(out, -3));
    EXPECT_TRUE(m_route->IsOriginId(m_route->GetUniqueIdAtSlot(0)));
    EXPECT_EQ(m_route->GetUniqueIdAtSlot(6), -1);
    EXPECT_STREQ(m_route->GetCmsEndName(), "");
    EXPECT_STREQ(m_route->GetWayPointNameText(9), "> INDEX");
    EXPECT_STREQ(m_route->GetWayPointNameText(-1), "< ZERO");
    // Phase DONE hides every waypoint.
    m_shared->FmsInputs.PhaseOfFlight = 8;
    EXPECT_EQ(m_route->GetWayPoint(1), nullptr);
}

TEST_F(RouteManagerTest, WaypointLookUpWithDuplicates)
{
    WayPointManager& m = m_route->GetWayPointManager();
    int found[10];
    EXPECT_GE(m.CountByIdent("BIG", found, 10), 2);
    // Every match carries the ident; VOR idents are searched in the navaid list.
    for (int i = 0; i < 10 && found[i] >= 0; ++i) {
        WayPointRecord r{};
        ASSERT_TRUE(m.GetDataBasePoint(found[i], r));
        EXPECT_STREQ(r.ident, "BIG");
        EXPECT_LT(found[i], WayPointManager::kFixBase);
    }
    EXPECT_EQ(m.CountByIdent("KONAN", found, 10), 1);
    EXPECT_GE(found[0], WayPointManager::kFixBase);
    WayPointRecord fix{};
    ASSERT_TRUE(m.GetDataBasePoint(found[0], fix));
    EXPECT_STREQ(fix.name, "KONAN");
    EXPECT_EQ(fix.type, WayPointManager::kFixType);
    EXPECT_EQ(m.GetPointType(found[0]), WayPointManager::kFixType);
    EXPECT_FALSE(m.FindByIdent("ZZZZQ", found, 10));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(found[i], -1);
    WayPointRecord untouched{};
    untouched.type = 77;
    EXPECT_FALSE(m.GetDataBasePoint(-1, untouched));
    EXPECT_EQ(untouched.type, 77);
}

TEST_F(RouteManagerTest, OriginAndDestinationWatchersActOnce)
{
    AirportManager airports;
    m_shared->OriginAirportIndex = airports.FindAirport("EGLL");
    ASSERT_GE(m_shared->OriginAirportIndex, 0);
    m_route->PerFrameUpdate();
    EXPECT_STREQ(m_route->GetOriginIdent(), "EGLL");
    EXPECT_GT(m_shared->TransitionAltitude, 0.0);
    m_shared->TransitionAltitude = 0.0;
    m_route->PerFrameUpdate();
    EXPECT_EQ(m_shared->TransitionAltitude, 0.0); // the same airport acts once
    EXPECT_STREQ(m_route->GetDestinationIdent(), "");
}

} // namespace
