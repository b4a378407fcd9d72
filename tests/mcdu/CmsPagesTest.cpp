// CMS, ATSU, COMM, CMS data and ACARS pages walked through the key records.
#include "PagesFixture.h"
#include "fmgc_records/RoutePerfInterface.h"
#include "navdb/AirportManager.h"
#include "simdata/FlightModelFields.h"

namespace {

using CmsPages = PagesFixture;

// Shows a page, presses one key and compares the page that comes back. Rows whose next page equals
// their own page are keys that must not lead anywhere, such as L1 on the data link page or R1 to
// R3 on the ACARS page.
TEST_F(CmsPages, PromptsLeadWhereTheMenusSay)
{
    struct Case {
        McduPageId page;
        McduKey key;
        McduPageId next;
    };
    const Case cases[] = {
        {McduPageId::kMcduMenu, McduKey::kL3, McduPageId::kCmsMenu},
        {McduPageId::kMcduMenu, McduKey::kL6, McduPageId::kAtsuDataLink},
        {McduPageId::kAtsuDataLink, McduKey::kR5, McduPageId::kFltPlanSave},
        {McduPageId::kAtsuDataLink, McduKey::kR6, McduPageId::kCommMenu},
        {McduPageId::kAtsuDataLink, McduKey::kL1, McduPageId::kAtsuDataLink},
        {McduPageId::kCmsMenu, McduKey::kL1, McduPageId::kCmsFlightData},
        {McduPageId::kCmsMenu, McduKey::kL2, McduPageId::kCmsRouteInfo},
        {McduPageId::kCmsMenu, McduKey::kL3, McduPageId::kCmsWaypoint},
        {McduPageId::kCmsMenu, McduKey::kL4, McduPageId::kCmsMassData},
        {McduPageId::kCmsMenu, McduKey::kL5, McduPageId::kCmsMenu},
        {McduPageId::kCmsMenu, McduKey::kR6, McduPageId::kCmsMenu},
        {McduPageId::kCommMenu, McduKey::kR6, McduPageId::kCommMenu},
        {McduPageId::kCommMenu, McduKey::kL6, McduPageId::kCommMenu},
        {McduPageId::kCommMenu, McduKey::kL1, McduPageId::kCommMenu},
        {McduPageId::kCmsFlightData, McduKey::kL6, McduPageId::kCmsMenu},
        {McduPageId::kCmsFlightData, McduKey::kL1, McduPageId::kCmsFlightData},
        {McduPageId::kCmsMassData, McduKey::kL6, McduPageId::kCmsMenu},
        {McduPageId::kCmsMassData, McduKey::kR6, McduPageId::kCmsMassData},
        {McduPageId::kAcars, McduKey::kL6, McduPageId::kDataIndex},
        {McduPageId::kAcars, McduKey::kR6, McduPageId::kPrint},
        {McduPageId::kAcars, McduKey::kR1, McduPageId::kAcars},
        {McduPageId::kAcars, McduKey::kR2, McduPageId::kAcars},
        {McduPageId::kAcars, McduKey::kR3, McduPageId::kAcars},
    };
    // Runs the whole table on both sides, so a prompt that worked on one side alone would be
    // noticed.
    for (int side = 0; side < 2; ++side) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "side " << side << " page " << ToUnderlying(c.page) << " key " << ToUnderlying(c.key));
            // The page is shown anew for each case, because the key before may have led elsewhere.
            Show(side, c.page);
            EXPECT_EQ(Press(side, c.key), c.next);
        }
    }
}

// Titles and lines are compared with all 24 cells, blanks included, so a text shifted by one cell
// fails.
TEST_F(CmsPages, MenuTextsVerbatim)
{
    Show(0, McduPageId::kCmsMenu);
    EXPECT_EQ(Title(0), "        CMS MENUE       ");
    EXPECT_EQ(Data(0, 2), "<WAYPOINTS IN FLT PLAN  ");
    Show(0, McduPageId::kAtsuDataLink);
    EXPECT_EQ(Title(0), "     ATSU DATA LINK     ");
    EXPECT_EQ(Data(0, 4), "          SAVE FLT PLAN>");
    Show(0, McduPageId::kCommMenu);
    EXPECT_EQ(Data(0, 0), "<INIT            STATUS>");
    EXPECT_EQ(Data(0, 3), "            MAINTENANCE>");
    EXPECT_EQ(Data(0, 5), "<ATSU DLK               ");
    EXPECT_EQ(DataColour(0, 5, 1), kMcduGreen);
}

