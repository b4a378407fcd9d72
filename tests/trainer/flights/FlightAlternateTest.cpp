// ENABLE ALTN as a pilot flies it, each a whole flight from the gate to the
// touchdown at the alternate through the panels: LFPO entered as the
// alternate on INIT A (with its company route chosen there for the cruise
// flight), then ENABLE ALTN after a go-around at LFPG from the missed
// approach's fix, or from a waypoint of the cruise; INSERT, the alternate's
// approach on ARRIVAL, the landing there. The F-PLN is held to the plan each
// step makes: the temporary plan is the plan INSERT makes, the FROM as it
// was, the revised waypoint, the alternate route, the alternate as the one
// destination and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "trainer/flights/AlternateFlight.h"

namespace {
using namespace flight;

struct FlightAlternate : AlternateFlight {
    FlightAlternate() : AlternateFlight("FlightAlternateTest") {}
};

// TOGA at 200 ft on 08R; the missed approach flown towards CTL as the
// go-around leaves it; above 3,000 ft LAT REV at CTL, ENABLE ALTN, INSERT:
// LFPG08R (the FROM), CTL, LFPO. The new destination in the go-around phase
// is the climb again: LFPO's ILS 24 on ARRIVAL, FL100 on PROG for the
// diversion and the FCU up to it. On in NAV through CTL, where the plan turns
// back towards LFPO 20 NM south of LFPG: the (T/D) and (LIM) on that leg are
// passed once the aircraft has turned round onto it, the descent from there,
// the approach phase at the (DECEL), LOC and G/S, the landing; no DIR TO, no
// approach phase activated by hand.
TEST_F(FlightAlternate, EnableAlternateAfterAGoAroundLandsAtTheAlternate)
{
    FlightCase c = EgllToLfpg08r();
    c.goAroundFeet = 200;
    c.missedApproachFeet = 4000;
    Name(c, "EnableAltnAfterAGoAroundAtLfpgToLfpoIls24", ", TOGA 08R, MA CTL, ENABLE ALTN LFPO ILS24");
    const RunwayData first = ReadRunway(c.destination, c.landingRunway);
    const RunwayData lfpo = ReadRunway("LFPO", "24");
    ASSERT_NE(first.latitude, 0.0);
    ASSERT_NE(lfpo.latitude, 0.0);
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
    ASSERT_NO_FATAL_FAILURE(AlternateOnInitA("LFPO"));
    // No company route chosen for it: the alternate part is the destination's copy, the airport and the end.
    EXPECT_EQ(AlternatePart(), (std::vector<std::string>{"LFPG08R", "LFPO", "-- END OF"}));
    std::vector<std::string> plan = PlanWaypoints();
    CollectAtOrBelowConstraints();
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
    Arrival a;
    ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(c, first, a));
    ASSERT_TRUE(a.wentAround) << "TOGA at " << c.goAroundFeet << " ft";
    trace << "gone around\n" << PlanText();
    ASSERT_NO_FATAL_FAILURE(FlyTheMissedApproachAndDivert(c, first, "CTL", {"LFPG08R", "CTL", "LFPO", "---"}));
    ASSERT_NO_FATAL_FAILURE(ArrivalAt("LFPO", "ILS24", ""));
    DumpPlan("ARRIVAL at LFPO");
    // CTL ahead, the approach after it (a (LIM) of the climb may come first).
    EXPECT_EQ(FplnAhead(), (std::vector<std::string>{"CTL", "CF24", "LFPO24", "---"}));
    // The diversion's cruise level on PROG, the FCU up to it and the managed climb.
    Page(kProg);
    Run(1.0);
    ASSERT_NO_FATAL_FAILURE(Enter("FL100", 1));
    Run(1.0);
    trace << Screen();
    ExpectTheNewCruiseLevel("entered on PROG for the diversion");
    ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(10000));
    PushFcuKnob(345 + 20, 90 + 20);
    // In NAV all the way: level at FL100 the cruise, CTL, the turn back onto
    // the leg to LFPO and the (T/D) on it passed abeam, then the descent.
    const auto nav = [&] { return Fma(sim->Record(FmaColumn3Captain[0])) == "NAV"; };
    bool navAll = true;
    ASSERT_TRUE(RunUntil(900.0, [&] {
        navAll = navAll && nav();
        return sim->Get(FmgsPhase) == 4;
    })) << "the cruise at FL100";
    Trace();
    DumpPlan("cruise at FL100");
    EXPECT_GT(Route().FindWayPointOfType(TOD_WAYPOINT), Route().FindWaypointByName("CTL"))
        << "the (T/D) on the leg back\n"
        << PlanText();
    ASSERT_TRUE(RunUntil(900.0, [&] {
        navAll = navAll && nav();
        return ToWaypoint() == std::string("(T/D)");
    })) << PlanText();
    ASSERT_EQ(toSeen.end()[-2], "CTL") << "the (T/D) after CTL";
    // Cleared down for the approach while the (T/D) is the TO, the ALT knob
    // pushed as it is passed: DES.
    ASSERT_NO_FATAL_FAILURE(SetFcuAltitude(c.approachFcuFeet));
    const double ctlPassed = time;
    // Where the aircraft passes the (T/D), along the leg from CTL and across it (NM).
    const auto east = [](const CWayPoint* w, double longitude) {
        return (longitude - w->GetLongitude()) * 60.0 * std::cos(TimesPiOver180(w->GetLatitude()));
    };
    const CWayPoint* from = Route().GetWayPoint(0);
    double legEast = 0.0, legNorth = 0.0, along = 0.0, across = 0.0;
    ASSERT_TRUE(RunUntil(600.0, [&] {
        navAll = navAll && nav();
        if (ToWaypoint() == std::string("(T/D)")) {
            const CWayPoint* tod = Route().GetWayPoint(1);
            legEast = east(from, tod->GetLongitude());
            legNorth = (tod->GetLatitude() - from->GetLatitude()) * 60.0;
            return false;
        }
        const double e = east(from, sim->Get(Longitude));
        const double n = (sim->Get(Latitude) - from->GetLatitude()) * 60.0;
        const double length = std::hypot(legEast, legNorth);
        along = (e * legEast + n * legNorth) / length - length;
        across = (e * legNorth - n * legEast) / length;
        return true;
    }));
    PushFcuKnob(345 + 20, 90 + 20);
    trace << "(T/D) passed " << time - ctlPassed << " s after CTL, " << along << " NM past it along the leg, " << across
          << " NM across\n";
    EXPECT_GT(time - ctlPassed, 30.0) << "the (T/D) passed with CTL";
    EXPECT_LT(std::fabs(along), 1.0) << "the (T/D) passed abeam";
    EXPECT_TRUE(navAll) << "NAV from the climb to the (T/D)";
    EXPECT_TRUE(RunUntil(30.0, [&] { return Fma(sim->Record(FmaColumn2Captain)) == "DES"; }))
        << Fma(sim->Record(FmaColumn2Captain));
    EXPECT_EQ(sim->Get(FmgsPhase), 5) << "the descent phase from the (T/D)";
    // After the go-around the flight management predicts no fuel or time
    // to the new destination: the T/C and T/D are the take-off's.
    fuelAndTimePredicted = false;
    ASSERT_NO_FATAL_FAILURE(LandAtTheAlternate(c, lfpo, plan, {"CTL", "CF24"}, Arrival::AfterTheGoAround(a)));
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 3, 4, 5, 6}))
        << "the go-around, the climb, the cruise at FL100, the descent and the approach";
    // From CTL on, the alternate's plan passed in order.
    const auto ctl = std::find(toSeen.rbegin(), toSeen.rend(), "CTL").base();
    EXPECT_EQ(std::vector<std::string>(ctl, toSeen.end()),
              (std::vector<std::string>{"(T/D)", "(LIM)", "(DECEL)", "CF24", "LFPO24", "---"}));
}

