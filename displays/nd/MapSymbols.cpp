// The map's database symbols: search, letter passes under the symbol limit, shapes and tuned navaids.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "cockpit/CanvasColours.h"
#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/MapDisplay.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

namespace {
// A fix-information message: present, symbol kind, ident, position and four route waypoint ids.
struct FixInfoRecord {
    // The fields fill 1 + 1 + 10 + 8 + 8 = 28 bytes with no padding, so DrawFixInfo can copy a
    // message slot straight over the struct. Reordering or resizing a field breaks that match.
    uint8_t present;
    uint8_t kind;
    char ident[10];
    float longitude;
    float latitude;
    uint16_t ids[4];
};
static_assert(sizeof(FixInfoRecord) == 28);

// A pilot line message: present, label and the two ends.
struct PilotLineRecord {
    // Flag and label together take 16 bytes, which puts the four floats on a 4-byte boundary and
    // gives 32 bytes in all, without padding.
    uint8_t present;
    char label[15];
    float longitude1;
    float latitude1;
    float longitude2;
    float latitude2;
};
static_assert(sizeof(PilotLineRecord) == 32);

// The order here is the drawing priority: symbols whose ident starts with an earlier character are
// drawn first and so survive when the symbol limit cuts the rest.
constexpr char kPassLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ*!";
// Counts the characters above without the terminating zero, which must not become a pass of its
// own.
constexpr int kPassCount = 28;
} // namespace

// Gives a coarse box around the map reference, the same number of degrees to each side. The
// database searches use it to discard distant entries; callers still project each hit and test it
// with IsInside.
LatLonBox CMapDisplay::SearchWindow() const
{
    LatLonBox box;
    box.north = m_refLatitude + m_searchHalfWidth;
    box.south = m_refLatitude - m_searchHalfWidth;
    box.west = m_refLongitude - m_searchHalfWidth;
    box.east = m_refLongitude + m_searchHalfWidth;
    return box;
}

// Appends one symbol at a projected screen position and returns false when the list is full. The
// label offset is worked out here, so the drawing passes use stored coordinates.
bool CMapDisplay::AddSymbol(const char* ident, int x, int y)
{
    if (m_symbolCount >= kSymbolListSize)
        return false;
    MapSymbolRecord& r = m_symbols[m_symbolCount++];
    r.labelX = x + ScaleUnits(5);
    r.labelY = y + ScaleUnits(8);
    r.symbolX = x;
    r.symbolY = y;
    CopyText(r.ident, ident, sizeof r.ident);
    // The first character of the ident decides in which pass DrawSymbols picks the entry up.
    r.passLetter = r.ident[0];
    r.drawn = 0;
    return true;
}

// Walks the whole airport list, as no latitude bands are used here, and draws what was collected.
// The symbol list is shared by the four database searches, so each clears it first and draws it
// before the next one refills it.
void CMapDisplay::DrawAirports()
{
    const LatLonBox box = SearchWindow();
    ClearSymbols();
    const int n = m_airports.GetNumberOfAirports();
    AirportRecord a;
    // Stopping at a full list means AddSymbol cannot fail inside the loop, which is why its result
    // is ignored.
    for (int i = 0; i < n && m_symbolCount < kSymbolListSize; ++i) {
        if (!m_airports.GetAirportInBox(box, i, a))
            continue;
        POINT p;
        if (Project(a.latitude, a.longitude, &p) && IsInside(p.x, p.y))
            AddSymbol(a.ident, p.x, p.y);
    }
    DrawSymbols(m_symbolCount, kSymbolAirport);
}

void CMapDisplay::DrawWaypoints()
{
    const LatLonBox box = SearchWindow();
    ClearSymbols();
    const int end = m_fixes.GetBandEnd(box.south);
    FixRecord f;
    // Indexes run from the band of the north edge to that of the south edge, end excluded, so only
    // this slice is searched. GetFixInBox still decides on each entry.
    for (int i = m_fixes.GetBandStart(box.north); i < end && m_symbolCount < kSymbolListSize; ++i) {
        if (!m_fixes.GetFixInBox(box, i, f))
            continue;
        POINT p;
        if (Project(f.latitude, f.longitude, &p) && IsInside(p.x, p.y))
            AddSymbol(f.name, p.x, p.y);
    }
    DrawSymbols(m_symbolCount, kSymbolWaypoint);
}

