// A/C STATUS, STATUS, MCDU MENU and DATA INDEX pages walked through the key records of both sides.
#include <cstring>
#include <ctime>

#include "PagesFixture.h"

namespace {

// Gives noon UTC of a calendar day as seconds since 1970, with the month counted from 1. Noon
// leaves twelve hours to either border of the day, so a row of the period table means that day and
// not its neighbour.
int32_t Date(int year, int month, int day)
{
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so March 2026 goes in as 126 and 2.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    // timegm reads the fields as UTC, where mktime would apply the time zone of the machine and
    // could move the result. The cast to 32 bits holds for dates up to January 2038.
    return static_cast<int32_t>(timegm(&t));
}

using StatusMenuPages = PagesFixture;

// Every prompt and arrow of the pages, on both sides: where it leads.
TEST_F(StatusMenuPages, KeysLeadWhereThePagesSay)
{
    // A row whose next page equals its page says that the key does not lead away. It may still act
    // there: L3 on A/C STATUS swaps the periods, and R6 on STATUS turns to the next sub-page.
    struct Case {
        McduPageId page;
        McduKey key;
        McduPageId next;
    };
    const Case cases[] = {
        {McduPageId::kAcStatus, McduKey::kR6, McduPageId::kStatus},
        {McduPageId::kAcStatus, McduKey::kL1, McduPageId::kAcStatus},
        {McduPageId::kAcStatus, McduKey::kL3, McduPageId::kAcStatus},
        {McduPageId::kStatus, McduKey::kL5, McduPageId::kAcStatus},
        {McduPageId::kStatus, McduKey::kL6, McduPageId::kStatus},
        {McduPageId::kStatus, McduKey::kR6, McduPageId::kStatus},
        {McduPageId::kMcduMenu, McduKey::kL1, McduPageId::kAcStatus},
        {McduPageId::kMcduMenu, McduKey::kL2, McduPageId::kMcduMenu},
        {McduPageId::kMcduMenu, McduKey::kL3, McduPageId::kCmsMenu},
        {McduPageId::kMcduMenu, McduKey::kL4, McduPageId::kMcduMenu},
        {McduPageId::kMcduMenu, McduKey::kL5, McduPageId::kMcduMenu},
        {McduPageId::kMcduMenu, McduKey::kL6, McduPageId::kAtsuDataLink},
        {McduPageId::kMcduMenu, McduKey::kR1, McduPageId::kInDevelopment},
        {McduPageId::kMcduMenu, McduKey::kR2, McduPageId::kMcduMenu},
        {McduPageId::kMcduMenu, McduKey::kR5, McduPageId::kMcduMenu},
        {McduPageId::kDataIndex, McduKey::kL1, McduPageId::kPositionMonitor},
        {McduPageId::kDataIndex, McduKey::kL2, McduPageId::kIrsMonitor},
        {McduPageId::kDataIndex, McduKey::kL3, McduPageId::kGpsMonitor},
        {McduPageId::kDataIndex, McduKey::kL4, McduPageId::kDataIndex},
        {McduPageId::kDataIndex, McduKey::kL5, McduPageId::kNearestAirports},
        {McduPageId::kDataIndex, McduKey::kL6, McduPageId::kEquiTimePoint},
        {McduPageId::kDataIndex, McduKey::kR1, McduPageId::kDataIndex},
        {McduPageId::kDataIndex, McduKey::kR5, McduPageId::kDataIndex},
        {McduPageId::kDataIndex, McduKey::kR6, McduPageId::kPrint},
        {McduPageId::kDataIndex, McduKey::kArrowRight, McduPageId::kDataIndex2},
        {McduPageId::kDataIndex, McduKey::kArrowLeft, McduPageId::kDataIndex},
        {McduPageId::kDataIndex2, McduKey::kL1, McduPageId::kWaypointData},
        {McduPageId::kDataIndex2, McduKey::kL2, McduPageId::kNavaidData},
        {McduPageId::kDataIndex2, McduKey::kL3, McduPageId::kRunwayData},
        {McduPageId::kDataIndex2, McduKey::kL4, McduPageId::kRouteData},
        {McduPageId::kDataIndex2, McduKey::kL5, McduPageId::kDataIndex2},
        {McduPageId::kDataIndex2, McduKey::kL6, McduPageId::kDataIndex2},
        {McduPageId::kDataIndex2, McduKey::kR1, McduPageId::kDataIndex2},
        {McduPageId::kDataIndex2, McduKey::kR2, McduPageId::kNoFunction},
        {McduPageId::kDataIndex2, McduKey::kR3, McduPageId::kNoFunction},
        {McduPageId::kDataIndex2, McduKey::kR4, McduPageId::kNoFunction},
        {McduPageId::kDataIndex2, McduKey::kR5, McduPageId::kDataIndex2},
        {McduPageId::kDataIndex2, McduKey::kR6, McduPageId::kDataIndex2},
        {McduPageId::kDataIndex2, McduKey::kArrowLeft, McduPageId::kDataIndex},
        {McduPageId::kDataIndex2, McduKey::kArrowRight, McduPageId::kDataIndex2},
    };
    // Both sides run the same table, so a key that works on one side only fails here.
    for (int side = 0; side < 2; ++side) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "side " << side << " page " << ToUnderlying(c.page) << " key " << ToUnderlying(c.key));
            // Each row opens its page anew, because the key of the row before may have left this
            // side on another page.
            Show(side, c.page);
            EXPECT_EQ(Press(side, c.key), c.next);
        }
    }
}

