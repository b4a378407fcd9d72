/*
 * Drives the step altitude page through its line keys and checks the step table, the route and the
 * screen together. An entry is read from the scratchpad, checked against the cruise level and the
 * maximum level, and, when it names a place, puts a waypoint of its own into the route. The table
 * lives in the shared data, so both MCDU sides show it. The active plan's steps are also checked
 * against the route on updates that show another page.
 */
#include "foundation/Units.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

struct StepAltsPageTest : ProcPagesFixture {
    // EGLL-LFPG at FL350 with the en-route waypoints in the cruise.
    void SetUp() override
    {
        ProcPagesFixture::SetUp();
        BuildPlan("EGLL", "LFPG", {"DVR", "KONAN", "KOK"});
        // Steps are accepted only at places in the cruise, so the phase is set by hand for the
        // three waypoints.
        for (const char* name : {"DVR", "KONAN", "KOK"})
            Waypoint(name)->SetPhase(POF_CRUISE);
        CruiseAt(35000.0);
        // The maximum is in hundreds of feet: FL370 is still accepted and FL380 is refused.
        shared->MaxFlightLevel = 370;
    }
    // Only the numeric altitude follows the argument, and the text stays FL350. After
    // CruiseAt(31000.0) an entry of FL330 is measured from 31000 ft, whatever the text says.
    void CruiseAt(double feet)
    {
        shared->CruiseLevelText.Entered = true;
        CopyText(shared->CruiseLevelText.Text, "FL350", sizeof shared->CruiseLevelText.Text);
        shared->CruiseAltitude = feet * kMetresPerFootReciprocal;
    }
    CWayPoint* Waypoint(const char* name) { return route->AcquireWayPoint(route->GetWaypointIdByName(name)); }
    const CStepAltsPage& Page() { return Pages().GetPlanPages(false).StepAlts; }
    // The message the last entry asked for, then forgotten.
    std::string Message()
    {
        // The first match wins: format error, not allowed, free text, then the message slot, where
        // a text starting with '@' counts as none. Request and slot are emptied afterwards, so a
        // second call returns an empty string unless a new message came in between.
        FmcType1Request& request = shared->Type1Requests[0];
        FmcMessageSlot& slot = shared->MessageSlot[0];
        std::string text;
        if (request.FormatError)
            text = "FORMAT ERROR";
        else if (request.NotAllowed)
            text = "NOT ALLOWED";
        else if (request.TextMessage)
            text = request.Text;
        else if (slot.Text[0] != '\0' && slot.Text[0] != '@')
            text = slot.Text;
        request = FmcType1Request{};
        slot = FmcMessageSlot{};
        return text;
    }
    // Unlike Message, this doesn't clear what it reads, so an unchanged help text is returned
    // again.
    std::string Help() { return help.NewText ? help.Text : ""; }
};

TEST_F(StepAltsPageTest, EmptyPageShowsTheFirstLineBoxes)
{
    Show(McduPageId::kStepAlts);
    EXPECT_EQ(Title(), " STEP ALTS FROM  FL350  ");
    EXPECT_EQ(Label(0), "STEP AT DIST/TIME    ALT");
    EXPECT_EQ(Data(0), "[     ]---- /----  [   ]");
    EXPECT_EQ(Data(1), "                        ");
    EXPECT_EQ(Data(5), "<RETURN                 ");
}

TEST_F(StepAltsPageTest, LevelMustDifferFromThePreviousByMoreThan999Feet)
{
    struct Case {
        double cruiseFeet;
        const char* entry;
        bool accepted;
    };
    // From 35000 ft, FL360 and FL340 are 1000 ft away and pass. From 35001 ft FL360 is only 999 ft
    // away, as is FL340 from 34999 ft, and both are refused.
    const Case cases[] = {
        {35000.0, "FL360", true},  {35001.0, "FL360", false}, {35000.0, "FL340", true},
        {34999.0, "FL340", false}, {35000.0, "FL350", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " from " + std::to_string(c.cruiseFeet));
        // Called again for each case, because a step accepted in one would still be in the table
        // for the next.
        SetUp();
        CruiseAt(c.cruiseFeet);
        Show(McduPageId::kStepAlts);
        Press(McduKey::kR1, 0, c.entry);
        EXPECT_EQ(shared->Steps[0].Entered, c.accepted);
        EXPECT_EQ(Message(), c.accepted ? "" : "NOT ALLOWED");
        EXPECT_EQ(Data(0).substr(19), c.accepted ? c.entry : "[   ]");
    }
}

