// The navigation receiver: ILS glide-slope and localiser geometry, antenna
// placement without a far end, offset localisers per tuned runway, DME words;
// VOR and ADF tuning by index and by frequency, and the needle's swing.
#include "systems/NavRadio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "common/TempFolder.h"
#include "foundation/InputFile.h"
#include "foundation/Units.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"

namespace {

constexpr double kMetresPerDegree = 111319.49; // along the equator

// Index 0 is a placeholder: a tuned index of 0 means "no station".
const char* kRunways = "Runway database\n"
                       "NONE,01,INON,1000,0.00,10.00,5.0,5.0,0.0,3.0\n"
                       "TEST,09,ITST,3000,110.30,90.00,0.0,0.0,0.0,3.0\n"
                       "TEST,27,ITSU,3000,110.50,270.00,0.0,0.0269495,0.0,3.0\n"
                       "SOLO,18,ISOL,2000,111.10,180.00,10.0,10.0,50.0,150.0\n"
                       "LOWI,08,IOEJ,2000,109.70,80.00,47.26,11.33,580.0,3.0\n"
                       "NRTH,36,INRT,2000,109.10,360.00,20.0,20.0,0.0,3.0\n"
                       "NRTH,18,INRS,2000,109.30,180.00,20.018,20.0,0.0,3.0\n";
constexpr int kTest09 = 1;
constexpr int kSolo18 = 3;
constexpr int kLowi08 = 4;
constexpr int kNrth36 = 5;

struct NavRadioFixture : ::testing::Test {
    TempFolder tmp{"navradio"};
    NavRadio ils;

