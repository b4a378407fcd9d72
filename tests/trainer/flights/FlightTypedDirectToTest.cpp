// A DIR TO with the ident of a waypoint ahead typed into the scratchpad, each
// a whole flight through the panels to the touchdown: DIR, the ident on L1,
// L1 again; the aircraft goes direct to the plan's own waypoint and the ones
// before it leave the plan, as when the waypoint's line is chosen. Once in
// the climb before the route's first fix, once in a cruise low down, where
// the managed speed stays below VMO through the turns and the level is held.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

struct FlightTypedDirectTo : FlightFixture {
    FlightTypedDirectTo() : FlightFixture("FlightTypedDirectToTest") {}

    // Where the aircraft came nearest to the DIR TO's waypoint while it was the TO.
    std::string target;
    ProfilePoint targetAt;
    size_t seenAtDirectTo = 0; // TO waypoints seen before it
    double nearestNm = 1e9;
    void ModelStep() override
    {
        FlightFixture::ModelStep();
        if (!target.empty() && target == ToWaypoint())
            nearestNm = std::min(nearestNm, NmBetween(HereNow(), targetAt));
    }

    // DIR, `name` typed and L1, then L1 on "*name": the F-PLN then runs from
    // the T.P to `name` and on as the plan stood after it; the waypoints
    // between are gone and `name` stands once.
    void TypedDirectTo(const std::string& name)
    {
        const std::vector<std::string> before = PlanWaypoints();
        const auto at = std::find(before.begin(), before.end(), name);
        ASSERT_NE(at, before.end()) << name << " ahead\n" << PlanText();
        const std::vector<std::string> skipped(before.begin(), at);
        const std::vector<std::string> after(at, before.end());
        const int slot = Route().FindWaypointByName(name.c_str());
        targetAt = ProfilePoint{Route().GetWayPoint(slot)->GetLatitude(), Route().GetWayPoint(slot)->GetLongitude(),
                                -1.0, true};
        trace << "DIR TO " << name << " with the TO " << ToWaypoint() << " at " << AltitudeFeet() << " ft\n"
              << PlanText();
        Page(kDir);
        Run(1.0);
        ASSERT_NE(Screen().find("DIRECT TO"), std::string::npos) << Screen();
        ASSERT_NO_FATAL_FAILURE(Enter(name, 1));
        Run(0.5);
        trace << Screen();
        ASSERT_EQ(DataLine(0).substr(0, name.size() + 1), "*" + name) << Screen();
        TakePicture("DIR TO " + name);
        Lsk(1);
        Run(1.0);
        trace << Screen() << PlanText();
        // F-PLN, line by line: the T.P, then the waypoint, then what followed it.
        EXPECT_EQ(DataLine(0).substr(0, 4), "T.P ") << Screen();
        EXPECT_EQ(DataLine(1).substr(0, name.size() + 1), name + " ") << Screen();
        TakePicture("F-PLN after the DIR TO " + name);
        EXPECT_EQ(ToWaypoint(), name);
        EXPECT_EQ(PlanWaypoints(), after) << PlanText();
        int times = 0;
        for (int s = 0; s < Route().WayPointCount(); ++s)
            if (CWayPoint* w = Route().GetWayPoint(s); w != nullptr && name == w->GetName())
                ++times;
        EXPECT_EQ(times, 1) << PlanText();
        skippedByDirectTo.insert(skippedByDirectTo.end(), skipped.begin(), skipped.end());
        target = name;
        seenAtDirectTo = toSeen.size();
        Page(kProg);
        Run(5.0);
        HoldToThePredictionNow(("DIR TO " + name).c_str());
    }
    // Flown to it: sequenced once, passed close by; none of the waypoints left
    // out the TO after it.
    void ExpectTheDirectToFlown()
    {
        EXPECT_EQ(std::count(toSeen.begin(), toSeen.end(), target), 1) << target;
        for (const std::string& name : skippedByDirectTo)
            EXPECT_EQ(std::find(toSeen.begin() + static_cast<long>(seenAtDirectTo), toSeen.end(), name), toSeen.end())
                << name << " left out";
        EXPECT_LT(nearestNm, 2.0) << target << " passed";
        std::printf("%s: DIR TO %s, passed %.2f NM from it\n", tableRow.flight.c_str(), target.c_str(), nearestNm);
    }
};

// LFPG to LSZH on the company route (BSN UQ220 KOTUN UL613 RIPUS N850
// GERSA) from 27R on BSN1B at FL310 to the ILS 28, as the offset exercise
// flies it: early in the cruise, DIR TO RESPO typed, RLP still ahead.
TEST_F(FlightTypedDirectTo, InTheCruiseOnTheOffsetExercisesRouteToTouchdown)
{
    FlightCase c = FlightFixture::LfpgToLszhFrom27rToIls28();
    // The time 3.5 % short of the prediction made at the DIR TO: the descent
    // 52 s longer, flown some 500 ft under its path from the T/D, where the
    // guidance takes 15 kt off the descent speed to come back up to it.
    c.flightTimeShare = 0.04;
    tableRow.flight = "DirToRespoTypedInTheCruiseLfpgLszh";
    tableRow.route = "LFPG-LSZH co. route";
    tableRow.procedures = "27R BSN1B, GERS1A ILS28, DIR TO RESPO typed in the cruise";
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] {
        ASSERT_TRUE(RunUntil(600.0, [&] { return ToWaypoint() == std::string("RLP"); })) << PlanText();
        ASSERT_NO_FATAL_FAILURE(TypedDirectTo("RESPO"));
        EXPECT_EQ(sim->Get(FmgsPhase), 4) << "in the cruise";
    }));
    EXPECT_EQ(skippedByDirectTo, std::vector<std::string>{"RLP"});
    ExpectTheDirectToFlown();
}

