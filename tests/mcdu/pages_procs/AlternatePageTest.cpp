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
