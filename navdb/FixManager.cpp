#include "navdb/FixManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "foundation/InputFile.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "navdb/NavdbText.h"

namespace {

FixRecord g_table[CFixManager::kTableSize];
int g_count = 0;
int g_bounds[8] = {0, 0, 0, 0, 0, 0, 0, 0}; // first boundary, then 50, 30, 10, 0, -10, -30, -50
bool g_loaded = false;
bool g_identsRegistered = false;

constexpr double kThresholds[7] = {50.0, 30.0, 10.0, 0.0, -10.0, -30.0, -50.0};

// Exact name look-ups answer from a table of (name, index) keys sorted by
// name, equal names in table order (the order the scan gives), built once
// per read. A name of at most nine characters packs into two integers, so
// sorting and searching compare integers rather than texts.
struct NameKey {
    uint64_t high; // characters 1 to 8, the first in the top byte
    uint64_t low;  // character 9 above the table index

    bool operator<(const NameKey& other) const { return high != other.high ? high < other.high : low < other.low; }
};
std::vector<NameKey> g_byName;

constexpr int kLongestName = static_cast<int>(sizeof(FixRecord::name)) - 1;

// Characters after the end of the name stay zero.
NameKey PackName(const char* name, int index)
{
    NameKey key{0, static_cast<uint32_t>(index)};
    for (int k = 0; k < kLongestName && name[k]; ++k) {
        const uint64_t c = static_cast<unsigned char>(name[k]);
        if (k < 8)
            key.high |= c << (8 * (7 - k));
        else
            key.low |= c << 32;
    }
    return key;
}

bool SameName(const NameKey& a, const NameKey& b)
{
    return a.high == b.high && (a.low >> 32) == (b.low >> 32);
}

void BuildNameIndex()
{
    g_byName.clear();
    g_byName.reserve(static_cast<size_t>(g_count));
    for (int i = 0; i < g_count; ++i)
        g_byName.push_back(PackName(g_table[i].name, i));
    navdb::SortSideBySide(g_byName, std::less<NameKey>());
}

// The lines of a part of the fix file; their order and the table's room are
// checked in file order.
struct FixPart : navdb::RecordPart<FixRecord> {
    void Take(char* line)
    {
        Entry e{};
        e.line = lines++;
        char* f[4];
        const int n = navdb::SplitOn(line, '|', f, 4);
        double lat = 0, lon = 0;
        size_t nameLength = 0;
        if (n < 3)
            e.why = "Fix line with fewer than three fields: line skipped";
        else {
            navdb::StripBlanks(f[0]);
            nameLength = std::strlen(f[0]);
            if (nameLength == 0 || nameLength > 9)
                e.why = "Fix name empty or longer than 9 characters: line skipped";
            else if (!navdb::ParseNumber(f[1], lat) || !navdb::ParseNumber(f[2], lon) || lat < -90.0 || lat > 90.0 ||
                     lon < -180.0 || lon > 180.0)
                e.why = "Fix line with a bad latitude or longitude: line skipped";
        }
        if (!e.why) {
            std::memset(&e.record, 0, sizeof e.record);
            std::memcpy(e.record.name, f[0], nameLength);
            e.record.latitude = lat;
            e.record.longitude = lon;
        }
        entries.push_back(e);
    }
};

} // namespace

CFixManager::CFixManager()
{
    RegisterVersionIdents(g_identsRegistered, "FixManager",
                          {"%Z% FixManager Zelk0301:01 AirportManager $Revision: 1.12 $",
                           "%Z% FixManager Zelk0301:02 AirportManager.h $Revision: 1.6 $",
                           "%Z% FixManager Zelk0302:01 ReadFixData $Revision: 1.3 $"});
    std::fill(std::begin(m_matches), std::end(m_matches), -1);
}

CFixManager::~CFixManager() = default;

void CFixManager::ResetForTests()
{
    std::memset(g_table, 0, sizeof g_table);
    g_count = 0;
    std::fill(std::begin(g_bounds), std::end(g_bounds), 0);
    g_loaded = false;
    g_byName.clear();
}

int CFixManager::GetFixCount() const
{
    return g_count;
}

