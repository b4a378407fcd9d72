/*
 * Checks the terrain picture and its alert text. MakeSource builds a byte block laid out like the
 * terrain data, and Start hands it to the map item, which is then stepped with a map record and an
 * aircraft state. The tests cover the altitude bands, the sorting of cells into lists, the pace of
 * the sweep and the AHEAD message, whose flashing follows the clock and blink phase in the
 * simulation block. The last test stamps the fill pattern directly, without the map item.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "displays/nd/EgpwsMap.h"
#include "displays/nd/ZelkBitMap.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/Gdi.h"
#include "tests/common/TempFolder.h"

namespace {

using plat::DrawKind;
using plat::DrawRecord;

// A synthetic terrain source: a 150 x 150 grid of 0.02-degree cells about London, all at one elevation.
std::unique_ptr<uint8_t[]> MakeSource(int elevation, int32_t stamp)
{
    auto source = std::make_unique<uint8_t[]>(TerrainGrid::kSourceSize);
    // Whatever is not written below reads as zero.
    std::memset(source.get(), 0, TerrainGrid::kSourceSize);
    for (int r = 0; r < TerrainGrid::kCoarseSize; ++r)
        for (int c = 0; c < TerrainGrid::kCoarseSize; ++c) {
            // Row 0 is the northern edge and column 0 the western one: cell (0, 0) lies at 52.97,
            // -1.95, and cell (75, 75) exactly at the aircraft, 51.47, -0.45.
            TerrainGridCell cell{0, elevation, 51.47 + (75 - r) * 0.02, -0.45 + (c - 75) * 0.02};
            // Cells lie row by row, 24 bytes apart. They are copied in because the block is plain
            // bytes.
            std::memcpy(source.get() + TerrainGrid::kCoarseOffset + (r * TerrainGrid::kCoarseSize + c) * 24, &cell,
                        sizeof cell);
        }
    std::memcpy(source.get() + TerrainGrid::kStampOffset, &stamp, sizeof stamp);
    // Matches the 75 in the cell positions above; changing one without the other would put the
    // aircraft over the wrong cell.
    const int32_t centre = 75;
    std::memcpy(source.get() + TerrainGrid::kAircraftRowOffset, &centre, sizeof centre);
    std::memcpy(source.get() + TerrainGrid::kAircraftColumnOffset, &centre, sizeof centre);
    return source;
}

class NdTerrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_picture = plat::Picture(800, 800, CanvasColour::Black);
        m_dc.CreatePictureDC(m_picture);
        m_canvas.AttachDeviceContext(&m_dc);
        m_canvas.SetScaleAndFonts(1.0);
        m_sim->Clear();
        // The same circle as in Setup below, radius 304 about (400, 400), so that map and terrain
        // agree on the screen position.
        m_map.SetScreenCircle(304, 400, 400);
        m_map.SetReference(-0.45, 51.47);
    }
    // Pictures, layout and setup are given in this order before the first Step. The source may be
    // null, as in the AHEAD test, which needs no terrain. A test that passes a block keeps it
    // alive while it steps the item.
    void Start(const uint8_t* source)
    {
        TerrainPictureSet set;
        for (int i = 0; i < 10; ++i)
            set.ids[i] = 900 + i;
        m_item.SetPictures(&set);
        m_item.Layout(&m_canvas);
        m_item.Setup(source, m_sim.get(), 400, 400, 304, &m_dc);
    }
    TerrainMapRecord MapRecord(int range)
    {
        TerrainMapRecord r;
        r.range = range;
        r.rangeMetres = range * kMetresPerNauticalMileReciprocal;
        r.latitude = 51.47;
        r.longitude = -0.45;
        r.map = &m_map;
        return r;
    }
    // All other fields are zero, so there is no warning, caution or sweep selection until a test
    // sets one.
    static TerrainStateRecord State(float altitude)
    {
        TerrainStateRecord s;
        std::memset(&s, 0, sizeof s);
        s.altitude = altitude;
        return s;
    }

    plat::Picture m_picture;
    CDC m_dc;
    BaseDisplay m_canvas;
    std::unique_ptr<SimBlock> m_sim = std::make_unique<SimBlock>();
    BaseMap m_map;
    EgpwsMap m_item;
};

TEST_F(NdTerrainTest, BandThresholdsFromTheAircraftAltitude)
{
    // Altitudes and thresholds are in metres. The reference is 500 ft below the aircraft, or 250
    // ft for the lower band, and is truncated before the steps are added: 1000 - 152.4 gives 847,
    // and 847 + 304.8 gives 1151, where the untruncated 847.6 would give 1152.
    struct Case {
        double altitude;
        bool lowerBand;
        int thresholds[5]; // reference, +1000, +2000, -1000, -2000 ft
    } cases[] = {
        {1000.0, false, {847, 1151, 1456, 542, 237}},
        {1000.0, true, {923, 1227, 1532, 618, 313}},
        {300.0, false, {147, 451, 756, 131, 131}}, // limited to at least 131 m
    };
    for (const Case& c : cases) {
        m_item.SetBands(c.altitude, c.lowerBand);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(m_item.GetThresholds()[i], c.thresholds[i]) << c.altitude << " " << i;
    }
}

TEST_F(NdTerrainTest, CellsSortIntoBandsWithTheirDensity)
{
    m_item.SetBands(1000.0, false);
    // With the bands 847, 1151, 1456, 542 and 237, an elevation must exceed a threshold to enter
    // its list: 300 goes to list 6, but 237 itself drops to list 9. In list 2 the density grows
    // with height, from 1 at 1500 to 5 at 3000. Only the reference of -200 separates elevations -1
    // and 0 into lists 0 and 1.
    struct Case {
        double reference;
        int elevation;
        int list;
        int density;
    } cases[] = {
        {0.0, 1500, 2, 1},  {0.0, 2500, 2, 3}, {0.0, 1200, 3, 1},    {0.0, 3000, 2, 5},
        {0.0, 900, 4, 1},   {0.0, 600, 5, 1},  {0.0, 300, 6, 1},     {0.0, 237, 9, 100},
        {0.0, 100, 9, 100}, {0.0, -1, 9, 100}, {-200.0, -1, 0, 100}, {-200.0, 0, 1, 100},
    };
    for (const Case& c : cases) {
        m_item.SetReference(c.reference);
        int density = 0;
        EXPECT_EQ(m_item.ClassifyCell(RECT{}, c.elevation, &density), c.list) << c.elevation;
        EXPECT_EQ(density, c.density) << c.elevation;
    }
}

TEST_F(NdTerrainTest, SweepSelectorSetsTheFramesPerSweepAtLargeRange)
{
    auto source = MakeSource(1500, 1);
    Start(source.get());
    struct Case {
        int selector;
        int frames;
    } cases[] = {{25, 30}, {50, 15}, {99, 8}};
    for (const Case& c : cases) {
        TerrainStateRecord state = State(1000.0F);
        state.sweepSelector = c.selector;
        const TerrainMapRecord map = MapRecord(160);
        // Run to the start of a sweep, then count the frames to the next.
        for (int i = 0; i < 40 && m_item.GetLargeSweepRow() != 0; ++i)
            m_item.Step(map, state);
        int frames = 0;
        // The row is 0 on entry, so one step must come before the test. The bound of 100 ends the
        // loop if the row never returns to 0; the 40 above is enough for the slowest sweep listed,
        // 30 frames.
        do {
            m_item.Step(map, state);
            ++frames;
        } while (m_item.GetLargeSweepRow() != 0 && frames < 100);
        EXPECT_EQ(frames, c.frames) << c.selector;
    }
    int cells = 0;
    for (int list = 0; list < EgpwsMap::kLists; ++list)
        cells += m_item.Shown(list).count;
    EXPECT_GT(cells, 0) << "a published sweep";
    // 1500 exceeds 1456, the +2000 ft threshold at 1000 m; with the lower band it would be 1532
    // and the cells would fall into list 3.
    EXPECT_EQ(m_item.Shown(2).count, cells) << "1500 m under an aircraft at 1000 m: all in the top band";
}

TEST_F(NdTerrainTest, AheadFlashesForTenSecondsThenStaysSteady)
{
    Start(nullptr);
    TerrainStateRecord state = State(1000.0F);
    const TerrainMapRecord map = MapRecord(40);
    int32_t clock = 100;
    m_sim->Set(UniversalTime, clock);
    // One step without an alert at clock 100, so that the warning is seen to begin afterwards.
    m_item.Step(map, state);
    state.warning = 1;
    std::vector<bool> hiddenWhileBlinking;
    for (int second = 0; second < 12; ++second) {
        m_sim->Set(UniversalTime, ++clock);
        // Phase 1 hides the text while it flashes; in phase 0 it must show in every second,
        // flashing or steady.
        for (uint8_t blink : {uint8_t{1}, uint8_t{0}}) {
            m_sim->Set(BlinkPhase30, blink);
            m_dc.StartRecording();
            m_item.Step(map, state);
            bool ahead = false;
            for (const auto& r : m_dc.Records())
                if (r.kind == DrawKind::Text && r.text == "AHEAD") {
                    ahead = true;
                    EXPECT_EQ(r.textColour, CanvasColour::Red);
                }
            if (blink != 0)
                hiddenWhileBlinking.push_back(!ahead);
            else
                EXPECT_TRUE(ahead) << second;
        }
    }
    // Second 0 is clock 101, so second 9 is clock 110, ten seconds after the last step without a
    // warning, and from there the text stays on.
    for (int s = 0; s < 12; ++s)
        EXPECT_EQ(hiddenWhileBlinking[static_cast<size_t>(s)], s < 9) << "second " << s;
    state.warning = 0;
    state.caution = 1;
    m_dc.StartRecording();
    // In phase 0 the text shows whether or not the caution flashes, so only the colour is tested.
    m_sim->Set(BlinkPhase30, uint8_t{0});
    m_item.Step(map, state);
    bool amber = false;
    for (const auto& r : m_dc.Records())
        amber = amber || (r.kind == DrawKind::Text && r.text == "AHEAD" && r.textColour == CanvasColour::Amber);
    EXPECT_TRUE(amber);
}

TEST_F(NdTerrainTest, PatternFillStampsSpotsByRangeAndSkipsEveryFourthProduct)
{
    TempFolder tmp("nd_terrain");
    const std::string path = tmp.File("tile.png");
    ASSERT_TRUE(plat::SavePicture(plat::Picture(8, 8, CanvasColour::Red), path));
    // The resolver keeps its own copy of the path. It must be in place before SetResource, and it
    // is cleared at the end because it is shared beyond this test.
    plat::SetBitmapResourceResolver([path](UINT id) { return id == 77 ? path : std::string(); });
    // The selector changes the count at the same range: range 10 gives eight stamps at 40 but a
    // single one at 25.
    struct Case {
        int range;
        int selector;
        int stamps;
    } cases[] = {{10, 40, 8}, {40, 25, 1}, {10, 25, 1}, {80, 50, 1}};
    for (const Case& c : cases) {
        ZelkBitMap picture;
        picture.SetResource(77);
        picture.SetDeviceContext(&m_dc);
        picture.SetOffsets(1.0, 3, 2);
        ASSERT_TRUE(picture.IsLoaded());
        const RECT cell{100, 100, 180, 180};
        picture.SetCellInfo(cell, c.range);
        m_dc.StartRecording();
        picture.FillPattern(cell, 50, c.selector);
        int blits = 0;
        for (const auto& r : m_dc.Records())
            blits += r.kind == DrawKind::Blit ? 1 : 0;
        EXPECT_EQ(blits, c.stamps) << c.range << " " << c.selector;
    }
    ZelkBitMap none;
    none.SetDeviceContext(&m_dc);
    none.SetCellInfo(RECT{0, 0, 10, 10}, 80);
    m_dc.StartRecording();
    none.FillPattern(RECT{0, 0, 10, 10}, 100, 25);
    EXPECT_TRUE(m_dc.Records().empty()) << "no resource: nothing stamped";
    plat::SetBitmapResourceResolver(nullptr);
}

} // namespace
