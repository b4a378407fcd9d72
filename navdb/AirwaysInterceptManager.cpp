#include "navdb/AirwaysInterceptManager.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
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

    // A line that can name an intercept (not a comment, seven fields or
    // more) as the look-ups read it: its airway and crossing airway, the code
    // of its region field, its count of fields, and its points (the first
    // for every line of eight fields or more; every one for a line whose
    // fields make whole points).
    struct Line {
        uint32_t key; // of its pair of airways (equal pairs, equal keys)
        uint32_t airway;
        uint32_t crossing;
        uint32_t firstPoint;
        uint8_t region;
        uint8_t fields; // at most 255
        uint8_t points;
    };
    // A point's name (cut to 9 characters) and position, in millionths of a
    // degree where that gives the number read to the bit, else kExact with
    // the number in `exact`.
    struct Point {
        static constexpr int32_t kExact = INT32_MIN;
        static constexpr uint32_t kValid = 0x80000000u; // in `name`: both numbers read
        int32_t latitude;
        int32_t longitude;
        uint32_t name;
    };
    std::vector<Line> lines; // by key, each key's lines in file order
    std::vector<Point> points;
    std::vector<std::pair<uint32_t, double>> exact; // by point index x 2 + coordinate
    std::vector<char> names;                        // the names, each with its NUL

    const char* Name(uint32_t at) const { return names.data() + (at & ~Point::kValid); }
    double Coordinate(uint32_t point, int which) const
    {
        const Point& p = points[point];
        const int32_t micro = which == 0 ? p.latitude : p.longitude;
        if (micro != Point::kExact)
            return static_cast<double>(micro) / 1e6;
        const uint32_t key = point * 2 + static_cast<uint32_t>(which);
        const auto it = std::lower_bound(exact.begin(), exact.end(), key,
                                         [](const auto& entry, uint32_t k) { return entry.first < k; });
        return it->second;
    }
};

namespace {

std::map<std::string, std::unique_ptr<AirwaysInterceptManager::Table>>& Tables()
{
    static std::map<std::string, std::unique_ptr<AirwaysInterceptManager::Table>> tables;
    return tables;
}

// Builds a part of a table from lines of a file: its names and points
// numbered from the part's start, until Join puts the parts together.
class TableBuilder {
public:
    using Table = AirwaysInterceptManager::Table;

