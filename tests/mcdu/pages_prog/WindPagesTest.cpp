// The wind pages: entries sorted into the lists, CLR, the full list, read-only phases, history and SAT/ALT.
#include <cmath>

#include "ProgPagesFixture.h"
#include "foundation/Units.h"

namespace {

// Starts on CLIMB WIND in phase 1, where the list can be edited. Winds go in through the keys and
// are then checked both in the shared lists and on the screen.
struct WindPages : ProgPagesFixture {
    void SetUp() override
    {
        ProgPagesFixture::SetUp();
        shared->FmsInputs.PhaseOfFlight = 1;
        shared->TransitionAltitude = 18000.0 * kMetresPerFoot;
        Show(McduPageId::kClimbWind);
    }
    FmcWindEntry* Climb() { return shared->ClimbWinds; }
    // Altitudes are stored in metres; this turns them back into the feet that were typed.
    double Feet(int line) { return Climb()[line].Altitude / kMetresPerFoot; }
    // Each entry goes in through L1, since altitude and not the key decides the line. The last
    // call drops any message, so a test starts its own checks with none pending.
    void Fill(std::initializer_list<const char*> entries)
    {
        for (const char* e : entries)
            Enter(McduKey::kL1, e);
        Message();
    }
    // The page takes CLR as a deletion only while ClearHeld is set. The flag is lowered again at
    // once, or later entries would run with it still raised.
    void Clr(McduKey key)
    {
        shared->ClearHeld[0] = true;
        Enter(key, "CLR");
        shared->ClearHeld[0] = false;
    }
};

TEST_F(WindPages, EntryStoresTowardsDirectionAndMetresPerSecond)
{
    Enter(McduKey::kL1, "270/050/FL350");
    EXPECT_EQ(Message(), "");
    ASSERT_TRUE(Climb()[0].Entered);
    // A wind is typed as the direction it comes from but stored as the direction it blows towards:
    // 270 becomes 90. The display turns it back to 270.
    EXPECT_DOUBLE_EQ(Climb()[0].Direction, 90.0);
    EXPECT_DOUBLE_EQ(Climb()[0].Speed, 50 * kMetresPerSecondPerKnot);
    EXPECT_NEAR(Feet(0), 35000.0, 1e-6);
    EXPECT_EQ(shared->ClimbWindCount, 1);
    EXPECT_EQ(shared->WindChangeCount, 1);
    EXPECT_EQ(Title(), "       CLIMB WIND       ");
    EXPECT_EQ(Data(0).substr(0, 14), "270^/050/FL350");
    EXPECT_EQ(Data(1).substr(0, 12), "[ ] /[ ]/[ ]");
}

TEST_F(WindPages, EntriesAreSortedByAltitude)
{
    Fill({"090/010/FL100", "100/030/FL300"});
    // 20000 ft typed as plain 200 is shown as FL200, and the line lands third although it was
    // entered at the fifth key.
    Enter(McduKey::kL5, "180/020/200"); // the key only admits the entry
    Enter(McduKey::kL1, "200/025/FL100");
    struct Line {
        int direction;
        int knots;
        double feet;
    };
    const Line expected[] = {{200, 25, 10000}, {90, 10, 10000}, {180, 20, 20000}, {100, 30, 30000}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The reciprocal undoes the stored direction so that the table can list the winds as they
        // were typed.
        EXPECT_EQ(std::lround(ReciprocalCourse(Climb()[i].Direction)), expected[i].direction);
        EXPECT_EQ(std::lround(Climb()[i].Speed / kMetresPerSecondPerKnot), expected[i].knots);
        EXPECT_NEAR(Feet(i), expected[i].feet, 1e-6);
    }
    EXPECT_EQ(shared->ClimbWindCount, 4);
    EXPECT_EQ(Data(2).substr(0, 14), "180^/020/FL200");
}

TEST_F(WindPages, RefusedEntriesLeaveTheList)
{
    struct Case {
        const char* entry;
        const char* message;
    };
    // Bad layout and values out of range give the same message, with 361 degrees, 201 knots and
    // FL450 each refused. An entry whose direction or speed is left empty is dropped without a
    // message.
    const Case cases[] = {
        {"270/050/35", "ENTRY OUT OF RANGE"},
        {"361/050/FL350", "ENTRY OUT OF RANGE"},
        {"270/201/FL350", "ENTRY OUT OF RANGE"},
        {"270/050/41000", "ENTRY OUT OF RANGE"},
        {"270/050/FL450", "ENTRY OUT OF RANGE"},
        {"27/50/35", "ENTRY OUT OF RANGE"},
        {"270-050/FL350", "ENTRY OUT OF RANGE"},
        {"270/050/FL350/1", "ENTRY OUT OF RANGE"},
        {"/050/FL350", ""},
        {"270//FL350", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Enter(McduKey::kL1, c.entry);
        EXPECT_EQ(Message(), c.message);
        EXPECT_FALSE(Climb()[0].Entered);
        // A refused entry must not count as a change either; the counter went up by one for the
        // accepted wind in the first test.
        EXPECT_EQ(shared->WindChangeCount, 0);
    }
    Enter(McduKey::kL1, "270/050/41000");
    // The help text quotes the refused entry, so the pilot can still read what was typed.
    EXPECT_NE(std::string(help.Text).find("scratch pad entry was  270/050/41000"), std::string::npos) << help.Text;
}

TEST_F(WindPages, ClrDeletesTheLineOfItsKeyTheFifthIncluded)
{
    // Speed is ten times the line number, so a speed read back tells which of the original lines
    // it was.
    const char* five[] = {"010/010/FL050", "020/020/FL100", "030/030/FL150", "040/040/FL200", "050/050/FL250"};
    struct Case {
        McduKey key;
        int kept[4]; // former lines, by their knots / 10
    };
    // The lines after the deleted one move up: L2 leaves 1, 3, 4, 5. L5 has nothing behind it and
    // simply empties the last line.
    const Case cases[] = {{McduKey::kL1, {2, 3, 4, 5}}, {McduKey::kL2, {1, 3, 4, 5}}, {McduKey::kL5, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUnderlying(c.key));
        // Every case starts from an emptied list, and the count is checked to be 5 again before
        // the deletion.
        for (FmcWindEntry& e : shared->ClimbWinds)
            e = FmcWindEntry{};
        for (const char* e : five)
            Enter(McduKey::kL1, e);
        ASSERT_EQ(shared->ClimbWindCount, 5);
        Clr(c.key);
        EXPECT_EQ(shared->ClimbWindCount, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(std::lround(Climb()[i].Speed / kMetresPerSecondPerKnot), c.kept[i] * 10) << i;
        EXPECT_FALSE(Climb()[4].Entered);
        EXPECT_EQ(Data(4).substr(0, 12), "[ ] /[ ]/[ ]");
    }
    // Without the CLR flag the text CLR is no entry.
    Enter(McduKey::kL1, "CLR");
    EXPECT_EQ(shared->ClimbWindCount, 4);
}

TEST_F(WindPages, AFullListRefusesAWindAboveItsLastLine)
{
    Fill({"010/010/FL050", "020/020/FL100", "030/030/FL150", "040/040/FL200", "050/050/FL250"});
    // Kept to prove that the refused sixth wind doesn't count as a change.
    const int changes = shared->WindChangeCount;
    Enter(McduKey::kL5, "060/060/FL300");
    EXPECT_EQ(Message(), "ENTRY OUT OF RANGE");
    EXPECT_EQ(shared->WindChangeCount, changes);
    EXPECT_NEAR(Feet(4), 25000.0, 1e-6);
    // One below the last line still goes in; the highest line is dropped.
    Enter(McduKey::kL5, "060/060/FL120");
    EXPECT_EQ(Message(), "");
    // FL120 goes between FL100 and FL150 and takes index 2. FL150 and FL200 move to 3 and 4, which
    // pushes FL250 out, so the last line now reads 20000 ft.
    EXPECT_NEAR(Feet(2), 12000.0, 1e-6);
    EXPECT_NEAR(Feet(4), 20000.0, 1e-6);
    EXPECT_EQ(shared->ClimbWindCount, 5);
}

TEST_F(WindPages, ClimbWindIsReadOnlyFromClimbToGoAround)
{
    Fill({"090/010/FL100"});
    shared->FmsInputs.PhaseOfFlight = 4;
    Idle();
    // The mask 0x1c leaves only the colour bits of the cell; a read-only wind is shown in green.
    EXPECT_EQ(Screen().DataLines[0].Cells[0].Attribute & 0x1c, kMcduGreen);
    // Both a new wind and a deletion are tried, since each of them could change the list; neither
    // may get through.
    Enter(McduKey::kL2, "100/030/FL300");
    Clr(McduKey::kL1);
    EXPECT_EQ(shared->ClimbWindCount, 1);
    EXPECT_FALSE(Climb()[1].Entered);
    // The HISTORY WIND prompt only before flight.
    EXPECT_EQ(Press(McduKey::kR1), McduPageId::kClimbWind);
    shared->FmsInputs.PhaseOfFlight = 1;
    Idle();
    EXPECT_EQ(Data(0).substr(19, 5), "WIND>");
    EXPECT_EQ(Press(McduKey::kR1), McduPageId::kHistoryWind);
}

TEST_F(WindPages, PromptRing)
{
    // R5 goes forward from climb to cruise to descent, and R4 goes back the same way.
    EXPECT_EQ(Press(McduKey::kR5), McduPageId::kCruiseWind);
    EXPECT_EQ(Title().substr(0, 15), " CRUISE WIND AT");
    EXPECT_EQ(Press(McduKey::kR5), McduPageId::kDescentWind);
    EXPECT_EQ(Title(), "      DESCENT WIND      ");
    EXPECT_EQ(Press(McduKey::kR4), McduPageId::kCruiseWind); // R4 PREV PHASE
    EXPECT_EQ(Press(McduKey::kR4), McduPageId::kClimbWind);
    // DESCENT WIND from the descent on: read-only, no PREV PHASE.
    shared->FmsInputs.PhaseOfFlight = 5;
    Show(McduPageId::kDescentWind);
    Enter(McduKey::kL1, "270/050/FL350");
    EXPECT_FALSE(shared->DescentWinds[0].Entered);
    EXPECT_EQ(Press(McduKey::kR4), McduPageId::kDescentWind);
    // The phase is read at the key press, so the descent list takes entries again without the page
    // being reopened.
    shared->FmsInputs.PhaseOfFlight = 4;
    Enter(McduKey::kL1, "270/050/FL350");
    EXPECT_TRUE(shared->DescentWinds[0].Entered);
}

TEST_F(WindPages, HistoryWindsInsertAndRecord)
{
    Fill({"090/010/FL100", "100/030/FL300", "110/040/FL350"});
    Show(McduPageId::kHistoryWind);
    EXPECT_EQ(Title(), "      HISTORY WIND      ");
    EXPECT_EQ(Data(0).substr(0, 14), "230^/020/FL050");
    EXPECT_EQ(Data(2).substr(0, 14), "235^/033/FL250");
    // INSERT at R6 replaces the climb winds typed above with the history list and returns to CLIMB
    // WIND.
    EXPECT_EQ(Data(5), "<CLIMB WIND      INSERT*");
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kClimbWind);
    EXPECT_EQ(shared->ClimbWindCount, 2);
    EXPECT_TRUE(Climb()[2].Entered) << "the whole list is copied";
    EXPECT_FALSE(Climb()[3].Entered);
    // A flight's descent winds become the history winds at its end.
    shared->DescentWinds[0] = FmcWindEntry{90.0, 10 * kMetresPerSecondPerKnot, 3000.0, "FL098", true};
    shared->DescentWindCount = 1;
    pages->GetHistoryPage().RecordDescentWinds();
    EXPECT_TRUE(shared->HistoryWinds[0].Entered);
    // The history had several lines before; the recorded flight had one wind, so the old second
    // line must be gone.
    EXPECT_FALSE(shared->HistoryWinds[1].Entered);
    Show(McduPageId::kHistoryWind);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kClimbWind);
}

TEST_F(WindPages, TheBasePageShowsItsTitleAndReturnsWithR6)
{
    // HISTORY WIND is opened first only to make CLIMB WIND the page to go back to, which the last
    // check relies on.
    ASSERT_EQ(Press(McduKey::kR1), McduPageId::kHistoryWind); // CLIMB WIND is the page before
    Show(McduPageId::kWind);
    EXPECT_EQ(Title(), "      HISTORY WIND      ");
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(Data(row), std::string(24, ' ')) << row;
    // The page stays where it is and takes no wind.
    EXPECT_EQ(Enter(McduKey::kL1, "270/050/FL350"), McduPageId::kWind);
    EXPECT_FALSE(shared->HistoryWinds[3].Entered);
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kClimbWind); // the page shown before
}

