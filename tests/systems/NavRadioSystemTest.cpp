// The navigation radio system on a bare block with small databases: ILS by
// the FM's tuning record or a panel's back-up, per-side ILS records, VOR data
// and needles, markers, INOP entries, the intercept point and the debug page;
// and an ILS of the sample data at LFPG against its geometry.
#include "systems/NavRadioSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "common/TempFolder.h"
#include "foundation/InopSystem.h"
#include "foundation/InputFile.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"
#include "systems/NavRadio.h"

namespace {

constexpr double kDt = 4.0 / 60.0; // the four-step cycle
constexpr double kMetresPerDegree = 111319.49;
constexpr double kElevation = 50.0; // m, of the TEST runways

// TEST 09 and 27 are the two ends of a 3000 m runway on the equator; OTHR
// carries 27's frequency at another airport.
const char* kRunways = "Runway database\n"
                       "NONE,01,INON,1000,0.00,10.00,5.0,5.0,0.0,3.0\n"
                       "TEST,09,ITST,3000,110.30,90.00,0.0,0.0,50.0,3.0\n"
                       "TEST,27,ITSU,3000,110.50,270.00,0.0,0.0269495,50.0,3.0\n"
                       "OTHR,18,IOTH,3000,110.50,180.00,0.5,0.5,0.0,3.0\n";
constexpr int kTest09 = 1, kTest27 = 2;
const char* kAirports = "Airport test file\n"
                        "; $Version$ = 1\n"
                        "OTHR|0.5|0.5|0|0.0|OTHER FIELD\n"
                        "TEST|0.0|0.01|164|-2.0|TEST FIELD\n";
// The first station of the list (index 0) is never tuned: index 0 means none.
const char* kVors = "VOR test file\n"
                    "PLH|60.0|0.0|999.00 ;PLACEHOLDER\n"
                    "VVV|0.1|-0.1|114.00 ;VICTOR\n";
const char* kNdbs = "NDB test file\n"
                    "NNN|0.05|-0.2|350.00 ;NOVEMBER\n";
constexpr int kVvv = 1, kNnn = 2; // north first

struct NavRadioSystemFixture : ::testing::Test {
    TempFolder tmp{"navradiosystem"};
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CNavRadioSystem> radios;
    int testAirport = -1;

    void SetUp() override
    {
        ResetDatabases();
        CRunwayManager runways;
        ASSERT_TRUE(runways.ReadDataBase(tmp.Write("runways.dat", kRunways).c_str()));
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase(tmp.Write("airports.dat", kAirports).c_str()));
        testAirport = airports.FindAirport("TEST");
        ASSERT_GE(testAirport, 0);
        tmp.Write("pssvor.dat", kVors);
        tmp.Write("pssndb.dat", kNdbs);
        CNavAidManager navaids;
        ASSERT_TRUE(navaids.ReadDataBase(tmp.Path().c_str()));

        sim->Clear();
        for (uint32_t bus : {1u, 4u, 7u})
            sim->Record(ElectricalBuses12[bus]).powered = 1;
        for (uint32_t k = 0; k < 10; ++k)
            sim->Record(NearAirports[k]) = NearAirportEntry{-1, 0, 1000000.0, 0.0};
        sim->Record(NearAirports[0]) = NearAirportEntry{testAirport, 0, 5000.0, 0.0};
        for (uint32_t side = 0; side < 2; ++side) {
            FmsRadioTuning& r = sim->Record(FmsRadioTuningRecords[side]);
            r.IlsIndex = -1;
            r.VorNavaid = -1;
            r.AdfNavaid = -1;
        }
        radios = std::make_unique<CNavRadioSystem>(sim.get());
        radios->SetAircraftType(13);
    }
    void TearDown() override
    {
        radios.reset();
        ResetDatabases();
    }
    static void ResetDatabases()
    {
        InputFileClass::ResetForTests();
        CRunwayManager::ResetForTests();
        AirportManager::ResetForTests();
        CNavAidManager::ResetForTests();
        InopSystem::ResetForTests();
    }
    // Metres east of TEST 09's threshold (negative: on the approach side).
    void PlaceOnApproach(double east, double north, double height)
    {
        sim->Set(Longitude, east / kMetresPerDegree);
        sim->Set(Latitude, north / kMetresPerDegree);
        sim->Set(Altitude, kElevation + height);
    }
    void Run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            radios->Step(kDt);
    }
    // Both sides, as the FM tunes them: the shared ILS data follows ILS 2.
    void TuneFm(double frequency)
    {
        for (uint32_t side = 0; side < 2; ++side) {
            FmsRadioTuning& r = sim->Record(FmsRadioTuningRecords[side]);
            r.FrequencyEntered = 1;
            r.Frequency = frequency;
        }
    }
    const NavRadioOutputRecord& Out() { return sim->Record(NavRadioOutput); }
    std::string Line(int line) { return sim->GetText(DebugScreenLines[static_cast<uint32_t>(line)]); }
    std::set<std::string> InopTexts()
    {
        std::set<std::string> texts;
        for (const InopEntry& e : sim->Record(InopList).entries)
            if (e.key > 0)
                texts.insert(e.text);
        return texts;
    }
};

