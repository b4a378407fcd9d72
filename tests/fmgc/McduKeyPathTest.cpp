// Both MCDU sides driven through their key records in the block, read back
// from the screen copy the panel draws.
#include <cstring>
#include <vector>

#include "FmcFixture.h"

namespace {

// The IN DEVELOPMENT page itself.
constexpr int kUnbuiltPage = 11;

TEST_F(FmcFixture, EveryFunctionKeyLeadsToItsPage)
{
    PowerUp();
    struct Case {
        const char* key;
        int code;
        int page;
    };
    const Case cases[] = {{"DIR", 1, 3},        {"PROG", 2, 4},       {"PERF", 3, 53},    {"INIT", 4, 2},
                          {"F-PLN", 5, 26},     {"SEC F-PLN", 6, 37}, {"RAD NAV", 7, 23}, {"FUEL PRED", 8, 42},
                          {"MCDU MENU", 9, 12}, {"AIRPORT", 10, 26},  {"DATA", 11, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PressPageKey(0, c.code);
        // The PERF key's page answers at once with the phase's page, TAKE OFF before flight;
        // DIR TO without a valid aircraft position hands over to F-PLN.
        EXPECT_EQ(Mcdu(0).GetCurrentPage(), c.code == 3 ? 18 : (c.code == 1 ? 26 : c.page));
        // The AIRPORT key's page is shown for one update and hands over to F-PLN.
        EXPECT_EQ(fmc->GetActiveData().CurrentPage[0], c.code == 10 ? 66 : c.page);
        // Every key has a target: a page not built yet shows IN DEVELOPMENT.
        if (c.page == 42) {
            EXPECT_EQ(Title(0), "        FUEL PRED       ");
        } else if (c.page == 23) {
            EXPECT_EQ(Title(0), "        RADIO NAV       ");
        } else if (c.page == 4) {
            EXPECT_NE(Title(0), "     IN DEVELOPMENT     ") << "PROGRESS";
        } else if (c.page == 37) {
            EXPECT_EQ(Title(0), "        SEC INDEX       ");
        } else if (c.page != 2 && c.page != 3 && c.page != 26 && c.page != 12 && c.page != 14 && c.page != 53) {
            EXPECT_EQ(Title(0), "     IN DEVELOPMENT     ");
        }
    }
}

TEST_F(FmcFixture, TheFirstUpdateShowsTheStatusPage)
{
    PowerUp();
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), 0);
    const McduScreenRecord& screen = Screen(1);
    EXPECT_EQ(Title(1), "        A320-100        ");
    EXPECT_EQ(screen.Title[8].Attribute, kMcduWhite | kMcduTitleBit);
    EXPECT_EQ(Line(screen.LabelLines[1]), " ACTIVE NAV DATA BASE   ");
}

TEST_F(FmcFixture, APageNotBuiltYetShowsInDevelopment)
{
    PowerUp();
    // Every function key now leads to a built page: the alternate-route
    // selection page of ALTERNATES is one still to come.
    Mcdu(1).SetCurrentPage(kUnbuiltPage);
    Frames(2);
    // Exact bytes of the copy: title in red with the title bit, the block in
    // yellow, label lines small and data lines large.
    const McduScreenRecord& screen = Screen(1);
    EXPECT_EQ(Title(1), "     IN DEVELOPMENT     ");
    EXPECT_EQ(screen.Title[5].Attribute, kMcduRed | kMcduTitleBit);
    EXPECT_EQ(screen.Title[24].Char, '\0');
    EXPECT_EQ(Line(screen.LabelLines[1]), "  SORRY PAGE IS UNDER   ");
    EXPECT_EQ(screen.LabelLines[1].Cells[2].Attribute, kMcduYellow);
    EXPECT_EQ(Line(screen.DataLines[5]), "                 RETURN>");
    EXPECT_EQ(screen.DataLines[5].Cells[23].Attribute, kMcduYellow | kMcduLargeBit);
    EXPECT_EQ(screen.DataLines[5].Terminator, '\0');
}

// Every page of the id table is built but the two the MCDU MENU's NAV B/UP leads to.
TEST_F(FmcFixture, OnlyTheNavBackUpPagesShowInDevelopment)
{
    PowerUp();
    std::vector<int> unbuilt;
    for (int id = 0; id <= 104; ++id) {
        Mcdu(1).SetCurrentPage(id);
        Frames(2);
        if (Title(1) == "     IN DEVELOPMENT     ")
            unbuilt.push_back(id);
    }
    EXPECT_EQ(unbuilt, (std::vector<int>{11, 24}));
}

TEST_F(FmcFixture, AHeldFunctionKeyActsOnceAndAnotherKeyActsAtOnce)
{
    PowerUp();
    Input(0).PageKey = 11; // DATA held
    Frames(5);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), 14);
    Mcdu(0).SetCurrentPage(kUnbuiltPage);
    Frames(5); // DATA still held: no second change
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), kUnbuiltPage);
    Input(0).PageKey = 5; // F-PLN pressed while DATA is held
    Frames(1);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), 26);
}

TEST_F(FmcFixture, AHeldLineKeyReachesThePageOnce)
{
    PowerUp();
    PressPageKey(0, 11); // DATA, from A/C STATUS
    Mcdu(0).SetCurrentPage(kUnbuiltPage);
    Frames(1);
    // R6 held for many frames reaches the page once: RETURN to A/C STATUS,
    // the page before the last key's change. Handed on again, A/C STATUS's
    // own R6 would act as well.
    PressLineKey(0, 12, 40, 3);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), 0);
}