    // Room for the lines of so many bytes of the file.
    void Reserve(size_t bytes)
    {
        // A line of seven fields or more holds at least 14 characters, each
        // of its names within them.
        m_part.lines.reserve(bytes / 14 + 1);
        m_part.points.reserve(bytes / 14 + 1);
        m_order.reserve(bytes / 14 + 1);
        m_part.names.reserve(bytes + 1);
    }
    // One line after the header.
    void Take(char* text)
    {
        if (text[0] == ';')
            return;
        char* f[40];
        const int n = navdb::SplitOn(text, '|', f, 40);
        if (n >= 7) // else no look-up can use it
            Add(f, n);
    }
    // The lines' keys and places, by the
    // range of keys they fall in (kRangeBits top bits of the key).
    void Close()
    {
        m_rangeStart.fill(0);
        for (const Table::Line& line : m_part.lines)
            ++m_rangeStart[(line.key >> (32 - kRangeBits)) + 1];
        for (int r = 0; r < kRanges; ++r)
            m_rangeStart[static_cast<size_t>(r) + 1] += m_rangeStart[static_cast<size_t>(r)];
        std::array<size_t, kRanges + 1> at = m_rangeStart;
        m_order.resize(m_part.lines.size());
        for (size_t i = 0; i < m_part.lines.size(); ++i) {
            const uint32_t key = m_part.lines[i].key;
            m_order[at[key >> (32 - kRangeBits)]++] = uint64_t{key} << 32 | i;
        }
    }
    static constexpr int kRangeBits = 4;
    static constexpr int kRanges = 1 << kRangeBits;
    // The parts, closed, in file order as one table: what one builder given
    // every line would have built (an airway whose lines run on from one
    // part into the next keeps its one name).
    static void Join(std::vector<TableBuilder>& parts, Table& table);

private:
    void Add(char* const* f, int n)
    {
        Table::Line line{};
        line.key = static_cast<uint32_t>(PairKey(f[0], f[3]));
        // The lines of an airway come together: its name is kept once for them.
        if (m_lastAirway.empty() || m_lastAirway != f[0]) {
            m_lastAirway = f[0];
            m_airwayAt = Put(f[0], m_lastAirway.size());
            if (m_part.lines.empty())
                m_firstAirway = m_lastAirway;
        }
        line.airway = m_airwayAt;
        line.crossing = Put(f[3], std::strlen(f[3]));
        if (m_lastRegion.empty() || m_lastRegion != f[1]) {
            m_lastRegion = f[1];
            m_regionCode = static_cast<uint8_t>(AirwaysManager::RegionCode(f[1]));
        }
        line.region = m_regionCode;
        line.fields = static_cast<uint8_t>(std::min(n, 255));
        line.firstPoint = static_cast<uint32_t>(m_part.points.size());
        if (n >= 8) {
            const int fields = std::min(n, 35);
            const int count = (fields - 8) % 3 == 0 ? (fields - 8) / 3 + 1 : 1;
            for (int i = 0; i < count; ++i)
                AddPoint(f[5 + 3 * i], f[6 + 3 * i], f[7 + 3 * i]);
            line.points = static_cast<uint8_t>(count);
        }
        m_part.lines.push_back(line);
    }
    uint32_t Put(const char* text, size_t length)
    {
        std::vector<char>& names = m_part.names;
        const auto at = static_cast<uint32_t>(names.size());
        names.insert(names.end(), text, text + length);
        names.push_back('\0');
        return at;
    }
    void AddPoint(const char* name, const char* latitude, const char* longitude)
    {
        using Point = Table::Point;
        double lat = 0, lon = 0;
        const bool valid = navdb::ParseNumber(latitude, lat) && navdb::ParseNumber(longitude, lon);
        const auto index = static_cast<uint32_t>(m_part.points.size());
        Point p{0, 0, Put(name, strnlen(name, 9)) | (valid ? Point::kValid : 0u)};
        if (valid) {
            p.latitude = Micro(lat, index * 2);
            p.longitude = Micro(lon, index * 2 + 1);
        }
        m_part.points.push_back(p);
    }
    // The number in millionths of a degree when they give it back to the bit.
    int32_t Micro(double value, uint32_t key)
    {
        using Point = Table::Point;
        const double scaled = std::round(value * 1e6);
        if (scaled > -2147483647.0 && scaled < 2147483647.0) {
            const auto micro = static_cast<int32_t>(scaled);
            if (std::bit_cast<uint64_t>(static_cast<double>(micro) / 1e6) == std::bit_cast<uint64_t>(value))
                return micro;
        }
        m_part.exact.emplace_back(key, value);
        return Point::kExact;
    }

