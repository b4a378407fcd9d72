#include "common/TempFolder.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

namespace {} // namespace

struct AlternatePageTest : ProcPagesFixture {
    // EGLL-LFPG with the end of the route after the destination; EDER lies 300.6 NM from LFPG.
    void SetUp() override
    {
        ProcPagesFixture::SetUp();
        BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
        route->InsertEndOfRoute(route->GetDestinationSlot() + 1);
        route->UpdateAllWayPoints();
        SetEndAirport(*route, "LFPG");
    }
    // The plan's end point, as the route update sets it from the destination entry.
    static void SetEndAirport(CRouteManager& r, const char* ident)
    {
        AirportManager airports;
        AirportRecord airport{};
        ASSERT_TRUE(airports.GetAirportByIdent(ident, airport));
        waypoint end{};
        CopyText(end.Name, airport.ident, sizeof end.Name);
        end.Type = END_WAYPOINT;
        end.Latitude = airport.latitude;
        end.Longitude = airport.longitude;
        r.SetEndWayPoint(end);
    }
    // INIT A's ALTN entry, and the page it leads to shown once without a key.
    McduPageId EnterAlternate(const char* ident, int side = 0, McduPageId initPage = McduPageId::kInitA)
    {
        Show(initPage, side);
        const McduPageId next = Press(McduKey::kR2, side, ident);
        return next;
    }
    // Names and types of the plan from the end of the route on.
    static std::vector<std::string> AlternateSection(CRouteManager& r)
    {
        std::vector<std::string> section;
        bool after = false;
        for (int i = 0; i < r.GetNumberOfWayPoints(); ++i) {
            CWayPoint* w = r.GetWayPoint(i);
            after = after || w->GetType() == END_OF_ROUTE_WAYPOINT;
            if (after)
                section.push_back(std::string(w->GetName()) + ":" + std::to_string(w->GetType()));
        }
        return section;
    }
    static int AlternateId(CRouteManager& r)
    {
        const int slot = r.GetAlternateSlot();
        return slot < 0 ? -1 : r.GetWayPoint(slot)->GetUniqueId();
    }
};

TEST_F(AlternatePageTest, InitAlternateIsMeasuredFromTheDestinationAndAddedAfterTheRoute)
{
    ASSERT_EQ(EnterAlternate("EDER"), McduPageId::kAlternates);
    const FmcAlternateData& a = shared->Alternate;
    EXPECT_EQ(a.Entries[kFmcOtherAlternate].Distance, 300);
    EXPECT_DOUBLE_EQ(a.Entries[kFmcOtherAlternate].ExtraFuel, 10500.0);
    EXPECT_GE(a.Entries[kFmcOtherAlternate].Track, 0);
    EXPECT_LT(a.Entries[kFmcOtherAlternate].Track, 360);
    EXPECT_TRUE(a.Inserted);
    EXPECT_EQ(a.State, 2);
    EXPECT_STREQ(a.Entries[0].Ident, "EDER");
    EXPECT_EQ(AlternateSection(*route), (std::vector<std::string>{"---:7", "LFPG:27", "EDER:26", "-- END OF:45"}));
    EXPECT_EQ(Title(), "        LFPG/EDER       ");
    EXPECT_EQ(Data(0), "NONE                    ");
    EXPECT_EQ(Data(5), "<RETURN                 ");

    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kInitA);
    EXPECT_EQ(Data(1).substr(19), "EDER ");
}

TEST_F(AlternatePageTest, AnotherAlternateReplacesTheSectionAndTheSameOneIsNotRebuilt)
{
    EnterAlternate("EDER");
    const int eder = AlternateId(*route);
    Press(McduKey::kL6);
    EnterAlternate("EDER");
    EXPECT_EQ(AlternateId(*route), eder);

    Press(McduKey::kL6);
    EnterAlternate("EGLL");
    EXPECT_EQ(AlternateSection(*route), (std::vector<std::string>{"---:7", "LFPG:27", "EGLL:26", "-- END OF:45"}));
    EXPECT_EQ(shared->Alternate.Entries[kFmcOtherAlternate].Distance, 188);
    EXPECT_DOUBLE_EQ(shared->Alternate.Entries[kFmcOtherAlternate].ExtraFuel, 188 * 35.0);
}

TEST_F(AlternatePageTest, TheOtherSideShowsTheInsertedAlternateWithoutRebuildingIt)
{
    EnterAlternate("EDER", 0);
    const int eder = AlternateId(*route);
    Show(McduPageId::kAlternates, 1);
    EXPECT_EQ(Title(1), "        LFPG/EDER       ");
    EXPECT_EQ(AlternateId(*route), eder);
}