TEST_F(NavRadioSystemFixture, FmTunedIlsGivesTheApproachGeometry)
{
    // 12 km out on the centre line, 300 m above the threshold.
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    TuneFm(110.30);
    Run(60);
    const NavIlsData& ils = Out().ils;
    EXPECT_EQ(ils.valid, 1);
    EXPECT_EQ(ils.localiserValid, 1);
    EXPECT_EQ(ils.glideSlopeValid, 1);
    EXPECT_STREQ(ils.ident, "ITST");
    EXPECT_EQ(ils.stationIndex, kTest09);
    EXPECT_FLOAT_EQ(ils.frequency, 110.30f);
    // Seen from where the path meets the runway, 15.24 / tan 3 degrees beyond the threshold.
    EXPECT_NEAR(ils.glideSlopeDeviation,
                std::atan2(300.0, 12000.0 + 15.24 / std::tan(3.0 / kDegreesPerRadian)) * kDegreesPerRadian - 3.0, 0.01);
    EXPECT_NEAR(ils.localiserDeviation, 0.0, 0.01);
    EXPECT_NEAR(ils.dmeDistance, 12000.0, 10.0);
    EXPECT_EQ(ils.dme, DmeWord(12000.0));
    EXPECT_FLOAT_EQ(ils.glideSlopeAngle, 3.0f);
    // No course from the FM: the runway's own (true 90, variation 0).
    EXPECT_EQ(ils.course, 90);
    EXPECT_FLOAT_EQ(Out().ilsRunwayElevation, static_cast<float>(kElevation));
    EXPECT_NEAR(Out().ilsDmeHundred, 1200000.0, 1000.0);
    // The autopilot reads the same bytes under its own names.
    EXPECT_EQ(sim->Get(IlsSignalValid), 1);
    EXPECT_FLOAT_EQ(sim->Get(IlsValues[1]), ils.localiserDeviation);
    EXPECT_FLOAT_EQ(sim->Get(IlsValues[2]), ils.glideSlopeDeviation);
    EXPECT_EQ(sim->Get(IlsValid[1]), 1);
    EXPECT_FLOAT_EQ(sim->Get(RunwayTransmitterAltitude), static_cast<float>(kElevation));

    // 500 m south of the centre line: the localiser shows it, against an FM
    // course that is magnetic (92 with 2 degrees west variation is true 90).
    sim->Set(NavSelectedIlsCourse, int32_t{92});
    sim->Set(MagneticVariation, -2.0);
    PlaceOnApproach(-12000.0, -500.0, 300.0);
    Run(30);
    EXPECT_EQ(Out().ils.course, 92);
    // A course word that is no course: the runway's own again.
    sim->Set(NavSelectedIlsCourse, int32_t{400});
    Run(1);
    EXPECT_EQ(Out().ils.course, 92); // 90 true, 2 west
    EXPECT_NEAR(std::fabs(Out().ils.localiserDeviation), std::atan2(500.0, 15030.0) * kDegreesPerRadian, 0.02);
}