TEST_F(StepAltsPageTest, LevelAboveTheMaximumIsRefused)
{
    Show(McduPageId::kStepAlts);
    Press(McduKey::kR1, 0, "FL380");
    EXPECT_EQ(Message(), "STEP ABOVE MAX FL");
    EXPECT_FALSE(shared->Steps[0].Entered);
    Press(McduKey::kR1, 0, "FL370");
    EXPECT_EQ(Message(), "");
    EXPECT_DOUBLE_EQ(shared->Steps[0].Altitude, 37000.0 * kMetresPerFootReciprocal);
}

TEST_F(StepAltsPageTest, WithoutCruiseLevelEveryLevelIsRefused)
{
    shared->CruiseLevelText.Entered = false;
    Show(McduPageId::kStepAlts);
    Press(McduKey::kR1, 0, "FL370");
    EXPECT_EQ(Message(), "NOT ALLOWED");
    Press(McduKey::kL1, 0, "KONAN/FL370");
    EXPECT_EQ(Message(), "NOT ALLOWED");
    // With the level refused, the valid place KONAN isn't kept either: an entry is taken whole or
    // not at all.
    EXPECT_FALSE(shared->Steps[0].PositionValid);
}

TEST_F(StepAltsPageTest, PlaceAndLevelPutsAStepWaypointIntoThePlan)
{
    Show(McduPageId::kStepAlts);
    Press(McduKey::kL1, 0, "KONAN/FL370");
    EXPECT_EQ(Message(), "");
    // A step has two ids: WaypointId is the waypoint inserted for the step itself, ReferenceId the
    // one it was placed at.
    EXPECT_GT(shared->Steps[0].WaypointId, 0);
    EXPECT_EQ(shared->Steps[0].ReferenceId, route->GetWaypointIdByName("KONAN"));
    EXPECT_TRUE(shared->Steps[0].Climb);
    EXPECT_DOUBLE_EQ(shared->FinalCruiseAltitude, 37000.0 * kMetresPerFootReciprocal);
    const std::string plan = Joined(Plan(*route));
    EXPECT_NE(plan.find("KONAN S/C"), std::string::npos) << plan;
    // A filled line opens the next one for entry.
    EXPECT_TRUE(Page().LineEnabled(1));
    EXPECT_EQ(Data(1), "[     ] /[   ]          ");
}

TEST_F(StepAltsPageTest, OffsetsKeepTheirSign)
{
    struct Case {
        const char* entry;
        double metres;
    };
    // Offsets are stored in metres with their sign: +20 becomes 37040 and -10 becomes -18520.
    for (const Case& c : {Case{"KONAN/+20/FL370", 20 * kMetresPerNauticalMileReciprocal},
                          Case{"KONAN/-10/FL370", -10 * kMetresPerNauticalMileReciprocal}}) {
        SCOPED_TRACE(c.entry);
        SetUp();
        Show(McduPageId::kStepAlts);
        Press(McduKey::kL1, 0, c.entry);
        EXPECT_DOUBLE_EQ(shared->Steps[0].Distance, c.metres);
        EXPECT_TRUE(shared->Steps[0].OffsetValid);
        EXPECT_EQ(std::string(shared->Steps[0].Name).substr(0, 2), "PD");
        EXPECT_GT(shared->Steps[0].WaypointId, 0);
    }
}

