#include "flightplan/FltPlanAccess.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPointManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/WaypointRecord.h"

namespace {

constexpr int kWayPointLineSize = 256;

// A route point given by its position, as the route manager inserts one.
ComputedPointRecord PositionPointOf(const RouteWayPointRecord& entry)
{
    ComputedPointRecord point{};
    CopyText(point.Airway, entry.Airway, sizeof point.Airway);
    CopyText(point.Name, entry.Name, sizeof point.Name);
    point.Latitude = entry.Latitude;
    point.Longitude = entry.Longitude;
    return point;
}
constexpr const char* kStartMark = "<Start Of Flight Plan>";
constexpr const char* kEndMark = "<End Of Flight Plan>";

// The line without its line end (LF or CR LF).
void StripLineEnd(char* line)
{
    size_t n = std::strlen(line);
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
}

// Splits at every separator (empty fields kept), at most max fields; the
// last field keeps any further separators.
int SplitAt(char* text, char separator, char** fields, int max)
{
    int n = 0;
    fields[n++] = text;
    for (char* p = text; *p && n < max; ++p)
        if (*p == separator) {
            *p = '\0';
            fields[n++] = p + 1;
        }
    return n;
}

// The text after the first "=", or an empty text when there is none.
const char* ValueOf(const char* field)
{
    const char* eq = std::strchr(field, '=');
    return eq ? eq + 1 : "";
}

bool ParseWholeInt(const char* text, long& out)
{
    if (!*text)
        return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text, &end, 10);
    while (*end == ' ')
        ++end;
    return errno == 0 && end != text && *end == '\0';
}

// The next line without its line end; `ended` tells whether it had one (the
// last line of a file cut short has none).
bool ReadLine(SettingsFileClass& file, char* line, int size, bool* ended = nullptr)
{
    if (!file.ReadFromSettingsFile(line, size))
        return false;
    const size_t n = std::strlen(line);
    if (ended)
        *ended = n > 0 && line[n - 1] == '\n';
    StripLineEnd(line);
    return true;
}

// A route's name: its file's name without folder and extension.
std::string RouteTitleOf(const char* path)
{
    std::string title = path ? path : "";
    const size_t slash = title.find_last_of("/\\");
    if (slash != std::string::npos)
        title.erase(0, slash + 1);
    const size_t dot = title.rfind('.');
    if (dot != std::string::npos)
        title.erase(dot);
    return title;
}

// "FL" and one to three digits, as the MCDU takes a cruise level.
bool IsFlightLevelText(const char* text)
{
    if (text[0] != 'F' || text[1] != 'L')
        return false;
    const size_t digits = std::strlen(text + 2);
    if (digits < 1 || digits > 3)
        return false;
    for (const char* p = text + 2; *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}

// The ident the data base holds at a combined index (a navaid's ident, a
// fix's name); empty when the index holds nothing.
std::string IdentAt(WayPointManager& points, int index)
{
    WayPointRecord r{};
    if (!points.GetDataBasePoint(index, r))
        return {};
    const char* field = index < WayPointManager::kFixBase ? r.ident : r.name;
    const size_t size = index < WayPointManager::kFixBase ? sizeof r.ident : sizeof r.name;
    return std::string(field, strnlen(field, size));
}

// Distance between two positions in degrees, enough to tell the nearest of
// a few points of one ident apart.
double Separation(double lat1, double lon1, double lat2, double lon2)
{
    double dLon = std::fabs(lon1 - lon2);
    if (dLon > 180.0)
        dLon = 360.0 - dLon;
    const double dLat = lat1 - lat2;
    return dLat * dLat + dLon * dLon;
}

// The text of the route between origin and destination as the route lister
// shows it: the first waypoint, then each airway with the waypoint where the
// plan leaves it, and waypoints reached directly.
std::string SummaryRoute(const std::vector<waypoint>& points)
{
    std::string text;
    for (size_t i = 0; i < points.size(); ++i) {
        const char* airway = points[i].Airway;
        if (i > 0 && airway[0] != '\0' && airway[0] != ' ') {
            if (i + 1 < points.size() && std::strcmp(points[i + 1].Airway, airway) == 0)
                continue;
            text += ' ';
            text += airway;
        }
        if (!text.empty())
            text += ' ';
        text += points[i].Name;
    }
    return text;
}

} // namespace

