// The DIR TO and FIX INFO pages driven through the key record on the test plan.
#include "LatRevFixture.h"

namespace {

struct DirToTest : LatRevFixture {
    // South-west of DVR, so the inbound and outbound radials of DVR can be intercepted.
    void SetUp() override
    {
        LatRevFixture::SetUp();
        Show(McduPageId::kDirTo);
    }
    void ChooseDover(double track)
    {
        PlaceAircraft(50.5, 0.0, track);
        Show(McduPageId::kDirTo);
        ASSERT_EQ(Press(McduKey::kL2), McduPageId::kDirTo); // row 1: DVR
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

// The sixth row is a plan line like the others: the discontinuity's own line, a waypoint with its columns
// (beyond the discontinuity its time is dashes: the predictions end there).
TEST_F(DirToTest, TheLastRowIsAWholePlanLine)
{
    ASSERT_GE(route->InsertWayPoint(3, DatabaseIndex(*route, "BIG")), 0); // EGLL DVR KONAN BIG --- LFPG
    route->UpdateAllWayPoints();
    Show(McduPageId::kDirTo);
    EXPECT_EQ(Data(3)[10], ':') << Data(3);
    EXPECT_EQ(Data(4), "---F-PLN DISCONTINUITY--");
    EXPECT_EQ(Data(5).substr(0, 5), "LFPG ");
    EXPECT_EQ(Data(5).substr(8, 5), "-----") << Data(5);
    Press(McduKey::kArrowDown);
    EXPECT_EQ(Data(3), "---F-PLN DISCONTINUITY--");
    EXPECT_EQ(Label(0), "DIR TO                  ");
}

TEST_F(DirToTest, WithoutAValidPositionGoesBackToFlightPlan)
{
    shared->FmsInputs.Irs[0].InNavigation = 0;
    managers[0]->SetCurrentPage(McduPageId::kFlightPlan);
    Idle();
    Input(0).PageKey = ToUnderlying(McduFunctionKey::kDir);
    managers[0]->McduUpdate();
    Idle();
    EXPECT_EQ(Page(), McduPageId::kFlightPlan);
    EXPECT_EQ(Message(), "A/C POSITION INVALID");
}

TEST_F(DirToTest, RadialOutInsertsTheOutboundPoint)
{
    ChooseDover(30.0);
    EXPECT_EQ(Data(0), "*DVR              000*  ");
    EXPECT_EQ(Press(McduKey::kR2, "270"), McduPageId::kFlightPlan);
    EXPECT_EQ(std::string(route->GetWayPoint(0)->GetName()), "T.P");
    EXPECT_EQ(std::string(route->GetWayPoint(1)->GetName()), "OUT-BND");
    EXPECT_EQ(Airway(1), "c270");
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), DISC_WAYPOINT);
    EXPECT_EQ(shared->DirToRadialOut, 270);
}

TEST_F(DirToTest, RadialInAcceptsZeroAndRefusesThreeSixty)
{
    ChooseDover(60.0);
    EXPECT_EQ(Press(McduKey::kR1, "360"), McduPageId::kDirTo);
    EXPECT_EQ(Help(), "Radial In course setting should be 0 to 360 degrees");
    EXPECT_EQ(SlotOf(*route, "IN-BND"), -1);
    EXPECT_EQ(Press(McduKey::kR1, "0"), McduPageId::kFlightPlan);
    EXPECT_EQ(SlotOf(*route, "IN-BND"), 1);
    EXPECT_EQ(Airway(1), "c000");
}

TEST_F(DirToTest, RadialInAcceptsThreeFiftyNine)
{
    ChooseDover(60.0);
    EXPECT_EQ(Press(McduKey::kR1, "359"), McduPageId::kFlightPlan);
    EXPECT_EQ(SlotOf(*route, "IN-BND"), 1);
    EXPECT_EQ(Airway(1), "c359");
}

TEST_F(DirToTest, DirectToAWaypointCutsTheOnesBefore)
{
    // The FROM had an altitude of its own predicted; the new leg starts where
    // the aircraft is, at its altitude.
    route->GetWayPoint(0)->SetAltAtWpt(3048.0);
    shared->FmsInputs.Altitude = 2133.6f;
    Press(McduKey::kL3); // row 2: KONAN
    EXPECT_EQ(Press(McduKey::kL1), McduPageId::kFlightPlan);
    EXPECT_EQ(Plan(*route)[0], "T.P");
    EXPECT_EQ(Plan(*route)[1], "KONAN");
    EXPECT_TRUE(shared->DirectToUpdate);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(0)->GetAltAtWpt(), 2133.6f);
}

