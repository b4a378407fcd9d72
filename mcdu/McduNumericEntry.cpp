/*
 * Turns scratchpad text into whole numbers, decimals, '/' fields and idents, and tells the page
 * why an entry was refused. The Read methods test the characters before they convert with atoi or
 * atof. Methods that take a McduScratchpadEntry read its Text, and those that yield a number leave
 * it in the entry's value fields. The static tests and splitters work on the text alone; the rest
 * reach messages, managers and shared flight data through m_page, a reference, so the page must
 * outlive this object.
 */
#include <cstdlib>
#include <cstring>

#include "flightplan/WayPointManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduNumericEntry.h"
#include "navdb/AirportManager.h"

namespace {
// Shared by the integer readers and the VAPP reader, so a change of wording shows in all of them.
constexpr const char* kIntegerHelp = "Expected an Integer Entry eg 123 or 5 or 2323";
constexpr int kEntrySize = 25; // the scratchpad's 24 characters and the terminator
// More than can occur: fields need a '/' between them, so 24 characters hold at most 12.
constexpr int kMaxFields = 24;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Every character of a non-null text passes the test.
template <typename Test> bool AllOf(const char* text, Test test)
{
    // An empty text passes, because no character fails. Callers that need at least one character
    // must test for that themselves.
    for (const char* c = text; *c; ++c)
        if (!test(*c))
            return false;
    return true;
}

// Splits a copy of the text at '/', runs of '/' as one separator and empty
// fields dropped; returns the field count.
int SplitFields(const char* text, char copy[kEntrySize], const char* fields[kMaxFields])
{
    // The fields are pointers into `copy`, so they are valid only as long as the caller's buffer
    // is.
    CopyText(copy, text, kEntrySize);
    int count = 0;
    char* c = copy;
    while (*c && count < kMaxFields) {
        // Overwriting each '/' also ends the field before it. "//250//5" gives "250" and "5"; a
        // trailing '/' leaves nothing to read and ends the loop.
        while (*c == '/')
            *c++ = '\0';
        if (!*c)
            break;
        fields[count++] = c;
        while (*c && *c != '/')
            ++c;
    }
    return count;
}

// Hands field n of a '/'-separated entry to `take`; false when the entry is
// empty or has no field n.
template <typename Take> bool WithSlashField(const char* text, int n, Take take)
{
    if (!text || !*text)
        return false;
    char copy[kEntrySize];
    const char* fields[kMaxFields];
    const int count = SplitFields(text, copy, fields);
    if (n < 0 || n >= count)
        return false;
    // `take` runs while the local copy still exists. It must copy or convert the field and not
    // keep the pointer.
    take(fields[n]);
    return true;
}
} // namespace

// ------------------------------------------------------------------ elementary readers

McduNumericEntry::McduNumericEntry(CMcduBasePage& page) : m_page(page) {}

// An empty entry is refused without a help message; a non-digit, including a sign, sets one. On
// refusal `out` keeps its old value.
bool McduNumericEntry::ReadUnsignedInteger(const char* text, int& out)
{
    if (!text || !*text)
        return false;
    if (!AllOf(text, IsDigit)) {
        m_page.SetHelpMessage(kIntegerHelp);
        return false;
    }
    out = atoi(text);
    return true;
}

// Differs from ReadUnsignedInteger on an empty text, which is accepted here and reads as 0.
bool McduNumericEntry::ReadIntegerText(const char* text, int& out)
{
    if (!text)
        return false;
    if (!AllOf(text, IsDigit)) {
        m_page.SetHelpMessage(kIntegerHelp);
        return false;
    }
    out = atoi(text);
    return true;
}

bool McduNumericEntry::ParseIntegerEntry(McduScratchpadEntry& entry)
{
    // Starting from the stored value means that a refused entry leaves IntegerValue as it was. The
    // local also gives the reader a plain int to refer to, whatever type int32_t is.
    int value = entry.IntegerValue;
    const bool ok = ReadUnsignedInteger(entry.Text, value);
    entry.IntegerValue = value;
    return ok;
}

bool McduNumericEntry::ReadSignedInteger(const char* text, int& out)
{
    // Cleared first, so here a refusal leaves 0 in `out`, unlike the other integer readers.
    out = 0;
    if (!text)
        return false;
    constexpr const char* help = "Expected an Integer Entry between 0 and 999";
    // Signs pass the character test so that "-5" is reported as OUT OF RANGE and not as FORMAT
    // ERROR. "+250" reads as 250.
    if (!AllOf(text, [](char c) { return IsDigit(c) || c == '+' || c == '-'; })) {
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        m_page.SetHelpMessage(help);
        return false;
    }
    const int value = atoi(text);
    if (value < 0 || value > 999) {
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        m_page.SetHelpMessage(help);
        return false;
    }
    out = value;
    return true;
}

