#include "displays/nd/EgpwsMap.h"

#include <algorithm>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
constexpr int kCoarseBytes = TerrainGrid::kCoarseSize * TerrainGrid::kCoarseSize * 24;
constexpr int kFineBytes = 24 + TerrainGrid::kWindow * TerrainGrid::kWindow * 9 * 24;
// Painting order: list, picture.
constexpr int kPaint[10][2] = {{0, 5}, {1, 6}, {9, 9}, {6, 4}, {5, 3}, {4, 2}, {3, 1}, {2, 0}, {8, 8}, {7, 7}};

template <typename T> T ReadAt(const uint8_t* base, int offset)
{
    T v;
    std::memcpy(&v, base + offset, sizeof v);
    return v;
}
} // namespace

EgpwsMap::EgpwsMap() : BaseDisplayItem("EgpwsMap.cpp", "EgpwsMap.h") {}

EgpwsMap::~EgpwsMap() = default;

void EgpwsMap::SetPictures(const TerrainPictureSet* set)
{
    m_disabled = set == nullptr;
    if (set == nullptr)
        return;
    for (int i = 0; i < 10; ++i)
        m_pictures[TerrainPictureSet::kPictureOfEntry[i]].SetResource(set->ids[i]);
    // The lists and grid copies exist only for an ND that shows terrain.
    if (!m_shown) {
        m_shown = std::make_unique<TerrainCellList[]>(kLists);
        m_building = std::make_unique<TerrainCellList[]>(kLists);
        m_coarseCopy = std::make_unique<uint8_t[]>(kCoarseBytes);
        m_fineCopy = std::make_unique<uint8_t[]>(kFineBytes);
    }
}

void EgpwsMap::Layout(BaseDisplay* canvas)
{
    if (m_disabled || canvas == nullptr)
        return;
    m_canvas = canvas;
    m_scale = canvas->GetScale();
}

void EgpwsMap::Setup(const uint8_t* terrainSource, SimBlock* sim, int x0, int y0, int radius, CDC* dc)
{
    if (m_disabled)
        return;
    m_source = terrainSource;
    m_sim = sim;
    m_x0 = x0;
    m_y0 = y0;
    m_radius = radius;
    for (ZelkBitMap& p : m_pictures)
        p.SetDeviceContext(dc);
    const int offsets[5][3] = {{0, 3, 2}, {3, 2, 2}, {5, 4, 2}, {7, 3, 1}, {9, 3, 3}};
    for (const auto& o : offsets)
        m_pictures[o[0]].SetOffsets(m_scale, o[1], o[2]);
    for (int i : {1, 2, 4, 6, 8})
        m_pictures[i].Load();
    m_lastClock = 0;
}

int EgpwsMap::RowsPerFrame(int selector, bool large)
{
    if (selector == 25)
        return large ? 5 : 4;
    if (selector == 50)
        return large ? 10 : 8;
    return large ? 20 : 17;
}

void EgpwsMap::SetBands(double altitude, bool lowerBand)
{
    m_altitude = altitude;
    const int t0 = static_cast<int>(altitude - (lowerBand ? 76.2 : 152.4));
    const int t[5] = {t0, static_cast<int>(t0 + 304.8), static_cast<int>(t0 + 609.6), static_cast<int>(t0 - 304.8),
                      static_cast<int>(t0 - 609.6)};
    for (int i = 0; i < 5; ++i)
        m_thresholds[i] = LimitInt(131, t[i], 1000000);
}

int EgpwsMap::ClassifyCell(const RECT&, int e, int* density) const
{
    *density = 100;
    if (e < m_referencePlus400 && e != 0)
        return 9;
    if (e == -1)
        return 0;
    if (e == 0)
        return 1;
    static constexpr int kOrder[5][2] = {{2, 2}, {1, 3}, {0, 4}, {3, 5}, {4, 6}}; // threshold, list
    for (const auto& o : kOrder) {
        const int threshold = m_thresholds[o[0]];
        if (e > threshold) {
            *density = LimitInt(1, (e - threshold) / 300, 100);
            return o[1];
        }
    }
    return 9;
}

bool EgpwsMap::Overlaps(const RECT& a, const RECT& b) const
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void EgpwsMap::Classify(const RECT& r, int e)
{
    if (!(e < m_referencePlus400 && e != 0) && m_alertActive && m_altitude < e + 30.48) {
        if (Overlaps(m_alert30, r)) {
            m_building[7].Add(TerrainCell{e, 100, r});
            return;
        }
        if (Overlaps(m_alert60, r)) {
            m_building[8].Add(TerrainCell{e, 100, r});
            return;
        }
    }
    int density = 100;
    const int list = ClassifyCell(r, e, &density);
    m_building[list].Add(TerrainCell{e, density, r});
}

