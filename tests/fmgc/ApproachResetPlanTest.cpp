// The plan after an approach reset: from the reset point straight to the
// approach fix of the localiser the reset heading meets, predicted from
// there as the approach it is (no climb, nothing above the aircraft, the
// speeds of the reset, not of the cruise it was reset from); refused, the
// plan as it was, for another runway's localiser or a plan without an
// approach.
#include <string>

#include "FmcFixture.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

namespace {

// Where the reset puts the aircraft for LFPG 09L: 4000 ft, 121 m/s, heading
// the runway course 085 + 20 degrees.
constexpr double kLatitude = 49.0806436, kLongitude = 1.8366936, kAltitude = 1219.2, kTrueAirspeed = 121.0;
constexpr double kHeading09l = 105.39, kHeading27r = 285.41;

struct ApproachResetPlanTest : FmcProceduresFixture {
    CRouteManager& Route() { return fmc->GetActiveRoute(); }
    void Settle() { Frames(6 * 120); }
    std::string PlanNames()
    {
        std::string names;
        for (int k = 0; k < Route().GetNumberOfWayPoints(); ++k)
            names += std::string(Route().GetWayPoint(k)->GetName()) + " ";
        return names;
    }
    // EGLL-LFPG on the company route (with the ILS 09L and KOPO1W when
    // `arrival`), its entries made; then in the cruise at FL290 at 235 m/s.
    void PlanInTheCruise(bool arrival)
    {
        ASSERT_NO_FATAL_FAILURE(PlanEgllToLfpg(arrival));
        Inputs().PresentLatitude = 50.5;
        Inputs().PresentLongitude = 1.8;
        Inputs().OnGround = 0;
        Inputs().PhaseOfFlight = 4;
        sim->Set(FmgsPhase, 4);
        Inputs().Altitude = Inputs().StandardAltitude = static_cast<float>(kPlannedCruiseAltitude);
        Inputs().TrueAirspeed = Inputs().GroundSpeed = 235.0f;
        Settle();
    }
    // Where the reset has put it, in the climb phase the reset sets.
    void Placed()
    {
        Inputs().PresentLatitude = kLatitude;
        Inputs().PresentLongitude = kLongitude;
        Inputs().Altitude = Inputs().StandardAltitude = static_cast<float>(kAltitude);
        Inputs().TrueAirspeed = Inputs().GroundSpeed = static_cast<float>(kTrueAirspeed);
        Inputs().PhaseOfFlight = 3;
        sim->Set(FmgsPhase, 3);
        Settle();
    }
};

TEST_P(ApproachResetPlanTest, FromTheResetPointToTheApproachFixPredictedAsTheApproach)
{
    ASSERT_NO_FATAL_FAILURE(PlanInTheCruise(true));
    ASSERT_TRUE(fmc->JumpToApproach(kLatitude, kLongitude, kAltitude, kHeading09l, kTrueAirspeed));
    ASSERT_NO_FATAL_FAILURE(Placed());
    CWayPoint* from = Route().GetWayPoint(0);
    EXPECT_STREQ(from->GetName(), "T.P");
    EXPECT_NEAR(from->GetLatitude(), kLatitude, 1e-9);
    EXPECT_NEAR(from->GetLongitude(), kLongitude, 1e-9);
    // The (DECEL) on the way to CF09L, then the runway and the missed approach.
    EXPECT_EQ(Route().GetWayPoint(1)->GetType(), ILS_DECEL_WAYPOINT) << PlanNames();
    const int fix = Route().FindWaypointByName("CF09L");
    ASSERT_EQ(fix, 2) << PlanNames();
    EXPECT_STREQ(Route().GetWayPoint(3)->GetName(), "LFPG09L") << PlanNames();
    for (int k = 1; k < Route().GetNumberOfWayPoints(); ++k) {
        const CWayPoint* w = Route().GetWayPoint(k);
        EXPECT_NE(w->GetType(), TOC_WAYPOINT) << PlanNames();
        EXPECT_NE(w->GetType(), TOD_WAYPOINT) << PlanNames();
        EXPECT_NE(w->GetType(), CLB_ACCELL_WAYPOINT) << "a climb (LIM): " << PlanNames();
        EXPECT_NE(w->GetType(), DES_DECCEL_WAYPOINT) << "a descent (LIM): " << PlanNames();
    }
    for (int k = 1; k <= fix; ++k) {
        CWayPoint* w = Route().GetWayPoint(k);
        EXPECT_LE(w->GetAltAtWpt(), kAltitude + 1e-3) << w->GetName() << " above the aircraft";
        EXPECT_LE(w->GetTgtVtasRaw(), kTrueAirspeed + 1e-3) << w->GetName() << " at a speed of the cruise";
    }
}

// Reset from the cruise level, where the flight management asks for the
// cruise phase: that request is the old place's and goes with the reset.
// Held on for its 10 s, it would move the reset's climb to the cruise and,
// below the cruise level near the destination, to the descent, which
// predicts the approach as a descent from the cruise level.
TEST_P(ApproachResetPlanTest, TheCruiseLevelsRequestGoesWithTheReset)
{
    sim->Set(Altitude, kPlannedCruiseAltitude);
    ASSERT_NO_FATAL_FAILURE(PlanInTheCruise(true));
    ASSERT_EQ(sim->Get(FmsPhaseRequests[0]), 1) << "at the cruise level for more than 5 s";
    ASSERT_TRUE(fmc->JumpToApproach(kLatitude, kLongitude, kAltitude, kHeading09l, kTrueAirspeed));
    EXPECT_EQ(sim->Get(FmsPhaseRequests[0]), 0) << "gone with the reset";
    sim->Set(Altitude, kAltitude);
    for (int second = 0; second < 12; ++second) {
        Frames(30);
        EXPECT_EQ(sim->Get(FmsPhaseRequests[0]), 0) << second << " s after the reset";
    }
}

// Refused, the plan unchanged: the heading meets another runway's localiser
// (27R, with an ILS tuned by hand), or the plan holds no approach.
TEST_P(ApproachResetPlanTest, RefusedForAnotherLocaliserOrWithoutAnApproach)
{
    struct Case {
        bool arrival;
        double heading;
    } cases[] = {{true, kHeading27r}, {false, kHeading09l}};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(PlanInTheCruise(c.arrival));
        const std::string before = PlanNames();
        EXPECT_FALSE(fmc->JumpToApproach(kLatitude, kLongitude, kAltitude, c.heading, kTrueAirspeed)) << before;
        EXPECT_EQ(PlanNames(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(CaptainSide, ApproachResetPlanTest, ::testing::Values(0));

} // namespace
