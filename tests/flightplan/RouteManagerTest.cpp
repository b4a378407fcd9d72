#include "flightplan/RouteManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fmgc/FmcSharedData.h"
#include "foundation/SettingsFile.h"
#include "navdb/AirportManager.h"

namespace {

const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";

// A route manager bound to its shared records, over the sample European data.
class RouteManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str())) << airports.GetErrorText();
    }

    void SetUp() override
    {
        shared_ = std::make_unique<FmcSharedData>();
        ResetFmcSharedData(*shared_);
        perf_ = RoutePerfInterface{};
        route_ = std::make_unique<CRouteManager>();
        ASSERT_TRUE(route_->ReadNavDataBase(kNavData.c_str())) << route_->GetErrorText();
        ASSERT_TRUE(route_->ReadFixDataBase((kNavData + "/FixData.dat").c_str())) << route_->GetErrorText();
        ASSERT_TRUE(route_->InitialiseRouteManagement({shared_.get(), &perf_}));
        shared_->FmsInputs.PhaseOfFlight = 1;
        shared_->FmsInputs.PresentLatitude = 51.4712;
        shared_->FmsInputs.PresentLongitude = -0.461;
        shared_->FmsInputs.ClockTime = 36000;
    }

    // The database index of an ident; for duplicates the one nearest to the
    // given position.
    int Index(const char* ident, double lat = 51.0, double lon = 1.0)
    {
        int found[20];
        const int n = route_->GetWayPointManager().CountByIdent(ident, found, 20);
        EXPECT_GT(n, 0) << ident;
        int best = -1;
        double bestDistance = 1e30;
        for (int i = 0; i < 20; ++i) {
            if (found[i] < 0)
                continue;
            WayPointRecord r{};
            EXPECT_TRUE(route_->GetDataBasePoint(found[i], r));
            const double d = (r.latitude - lat) * (r.latitude - lat) + (r.longitude - lon) * (r.longitude - lon);
            if (d < bestDistance) {
                bestDistance = d;
                best = found[i];
            }
        }
        return best;
    }

    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < route_->GetNumberOfWayPoints(); ++i) {
            CWayPoint* w = route_->GetWayPoint(i);
            names.push_back(w ? w->GetName() : "<null>");
        }
        return names;
    }

    // EGLL BIG DVR KONAN ABB LFPG, with the discontinuity removed.
    void BuildLondonParis()
    {
        route_->AddOriginWayPoint("EGLL");
        route_->AddDestinationWayPoint("LFPG");
        ASSERT_EQ(route_->GetNumberOfWayPoints(), 2);
        EXPECT_GE(route_->InsertWayPoint(1, Index("BIG", 51.3, 0.0)), 0);
        EXPECT_GE(route_->InsertWayPoint(2, Index("DVR")), 0);
        EXPECT_GE(route_->InsertWayPoint(3, Index("KONAN")), 0);
        EXPECT_GE(route_->InsertWayPoint(4, Index("ABB")), 0);
        const int disc = route_->FindWaypointByName("---");
        ASSERT_GT(disc, 0);
        route_->DeleteWayPoint(disc);
    }

    bool TakeChangeAtHousekeeping()
    {
        for (int i = 0; i < 300; ++i) {
            route_->PerFrameUpdate();
            if (route_->IsHousekeepingFrame())
                return route_->TakeRouteChange();
        }
        return false;
    }

    std::unique_ptr<FmcSharedData> shared_;
    RoutePerfInterface perf_{};
    std::unique_ptr<CRouteManager> route_;
};

TEST_F(RouteManagerTest, BindingFailuresAreReported)
{
    CRouteManager r;
    EXPECT_FALSE(r.InitialiseRouteManagement({nullptr, &perf_}));
    EXPECT_NE(std::string(r.GetErrorText()).find("NULL Ptr for RoutePage Interface"), std::string::npos);
    EXPECT_FALSE(r.InitialiseRouteManagement({shared_.get(), nullptr}));
    EXPECT_NE(std::string(r.GetErrorText()).find("NULL Ptr for RoutePerf Interface"), std::string::npos);
}

