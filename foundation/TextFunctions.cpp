/*
 * Copies, cleans, tests, formats and splits C texts held in the callers' arrays. The cleaning and
 * splitting functions mostly work in place and return the text they were given, or null for a null
 * text, so calls can be chained. The formatting functions split a value into whole parts, print
 * them through FormatText and write a fixed or given number of bytes, which the caller's buffer
 * must hold. Where a size is passed it includes the terminator, except for the parameters called
 * count, which leave it out.
 */
#include "foundation/TextFunctions.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "platform/System.h"

namespace {

constexpr int kWorkSize = 1024;

// Whole part toward zero, kept inside the int range (a NaN gives 0) so that
// absurd inputs give absurd but bounded texts instead of undefined casts.
int WholePart(double v)
{
    if (std::isnan(v))
        return 0;
    // Both limits are exact as doubles, so what passes these tests can be cast without overflow.
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

char Hemisphere(double degrees, int kind)
{
    // Zero counts as north or east. Kinds other than 0 and 1 give a question mark.
    if (kind == 0)
        return degrees >= 0.0 ? 'N' : 'S';
    if (kind == 1)
        return degrees >= 0.0 ? 'E' : 'W';
    return '?';
}

struct DegMinTenths {
    int d;
    int m;
    int t;
};

DegMinTenths SplitTenths(double degrees)
{
    // Each part is cut, not rounded, so the minutes never reach 60 nor the tenths 10. 49.5125
    // gives 49 degrees, 30.75 minutes, and so 30 and 7.
    const double a = std::fabs(degrees);
    const int d = WholePart(a);
    const double mins = (a - d) * 60.0;
    const int m = WholePart(mins);
    const int t = WholePart((mins - m) * 10.0);
    return {d, m, t};
}

bool PositionInRange(double degrees, int kind)
{
    // The same limits hold for both kinds, so a latitude of 200 passes too. The callers leave
    // their text empty when this fails.
    return !std::isnan(degrees) && degrees >= -360.0 && degrees <= 360.0 && (kind == 0 || kind == 1);
}

// Work array helper for the cleaning functions: the result is built in a
// 1024-byte array and copied back, so it is at most 1023 characters.
void CopyBack(char* text, const char* work)
{
    // The functions that use this only drop characters, so the result fits in the array the text
    // came from.
    std::memcpy(text, work, std::strlen(work) + 1);
}

} // namespace

// ---- Bounded copy and print ----------------------------------------------

char* CopyText(char* destination, const char* source, int size)
{
    if (!destination || !source || size < 0)
        return nullptr;
    if (size == 0)
        return destination;
    // Size 0 has returned by now, so this cannot wrap. A source of "ABCDE" with size 4 gives "ABC"
    // and its terminator.
    const size_t limit = static_cast<size_t>(size) - 1;
    const size_t n = strnlen(source, limit);
    // Source and destination may overlap when a text is copied onto itself.
    std::memmove(destination, source, n);
    // Clearing comes after the move, because with overlapping arrays it could wipe source
    // characters not yet copied. The whole rest of the array becomes zero, not just one byte.
    std::memset(destination + n, 0, static_cast<size_t>(size) - n);
    return destination;
}

int FormatTextList(char* buffer, int size, const char* format, va_list args)
{
    if (!buffer || size <= 0 || !format)
        return 0;
    // An argument must not point into buffer, since its text would be cleared here before the
    // format reads it.
    std::memset(buffer, 0, static_cast<size_t>(size));
    // vsnprintf returns the length the whole text would have had, which is how a cut is noticed;
    // the buffer still holds the part that fitted.
    const int len = std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
    buffer[size - 1] = '\0';
    if (len < 0)
        return -1;
    return len <= size ? len : -1;
}

std::string ShortenedForMessage(const std::string& text, std::size_t most)
{
    if (text.size() <= most || most < 5)
        return text.size() <= most ? text : text.substr(0, most);
    // Keeps a third of the room for the start and the rest for the end: most 20 leaves 17 after
    // the dots, so 5 characters from the start and 12 from the end. Limits below 5 have no room
    // for this and get a plain cut above.
    const std::size_t head = (most - 3) / 3;
    return text.substr(0, head) + "..." + text.substr(text.size() - (most - 3 - head));
}

int FormatText(char* buffer, int size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int r = FormatTextList(buffer, size, format, args);
    va_end(args);
    return r;
}

const char* KeptNumberText::Format(const char* format, double value)
{
    // Comparing bits instead of values tells -0.0 from 0.0, which print differently, and lets a
    // NaN match itself so that it is not formatted again each time.
    const auto bits = std::bit_cast<uint64_t>(value);
    // The format is compared by address, not by its characters, so callers must pass constant
    // texts: new characters in the same array would go unnoticed and the old text would be
    // returned.
    if (format != m_format || !m_double || bits != m_bits) {
        m_length = FormatText(m_text, sizeof m_text, format, value);
        m_format = format;
        m_double = true;
        m_bits = bits;
    }
    return m_text;
}

const char* KeptNumberText::Format(const char* format, int value)
{
    const auto bits = static_cast<uint64_t>(static_cast<uint32_t>(value));
    // The m_double test is needed because an int 0 and a double 0.0 have the same bits but need
    // different formats. The text returned is overwritten by the next changed value.
    if (format != m_format || m_double || bits != m_bits) {
        m_length = FormatText(m_text, sizeof m_text, format, value);
        m_format = format;
        m_double = false;
        m_bits = bits;
    }
    return m_text;
}

int FormatTextV(char* buffer, int count, const char* format, ...)
{
    if (!buffer || count < 0 || !format)
        return 0;
    va_list args;
    va_start(args, format);
    // Here count leaves out the terminator, so buffer must hold count + 1 bytes. A text of exactly
    // count characters fits and returns count; one character more returns -1 with the first count
    // kept.
    const int len = std::vsnprintf(buffer, static_cast<size_t>(count) + 1, format, args);
    va_end(args);
    buffer[count] = '\0';
    if (len < 0)
        return -1;
    return len <= count ? len : -1;
}

char* CopyTextCount(char* destination, const char* source, int count)
{
    if (!destination || !source || count < 0)
        return nullptr;
    const size_t n = strnlen(source, static_cast<size_t>(count));
    std::memmove(destination, source, n);
    std::memset(destination + n, 0, static_cast<size_t>(count) - n);
    // A shorter source is already ended by the zeros above. Only a full copy writes the byte at
    // destination[count], so the array needs count + 1 bytes in that case.
    if (n == static_cast<size_t>(count))
        destination[count] = '\0';
    return destination;
}

void CopyChars20(char* destination, const char* source)
{
    if (!destination || !source)
        return;
    // Writes no terminator and leaves the rest of destination as it was: "AB" copied over "XYZ"
    // gives "ABZ". The caller must end the text.
    for (int i = 0; i < 20 && source[i] != '\0'; ++i)
        destination[i] = source[i];
}

// ---- Cutting and cleaning ---------------------------------------------------

char* CutAtNewline(char* text)
{
    return CutAtChar(text, '\n');
}

char* CutAtChar(char* text, char character)
{
    if (!text)
        return nullptr;
    if (char* p = std::strchr(text, character))
        *p = '\0';
    return text;
}

char* CutAtLastBackslash(char* text)
{
    if (!text)
        return nullptr;
    char* last = nullptr;
    // Takes either kind of slash. "a/b/c.txt" becomes "a/b", "a/b/" loses just its last slash, and
    // a text without a slash stays whole.
    for (char* p = text; *p; ++p)
        if (*p == '\\' || *p == '/')
            last = p;
    if (last)
        *last = '\0';
    return text;
}

char* CutTrailingTab(char* text)
{
    if (!text)
        return nullptr;
    const size_t n = std::strlen(text);
    // Removes one tab at most; of two trailing tabs the first stays.
    if (n > 0 && text[n - 1] == '\t')
        text[n - 1] = '\0';
    return text;
}

char* TrimTrailingSpaces(char* text)
{
    if (!text)
        return nullptr;
    size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = '\0';
    return text;
}

char* SkipSpaces(char* text)
{
    if (!text)
        return nullptr;
    // The result points into the same text, so it must not be freed in place of the original
    // pointer.
    while (*text == ' ')
        ++text;
    return text;
}

const char* SkipSpaces(const char* text)
{
    if (!text)
        return nullptr;
    while (*text == ' ')
        ++text;
    return text;
}

namespace {
// Keeps in place the characters whose place in the text passes the test.
template <class Keep> char* KeepChars(char* text, Keep keep)
{
    if (!text)
        return nullptr;
    char work[kWorkSize];
    int w = 0;
    // The test sees the text unchanged, since nothing is copied back until the loop ends;
    // CollapseRepeats relies on this when it looks at the character before. A text that would keep
    // more than 1023 characters is cut there.
    for (const char* p = text; *p && w < kWorkSize - 1; ++p)
        if (keep(p))
            work[w++] = *p;
    work[w] = '\0';
    CopyBack(text, work);
    return text;
}
} // namespace

char* RemoveChar(char* text, char character)
{
    return KeepChars(text, [character](const char* p) { return *p != character; });
}

char* RemoveSpaces(char* text)
{
    return RemoveChar(text, ' ');
}

char* RemoveBlanksOutsideQuotes(char* text, int count)
{
    if (!text)
        return nullptr;
    // A text of more than 1024 characters is refused with null and left unchanged, which also
    // bounds the writes to work whatever count says.
    if (strnlen(text, kWorkSize + 1) > static_cast<size_t>(kWorkSize))
        return nullptr;
    char work[kWorkSize + 1];
    int w = 0;
    bool inQuotes = false;
    // Characters from count on are dropped from the text. The quotes themselves are kept, so A B
    // "C D" becomes AB"C D", and after an unclosed quote the remaining spaces stay.
    for (int i = 0; i < count && text[i] != '\0'; ++i) {
        const char c = text[i];
        if (c == '"')
            inQuotes = !inQuotes;
        if (c == ' ' && !inQuotes)
            continue;
        work[w++] = c;
    }
    work[w] = '\0';
    CopyBack(text, work);
    return text;
}

char* TabsToSpaces(char* text)
{
    return ReplaceChar(text, '\t', ' ');
}

char* CollapseRepeats(char* text, char character)
{
    // Keeps the first character of each run: "a--b---c" with '-' becomes "a-b-c". The p != text
    // test stops p[-1] from reading before the text.
    return KeepChars(
        text, [text, character](const char* p) { return !(*p == character && p != text && p[-1] == character); });
}

char* CollapseTabs(char* text)
{
    return CollapseRepeats(text, '\t');
}

char* ReplaceChar(char* text, char from, char to)
{
    if (!text)
        return nullptr;
    for (char* p = text; *p; ++p)
        if (*p == from)
            *p = to;
    return text;
}

char* ReplaceWithUnderscore(char* text, char character)
{
    return ReplaceChar(text, character, '_');
}

void UnderscoreToCamelCase(char* destination, const char* source)
{
    if (!destination || !source)
        return;
    if (destination != source)
        std::memmove(destination, source, std::strlen(source) + 1);
    // Capitals are made while the underscores still mark the places, and only then are the
    // underscores dropped: "my_data_set" becomes "myDataSet". Taking off 32 needs a lower-case
    // ASCII letter after each underscore. The p[1] test protects the terminator after a trailing
    // one.
    for (char* p = destination; *p; ++p)
        if (*p == '_' && p[1] != '\0')
            p[1] = static_cast<char>(p[1] - 32);
    char* w = destination;
    for (const char* p = destination; *p; ++p)
        if (*p != '_')
            *w++ = *p;
    *w = '\0';
}

void RemoveFirst(const char* source, char* destination, const char* pattern)
{
    if (!source || !destination || !pattern)
        return;
    const char* hit = *pattern ? std::strstr(source, pattern) : nullptr;
    if (!hit) {
        std::memmove(destination, source, std::strlen(source) + 1);
        return;
    }
    // The tail is found and measured before the first move, and memmove allows overlap, so source
    // and destination may be the same array. Only the first match goes: "AB-CD-EF" without "-" is
    // "ABCD-EF".
    const size_t head = static_cast<size_t>(hit - source);
    const char* tail = hit + std::strlen(pattern);
    const size_t tailLen = std::strlen(tail);
    std::memmove(destination, source, head);
    std::memmove(destination + head, tail, tailLen + 1);
}

void ReplaceAll(char* text, char* result, const char* pattern, const char* replacement)
{
    if (!text || !result || !pattern || !replacement)
        return;
    const size_t plen = std::strlen(pattern);
    // An empty pattern would match at every place without moving p on, and the loop below would
    // not end.
    if (plen == 0) {
        std::memmove(result, text, std::strlen(text) + 1);
        return;
    }
    const size_t rlen = std::strlen(replacement);
    char* out = result;
    char* p = text;
    // Each hit is overwritten with a terminator in text itself, so afterwards the caller's text is
    // cut at its first match. Replacing "," by "; " in "a,b,c" gives "a; b; c" and leaves "a" in
    // text. The search resumes behind the match, so replacements are not searched again. No size
    // is checked: result must have room for the growth.
    while (char* hit = std::strstr(p, pattern)) {
        *hit = '\0';
        const size_t head = static_cast<size_t>(hit - p);
        std::memmove(out, p, head);
        out += head;
        std::memcpy(out, replacement, rlen);
        out += rlen;
        p = hit + plen;
    }
    const size_t rest = std::strlen(p);
    std::memmove(out, p, rest);
    out[rest] = '\0';
}

// ---- Tests, lengths and keys -------------------------------------------------

bool IsEmptyText(const char* text)
{
    // A null text is not empty here, whereas IsZeroLength counts null as zero length.
    return text && text[0] == '\0';
}

bool IsZeroLength(const char* text)
{
    return !text || text[0] == '\0';
}

bool IsBlankLine(char* text)
{
    // An empty text gives false; only one that becomes empty by losing its spaces gives true.
    if (!text || text[0] == '\0')
        return false;
    // Changes the caller's text: its spaces are gone whatever the answer, and a text that is not
    // blank is also cut at its newline.
    RemoveSpaces(text);
    if (text[0] == '\0')
        return true;
    CutAtNewline(text);
    return false;
}

bool CompareIgnoringSpaces(const char* a, const char* b)
{
    if (!a || !b)
        return false;
    char wa[1000];
    char wb[1000];
    // Works on copies because RemoveSpaces changes its text. The comparison covers the first 999
    // characters of each, spaces included.
    CopyText(wa, a, sizeof wa);
    CopyText(wb, b, sizeof wb);
    RemoveSpaces(wa);
    RemoveSpaces(wb);
    return std::strcmp(wa, wb) == 0;
}

bool ContainsAnyOf(const char* text, const char* set)
{
    if (!text || !set || set[0] == '\0')
        return false;
    char work[kWorkSize];
    // Only the first 1023 characters of set are looked for.
    CopyText(work, set, sizeof work);
    return std::strpbrk(text, work) != nullptr;
}

int TextKey(const char* text)
{
    if (!text)
        return -1;
    static const uint32_t weights[4] = {16777216u, 65536u, 256u, 1u};
    uint32_t sum = 0;
    for (int i = 0; text[i]; ++i) {
        // The signed cast gives the same key whether plain char is signed or not; codes above 127
        // count as negative, and the unsigned sum wraps without undefined behaviour.
        const int32_t code = static_cast<signed char>(text[i]);
        // The first four characters fill one byte each and later ones add to the lowest: "ABCD"
        // gives 1094861636 and "ABCDE" 69 more. "ABCED" gets that same key, so longer texts can
        // share one.
        sum += static_cast<uint32_t>(code) * weights[i < 4 ? i : 3];
    }
    return static_cast<int>(sum);
}

int DigitValue(char character)
{
    return (character >= '0' && character <= '9') ? character - '0' : -1;
}

int HexTextToInt(const char* text)
{
    if (!text)
        return 0;
    // Leaves room for "0x" and 16 digits; longer texts give -1.
    if (strnlen(text, 19) > 18)
        return -1;
    // The prefix is found anywhere, and what stands before it is ignored. An upper-case "0X" is
    // not recognised, and its X then gives -1.
    if (const char* x = std::strstr(text, "0x"))
        text = x + 2;
    const int n = static_cast<int>(std::strlen(text));
    uint32_t value = 0;
    uint32_t weight = 1;
    for (int i = n - 1; i >= 0; --i) {
        const char c = text[i];
        uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<uint32_t>(c - 'a' + 10);
        else
            return -1;
        value += digit * weight;
        // Works from the last digit: "0x1F" is 15 + 1 * 16 = 31. After eight digits the weight
        // wraps to 0, so higher digits are checked but add nothing. "FFFFFFFF" yields -1, the same
        // as an error.
        weight *= 16u;
    }
    return static_cast<int>(value);
}

int BoundedLength(const char* text)
{
    if (!text)
        return 0;
    // The count stops at 10000, which also bounds the read.
    return static_cast<int>(strnlen(text, 10000));
}

int TextLength(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}

int MaxTextLength()
{
    return 1024;
}

// ---- Formats ------------------------------------------------------------------

char* FormatLatLong(char* buffer, double degrees, int kind)
{
    if (!buffer)
        return nullptr;
    char work[64] = "";
    // The sign shows only in the letter: 49.5125 with kind 0 gives "4930.7N" and -7.25 with kind 1
    // gives "00715.0W". A position out of range leaves work empty, and so the buffer too.
    if (PositionInRange(degrees, kind)) {
        const DegMinTenths s = SplitTenths(degrees);
        FormatText(work, sizeof work, kind == 0 ? "%02d%02d.%1d%c" : "%03d%02d.%1d%c", s.d, s.m, s.t,
                   Hemisphere(degrees, kind));
    }
    CopyText(buffer, work, kLatLongSize);
    return buffer;
}

char* FormatLatLongDegreeSign(char* buffer, int size, double degrees, int kind)
{
    if (!buffer)
        return nullptr;
    char work[64] = "";
    if (PositionInRange(degrees, kind)) {
        const DegMinTenths s = SplitTenths(degrees);
        // Prints '^' between degrees and minutes, as in "49^30.7N".
        FormatText(work, sizeof work, kind == 0 ? "%02d%c%02d.%1d%c" : "%03d%c%02d.%1d%c", s.d, '^', s.m, s.t,
                   Hemisphere(degrees, kind));
    }
    CopyText(buffer, work, size);
    return buffer;
}

char* FormatLatLongDegrees(char* buffer, double degrees, int kind)
{
    if (!buffer)
        return nullptr;
    char work[64] = "";
    if (PositionInRange(degrees, kind)) {
        const DegMinTenths s = SplitTenths(degrees);
        // The degrees are cut, not rounded: 49.9 gives "49N".
        FormatText(work, sizeof work, kind == 0 ? "%02d%c" : "%03d%c", s.d, Hemisphere(degrees, kind));
    }
    CopyText(buffer, work, kLatLongSize);
    return buffer;
}

char* FormatLatLongHemisphereFirst(char* buffer, double degrees, bool isLatitude)
{
    if (!buffer)
        return nullptr;
    char work[20] = "";
    const int kind = isLatitude ? 0 : 1;
    if (PositionInRange(degrees, kind)) {
        const DegMinTenths s = SplitTenths(degrees);
        FormatText(work, sizeof work, isLatitude ? "%c%02d%02d.%1d" : "%c%03d%02d.%1d", Hemisphere(degrees, kind), s.d,
                   s.m, s.t);
    }
    CopyText(buffer, work, kLatLongSize);
    return buffer;
}

char* FormatDegreesDms(char* buffer, double degrees, int kind)
{
    if (!buffer)
        return nullptr;
    const double a = std::fabs(degrees);
    int d = WholePart(a);
    const double mins = (a - d) * 60.0;
    int m = WholePart(mins);
    // Rounds to the nearest second, unlike the tenths formats. 48.99999 gives 48, 59 and 60 here,
    // and the carries below turn that into 49, 0 and 0.
    int s = WholePart((mins - m) * 60.0 + 0.5);
    // Seconds rounded up to a whole minute carry into the minutes, and those
    // into the degrees: never "N049:00:60".
    if (s == 60) {
        s = 0;
        ++m;
    }
    // The test on d keeps ++d from overflowing when WholePart has held the degrees at INT_MAX.
    if (m == 60 && d < INT_MAX) {
        m = 0;
        ++d;
    }
    FormatText(buffer, kDmsSize, "%c%03d:%02d:%02d", Hemisphere(degrees, kind), d, m, s);
    return buffer;
}

char* FormatDegreesDmsFromRadians(char* buffer, double radians, int kind)
{
    return FormatDegreesDms(buffer, radians * kDegreesPerRadian, kind);
}

char* FormatArcSecondsDms(char* buffer, double arcSeconds, int kind)
{
    return FormatDegreesDms(buffer, arcSeconds / 3600.0, kind);
}

char* FormatArcSecondsDmsLonLat(char* buffer, double arcSeconds, int kind)
{
    // The kinds are the other way round for callers of this one: 0 means longitude and 1 latitude,
    // so 176400 with kind 0 gives "E049:00:00". Other values pass through and print a question
    // mark.
    const int swapped = kind == 0 ? 1 : (kind == 1 ? 0 : kind);
    return FormatArcSecondsDms(buffer, arcSeconds, swapped);
}

char* FormatSignedDms(char* buffer, double arcSeconds)
{
    if (!buffer)
        return nullptr;
    const double a = std::fabs(arcSeconds) / 3600.0;
    const int d = WholePart(a);
    const double mins = (a - d) * 60.0;
    const int m = WholePart(mins);
    // Cut instead of rounded, so no carry is needed: -3661.9 gives "-001:01:01".
    const int s = WholePart((mins - m) * 60.0);
    FormatText(buffer, kDmsSize, "%c%03d:%02d:%02d", arcSeconds < 0.0 ? '-' : '+', d, m, s);
    return buffer;
}

char* FormatSexagesimal(char* buffer, double value)
{
    if (!buffer)
        return nullptr;
    // The value keeps its sign, so each part carries its own: -3661.5 splits into -1, -1 and -1.5.
    const double h = value / 3600.0;
    const int whole = WholePart(h);
    const double mins = (h - whole) * 60.0;
    const int m = WholePart(mins);
    // WholePart makes the other two parts 0 for a NaN, but the seconds stay a double and would
    // print as nan without this test.
    const double s = std::isnan(value) ? 0.0 : (mins - m) * 60.0;
    FormatText(buffer, kSexagesimalSize, "% 5d:% 2d:% 2.5f", whole, m, s);
    return buffer;
}

char* FormatSexagesimalMinutes(char* buffer, double value)
{
    if (!buffer)
        return nullptr;
    const double h = value / 3600.0;
    const int whole = WholePart(h);
    // The minutes keep their fraction here: 5400 gives +1 and 30.000.
    const double mins = std::isnan(value) ? 0.0 : (h - whole) * 60.0;
    FormatText(buffer, kSexagesimalMinutesSize, "%+4d:%05.3f", whole, mins);
    return buffer;
}

char* FormatUtcTime(char* buffer, const time_t* seconds)
{
    if (!buffer)
        return nullptr;
    struct tm t {};
    // The remainders bound each number to two digits, so the text keeps its five characters. A
    // null pointer or a time that cannot be converted gives the "xx:xx" text.
    if (seconds && gmtime_r(seconds, &t))
        FormatText(buffer, kUtcTimeSize, "%02d:%02d", t.tm_hour % 100, t.tm_min % 100);
    else
        CopyText(buffer, "xx:xx", kUtcTimeSize);
    return buffer;
}

char* FormatUtcTime(char* buffer, const int32_t* seconds)
{
    if (!seconds)
        return FormatUtcTime(buffer, static_cast<const time_t*>(nullptr));
    // The value is widened into a time_t of its own; casting the pointer would read beyond the
    // four bytes where time_t is larger.
    const time_t wide = static_cast<time_t>(*seconds);
    return FormatUtcTime(buffer, &wide);
}

const char* FormatFixed(double value, int decimals)
{
    // One array serves all calls, so a result lasts only until the next call. Copy it before
    // formatting a second value, and do not call this from two threads at once.
    static char result[256];
    static const char* const formats[] = {"% 10.0f", "% 10.1f", "% 10.2f", "% 10.3f", "% 10.4f"};
    // Other counts, negative ones included, give five decimals.
    const char* f = (decimals >= 0 && decimals <= 4) ? formats[decimals] : "% 10.5f";
    FormatText(result, sizeof result, f, value);
    return result;
}

char FormatTrueFalse(bool flag)
{
    return flag ? 'T' : 'F';
}

// ---- Tokens and fields ------------------------------------------------------

int Tokenise(char* text, const char* delimiters, char** tokens, int largestCount)
{
    if (!text || !delimiters || !tokens || largestCount <= 0)
        return 0;
    char* save = nullptr;
    tokens[0] = strtok_r(text, delimiters, &save);
    int count = 1;
    // A text without tokens still returns 1, so callers must test tokens[0] for null.
    if (!tokens[0])
        return 1;
    for (;;) {
        char* next = strtok_r(nullptr, delimiters, &save);
        // The entry after the last counted token is written too, so the array needs largestCount +
        // 1 places. It is null when the text ran out, else the next token: "a b c" with a limit of
        // 2 returns 2 and puts "c" in tokens[2].
        tokens[count] = next;
        if (!next || count >= largestCount)
            break;
        ++count;
    }
    return count;
}

int TokeniseAll(char* text, const char* delimiters, char** tokens)
{
    if (!text || !delimiters || !tokens)
        return 0;
    char* save = nullptr;
    tokens[0] = strtok_r(text, delimiters, &save);
    if (!tokens[0])
        return 1;
    int count = 1;
    // Nothing limits the count: the array must hold every token and the closing null. The tokens
    // point into text, which must outlive them.
    while ((tokens[count] = strtok_r(nullptr, delimiters, &save)) != nullptr)
        ++count;
    return count;
}

int SplitFields(char* text, const char* delimiter, char** fields, int largestCount)
{
    if (!text || !delimiter || !fields)
        return 0;
    const char d = delimiter[0];
    fields[0] = text;
    int count = 1;
    if (d == '\0')
        return count;
    // largestCount limits the cuts, not the fields, so the array needs one place more: "a,b,c,d"
    // with 2 returns 3 fields, the last being "c,d". Unlike the tokenisers, adjacent delimiters
    // give empty fields. Only the first character of delimiter counts.
    for (char* p = text; *p && count <= largestCount; ++p) {
        if (*p == d) {
            *p = '\0';
            fields[count++] = p + 1;
        }
    }
    return count;
}

int SplitAllFields(char* text, const char* delimiter, char** fields)
{
    // One below INT_MAX, so that the count cannot overflow. The caller's array must hold all the
    // fields.
    return SplitFields(text, delimiter, fields, INT_MAX - 1);
}

// ---- Files and folders --------------------------------------------------------

char* GetExeFolder(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return buffer;
    std::string folder = plat::ProgramFolder();
    // Drops trailing slashes but keeps a lone "/", so the root folder does not become an empty
    // text.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    CopyText(buffer, folder.c_str(), size);
    return buffer;
}

// ---- Version idents ---------------------------------------------------------------

void RegisterTextFunctionIdents()
{
    RegisterIdentGroup("Text Functions ", {"%Z% TextFunctions Zelk0120:01 TextFunctions $Revision: 1.9 $",
                                           "%Z% TextFunctions Zelk0120:02 tokenise $Revision: 1.3 $",
                                           "%Z% TextFunctions Zelk0120:03 Files $Revision: 1.2 $",
                                           "%Z% TextFunctions Zelk0120:04 Formats $Revision: 1.4 $",
                                           "%Z% TextFunctions Zelk0120:05 TextFcnsConfig $Revision: 1.1 $"});
}