// A station in range is received only where its signals reach: on final
// both; over the runway the localiser alone; behind the runway, where a
// glide slope read off its reciprocal would look captured, neither; the
// station itself stays tuned and in range.
TEST_F(NavRadioSystemFixture, SignalsOnlyInFrontOfTheRunway)
{
    TuneFm(110.30);
    struct Case {
        const char* where;
        double east, north; // m from TEST 09's threshold
        uint8_t localiser, glideSlope;
    } cases[] = {{"on final", -12000.0, 0.0, 1, 1},
                 {"over the runway", 1500.0, 0.0, 1, 0},
                 {"behind the runway", 12000.0, 0.0, 0, 0},
                 {"abeam the threshold", 0.0, 4000.0, 0, 0},
                 {"on final again", -9000.0, 300.0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PlaceOnApproach(c.east, c.north, 600.0);
        Run(30);
        const NavRadioOutputRecord& out = Out();
        EXPECT_EQ(out.ils.valid, 1);
        EXPECT_EQ(sim->Get(IlsSignalValid), 1);
        EXPECT_EQ(out.ils.localiserValid, c.localiser);
        EXPECT_EQ(out.ils.glideSlopeValid, c.glideSlope);
        EXPECT_EQ(sim->Get(IlsValid[0]), c.localiser);
        EXPECT_EQ(sim->Get(IlsValid[1]), c.glideSlope);
        for (const NavSideIlsData& side : out.sideIls) {
            EXPECT_EQ(side.localiserValid, c.localiser);
            EXPECT_EQ(side.glideSlopeValid, c.glideSlope);
        }
    }
    // An unpowered receiver gives no signal on its side.
    sim->Record(ElectricalBuses12[1]).powered = 0;
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    Run(4);
    EXPECT_EQ(Out().sideIls[0].localiserValid, 1);
    EXPECT_EQ(Out().sideIls[1].localiserValid, 0);
}

// Tuned is the receiver's, not the signals': it holds wherever the aircraft
// is, received or not, in range or not, while a powered receiver has an ILS
// of the data.
TEST_F(NavRadioSystemFixture, TunedWhereverTheAircraftIsWhileAReceiverWorks)
{
    for (uint32_t side = 0; side < 2; ++side)
        sim->Record(FmsRadioTuningRecords[side]).IlsIndex = kTest09;
    struct Case {
        const char* where;
        double east, north; // m from TEST 09's threshold
        uint8_t valid;
    } cases[] = {{"on final", -12000.0, 0.0, 1},
                 {"20 NM out, the glide slope out of reach", -20.0 * kMetresPerNauticalMile, 0.0, 1},
                 {"abeam, 22 km north", -24000.0, 22000.0, 1},
                 {"behind the runway", 12000.0, 0.0, 1},
                 {"60 NM out, beyond the station's range", -60.0 * kMetresPerNauticalMile, 0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PlaceOnApproach(c.east, c.north, 1200.0);
        Run(8);
        EXPECT_EQ(Out().ils.valid, c.valid);
        EXPECT_EQ(Out().ils.tuned, 1);
        EXPECT_EQ(sim->Get(IlsTuned), 1);
    }
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    sim->Record(ElectricalBuses12[1]).powered = 0;
    Run(4);
    EXPECT_EQ(sim->Get(IlsTuned), 1) << "ILS 1 still works";
    sim->Record(ElectricalBuses12[4]).powered = 0;
    Run(4);
    EXPECT_EQ(sim->Get(IlsTuned), 0) << "neither receiver powered";
    sim->Record(ElectricalBuses12[1]).powered = 1;
    sim->Record(ElectricalBuses12[4]).powered = 1;
    TuneFm(109.90); // no ILS of the data
    Run(4);
    EXPECT_EQ(sim->Get(IlsTuned), 0);
    for (uint32_t side = 0; side < 2; ++side) {
        sim->Record(FmsRadioTuningRecords[side]).FrequencyEntered = 0;
        sim->Record(FmsRadioTuningRecords[side]).IlsIndex = -1;
    }
    Run(4);
    EXPECT_EQ(sim->Get(IlsTuned), 0);
}

TEST_F(NavRadioSystemFixture, EachSideKeepsItsOwnDeviationsWhileTheSharedDataIsIls2)
{
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    sim->Record(FmsRadioTuningRecords[0]).IlsIndex = kTest09;
    sim->Record(FmsRadioTuningRecords[1]).IlsIndex = kTest27;
    Run(40);
    const NavRadioOutputRecord& out = Out();
    EXPECT_STREQ(out.ils.ident, "ITSU");
    EXPECT_EQ(out.ils.stationIndex, kTest27);
    EXPECT_NEAR(out.sideIls[0].dmeDistance, 12000.0, 10.0);
    EXPECT_NEAR(out.sideIls[1].dmeDistance, 15000.0, 10.0);
    EXPECT_EQ(out.sideIls[0].powered, 1);
    EXPECT_EQ(out.sideIls[0].inRange, 1);
    EXPECT_EQ(std::memcmp(out.sideIls[0].sharedHead, &out.ils, 20), 0);
    // Both side records carry the shared part: ILS 2's station.
    EXPECT_EQ(std::memcmp(out.sideIls[1].sharedHead, &out.ils, 20), 0);
    EXPECT_FLOAT_EQ(out.ilsFrequency1, 110.50f);

    // ILS 2 unpowered: the shared data falls back to ILS 1.
    sim->Record(ElectricalBuses12[1]).powered = 0;
    Run(4);
    EXPECT_STREQ(Out().ils.ident, "ITST");
    EXPECT_EQ(Out().sideIls[1].powered, 0);
    EXPECT_EQ(Out().powered[1][2], 0);
    EXPECT_EQ(Out().powered[0][2], 1);
}

TEST_F(NavRadioSystemFixture, BackupIlsFromTheRightPanel)
{
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    RmpNavRecord& left = sim->Record(RmpNavBackup[0]);
    RmpNavRecord& right = sim->Record(RmpNavBackup[1]);
    left.backup = 1;
    left.vorFrequency = -1;
    left.adfValue = -1;
    left.ilsFrequency = 11050;
    left.ilsSet = 0;
    right.ilsFrequency = 11030;
    right.ilsCourse = 90;
    right.mode = 7;
    right.ilsSet = 1;
    right.vorFrequency = -1;
    right.adfValue = -1;
    Run(40);
    EXPECT_TRUE(radios->IsInBackup());
    EXPECT_EQ(radios->GetIlsPanel(), CNavRadioSystem::kIlsPanelRight);
    const NavIlsData& ils = Out().ils;
    EXPECT_EQ(ils.valid, 1);
    EXPECT_EQ(ils.stationIndex, kTest09);
    EXPECT_STREQ(ils.ident, ""); // no ident or DME word in back-up
    EXPECT_EQ(ils.dme, 0);
    EXPECT_NEAR(ils.dmeDistance, 12000.0, 10.0);
    EXPECT_EQ(ils.course, 90);

    sim->Set(DataScreenPage, uint16_t{30});
    sim->Set(DataScreenSubPage, uint16_t{5});
    Run(1);
    EXPECT_EQ(Line(1), "In Nav Back Up...ON");
    EXPECT_EQ(Line(8), "ILS taken from RMP R");

    // The right panel lets go of the ILS: the choice stands.
    right.mode = 0;
    Run(1);
    EXPECT_EQ(radios->GetIlsPanel(), CNavRadioSystem::kIlsPanelRight);
}

TEST_F(NavRadioSystemFixture, FrequencyNoRunwayCarriesClearsTheIls)
{
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    TuneFm(110.30);
    Run(20);
    ASSERT_EQ(Out().ils.valid, 1);
    // Back-up on a frequency nobody near carries: both ILS cleared to it.
    RmpNavRecord& left = sim->Record(RmpNavBackup[0]);
    left.backup = 1;
    left.vorFrequency = -1;
    left.adfValue = -1;
    left.ilsFrequency = 10990;
    left.mode = 7;
    left.ilsSet = 1;
    Run(4);
    EXPECT_EQ(Out().ils.valid, 0);
    EXPECT_FLOAT_EQ(Out().ils.frequency, 109.90f);
    EXPECT_FLOAT_EQ(Out().ilsRunwayElevation, -1.0f);
    EXPECT_FLOAT_EQ(Out().ilsDmeHundred, 100000.0f);
    double record[4] = {};
    EXPECT_FALSE(radios->GetIlsIntercept(record));
}

TEST_F(NavRadioSystemFixture, IlsFrequencySearchOnlyAtNearAirports)
{
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    // 110.50 is TEST 27 while TEST is near; OTHR 18 is never asked, being
    // farther than 60 km in the list.
    AirportManager airports;
    sim->Record(NearAirports[1]) = NearAirportEntry{airports.FindAirport("OTHR"), 0, 70000.0, 0.0};
    EXPECT_EQ(radios->FindIlsByFrequency(110.50, 0), kTest27);
    sim->Record(NearAirports[0]).distance = 61000.0;
    EXPECT_LT(radios->FindIlsByFrequency(110.50, 1), 1);
    sim->Record(NearAirports[1]).distance = 30000.0;
    EXPECT_EQ(radios->FindIlsByFrequency(110.50, 1), 3);
}

TEST_F(NavRadioSystemFixture, MarkersWhileClosingOnTheCentreLine)
{
    TuneFm(110.30);
    bool outerSeen = false, middleSeen = false;
    // 10 km to 1 km on the centre line, 100 m per update.
    for (double east = -10000.0; east <= -1000.0; east += 100.0) {
        PlaceOnApproach(east, 0.0, 300.0);
        Run(1);
        const double threshold = -east;
        const bool outer = Out().overOuterMarker != 0;
        const bool middle = Out().overMiddleMarker != 0;
        if (east > -8500.0) { // the localiser needle has settled
            EXPECT_EQ(outer, threshold >= 7000.0 && threshold < 8000.0) << threshold;
            EXPECT_EQ(middle, threshold >= 1600.0 && threshold < 1900.0) << threshold;
        }
        outerSeen |= outer;
        middleSeen |= middle;
    }
    EXPECT_TRUE(outerSeen);
    EXPECT_TRUE(middleSeen);
    // Flying away from the threshold no marker shows.
    for (double east = -7100.0; east >= -7900.0; east -= 100.0) {
        PlaceOnApproach(east, 0.0, 300.0);
        Run(1);
        EXPECT_EQ(Out().overOuterMarker, 0) << east;
    }
}

TEST_F(NavRadioSystemFixture, VorDataAndNeedlesFromTheTuningRecordAndTheEfisPanel)
{
    // 0.1 degree south of VVV: due north of the aircraft, about 11 km.
    sim->Set(Latitude, 0.0);
    sim->Set(Longitude, -0.1);
    sim->Set(Altitude, 3000.0);
    sim->Record(FmsRadioTuningRecords[0]).VorNavaid = kVvv;
    sim->Record(FmsRadioTuningRecords[0]).AdfNavaid = kNnn;
    sim->Set(NavSelectedVorCourse[0], int16_t{10});
    EfisPanelOutputRecord& efis = sim->Record(EfisPanelOutputA320[0]);
    efis.switch1Vor = 1;
    efis.switch2Adf = 1;
    Run(600); // past the needle's swing
    const NavRadioOutputRecord& out = Out();
    const NavVorData& vor = out.vor[0];
    EXPECT_STREQ(vor.ident, "VVV");
    EXPECT_EQ(vor.inRange, 1);
    EXPECT_EQ(vor.to, 1);
    EXPECT_EQ(vor.course, 10);
    EXPECT_NEAR(vor.deviation, 10.0, 0.2); // the course less the bearing
    EXPECT_FLOAT_EQ(vor.frequency, 114.0f);
    EXPECT_NEAR(vor.dme, DmeWord(0.1 * 110600.0), 5.0);
    EXPECT_FLOAT_EQ(out.vorFrequency1, 114.0f);
    EXPECT_EQ(out.vorCourse1, 10);
    EXPECT_FLOAT_EQ(out.adfFrequency1, 350.0f);

    EXPECT_EQ(out.needleSources[0].needle1, 1);
    EXPECT_EQ(out.needleSources[0].needle2, 0);
    EXPECT_EQ(out.needleSources[1].needle1, 4);
    EXPECT_STREQ(out.needles[0][0].ident, "VVV");
    EXPECT_EQ(out.needles[0][0].stationIndex, kVvv);
    EXPECT_NEAR(NormaliseAngle180(out.needles[0][0].bearing), 0.0, 0.2);
    EXPECT_STREQ(out.needles[0][1].ident, "NNN");
    EXPECT_EQ(out.needles[0][1].dme, 0); // an NDB has no DME
    // Both selections on one needle: none.
    efis.switch1Adf = 1;
    Run(1);
    EXPECT_EQ(Out().needleSources[0].needle1, 4);
    EXPECT_EQ(Out().needles[0][0].inRange, 0);
}

TEST_F(NavRadioSystemFixture, BackupVorAndAdfByFrequency)
{
    sim->Set(Latitude, 0.0);
    sim->Set(Longitude, -0.1);
    RmpNavRecord& left = sim->Record(RmpNavBackup[0]);
    left.backup = 1;
    left.vorFrequency = 11400;
    left.adfValue = 3500; // tenths of kHz
    left.ilsFrequency = -1;
    left.vorCourse = 350 + 200 * 360; // outside input: taken as a course
    Run(4);
    EXPECT_STREQ(Out().vor[0].ident, "VVV");
    EXPECT_EQ(Out().vor[0].course, 350);
    EXPECT_EQ(radios->Receiver(0, CNavRadioSystem::kAdf).GetStationIndex(), kNnn);
    // A frequency with no station: the receiver keeps the frequency only.
    left.vorFrequency = 11700;
    Run(4);
    EXPECT_STREQ(Out().vor[0].ident, "");
    EXPECT_FLOAT_EQ(Out().vor[0].frequency, 117.0f);
    EXPECT_EQ(Out().vor[0].inRange, 0);
}

TEST_F(NavRadioSystemFixture, InopEntriesFollowTheIlsSupplyInFlight)
{
    struct Case {
        bool bus4, bus1, onGround;
        std::set<std::string> texts;
    } cases[] = {
        {true, true, false, {}},
        {false, true, false, {"ILS 1", "GPS 1"}},
        {true, false, false, {"ILS 2", "GPS 2"}},
        {false, false, false, {"ILS 1", "GPS 1", "ILS 2", "GPS 2"}},
        {false, false, true, {}},
    };
    for (const Case& c : cases) {
        sim->Record(ElectricalBuses12[4]).powered = c.bus4 ? 1 : 0;
        sim->Record(ElectricalBuses12[1]).powered = c.bus1 ? 1 : 0;
        sim->Set(OnGroundNose, uint8_t{c.onGround ? uint8_t{1} : uint8_t{0}});
        Run(1);
        EXPECT_EQ(InopTexts(), c.texts) << c.bus4 << c.bus1 << c.onGround;
    }
}

TEST_F(NavRadioSystemFixture, InterceptPointOfTheTunedIls)
{
    double record[4] = {-1.0, -1.0, -1.0, -1.0};
    Run(1);
    EXPECT_FALSE(radios->GetIlsIntercept(record));
    EXPECT_DOUBLE_EQ(record[0], -1.0);
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    TuneFm(110.30);
    Run(2);
    ASSERT_TRUE(radios->GetIlsIntercept(record));
    // The point of the tuned runway, TEST 09 (its course between the thresholds).
    RunwayRecord test09{};
    test09.course = 90.0;
    test09.elevation = kElevation;
    test09.glideSlope = 3.0;
    double expected[4] = {};
    ASSERT_TRUE(IlsInterceptPosition(test09, expected));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(record[i], expected[i], 1e-6) << i;
    EXPECT_NEAR(record[3], 110.0, 1e-6);
    EXPECT_LT(record[1], 0.0); // behind the threshold, on the approach side
    // 50 m + 4000 ft = 4164 ft: 4000 ft.
    EXPECT_NEAR(record[2], 1219.2, 1e-6);
}

TEST_F(NavRadioSystemFixture, FrozenItKeepsItsPageButTunesNothing)
{
    sim->Set(FreezeByte, uint8_t{1});
    sim->Set(DataScreenPage, uint16_t{30});
    sim->Set(DataScreenSubPage, uint16_t{0});
    TuneFm(110.30);
    PlaceOnApproach(-12000.0, 0.0, 300.0);
    Run(3);
    EXPECT_EQ(Line(0), "NAV RADIO...0");
    EXPECT_EQ(Out().ils.valid, 0);
    EXPECT_EQ(Out().powered[0][2], 0);
    sim->Set(FreezeByte, uint8_t{0});
    Run(2);
    EXPECT_EQ(Out().ils.valid, 1);
    EXPECT_EQ(Line(2), "L ILS PWRD ... T");
    EXPECT_EQ(Line(8), "R ADF PWRD ... T");
}

// The sample data: LFPG 08L (108.70) tuned from 12 km out, below the slope
// and left of the centre line; the deviations match the runway's geometry.
TEST(NavRadioSystemSampleData, LfpgIlsDeviationsMatchTheGeometry)
{
    NavRadioSystemFixture::ResetDatabases();
    const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
    CRunwayManager runways;
    ASSERT_TRUE(runways.ReadDataBase((folder + "/Runways.dat").c_str()));
    AirportManager airports;
    ASSERT_TRUE(airports.ReadDataBase((folder + "/PSSAPT.dat").c_str()));
    const int lfpg = airports.FindAirport("LFPG");
    ASSERT_GE(lfpg, 0);
    RunwayRecord near{}, far{};
    int found[20];
    const int count = runways.FindRunways("LFPG", found, 20);
    for (int i = 0; i < count; ++i) {
        RunwayRecord r{};
        runways.GetRunway(found[i], r);
        if (std::strcmp(r.runway, "08L") == 0)
            near = r;
        if (std::strcmp(r.runway, "26R") == 0)
            far = r;
    }
    ASSERT_STREQ(near.ilsIdent, "GLE");
    ASSERT_STREQ(far.runway, "26R");

    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    for (uint32_t bus : {1u, 4u, 7u})
        sim->Record(ElectricalBuses12[bus]).powered = 1;
    for (uint32_t k = 0; k < 10; ++k)
        sim->Record(NearAirports[k]) = NearAirportEntry{-1, 0, 1000000.0, 0.0};
    sim->Record(NearAirports[0]) = NearAirportEntry{lfpg, 0, 15000.0, 0.0};
    for (uint32_t side = 0; side < 2; ++side) {
        FmsRadioTuning& tuning = sim->Record(FmsRadioTuningRecords[side]);
        tuning.FrequencyEntered = 1;
        tuning.Frequency = 108.70;
    }

    // 12 km before the threshold, 400 m left of the extended centre line,
    // 500 m above the threshold.
    const LonLatPosition threshold{near.longitude, near.latitude, 0.0};
    const LonLatPosition farEnd{far.longitude, far.latitude, 0.0};
    const double course = CourseBetween(threshold, farEnd) * kDegreesPerRadian;
    LonLatPosition abeam, aircraft;
    ASSERT_TRUE(DestinationPoint(&threshold, course, -12000.0, &abeam));
    ASSERT_TRUE(DestinationPoint(&abeam, NormaliseAngle360(course - 90.0), 400.0, &aircraft));
    sim->Set(Latitude, aircraft.latitude);
    sim->Set(Longitude, aircraft.longitude);
    sim->Set(Altitude, near.elevation + 500.0);
    sim->Set(MagneticVariation, airports.GetMagneticVariation(lfpg));

    CNavRadioSystem radios(sim.get());
    radios.SetAircraftType(13);
    for (int i = 0; i < 60; ++i)
        radios.Step(kDt);
    const NavIlsData& ils = sim->Record(NavRadioOutput).ils;
    ASSERT_EQ(ils.valid, 1);
    EXPECT_STREQ(ils.ident, "GLE");
    EXPECT_FLOAT_EQ(ils.frequency, 108.70f);
    // The localiser stands 30 m beyond the far threshold: from 400 m left,
    // the runway is to the right (the deviation's sign says which side).
    LonLatPosition localiser;
    ASSERT_TRUE(DestinationPoint(&farEnd, course, 30.0, &localiser));
    const double toLocaliser = GreatCircleDistance(aircraft, localiser);
    EXPECT_NEAR(std::fabs(ils.localiserDeviation), std::asin(400.0 / toLocaliser) * kDegreesPerRadian, 0.05);
    const double distance = GreatCircleDistance(aircraft, threshold);
    EXPECT_NEAR(ils.glideSlopeDeviation, std::atan2(500.0 - 15.24, distance) * kDegreesPerRadian - 3.0, 0.02);
    EXPECT_NEAR(ils.dmeDistance, distance, 1.0);
    EXPECT_NEAR(ils.dme, DmeWord(distance), 1);
    // The course follows the runway, magnetic.
    EXPECT_NEAR(ils.course, NormaliseAngle360(course - airports.GetMagneticVariation(lfpg)), 1.0);
    NavRadioSystemFixture::ResetDatabases();
}

} // namespace