CFltPlanAccess::CFltPlanAccess()
{
    std::memset(m_origin, 0, sizeof m_origin);
    std::memset(m_destination, 0, sizeof m_destination);
    std::memset(m_cruiseLevel, 0, sizeof m_cruiseLevel);
    std::memset(m_flightNumber, 0, sizeof m_flightNumber);
}

CFltPlanAccess::~CFltPlanAccess() = default;

bool CFltPlanAccess::SaveFlightPlan(const char* path, CRouteManager* route, const FmcSharedData* shared)
{
    m_savedCount = route ? route->WayPointCount() : 0;
    if (m_savedCount <= 0) {
        ReportError("CFltPlanAccess::SaveFlightPlan", "Nothing To save");
        return false;
    }
    // The route's own fixes. Where a SID ends, or a STAR starts, at a fix of
    // the route, the plan keeps that fix as the procedure's point (it carries
    // the procedure's constraints); it is still the route's end, so it is saved.
    std::vector<waypoint> points;
    const auto add = [&points](waypoint w) {
        if (!points.empty() && CompareIgnoringSpaces(points.back().Name, w.Name))
            return;
        // A procedure's point has no index in the waypoint data: it is saved
        // by its place.
        if (w.Type != STANDARD_WAYPOINT)
            w.DataBaseIndex = kPositionIndex;
        points.push_back(w);
    };
    waypoint previous{};
    previous.Type = DISC_WAYPOINT;
    // Slot 0 is the origin, whatever its record's type says.
    for (int slot = 1; slot < m_savedCount; ++slot) {
        waypoint w{};
        if (!route->GetWayPointData(slot, w))
            continue;
        // Points the predictions place, holds and the like never join the two.
        if (w.Type != SID_WAYPOINT && w.Type != STAR_WAYPOINT && w.Type != STANDARD_WAYPOINT && w.Type != DISC_WAYPOINT)
            continue;
        if (w.Type == STANDARD_WAYPOINT) {
            if (previous.Type == SID_WAYPOINT)
                add(previous);
            add(w);
        } else if (w.Type == STAR_WAYPOINT && previous.Type == STANDARD_WAYPOINT) {
            add(w);
        }
        previous = w;
    }
    // The plan's ends are the FROM/TO airports; the start and end waypoints
    // name them only until a runway is chosen ("EGLL27R"), so they serve
    // when no airport is recorded.
    std::string origin = route->GetAirportRecord(false).Ident;
    if (origin.empty())
        origin = route->GetOriginIdent();
    std::string destination = route->GetAirportRecord(true).Ident;
    if (destination.empty())
        destination = route->GetDestinationIdent();

    SettingsFileClass file(path, SettingsFileClass::kWrite);
    if (!file.IsOpen()) {
        SetErrorText(file);
        return false;
    }
    // The route's name is the file's title, as the lister names it.
    const std::string title = RouteTitleOf(path);

    char line[SettingsFileClass::kLineSize];
    std::string summary = "Summary=" + origin + "|" + SummaryRoute(points) + "|" + destination + "|";
    bool ok = file.WriteLineToSettingsFile(summary);
    ok = ok && file.WriteLineToSettingsFile("Version=2");
    std::string routeLine = "Route=" + title;
    ok = ok && file.WriteLineToSettingsFile(routeLine);
    std::snprintf(line, sizeof line, "Origin=%s", origin.c_str());
    ok = ok && file.WriteLineToSettingsFile(line);
    std::snprintf(line, sizeof line, "Destination=%s", destination.c_str());
    ok = ok && file.WriteLineToSettingsFile(line);
    const bool cruise = shared && shared->CruiseLevelText.Entered;
    std::snprintf(line, sizeof line, "CrzAlt=%s", cruise ? shared->CruiseLevelText.Text : "");
    ok = ok && file.WriteLineToSettingsFile(line);
    std::snprintf(line, sizeof line, "FltNumber=%s", shared ? shared->FltNbr.Text : "");
    ok = ok && file.WriteLineToSettingsFile(line);
    std::snprintf(line, sizeof line, "CostIndex=%d", shared ? static_cast<int>(shared->CostIndex) : 0);
    ok = ok && file.WriteLineToSettingsFile(line);
    for (const waypoint& w : points) {
        // A reader takes an airway of fewer than 3 characters only when it
        // starts with a blank, so an empty one is written as a blank.
        const bool airway = w.Airway[0] != '\0';
        if (airway || w.DataBaseIndex == kPositionIndex)
            std::snprintf(line, sizeof line, "Name=%s|Index=%d|Lat=%f|Long=%f|Airway=%s", w.Name,
                          static_cast<int>(w.DataBaseIndex), w.Latitude, w.Longitude, airway ? w.Airway : " ");
        else
            std::snprintf(line, sizeof line, "Name=%s|Index=%d", w.Name, static_cast<int>(w.DataBaseIndex));
        ok = ok && file.WriteLineToSettingsFile(line);
    }
    // Only a file whose every byte reached the disk counts as saved; a failed
    // save leaves the route file that was there before.
    if (!ok)
        file.DiscardFile();
    else
        ok = file.CloseFile();
    if (!ok)
        SetErrorText(file);
    return ok;
}

