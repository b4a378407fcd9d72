// Base page: integer, decimal, '/'-field and ident readers, the range test, entry-type conversion and entry limits.
#include <cstdlib>
#include <cstring>

#include "flightplan/WayPointManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "navdb/AirportManager.h"

namespace {
constexpr const char* kIntegerHelp = "Expected an Integer Entry eg 123 or 5 or 2323";
constexpr int kEntrySize = 25; // the scratchpad's 24 characters and the terminator
// Cannot be reached: 24 characters hold at most 12 fields with a slash between them.
constexpr int kMaxFields = 24;

bool IsDigit(char c)
{
    // A plain comparison also works for negative char values, which isdigit does not accept.
    return c >= '0' && c <= '9';
}

// Every character of a non-null text passes the test.
template <typename Test> bool AllOf(const char* text, Test test)
{
    // An empty text passes too, so a caller that needs at least one character must test for it
    // itself.
    for (const char* c = text; *c; ++c)
        if (!test(*c))
            return false;
    return true;
}

// Splits a copy of the text at '/', runs of '/' as one separator and empty
// fields dropped; returns the field count.
int SplitFields(const char* text, char copy[kEntrySize], const char* fields[kMaxFields])
{
    // Longer text is cut to 24 characters. The fields point into this copy, which must outlive
    // their use.
    CopyText(copy, text, kEntrySize);
    int count = 0;
    char* c = copy;
    while (*c && count < kMaxFields) {
        // The zeros end the field before the slash. "/250//FL100" gives the two fields "250" and
        // "FL100", so the field numbers count filled fields, not slashes.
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
    // The field lies in a local buffer, so `take` must copy or convert it and not keep the
    // pointer.
    take(fields[n]);
    return true;
}
} // namespace

EntryLimits CMcduBasePage::s_entryLimits{};

// Each pair is the maximum, then the minimum. The limits are static, so one call changes them for
// every page, and a family without a case here leaves them as they were.
void CMcduBasePage::FillEntryLimits(AircraftFamily family, int code)
{
    EntryLimits& l = s_entryLimits;
    switch (family) {
    case AircraftFamily::A320:
        l.Weight = {80.0, 35.0};
        l.FuelLoad = {code == 12 ? 14.0 : 21.0, 0.0};
        l.Cg = {45.0, 8.0};
        l.WeightNoSlash = {99.9, l.Weight.Min};
        // The code picks the unit of the limit: 12 uses 9.0 as it stands, while the others divide
        // a figure in pounds by the pounds in a kilogram, so 9.9 becomes about 4.5.
        if (code == 12)
            l.TaxiFuel = {9.0, 0.0};
        else if (code == 10 || code == 13)
            l.TaxiFuel = {9.9 / kPoundsPerKilogram, 0.0};
        else
            l.TaxiFuel = {9.0 / kPoundsPerKilogram, 0.0};
        l.ReserveFuel = {code == 12 ? 10.0 : 11.0, 0.0};
        l.FinalFuel = {5.0, 0.0};
        l.FuelValue = {7.0, 0.0};
        break;
    case AircraftFamily::A330:
        l.Weight = {182.0, 112.0};
        l.FuelLoad = {111.0, 5.0};
        l.Cg = {35.0, 8.0};
        l.WeightNoSlash = {251.0, 112.0};
        l.TaxiFuel = {4.0, 0.0};
        l.ReserveFuel = {20.0, 0.0};
        l.FinalFuel = {10.0, 0.0};
        l.FuelValue = {10.0, 0.0};
        break;
    case AircraftFamily::A340:
        // The reserve, final and fuel-value pairs keep what an earlier family set.
        l.Weight = {1234124.0, 1234124.0};
        l.FuelLoad = {1234124.0, 1234124.0};
        l.Cg = {35.0, 8.0};
        l.WeightNoSlash = {35.0, 8.0};
        l.TaxiFuel = {35.0, 8.0};
        break;
    }
}

// ------------------------------------------------------------------ elementary readers

bool CMcduBasePage::ReadUnsignedInteger(const char* text, int& out)
{
    // An empty text is refused without a help message, while a wrong character sets one. `out`
    // keeps its value in both cases.
    if (!text || !*text)
        return false;
    if (!AllOf(text, IsDigit)) {
        SetHelpMessage(kIntegerHelp);
        return false;
    }
    out = atoi(text);
    return true;
}

bool CMcduBasePage::ReadIntegerText(const char* text, int& out)
{
    if (!text)
        return false;
    if (!AllOf(text, IsDigit)) {
        SetHelpMessage(kIntegerHelp);
        return false;
    }
    // Differs from ReadUnsignedInteger on an empty text, which passes the digit test and is read
    // here as 0 with a true result.
    out = atoi(text);
    return true;
}

bool CMcduBasePage::ParseIntegerEntry(McduScratchpadEntry& entry)
{
    // Starts from the present value, so a refused entry leaves the number unchanged.
    int value = entry.IntegerValue;
    const bool ok = ReadUnsignedInteger(entry.Text, value);
    entry.IntegerValue = value;
    return ok;
}

bool CMcduBasePage::ReadSignedInteger(const char* text, int& out)
{
    // Cleared before any test, so unlike in the other integer readers a refusal leaves 0 behind.
    out = 0;
    if (!text)
        return false;
    constexpr const char* help = "Expected an Integer Entry between 0 and 999";
    // Signs are let through so that "-5" is reported as out of range and not as a format error;
    // "+12" reads as 12.
    if (!AllOf(text, [](char c) { return IsDigit(c) || c == '+' || c == '-'; })) {
        ShowScratchpadMessage("FORMAT ERROR", 0);
        SetHelpMessage(help);
        return false;
    }
    const int value = atoi(text);
    if (value < 0 || value > 999) {
        ShowScratchpadMessage("OUT OF RANGE", 0);
        SetHelpMessage(help);
        return false;
    }
    out = value;
    return true;
}

bool CMcduBasePage::ReadDecimal(const char* text, double& out)
{
    if (!text)
        return false;
    // An empty text fails this test as well, so it brings up the help message; only null is
    // refused silently.
    if (!IsDecimalText(text)) {
        SetHelpMessage("Expected an decimal Entry, eg 123.4 or 1.23 or 5.0 or 2.323");
        return false;
    }
    out = atof(text);
    return true;
}

bool CMcduBasePage::IsDecimalText(const char* text)
{
    // Checks the characters, not their arrangement: a sign or an exponent is refused, while a lone
    // "." passes and reads as 0.
    return text && *text && AllOf(text, [](char c) { return IsDigit(c) || c == '.'; });
}

bool CMcduBasePage::IsAllDigits(const char* text)
{
    // True for an empty text; ReadKnotsEntry and ReadVappEntry therefore test for that separately.
    return text && AllOf(text, IsDigit);
}

bool CMcduBasePage::HasMinus(const char* text)
{
    return text && strchr(text, '-');
}

bool CMcduBasePage::StartsWithSlash(const char* text)
{
    return text && text[0] == '/';
}

bool CMcduBasePage::HasSlash(const char* text)
{
    return text && strchr(text, '/');
}

bool CMcduBasePage::IsSlashPair(const char* text)
{
    if (!text)
        return false;
    // Exactly one slash is needed, but either side may be empty: "250/" passes and "A/B/C" does
    // not.
    const char* first = strchr(text, '/');
    return first && !strchr(first + 1, '/');
}

bool CMcduBasePage::IsRoutePairText(const char* text)
{
    // Capital letters around one slash; the lengths are not checked, so "KIAD/EDDM" and "A/B" both
    // pass, while a digit or a small letter fails.
    return text && AllOf(text, [](char c) { return (c >= 'A' && c <= 'Z') || c == '/'; }) && IsSlashPair(text);
}

// ------------------------------------------------------------------ '/' fields

bool CMcduBasePage::GetSlashField(const char* text, char* dst, int size, int n)
{
    if (!dst || size < 1)
        return false;
    // `dst` is written only when field n exists.
    return WithSlashField(text, n, [&](const char* field) { CopyText(dst, field, size); });
}

bool CMcduBasePage::GetSlashDecimal(const char* text, double& out, int n)
{
    // True means that the field exists, not that it holds a number: a field of letters gives 0 and
    // still returns true.
    return WithSlashField(text, n, [&](const char* field) { out = atof(field); });
}

bool CMcduBasePage::GetSlashInteger(const char* text, int& out, int n)
{
    return WithSlashField(text, n, [&](const char* field) { out = atoi(field); });
}

bool CMcduBasePage::SplitAtSlash(char* dst, int size, const char* text, bool before)
{
    if (!text || !dst || size < 1)
        return false;
    char copy[kEntrySize];
    // The split works on a copy, so the caller's text stays whole and `dst` may even be the same
    // buffer.
    CopyText(copy, text, sizeof copy);
    char* slash = strchr(copy, '/');
    if (!slash)
        return false;
    // Splits at the first slash and keeps empty sides, unlike GetSlashField: "/250" gives ""
    // before and "250" after, and "A/B/C" gives "B/C" after.
    if (before) {
        *slash = '\0';
        CopyText(dst, copy, size);
    } else {
        CopyText(dst, slash + 1, size);
    }
    return true;
}

// The result counts the filled sides once a slash is present; 0 means no slash or no text. "250"
// fills `a` and returns 0, "/250" fills `b` and returns 1, "250/" fills `a` and returns 1, and
// "250/FL100" fills both and returns 2. A side that is absent is not written, so the caller must
// preset both buffers to tell the two cases of 1 apart.
int CMcduBasePage::SplitSlashEntry(const char* text, char* a, int aSize, char* b, int bSize)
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

bool CMcduBasePage::CheckRange(double min, double value, double max)
{
    // Both limits are themselves allowed. Note the argument order: the value stands between its
    // limits.
    if (value > max) {
        SetHelpMessageF("Beyond Max value of %f", max);
        ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    if (value < min) {
        SetHelpMessageF("below Min value of %f", min);
        ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ entry-type converters

bool CMcduBasePage::ReadKnotsEntry(McduScratchpadEntry& entry)
{
    // During take-off the entry is refused without a message.
    if (m_fmcSharedData && m_fmcSharedData->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::TakeOff))
        return false;
    if (!entry.Text[0] || !IsAllDigits(entry.Text)) {
        SetHelpMessage("Expected an Integer Entry NNN eg 123 or 156");
        ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    // Stored before the limits are tested, so a refused number stays in the entry; the result
    // alone tells whether 100 to 210 was met.
    entry.IntegerValue = atoi(entry.Text);
    if (entry.IntegerValue < 100) {
        SetHelpMessageF("Value of %d too low", entry.IntegerValue);
        ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    if (entry.IntegerValue > 210) {
        SetHelpMessageF("Value of %d too high", entry.IntegerValue);
        ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    return true;
}

bool CMcduBasePage::ConvertDecimalEntry(McduScratchpadEntry& entry)
{
    // A refusal keeps the earlier decimal value, whereas the fuel load and weight converters below
    // set it to 0.
    return ReadDecimal(entry.Text, entry.DecimalValue);
}

bool CMcduBasePage::ConvertFlightLevelEntry(McduScratchpadEntry& entry)
{
    return GetFlightLevel(entry.Text, entry.DecimalValue);
}

bool CMcduBasePage::ConvertRoutePairEntry(McduScratchpadEntry& entry)
{
    return IsRoutePairText(entry.Text);
}

bool CMcduBasePage::ConvertWaypointEntry(McduScratchpadEntry& entry)
{
    // Without a waypoint manager every ident counts as not found.
    if (m_wayPointManager && m_wayPointManager->FindFirstByIdent(entry.Text))
        return true;
    ShowNotInDataBase(entry.Text);
    return false;
}

bool CMcduBasePage::ConvertFuelLoadEntry(McduScratchpadEntry& entry)
{
    double tonnes = 0.0;
    const bool ok = ReadFuelLoad(entry.Text, tonnes);
    entry.DecimalValue = ok ? tonnes : 0.0;
    return ok;
}

bool CMcduBasePage::ConvertWeightEntry(McduScratchpadEntry& entry)
{
    double tonnes = 0.0;
    const bool ok = ReadWeight(entry.Text, tonnes);
    entry.DecimalValue = ok ? tonnes : 0.0;
    return ok;
}

// Works in two passes: the first converts the scratchpad text inside the entry, the second copies
// the result to the destination. A failed conversion returns between them, so the destination is
// written only with a good value. The pointer carries no type, so the caller must pass the record
// that belongs to the entry type, or the cast writes over something else.
bool CMcduBasePage::ConvertParsedEntry(int type, void* destination)
{
    McduScratchpadEntry& entry = m_scratchpadEntry;
    bool ok = false;
    switch (type) {
    case kEntryKnots: ok = ReadKnotsEntry(entry); break;
    case kEntryDecimal: ok = ConvertDecimalEntry(entry); break;
    case kEntryFlightLevel: ok = ConvertFlightLevelEntry(entry); break;
    case kEntryRoutePair:
        ok = ConvertRoutePairEntry(entry);
        if (!ok)
            SetHelpMessage("Origin/Destination entry expected to be XXXX/XXXX, EG KIAD/EDDM");
        break;
    case kEntryIdent: ok = ConvertWaypointEntry(entry); break;
    case kEntryFuelLoad: ok = ConvertFuelLoadEntry(entry); break;
    case kEntryWeight: ok = ConvertWeightEntry(entry); break;
    case kEntryTemperature: {
        int value = 0;
        ok = GetTemp(entry.Text, value);
        if (ok)
            entry.IntegerValue = value;
        break;
    }
    default: return false;
    }
    if (!ok)
        return false;
    // Tested after the conversion, so the entry already holds its value and any conversion
    // messages have been given.
    if (!destination) {
        ReportError("CMcduBasePage::UpdateFmcSharedInterface", "Argument invalid Pointer");
        return false;
    }
    switch (type) {
    case kEntryKnots: {
        McduIntegerEntry& out = *static_cast<McduIntegerEntry*>(destination);
        out.Value = entry.IntegerValue;
        out.Valid = out.Changed = true;
        break;
    }
    case kEntryTemperature: {
        McduIntegerEntry& out = *static_cast<McduIntegerEntry*>(destination);
        out.Value = entry.IntegerValue;
        // Changed is left as it was, unlike for knots.
        out.Valid = true;
        break;
    }
    case kEntryDecimal:
    case kEntryFuelLoad:
    case kEntryWeight: {
        McduDecimalEntry& out = *static_cast<McduDecimalEntry*>(destination);
        out.Value = entry.DecimalValue;
        out.Valid = out.Changed = true;
        break;
    }
    // Only these three types arrive here, because the first switch has already returned for
    // unknown ones.
    default: { // flight level, city pair, ident: the text as typed
        McduTextEntry& out = *static_cast<McduTextEntry*>(destination);
        CopyText(out.Text, entry.Text, sizeof out.Text);
        out.Entered = out.Flag = true;
        break;
    }
    }
    return true;
}

// ------------------------------------------------------------------ look-ups

int CMcduBasePage::GetAirport(const char* ident)
{
    // The airport table counts from 0: only a negative index is a miss.
    const int index = m_airportManager && ident ? m_airportManager->FindAirport(ident) : -1;
    // A null ident or an absent airport manager counts as a miss too and gives the same help
    // message.
    if (index < 0)
        SetHelpMessageF("CMcduBasePage::GetAirport->Airport %s is not on the database", ident ? ident : "");
    return index;
}

bool CMcduBasePage::ReadVappEntry(const char* text, int& knots)
{
    // CLR is refused quietly, since it is a command and not a wrong number.
    if (!text || IsClr(text))
        return false;
    if (!IsAllDigits(text) || !*text) {
        SetHelpMessage(kIntegerHelp);
        return false;
    }
    // Accepts 100 to 350, both included; `knots` is written only after both tests.
    const int value = atoi(text);
    if (value < 100) {
        SetHelpMessageF("VAPP entry too low at %s knots", text);
        return false;
    }
    if (value > 350) {
        SetHelpMessageF("VAPP entry too high at %s knots", text);
        return false;
    }
    knots = value;
    return true;
}

// ------------------------------------------------------------------ rounding

int CMcduBasePage::RoundDownTo50(double v)
{
    // Goes down to a multiple of 50, but the added half lets a value just under the next one reach
    // it: 149.4 gives 100 and 149.6 gives 150. The cast cuts towards zero, so -30 gives 0.
    return static_cast<int>((v + 0.5) / 50.0) * 50;
}

int CMcduBasePage::RoundToStep(double v, double step)
{
    // Same method as RoundDownTo50: 47 with a step of 10 gives 40. The step must be a whole number
    // other than zero, because it is cut to an integer for the multiplication.
    return static_cast<int>((v + 0.5) / step) * static_cast<int>(step);
}
