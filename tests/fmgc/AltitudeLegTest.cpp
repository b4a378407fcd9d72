// A SID's first leg ends at an altitude ("1000" on EGLL 27R): the computer
// sequences it once the aircraft has climbed through that altitude, in the
// phases that fly such legs, so that the next leg is flown.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FmcFixture.h"
#include "flightplan/FltPlanAccess.h"
#include "foundation/Units.h"

namespace {

const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";

struct AltitudeLegTest : FmcFixture {
    static void SetUpTestSuite() { ReadAirportsAndRunways(); }
    void SetUp() override
    {
        FmcFixture::SetUp();
        PowerUp();
        CRouteManager& route = fmc->GetActiveRoute();
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        CFltPlanAccess access;
        ProcedureListRequest sid{};
        std::snprintf(sid.FilePath, sizeof sid.FilePath, "%s/SID.dat", kNavData.c_str());
        sid.Airport = "EGLL";
        sid.Runway = "27R";
        sid.Capacity = 30;
        ASSERT_TRUE(access.GetSidList(sid));
        ASSERT_TRUE(access.InsertSid(0, &route));
        route.UpdateAllWayPoints();
        route.InsertTemporaryFlightPlan();
        route.UpdateAllWayPoints();
        ASSERT_NE(route.GetToWaypoint(), nullptr);
        ASSERT_TRUE(route.GetToWaypoint()->IsAltCtlWaypoint()) << route.GetToWaypoint()->GetName();
        ASSERT_STREQ(route.GetToWaypoint()->GetName(), "1000");
        // Airborne, climbing away from the runway.
        Inputs().OnGround = 0;
        Inputs().GroundSpeed = 80.0f;
    }
    // The TO waypoint after a second at this phase and standard altitude.
    std::string ToAfter(int phase, double feet)
    {
        sim->Set(FmgsPhase, int32_t{phase});
        Inputs().PhaseOfFlight = phase;
        Inputs().StandardAltitude = static_cast<float>(feet * kMetresPerFoot);
        Frames(30);
        CWayPoint* to = fmc->GetActiveRoute().GetToWaypoint();
        return to != nullptr ? to->GetName() : "-";
    }
};

TEST_F(AltitudeLegTest, SequencedOnceClimbedThroughInTheClimbingAndApproachPhases)
{
    struct Case {
        int phase;
        bool sequenced;
    } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, false}, {6, true}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        SetUp();
        EXPECT_EQ(ToAfter(c.phase, 900.0), "1000") << "below the leg's altitude";
        EXPECT_EQ(ToAfter(c.phase, 1100.0), c.sequenced ? "EPM" : "1000");
    }
}

} // namespace
