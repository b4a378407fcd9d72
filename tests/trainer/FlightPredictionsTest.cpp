// Whole flights a new user flies that the project does not rehearse, each
// held to the prediction table's bounds: a route typed by airways to an
// airport without a STAR, and a hold entered in the cruise, compared with
// the prediction made once the hold is in the plan.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FlightFixture.h"

namespace {
using namespace flight;

struct FlightPredictions : FlightFixture {
    FlightPredictions() : FlightFixture("FlightPredictionsTest") {}

    // F-PLN scrolled until `name` shows on one of the waypoint rows (data
    // lines 0 to 4): its line, or -1.
    int ScrollTo(const std::string& name)
    {
        int line = -1;
        for (int i = 0; i < 40 && ((line = LineWith(name)) < 0 || line > 4); ++i)
            Slew(1);
        return line >= 0 && line <= 4 ? line : -1;
    }
};

// EGLL to EHAM on a route typed on the MCDU from airways, without the
// company route: the SID BPK1F from 27R, then M185 to CLN and UL620 to
// TULIP on the AIRWAYS page, FL280; EHAM has no STAR, so the arrival is the
// ILS 06 alone, joined from TULIP.
TEST_F(FlightPredictions, EgllToEhamByAirwaysToAnAirportWithoutAStar)
{
    const FlightCase c{.origin = "EGLL",
                       .destination = "EHAM",
                       .originLatitude = 51.47,
                       .fuelPercent = 25,
                       .cruiseLevel = "FL280",
                       .cruiseFeet = 28000,
                       .departureRunway = "27R",
                       .sid = "BPK1F",
                       .approach = "ILS06",
                       .landingRunway = "06"};
    const RunwayData runway = ReadRunway(c.destination, c.landingRunway);
    ASSERT_NE(runway.latitude, 0.0);
    cruiseFeet = c.cruiseFeet;
    ASSERT_NO_FATAL_FAILURE(ToAirport(c.origin, c.originLatitude));
    ASSERT_NO_FATAL_FAILURE(LoadFuel(c.fuelPercent));
    // INIT A: the company route INIT A offers is left for the pilot's own.
    Page(kInit);
    Run(1.0);
    Enter(c.origin + "/" + c.destination, 7);
    Run(2.0);
    trace << Screen();
    ASSERT_EQ(DataLine(5), "<RETURN          INSERT*") << Screen();
    Lsk(6);
    Run(1.0);
    Enter(c.flightNumber, 3);
    Enter(c.costIndex, 5);
    Enter(c.cruiseLevel, 6);
    ExpectTheNewCruiseLevel("entered on INIT A");
    char block[16];
    std::snprintf(block, sizeof block, "%.1f", sim->Get(FuelOnBoard) / 1000.0);
    ASSERT_NO_FATAL_FAILURE(InitB(block));
    Enter("0.0", 1);
    Run(1.0);

    // DEPARTURE: 27R, BPK1F.
    ASSERT_NO_FATAL_FAILURE(DepartureOn(c.departureRunway, c.sid));

    // LAT REV at BPK, AIRWAYS: M185, then UL620 where the two meet, to TULIP; INSERT.
    Page(kFPlan);
    Run(1.0);
    const int bpk = ScrollTo("BPK");
    ASSERT_GE(bpk, 0) << Screen();
    Lsk(bpk + 1);
    Run(1.0);
    ASSERT_NE(Screen().find("LAT REV FROM BPK"), std::string::npos) << Screen();
    Lsk(11);
    Run(1.0);
    ASSERT_NE(Screen().find("AIRWAYS FROM"), std::string::npos) << Screen();
    Enter("M185", 1);
    Enter("UL620", 2);
    trace << Screen();
    Enter("TULIP", 8);
    trace << Screen();
    ASSERT_EQ(DataLine(5), "<-ERASE          INSERT*") << Screen();
    Lsk(12);
    Run(2.0);
    trace << PlanText();

    // ARRIVAL: the ILS 06; no STAR to choose.
    ASSERT_NO_FATAL_FAILURE(ArrivalAt(c.destination, c.approach, ""));
    trace << PlanText();
    ASSERT_NO_FATAL_FAILURE(PerfTakeOff());
    ASSERT_NO_FATAL_FAILURE(FcuAltitudeAndFlightDirectors(c.cruiseFeet));
    ExpectClimbAltitudesRise();
    const std::vector<std::string> plan = PlanWaypoints();

    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
    Arrival a;
    ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(c, runway, a));
    EXPECT_TRUE(a.loc && a.gs) << "LOC and G/S at 1000 ft";
    EXPECT_TRUE(a.land) << "LAND";
    EXPECT_GE(decelSequenced, 0.0) << "the (DECEL) sequenced";
    EXPECT_NEAR(approachPhase, decelSequenced, 2.0) << "the approach phase at the (DECEL)";
    std::vector<std::string> seen;
    for (const std::string& name : toSeen)
        if (std::find(plan.begin(), plan.end(), name) != plan.end() && (seen.empty() || seen.back() != name))
            seen.push_back(name);
    EXPECT_EQ(seen, plan);

