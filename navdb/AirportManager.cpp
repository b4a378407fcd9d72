#include "navdb/AirportManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "foundation/InputFile.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "navdb/NavFcns.h"
#include "navdb/NavdbText.h"

namespace {

AirportTableEntry g_table[AirportManager::kTableSize];
int g_count = 0;
bool g_loaded = false;
bool g_identsRegistered = false;

constexpr double kNoVariation = -999.9;
constexpr double kFarAway = 10000000.0;

// The ident look-ups answer from two sorted tables built once per load
// instead of scanning all 20,000 slots. Both cover the filled entries only:
// the slots from the count up are always empty, and since they come last,
// what they would match is known without looking. Each key keeps the last
// entry that has it, as the scan's "last match wins" does. An item holds the
// key (up to four characters, zero-padded) in its upper half and the entry's
// index in its lower half, so a plain integer sort orders by key, then index.
std::vector<uint64_t> g_byIdent;     // ident without blanks
std::vector<uint64_t> g_bySubstring; // every run of characters of an ident

uint32_t PackIdent(const char* text, size_t length)
{
    uint32_t key = 0;
    for (size_t k = 0; k < length && k < 4; ++k)
        key |= static_cast<uint32_t>(static_cast<unsigned char>(text[k])) << (8 * k);
    return key;
}

uint32_t KeyOf(uint64_t entry)
{
    return static_cast<uint32_t>(entry >> 32);
}

// Sorts and keeps, of each key, only the entry with the highest index.
void KeepLastPerKey(std::vector<uint64_t>& keys)
{
    navdb::SortSideBySide(keys, std::less<uint64_t>());
    size_t kept = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i + 1 < keys.size() && KeyOf(keys[i + 1]) == KeyOf(keys[i]))
            continue;
        keys[kept++] = keys[i];
    }
    keys.resize(kept);
}

void BuildIdentIndex()
{
    g_byIdent.clear();
    g_bySubstring.clear();
    g_byIdent.reserve(static_cast<size_t>(g_count));
    g_bySubstring.reserve(static_cast<size_t>(g_count) * 10);
    for (int i = 0; i < g_count; ++i) {
        const char* ident = g_table[i].ident;
        const size_t length = strnlen(ident, sizeof g_table[i].ident - 1);
        const uint64_t index = static_cast<uint32_t>(i);
        char bare[4];
        size_t bareLength = 0;
        for (size_t k = 0; k < length; ++k)
            if (ident[k] != ' ')
                bare[bareLength++] = ident[k];
        g_byIdent.push_back(uint64_t{PackIdent(bare, bareLength)} << 32 | index);
        for (size_t from = 0; from < length; ++from)
            for (size_t to = from + 1; to <= length; ++to)
                g_bySubstring.push_back(uint64_t{PackIdent(ident + from, to - from)} << 32 | index);
    }
    KeepLastPerKey(g_byIdent);
    KeepLastPerKey(g_bySubstring);
}

int LastWithKey(const std::vector<uint64_t>& keys, uint32_t key)
{
    const auto it = std::lower_bound(keys.begin(), keys.end(), uint64_t{key} << 32);
    return (it != keys.end() && KeyOf(*it) == key) ? static_cast<int>(*it & 0xffffffffu) : -1;
}

// The last entry whose ident equals the text once blanks are removed from
// both; -1 when none.
int LastExactMatch(const char* ident)
{
    char bare[4];
    size_t bareLength = 0;
    for (const char* p = ident; *p; ++p) {
        if (*p == ' ')
            continue;
        if (bareLength == sizeof bare)
            return -1; // longer than any stored ident
        bare[bareLength++] = *p;
    }
    if (bareLength == 0 && g_count < AirportManager::kTableSize)
        return AirportManager::kTableSize - 1; // the last empty slot
    return LastWithKey(g_byIdent, PackIdent(bare, bareLength));
}

// The last entry whose ident contains the text; -1 when none.
int LastContaining(const char* text)
{
    const size_t length = strnlen(text, 5);
    if (length == 0)
        return AirportManager::kTableSize - 1; // every slot contains it
    if (length > 4)
        return -1;
    return LastWithKey(g_bySubstring, PackIdent(text, length));
}

int Clamp(int n)
{
    if (n < 0)
        return 0;
    if (n >= AirportManager::kTableSize)
        return AirportManager::kTableSize - 1;
    return n;
}