TEST_F(AlternatePageTest, WithoutAnAirportThePlanIsLeftAlone)
{
    const std::vector<std::string> before = Plan(*route);
    Show(McduPageId::kAlternates);
    EXPECT_EQ(Data(0), "NONE                    ");
    EXPECT_EQ(Plan(*route), before);
    EXPECT_FALSE(shared->Alternate.Inserted);
}

TEST_F(AlternatePageTest, ReturnGoesToThePageThatLedHere)
{
    for (McduPageId from : {McduPageId::kInitA, McduPageId::kDestinationLatRev}) {
        SCOPED_TRACE(ToUnderlying(from));
        managers[0]->SetCurrentPage(from);
        Idle();
        managers[0]->SetCurrentPage(McduPageId::kAlternates);
        Idle();
        Idle();
        EXPECT_EQ(Press(McduKey::kL6), from);
    }
}

TEST_F(AlternatePageTest, SecondaryPlanGetsItsOwnAlternate)
{
    BuildPlan("EGLL", "LFPG", {"DVR"}, secRoute.get());
    secRoute->InsertEndOfRoute(secRoute->GetDestinationSlot() + 1);
    SetEndAirport(*secRoute, "LFPG");
    const std::vector<std::string> active = Plan(*route);
    ASSERT_EQ(EnterAlternate("EDER", 0, McduPageId::kSecInitA), McduPageId::kSecAlternates);
    EXPECT_EQ(AlternateSection(*secRoute), (std::vector<std::string>{"---:7", "LFPG:27", "EDER:26", "-- END OF:45"}));
    EXPECT_EQ(Plan(*route), active);
    EXPECT_FALSE(shared->Alternate.Inserted);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kSecInitA);
}

TEST_F(AlternatePageTest, WithoutAnEndRecordTheDestinationWaypointIsTheReference)
{
    // A plan built from a company route: no end record from the destination entry yet.
    BuildPlan("EGLL", "LFPG", {"DVR"}, secRoute.get());
    secRoute->InsertEndOfRoute(secRoute->GetDestinationSlot() + 1);
    CopyText(secShared->FromTo.Text, "EGLL/LFPG", sizeof secShared->FromTo.Text);
    EnterAlternate("EDER", 0, McduPageId::kSecInitA);
    EXPECT_EQ(Title(), "        LFPG/EDER       ");
    EXPECT_EQ(secShared->Alternate.Entries[kFmcOtherAlternate].Distance, 300);
}

TEST_F(AlternatePageTest, TheOtherSideMeasuresFromTheDestinationToo)
{
    // The candidate was taken over on the left side, but the insertion failed there:
    // the right side inserts it, measured from LFPG and not from nowhere.
    EnterAlternate("EDER", 0);
    route->RemoveAlternate();
    shared->Alternate.Inserted = false;
    shared->Alternate.Entries[kFmcOtherAlternate] = FmcAlternateEntry{};
    Show(McduPageId::kAlternates, 1);
    EXPECT_EQ(shared->Alternate.Entries[kFmcOtherAlternate].Distance, 300);
    EXPECT_GE(route->GetAlternateSlot(), 0);
}

// The alternate's company route as a pilot chooses it on INIT A: the list of
// the routes from the destination to the alternate (ALTN ROUTE with the
// scratchpad empty) or the route's name typed there; ALTERNATES puts it into
// the plan between the alternate's origin and its airport.
struct AlternateRouteTest : AlternatePageTest {
    TempFolder folder{"altn_company_routes"};

    void SetUp() override
    {
        AlternatePageTest::SetUp();
        const auto file = [&](const std::string& to, const std::string& name, const std::string& points) {
            folder.Write("LFPG_" + to + "_" + name + ".Flp",
                         "Summary=LFPG|" + name + "|" + to + "|\nVersion=2\nRoute=x\nOrigin=LFPG\nDestination=" + to +
                             "\nCrzAlt=FL100\nFltNumber=KST\nCostIndex=30\n" + points);
        };
        file("LFPO", "TSU1", "Name=PON|Index=1188\nName=TSU|Index=1237\n");
        file("LFPO", "MLN1", "Name=MLN|Index=1277\n");
        // A point the data base does not hold: the route is refused.
        file("LFPO", "BAD1", "Name=QQQQQ|Index=20001\n");
        // To another airport.
        file("EDER", "EDR1", "Name=DVR|Index=921\n");
        sim->SetText(CompanyRoutesFolder, folder.Path().c_str());
        ASSERT_EQ(EnterAlternate("LFPO"), McduPageId::kAlternates);
        ASSERT_EQ(Press(McduKey::kL6), McduPageId::kInitA);
    }
    std::vector<std::string> Section(std::vector<std::string> route)
    {
        route.insert(route.begin(), {"---:7", "LFPG:27"});
        for (const char* tail : {"LFPO:26", "-- END OF:45"})
            route.emplace_back(tail);
        return route;
    }
};

