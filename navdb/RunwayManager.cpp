/*
 * Loads the runway file into one table shared by all CRunwayManager objects and searches it.
 * ReadDataBase fills the table once; until then the searches find nothing. They hand out table
 * indexes, which GetRunway turns into copies of records; entries are only appended, so an index
 * stays valid until ResetForTests. Searches run from the start of the table, so with several
 * matches file order decides.
 */
#include "navdb/RunwayManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/InputFile.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavdbText.h"

namespace {

RunwayRecord g_table[CRunwayManager::kTableSize];
int g_count = 0;
bool g_loaded = false;

// A record with a course of 360 or more is still loaded, and GetRunway and FindRunway still return
// it; only the searches that fill a list of indexes leave it out.
bool IsValidRunway(const RunwayRecord& r)
{
    return r.course < 360.0;
}

} // namespace

CRunwayManager::CRunwayManager() {}

CRunwayManager::~CRunwayManager() = default;

void CRunwayManager::ResetForTests()
{
    std::memset(g_table, 0, sizeof g_table);
    g_count = 0;
    g_loaded = false;
}

int CRunwayManager::GetRunwayCount() const
{
    return g_count;
}

// The fields come in this order: airport, runway, ILS ident, length, frequency, course, latitude,
// longitude, elevation, glide slope. The line is cut up in place. r is written only once all
// checks pass, and why is set only on refusal, which lets ReadDataBase use it as the failure flag.
bool CRunwayManager::ParseLine(char* line, RunwayRecord& r, const char*& why)
{
    char* f[10];
    const int n = navdb::SplitOn(line, ',', f, 10);
    if (n < 10) {
        why = "Runway line with fewer than ten fields: line skipped";
        return false;
    }
    for (int i = 0; i < 3; ++i)
        navdb::StripBlanks(f[i]);
    // Airport and runway must be present, but the ILS ident may be empty. The limits of 4 and 3
    // characters match the buffers into which FindRunway cuts its text.
    if (f[0][0] == '\0' || std::strlen(f[0]) > 4 || f[1][0] == '\0' || std::strlen(f[1]) > 3 || std::strlen(f[2]) > 4) {
        why = "Runway line with an airport, runway or ILS ident too long: line skipped";
        return false;
    }
    double v[7];
    for (int i = 0; i < 7; ++i)
        if (!navdb::ParseNumber(f[3 + i], v[i])) {
            why = "Runway line with a field that is not a number: line skipped";
            return false;
        }
    if (v[3] < -90.0 || v[3] > 90.0 || v[4] < -180.0 || v[4] > 180.0) {
        why = "Runway position out of range: line skipped";
        return false;
    }
    r = RunwayRecord{};
    CopyText(r.airport, f[0], sizeof r.airport);
    CopyText(r.runway, f[1], sizeof r.runway);
    CopyText(r.ilsIdent, f[2], sizeof r.ilsIdent);
    r.length = v[0];
    r.ilsFrequency = v[1];
    r.course = v[2];
    r.latitude = v[3];
    r.longitude = v[4];
    r.elevation = v[5];
    r.glideSlope = v[6];
    return true;
}

