// A DIR TO with the ident of a waypoint ahead typed into the scratchpad, each
// a whole flight through the panels to the touchdown: DIR, the ident on L1,
// L1 again; the aircraft goes direct to the plan's own waypoint and the ones
// before it leave the plan, as when the waypoint's line is chosen. In the
// climb before the route's first fix and past the SID (the T/C moves with
// the shorter climb, the T/D stays where it was against the descent's fixes),
// and in the cruise, once low down, where the managed speed stays below VMO
// through the turns and the level is held.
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
        if (!approachFix.empty() && approachFix == ToWaypoint())
            if (const double nm = NmBetween(HereNow(), approachFixAt); nm < approachFixNm) {
                approachFixNm = nm;
                approachFixFeet = AltitudeFeet();
            }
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
        // F-PLN, line by line: the T.P, then the waypoint (in the climb the
        // T/C may come before it), then what followed it.
        EXPECT_EQ(DataLine(0).substr(0, 4), "T.P ") << Screen();
        const int first = DataLine(1).rfind("T/C ", 0) == 0 ? 2 : 1;
        EXPECT_EQ(DataLine(first).substr(0, name.size() + 1), name + " ") << Screen();
        TakePicture("F-PLN after the DIR TO " + name);
        EXPECT_EQ(ToWaypoint(), first == 2 ? "T/C" : name);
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
    // ---- A DIR TO in the climb ------------------------------------------------

    // The plan's lines after the FROM to the destination, the predicted points
    // among them but the T/C and the climb's (LIM), which a DIR TO in the
    // climb moves with the climb.
    std::vector<std::string> LinesPastTheClimb()
    {
        std::vector<std::string> names;
        CRouteManager& route = Route();
        for (int slot = 1; slot < route.WayPointCount(); ++slot)
            if (CWayPoint* w = route.GetWayPoint(slot)) {
                if (w->GetType() != TOC_WAYPOINT && w->GetType() != CLB_ACCELL_WAYPOINT)
                    names.emplace_back(w->GetName());
                if (w == route.GetDestinationWaypoint())
                    break;
            }
        return names;
    }
    static std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& name)
    {
        return {std::find(lines.begin(), lines.end(), name), lines.end()};
    }
    // A predicted point as the plan places it: the fix after it and how far
    // before that fix it lies.
    struct PlacedPoint {
        std::string fix;
        double beforeFixNm = -1.0;
    };
    PlacedPoint Placed(int slot)
    {
        CRouteManager& route = Route();
        const CWayPoint* point = slot > 0 ? route.GetWayPoint(slot) : nullptr;
        for (int s = slot + 1; point != nullptr && s < route.WayPointCount(); ++s)
            if (CWayPoint* w = route.GetWayPoint(s); w != nullptr && !w->IsPredictedPoint())
                return {w->GetName(),
                        (w->GetCumulativeDistance() - point->GetCumulativeDistance()) * kNauticalMilesPerMetre};
        return {};
    }
    // Once the climb passes `feet`: DIR TO `name` typed, and the F-PLN
    // before and after it compared. From `name` on the plan stands as
    // before, the T/C moves with the shorter climb and stays ahead, and the
    // T/D stays where it was against the fixes of the descent: the way from
    // it to the runway has not changed.
    PlacedPoint topOfClimbBefore, topOfClimbAfter, topOfDescentBefore, topOfDescentAfter;
    void DirectToInTheClimb(const std::string& name, double feet)
    {
        inClimbFeet = feet;
        inClimb = [this, name] {
            const double at = AltitudeFeet();
            const std::vector<std::string> before = LinesPastTheClimb();
            topOfClimbBefore = Placed(Route().GetTopOfClimbSlot());
            topOfDescentBefore = Placed(Route().GetTopOfDescentSlot());
            ASSERT_FALSE(topOfClimbBefore.fix.empty()) << "a T/C ahead\n" << PlanText();
            ASSERT_FALSE(topOfDescentBefore.fix.empty()) << "a T/D ahead\n" << PlanText();
            ASSERT_NO_FATAL_FAILURE(TypedDirectTo(name));
            EXPECT_EQ(sim->Get(FmgsPhase), 3) << "in the climb";
            // The descent's (LIM) is put back a few seconds after the change.
            EXPECT_TRUE(RunUntil(30.0, [&] { return Route().FindWayPointOfType(DES_DECCEL_WAYPOINT) > 0; }))
                << PlanText();
            EXPECT_EQ(From(LinesPastTheClimb(), name), From(before, name)) << PlanText();
            topOfClimbAfter = Placed(Route().GetTopOfClimbSlot());
            topOfDescentAfter = Placed(Route().GetTopOfDescentSlot());
            EXPECT_GT(Route().GetTopOfClimbSlot(), 0) << "the T/C ahead\n" << PlanText();
            EXPECT_LT(Route().GetTopOfClimbSlot(), Route().GetTopOfDescentSlot()) << PlanText();
            EXPECT_EQ(topOfDescentAfter.fix, topOfDescentBefore.fix) << PlanText();
            EXPECT_NEAR(topOfDescentAfter.beforeFixNm, topOfDescentBefore.beforeFixNm, 1.0)
                << "NM before " << topOfDescentBefore.fix << "\n"
                << PlanText();
            std::printf("%s: DIR TO %s at %.0f ft: T/C %.1f NM before %s, then %.1f NM before %s; T/D %.1f NM before "
                        "%s, then %.1f NM before %s\n",
                        tableRow.flight.c_str(), name.c_str(), at, topOfClimbBefore.beforeFixNm,
                        topOfClimbBefore.fix.c_str(), topOfClimbAfter.beforeFixNm, topOfClimbAfter.fix.c_str(),
                        topOfDescentBefore.beforeFixNm, topOfDescentBefore.fix.c_str(), topOfDescentAfter.beforeFixNm,
                        topOfDescentAfter.fix.c_str());
        };
    }
    // The approach's fix with an AT constraint: how high it was passed,
    // nearest to it while it was the TO.
    std::string approachFix;
    ProfilePoint approachFixAt;
    double approachFixNm = 1e9, approachFixFeet = 0.0, approachFixLimit = 0.0;
    void WatchTheApproachFix(const std::string& name)
    {
        approachFix = name;
        const CWayPoint* w = Route().GetWayPoint(Route().FindWaypointByName(name.c_str()));
        ASSERT_NE(w, nullptr) << name << "\n" << PlanText();
        ASSERT_EQ(w->GetAltConstraintType(), CSTR_AT) << name;
        approachFixAt = ProfilePoint{w->GetLatitude(), w->GetLongitude(), -1.0, true};
        approachFixLimit = w->GetAltWindow() / kMetresPerFoot;
    }
    static bool IsPredictedPointName(const std::string& name) { return name.rfind("(", 0) == 0 || name == "T/C"; }
    // Flown to it: sequenced once, passed close by; none of the waypoints left
    // out the TO after it.
    void ExpectTheDirectToFlown()
    {
        // A point the predictions put in on the way (the climb's (LIM) on the
        // leg from the T.P) is the TO for a while: the waypoint is the TO
        // again after it, not sequenced twice.
        std::vector<std::string> sequenced;
        for (const std::string& name : toSeen)
            if (!IsPredictedPointName(name) && (sequenced.empty() || sequenced.back() != name))
                sequenced.push_back(name);
        EXPECT_EQ(std::count(sequenced.begin(), sequenced.end(), target), 1) << target;
        for (const std::string& name : skippedByDirectTo)
            EXPECT_EQ(std::find(toSeen.begin() + static_cast<long>(seenAtDirectTo), toSeen.end(), name), toSeen.end())
                << name << " left out";
        EXPECT_LT(nearestNm, 2.0) << target << " passed";
        std::printf("%s: DIR TO %s, passed %.2f NM from it\n", tableRow.flight.c_str(), target.c_str(), nearestNm);
    }
    // The approach's fix passed close by, at its altitude or, where the FCU
    // altitude cleared for the approach is above it, at that altitude.
    void ExpectTheApproachFixMet(const FlightCase& c)
    {
        const double floor = std::max(approachFixLimit, static_cast<double>(c.approachFcuFeet));
        std::printf("%s: %s passed %.2f NM off at %.0f ft, AT %.0f ft, FCU %d ft\n", tableRow.flight.c_str(),
                    approachFix.c_str(), approachFixNm, approachFixFeet, approachFixLimit, c.approachFcuFeet);
        EXPECT_LT(approachFixNm, 1.0) << approachFix;
        EXPECT_NEAR(approachFixFeet, floor, 100.0) << approachFix << " AT " << approachFixLimit << " ft";
    }
    // The whole flight with the DIR TO `name` in the climb past `feet`, the
    // approach's `fix` watched.
    void FlyWithADirectToInTheClimb(const FlightCase& c, const std::string& name, double feet, const std::string& fix)
    {
        DirectToInTheClimb(name, feet);
        ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(c, [&] { ASSERT_NO_FATAL_FAILURE(WatchTheApproachFix(fix)); }));
        ExpectTheDirectToFlown();
        ExpectTheApproachFixMet(c);
    }
};

