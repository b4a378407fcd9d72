/*
 * Checks loading and searching of the runway table, and lookups in the offset ILS table. The
 * parameterised tests get a manager freshly loaded from a fixture file; the plain ones build their
 * own, from lines written to a temporary folder or from a load that fails. Searches answer with
 * table slots, or -1 for no match, and GetRunway turns a slot into a record. Many expected values
 * are fixed slots, so reordering a fixture file breaks them. The offset ILS test loads no file and
 * works with ids such as 100003.
 */
#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "NavdbTestSupport.h"
#include "common/TempFolder.h"
#include "navdb/OffsetIls.h"
#include "navdb/RunwayManager.h"

class RunwayManagerTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ResetNavdb();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a table
        // that did not load.
        ASSERT_TRUE(m_m.ReadDataBase(Fixture(GetParam()).c_str()));
    }
    void TearDown() override { ResetNavdb(); }
    CRunwayManager m_m;
};

TEST_P(RunwayManagerTest, LoadsAndSkipsBadLines)
{
    // Empty ILS field (nine fields), letter O in a frequency, five-letter airport.
    EXPECT_EQ(m_m.GetBadLineCount(), 3);
    EXPECT_EQ(m_m.GetRunwayCount(), 9);
    RunwayRecord r{};
    ASSERT_TRUE(m_m.GetRunway(0, r));
    EXPECT_STREQ(r.airport, "EGLL");
    EXPECT_STREQ(r.runway, "09L");
    EXPECT_STREQ(r.ilsIdent, "IAA");
    EXPECT_DOUBLE_EQ(r.length, 3908);
    EXPECT_DOUBLE_EQ(r.ilsFrequency, 110.30);
    EXPECT_DOUBLE_EQ(r.course, 89.64);
    EXPECT_DOUBLE_EQ(r.glideSlope, 3.0);
    EXPECT_DOUBLE_EQ(r.elevation, 25.3);
    // Nine records fill slots 0 to 8, so 9 is the first slot refused.
    EXPECT_FALSE(m_m.GetRunway(9, r));
}

TEST_P(RunwayManagerTest, FindsRunways)
{
    EXPECT_EQ(m_m.FindFirstRunwayOfAirport("EGLL"), 0); // index 0 is a real runway
    EXPECT_EQ(m_m.FindFirstRunwayOfAirport("LFPG"), 7);
    EXPECT_EQ(m_m.FindFirstRunwayOfAirport("XXXX"), -1);
    int idx[10];
    EXPECT_EQ(m_m.FindRunways("EGLL", idx, 10), 7); // the 360 record is no runway
    // The count returned is capped by the room given: seven runways match, but only two fit.
    EXPECT_EQ(m_m.FindRunways("EGLL", idx, 2), 2);
    EXPECT_EQ(m_m.FindRunway("EGLL36"), 4); // still found by designator
    EXPECT_EQ(m_m.FindRunway("EGLL9L"), 0);
    EXPECT_EQ(m_m.FindRunway("EGLL27"), 2); // 27L comes first
    EXPECT_EQ(m_m.FindRunway("LFPG26L"), -1);
    EXPECT_EQ(m_m.FindRunwaysByIls(" IRR", idx, 10), 1);
    EXPECT_EQ(idx[0], 3);
    EXPECT_EQ(m_m.FindRunwaysByIls("X36", idx, 10), 0);
    // Longitude comes first in the position. Exactly 2.0 degrees off on both axes still matches,
    // while 2.5 degrees of longitude does not, so a limit written as "less than 2" would fail
    // here.
    const LonLatPosition exact{-0.48962591 + 2.0, 51.47747035 - 2.0, 0};
    EXPECT_EQ(m_m.FindRunwaysByFrequency(110.30, idx, 10, exact), 1);
    const LonLatPosition far{-0.48962591 + 2.5, 51.47747035, 0};
    EXPECT_EQ(m_m.FindRunwaysByFrequency(110.30, idx, 10, far), 0);
    EXPECT_DOUBLE_EQ(m_m.GetIlsFrequency(1), 109.50);
    EXPECT_DOUBLE_EQ(m_m.GetIlsFrequency(99), 0.0);
}

