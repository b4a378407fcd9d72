// The terrain: the start height, the blend of the nearest airports, the external terrain, the debug page and the
// published ident.
#include "environment/Terrain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// A scan cycle of the airport table and the settle time after a reposition.
constexpr int kScanAndSettle = 401 + 3001;

struct TerrainFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CTerrain> terrain;

    void SetUp() override
    {
        AirportManager::ResetForTests();
        AirportManager loader;
        ASSERT_TRUE(loader.ReadDataBase(KESTRO_FIXTURES_DIR "/environment/airports.dat"));
        ASSERT_EQ(loader.GetNumberOfAirports(), 5);
        sim->Clear();
        terrain = std::make_unique<CTerrain>(sim.get());
    }
    void TearDown() override { AirportManager::ResetForTests(); }

    void Run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            terrain->Update(kDt);
    }
    // The trainer's reposition: the set position for one update, then the position record.
    void Reposition(double latitude, double longitude)
    {
        sim->Record(SetValueEntries[6]) = SimSetValueEntry{0, 1, {}, latitude};
        sim->Record(SetValueEntries[5]) = SimSetValueEntry{0, 1, {}, longitude};
        terrain->Update(kDt);
        sim->Record(SetValueEntries[6]).flag = 0;
        sim->Record(SetValueEntries[5]).flag = 0;
        sim->Set(Latitude, latitude);
        sim->Set(Longitude, longitude);
    }
    std::string Line(uint32_t line) const { return sim->GetText(DebugScreenLines[line]); }
};

TEST_F(TerrainFixture, StartHeightUntilTheFirstReposition)
{
    EXPECT_DOUBLE_EQ(sim->Get(TerrainElevation), 93.75);
    sim->Set(Altitude, 1000.0);
    sim->Set(Latitude, 10.0);
    sim->Set(Longitude, 20.0);
    Run(kScanAndSettle + 100);
    EXPECT_DOUBLE_EQ(sim->Get(TerrainElevation), 93.75);
    EXPECT_DOUBLE_EQ(sim->Get(HeightAboveTerrain), 1000.0 - 93.75);
    EXPECT_EQ(sim->Get(SurfaceType), 0);
    EXPECT_DOUBLE_EQ(sim->Get(MagneticVariation), 0.0);
    EXPECT_FALSE(terrain->HasSeenReposition());
}

struct BlendCase {
    double latitude, longitude;
    double blended;   // m, the blend of the three nearest airports
    double tolerance; // m, of the blend
    double ground;    // m, where the terrain height settles
    const char* nearest;
};

// Three airports within 20 km weigh 1.0 each; one alone weighs 1.0 against
// 0.00016 for each missing one (taken at 500 km, 0 m). On an airport and
// within 10 km of it the ground is that airport's own elevation, not the
// blend: at TRIA 100 m although TRIB and TRIC, 5.5 km away, lie higher; at
// 33 km from the three, the blend; 15 km from TRIA, half the one and half
// the other.
TEST_F(TerrainFixture, BlendOfTheThreeNearestAirports)
{
    for (BlendCase c :
         {BlendCase{10.0, 20.0, 200.0, 1e-6, 100.0, "TRIA"}, BlendCase{10.0, 20.3, 200.0, 0.5, -1.0, "TRIA"},
          BlendCase{10.0, 20.137103, 200.0, 1e-6, 150.0, "TRIA"},
          BlendCase{-20.0, 30.1, 1000.0 / 1.00032, 1e-6, 1000.0, "HIGH"},
          BlendCase{51.4775, -0.461389, 83 * kMetresPerFoot / 1.00032, 1e-6, 83 * kMetresPerFoot, "EGLL"}}) {
        SCOPED_TRACE(std::string(c.nearest) + " " + std::to_string(c.longitude));
        SetUp();
        Reposition(c.latitude, c.longitude);
        Run(2000);
        EXPECT_DOUBLE_EQ(sim->Get(TerrainElevation), 93.75); // settling
        Run(kScanAndSettle - 2000);
        EXPECT_NEAR(terrain->GetBlendedElevation(), c.blended, c.tolerance);
        EXPECT_EQ(sim->GetText(NearestAirportIdent), c.nearest);
        Run(60 * 400); // sixteen time constants of the 25 s lag
        const double ground = c.ground < 0.0 ? terrain->GetBlendedElevation() : c.ground;
        EXPECT_NEAR(sim->Get(TerrainElevation), ground, 0.5);
        EXPECT_DOUBLE_EQ(sim->Get(StateFileTerrain), sim->Get(TerrainElevation));
        EXPECT_NEAR(sim->Get(MagneticVariation), MagneticVariationAt(c.latitude, c.longitude), 1e-6);
    }
}

TEST_F(TerrainFixture, EmptyNearAirportEntries)
{
    Reposition(30.0, 30.0);
    Run(kScanAndSettle);
    for (uint32_t k = 0; k < 10; ++k) {
        const NearAirportEntry e = sim->Record(NearAirports[k]);
        EXPECT_EQ(e.index, -1);
        EXPECT_DOUBLE_EQ(e.distance, 1000000.0);
    }
    EXPECT_EQ(sim->GetText(NearestAirportIdent), "");
    EXPECT_DOUBLE_EQ(terrain->GetBlendedElevation(), 0.0);
}

// While an external terrain program keeps counting, the height moves towards
// its value by at least 0.25 m per update; 50 updates without a count and the
// airport blend takes over again.
TEST_F(TerrainFixture, ExternalTerrainMovesAQuarterMetrePerUpdate)
{
    Reposition(30.0, 30.0);
    Run(kScanAndSettle);
    sim->Record(SetValueEntries[13]) = SimSetValueEntry{0, 1, {}, 100.0};
    sim->Set(ExternalTerrainHeight, 1100);
    int counter = 0;
    auto countingUpdate = [&] {
        sim->Set(ExternalTerrainCounter, ++counter);
        terrain->Update(kDt);
    };
    countingUpdate();
    EXPECT_EQ(sim->Record(SetValueEntries[13]).flag, 0);
    EXPECT_DOUBLE_EQ(terrain->GetTerrainHeight(), 100.0);
    EXPECT_EQ(sim->Get(ExternalTerrainActive), 1);
    for (int i = 1; i <= 4; ++i) {
        countingUpdate();
        EXPECT_DOUBLE_EQ(sim->Get(TerrainElevation), 100.0 + 0.25 * i);
    }
    Run(49);
    EXPECT_EQ(sim->Get(ExternalTerrainActive), 1);
    Run(1);
    EXPECT_EQ(sim->Get(ExternalTerrainActive), 0);
}

TEST_F(TerrainFixture, DebugPageNumberOutOfRangeShowsPageZero)
{
    sim->Set(DataScreenPage, uint16_t{32});
    sim->Set(DataScreenSubPage, uint16_t{5});
    Run(1);
    EXPECT_EQ(sim->Get(DataScreenSubPage), 0);
    EXPECT_EQ(Line(0), "     TERRAIN MODEL  (FE");
    EXPECT_EQ(Line(1), "GND ALT ... 307.58");
}

// An ident of five characters has no terminator in its field: the page shows
// those five and nothing of the bytes after the field.
TEST_F(TerrainFixture, FiveCharacterIdentIsReadBounded)
{
    std::memcpy(sim->TextBuffer(NearestAirportIdent), "ABCDEXYZ", 8);
    sim->Set(DataScreenPage, uint16_t{32});
    Run(1);
    EXPECT_EQ(Line(13), "ICAO ... ABCDE");
}

} // namespace