// LFPG to LSZH on the company route (BSN UQ220 KOTUN UL613 RIPUS N850
// GERSA) from 27R on BSN1B at FL310 to the ILS 28: passing 2,000 ft in the
// climb, DIR TO KOTUN typed; CLM and BSN are left out, the climb runs on
// the straight leg to KOTUN and the T/C comes past it.
TEST_F(FlightTypedDirectTo, InTheClimbBeforeTheRoutesFirstFixToTouchdown)
{
    FlightCase c = FlightFixture::LfpgToLszhFrom27rToIls28();
    // From the DIR TO on: +12.3 %, the fuel model's. The SID's legs are
    // predicted at the take-off flow, the straight climb from the T.P at the
    // climb flow, 65 % of it; the aircraft burns near the former: the climb
    // from the T.P 572 kg predicted, 892 flown.
    c.efobShare = 0.13;
    tableRow.flight = "DirToKotunTypedInTheClimbLfpgLszh";
    tableRow.route = "LFPG-LSZH co. route";
    tableRow.procedures = "27R BSN1B, GERS1A ILS28, DIR TO KOTUN typed at 2,000 ft in the climb";
    ASSERT_NO_FATAL_FAILURE(FlyWithADirectToInTheClimb(c, "KOTUN", 2000.0, "CF28"));
    EXPECT_EQ(skippedByDirectTo, (std::vector<std::string>{"CLM", "BSN"}));
}