bool OutsideSearchArea(double latitude, double longitude)
{
    return latitude < -84.0 || latitude > 84.0 || longitude > 174.0 || longitude < -174.0;
}

// The lines of a part of the airport file: each an airport or the reason
// it is skipped (with the line as read), in the format the version line
// sets; the table's room is checked when the parts are taken in file order.
struct AirportPart : navdb::RecordPart<AirportTableEntry> {
    struct State {
        int format;
        bool versionSeen;
        bool operator==(const State&) const = default;
    };
    State start{0, false};
    State state{0, false};
    std::vector<std::string> badLines; // of the refused entries, in order

    void Begin(State first) { start = state = first; }
    void Take(char* line)
    {
        const int at = lines++;
        if (line[0] == ';') {
            if (!state.versionSeen && std::strstr(line, "$Version$"))
                if (const char* eq = std::strchr(line, '=')) {
                    // A version beyond an int's range names no format read here.
                    if (!navdb::ParseLeadingInteger(eq + 1, state.format))
                        state.format = -1;
                    state.versionSeen = true;
                }
            return;
        }
        if (line[0] == '\0' || (state.format != 0 && state.format != 1))
            return;
        Entry e{};
        e.line = at;
        // The parse works on a copy: the line stays as read for the bad-line store.
        if (!AirportManager::ParseDataLine(state.format, line, e.record, e.why))
            badLines.emplace_back(line);
        entries.push_back(e);
    }
};

} // namespace

AirportManager::AirportManager()
{
    RegisterVersionIdents(g_identsRegistered, "AirportManager",
                          {"%Z% AirportManager Zelk0301:01 AirportManager $Revision: 1.12 $",
                           "%Z% AirportManager Zelk0301:02 AirportManager.h $Revision: 1.6 $",
                           "%Z% AirportManager Zelk0301:03 ReadAirportData $Revision: 1.4 $"});
    std::memset(m_text, 0, sizeof m_text);
    std::memset(m_work, 0, sizeof m_work);
    // Until a scan completes the result list names no airport.
    for (NearAirport& r : m_result)
        r = NearAirport{-1, 0, 0.0, 0.0};
}

AirportManager::~AirportManager() = default;

void AirportManager::ResetForTests()
{
    std::memset(g_table, 0, sizeof g_table);
    g_count = 0;
    g_loaded = false;
    g_byIdent.clear();
    g_bySubstring.clear();
}

double AirportManager::TransitionAltitudeFor(const char* ident)
{
    const char a = ident[0];
    const char b = a ? ident[1] : '\0';
    switch (a) {
    case 'C':
    case 'K':
    case 'N':
    case 'P':
    case 'Q': return 5486.4;
    case 'D': return 1828.8;
    case 'E':
        switch (b) {
        case 'A':
        case 'B':
        case 'C':
        case 'E':
        case 'F': return 1371.6;
        case 'D': return 1524.0;
        case 'G': return 1828.8;
        case 'H': return 609.6;
        default: return 1371.2;
        }
    case 'F':
    case 'G':
    case 'H':
    case 'Y': return 1219.2;
    case 'L': return 1371.6;
    case 'M':
    case 'S': return 3657.6;
    case 'O':
    case 'R': return 2133.6;
    case 'T':
    case 'U':
    case 'V': return b == 'V' ? 10000.0 * kMetresPerFootReciprocal : 3657.6;
    default: return 914.4;
    }
}

