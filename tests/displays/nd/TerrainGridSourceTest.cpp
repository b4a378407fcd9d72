// The NDs' terrain source: grids of the trainer's ground (the blend of the
// nearest airports) around the aircraft, built while an ND shows terrain, and
// the terrain item painting them.
#include "displays/nd/TerrainGridSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/EgpwsMap.h"
#include "environment/Terrain.h"
#include "foundation/SimBlock.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"
#include "simdata/FlightModelFields.h"

namespace {

// The environment fixture's airports: TRIA (100 m), TRIB (200 m, 5.5 km
// north) and TRIC (300 m, 5.5 km south) about 10N 20E, HIGH (1000 m) alone
// at 20S 30E.
struct TerrainGridFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CTerrainGridSource> source;

    void SetUp() override
    {
        AirportManager::ResetForTests();
        AirportManager loader;
        ASSERT_TRUE(loader.ReadDataBase(KESTRO_FIXTURES_DIR "/environment/airports.dat"));
        sim->Clear();
        source = std::make_unique<CTerrainGridSource>(sim.get());
    }
    void TearDown() override { AirportManager::ResetForTests(); }

    const TerrainGridCell& Coarse(int row, int column) const
    {
        return *reinterpret_cast<const TerrainGridCell*>(source->Data() + TerrainGrid::kCoarseOffset +
                                                         (row * TerrainGrid::kCoarseSize + column) * 24);
    }
    const TerrainGridCell& Fine(int r, int c, int i, int j) const
    {
        const int index = 1 + ((r * TerrainGrid::kWindow + c) * 9 + i * 3 + j);
        return *reinterpret_cast<const TerrainGridCell*>(source->Data() + TerrainGrid::kFineOffset + index * 24);
    }
    int32_t Word(int offset) const
    {
        int32_t v;
        std::memcpy(&v, source->Data() + offset, sizeof v);
        return v;
    }
    void Fly(double latitude, double longitude)
    {
        sim->Set(Latitude, latitude);
        sim->Set(Longitude, longitude);
    }
    void ShowTerrain(bool shown) { NdData(sim->Record(NdDataRecords[1])).terrOnNd = shown ? 1 : 0; }
    int StepsToPublish()
    {
        const int32_t stamp = source->GetStamp();
        for (int n = 1; n <= 100; ++n) {
            source->Step();
            if (source->GetStamp() != stamp)
                return n;
        }
        return -1;
    }
};

// Rows run east and columns south, the aircraft in the middle cell; each
// cell holds the ground at its middle, the window's sub-cells their own.
TEST_F(TerrainGridFixture, GridAroundThePositionHoldsTheBlendOfTheNearestAirports)
{
    const int32_t before = source->GetStamp();
    source->BuildAround(10.0, 20.0);
    EXPECT_NE(source->GetStamp(), before);
    EXPECT_EQ(Word(TerrainGrid::kStampOffset), source->GetStamp());
    EXPECT_EQ(Word(TerrainGrid::kAircraftRowOffset), 75);
    EXPECT_EQ(Word(TerrainGrid::kAircraftColumnOffset), 75);
    const TerrainGridCell& here = Coarse(75, 75);
    EXPECT_GE(here.latitude, 10.0);
    EXPECT_LT(here.latitude - CTerrainGridSource::kCellDegrees, 10.0);
    EXPECT_LE(here.longitude, 20.0);
    EXPECT_GT(Coarse(76, 75).longitude, here.longitude) << "rows run east";
    EXPECT_LT(Coarse(75, 76).latitude, here.latitude) << "columns run south";
    EXPECT_DOUBLE_EQ(Coarse(76, 75).latitude, here.latitude);

    // At the three fields all three weigh alike: their mean.
    const double elevations[3] = {100.0, 200.0, 300.0}, distances[3] = {0.0, 5500.0, 5500.0};
    EXPECT_EQ(source->ElevationAt(10.0, 20.0), static_cast<int32_t>(BlendAirportElevations(elevations, distances)));
    EXPECT_EQ(source->ElevationAt(10.0, 20.0), 200);
    EXPECT_NEAR(here.elevation, 200, 1);
    // Far from any field the blend still stands, and never at the sea's 0.
    EXPECT_GE(Coarse(0, 0).elevation, 1);
    // The window's middle cell is the aircraft's, in sub-cells.
    const TerrainGridCell& north = Fine(8, 8, 1, 0);
    const TerrainGridCell& south = Fine(8, 8, 1, 2);
    EXPECT_LT(south.latitude, north.latitude);
    EXPECT_LT(north.latitude, here.latitude);
    EXPECT_EQ(north.elevation, source->ElevationAt(north.latitude, north.longitude));
}

