#include "navdb/AirwaysInterceptManager.h"

#include <cstring>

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
    std::memset(m_header, 0, sizeof m_header);
}

AirwaysInterceptManager::~AirwaysInterceptManager() = default;

void AirwaysInterceptManager::SetReferencePosition(double latitude, double longitude)
{
    m_refLatitude = latitude;
    m_refLongitude = longitude;
}

bool AirwaysInterceptManager::FindIntercept(InterceptQuery& query)
{
    if (const char* problem = navdb::PathLengthProblem(query.path, kMaxPath)) {
        SetErrorText(problem);
        return false;
    }
    if (!query.airway || !query.crossingAirway)
        return false;
    CopyText(m_path, query.path, sizeof m_path);
    InputFileClass file(m_path);
    if (!file.IsValid()) {
        SetErrorText(file);
        return false;
    }
    navdb::LineReader reader(file);
    if (!reader.Next(m_header, sizeof m_header))
        return false;
    navdb::StripBlanks(m_header);
    m_version = 0;
    if (const char* eq = std::strchr(m_header, '='))
        if (eq[1] >= '0' && eq[1] <= '9')
            m_version = eq[1] - '0';
    bool found = false;
    if (m_version == 0 || m_version == 1)
        found = SearchFormat1(file, query);
    else if (m_version == 2)
        found = m_refLatitude < -90.0 ? SearchFormat1(file, query) : SearchFormat2(file, query);
    file.CloseInputFile();
    return found;
}

bool AirwaysInterceptManager::SearchFormat1(InputFileClass& file, InterceptQuery& query)
{
    navdb::LineReader reader(file);
    while (reader.Next(m_line, sizeof m_line)) {
        if (m_line[0] == ';')
            continue;
        char* f[8];
        if (navdb::SplitCollapsed(m_line, "|", f, 8) < 8)
            continue;
        if (!navdb::SameIgnoringBlanks(f[0], query.airway) || !navdb::SameIgnoringBlanks(f[3], query.crossingAirway))
            continue;
        double lat = 0, lon = 0;
        if (!navdb::ParseNumber(f[6], lat) || !navdb::ParseNumber(f[7], lon))
            continue; // a broken line cannot give a position
        std::memset(&query.result, 0, sizeof query.result);
        CopyText(query.result.name, f[5], 10);
        query.result.latitude = lat;
        query.result.longitude = lon;
        return true;
    }
    return false;
}

bool AirwaysInterceptManager::SearchFormat2(InputFileClass& file, InterceptQuery& query)
{
    std::memset(m_points, 0, sizeof m_points);
    m_pointCount = -1;
    navdb::LineReader reader(file);
    char* f[40];
    int n = 0;
    bool matched = false;
    while (reader.Next(m_line, sizeof m_line)) {
        if (m_line[0] == ';')
            continue;
        CopyText(m_work, m_line, sizeof m_work);
        n = navdb::SplitCollapsed(m_work, "|", f, 40);
        if (n < 7)
            continue;
        m_regionCode = AirwaysManager::RegionCode(f[1]);
        if (navdb::SameIgnoringBlanks(f[0], query.airway) && m_regionCode == query.region &&
            navdb::SameIgnoringBlanks(f[3], query.crossingAirway)) {
            matched = true;
            break;
        }
    }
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