TEST_F(RouteManagerTest, BuildsLondonToParisByIdents)
{
    BuildLondonParis();
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG", "DVR", "KONAN", "ABB", "LFPG"}));
    EXPECT_EQ(route_->GetWayPoint(0)->GetType(), SID_WAYPOINT);
    EXPECT_EQ(route_->GetWayPoint(0)->GetPhase(), POF_RUNWAY);
    EXPECT_EQ(route_->GetWayPoint(5)->GetType(), END_WAYPOINT);
    EXPECT_EQ(route_->GetWayPoint(5)->GetAltConstraintType(), CSTR_AT);
    EXPECT_STREQ(route_->GetAirportRecord(true).Ident, "LFPG");
    EXPECT_TRUE(route_->IsOriginEntered());
    // The BIG chosen is Biggin Hill, not the Turkish one.
    EXPECT_NEAR(route_->GetWayPoint(1)->GetLatitude(), 51.330875, 1e-6);
    EXPECT_EQ(route_->GetWayPoint(2)->GetDataBaseIndex(), Index("DVR"));
    EXPECT_GE(Index("KONAN"), WayPointManager::kFixBase);
    EXPECT_EQ(route_->GetFromWaypoint(), route_->GetWayPoint(0));
    EXPECT_EQ(route_->GetToWaypoint(), route_->GetWayPoint(1));
    // Unique ids: from 1, in creation order, never reused.
    EXPECT_EQ(route_->GetWayPoint(0)->GetUniqueId(), 1);
    EXPECT_EQ(route_->GetWayPoint(5)->GetUniqueId(), 2);
    EXPECT_EQ(route_->GetNextUniqueId(), 8); // 4 points and one discontinuity since
}

TEST_F(RouteManagerTest, UpdateComputesLegsDistancesAndTimes)
{
    BuildLondonParis();
    route_->UpdateAllWayPoints();
    // Slot 1's leg runs from the aircraft; every distance from the aircraft
    // is the sum of the legs up to it.
    double sum = 0.0;
    for (int i = 1; i < 6; ++i) {
        CWayPoint* w = route_->GetWayPoint(i);
        sum += w->GetLegDistance();
        EXPECT_NEAR(w->GetDistanceFromAircraft(), sum, 1e-6) << i;
        EXPECT_EQ(w->GetSlot(), i);
    }
    // Independent haversine sum of the five legs from EGLL: 228.71 NM
    // (the aircraft sits on the EGLL reference point).
    EXPECT_NEAR(sum * 0.0005400722438832728, 228.71, 0.05);
    // Course from DVR to KONAN is about east.
    EXPECT_NEAR(route_->GetWayPoint(2)->GetCourse(), 94.0, 6.0);
    // ETAs run on from the clock with the leg times.
    EXPECT_EQ(route_->GetWayPoint(0)->GetEta(), 36000);
    EXPECT_GT(route_->GetWayPoint(5)->GetEta(), route_->GetWayPoint(4)->GetEta());
    EXPECT_EQ(route_->GetWayPoint(2)->GetEta(),
              route_->GetWayPoint(1)->GetEta() + route_->GetWayPoint(2)->Record().LegTime);

    // The per-frame cycle: n slots, one end call, seven housekeeping calls.
    const int cycles = route_->GetUpdateCycleCount();
    int housekeeping = 0;
    for (int i = 0; i < 14; ++i) {
        route_->PerFrameUpdate();
        housekeeping += route_->IsHousekeepingFrame() ? 1 : 0;
    }
    EXPECT_EQ(route_->GetUpdateCycleCount(), cycles + 1);
    EXPECT_EQ(housekeeping, 7);
    EXPECT_NEAR(route_->GetDistanceToTo(), route_->GetWayPoint(1)->GetLegDistance(), 1.0);
    EXPECT_NEAR(route_->GetDistanceToSlot(1), route_->GetDistanceToTo(), 1e-9);
}

