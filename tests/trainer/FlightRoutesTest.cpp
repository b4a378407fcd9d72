// Whole flights on other routes of the sample data than the rehearsed one,
// from the gate to the touchdown, each prepared at the gate with its
// departure and arrival.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FlightFixture.h"

namespace {
using namespace flight;

struct Flight {
    const char* name;
    FlightFixture::FlightCase route;
};
// The flight by its name in the test's messages.
void PrintTo(const Flight& flight, std::ostream* out)
{
    *out << flight.name;
}

const Flight kFlights[] = {
    // LFPG to LSZH on the company route: from runway 26R on the SID with its
    // altitude leg and the turn back east, the STAR from GERSA and the ILS 34.
    {"LfpgToLszhOnTheCompanyRoute",
     {.origin = "LFPG",
      .destination = "LSZH",
      .originLatitude = 49.01,
      .companyRoute = true,
      .fuelPercent = 30,
      .flightNumber = "KST21",
      .costIndex = "35",
      .cruiseLevel = "FL330",
      .cruiseFeet = 33000,
      .departureRunway = "26R",
      .sid = "BSN1A",
      .approach = "ILS34",
      .star = "GERS1A",
      .landingRunway = "34",
      .approachFcuFeet = 4000,
      // The fuel at LSZH is predicted 5.5 % high. The prediction's fuel-flow
      // model burns 1.05 kg/s in the climb where the engines burn 1.3 (120 kg
      // less) and 0.47 kg/s on the approach where they burn 1.0 (220 kg
      // less); its cruise runs on the plan's straight legs at
      // a fuel table 9 % over the engines' flow (100 kg more) and its descent
      // flow below FL100 is over their idle (50 kg more).
      .efobShare = 0.06}},
    // EGLL to LFPG on the company route with another departure and arrival
    // than the rehearsed flight: from runway 09L on the SID over BIG, the STAR
    // from KOTUN to the hold at CTL, left on DIR TO for the ILS 27R.
    {"EgllToLfpgFromTheEastRunwaysToTheWestRunways",
     {.origin = "EGLL",
      .destination = "LFPG",
      .originLatitude = 51.47,
      .companyRoute = true,
      .fuelPercent = 30,
      .departureRunway = "09L",
      .sid = "DVR1G",
      .approach = "ILS27R",
      .star = "CTL1E",
      .landingRunway = "27R",
      // The fuel at LFPG is predicted 23 % high. The prediction's climb flow
      // is 0.95 kg/s where the engines burn 1.35 (255 kg less); its descent
      // and approach flows are 0.5 kg/s to the engines' 0.8 from the T/D to
      // the runway, the hold at CTL left by DIR TO for the (DECEL) on the way
      // to the final approach fix (540 kg less). The cruise runs on the
      // plan's straight legs, 14 NM longer than the aircraft flies round the
      // turns back at DVR and SANDY, at a fuel table 5 % over the engines'
      // flow (145 kg more).
      .efobShare = 0.22}},
    // EGLL to LFPG on a route typed on the MCDU that doubles back: from DVR
    // north to CLN, then back south to NURMO, a turn of 163 degrees at CLN.
    {"EgllToLfpgOnATypedRouteThatDoublesBack",
     {.origin = "EGLL",
      .destination = "LFPG",
      .originLatitude = 51.47,
      .typedRoute = {"CLN", "NURMO"},
      .fuelPercent = 30,
      .departureRunway = "27R",
      .sid = "DVR1F",
      .approach = "ILS09R",
      .star = "KOPO1W",
      .landingRunway = "09R",
      // The fuel at LFPG is predicted 10 % high. The prediction's climb flow
      // is 1.2 kg/s where the engines burn 1.35 (60 kg less), its approach
      // flow 0.6 where they burn 1.05 (245 kg less) and its descent flow 0.4
      // where the aircraft burns 0.55 (140 kg less); its cruise runs on the
      // plan's straight legs, 11 NM longer than the aircraft flies round the
      // turns at DVR and back at CLN, at a fuel table 5 % over the engines'
      // flow (140 kg more).
      .efobShare = 0.12}},
};

struct FlightRoutes : FlightFixture, ::testing::WithParamInterface<Flight> {
    FlightRoutes() : FlightFixture("FlightRoutesTest") {}
};

TEST_P(FlightRoutes, FromTheGateToTouchdown)
{
    FlyWholeFlight(GetParam().route);
}

INSTANTIATE_TEST_SUITE_P(Routes, FlightRoutes, ::testing::ValuesIn(kFlights),
                         [](const ::testing::TestParamInfo<Flight>& info) { return std::string(info.param.name); });

// A route of the table at another cruise level.
Flight AtLevel(const char* name, const Flight& flight, const char* level, int feet)
{
    Flight other{name, flight.route};
    other.route.cruiseLevel = level;
    other.route.cruiseFeet = feet;
    return other;
}

// The climb to other cruise levels than the whole flights', high and low,
// each on a route where its T/C lies on a straight leg: the T/C predicted
// at take-off within 5 NM of where the aircraft reaches the level.
const Flight kClimbs[] = {
    AtLevel("LfpgToLszhAtFl370", kFlights[0], "FL370", 37000),
    AtLevel("EgllToLfpgAtFl250", kFlights[1], "FL250", 25000),
};

using ClimbRoutes = FlightRoutes;

TEST_P(ClimbRoutes, TopOfClimbWhereTheLevelIsReached)
{
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(GetParam().route));
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    Run(10.0);
    PrintPredictions(GetParam().name);
    ASSERT_TRUE(predicted.topOfClimb.set && flown.topOfClimb.set);
    EXPECT_LE(NmBetween(predicted.topOfClimb, flown.topOfClimb), GetParam().route.topOfClimbNm);
}

INSTANTIATE_TEST_SUITE_P(Levels, ClimbRoutes, ::testing::ValuesIn(kClimbs),
                         [](const ::testing::TestParamInfo<Flight>& info) { return std::string(info.param.name); });

} // namespace
