// Nearest-airport searches in a dense area: a large airport listed after 300
// small fields that share its search box must still come out nearest.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavdbTestSupport.h"
#include "common/TempFolder.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"

namespace {

constexpr double kLargeLat = 47.45;
constexpr double kLargeLon = 8.55;
constexpr int kSmallFields = 300;

// The small fields lie on a spiral from 10 km to about 200 km out, all inside
// the 2-degree box of points near the large airport and within the scan's
// 250 km; the large airport is the file's last line, so it has the highest
// index of all.
std::string WriteDenseArea(const TempFolder& tmp)
{
    std::string text = "Airport database\n; $Version$ = 1\n";
    char line[128];
    for (int i = 0; i < kSmallFields; ++i) {
        const double angle = i * 2.39996; // golden angle: spread all round
        const double reach = 0.1 + 1.6 * i / kSmallFields;
        std::snprintf(line, sizeof line, "S%03d|%.6f|%.6f|1500|2.0|SMALL FIELD %d\n", i,
                      kLargeLat + reach * std::cos(angle), kLargeLon + reach * std::sin(angle), i);
        text += line;
    }
    std::snprintf(line, sizeof line, "ZZLA|%.6f|%.6f|1416|2.0|LARGE AIRPORT\n", kLargeLat, kLargeLon);
    text += line;
    return tmp.Write("dense.dat", text);
}

// Every airport in the box of the point within `reach` metres, nearest first
// (lower index first on equal distances), worked out directly.
std::vector<NearAirport> NearestByHand(AirportManager& m, double lat, double lon, double reach)
{
    std::vector<NearAirport> all;
    const LonLatPosition here{lon, lat, 0.0};
    const LatLonBox box{lat + 2.0, lat - 2.0, lon - 2.0, lon + 2.0};
    AirportRecord r{};
    for (int i = 0; i < m.GetNumberOfAirports(); ++i) {
        if (!m.GetAirportInBox(box, i, r))
            continue;
        const LonLatPosition apt{r.longitude, r.latitude, 0.0};
        const double d = GreatCircleDistance(here, apt);
        if (d < reach)
            all.push_back(NearAirport{i, 0, d, CourseBetween(here, apt)});
    }
    std::sort(all.begin(), all.end(), [](const NearAirport& a, const NearAirport& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
    });
    return all;
}

struct QueryPoint {
    double bearingDeg;
    double metres;
};

void PrintTo(const QueryPoint& p, std::ostream* os)
{
    *os << p.metres << " m on " << p.bearingDeg << " deg";
}

class NearestAirport : public ::testing::TestWithParam<QueryPoint> {
protected:
    void SetUp() override
    {
        ResetNavdb();
        ASSERT_TRUE(m_airports.ReadDataBase(WriteDenseArea(m_tmp).c_str()));
        ASSERT_EQ(m_airports.GetNumberOfAirports(), kSmallFields + 1);
        const LonLatPosition large{kLargeLon, kLargeLat, 0.0};
        LonLatPosition at{};
        ASSERT_TRUE(DestinationPoint(&large, GetParam().bearingDeg, GetParam().metres, &at));
        m_lat = at.latitude;
        m_lon = at.longitude;
    }
    void TearDown() override { ResetNavdb(); }

    static constexpr int kLargeIndex = kSmallFields;
    TempFolder m_tmp{"navdb_nearest"};
    AirportManager m_airports;
    double m_lat = 0.0;
    double m_lon = 0.0;
};

TEST_P(NearestAirport, OneShotQueryFindsTheLargeAirportAndTheTrueNearestTen)
{
    NearAirport out[10];
    ASSERT_EQ(m_airports.FindNearestAirports(m_lat, m_lon, out, 10), 10);
    EXPECT_EQ(out[0].index, kLargeIndex);
    EXPECT_NEAR(out[0].distance, GetParam().metres, 50.0);
    const std::vector<NearAirport> expected = NearestByHand(m_airports, m_lat, m_lon, 1e12);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(out[k].index, expected[static_cast<size_t>(k)].index) << "entry " << k;
        EXPECT_DOUBLE_EQ(out[k].distance, expected[static_cast<size_t>(k)].distance) << "entry " << k;
    }
}

TEST_P(NearestAirport, IncrementalScanEndsWithTheNearestHundredAndFiftyInOrder)
{
    bool done = false;
    int calls = 0;
    while (!done && calls < 1000) {
        done = m_airports.ScanNearAirports(m_lat, m_lon);
        ++calls;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(calls, 401); // a full list does not end the pass early
    EXPECT_EQ(m_airports.GetNearestAirport(), kLargeIndex);
    const std::vector<NearAirport> expected = NearestByHand(m_airports, m_lat, m_lon, 250000.0);
    ASSERT_GT(expected.size(), static_cast<size_t>(AirportManager::kNearListSize));
    NearAirport result[AirportManager::kNearListSize];
    m_airports.CopyNearAirports(result, AirportManager::kNearListSize);
    for (int k = 0; k < AirportManager::kNearListSize; ++k)
        EXPECT_EQ(result[k].index, expected[static_cast<size_t>(k)].index) << "entry " << k;
}

INSTANTIATE_TEST_SUITE_P(TwoToThreeKilometresOut, NearestAirport,
                         ::testing::Values(QueryPoint{0.0, 2000.0}, QueryPoint{95.0, 2500.0}, QueryPoint{200.0, 3000.0},
                                           QueryPoint{310.0, 2200.0}));

} // namespace
