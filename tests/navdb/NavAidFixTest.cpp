#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "NavdbTestSupport.h"
#include "common/TempFolder.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"

namespace {

std::string FixtureFolder()
{
    return std::string(KESTRO_FIXTURES_DIR) + "/navdb";
}

} // namespace

class NavAidTest : public ::testing::Test {
protected:
    void SetUp() override { ResetNavdb(); }
    void TearDown() override { ResetNavdb(); }
};

TEST_F(NavAidTest, BeforeLoading)
{
    CNavAidManager m;
    EXPECT_EQ(m.GetLastIndex(), 0);
    NavAidRecord r{};
    EXPECT_TRUE(m.GetNavAid(0, r)); // an all-zero record
    EXPECT_STREQ(m.GetAiracCycle(), "0010");
}

TEST_F(NavAidTest, LoadsSortsAndSkipsBadLines)
{
    CNavAidManager m;
    ASSERT_TRUE(m.ReadDataBase(FixtureFolder().c_str()));
    // Five-letter ident, letters in a number, three fields with a name.
    EXPECT_EQ(m.GetRejectedLineCount(), 3);
    EXPECT_EQ(m.GetLastIndex(), 5);
    EXPECT_STREQ(m.GetAiracCycle(), " 1402");
    NavAidRecord r{};
    ASSERT_TRUE(m.GetNavAid(0, r));
    EXPECT_STREQ(r.ident, "ABCD");
    EXPECT_EQ(r.type, CNavAidManager::kVor);
    // 'ABC 51.5-0.5 113.60 ;NAME' and 'ABC|51.5|-0.5|113.60' give the same navaid.
    NavAidRecord a{}, b{};
    ASSERT_TRUE(m.GetNavAid(1, a));
    ASSERT_TRUE(m.GetNavAid(2, b));
    EXPECT_STREQ(a.ident, "ABC");
    EXPECT_STREQ(b.ident, "ABC");
    EXPECT_DOUBLE_EQ(a.latitude, 51.5);
    EXPECT_DOUBLE_EQ(a.longitude, -0.5);
    EXPECT_DOUBLE_EQ(b.longitude, -0.5);
    EXPECT_EQ(a.frequency, 11360);
    EXPECT_EQ(b.frequency, 11360);
    EXPECT_EQ(a.type, CNavAidManager::kVor);
    EXPECT_EQ(b.type, CNavAidManager::kNdb);
    EXPECT_STREQ(a.name, "NAME ONE");
    // Equal latitudes keep their reading order; ranges rotate from the list start.
    ASSERT_TRUE(m.GetNavAid(3, r));
    EXPECT_STREQ(r.ident, "EQL1");
    ASSERT_TRUE(m.GetNavAid(4, r));
    EXPECT_STREQ(r.ident, "EQL2");
    EXPECT_EQ(r.range, 120);
    EXPECT_EQ(r.index, 4);
    EXPECT_FALSE(m.GetNavAid(6, r));
    EXPECT_FALSE(m.GetNavAid(-1, r));
}

TEST_F(NavAidTest, IdentSearches)
{
    CNavAidManager m;
    ASSERT_TRUE(m.ReadDataBase(FixtureFolder().c_str()));
    int idx[4];
    ASSERT_TRUE(m.FindNavAids("ABC", idx, 4));
    EXPECT_EQ(idx[0], 1);
    EXPECT_EQ(idx[1], 2);
    EXPECT_EQ(idx[2], -1); // ABCD is not ABC
    ASSERT_TRUE(m.FindNavAids("ABCDE", idx, 4));
    EXPECT_EQ(idx[0], 0);
    EXPECT_FALSE(m.FindNavAids("ABCDEF", idx, 4));
    EXPECT_EQ(idx[0], -1);
    EXPECT_TRUE(m.NavAidExists("SOU"));
    EXPECT_FALSE(m.NavAidExists("sou"));
}

TEST_F(NavAidTest, BandsAndBoxes)
{
    CNavAidManager m;
    ASSERT_TRUE(m.ReadDataBase(FixtureFolder().c_str()));
    EXPECT_EQ(m.GetBandStart(55.0), 0);
    EXPECT_EQ(m.GetBandEnd(55.0), 2); // last navaid above 50
    EXPECT_EQ(m.GetBandStart(40.0), 2);
    EXPECT_EQ(m.GetBandEnd(-60.0), 5);
    NavAidRecord r{};
    const LatLonBox box{52.0, 51.0, -1.0, 1.0};
    EXPECT_TRUE(m.GetVorInBox(box, 1, r));
    EXPECT_FALSE(m.GetVorInBox(box, 2, r)); // an NDB
    EXPECT_TRUE(m.GetNdbInBox(box, 2, r));
    EXPECT_FALSE(m.GetVorInBox(box, 0, r)); // ABCD lies on the north edge
}

