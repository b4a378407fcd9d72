#include "navdb/AirwaysManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/InputFile.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "navdb/NavdbText.h"

namespace {

bool g_identsRegistered = false;

const char* const kRegionNames[10] = {"USA", "EUR", "SPA", "AFR", "CAN", "PAC", "EEU", "MES", "LAM", "SAM"};

// Airway names compare without blanks, cut to 14 characters (the short form
// of the two-waypoint search cuts the file's name to 9 first).
constexpr int kKeyLength = 14;
constexpr int kShortKeyLength = 9;

// A name without its blanks (' ' and tab), cut to `cut` characters, zeros
// after, as two words (ordered as numbers, which is all the index needs).
struct AirwayKeyText {
    uint64_t words[2];
    bool operator==(const AirwayKeyText& o) const { return words[0] == o.words[0] && words[1] == o.words[1]; }
    bool operator<(const AirwayKeyText& o) const
    {
        return words[0] != o.words[0] ? words[0] < o.words[0] : words[1] < o.words[1];
    }
};

// The key of at most the first `scan` characters of the name (the searches
// copy the name into a buffer of 128, the file's field into one of 64).
AirwayKeyText AirwayKey(const char* name, int cut, int scan = 127)
{
    char text[16] = {};
    int n = 0;
    for (int i = 0; i < scan && name[i] != '\0' && n < cut; ++i)
        if (name[i] != ' ' && name[i] != '\t')
            text[n++] = name[i];
    AirwayKeyText key;
    std::memcpy(key.words, text, sizeof key.words);
    return key;
}

} // namespace

struct AirwaysManager::Line {
    double latitude;
    double longitude;
    int region; // the code of the region field
    int sequence;
    uint32_t waypoint; // where the file's waypoint field (at most 63 characters) starts in the table's names
    int badBefore;     // lines of the file skipped before this one
    char airway[10];   // the file's airway field, at most 9 characters
    bool high;
};

struct AirwaysManager::Table {
    navdb::FileStamp stamp;
    bool header = false;
    std::vector<Line> lines; // the point lines in file order
    std::vector<char> names; // the lines' waypoint fields, each with its NUL
    int badLines = 0;
    // The places in `lines` of each airway, by its name without blanks cut
    // to 14 characters, and cut to 9: keys in order, each key's places in
    // file order.
    struct Index {
        std::vector<AirwayKeyText> keys;
        std::vector<int> places;
    };
    Index byName;
    Index byShortName;

    const char* Waypoint(const Line& line) const { return names.data() + line.waypoint; }
    std::span<const int> Find(const Index& index, const AirwayKeyText& key) const
    {
        const auto range = std::equal_range(index.keys.begin(), index.keys.end(), key);
        return {index.places.data() + (range.first - index.keys.begin()),
                static_cast<size_t>(range.second - range.first)};
    }
};