// The function keys reach the menus; RETURN on the MCDU MENU goes back to
// the page shown before it.
TEST_F(StatusMenuPages, MenuKeysAndReturn)
{
    // The way goes A/C STATUS, DATA INDEX 1/2, 2/2, MCDU MENU. R6 must then give 2/2, the page
    // directly before the menu, and neither 1/2 nor the page the walk began on.
    for (int side = 0; side < 2; ++side) {
        Show(side, McduPageId::kAcStatus);
        EXPECT_EQ(PressPageKey(side, McduFunctionKey::kData), McduPageId::kDataIndex);
        EXPECT_EQ(Press(side, McduKey::kArrowRight), McduPageId::kDataIndex2);
        EXPECT_EQ(PressPageKey(side, McduFunctionKey::kMcduMenu), McduPageId::kMcduMenu);
        EXPECT_EQ(Title(side), "        MCDU MENU       ");
        EXPECT_EQ(Press(side, McduKey::kR6), McduPageId::kDataIndex2);
    }
}

// A key held over several updates acts once.
TEST_F(StatusMenuPages, HeldKeyActsOnce)
{
    // Writes the key into the record once and runs the updates directly, so that the four updates
    // see the same key with no release between them.
    Show(0, McduPageId::kStatus);
    Input(0).LineKey = ToUnderlying(McduKey::kR6);
    for (int i = 0; i < 4; ++i)
        managers[0]->McduUpdate();
    // The title is read only after these idle updates, so a late second step would show as well.
    // From 1/7 one action gives 2/7, while one per update would give 5/7.
    Idle(0);
    Idle(0);
    EXPECT_NE(Title(0).find("2/7"), std::string::npos) << Title(0);
}