bool AirportManager::ReadDataBase(const char* path)
{
    if (g_loaded)
        return true;
    m_format = 0;
    m_tableFull = false;
    InputFileClass file(path ? path : "");
    if (!file.IsValid() || !path || !*path) {
        SetErrorText(file);
        ReportError("AirportManager::ReadDataBase", "Unable to read Airport file", path ? path : "");
        return false;
    }
    // The lines parsed in parts side by side. A part reads its data lines in
    // the format its first line is in: the first part in the one the reader
    // starts with, every other in the bar format, which is right when a
    // version line before it said so (as every converted file's second line
    // does); when not, the file is read again by lines in one part.
    const AirportPart::State start{m_format, m_versionSeen};
    std::vector<AirportPart> parts;
    bool headerSeen = false;
    bool headerLooksLikeAirport = false;
    navdb::ReadInParts(
        file, kLineSize, parts,
        [&](char* header) {
            headerSeen = header != nullptr;
            // The first line is a header whatever it holds; say so when it
            // looks like an airport, since that airport is then lost.
            AirportTableEntry probe{};
            const char* why = nullptr;
            headerLooksLikeAirport = header && header[0] != ';' && ParseBarLine(header, probe, why);
        },
        [&](AirportPart& part, char* line) {
            if (part.lines == 0)
                part.Begin(&part == parts.data() ? start : AirportPart::State{1, true});
            part.Take(line);
        });
    AirportPart::State state = start;
    bool formatsHold = true;
    for (const AirportPart& part : parts)
        if (part.lines > 0) {
            formatsHold = formatsHold && part.start == state;
            state = part.state;
        }
    if (!formatsHold) {
        file.Rewind();
        navdb::LineReader reader(file);
        reader.NextInPlace(kLineSize);
        parts.assign(1, AirportPart());
        parts[0].Begin(start);
        while (char* line = reader.NextInPlace(kLineSize))
            parts[0].Take(line);
    }
    if (!headerSeen) {
        // An empty file: nothing to load, but the read itself worked.
        BuildIdentIndex();
        g_loaded = true;
        return true;
    }
    if (headerLooksLikeAirport)
        navdb::ReportSkippedLine(*this, "AirportManager::ReadDataBase", "Header line missing: first line skipped", 1,
                                 path);
    for (const AirportPart& part : parts)
        if (part.lines > 0)
            state = part.state;
    m_format = state.format;
    m_versionSeen = state.versionSeen;
    const AirportPart* badOf = nullptr;
    size_t bad = 0;
    navdb::TakeInFileOrder(parts, [&](const AirportPart& part, const AirportPart::Entry& e, int lineNumber) {
        if (e.why) {
            if (&part != badOf) {
                badOf = &part;
                bad = 0;
            }
            if (m_badLines.size() < static_cast<size_t>(kBadLineStore))
                m_badLines.emplace_back(part.badLines[bad].c_str(), strnlen(part.badLines[bad].c_str(), kLineSize - 1));
            ++bad;
            ++m_badLineCount;
            navdb::ReportSkippedLine(*this, "AirportManager::ReadDataBase", e.why, lineNumber, path);
            return;
        }
        if (g_count >= kTableSize) {
            // A full table keeps what it holds; later airports are refused.
            if (!m_tableFull)
                ReportError("AirportManager::ReadDataBase", "Airport table full: further airports not loaded", path);
            m_tableFull = true;
            return;
        }
        g_table[g_count++] = e.record;
    });
    BuildIdentIndex();
    navdb::GiveBackFreedMemory();
    g_loaded = true;
    return true;
}

bool AirportManager::ParseDataLine(int format, char* line, AirportTableEntry& entry, const char*& why)
{
    return format == 1 ? ParseBarLine(line, entry, why) : ParseBlankLine(line, entry, why);
}

namespace {

bool FillEntry(AirportTableEntry& entry, const char* ident, const char* lat, const char* lon, const char* elev,
               const char* var, const char* name, const char*& why)
{
    char id[64];
    CopyText(id, ident, sizeof id);
    navdb::StripBlanks(id);
    if (id[0] == '\0' || std::strlen(id) > 4) {
        why = "Airport ident empty or longer than 4 characters: line skipped";
        return false;
    }
    double la = 0, lo = 0, el = 0, mv = kNoVariation;
    if (!navdb::ParseNumber(lat, la) || !navdb::ParseNumber(lon, lo) || !navdb::ParseNumber(elev, el) ||
        (var && !navdb::ParseNumber(var, mv))) {
        why = "Airport line with a field that is not a number: line skipped";
        return false;
    }
    if (la < -90.0 || la > 90.0 || lo < -180.0 || lo > 180.0) {
        why = "Airport position out of range: line skipped";
        return false;
    }
    CopyText(entry.ident, id, sizeof entry.ident);
    CopyText(entry.name, name, 50); // at most 49 characters
    entry.latitude = la;
    entry.longitude = lo;
    entry.elevation = el;
    entry.magneticVariation = mv;
    entry.transitionAltitude = AirportManager::TransitionAltitudeFor(entry.ident);
    return true;
}

} // namespace

bool AirportManager::ParseBarLine(char* line, AirportTableEntry& entry, const char*& why)
{
    // The line's text is all the split reads.
    char work[kLineSize];
    const size_t length = strnlen(line, sizeof work - 1);
    std::memcpy(work, line, length);
    work[length] = '\0';
    char* f[6];
    const int n = navdb::SplitOn(work, '|', f, 6);
    if (n != 6) {
        why = "Airport line without exactly six fields: line skipped";
        return false;
    }
    return FillEntry(entry, f[0], f[1], f[2], f[3], f[4], f[5], why);
}

