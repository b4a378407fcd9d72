#include "flightplan/FltPlanAccess.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flightplan/RouteManager.h"
#include "flightplan/WaypointRecord.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"

namespace {

constexpr int kWayPointLineSize = 256;
constexpr double kFeetToMetres = 0.3048000000012192;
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

bool ReadLine(SettingsFileClass& file, char* line, int size)
{
    if (!file.ReadFromSettingsFile(line, size))
        return false;
    StripLineEnd(line);
    return true;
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
    std::string title = path;
    const size_t slash = title.find_last_of("/\\");
    if (slash != std::string::npos)
        title.erase(0, slash + 1);
    const size_t dot = title.rfind('.');
    if (dot != std::string::npos)
        title.erase(dot);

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
    (void)route;
    SettingsFileClass file(path, SettingsFileClass::kRead);
    if (!file.IsOpen())
        return false;
    ParseCompanyRoute(file);
    file.CloseFile();
    return true;
}

bool CFltPlanAccess::LoadCompanyRoute(const char* path, CRouteManager* route)
{
    SettingsFileClass file(path, SettingsFileClass::kRead);
    if (!file.IsOpen())
        return false;
    if (route)
        route->ClearFlightPlan();
    ParseCompanyRoute(file);
    file.CloseFile();
    return true;
}

void CFltPlanAccess::ParseCompanyRoute(SettingsFileClass& file)
{
    char first[SettingsFileClass::kLineSize];
    char second[SettingsFileClass::kLineSize];
    if (!ReadLine(file, first, sizeof first) || !ReadLine(file, second, sizeof second))
        return;
    char* fields[3];
    if (SplitAt(second, '=', fields, 3) != 2)
        return;
    // Plans saved before the route layout: origin and destination lines
    // between start and end marks.
    if (std::strncmp(first, kStartMark, std::strlen(kStartMark)) == 0 && std::strstr(fields[0], "Origin")) {
        CopyText(m_origin, fields[1], sizeof m_origin);
        ReadEarlierSave(file);
        return;
    }
    long version = 0;
    if (!ParseWholeInt(fields[1], version))
        return;
    if (version == 1)
        ReadVersion1(file);
    else if (version == 2)
        ReadVersion2(file);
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
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "CrzAlt"))
        if (const char* fl = std::strstr(line, "FL"))
            CopyText(m_cruiseLevel, fl, sizeof m_cruiseLevel);
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "FltNumber"))
        CopyText(m_flightNumber, ValueOf(line), 6);
    if (ReadLine(file, line, sizeof line) && std::strstr(line, "CostIndex"))
        m_costIndex = std::atoi(ValueOf(line));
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
    while (ReadLine(file, line, sizeof line)) {
        if (stopAtEndMark && std::strncmp(line, kEndMark, std::strlen(kEndMark)) == 0)
            break;
        if (ParseWayPointLine(line) && m_routeCount < kMaxRouteWayPoints)
            m_table[m_routeCount++] = m_parse;
    }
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
    if (n >= 4) {
        ParseAngle(ValueOf(fields[2]), true, m_parse.Latitude);
        ParseAngle(ValueOf(fields[3]), false, m_parse.Longitude);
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
    const char* name = ValueOf(fields[0]);
    if (std::strlen(name) >= 3)
        CopyText(m_parse.Name, name, sizeof m_parse.Name);
    else
        valid = false;
    if (n == 5) {
        const char* airway = ValueOf(fields[4]);
        if (std::strlen(airway) < 3 && airway[0] != ' ')
            return false;
        CopyText(m_parse.Airway, airway, sizeof m_parse.Airway);
    }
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
        if (entry.PositionPoint) {
            ComputedPointRecord point{};
            CopyText(point.Airway, entry.Airway, sizeof point.Airway);
            CopyText(point.Name, entry.Name, sizeof point.Name);
            point.Latitude = entry.Latitude;
            point.Longitude = entry.Longitude;
            result = route->InsertDataBaseWayPoint(slot, point);
        } else {
            result = route->InsertWayPoint(slot, entry.DataBaseIndex);
        }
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
    route->SetCruiseAltitudes(level * 100 * kFeetToMetres);
}
