#include "navdb/AirwaysInterceptManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/InputFile.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "navdb/NavFcns.h"
#include "navdb/NavdbText.h"

namespace {

bool g_identsRegistered = false;

void FillLegPoint(AirwayLegPoint& p, const AirwayPoint& from, int index)
{
    std::memset(&p, 0, sizeof p);
    CopyText(p.name, from.name, 10);
    p.index = index;
    p.latitude = from.latitude;
    p.longitude = from.longitude;
}

bool StrictlyBetween(double x, double a, double b)
{
    return (x > a && x < b) || (x > b && x < a);
}

// The key of a pair of airway names, blanks ignored as the look-ups compare them.
uint64_t PairKey(const char* airway, const char* crossing)
{
    uint64_t h = 1469598103934665603ull;
    const auto add = [&h](const char* text) {
        for (; *text; ++text)
            if (*text != ' ')
                h = (h ^ static_cast<unsigned char>(*text)) * 1099511628211ull;
    };
    add(airway);
    h = (h ^ '|') * 1099511628211ull;
    add(crossing);
    return h;
}

} // namespace

struct AirwaysInterceptManager::Table {
    navdb::FileStamp stamp;
    bool header = false;
    int version = 0;
    // The lines that can name an intercept (not comments, seven fields or
    // more), as read, one after another, and their places by the key of their
    // pair of airways, in file order for each key.
    std::string text;
    std::vector<std::pair<uint64_t, uint32_t>> byPair;
};

namespace {

std::map<std::string, std::unique_ptr<AirwaysInterceptManager::Table>>& Tables()
{
    static std::map<std::string, std::unique_ptr<AirwaysInterceptManager::Table>> tables;
    return tables;
}

} // namespace

AirwaysInterceptManager::AirwaysInterceptManager()
{
    RegisterVersionIdents(g_identsRegistered, "AirwaysInterceptManager",
                          {"%Z% AirwaysInterceptManager Zelk0304:01 AirwaysInterceptManager $Revision: 1.5 $",
                           "%Z% AirwaysInterceptManager Zelk0304:02 AirwaysInterceptManager.h $Revision: 1.3 $"});
    std::memset(&m_crossing, 0, sizeof m_crossing);
    std::memset(m_points, 0, sizeof m_points);
    std::memset(m_path, 0, sizeof m_path);
    std::memset(m_line, 0, sizeof m_line);
    std::memset(m_work, 0, sizeof m_work);
}

AirwaysInterceptManager::~AirwaysInterceptManager() = default;

void AirwaysInterceptManager::SetReferencePosition(double latitude, double longitude)
{
    m_refLatitude = latitude;
    m_refLongitude = longitude;
}

void AirwaysInterceptManager::FilePath(const char* folder, char* path, int size)
{
    FormatText(path, size, "%s/%s", folder ? folder : "", "AirwaysIntercept.dat");
}

void AirwaysInterceptManager::ResetForTests()
{
    Tables().clear();
}

bool AirwaysInterceptManager::ReadDataBase(const char* path)
{
    if (navdb::PathLengthProblem(path, kMaxPath) != nullptr)
        return false;
    AirwaysInterceptManager reader;
    return reader.Open(path) != nullptr;
}