bool AirportManager::ParseBlankLine(char* line, AirportTableEntry& entry, const char*& why)
{
    char work[kLineSize + 1];
    CopyText(work, line, kLineSize);
    // A latitude and a negative longitude may be written without a blank.
    if (char* minus = std::strchr(work, '-')) {
        const size_t at = static_cast<size_t>(minus - work);
        const size_t len = std::strlen(work);
        if (len + 1 < sizeof work) {
            std::memmove(work + at + 1, work + at, len - at + 1);
            work[at] = ' ';
        }
        work[kLineSize - 1] = '\0';
    }
    for (char* p = work; *p; ++p)
        if (*p == '\t')
            *p = ' ';
    CollapseRepeats(work, ' ');
    const char* semi = std::strchr(work, ';');
    char name[51] = "";
    if (semi)
        CopyText(name, semi + 1, 50);
    char* f[6];
    const int n = navdb::SplitCollapsed(work, " ", f, 6);
    if (n < 5) {
        why = "Airport line with fewer than five fields: line skipped";
        return false;
    }
    return FillEntry(entry, f[0], f[1], f[2], f[3], nullptr, name, why);
}

int AirportManager::GetNumberOfAirports()
{
    return g_count;
}

const char* AirportManager::GetBadLine(int k) const
{
    if (k < 0 || static_cast<size_t>(k) >= m_badLines.size())
        return "";
    return m_badLines[static_cast<size_t>(k)].c_str();
}

bool AirportManager::IsValidIndex(int n)
{
    return g_table[Clamp(n)].latitude >= -90.0;
}

bool AirportManager::FindAirportExact(const char* ident)
{
    if (!ident)
        return false;
    const int last = LastExactMatch(ident);
    if (last < 0)
        return false;
    m_currentIndex = last;
    return IsValidIndex(m_currentIndex);
}

int AirportManager::FindAirport(const char* text)
{
    if (!text)
        return -1;
    const int last = LastContaining(text);
    if (last < 0)
        return -1;
    m_currentIndex = last;
    return IsValidIndex(m_currentIndex) ? m_currentIndex : -1;
}

bool AirportManager::GetAirportByIdent(const char* ident, AirportRecord& record)
{
    if (!FindAirportExact(ident))
        return false;
    return GetAirport(m_currentIndex, record);
}

bool AirportManager::GetAirport(int n, AirportRecord& record)
{
    if (n < 0 || n >= kTableSize)
        return false;
    const AirportTableEntry& e = g_table[n];
    CopyText(record.ident, e.ident, sizeof record.ident);
    CopyText(record.name, e.name, sizeof record.name);
    record.magneticVariation = e.magneticVariation;
    record.latitude = e.latitude;
    record.longitude = e.longitude;
    record.transitionAltitude = e.transitionAltitude <= 1.0 ? 4000.0 * kMetresPerFootReciprocal : e.transitionAltitude;
    record.elevation = e.elevation * kMetresPerFootReciprocal;
    return true;
}

const char* AirportManager::GetAirportIdent(int n)
{
    CopyText(m_text, g_table[Clamp(n)].ident, sizeof m_text);
    return m_text;
}

const char* AirportManager::GetAirportName(int n)
{
    CopyText(m_text, g_table[Clamp(n)].name, sizeof m_text);
    return m_text;
}

double AirportManager::GetAirportElevation(int n)
{
    if (n < 0 || n >= kTableSize)
        return 0.0;
    return g_table[n].elevation;
}

double AirportManager::GetMagneticVariation(int n)
{
    if (n < 0 || n >= kTableSize)
        return 0.0;
    return g_table[n].magneticVariation;
}

bool AirportManager::GetAirportInBox(const LatLonBox& box, int n, AirportRecord& record)
{
    n = Clamp(n);
    const AirportTableEntry& e = g_table[n];
    if (!IsValidIndex(n))
        return false;
    if (e.latitude > box.south && e.latitude < box.north && e.longitude > box.west && e.longitude < box.east)
        return GetAirport(n, record);
    return false;
}

