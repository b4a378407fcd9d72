/*
 * Checks airway lookup and airway intercept lookup, against fixture files and against small files
 * written on the spot. A manager object is asked to find something, keeps the result or an error
 * text, and is then read through copy and getter calls, so the finding call comes first in every
 * check. The parsed tables behind the managers are shared between objects, while a result belongs
 * to the object that found it. The last tests cover the intercept file versions, exact number
 * reading and crossings computed from two point lists.
 */
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "NavdbTestSupport.h"
#include "common/TempFolder.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"

TEST(AirwaysManager, FindAirwayCollectsEveryBlock)
{
    AirwaysManager m;
    // Region 11 is the code whose name is empty, and a search with it takes points from more than
    // one region. That is why UL9 comes back with its EUR and AFR points in one list.
    ASSERT_TRUE(m.FindAirway(Fixture("airways.dat").c_str(), "UL9", 11));
    AirwayPointList list{};
    m.CopyPointList(list);
    // lastIndex is the index of the last point and not a count, so 7 means eight points, the XXX
    // at index 6 being the first of the AFR pair.
    EXPECT_EQ(list.lastIndex, 7); // six in EUR, two in AFR
    EXPECT_STREQ(list.points[0].name, "AAA");
    EXPECT_TRUE(list.points[0].high);
    EXPECT_FALSE(list.points[2].high);
    EXPECT_STREQ(list.points[6].name, "XXX");
    EXPECT_STREQ(m.GetAirwayName(), "UL9");
    EXPECT_EQ(m.GetRegion(), 11);
    EXPECT_FALSE(m.FindAirway(Fixture("airways.dat").c_str(), "UZ99", 2));
    EXPECT_STREQ(m.GetErrorText(), "Airways UZ99 in EUR was not found in data file");
    EXPECT_FALSE(m.FindAirway(Fixture("airways_headeronly.dat").c_str(), "UL9", 11));
    // The two blanks after "in" are expected: the region name for code 11 is an empty string
    // placed between them.
    EXPECT_STREQ(m.GetErrorText(), "Airways UL9 in  was not found in data file");
}

TEST(AirwaysManager, PathChecksAndMissingFile)
{
    AirwaysManager m;
    EXPECT_FALSE(m.FindAirway("", "UL9", 11));
    EXPECT_STREQ(m.GetErrorText(), "File Path seems too small");
    // 1100 characters are enough to be refused for length, with a text different from the one for
    // a file not found.
    const std::string longPath(1100, 'a');
    EXPECT_FALSE(m.FindAirway(longPath.c_str(), "UL9", 11));
    EXPECT_STREQ(m.GetErrorText(), "File Path seems too big");
    EXPECT_FALSE(m.FindAirway(Fixture("nope.dat").c_str(), "UL9", 11));
    // After failed lookups a new manager holds no points, so a name search must answer false.
    EXPECT_FALSE(m.FindPointInList("AAA"));
}

TEST(AirwaysManager, FindAirwayWithWaypoint)
{
    AirwaysManager m;
    // The name is a writable array because the call strips the blank in place, turning "U L9" into
    // "UL9". A string literal could not be passed here.
    char airway[10] = "U L9";
    ASSERT_TRUE(m.FindAirwayWith(Fixture("airways.dat").c_str(), airway, "YYY"));
    EXPECT_STREQ(airway, "UL9");
    AirwayPointList list{};
    m.CopyPointList(list);
    EXPECT_EQ(list.lastIndex, 1); // only the block that passes YYY
    EXPECT_EQ(m.GetRegion(), 4);
    // Point names are compared without their blanks too, so " X X X" finds XXX.
    EXPECT_TRUE(m.FindPointInList(" X X X"));
    // A bad line inside a block is skipped, not repeated.
    char un14[10] = "UN14";
    ASSERT_TRUE(m.FindAirwayWith(Fixture("airways.dat").c_str(), un14, "QQQ"));
    m.CopyPointList(list);
    EXPECT_EQ(list.lastIndex, 1);
    EXPECT_GT(m.GetBadLineCount(), 0);
    char nothing[10] = "UN14";
    EXPECT_FALSE(m.FindAirwayWith(Fixture("airways.dat").c_str(), nothing, "AAA"));
    EXPECT_STREQ(m.GetErrorText(), "Airways UN14 with AAA was not found in data file");
}