    Table m_part;
    std::vector<uint64_t> m_order; // key << 32 | line, by range
    std::array<size_t, kRanges + 1> m_rangeStart{};
    std::string m_firstAirway; // of the part's first line
    std::string m_lastAirway;
    uint32_t m_airwayAt = 0;
    std::string m_lastRegion; // and its code
    uint8_t m_regionCode = 0;
};

void TableBuilder::Join(std::vector<TableBuilder>& parts, Table& table)
{
    // Where each part's lines, points, exact numbers and names go, and how
    // its names are renumbered: a part whose first airway is the one the
    // part before ended with takes that name rather than its own copy at
    // its start.
    struct Place {
        uint32_t line, point, exact, name, dropped, runOnAt;
        bool runsOn;
        uint32_t Name(uint32_t at) const { return runsOn && at == 0 ? runOnAt : name + at - dropped; }
    };
    std::vector<Place> places(parts.size());
    Place next{};
    bool anyLines = false;
    const std::string* lastAirway = nullptr;
    uint32_t lastAirwayAt = 0;
    for (size_t k = 0; k < parts.size(); ++k) {
        const TableBuilder& part = parts[k];
        Place& place = places[k];
        place = next;
        if (part.m_part.lines.empty())
            continue;
        place.runsOn = anyLines && *lastAirway == part.m_firstAirway;
        place.dropped = static_cast<uint32_t>(place.runsOn ? part.m_firstAirway.size() + 1 : 0);
        place.runOnAt = lastAirwayAt;
        next.line += static_cast<uint32_t>(part.m_part.lines.size());
        next.point += static_cast<uint32_t>(part.m_part.points.size());
        next.exact += static_cast<uint32_t>(part.m_part.exact.size());
        next.name += static_cast<uint32_t>(part.m_part.names.size()) - place.dropped;
        anyLines = true;
        lastAirway = &part.m_lastAirway;
        lastAirwayAt = place.Name(part.m_airwayAt);
    }
    std::vector<Table::Line> lines(next.line); // in file order
    table.points.resize(next.point);
    table.exact.resize(next.exact);
    table.names.resize(next.name);
    const int n = static_cast<int>(parts.size());
    // Each part renumbered into its own places.
    navdb::RunSideBySide(n, [&](int k) {
        Table& p = parts[static_cast<size_t>(k)].m_part;
        const Place& place = places[static_cast<size_t>(k)];
        Table::Line* line = lines.data() + place.line;
        for (const Table::Line& from : p.lines) {
            *line = from;
            line->airway = place.Name(from.airway);
            line->crossing = place.Name(from.crossing);
            line->firstPoint += place.point;
            ++line;
        }
        Table::Point* point = table.points.data() + place.point;
        for (const Table::Point& from : p.points) {
            *point = from;
            point->name = place.Name(from.name & ~Table::Point::kValid) | (from.name & Table::Point::kValid);
            ++point;
        }
        auto* exact = table.exact.data() + place.exact;
        for (const auto& [key, value] : p.exact)
            *exact++ = {key + place.point * 2, value};
        if (p.names.size() > place.dropped)
            std::memcpy(table.names.data() + place.name, p.names.data() + place.dropped,
                        p.names.size() - place.dropped);
    });
    // By key, the lines of a key in file order: each range of keys ordered
    // on its own and put after the ranges of smaller keys.
    std::array<size_t, kRanges + 1> rangeAt{};
    for (const TableBuilder& part : parts)
        for (int r = 0; r < kRanges; ++r)
            rangeAt[static_cast<size_t>(r) + 1] +=
                part.m_rangeStart[static_cast<size_t>(r) + 1] - part.m_rangeStart[static_cast<size_t>(r)];
    for (int r = 0; r < kRanges; ++r)
        rangeAt[static_cast<size_t>(r) + 1] += rangeAt[static_cast<size_t>(r)];
    table.lines.resize(next.line);
    std::vector<std::vector<uint64_t>> orders(kRanges);
    for (int r = 0; r < kRanges; ++r)
        orders[static_cast<size_t>(r)].reserve(rangeAt[static_cast<size_t>(r) + 1] - rangeAt[static_cast<size_t>(r)]);
    navdb::RunSideBySide(kRanges, [&](int r) {
        std::vector<uint64_t>& order = orders[static_cast<size_t>(r)];
        for (size_t k = 0; k < parts.size(); ++k) {
            const std::vector<uint64_t>& part = parts[k].m_order;
            const std::array<size_t, kRanges + 1>& bounds = parts[k].m_rangeStart;
            for (size_t i = bounds[static_cast<size_t>(r)]; i < bounds[static_cast<size_t>(r) + 1]; ++i)
                order.push_back(part[i] + places[k].line);
        }
        std::sort(order.begin(), order.end());
        Table::Line* out = table.lines.data() + rangeAt[static_cast<size_t>(r)];
        for (const uint64_t entry : order)
            *out++ = lines[entry & 0xffffffffu];
    });
    parts.clear();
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

uint64_t AirwaysInterceptManager::TableDigestForTests(const char* path)
{
    const Table* known = navdb::KnownTable(Tables(), path);
    if (known == nullptr)
        return 0;
    const Table& t = *known;
    navdb::Digest d;
    d.Add(t.header, t.version, t.lines.size());
    for (const Table::Line& l : t.lines)
        d.Add(l.key, l.airway, l.crossing, l.firstPoint, l.region, l.fields, l.points);
    d.AddAll(t.points); // three 32-bit fields, no padding
    d.Add(t.exact.size());
    for (const auto& [key, value] : t.exact)
        d.Add(key, value);
    d.AddAll(t.names);
    return d.Value();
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
        constexpr int kLine = 1024;
        std::vector<TableBuilder> parts;
        navdb::ReadInParts(
            file, kLine, parts,
            [&table](char* line) {
                table.header = line != nullptr;
                if (table.header) {
                    navdb::StripBlanks(line);
                    if (const char* eq = std::strchr(line, '='))
                        if (eq[1] >= '0' && eq[1] <= '9')
                            table.version = eq[1] - '0';
                }
            },
            [](TableBuilder& part, char* line) { part.Take(line); });
        file.CloseInputFile();
        navdb::RunSideBySide(static_cast<int>(parts.size()),
                             [&parts](int k) { parts[static_cast<size_t>(k)].Close(); });
        TableBuilder::Join(parts, table);
        navdb::GiveBackFreedMemory();
    });
}