bool EgpwsMap::IsBehind(int row, int column, int c) const
{
    int q = static_cast<int>(m_map != nullptr ? m_map->orientation : 0.0);
    if (q < 0)
        q += 360;
    switch (q / 90) {
    case 0:
    case 4: return column > c && row < c;
    case 1: return column < c && row < c;
    case 2: return column < c && row > c;
    case 3: return column > c && row > c;
    default: return true;
    }
}

void EgpwsMap::SelectWindow(int range, bool arc)
{
    int lo = 0, hi = 0;
    const bool small = range <= 40;
    switch (range) {
    case 5:
    case 10: lo = arc ? 2 : 4, hi = arc ? 14 : 12; break;
    case 20: lo = arc ? -4 : 0, hi = arc ? 20 : 16; break;
    case 40: lo = 0, hi = 17; break;
    case 80: lo = arc ? 21 : 39, hi = arc ? 129 : 111; break;
    case 160: lo = arc ? -33 : 3, hi = arc ? 183 : 147; break;
    default: lo = 0, hi = 150; break;
    }
    const int top = small ? 17 : 150;
    m_window[0] = m_window[2] = LimitInt(0, lo, top);
    m_window[1] = m_window[3] = LimitInt(0, hi, top);
}

const TerrainGridCell* EgpwsMap::Coarse(int row, int column) const
{
    return reinterpret_cast<const TerrainGridCell*>(m_coarseCopy.get() +
                                                    (row * TerrainGrid::kCoarseSize + column) * 24);
}

bool EgpwsMap::ProjectRect(const double corners[4][2], RECT* out) const
{
    POINT p[4];
    for (int i = 0; i < 4; ++i) {
        MapPoint m;
        m.range = m_map->rangeMetres;
        m.heading = m_map->heading;
        m.latitude = corners[i][0];
        m.longitude = corners[i][1];
        if (!m_map->map->ProjectPoint(&m))
            return false;
        p[i] = POINT{m.x, m.y};
    }
    out->left = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    out->right = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    out->top = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    out->bottom = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    return true;
}

void EgpwsMap::AddGridCell(int row, int column)
{
    if (row > 148 || column > 148)
        return;
    auto cell = [this](int r, int c) {
        const uint8_t* at = m_source + TerrainGrid::kCoarseOffset + (r * TerrainGrid::kCoarseSize + c) * 24;
        return TerrainGridCell{0, ReadAt<int32_t>(at, 4), ReadAt<double>(at, 8), ReadAt<double>(at, 16)};
    };
    const TerrainGridCell a = cell(row, column), b = cell(row + 1, column), c = cell(row + 1, column + 1),
                          d = cell(row, column + 1);
    const double corners[4][2] = {
        {a.latitude, a.longitude}, {b.latitude, b.longitude}, {c.latitude, c.longitude}, {d.latitude, d.longitude}};
    RECT r;
    if (!ProjectRect(corners, &r) || r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0 || !Overlaps(r, m_mapArea))
        return;
    Classify(r, a.elevation);
}

void EgpwsMap::Publish()
{
    for (int i = 0; i < kLists; ++i) {
        m_shown[i].count = m_building[i].count;
        std::memcpy(m_shown[i].cells, m_building[i].cells, sizeof(TerrainCell) * m_building[i].count);
        m_building[i].count = 0;
    }
}

void EgpwsMap::SweepLargeRange()
{
    SelectWindow(m_map->range, m_arc);
    if (m_source == nullptr)
        return;
    const int n = RowsPerFrame(m_state->sweepSelector, true);
    const int start = m_largeRow;
    const int last = TerrainGrid::kCoarseSize - 1;
    const int end = std::min(start + n - 1, last);
    m_largeRow = end >= last ? 0 : start + n;
    for (int row = start; row <= end; ++row)
        for (int column = 0; column < TerrainGrid::kCoarseSize; ++column)
            if (!IsBehind(row, column, 75) && row >= m_window[0] && row <= m_window[1] && column >= m_window[2] &&
                column <= m_window[3])
                AddGridCell(row, column);
    if (start == 0)
        Publish();
}

void EgpwsMap::SweepSmallRange()
{
    if (m_source == nullptr)
        return;
    const int32_t stamp = ReadAt<int32_t>(m_source, TerrainGrid::kStampOffset);
    if (stamp != m_stamp) {
        std::memcpy(m_coarseCopy.get(), m_source + TerrainGrid::kCoarseOffset, kCoarseBytes);
        std::memcpy(m_fineCopy.get(), m_source + TerrainGrid::kFineOffset, kFineBytes);
        m_stamp = stamp;
        m_smallRow = 0;
        return;
    }
    SelectWindow(m_map->range, m_arc);
    const int n = RowsPerFrame(m_state->sweepSelector, false);
    const int start = m_smallRow;
    const int end = std::min(start + n - 1, 16);
    m_smallRow = end >= 16 ? 0 : start + n;
    for (int r = start; r <= end; ++r)
        for (int c = 0; c < TerrainGrid::kWindow; ++c)
            if (!IsBehind(r, c, 8) && r >= m_window[0] && r <= m_window[1] && c >= m_window[2] && c <= m_window[3])
                AddSubCells(r, c);
    if (end >= 16)
        Publish();
}