bool CFltPlanAccess::ReadCompanyRoute(const char* path, CRouteManager* route)
{
    SettingsFileClass file(path, SettingsFileClass::kRead);
    if (!file.IsOpen())
        return false;
    SetRouteTitle(path);
    const bool read = ParseCompanyRoute(file);
    file.CloseFile();
    if (!read)
        return false;
    // The data base may have changed since the file was written: every
    // point is checked against its ident before the route is offered.
    return !route || ResolveRouteIndexes(route->GetWayPointManager());
}

bool CFltPlanAccess::LoadCompanyRoute(const char* path, CRouteManager* route)
{
    SettingsFileClass file(path, SettingsFileClass::kRead);
    if (!file.IsOpen())
        return false;
    SetRouteTitle(path);
    const bool read = ParseCompanyRoute(file);
    file.CloseFile();
    if (!read || (route && !ResolveRouteIndexes(route->GetWayPointManager())))
        return false;
    if (route)
        route->ClearFlightPlan();
    return true;
}

void CFltPlanAccess::SetRouteTitle(const char* path)
{
    CopyText(m_routeTitle, RouteTitleOf(path).c_str(), sizeof m_routeTitle);
}

bool CFltPlanAccess::RefuseRoute(const std::string& why)
{
    m_routeCount = 0;
    ReportError("CFltPlanAccess::ReadCompanyRoute",
                ("Company route " + std::string(m_routeTitle) + ": " + why).c_str());
    return false;
}

bool CFltPlanAccess::ParseCompanyRoute(SettingsFileClass& file)
{
    m_routeCount = 0;
    m_problem.clear();
    char first[SettingsFileClass::kLineSize];
    char second[SettingsFileClass::kLineSize];
    if (!ReadLine(file, first, sizeof first) || !ReadLine(file, second, sizeof second))
        return RefuseRoute("the file is empty or cut short");
    char* fields[3];
    if (SplitAt(second, '=', fields, 3) != 2)
        return RefuseRoute("no version line");
    // Plans saved before the route layout: origin and destination lines
    // between start and end marks.
    if (std::strncmp(first, kStartMark, std::strlen(kStartMark)) == 0 && std::strstr(fields[0], "Origin")) {
        CopyText(m_origin, fields[1], sizeof m_origin);
        ReadEarlierSave(file);
    } else {
        long version = 0;
        if (!ParseWholeInt(fields[1], version) || (version != 1 && version != 2))
            return RefuseRoute(std::string("unknown version ") + fields[1]);
        if (version == 1)
            ReadVersion1(file);
        else
            ReadVersion2(file);
    }
    if (!m_problem.empty())
        return RefuseRoute(m_problem);
    if (m_routeCount == 0)
        return RefuseRoute("the file holds no waypoint");
    return true;
}