    void SetUp() override
    {
        InputFileClass::ResetForTests();
        CRunwayManager::ResetForTests();
        CRunwayManager loader;
        ASSERT_TRUE(loader.ReadDataBase(tmp.Write("runways.dat", kRunways).c_str()));
        ils.SetIlsMode();
    }
    void TearDown() override
    {
        CRunwayManager::ResetForTests();
        InputFileClass::ResetForTests();
    }
    // Several updates so the bearing filter has settled.
    void TuneAt(int index, double latitude, double longitude, double altitude)
    {
        for (int i = 0; i < 50; ++i)
            ils.Tune(NavTuneRequest{0.1, altitude, latitude, longitude, 1, index});
    }
};

// The glide path crosses the threshold 15.24 m (50 ft) up and meets the
// runway 290.8 m beyond it (15.24 / tan 3 degrees); the angle is seen from there.
constexpr double kPathOnRunway = 15.24 / 0.052407779283041196;

TEST_F(NavRadioFixture, BelowTheGlideSlopeOnTheCentreLine)
{
    // 12 km before the threshold, 300 m above it: below a 3-degree slope.
    TuneAt(kTest09, 0.0, -12000.0 / kMetresPerDegree, 300.0);
    ASSERT_TRUE(ils.IsStationValid());
    EXPECT_NEAR(ils.GetGlideSlopeDeviation(), Times180OverPi(std::atan2(300.0, 12000.0 + kPathOnRunway)) - 3.0, 0.01);
    EXPECT_NEAR(ils.GetGlideSlopeDeviation(), -1.60, 0.01);
    EXPECT_NEAR(ils.GetDmeDistance(), 12000.0, 5.0);
    EXPECT_NEAR(ils.GetThresholdDistance(), 12000.0, 5.0);
    EXPECT_TRUE(ils.IsInRange());
    // Runway course comes from the two thresholds; on the centre line the
    // localiser is centred, and 1 km to the south it shows.
    EXPECT_NEAR(ils.GetRunway().course, 90.0, 0.01);
    EXPECT_NEAR(ils.GetCourseDeviation(90.0), 0.0, 0.01);
    TuneAt(kTest09, -1000.0 / kMetresPerDegree, -12000.0 / kMetresPerDegree, 300.0);
    EXPECT_NEAR(std::fabs(ils.GetCourseDeviation(90.0)), Times180OverPi(std::atan2(1000.0, 15030.0)), 0.05);
    EXPECT_NEAR(ils.GetGlideSlopeAngle(), 3.0, 1e-12);
}

// On the path the deviation is nil all the way down, over the threshold too:
// seen from the point 50 ft over the threshold it would read far below there.
TEST_F(NavRadioFixture, OnTheGlidePathTheDeviationIsNilDownToTheRunway)
{
    for (double before : {12000.0, 1000.0, 100.0, 0.0, -100.0}) {
        SCOPED_TRACE(before);
        TuneAt(kTest09, 0.0, -before / kMetresPerDegree, 15.24 + before * 0.052407779283041196);
        EXPECT_NEAR(ils.GetGlideSlopeDeviation(), 0.0, 0.02);
    }
}

// Where each signal is received, round TEST 09 (threshold at 0/0, landing
// east, the localiser 3030 m beyond the threshold, the glide path meeting the
// runway 291 m beyond it): the localiser 10 degrees either side of its front
// course out to 25 NM and 35 degrees out to 17 NM, the glide slope 8 degrees
// out to 10 NM; behind the runway, abeam it and on the back course neither.
TEST_F(NavRadioFixture, EachSignalOnlyWhereItsTransmitterCovers)
{
    struct Case {
        const char* where;
        double east, north; // NM from the threshold
        bool localiser, glideSlope;
    } cases[] = {
        {"on final at 8 NM", -8.0, 0.0, true, true},
        {"at 5 NM, 5 degrees off", -4.981, 0.436, true, true},
        {"at 5 NM, 20 degrees off", -4.698, 1.710, true, false},
        {"on the centre line at 12 NM", -12.0, 0.0, true, false},
        {"at 22 NM, 5 degrees off", -21.916, 1.917, true, false},
        {"at 14 NM, 30 degrees off", -12.124, 7.0, true, false},
        {"at 22 NM, 20 degrees off", -20.673, 7.524, false, false},
        {"on the centre line at 30 NM", -30.0, 0.0, false, false},
        {"abeam the threshold, 2 NM south", 0.0, -2.0, false, false},
        {"over the runway, 1500 m past the threshold", 0.81, 0.0, true, false},
        {"behind the runway, 5 NM past the threshold", 5.0, 0.0, false, false},
        {"behind the runway, 12 NM past it and 20 degrees off", 12.0, 4.4, false, false},
    };
    const double degreesPerNm = kMetresPerNauticalMile / kMetresPerDegree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        TuneAt(kTest09, c.north * degreesPerNm, c.east * degreesPerNm, 600.0);
        ASSERT_TRUE(ils.IsStationValid());
        EXPECT_EQ(ils.IsLocaliserCovered(), c.localiser);
        EXPECT_EQ(ils.IsGlideSlopeCovered(), c.glideSlope);
    }
    // No station, no signal.
    TuneAt(0, 0.0, -8.0 * degreesPerNm, 600.0);
    EXPECT_FALSE(ils.IsLocaliserCovered());
    EXPECT_FALSE(ils.IsGlideSlopeCovered());
}

TEST_F(NavRadioFixture, WithoutAFarEndTheLocaliserIsPlacedAlongItsOwnCourse)
{
    TuneAt(kSolo18, 10.2, 10.0, 1000.0);
    ASSERT_TRUE(ils.IsStationValid());
    // 2000 m runway plus the 30 m overrun, due south of the threshold.
    const LonLatPosition& loc = ils.GetLocaliserAntenna();
    EXPECT_NEAR(loc.longitude, 10.0, 1e-6);
    EXPECT_NEAR((10.0 - loc.latitude) * 110600.0, 2030.0, 30.0);
    // An out-of-range angle in the record is taken as 3 degrees.
    ils.GetGlideSlopeDeviation();
    EXPECT_DOUBLE_EQ(ils.GetGlideSlopeAngle(), 3.0);
    EXPECT_NEAR(ils.GetBearing(), 180.0, 0.01);
}

