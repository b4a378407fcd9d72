// Save lines of a waypoint: one "WAYPOINT<n>" or "ENDWPT" line, and for a hold
// a short waypoint line followed by a "HOLD<n>" line.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "flightplan/WayPoint.h"
#include "foundation/SettingsFile.h"
#include "foundation/TextFunctions.h"

namespace {
constexpr int kLineSize = 1024;
constexpr double kHoldLongLegAltitude = 4267.200000017069; // 14,000 ft

bool IsWriterHoldType(int type)
{
    return type == 1 || type == 18 || type == 19 || type == 38 || type == 43;
}

// The secondary plan's hold (38) is written in the hold form, so it is read as one.
bool IsReaderHoldType(int type)
{
    return type == 1 || type == 18 || type == 19 || type == 38 || type == 43;
}

// Bounds of the numbers of a save line: wide enough for every value a plan
// holds, narrow enough that a corrupt number never reaches an integer.
constexpr double kMaxPosition = 1000.0;   // degrees; unset positions lie beyond +-90/180
constexpr double kMaxAltitude = 100000.0; // m
constexpr double kMaxValue = 1.0e7;       // runway doubles, leg values, hold geometry
constexpr double kMaxIndex = 1.0e9;
constexpr double kMaxCode = 1000.0; // type, constraint kind, phase, hold state

// A number of a field: text that does not parse reads as 0, as before; a
// value that is not finite or lies outside the bound refuses the line.
bool Number(const char* text, double bound, double& out)
{
    out = std::strtod(text, nullptr);
    return std::isfinite(out) && out >= -bound && out <= bound;
}

// The record's texts are fixed arrays: hand out a terminated copy.
void Terminated(char* out, const char* field, int fieldSize)
{
    std::memcpy(out, field, fieldSize);
    out[fieldSize] = '\0';
}

// The fields every waypoint line starts with: valid mark, airway, name, position, kinds and targets.
void RecordFields(const waypoint& w, char* out, int size)
{
    char airway[sizeof w.Airway + 1];
    char name[sizeof w.Name + 1];
    Terminated(airway, w.Airway, sizeof w.Airway);
    Terminated(name, w.Name, sizeof w.Name);
    FormatText(out, size, "%d|%s|%s|%f|%f|%d|%d|%d|%f|%f|%d", 1, airway, name, w.OrigLatitude, w.OrigLongitude, w.Type,
               w.AltCstrType, w.Pof, w.TgtAlt, w.TgtIASSpd, w.DataBaseIndex);
}
} // namespace

void CWayPoint::WriteWayPoint(int n, SettingsFileClass* file)
{
    if (!file)
        return;
    if (IsWriterHoldType(m_wpt.Type)) {
        WriteHoldWayPoint(n, file);
        WriteHoldLine(n, file);
        return;
    }
    const bool runway = m_wpt.Type == RUNWAY_WAYPOINT || m_wpt.Type == END_RWY_WAYPOINT;
    const int kind = m_wpt.AltCstrType;
    double a = (!runway && kind >= 2 && kind <= 4) ? m_altWindow : GetRunwayDouble(1);
    double b = GetRunwayDouble(0);
    double c = GetRunwayDouble(3);
    double d = GetRunwayDouble(2);
    if (m_altCtlLeg) {
        b = 200.0;
        c = m_legAltitudeFt;
        d = m_legAltitude;
    } else if (m_turnDirGiven) {
        b = m_turnDirection == 0 ? 210.0 : 220.0;
        c = d = m_legCourse;
    } else if (!runway) {
        b = c = d = 0.0;
    }
    char record[kLineSize];
    RecordFields(m_wpt, record, sizeof record);
    char line[kLineSize];
    FormatText(line, sizeof line, "WAYPOINT%0d = %s|%f|%f|%f|%f\n", n, record, a, b, c, d);
    file->WriteToSettingsFile(line);
}

void CWayPoint::WriteEndWayPoint(SettingsFileClass* file)
{
    if (!file)
        return;
    char record[kLineSize];
    RecordFields(m_wpt, record, sizeof record);
    char line[kLineSize];
    FormatText(line, sizeof line, "ENDWPT = %s|%f|%f|%f|%f\n", record, GetRunwayDouble(1), GetRunwayDouble(0),
               GetRunwayDouble(3), GetRunwayDouble(2));
    file->WriteToSettingsFile(line);
}

void CWayPoint::WriteHoldWayPoint(int n, SettingsFileClass* file)
{
    if (!file)
        return;
    char record[kLineSize];
    RecordFields(m_wpt, record, sizeof record);
    char line[kLineSize];
    FormatText(line, sizeof line, "WAYPOINT%0d = %s\n", n, record);
    file->WriteToSettingsFile(line);
}