void CFltPlanAccess::ReadVersion1(SettingsFileClass& file)
{
    char line[SettingsFileClass::kLineSize];
    if (ReadLine(file, line, sizeof line))
        CopyText(m_origin, ValueOf(line), sizeof m_origin);
    if (ReadLine(file, line, sizeof line))
        CopyText(m_destination, ValueOf(line), sizeof m_destination);
    CopyText(m_cruiseLevel, "FL290", sizeof m_cruiseLevel);
    CopyText(m_flightNumber, "ZelkP1", sizeof m_flightNumber);
    m_costIndex = 30;
    ReadWayPointLines(file, false);
}

void CFltPlanAccess::ReadVersion2(SettingsFileClass& file)
{
    char line[SettingsFileClass::kLineSize];
    ReadLine(file, line, sizeof line); // the route's name
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "Origin"))
        CopyText(m_origin, ValueOf(line), sizeof m_origin);
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "Destination"))
        CopyText(m_destination, ValueOf(line), sizeof m_destination);
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "CrzAlt")) {
        // An empty level, or one in feet as a plan with an alternate's
        // level writes it, keeps the one there was; a flight level that does
        // not read ("FLnan", "FL99999") refuses the route.
        const char* level = ValueOf(line);
        long feet = 0;
        if (IsFlightLevelText(level))
            CopyText(m_cruiseLevel, level, sizeof m_cruiseLevel);
        else if (*level && !(ParseWholeInt(level, feet) && feet >= 0 && feet <= 99999))
            m_problem = std::string("bad cruise level \"") + line + "\"";
    }
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "FltNumber"))
        CopyText(m_flightNumber, ValueOf(line), 6);
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "CostIndex")) {
        long costIndex = 0;
        if (ParseWholeInt(ValueOf(line), costIndex) && costIndex >= -1000000 && costIndex <= 1000000)
            m_costIndex = static_cast<int>(costIndex);
        else if (*ValueOf(line) && m_problem.empty())
            m_problem = std::string("bad cost index \"") + line + "\"";
    }
    ReadWayPointLines(file, false);
}

void CFltPlanAccess::ReadEarlierSave(SettingsFileClass& file)
{
    char line[SettingsFileClass::kLineSize];
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "Destination"))
        CopyText(m_destination, ValueOf(line), sizeof m_destination);
    ReadWayPointLines(file, true);
}

void CFltPlanAccess::ReadWayPointLines(SettingsFileClass& file, bool stopAtEndMark)
{
    m_routeCount = 0;
    char line[SettingsFileClass::kLineSize];
    bool ended = true;
    while (ReadLine(file, line, sizeof line, &ended)) {
        if (stopAtEndMark && std::strncmp(line, kEndMark, std::strlen(kEndMark)) == 0)
            break;
        if (line[0] == '\0')
            continue;
        // A line that breaks the syntax would be a point lost from the
        // route without a word: the whole route is refused instead.
        if (!ParseWayPointLine(line) || !m_lineValid) {
            if (m_problem.empty())
                m_problem = std::string("bad waypoint line \"") + line + "\"";
            continue;
        }
        if (m_routeCount < kMaxRouteWayPoints) {
            m_linePositioned[m_routeCount] = m_linePosition;
            m_table[m_routeCount++] = m_parse;
        }
    }
    // Written files end every line; one that does not was cut short.
    if (!ended && m_problem.empty())
        m_problem = "the file is cut short";
}

