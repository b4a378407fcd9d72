// ENABLE ALTN as a pilot flies it, each a whole flight from the gate to the
// touchdown at the alternate through the panels: LFPO entered as the
// alternate on INIT A, then ENABLE ALTN after a go-around at LFPG from the
// missed approach's fix, or from a waypoint of the cruise; INSERT, the
// alternate's approach on ARRIVAL, the landing there. The F-PLN is held to
// the plan each step makes: the temporary plan is the plan INSERT makes, the
// FROM as it was, the revised waypoint, the alternate route, the alternate
// as the one destination and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

struct FlightAlternate : FlightFixture {
    FlightAlternate() : FlightFixture("FlightAlternateTest") {}

    void Name(const FlightCase& c, const std::string& flight, const std::string& procedures)
    {
        NameTheFlight(c, flight, procedures);
        tableRow.route = c.origin + "-" + c.destination + ">LFPO co. route";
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
    // The same with the FROM's line first.
    std::vector<std::string> FplnWaypoints()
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
        EXPECT_EQ(ToWaypoint(), fix);
        Trace();
    }
    // From the diversion's level down to LFPO's runway 24 as every flight
    // descends and lands, held to the prediction made at that level; what
    // every flight must show, the first plan's waypoints up to the
    // diversion and then `diverted` sequenced in order.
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
    // DIR TO `fix`, chosen from the list, and L1 to confirm it.
    void DirectTo(const std::string& fix)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseDirectToFix(fix));
        Lsk(1);
        Run(2.0);
        trace << "DIR TO " << fix << "\n";
        DumpPlan("after the DIR TO");
    }
};

// EGLL to LFPG on the company route from 27L on DVR1F at FL270, KOPO1W to
// the ILS 08R; 30 % of full tanks.
FlightFixture::FlightCase EgllToLfpg08r()
{
    return FlightFixture::EgllToLfpgOnTheCompanyRoute("27L", "DVR1F", "KOPO1W", "08R", "FL270", 27000);
}

// TOGA at 200 ft on 08R; the missed approach flown towards CTL as the
// go-around leaves it; above 3,000 ft LAT REV at CTL, ENABLE ALTN, INSERT:
// LFPG08R (the FROM), CTL, LFPO. The new destination in the go-around phase
// is the climb again; level at 4,000 ft the pilot activates the approach
// phase for the alternate 20 NM away, puts LFPO's ILS 24 in on ARRIVAL, is
// cleared direct to its approach fix and lands.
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
    std::vector<std::string> plan = PlanWaypoints();
    CollectAtOrBelowConstraints();
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
    Arrival a;
    ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(c, first, a));
    ASSERT_TRUE(a.wentAround) << "TOGA at " << c.goAroundFeet << " ft";
    trace << "gone around\n" << PlanText();
    ASSERT_NO_FATAL_FAILURE(FlyTheMissedApproachAndDivert(c, first, "CTL", {"LFPG08R", "CTL", "LFPO", "---"}));
    // Level at the missed approach's altitude: the approach phase for the
    // alternate nearby (PERF CLB, ACTIVATE APPR PHASE and CONFIRM).
    ASSERT_TRUE(RunUntil(300.0, [&] { return std::fabs(AltitudeFeet() - c.missedApproachFeet) < 100.0; }));
    ASSERT_NO_FATAL_FAILURE(ActivateApproachPhase());
    ASSERT_NO_FATAL_FAILURE(ArrivalAt("LFPO", "ILS24", ""));
    DumpPlan("ARRIVAL at LFPO");
    EXPECT_EQ(FplnAhead(), (std::vector<std::string>{"CTL", "CF24", "LFPO24", "---"}));
    EXPECT_EQ(ToWaypoint(), std::string("CTL")) << "the TO as it was";
    // Cleared direct to the approach: CTL lies 45 NM east, LFPO 20 NM south of LFPG.
    ASSERT_NO_FATAL_FAILURE(DirectTo("CF24"));
    EXPECT_EQ(FplnAhead(), (std::vector<std::string>{"CF24", "LFPO24", "---"}));
    // After the go-around the flight management predicts no fuel or time
    // to the new destination: the T/C and T/D are the take-off's.
    fuelAndTimePredicted = false;
    Arrival second = Arrival::AfterTheGoAround(a);
    second.directTo = true;
    ASSERT_NO_FATAL_FAILURE(LandAtTheAlternate(c, lfpo, plan, {"CF24"}, second));
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 3, 6})) << "the go-around, the climb and the approach";
}

