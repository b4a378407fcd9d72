/*
 * Checks how airport files are read into one table shared by all AirportManager objects, and how
 * that table is then searched by ident, index and distance. Because the table outlives each
 * manager, the tests call ResetNavdb before they fill it and again when they finish, or airports
 * of one test would turn up in the next. Refused lines are counted and kept beside the accepted
 * airports. The cases cover two field layouts, both line endings, a missing file, a full table and
 * the scan that is spread over many calls.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "NavdbTestSupport.h"
#include "common/TempFolder.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"

class AirportManagerTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ResetNavdb(); }
    void TearDown() override { ResetNavdb(); }
};

// Runs once for each file named in the instantiation below, so both kinds of line end must give
// the same records and the same four refused lines.
TEST_P(AirportManagerTest, ReadsBarFormatAndSkipsBadLines)
{
    AirportManager m;
    ASSERT_TRUE(m.ReadDataBase(Fixture(GetParam()).c_str()));
    // Empty field, letters in a number, seven fields, five-letter ident.
    EXPECT_EQ(m.GetBadLineCount(), 4);
    EXPECT_EQ(m.GetNumberOfAirports(), 4);
    AirportRecord r{};
    ASSERT_TRUE(m.GetAirportByIdent("EGLL", r));
    EXPECT_STREQ(r.ident, "EGLL");
    EXPECT_STREQ(r.name, "LONDON HEATHROW");
    EXPECT_DOUBLE_EQ(r.latitude, 51.4775);
    EXPECT_DOUBLE_EQ(r.longitude, -0.461389);
    // Elevation is read in feet and held in the record in metres, while GetAirportElevation gives
    // the 83 feet back.
    EXPECT_DOUBLE_EQ(r.elevation, 83 * kMetresPerFootReciprocal);
    EXPECT_DOUBLE_EQ(r.magneticVariation, -2.5);
    EXPECT_DOUBLE_EQ(r.transitionAltitude, 1828.8);
    EXPECT_DOUBLE_EQ(m.GetAirportElevation(1), 83.0);
    EXPECT_FALSE(m.GetAirportByIdent("LFPG", r));
    EXPECT_STRNE(m.GetErrorText(), "");
}

INSTANTIATE_TEST_SUITE_P(LineEnds, AirportManagerTest, ::testing::Values("airports.dat", "airports_crlf.dat"));

TEST(AirportManager, FirstRecordIsFound)
{
    ResetNavdb();
    AirportManager m;
    ASSERT_TRUE(m.ReadDataBase(Fixture("airports.dat").c_str()));
    // Index 0 is a valid airport, so callers must test for -1 and not for zero.
    EXPECT_EQ(m.FindAirport("ZZZA"), 0);
    EXPECT_EQ(m.FindAirport("NOPE"), -1);
    EXPECT_EQ(m.FindAirport("EG"), 3); // last match wins: EGSS
    AirportRecord r{};
    EXPECT_TRUE(m.GetAirportByIdent("ZZZA", r));
    EXPECT_STREQ(r.name, "FIRST AIRPORT");
    EXPECT_DOUBLE_EQ(r.transitionAltitude, 914.4);
    // GetAirport refuses an index outside the table, whereas GetAirportIdent clamps it and still
    // returns a string.
    EXPECT_FALSE(m.GetAirport(20000, r));
    EXPECT_FALSE(m.GetAirport(-1, r));
    EXPECT_STREQ(m.GetAirportIdent(99999), ""); // clamped to the last (empty) slot
    ResetNavdb();
}

TEST(AirportManager, BlankFormat)
{
    ResetNavdb();
    AirportManager m;
    ASSERT_TRUE(m.ReadDataBase(Fixture("airports_blank.dat").c_str()));
    EXPECT_EQ(m.GetNumberOfAirports(), 2);
    EXPECT_EQ(m.GetBadLineCount(), 1); // KBOS has four fields
    AirportRecord r{};
    ASSERT_TRUE(m.GetAirportByIdent("KJFK", r));
    EXPECT_DOUBLE_EQ(r.latitude, 40.6398);
    EXPECT_DOUBLE_EQ(r.longitude, -73.7789);
    // This layout gives no magnetic variation and the record gets -999.9, which must not be used
    // as an angle.
    EXPECT_DOUBLE_EQ(r.magneticVariation, -999.9);
    // 5486.4 m is 18000 ft, the same value that TransitionAltitudeFor gives for KJFK.
    EXPECT_DOUBLE_EQ(r.transitionAltitude, 5486.4);
    EXPECT_STREQ(r.name, "JOHN F KENNEDY INTL");
    ResetNavdb();
}

TEST(AirportManager, MissingHeaderAndMissingFile)
{
    ResetNavdb();
    AirportManager m;
    EXPECT_FALSE(m.ReadDataBase(Fixture("no_such_file.dat").c_str()));
    EXPECT_NE(std::string(m.GetErrorText()).find("Unable to read Airport file"), std::string::npos);
    // A null path is refused in the same way as a missing file.
    EXPECT_FALSE(m.ReadDataBase(nullptr));
    ASSERT_TRUE(m.ReadDataBase(Fixture("airports_noheader.dat").c_str()));
    EXPECT_EQ(m.GetNumberOfAirports(), 1);
    EXPECT_EQ(m.FindAirport("ZZZA"), -1);
    AirportManager other; // shares the table
    EXPECT_EQ(other.FindAirport("EGLL"), 0);
    ResetNavdb();
}

TEST(AirportManager, TransitionAltitudes)
{
    struct Case {
        const char* ident;
        // Expected values are in metres, for example 1524.0 for 5000 ft. Lower-case or numeric
        // idents match no region and get 914.4 m, which is 3000 ft.
        double metres;
    } cases[] = {{"KJFK", 5486.4},
                 {"DNMM", 1828.8},
                 {"EBBR", 1371.6},
                 {"EDDF", 1524.0},
                 {"EGLL", 1828.8},
                 {"EHAM", 609.6},
                 {"EKCH", 1371.2},
                 {"FAOR", 1219.2},
                 {"LFPG", 1371.6},
                 {"OMDB", 2133.6},
                 {"VVNB", 10000 * kMetresPerFootReciprocal},
                 {"UUEE", 3657.6},
                 {"egll", 914.4},
                 {"1104", 914.4}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AirportManager::TransitionAltitudeFor(c.ident), c.metres) << c.ident;
}

TEST(AirportManager, FullTableRefusesFurtherAirports)
{
    ResetNavdb();
    TempFolder tmp("navdb_airports");
    const std::string path = tmp.File("many_airports.dat");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "header\n; $Version$=1\n");
    // Writes five airports more than fit. The idents repeat after 1000 lines to stay four
    // characters long, so the last slot is checked by index and name.
    for (int i = 0; i < AirportManager::kTableSize + 5; ++i)
        std::fprintf(f, "A%03d|%f|%f|10|0|AIRPORT %d\n", i % 1000, -80.0 + i * 0.001, 1.0, i);
    std::fclose(f);
    AirportManager m;
    ASSERT_TRUE(m.ReadDataBase(path.c_str()));
    EXPECT_TRUE(m.IsTableFull());
    EXPECT_EQ(m.GetNumberOfAirports(), AirportManager::kTableSize);
    AirportRecord r{};
    ASSERT_TRUE(m.GetAirport(AirportManager::kTableSize - 1, r));
    EXPECT_STREQ(r.name, "AIRPORT 19999"); // the last slot keeps its own airport
    EXPECT_NE(std::string(m.GetErrorText()).find("full"), std::string::npos);
    std::remove(path.c_str());
    ResetNavdb();
}

TEST(AirportManager, NearestAirports)
{
    ResetNavdb();
    AirportManager m;
    ASSERT_TRUE(m.ReadDataBase(Fixture("airports.dat").c_str()));
    NearAirport out[10];
    const int n = m.FindNearestAirports(51.6, -0.2, out, 10);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(out[0].index, 1); // EGLL nearer than EGSS
    EXPECT_EQ(out[1].index, 3);
    EXPECT_LT(out[0].distance, out[1].distance);
    // With no airport near enough the count is 0, so the result isn't simply the closest entries
    // of the table.
    EXPECT_EQ(m.FindNearestAirports(85.0, 0.0, out, 10), 0);

    // The incremental scan completes after a pass over the whole table.
    bool done = false;
    int calls = 0;
    // Each call covers only part of the table and returns true when the pass is complete. The
    // limit of 1000 keeps a scan that never finishes from hanging the test.
    while (!done && calls < 1000) {
        done = m.ScanNearAirports(51.6, -0.2);
        ++calls;
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(calls, 401);
    EXPECT_EQ(m.GetNearestAirport(), 1);
    EXPECT_GT(m.GetNearAirportDistance(0), 0.0);
    // An index past the stored neighbours gives a distance of 0, which must not be taken for an
    // airport right here.
    EXPECT_EQ(m.GetNearAirportDistance(150), 0.0);
    // One call for a new position isn't enough to finish, so the completed scan before it doesn't
    // carry over.
    EXPECT_FALSE(m.ScanNearAirports(85.0, 0.0));
    ResetNavdb();
}

// The refused lines are kept as read, each cut to 255 characters, the first
// 100 of them; the count goes on past.
TEST(AirportManager, KeepsTheFirstHundredRefusedLinesAsRead)
{
    ResetNavdb();
    TempFolder folder("kestro_bad_airports");
    const std::string path = folder.File("airports.dat");
    const std::string longName(300, 'N');
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fprintf(f, "Bad lines\n; $Version$ = 1\nEGLL|51.4775|-0.461389|83|-2.5|LONDON HEATHROW\n");
        // The fields before the name take 20 characters, so the line is 320 long and the kept copy
        // ends after 235 of the 300 letters.
        std::fprintf(f, "LFPX|4x.9|2.5|392|1|%s\n", longName.c_str());
        // 101 more bad lines bring the count to 102. Indexes 0 to 99 keep their text; 100 and 101
        // are only counted and read back empty.
        for (int i = 1; i < 102; ++i)
            std::fprintf(f, "B%03d||2.5|392|1|BAD %d\n", i, i);
        std::fclose(f);
    }
    AirportManager m;
    ASSERT_TRUE(m.ReadDataBase(path.c_str()));
    EXPECT_EQ(m.GetBadLineCount(), 102);
    EXPECT_EQ(std::string(m.GetBadLine(0)), ("LFPX|4x.9|2.5|392|1|" + longName).substr(0, 255));
    EXPECT_STREQ(m.GetBadLine(1), "B001||2.5|392|1|BAD 1");
    EXPECT_STREQ(m.GetBadLine(99), "B099||2.5|392|1|BAD 99");
    for (const int k : {100, 101, -1})
        EXPECT_STREQ(m.GetBadLine(k), "") << k;
    // Refused lines belong to the manager that read them: a new one has none, although it shares
    // the airport table.
    EXPECT_STREQ(AirportManager().GetBadLine(0), "");
    ResetNavdb();
}