// Navaids of both sorts sit in one table; GetVorInBox passes over entries that are not for this
// layer, and DrawNdbs scans the same bands with its own filter.
void CMapDisplay::DrawVors()
{
    const LatLonBox box = SearchWindow();
    ClearSymbols();
    const int end = m_navaids.GetBandEnd(box.south);
    NavAidRecord v;
    for (int i = m_navaids.GetBandStart(box.north); i < end && m_symbolCount < kSymbolListSize; ++i) {
        if (!m_navaids.GetVorInBox(box, i, v))
            continue;
        POINT p;
        if (Project(v.latitude, v.longitude, &p) && IsInside(p.x, p.y))
            AddSymbol(v.ident, p.x, p.y);
    }
    DrawSymbols(m_symbolCount, kSymbolVor);
}

void CMapDisplay::DrawNdbs()
{
    const LatLonBox box = SearchWindow();
    ClearSymbols();
    const int end = m_navaids.GetBandEnd(box.south);
    NavAidRecord v;
    for (int i = m_navaids.GetBandStart(box.north); i < end && m_symbolCount < kSymbolListSize; ++i) {
        if (!m_navaids.GetNdbInBox(box, i, v))
            continue;
        POINT p;
        if (Project(v.latitude, v.longitude, &p) && IsInside(p.x, p.y))
            AddSymbol(v.ident, p.x, p.y);
    }
    DrawSymbols(m_symbolCount, kSymbolNdb);
}

// Draws the collected list in up to 28 passes, one per first character. With LFPG, EGLL and LFPO
// in the list, pass E draws EGLL and pass L draws LFPG, then LFPO; if the limit is reached after
// two symbols, LFPO is left out.
void CMapDisplay::DrawSymbols(int count, int kind)
{
    if (m_canvas == nullptr)
        return;
    // The count is held between 0 and the number of entries filled, so stale records are never
    // read.
    count = count < 0 ? 0 : (count > m_symbolCount ? m_symbolCount : count);
    m_symbolsDrawn = 0;
    int done = 0;
    // Passes end early once the limit is reached or every entry has been handled. An ident
    // starting with a character outside the pass letters matches no pass and stays undrawn.
    for (int letter = 0; letter < kPassCount && !CountSymbols(m_symbolsDrawn) && done < count; ++letter) {
        for (int i = 0; i < count; ++i) {
            MapSymbolRecord& r = m_symbols[i];
            if (CountSymbols(m_symbolsDrawn))
                break;
            if (r.drawn != 0 || r.passLetter != kPassLetters[letter])
                continue;
            // Marked before the kind is looked at, so an entry is taken once even if its kind
            // draws nothing.
            r.drawn = 1;
            ++done;
            const POINT label{r.labelX, r.labelY};
            if (kind == kSymbolAirport) {
                m_canvas->DrawTextLeft(&label, r.ident, Black, Magenta, BaseDisplay::FontSmall);
                DrawStar(label.x, label.y, Magenta);
                ++m_symbolsDrawn;
            } else if (kind == kSymbolNdb || kind == kSymbolVor || kind == kSymbolWaypoint) {
                DrawSymbol(kind, label, r.symbolX, r.symbolY, r.ident);
            }
        }
    }
}

// Draws label and shape, counts the symbol and returns false once the limit is reached.
// DrawSymbols ignores the result because it asks CountSymbols again before each entry. NDBs and
// waypoints share the triangle.
bool CMapDisplay::DrawSymbol(int kind, const POINT& label, int x, int y, const char* ident)
{
    m_canvas->DrawTextLeft(&label, ident, Black, Magenta, BaseDisplay::FontSmall);
    if (kind == kSymbolVor)
        DrawVorSymbol(x, y, Magenta);
    else
        DrawTriangle(x, y, Magenta);
    return !CountSymbols(++m_symbolsDrawn);
}