namespace {

using IndexEntry = std::pair<AirwayKeyText, int>;

// Orders an index's entries, each key's places in file order (the places are
// distinct, so the pairs' order is total).
bool IndexBefore(const IndexEntry& a, const IndexEntry& b)
{
    return a.first == b.first ? a.second < b.second : a.first < b.first;
}

std::map<std::string, std::unique_ptr<AirwaysManager::Table>>& Tables()
{
    static std::map<std::string, std::unique_ptr<AirwaysManager::Table>> tables;
    return tables;
}

// One line of the file as the searches read it, its waypoint field added to
// the table's names; false for a line they skip. `region` keeps the last
// region field and its code (the lines of an area come together).
bool ParseLine(char* text, AirwaysManager::Line& line, std::vector<char>& names, AirwayKeyText keys[2],
               std::string& region, int& regionCode)
{
    char* f[10];
    if (navdb::SplitOn(text, ',', f, 10) < 10)
        return false;
    double lat = 0, lon = 0;
    int seq = 0;
    if (!navdb::ParseInteger(f[2], seq) || !navdb::ParseNumber(f[4], lat) || !navdb::ParseNumber(f[5], lon) ||
        lat < -90.0 || lat > 90.0 || lon < -180.0 || lon > 180.0)
        return false;
    // The airway field as its 64-character buffer held it.
    keys[0] = AirwayKey(f[1], kKeyLength, 63);
    keys[1] = AirwayKey(f[1], kShortKeyLength, 63);
    CopyText(line.airway, f[1], sizeof line.airway);
    if (region != f[0]) {
        region = f[0];
        regionCode = AirwaysManager::RegionCode(f[0]);
    }
    line.region = regionCode;
    const size_t length = strnlen(f[3], 63);
    line.waypoint = static_cast<uint32_t>(names.size());
    names.insert(names.end(), f[3], f[3] + length);
    names.push_back('\0');
    line.sequence = seq;
    line.latitude = lat;
    line.longitude = lon;
    line.high = f[9][0] == 'h';
    return true;
}

// The point lines of a part of the file, numbered from the part's start
// (names, places and bad lines), until Join puts the parts together.
struct TablePart {
    std::vector<AirwaysManager::Line> lines;
    std::vector<char> names;
    std::vector<IndexEntry> byName, byShortName;
    int badLines = 0;
    std::string region; // the last region field, and its code
    int regionCode = AirwaysManager::kRegionNone;

    void Reserve(size_t bytes)
    {
        // A line of ten fields holds at least 19 characters, its waypoint
        // within them.
        lines.reserve(bytes / 19 + 1);
        names.reserve(bytes + 1);
        byName.reserve(bytes / 19 + 1);
        byShortName.reserve(bytes / 19 + 1);
    }
    void Take(char* text)
    {
        AirwaysManager::Line line;
        std::memset(&line, 0, sizeof line);
        AirwayKeyText keys[2];
        if (!ParseLine(text, line, names, keys, region, regionCode)) {
            ++badLines;
            return;
        }
        line.badBefore = badLines;
        const int place = static_cast<int>(lines.size());
        lines.push_back(line);
        byName.emplace_back(keys[0], place);
        byShortName.emplace_back(keys[1], place);
    }
    void Close()
    {
        std::sort(byName.begin(), byName.end(), IndexBefore);
        std::sort(byShortName.begin(), byShortName.end(), IndexBefore);
    }
};

// The parts, closed, in file order as one table.
void Join(std::vector<TablePart>& parts, AirwaysManager::Table& table)
{
    struct Place {
        size_t line, name;
        int bad;
    };
    std::vector<Place> places(parts.size());
    Place next{0, 0, 0};
    for (size_t k = 0; k < parts.size(); ++k) {
        places[k] = next;
        next.line += parts[k].lines.size();
        next.name += parts[k].names.size();
        next.bad += parts[k].badLines;
    }
    table.lines.resize(next.line);
    table.names.resize(next.name);
    table.badLines = next.bad;
    std::vector<std::vector<IndexEntry>> byName(parts.size()), byShortName(parts.size());
    navdb::RunSideBySide(static_cast<int>(parts.size()), [&](int k) {
        TablePart& part = parts[static_cast<size_t>(k)];
        const Place& place = places[static_cast<size_t>(k)];
        AirwaysManager::Line* out = table.lines.data() + place.line;
        for (const AirwaysManager::Line& line : part.lines) {
            *out = line;
            out->waypoint += static_cast<uint32_t>(place.name);
            out->badBefore += place.bad;
            ++out;
        }
        if (!part.names.empty())
            std::memcpy(table.names.data() + place.name, part.names.data(), part.names.size());
        for (IndexEntry& e : part.byName)
            e.second += static_cast<int>(place.line);
        for (IndexEntry& e : part.byShortName)
            e.second += static_cast<int>(place.line);
        byName[static_cast<size_t>(k)].swap(part.byName);
        byShortName[static_cast<size_t>(k)].swap(part.byShortName);
        part = TablePart();
    });
    const auto fill = [](AirwaysManager::Table::Index& index, const std::vector<IndexEntry>& entries) {
        index.keys.resize(entries.size());
        index.places.resize(entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            index.keys[i] = entries[i].first;
            index.places[i] = entries[i].second;
        }
    };
    fill(table.byName, navdb::MergeRuns(std::move(byName), IndexBefore));
    fill(table.byShortName, navdb::MergeRuns(std::move(byShortName), IndexBefore));
}

// Calls `onLine` for each of the lines (places in file order) and, after each
// run of them, `onOther` with the place of the next line of the file, which
// belongs to another airway (none after the file's last line): the events a
// reading of the whole file gives the searches. Either stops the reading by
// returning false. Returns the place of the line the reading stopped at, or
// -1 when it read to the end.
template <class OnLine, class OnOther>
int ReadLines(std::span<const int> places, int lineCount, OnLine onLine, OnOther onOther)
{
    for (size_t k = 0; k < places.size(); ++k) {
        const int at = places[k];
        if (!onLine(at))
            return at;
        const int next = at + 1;
        const bool runEnds = k + 1 == places.size() ? next < lineCount : places[k + 1] != next;
        if (runEnds && !onOther())
            return next;
    }
    return -1;
}

} // namespace

