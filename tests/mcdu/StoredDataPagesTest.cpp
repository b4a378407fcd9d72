// WAYPOINT, NAVAID and RUNWAY pages on the sample navigation data, walked through the key records.
#include <cstring>
#include <string>

#include "PagesFixture.h"
#include "foundation/TextFunctions.h"
#include "navdb/RunwayManager.h"

namespace {

const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";

struct StoredDataPages : PagesFixture {
    void SetUp() override
    {
        PagesFixture::SetUp();
        WayPointManager& points = route.GetWayPointManager();
        ASSERT_TRUE(points.ReadNavDataBase(kNavData.c_str()));
        ASSERT_TRUE(points.ReadFixDataBase((kNavData + "/FixData.dat").c_str()));
        CRunwayManager::ResetForTests();
        CRunwayManager runways;
        ASSERT_TRUE(runways.ReadDataBase((kNavData + "/Runways.dat").c_str()));
    }
    // The runway table is the process's: the fixture that loaded it empties it.
    void TearDown() override { CRunwayManager::ResetForTests(); }
    // Types an entry, presses L1 and lets one more update draw the result.
    void Enter(McduPageId page, const char* text)
    {
        Show(0, page);
        CopyText(Input(0).Scratchpad, text, sizeof Input(0).Scratchpad);
        Press(0, McduKey::kL1);
        Input(0).Scratchpad[0] = '\0';
        Idle(0);
    }
    std::string ScratchpadText()
    {
        FmcType1Request& request = shared->Type1Requests[0];
        std::string text = request.TextMessage ? request.Text : "";
        request = FmcType1Request{};
        return text;
    }
};

TEST_F(StoredDataPages, NavaidShowsTheDataBaseValues)
{
    Enter(McduPageId::kNavaidData, "DVR");
    EXPECT_EQ(Title(0).substr(0, 15), "         NAVAID");
    EXPECT_EQ(Data(0, 0).substr(0, 3), "DVR");
    EXPECT_EQ(Data(0, 1).substr(0, 3), "VOR");
    EXPECT_EQ(Label(0, 2).substr(5, 8), "LAT/LONG");
    EXPECT_EQ(Data(0, 2).substr(0, 17), "5109.7N /00121.5E");
    EXPECT_EQ(Data(0, 3).substr(0, 6), "114.95");
    // One point of the ident: the arrows keep it and no count is drawn.
    Press(0, McduKey::kArrowRight);
    EXPECT_EQ(Data(0, 1).substr(0, 3), "VOR");
    EXPECT_EQ(Title(0).substr(20, 3), "   ");
    // L1 with an empty scratchpad gives the ident back.
    ScratchpadText();
    Press(0, McduKey::kL1);
    EXPECT_EQ(ScratchpadText(), "DVR");
}

TEST_F(StoredDataPages, WaypointListsItsPositions)
{
    Enter(McduPageId::kWaypointData, "SANDY");
    EXPECT_EQ(Data(0, 0).substr(0, 5), "SANDY");
    EXPECT_EQ(Label(0, 1).substr(5, 8), "LAT/LONG");
    EXPECT_EQ(Data(0, 1).substr(8, 1), "/");
    EXPECT_NE(Data(0, 1).substr(0, 7), "       ");
}

TEST_F(StoredDataPages, AnIdentNotInTheDataBaseReturnsToBoxes)
{
    const struct {
        McduPageId page;
        const char* text;
        const char* boxes;
    } cases[] = {{McduPageId::kWaypointData, "QQQQQ", "@@@@@@@"},
                 {McduPageId::kNavaidData, "QQQ", "@@@@"},
                 {McduPageId::kRunwayData, "ZZZZ09", "@@@@"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUnderlying(c.page));
        ScratchpadText();
        Show(0, c.page);
        CopyText(Input(0).Scratchpad, c.text, sizeof Input(0).Scratchpad);
        Press(0, McduKey::kL1);
        Input(0).Scratchpad[0] = '\0';
        EXPECT_EQ(ScratchpadText(), "NOT IN DATA BASE");
        Idle(0);
        EXPECT_EQ(Data(0, 0).substr(0, std::strlen(c.boxes)), c.boxes);
        EXPECT_EQ(ScratchpadText(), "");
    }
}

// The runway part is matched within the stored name: 27 finds 27L.
TEST_F(StoredDataPages, RunwayByAirportAndRunway)
{
    Enter(McduPageId::kRunwayData, "EGLL27");
    EXPECT_EQ(Data(0, 0).substr(19, 3), "ILL");
    EXPECT_EQ(Data(0, 2).substr(8, 1), "/");
    EXPECT_NE(Data(0, 3).find(" ft"), std::string::npos) << Data(0, 3);
    EXPECT_EQ(Data(0, 4).substr(0, 4), "----");
    EXPECT_EQ(Data(0, 5).substr(0, 5), " 269 ");
}

} // namespace