// Tonnes with three decimals, also when the trainer shows pounds.
TEST_F(CmsPages, MassDataScrollsAndShowsTonnes)
{
    // The record holds kilograms: 64500 appears as 64.500 tonnes.
    sim->Record(MotionSummary).mass = 64500.0;
    shared->FmsInputs.TotalFuelQuantity = 0.0f;
    // Both settings of the unit option must give the same text.
    for (uint8_t kilograms : {1, 0}) {
        sim->Set(OptUnitsKg, kilograms);
        Show(0, McduPageId::kCmsMassData);
        EXPECT_EQ(Title(0), "    CMS A/C MASS DATA   ");
        EXPECT_EQ(Data(0, 0), "A/C MASS   64.500       ");
        // Comparing just the start of the line leaves the cells after the number open.
        EXPECT_EQ(Data(0, 2).substr(0, 17), "A/C FOB     0.000");
        EXPECT_EQ(Data(0, 4).substr(0, 14), "A/C CG    ----");
        EXPECT_EQ(Data(0, 5), "<RETURN                 ");
    }
    Press(0, McduKey::kArrowUp); // stays at the top
    EXPECT_EQ(Data(0, 0).substr(0, 8), "A/C MASS");
    Press(0, McduKey::kArrowDown);
    EXPECT_EQ(Data(0, 0).substr(0, 8), "FMC MASS");
    EXPECT_EQ(Data(0, 4).substr(0, 6), "FMC CG");
    // Five lines show a list of six items, from A/C MASS to FMC CG. With the press above this
    // makes six steps, but the list stops at the fourth, where the last two items stand at the top
    // and the lines below are blank.
    for (int i = 0; i < 5; ++i)
        Press(0, McduKey::kArrowDown);
    EXPECT_EQ(Data(0, 0).substr(0, 6), "A/C CG");
    EXPECT_EQ(Data(0, 1).substr(0, 6), "FMC CG");
    EXPECT_EQ(Data(0, 2), "                        ");
}

TEST_F(CmsPages, FlightDataScrolls)
{
    // Shown in knots and feet: 100 m/s is 194.384 kt and 1000 m is 3280.840 ft.
    sim->Set(TrueAirspeed, 100.0);
    sim->Set(Altitude, 1000.0);
    Show(1, McduPageId::kCmsFlightData);
    EXPECT_EQ(Data(1, 0), "VTAS      194.384       ");
    EXPECT_EQ(Data(1, 1), "ALT       3280.840      ");
    Press(1, McduKey::kArrowDown);
    EXPECT_EQ(Data(1, 0), "ALT       3280.840      ");
    EXPECT_EQ(Data(1, 1), "                        ");
    // This list holds two items and, unlike the mass data, scrolls until nothing is left on the
    // first line.
    Press(1, McduKey::kArrowDown);
    EXPECT_EQ(Data(1, 0), "                        ");
}

TEST_F(CmsPages, AcarsScreens)
{
    Show(0, McduPageId::kAcars);
    EXPECT_EQ(Title(0).substr(4, 18), "ACARS FUNCTION 1/2");
    // The last title cell holds the arrow sign, which differs between the first and the second
    // screen.
    EXPECT_EQ(Screen(0).Title[23].Char, '}');
    EXPECT_EQ(Data(0, 2), "        WIND DATA REQ   ");
    // The left arrow on the first screen must not wrap round to the second.
    Press(0, McduKey::kArrowLeft);
    EXPECT_EQ(Title(0).substr(4, 18), "ACARS FUNCTION 1/2");
    Press(0, McduKey::kArrowRight);
    EXPECT_EQ(Title(0).substr(4, 18), "ACARS FUNCTION 2/2");
    EXPECT_EQ(Screen(0).Title[23].Char, '{');
    EXPECT_EQ(Data(0, 1), "     POSITION RPT SEND* ");
    EXPECT_EQ(Label(0, 5), "                  PRINT ");
    // The screen shown last is kept between visits.
    Show(0, McduPageId::kDataIndex);
    Show(0, McduPageId::kAcars);
    EXPECT_EQ(Title(0).substr(4, 18), "ACARS FUNCTION 2/2");
}

} // namespace