TEST_F(RouteManagerTest, DiscontinuityRulesOfDatabaseInsertion)
{
    BuildLondonParis();
    // After a real waypoint: "---" follows the new point.
    route_->InsertWayPoint(3, Index("LAM"));
    EXPECT_EQ(Names()[3], "LAM");
    EXPECT_EQ(Names()[4], "---");
    // Filling the discontinuity adds none.
    route_->InsertWayPoint(4, Index("CLN"));
    EXPECT_EQ(Names()[4], "CLN");
    EXPECT_EQ(Names()[5], "---");
    EXPECT_EQ(route_->GetNumberOfWayPoints(), 9);
    // Slot 1 never gets one.
    route_->InsertWayPoint(1, Index("BNE"));
    EXPECT_EQ(Names()[2], "BIG");
    // InsertThisWayPoint just before the destination leaves "---" before it.
    waypoint r{};
    std::snprintf(r.Name, sizeof r.Name, "CTL");
    r.Type = STANDARD_WAYPOINT;
    r.Latitude = 49.13775;
    r.Longitude = 3.577694;
    const int last = route_->GetNumberOfWayPoints() - 1;
    EXPECT_GT(route_->InsertThisWayPoint(r, last), 0);
    EXPECT_EQ(Names()[last], "CTL");
    EXPECT_EQ(Names()[last + 1], "---");
    EXPECT_EQ(Names()[last + 2], "LFPG");
    EXPECT_TRUE(route_->HasDiscontinuity());
    // An unknown database index inserts nothing.
    const int before = route_->GetNumberOfWayPoints();
    EXPECT_EQ(route_->InsertWayPoint(2, 19999), before);
    EXPECT_EQ(route_->GetNumberOfWayPoints(), before);
}