TEST_F(AlternateRouteTest, ChosenFromTheListTheRouteLiesBetweenTheAlternatesOriginAndItsAirport)
{
    EXPECT_EQ(Data(1).substr(0, 6), "------");
    ASSERT_EQ(Press(McduKey::kL2), McduPageId::kAltnRouteSelection);
    EXPECT_EQ(Title(), "   LFPG / LFPO          ");
    for (int i = 0; i < 3 && Trimmed(Data(0), " ") != "TSU1"; ++i)
        Press(McduKey::kArrowRight);
    ASSERT_EQ(Trimmed(Data(0), " "), "TSU1");
    ASSERT_EQ(Press(McduKey::kR6), McduPageId::kAlternates);
    EXPECT_EQ(AlternateSection(*route), Section({"PON:30", "TSU:30"}));
    EXPECT_EQ(Data(0), "TSU1                    ");
    EXPECT_EQ(Message(), "");
    // The distance to the alternate runs over the route (direct, 17 NM).
    for (int cycle = 0; cycle < 2; ++cycle)
        for (int i = 0; i < route->GetNumberOfWayPoints() + 9; ++i)
            route->PerFrameUpdate();
    EXPECT_NEAR(route->GetAlternateDistanceNm(), 53.0, 2.0);

    ASSERT_EQ(Press(McduKey::kL6), McduPageId::kInitA);
    EXPECT_EQ(Data(1).substr(0, 6), "TSU1  ");
    // Typed, another route takes its place.
    ASSERT_EQ(Press(McduKey::kL2, 0, "MLN1"), McduPageId::kAlternates);
    EXPECT_EQ(AlternateSection(*route), Section({"MLN:30"}));
    EXPECT_EQ(Data(0), "MLN1                    ");
}

TEST_F(AlternateRouteTest, ANameTheFolderHasNoRouteOfToTheAlternateLeavesItWithout)
{
    for (const char* name : {"XYZ1", "BAD1", "EDR1"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(Press(McduKey::kL2, 0, "TSU1"), McduPageId::kAlternates);
        ASSERT_EQ(AlternateSection(*route), Section({"PON:30", "TSU:30"}));
        Press(McduKey::kL6);
        ASSERT_EQ(Press(McduKey::kL2, 0, name), McduPageId::kAlternates);
        EXPECT_EQ(Message(), std::string(name) + " NOT FOUND");
        // What the pages show is what the plan carries: no route.
        EXPECT_EQ(AlternateSection(*route), Section({}));
        EXPECT_EQ(Data(0), "NONE                    ");
        Press(McduKey::kL6);
        EXPECT_EQ(Data(1).substr(0, 6), "------");
    }
}

TEST_F(AlternateRouteTest, ANewAlternateDropsTheRouteAndWithoutOneNoRouteIsTaken)
{
    ASSERT_EQ(Press(McduKey::kL2, 0, "TSU1"), McduPageId::kAlternates);
    Press(McduKey::kL6);
    ASSERT_EQ(EnterAlternate("EDER"), McduPageId::kAlternates);
    EXPECT_EQ(AlternateSection(*route), (std::vector<std::string>{"---:7", "LFPG:27", "EDER:26", "-- END OF:45"}));
    EXPECT_EQ(Data(0), "NONE                    ");
    Press(McduKey::kL6);
    EXPECT_EQ(Data(1).substr(0, 6), "------");

    // ENABLE ALTN's INSERT takes the alternate away: no route without one,
    // typed or from the list.
    route->RemoveAlternate();
    shared->Alternate.Inserted = false;
    for (const char* typed : {"EDR1", ""}) {
        SCOPED_TRACE(typed);
        shared->Type1Requests[0] = FmcType1Request{};
        EXPECT_EQ(Press(McduKey::kL2, 0, typed), McduPageId::kInitA);
        EXPECT_TRUE(shared->Type1Requests[0].NotAllowed);
        EXPECT_EQ(route->GetAlternateSlot(), -1);
    }
}