AirwaysManager::AirwaysManager()
{
    RegisterVersionIdents(g_identsRegistered, "AirwaysManager",
                          {"%Z% AirwaysManager Zelk0303:01 AirwaysManager $Revision: 1.9 $",
                           "%Z% AirwaysManager Zelk0301:02 AirportManager.h $Revision: 1.6 $",
                           "%Z% AirwaysManager Zelk0303:02 CheckingAirways $Revision: 1.2 $"});
    std::memset(m_text, 0, sizeof m_text);
    std::memset(m_path, 0, sizeof m_path);
    std::memset(&m_list, 0, sizeof m_list);
    m_list.region = kRegionNone;
    ClearList();
}

AirwaysManager::~AirwaysManager() = default;

const char* AirwaysManager::RegionName(int code)
{
    if (code < 1 || code > 10)
        return "";
    return kRegionNames[code - 1];
}

int AirwaysManager::RegionCode(const char* text)
{
    int code = kRegionNone;
    if (!text)
        return code;
    // A text of three characters holds a name only by being it (every line
    // of the files has one).
    if (text[0] != '\0' && text[1] != '\0' && text[2] != '\0' && text[3] == '\0') {
        for (int i = 0; i < 10; ++i)
            if (std::memcmp(text, kRegionNames[i], 3) == 0)
                code = i + 1;
        return code;
    }
    for (int i = 0; i < 10; ++i)
        if (std::strstr(text, kRegionNames[i]))
            code = i + 1;
    return code;
}

void AirwaysManager::ClearList()
{
    for (AirwayPoint& p : m_list.points)
        p.sequence = -1;
    m_list.lastIndex = -1;
    m_count = 0;
    m_fullReported = false;
}

bool AirwaysManager::CheckPath(const char* path)
{
    if (const char* problem = navdb::PathLengthProblem(path, kMaxPath)) {
        SetErrorText(problem);
        return false;
    }
    return true;
}

void AirwaysManager::StorePoint(const Table& table, const Line& line)
{
    if (m_count >= AirwayPointList::kPoints) {
        if (!m_fullReported)
            ReportError("AirwaysManager", "Airway has more than 200 points: further points not stored", line.airway);
        m_fullReported = true;
        return;
    }
    AirwayPoint& p = m_list.points[m_count];
    std::memset(&p, 0, sizeof p);
    CopyText(p.name, table.Waypoint(line), sizeof p.name);
    p.sequence = line.sequence;
    p.high = line.high;
    p.latitude = line.latitude;
    p.longitude = line.longitude;
    m_list.lastIndex = m_count;
    ++m_count;
}