// EGLL to LFPG on the company route (DVR R803 SANDY UL613 NURMO) from 27R
// on DVR1F at FL290 to the ILS 09L on KOPO1W: passing 3,000 ft in the climb,
// DIR TO SANDY typed, the rest of the SID and DVR left out.
TEST_F(FlightTypedDirectTo, InTheClimbPastTheSidToTouchdown)
{
    FlightCase c = FlightFixture::EgllToLfpgOnTheCompanyRoute("27R", "DVR1F", "KOPO1W", "09L", "FL290", 29000);
    // From the DIR TO on: +18.2 %, the fuel model's, as above (the climb from
    // the T.P at the climb flow), and the approach's (173 / 418 kg).
    c.efobShare = 0.19;
    // NURMO's FL150 with its turn: passed 104 ft high, the aircraft at idle
    // coming down less steeply in the turn than its path.
    c.atOrBelowMarginFeet = 150.0;
    tableRow.flight = "DirToSandyTypedInTheClimbEgllLfpg";
    tableRow.route = "EGLL-LFPG co. route";
    tableRow.procedures = "27R DVR1F, KOPO1W ILS09L, DIR TO SANDY typed at 3,000 ft in the climb";
    ASSERT_NO_FATAL_FAILURE(FlyWithADirectToInTheClimb(c, "SANDY", 3000.0, "CF09L"));
}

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