void CMapDisplay::DrawStar(int x, int y, COLORREF colour)
{
    const int a = ScaleUnits(10);
    const int b = ScaleUnits(5);
    m_canvas->DrawLine(x - a, y, x + a, y, m_symbolWidthClass, colour);
    m_canvas->DrawLine(x, y - a, x, y + a, m_symbolWidthClass, colour);
    m_canvas->DrawLine(x - b, y - b, x + b, y + b, m_symbolWidthClass, colour);
    m_canvas->DrawLine(x - b, y + b, x + b, y - b, m_symbolWidthClass, colour);
}

void CMapDisplay::DrawTriangle(int x, int y, COLORREF colour)
{
    // With d = 5 at (100, 100), the apex is (100, 95) and the base runs from (95, 105) to (105,
    // 105).
    const int d = ScaleUnits(5);
    m_canvas->DrawLine(x, y - d, x + d, y + d, m_symbolWidthClass, colour);
    m_canvas->DrawLine(x, y - d, x - d, y + d, m_symbolWidthClass, colour);
    m_canvas->DrawLine(x - d, y + d, x + d, y + d, m_symbolWidthClass, colour);
}

void CMapDisplay::DrawVorSymbol(int x, int y, COLORREF colour)
{
    const int a = ScaleUnits(8);
    m_canvas->DrawLine(x, y - a, x, y + a, m_symbolWidthClass, colour);
    m_canvas->DrawLine(x - a, y, x + a, y, m_symbolWidthClass, colour);
    // The radius of 6 units is less than the arms of 8, so the cross sticks out of the circle.
    m_canvas->DrawCircle(x, y, ScaleUnits(6), m_symbolWidthClass, colour);
}

// Marks the navaids tuned on this display's side, looked up by database index. They bypass the
// symbol list and therefore neither use up nor obey the symbol limit.
void CMapDisplay::DrawTunedNavAids()
{
    if (m_sim == nullptr || m_canvas == nullptr)
        return;
    const NdDataRecord& r = NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)]));
    for (const NdNavaidRecord& tuned : r.navaid) {
        NavAidRecord v;
        // Only an index the database holds names a navaid.
        if (tuned.stationIndex < 0 || !m_navaids.GetNavAid(tuned.stationIndex, v))
            continue;
        POINT p;
        if (!Project(v.latitude, v.longitude, &p))
            continue;
        const POINT label{p.x + ScaleUnits(5), p.y + ScaleUnits(8)};
        char ident[6];
        CopyText(ident, v.ident, sizeof ident);
        m_canvas->DrawTextLeft(&label, ident, Black, Cyan, BaseDisplay::FontSmall);
        if (tuned.source == 1)
            DrawVorSymbol(p.x, p.y, Blue);
        else
            DrawTriangle(p.x, p.y, Blue);
    }
}

void CMapDisplay::DrawTraffic(double heading, double rangeMetres)
{
    if (m_canvas == nullptr || m_options.trafficSelected == 0)
        return;
    m_mapHeading = heading;
    m_rangeMetres = rangeMetres;
    TcasOptionsRecord options;
    options.showText = m_options.showText;
    options.displayMode = m_options.displayMode;
    m_intruderItem.SetOptions(options);
    // A filtered display shows everything in the frame after an alert appeared.
    const bool show = m_options.trafficFilter == 0 || m_alertSeen;
    // Cleared only after show has taken last frame's value; the loop below then sets it again for
    // the next frame.
    m_alertSeen = false;
    for (const NdTrafficRecord& t : m_traffic) {
        if (t.present == 0 || (t.kind != 0 && t.kind != 5))
            continue;
        // Noted before projection and filter, so an alert counts even while the traffic itself is
        // hidden or cannot be projected.
        if (t.alertLevel == 1 || t.alertLevel == 2)
            m_alertSeen = true;
        POINT p;
        if (!Project(t.latitude, t.longitude, &p) || !show)
            continue;
        TcasIntruderRecord intruder;
        std::memcpy(intruder.text, t.text, sizeof intruder.text);
        intruder.climbing = t.climbing;
        intruder.descending = t.descending;
        intruder.relativeAltitude = t.relativeAltitude;
        intruder.alertLevel = t.alertLevel;
        m_intruderItem.Draw(p.x, p.y, intruder);
        POINT trend;
        if (m_options.trendLines != 0 && Project(t.trendLatitude, t.trendLongitude, &trend))
            m_intruderItem.DrawLine(p.x, p.y, trend.x, trend.y);
    }
    const int value = m_options.trafficValue;
    // Value 0 wipes the marks and is then marked itself; other values add to those already seen.
    // The sequence 0, 3, 5 leaves 0, 3 and 5 green and the other digits red.
    if (value == 0)
        std::fill(std::begin(m_valueSeen), std::end(m_valueSeen), false);
    // Only the eight digits of the row can be marked.
    if (value >= 0 && value < 8)
        m_valueSeen[value] = true;
    // The marks above are kept up to date even when the row is not drawn.
    if (m_options.trendLines == 0)
        return;
    for (int k = 0; k < 8; ++k) {
        char text[8];
        FormatText(text, sizeof text, " %d ", k);
        m_canvas->DrawTextAt(m_centreX + 105 + 10 * k, m_centreY + 90, text, Black, m_valueSeen[k] ? Green : Red,
                             BaseDisplay::FontLarge, false);
    }
}