// The F-PLN's FROM line gives the time the FROM was left. A DIR TO makes the
// FROM the turn point where the aircraft is: its time is the DIR TO's, not
// the time the fix it was passed, minutes before.
TEST_F(DirToTest, TheTurnPointTakesTheTimeOfTheDirectTo)
{
    // The route's frames, a whole cycle of them over the plan.
    const auto frames = [&] {
        for (int i = 0; i < 60; ++i)
            route->PerFrameUpdate();
    };
    // Before the flight the FROM's time follows the clock; once flying it
    // keeps the time the flight left it.
    shared->FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    shared->FmsInputs.ClockTime = 10 * 3600;
    frames();
    const int from = route->GetWayPoint(0)->GetUniqueId();
    ASSERT_EQ(route->GetFromTime(from), 10 * 3600);
    shared->FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Cruise);
    shared->FmsInputs.ClockTime = 10 * 3600 + 6 * 60;
    frames();
    ASSERT_EQ(route->GetFromTime(from), 10 * 3600) << "the time it was left";

    Show(McduPageId::kDirTo);
    Press(McduKey::kL3); // row 2: KONAN
    ASSERT_EQ(Press(McduKey::kL1), McduPageId::kFlightPlan);
    ASSERT_EQ(Plan(*route)[0], "T.P");
    frames();
    EXPECT_EQ(route->GetFromTime(route->GetWayPoint(0)->GetUniqueId()), 10 * 3600 + 6 * 60);
    Show(McduPageId::kFlightPlan);
    EXPECT_EQ(Data(0).substr(0, 13), "T.P     10:06") << Data(0);
}