TEST_F(TerrainGridFixture, OneFieldAloneGivesItsElevation)
{
    source->BuildAround(-20.0, 30.0);
    EXPECT_NEAR(source->ElevationAt(-20.0, 30.0), 1000, 1);
    EXPECT_NEAR(Coarse(75, 75).elevation, 1000, 1);
}

// Nothing is built while no ND shows terrain; once one does, the grid comes
// in slices, a new cell republishes the window, and flying far recentres.
TEST_F(TerrainGridFixture, BuiltInSlicesWhileAnNdShowsTerrain)
{
    Fly(10.0, 20.0);
    const int32_t stamp = source->GetStamp();
    for (int i = 0; i < 30; ++i)
        source->Step();
    EXPECT_EQ(source->GetStamp(), stamp);
    EXPECT_FALSE(source->IsBuilding());

    ShowTerrain(true);
    const int steps = StepsToPublish();
    EXPECT_GT(steps, 5) << "spread over steps";
    EXPECT_LE(steps, 45) << "within about a second and a half of frames";
    EXPECT_EQ(Word(TerrainGrid::kAircraftRowOffset), 75);
    const double west = Coarse(0, 0).longitude;

    // One cell south: only the window and the aircraft cell change.
    Fly(10.0 - CTerrainGridSource::kCellDegrees, 20.0);
    EXPECT_EQ(StepsToPublish(), 1);
    EXPECT_EQ(Word(TerrainGrid::kAircraftColumnOffset), 76);
    EXPECT_EQ(Word(TerrainGrid::kAircraftRowOffset), 75);
    EXPECT_DOUBLE_EQ(Coarse(0, 0).longitude, west);

    // 30 cells east: a new grid about the aircraft.
    Fly(10.0, 20.0 + 30.0 * CTerrainGridSource::kCellDegrees);
    EXPECT_GT(StepsToPublish(), 5);
    EXPECT_EQ(Word(TerrainGrid::kAircraftRowOffset), 75);
    EXPECT_GT(Coarse(0, 0).longitude, west);
}

// A window stepped cell by cell holds what a window built at once about the
// same cell holds, byte for byte: the cells kept from the last window are
// those it would work out again.
TEST_F(TerrainGridFixture, AWindowMovedCellByCellIsTheWindowBuiltThere)
{
    ShowTerrain(true);
    // South-east and north-west, one cell at a time: 18 cells east or west,
    // 12 south or north (inside the recentring margin, so both sources keep
    // their grid).
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign > 0 ? "south-east" : "north-west");
        source = std::make_unique<CTerrainGridSource>(sim.get());
        CTerrainGridSource direct(sim.get());
        source->BuildAround(10.0, 20.0);
        direct.BuildAround(10.0, 20.0);
        // From the middle of the aircraft's cell, by the grid's own steps.
        const int row = Word(TerrainGrid::kAircraftRowOffset), column = Word(TerrainGrid::kAircraftColumnOffset);
        const double south = Coarse(row, column).latitude - Coarse(row, column + 1).latitude;
        const double east = Coarse(row + 1, column).longitude - Coarse(row, column).longitude;
        const double middleLatitude = Coarse(row, column).latitude - 0.5 * south;
        const double middleLongitude = Coarse(row, column).longitude + 0.5 * east;
        for (int k = 1; k <= 18; ++k) {
            Fly(middleLatitude - sign * std::min(k, 12) * south, middleLongitude + sign * k * east);
            ASSERT_EQ(StepsToPublish(), 1) << k;
        }
        const int32_t stamp = direct.GetStamp();
        direct.Step(); // straight there: no cell in common with its last window
        ASSERT_NE(direct.GetStamp(), stamp);
        EXPECT_EQ(Word(TerrainGrid::kAircraftRowOffset), row + sign * 18);
        EXPECT_EQ(Word(TerrainGrid::kAircraftColumnOffset), column + sign * 12);
        const int fineBytes = 24 + TerrainGrid::kWindow * TerrainGrid::kWindow * 9 * 24;
        EXPECT_EQ(
            std::memcmp(source->Data() + TerrainGrid::kFineOffset, direct.Data() + TerrainGrid::kFineOffset, fineBytes),
            0);
        EXPECT_EQ(std::memcmp(source->Data() + TerrainGrid::kAircraftRowOffset,
                              direct.Data() + TerrainGrid::kAircraftRowOffset, 8),
                  0);
    }
}

