// The pilot's steps of the ENABLE ALTN flights: the alternate and its
// company route on INIT A, the F-PLN read as the pilot reads it, ENABLE ALTN
// and INSERT at a waypoint, the missed approach flown to its fix, the
// landing at the alternate.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "trainer/FlightFixture.h"

namespace flight {

struct AlternateFlight : FlightFixture {
    explicit AlternateFlight(std::string name) : FlightFixture(std::move(name)) {}

    // The flight table's route: the first destination, then the alternate and its company route (if any).
    void Name(const FlightCase& c, const std::string& flight, const std::string& procedures,
              const std::string& alternateRoute = "")
    {
        NameTheFlight(c, flight, procedures);
        tableRow.route =
            c.origin + "-" + c.destination + ">LFPO" + (alternateRoute.empty() ? "" : " " + alternateRoute);
    }
    // INIT A's ALTN line (R2): ALTERNATES puts the airport behind the end of
    // the plan; RETURN to INIT A, which shows it.
    void AlternateOnInitA(const std::string& airport)
    {
        Page(kInit);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(Enter(airport, 8));
        Run(1.0);
        trace << Screen();
        ASSERT_NE(Screen().find("LFPG/" + airport), std::string::npos) << Screen();
        Lsk(6);
        Run(1.0);
        ASSERT_NE(DataLine(1).find(airport), std::string::npos) << Screen();
        ASSERT_GT(Route().GetAlternateSlot(), 0) << PlanText();
    }
    // ALTN ROUTE (L2) on INIT A: the company routes from the destination to
    // the alternate; the arrows to `route`, INSERT (R6). Then as with a typed name.
    void AlternateRouteOnInitA(const std::string& route, const std::vector<std::string>& section)
    {
        Page(kInit);
        Run(1.0);
        ASSERT_EQ(DataLine(1).substr(0, 6), "------") << Screen();
        Lsk(2);
        Run(1.0);
        trace << Screen();
        ASSERT_NE(Screen().find("LFPG / LFPO"), std::string::npos) << Screen();
        for (int i = 0; i < 5 && DataLine(0).rfind(route, 0) != 0; ++i) {
            Slew(2); // NEXT PAGE
            Run(0.5);
        }
        ASSERT_EQ(DataLine(0).substr(0, route.size()), route) << Screen();
        TakePicture("ALTN RTE");
        Lsk(12);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(ExpectTheAlternateRoute(route, section));
    }
    // The route's name typed on INIT A's ALTN ROUTE (L2).
    void AlternateRouteTypedOnInitA(const std::string& route, const std::vector<std::string>& section)
    {
        Page(kInit);
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(Enter(route, 2));
        Run(1.0);
        ASSERT_NO_FATAL_FAILURE(ExpectTheAlternateRoute(route, section));
    }
    // ALTERNATES, shown, has put the route into the plan and shows it;
    // RETURN to INIT A, which shows it too. The plan's alternate part reads
    // `section`, the route's waypoints of the alternate plan between the
    // destination's copy and the airport.
    void ExpectTheAlternateRoute(const std::string& route, const std::vector<std::string>& section)
    {
        trace << Screen();
        ASSERT_EQ(DataLine(0).substr(0, route.size()), route) << "ALTERNATES\n" << Screen();
        Lsk(6);
        Run(1.0);
        ASSERT_EQ(DataLine(1).substr(0, route.size()), route) << "INIT A\n" << Screen();
        TakePicture("ALTN ROUTE");
        EXPECT_EQ(AlternatePart(), section) << PlanText();
        const int first = Route().GetEndOfRouteSlot() + 2;
        for (int slot = first; slot < first + static_cast<int>(section.size()) - 3; ++slot)
            EXPECT_EQ(Route().GetWayPoint(slot)->GetType(), ALTN_ROUTE_WAYPOINT) << slot;
    }
    // The take-off and the climb to the cruise level; once `at` is the TO
    // waypoint in the cruise, ENABLE ALTN there: the plan becomes the FROM,
    // `at`, then `diverted` (the alternate route, the alternate, the end).
    void CruiseAndEnableAlternateAt(const std::string& at, const std::vector<std::string>& diverted)
    {
        ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
        ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
        ASSERT_TRUE(RunUntil(1800.0, [&] { return ToWaypoint() == at; })) << "TO " << at;
        std::vector<std::string> expected{Route().GetWayPoint(0)->GetName(), at};
        expected.insert(expected.end(), diverted.begin(), diverted.end());
        ASSERT_NO_FATAL_FAILURE(EnableAlternateAt(at, expected));
    }
    // The waypoints of the first plan flown before the diversion at `divertedAt`.
    static std::vector<std::string> FlownBefore(const std::vector<std::string>& firstPlan,
                                                const std::string& divertedAt)
    {
        return {firstPlan.begin(), std::find(firstPlan.begin(), firstPlan.end(), divertedAt)};
    }
    // The plan's alternate part, slot by slot: the destination's copy, the route, the airport, the end.
    std::vector<std::string> AlternatePart()
    {
        std::vector<std::string> names;
        for (int slot = Route().GetEndOfRouteSlot() + 1; slot > 0 && slot < Route().WayPointCount(); ++slot)
            names.emplace_back(Route().GetWayPoint(slot)->GetName());
        return names;
    }
    // The F-PLN from its top, the waypoints its lines name after the FROM
    // (the end as "---"), without the points the predictions place and the
    // blank lines; scrolled on until the end of the plan shows.
    std::vector<std::string> FplnAhead()
    {
        std::vector<std::string> names = FplnWaypoints();
        if (!names.empty())
            names.erase(names.begin());
        return names;
    }
    // The same with the FROM's line first; read again until two readings
    // agree, as the predictions may place a point while the pages are turned.
    std::vector<std::string> FplnWaypoints()
    {
        std::vector<std::string> last = FplnReading();
        for (int reading = 0; reading < 3; ++reading) {
            std::vector<std::string> names = FplnReading();
            if (names == last)
                break;
            last = std::move(names);
        }
        return last;
    }
    std::vector<std::string> FplnReading()
    {
        Page(kDir);
        Run(0.5);
        Page(kFPlan);
        Run(1.0);
        std::vector<std::string> names;
        for (int page = 0; page < 8; ++page) {
            for (int row = page == 0 ? 0 : 4; row < 5; ++row) {
                const std::string line = DataLine(row);
                if (line.rfind("---- END OF F-PLN", 0) == 0)
                    names.emplace_back("---");
                else if (line.rfind("---F-PLN DISC", 0) == 0)
                    names.emplace_back("-/-");
                else if ((page == 0 && row == 0) || (line[0] != '(' && line[0] != ' ' && line.rfind("T/C", 0) != 0))
                    names.push_back(line.substr(0, line.find(' ')));
            }
            trace << Screen();
            if (!names.empty() && names.back() == "---")
                break;
            Slew(1);
            Run(0.5);
        }
        return names;
    }
    // LAT REV at `at` (on the F-PLN's first four lines), ENABLE ALTN (L4):
    // the temporary plan reads `expected`; INSERT; the plan and the F-PLN
    // read it too, the alternate the destination. The plan before it is `before`.
    void EnableAlternateAt(const std::string& at, const std::vector<std::string>& expected)
    {
        const std::vector<std::string> before = FplnWaypoints();
        trace << "before ENABLE ALTN:" << ::testing::PrintToString(before) << "\n";
        // The first destination is ahead now; none of it after the FROM once diverted.
        const std::string destination = Route().GetDestinationWaypoint()->GetName();
        EXPECT_NE(std::find(before.begin(), before.end(), destination), before.end()) << destination;
        EXPECT_EQ(std::find(expected.begin() + 1, expected.end(), destination), expected.end()) << destination;
        ASSERT_NO_FATAL_FAILURE(LatRevAt(at));
        ASSERT_NE(DataLine(3).find("{ALTN"), std::string::npos) << Screen();
        Lsk(4);
        Run(1.0);
        trace << Screen() << PlanText();
        ASSERT_NE(Screen().find("TEMPY"), std::string::npos) << Screen();
        const std::vector<std::string> tempy = FplnWaypoints();
        EXPECT_EQ(tempy, expected) << "the temporary plan";
        TakePicture("ENABLE ALTN");
        Page(kFPlan);
        Run(1.0);
        ASSERT_EQ(DataLine(5), "<-ERASE          INSERT*") << Screen();
        Lsk(12);
        Run(2.0);
        trace << Screen() << PlanText();
        ASSERT_EQ(std::string(dlg->GetAircraftModel().GetDualFmc()->GetActiveData().DestinationIcao), "LFPO");
        EXPECT_EQ(FplnWaypoints(), expected) << "the plan inserted";
        EXPECT_EQ(Route().GetAlternateSlot(), -1) << PlanText();
        EXPECT_STREQ(Route().GetDestinationWaypoint()->GetName(), "LFPO");
        DumpPlan("ENABLE ALTN inserted");
    }
    // The missed approach flown after TOGA as FlyTheGoAround flies it (the
    // FCU to its altitude, the gear, NAV, the levers to CL, the flaps up as
    // the speed builds); once 3,000 ft above the runway, ENABLE ALTN at the
    // missed approach's fix `fix`, which makes the plan `diverted`. The
    // climb phase follows the new destination.
    void FlyTheMissedApproachAndDivert(const FlightCase& c, const RunwayData& runway, const std::string& fix,
                                       const std::vector<std::string>& diverted)
    {
        Run(3.0);
        Trace();
        ExpectTheNewCruiseLevel("set back by the go-around");
        EXPECT_EQ(sim->Get(FmgsPhase), 7) << "the go-around phase";
        TakePicture("go-around");
        ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(c.missedApproachFeet));
        ASSERT_TRUE(Press(1062)); // flaps 3
        ASSERT_EQ(ToWaypoint(), fix) << PlanText();
        bool gearUp = false, nav = false, climbLevers = false, enabled = false;
        int flaps = 3;
        for (int second = 0; second < 900; ++second) {
            const double height = AltitudeFeet() - runway.elevation;
            ASSERT_EQ(sim->Get(AutopilotEngaged1), 1) << "second " << second;
            if (!gearUp && height > 100.0 && sim->Get(VerticalVelocity) < 0.0) {
                ASSERT_TRUE(Press(1070));
                gearUp = true;
            }
            if (!nav && height > 400.0) {
                PushFcuKnob(145 + 20, 100 + 20);
                nav = true;
            }
            if (!climbLevers && height > 1500.0) {
                ASSERT_TRUE(Press(1068));
                climbLevers = true;
            }
            // The flaps up as the speed builds: 1 past F, up past S; in the
            // climb phase again the managed speed holds S in CONF 1.
            if (flaps == 3 && CasKnots() > 165.0) {
                ASSERT_TRUE(Press(1060));
                flaps = 1;
            } else if (flaps == 1 && (CasKnots() > 185.0 || (sim->Get(FmgsPhase) == 3 && CasKnots() > 150.0))) {
                ASSERT_TRUE(Press(1059));
                flaps = 0;
            }
            if (!enabled && height > 3000.0) {
                trace << "ENABLE ALTN at " << height << " ft\n";
                ASSERT_NO_FATAL_FAILURE(EnableAlternateAt(fix, diverted));
                enabled = true;
            }
            if (enabled && flaps == 0 && sim->Get(FmgsPhase) == 3)
                break;
            Run(1.0);
        }
        ASSERT_TRUE(enabled);
        ASSERT_EQ(sim->Get(FmgsPhase), 3) << "the climb phase with the new destination, clean";
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "NAV");
        // The fix ahead (a (LIM) of the climb may come first).
        EXPECT_EQ(FplnAhead().front(), fix);
        Trace();
    }
    // From the diversion's level (held to the prediction made there) or from
    // the descent begun down to LFPO's runway as every flight lands; what
    // every flight must show, the first plan's waypoints up to the diversion
    // and then `diverted` sequenced in order.
    void LandAtTheAlternate(const FlightCase& c, const RunwayData& lfpo, std::vector<std::string> plan,
                            const std::vector<std::string>& diverted, Arrival a = Arrival{})
    {
        FlightCase toLfpo = c;
        toLfpo.goAroundFeet = 0;
        toLfpo.destination = "LFPO";
        toLfpo.approach = "ILS" + diverted.back().substr(2);
        toLfpo.landingRunway = diverted.back().substr(2);
        toLfpo.star.clear();
        plan.insert(plan.end(), diverted.begin(), diverted.end());
        tableRow.plan = plan;
        atOrBelow.clear();
        if (fuelAndTimePredicted) {
            HoldToThePredictionNow("ENABLE ALTN, in cruise");
            ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(toLfpo, lfpo, a));
        } else {
            ASSERT_NO_FATAL_FAILURE(ApproachAndLand(toLfpo, lfpo, a, "", diverted.back()));
        }
        RecordTheTouchdown(lfpo);
        const double along = tableRow.along, across = tableRow.across;
        Run(10.0);
        Trace();
        ExpectWhatEveryFlightShows(toLfpo, lfpo, a, plan, along, across);
    }
};

// EGLL to LFPG on the company route from 27L on DVR1F at FL270, KOPO1W to
// the ILS 08R; 30 % of full tanks.
inline FlightFixture::FlightCase EgllToLfpg08r()
{
    return FlightFixture::EgllToLfpgOnTheCompanyRoute("27L", "DVR1F", "KOPO1W", "08R", "FL270", 27000);
}

} // namespace flight
