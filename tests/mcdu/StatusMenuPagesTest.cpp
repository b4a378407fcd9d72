// A/C STATUS, STATUS, MCDU MENU and DATA INDEX pages walked through the key records of both sides.
#include <cstring>
#include <ctime>

#include "PagesFixture.h"

namespace {

constexpr int kR6 = 12;
constexpr int kLeftArrow = 15;
constexpr int kRightArrow = 16;
constexpr int kMenuKey = 9;
constexpr int kDataKey = 11;

int32_t Date(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return static_cast<int32_t>(timegm(&t));
}

using StatusMenuPages = PagesFixture;

// Every prompt and arrow of the pages, on both sides: where it leads.
TEST_F(StatusMenuPages, KeysLeadWhereThePagesSay)
{
    struct Case {
        int page;
        int key;
        int next;
    };
    const Case cases[] = {
        {0, kR6, 75},         {0, 1, 0},    {0, 3, 0},     {75, 5, 0},           {75, 6, 75},
        {75, kR6, 75},        {12, 1, 0},   {12, 2, 12},   {12, 3, 10},          {12, 4, 12},
        {12, 5, 12},          {12, 6, 9},   {12, 7, 11},   {12, 8, 12},          {12, 11, 12},
        {14, 1, 32},          {14, 2, 30},  {14, 3, 65},   {14, 4, 14},          {14, 5, 16},
        {14, 6, 59},          {14, 7, 14},  {14, 11, 14},  {14, kR6, 60},        {14, kRightArrow, 29},
        {14, kLeftArrow, 14}, {29, 1, 15},  {29, 2, 38},   {29, 3, 39},          {29, 4, 40},
        {29, 5, 29},          {29, 6, 29},  {29, 7, 29},   {29, 8, 41},          {29, 9, 41},
        {29, 10, 41},         {29, 11, 29}, {29, kR6, 29}, {29, kLeftArrow, 14}, {29, kRightArrow, 29},
    };
    for (int side = 0; side < 2; ++side) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "side " << side << " page " << c.page << " key " << c.key);
            Show(side, c.page);
            EXPECT_EQ(Press(side, c.key), c.next);
        }
    }
}

// The function keys reach the menus; RETURN on the MCDU MENU goes back to
// the page shown before it.
TEST_F(StatusMenuPages, MenuKeysAndReturn)
{
    for (int side = 0; side < 2; ++side) {
        Show(side, 0);
        EXPECT_EQ(PressPageKey(side, kDataKey), 14);
        EXPECT_EQ(Press(side, kRightArrow), 29);
        EXPECT_EQ(PressPageKey(side, kMenuKey), 12);
        EXPECT_EQ(Title(side), "        MCDU MENU       ");
        EXPECT_EQ(Press(side, kR6), 29);
    }
}

// A key held over several updates acts once.
TEST_F(StatusMenuPages, HeldKeyActsOnce)
{
    Show(0, 75);
    Input(0).LineKey = kR6;
    for (int i = 0; i < 4; ++i)
        managers[0]->McduUpdate();
    Idle(0);
    Idle(0);
    EXPECT_NE(Title(0).find("2/7"), std::string::npos) << Title(0);
}