TEST_F(RouteManagerTest, DeleteCutAndRouteChangeFlag)
{
    BuildLondonParis();
    EXPECT_TRUE(TakeChangeAtHousekeeping());
    EXPECT_FALSE(TakeChangeAtHousekeeping());

    struct Edit {
        const char* what;
        std::function<void()> run;
    };
    const Edit edits[] = {
        {"insert", [&] { route_->InsertWayPoint(2, Index("LAM")); }},
        {"discontinuity delete", [&] { route_->DeleteWayPoint(route_->FindWaypointByName("---")); }},
        {"delete by id", [&] { route_->DeleteThisWayPoint(route_->GetWaypointIdByName("LAM")); }},
        {"constraint", [&] { route_->SetTgtAltConstraint(2, 3000.0, true, true); }},
        {"cut", [&] { route_->CutBetween(3, 2); }},
    };
    for (const auto& e : edits) {
        e.run();
        EXPECT_TRUE(route_->IsRouteChangeSet()) << e.what;
        // Taken only in a housekeeping frame, and once.
        EXPECT_TRUE(TakeChangeAtHousekeeping()) << e.what;
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG", "KONAN", "ABB", "LFPG"}));

    // Deleting ids not in the plan changes nothing.
    route_->DeleteThisWayPoint(-1);
    route_->DeleteThisWayPoint(999);
    EXPECT_EQ(route_->GetNumberOfWayPoints(), 5);
    // Inconsistent bounds are ignored.
    route_->CutBetween(2, 3);
    route_->CutBetween(9, 1);
    EXPECT_EQ(route_->GetNumberOfWayPoints(), 5);
    // An empty range still updates and raises the change.
    TakeChangeAtHousekeeping();
    route_->CutBetween(2, 2);
    EXPECT_EQ(route_->GetNumberOfWayPoints(), 5);
    EXPECT_TRUE(route_->IsRouteChangeSet());
}

TEST_F(RouteManagerTest, CutToTheLastWaypointDeletesTheWholeRange)
{
    BuildLondonParis();
    const int n = route_->GetNumberOfWayPoints();
    TakeChangeAtHousekeeping();
    route_->CutBetween(n, 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG"}));
    EXPECT_EQ(route_->GetWayPoint(2), nullptr);
    EXPECT_TRUE(route_->IsLastSlotEmpty());
    EXPECT_TRUE(route_->IsRouteChangeSet());
    route_->CheckWaypointIndex();
    EXPECT_EQ(route_->GetNumberOfWayPoints(), 2);
    // Cutting the last one alone still works.
    route_->CutBetween(2, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL"}));
}

TEST_F(RouteManagerTest, TemporaryPlanInsertAndErase)
{
    BuildLondonParis();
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
        EXPECT_GT(route_->InsertProcedureWayPoint(sid), 0);
        EXPECT_GT(route_->InsertDataBaseWayPoint(4, tmp), 0);
        EXPECT_EQ(route_->GetWayPoint(1)->GetType(), TEMP_SID_WAYPOINT);
        EXPECT_EQ(route_->GetWayPoint(1)->GetTgtAlt(), 1500.0);
        EXPECT_FALSE(route_->GetWayPoint(1)->IsProcedureSpeed()); // speed 10 is not given
        EXPECT_EQ(route_->GetWayPoint(4)->GetType(), TEMPORAY_WAYPOINT);
        route_->ScanTemporaryWaypoints();
        EXPECT_TRUE(route_->HasTemporaryWaypoints());
        // The route update keeps the records' slots, as before any page action.
        route_->UpdateAllWayPoints();
        TakeChangeAtHousekeeping();
        if (insert) {
            route_->InsertTemporaryFlightPlan();
            EXPECT_EQ(route_->GetWayPoint(1)->GetType(), SID_WAYPOINT);
            EXPECT_EQ(route_->GetWayPoint(4)->GetType(), STANDARD_WAYPOINT);
            EXPECT_EQ(route_->GetNumberOfWayPoints(), 8) << ::testing::PrintToString(Names());
            // Take the plan back to the base for the erase case.
            route_->DeleteThisWayPoint(route_->GetWaypointIdByName("SID01"));
            route_->DeleteThisWayPoint(route_->GetWaypointIdByName("TMP01"));
        } else {
            route_->EraseTemporaryFlightPlan();
            EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "BIG", "DVR", "KONAN", "ABB", "LFPG"}));
        }
        EXPECT_FALSE(route_->HasTemporaryWaypoints());
        EXPECT_TRUE(route_->IsRouteChangeSet());
    }
}

TEST_F(RouteManagerTest, FullPlanRefusesInsertionAndKeepsSlot248)
{
    route_->AddOriginWayPoint("EGLL");
    ComputedPointRecord p{};
    for (int i = 1; i < CRouteManager::kMaxWayPoints; ++i) {
        std::snprintf(p.Name, sizeof p.Name, "P%03d", i);
        p.Latitude = 50.0 + i * 0.01;
        p.Longitude = 1.0;
        ASSERT_GT(route_->InsertComputedWayPoint(i, p), 0) << i;
    }
    ASSERT_EQ(route_->GetNumberOfWayPoints(), 249);
    CWayPoint* last = route_->GetWayPoint(248);
    ASSERT_NE(last, nullptr);
    EXPECT_STREQ(last->GetName(), "P248");
    EXPECT_EQ(last->GetUniqueId(), 249);
    EXPECT_TRUE(route_->IsLastSlotEmpty());
    EXPECT_TRUE(route_->IsPlanFull());

    const int nextId = route_->GetNextUniqueId();
    p.Latitude = 49.0;
    EXPECT_EQ(route_->InsertComputedWayPoint(5, p), -1);
    EXPECT_EQ(route_->InsertDiscontinuity(5, true), -1);
    EXPECT_EQ(route_->InsertWayPoint(5, Index("DVR")), -1);
    EXPECT_NE(std::string(route_->GetErrorText()).find("full"), std::string::npos);
    EXPECT_EQ(route_->GetNumberOfWayPoints(), 249);
    EXPECT_EQ(route_->GetWayPoint(248), last);
    EXPECT_EQ(route_->GetNextUniqueId(), nextId); // no id spent on a refusal
    EXPECT_TRUE(route_->IsLastSlotEmpty());
    EXPECT_EQ(route_->GetWayPoint(249), nullptr);

    // Ids are all distinct; the plan frees each object once.
    std::vector<int> ids;
    for (int i = 0; i < 249; ++i)
        ids.push_back(route_->GetUniqueIdAtSlot(i));
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

    // After one deletion an insertion fits again.
    route_->DeleteWayPoint(10);
    EXPECT_GT(route_->InsertComputedWayPoint(5, p), 0);
    EXPECT_EQ(route_->GetNumberOfWayPoints(), 249);
    EXPECT_STREQ(route_->GetWayPoint(248)->GetName(), "P248");

    route_->ClearFlightPlan();
    EXPECT_EQ(route_->GetNumberOfWayPoints(), 0);
    EXPECT_EQ(route_->GetNextUniqueId(), 1);
    EXPECT_EQ(shared_->RoutePageTable[0].UniqueId, -1);
}

