#include "navdb/AirwaysManager.h"

#include <cstdio>
#include <cstring>

#include "foundation/InputFile.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "navdb/NavdbText.h"

namespace {

bool g_identsRegistered = false;

const char* const kRegionNames[10] = {"USA", "EUR", "SPA", "AFR", "CAN", "PAC", "EEU", "MES", "LAM", "SAM"};

// Airway names compare without blanks, cut to 14 characters.
void AirwayKey(const char* name, char* key, int cut)
{
    char work[128];
    CopyText(work, name, sizeof work);
    navdb::StripBlanks(work);
    CopyText(key, work, cut + 1);
}

bool SameAirway(const char* fileName, const char* wanted, int fileCut = 14)
{
    char a[16], b[16], cut[16];
    AirwayKey(fileName, cut, fileCut);
    AirwayKey(cut, a, 14);
    AirwayKey(wanted, b, 14);
    return std::strcmp(a, b) == 0;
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
    std::memset(m_line, 0, sizeof m_line);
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

bool AirwaysManager::ParseLine(char* text, Line& line)
{
    char* f[10];
    if (navdb::SplitCollapsed(text, ",", f, 10) < 10)
        return false;
    double lat = 0, lon = 0;
    int seq = 0;
    if (!navdb::ParseInteger(f[2], seq) || !navdb::ParseNumber(f[4], lat) || !navdb::ParseNumber(f[5], lon) ||
        lat < -90.0 || lat > 90.0 || lon < -180.0 || lon > 180.0)
        return false;
    CopyText(line.region, f[0], sizeof line.region);
    CopyText(line.airway, f[1], sizeof line.airway);
    CopyText(line.waypoint, f[3], sizeof line.waypoint);
    line.sequence = seq;
    line.latitude = lat;
    line.longitude = lon;
    line.high = f[9][0] == 'h';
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

// The three searches share their frame: path check, cleared list, file open,
// header line. `search` gets each parsed line and returns false to stop.
#define AIRWAY_SEARCH_FRAME(pathArg)                                                                                   \
    if (!CheckPath(pathArg))                                                                                           \
        return false;                                                                                                  \
    ClearList();                                                                                                       \
    m_found = false;                                                                                                   \
    m_badLines = 0;                                                                                                    \
    m_firstIndex = m_secondIndex = -1;                                                                                 \
    CopyText(m_path, pathArg, sizeof m_path);                                                                          \
    InputFileClass file(m_path);                                                                                       \
    if (!file.IsValid()) {                                                                                             \
        SetErrorText(file);                                                                                            \
        return false;                                                                                                  \
    }                                                                                                                  \
    navdb::LineReader reader(file);                                                                                    \
    if (!reader.Next(m_line, sizeof m_line))                                                                           \
        return false;

bool AirwaysManager::FindAirway(const char* path, const char* airway, int region)
{
    if (!airway)
        airway = "";
    AIRWAY_SEARCH_FRAME(path)
    bool first = true;
    Line line;
    while (reader.Next(m_line, sizeof m_line)) {
        if (!ParseLine(m_line, line)) {
            ++m_badLines;
            continue;
        }
        if (!SameAirway(line.airway, airway))
            continue;
        StorePoint(line);
        if (first) {
            CopyText(m_list.airway, line.airway, 10);
            m_list.region = region;
            first = false;
        }
    }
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
    bool inBlock = false;
    bool marked = false;
    Line line;
    while (reader.Next(m_line, sizeof m_line)) {
        if (!ParseLine(m_line, line)) {
            ++m_badLines;
            continue;
        }
        const bool same = SameAirway(line.airway, wanted);
        if (inBlock && !same) {
            if (marked)
                break;
            ClearList();
            inBlock = false;
        }
        if (!same)
            continue;
        inBlock = true;
        StorePoint(line);
        if (!marked && navdb::SameIgnoringBlanks(line.waypoint, waypoint)) {
            CopyText(airway, line.airway, 10);
            m_list.region = RegionCode(line.region);
            m_firstIndex = m_list.lastIndex;
            m_firstMark = true;
            marked = true;
        }
    }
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
    Line line;
    while (reader.Next(m_line, sizeof m_line)) {
        if (!ParseLine(m_line, line)) {
            ++m_badLines;
            continue;
        }
        const bool same = SameAirway(line.airway, airway, 9);
        if (inBlock && !same) {
            if (!m_firstMark && !m_secondMark) {
                // Nothing of interest in that block: drop its points.
                m_count = blockStart;
                m_list.lastIndex = blockStart - 1;
                for (int i = blockStart; i < AirwayPointList::kPoints; ++i)
                    m_list.points[i].sequence = -1;
            }
            inBlock = false;
        }
        if (!same)
            continue;
        if (!inBlock) {
            inBlock = true;
            blockStart = m_count;
            m_firstMark = m_secondMark = false;
        }
        StorePoint(line);
        if (navdb::SameIgnoringBlanks(line.waypoint, first)) {
            CopyText(m_list.airway, line.airway, 10);
            m_list.region = RegionCode(line.region);
            m_firstIndex = m_list.lastIndex;
            m_firstMark = true;
        }
        if (navdb::SameIgnoringBlanks(line.waypoint, second)) {
            m_secondIndex = m_list.lastIndex;
            m_secondMark = true;
        }
        if (m_firstMark && m_secondMark) {
            m_found = true;
            break;
        }
    }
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