void EgpwsMap::AddSubCells(int r, int c)
{
    const int row = ReadAt<int32_t>(m_source, TerrainGrid::kAircraftRowOffset) - (8 - r);
    const int column = ReadAt<int32_t>(m_source, TerrainGrid::kAircraftColumnOffset) - (8 - c);
    if (row < 0 || row > 148 || column < 0 || column > 148)
        return;
    const TerrainGridCell* corner = Coarse(row, column);
    const double da = Coarse(row, column + 1)->latitude - corner->latitude;
    const double db = Coarse(row + 1, column)->longitude - corner->longitude;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const double lat0 = corner->latitude + j * da / 3, lat1 = corner->latitude + (j + 1) * da / 3;
            const double lon0 = corner->longitude + i * db / 3, lon1 = corner->longitude + (i + 1) * db / 3;
            const double corners[4][2] = {{lat0, lon0}, {lat1, lon0}, {lat1, lon1}, {lat0, lon1}};
            RECT rect;
            if (!ProjectRect(corners, &rect) || !Overlaps(rect, m_mapArea))
                return;
            const int index = 1 + ((r * TerrainGrid::kWindow + c) * 9 + i * 3 + j);
            Classify(rect, ReadAt<int32_t>(m_fineCopy.get(), index * 24 + 4));
        }
}

void EgpwsMap::Paint()
{
    const int v = m_smallRange ? m_state->sweepSelector : 25;
    for (const auto& step : kPaint) {
        const TerrainCellList& list = m_shown[step[0]];
        ZelkBitMap& picture = m_pictures[step[1]];
        if (list.count > 0)
            picture.SetCellInfo(list.cells[0].rect, m_map->range);
        for (int i = 0; i < list.count; ++i) {
            const TerrainCell& cell = list.cells[i];
            if (step[0] == 0)
                picture.FillSpread(cell.rect, v);
            else if (step[0] >= 2 && step[0] <= 6)
                picture.FillPattern(cell.rect, cell.density, v);
            else
                picture.FillPattern(cell.rect, 100, v);
        }
    }
}

void EgpwsMap::DrawMask()
{
    const int start = BaseDisplay::Scale(2000, m_scale);
    const int divisor = LimitInt(1, BaseDisplay::Scale(50, m_scale), 2000);
    const int minimum = BaseDisplay::Scale(m_arc ? 110 : 70, m_scale);
    const int left = BaseDisplay::Scale(m_arc ? 40 : 100, m_scale);
    const int right = BaseDisplay::Scale(m_arc ? 760 : 700, m_scale);
    const int width = BaseDisplay::Scale(800, m_scale);
    m_curtain = LimitInt(minimum, m_curtain - m_curtain / divisor, start);
    const RECT l{left, m_y0 - m_curtain, m_x0, m_y0};
    const RECT r{m_x0, m_y0 - m_curtain, right, m_y0};
    m_canvas->DrawTriangleInRectThin(&l, 0, Black);
    m_canvas->DrawTriangleInRectThin(&r, 1, Black);
    const RECT below{0, m_y0, width, m_y0 + BaseDisplay::Scale(m_arc ? 100 : 800, m_scale)};
    const RECT above{0, 0, width, m_mapArea.top};
    const RECT leftSide{0, m_mapArea.top, left, m_y0};
    const RECT rightSide{right, m_mapArea.top, width, m_y0};
    for (const RECT* b : {&below, &above, &leftSide, &rightSide})
        m_canvas->FillRect(b, Black);
    if (m_arc) {
        const int rr = m_radius + 50;
        const RECT square{m_x0 - rr, m_y0 - rr, m_x0 + rr, m_y0 + rr};
        const int d = static_cast<int>(rr * 0.7071067811865476);
        const POINT e1{std::max(0, m_x0 + d), m_y0 - d};
        const POINT e2{std::max(0, m_x0 - d), m_y0 - d};
        m_canvas->DrawArc(&square, &e1, &e2, 1, Black);
    }
    m_visible[0] = left;
    m_visible[1] = m_mapArea.top;
    m_visible[2] = right;
    m_visible[3] = m_y0;
}