TEST_F(WindPages, CruiseSatAlt)
{
    ASSERT_EQ(Press(McduKey::kR5), McduPageId::kCruiseWind);
    struct Step {
        const char* entry;
        const char* message;
        const char* shown;
    };
    // The steps build on each other. Until a full temperature and level pair is stored, a level
    // alone is a format error; after that, either half can be changed by itself. A refused entry
    // keeps the former pair on display.
    const Step steps[] = {
        {"FL350", "FORMAT ERROR", "         "},
        {"/FL350", "FORMAT ERROR", "         "},
        {"-100/FL350", "OUT OF RANGE", "         "},
        {"-45/FL350", "", "-45/FL350"},
        {"/FL370", "", "-45/FL370"},
        {"-50", "", "-50/FL370"},
        {"5", "OUT OF RANGE", "-50/FL370"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.entry);
        Enter(McduKey::kL5, s.entry);
        const std::string message = Message();
        // The table shortens this text; the page sends it with ENTRY in front.
        if (std::string(s.message) == "OUT OF RANGE")
            EXPECT_EQ(message, "ENTRY OUT OF RANGE");
        else
            EXPECT_EQ(message, s.message);
        EXPECT_EQ(Data(4).substr(1, 9), s.shown);
    }
    // L5 takes no wind on the cruise list.
    Enter(McduKey::kL5, "270/050/FL350");
    EXPECT_FALSE(shared->CruiseWinds[0].Entered);
    Enter(McduKey::kL1, "270/050/FL350");
    EXPECT_TRUE(shared->CruiseWinds[0].Entered);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kClimbWind) << "RETURN goes back to the page before";
}

