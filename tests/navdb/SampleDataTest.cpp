// Loads the committed sample database the way the trainer does.
#include <string>

#include <gtest/gtest.h>

#include "NavdbTestSupport.h"
#include "navdb/AirportManager.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "navdb/CompanyRoute.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"

TEST(SampleData, LoadsAndFindsTheSampleAirports)
{
    ResetNavdb();
    const std::string nav = DataFile("NavData");
    AirportManager airports;
    // Joined with a backslash, unlike the other paths here, so the airport reader has to cope with
    // that separator.
    ASSERT_TRUE(airports.ReadDataBase((nav + "\\PSSAPT.dat").c_str()));
    EXPECT_EQ(airports.GetBadLineCount(), 0);
    EXPECT_GT(airports.GetNumberOfAirports(), 2000);
    AirportRecord r{};
    ASSERT_TRUE(airports.GetAirportByIdent("EGLL", r));
    EXPECT_NEAR(r.latitude, 51.47, 0.01);
    ASSERT_TRUE(airports.GetAirportByIdent("LFPG", r));
    EXPECT_NEAR(r.longitude, 2.56, 0.01);
    EXPECT_GT(r.magneticVariation, -99.0);

    CRunwayManager runways;
    ASSERT_TRUE(runways.ReadDataBase((nav + "/Runways.dat").c_str()));
    EXPECT_EQ(runways.GetBadLineCount(), 0);
    RunwayEnds ends{};
    ASSERT_TRUE(runways.GetRunwayEnds("EGLL27R", ends));
    RunwayRecord rw{};
    // The slot comes from the search instead of being fixed, so this check does not depend on the
    // record order in the sample file.
    ASSERT_TRUE(runways.GetRunway(ends.index1, rw));
    EXPECT_STREQ(rw.ilsIdent, "IRR");
    EXPECT_NEAR(rw.ilsFrequency, 110.30, 1e-9);
    int idx[20];
    const int n = runways.FindRunways("LFPG", idx, 20);
    EXPECT_EQ(n, 8);
    // n is at most the 20 slots of idx, and 8 is below that, so the list was not cut short. A
    // runway with 0.00 for its ILS frequency would fail in the loop.
    for (int i = 0; i < n; ++i) {
        ASSERT_TRUE(runways.GetRunway(idx[i], rw));
        EXPECT_GT(rw.ilsFrequency, 107.0) << rw.runway;
    }

    CNavAidManager navaids;
    ASSERT_TRUE(navaids.ReadDataBase(nav.c_str()));
    EXPECT_STREQ(navaids.GetAiracCycle(), " 1310");
    // idx is shared by the searches of several managers. Without this check a failed search could
    // leave a runway slot in idx[0], which would then be read as a navaid.
    ASSERT_TRUE(navaids.FindNavAids("DVR", idx, 20));
    NavAidRecord v{};
    ASSERT_TRUE(navaids.GetNavAid(idx[0], v));
    EXPECT_EQ(v.type, CNavAidManager::kVor);
    // Navaid frequencies are whole hundredths of a megahertz, 11495 for 114.95 MHz, whereas runway
    // records hold the ILS frequency in MHz as a double.
    EXPECT_EQ(v.frequency, 11495);

    CFixManager fixes;
    ASSERT_TRUE(fixes.ReadFixDataBase((nav + "/FixData.dat").c_str()));
    EXPECT_EQ(fixes.GetRejectedLineCount(), 0);
    ASSERT_TRUE(fixes.FindFixesExact("KONAN", idx, 20));
    FixRecord f{};
    ASSERT_TRUE(fixes.GetFix(idx[0], f));
    EXPECT_NEAR(f.latitude, 51.13, 0.01);

    AirwaysManager airways;
    ASSERT_TRUE(airways.FindAirwayWithAnd((nav + "/Airways.dat").c_str(), "UL613", "SOVAT", "NURMO"));
    AirwayPointList seg{};
    // The segment is cut from the airway that the search above left in the object, so the search
    // must come first. Two points are the least possible, the two named ends.
    EXPECT_GE(airways.ExtractSegment(seg, false), 2);

    CCompanyRoute routes;
    routes.SetDirectory(DataFile("Routes").c_str());
    CompanyRouteEntry list[4];
    EXPECT_EQ(routes.SearchByOriginDestination("EGLL", "LFPG", 4, list), 1);
    // GetSummaryDestination takes no index: it answers for the summary read last, so ReadSummary
    // has to come before it.
    ASSERT_NE(routes.ReadSummary(0), nullptr);
    EXPECT_STREQ(routes.GetSummaryDestination(), "LFPG");
    ResetNavdb();
}

// A1 and B1 meet at Reykjavik and at Heraklion: the intercept file lists both
// and the reader takes the one nearer the reference position.
TEST(SampleData, InterceptOfAirwaysThatMeetTwiceIsTheOneNearTheReference)
{
    const std::string path = DataFile("NavData") + "/AirwaysIntercept.dat";
    struct Case {
        double latitude, longitude;
        const char* point;
    };
    // The third case has a latitude of -99, which fails the test against -90 below, so no
    // reference position is set and RK is expected by default.
    const Case cases[] = {{64.0, -21.0, "RK"}, {35.5, 24.0, "PLH"}, {-99.0, -99.0, "RK"}};
    for (const Case& c : cases) {
        // A new manager for each case keeps the reference position of the Heraklion case from
        // reaching the last one, which must run without any.
        AirwaysInterceptManager m;
        if (c.latitude > -90.0)
            m.SetReferencePosition(c.latitude, c.longitude);
        InterceptQuery q{path.c_str(), "A1", "B1", AirwaysManager::RegionCode("EUR"), {}};
        ASSERT_TRUE(m.FindIntercept(q)) << c.point;
        EXPECT_STREQ(q.result.name, c.point);
    }
    AirwaysManager airways;
    ASSERT_TRUE(airways.FindAirwayWithAnd((DataFile("NavData") + "/Airways.dat").c_str(), "UL613", "SOVAT", "NURMO"));
    EXPECT_EQ(airways.GetRegion(), AirwaysManager::RegionCode("EUR"));
}
