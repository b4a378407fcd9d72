// The DIR TO and FIX INFO pages driven through the key record on the test plan.
#include "LatRevFixture.h"

namespace {

struct DirToTest : LatRevFixture {
    // South-west of DVR, so the inbound and outbound radials of DVR can be intercepted.
    void SetUp() override
    {
        LatRevFixture::SetUp();
        Show(3);
    }
    void ChooseDover(double track)
    {
        PlaceAircraft(50.5, 0.0, track);
        Show(3);
        ASSERT_EQ(Press(2), 3); // row 1: DVR
        ASSERT_EQ(Data(1).substr(0, 10), "*ABEAM PTS");
    }
    std::string Airway(int slot)
    {
        waypoint w{};
        route->GetWayPointData(slot, w);
        return w.Airway;
    }
};

TEST_F(DirToTest, ListsThePlanBelowTheEntryField)
{
    EXPECT_EQ(Title(), "        DIRECT TO       ");
    EXPECT_EQ(Label(0), "DIR TO                  ");
    EXPECT_EQ(Data(0).substr(0, 5), "[  ] ");
    EXPECT_EQ(Data(1).substr(0, 4), "DVR ");
    EXPECT_EQ(Data(2).substr(0, 6), "KONAN ");
}

// The sixth row is a plan line like the others: the discontinuity's own line, a waypoint with its columns.
TEST_F(DirToTest, TheLastRowIsAWholePlanLine)
{
    ASSERT_GE(route->InsertWayPoint(3, DatabaseIndex(*route, "BIG")), 0); // EGLL DVR KONAN BIG --- LFPG
    route->UpdateAllWayPoints();
    Show(3);
    EXPECT_EQ(Data(4), "---F-PLN DISCONTINUITY--");
    EXPECT_EQ(Data(5).substr(0, 5), "LFPG ");
    EXPECT_EQ(Data(5)[10], ':') << Data(5);
    Press(14);
    EXPECT_EQ(Data(3), "---F-PLN DISCONTINUITY--");
    EXPECT_EQ(Label(0), "DIR TO                  ");
}

TEST_F(DirToTest, WithoutAValidPositionGoesBackToFlightPlan)
{
    shared->FmsInputs.Irs[0].InNavigation = 0;
    managers[0]->SetCurrentPage(McduPageId::kFlightPlan);
    Idle();
    Input(0).PageKey = 1; // the DIR key
    managers[0]->McduUpdate();
    Idle();
    EXPECT_EQ(Page(), 26);
    EXPECT_EQ(Message(), "A/C POSITION INVALID");
}

TEST_F(DirToTest, RadialOutInsertsTheOutboundPoint)
{
    ChooseDover(30.0);
    EXPECT_EQ(Data(0), "*DVR              000*  ");
    EXPECT_EQ(Press(8, "270"), 26);
    EXPECT_EQ(std::string(route->GetWayPoint(0)->GetName()), "T.P");
    EXPECT_EQ(std::string(route->GetWayPoint(1)->GetName()), "OUT-BND");
    EXPECT_EQ(Airway(1), "c270");
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), DISC_WAYPOINT);
    EXPECT_EQ(shared->DirToRadialOut, 270);
}

TEST_F(DirToTest, RadialInAcceptsZeroAndRefusesThreeSixty)
{
    ChooseDover(60.0);
    EXPECT_EQ(Press(7, "360"), 3);
    EXPECT_EQ(Help(), "Radial In course setting should be 0 to 360 degrees");
    EXPECT_EQ(SlotOf(*route, "IN-BND"), -1);
    EXPECT_EQ(Press(7, "0"), 26);
    EXPECT_EQ(SlotOf(*route, "IN-BND"), 1);
    EXPECT_EQ(Airway(1), "c000");
}

TEST_F(DirToTest, RadialInAcceptsThreeFiftyNine)
{
    ChooseDover(60.0);
    EXPECT_EQ(Press(7, "359"), 26);
    EXPECT_EQ(SlotOf(*route, "IN-BND"), 1);
    EXPECT_EQ(Airway(1), "c359");
}

TEST_F(DirToTest, DirectToAWaypointCutsTheOnesBefore)
{
    Press(3); // row 2: KONAN
    EXPECT_EQ(Press(1), 26);
    EXPECT_EQ(Plan(*route)[0], "T.P");
    EXPECT_EQ(Plan(*route)[1], "KONAN");
    EXPECT_TRUE(shared->DirectToUpdate);
}

