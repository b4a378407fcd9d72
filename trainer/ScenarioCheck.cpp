// Scenario-file checks; see ScenarioCheck.h.
#include "trainer/ScenarioCheck.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/FileHelpers.h"
#include "foundation/TextFunctions.h"
#include "platform/System.h"

namespace {

// Decides whether a scenario file may be loaded, changing nothing but the caller's reason text.
// CheckScenarioFile reads the whole file into memory, rejects control characters and overlong
// lines, and only then has ReadSections turn the lines into maps of item names and values. The
// values run through two range tables, one for the general sections and one applied to both flight
// plans, whose waypoint and hold lines go to CWayPoint. The first failed check ends the run, so
// the message tells of one problem at a time.
constexpr size_t kLongestLine = 1023; // what the file readers take in one piece
constexpr const char* kNotLoaded = "\nThe scenario is not loaded";

// Selects the test in CheckKey: a Number must parse and lie within its row's bounds, while a Flag
// must be one of four words and its bounds are not looked at.
enum class Kind { Number, Flag };

// One row of a range table. Both bounds are inclusive: a LAT of 90 passes and 90.5 is refused. The
// plan rows leave the section empty because CheckPlanSection supplies the name for the message.
struct KeyRange {
    const char* section;
    const char* item;
    Kind kind;
    double lower, upper;
};

// Every number a scenario file gives the trainer, with the values an aircraft,
// its environment and its flight plans can have. Wide where the trainer uses
// sentinels (unset altitudes, indexes), so that every file it saves loads.
constexpr double kBig = 1.0e7;
// A row says nothing about presence: an item missing from the file passes here, unless
// kAircraftItems demands it as well.
constexpr KeyRange kRanges[] = {
    {"FCU", "FCUSPD", Kind::Number, 0.0, 999.0},
    {"FCU", "FCUHDG", Kind::Number, -1.0, 360.0},
    {"FCU", "FCUALT", Kind::Number, 0.0, 50000.0},
    {"FCU", "FCUA100", Kind::Number, 0.0, 50000.0},
    {"FCU", "ALT100", Kind::Flag, 0, 0},
    {"FCU", "MACH", Kind::Flag, 0, 0},
    {"FCU", "FPA", Kind::Flag, 0, 0},
    {"FCU_DATA", "SPD", Kind::Number, 0.0, 999.0},
    {"FCU_DATA", "HDG", Kind::Number, -1.0, 360.0},
    {"FCU_DATA", "VS", Kind::Number, -10000.0, 10000.0},
    {"FCU_DATA", "ALT", Kind::Number, 0.0, 500.0},
    {"AIRCAFT", "ALT", Kind::Number, -500.0, 20000.0},
    {"AIRCAFT", "SPD", Kind::Number, 0.0, 400.0},
    {"AIRCAFT", "HDG", Kind::Number, -360.0, 720.0},
    {"AIRCAFT", "LAT", Kind::Number, -90.0, 90.0},
    {"AIRCAFT", "LON", Kind::Number, -180.0, 180.0},
    {"AIRCAFT", "ZFW", Kind::Number, 0.0, 150000.0},
    {"AIRCAFT", "FUEL", Kind::Number, 0.0, 50000.0},
    {"AIRCAFT", "HAT", Kind::Number, -500.0, 20000.0},
    {"AIRCAFT", "STAB", Kind::Number, -30.0, 30.0},
    {"AIRCAFT", "GEN_POF", Kind::Number, 0.0, 10.0},
    {"AIRCAFT", "ECAM_POF", Kind::Number, 0.0, 11.0},
    {"AIRCAFT", "FMGS_POF", Kind::Number, 0.0, 8.0},
    {"AIRCAFT", "POF", Kind::Number, 0.0, 10.0},
    {"AIRCAFT", "GND", Kind::Flag, 0, 0},
    {"AIRCAFT", "ENG_1", Kind::Flag, 0, 0},
    {"AIRCAFT", "ENG_2", Kind::Flag, 0, 0},
    // Sea-level pressure (Pa) and temperature (K) as no weather on Earth has
    // them beyond; terrain from below the Dead Sea (and the "none" value
    // -1000) to above the highest mountain.
    {"ENVIROMENT", "PO", Kind::Number, 85000.0, 110000.0},
    {"ENVIROMENT", "TO", Kind::Number, 200.0, 340.0},
    {"ENVIROMENT", "W_SPD", Kind::Number, 0.0, 200.0},
    {"ENVIROMENT", "W_DIR", Kind::Number, -360.0, 720.0},
    {"ENVIROMENT", "S_SPD", Kind::Number, 0.0, 200.0},
    {"ENVIROMENT", "S_DIR", Kind::Number, -360.0, 720.0},
    {"ENVIROMENT", "TERRAIN", Kind::Number, -1000.0, 9000.0},
    {"ENVIROMENT", "S_FACTOR", Kind::Number, 0.0, 100.0},
};

// The numbers of a flight-plan section (both plans alike).
constexpr KeyRange kPlanRanges[] = {
    {"", "CRZ_ALT", Kind::Number, -1000.0, 20000.0},
    {"", "COST_IDX", Kind::Number, -1.0, 999.0},
    {"", "CG", Kind::Number, -1000.0, 1000.0},
    {"", "ZFW", Kind::Number, -1.0, 200000.0},
    {"", "BLOCK", Kind::Number, -1.0, 200000.0},
    {"", "CG_NOW", Kind::Number, -1000.0, 1000.0},
    {"", "FUEL_NOW", Kind::Number, -1.0, 200000.0},
    {"", "GW_NOW", Kind::Number, -1.0, 1000000.0},
    {"", "FUEL_T", Kind::Number, -200000.0, 200000.0},
    {"", "FUEL_R", Kind::Number, -200000.0, 200000.0},
    {"", "FUEL_X", Kind::Number, -200000.0, 200000.0},
    {"", "FUEL_A", Kind::Number, -200000.0, 200000.0},
    {"", "FUEL_F", Kind::Number, -200000.0, 200000.0},
    {"", "FUEL_B", Kind::Number, -200000.0, 200000.0},
    {"", "EOF", Kind::Number, -200000.0, 200000.0},
    {"", "WND_CLB", Kind::Number, -1.0, 100.0},
    {"", "WND_CRZ", Kind::Number, -1.0, 100.0},
    {"", "WND_DES", Kind::Number, -1.0, 100.0},
    {"", "QNH_VAL", Kind::Number, -1.0, 5000.0},
    {"", "APP_TEMP", Kind::Number, -1000.0, 1000.0},
    {"", "LND_WND_D", Kind::Number, -1000.0, 1000.0},
    {"", "LND_WND_S", Kind::Number, -1000.0, 1000.0},
    {"", "MDA", Kind::Number, -kBig, kBig},
    {"", "DH", Kind::Number, -kBig, kBig},
    {"", "VLS_APP", Kind::Number, -1.0, 1000.0},
    {"", "VAP_APP", Kind::Number, -1.0, 1000.0},
    {"", "V1", Kind::Number, -1.0, 1000.0},
    {"", "V2", Kind::Number, -1.0, 1000.0},
    {"", "VR", Kind::Number, -1.0, 1000.0},
    {"", "FLEX", Kind::Number, -1000.0, 1000.0},
    {"", "EOACC", Kind::Number, -kBig, kBig},
    {"", "THRRED", Kind::Number, -kBig, kBig},
    {"", "ACCALT", Kind::Number, -kBig, kBig},
    {"", "ILS_T_IND", Kind::Number, -kBig, kBig},
    {"", "ILS_L_IND", Kind::Number, -kBig, kBig},
    {"", "ILS_M_IND", Kind::Number, -kBig, kBig},
    {"", "ILS_CRS", Kind::Number, -32768.0, 65535.0},
    {"", "ILS_FREQ", Kind::Number, -1.0, 1000.0},
    {"", "ILS_R_IND", Kind::Number, -kBig, kBig},
    {"", "ILS_R_CRS", Kind::Number, -32768.0, 65535.0},
    {"", "ILS_R_FREQ", Kind::Number, -1.0, 1000.0},
    {"", "APPR_TYPE_S", Kind::Number, -100.0, 100.0},
    {"", "APPR_TYPE_U", Kind::Number, -100.0, 100.0},
    {"", "GA_EOACC", Kind::Number, -kBig, kBig},
    {"", "GA_THRRED", Kind::Number, -kBig, kBig},
    {"", "GA_ACCALT", Kind::Number, -kBig, kBig},
    {"", "LL_INDEX", Kind::Number, -kBig, kBig},
    {"", "PBD_INDEX", Kind::Number, -kBig, kBig},
    {"", "PD_INDEX", Kind::Number, -kBig, kBig},
    {"", "PDX_INDEX", Kind::Number, -kBig, kBig},
    {"", "WPTS", Kind::Number, 0.0, CRouteManager::kMaxWayPoints},
    // The speed limits (m/s, m), transition altitudes (m) and glide path
    // (degrees) beside the plan.
    {"", "CLB_LIM_SPD", Kind::Number, 0.0, 200.0},
    {"", "CLB_LIM_ALT", Kind::Number, 0.0, 20000.0},
    {"", "DES_LIM_SPD", Kind::Number, 0.0, 200.0},
    {"", "DES_LIM_ALT", Kind::Number, 0.0, 20000.0},
    {"", "TRANS_ALT", Kind::Number, -1000.0, 20000.0},
    {"", "TRANS_LVL", Kind::Number, -1000.0, 20000.0},
    {"", "APPR_GPA", Kind::Number, 0.0, 10.0},
};

// The items of the aircraft section without which the file is no flight.
constexpr const char* kAircraftItems[] = {"ALT", "SPD", "HDG", "LAT", "LON", "ZFW", "FUEL", "GND"};

using Section = std::map<std::string, std::string>;

// Sections as the ini reader finds them: the first header of a name counts,
// its items run to the next line holding "[", the first item of a name counts.
std::map<std::string, Section> ReadSections(const std::vector<std::string>& lines)
{
    std::map<std::string, Section> sections;
    // Points into the map while lines are added. Inserting into a std::map does not move its
    // elements, so the pointer stays valid; null means that items are being dropped.
    Section* current = nullptr;
    for (const std::string& line : lines) {
        // A bracket anywhere in the line counts, even inside a value: X=A[1] ends the current
        // section and opens one named 1.
        const size_t open = line.find('[');
        if (open != std::string::npos) {
            const size_t close = line.find(']', open);
            // Cleared before the name is known, so that items below an unclosed or repeated header
            // are dropped instead of landing in the section above it.
            current = nullptr;
            if (close != std::string::npos) {
                const std::string name = line.substr(open + 1, close - open - 1);
                if (!sections.count(name))
                    current = &sections[name];
            }
            continue;
        }
        // The first equals sign divides the line, so A=B=C gives the item A the value B=C. Lines
        // without one, or before the first header, are ignored.
        const size_t eq = line.find('=');
        if (!current || eq == std::string::npos)
            continue;
        std::string name;
        // Blanks are removed from the whole name, not only its ends: "CRZ ALT" would be stored as
        // CRZALT.
        for (size_t i = 0; i < eq; ++i)
            if (line[i] != ' ' && line[i] != '\t')
                name += line[i];
        std::string value = line.substr(eq + 1);
        const size_t first = value.find_first_not_of(" \t");
        // The carriage return of a CRLF line end is trimmed here too. For " 120 \r" first is 1 and
        // last is 3, which leaves the three characters 120.
        const size_t last = value.find_last_not_of(" \t\r");
        value = first == std::string::npos ? std::string() : value.substr(first, last - first + 1);
        // emplace does not overwrite, which is what lets the first of two equal names win.
        current->emplace(name, value);
    }
    return sections;
}

// Accepts text that is a number from start to end, with blanks allowed behind it: "250 " passes,
// "250 kt" does not. The value is written even when the result is false, so callers must test the
// result first.
bool IsNumber(const std::string& text, double& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // On empty text strtod leaves end at begin, which fails. The finite test refuses "nan" and
    // "inf", and also "1e999", which overflows to infinity.
    return end != begin && *end == '\0' && std::isfinite(value);
}

// Compares without regard to case by shifting ASCII letters only (a, 97, becomes A, 65), so the
// locale has no influence. The whole text must match; "yes" or "2" is no flag.
bool IsFlag(const std::string& text)
{
    std::string upper;
    for (char c : text)
        upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return upper == "TRUE" || upper == "FALSE" || upper == "1" || upper == "0";
}

// Tests one value against its row and fills why only on failure. The section is a separate
// argument since one plan row serves two sections.
bool CheckKey(const char* section, const KeyRange& range, const std::string& value, std::string& why)
{
    double number = 0.0;
    // The bounds are compared only after IsNumber succeeds; otherwise unreadable text, for which
    // strtod gives 0, could pass a range that includes 0.
    const bool fine = range.kind == Kind::Flag
                          ? IsFlag(value)
                          : IsNumber(value, number) && number >= range.lower && number <= range.upper;
    if (fine)
        return true;
    char message[512];
    // The value is cut to 60 characters in the message, so a long line from the file cannot crowd
    // out the range and the closing words.
    if (range.kind == Kind::Flag)
        FormatText(message, sizeof message, "Scenario value [%s] %s = %.60s is not TRUE or FALSE%s", section,
                   range.item, value.c_str(), kNotLoaded);
    else
        FormatText(message, sizeof message, "Scenario value [%s] %s = %.60s is outside %g to %g%s", section, range.item,
                   value.c_str(), range.lower, range.upper, kNotLoaded);
    why = message;
    return false;
}

// Returns false every time, so that a caller can set the reason and refuse in one return
// statement. CheckKey adds the closing words itself and does not come through here.
bool Refuse(std::string& why, const std::string& text)
{
    why = text + kNotLoaded;
    return false;
}

// A flight-plan section: its numbers, every waypoint and hold line, and its
// end line (the last line the computer writes, so a cut file lacks it).
bool CheckPlanSection(const char* name, const Section& section, std::string& why)
{
    for (const KeyRange& range : kPlanRanges) {
        const auto item = section.find(range.item);
        if (item != section.end() && !CheckKey(name, range, item->second, why))
            return false;
    }
    // Walks all items because the waypoint and hold lines are found by the start of their names,
    // not from a fixed list. The map is sorted, so the first bad line reported is the first by
    // name, not by place in the file.
    for (const auto& [item, value] : section) {
        const bool waypoint = item.rfind("WAYPOINT", 0) == 0 || item == "ENDWPT";
        const bool hold = item.rfind("HOLD", 0) == 0;
        if (!waypoint && !hold)
            continue;
        // Zero means a good line, a negative result a line that is not of this kind, and a
        // positive one is the number of the field out of range.
        const int bad =
            waypoint ? CWayPoint::CheckWayPointLine(value.c_str()) : CWayPoint::CheckHoldLine(value.c_str());
        if (bad == 0)
            continue;
        char message[512];
        if (bad < 0)
            FormatText(message, sizeof message, "Scenario value [%s] %s = %.60s is not a %s line", name, item.c_str(),
                       value.c_str(), waypoint ? "waypoint" : "hold");
        else
            FormatText(message, sizeof message, "Scenario value [%s] %s = %.60s: field %d is out of range", name,
                       item.c_str(), value.c_str(), bad);
        return Refuse(why, message);
    }
    if (!section.count("ENDWPT"))
        return Refuse(why, std::string("Scenario section [") + name + "] has no ENDWPT line: the file is cut short");
    return true;
}

} // namespace