TEST(AirwaysManager, SegmentsBetweenTwoWaypoints)
{
    AirwaysManager m;
    ASSERT_TRUE(m.FindAirwayWithAnd(Fixture("airways.dat").c_str(), "UL9", "FFF", "CCC"));
    AirwayPointList seg{};
    // The walk runs from the first named waypoint to the second, even against file order. From FFF
    // to CCC it gives EEE, DDD, CCC, which is three points without the start. Passing true adds
    // FFF in front and makes four.
    ASSERT_EQ(m.ExtractSegment(seg, false), 3);
    EXPECT_STREQ(seg.points[0].name, "EEE");
    EXPECT_STREQ(seg.points[2].name, "CCC");
    ASSERT_EQ(m.ExtractSegment(seg, true), 4);
    EXPECT_STREQ(seg.points[0].name, "FFF");
    ASSERT_TRUE(m.FindAirwayWithAnd(Fixture("airways.dat").c_str(), "UL9", "BBB", "DDD"));
    // In file order the same rule holds: BBB to DDD leaves out BBB and returns CCC and DDD.
    ASSERT_EQ(m.ExtractSegment(seg, false), 2);
    EXPECT_STREQ(seg.points[1].name, "DDD");
    EXPECT_FALSE(m.FindAirwayWithAnd(Fixture("airways.dat").c_str(), "UL9", "AAA", "ZZZ"));
    EXPECT_STREQ(m.GetErrorText(), "Airways UL9 with AAA and ZZZ was not found in data file");
}

TEST(AirwaysManager, Regions)
{
    EXPECT_EQ(AirwaysManager::RegionCode("EUR/AFR"), 4);
    // A region name that is not known maps to 11, the same code that searches without a region.
    EXPECT_EQ(AirwaysManager::RegionCode("XYZ"), 11);
    EXPECT_STREQ(AirwaysManager::RegionName(11), "");
    EXPECT_STREQ(AirwaysManager::RegionName(2), "EUR");
}

TEST(AirwaysManager, LongAirwayKeepsItsFirst200Points)
{
    TempFolder tmp("navdb_airways");
    const std::string path = tmp.File("long_airway.dat");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "header\n");
    // Names carry their sequence number, so the last point kept tells where the cut fell: index
    // 199 must be P200, and P201 to P250 are dropped without failing the lookup.
    for (int i = 1; i <= 250; ++i)
        std::fprintf(f, "EUR,UL1,%d,P%d,%f,1.0,0,0,0,hi\n", i, i, 40.0 + i * 0.01);
    std::fclose(f);
    AirwaysManager m;
    ASSERT_TRUE(m.FindAirway(path.c_str(), "UL1", 2));
    AirwayPointList list{};
    m.CopyPointList(list);
    EXPECT_EQ(list.lastIndex, 199);
    EXPECT_STREQ(list.points[199].name, "P200");
    std::remove(path.c_str());
}