bool McduNumericEntry::ReadDecimal(const char* text, double& out)
{
    if (!text)
        return false;
    // A sign is no decimal character here, so a negative entry is refused, as is an empty one.
    // `out` is then left alone.
    if (!IsDecimalText(text)) {
        m_page.SetHelpMessage("Expected an decimal Entry, eg 123.4 or 1.23 or 5.0 or 2.323");
        return false;
    }
    out = atof(text);
    return true;
}

bool McduNumericEntry::IsDecimalText(const char* text)
{
    return text && *text && AllOf(text, [](char c) { return IsDigit(c) || c == '.'; });
}

// True for an empty text as well; ReadKnotsEntry and ReadVappEntry add their own test for that.
bool McduNumericEntry::IsAllDigits(const char* text)
{
    return text && AllOf(text, IsDigit);
}

bool McduNumericEntry::HasMinus(const char* text)
{
    return text && strchr(text, '-');
}

bool McduNumericEntry::StartsWithSlash(const char* text)
{
    return text && text[0] == '/';
}

bool McduNumericEntry::HasSlash(const char* text)
{
    return text && strchr(text, '/');
}

// Exactly one '/' is needed, wherever it stands: "A/B" and "A/" pass, "AB" and "A/B/C" do not.
bool McduNumericEntry::IsSlashPair(const char* text)
{
    if (!text)
        return false;
    const char* first = strchr(text, '/');
    return first && !strchr(first + 1, '/');
}

// Capitals around exactly one '/', with no digits or spaces. The length of the two sides is not
// tested.
bool McduNumericEntry::IsRoutePairText(const char* text)
{
    return text && AllOf(text, [](char c) { return (c >= 'A' && c <= 'Z') || c == '/'; }) && IsSlashPair(text);
}

// ------------------------------------------------------------------ '/' fields

bool McduNumericEntry::GetSlashField(const char* text, char* dst, int size, int n)
{
    if (!dst || size < 1)
        return false;
    // Fields count from 0 and empty ones are dropped, so field 0 of "/250" is "250". SplitAtSlash
    // keeps the empty side instead.
    return WithSlashField(text, n, [&](const char* field) { CopyText(dst, field, size); });
}

// True means that the field exists, not that it is a number: atof gives 0 for a field that does
// not start with one.
bool McduNumericEntry::GetSlashDecimal(const char* text, double& out, int n)
{
    return WithSlashField(text, n, [&](const char* field) { out = atof(field); });
}

bool McduNumericEntry::GetSlashInteger(const char* text, int& out, int n)
{
    return WithSlashField(text, n, [&](const char* field) { out = atoi(field); });
}

// Cuts at the first '/' only: for "A/B/C" the part before is "A" and the part after is "B/C". An
// empty side still returns true. `dst` may be the text's own buffer, since the result is taken
// from the local copy.
bool McduNumericEntry::SplitAtSlash(char* dst, int size, const char* text, bool before)
{
    if (!text || !dst || size < 1)
        return false;
    char copy[kEntrySize];
    CopyText(copy, text, sizeof copy);
    char* slash = strchr(copy, '/');
    if (!slash)
        return false;
    if (before) {
        *slash = '\0';
        CopyText(dst, copy, size);
    } else {
        CopyText(dst, slash + 1, size);
    }
    return true;
}

// Returns the number of sides found around the first '/', and 0 without one. "250/5000" fills both
// and gives 2; "250/" fills only `a` and "/5000" only `b`, each giving 1; "250" fills `a` yet
// gives 0. A side that is not found is left untouched, so the caller should preset both buffers.
int McduNumericEntry::SplitSlashEntry(const char* text, char* a, int aSize, char* b, int bSize)
{
    if (!text || !*text)
        return 0;
    char copy[kEntrySize];
    CopyText(copy, text, sizeof copy);
    char* slash = strchr(copy, '/');
    if (!slash) {
        CopyText(a, copy, aSize);
        return 0;
    }
    if (slash == copy) {
        CopyText(b, copy + 1, bSize);
        return 1;
    }
    *slash = '\0';
    CopyText(a, copy, aSize);
    if (slash[1] == '\0')
        return 1;
    CopyText(b, slash + 1, bSize);
    return 2;
}