TEST_F(RouteManagerTest, UniqueIdsOfTheSecondaryPlanAndPointRefusal)
{
    CRouteManager sec;
    sec.SetSecondaryPlan();
    ASSERT_TRUE(sec.InitialiseRouteManagement({shared_.get(), &perf_}));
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
    BuildLondonParis();
    EXPECT_EQ(route_->GetDestinationSlot(), 5);
    EXPECT_EQ(route_->GetLastEndSlot(), 5);
    EXPECT_EQ(route_->GetTopOfDescentSlot(), 0);
    EXPECT_EQ(route_->GetEndOfRouteSlot(), -1);
    EXPECT_EQ(route_->FindWaypointByName("KONAN"), 3);
    EXPECT_EQ(route_->FindWaypointByName("NOPE"), -1);
    EXPECT_EQ(route_->GetWaypointIdByName(nullptr), -1);
    const int id = route_->GetWaypointIdByName("DVR");
    EXPECT_EQ(route_->GetWayPointSlot(id), 2);
    EXPECT_EQ(route_->AcquireWayPoint(id), route_->GetWayPoint(2));
    EXPECT_EQ(route_->AcquireWayPoint(99), nullptr);
    waypoint out{};
    EXPECT_TRUE(route_->AcquireWayPoint(out, id));
    EXPECT_STREQ(out.Name, "DVR");
    EXPECT_FALSE(route_->AcquireWayPoint(out, -3));
    EXPECT_TRUE(route_->IsOriginId(route_->GetUniqueIdAtSlot(0)));
    EXPECT_EQ(route_->GetUniqueIdAtSlot(6), -1);
    EXPECT_STREQ(route_->GetCmsEndName(), "");
    EXPECT_STREQ(route_->GetWayPointNameText(9), "> INDEX");
    EXPECT_STREQ(route_->GetWayPointNameText(-1), "< ZERO");
    // Phase DONE hides every waypoint.
    shared_->FmsInputs.PhaseOfFlight = 8;
    EXPECT_EQ(route_->GetWayPoint(1), nullptr);
}

TEST_F(RouteManagerTest, WaypointLookUpWithDuplicates)
{
    WayPointManager& m = route_->GetWayPointManager();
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
    shared_->OriginAirportIndex = airports.FindAirport("EGLL");
    ASSERT_GE(shared_->OriginAirportIndex, 0);
    route_->PerFrameUpdate();
    EXPECT_STREQ(route_->GetOriginIdent(), "EGLL");
    EXPECT_GT(shared_->TransitionAltitude, 0.0);
    shared_->TransitionAltitude = 0.0;
    route_->PerFrameUpdate();
    EXPECT_EQ(shared_->TransitionAltitude, 0.0); // the same airport acts once
    EXPECT_STREQ(route_->GetDestinationIdent(), "");
}

} // namespace
