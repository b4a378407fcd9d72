// London-Paris flight plan fixture over the sample navigation data, with independent spherical figures.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"

namespace routetest {

// Gives route tests a freshly loaded route manager, a ready six-point plan and distance figures
// worked out apart from the code under test. The airport data is read once per suite, while each
// test gets its own shared data block and route, wired together before any plan is built. Plan
// building looks up database indices by ident and position, inserts them slot by slot, closes the
// discontinuity and then updates the legs. The free functions check the resulting geometry on one
// of two earth radii.
inline const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";

// Independent spherical figures (haversine and initial bearing), not the
// navigation library's.
// Leg lengths are measured on the 6378137 m sphere, while points placed by
// course and distance use the sphere of a 1851.604 m nautical mile per arc
// minute; each check uses the sphere its figure comes from.
constexpr double kR = 6378137.0;
// Metres per arc minute times 60 gives metres per degree, and 180/pi turns that into a radius:
// 1851.604 * 60 = 111096.24 m, so about 6365346 m.
constexpr double kPlacementR = Times180OverPi(kMetresPerNauticalMileReciprocal * 60.0);
// The radius matters: one degree of latitude is about 111319 m on the default sphere but 111096 m
// on the placement one. That 0.2% is some 20 m in 10 km, far more than a 1 m tolerance allows.
inline double Haversine(double lat1, double lon1, double lat2, double lon2, double radius = kR)
{
    const double p1 = lat1 * kRadiansPerDegree, p2 = lat2 * kRadiansPerDegree;
    const double dp = p2 - p1, dl = (lon2 - lon1) * kRadiansPerDegree;
    const double a =
        std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2.0 * radius * std::asin(std::sqrt(a));
}
inline double Bearing(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * kRadiansPerDegree, p2 = lat2 * kRadiansPerDegree;
    const double dl = (lon2 - lon1) * kRadiansPerDegree;
    const double b = std::atan2(std::sin(dl) * std::cos(p2),
                                std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    // atan2 yields -180 to 180 degrees; the shift and fmod bring it into 0 up to 360, so -90
    // becomes 270 while 90 goes to 450 and back to 90.
    return std::fmod(b * kDegreesPerRadian + 360.0, 360.0);
}
inline double Dist(const CWayPoint* w, const LonLatPosition& p)
{
    return Haversine(w->GetLatitude(), w->GetLongitude(), p.latitude, p.longitude, kPlacementR);
}
inline double Dist(const CWayPoint* a, const CWayPoint* b)
{
    return Haversine(a->GetLatitude(), a->GetLongitude(), b->GetLatitude(), b->GetLongitude(), kPlacementR);
}
inline double Dist(const CWayPoint* w, double latitude, double longitude)
{
    return Haversine(w->GetLatitude(), w->GetLongitude(), latitude, longitude, kPlacementR);
}

class RoutePlanFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str())) << airports.GetErrorText();
    }

    // Tests that loop over cases call this again to start each case with new shared data and a new
    // route; m_perf is not reset.
    void SetUp() override
    {
        m_shared = std::make_unique<FmcSharedData>();
        ResetFmcSharedData(*m_shared);
        m_route = std::make_unique<CRouteManager>();
        ASSERT_TRUE(m_route->ReadNavDataBase(kNavData.c_str())) << m_route->GetErrorText();
        ASSERT_TRUE(m_route->ReadFixDataBase((kNavData + "/FixData.dat").c_str())) << m_route->GetErrorText();
        ASSERT_TRUE(m_route->InitialiseRouteManagement({m_shared.get(), &m_perf}));
        m_shared->FmsInputs.PhaseOfFlight = 1;
        m_shared->FmsInputs.PresentLatitude = 51.4712;
        m_shared->FmsInputs.PresentLongitude = -0.461;
        m_shared->FmsInputs.ClockTime = 36000;
    }

    // The database index of an ident; for duplicates the one nearest to the
    // given position.
    int Index(const char* ident, double lat = 51.0, double lon = 1.0)
    {
        int found[20];
        const int n = m_route->GetWayPointManager().CountByIdent(ident, found, 20);
        EXPECT_GT(n, 0) << ident;
        int best = -1;
        double bestDistance = 1e30;
        // All 20 entries are scanned, not just the first n, so unused ones must come back
        // negative.
        for (int i = 0; i < 20; ++i) {
            if (found[i] < 0)
                continue;
            WayPointRecord r{};
            const bool read = m_route->GetDataBasePoint(found[i], r);
            EXPECT_TRUE(read) << ident;
            if (!read)
                continue;
            // Squared degrees, without shrinking longitude by latitude: good enough to rank
            // namesakes, but not a distance.
            const double d = (r.latitude - lat) * (r.latitude - lat) + (r.longitude - lon) * (r.longitude - lon);
            if (d < bestDistance) {
                bestDistance = d;
                best = found[i];
            }
        }
        return best;
    }

    // EGLL BIG DVR KONAN ABB LFPG, with the discontinuity removed, before any update.
    void InsertLondonParis()
    {
        m_route->AddOriginWayPoint("EGLL");
        m_route->AddDestinationWayPoint("LFPG");
        ASSERT_EQ(m_route->GetNumberOfWayPoints(), 2);
        // Ascending slots keep the fixes in flying order, each one going in behind the last and
        // ahead of LFPG.
        EXPECT_GE(m_route->InsertWayPoint(1, Index("BIG", 51.3, 0.0)), 0);
        EXPECT_GE(m_route->InsertWayPoint(2, Index("DVR")), 0);
        EXPECT_GE(m_route->InsertWayPoint(3, Index("KONAN")), 0);
        EXPECT_GE(m_route->InsertWayPoint(4, Index("ABB")), 0);
        const int disc = m_route->FindWaypointByName("---");
        ASSERT_GT(disc, 0);
        m_route->DeleteWayPoint(disc);
    }
    // EGLL BIG DVR KONAN ABB LFPG, its legs updated.
    void BuildLondonParis()
    {
        // A failed ASSERT only leaves the helper it is in, so this wrapper is what stops the build
        // here too.
        ASSERT_NO_FATAL_FAILURE(InsertLondonParis());
        m_route->UpdateAllWayPoints();
        ASSERT_EQ(m_route->GetNumberOfWayPoints(), 6);
    }

    int InsertPoint(int slot, const char* name, double lat, double lon)
    {
        ComputedPointRecord r{};
        std::snprintf(r.Name, sizeof r.Name, "%s", name);
        r.Latitude = lat;
        r.Longitude = lon;
        return m_route->InsertComputedWayPoint(slot, r);
    }

    LonLatPosition Computed()
    {
        LonLatPosition p{};
        m_route->GetComputedPosition(p);
        return p;
    }

    // Declared before m_route so that it is destroyed after it, since the route is handed a raw
    // pointer to this data.
    std::unique_ptr<FmcSharedData> m_shared;
    RoutePerfInterface m_perf{};
    std::unique_ptr<CRouteManager> m_route;
};

} // namespace routetest