// DIR TO onto a hold inserted on the HOLD page: the hold is the next one to
// be flown, and F-PLN offers its exit on its line, then the way back.
void DirectToAHoldAt(DirToTest& t, const char* held)
{
    t.shared->LatRevWaypoint = t.SlotOf(*t.route, held);
    t.Show(67);
    ASSERT_EQ(t.Press(12), 26); // INSERT
    const int slot = t.SlotOf(*t.route, "HOLD");
    ASSERT_GT(slot, 1);
    t.Show(3);
    ASSERT_EQ(t.Data(slot).substr(0, 5), "HOLD ");
    ASSERT_EQ(t.Press(slot + 1), 3);
    EXPECT_EQ(t.Press(1), 26);
    ASSERT_EQ(t.Plan(*t.route)[1], "HOLD");
    EXPECT_EQ(t.route->GetWayPoint(1)->GetHoldState(), 1);
    t.Show(26);
    EXPECT_EQ(t.Data(1).substr(0, 5), "HOLD ");
    EXPECT_EQ(t.Data(1).substr(19, 5), "EXIT*");
    t.Press(8); // R2
    EXPECT_EQ(t.Data(1).substr(19, 5), "HOLD*");
    EXPECT_TRUE(t.shared->HoldExitRequested);
}

TEST_F(DirToTest, DirectToAHoldOffersItsExitOnTheFlightPlan)
{
    DirectToAHoldAt(*this, "KONAN");
}

TEST_F(DirToTest, DirectToAHoldAtTheToWaypointOffersItsExitToo)
{
    DirectToAHoldAt(*this, "DVR");
}

TEST_F(DirToTest, AbeamPointsReplaceTheSkippedWaypoints)
{
    Press(3); // row 2: KONAN
    EXPECT_EQ(Press(2), 26);
    const std::vector<std::string> expected = {"T.P", "ABDVR", "KONAN", "---", "LFPG"};
    EXPECT_EQ(Plan(*route), expected);
}

TEST_F(DirToTest, DirectToAPointOnAFullPlanRenamesTheOldFrom)
{
    ComputedPointRecord point{};
    CopyText(point.Name, "FILL", sizeof point.Name);
    point.Latitude = 50.0;
    point.Longitude = 2.0;
    while (!route->IsPlanFull())
        ASSERT_GE(route->InsertComputedWayPoint(3, point), 0);
    const int count = route->GetNumberOfWayPoints();
    Show(3);
    Press(1, "ABCDE");
    EXPECT_EQ(Data(0).substr(0, 6), "*ABCDE");
    EXPECT_EQ(Press(1), 26);
    EXPECT_EQ(std::string(route->GetWayPoint(0)->GetName()), "T.P");
    EXPECT_EQ(route->GetNumberOfWayPoints(), count);
}

TEST_F(DirToTest, FirstNavaidOfAnAmbiguousIdentCanBeChosen)
{
    Press(1, "ABC");
    EXPECT_EQ(TitleText(), "DUPLICATE NAMES");
    Press(1); // the nearest: the VOR, the first navaid of the database
    EXPECT_EQ(Data(0).substr(0, 4), "*ABC");
    EXPECT_EQ(Press(1), 26);
    EXPECT_EQ(SlotOf(*route, "ABC"), 1);
}

struct FixInfoTest : LatRevFixture {
    void SetUp() override
    {
        LatRevFixture::SetUp();
        Show(45);
    }
    FixInfoRecord& Record(int page = 0) { return shared->LatRev.FixInfo[page]; }
    // What the route manager's search writes when it finds a radial's crossing on the leg from DVR.
    void FindRadial(int radial, double latitude, double longitude)
    {
        FixInfoRecord& r = Record();
        r.RadialStates[radial] = kFixInfoFound;
        r.RadialPositions[radial].Latitude = latitude;
        r.RadialPositions[radial].Longitude = longitude;
        r.RadialLines[radial].LegStartId = route->GetWayPoint(1)->GetUniqueId();
        r.RadialLines[radial].LegDistance = 10000.0;
    }
};

TEST_F(FixInfoTest, EmptyPageShowsOnlyTheRefFixField)
{
    EXPECT_EQ(Title(), "    FIX INFO     1/2   }");
    EXPECT_EQ(Label(0), " REF FIX                ");
    EXPECT_EQ(Data(0), "@@@@@@@                 ");
    EXPECT_EQ(Label(1), "                        ");
    Press(16);
    EXPECT_EQ(Title(), "    FIX INFO     2/2   {");
    Press(15);
    EXPECT_EQ(Title(), "    FIX INFO     1/2   }");
    Press(15);
    EXPECT_EQ(Title(), "    FIX INFO     1/2   }");
}

TEST_F(FixInfoTest, RefFixRequestsTheAbeamSearch)
{
    Press(1, "ABCDE");
    EXPECT_EQ(Data(0).substr(0, 6), "ABCDE ");
    EXPECT_EQ(Label(1), " RADIAL   UTC  DTG  ALT ");
    EXPECT_EQ(Data(1).substr(0, 5), " [  ]");
    EXPECT_EQ(Record().AbeamState, kFixInfoRequested);
    EXPECT_DOUBLE_EQ(Record().FixLatitude, 50.9);
}