void AirwaysManager::FilePath(const char* folder, char* path, int size)
{
    FormatText(path, size, "%s/%s", folder ? folder : "", "Airways.dat");
}

void AirwaysManager::ResetForTests()
{
    Tables().clear();
}

uint64_t AirwaysManager::TableDigestForTests(const char* path)
{
    const Table* known = navdb::KnownTable(Tables(), path);
    if (known == nullptr)
        return 0;
    const Table& t = *known;
    navdb::Digest d;
    d.Add(t.header, t.badLines, t.lines.size());
    for (const Line& l : t.lines)
        d.Add(l.latitude, l.longitude, l.region, l.sequence, l.waypoint, l.badBefore, l.airway, l.high);
    d.AddAll(t.names);
    for (const Table::Index* index : {&t.byName, &t.byShortName}) {
        d.AddAll(index->keys);
        d.AddAll(index->places);
    }
    return d.Value();
}

bool AirwaysManager::ReadDataBase(const char* path)
{
    AirwaysManager reader;
    return reader.CheckPath(path) && reader.Open(path) != nullptr;
}

const AirwaysManager::Table* AirwaysManager::Open(const char* path)
{
    return navdb::ReadOnce(Tables(), path, *this, [](InputFileClass& file, Table& table) {
        constexpr int kLine = 1024;
        std::vector<TablePart> parts;
        navdb::ReadInParts(
            file, kLine, parts, [&table](const char* header) { table.header = header != nullptr; },
            [](TablePart& part, char* line) { part.Take(line); });
        navdb::RunSideBySide(static_cast<int>(parts.size()),
                             [&parts](int k) { parts[static_cast<size_t>(k)].Close(); });
        Join(parts, table);
        navdb::GiveBackFreedMemory();
    });
}

void AirwaysManager::CountBadLines(const Table& table, int stop)
{
    m_badLines =
        stop < 0 || stop >= static_cast<int>(table.lines.size()) ? table.badLines : table.lines[stop].badBefore;
}

// The three searches share their frame: path check, cleared list, the file's
// table, its header line.
#define AIRWAY_SEARCH_FRAME(pathArg)                                                                                   \
    if (!CheckPath(pathArg))                                                                                           \
        return false;                                                                                                  \
    ClearList();                                                                                                       \
    m_found = false;                                                                                                   \
    m_badLines = 0;                                                                                                    \
    m_firstIndex = m_secondIndex = -1;                                                                                 \
    CopyText(m_path, pathArg, sizeof m_path);                                                                          \
    const Table* table = Open(m_path);                                                                                 \
    if (table == nullptr || !table->header)                                                                            \
        return false;                                                                                                  \
    const int lineCount = static_cast<int>(table->lines.size());

bool AirwaysManager::FindAirway(const char* path, const char* airway, int region)
{
    if (!airway)
        airway = "";
    AIRWAY_SEARCH_FRAME(path)
    bool first = true;
    const int stop = ReadLines(
        table->Find(table->byName, AirwayKey(airway, kKeyLength)), lineCount,
        [&](int at) {
            const Line& line = table->lines[at];
            StorePoint(*table, line);
            if (first) {
                CopyText(m_list.airway, line.airway, 10);
                m_list.region = region;
                first = false;
            }
            return true;
        },
        [] { return true; });
    CountBadLines(*table, stop);
    m_found = m_count > 0;
    if (!m_found) {
        char message[1024];
        FormatText(message, sizeof message, "Airways %s in %s was not found in data file", airway, RegionName(region));
        SetErrorText(message);
    }
    return m_found;
}