bool CheckScenarioFile(const char* path, std::string& why)
{
    // A null path is treated as an empty name.
    const std::string file = ResolveFileName(path ? path : "");
    std::string text;
    if (!ReadWholeFile(file, text, why))
        return false;
    if (text.empty())
        return Refuse(why, "The scenario file " + file + " is empty");
    std::vector<std::string> lines;
    // Splits at line feeds and keeps any carriage return. A final line feed adds no empty line:
    // "a\nb\n" gives two lines, as start then equals the size.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        for (const char c : lines[n]) {
            // Where char is signed, bytes above 127 are negative and would count as below 32; the
            // cast lets accented letters through.
            const unsigned char u = static_cast<unsigned char>(c);
            if ((u < 32 && c != '\t' && c != '\r') || u == 127)
                return Refuse(why, "The file " + file + " is not a scenario file: line " + std::to_string(n + 1) +
                                       " holds binary data");
        }
        // The length includes a carriage return, so a CRLF line has room for 1022 other
        // characters.
        if (lines[n].size() > kLongestLine)
            return Refuse(why, "The scenario file " + file + " has a line longer than " + std::to_string(kLongestLine) +
                                   " characters: line " + std::to_string(n + 1));
    }
    const std::map<std::string, Section> sections = ReadSections(lines);
    const auto aircraft = sections.find("AIRCAFT");
    if (aircraft == sections.end())
        return Refuse(why, "The file " + file + " has no [AIRCAFT] section: it is no scenario file");
    // Only presence is tested here; the values of these items are checked by the table loop below.
    for (const char* item : kAircraftItems)
        if (!aircraft->second.count(item))
            return Refuse(why, std::string("Scenario section [AIRCAFT] has no ") + item + " item");
    // Absent sections are skipped, so a file with nothing but a complete [AIRCAFT] section passes.
    for (const KeyRange& range : kRanges) {
        const auto section = sections.find(range.section);
        if (section == sections.end())
            continue;
        const auto item = section->second.find(range.item);
        if (item != section->second.end() && !CheckKey(range.section, range, item->second, why))
            return false;
    }
    // Both plans are written together: one without the other is a cut file.
    const bool active = sections.count("FMGS_ACT") != 0;
    const bool secondary = sections.count("FMGS_SEC") != 0;
    // A file with neither plan is accepted, and the loop below then finds nothing to check. With
    // only FMGS_ACT present, the message names FMGS_SEC.
    if (active != secondary)
        return Refuse(why, std::string("Scenario section [") + (active ? "FMGS_SEC" : "FMGS_ACT") +
                               "] is missing: the file is cut short");
    for (const char* name : {"FMGS_ACT", "FMGS_SEC"}) {
        const auto section = sections.find(name);
        if (section != sections.end() && !CheckPlanSection(name, section->second, why))
            return false;
    }
    return true;
}