bool CFixManager::ReadFixDataBase(const char* path)
{
    if (g_loaded)
        return true;
    InputFileClass file(path ? path : "");
    if (!file.IsValid() || !path || !*path) {
        SetErrorText(file);
        return false;
    }
    std::vector<FixPart> parts;
    navdb::ReadInParts(
        file, kLineSize, parts, [](const char*) {}, [](FixPart& part, char* line) { part.Take(line); });
    g_count = 0;
    m_rejected = 0;
    m_tableFull = false;
    // In file order: the lines the parts refused, the order checked against
    // the last fix kept, the table filled.
    double lastLatitude = 1000.0;
    navdb::TakeInFileOrder(parts, [&](const FixPart&, const FixPart::Entry& e, int lineNumber) {
        const char* why = e.why;
        if (!why && e.record.latitude > lastLatitude)
            // The band look-ups rely on the north-to-south order.
            why = "Fix out of north-to-south order: line skipped";
        if (why) {
            ++m_rejected;
            navdb::ReportSkippedLine(*this, "CFixManager::ReadFixDataBase", why, lineNumber, path);
            return;
        }
        if (g_count >= kTableSize) {
            if (!m_tableFull)
                ReportError("CFixManager::ReadFixDataBase", "Fix table full: further fixes not loaded", path);
            m_tableFull = true;
            return;
        }
        g_table[g_count++] = e.record;
        lastLatitude = e.record.latitude;
    });
    BuildNameIndex();
    navdb::GiveBackFreedMemory();
    g_loaded = g_count > 0;
    // The last fix north of each threshold (a band keeps its bound when none
    // is): the table runs north to south, so those fixes come first.
    for (int t = 0; t < 7; ++t) {
        const FixRecord* north = std::partition_point(g_table, g_table + g_count,
                                                      [t](const FixRecord& r) { return r.latitude > kThresholds[t]; });
        if (north != g_table)
            g_bounds[t + 1] = static_cast<int>(north - g_table) - 1;
    }
    return true;
}

bool CFixManager::GetFix(int index, FixRecord& record)
{
    if (!g_loaded || index < 0 || index >= kTableSize)
        return false;
    record = g_table[index];
    return true;
}

bool CFixManager::FindFixesExact(const char* name, int out[], int max)
{
    if (!g_loaded)
        return false;
    if (out)
        for (int i = 0; i < max; ++i)
            out[i] = -1;
    if (!name || std::strlen(name) > static_cast<size_t>(kLongestName))
        return false; // longer than any stored name
    const NameKey wanted = PackName(name, 0);
    auto it = std::lower_bound(g_byName.begin(), g_byName.end(), wanted);
    if (it == g_byName.end() || !SameName(*it, wanted))
        return false;
    if (out)
        for (int stored = 0; stored < max && it != g_byName.end() && SameName(*it, wanted); ++stored, ++it)
            out[stored] = static_cast<int>(it->low & 0xffffffffu);
    return true;
}

bool CFixManager::FindFixes(const char* text)
{
    if (!g_loaded || !text)
        return false;
    m_matchCount = 0;
    std::fill(std::begin(m_matches), std::end(m_matches), -1);
    bool found = false;
    for (int i = 0; i < g_count; ++i) {
        if (!std::strstr(g_table[i].name, text))
            continue;
        found = true;
        m_currentIndex = i;
        if (m_matchCount < kMatches)
            m_matches[m_matchCount++] = i;
    }
    return found;
}

int CFixManager::GetBandStart(double x)
{
    if (!g_loaded || x > 50.0)
        return 0;
    for (int t = 1; t < 7; ++t)
        if (x > kThresholds[t])
            return g_bounds[t];
    return g_bounds[7];
}

int CFixManager::GetBandEnd(double x)
{
    if (!g_loaded)
        return 0;
    // The boundaries name the last fix of a band; callers scan up to the end
    // without including it, so the end lies one past that fix.
    for (int t = 0; t < 7; ++t)
        if (x > kThresholds[t])
            return std::min(g_bounds[t + 1] + 1, g_count);
    return g_count;
}

bool CFixManager::GetFixInBox(const LatLonBox& box, int index, FixRecord& record)
{
    if (!g_loaded || index < 0 || index >= kTableSize)
        return false;
    const FixRecord& e = g_table[index];
    if (!(e.latitude > box.south && e.latitude < box.north && e.longitude > box.west && e.longitude < box.east))
        return false;
    record = e;
    return true;
}
