// Both MCDU sides driven through their key records in the block, read back
// from the screen copy the panel draws.
#include <cstring>
#include <vector>

#include "FmcFixture.h"

namespace {

// The IN DEVELOPMENT page itself.
constexpr McduPageId kUnbuiltPage = McduPageId::kInDevelopment;

TEST_F(FmcFixture, EveryFunctionKeyLeadsToItsPage)
{
    PowerUp();
    struct Case {
        const char* key;
        McduFunctionKey code;
        McduPageId page;
    };
    const Case cases[] = {{"DIR", McduFunctionKey::kDir, McduPageId::kDirTo},
                          {"PROG", McduFunctionKey::kProg, McduPageId::kProgress},
                          {"PERF", McduFunctionKey::kPerf, McduPageId::kPerf},
                          {"INIT", McduFunctionKey::kInit, McduPageId::kInitA},
                          {"F-PLN", McduFunctionKey::kFlightPlan, McduPageId::kFlightPlan},
                          {"SEC F-PLN", McduFunctionKey::kSecFlightPlan, McduPageId::kSecIndex},
                          {"RAD NAV", McduFunctionKey::kRadNav, McduPageId::kRadioNav},
                          {"FUEL PRED", McduFunctionKey::kFuelPred, McduPageId::kFuelPred},
                          {"MCDU MENU", McduFunctionKey::kMcduMenu, McduPageId::kMcduMenu},
                          {"AIRPORT", McduFunctionKey::kAirport, McduPageId::kFlightPlan},
                          {"DATA", McduFunctionKey::kData, McduPageId::kDataIndex}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        PressPageKey(0, c.code);
        // The PERF key's page answers at once with the phase's page, TAKE OFF before flight;
        // DIR TO without a valid aircraft position hands over to F-PLN.
        const McduPageId shown = c.code == McduFunctionKey::kPerf
                                     ? McduPageId::kPerfTakeOff
                                     : (c.code == McduFunctionKey::kDir ? McduPageId::kFlightPlan : c.page);
        EXPECT_EQ(Mcdu(0).GetCurrentPage(), shown);
        // The AIRPORT key's page is shown for one update and hands over to F-PLN.
        EXPECT_EQ(FromUnderlying<McduPageId>(fmc->GetActiveData().CurrentPage[0]),
                  c.code == McduFunctionKey::kAirport ? McduPageId::kAirport : c.page);
        // Every key has a target: a page not built yet shows IN DEVELOPMENT.
        if (c.page == McduPageId::kFuelPred) {
            EXPECT_EQ(Title(0), "        FUEL PRED       ");
        } else if (c.page == McduPageId::kRadioNav) {
            EXPECT_EQ(Title(0), "        RADIO NAV       ");
        } else if (c.page == McduPageId::kProgress) {
            EXPECT_NE(Title(0), "     IN DEVELOPMENT     ") << "PROGRESS";
        } else if (c.page == McduPageId::kSecIndex) {
            EXPECT_EQ(Title(0), "        SEC INDEX       ");
        } else if (c.page != McduPageId::kInitA && c.page != McduPageId::kDirTo && c.page != McduPageId::kFlightPlan &&
                   c.page != McduPageId::kMcduMenu && c.page != McduPageId::kDataIndex && c.page != McduPageId::kPerf) {
            EXPECT_EQ(Title(0), "     IN DEVELOPMENT     ");
        }
    }
}

TEST_F(FmcFixture, TheFirstUpdateShowsTheStatusPage)
{
    PowerUp();
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kAcStatus);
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
    std::vector<McduPageId> unbuilt;
    for (int id = ToUnderlying(McduPageId::kAcStatus); id <= ToUnderlying(kMcduLastPageId); ++id) {
        Mcdu(1).SetCurrentPage(FromUnderlying<McduPageId>(id));
        Frames(2);
        if (Title(1) == "     IN DEVELOPMENT     ")
            unbuilt.push_back(FromUnderlying<McduPageId>(id));
    }
    EXPECT_EQ(unbuilt, (std::vector<McduPageId>{McduPageId::kInDevelopment, McduPageId::kInDevelopment24}));
}

TEST_F(FmcFixture, AHeldFunctionKeyActsOnceAndAnotherKeyActsAtOnce)
{
    PowerUp();
    Input(0).PageKey = ToUnderlying(McduFunctionKey::kData); // held
    Frames(5);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kDataIndex);
    Mcdu(0).SetCurrentPage(kUnbuiltPage);
    Frames(5); // DATA still held: no second change
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), kUnbuiltPage);
    Input(0).PageKey = ToUnderlying(McduFunctionKey::kFlightPlan); // pressed while DATA is held
    Frames(1);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kFlightPlan);
}

TEST_F(FmcFixture, AHeldLineKeyReachesThePageOnce)
{
    PowerUp();
    PressPageKey(0, McduFunctionKey::kData); // from A/C STATUS
    Mcdu(0).SetCurrentPage(kUnbuiltPage);
    Frames(1);
    // R6 held for many frames reaches the page once: RETURN to A/C STATUS,
    // the page before the last key's change. Handed on again, A/C STATUS's
    // own R6 would act as well.
    PressLineKey(0, McduKey::kR6, 40, 3);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kAcStatus);
}

TEST_F(FmcFixture, TheSidesAreIndependent)
{
    PowerUp();
    PressPageKey(1, McduFunctionKey::kData); // on the right
    PressPageKey(0, McduFunctionKey::kInit); // on the left
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kInitA);
    EXPECT_EQ(Mcdu(1).GetCurrentPage(), McduPageId::kDataIndex);
    PressLineKey(1, McduKey::kR6); // PRINT FUNCTION
    EXPECT_EQ(Mcdu(1).GetCurrentPage(), McduPageId::kPrint);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kInitA);
    // The scratchpad of the side updated last is the shared record's.
    std::strcpy(Input(0).Scratchpad, "LEFT");
    std::strcpy(Input(1).Scratchpad, "RIGHT");
    Frames(1);
    EXPECT_STREQ(fmc->GetActiveData().Scratchpad, "RIGHT");
}

TEST_F(FmcFixture, TheTestTextPageStaysAndOutOfTableIdsShowIt)
{
    PowerUp();
    constexpr auto kBeyondTable = FromUnderlying<McduPageId>(110);
    Mcdu(0).SetCurrentPage(kBeyondTable);
    Frames(3);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), kBeyondTable);
    EXPECT_EQ(Line(Screen(0).DataLines[0]), "<12345678 LSK 1 6789012>");
}

TEST_F(FmcFixture, ClrSetsTheHeldFlagInBothPlansAndMayGoToTheScratchpad)
{
    PowerUp();
    PressPageKey(1, McduFunctionKey::kFlightPlan); // F-PLN takes CLR into its scratchpad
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
    PressPageKey(0, McduFunctionKey::kMcduMenu);
    PressPageKey(0, McduFunctionKey::kData);
    Mcdu(0).SetCurrentPage(kUnbuiltPage);
    Frames(1);
    PressLineKey(0, McduKey::kR6); // RETURN of IN DEVELOPMENT: the page before DATA
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kMcduMenu);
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