namespace {

// The first index from..to whose navaid GetVorInBox/GetNdbInBox accepts: the
// answer FirstVorInBox/FirstNdbInBox must give.
int FirstByIndex(CNavAidManager& m, const LatLonBox& box, bool vor, int from, int to)
{
    NavAidRecord r{};
    for (int i = from; i <= to; ++i)
        if (vor ? m.GetVorInBox(box, i, r) : m.GetNdbInBox(box, i, r))
            return i;
    return -1;
}

void ExpectFirstInBoxAsByIndex(CNavAidManager& m, const LatLonBox& box, int from, int to)
{
    for (const bool vor : {true, false}) {
        const int fast = vor ? m.FirstVorInBox(box, from, to) : m.FirstNdbInBox(box, from, to);
        EXPECT_EQ(fast, FirstByIndex(m, box, vor, from, to))
            << (vor ? "VOR" : "NDB") << " box N" << box.north << " S" << box.south << " W" << box.west << " E"
            << box.east << " from " << from << " to " << to;
    }
}

} // namespace

// The box search that skips the slots north and south of the box finds what
// the index-by-index search finds: boxes whose edges lie on navaids (which
// are outside), equal latitudes, ranges cut short or beyond the list.
TEST_F(NavAidTest, FirstInBoxAgreesWithTheSearchByIndex)
{
    TempFolder tmp("navdb_first_in_box");
    const std::string folder = tmp.Path();
    FILE* f = std::fopen((folder + "/pssvor.dat").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "header\n");
    for (int i = 0; i < 60; ++i)
        std::fprintf(f, "V%02d %.1f %.1f 11%d.00 ;V\n", i, 60.0 - 0.5 * (i / 2), -3.0 + 0.25 * (i % 24), i % 10);
    std::fclose(f);
    f = std::fopen((folder + "/pssndb.dat").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "header\n");
    for (int i = 0; i < 40; ++i)
        std::fprintf(f, "N%02d %.1f %.1f 3%02d ;N\n", i, 59.5 - 0.75 * i, 2.0 - 0.2 * i, i);
    std::fclose(f);
    CNavAidManager m;
    ASSERT_TRUE(m.ReadDataBase(folder.c_str()));
    const int last = m.GetLastIndex();
    ASSERT_EQ(last, 99);
    const LatLonBox boxes[] = {
        {56.0, 54.0, -2.0, 2.0},   // on latitudes of the list: those rows are outside
        {55.75, 55.25, -1.0, 1.0}, // between rows
        {61.0, 30.0, -10.0, 10.0}, // the whole list
        {58.0, 57.0, 5.0, 6.0},    // east of everything
        {20.0, 10.0, -10.0, 10.0}, // south of everything
        {57.5, 57.5, -10.0, 10.0}, // no height
        {40.0, 50.0, -10.0, 10.0}, // north below south
        {57.6, 50.1, -0.1, 0.6},   // a narrow column
    };
    const int ranges[][2] = {{0, last}, {-5, last + 20}, {10, 40}, {37, 37}, {60, 20}, {0, 0}};
    for (const LatLonBox& box : boxes)
        for (const auto& range : ranges)
            ExpectFirstInBoxAsByIndex(m, box, range[0], range[1]);
}

TEST_F(NavAidTest, FirstInBoxBeforeLoadingAndOnTheFixture)
{
    CNavAidManager m;
    const LatLonBox everywhere{90.0, -90.0, -180.0, 180.0};
    EXPECT_EQ(m.FirstVorInBox(everywhere, 0, 10), -1); // the one all-zero slot has no type
    ASSERT_TRUE(m.ReadDataBase(FixtureFolder().c_str()));
    const LatLonBox box{52.0, 51.0, -1.0, 1.0};
    EXPECT_EQ(m.FirstVorInBox(box, 0, m.GetLastIndex()), 1); // ABCD on the north edge is not in it
    EXPECT_EQ(m.FirstNdbInBox(box, 0, m.GetLastIndex()), 2);
    EXPECT_EQ(m.FirstVorInBox(box, 2, m.GetLastIndex()), FirstByIndex(m, box, true, 2, m.GetLastIndex()));
    ExpectFirstInBoxAsByIndex(m, everywhere, 0, m.GetLastIndex());
}