bool CRunwayManager::ReadDataBase(const char* path)
{
    // A call after a successful load returns true without opening anything, even for another path.
    // A failed open leaves g_loaded false, so the load can be tried again.
    if (g_loaded)
        return true;
    m_tableFull = false;
    m_badLineCount = 0;
    InputFileClass file(path ? path : "");
    if (!file.IsValid() || !path || !*path) {
        SetErrorText(file);
        ReportError("CNavAidManager::ReadDataBase", file.GetErrorText());
        return false;
    }
    // The lines parsed in parts side by side, then taken in file order.
    using Part = navdb::RecordPart<RunwayRecord>;
    std::vector<Part> parts;
    // The first line is not loaded even when it parses as a runway; the probe serves only to
    // report that the header is missing.
    bool headerLooksLikeRunway = false;
    navdb::ReadInParts(
        file, kLineSize, parts,
        [&headerLooksLikeRunway](char* header) {
            RunwayRecord probe;
            const char* why = nullptr;
            headerLooksLikeRunway = header && header[0] != ';' && ParseLine(header, probe, why);
        },
        [](Part& part, char* line) {
            // Comments and blank lines are counted before they are left out, so that a reported
            // line number matches the file.
            const int at = part.lines++;
            if (line[0] == ';' || line[0] == '\0')
                return;
            Part::Entry e;
            e.why = nullptr;
            e.line = at;
            ParseLine(line, e.record, e.why); // a line it refuses keeps why it does
            part.entries.push_back(e);
        });
    if (headerLooksLikeRunway)
        navdb::ReportSkippedLine(*this, "CRunwayManager::ReadDataBase", "Header line missing: first line skipped", 1,
                                 path);
    // Only this ordered pass touches the shared table and the bad line count; the line parser
    // above writes to its own part alone, which is what lets parts be parsed side by side.
    navdb::TakeInFileOrder(parts, [&](const Part&, const Part::Entry& e, int lineNumber) {
        if (e.why) {
            ++m_badLineCount;
            navdb::ReportSkippedLine(*this, "CRunwayManager::ReadDataBase", e.why, lineNumber, path);
            return;
        }
        if (g_count >= kTableSize) {
            if (!m_tableFull)
                ReportError("CRunwayManager::ReadDataBase", "Runway table full: further runways not loaded", path);
            m_tableFull = true;
            return;
        }
        g_table[g_count++] = e.record;
    });
    navdb::GiveBackFreedMemory();
    g_loaded = true;
    return true;
}

int CRunwayManager::FindRunways(const char* text, int out[], int max)
{
    if (!text || !out)
        return 0;
    int written = 0;
    for (int i = 0; i < g_count && written < max; ++i)
        if (std::strstr(g_table[i].airport, text) && IsValidRunway(g_table[i]))
            out[written++] = i;
    return written;
}

bool CRunwayManager::GetRunway(int n, RunwayRecord& record)
{
    if (n < 0 || n >= g_count)
        return false;
    record = g_table[n];
    return true;
}

int CRunwayManager::FindFirstRunwayOfAirport(const char* text)
{
    if (!text || g_count == 0)
        return -1;
    for (int i = 0; i < g_count; ++i)
        if (std::strstr(g_table[i].airport, text))
            return i;
    return -1;
}

// Takes the airport from the first four characters and the runway from the rest: EGLL27 is cut
// into EGLL and 27. Both are matched as substrings, so 27 takes whichever of 27L and 27R comes
// first in the table. Text of four characters or fewer leaves the runway part empty, which matches
// any runway of the airport.
int CRunwayManager::FindRunway(const char* text)
{
    if (!text || g_count == 0)
        return -1;
    char airport[5];
    char runway[4];
    CopyText(airport, text, sizeof airport);
    CopyText(runway, std::strlen(text) > 4 ? text + 4 : "", sizeof runway);
    for (int i = 0; i < g_count; ++i)
        if (std::strstr(g_table[i].airport, airport) && std::strstr(g_table[i].runway, runway))
            return i;
    return -1;
}

