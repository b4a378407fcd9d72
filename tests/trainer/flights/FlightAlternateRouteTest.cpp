// The alternate's company route typed by its name on INIT A, a whole flight
// from the gate to the touchdown at the alternate: EGLL to LFPG at FL290 on
// KOPO1W for the ILS 09L, LFPO the alternate with its route MLN1 (over MLN,
// south-east of Paris), ENABLE ALTN at VESAN in the cruise, LFPO's ILS 02 on
// ARRIVAL and the landing there, the F-PLN held to each step's plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trainer/flights/AlternateFlight.h"

namespace {
using namespace flight;

struct FlightAlternateRoute : AlternateFlight {
    FlightAlternateRoute() : AlternateFlight("FlightAlternateRouteTest") {}
};

TEST_F(FlightAlternateRoute, EnableAlternateAtVesanOverTheTypedRouteLandsAtTheAlternate)
{
    FlightCase c = FlightFixture::EgllToLfpgOnTheCompanyRoute("27L", "DVR1F", "KOPO1W", "09L", "FL290", 29000);
    // +8.2 %: predicted at ENABLE ALTN; from MLN the aircraft turns 85
    // degrees at CF02 onto the final and flies the approach, flaps and gear
    // out, on 568 kg against the 217 kg predicted from the (DECEL).
    c.efobShare = 0.09;
    Name(c, "EnableAltnAtVesanOverMlnToLfpoIls02", ", ENABLE ALTN at VESAN, LFPO ILS02", "MLN1");
    const RunwayData lfpo = ReadRunway("LFPO", "02");
    ASSERT_NE(lfpo.latitude, 0.0);
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
    ASSERT_NO_FATAL_FAILURE(AlternateOnInitA("LFPO"));
    ASSERT_NO_FATAL_FAILURE(AlternateRouteTypedOnInitA("MLN1", {"LFPG09L", "MLN", "LFPO", "-- END OF"}));
    const std::vector<std::string> firstPlan = PlanWaypoints();
    CollectAtOrBelowConstraints();
    ASSERT_NO_FATAL_FAILURE(CruiseAndEnableAlternateAt("VESAN", {"MLN", "LFPO", "---"}));
    ASSERT_NO_FATAL_FAILURE(ArrivalAt("LFPO", "ILS02", ""));
    DumpPlan("ARRIVAL at LFPO");
    EXPECT_EQ(FplnAhead(), (std::vector<std::string>{"VESAN", "MLN", "CF02", "LFPO02", "---"}));
    // What was flown of the first plan, then the alternate's.
    ASSERT_NO_FATAL_FAILURE(LandAtTheAlternate(c, lfpo, FlownBefore(firstPlan, "VESAN"), {"VESAN", "MLN", "CF02"}));
}

} // namespace