// EGLL to LFPG on the company route (DVR R803 SANDY UL613 NURMO) from 27R
// on DVR1F at FL200 to the ILS 09L on KOPO1W. The cost-index Mach is 357 kt
// there: the cruise is flown at 330 kt, below VMO (350) through the turn of
// 136 degrees at DVR and the one at SANDY, at its level; DVR is sequenced
// where its turn starts. Past SANDY, DIR TO VESAN typed, SOVAT and RATUK
// still ahead.
TEST_F(FlightTypedDirectTo, InALowCruiseBelowVmoToTouchdown)
{
    FlightCase c = FlightFixture::EgllToLfpgOnTheCompanyRoute("27R", "DVR1F", "KOPO1W", "09L", "FL200", 20000);
    // From the DIR TO on: +11.7 %, most of it the prediction's fuel-flow
    // model's (approach 173 / 434 kg). The descent from FL200 begins at the
    // cruise's 330 kt, sheds it at idle and slows for the speed limit below
    // 15,000 ft: NURMO passed under its FL150, the time within 0.5 %.
    c.efobShare = 0.16;
    c.flightTimeShare = 0.065;
    tableRow.flight = "DirToVesanTypedInACruiseAtFl200EgllLfpg";
    tableRow.route = "EGLL-LFPG co. route";
    tableRow.procedures = "27R DVR1F, KOPO1W ILS09L, FL200, DIR TO VESAN typed in the cruise";
    constexpr double kVmoKnots = 350.0;
    double highestCas = 0.0, widestFeet = 0.0, dvrNm = -1.0, dvrTurnNm = -1.0, dvrGroundSpeed = 0.0;
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] {
        ASSERT_NE(Route().FindWaypointByName("DVR"), -1) << "the cruise reached before DVR\n" << PlanText();
        const ProfilePoint dvr{51.1625, 1.359167, -1.0, true};
        // Step by step to DVR's sequencing, then each second to the T/D.
        double turnNm = 0.0, groundSpeed = 0.0, lastNm = 0.0;
        int second = 0;
        for (int step = 0; step < 3600 * 60 && ToWaypoint() != std::string("(T/D)"); ++step) {
            const bool toDvr = ToWaypoint() == std::string("DVR");
            if (toDvr) {
                turnNm = Route().GetWayPoint(0)->GetTurnDistance() * kNauticalMilesPerMetre;
                groundSpeed = sim->Record(FmsInputs).Irs[0].GroundSpeed * kKnotsPerMetrePerSecond;
                lastNm = NmBetween(HereNow(), dvr);
            }
            Run(kDt);
            if (toDvr && ToWaypoint() != std::string("DVR")) {
                dvrNm = lastNm;
                dvrTurnNm = turnNm;
                dvrGroundSpeed = groundSpeed;
            }
            if (step % 60 != 0)
                continue;
            ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
            // Settled at the cruise level and speed after the acceleration at the top of climb.
            if (++second > 120) {
                highestCas = std::max(highestCas, CasKnots());
                widestFeet = std::max(widestFeet, std::fabs(AltitudeFeet() - 20000.0));
            }
            if (target.empty() && Route().GetWayPoint(0) != nullptr &&
                std::string(Route().GetWayPoint(0)->GetName()) == "SANDY") {
                ASSERT_NO_FATAL_FAILURE(TypedDirectTo("VESAN"));
            }
        }
        ASSERT_GT(dvrNm, 0.0) << "DVR sequenced";
        ASSERT_FALSE(target.empty()) << "SANDY sequenced";
    }));
    std::printf("%s: the cruise at FL200 at most %.1f kt (VMO %.0f), within %.0f ft of its level; DVR sequenced "
                "%.2f NM before it, where its turn starts %.2f NM out at %.0f kt ground speed\n",
                tableRow.flight.c_str(), highestCas, kVmoKnots, widestFeet, dvrNm, dvrTurnNm, dvrGroundSpeed);
    EXPECT_NEAR(highestCas, 330.0, 2.0) << "the highest cruise CAS";
    EXPECT_LT(highestCas, kVmoKnots - 15.0);
    EXPECT_LT(widestFeet, 100.0) << "the level held";
    EXPECT_NEAR(dvrNm, dvrTurnNm, 0.2) << "DVR sequenced where its turn starts";
    ExpectTheDirectToFlown();
}

} // namespace