bool CRunwayManager::GetRunwayEnds(const char* text, RunwayEnds& ends)
{
    if (!text || std::strlen(text) < 6)
        return false;
    const int first = FindRunway(text);
    RunwayRecord a, b;
    if (first < 0 || !GetRunway(first, a))
        return false;
    if (text[4] < '0' || text[4] > '9' || text[5] < '0' || text[5] > '9')
        return false;
    // With EGLL09L the number is 9 and the letter L; the far end is 9 + 18 = 27 and, as left and
    // right swap when seen from there, the search text is EGLL27R. With six characters text[6] is
    // the terminator, and no letter is added.
    const int number = (text[4] - '0') * 10 + (text[5] - '0');
    const char letter = text[6];
    const char* opposite = "";
    if (letter == 'L')
        opposite = "R";
    else if (letter == 'R')
        opposite = "L";
    else if (letter == 'B')
        opposite = "B";
    const int far = number <= 18 ? number + 18 : number - 18;
    char otherText[32];
    std::snprintf(otherText, sizeof otherText, "%.4s%d%s", text, far, opposite);
    const int second = FindRunway(otherText);
    if (second < 0 || !GetRunway(second, b))
        return false;
    ends.longitude1 = a.longitude;
    ends.latitude1 = a.latitude;
    ends.elevation1 = a.elevation;
    ends.longitude2 = b.longitude;
    ends.latitude2 = b.latitude;
    ends.elevation2 = b.elevation;
    ends.index1 = first;
    ends.index2 = second;
    const LonLatPosition p1{a.longitude, a.latitude, a.elevation};
    const LonLatPosition p2{b.longitude, b.latitude, b.elevation};
    ends.course = CourseBetween(&p1, &p2) * kDegreesPerRadian;
    return true;
}

int CRunwayManager::FindRunwaysByIls(const char* ident, int out[], int max)
{
    if (!ident || !out)
        return 0;
    int written = 0;
    for (int i = 0; i < g_count && written < max; ++i)
        if (IsValidRunway(g_table[i]) && navdb::SameIgnoringBlanks(g_table[i].ilsIdent, ident))
            out[written++] = i;
    return written;
}

int CRunwayManager::FindRunwaysByFrequency(double frequency, int out[], int max, const LonLatPosition& position)
{
    if (!out)
        return 0;
    int written = 0;
    for (int i = 0; i < g_count && written < max; ++i) {
        const RunwayRecord& r = g_table[i];
        // The position test is a box of two degrees each way and not a true distance, so it
        // narrows on the ground towards the poles. Results keep table order, not nearest first.
        if (IsValidRunway(r) && std::fabs(r.ilsFrequency - frequency) < 0.01 &&
            std::fabs(r.latitude - position.latitude) <= 2.0 && std::fabs(r.longitude - position.longitude) <= 2.0)
            out[written++] = i;
    }
    return written;
}

bool CRunwayManager::GetOppositeRunway(const RunwayRecord& runway, RunwayRecord& out)
{
    // atoi stops at the first character that is not a digit, so 27R gives 27; then 27 - 18 = 9,
    // the suffix becomes L and the search ends in 09L.
    const int number = std::atoi(runway.runway);
    if (number < 0 || number > 36)
        return false;
    int opposite;
    if (number <= 17)
        opposite = number + 18;
    else if (number == 18)
        opposite = 36;
    else if (number <= 35)
        opposite = number - 18;
    else
        opposite = 18;
    const char* suffix = "";
    if (std::strchr(runway.runway, 'L'))
        suffix = "R";
    else if (std::strchr(runway.runway, 'R'))
        suffix = "L";
    else if (std::strchr(runway.runway, 'C'))
        suffix = "C";
    char text[32];
    std::snprintf(text, sizeof text, "%.4s%02d%s", runway.airport, opposite, suffix);
    const int n = FindRunway(text);
    if (n < 0)
        return false;
    return GetRunway(n, out);
}

bool CRunwayManager::IsRunwayNear(const RunwayRecord& runway, const LonLatPosition& position)
{
    const LonLatPosition threshold{runway.longitude, runway.latitude, 0.0};
    const LonLatPosition p{position.longitude, position.latitude, 0.0};
    return GreatCircleDistance(&threshold, &p) < 70000.0;
}

// An index out of range gives 0.0, which a caller cannot tell from a stored frequency of zero.
double CRunwayManager::GetIlsFrequency(int n)
{
    if (n < 0 || n >= g_count)
        return 0.0;
    return g_table[n].ilsFrequency;
}