TEST_P(RunwayManagerTest, RunwayEndsAndOpposites)
{
    RunwayEnds e{};
    ASSERT_TRUE(m_m.GetRunwayEnds("EGLL27R", e));
    EXPECT_EQ(e.index1, 3);
    EXPECT_EQ(e.index2, 0); // EGLL9L
    EXPECT_DOUBLE_EQ(e.latitude1, 51.47767520);
    EXPECT_DOUBLE_EQ(e.longitude2, -0.48962591);
    EXPECT_NEAR(e.course, 269.7, 0.2);
    EXPECT_FALSE(m_m.GetRunwayEnds("EGLL", e));
    EXPECT_FALSE(m_m.GetRunwayEnds("LFPG08L", e)); // 26R was refused

    struct Case {
        const char* runway;
        const char* expected;
    } cases[] = {{"27L", "09R"}, {"04C", "22C"}, {"36", "18"}, {"00", "18"}};
    // The far end is 18 away, wrapped at 36: 27 + 18 = 45 gives 09, and 04 gives 22. L and R swap,
    // C stays. Both 36 and 00 give 18, while 37 below is refused.
    for (const Case& c : cases) {
        RunwayRecord in{}, out{};
        std::snprintf(in.airport, sizeof in.airport, "EGLL");
        std::snprintf(in.runway, sizeof in.runway, "%s", c.runway);
        ASSERT_TRUE(m_m.GetOppositeRunway(in, out)) << c.runway;
        EXPECT_STREQ(out.runway, c.expected);
    }
    RunwayRecord in{}, out{};
    std::snprintf(in.airport, sizeof in.airport, "EGLL");
    std::snprintf(in.runway, sizeof in.runway, "37");
    EXPECT_FALSE(m_m.GetOppositeRunway(in, out));
    RunwayRecord r{};
    m_m.GetRunway(3, r);
    // Slot 3 lies at latitude 51.478, so this point is about 0.32 degrees north of it and the next
    // about 0.72; the limit falls between them.
    EXPECT_TRUE(m_m.IsRunwayNear(r, LonLatPosition{-0.4, 51.8, 0}));
    EXPECT_FALSE(m_m.IsRunwayNear(r, LonLatPosition{-0.4, 52.2, 0}));
}

// Each TEST_P above runs once per file against the same expected values, so both files must hold
// the same records in the same order.
INSTANTIATE_TEST_SUITE_P(LineEnds, RunwayManagerTest, ::testing::Values("runways.dat", "runways_crlf.dat"));

// Runways numbered from true north (far-north fields) keep their T: the far
// end is found from the number alone.
TEST(RunwayManager, TrueNorthRunwaysFindTheirFarEnds)
{
    ResetNavdb();
    TempFolder tmp("navdb_runways");
    const std::string path = tmp.Write("runways.dat", "Runway database\n"
                                                      "CYRB,17T,RNV,1981,0.00,172.00,74.72600,-94.97200,65.5,999.00\n"
                                                      "CYRB,35T,RNV,1981,0.00,352.00,74.70800,-94.96700,65.5,999.00\n");
    CRunwayManager m;
    ASSERT_TRUE(m.ReadDataBase(path.c_str()));
    EXPECT_EQ(m.GetBadLineCount(), 0);
    RunwayEnds ends{};
    ASSERT_TRUE(m.GetRunwayEnds("CYRB17T", ends));
    // The heading line takes no slot and is not counted as bad, so 17T is slot 0 and 35T slot 1.
    EXPECT_EQ(ends.index1, 0);
    EXPECT_EQ(ends.index2, 1);
    RunwayRecord r{}, far{};
    ASSERT_TRUE(m.GetRunway(1, r));
    EXPECT_STREQ(r.runway, "35T");
    ASSERT_TRUE(m.GetOppositeRunway(r, far));
    EXPECT_STREQ(far.runway, "17T");
    ResetNavdb();
}

TEST(RunwayManager, MissingFileAndEmptyTable)
{
    ResetNavdb();
    CRunwayManager m;
    EXPECT_FALSE(m.ReadDataBase(Fixture("nothing_here.dat").c_str()));
    EXPECT_NE(std::string(m.GetReport()).find("CNavAidManager::ReadDataBase"), std::string::npos);
    EXPECT_EQ(m.FindRunway("EGLL27R"), -1);
    EXPECT_EQ(m.FindFirstRunwayOfAirport("EGLL"), -1);
}

TEST(OffsetIls, TableLookups)
{
    COffsetIls t;
    EXPECT_EQ(t.FindByFrequency(47.26, 11.35, 109.7), 100003);
    EXPECT_EQ(t.FindByFrequency(52.0, 0.0, 109.7), -1);
    const int id = t.FindByFrequency(42.27, 11.46, 109.7);
    EXPECT_EQ(id, 100004);
    // Being found is not enough to be selectable: Select refuses the id that the lookup has just
    // returned.
    EXPECT_FALSE(t.Select(id));
    EXPECT_EQ(t.FindByIdent(35.55, 139.78, " IKL"), 100001);
    RunwayRecord r{};
    std::snprintf(r.airport, sizeof r.airport, "LOWI");
    std::snprintf(r.runway, sizeof r.runway, "08");
    std::snprintf(r.ilsIdent, sizeof r.ilsIdent, "IOEJ");
    EXPECT_EQ(t.FindByRunway(r), 100003);
    EXPECT_DOUBLE_EQ(t.DistanceTo(4, 0, 0), 1000000.0);
    ASSERT_TRUE(t.GetRunwayRecord(100002, r));
    EXPECT_STREQ(r.ilsIdent, "IOEV");
    // GetCurrent takes no id. It has to follow GetRunwayRecord(100002), after which the current
    // entry is 100002 and not the 100003 found by runway.
    OffsetIlsEntry e{};
    t.GetCurrent(e);
    EXPECT_EQ(e.id, 100002);
    EXPECT_DOUBLE_EQ(e.secondReference.longitude, 11.340747);
    EXPECT_FALSE(t.GetRunwayRecord(12, r));
}
