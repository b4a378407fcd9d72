// The pool's allocation goes through the non-throwing new; this test binary
// replaces it so that one allocation can be made to fail.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"

namespace {
bool g_failNothrowNew = false;
}

// Memory from here is freed by the ordinary delete, so it must come from the
// ordinary new.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_failNothrowNew)
        return nullptr;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    ::operator delete(p);
}

namespace {

TEST(RouteManagerAllocationTest, FailedAllocationRefusesTheInsertionWithAReport)
{
    auto shared = std::make_unique<FmcSharedData>();
    ResetFmcSharedData(*shared);
    RoutePerfInterface perf{};
    auto route = std::make_unique<CRouteManager>();
    ASSERT_TRUE(route->InitialiseRouteManagement({shared.get(), &perf}));
    ASSERT_EQ(route->InsertDiscontinuity(0, false), 1);
    ComputedPointRecord p{};
    p.Latitude = 51.0;
    p.Longitude = 1.0;

    g_failNothrowNew = true;
    const int result = route->InsertComputedWayPoint(1, p);
    const int disc = route->InsertDiscontinuity(1, true);
    g_failNothrowNew = false;

    EXPECT_EQ(result, -1);
    EXPECT_EQ(disc, -1);
    EXPECT_EQ(route->GetNumberOfWayPoints(), 1);
    EXPECT_EQ(route->GetWayPoint(1), nullptr);
    EXPECT_NE(std::string(route->GetErrorText()).find("Unable to create waypoint"), std::string::npos);
    // The plan goes on normally and frees only heap objects.
    EXPECT_GT(route->InsertComputedWayPoint(1, p), 0);
    EXPECT_EQ(route->GetNumberOfWayPoints(), 2);
    route->ClearFlightPlan();
    EXPECT_EQ(route->GetNumberOfWayPoints(), 0);
}

} // namespace