void CWayPoint::WriteHoldLine(int n, SettingsFileClass* file)
{
    if (!file)
        return;
    const HoldDrawRecord& r = GetHold().DrawRecordRef();
    const float* f = r.Points; // f[k - 1] is float k
    char shape[512];
    FormatText(shape, sizeof shape, "%f|%f|%f|%f|%f|%f|%c|%f|%f|%f|%f|%f|%f", f[0], f[1], f[4], f[5], f[2], f[3],
               r.TurnLetter ? r.TurnLetter : 'R', f[6], f[7], f[10], f[11], f[8], f[9]);
    char line[kLineSize];
    FormatText(line, sizeof line, "HOLD%d = %s|%s|%d|%f|%f|%d\n", n, GetHold().GetName(), shape,
               static_cast<int>(r.DisplayByte3), r.InboundCourse, r.TurnRadius, GetHoldState());
    file->WriteToSettingsFile(line);
}

void CWayPoint::WritePredictionLine(int n, SettingsFileClass* file)
{
    if (!file)
        return;
    char line[kLineSize];
    // Every digit: the F-PLN's ditto marks compare the speeds as they are.
    FormatText(line, sizeof line, "WPTPRED%d = %.17g|%.17g|%d|%.17g\n", n, m_altAtWpt, m_wpt.TgtVtas,
               static_cast<int>(m_wpt.CstrEntered), m_wpt.TgtIASSpd);
    file->WriteToSettingsFile(line);
}

namespace {

struct FieldCheck {
    int Field;
    double Bound;
};
constexpr FieldCheck kWayPointChecks[] = {{4, kMaxPosition}, {5, kMaxPosition}, {6, kMaxCode},   {7, kMaxCode},
                                          {8, kMaxCode},     {9, kMaxAltitude}, {11, kMaxIndex}, {12, kMaxValue},
                                          {13, kMaxValue},   {14, kMaxValue},   {15, kMaxValue}};

// The fields of a waypoint line: at most 16, the rest of the text in the last.
int SplitWayPointLine(char* text, const char* value, char** fields)
{
    CopyText(text, value, kLineSize);
    CutAtNewline(text);
    return SplitFields(text, "|", fields, 15);
}

// 0 when every number of the line is in range, else the first field that is not.
int FirstBadField(char** fields, int count, double* v)
{
    auto field = [&](int k) -> const char* { return k <= count ? fields[k - 1] : ""; };
    for (const FieldCheck& c : kWayPointChecks)
        if (!Number(field(c.Field), c.Bound, v[c.Field]))
            return c.Field;
    return 0;
}

} // namespace

int CWayPoint::CheckWayPointLine(const char* value)
{
    if (!value)
        return -1;
    char text[kLineSize];
    char* fields[17] = {};
    const int count = SplitWayPointLine(text, value, fields);
    // A line cut before its database index is no waypoint.
    if (std::atoi(fields[0]) != 1 || count < 11)
        return -1;
    double v[16] = {};
    return FirstBadField(fields, count, v);
}

int CWayPoint::CheckHoldLine(const char* value)
{
    if (!value)
        return -1;
    char text[kLineSize];
    CopyText(text, value, sizeof text);
    CutAtNewline(text);
    char* fields[20] = {};
    const int count = SplitFields(text, "|", fields, 18);
    if (count < 17)
        return -1;
    for (int k = 2; k <= count && k <= 18; ++k) {
        double checked = 0.0;
        if (k != 8 && !Number(fields[k - 1], k == 15 || k == 18 ? kMaxCode : kMaxValue, checked))
            return k;
    }
    return 0;
}

