/*
 * Turns fixture text into bytes of the shared block and a few settings for the caller.
 * ApplySdFixture cuts the text into lines and strips comments, and ApplyLine acts on the first
 * word of each. Typed values end in WriteValue, which checks the bounds; for a named field,
 * ResolveName first works out the offset and limit through FindField. Nothing is rolled back on an
 * error, so the lines before the faulty one stay applied. PrepareSdFixtureBlock clears the whole
 * block and therefore has to run before a fixture is applied, not after.
 */
#include "displays/ecam/sd_screen/SdFixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <span>
#include <sstream>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"

namespace {

// Searches the lists in the order given, so the first match wins should two lists hold the same
// name. The comparison is exact, including case.
const SimFieldInfo* FindField(const std::string& name)
{
    const std::initializer_list<std::span<const SimFieldInfo>> lists = {
        kFoundationSimFields, kFlightModelSimFields, kEnvironmentSimFields, kFlightControlsSimFields,
        kEnginesSimFields,    kSystemsSimFields,     kAutoflightSimFields,  kFmgcSimFields,
        kCockpitSimFields,    kDisplaysSimFields,
    };
    for (const auto& list : lists)
        for (const SimFieldInfo& f : list)
            if (name == f.name)
                return &f;
    return nullptr;
}

bool ParseInt(const std::string& s, long long& out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    // Base 0 lets the prefix choose the base: "0x3F" is 63 and "010" is 8, not 10.
    out = std::strtoll(s.c_str(), &end, 0);
    // The whole word must be used up, so "12x" is refused. By then out has been written, so
    // callers must go by the result.
    return end != nullptr && *end == '\0';
}

bool ParseDouble(const std::string& s, double& out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// The text value: the rest of the line, or a quoted text with its blanks.
bool ParseText(std::istringstream& in, std::string& out)
{
    std::string rest;
    std::getline(in, rest);
    // The stream stands right behind the type word, so the rest of the line still begins with the
    // separating blank.
    const size_t start = rest.find_first_not_of(" \t");
    if (start == std::string::npos) {
        out.clear();
        // A missing text counts as an empty one and is no error; nothing is then written to the
        // block.
        return true;
    }
    rest = rest.substr(start);
    if (rest[0] != '"') {
        // Without quotes, blanks at both ends are dropped, while those between words stay.
        out = rest.substr(0, rest.find_last_not_of(" \t") + 1);
        return true;
    }
    out.clear();
    // Starts behind the opening quote and stops at the first unescaped closing one; whatever
    // follows that on the line is ignored.
    for (size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '"')
            return true;
        // A backslash makes the next character literal, so an escaped quote does not end the text;
        // only t is special and gives a tab. A backslash at the very end of the line has no
        // partner and is taken as it is.
        if (rest[i] == '\\' && i + 1 < rest.size()) {
            ++i;
            out += rest[i] == 't' ? '\t' : rest[i];
        } else {
            out += rest[i];
        }
    }
    return false; // no closing quote
}

// Writes one typed value at a byte offset of the block; bounds are checked.
bool WriteValue(SimBlock& sim, uint64_t offset, uint64_t limit, const std::string& type, std::istringstream& in,
                std::string& error)
{
    // Refuses the value as a whole before the first byte is written, so a failed line leaves no
    // half-written field. Example: an int at offset 2 of a 4-byte element ends at 6, past the
    // limit of 4.
    auto put = [&](const void* p, size_t n) {
        if (offset + n > limit || offset + n > SimBlock::kSize) {
            error = "value lies outside its field or the block";
            return false;
        }
        // Byte by byte through typed one-byte fields: the offset comes from a
        // declared field or the SD area, never beyond the block.
        const auto* b = static_cast<const uint8_t*>(p);
        for (size_t k = 0; k < n; ++k)
            sim.Set(SimField<uint8_t>{static_cast<uint32_t>(offset + k)}, b[k]);
        return true;
    };
    if (type == "text") {
        std::string t;
        if (!ParseText(in, t)) {
            error = "text without its closing quote";
            return false;
        }
        // No terminating zero is added: "AB" changes two bytes and leaves those behind it as they
        // were.
        return put(t.data(), t.size());
    }
    // If the value is missing, word stays empty, each parse below fails and the line ends in the
    // error at the bottom.
    std::string word;
    in >> word;
    long long i = 0;
    double d = 0.0;
    if (type == "byte" && ParseInt(word, i)) {
        // Negative numbers are stored by their bit pattern: -1 becomes 255.
        const auto v = static_cast<uint8_t>(i);
        return put(&v, sizeof v);
    }
    if (type == "short" && ParseInt(word, i)) {
        const auto v = static_cast<int16_t>(i);
        return put(&v, sizeof v);
    }
    if (type == "int" && ParseInt(word, i)) {
        const auto v = static_cast<int32_t>(i);
        return put(&v, sizeof v);
    }
    if (type == "float" && ParseDouble(word, d)) {
        // A number beyond the float range is refused, not converted.
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) {
            error = "float value out of range: " + word;
            return false;
        }
        // Infinity and NaN get here as well, since the range test above looks at finite numbers
        // only; a fixture can thus put them into a float field.
        const auto v = static_cast<float>(d);
        return put(&v, sizeof v);
    }
    if (type == "double" && ParseDouble(word, d))
        return put(&d, sizeof d);
    // Reached by an unknown type and also by a known type with an unreadable number, because each
    // branch tests both together.
    error = "unknown type or bad value: " + type + " " + word;
    return false;
}