// The terrain item walks the grid: over the 1000 m field at 1100 m the
// cells fall in the band above the reference threshold (500 ft below the
// aircraft) and no other.
TEST_F(TerrainGridFixture, TheTerrainItemPaintsTheBuiltGrid)
{
    source->BuildAround(-20.0, 30.0);
    plat::Picture picture(800, 800, CanvasColour::Black);
    CDC dc;
    dc.CreatePictureDC(picture);
    BaseDisplay canvas;
    canvas.AttachDeviceContext(&dc);
    canvas.SetScaleAndFonts(1.0);
    BaseMap map;
    map.SetScreenCircle(304, 400, 400);
    map.SetReference(30.0, -20.0);
    EgpwsMap item;
    TerrainPictureSet set;
    for (int i = 0; i < 10; ++i)
        set.ids[i] = 900 + i;
    item.SetPictures(&set);
    item.Layout(&canvas);
    item.Setup(source->Data(), sim.get(), 400, 400, 304, &dc);
    TerrainMapRecord r;
    r.range = 20;
    r.rangeMetres = 20 * kMetresPerNauticalMileReciprocal;
    r.latitude = -20.0;
    r.longitude = 30.0;
    r.map = &map;
    TerrainStateRecord state;
    std::memset(&state, 0, sizeof state);
    state.altitude = 1100.0F;
    state.sweepSelector = 99;
    for (int frame = 0; frame < 6; ++frame)
        item.Step(r, state);
    EXPECT_GT(item.Shown(4).count, 0) << "above the reference threshold, 500 ft below the aircraft";
    for (int list : {2, 3, 5, 9})
        EXPECT_EQ(item.Shown(list).count, 0) << list;
}

// The cells too far off or too far behind to reach the map are left out
// before their corners are placed: frame by frame, with the aircraft moving
// and turning, the item shows the very cells it shows with every corner
// placed, at small and large ranges, in ROSE and ARC.
TEST_F(TerrainGridFixture, CellsLeftOutUnplacedAreThoseThePlacingLeavesOut)
{
    source->BuildAround(10.0, 20.0);
    TerrainPictureSet set;
    for (int i = 0; i < 10; ++i)
        set.ids[i] = 900 + i;
    struct Screen {
        plat::Picture picture{800, 800, CanvasColour::Black};
        CDC dc;
        BaseDisplay canvas;
        BaseMap map;
        EgpwsMap item;
    };
    for (const int range : {10, 20, 40, 80, 160, 320})
        for (const int arc : {0, 1}) {
            Screen screens[2];
            for (int k = 0; k < 2; ++k) {
                Screen& s = screens[k];
                s.dc.CreatePictureDC(s.picture);
                s.canvas.AttachDeviceContext(&s.dc);
                s.canvas.SetScaleAndFonts(1.0);
                s.map.SetScreenCircle(arc ? 500 : 304, 400, arc ? 650 : 400);
                s.item.SetPictures(&set);
                s.item.Layout(&s.canvas);
                s.item.Setup(source->Data(), sim.get(), 400, arc ? 650 : 400, arc ? 500 : 304, &s.dc);
                s.item.PlaceEveryCell(k == 1);
            }
            TerrainMapRecord r;
            r.range = range;
            r.rangeMetres = range * kMetresPerNauticalMileReciprocal;
            r.arc = arc;
            TerrainStateRecord state;
            std::memset(&state, 0, sizeof state);
            state.altitude = 150.0F;
            state.sweepSelector = 99;
            double latitude = 9.9, longitude = 19.9, heading = 10.0;
            int shown = 0;
            for (int frame = 0; frame < 40; ++frame) {
                latitude += 0.002;
                longitude += 0.003;
                heading = std::fmod(heading + 23.0, 360.0);
                r.latitude = latitude;
                r.longitude = longitude;
                r.heading = r.orientation = heading;
                for (Screen& s : screens) {
                    s.map.SetReference(longitude, latitude);
                    r.map = &s.map;
                    s.item.Step(r, state);
                }
                for (int list = 0; list < EgpwsMap::kLists; ++list) {
                    const TerrainCellList& a = screens[0].item.Shown(list);
                    const TerrainCellList& b = screens[1].item.Shown(list);
                    ASSERT_EQ(a.count, b.count)
                        << range << " NM, arc " << arc << ", frame " << frame << ", list " << list;
                    for (int i = 0; i < a.count; ++i) {
                        const RECT& x = a.cells[i].rect;
                        const RECT& y = b.cells[i].rect;
                        ASSERT_TRUE(x.left == y.left && x.top == y.top && x.right == y.right && x.bottom == y.bottom &&
                                    a.cells[i].elevation == b.cells[i].elevation)
                            << range << " NM, arc " << arc << ", frame " << frame << ", list " << list << ", cell "
                            << i;
                    }
                    shown += a.count;
                }
            }
            EXPECT_GT(shown, 0) << range << " NM, arc " << arc;
        }
}

} // namespace
