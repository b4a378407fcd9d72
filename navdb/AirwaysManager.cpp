#include "navdb/AirwaysManager.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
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

std::string AirwayKey(const char* name, int cut)
{
    char work[128];
    CopyText(work, name, sizeof work);
    navdb::StripBlanks(work);
    work[cut] = '\0';
    return work;
}

const std::vector<int> kNoLines;

} // namespace

struct AirwaysManager::Line {
    char airway[10]; // the file's airway field, at most 9 characters
    int region;      // the code of the region field
    int sequence;
    char waypoint[64];
    double latitude;
    double longitude;
    bool high;
    int badBefore; // lines of the file skipped before this one
};

struct AirwaysManager::Table {
    navdb::FileStamp stamp;
    bool header = false;
    std::vector<Line> lines; // the point lines in file order
    int badLines = 0;
    // The places in `lines` of each airway, by its name without blanks cut
    // to 14 characters, and cut to 9.
    std::unordered_map<std::string, std::vector<int>> byName;
    std::unordered_map<std::string, std::vector<int>> byShortName;

    const std::vector<int>& Find(const std::unordered_map<std::string, std::vector<int>>& index,
                                 const std::string& key) const
    {
        const auto it = index.find(key);
        return it == index.end() ? kNoLines : it->second;
    }
};

namespace {

std::map<std::string, std::unique_ptr<AirwaysManager::Table>>& Tables()
{
    static std::map<std::string, std::unique_ptr<AirwaysManager::Table>> tables;
    return tables;
}

// One line of the file as the searches read it; false for a line they skip.
bool ParseLine(char* text, AirwaysManager::Line& line, std::string& airway)
{
    char* f[10];
    if (navdb::SplitCollapsed(text, ",", f, 10) < 10)
        return false;
    double lat = 0, lon = 0;
    int seq = 0;
    if (!navdb::ParseInteger(f[2], seq) || !navdb::ParseNumber(f[4], lat) || !navdb::ParseNumber(f[5], lon) ||
        lat < -90.0 || lat > 90.0 || lon < -180.0 || lon > 180.0)
        return false;
    char field[64];
    CopyText(field, f[1], sizeof field);
    airway = field;
    CopyText(line.airway, field, sizeof line.airway);
    line.region = AirwaysManager::RegionCode(f[0]);
    CopyText(line.waypoint, f[3], sizeof line.waypoint);
    line.sequence = seq;
    line.latitude = lat;
    line.longitude = lon;
    line.high = f[9][0] == 'h';
    return true;
}

// Calls `onLine` for each of the lines (places in file order) and, after each
// run of them, `onOther` with the place of the next line of the file, which
// belongs to another airway (none after the file's last line): the events a
// reading of the whole file gives the searches. Either stops the reading by
// returning false. Returns the place of the line the reading stopped at, or
// -1 when it read to the end.
template <class OnLine, class OnOther>
int ReadLines(const std::vector<int>& places, int lineCount, OnLine onLine, OnOther onOther)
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

void AirwaysManager::StorePoint(const Line& line)
{
    if (m_count >= AirwayPointList::kPoints) {
        if (!m_fullReported)
            ReportError("AirwaysManager", "Airway has more than 200 points: further points not stored", line.airway);
        m_fullReported = true;
        return;
    }
    AirwayPoint& p = m_list.points[m_count];
    std::memset(&p, 0, sizeof p);
    CopyText(p.name, line.waypoint, sizeof p.name);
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

bool AirwaysManager::ReadDataBase(const char* path)
{
    AirwaysManager reader;
    return reader.CheckPath(path) && reader.Open(path) != nullptr;
}

const AirwaysManager::Table* AirwaysManager::Open(const char* path)
{
    return navdb::ReadOnce(Tables(), path, *this, [](InputFileClass& file, Table& table) {
        navdb::LineReader reader(file);
        char text[1024];
        table.header = reader.Next(text, sizeof text);
        std::string airway;
        Line line;
        while (table.header && reader.Next(text, sizeof text)) {
            std::memset(&line, 0, sizeof line);
            if (!ParseLine(text, line, airway)) {
                ++table.badLines;
                continue;
            }
            line.badBefore = table.badLines;
            const int place = static_cast<int>(table.lines.size());
            table.lines.push_back(line);
            table.byName[AirwayKey(airway.c_str(), kKeyLength)].push_back(place);
            table.byShortName[AirwayKey(airway.c_str(), kShortKeyLength)].push_back(place);
        }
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
            StorePoint(line);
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
            StorePoint(line);
            if (!marked && navdb::SameIgnoringBlanks(line.waypoint, waypoint)) {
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
            StorePoint(line);
            if (navdb::SameIgnoringBlanks(line.waypoint, first)) {
                CopyText(m_list.airway, line.airway, 10);
                m_list.region = line.region;
                m_firstIndex = m_list.lastIndex;
                m_firstMark = true;
            }
            if (navdb::SameIgnoringBlanks(line.waypoint, second)) {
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