namespace {

// EGLL, DVR, LFPG.
struct PlanPages : CmsPages {
    // The route manager is given the address of this record in SetUp, so it is a member of the
    // fixture and not a local of SetUp.
    RoutePerfInterface perf{};
    int count = 0;
    void SetUp() override
    {
        CmsPages::SetUp();
        const std::string nav = std::string(KESTRO_DATA_DIR) + "/NavData";
        // Empties the process-wide airport table first, so that what an earlier test loaded cannot
        // mix with the file read next.
        AirportManager::ResetForTests();
        ASSERT_TRUE(route.GetAirportManager().ReadDataBase((nav + "/PSSAPT.dat").c_str()));
        ASSERT_TRUE(route.ReadNavDataBase(nav.c_str()));
        ASSERT_TRUE(route.InitialiseRouteManagement({shared.get(), &perf}));
        // Origin and destination come first, so that index 1 lies between them and DVR can be
        // inserted there.
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        // Room for four matches, since one ident can belong to several waypoints. The first match
        // is used.
        int found[4] = {-1, -1, -1, -1};
        ASSERT_TRUE(route.GetWayPointManager().FindByIdent("DVR", found, 4));
        ASSERT_GE(route.InsertWayPoint(1, found[0]), 0);
        // Read back from the route instead of being fixed at three; the tests below work out their
        // expected rows from it.
        count = route.GetNumberOfWayPoints();
        ASSERT_GE(count, 3);
    }
    // The airport table is the process's: the fixture that loaded it empties it.
    void TearDown() override { AirportManager::ResetForTests(); }
};

// ROUTE INFO on a plan of three waypoints: rows 1 to 3, nothing below.
TEST_F(PlanPages, RouteInfoListsThePlan)
{
    Show(0, McduPageId::kCmsRouteInfo);
    EXPECT_EQ(Title(0), "       ROUTE INFO       ");
    EXPECT_EQ(Data(0, 0).substr(0, 7), "00 EGLL");
    EXPECT_EQ(Data(0, 1).substr(0, 6), "01 DVR");
    // Waypoints fill the rows from the top, so the rows from count up to the fifth must be blank.
    for (int row = count; row < 5; ++row)
        EXPECT_EQ(Data(0, row), "                        ") << row;
    EXPECT_EQ(Data(0, 5), "<RETURN                 ");
    // The list does not scroll past its last four lines; re-entering starts at the top.
    for (int i = 0; i < 10; ++i)
        Press(0, McduKey::kArrowDown);
    // With five waypoints the last four lines begin at 01. With four or fewer the list cannot
    // move, and 00 stays on top however often the key is pressed.
    EXPECT_EQ(Data(0, 0).substr(0, 2), count > 4 ? "01" : "00");
    EXPECT_EQ(Press(0, McduKey::kL6), McduPageId::kCmsMenu);
    Show(0, McduPageId::kCmsRouteInfo);
    EXPECT_EQ(Data(0, 0).substr(0, 7), "00 EGLL");
}

TEST_F(PlanPages, CmsWaypointStepsThroughThePlan)
{
    Show(0, McduPageId::kCmsWaypoint);
    // With a waypoint shown, its name starts at title cell 14.
    EXPECT_EQ(Title(0).substr(14, 4), "EGLL");
    EXPECT_EQ(Data(0, 2).substr(0, 6), "CSTR :");
    EXPECT_EQ(Data(0, 3).substr(0, 7), "PHASE :");
    Press(0, McduKey::kArrowRight);
    EXPECT_EQ(Title(0).substr(14, 3), "DVR");
    // Beyond the last waypoint only the title, the arrow and RETURN remain.
    for (int i = 0; i < count + 2; ++i)
        Press(0, McduKey::kArrowRight);
    EXPECT_EQ(Title(0).substr(0, 16), "        WYPT :: ");
    EXPECT_EQ(Title(0).substr(16, 4), "    ");
    EXPECT_EQ(Screen(0).Title[23].Char, '}');
    EXPECT_EQ(Data(0, 0), "                        ");
    EXPECT_EQ(Data(0, 5), "<RETURN                 ");
    // Item scroll 9 leaves CRS alone on the first row; re-entering shows the
    // first waypoint again with the scroll kept.
    for (int i = 0; i < 9; ++i)
        Press(0, McduKey::kArrowDown);
    // Going through another page makes the next Show a real re-entry. The waypoint position starts
    // over, while the item scroll does not.
    Show(0, McduPageId::kCmsMenu);
    Show(0, McduPageId::kCmsWaypoint);
    EXPECT_EQ(Data(0, 0).substr(0, 4), "CRS:");
    EXPECT_EQ(Data(0, 1), "                        ");
    EXPECT_EQ(Title(0).substr(14, 4), "EGLL");
    EXPECT_EQ(Press(0, McduKey::kL6), McduPageId::kCmsMenu);
}

} // namespace