// The files are read once into shared tables; a file changed on disk is read
// again, and one that has gone is missed as before.
TEST(AirwaysManager, FilesReadOnceAndAgainWhenTheyChange)
{
    TempFolder tmp("navdb_airways_reread");
    const std::string airways = tmp.File("Airways.dat");
    const std::string intercepts = tmp.File("AirwaysIntercept.dat");
    // ASSERT_NE needs a function returning void, which this lambda is. On failure it leaves the
    // lambda and not the test.
    const auto write = [](const std::string& path, const std::string& text) {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    write(airways, "header\nEUR,UL1,1,AAA,50.0,1.0,0,0,0,hi\nEUR,UL1,2,BBB,51.0,1.0,0,0,0,hi\n");
    write(intercepts, "VERSION = 1\nUL1|EUR|-|UN2|-|BBB|51.0|1.0\n");
    // Both tables are loaded through static calls before a manager exists, so the lookups below
    // start from files that have already been read.
    ASSERT_TRUE(AirwaysManager::ReadDataBase(airways.c_str()));
    ASSERT_TRUE(AirwaysInterceptManager::ReadDataBase(intercepts.c_str()));
    EXPECT_FALSE(AirwaysManager::ReadDataBase(tmp.File("none.dat").c_str()));

    AirwaysManager m;
    AirwaysInterceptManager im;
    InterceptQuery q{intercepts.c_str(), "UL1", "UN2", 2, {}};
    ASSERT_TRUE(m.FindAirway(airways.c_str(), "UL1", 11));
    EXPECT_EQ(m.GetPointCount(), 2);
    ASSERT_TRUE(im.FindIntercept(q));
    EXPECT_STREQ(q.result.name, "BBB");

    // The new texts differ from the old in length as well as content: three airway records instead
    // of two, and CCCC instead of BBB. The change therefore shows in the file size even if both
    // writes fall within one timestamp tick.
    write(airways, "header\nEUR,UL1,1,AAA,50.0,1.0,0,0,0,hi\nEUR,UL1,2,CCC,52.0,1.0,0,0,0,hi\n"
                   "EUR,UL1,3,DDD,53.0,1.0,0,0,0,hi\n");
    write(intercepts, "VERSION = 1\nUL1|EUR|-|UN2|-|CCCC|52.0|1.0\n");
    ASSERT_TRUE(m.FindAirway(airways.c_str(), "UL1", 11));
    EXPECT_EQ(m.GetPointCount(), 3);
    EXPECT_TRUE(m.FindPointInList("CCC"));
    ASSERT_TRUE(im.FindIntercept(q));
    EXPECT_STREQ(q.result.name, "CCCC");

    std::remove(airways.c_str());
    std::remove(intercepts.c_str());
    // With the files removed, the tables read earlier must not answer in their place.
    EXPECT_FALSE(m.FindAirway(airways.c_str(), "UL1", 11));
    EXPECT_FALSE(im.FindIntercept(q));
}

TEST(AirwaysInterceptManager, FileFormats)
{
    AirwaysInterceptManager m;
    std::string v1 = Fixture("intercepts_v1.dat"), v2 = Fixture("intercepts_v2.dat"), v3 = Fixture("intercepts_v3.dat");
    InterceptQuery q{v1.c_str(), "UL9", "UN14", 2, {}};
    ASSERT_TRUE(m.FindIntercept(q));
    EXPECT_STREQ(q.result.name, "CCC");
    EXPECT_EQ(m.GetFormatVersion(), 1);
    // Version 2 without a reference position reads as version 1: first line, first point.
    q.path = v2.c_str();
    ASSERT_TRUE(m.FindIntercept(q));
    EXPECT_STREQ(q.result.name, "FAR");
    // From here the same version 2 query picks its point by the reference position, so the answer
    // changes from FAR to NEAR2 with nothing else altered. The position stays set for the queries
    // that follow.
    m.SetReferencePosition(47.0, 2.0);
    ASSERT_TRUE(m.FindIntercept(q));
    EXPECT_STREQ(q.result.name, "NEAR2");
    q.crossingAirway = "UM1"; // 12 fields: no point
    EXPECT_FALSE(m.FindIntercept(q));
    // A line has five leading fields and then name, latitude and longitude for a point, so ten
    // points take 5 + 10 * 3 = 35 fields. The 12 fields above do not fit that pattern, as two
    // points would take 11 and three would take 14.
    q.crossingAirway = "UM2"; // ten points, 35 fields
    ASSERT_TRUE(m.FindIntercept(q));
    EXPECT_STREQ(q.result.name, "P10");
    q.path = v3.c_str();
    q.crossingAirway = "UN14";
    // This is the pair that both earlier files answered, so the refusal comes from the third file
    // and not from the query.
    EXPECT_FALSE(m.FindIntercept(q));
    q.path = "";
    EXPECT_FALSE(m.FindIntercept(q));
    EXPECT_STREQ(m.GetErrorText(), "File Path seems too small");
}

// The table keeps a line's numbers, not its text: each position comes back
// as strtod reads the file's number, whatever its digits (six decimals, more
// than a millionth can hold, negative zero, an exponent), from the first
// line of a pair that gives one; a line whose numbers are broken is passed
// over by version 1 and leaves its point out in version 2.
TEST(AirwaysInterceptManager, PositionsAreTheFilesNumbersToTheBit)
{
    TempFolder tmp;
    // The first A1 line has a broken latitude, "4x.5", so the lookup must move on to P1 in the
    // next line for the same pair.
    const std::string v1 = tmp.Write("v1.dat", "VERSION = 1\n"
                                               "A1|EUR|X|B1|X|BAD|4x.5|2.0\n"
                                               "A1|EUR|X|B1|X|P1|41.580083|-19.176861\n"
                                               "A2|EUR|X|B2|X|P2|41.5800831234567|-0.0\n"
                                               "A3|EUR|X|B3|X|LONGPOINTNAME|4.15e1|+.5\n");
    // 1e999 is too large for a double and strtod gives infinity, so Q1 is left out and Q2 from the
    // same line is the answer.
    const std::string v2 = tmp.Write("v2.dat", "VERSION = 2\n"
                                               "A1|EUR|X|B1|X|Q1|1e999|2.0|Q2|47.000001|2.000002\n");
    // The blanks in "A 2" and "B 3" check that query names are compared without them.
    // LONGPOINTNAME is expected as LONGPOINT, cut to nine characters.
    const struct {
        std::string path;
        const char *airway, *crossing, *name, *latitude, *longitude;
    } cases[] = {
        {v1, "A1", "B1", "P1", "41.580083", "-19.176861"},
        {v1, "A 2", "B2", "P2", "41.5800831234567", "-0.0"},
        {v1, "A3", "B 3", "LONGPOINT", "4.15e1", "+.5"},
        {v2, "A1", "B1", "Q2", "47.000001", "2.000002"},
    };
    for (const auto& c : cases) {
        AirwaysInterceptManager m;
        // The version 1 cases get -99, which is outside the range of a latitude, and must be
        // answered all the same.
        m.SetReferencePosition(c.path == v2 ? 47.0 : -99.0, 2.0);
        InterceptQuery q{c.path.c_str(), c.airway, c.crossing, 2, {}};
        ASSERT_TRUE(m.FindIntercept(q)) << c.name;
        EXPECT_STREQ(q.result.name, c.name);
        // The bits are compared because == treats -0.0 and 0.0 as equal and would miss a lost sign
        // in case P2.
        EXPECT_EQ(std::bit_cast<uint64_t>(q.result.latitude), std::bit_cast<uint64_t>(std::strtod(c.latitude, nullptr)))
            << c.name;
        EXPECT_EQ(std::bit_cast<uint64_t>(q.result.longitude),
                  std::bit_cast<uint64_t>(std::strtod(c.longitude, nullptr)))
            << c.name;
    }
}

TEST(AirwaysInterceptManager, GeometricCrossing)
{
    AirwaysManager a, b;
    char ul9[10] = "UL9";
    // Searching by waypoint loads just the block that passes it, so each list is one continuous
    // line and no leg joins two regions.
    ASSERT_TRUE(a.FindAirwayWith(Fixture("airways.dat").c_str(), ul9, "AAA"));
    char un14[10] = "UN14";
    ASSERT_TRUE(b.FindAirwayWith(Fixture("airways.dat").c_str(), un14, "PPP"));
    AirwayPointList l1{}, l2{};
    a.CopyPointList(l1);
    b.CopyPointList(l2);
    AirwaysInterceptManager m;
    ASSERT_TRUE(m.IntersectAirways(l1, l2));
    AirwayCrossing c{};
    m.GetCrossing(c);
    // The crossing names the leg of the first list that is cut, BBB to CCC, along with the
    // position.
    EXPECT_STREQ(c.firstStart.name, "BBB");
    EXPECT_STREQ(c.firstEnd.name, "CCC");
    EXPECT_NEAR(c.latitude, 50.8, 1e-6);
    EXPECT_NEAR(c.longitude, 1.6, 1e-6);
    // A leg along a parallel crosses nothing.
    AirwayPointList flat{};
    // Two points make lastIndex 1. The leg runs from 0 to 3 degrees east at latitude 50.8, through
    // the crossing found above, so the refusal is due to its direction and not its place.
    flat.lastIndex = 1;
    flat.points[0] = AirwayPoint{1, "W1", 50.8, 0.0, false};
    flat.points[1] = AirwayPoint{2, "W2", 50.8, 3.0, false};
    EXPECT_FALSE(m.IntersectAirways(flat, l2));
}