void CMapDisplay::DrawExtras()
{
    if (m_canvas == nullptr)
        return;
    DrawFixInfo(0);
    DrawFixInfo(1);
    for (int i = 0; i < 24; ++i)
        DrawPilotLine(i);
}

// Takes 0 or 1 and reads message slot 1 or 2. A point off the map draws nothing at all, not even
// its lines to the route.
void CMapDisplay::DrawFixInfo(int which)
{
    const uint8_t* slot = GetMessageSlot(which + 1);
    if (slot == nullptr)
        return;
    FixInfoRecord f;
    std::memcpy(&f, slot, sizeof f);
    if (f.present == 0)
        return;
    POINT p;
    if (!Project(f.latitude, f.longitude, &p) || !IsInside(p.x, p.y))
        return;
    switch (f.kind) {
    case 1:
    case 20: DrawTriangle(p.x, p.y, Blue); break;
    case 2:
    case 8: DrawStar(p.x, p.y, Blue); break;
    case 3: DrawVorSymbol(p.x, p.y, Blue); break;
    // An unknown kind gets no shape but keeps its ident and lines.
    default: break;
    }
    char ident[11];
    CopyText(ident, f.ident, sizeof f.ident);
    m_canvas->DrawTextLeftXY(p.x + ScaleUnits(5), p.y + ScaleUnits(8), ident, Black, Cyan, BaseDisplay::FontSmall);
    for (uint16_t id : f.ids)
        if (id > 0)
            DrawFixInfoLines(id, p.x, p.y);
}

// Joins the point to every route entry with this id; the search does not stop at the first match,
// so a waypoint listed twice gets two lines.
void CMapDisplay::DrawFixInfoLines(int id, int x, int y)
{
    const int count = GetRouteCount();
    for (int i = 0; i < count; ++i) {
        const NdWaypointRecord* w = RouteEntry(i);
        POINT q;
        if (w == nullptr || w->Id != id || !Project(w->Latitude, w->Longitude, &q))
            continue;
        // The RECT carries two points rather than an area: left and top are the start, right and
        // bottom the end.
        const RECT ends{x, y, q.x, q.y};
        m_canvas->DrawDashedLine(&ends, 1, Blue);
    }
}

void CMapDisplay::DrawPilotLine(int index)
{
    // Slots 1 and 2 carry the fix-information points.
    if (index == 1 || index == 2)
        return;
    const uint8_t* slot = GetMessageSlot(index);
    if (slot == nullptr)
        return;
    PilotLineRecord l;
    std::memcpy(&l, slot, sizeof l);
    POINT a, b;
    // Both ends must project, otherwise neither line, diamond nor label appears.
    if (l.present == 0 || !Project(l.latitude1, l.longitude1, &a) || !Project(l.latitude2, l.longitude2, &b))
        return;
    const RECT ends{a.x, a.y, b.x, b.y};
    m_canvas->DrawDashedLine(&ends, 1, Blue);
    char label[16];
    CopyText(label, l.label, sizeof label);
    // The diamond and the label belong to the first end only.
    m_canvas->DrawDiamond(a.x, a.y, 2, m_diamond, m_diamond, Blue);
    m_canvas->DrawTextLeftXY(a.x + m_diamond, a.y + m_diamond, label, Black, Cyan, BaseDisplay::FontSmall);
}
