// Nearest AIRPORTS and stored ROUTE pages on small fixture tables, walked through the key records.
#include <string>

#include "PagesFixture.h"
#include "common/TempFolder.h"
#include "foundation/TextFunctions.h"
#include "navdb/AirportManager.h"

namespace {

struct DataLookupPages : PagesFixture {
    TempFolder folder{"kestro_datapages"};

    // The airport table some tests load is the process's: empty it after each.
    void TearDown() override { AirportManager::ResetForTests(); }

    void Position(double latitude, double longitude)
    {
        shared->FmsInputs.PresentLatitude = latitude;
        shared->FmsInputs.PresentLongitude = longitude;
    }
    void Type(int side, const char* text) { CopyText(Input(side).Scratchpad, text, sizeof Input(side).Scratchpad); }
    std::string ScratchpadMessage()
    {
        FmcType1Request& request = shared->Type1Requests[0];
        std::string text = request.TextMessage ? request.Text : "";
        request = FmcType1Request{};
        return text;
    }
};

// Airports around 50N 5E: two at the same distance east and west, one
// outside the 2-degree box, one near the pole and one near the date line.
constexpr char kAirports[] = "Airport fixture\n"
                             "; $Version$ = 1\n"
                             "AAAA|50.5|5.0|100|0|NORTH\n"
                             "CCCC|50.0|5.3|100|0|EAST\n"
                             "BBBB|50.0|4.7|100|0|WEST\n"
                             "DDDD|51.0|5.0|100|0|FAR NORTH\n"
                             "EEEE|50.0|7.5|100|0|OUTSIDE THE BOX\n"
                             "FFFF|84.5|5.0|100|0|POLE\n"
                             "GGGG|10.0|174.5|100|0|DATE LINE\n";

TEST_F(DataLookupPages, NearestAirportsInDistanceOrder)
{
    AirportManager::ResetForTests();
    ASSERT_TRUE(route.GetAirportManager().ReadDataBase(folder.Write("airports.dat", kAirports).c_str()));
    struct Case {
        double latitude;
        double longitude;
        std::string idents[4];
    };
    const Case cases[] = {
        // The equal east and west distances keep the data base order.
        {50.0, 5.0, {"CCCC", "BBBB", "AAAA", "DDDD"}},   {52.6, 5.0, {"DDDD", "    ", "    ", "    "}},
        {60.0, 5.0, {"    ", "    ", "    ", "    "}},   {84.5, 5.0, {"    ", "    ", "    ", "    "}},
        {10.0, 174.5, {"    ", "    ", "    ", "    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latitude << " " << c.longitude);
        Position(c.latitude, c.longitude);
        Show(0, McduPageId::kNearestAirports);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(Data(0, row).substr(0, 4), c.idents[row]) << Data(0, row);
    }
    Position(50.0, 5.0);
    Show(0, McduPageId::kNearestAirports);
    EXPECT_EQ(Title(0), "        AIRPORTS        ");
    EXPECT_EQ(Label(0, 0), "        BRG   DIST  UTC ");
    EXPECT_EQ(Data(0, 2).substr(6, 12), "  0T      30");
    EXPECT_EQ(Data(0, 3).substr(6, 4), "  0T");
    EXPECT_EQ(Data(0, 4).substr(0, 6), "[    ]");
    EXPECT_EQ(Data(0, 5), "                 RETURN>");
}

// On the ground the UTC column shows dashes; moving, the arrival time.
TEST_F(DataLookupPages, NearestAirportsArrivalTime)
{
    AirportManager::ResetForTests();
    ASSERT_TRUE(route.GetAirportManager().ReadDataBase(folder.Write("airports.dat", kAirports).c_str()));
    Position(50.0, 5.0);
    shared->FmsInputs.ClockTime = 36000; // 10:00
    shared->FmsInputs.GroundSpeed = 0.0f;
    Show(0, McduPageId::kNearestAirports);
    EXPECT_EQ(Data(0, 2).substr(19, 5), "---  ");
    shared->FmsInputs.GroundSpeed = 4.9f;
    Show(0, McduPageId::kNearestAirports);
    EXPECT_EQ(Data(0, 2).substr(19, 5), "---  ");
    // AAAA is 30 NM north: 555 s at 100 m/s.
    shared->FmsInputs.GroundSpeed = 100.0f;
    Show(0, McduPageId::kNearestAirports);
    EXPECT_EQ(Data(0, 2).substr(19, 5), "10:09");
    EXPECT_EQ(Press(0, McduKey::kR6), McduPageId::kAcStatus); // RETURN to the page shown before
}

struct RouteFiles {
    const char* name;
    const char* summary;
};

// Seven routes of one pair, one of them with printf directives in its summary.
const RouteFiles kRoutes[] = {
    {"EGLL_LFPG_DVR1", "EGLL|DVR R803 SANDY|LFPG|"},
    {"EGLL_LFPG_PCT1", "EGLL|%s%n%d|LFPG|"},
    {"EGLL_LFPG_R3", "EGLL|R3|LFPG|"},
    {"EGLL_LFPG_R4", "EGLL|R4|LFPG|"},
    {"EGLL_LFPG_R5", "EGLL|R5|LFPG|"},
    {"EGLL_LFPG_R6", "EGLL|R6|LFPG|"},
    {"EGLL_LFPG_R7", "EGLL|R7|LFPG|"},
    {"LFPG_EGLL_MTD1", "LFPG|MTD UN874|EGLL|"},
    {"EGLL_EHAM_LONG1", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN|EHAM|"},
};

struct RoutePage : DataLookupPages {
    void SetUp() override
    {
        DataLookupPages::SetUp();
        for (const RouteFiles& r : kRoutes)
            folder.Write(std::string(r.name) + ".Flp",
                         std::string("Summary=") + r.summary + "\nVersion=2\nName=DVR|Index=921\n");
        sim->SetText(CompanyRoutesFolder, folder.Path().c_str());
    }
    std::string Summary() { return Data(0, 1) + Label(0, 2) + Data(0, 2); }
};

TEST_F(RoutePage, SearchListsThePairAndTheArrowsStayInTheList)
{
    Show(0, McduPageId::kRouteData);
    EXPECT_EQ(Data(0, 0), "@@@@@@@@@@@    @@@@/@@@@");
    Type(0, "EGLL/LFPG");
    Press(0, McduKey::kR1);
    Type(0, "");
    Idle(0);
    EXPECT_EQ(Title(0), "      ROUTE    1/7      ");
    EXPECT_EQ(Data(0, 0).substr(15, 9), "EGLL/LFPG");
    EXPECT_EQ(DataColour(0, 0, 0), kMcduCyan);
    // Five routes are listed: the right arrow wraps after the fifth, the
    // left arrow from the first goes to the fifth.
    for (int i = 0; i < 4; ++i)
        Press(0, McduKey::kArrowRight);
    EXPECT_EQ(Title(0), "      ROUTE    5/7      ");
    Press(0, McduKey::kArrowRight);
    EXPECT_EQ(Title(0), "      ROUTE    1/7      ");
    Press(0, McduKey::kArrowLeft);
    EXPECT_EQ(Title(0), "      ROUTE    5/7      ");
    Press(0, McduKey::kArrowRight);
    // L1 loads the listed route shown, from the folder that listed it.
    const std::string first = Data(0, 0).substr(0, 4);
    Press(0, McduKey::kL1);
    Idle(0);
    EXPECT_EQ(ScratchpadMessage(), "");
    EXPECT_EQ(Data(0, 0).substr(0, 4), first);
    EXPECT_EQ(DataColour(0, 0, 0), kMcduGreen);
    EXPECT_NE(Summary().find("EGLL"), std::string::npos) << Summary();
}

TEST_F(RoutePage, LoadByIdFillsTheCityPairAndShowsTheSummary)
{
    Show(0, McduPageId::kRouteData);
    Type(0, "DVR1");
    Press(0, McduKey::kL1);
    Type(0, "");
    Idle(0);
    EXPECT_EQ(Data(0, 0).substr(15, 9), "EGLL/LFPG");
    EXPECT_NE(Summary().find("  EGLL   DVR  R803 SANDY"), std::string::npos) << Summary();
    // A summary with printf directives shows them as text.
    Type(0, "PCT1");
    Press(0, McduKey::kL1);
    Type(0, "");
    Idle(0);
    EXPECT_NE(Summary().find("%s%n%d"), std::string::npos) << Summary();
    // A summary item longer than a line is cut to the line.
    Type(0, "LONG1");
    Press(0, McduKey::kL1);
    Type(0, "");
    Idle(0);
    EXPECT_EQ(Data(0, 1), "ABCDEFGHIJKLMNOPQRSTUVWX");
    // An unknown id.
    ScratchpadMessage();
    Type(0, "NOPE");
    Input(0).LineKey = ToUnderlying(McduKey::kL1);
    managers[0]->McduUpdate();
    EXPECT_EQ(ScratchpadMessage(), "NOPE NOT FOUND");
    Idle(0);
    // The city pair stays that of the last route loaded.
    EXPECT_EQ(Data(0, 0), "               ABCD/EHAM");
    // Leaving and coming back starts empty.
    Show(0, McduPageId::kDataIndex2);
    Show(0, McduPageId::kRouteData);
    EXPECT_EQ(Data(0, 0), "@@@@@@@@@@@    @@@@/@@@@");
}

TEST_F(RoutePage, AFolderNameTooLongIsRefused)
{
    // The name still names the folder when cut to what the lister takes, so
    // only a refusal lists nothing.
    std::string name = folder.Path();
    while (name.size() < 300)
        name += "/.";
    sim->SetText(CompanyRoutesFolder, name.c_str());
    Show(0, McduPageId::kRouteData);
    Type(0, "EGLL/LFPG");
    Press(0, McduKey::kR1);
    EXPECT_EQ(Title(0), "      ROUTE             ");
}

} // namespace