// An ident typed on L1 that names a point the plan holds ahead goes direct to
// that waypoint and drops the ones before it, as choosing its line does,
// whichever way the plan's copy came (the database, a route or procedure
// file's record of the same point); only a point the plan does not hold
// ahead (one passed, one of the same name elsewhere) is put in after the
// present position.
TEST_F(DirToTest, ATypedPointAheadInThePlanIsFlownToNotInsertedAgain)
{
    enum class Before { kAsBuilt, kDoverPassed, kAbcNdbAfterKonan, kSandyFromAFile };
    struct Case {
        const char* what;
        Before plan;
        const char* typed;
        McduKey choice; // on DUPLICATE NAMES (the nearest first), kNone when the ident is one point
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a waypoint further ahead", Before::kAsBuilt, "KONAN", McduKey::kNone, {"T.P", "KONAN", "---", "LFPG"}},
        {"the TO waypoint", Before::kAsBuilt, "DVR", McduKey::kNone, {"T.P", "DVR", "KONAN", "---", "LFPG"}},
        {"a point not in the plan",
         Before::kAsBuilt,
         "ABCDE",
         McduKey::kNone,
         {"PPOS", "ABCDE", "DVR", "KONAN", "---", "LFPG"}},
        {"the FROM, passed", Before::kDoverPassed, "DVR", McduKey::kNone, {"PPOS", "DVR", "KONAN", "---", "LFPG"}},
        {"the point of that name in the plan",
         Before::kAbcNdbAfterKonan,
         "ABC",
         McduKey::kL2,
         {"T.P", "ABC", "---", "LFPG"}},
        {"another point of that name",
         Before::kAbcNdbAfterKonan,
         "ABC",
         McduKey::kL1,
         {"PPOS", "ABC", "DVR", "KONAN", "ABC", "---", "LFPG"}},
        {"a file's copy of the point",
         Before::kSandyFromAFile,
         "SANDY",
         McduKey::kNone,
         {"T.P", "SANDY", "KONAN", "---", "LFPG"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        route->ClearFlightPlan();
        ASSERT_NO_FATAL_FAILURE(BuildPlan(*route));
        shared->DirectToUpdate = false;
        switch (c.plan) {
        case Before::kAsBuilt: break;
        case Before::kDoverPassed: route->CutBetween(1, 0); break;
        case Before::kAbcNdbAfterKonan: {
            int found[50];
            route->GetWayPointManager().FindByIdent("ABC", found, 50);
            WayPointRecord r{};
            const int ndb = route->GetDataBasePoint(found[0], r) && r.latitude < 50.0 ? found[0] : found[1];
            ASSERT_GE(route->InsertWayPoint(3, ndb), 0); // EGLL DVR KONAN ABC --- LFPG
            break;
        }
        case Before::kSandyFromAFile: {
            ComputedPointRecord sandy{};
            CopyText(sandy.Name, "SANDY", sizeof sandy.Name);
            sandy.Latitude = 51.064167;
            sandy.Longitude = 1.0675;
            ASSERT_GE(route->InsertComputedWayPoint(2, sandy), 0); // EGLL DVR SANDY KONAN --- LFPG
            break;
        }
        }
        route->UpdateAllWayPoints();
        Show(McduPageId::kDirTo);
        Press(McduKey::kL1, c.typed);
        if (c.choice != McduKey::kNone) {
            ASSERT_EQ(TitleText(), "DUPLICATE NAMES");
            Press(c.choice);
        }
        ASSERT_EQ(Data(0).substr(0, std::string(c.typed).size() + 1), std::string("*") + c.typed) << Data(0);
        EXPECT_EQ(Press(McduKey::kL1), McduPageId::kFlightPlan);
        EXPECT_EQ(Plan(*route), c.expected);
        EXPECT_TRUE(shared->DirectToUpdate);
    }
}

// DIR TO onto a hold inserted on the HOLD page: the hold is the next one to
// be flown, and F-PLN offers its exit on its line, then the way back.
void DirectToAHoldAt(DirToTest& t, const char* held)
{
    t.shared->LatRevWaypoint = t.SlotOf(*t.route, held);
    t.Show(McduPageId::kHold);
    ASSERT_EQ(t.Press(McduKey::kR6), McduPageId::kFlightPlan); // INSERT
    const int slot = t.SlotOf(*t.route, "HOLD");
    ASSERT_GT(slot, 1);
    t.Show(McduPageId::kDirTo);
    ASSERT_EQ(t.Data(slot).substr(0, 5), "HOLD ");
    ASSERT_EQ(t.Press(LeftKey(slot)), McduPageId::kDirTo);
    EXPECT_EQ(t.Press(McduKey::kL1), McduPageId::kFlightPlan);
    ASSERT_EQ(t.Plan(*t.route)[1], "HOLD");
    EXPECT_EQ(t.route->GetWayPoint(1)->GetHoldState(), 1);
    t.Show(McduPageId::kFlightPlan);
    EXPECT_EQ(t.Data(1).substr(0, 5), "HOLD ");
    EXPECT_EQ(t.Data(1).substr(19, 5), "EXIT*");
    t.Press(McduKey::kR2); // R2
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
    Press(McduKey::kL3); // row 2: KONAN
    EXPECT_EQ(Press(McduKey::kL2), McduPageId::kFlightPlan);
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
    Show(McduPageId::kDirTo);
    Press(McduKey::kL1, "ABCDE");
    EXPECT_EQ(Data(0).substr(0, 6), "*ABCDE");
    EXPECT_EQ(Press(McduKey::kL1), McduPageId::kFlightPlan);
    EXPECT_EQ(std::string(route->GetWayPoint(0)->GetName()), "T.P");
    EXPECT_EQ(route->GetNumberOfWayPoints(), count);
}

TEST_F(DirToTest, FirstNavaidOfAnAmbiguousIdentCanBeChosen)
{
    Press(McduKey::kL1, "ABC");
    EXPECT_EQ(TitleText(), "DUPLICATE NAMES");
    Press(McduKey::kL1); // the nearest: the VOR, the first navaid of the database
    EXPECT_EQ(Data(0).substr(0, 4), "*ABC");
    EXPECT_EQ(Press(McduKey::kL1), McduPageId::kFlightPlan);
    EXPECT_EQ(SlotOf(*route, "ABC"), 1);
}

struct FixInfoTest : LatRevFixture {
    void SetUp() override
    {
        LatRevFixture::SetUp();
        Show(McduPageId::kFixInfo);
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
    Press(McduKey::kArrowRight);
    EXPECT_EQ(Title(), "    FIX INFO     2/2   {");
    Press(McduKey::kArrowLeft);
    EXPECT_EQ(Title(), "    FIX INFO     1/2   }");
    Press(McduKey::kArrowLeft);
    EXPECT_EQ(Title(), "    FIX INFO     1/2   }");
}

TEST_F(FixInfoTest, RefFixRequestsTheAbeamSearch)
{
    Press(McduKey::kL1, "ABCDE");
    EXPECT_EQ(Data(0).substr(0, 6), "ABCDE ");
    EXPECT_EQ(Label(1), " RADIAL   UTC  DTG  ALT ");
    EXPECT_EQ(Data(1).substr(0, 5), " [  ]");
    EXPECT_EQ(Record().AbeamState, kFixInfoRequested);
    EXPECT_DOUBLE_EQ(Record().FixLatitude, 50.9);
}

TEST_F(FixInfoTest, RadialsOutsideOneToThreeSixtyAreIgnored)
{
    Press(McduKey::kL1, "ABCDE");
    Press(McduKey::kL2, "0");
    Press(McduKey::kL2, "361");
    EXPECT_EQ(Data(1).substr(0, 5), " [  ]");
    EXPECT_EQ(Record().RadialStates[0], 0);
    EXPECT_EQ(Message(), "");
    Press(McduKey::kL2, "360");
    EXPECT_EQ(Data(1).substr(0, 4), " 360");
    EXPECT_EQ(Record().RadialStates[0], kFixInfoRequested);
    EXPECT_EQ(Data(2).substr(0, 5), " [  ]"); // the next radial field after the first
}

TEST_F(FixInfoTest, FoundCrossingAndAbeamPointsAreNamedFromTheFix)
{
    Press(McduKey::kL1, "ABCDE");
    Press(McduKey::kL2, "093");
    // The page converts the radial to true; the test fixes the true value at 93.
    Record().TrueRadials[0] = 93;
    FindRadial(0, 51.1, 1.5);
    Idle();
    EXPECT_EQ(Record().RadialStates[0], kFixInfoIdle);
    Idle();
    EXPECT_EQ(Data(1).substr(0, 4), "* 93");
    Press(McduKey::kL2);
    EXPECT_EQ(SlotOf(*route, "ABC093"), 2);
    EXPECT_EQ(Data(1).substr(0, 4), "  93");
    Press(McduKey::kL2); // a second press does nothing
    EXPECT_EQ(route->GetNumberOfWayPoints(), 6);

    FixInfoRecord& r = Record();
    r.AbeamState = kFixInfoFound;
    r.AbeamLatitude = 51.15;
    r.AbeamLongitude = 1.0;
    r.AbeamLine.LegStartId = route->GetWayPoint(0)->GetUniqueId();
    r.AbeamLine.LegDistance = 5000.0;
    Idle();
    Press(McduKey::kL5);
    EXPECT_EQ(SlotOf(*route, "ABABC"), 1);
}

TEST_F(FixInfoTest, AltitudeAboveTheTransitionAltitudeShowsAsALevel)
{
    shared->TransitionAltitude = 1828.8; // 6000 ft
    Press(McduKey::kL1, "ABCDE");
    Press(McduKey::kL2, "093");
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
    Press(McduKey::kL1, "ABCDE");
    Record().AbeamState = kFixInfoNoneFound;
    Idle();
    EXPECT_EQ(Message(), "NO INTERSECTION FOUND");
    Idle();
    EXPECT_EQ(Message(), "");
}

TEST_F(FixInfoTest, EachAmbiguousIdentAsksAgainAndTheFirstNavaidCanBeChosen)
{
    Press(McduKey::kL1, "ABC");
    EXPECT_EQ(TitleText(), "DUPLICATE NAMES");
    Press(McduKey::kL1);
    EXPECT_EQ(Record().DatabaseIndex, DatabaseIndex(*route, "ABC"));
    EXPECT_EQ(Record().DatabaseIndex, 0);
    EXPECT_TRUE(Record().RefFixValid);
    Press(McduKey::kL1, "ABC");
    EXPECT_EQ(TitleText(), "DUPLICATE NAMES");
    Press(McduKey::kL6); // RETURN keeps the fix
    EXPECT_EQ(Record().DatabaseIndex, 0);
    EXPECT_EQ(TitleText(), "FIX INFO     1/2");
}

TEST_F(FixInfoTest, ClrOnTheRefFixClearsTheRadials)
{
    Press(McduKey::kL1, "ABCDE");
    Press(McduKey::kL2, "090");
    ASSERT_TRUE(shared->LatRev.FixDisplay[CFixInfoPage::DisplayRecordIndex(0, 0)].Active);
    Press(McduKey::kL1, "CLR");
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