TEST_F(StepAltsPageTest, OffsetReaderTakesASignAndUpToThreeDigits)
{
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case cases[] = {{"+50", true, 50}, {"-50", true, -50}, {"-999", true, -999},
                          {"+0", true, 0},   {"50", false, 0},   {"-1000", false, 0},
                          {"+", false, 0},   {"-5A", false, 0},  {"--5", false, 0}};
    // The sign is required, so "50" fails, and "-1000" fails for its fourth digit. The value is
    // compared only on success; nothing is expected of it after a refusal.
    for (const Case& c : cases) {
        int value = 1234;
        EXPECT_EQ(CStepAltsPage::ReadOffset(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST_F(StepAltsPageTest, DistanceBelow20NmShowsStepNow)
{
    Show(McduPageId::kStepAlts);
    Press(McduKey::kL1, 0, "KONAN/FL370");
    CWayPoint* konan = Waypoint("KONAN");
    // The ETA is in seconds of the day: 45240 is shown as 12:34.
    konan->SetEtaRaw(12 * 3600 + 34 * 60);
    konan->SetDistanceFromAircraft(19.9 * kMetresPerNauticalMileReciprocal);
    Idle();
    EXPECT_EQ(Data(0), "KONAN  STEP NOW    FL370");
    // One metre past 20 NM keeps rounding from bringing the distance back under the limit, and the
    // line still shows 20.
    konan->SetDistanceFromAircraft(20.0 * kMetresPerNauticalMileReciprocal + 1.0);
    Idle();
    EXPECT_EQ(Data(0), "KONAN     20/12:34 FL370");
}

TEST_F(StepAltsPageTest, RefusedEntriesLeaveTheTableAlone)
{
    Show(McduPageId::kStepAlts);
    // BPK isn't in the plan. This entry and the one without a level are explained by the help
    // text, while the bad offset raises a scratchpad message.
    Press(McduKey::kL1, 0, "BPK/FL370");
    EXPECT_EQ(Help(), "Waypoint >BPK< not part of the cruise flight plan (yet)");
    Press(McduKey::kL1, 0, "KONAN");
    EXPECT_EQ(Help(), "expected WAYPOINT/FLVL or Flt Lvl Not yet entered for this step");
    Press(McduKey::kL1, 0, "KONAN/+5X/FL370");
    EXPECT_EQ(Message(), "FORMAT ERROR");
    EXPECT_FALSE(shared->Steps[0].PositionValid);
    EXPECT_FALSE(shared->Steps[0].Entered);
    EXPECT_EQ(shared->Steps[0].WaypointId, 0);
}

TEST_F(StepAltsPageTest, LevelOnALaterLineNeedsAPlace)
{
    Show(McduPageId::kStepAlts);
    Press(McduKey::kR1, 0, "FL370");
    ASSERT_TRUE(Page().LineEnabled(1));
    // FL390 is also above the maximum of FL370; the help text shows that the refusal is about the
    // missing place.
    Press(McduKey::kR2, 0, "FL390");
    EXPECT_EQ(Help(), "Flt Lvl entry only allowed for Line 1 or a change to an existing entry");
    EXPECT_FALSE(shared->Steps[1].Entered);
    // A level without a place is not deleted by CLR.
    Press(McduKey::kL1, 0, "CLR");
    EXPECT_TRUE(shared->Steps[0].Entered);
}

TEST_F(StepAltsPageTest, DeletingAStepMovesTheLaterOnesUp)
{
    shared->MaxFlightLevel = 390;
    // Starting at 31000 ft leaves room for three steps, each 2000 ft above the one before.
    CruiseAt(31000.0);
    Show(McduPageId::kStepAlts);
    Press(McduKey::kL1, 0, "DVR/FL330");
    Press(McduKey::kL2, 0, "KONAN/FL350");
    Press(McduKey::kL3, 0, "KONAN/+10/FL370");
    ASSERT_TRUE(shared->Steps[2].OffsetValid);
    const std::string offsetName = shared->Steps[2].Name;
    const int konanStep = shared->Steps[1].WaypointId;
    // Holds the id of the third line's step, KONAN/+10. It is taken before the delete to show that
    // the step moves up with its waypoint unchanged.
    const int kokStep = shared->Steps[2].WaypointId;
    Press(McduKey::kL2, 0, "CLR");
    EXPECT_EQ(shared->Steps[1].Name, offsetName);
    EXPECT_EQ(shared->Steps[1].WaypointId, kokStep);
    EXPECT_FALSE(shared->Steps[2].PositionValid);
    EXPECT_TRUE(Page().LineEnabled(2));
    EXPECT_FALSE(Page().LineEnabled(3));
    // Clearing a step also removes its waypoint from the route, while KONAN itself stays.
    EXPECT_EQ(route->AcquireWayPoint(konanStep), nullptr);
    EXPECT_EQ(Joined(Plan(*route)), "EGLL DVR S/C KONAN S/C KOK --- LFPG");
}

TEST_F(StepAltsPageTest, BothSidesShowTheSameSteps)
{
    Show(McduPageId::kStepAlts, 0);
    Press(McduKey::kL1, 0, "KONAN/FL370");
    Show(McduPageId::kStepAlts, 1);
    EXPECT_EQ(Data(0, 1).substr(0, 5), "KONAN");
    EXPECT_EQ(Data(0, 1).substr(19), "FL370");
    EXPECT_EQ(Data(1, 1), "[     ] /[   ]          ");
}

TEST_F(StepAltsPageTest, StepWhoseWaypointLeftThePlanIsDroppedWhateverPageIsShown)
{
    shared->MaxFlightLevel = 390;
    CruiseAt(31000.0);
    Show(McduPageId::kStepAlts);
    Press(McduKey::kL1, 0, "DVR/FL330");
    Press(McduKey::kL2, 0, "KONAN/FL350");
    ASSERT_TRUE(shared->Steps[1].PositionValid);
    const int konanStep = shared->Steps[1].WaypointId;
    Show(kOtherPage);
    // Removes the first step's waypoint directly in the route, without the page. The next update
    // must notice, drop that step, move KONAN up and report it.
    route->DeleteThisWayPoint(shared->Steps[0].WaypointId);
    Idle();
    EXPECT_EQ(Message(), "STEP DELETED");
    EXPECT_STREQ(shared->Steps[0].Name, "KONAN");
    EXPECT_EQ(shared->Steps[0].WaypointId, konanStep);
    EXPECT_FALSE(shared->Steps[1].PositionValid);
}

TEST_F(StepAltsPageTest, PassedStepIsDroppedAndItsWaypointStays)
{
    Show(McduPageId::kStepAlts);
    Press(McduKey::kL1, 0, "KONAN/FL370");
    const int step = shared->Steps[0].WaypointId;
    ASSERT_GT(step, 0);
    Show(kOtherPage);
    // An update before the waypoint is sequenced shows that the step isn't dropped merely for
    // leaving the page.
    Idle();
    EXPECT_TRUE(shared->Steps[0].PositionValid);
    route->AcquireWayPoint(step)->SetSequenced(true);
    Idle();
    EXPECT_FALSE(shared->Steps[0].PositionValid);
    EXPECT_EQ(Message(), "");
    // A passed step leaves the table without a message and its waypoint remains, unlike a step
    // cleared by the pilot.
    EXPECT_NE(route->AcquireWayPoint(step), nullptr);
}

TEST_F(StepAltsPageTest, SecondaryStepsAreNotChecked)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"}, secRoute.get());
    // The id is written by hand with no step waypoint inserted for it. On the active plan such a
    // step would be dropped at the next update.
    secShared->Steps[0].WaypointId = 9999;
    secShared->Steps[0].PositionValid = true;
    Show(kOtherPage);
    Idle();
    EXPECT_TRUE(secShared->Steps[0].PositionValid);
}