TEST_F(FmcFixture, TheSidesAreIndependent)
{
    PowerUp();
    PressPageKey(1, 11); // DATA on the right
    PressPageKey(0, 4);  // INIT on the left
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), 2);
    EXPECT_EQ(Mcdu(1).GetCurrentPage(), 14);
    PressLineKey(1, 12); // PRINT FUNCTION
    EXPECT_EQ(Mcdu(1).GetCurrentPage(), 60);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), 2);
    // The scratchpad of the side updated last is the shared record's.
    std::strcpy(Input(0).Scratchpad, "LEFT");
    std::strcpy(Input(1).Scratchpad, "RIGHT");
    Frames(1);
    EXPECT_STREQ(fmc->GetActiveData().Scratchpad, "RIGHT");
}

TEST_F(FmcFixture, TheTestTextPageStaysAndOutOfTableIdsShowIt)
{
    PowerUp();
    Mcdu(0).SetCurrentPage(110);
    Frames(3);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), 110);
    EXPECT_EQ(Line(Screen(0).DataLines[0]), "<12345678 LSK 1 6789012>");
}

TEST_F(FmcFixture, ClrSetsTheHeldFlagInBothPlansAndMayGoToTheScratchpad)
{
    PowerUp();
    PressPageKey(1, 5); // F-PLN takes CLR into its scratchpad
    ASSERT_TRUE(fmc->GetActiveData().ClearToScratchpad[1]);
    Input(1).ClrRequest = 1;
    Frames(1);
    Input(1).ClrRequest = 0;
    EXPECT_TRUE(fmc->GetActiveData().ClearHeld[1]);
    EXPECT_TRUE(fmc->GetSecondaryData().ClearHeld[1]);
    EXPECT_FALSE(fmc->GetActiveData().ClearHeld[0]);
    Frames(1);
    EXPECT_STREQ(Screen(1).MessageText, "CLR");
    EXPECT_STREQ(Screen(0).MessageText, "");
    // The panel took it over: it is not given again.
    TakeMessage(1);
    Frames(2);
    EXPECT_STREQ(Screen(1).MessageText, "");
}

// The panel keeps its acknowledgement raised for a few steps after taking a
// message and looks at the copy only every second frame; a new message
// arriving then must wait there for it, or it is lost while the message
// manager counts it as shown.
TEST_F(FmcFixture, AMessageArrivingWhileTheLastOneIsStillAcknowledgedWaitsForThePanel)
{
    PowerUp();
    Input(0).MessageTaken = 1;
    FmcMessageSlot& slot = fmc->GetActiveData().MessageSlot[0];
    std::strcpy(slot.Text, "MORE DRAG");
    slot.Colour = 1;
    slot.New = true;
    Frames(3);
    EXPECT_STREQ(Screen(0).MessageText, "MORE DRAG");
    EXPECT_EQ(Screen(0).MessageColour, 1);
    // Taken by the panel, it is not given again; the next one replaces an untaken one.
    TakeMessage(0);
    Frames(2);
    EXPECT_STREQ(Screen(0).MessageText, "");
    fmc->GetMessages(0).SetMessage("RTA DELETED", 0);
    Frames(1);
    fmc->GetMessages(0).SetMessage("STEP DELETED", 0);
    Frames(2);
    EXPECT_STREQ(Screen(0).MessageText, "STEP DELETED");
}

TEST_F(FmcFixture, AReInitialiseRequestIsTakenByItsSideOnly)
{
    PowerUp();
    const int counters[5] = {4, 4, 4, 4, 4};
    CMcduBasePage::SetPilotWaypointCounters(counters);
    fmc->GetActiveData().Ils.Index = 7;
    fmc->GetActiveData().InitAFlags[1] = true;
    Frames(1);
    EXPECT_FALSE(fmc->GetActiveData().InitAFlags[1]);
    EXPECT_EQ(CMcduBasePage::GetPilotWaypointCounter(0), 0);
    // The ILS not tuned by hand is cleared: no runway.
    EXPECT_EQ(fmc->GetActiveData().Ils.Index, -1);
}

TEST_F(FmcFixture, ReturnedOneBringsBackThePageBeforeTheLastChange)
{
    PowerUp();
    PressPageKey(0, 9);  // MCDU MENU
    PressPageKey(0, 11); // DATA
    Mcdu(0).SetCurrentPage(kUnbuiltPage);
    Frames(1);
    PressLineKey(0, 12); // RETURN of IN DEVELOPMENT: the page before DATA
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), 12);
}

} // namespace

namespace {

// The computer drops the preselected speed of the phase when the speed turns managed.
TEST_F(FmcFixture, AManagedSpeedDropsThePhasePreselection)
{
    struct Case {
        int phase;
        bool climbKept;
        bool cruiseKept;
    };
    const Case cases[] = {{2, true, true}, {3, false, true}, {4, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        PowerUp();
        FmcSharedData& d = fmc->GetActiveData();
        Inputs().PhaseOfFlight = c.phase;
        Inputs().ManagedSpeed = 0;
        Frames(6);
        d.ClbFlag = true;
        d.ClbInt = 280;
        d.CrzFlag = true;
        d.CrzPreselection = 780;
        Inputs().ManagedSpeed = 1;
        Frames(6);
        EXPECT_EQ(d.ClbFlag, c.climbKept);
        EXPECT_EQ(d.CrzFlag, c.cruiseKept);
        // Only the change to managed clears: a later preselection stays.
        d.ClbFlag = true;
        d.CrzFlag = true;
        Frames(6);
        EXPECT_TRUE(d.ClbFlag);
        EXPECT_TRUE(d.CrzFlag);
    }
}

} // namespace