bool CFltPlanAccess::ResolveRouteIndexes(WayPointManager& points, bool keepUnknown)
{
    double lastLatitude = 0.0, lastLongitude = 0.0;
    bool hasLast = false;
    for (int i = 0; i < m_routeCount; ++i) {
        RouteWayPointRecord& e = m_table[i];
        if (!e.PositionPoint) {
            if (!CompareIgnoringSpaces(IdentAt(points, e.DataBaseIndex).c_str(), e.Name)) {
                // The index points at another record now: find the point by
                // its ident, the one nearest to where the line (or the route
                // so far) puts it.
                int found[20];
                const int n = points.CountByIdent(e.Name, found, 20);
                char text[96];
                if (n <= 0 && keepUnknown)
                    continue;
                if (n <= 0) {
                    FormatText(text, sizeof text, "point %s (Index=%d) is not in the data base", e.Name,
                               static_cast<int>(e.DataBaseIndex));
                    return RefuseRoute(text);
                }
                const bool near = m_linePositioned[i] || hasLast;
                const double lat = m_linePositioned[i] ? e.Latitude : lastLatitude;
                const double lon = m_linePositioned[i] ? e.Longitude : lastLongitude;
                int best = found[0];
                double bestSeparation = 1e30;
                for (int k = 0; near && k < n; ++k) {
                    WayPointRecord r{};
                    if (found[k] < 0 || !points.GetDataBasePoint(found[k], r))
                        continue;
                    const double d = Separation(lat, lon, r.latitude, r.longitude);
                    if (d < bestSeparation) {
                        bestSeparation = d;
                        best = found[k];
                    }
                }
                e.DataBaseIndex = best;
            }
            WayPointRecord r{};
            if (points.GetDataBasePoint(e.DataBaseIndex, r)) {
                lastLatitude = r.latitude;
                lastLongitude = r.longitude;
                hasLast = true;
                if (!m_linePositioned[i]) {
                    e.Latitude = r.latitude;
                    e.Longitude = r.longitude;
                }
            }
        } else {
            lastLatitude = e.Latitude;
            lastLongitude = e.Longitude;
            hasLast = true;
        }
    }
    return true;
}

bool CFltPlanAccess::ParseAngle(const char* value, bool latitude, double& out)
{
    if (std::strlen(value) < 5)
        return false;
    const char c = value[0];
    const bool hemisphere =
        latitude ? (c == 'N' || c == 'n' || c == 'S' || c == 's') : (c == 'E' || c == 'e' || c == 'W' || c == 'w');
    double angle = 0.0;
    if (hemisphere) {
        const int degreeDigits = latitude ? 2 : 3;
        const std::string text = value;
        if (static_cast<int>(text.size()) < 1 + degreeDigits + 1 + 2 + 1)
            return false;
        const double degrees = std::atof(text.substr(1, degreeDigits).c_str());
        const double minutes = std::atof(text.substr(2 + degreeDigits, 2).c_str());
        const double seconds = std::atof(text.substr(5 + degreeDigits).c_str());
        angle = degrees + minutes / 60.0 + seconds / 3600.0;
        if (c == 'S' || c == 's' || c == 'W' || c == 'w')
            angle = -angle;
    } else {
        char* end = nullptr;
        angle = std::strtod(value, &end);
        if (end == value)
            return false;
    }
    const double limit = latitude ? 90.0 : 180.0;
    if (!(angle > -limit && angle < limit))
        return false;
    out = angle;
    return true;
}