// Both limits are themselves allowed. Maximum comes before minimum in the tests and in
// EntryLimitPair, but the parameters run from minimum to maximum.
bool McduNumericEntry::CheckRange(double min, double value, double max)
{
    if (value > max) {
        m_page.SetHelpMessageF("Beyond Max value of %f", max);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    if (value < min) {
        m_page.SetHelpMessageF("below Min value of %f", min);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ entry-type converters

bool McduNumericEntry::ReadKnotsEntry(McduScratchpadEntry& entry)
{
    // During the take-off phase the entry is refused silently, before the text is looked at.
    if (m_page.GetFmcSharedData() &&
        m_page.GetFmcSharedData()->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::TakeOff))
        return false;
    if (!entry.Text[0] || !IsAllDigits(entry.Text)) {
        m_page.SetHelpMessage("Expected an Integer Entry NNN eg 123 or 156");
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    // Stored before the range test, so a refused speed stays in the entry. The range is 100 to
    // 210, both included.
    entry.IntegerValue = atoi(entry.Text);
    if (entry.IntegerValue < 100) {
        m_page.SetHelpMessageF("Value of %d too low", entry.IntegerValue);
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    if (entry.IntegerValue > 210) {
        m_page.SetHelpMessageF("Value of %d too high", entry.IntegerValue);
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    return true;
}

bool McduNumericEntry::ConvertDecimalEntry(McduScratchpadEntry& entry)
{
    return ReadDecimal(entry.Text, entry.DecimalValue);
}

bool McduNumericEntry::ConvertFlightLevelEntry(McduScratchpadEntry& entry)
{
    return m_page.GetFlightLevel(entry.Text, entry.DecimalValue);
}

// Only the form is judged. No value is written, and the pair stays in Text.
bool McduNumericEntry::ConvertRoutePairEntry(McduScratchpadEntry& entry)
{
    return IsRoutePairText(entry.Text);
}

bool McduNumericEntry::ConvertWaypointEntry(McduScratchpadEntry& entry)
{
    // A missing waypoint manager is reported just like an unknown ident.
    if (m_page.GetWayPointManager() && m_page.GetWayPointManager()->FindFirstByIdent(entry.Text))
        return true;
    m_page.ShowNotInDataBase(entry.Text);
    return false;
}

bool McduNumericEntry::ConvertFuelLoadEntry(McduScratchpadEntry& entry)
{
    double tonnes = 0.0;
    const bool ok = m_page.ReadFuelLoad(entry.Text, tonnes);
    // A failed read leaves 0 here, whatever the page wrote into the local, while
    // ConvertDecimalEntry keeps the old value.
    entry.DecimalValue = ok ? tonnes : 0.0;
    return ok;
}

bool McduNumericEntry::ConvertWeightEntry(McduScratchpadEntry& entry)
{
    double tonnes = 0.0;
    const bool ok = m_page.ReadWeight(entry.Text, tonnes);
    entry.DecimalValue = ok ? tonnes : 0.0;
    return ok;
}

// ------------------------------------------------------------------ look-ups

int McduNumericEntry::GetAirport(const char* ident)
{
    // The airport table counts from 0: only a negative index is a miss.
    const int index = m_page.GetAirportManager() && ident ? m_page.GetAirportManager()->FindAirport(ident) : -1;
    // A missing manager or null ident ends here too. The empty text stands in for a null ident
    // because %s needs a real string.
    if (index < 0)
        m_page.SetHelpMessageF("CMcduBasePage::GetAirport->Airport %s is not on the database", ident ? ident : "");
    return index;
}

bool McduNumericEntry::ReadVappEntry(const char* text, int& knots)
{
    // A CLR is not a speed, so it is turned away without a help message.
    if (!text || m_page.IsClr(text))
        return false;
    if (!IsAllDigits(text) || !*text) {
        m_page.SetHelpMessage(kIntegerHelp);
        return false;
    }
    const int value = atoi(text);
    if (value < 100) {
        m_page.SetHelpMessageF("VAPP entry too low at %s knots", text);
        return false;
    }
    if (value > 350) {
        m_page.SetHelpMessageF("VAPP entry too high at %s knots", text);
        return false;
    }
    // Written only once the value has passed 100 to 350, limits included; on refusal the caller's
    // speed is unchanged.
    knots = value;
    return true;
}

// ------------------------------------------------------------------ rounding

int McduNumericEntry::RoundDownTo50(double v)
{
    // The half lets a value just short of a multiple reach it: 149.6 gives 150, while 149 gives
    // 100.
    return static_cast<int>((v + 0.5) / 50.0) * 50;
}

int McduNumericEntry::RoundToStep(double v, double step)
{
    // Goes down to a multiple of the step after adding a half: 1234 with step 100 gives 1200. The
    // step must be a whole number other than 0, since its integer part is the multiplier.
    return static_cast<int>((v + 0.5) / step) * static_cast<int>(step);
}