// The date picks the active period on the second data line, and the line below offers the one that
// follows it. After the last period of the year comes the first again: 10 December gives
// 02NOV-31DEC, then 01JAN-03MAR.
TEST_F(StatusMenuPages, AcStatusPeriodsFollowTheSimulationDate)
{
    // The second text carries the brace that the page draws before the period on offer; the active
    // one is written without it.
    struct Case {
        int month;
        int day;
        const char* active;
        const char* second;
    };
    // Most rows sit on a border, as both end days belong to their period: 3 March is still in
    // 01JAN-03MAR, 4 March already in 04MAR-08JUN.
    const Case cases[] = {
        {3, 3, "01JAN-03MAR", "{04MAR-08JUN"},   {3, 4, "04MAR-08JUN", "{09JUN-15AUG"},
        {12, 10, "02NOV-31DEC", "{01JAN-03MAR"}, {1, 1, "01JAN-03MAR", "{04MAR-08JUN"},
        {11, 1, "16AUG-01NOV", "{02NOV-31DEC"},  {8, 16, "16AUG-01NOV", "{02NOV-31DEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        // The framework runs SetUp once per test, not per row. Calling it here gives each date its
        // own set-up before the page is opened.
        SetUp();
        sim->Set(UniversalTime, Date(2026, c.month, c.day));
        Show(0, McduPageId::kAcStatus);
        // The period starts in column 1 and is 11 characters long. The line below is compared from
        // column 0 over 12, brace included.
        EXPECT_EQ(Data(0, 1).substr(1, 11), c.active);
        EXPECT_EQ(Data(0, 2).substr(0, 12), c.second);
        EXPECT_EQ(DataColour(0, 1, 1), kMcduCyan);
        // The shared record must name the same period as the screen, both here and after the swap.
        EXPECT_STREQ(shared->NavDataBasePeriod, c.active);
        // L3 swaps the two periods, a second L3 swaps them back.
        Press(0, McduKey::kL3);
        // Adding 1 steps over the brace: "{04MAR-08JUN" becomes "04MAR-08JUN", the form in which a
        // period is drawn once it is active.
        EXPECT_EQ(Data(0, 1).substr(1, 11), std::string(c.second + 1));
        EXPECT_STREQ(shared->NavDataBasePeriod, c.second + 1);
        Press(0, McduKey::kL3);
        EXPECT_EQ(Data(0, 1).substr(1, 11), c.active);
    }
}

// The aircraft code decides the title and the engine code the first data line. Engine codes 3 and
// 7 share one name, and aircraft code 14 gets the placeholder XXX-XXX while its engine is still
// named.
TEST_F(StatusMenuPages, AcStatusNamesAircraftAndEngine)
{
    struct Case {
        int aircraft;
        int engine;
        const char* title;
        const char* engineName;
    };
    const Case cases[] = {
        {13, 3, "A320-100", "CF6-80E1"}, {13, 7, "A320-100", "CF6-80E1"}, {11, 4, "A321-200", "V2500"},
        {12, 5, "A319-200", "CFM-56B"},  {14, 0, "XXX-XXX", "TRENT-721"}, {8, 2, "A330-200", "PW4164"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Both codes are set before the page is shown, so that its first drawing already uses
        // them.
        CMcduBasePage::SetAircraftTypeCode(c.aircraft);
        sim->Set(EngineType, c.engine);
        Show(1, McduPageId::kAcStatus);
        EXPECT_NE(Title(1).find(c.title), std::string::npos) << Title(1);
        // The names differ in length, 5 characters for V2500 and 9 for TRENT-721, so only as many
        // columns as the name has are compared.
        EXPECT_EQ(Data(1, 0).substr(0, std::strlen(c.engineName)), c.engineName);
        EXPECT_EQ(Label(1, 0).substr(0, 4), " ENG");
    }
}

// The STATUS/XLOAD prompt shows only before flight; R6 leads to STATUS in
// every phase.
TEST_F(StatusMenuPages, StatusPromptOnlyInPreflight)
{
    for (int phase : {1, 2, 6}) {
        SCOPED_TRACE(phase);
        shared->FmsInputs.PhaseOfFlight = phase;
        Show(0, McduPageId::kAcStatus);
        // Comparing the match with phase == 1 checks both directions in one line: the prompt must
        // be there in phase 1 and must be missing in 2 and 6. It fills columns 11 to 23, the end
        // of the line.
        EXPECT_EQ(Data(0, 5).substr(11, 13) == "STATUS/XLOAD>", phase == 1) << Data(0, 5);
        EXPECT_EQ(Data(0, 5).substr(1, 4), "-0.5");
        EXPECT_EQ(Press(0, McduKey::kR6), McduPageId::kStatus);
    }
}

TEST_F(StatusMenuPages, StatusSubPagesAndPrompts)
{
    Show(0, McduPageId::kStatus);
    EXPECT_EQ(Data(0, 5), "              NEXT PAGE>");
    EXPECT_EQ(Label(0, 0).substr(0, 12), "FMS 1 UPDATE");
    EXPECT_EQ(Press(0, McduKey::kL6), McduPageId::kStatus); // L6 on 1/7 stays
    EXPECT_NE(Title(0).find("1/7"), std::string::npos);
    // Six presses lead from 1/7 to 7/7; the other two must neither wrap round to 1/7 nor leave the
    // page.
    for (int i = 0; i < 8; ++i)
        Press(0, McduKey::kR6); // R6 stops on 7/7
    EXPECT_NE(Title(0).find("7/7"), std::string::npos) << Title(0);
    EXPECT_EQ(Data(0, 5).substr(0, 10), "<PREV PAGE");
    // NEXT PAGE> takes the last ten columns on 1/7, and on the last sub-page they must be blank.
    EXPECT_EQ(Data(0, 5).substr(14), "          ");
    EXPECT_EQ(Data(0, 0).substr(0, 11), "FLT TEST DB");
    EXPECT_EQ(Data(0, 1).substr(0, 11), "Zelk_005_06");
    EXPECT_EQ(Data(0, 2).substr(0, 11), "Zelk_005_06");
    EXPECT_EQ(Data(0, 4).substr(0, 11), "<A/C STATUS");
    // Leaving and coming back starts again on 1/7.
    EXPECT_EQ(Press(0, McduKey::kL5), McduPageId::kAcStatus);
    EXPECT_EQ(Press(0, McduKey::kR6), McduPageId::kStatus);
    EXPECT_NE(Title(0).find("1/7"), std::string::npos) << Title(0);
}

TEST_F(StatusMenuPages, MenuAndIndexScreens)
{
    Show(1, McduPageId::kMcduMenu);
    // One 24-column string holds the prompts of both sides of a line, so the spaces between them
    // are part of the check.
    EXPECT_EQ(Data(1, 0), "<FMC           NAV B/UP>");
    EXPECT_EQ(DataColour(1, 0, 1), kMcduGreen);
    EXPECT_EQ(DataColour(1, 0, 0), kMcduWhite);
    EXPECT_EQ(Data(1, 2).substr(0, 4), "<CMS");
    EXPECT_EQ(Data(1, 5), "<ATSU            RETURN>");

    Show(1, McduPageId::kDataIndex);
    EXPECT_EQ(Title(1).substr(4, 16), "DATA INDEX   1/2");
    // Column 23 is the last of the title. The closing brace marks the page that the right arrow
    // leads on from, the opening one on 2/2 the way back.
    EXPECT_EQ(Screen(1).Title[23].Char, '}');
    EXPECT_EQ(Data(1, 3).substr(0, 11), "<A/C STATUS");
    EXPECT_EQ(Data(1, 5), "<POINT         FUNCTION>");
    // A prompt reads from the label down to the data line: EQUITIME over POINT for L6, PRINT over
    // FUNCTION for R6.
    EXPECT_EQ(Label(1, 5), "EQUITIME           PRINT");

    Show(1, McduPageId::kDataIndex2);
    EXPECT_EQ(Screen(1).Title[23].Char, '{');
    EXPECT_EQ(Data(1, 3), "<ROUTES          ROUTES>");
    EXPECT_EQ(DataColour(1, 3, 0), kMcduWhite);
    EXPECT_EQ(DataColour(1, 3, 1), kMcduGreen);
    EXPECT_EQ(Label(1, 0).substr(18), "STORED");
}

} // namespace