TEST_F(NavAidTest, RetryAfterMissingNdbFileHoldsVorsOnce)
{
    TempFolder tmp("navdb_retry");
    const std::string folder = tmp.Path();
    FILE* f = std::fopen((folder + "/pssvor.dat").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "header\nVOR1 50.0 1.0 112.00 ;ONE\nVOR2 49.0 1.0 113.00 ;TWO\n");
    std::fclose(f);
    CNavAidManager m;
    EXPECT_FALSE(m.ReadDataBase(folder.c_str()));
    EXPECT_NE(std::string(m.GetReport()).find("Unable to read NDB file"), std::string::npos);
    f = std::fopen((folder + "/pssndb.dat").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "header\nNDB1 48.0 1.0 350 ;N\n");
    std::fclose(f);
    ASSERT_TRUE(m.ReadDataBase(folder.c_str()));
    EXPECT_EQ(m.GetLastIndex(), 2);
    int idx[4];
    ASSERT_TRUE(m.FindNavAids("VOR1", idx, 4));
    EXPECT_EQ(idx[1], -1);
    std::remove((folder + "/pssndb.dat").c_str());
    std::remove((folder + "/pssvor.dat").c_str());
}

TEST_F(NavAidTest, MissingFolder)
{
    CNavAidManager m;
    EXPECT_FALSE(m.ReadDataBase("/nonexistent/folder"));
    EXPECT_NE(std::string(m.GetReport()).find("Unable to read VOR file"), std::string::npos);
}

class FixTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ResetNavdb(); }
    void TearDown() override { ResetNavdb(); }
};

TEST_P(FixTest, LoadsAndSearches)
{
    CFixManager m;
    ASSERT_TRUE(m.ReadFixDataBase(Fixture(GetParam()).c_str()));
    // Two fields, eleven-letter name, letters in a number.
    EXPECT_EQ(m.GetRejectedLineCount(), 3);
    EXPECT_EQ(m.GetFixCount(), 7);
    FixRecord a{}, b{};
    ASSERT_TRUE(m.GetFix(1, a));
    ASSERT_TRUE(m.GetFix(2, b));
    EXPECT_STREQ(a.name, "ABCDE");
    EXPECT_STREQ(b.name, "ABCDE");
    EXPECT_DOUBLE_EQ(a.latitude, b.latitude);
    EXPECT_DOUBLE_EQ(a.longitude, -0.25);
    EXPECT_DOUBLE_EQ(b.longitude, -0.25);
    int idx[4];
    ASSERT_TRUE(m.FindFixesExact("ABCDE", idx, 4));
    EXPECT_EQ(idx[0], 1);
    EXPECT_EQ(idx[1], 2);
    EXPECT_EQ(idx[2], -1); // not ABCDEF
    EXPECT_FALSE(m.FindFixesExact("LONGNAMEFIX", idx, 4));
    ASSERT_TRUE(m.FindFixes("ABCDE"));
    EXPECT_EQ(m.GetMatchCount(), 4);
    EXPECT_EQ(m.GetCurrentIndex(), 4); // ABCDEF is the last match
    EXPECT_TRUE(m.GetFix(0, a));       // index 0 is a real fix
    EXPECT_STREQ(a.name, "NORTH");
    EXPECT_FALSE(m.GetFix(290000, a));
    const LatLonBox box{50.0, 48.0, 0.5, 2.0};
    EXPECT_FALSE(m.GetFixInBox(box, 4, a)); // on the north edge
    EXPECT_TRUE(m.GetFixInBox(box, 5, a));
    // The scan from the band start up to (not including) the band end sees
    // every fix of the band.
    EXPECT_EQ(m.GetBandStart(55.0), 0);
    EXPECT_EQ(m.GetBandEnd(55.0), 4);
    EXPECT_EQ(m.GetBandEnd(-60.0), 7);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, FixTest, ::testing::Values("fixes.dat", "fixes_crlf.dat"));

TEST(FixManager, NothingLoaded)
{
    ResetNavdb();
    CFixManager m;
    EXPECT_FALSE(m.ReadFixDataBase(Fixture("missing.dat").c_str()));
    EXPECT_STRNE(m.GetErrorText(), "");
    FixRecord r{};
    int idx[2] = {7, 7};
    EXPECT_FALSE(m.GetFix(0, r));
    EXPECT_FALSE(m.FindFixesExact("X", idx, 2));
    EXPECT_EQ(idx[0], 7);
    EXPECT_EQ(m.GetBandStart(10.0), 0);
}

TEST(FixManager, FullTableRefusesFurtherFixes)
{
    ResetNavdb();
    TempFolder tmp("navdb_fixes");
    const std::string path = tmp.File("many_fixes.dat");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "header\n");
    for (int i = 0; i < CFixManager::kTableSize + 3; ++i)
        std::fprintf(f, "F%d|%.6f|1.0\n", i, 80.0 - i * 0.0005);
    std::fclose(f);
    CFixManager m;
    ASSERT_TRUE(m.ReadFixDataBase(path.c_str()));
    EXPECT_TRUE(m.IsTableFull());
    EXPECT_EQ(m.GetFixCount(), CFixManager::kTableSize);
    FixRecord r{};
    ASSERT_TRUE(m.GetFix(CFixManager::kTableSize - 1, r));
    EXPECT_STREQ(r.name, "F289999");
    std::remove(path.c_str());
    ResetNavdb();
}
