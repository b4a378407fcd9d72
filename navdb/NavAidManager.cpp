#include "navdb/NavAidManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/InputFile.h"
#include "foundation/TextFunctions.h"
#include "navdb/NavdbText.h"

struct CNavAidManager::FileRecord {
    char ident[5];
    double latitude;
    double longitude;
    double frequency;
    char name[27];
    int type;
};

namespace {

NavAidRecord g_list[CNavAidManager::kListSize];
int g_lastIndex = 0;
int g_bounds[8] = {0, 0, 0, 0, 0, 0, 0, 0}; // first boundary, then 50, 30, 10, 0, -10, -30, -50
bool g_loaded = false;
// True when every listed latitude is at or south of the one before it (no
// NaN): a box search may then skip the slots north of the box and stop at
// the first one south of it.
bool g_sortedByLatitude = false;
char g_airac[50] = "";
bool g_airacSet = false;

// Ident look-ups answer from the list's indices sorted by the four ident
// bytes that the comparison looks at, equal idents in list order (north to
// south, the order the scan gives). Rebuilt whenever the list changes; until
// then it describes the list before any load, whose one slot is all zero.
struct IdentSlot {
    uint32_t key;
    int32_t index;
};
IdentSlot g_byIdent[CNavAidManager::kListSize];
int g_byIdentCount = 1;

uint32_t IdentKey(const char* fourBytes)
{
    uint32_t key = 0;
    std::memcpy(&key, fourBytes, sizeof key);
    return key;
}

// Covers every slot the look-ups consider, the last one included.
void BuildIdentIndex()
{
    g_byIdentCount = g_lastIndex + 1;
    for (int i = 0; i < g_byIdentCount; ++i)
        g_byIdent[i] = IdentSlot{IdentKey(g_list[i].ident), i};
    std::sort(g_byIdent, g_byIdent + g_byIdentCount, [](const IdentSlot& a, const IdentSlot& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
}

constexpr int kRanges[12] = {100, 98, 97, 87, 120, 135, 134, 110, 94, 105, 115, 93};
constexpr double kThresholds[7] = {50.0, 30.0, 10.0, 0.0, -10.0, -30.0, -50.0};

// The cycle an AIRAC comment line names, between its colon and the blank
// before its bracket; false for any other line.
bool AiracOf(const char* line, char (&airac)[50])
{
    if (!std::strstr(line, ";AIRAC"))
        return false;
    const char* colon = std::strchr(line, ':');
    const char* paren = std::strchr(line, '(');
    if (!colon || !paren || paren <= colon)
        return false;
    const char* start = colon + 1;
    const char* end = paren - 1; // the blank before the bracket is not part of it
    int n = static_cast<int>(end - start);
    if (n < 0)
        n = 0;
    if (n > 49)
        n = 49;
    std::memset(airac, 0, sizeof airac);
    std::memcpy(airac, start, static_cast<size_t>(n));
    return true;
}

} // namespace

CNavAidManager::CNavAidManager() = default;

CNavAidManager::~CNavAidManager() = default;

void CNavAidManager::ResetForTests()
{
    std::memset(g_list, 0, sizeof g_list);
    g_lastIndex = 0;
    std::fill(std::begin(g_bounds), std::end(g_bounds), 0);
    g_loaded = false;
    g_sortedByLatitude = false;
    std::memset(g_airac, 0, sizeof g_airac);
    g_airacSet = false;
    BuildIdentIndex();
}

namespace {

// The lines of a part of a navaid file, and the first AIRAC cycle its
// comments name; the table's room is checked in file order.
struct NavAidPart : navdb::RecordPart<CNavAidManager::FileRecord> {
    bool airacFound = false;
    char airac[50] = {};

    void Take(char* line, int type)
    {
        const int at = lines++;
        if (line[0] == ';') {
            if (!airacFound)
                airacFound = AiracOf(line, airac);
            return;
        }
        if (navdb::TrimmedLength(line) == 0)
            return;
        Entry e{};
        e.line = at;
        // The name follows the first ';'; the fields stand before it.
        char name[27] = {};
        if (char* semi = std::strchr(line, ';')) {
            CopyText(name, semi + 1, 26);
            TrimTrailingSpaces(name);
            *semi = '\0';
        }
        // A minus sign may follow a number directly: split it off.
        char work2[512];
        int w = 0;
        for (int i = 0; line[i] && w < 255; ++i) {
            if (line[i] == '-' && i > 0 && line[i - 1] != ' ' && line[i - 1] != '|' && w < 254)
                work2[w++] = ' ';
            work2[w++] = line[i];
        }
        work2[w] = '\0';
        char* f[4];
        const int n = navdb::SplitCollapsed(work2, " |\t", f, 4);
        double lat = 0, lon = 0, freq = 0;
        if (n < 4)
            e.why = "Navaid line with fewer than four fields: line skipped";
        else if (std::strlen(f[0]) > 4)
            e.why = "Navaid ident longer than 4 characters: line skipped";
        else if (!navdb::ParseNumber(f[1], lat) || !navdb::ParseNumber(f[2], lon) || !navdb::ParseNumber(f[3], freq) ||
                 lat < -90.0 || lat > 90.0 || lon < -180.0 || lon > 180.0 || freq < 0.0 || freq > 2.0e7)
            e.why = "Navaid line with a bad number: line skipped";
        if (!e.why) {
            CNavAidManager::FileRecord& r = e.record;
            std::memset(&r, 0, sizeof r);
            CopyText(r.ident, f[0], sizeof r.ident);
            r.latitude = lat;
            r.longitude = lon;
            r.frequency = freq;
            CopyText(r.name, name, sizeof r.name);
            r.type = type;
        }
        entries.push_back(e);
    }
};

} // namespace

bool CNavAidManager::ReadFile(const char* path, int type, FileRecord* work, int& count)
{
    InputFileClass file(path);
    if (!file.IsValid()) {
        SetErrorText(file);
        return false;
    }
    std::vector<NavAidPart> parts;
    navdb::ReadInParts(
        file, kLineSize, parts, [](const char*) {}, [type](NavAidPart& part, char* line) { part.Take(line, type); });
    bool fullReported = false;
    // The first cycle named wins, whatever the records around it.
    for (const NavAidPart& part : parts)
        if (part.airacFound && !g_airacSet) {
            std::memcpy(g_airac, part.airac, sizeof g_airac);
            g_airacSet = true;
        }
    navdb::TakeInFileOrder(parts, [&](const NavAidPart&, const NavAidPart::Entry& e, int lineNumber) {
        if (e.why) {
            ++m_rejected;
            navdb::ReportSkippedLine(*this, "CNavAidManager::ReadDataBase", e.why, lineNumber, path);
            return;
        }
        if (count >= kListSize) {
            if (!fullReported)
                ReportError("CNavAidManager::ReadDataBase", "Navaid table full: further navaids not loaded", path);
            fullReported = true;
            return;
        }
        work[count++] = e.record;
    });
    return true;
}

bool CNavAidManager::ReadDataBase(const char* folder)
{
    if (g_loaded)
        return true;
    if (!folder)
        folder = "";
    // Every attempt starts from an empty work table, so a retry after a
    // failed NDB file does not hold the VOR records twice.
    std::vector<FileRecord> work(kListSize);
    int count = 0;
    m_rejected = 0;
    char path[1100];
    FormatText(path, sizeof path, "%s\\pssvor.dat", folder);
    if (!ReadFile(path, kVor, work.data(), count)) {
        ReportError("CNavAidManager::ReadDataBase", "Unable to read VOR file", path);
        return false;
    }
    FormatText(path, sizeof path, "%s\\pssndb.dat", folder);
    if (!ReadFile(path, kNdb, work.data(), count)) {
        ReportError("CNavAidManager::ReadDataBase", "Unable to read NDB file", path);
        return false;
    }
    // Highest latitude first; equal latitudes keep their reading order.
    std::vector<int> order(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        order[static_cast<size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return work[a].latitude > work[b].latitude; });
    std::memset(g_list, 0, sizeof g_list);
    m_written = 0;
    m_rotation = 0;
    for (int i : order) {
        const FileRecord& r = work[static_cast<size_t>(i)];
        NavAidRecord& e = g_list[m_written];
        CopyText(e.name, r.name, sizeof e.name);
        CopyText(e.ident, r.ident, sizeof e.ident);
        e.type = r.type;
        e.latitude = r.latitude;
        e.longitude = r.longitude;
        e.frequency = static_cast<int>(r.frequency * 100.0);
        e.range = kRanges[m_rotation];
        e.index = m_written;
        g_lastIndex = m_written;
        ++m_written;
        m_rotation = (m_rotation + 1) % 12;
    }
    for (int t = 0; t < 7; ++t)
        for (int i = 0; i < m_written; ++i)
            if (g_list[i].latitude > kThresholds[t])
                g_bounds[t + 1] = i;
    BuildIdentIndex();
    navdb::GiveBackFreedMemory();
    g_sortedByLatitude = true;
    for (int i = 0; i < g_lastIndex; ++i)
        if (!(g_list[i].latitude >= g_list[i + 1].latitude))
            g_sortedByLatitude = false;
    g_loaded = true;
    return true;
}

bool CNavAidManager::GetNavAid(int index, NavAidRecord& record)
{
    if (index < 0 || index > g_lastIndex)
        return false;
    record = g_list[index];
    record.range = std::clamp(record.range, 60, 500);
    record.index = index;
    return true;
}

int CNavAidManager::GetLastIndex()
{
    return g_lastIndex;
}

bool CNavAidManager::FindNavAids(const char* ident, int out[], int max)
{
    if (out)
        for (int i = 0; i < max; ++i)
            out[i] = -1;
    if (!ident || std::strlen(ident) > 5)
        return false;
    // Only the first four bytes count, so an ident of up to three characters
    // must be followed by a zero byte and a fifth character is ignored.
    char work[5] = {0, 0, 0, 0, 0};
    std::memcpy(work, ident, std::strlen(ident));
    const uint32_t key = IdentKey(work);
    const IdentSlot* end = g_byIdent + g_byIdentCount;
    const IdentSlot* it = std::lower_bound(static_cast<const IdentSlot*>(g_byIdent), end, key,
                                           [](const IdentSlot& s, uint32_t wanted) { return s.key < wanted; });
    if (it == end || it->key != key)
        return false;
    if (out)
        for (int stored = 0; stored < max && it != end && it->key == key; ++stored, ++it)
            out[stored] = it->index;
    return true;
}

bool CNavAidManager::NavAidExists(const char* ident)
{
    return FindNavAids(ident, nullptr, 0);
}

int CNavAidManager::GetBandStart(double x)
{
    if (x > 50.0)
        return 0;
    for (int t = 1; t < 7; ++t)
        if (x > kThresholds[t])
            return g_bounds[t];
    return g_bounds[7];
}

int CNavAidManager::GetBandEnd(double x)
{
    for (int t = 0; t < 7; ++t)
        if (x > kThresholds[t])
            return g_bounds[t + 1];
    return g_lastIndex;
}

bool CNavAidManager::GetInBox(const LatLonBox& box, int index, int type, NavAidRecord& record)
{
    if (index < 0 || index > g_lastIndex)
        return false;
    const NavAidRecord& e = g_list[index];
    if (e.type != type)
        return false;
    if (!(e.latitude > box.south && e.latitude < box.north && e.longitude > box.west && e.longitude < box.east))
        return false;
    return GetNavAid(index, record);
}

int CNavAidManager::FirstInBox(const LatLonBox& box, int type, int from, int to)
{
    from = std::max(from, 0);
    to = std::min(to, g_lastIndex);
    if (from > to)
        return -1;
    const NavAidRecord* first = g_list + from;
    const NavAidRecord* end = g_list + to + 1;
    if (g_sortedByLatitude)
        first = std::partition_point(first, end, [&](const NavAidRecord& e) { return e.latitude >= box.north; });
    for (const NavAidRecord* e = first; e != end; ++e) {
        if (g_sortedByLatitude && e->latitude <= box.south)
            break;
        if (e->type == type && e->latitude > box.south && e->latitude < box.north && e->longitude > box.west &&
            e->longitude < box.east)
            return static_cast<int>(e - g_list);
    }
    return -1;
}

int CNavAidManager::FirstVorInBox(const LatLonBox& box, int from, int to)
{
    return FirstInBox(box, kVor, from, to);
}

int CNavAidManager::FirstNdbInBox(const LatLonBox& box, int from, int to)
{
    return FirstInBox(box, kNdb, from, to);
}

bool CNavAidManager::GetVorInBox(const LatLonBox& box, int index, NavAidRecord& record)
{
    return GetInBox(box, index, kVor, record);
}

bool CNavAidManager::GetNdbInBox(const LatLonBox& box, int index, NavAidRecord& record)
{
    return GetInBox(box, index, kNdb, record);
}

const char* CNavAidManager::GetAiracCycle()
{
    return g_airacSet ? g_airac : "0010";
}