// "Name", "Name[2]", "Name+12" or "Name[2]+12" → the byte offset and the end of the element.
bool ResolveName(const std::string& fieldName, uint64_t& offset, uint64_t& limit, std::string& error)
{
    std::string name = fieldName;
    long long index = 0;
    long long extra = 0;
    // The suffixes come off from the right. "Name[2]+12" first gives extra 12 and leaves
    // "Name[2]", then gives index 2 and leaves "Name" for the lookup.
    const size_t plus = name.find('+');
    if (plus != std::string::npos) {
        if (!ParseInt(name.substr(plus + 1), extra) || extra < 0) {
            error = "bad offset in " + fieldName;
            return false;
        }
        name.resize(plus);
    }
    const size_t bracket = name.find('[');
    if (bracket != std::string::npos) {
        // The length leaves out both brackets: in "Name[2]" the bracket is at 4 and the size is 7,
        // so 7 - 4 - 2 = 1 character is parsed. Empty brackets fail in ParseInt.
        if (name.back() != ']' || !ParseInt(name.substr(bracket + 1, name.size() - bracket - 2), index)) {
            error = "bad index in " + fieldName;
            return false;
        }
        name.resize(bracket);
    }
    const SimFieldInfo* f = FindField(name);
    if (f == nullptr) {
        error = "no block field named " + name;
        return false;
    }
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<uint64_t>(index) >= f->count) {
        error = "index outside " + name;
        return false;
    }
    offset = f->ElementOffset(static_cast<uint32_t>(index)) + static_cast<uint64_t>(extra);
    // The limit is the end of the chosen element, not of the whole array, so a value cannot spill
    // into the next element. An extra offset that is too large is not caught here but by the
    // bounds check in WriteValue.
    limit = f->ElementOffset(static_cast<uint32_t>(index)) + f->elementSize;
    return true;
}