// ENABLE ALTN from a waypoint of the cruise: EGLL to LFPG at FL290, LFPO the
// alternate with its company route TSU1 (PON, TSU) chosen on INIT A at the
// gate. Once RATUK is the TO, LAT REV at it, ENABLE ALTN, INSERT: the FROM,
// RATUK, PON, TSU, LFPO; then LFPO's ILS 06 on ARRIVAL, the descent from
// FL290 and the landing there, held to the predictions made for LFPO.
TEST_F(FlightAlternate, EnableAlternateFromACruiseWaypointLandsAtTheAlternate)
{
    FlightCase c = EgllToLfpg08r();
    c.cruiseLevel = "FL290";
    c.cruiseFeet = 29000;
    c.star = "CTL1E";
    c.approach = "ILS26L";
    c.landingRunway = "26L";
    // The time 3.6 % short from the ENABLE ALTN on.
    c.flightTimeShare = 0.04;
    // +3.5 %: predicted at ENABLE ALTN, the last 700 kg of the flight; the
    // approach from TSU, flaps and gear out, burns 268 kg against 127 kg.
    c.efobShare = 0.04;
    Name(c, "EnableAltnAtRatukOverTsuToLfpoIls06", ", ENABLE ALTN at RATUK, LFPO ILS06", "TSU1");
    const RunwayData lfpo = ReadRunway("LFPO", "06");
    ASSERT_NE(lfpo.latitude, 0.0);
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
    ASSERT_NO_FATAL_FAILURE(AlternateOnInitA("LFPO"));
    ASSERT_NO_FATAL_FAILURE(AlternateRouteOnInitA("TSU1", {"LFPG26L", "PON", "TSU", "LFPO", "-- END OF"}));
    const std::vector<std::string> firstPlan = PlanWaypoints();
    CollectAtOrBelowConstraints();
    ASSERT_NO_FATAL_FAILURE(CruiseAndEnableAlternateAt("RATUK", {"PON", "TSU", "LFPO", "---"}));
    // Slot by slot: the route's waypoints are plain waypoints of the plan now.
    for (int slot = 1; slot < Route().GetDestinationSlot(); ++slot) {
        const std::string name = Route().GetWayPoint(slot)->GetName();
        if (name == "PON" || name == "TSU") {
            EXPECT_EQ(Route().GetWayPoint(slot)->GetType(), STANDARD_WAYPOINT) << name << "\n" << PlanText();
        }
    }
    ASSERT_NO_FATAL_FAILURE(ArrivalAt("LFPO", "ILS06", ""));
    DumpPlan("ARRIVAL at LFPO");
    EXPECT_EQ(FplnAhead(), (std::vector<std::string>{"RATUK", "PON", "TSU", "CF06", "LFPO06", "---"}));
    EXPECT_EQ(ToWaypoint(), std::string("RATUK")) << "the TO as it was";
    // What was flown of the first plan, then the alternate's.
    ASSERT_NO_FATAL_FAILURE(
        LandAtTheAlternate(c, lfpo, FlownBefore(firstPlan, "RATUK"), {"RATUK", "PON", "TSU", "CF06"}));
}

} // namespace