namespace {

// The lines whose pair of airways may be the query's, in file order.
template <class Visit>
void ForEachCandidate(const AirwaysInterceptManager::Table& table, const InterceptQuery& query, Visit visit)
{
    const auto key = static_cast<uint32_t>(PairKey(query.airway, query.crossingAirway));
    auto it = std::lower_bound(table.lines.begin(), table.lines.end(), key,
                               [](const auto& line, uint32_t k) { return line.key < k; });
    for (; it != table.lines.end() && it->key == key; ++it)
        if (!visit(*it))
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
    ForEachCandidate(table, query, [&](const Table::Line& line) {
        if (line.fields < 8)
            return true;
        if (!navdb::SameIgnoringBlanks(table.Name(line.airway), query.airway) ||
            !navdb::SameIgnoringBlanks(table.Name(line.crossing), query.crossingAirway))
            return true;
        const Table::Point& first = table.points[line.firstPoint];
        if (!(first.name & Table::Point::kValid))
            return true; // a broken line cannot give a position
        std::memset(&query.result, 0, sizeof query.result);
        CopyText(query.result.name, table.Name(first.name), 10);
        query.result.latitude = table.Coordinate(line.firstPoint, 0);
        query.result.longitude = table.Coordinate(line.firstPoint, 1);
        found = true;
        return false;
    });
    return found;
}

bool AirwaysInterceptManager::SearchFormat2(const Table& table, InterceptQuery& query)
{
    std::memset(m_points, 0, sizeof m_points);
    m_pointCount = -1;
    const Table::Line* matched = nullptr;
    ForEachCandidate(table, query, [&](const Table::Line& line) {
        m_regionCode = line.region;
        if (navdb::SameIgnoringBlanks(table.Name(line.airway), query.airway) && m_regionCode == query.region &&
            navdb::SameIgnoringBlanks(table.Name(line.crossing), query.crossingAirway))
            matched = &line;
        return matched == nullptr;
    });
    if (matched == nullptr)
        return false;
    const int n = std::min<int>(matched->fields, 35);
    if (n >= 8 && (n - 8) % 3 == 0) {
        int stored = 0;
        for (uint32_t i = 0; i < matched->points; ++i) {
            const uint32_t at = matched->firstPoint + i;
            const Table::Point& p = table.points[at];
            if (!(p.name & Table::Point::kValid))
                continue;
            CopyText(m_points[stored].name, table.Name(p.name), sizeof m_points[stored].name);
            m_points[stored].latitude = table.Coordinate(at, 0);
            m_points[stored].longitude = table.Coordinate(at, 1);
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