TEST_F(NavRadioFixture, OffsetLocaliserDoesNotStickToTheNextRunway)
{
    TuneAt(kLowi08, 47.25, 11.2, 2000.0);
    EXPECT_GE(ils.GetOffsetIlsIndex(), NavRadio::kOffsetIlsBase);
    EXPECT_TRUE(ils.IsStationValid());
    TuneAt(kTest09, 0.0, -0.1, 300.0);
    EXPECT_EQ(ils.GetOffsetIlsIndex(), kTest09);
    EXPECT_STREQ(ils.GetRunway().airport, "TEST");
    EXPECT_NEAR(ils.GetDmeDistance(), 0.1 * kMetresPerDegree, 5.0);
    // Offset indices tuned directly: known entries load, others give nothing.
    TuneAt(100002, 47.25, 11.2, 2000.0);
    EXPECT_TRUE(ils.IsStationValid());
    EXPECT_STREQ(ils.GetRunway().ilsIdent, "IOEV");
    TuneAt(100004, 47.25, 11.2, 2000.0);
    EXPECT_FALSE(ils.IsStationValid());
}

TEST_F(NavRadioFixture, IndexZeroAndUnknownIndicesGiveNoStation)
{
    TuneAt(kTest09, 0.0, -0.1, 300.0);
    ASSERT_TRUE(ils.IsStationValid());
    TuneAt(0, 0.0, -0.1, 300.0);
    EXPECT_FALSE(ils.IsStationValid());
    EXPECT_FALSE(ils.IsInRange());
    TuneAt(999999, 0.0, -0.1, 300.0);
    EXPECT_FALSE(ils.IsStationValid());
    ils.ClearIls(110.3);
    EXPECT_DOUBLE_EQ(ils.GetRunway().ilsFrequency, 110.3);
    EXPECT_DOUBLE_EQ(ils.GetDmeDistance(), NavRadio::kNoStationDistance);
    EXPECT_DOUBLE_EQ(ils.GetGlideSlopeDeviation(), -99.0);
}