bool CWayPoint::ReadWayPointLine(const char* value)
{
    if (!value)
        return false;
    char text[kLineSize];
    char* fields[17] = {};
    const int count = SplitWayPointLine(text, value, fields);
    auto field = [&](int k) -> const char* { return k <= count ? fields[k - 1] : ""; };
    if (std::atoi(field(1)) != 1)
        return false;

    // Every number is checked before anything changes.
    double v[16] = {};
    if (const int bad = FirstBadField(fields, count, v)) {
        ReportError("CWayPoint::ReadWayPointLine", "Save line refused: number out of range in field", bad);
        return false;
    }

    SetAltConstraintType(static_cast<int>(v[7]));
    // The kind as saved, 0 included, so that a restored plan saves the same lines.
    m_wpt.AltCstrType = static_cast<int>(v[7]);
    SetPhase(static_cast<waypoint_pof>(static_cast<int>(v[8])));
    SetType(static_cast<int>(v[6]));
    if (v[9] > 0.0)
        SetTgtAlt(v[9]);
    double speed = 0.0;
    if (Number(field(10), kMaxValue, speed) && speed > 0.0)
        m_wpt.TgtIASSpd = speed;
    const int kind = m_wpt.AltCstrType;
    // A runway's value A is one of its runway doubles, never its window: its
    // constraint keeps the target altitude that set it (the threshold's
    // elevation), not a longitude taken for an altitude.
    const bool runway = m_wpt.Type == RUNWAY_WAYPOINT || m_wpt.Type == END_RWY_WAYPOINT;
    if (kind >= 2 && kind <= 4 && !runway)
        m_altWindow = v[12];
    // A pilot's speed constraint (the speed kinds) comes back from the target
    // speed the line carries, a Mach number below 1, so that a restored plan
    // keeps the constraint the pilot entered.
    if (kind >= 8 && kind <= 11 && m_wpt.TgtIASSpd > 0.0) {
        m_spdCstr = m_wpt.TgtIASSpd;
        m_spdCstrIsMach = m_spdCstr < 1.0;
    }
    CopyText(m_wpt.Name, field(3), sizeof m_wpt.Name);
    CopyText(m_wpt.Airway, field(2), 10);
    SetLatitude(v[4]);
    SetLongitude(v[5]);
    m_wpt.DataBaseIndex = static_cast<int>(v[11]);

    if (IsReaderHoldType(m_wpt.Type)) {
        std::memset(m_wpt.TypeData, 0, sizeof m_wpt.TypeData);
    } else if (count >= 15) {
        // A short line carries no leg or runway data; those fields are left as they are.
        const double b = v[13];
        if (b > 181.0) {
            if (b < 205.0) {
                m_legAltitudeFt = static_cast<int>(v[14]);
                m_legAltitude = v[15];
                m_altCtlLeg = true;
            } else if (b < 215.0) {
                m_turnDirection = 0;
                m_legCourse = v[15];
                m_turnDirGiven = true;
            } else if (b < 225.0) {
                m_turnDirection = 1;
                m_legCourse = v[15];
                m_turnDirGiven = true;
            }
        } else {
            SetRunwayDouble(0, v[13]);
            SetRunwayDouble(1, v[12]);
            SetRunwayDouble(2, v[15]);
            SetRunwayDouble(3, v[14]);
        }
    }
    m_valid = m_wpt.Name[0] != '\0';
    return true;
}

bool CWayPoint::ReadPredictionLine(const char* value)
{
    if (!value)
        return false;
    char text[kLineSize];
    CopyText(text, value, sizeof text);
    CutAtNewline(text);
    char* fields[5] = {};
    const int count = SplitFields(text, "|", fields, 4);
    if (count < 4)
        return false;
    double altitude = 0.0;
    double speed = 0.0;
    double entered = 0.0;
    double target = 0.0;
    if (!Number(fields[0], kMaxAltitude, altitude) || !Number(fields[1], kMaxValue, speed) ||
        !Number(fields[2], 1.0, entered) || !Number(fields[3], kMaxValue, target)) {
        ReportError("CWayPoint::ReadPredictionLine", "Prediction line refused: number out of range");
        return false;
    }
    // As they were: the speed limits' altitudes too, which the plain setter keeps to their limits.
    m_altAtWpt = altitude;
    m_wpt.TgtVtas = speed;
    m_wpt.TgtIASSpd = target;
    // The waypoint line marks a target altitude as entered; a procedure's
    // constraint stays the procedure's, not the pilot's.
    m_wpt.CstrEntered = entered != 0.0 ? 1 : 0;
    return true;
}

bool CWayPoint::ReadHoldLine(const char* value, char* nameBuffer, int bufferSize)
{
    if (!value)
        return false;
    char text[kLineSize];
    CopyText(text, value, sizeof text);
    CutAtNewline(text);
    char* fields[20] = {};
    const int count = SplitFields(text, "|", fields, 18);
    if (count < 17)
        return false;
    if (const int bad = CheckHoldLine(value)) {
        ReportError("CWayPoint::ReadHoldLine", "Hold line refused: number out of range in field", bad);
        return false;
    }
    auto num = [&](int k) { return static_cast<float>(std::atof(fields[k - 1])); };

    HoldDrawRecord r = GetHold().DrawRecordRef();
    const int order[12] = {1, 2, 5, 6, 3, 4, 7, 8, 11, 12, 9, 10}; // float number per field 2..7, 9..14
    for (int i = 0; i < 6; ++i) {
        r.Points[order[i] - 1] = num(2 + i);
        r.Points[order[6 + i] - 1] = num(9 + i);
    }
    r.TurnLetter = fields[7][0] == 'L' ? 'L' : 'R';
    r.DisplayByte3 = std::atoi(fields[14]) != 0 ? 1 : 0;
    r.InboundCourse = num(16);
    r.TurnRadius = num(17);
    MadeHold().SetDrawRecord(r);

    HoldDefinition def{};
    def.InboundCourse = std::atof(fields[15]);
    def.LegTime = m_wpt.TgtAlt > kHoldLongLegAltitude ? 90.0 : 60.0;
    def.Speed = m_wpt.TgtIASSpd;
    def.Latitude = m_wpt.Latitude;
    def.Longitude = m_wpt.Longitude;
    CopyText(def.Name, fields[0], sizeof def.Name);
    SetHold(def, CompareIgnoringSpaces(fields[7], "L"));
    // A line without a state field keeps the hold's state.
    if (count >= 18)
        SetHoldState(std::atoi(fields[17]));
    if (nameBuffer && bufferSize > 0)
        CopyText(nameBuffer, fields[0], bufferSize);
    return true;
}
