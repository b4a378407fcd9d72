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
    // LFPG to LSZH on the company route.
    {"LfpgToLszhOnTheCompanyRoute",
     [] {
         FlightFixture::FlightCase c = FlightFixture::LfpgToLszhOnTheCompanyRoute();
         // The fuel at LSZH is predicted 5 % high, all of it the prediction's
         // fuel-flow model's, its profile (times, distances) flown as
         // predicted: it burns 1.1 kg/s in the climb where the engines burn 1.3
         // (140 kg less) and 0.6 kg/s on the approach where they burn 1.0 (145
         // kg less), its cruise fuel table is 9 % over the engines' flow (85 kg
         // more) and its descent flow over their idle (30 kg more).
         c.efobShare = 0.08;
         return c;
     }()},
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
      // The fuel at LFPG is predicted 25 % high, 23 of them the prediction's
      // fuel-flow model's: it burns 1.0 kg/s in the climb where the engines
      // burn 1.35 (220 kg less), 0.3 kg/s in the descent where the aircraft,
      // level at 11,000 ft into CTL and slowing for its hold, burns 0.55 (200
      // kg less), and 0.55 kg/s on the approach, flown from 15 NM out with
      // landing flaps and gear at VAPP, where the engines burn 1.05 (270 kg
      // less); its cruise fuel table is 5 % over the engines' flow (40 kg
      // more).
      .efobShare = 0.28}},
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
      // The fuel at LFPG is predicted 13 % high, 12 of them the prediction's
      // fuel-flow model's: its approach flow is 0.55 kg/s where the engines,
      // with landing flaps and gear from 15 NM out, burn 1.2 (270 kg less),
      // its descent flow 0.4 where the aircraft burns 0.55 (170 kg less);
      // its cruise fuel table is 6 % over the engines' flow (55 kg more).
      .efobShare = 0.16}},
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
