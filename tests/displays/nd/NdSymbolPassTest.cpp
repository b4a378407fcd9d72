/*
 * Checks how the ND map draws waypoint symbols and tuned stations. One group of tests fills the
 * map's symbol list, by hand or from a temporary fix file, and reads the recorded texts back to
 * test letter order, the symbol limit and the partial-map flag. The other loads the navaid data
 * and looks for a tuned station's ident in a whole frame. Both databases outlive a single manager
 * object, so the fixtures reset them before and after each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cockpit/CanvasColours.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "tests/common/TempFolder.h"
#include "tests/displays/nd/NdFixtures.h"

namespace {

using ndtest::NdScreenFixture;
using plat::DrawKind;
using plat::DrawRecord;

class NdSymbolPassTest : public ::testing::Test, public NdScreenFixture {
protected:
    NdSymbolPassTest() { CFixManager::ResetForTests(); }
    ~NdSymbolPassTest() override { CFixManager::ResetForTests(); }
    CMapDisplay& Map() { return m_nd.Arc().Map(); }
    // Idents drawn, in drawing order, by one letter-pass sweep of the list.
    std::vector<std::string> Pass(const std::vector<std::string>& idents)
    {
        Frame(); // gives the map its canvas
        // The frame may have listed symbols of its own, which would mix with the test's idents.
        Map().ClearSymbols();
        for (size_t i = 0; i < idents.size(); ++i)
            Map().AddSymbol(idents[i].c_str(), 100 + static_cast<int>(i % 50) * 10,
                            100 + static_cast<int>(i / 50) * 10);
        // The frame may also have set the partial flag, which the tests read after the sweep.
        Map().ClearMapPartial();
        m_nd.SurfaceDc().StartRecording();
        Map().DrawSymbols(Map().GetSymbolCount(), kSymbolWaypoint);
        std::vector<std::string> out;
        for (const auto& r : m_nd.SurfaceDc().Records())
            if (r.kind == DrawKind::Text)
                out.push_back(r.text);
        return out;
    }
};

TEST_F(NdSymbolPassTest, SymbolLimitIsPassedAtTheHundredAndFirst)
{
    // 100 symbols still fit and 101 do not. CountSymbols both returns the result and sets the
    // flag, so the flag is cleared before each case.
    struct Case {
        int count;
        bool passed;
    } cases[] = {{0, false}, {100, false}, {101, true}, {150, true}};
    for (const Case& c : cases) {
        Map().ClearMapPartial();
        EXPECT_EQ(Map().CountSymbols(c.count), c.passed) << c.count;
        EXPECT_EQ(Map().IsMapPartial(), c.passed) << c.count;
    }
}

TEST_F(NdSymbolPassTest, LetterPassesDrawTheEarliestLettersUpToTheLimit)
{
    // 150 idents from Z down to A and back: the passes put the A's first.
    std::vector<std::string> idents;
    for (int i = 0; i < 150; ++i) {
        char ident[6];
        std::snprintf(ident, sizeof ident, "%cX%02d", 'Z' - (i % 26), i % 100);
        idents.push_back(ident);
    }
    const std::vector<std::string> drawn = Pass(idents);
    // A to F occur five times each and G to Z six times, so 101 texts cover A to Q (30 + 66) and
    // five of the R's.
    EXPECT_EQ(drawn.size(), 101u);
    EXPECT_TRUE(Map().IsMapPartial());
    for (size_t i = 1; i < drawn.size(); ++i)
        EXPECT_LE(drawn[i - 1][0], drawn[i][0]) << "letter by letter";
    EXPECT_EQ(drawn.front()[0], 'A');
}

TEST_F(NdSymbolPassTest, IdentsOutsideThePassLettersAreNeverDrawnAndStarAndBangComeLast)
{
    // In character order '!' and '*' come before the letters, so the expected order follows the
    // passes and not a plain sort.
    const std::vector<std::string> drawn = Pass({"1ABC", "!LAST", "*STAR", "BRAVO", "ALPHA", "9XYZ"});
    const std::vector<std::string> expected = {"ALPHA", "BRAVO", "*STAR", "!LAST"};
    EXPECT_EQ(drawn, expected);
    EXPECT_FALSE(Map().IsMapPartial());
}

TEST_F(NdSymbolPassTest, WaypointButtonShowsNearbyFixesAndMorePartlyDisplayTheMap)
{
    TempFolder tmp("nd_fixes");
    std::string text = "header\n";
    // North first, a grid of fixes around the aircraft within the 40 NM ARC.
    for (int i = 0; i < 150; ++i) {
        // Each line is ident, latitude and longitude: i = 0 gives A000|51.8000|-0.6000 and i = 149
        // gives T149|51.6200|-0.3200, ten rows of fifteen fixes.
        char line[64];
        std::snprintf(line, sizeof line, "%c%03d|%.4f|%.4f\n", 'A' + i % 26, i, 51.80 - (i / 15) * 0.02,
                      -0.60 + (i % 15) * 0.02);
        text += line;
    }
    const std::string path = tmp.Write("fixes.dat", text);
    // The display is never handed this object, yet its frames show the fixes: the loaded data is
    // shared.
    CFixManager fixes;
    ASSERT_TRUE(fixes.ReadFixDataBase(path.c_str()));

    Data().showWaypoints = 0;
    std::vector<DrawRecord> frame = Frame();
    EXPECT_FALSE(HasText(frame, "A000"));
    EXPECT_FALSE(HasText(frame, "MAP PARTIALLY DISPLAYED"));
    Data().showWaypoints = 1;
    frame = Frame();
    EXPECT_TRUE(HasText(frame, "A000"));
    EXPECT_TRUE(HasText(frame, "MAP PARTIALLY DISPLAYED"));
    // The frame meets the same limit as the direct sweep: 150 fixes in view, 101 texts drawn.
    int magentaTexts = 0;
    for (const auto& r : frame)
        magentaTexts += r.kind == DrawKind::Text && r.textColour == CanvasColour::Magenta ? 1 : 0;
    EXPECT_EQ(magentaTexts, 101);
}

} // namespace

namespace {

class NdTunedNavaidTest : public ::testing::Test, public ndtest::NdScreenFixture {
protected:
    NdTunedNavaidTest() { CNavAidManager::ResetForTests(); }
    ~NdTunedNavaidTest() override { CNavAidManager::ResetForTests(); }
};

TEST_F(NdTunedNavaidTest, ATunedNavaidIsDrawnOnlyForAnIndexTheDatabaseHolds)
{
    CNavAidManager navaids;
    ASSERT_TRUE(navaids.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData").c_str()));
    // Slots that the search leaves at -1 are skipped below.
    int found[4] = {-1, -1, -1, -1};
    ASSERT_TRUE(navaids.FindNavAids("BNN", found, 4));
    int bovingdon = -1;
    for (int index : found) {
        NavAidRecord r;
        // The ident alone may match several stations, so the latitude picks the one wanted.
        if (index >= 0 && navaids.GetNavAid(index, r) && r.latitude > 51.0 && r.latitude < 52.0)
            bovingdon = index;
    }
    ASSERT_GE(bovingdon, 0);
    struct Case {
        int32_t index;
        bool drawn;
    } cases[] = {{bovingdon, true}, {-1, false}, {1000000, false}};
    for (const Case& c : cases) {
        Data().navaid[0].source = 1;
        Data().navaid[0].stationIndex = c.index;
        // The second receiver has no station, so a cyan BNN can only come from the first.
        Data().navaid[1].source = 4;
        Data().navaid[1].stationIndex = -1;
        bool ident = false;
        for (const auto& r : Frame())
            ident = ident || (r.kind == DrawKind::Text && r.text == "BNN" && r.textColour == CanvasColour::Cyan);
        EXPECT_EQ(ident, c.drawn) << c.index;
    }
}

} // namespace