bool ApplyLine(const std::string& line, SimBlock& sim, SdFixtureSettings& settings, std::string& error)
{
    std::istringstream in(line);
    std::string key;
    // A blank line, or one that held only a comment, is a success.
    if (!(in >> key))
        return true;
    uint8_t* sd = sim.Record(SdOutput).Bytes();
    long long i = 0;
    double d = 0.0;
    std::string word;
    if (key == "page") {
        in >> word;
        if (!ParseInt(word, i)) {
            error = "bad page code";
            return false;
        }
        // The code goes to two places: the settings, for the caller, and the SD record, where
        // CSystemDisplay::Update reads it. Any integer is accepted here.
        settings.pageCode = static_cast<int>(i);
        const auto code = static_cast<int32_t>(i);
        std::memcpy(sd + kSdPageCodeOffset, &code, sizeof code);
        return true;
    }
    if (key == "scale") {
        in >> word;
        if (!ParseDouble(word, d) || d <= 0.0 || d > 1.0) {
            error = "scale must lie in (0, 1]";
            return false;
        }
        settings.scale = d;
        return true;
    }
    if (key == "steps") {
        in >> word;
        if (!ParseInt(word, i) || i < 0 || i > 100000) {
            error = "bad step count";
            return false;
        }
        settings.steps = static_cast<int>(i);
        return true;
    }
    if (key == "valid" || key == "screens") {
        in >> word;
        if (!ParseInt(word, i)) {
            error = "bad " + key + " value";
            return false;
        }
        (key == "valid" ? sd[12] : sd[13]) = static_cast<uint8_t>(i);
        return true;
    }
    if (key == "at") {
        in >> word;
        if (!ParseInt(word, i) || i < 0) {
            error = "bad SD-area offset";
            return false;
        }
        // Offset 0 means the first byte of the page data, not of the SD record.
        const uint64_t base = SdOutput.offset + kSdPageDataOffset;
        std::string type;
        in >> type;
        return WriteValue(sim, base + static_cast<uint64_t>(i), SimBlock::kSize, type, in, error);
    }
    if (key == "set") {
        std::string fieldName;
        std::string type;
        in >> fieldName >> type;
        uint64_t offset = 0;
        uint64_t limit = 0;
        if (!ResolveName(fieldName, offset, limit, error))
            return false;
        return WriteValue(sim, offset, limit, type, in, error);
    }
    if (key == "dataline") {
        // Ten numbers, each read afresh: a short line is an error, never the
        // last number used again. Each must fit the field it goes to.
        constexpr double kFloatMax = std::numeric_limits<float>::max();
        constexpr double kIntMax = std::numeric_limits<int32_t>::max();
        constexpr double kIntMin = std::numeric_limits<int32_t>::min();
        // The limits follow the target fields: float for the four values, int32 for their
        // statuses, and 0 to 255 for hours and minutes, which is the range of a byte and not of a
        // clock.
        const double lower[10] = {-kFloatMax, kIntMin,    -kFloatMax, kIntMin, -kFloatMax,
                                  kIntMin,    -kFloatMax, kIntMin,    0,       0};
        const double upper[10] = {kFloatMax, kIntMax,   kFloatMax, kIntMax, kFloatMax,
                                  kIntMax,   kFloatMax, kIntMax,   255,     255};
        double v[10];
        for (int k = 0; k < 10; ++k) {
            word.clear();
            if (!(in >> word) || !ParseDouble(word, v[k])) {
                error = "dataline needs ten numbers";
                return false;
            }
            // Written as a negated test so that NaN, which fails both comparisons, is refused too.
            if (!(v[k] >= lower[k] && v[k] <= upper[k])) {
                error = "dataline number " + std::to_string(k + 1) + " out of range: " + word;
                return false;
            }
        }
        // Nothing is stored until all ten numbers have passed, so a bad line leaves the old data
        // line whole. The casts to integers drop a fraction: 1.9 becomes 1.
        StandardSdRecord& r = SdStandardData(sim);
        r.sat = static_cast<float>(v[0]);
        r.satStatus = static_cast<int32_t>(v[1]);
        r.tat = static_cast<float>(v[2]);
        r.tatStatus = static_cast<int32_t>(v[3]);
        r.grossWeight = static_cast<float>(v[4]);
        r.grossWeightStatus = static_cast<int32_t>(v[5]);
        r.gwcg = static_cast<float>(v[6]);
        r.gwcgStatus = static_cast<int32_t>(v[7]);
        r.hours = static_cast<uint8_t>(v[8]);
        r.minutes = static_cast<uint8_t>(v[9]);
        return true;
    }
    if (key == "flash") {
        long long fast = 0;
        long long slow = 0;
        std::string a;
        std::string b;
        in >> a >> b;
        // Both numbers are parsed before either byte is set, so one bad number changes neither.
        if (!ParseInt(a, fast) || !ParseInt(b, slow)) {
            error = "flash needs two bytes";
            return false;
        }
        sim.Set(BlinkPhase30, static_cast<uint8_t>(fast));
        sim.Set(BlinkPhase60, static_cast<uint8_t>(slow));
        return true;
    }
    error = "unknown key " + key;
    return false;
}

} // namespace

bool ApplySdFixture(const std::string& text, SimBlock& sim, SdFixtureSettings& settings, std::string& error)
{
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count as well, so the number in the error matches the line in
        // the text.
        ++number;
        // A '#' outside a quoted text starts a comment.
        bool quoted = false;
        // A quote behind a backslash does not switch the state. In the line: at 0 text "A#1" #
        // note, the first # is kept and the line is cut at the second.
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"' && (i == 0 || line[i - 1] != '\\'))
                quoted = !quoted;
            if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        std::string why;
        if (!ApplyLine(line, sim, settings, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

void PrepareSdFixtureBlock(SimBlock& sim)
{
    sim.Clear();
    SdOutputRecord& r = sim.Record(SdOutput);
    r.validData = 1;
    // 0x3F sets the six lowest bits of the mask.
    r.screensOn = 0x3F;
}