// ENABLE ALTN from a waypoint of the cruise: EGLL to LFPG at FL290, LFPO the
// alternate, its route over TSU typed on the F-PLN's alternate line at the
// gate. Once RATUK is the TO, LAT REV at it, ENABLE ALTN, INSERT: the FROM,
// RATUK, TSU, LFPO; then LFPO's ILS 06 on ARRIVAL, the descent from FL290
// and the landing there, held to the predictions made for LFPO.
TEST_F(FlightAlternate, EnableAlternateFromACruiseWaypointLandsAtTheAlternate)
{
    FlightCase c = EgllToLfpg08r();
    c.cruiseLevel = "FL290";
    c.cruiseFeet = 29000;
    c.star = "CTL1E";
    c.approach = "ILS26L";
    c.landingRunway = "26L";
    Name(c, "EnableAltnAtRatukOverTsuToLfpoIls06", ", ENABLE ALTN at RATUK, LFPO over TSU ILS06");
    const RunwayData lfpo = ReadRunway("LFPO", "06");
    ASSERT_NE(lfpo.latitude, 0.0);
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
    ASSERT_NO_FATAL_FAILURE(AlternateOnInitA("LFPO"));
    // TSU typed on the alternate's line: the alternate route.
    Page(kFPlan);
    Run(1.0);
    int line = -1;
    for (int i = 0; i < 40 && ((line = LineWith("LFPO", 1)) < 0 || line > 4); ++i)
        Slew(1);
    ASSERT_TRUE(line >= 1 && line <= 4) << Screen();
    ASSERT_NO_FATAL_FAILURE(Enter("TSU", line + 1));
    Run(1.0);
    trace << Screen() << PlanText();
    const int tsu = Route().FindWaypointByName("TSU");
    ASSERT_GT(tsu, Route().GetEndOfRouteSlot()) << PlanText();
    ASSERT_EQ(Route().GetWayPoint(tsu)->GetType(), ALTN_ROUTE_WAYPOINT);
    const std::vector<std::string> firstPlan = PlanWaypoints();
    CollectAtOrBelowConstraints();
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";

    ASSERT_TRUE(RunUntil(1800.0, [&] { return ToWaypoint() == std::string("RATUK"); })) << "TO RATUK";
    const std::string from = Route().GetWayPoint(0)->GetName();
    ASSERT_NO_FATAL_FAILURE(EnableAlternateAt("RATUK", {from, "RATUK", "TSU", "LFPO", "---"}));
    ASSERT_NO_FATAL_FAILURE(ArrivalAt("LFPO", "ILS06", ""));
    DumpPlan("ARRIVAL at LFPO");
    EXPECT_EQ(FplnAhead(), (std::vector<std::string>{"RATUK", "TSU", "CF06", "LFPO06", "---"}));
    EXPECT_EQ(ToWaypoint(), std::string("RATUK")) << "the TO as it was";
    // What was flown of the first plan, then the alternate's.
    std::vector<std::string> plan;
    for (const std::string& name : firstPlan) {
        if (name == "RATUK")
            break;
        plan.push_back(name);
    }
    ASSERT_NO_FATAL_FAILURE(LandAtTheAlternate(c, lfpo, plan, {"RATUK", "TSU", "CF06"}));
}

} // namespace