TEST_F(StatusMenuPages, AcStatusPeriodsFollowTheSimulationDate)
{
    struct Case {
        int month;
        int day;
        const char* active;
        const char* second;
    };
    const Case cases[] = {
        {3, 3, "01JAN-03MAR", "{04MAR-08JUN"},   {3, 4, "04MAR-08JUN", "{09JUN-15AUG"},
        {12, 10, "02NOV-31DEC", "{01JAN-03MAR"}, {1, 1, "01JAN-03MAR", "{04MAR-08JUN"},
        {11, 1, "16AUG-01NOV", "{02NOV-31DEC"},  {8, 16, "16AUG-01NOV", "{02NOV-31DEC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        SetUp();
        sim->Set(UniversalTime, Date(2026, c.month, c.day));
        Show(0, 0);
        EXPECT_EQ(Data(0, 1).substr(1, 11), c.active);
        EXPECT_EQ(Data(0, 2).substr(0, 12), c.second);
        EXPECT_EQ(DataColour(0, 1, 1), kMcduCyan);
        EXPECT_STREQ(shared->NavDataBasePeriod, c.active);
        // L3 swaps the two periods, a second L3 swaps them back.
        Press(0, 3);
        EXPECT_EQ(Data(0, 1).substr(1, 11), std::string(c.second + 1));
        EXPECT_STREQ(shared->NavDataBasePeriod, c.second + 1);
        Press(0, 3);
        EXPECT_EQ(Data(0, 1).substr(1, 11), c.active);
    }
}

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
        CMcduBasePage::SetAircraftTypeCode(c.aircraft);
        sim->Set(EngineType, c.engine);
        Show(1, 0);
        EXPECT_NE(Title(1).find(c.title), std::string::npos) << Title(1);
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
        Show(0, 0);
        EXPECT_EQ(Data(0, 5).substr(11, 13) == "STATUS/XLOAD>", phase == 1) << Data(0, 5);
        EXPECT_EQ(Data(0, 5).substr(1, 4), "-0.5");
        EXPECT_EQ(Press(0, kR6), 75);
    }
}

TEST_F(StatusMenuPages, StatusSubPagesAndPrompts)
{
    Show(0, 75);
    EXPECT_EQ(Data(0, 5), "              NEXT PAGE>");
    EXPECT_EQ(Label(0, 0).substr(0, 12), "FMS 1 UPDATE");
    EXPECT_EQ(Press(0, 6), 75); // L6 on 1/7 stays
    EXPECT_NE(Title(0).find("1/7"), std::string::npos);
    for (int i = 0; i < 8; ++i)
        Press(0, kR6); // R6 stops on 7/7
    EXPECT_NE(Title(0).find("7/7"), std::string::npos) << Title(0);
    EXPECT_EQ(Data(0, 5).substr(0, 10), "<PREV PAGE");
    EXPECT_EQ(Data(0, 5).substr(14), "          ");
    EXPECT_EQ(Data(0, 0).substr(0, 11), "FLT TEST DB");
    EXPECT_EQ(Data(0, 1).substr(0, 11), "Zelk_005_06");
    EXPECT_EQ(Data(0, 2).substr(0, 11), "Zelk_005_06");
    EXPECT_EQ(Data(0, 4).substr(0, 11), "<A/C STATUS");
    // Leaving and coming back starts again on 1/7.
    EXPECT_EQ(Press(0, 5), 0);
    EXPECT_EQ(Press(0, kR6), 75);
    EXPECT_NE(Title(0).find("1/7"), std::string::npos) << Title(0);
}

TEST_F(StatusMenuPages, MenuAndIndexScreens)
{
    Show(1, 12);
    EXPECT_EQ(Data(1, 0), "<FMC           NAV B/UP>");
    EXPECT_EQ(DataColour(1, 0, 1), kMcduGreen);
    EXPECT_EQ(DataColour(1, 0, 0), kMcduWhite);
    EXPECT_EQ(Data(1, 2).substr(0, 4), "<CMS");
    EXPECT_EQ(Data(1, 5), "<ATSU            RETURN>");

    Show(1, 14);
    EXPECT_EQ(Title(1).substr(4, 16), "DATA INDEX   1/2");
    EXPECT_EQ(Screen(1).Title[23].Char, '}');
    EXPECT_EQ(Data(1, 3).substr(0, 11), "<A/C STATUS");
    EXPECT_EQ(Data(1, 5), "<POINT         FUNCTION>");
    EXPECT_EQ(Label(1, 5), "EQUITIME           PRINT");

    Show(1, 29);
    EXPECT_EQ(Screen(1).Title[23].Char, '{');
    EXPECT_EQ(Data(1, 3), "<ROUTES          ROUTES>");
    EXPECT_EQ(DataColour(1, 3, 0), kMcduWhite);
    EXPECT_EQ(DataColour(1, 3, 1), kMcduGreen);
    EXPECT_EQ(Label(1, 0).substr(18), "STORED");
}

} // namespace