const AirwaysInterceptManager::Table* AirwaysInterceptManager::Open(const char* path)
{
    return navdb::ReadOnce(Tables(), path, *this, [](InputFileClass& file, Table& table) {
        navdb::LineReader reader(file);
        char line[1024];
        table.header = reader.Next(line, sizeof line);
        if (table.header) {
            navdb::StripBlanks(line);
            if (const char* eq = std::strchr(line, '='))
                if (eq[1] >= '0' && eq[1] <= '9')
                    table.version = eq[1] - '0';
        }
        char work[1024];
        while (table.header && reader.Next(line, sizeof line)) {
            if (line[0] == ';')
                continue;
            CopyText(work, line, sizeof work);
            char* f[40];
            if (navdb::SplitCollapsed(work, "|", f, 40) < 7)
                continue; // no look-up can use it
            table.byPair.emplace_back(PairKey(f[0], f[3]), static_cast<uint32_t>(table.text.size()));
            table.text += line;
            table.text += '\0';
        }
        file.CloseInputFile();
        std::stable_sort(table.byPair.begin(), table.byPair.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
    });
}

namespace {

// The places of the lines whose pair of airways may be the query's, in file order.
template <class Visit>
void ForEachCandidate(const AirwaysInterceptManager::Table& table, const InterceptQuery& query, Visit visit)
{
    const uint64_t key = PairKey(query.airway, query.crossingAirway);
    auto it = std::lower_bound(table.byPair.begin(), table.byPair.end(), key,
                               [](const auto& entry, uint64_t k) { return entry.first < k; });
    for (; it != table.byPair.end() && it->first == key; ++it)
        if (!visit(table.text.c_str() + it->second))
            return;
}

} // namespace

bool AirwaysInterceptManager::FindIntercept(InterceptQuery& query)
{
    if (const char* problem = navdb::PathLengthProblem(query.path, kMaxPath)) {
        SetErrorText(problem);
        return false;
    }
    if (!query.airway || !query.crossingAirway)
        return false;
    CopyText(m_path, query.path, sizeof m_path);
    const Table* table = Open(m_path);
    if (table == nullptr || !table->header)
        return false;
    m_version = table->version;
    if (m_version == 0 || m_version == 1)
        return SearchFormat1(*table, query);
    if (m_version == 2)
        return m_refLatitude < -90.0 ? SearchFormat1(*table, query) : SearchFormat2(*table, query);
    return false;
}

bool AirwaysInterceptManager::SearchFormat1(const Table& table, InterceptQuery& query)
{
    bool found = false;
    ForEachCandidate(table, query, [&](const char* text) {
        CopyText(m_line, text, sizeof m_line);
        char* f[8];
        if (navdb::SplitCollapsed(m_line, "|", f, 8) < 8)
            return true;
        if (!navdb::SameIgnoringBlanks(f[0], query.airway) || !navdb::SameIgnoringBlanks(f[3], query.crossingAirway))
            return true;
        double lat = 0, lon = 0;
        if (!navdb::ParseNumber(f[6], lat) || !navdb::ParseNumber(f[7], lon))
            return true; // a broken line cannot give a position
        std::memset(&query.result, 0, sizeof query.result);
        CopyText(query.result.name, f[5], 10);
        query.result.latitude = lat;
        query.result.longitude = lon;
        found = true;
        return false;
    });
    return found;
}

bool AirwaysInterceptManager::SearchFormat2(const Table& table, InterceptQuery& query)
{
    std::memset(m_points, 0, sizeof m_points);
    m_pointCount = -1;
    char* f[40];
    int n = 0;
    bool matched = false;
    ForEachCandidate(table, query, [&](const char* text) {
        CopyText(m_work, text, sizeof m_work);
        n = navdb::SplitCollapsed(m_work, "|", f, 40);
        m_regionCode = AirwaysManager::RegionCode(f[1]);
        matched = navdb::SameIgnoringBlanks(f[0], query.airway) && m_regionCode == query.region &&
                  navdb::SameIgnoringBlanks(f[3], query.crossingAirway);
        return !matched;
    });
    if (!matched)
        return false;
    if (n > 35)
        n = 35;
    if (n >= 8 && (n - 8) % 3 == 0) {
        const int k = (n - 8) / 3;
        int stored = 0;
        for (int i = 0; i <= k; ++i) {
            double lat = 0, lon = 0;
            if (!navdb::ParseNumber(f[6 + 3 * i], lat) || !navdb::ParseNumber(f[7 + 3 * i], lon))
                continue;
            CopyText(m_points[stored].name, f[5 + 3 * i], sizeof m_points[stored].name);
            m_points[stored].latitude = lat;
            m_points[stored].longitude = lon;
            ++stored;
        }
        m_pointCount = stored;
    }
    if (m_pointCount < 1 || m_pointCount > kMaxPoints)
        return false;
    int best = 0;
    if (m_pointCount > 1) {
        double min = 1e12;
        const LonLatPosition ref{m_refLongitude, m_refLatitude, 0.0};
        for (int i = 0; i < m_pointCount; ++i) {
            const LonLatPosition p{m_points[i].longitude, m_points[i].latitude, 0.0};
            const double d = GreatCircleDistance(&ref, &p);
            if (d < min) {
                min = d;
                best = i;
            }
        }
    }
    std::memset(&query.result, 0, sizeof query.result);
    CopyText(query.result.name, m_points[best].name, sizeof query.result.name);
    query.result.latitude = m_points[best].latitude;
    query.result.longitude = m_points[best].longitude;
    return true;
}

bool AirwaysInterceptManager::LegsCross(const AirwayPoint& a1, const AirwayPoint& a2, const AirwayPoint& b1,
                                        const AirwayPoint& b2)
{
    const double m1 = (a1.latitude - a2.latitude) / (a1.longitude - a2.longitude + 1e-10);
    const double c1 = a2.latitude - m1 * a2.longitude;
    const double m2 = (b1.latitude - b2.latitude) / (b1.longitude - b2.longitude + 1e-10);
    const double c2 = b2.latitude - m2 * b2.longitude;
    const double y = (c2 - c1) / (m1 - m2 + 1e-10);
    const double x = m1 * y + c1;
    if (StrictlyBetween(x, a1.latitude, a2.latitude) && StrictlyBetween(x, b1.latitude, b2.latitude)) {
        m_crossing.latitude = x;
        m_crossing.longitude = y;
        return true;
    }
    return false;
}

bool AirwaysInterceptManager::IntersectAirways(const AirwayPointList& first, const AirwayPointList& second)
{
    const int lastA = first.lastIndex < AirwayPointList::kPoints ? first.lastIndex : AirwayPointList::kPoints - 1;
    const int lastB = second.lastIndex < AirwayPointList::kPoints ? second.lastIndex : AirwayPointList::kPoints - 1;
    for (int i = 1; i <= lastA; ++i) {
        for (int j = 1; j <= lastB; ++j) {
            FillLegPoint(m_crossing.firstStart, first.points[i - 1], i - 1);
            FillLegPoint(m_crossing.firstEnd, first.points[i], i);
            FillLegPoint(m_crossing.secondStart, second.points[j - 1], j - 1);
            FillLegPoint(m_crossing.secondEnd, second.points[j], j);
            if (LegsCross(first.points[i - 1], first.points[i], second.points[j - 1], second.points[j]))
                return true;
        }
    }
    return false;
}