TEST_F(NavRadioFixture, RunwayByFrequency)
{
    struct Case {
        const char* airport;
        double frequency;
        int index;
    } cases[] = {{"TEST", 110.30, kTest09}, {"TEST", 110.5004, kTest09 + 1},   {"TEST", 110.40, -1},
                 {"SOLO", 110.30, -1},      {"TESTXXXXXXXX", 110.30, kTest09}, {"", 110.30, -1},
                 {nullptr, 110.30, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ils.FindRunwayByFrequency(c.airport, c.frequency), c.index) << (c.airport ? c.airport : "null");
}

TEST_F(NavRadioFixture, UnpoweredRequestsKeepTheLastValues)
{
    TuneAt(kTest09, 0.0, -0.1, 300.0);
    const double dme = ils.GetDmeDistance();
    ils.Tune(NavTuneRequest{0.1, 300.0, 0.0, -0.05, 0, kTest09});
    EXPECT_DOUBLE_EQ(ils.GetDmeDistance(), dme);
    EXPECT_DOUBLE_EQ(ils.GetGlideSlopeAngle(), 0.0);
}

TEST_F(NavRadioFixture, BearingNearNorthDoesNotSwingThroughSouth)
{
    // Weaving across a north-facing centre line: the raw bearing flips
    // between just under 360 and just over 0 at every update.
    TuneAt(kNrth36, 19.9, 20.0, 500.0);
    for (int i = 0; i < 40; ++i) {
        const double offset = (i % 2 ? 1.0 : -1.0) * 100.0 / 104000.0;
        ils.Tune(NavTuneRequest{0.1, 500.0, 19.9, 20.0 + offset, 1, kNrth36});
        EXPECT_LT(std::fabs(NormaliseAngle180(ils.GetBearing())), 1.0) << i;
    }
}

// The reset's start, held on its heading for 30 km, meets the extended centre
// line 2 to 5 NM before the approach fix and below the glide path there: the
// runways of the sample data (their records as the runway file gives them),
// a steeper glide path, and a flat one on which the 5 NM limit wins.
TEST(IlsIntercept, TheHeadingMeetsTheLocaliserBeforeTheApproachFixBelowTheGlidePath)
{
    struct Case {
        const char* name;
        double latitude, longitude, course, elevation, glideSlope;
        double feet;     // the reset's altitude
        bool belowGlide; // below the glide path where the heading meets the localiser
    } cases[] = {
        {"LFPG 09L", 49.02473614, 2.52489020, 85.39, 119.5, 3.0, 4000.0, true},
        {"LFPG 27R", 49.02667786, 2.56169447, 265.41, 119.5, 3.0, 4000.0, true},
        {"EBBR 02", 50.88680618, 4.49134748, 14.41, 56.1, 3.0, 4000.0, true},
        {"EGLL 27R", 51.47767520, -0.43326100, 269.69, 25.3, 3.0, 4000.0, true},
        {"LSZH 28", 47.45660000, 8.57044700, 276.01, 431.6, 3.3, 5000.0, true},
        {"north, glide slope unknown", 10.0, 20.0, 355.0, 0.0, 999.0, 4000.0, true},
        {"2.5 degrees at 4000 ft", 45.0, 5.0, 120.0, 0.0, 2.5, 4000.0, false},
    };
    constexpr double kFaf = kApproachFixDistance * kNauticalMilesPerMetre;
    for (const Case& c : cases) {
        RunwayRecord runway{};
        runway.latitude = c.latitude;
        runway.longitude = c.longitude;
        runway.course = c.course;
        runway.elevation = c.elevation;
        runway.glideSlope = c.glideSlope;
        double record[4] = {};
        ASSERT_TRUE(IlsInterceptPosition(runway, record)) << c.name;
        EXPECT_NEAR(NormaliseAngle180(record[3] - c.course), 20.0, 1e-9) << c.name;
        EXPECT_NEAR(record[2] * kFeetPerMetre, c.feet, 1e-6) << c.name;
        // Held on the heading for 30 km: on the extended centre line.
        const LonLatPosition start{record[1], record[0], 0.0};
        LonLatPosition join{};
        ASSERT_TRUE(DestinationAlongHeading(&start, record[3], 30000.0, &join)) << c.name;
        // How far out and how far off the centre line, on the sphere the
        // reset is placed on: the course at the threshold towards the point
        // (GreatCircleBetween gives the one at the far end of the way).
        const LonLatPosition threshold{c.longitude, c.latitude, 0.0};
        const double out = CentralAngle(&threshold, &join) / (kNauticalMilesPerMetre * kRadiansPerNauticalMile);
        const double off = GreatCircleBetween(&join, &threshold, 1) - c.course * kRadiansPerDegree;
        EXPECT_LT(std::fabs(out * std::sin(off)), 1.0) << c.name << ": m off the centre line";
        EXPECT_GT(std::cos(off), 0.0) << c.name << ": on the approach side";
        const double beforeFaf = out * kNauticalMilesPerMetre - kFaf;
        EXPECT_GE(beforeFaf, 2.0 - 0.01) << c.name;
        EXPECT_LE(beforeFaf, 5.0 + 0.01) << c.name;
        const double angle = c.glideSlope > 99.0 ? 3.0 : c.glideSlope;
        const double glidePath = c.elevation + kThresholdCrossingHeight + out * std::tan(angle * kRadiansPerDegree);
        EXPECT_EQ(record[2] < glidePath, c.belowGlide)
            << c.name << ": " << record[2] << " m, glide path " << glidePath << " m";
    }
    RunwayRecord unusable{};
    unusable.course = 400.0;
    double record[4] = {};
    EXPECT_FALSE(IlsInterceptPosition(unusable, record));
}

TEST(Markers, OnlyWhileClosingOnACentredLocaliser)
{
    struct Case {
        double previous, dme;
        bool valid;
        double deviation, threshold;
        bool middle, outer;
    } cases[] = {
        {8000.0, 7900.0, true, 0.5, 7999.0, false, true},   {8000.0, 7900.0, true, 0.5, 8000.0, false, false},
        {8000.0, 7900.0, true, 0.5, 7000.0, false, true},   {2000.0, 1900.0, true, 0.5, 1600.0, true, false},
        {2000.0, 1900.0, true, 0.5, 1900.0, false, false},  {7900.0, 8000.0, true, 0.5, 7500.0, false, false},
        {2000.0, 1900.0, false, 0.5, 1700.0, false, false}, {2000.0, 1900.0, true, 4.0, 1700.0, false, false},
        {2000.0, 1999.95, true, 0.0, 1700.0, false, false},
    };
    for (const Case& c : cases) {
        const MarkerPassage m = MarkersOver(c.previous, c.dme, c.valid, c.deviation, c.threshold);
        EXPECT_EQ(m.middle, c.middle) << c.threshold << " " << c.deviation;
        EXPECT_EQ(m.outer, c.outer) << c.threshold << " " << c.deviation;
    }
}

TEST(DmeWord, SaturatesInsteadOfWrapping)
{
    struct Case {
        double metres;
        uint16_t word;
    } cases[] = {{0.0, 0},
                 {kMetresPerNauticalMile, 100},
                 {-5.0, 0},
                 {65534.5 / 100.0 / kNauticalMilesPerMetre, 65534},
                 {700.0 * kMetresPerNauticalMile, 65535},
                 {1e12, 65535},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DmeWord(c.metres), c.word) << c.metres;
}

// Listed north first: CCC (index 0, outside every box used here), AAA, BBB,
// NNN, DDD. AAA and BBB share a frequency.
const char* kVors = "VOR test file\n"
                    "CCC|12.0|20.0|113.60 ;FAR NORTH\n"
                    "AAA|10.5|20.0|113.60 ;ALPHA\n"
                    "BBB|10.2|20.3|113.60 ;BRAVO\n"
                    "DDD|10.0|20.1|114.00 ;DELTA\n";
const char* kNdbs = "NDB test file\n"
                    "NNN|10.1|20.0|350.00 ;NOVEMBER\n";
constexpr int kAaa = 1, kBbb = 2, kNnn = 3, kDdd = 4;

struct VorFixture : ::testing::Test {
    TempFolder tmp{"navradio_vor"};
    NavRadio rx;

    void SetUp() override
    {
        InputFileClass::ResetForTests();
        CNavAidManager::ResetForTests();
        tmp.Write("pssvor.dat", kVors);
        tmp.Write("pssndb.dat", kNdbs);
        CNavAidManager loader;
        ASSERT_TRUE(loader.ReadDataBase(tmp.Path().c_str()));
    }
    void TearDown() override
    {
        CNavAidManager::ResetForTests();
        InputFileClass::ResetForTests();
    }
    void Tune(int index, double latitude, double longitude, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            rx.Tune(NavTuneRequest{0.1, 3000.0, latitude, longitude, 1, index});
    }
};

TEST_F(VorFixture, TwoStationsOnOneFrequencyTheFirstInListOrderWins)
{
    rx.SetAircraftPosition(10.3, 20.1);
    EXPECT_EQ(rx.FindStationByFrequency(NavRadio::kSearchVor, 11360), kAaa);
    // From further south only BBB is inside the 160 km box.
    rx.SetAircraftPosition(9.0, 20.3);
    EXPECT_EQ(rx.FindStationByFrequency(NavRadio::kSearchVor, 11360), kBbb);
    // The kinds are kept apart: no NDB on a VOR frequency and the other way round.
    rx.SetAircraftPosition(10.3, 20.1);
    EXPECT_EQ(rx.FindStationByFrequency(NavRadio::kSearchNdb, 35000), kNnn);
    EXPECT_LT(rx.FindStationByFrequency(NavRadio::kSearchNdb, 11360), 1);
    // Nothing found: the station keeps only the searched frequency.
    EXPECT_LT(rx.FindStationByFrequency(NavRadio::kSearchVor, 11700), 1);
    EXPECT_DOUBLE_EQ(rx.GetFrequency(), 117.0);
    EXPECT_STREQ(rx.GetIdent(), "");
    EXPECT_FALSE(rx.IsInRange());
}

TEST_F(VorFixture, TunedStationGivesDistanceBearingAndRange)
{
    // 0.3 degrees south of DDD: due north, about 33 km.
    Tune(kDdd, 9.7, 20.1, 200);
    EXPECT_STREQ(rx.GetIdent(), "DDD");
    EXPECT_DOUBLE_EQ(rx.GetFrequency(), 114.0);
    EXPECT_EQ(rx.GetStationIndex(), kDdd);
    EXPECT_NEAR(rx.GetDmeDistance(), 0.3 * 110600.0, 300.0);
    EXPECT_TRUE(rx.IsInRange());
    EXPECT_LT(std::fabs(NormaliseAngle180(rx.GetBearing())), 0.5);
    // TO the station on course 360; 90 degrees off course folds into -90..90.
    EXPECT_NEAR(rx.GetCourseDeviation(360.0), 0.0, 0.5);
    // An NDB gives no DME.
    Tune(kNnn, 9.7, 20.0, 10);
    EXPECT_STREQ(rx.GetIdent(), "NNN");
    EXPECT_DOUBLE_EQ(rx.GetDmeDistance(), 0.0);
    EXPECT_GT(rx.GetDistance(), 0.0);
    // Index 0 or below leaves the station as it was.
    Tune(0, 9.7, 20.0);
    Tune(-1, 9.7, 20.0);
    EXPECT_STREQ(rx.GetIdent(), "NNN");
}

TEST_F(VorFixture, NeedleSwingsAfterANewStationAndDiesAway)
{
    // Close to the station the swing can reach several degrees; far away
    // it stays under about 1.5 degrees, and after 500 updates it is gone.
    struct Case {
        double offset; // degrees of latitude south of DDD
        double largest;
    } cases[] = {{0.0005, 15.0}, {0.009, 1.5}};
    for (const Case& c : cases) {
        NavRadio fresh;
        double worst = 0.0;
        for (int i = 0; i < 600; ++i) {
            fresh.Tune(NavTuneRequest{0.1, 3000.0, 10.0 - c.offset, 20.1, 1, kDdd});
            const double error = std::fabs(NormaliseAngle180(fresh.GetBearing()));
            if (i > 20 && i < 500)
                worst = std::max(worst, error);
            if (i > 560) {
                EXPECT_LT(error, 0.01) << c.offset << " update " << i;
            }
        }
        EXPECT_LE(worst, c.largest) << c.offset;
        EXPECT_GT(worst, 0.0) << c.offset;
    }
}

TEST_F(VorFixture, StationLeavingTheBoxIsLoadedAgainWhenFound)
{
    Tune(kAaa, 10.4, 20.0, 5);
    rx.SetAircraftPosition(20.0, 20.0);
    EXPECT_LT(rx.FindStationByFrequency(NavRadio::kSearchVor, 11360), 1);
    EXPECT_STREQ(rx.GetIdent(), "");
    rx.SetAircraftPosition(10.4, 20.0);
    const int index = rx.FindStationByFrequency(NavRadio::kSearchVor, 11360);
    ASSERT_EQ(index, kAaa);
    Tune(index, 10.4, 20.0, 5);
    EXPECT_STREQ(rx.GetIdent(), "AAA");
    EXPECT_TRUE(rx.IsInRange());
}

} // namespace