TEST_F(WindPages, CruiseWindsGoDownThePlanFromTheFplnWaypointToTheTopOfDescent)
{
    BuildChannelPlan();
    // A top of descent after KONAN; everything before it but the origin in the cruise.
    PseudoWaypointPlacement td;
    // Slot 3 puts the top of descent in front of ABB, which moves on to slot 4. The later checks
    // depend on this numbering, so the names are asserted first.
    td.Slot = 3;
    td.Latitude = (route->GetWayPoint(2)->GetLatitude() + route->GetWayPoint(3)->GetLatitude()) / 2.0;
    td.Longitude = (route->GetWayPoint(2)->GetLongitude() + route->GetWayPoint(3)->GetLongitude()) / 2.0;
    ASSERT_GE(route->InsertPesudoWaypint("(T/D)", TOD_WAYPOINT, td), 0);
    ASSERT_EQ(Names(), (std::vector<std::string>{"EGLL", "DVR", "KONAN", "(T/D)", "ABB", "LFPG"}));
    // ABB is put in the cruise phase too although it lies past the top of descent. That way only
    // the top of descent, and not the phase, can stop the wind from reaching it.
    for (int slot : {1, 2, 4})
        route->GetWayPoint(slot)->SetPhase(POF_CRUISE);
    // F-PLN chose KONAN for the cruise wind.
    shared->VertRevWaypoint = 2;
    ASSERT_EQ(Press(McduKey::kR5), McduPageId::kCruiseWind);
    EXPECT_EQ(Title(), " CRUISE WIND AT KONAN   ");
    // Cell 16 is the first letter of the waypoint name; the title and size bits are masked out to
    // leave the colour.
    EXPECT_EQ(Screen().Title[16].Attribute & ~(kMcduTitleBit | kMcduLargeBit), kMcduGreen);

    Enter(McduKey::kL1, "270/050/FL350");
    ASSERT_TRUE(shared->CruiseWinds[0].Entered);
    const CWayPoint* konan = route->GetWayPoint(2);
    EXPECT_NEAR(konan->GetWindSpeed(), 50.0 * kMetresPerSecondPerKnot, 1e-6);
    struct Case {
        int slot;
        bool carried;
    };
    // Not back to DVR, not past the top of descent into ABB.
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {4, false}, {5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const CWayPoint* w = route->GetWayPoint(c.slot);
        // A waypoint counts as carrying the wind only if both speed and direction equal those at
        // KONAN.
        EXPECT_EQ(w->GetWindSpeed() == konan->GetWindSpeed() && w->GetWindDirection() == konan->GetWindDirection(),
                  c.carried);
    }

    // F-PLN chose DVR: the next wind goes from DVR down to the top of descent.
    shared->VertRevWaypoint = 1;
    Idle();
    EXPECT_EQ(Title(), " CRUISE WIND AT DVR     ");
    Enter(McduKey::kL2, "090/020/FL200");
    const CWayPoint* dvr = route->GetWayPoint(1);
    // Checked to be above zero first, or the equal speeds below could just be two waypoints
    // without wind.
    EXPECT_GT(dvr->GetWindSpeed(), 0.0);
    EXPECT_EQ(route->GetWayPoint(2)->GetWindSpeed(), dvr->GetWindSpeed());
    EXPECT_EQ(route->GetWayPoint(2)->GetWindDirection(), dvr->GetWindDirection());
    EXPECT_NE(route->GetWayPoint(4)->GetWindSpeed(), dvr->GetWindSpeed());

    // A slot that holds no waypoint names none and carries nothing.
    shared->VertRevWaypoint = 40;
    // The plan has six waypoints, slots 0 to 5, so slot 40 names none and the title ends after AT.
    Idle();
    EXPECT_EQ(Title(), " CRUISE WIND AT         ");
}

} // namespace
