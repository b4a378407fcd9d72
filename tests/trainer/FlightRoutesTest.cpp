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
      .approachFcuFeet = 4000}},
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
      .landingRunway = "27R"}},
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
      .landingRunway = "09R"}},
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

} // namespace