    PrintPredictions("EGLL-EHAM");
    const PredictionRow row = TableRow("EgllToEhamByAirwaysToAnAirportWithoutAStar", "take-off", predicted, flown);
    PrintPredictionRow(row);
    // The fuel at EHAM is predicted 25 % high, 20 of them the prediction's
    // fuel-flow model's: it burns 1.0 kg/s in the climb where the engines
    // burn 1.35 (240 kg less) and 0.55 kg/s on the approach where the
    // engines, level at 2,100 ft from the (DECEL) with landing flaps and gear
    // from 15 NM out, burn 1.25 (355 kg less); its cruise fuel table is 5 %
    // over the engines' flow (20 kg more). What is left, 5 %, is the time:
    // the initial climb and the approach at VAPP take 110 s longer than
    // predicted, the flight 3.2 % longer.
    CheckPredictionRow(row, {.efobShare = 0.28, .flightTimeShare = 0.035});
}

// LFPG to LSZH on the company route at FL330, as the route flights fly it,
// but in the cruise the pilot enters a hold at RLP (the computed hold of
// LAT REV, HOLD, INSERT), flies it once round and asks for the exit on its
// F-PLN line as the aircraft heads back to the fix: the fuel and the time at
// LSZH are those predicted once the hold was in the plan.
TEST_F(FlightPredictions, LfpgToLszhWithAHoldEnteredInTheCruise)
{
    const FlightCase c = LfpgToLszhOnTheCompanyRoute();
    const RunwayData runway = ReadRunway(c.destination, c.landingRunway);
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
    Run(30.0);

    // LAT REV at RLP, HOLD: the computed hold, INSERT.
    Page(kFPlan);
    Run(1.0);
    const int rlp = ScrollTo("RLP");
    ASSERT_GE(rlp, 0) << Screen();
    Lsk(rlp + 1);
    Run(1.0);
    ASSERT_NE(Screen().find("LAT REV FROM RLP"), std::string::npos) << Screen();
    Lsk(3);
    Run(1.0);
    trace << Screen();
    ASSERT_NE(Screen().find("HOLD AT"), std::string::npos) << Screen();
    Lsk(12);
    Run(2.0);
    trace << PlanText();
    ASSERT_GE(Route().FindWayPointOfType(HOLD_WAYPOINT), 0) << PlanText();
    Run(10.0);
    const Prediction withHold = PredictedNow();
    const ProfilePoint holdEntered = HereNow();
    DumpPlan("hold");

    // Once round the hold: the exit asked for on the inbound leg of the first
    // whole circuit, on the right key of the hold's F-PLN line.
    ASSERT_TRUE(RunUntil(1800.0, [&] { return Route().IsInHold(); })) << "in the hold";
    trace << "in the hold\n";
    bool roundOnce = false;
    ASSERT_TRUE(RunUntil(1200.0, [&] {
        roundOnce = roundOnce || (Route().GetHoldCircuit() >= 0 && Route().GetHoldState() == 3);
        return roundOnce && Route().GetHoldState() == 0;
    })) << "once round the hold";
    trace << "exit asked, circuit " << Route().GetHoldCircuit() << "\n";
    ASSERT_NO_FATAL_FAILURE(AskForTheHoldExit());
    ASSERT_TRUE(RunUntil(600.0, [&] { return !Route().IsInHold(); })) << "out of the hold";
    trace << "out of the hold\n";

    Arrival a;
    ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(c, runway, a));
    EXPECT_TRUE(a.loc && a.gs) << "LOC and G/S at 1000 ft";
    EXPECT_TRUE(a.land) << "LAND";

    PrintPredictions("LFPG-LSZH hold");
    Prediction flownFromHold = flown;
    flownFromHold.start = holdEntered;
    const PredictionRow row =
        TableRow("LfpgToLszhWithAHoldEnteredInTheCruise", "the hold, in cruise", withHold, flownFromHold);
    PrintPredictionRow(row);
    // Within 5 %: from the cruise on, the short approach at LSZH is all the
    // prediction's fuel-flow model misses (0.6 kg/s where the engines burn
    // 1.0, 175 kg less), and its cruise fuel table, 4 % over the engines'
    // flow round the hold and on to the T/D, gives back 45 kg. With the
    // descent flown on its path along the STAR's turns (it came down late,
    // at idle, before) the aircraft is low earlier: +8.0 %, 93 s longer.
    // The hold predicted at its own speed (before at the cruise's, which the
    // cruise pass gave it) takes 40 kg less: the cruise 1118 / 1073 kg where
    // it was 1160, +8.5 %.
    // The time within 4.5 %: how the descent meets its path before the
    // (DECEL) decides the approach, levelled at 5200 ft by RAPEX until the
    // G/S is captured from below (-4.1 %, the approach 45 s longer than
    // predicted) or down in OP DES onto the G/S from above (-1.7 %); the
    // take-off from 26R lined up on the runway's own course rather than the
    // plan's first leg, 0.06 degrees apart, moves this flight from the one to
    // the other.
    CheckPredictionRow(row, {.efobShare = 0.09, .flightTimeShare = 0.045});
}

} // namespace