TEST_F(FixInfoTest, RadialsOutsideOneToThreeSixtyAreIgnored)
{
    Press(1, "ABCDE");
    Press(2, "0");
    Press(2, "361");
    EXPECT_EQ(Data(1).substr(0, 5), " [  ]");
    EXPECT_EQ(Record().RadialStates[0], 0);
    EXPECT_EQ(Message(), "");
    Press(2, "360");
    EXPECT_EQ(Data(1).substr(0, 4), " 360");
    EXPECT_EQ(Record().RadialStates[0], kFixInfoRequested);
    EXPECT_EQ(Data(2).substr(0, 5), " [  ]"); // the next radial field after the first
}

TEST_F(FixInfoTest, FoundCrossingAndAbeamPointsAreNamedFromTheFix)
{
    Press(1, "ABCDE");
    Press(2, "093");
    // The page converts the radial to true; the test fixes the true value at 93.
    Record().TrueRadials[0] = 93;
    FindRadial(0, 51.1, 1.5);
    Idle();
    EXPECT_EQ(Record().RadialStates[0], kFixInfoIdle);
    Idle();
    EXPECT_EQ(Data(1).substr(0, 4), "* 93");
    Press(2);
    EXPECT_EQ(SlotOf(*route, "ABC093"), 2);
    EXPECT_EQ(Data(1).substr(0, 4), "  93");
    Press(2); // a second press does nothing
    EXPECT_EQ(route->GetNumberOfWayPoints(), 6);

    FixInfoRecord& r = Record();
    r.AbeamState = kFixInfoFound;
    r.AbeamLatitude = 51.15;
    r.AbeamLongitude = 1.0;
    r.AbeamLine.LegStartId = route->GetWayPoint(0)->GetUniqueId();
    r.AbeamLine.LegDistance = 5000.0;
    Idle();
    Press(5);
    EXPECT_EQ(SlotOf(*route, "ABABC"), 1);
}

TEST_F(FixInfoTest, AltitudeAboveTheTransitionAltitudeShowsAsALevel)
{
    shared->TransitionAltitude = 1828.8; // 6000 ft
    Press(1, "ABCDE");
    Press(2, "093");
    FindRadial(0, 51.1, 1.5);
    CWayPoint* dvr = route->GetWayPoint(1);
    dvr->SetPhase(POF_CLIMB);
    dvr->SetTgtAlt(3048.0);
    dvr->SetAltAtWpt(3048.0);
    Idle();
    Idle();
    EXPECT_EQ(Data(1).substr(19), "FL100");
    dvr->SetAltAtWpt(1524.0);
    Idle();
    EXPECT_EQ(Data(1).substr(19), " 5000");
    EXPECT_EQ(Data(2).substr(9), "---- ---- ---- "); // shown once radial line 1 is valid
}

TEST_F(FixInfoTest, NoCrossingShowsTheMessageOnce)
{
    Press(1, "ABCDE");
    Record().AbeamState = kFixInfoNoneFound;
    Idle();
    EXPECT_EQ(Message(), "NO INTERSECTION FOUND");
    Idle();
    EXPECT_EQ(Message(), "");
}

TEST_F(FixInfoTest, EachAmbiguousIdentAsksAgainAndTheFirstNavaidCanBeChosen)
{
    Press(1, "ABC");
    EXPECT_EQ(TitleText(), "DUPLICATE NAMES");
    Press(1);
    EXPECT_EQ(Record().DatabaseIndex, DatabaseIndex(*route, "ABC"));
    EXPECT_EQ(Record().DatabaseIndex, 0);
    EXPECT_TRUE(Record().RefFixValid);
    Press(1, "ABC");
    EXPECT_EQ(TitleText(), "DUPLICATE NAMES");
    Press(6); // RETURN keeps the fix
    EXPECT_EQ(Record().DatabaseIndex, 0);
    EXPECT_EQ(TitleText(), "FIX INFO     1/2");
}

TEST_F(FixInfoTest, ClrOnTheRefFixClearsTheRadials)
{
    Press(1, "ABCDE");
    Press(2, "090");
    ASSERT_TRUE(shared->LatRev.FixDisplay[CFixInfoPage::DisplayRecordIndex(0, 0)].Active);
    Press(1, "CLR");
    EXPECT_EQ(Data(0), "@@@@@@@                 ");
    EXPECT_FALSE(shared->LatRev.FixDisplay[CFixInfoPage::DisplayRecordIndex(0, 0)].Active);
}

TEST(FixInfoDisplayIndex, StaysInsideTheTwentyFourRecords)
{
    EXPECT_EQ(CFixInfoPage::DisplayRecordIndex(0, 0), 5);
    EXPECT_EQ(CFixInfoPage::DisplayRecordIndex(1, 2), 11);
    EXPECT_EQ(CFixInfoPage::DisplayRecordIndex(1, 14), 23);
    EXPECT_EQ(CFixInfoPage::DisplayRecordIndex(1, 15), 23);
}

} // namespace