bool CFltPlanAccess::ParseWayPointLine(const char* text)
{
    char line[kWayPointLineSize];
    CopyText(line, text, sizeof line);
    StripLineEnd(line);
    char* fields[5];
    const int n = SplitAt(line, '|', fields, 5);
    m_parse.PositionPoint = false;
    m_linePosition = false;
    m_lineValid = true;
    if (n >= 4) {
        const bool latitude = ParseAngle(ValueOf(fields[2]), true, m_parse.Latitude);
        const bool longitude = ParseAngle(ValueOf(fields[3]), false, m_parse.Longitude);
        m_linePosition = latitude && longitude;
    }
    bool valid = true;
    if (n >= 2) {
        long index = -1;
        if (ParseWholeInt(ValueOf(fields[1]), index) && index >= 0 && index <= kPositionIndex) {
            m_parse.DataBaseIndex = static_cast<int32_t>(index);
            m_parse.PositionPoint = index == kPositionIndex;
        } else {
            valid = false;
        }
    }
    // Names of three characters or more; a shorter one (a two-letter NDB,
    // as a saved plan writes it) only with a database index, which is then
    // checked against it, so that the point is not lost from the route.
    const char* name = ValueOf(fields[0]);
    const size_t length = std::strlen(name);
    if (length >= 3 || (length >= 1 && n >= 2 && valid && !m_parse.PositionPoint))
        CopyText(m_parse.Name, name, sizeof m_parse.Name);
    else
        valid = false;
    if (n == 5) {
        const char* airway = ValueOf(fields[4]);
        if (std::strlen(airway) < 3 && airway[0] != ' ')
            return false;
        CopyText(m_parse.Airway, airway, sizeof m_parse.Airway);
    }
    // A point given by its position whose line gives one that does not read
    // ("Lat=nan") would be put at the previous line's place.
    m_lineValid = !(m_parse.PositionPoint && n >= 4 && !m_linePosition);
    return valid;
}

void CFltPlanAccess::GetRouteWayPoint(int n, RouteWayPointRecord* out) const
{
    if (out && n >= 0 && n < m_routeCount)
        *out = m_table[n];
}

void CFltPlanAccess::InsertCompanyRoute(CRouteManager* route, FmcSharedData* shared)
{
    if (!route)
        return;
    int slot = route->GetDestinationWaypointPlace();
    if (slot < 0)
        return;
    for (int i = 0; i < m_routeCount; ++i) {
        const RouteWayPointRecord& entry = m_table[i];
        const int before = route->WayPointCount();
        int result = -1;
        if (entry.PositionPoint)
            result = route->InsertDataBaseWayPoint(slot, PositionPointOf(entry));
        else
            result = route->InsertWayPoint(slot, entry.DataBaseIndex);
        // An index missing from the database inserts nothing: keep the slot,
        // or the rest of the route would land after the destination.
        if (result != -1 && route->WayPointCount() > before)
            ++slot;
    }
    route->InsertTemporaryFlightPlan();
    if (shared) {
        CopyText(shared->CruiseLevelText.Text, m_cruiseLevel, 6);
        shared->CruiseLevelText.Entered = true;
        CopyText(shared->FltNbr.Text, m_flightNumber, 8);
        shared->FltNbr.Entered = true;
        shared->CostIndex = LimitInt(0, m_costIndex, 999);
        shared->CostIndexEntered = true;
    }
    const int level = m_cruiseLevel[0] ? std::atoi(m_cruiseLevel + 2) : 0;
    route->SetCruiseAltitudes(level * 100 * kMetresPerFootReciprocal);
}

int CFltPlanAccess::InsertAlternateRoute(CRouteManager* route)
{
    int slot = route ? route->GetAlternateSlot() : -1;
    if (slot < 0)
        return -1;
    int inserted = 0;
    for (int i = 0; i < m_routeCount; ++i) {
        const RouteWayPointRecord& entry = m_table[i];
        int result = -1;
        if (entry.PositionPoint)
            result = route->InsertAltRouteWayPoint(slot, PositionPointOf(entry));
        else
            result = route->InsertAltRouteWayPoint(slot, entry.DataBaseIndex);
        // A point that is not put in leaves the alternate airport where it
        // is: the next one goes in front of it, not behind it.
        if (result >= 0) {
            ++slot;
            ++inserted;
        }
    }
    return inserted;
}
