// The F-PLN page driven like a pilot: the loaded company route, scrolling,
// CLR, idents typed on a line, DUPLICATE NAMES.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "FmcFixture.h"
#include "common/TempFolder.h"
#include "flightplan/FltPlanAccess.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"

namespace {

struct FlightPlanPageTest : FmcSideFixture {
    CRouteManager& Route() { return fmc->GetActiveRoute(); }
    std::string Ident(int row) { return Data(row).substr(0, Data(row).find(' ')); }
    void LoadLondonParis()
    {
        PressPageKey(Side(), McduFunctionKey::kInit);
        Enter("EGLL/LFPG", McduKey::kR1);
        PressLineKey(Side(), McduKey::kR6, 1, 8);
        ASSERT_EQ(fmc->GetActiveData().CoRteState, 6);
        PressPageKey(Side(), McduFunctionKey::kFlightPlan);
        ASSERT_EQ(Page(), McduPageId::kFlightPlan);
    }
    // A plan of the city pair alone: EGLL, discontinuity, LFPG, end.
    void CityPairOnly()
    {
        PressPageKey(Side(), McduFunctionKey::kInit);
        Enter("EGLL/LFPG", McduKey::kR1);
        PressLineKey(Side(), McduKey::kL6);
        PressPageKey(Side(), McduFunctionKey::kFlightPlan);
        ASSERT_EQ(Page(), McduPageId::kFlightPlan);
    }
};

TEST_P(FlightPlanPageTest, ShowsTheLoadedRoute)
{
    LoadLondonParis();
    EXPECT_EQ(Title(Side()), "  FROM   EGLL          }");
    EXPECT_EQ(Label(0), "         TIME   SPD/ALT ");
    EXPECT_EQ(Ident(0), "EGLL");
    EXPECT_EQ(Data(1), "---F-PLN DISCONTINUITY--");
    // Columns of a waypoint line: ident, time, speed, altitude; below it the
    // track and the distance of its leg (values follow the plan's geometry).
    // Beyond the discontinuity after EGLL the predictions end: no time.
    const std::string dvr = Data(2);
    EXPECT_EQ(dvr.substr(0, 8), "DVR     ");
    EXPECT_EQ(dvr.substr(8, 5), "-----");
    EXPECT_EQ(dvr.substr(13, 11), " ---/ -----");
    const std::string leg = Label(3);
    EXPECT_EQ(leg.substr(0, 11), "        TRK");
    EXPECT_NE(leg.find_first_of("0123456789", 15), std::string::npos);
    EXPECT_EQ(Ident(2), "DVR");
    EXPECT_EQ(Ident(3), "SANDY");
    EXPECT_EQ(Ident(4), "SOVAT");
    // The leg below a waypoint: track, distance, airway.
    EXPECT_EQ(Label(3).substr(8, 3), "TRK");
    // The last waypoint row has no leg below it: the destination line is there.
    EXPECT_EQ(Label(5).substr(0, 4), "DEST");
}

TEST_P(FlightPlanPageTest, TenWaypointPlanWrapsAfterItsLastPosition)
{
    LoadLondonParis();
    const int n = Route().WayPointCount();
    ASSERT_GT(n, 4);
    const std::string top = Data(0);
    for (int i = 0; i < n; ++i)
        PressLineKey(Side(), McduKey::kArrowDown);
    EXPECT_EQ(Mcdu(Side()).GetFlightPlanPage().GetFirstLine(), n);
    EXPECT_EQ(Data(0), top); // position n shows the top again
    PressLineKey(Side(), McduKey::kArrowDown);
    EXPECT_EQ(Mcdu(Side()).GetFlightPlanPage().GetFirstLine(), 0);
    PressLineKey(Side(), McduKey::kArrowUp);
    EXPECT_EQ(Mcdu(Side()).GetFlightPlanPage().GetFirstLine(), n);
    PressLineKey(Side(), McduKey::kArrowUp);
    EXPECT_EQ(Data(0), "---- END OF F-PLN ----  "); // the last slot on top
}

TEST_P(FlightPlanPageTest, FplnKeyReturnsToTheTopOfThePlan)
{
    LoadLondonParis();
    const std::string top = Data(0);
    for (int i = 0; i < 3; ++i)
        PressLineKey(Side(), McduKey::kArrowDown);
    ASSERT_NE(Data(0), top);
    PressPageKey(Side(), McduFunctionKey::kFlightPlan); // on the F-PLN already
    EXPECT_EQ(Mcdu(Side()).GetFlightPlanPage().GetFirstLine(), 0);
    EXPECT_EQ(Data(0), top);
    // From a revision page the view is kept; its own key starts it again.
    for (int i = 0; i < 3; ++i)
        PressLineKey(Side(), McduKey::kArrowDown);
    const std::string scrolled = Data(0);
    PressLineKey(Side(), McduKey::kL2); // the LAT REV of the line below the top
    ASSERT_NE(Page(), McduPageId::kFlightPlan);
    PressLineKey(Side(), McduKey::kL6); // RETURN
    ASSERT_EQ(Page(), McduPageId::kFlightPlan);
    EXPECT_EQ(Data(0), scrolled);
    PressPageKey(Side(), McduFunctionKey::kFlightPlan);
    EXPECT_EQ(Data(0), top);
}

TEST_P(FlightPlanPageTest, ShortPlanScrollStopsAtItsEnds)
{
    CityPairOnly();
    const int n = Route().WayPointCount();
    ASSERT_LE(n, 4);
    PressLineKey(Side(), McduKey::kArrowUp);
    EXPECT_EQ(Mcdu(Side()).GetFlightPlanPage().GetFirstLine(), 0);
    for (int i = 0; i < 6; ++i)
        PressLineKey(Side(), McduKey::kArrowDown);
    EXPECT_EQ(Mcdu(Side()).GetFlightPlanPage().GetFirstLine(), n - 1);
    for (int row = 1; row < 5; ++row)
        EXPECT_EQ(Data(row), "                        ") << row;
}

TEST_P(FlightPlanPageTest, ClrDeletesAWaypointButNotTheEndOfThePlan)
{
    LoadLondonParis();
    ASSERT_EQ(Ident(3), "SANDY");
    Enter("CLR", McduKey::kL4);
    EXPECT_EQ(Page(), McduPageId::kFlightPlan);
    EXPECT_EQ(Ident(3), "SOVAT");
    const std::vector<std::string> plan = Plan();
    EXPECT_EQ(std::count(plan.begin(), plan.end(), "SANDY"), 0);

    // Scroll the end of the plan onto row 1: CLR there removes nothing.
    const int n = Route().WayPointCount();
    for (int i = 0; i < n - 2; ++i)
        PressLineKey(Side(), McduKey::kArrowDown);
    ASSERT_EQ(Data(1).substr(0, 22), "---- END OF F-PLN ----");
    Enter("CLR", McduKey::kL2);
    EXPECT_EQ(Route().WayPointCount(), n);
}

TEST_P(FlightPlanPageTest, UnknownIdentIsNotInDataBase)
{
    LoadLondonParis();
    const std::vector<std::string> before = Plan();
    Enter("QQQQQ", McduKey::kL3);
    EXPECT_EQ(Plan(), before);
    EXPECT_EQ(std::string(fmc->GetActiveData().MessageSlot[Side()].Text).substr(0, 23), "QQQQQ NOT IN DATA BASE");
}

TEST_P(FlightPlanPageTest, DuplicateNamesListsNearestFirstAndReturnInsertsNothing)
{
    Inputs().PresentLatitude = 51.4712;
    Inputs().PresentLongitude = -0.461;
    LoadLondonParis();
    const std::vector<std::string> before = Plan();
    Enter("BIG", McduKey::kL4);
    ASSERT_TRUE(Mcdu(Side()).GetFlightPlanPage().IsDuplicateMode());
    EXPECT_EQ(Title(Side()), "     DUPLICATE NAMES    ");
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    // Distances ascend down the list.
    double last = -1.0;
    for (int row = 0; row < 5 && Data(row).substr(0, 3) == "BIG"; ++row) {
        const double nm = std::stod(Label(row).substr(0, 5));
        EXPECT_GE(nm, last) << row;
        last = nm;
    }
    PressLineKey(Side(), McduKey::kL6); // RETURN
    EXPECT_FALSE(Mcdu(Side()).GetFlightPlanPage().IsDuplicateMode());
    EXPECT_EQ(Plan(), before);

    Enter("BIG", McduKey::kL4);
    PressLineKey(Side(), McduKey::kL1); // the nearest
    EXPECT_EQ(Ident(3), "BIG");
    EXPECT_EQ(Data(4), "---F-PLN DISCONTINUITY--"); // the route manager closes a new leg with one
    const double lat = Route().GetWayPoint(3)->GetLatitude();
    EXPECT_NEAR(lat, 51.33, 0.1); // the one near London
}

TEST_P(FlightPlanPageTest, PositionEntriesMakePilotWaypoints)
{
    LoadLondonParis();
    ASSERT_EQ(Ident(3), "SANDY");
    Enter("5100.0N/00130.0E", McduKey::kL4);
    EXPECT_EQ(Ident(3).substr(0, 2), "LL");
    EXPECT_NEAR(Route().GetWayPoint(3)->GetLatitude(), 51.0, 1e-6);
    Enter("DVR/090/10", McduKey::kL4);
    EXPECT_EQ(Ident(3).substr(0, 3), "PBD");
    // A place/distance point lands along the plan, where the distance puts it.
    Enter("DVR/12", McduKey::kL4);
    const std::vector<std::string> plan = Plan();
    EXPECT_EQ(std::count_if(plan.begin(), plan.end(), [](const std::string& n) { return n.rfind("PD", 0) == 0; }), 1);
    Enter("DVR/090-ABB/180", McduKey::kL4);
    EXPECT_EQ(std::string(fmc->GetActiveData().MessageSlot[Side()].Text).substr(0, 17), "FCN NOT AVAILABLE");
}

TEST_P(FlightPlanPageTest, AirportKeyStepsThroughAlternateDestinationAndStart)
{
    LoadLondonParis();
    PressLineKey(Side(), McduKey::kArrowDown);
    PressLineKey(Side(), McduKey::kArrowDown);
    ASSERT_EQ(Mcdu(Side()).GetFlightPlanPage().GetFirstLine(), 2);
    // No alternate: the first press keeps the view.
    PressPageKey(Side(), McduFunctionKey::kAirport);
    EXPECT_EQ(Page(), McduPageId::kFlightPlan);
    EXPECT_EQ(Mcdu(Side()).GetFlightPlanPage().GetFirstLine(), 2);
    PressPageKey(Side(), McduFunctionKey::kAirport);
    Frames(2);
    EXPECT_EQ(Ident(0), "LFPG");
    PressPageKey(Side(), McduFunctionKey::kAirport);
    Frames(2);
    EXPECT_EQ(Ident(0), "EGLL");
}

// The company route starts at DVR, where the SID DVR1F ends: CLR of the
// discontinuity between them joins the SID to the route at one DVR.
TEST_P(FlightPlanPageTest, ClrOfTheDiscontinuityAfterTheSidJoinsItToTheRoute)
{
    const std::string data = std::string(KESTRO_DATA_DIR) + "/NavData";
    CRunwayManager runways;
    ASSERT_TRUE(runways.ReadDataBase((data + "/Runways.dat").c_str()));
    sim->SetText(SidFile, (data + "/SID.dat").c_str());
    LoadLondonParis();
    PressLineKey(Side(), McduKey::kL1); // LAT REV at EGLL
    PressLineKey(Side(), McduKey::kL1); // <DEPARTURE
    PressLineKey(Side(), McduKey::kL5); // ILS27R
    PressLineKey(Side(), McduKey::kL2); // DVR1F
    PressLineKey(Side(), McduKey::kR6); // INSERT
    Frames(2);
    ASSERT_EQ(Page(), McduPageId::kFlightPlan);
    auto joined = [&] {
        std::string text;
        for (const std::string& n : Plan())
            text += (text.empty() ? "" : " ") + n;
        return text;
    };
    ASSERT_EQ(joined(), "EGLL27R 1000 EPM DET DVR --- DVR SANDY SOVAT RATUK VESAN DIPER NURMO --- LFPG ---");
    PressLineKey(Side(), McduKey::kArrowDown);
    ASSERT_EQ(Data(4), "---F-PLN DISCONTINUITY--");
    Enter("CLR", McduKey::kL5);
    EXPECT_EQ(joined(), "EGLL27R 1000 EPM DET DVR SANDY SOVAT RATUK VESAN DIPER NURMO --- LFPG ---");
    EXPECT_EQ(Data(3), "DVR     08:38 ---/ -----");
    // Below DVR its leg to SANDY: track and distance of that one leg.
    EXPECT_EQ(Label(4), "        CRS241 12       ");
    EXPECT_EQ(Data(4), "SANDY   08:45 ---/ -----");
    // The SID's DVR stays: it carries the SID's constraints.
    EXPECT_EQ(Route().GetWayPoint(4)->GetType(), SID_WAYPOINT);

    // Saved as a company route, the plan still starts at DVR, as the route it
    // was built from does (not EGLL direct to SANDY).
    TempFolder folder("joined_route");
    CFltPlanAccess access;
    ASSERT_TRUE(access.SaveFlightPlan(folder.File("EGLL_LFPG_JOINED.Flp").c_str(), &Route(), nullptr));
    std::vector<std::string> names;
    std::istringstream lines(folder.Read("EGLL_LFPG_JOINED.Flp"));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Name=", 0) == 0)
            names.push_back(line.substr(5, line.find('|') - 5));
    EXPECT_EQ(names, (std::vector<std::string>{"DVR", "SANDY", "SOVAT", "RATUK", "VESAN", "DIPER", "NURMO"}));
    // The SID's DVR has no index in the waypoint data: it is saved by its
    // place; the file names the airports, not the runway.
    const std::string saved = folder.Read("EGLL_LFPG_JOINED.Flp");
    EXPECT_NE(saved.find("Name=DVR|Index=130000|Lat=51.16"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nOrigin=EGLL\n"), std::string::npos) << saved;
}

INSTANTIATE_TEST_SUITE_P(BothSides, FlightPlanPageTest, ::testing::Values(0, 1));

} // namespace