namespace {

// Orders near airports by distance, the lower table index first on equal
// distances.
bool Nearer(const NearAirport& a, const NearAirport& b)
{
    return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
}

// Adds a find to a list that holds at most `capacity` entries. A full list
// keeps its nearest: the new find replaces the farthest held one when it is
// nearer, so dense areas cannot crowd the nearest airports out of the list.
void KeepNearest(NearAirport list[], int& count, int capacity, const NearAirport& found)
{
    if (count < capacity) {
        list[count++] = found;
        return;
    }
    int farthest = 0;
    for (int j = 1; j < count; ++j)
        if (Nearer(list[farthest], list[j]))
            farthest = j;
    if (Nearer(found, list[farthest]))
        list[farthest] = found;
}

// Selection by distance into `out` (at most `max` entries); the entries of
// `list` are used up. Returns the number written.
int SortByDistance(NearAirport list[], int count, NearAirport out[], int max)
{
    // The entries in reach, nearest first (equal ones in list order, as a
    // selection of the nearest left would take them), each marked used.
    NearAirport held[AirportManager::kNearListSize];
    int n = 0;
    for (int j = 0; j < count && n < AirportManager::kNearListSize; ++j)
        if (list[j].distance < kFarAway) {
            // Insertion keeps equal entries in list order, without allocating.
            int at = n++;
            for (; at > 0 && Nearer(list[j], held[at - 1]); --at)
                held[at] = held[at - 1];
            held[at] = list[j];
            list[j].distance = kFarAway;
        }
    const int written = std::min(n, std::max(max, 0));
    std::copy(held, held + written, out);
    return written;
}

} // namespace

int AirportManager::FindNearestAirports(double latitude, double longitude, NearAirport out[], int max)
{
    if (OutsideSearchArea(latitude, longitude) || !out)
        return 0;
    const LatLonBox box{latitude + 2.0, latitude - 2.0, longitude - 2.0, longitude + 2.0};
    const LonLatPosition here{longitude, latitude, 0.0};
    NearAirport cand[kNearCandidates];
    int held = 0;
    AirportRecord r;
    for (int i = 0; i < g_count; ++i) {
        if (!GetAirportInBox(box, i, r))
            continue;
        const LonLatPosition apt{r.longitude, r.latitude, 0.0};
        KeepNearest(cand, held, kNearCandidates,
                    NearAirport{i, 0, GreatCircleDistance(&here, &apt), CourseBetween(&here, &apt)});
    }
    return SortByDistance(cand, held, out, max);
}

void AirportManager::SortWorkList()
{
    SortByDistance(m_work, m_workCount, m_result, m_workCount);
}

bool AirportManager::ScanNearAirports(double latitude, double longitude)
{
    // A pass covers the whole table; a full work list keeps its nearest
    // entries rather than ending the pass early.
    if (m_scanPosition > kTableSize - 49) {
        SortWorkList();
        m_workCount = 0;
        m_scanPosition = 0;
        return true;
    }
    if (m_scanPosition < 0)
        m_scanPosition = 0;
    if (OutsideSearchArea(latitude, longitude))
        return false;
    const LatLonBox box{latitude + 2.0, latitude - 2.0, longitude - 2.0, longitude + 2.0};
    const LonLatPosition here{longitude, latitude, 0.0};
    // A slice of the table every step: the box test on the table's own
    // entries (what GetAirportInBox tests), the record made for none.
    for (int i = m_scanPosition; i < m_scanPosition + 50 && i < kTableSize; ++i) {
        const AirportTableEntry& e = g_table[i];
        if (!(e.latitude >= -90.0 && e.latitude > box.south && e.latitude < box.north && e.longitude > box.west &&
              e.longitude < box.east))
            continue;
        const LonLatPosition apt{e.longitude, e.latitude, 0.0};
        const double d = GreatCircleDistance(&here, &apt);
        if (d < 250000.0)
            KeepNearest(m_work, m_workCount, kNearListSize, NearAirport{i, 0, d, CourseBetween(&here, &apt)});
    }
    m_scanPosition += 50;
    return false;
}

double AirportManager::GetNearAirportDistance(int k) const
{
    if (k < 0 || k >= kNearListSize)
        return 0.0;
    return m_result[k].distance;
}

void AirportManager::CopyNearAirports(NearAirport out[], int n) const
{
    if (!out)
        return;
    if (n > kNearListSize)
        n = kNearListSize;
    for (int i = 0; i < n; ++i)
        out[i] = m_result[i];
}