bool AirwaysManager::FindAirwayWith(const char* path, char* airway, const char* waypoint)
{
    if (!airway || !waypoint)
        return false;
    AIRWAY_SEARCH_FRAME(path)
    m_firstMark = m_secondMark = false;
    char wanted[64];
    CopyText(wanted, airway, sizeof wanted);
    bool marked = false;
    // Block by block: a block that passes the waypoint ends the search; any
    // other is dropped when the next airway's line comes.
    const int stop = ReadLines(
        table->Find(table->byName, AirwayKey(wanted, kKeyLength)), lineCount,
        [&](int at) {
            const Line& line = table->lines[at];
            StorePoint(*table, line);
            if (!marked && navdb::SameIgnoringBlanks(table->Waypoint(line), waypoint)) {
                CopyText(airway, line.airway, 10);
                m_list.region = line.region;
                m_firstIndex = m_list.lastIndex;
                m_firstMark = true;
                marked = true;
            }
            return true;
        },
        [&] {
            if (marked)
                return false;
            ClearList();
            return true;
        });
    CountBadLines(*table, stop);
    m_found = marked;
    if (!m_found) {
        ClearList();
        char message[1024];
        FormatText(message, sizeof message, "Airways %s with %s was not found in data file", wanted, waypoint);
        SetErrorText(message);
    }
    return m_found;
}

bool AirwaysManager::FindAirwayWithAnd(const char* path, const char* airway, const char* first, const char* second)
{
    if (!airway || !first || !second)
        return false;
    AIRWAY_SEARCH_FRAME(path)
    bool inBlock = false;
    int blockStart = 0;
    const int stop = ReadLines(
        table->Find(table->byShortName, AirwayKey(airway, kKeyLength)), lineCount,
        [&](int at) {
            const Line& line = table->lines[at];
            if (!inBlock) {
                inBlock = true;
                blockStart = m_count;
                m_firstMark = m_secondMark = false;
            }
            StorePoint(*table, line);
            if (navdb::SameIgnoringBlanks(table->Waypoint(line), first)) {
                CopyText(m_list.airway, line.airway, 10);
                m_list.region = line.region;
                m_firstIndex = m_list.lastIndex;
                m_firstMark = true;
            }
            if (navdb::SameIgnoringBlanks(table->Waypoint(line), second)) {
                m_secondIndex = m_list.lastIndex;
                m_secondMark = true;
            }
            if (m_firstMark && m_secondMark) {
                m_found = true;
                return false;
            }
            return true;
        },
        [&] {
            if (!m_firstMark && !m_secondMark) {
                // Nothing of interest in that block: drop its points.
                m_count = blockStart;
                m_list.lastIndex = blockStart - 1;
                for (int i = blockStart; i < AirwayPointList::kPoints; ++i)
                    m_list.points[i].sequence = -1;
            }
            inBlock = false;
            return true;
        });
    CountBadLines(*table, stop);
    if (!m_found) {
        char message[1024];
        FormatText(message, sizeof message, "Airways %s with %s and %s was not found in data file", airway, first,
                   second);
        SetErrorText(message);
    }
    return m_found;
}

#undef AIRWAY_SEARCH_FRAME

const char* AirwaysManager::GetAirwayName()
{
    CopyText(m_text, m_list.airway, sizeof m_text);
    return m_text;
}

int AirwaysManager::ExtractSegment(AirwayPointList& list, bool includeFirst) const
{
    const int s = includeFirst ? 0 : 1;
    const int first = m_firstIndex, second = m_secondIndex;
    if (first < 0 || second < 0 || first >= AirwayPointList::kPoints || second >= AirwayPointList::kPoints)
        return 0;
    int n = 0;
    if (first < second) {
        for (int i = first + s; i <= second; ++i)
            list.points[n++] = m_list.points[i];
    } else {
        for (int i = first - s; i >= second; --i)
            list.points[n++] = m_list.points[i];
    }
    return n;
}

bool AirwaysManager::FindPointInList(const char* name) const
{
    if (!name)
        return false;
    for (int i = 0; i <= m_list.lastIndex && i < AirwayPointList::kPoints; ++i)
        if (navdb::SameIgnoringBlanks(m_list.points[i].name, name))
            return true;
    return false;
}
