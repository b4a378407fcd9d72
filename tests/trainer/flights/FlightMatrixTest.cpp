// The flight matrix: every SID of the sample data flown from a runway it
// serves and every STAR to an ILS of its airport, paired so that each is
// flown, on the origin and destination pairs of the sample data and its
// company routes; each a whole flight from the gate to the touchdown through
// the panels, with what every flight must show. Each flight leaves its line
// of the flight table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

struct Flight {
    const char* name;
    FlightFixture::FlightCase route;
};
void PrintTo(const Flight& flight, std::ostream* out)
{
    *out << flight.name;
}

// EGLL to LFPG on the company route (DVR R803 SANDY UL613 NURMO), whatever
// the SID's last fix: the route joins it past the discontinuity.
FlightFixture::FlightCase EgllToLfpg(const char* runway, const char* sid, const char* star, const char* landing,
                                     const char* level, int feet)
{
    FlightFixture::FlightCase c;
    c.origin = "EGLL";
    c.destination = "LFPG";
    c.originLatitude = 51.47;
    c.companyRoute = true;
    c.fuelPercent = 30;
    c.cruiseLevel = level;
    c.cruiseFeet = feet;
    c.departureRunway = runway;
    c.sid = sid;
    c.star = star;
    c.approach = std::string("ILS") + landing;
    c.landingRunway = landing;
    c.checkFuel = false;
    return c;
}
// LFPG to EGLL on the company route (MTD UN874 KOPOR UT426 DIMAL UT420 TIGER).
FlightFixture::FlightCase LfpgToEgll(const char* runway, const char* sid, const char* star, const char* landing,
                                     const char* level, int feet)
{
    FlightFixture::FlightCase c = EgllToLfpg(runway, sid, star, landing, level, feet);
    c.origin = "LFPG";
    c.destination = "EGLL";
    c.originLatitude = 49.01;
    c.flightNumber = "KST02";
    return c;
}
// LFPG to LSZH on the company route (BSN UQ220 KOTUN UL613 RIPUS N850 GERSA).
FlightFixture::FlightCase LfpgToLszh(const char* runway, const char* sid, const char* landing, const char* level,
                                     int feet)
{
    FlightFixture::FlightCase c = LfpgToEgll(runway, sid, "GERS1A", landing, level, feet);
    c.destination = "LSZH";
    c.flightNumber = "KST21";
    c.costIndex = "35";
    // LSZH lies at 1416 ft: cleared to 4000 ft, below the glide slope at the final approach fix.
    c.approachFcuFeet = 4000;
    return c;
}

// A flight with a go-around at 200 ft on its first approach, the missed
// approach flown to its hold at its altitude, and the approach flown again:
// in NAV as the go-around put it back in the plan, after a DIR TO its final
// approach fix, or on HDG vectors to the localiser.
FlightFixture::FlightCase WithAGoAround(FlightFixture::FlightCase c, int missedApproachFeet, bool vectors)
{
    c.goAroundFeet = 200;
    c.missedApproachFeet = missedApproachFeet;
    c.vectors = vectors;
    return c;
}

const Flight kMatrix[] = {
    {"Egll27lDvr1fToLfpgCtl1eIls26l", EgllToLfpg("27L", "DVR1F", "CTL1E", "26L", "FL290", 29000)},
    {"Egll09rDvr1gToLfpgKopo1wIls09r", EgllToLfpg("09R", "DVR1G", "KOPO1W", "09R", "FL270", 27000)},
    {"Egll27lCpt1fToLfpgKopo1wIls09l", EgllToLfpg("27L", "CPT1F", "KOPO1W", "09L", "FL310", 31000)},
    {"Egll09lCpt1gToLfpgCtl1eIls27l", EgllToLfpg("09L", "CPT1G", "CTL1E", "27L", "FL250", 25000)},
    {"Egll27rBpk1fToLfpgKopo1wIls08l", EgllToLfpg("27R", "BPK1F", "KOPO1W", "08L", "FL290", 29000)},
    {"Egll09rBpk1gToLfpgCtl1eIls26r", EgllToLfpg("09R", "BPK1G", "CTL1E", "26R", "FL270", 27000)},
    {"Lfpg26rMtd1aToEgllBig1eIls27r", LfpgToEgll("26R", "MTD1A", "BIG1E", "27R", "FL270", 27000)},
    {"Lfpg27lMtd1bToEgllOck1eIls27l", LfpgToEgll("27L", "MTD1B", "OCK1E", "27L", "FL250", 25000)},
    {"Lfpg08lMtd1cToEgllLam1aIls09l", LfpgToEgll("08L", "MTD1C", "LAM1A", "09L", "FL290", 29000)},
    {"Lfpg09rMtd1dToEgllBnn1aIls09r", LfpgToEgll("09R", "MTD1D", "BNN1A", "09R", "FL230", 23000)},
    {"Lfpg26lBsn1aToLszhGers1aIls34", LfpgToLszh("26L", "BSN1A", "34", "FL350", 35000)},
    {"Lfpg27rBsn1bToLszhGers1aIls28", LfpgToLszh("27R", "BSN1B", "28", "FL310", 31000)},
    {"Lfpg08rBsn1cToLszhGers1aIls34", LfpgToLszh("08R", "BSN1C", "34", "FL330", 33000)},
    {"Lfpg09lBsn1dToLszhGers1aIls28", LfpgToLszh("09L", "BSN1D", "28", "FL290", 29000)},
    // The missed approaches: at LFPG off 09R to the hold at CTL, and back
    // on DIR TO the final approach fix; at EGLL off 27R to the hold at WOD,
    // beyond the runway, and back on vectors.
    {"Egll27lDvr1fToLfpgKopo1wIls09rGoAroundMa09r",
     WithAGoAround(EgllToLfpg("27L", "DVR1F", "KOPO1W", "09R", "FL270", 27000), 4000, false)},
    {"Lfpg26rMtd1aToEgllBig1eIls27rGoAroundMa27rVectors",
     WithAGoAround(LfpgToEgll("26R", "MTD1A", "BIG1E", "27R", "FL250", 25000), 3000, true)},
};

struct FlightMatrix : FlightFixture, ::testing::WithParamInterface<Flight> {
    FlightMatrix() : FlightFixture("FlightMatrixTest") {}
    void SetUp() override
    {
        FlightFixture::SetUp();
        const FlightCase& c = GetParam().route;
        tableRow.flight = GetParam().name;
        tableRow.route = c.origin + "-" + c.destination + (c.companyRoute ? " co. route" : " typed");
        tableRow.procedures = c.departureRunway + " " + c.sid + ", " + c.star + " " + c.approach;
        if (c.goAroundFeet > 0)
            tableRow.procedures += ", MA" + c.landingRunway + ", " + (c.vectors ? "HDG " : "") + c.approach;
    }
};

TEST_P(FlightMatrix, FromTheGateToTouchdown)
{
    FlyWholeFlight(GetParam().route);
}

INSTANTIATE_TEST_SUITE_P(Procedures, FlightMatrix, ::testing::ValuesIn(kMatrix),
                         [](const ::testing::TestParamInfo<Flight>& info) { return std::string(info.param.name); });

} // namespace