void EgpwsMap::DrawLegends()
{
    const int clock = m_sim != nullptr ? m_sim->Get(UniversalTime) : 0;
    const bool blink = m_sim != nullptr && m_sim->Get(BlinkPhase30) != 0;
    DisplayTextRecord t;
    t.x = BaseDisplay::Scale(700, m_scale);
    t.y = BaseDisplay::Scale(600, m_scale);
    t.text = "TERR";
    t.background = Black;
    t.colour = LightBlue;
    t.flags = DRF_FONT213;
    m_canvas->DrawTextRecord(&t);
    // Each alert flashes for its first ten seconds, then stays steady.
    auto follow = [clock](bool present, bool& flash, int& second) {
        if (!present) {
            second = clock;
            flash = true;
        } else if (clock - second > 9) {
            flash = false;
        }
    };
    follow(m_state->warning != 0, m_warningFlash, m_warningSecond);
    follow(m_state->caution != 0, m_cautionFlash, m_cautionSecond);
    t.y = BaseDisplay::Scale(630, m_scale);
    if (m_alertActive) {
        const bool flashing = (m_state->warning != 0 && m_warningFlash) || (m_state->caution != 0 && m_cautionFlash);
        if (!(blink && flashing)) {
            t.text = "AHEAD";
            t.colour = m_state->warning != 0 ? Red : Amber;
            m_canvas->DrawTextRecord(&t);
        }
    }
    if (m_state->test != 0) {
        t.text = "TEST ";
        t.colour = Amber;
        m_canvas->DrawTextRecord(&t);
    }
}

void EgpwsMap::DrawTestPattern()
{
    const int step = BaseDisplay::Scale(m_arc ? 30 : 50, m_scale);
    const int rowStep = BaseDisplay::Scale(m_arc ? 100 : 95, m_scale);
    const int tile = BaseDisplay::Scale(200, m_scale);
    const int tiles = m_arc ? 8 : 4;
    static constexpr int kRows[3][3] = {{5, 0, 6}, {7, 1, 8}, {4, 2, 3}};
    const int rows = m_arc ? 6 : 3;
    for (int k = 0; k < rows; ++k) {
        const int* pictures = kRows[k % 3];
        const int top = m_visible[1] + rowStep * k;
        const int bottom = std::min(top + tile, m_visible[3]);
        int x = m_visible[0];
        for (int block = 0; block < 3; ++block) {
            const int first = block == 0 ? tile : step;
            for (int i = 0; i < tiles; ++i) {
                int width = i == 0 ? first : step;
                if (block == 2)
                    width = std::min(width, m_visible[2] - x);
                m_pictures[pictures[block]].Blit(RECT{x, top, x + width, bottom});
                x += step;
            }
        }
    }
}

void EgpwsMap::Step(const TerrainMapRecord& map, const TerrainStateRecord& state)
{
    if (m_disabled || m_canvas == nullptr || map.map == nullptr)
        return;
    m_map = &map;
    m_state = &state;
    m_arc = map.arc != 0;
    const int clock = m_sim != nullptr ? m_sim->Get(UniversalTime) : 0;
    if (m_lastClock < clock - 1) {
        m_stamp = 0;
        m_lastRange = 0;
        m_warningSecond = m_cautionSecond = clock;
    }
    m_lastClock = clock;
    m_alertActive = state.warning != 0 || state.caution != 0;
    SetReference(state.referenceElevation);
    const int half = BaseDisplay::Scale(m_arc ? 30 : 10, m_scale);
    m_alert60 = m_alert30 = RECT{m_x0 - half, m_y0, m_x0 + half, m_y0};
    const int w = BaseDisplay::Scale(m_arc ? 390 : 319, m_scale);
    const int h = BaseDisplay::Scale(m_arc ? 600 : 300, m_scale);
    m_mapArea = RECT{m_x0 - w, m_y0 - h, m_x0 + w, m_y0};
    if (state.test == 0) {
        m_pixelsPerMetre = m_radius / (map.range * kMetresPerNauticalMileReciprocal + 0.1);
        m_alert60.top -= static_cast<int>(state.groundSpeed * 60 * m_pixelsPerMetre);
        m_alert30.top -= static_cast<int>(state.groundSpeed * 30 * m_pixelsPerMetre);
        m_smallRange = map.range == 5 || map.range == 10 || map.range == 20 || map.range == 40;
        SetBands(state.altitude, state.lowerBand != 0);
        if (m_smallRange) {
            SweepSmallRange();
        } else {
            SweepLargeRange();
            m_stamp = 0;
        }
        Paint();
        m_rangeChanged = map.range != m_lastRange || state.redraw != 0;
        m_lastRange = map.range;
        if (m_rangeChanged)
            m_curtain = BaseDisplay::Scale(2000, m_scale);
        DrawMask();
        DrawLegends();
    } else {
        m_curtain = 0;
        DrawMask();
        DrawTestPattern();
        DrawMask();
        DrawLegends();
    }
}
