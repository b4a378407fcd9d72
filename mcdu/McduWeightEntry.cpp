/*
 * Reads the weight, centre-of-gravity, fuel and holding-time style entries typed on a page and
 * holds them to limits that depend on the aircraft family. A typical reader checks the form of the
 * text, converts a mass from the display unit to tonnes, compares it with its limit pair and only
 * then writes the result. Refusals set a help text and a scratchpad message on the page, while an
 * empty entry is mostly turned down silently. The limits are static and shared by all objects, so
 * FillEntryLimits has to run before entries are read and again after ResetShared.
 */
#include <cstdlib>
#include <cstring>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduWeightEntry.h"

namespace {
constexpr const char* kDecimalHelp = "Expected NN.N as entry";
} // namespace

McduWeightEntry::McduWeightEntry(CMcduBasePage& page) : m_page(page) {}

EntryLimits McduWeightEntry::s_entryLimits{};

// Sets the limit pairs, maximum first and then minimum, with masses in tonnes. A family without a
// case here leaves the pairs as they were.
void McduWeightEntry::FillEntryLimits(AircraftFamily family, int code)
{
    EntryLimits& l = s_entryLimits;
    switch (family) {
    case AircraftFamily::A320:
        l.Weight = {80.0, 35.0};
        l.FuelLoad = {code == 12 ? 14.0 : 21.0, 0.0};
        l.Cg = {45.0, 8.0};
        // Takes its minimum from Weight, so Weight must be assigned before it.
        l.WeightNoSlash = {99.9, l.Weight.Min};
        // Two of the three maxima are given in thousands of pounds and converted: 9.9 becomes
        // about 4.49 tonnes and 9.0 about 4.08, while code 12 has 9.0 tonnes directly.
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

// Converts from the display unit, which is taken as kilograms when there is no sim block. The same
// factor serves thousands of pounds and tonnes: 100.0 typed in pounds mode gives about 45.36.
double McduWeightEntry::ToKilograms(double v) const
{
    const bool kilograms = !m_page.GetSimBlock() || m_page.GetSimBlock()->Get(OptUnitsKg) != 0;
    return kilograms ? v : v / kPoundsPerKilogram;
}

// The inverse of ToKilograms, used to quote limits in the unit the crew typed. Both must read the
// same option, or the messages would not match the entry.
double McduWeightEntry::ToDisplayWeight(double v) const
{
    const bool kilograms = !m_page.GetSimBlock() || m_page.GetSimBlock()->Get(OptUnitsKg) != 0;
    return kilograms ? v : v * kPoundsPerKilogram;
}

// Both bounds are allowed values. Unlike WithinLimits, this has no typed value to quote, so it
// converts the tonnes back for the message.
bool McduWeightEntry::CheckWeightRange(double min, double tonnes, double max)
{
    if (tonnes > max) {
        m_page.SetHelpMessageF("%f Beyond Max value of %f", ToDisplayWeight(tonnes), ToDisplayWeight(max));
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    if (tonnes < min) {
        m_page.SetHelpMessageF("%f below Min value of %f", ToDisplayWeight(tonnes), ToDisplayWeight(min));
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    return true;
}

namespace {
// The limit messages of one reader, above the maximum and below the minimum:
// the entry as typed, then the limit in the display unit.
struct LimitTexts {
    // Both strings are used as formats with two doubles, the typed value and then the limit, so a
    // new text must keep two floating-point conversions in that order.
    const char* Above;
    const char* Below;
};
constexpr LimitTexts kWeightTexts{"%7.2f Beyond Max Weight range of %f", "%7.2f Below min Weight range of %f"};
constexpr LimitTexts kCgTexts{"%7.2f Beyond Max Cg range of %f", "%7.2f Below Min Cg range of %f"};
constexpr LimitTexts kSlashCgTexts{"%7.2f Beyond Max Cg range of %7.2f", "%7.3f below min cg range of %7.2f"};
constexpr LimitTexts kPairCgTexts{"%7.2f Beyond Max Cg range of %6.2f", "%7.2f below min cg range of %6.2f"};
constexpr LimitTexts kPairWeightTexts{"%7.2f Beyond Max Weight range of %7.2f",
                                      "%7.2f Below Min Weight range of %7.2f"};
constexpr LimitTexts kTaxiTexts{"%7.2f Beyond Max Taxi value of %7.2f", "%7.2f Below Min Taxi value of %7.2f"};
constexpr LimitTexts kFuelLoadTexts{"%7.2f Beyond Max Fuel Load of %7.2f", "%7.2f Below Min Fuel Load of %7.2f"};

// Holds a value (tonnes of kilograms, or a CG) to a limit pair; a refusal
// quotes the entry as typed and, for a mass, the limit in the display unit.
bool WithinLimits(CMcduBasePage& page, double typed, double value, const EntryLimitPair& pair, const LimitTexts& texts,
                  bool mass)
{
    // Only the quoted limits are converted; the comparison stays in tonnes. In pounds mode an
    // entry of 200 is about 90.7 tonnes, and against a maximum of 80 the message quotes 200.00 and
    // about 176.37.
    const double max = mass ? page.ToDisplayWeight(pair.Max) : pair.Max;
    const double min = mass ? page.ToDisplayWeight(pair.Min) : pair.Min;
    if (value > pair.Max) {
        page.SetHelpMessageF(texts.Above, typed, max);
        page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    if (value < pair.Min) {
        page.SetHelpMessageF(texts.Below, typed, min);
        page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    return true;
}

// Refuses an entry with the help text and the scratchpad's format message.
bool FormatError(CMcduBasePage& page, const char* help)
{
    // The result is false in every case, so that a reader can refuse an entry with a single return
    // statement.
    page.SetHelpMessage(help);
    page.ShowScratchpadMessage("FORMAT ERROR", 0);
    return false;
}

// True, with the format messages, when the text is not a decimal.
bool NotDecimal(CMcduBasePage& page, const char* text, const char* help = kDecimalHelp)
{
    if (CMcduBasePage::IsDecimalText(text))
        return false;
    FormatError(page, help);
    return true;
}

// Moves the text past the slash its field wants first; false, with the
// format messages, when the slash is missing.
bool SkipSlash(CMcduBasePage& page, const char*& text, const char* help)
{
    // The text must not be null. An empty one has no slash and is refused like other texts without
    // it.
    if (text[0] != '/')
        return FormatError(page, help);
    // The pointer is taken by reference, so the caller goes on reading after the slash.
    ++text;
    return true;
}

// A mass typed in the display unit, held to its limit pair.
bool ReadMassWithin(CMcduBasePage& page, const char* text, double& tonnes, const EntryLimitPair& pair,
                    const LimitTexts& texts)
{
    // The form is checked before atof, which returns 0 for text that is no number; that 0 would
    // pass where the minimum is 0.
    if (NotDecimal(page, text))
        return false;
    const double typed = atof(text);
    const double value = page.ToKilograms(typed);
    if (!WithinLimits(page, typed, value, pair, texts, true))
        return false;
    tonnes = value;
    return true;
}

// A CG held to its limit pair.
bool ReadCgWithin(CMcduBasePage& page, const char* text, double& cg, const EntryLimitPair& pair,
                  const LimitTexts& texts)
{
    if (NotDecimal(page, text))
        return false;
    const double value = atof(text);
    // A CG has no unit to convert, so the typed value and the compared value are the same.
    if (!WithinLimits(page, value, value, pair, texts, false))
        return false;
    cg = value;
    return true;
}

// A fuel quantity typed in the display unit, held to its limit pair; an
// empty entry is no entry.
bool ReadFuelWithin(CMcduBasePage& page, const char* text, double& tonnes, const EntryLimitPair& pair,
                    const LimitTexts& texts)
{
    if (!text || !*text)
        return false;
    return ReadMassWithin(page, text, tonnes, pair, texts);
}
} // namespace

// Does not test for null or empty text itself; ReadWeightNoSlash and ReadWeightEntry do that
// before they call it.
bool McduWeightEntry::ReadWeight(const char* text, double& tonnes)
{
    return ReadMassWithin(m_page, text, tonnes, s_entryLimits.Weight, kWeightTexts);
}

bool McduWeightEntry::ReadWeightNoSlash(const char* text, double& tonnes)
{
    if (!text || !*text)
        return false;
    // A leading slash is refused here, ahead of the decimal check, so that the help text shows the
    // form without one.
    if (text[0] == '/')
        return FormatError(m_page, "Expected NNN.N as entry");
    return ReadWeight(text, tonnes);
}

bool McduWeightEntry::ReadWeightEntry(bool slash, const char* text, double& tonnes)
{
    if (!text || !*text)
        return false;
    // With the flag set the slash is required and stepped over; without it the text goes to
    // ReadWeight as typed.
    if (slash && !SkipSlash(m_page, text, "Expected /NN.N as entry"))
        return false;
    return ReadWeight(text, tonnes);
}

bool McduWeightEntry::ReadCg(const char* text, double& cg)
{
    return ReadCgWithin(m_page, text, cg, s_entryLimits.Cg, kCgTexts);
}

bool McduWeightEntry::ReadSlashCg(const char* text, double& cg)
{
    if (!text || !*text)
        return false;
    if (!SkipSlash(m_page, text, "Expected /NNN.N as entry"))
        return false;
    // Uses the same limits as ReadCg and differs in the required slash and the message texts.
    return ReadCgWithin(m_page, text, cg, s_entryLimits.Cg, kSlashCgTexts);
}

bool McduWeightEntry::ReadCgEntry(bool slash, const char* text, double& cg)
{
    if (!text || !*text)
        return false;
    if (slash && !SkipSlash(m_page, text, "Expected /NN.N as entry"))
        return false;
    return ReadCg(text, cg);
}

bool McduWeightEntry::CheckCgAndWeight(const char* cgText, const char* weightText, double& cg, double& tonnes)
{
    // Both texts are checked for form before either value is compared, so a malformed weight is
    // reported ahead of a CG out of range.
    if (NotDecimal(m_page, cgText) || NotDecimal(m_page, weightText))
        return false;
    const double cgValue = atof(cgText);
    if (!WithinLimits(m_page, cgValue, cgValue, s_entryLimits.Cg, kPairCgTexts, false))
        return false;
    const double typed = atof(weightText);
    const double value = ToKilograms(typed);
    if (!WithinLimits(m_page, typed, value, s_entryLimits.Weight, kPairWeightTexts, true))
        return false;
    // Written together after both checks, so a refused pair leaves both outputs unchanged.
    cg = cgValue;
    tonnes = value;
    return true;
}

// Reads a pair with the weight in the first half. ReadCgAndWeight takes the halves the other way
// round, and both pass the CG text first to CheckCgAndWeight.
bool McduWeightEntry::ReadWeightAndCg(const char* text, double& cg, double& tonnes)
{
    char weight[25];
    char cgText[25];
    if (!m_page.SplitAtSlash(weight, sizeof weight, text, true) ||
        !m_page.SplitAtSlash(cgText, sizeof cgText, text, false))
        return false;
    return CheckCgAndWeight(cgText, weight, cg, tonnes);
}

bool McduWeightEntry::ReadCgAndWeight(const char* text, double& cg, double& tonnes)
{
    char cgText[25];
    char weight[25];
    if (!m_page.SplitAtSlash(cgText, sizeof cgText, text, true) ||
        !m_page.SplitAtSlash(weight, sizeof weight, text, false))
        return false;
    return CheckCgAndWeight(cgText, weight, cg, tonnes);
}

bool McduWeightEntry::ReadGrossWeightAndCg(const char* text, double& tonnes, double& cg)
{
    char weight[25];
    // The second half is split in behind this slash because ReadSlashCg insists on one:
    // "65.0/28.0" becomes "65.0" and "/28.0". Both halves must be present.
    char cgPart[26] = "/";
    if (!m_page.SplitAtSlash(weight, sizeof weight, text, true) || !m_page.SplitAtSlash(cgPart + 1, 24, text, false) ||
        !weight[0] || !cgPart[1])
        return false;
    // Held in a local until the CG has passed as well, so a bad CG does not leave a new weight
    // behind.
    double weightValue = 0.0;
    if (!ReadWeightNoSlash(weight, weightValue))
        return false;
    double cgValue = 0.0;
    if (!ReadSlashCg(cgPart, cgValue))
        return false;
    tonnes = weightValue;
    cg = cgValue;
    return true;
}

bool McduWeightEntry::ReadTaxiFuel(const char* text, double& tonnes)
{
    return ReadFuelWithin(m_page, text, tonnes, s_entryLimits.TaxiFuel, kTaxiTexts);
}

bool McduWeightEntry::ReadFuelLoad(const char* text, double& tonnes)
{
    return ReadFuelWithin(m_page, text, tonnes, s_entryLimits.FuelLoad, kFuelLoadTexts);
}

// Reads either a percentage after a slash, 0 to 15, or a mass. Both go into the same output, "/5"
// as 5.0 percent and "5.0" in kilogram mode as 5.0 tonnes, so the caller has to look at the text
// to know which it got.
bool McduWeightEntry::ReadReserveFuel(const char* text, double& out)
{
    if (!text || !*text)
        return false;
    if (text[0] == '/') {
        const double percent = atof(text + 1);
        if (!m_page.CheckRange(0.0, percent, 15.0))
            return false;
        out = percent;
        return true;
    }
    const double value = ToKilograms(atof(text));
    if (!CheckWeightRange(s_entryLimits.ReserveFuel.Min, value, s_entryLimits.ReserveFuel.Max))
        return false;
    out = value;
    return true;
}

bool McduWeightEntry::ReadFuelValue(const char* text, double& out)
{
    if (!text || !*text || NotDecimal(m_page, text))
        return false;
    const double typed = atof(text);
    // The limits are in tonnes, so the converted value is checked, but the output keeps the typed
    // number in the display unit. In pounds mode 15.0 is about 6.8 tonnes, which passes a maximum
    // of 7.0, and out becomes 15.0.
    if (!m_page.CheckRange(s_entryLimits.FuelValue.Min, ToKilograms(typed), s_entryLimits.FuelValue.Max))
        return false;
    out = typed;
    return true;
}

bool McduWeightEntry::ReadSlashMinutes(const char* text, int& minutes, int max)
{
    if (!text || !*text)
        return false;
    // Skips the first character without looking at it, so the caller must have found the slash
    // already, as ReadFuelOrTime does.
    const int value = atoi(text + 1);
    if (value < 0)
        return FormatError(m_page, "Expected /1 to /90 as entry");
    if (value > max) {
        m_page.SetHelpMessageF("Expected /1 to /%d as entry", max);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    minutes = value;
    return true;
}

// Reads a time after a slash, returned in hours, or a fuel quantity, returned as typed in the
// display unit. The output alone does not tell the two apart.
bool McduWeightEntry::ReadFuelOrTime(const char* text, double& out)
{
    if (!text || !*text)
        return false;
    if (text[0] == '/') {
        int minutes = 0;
        if (!ReadSlashMinutes(text, minutes, 90))
            return false;
        // The 60.0 keeps the fraction: "/45" gives 0.75, where integer division would give 0.
        out = minutes / 60.0;
        return true;
    }
    // Tested before the decimal check so that a pair gets its own explanation instead of the
    // general decimal help.
    if (m_page.IsSlashPair(text))
        return FormatError(m_page, "Only a Fuel Load OR time can be entered not both");
    if (NotDecimal(m_page, text))
        return false;
    const double typed = atof(text);
    if (!m_page.CheckRange(s_entryLimits.FinalFuel.Min, ToKilograms(typed), s_entryLimits.FinalFuel.Max))
        return false;
    out = typed;
    return true;
}

// Reads a fuel quantity into tonnes, or a sensor choice into sensor. The two outputs are never
// written by the same call.
bool McduWeightEntry::ReadFuelOnBoard(const char* text, int& sensor, double& tonnes)
{
    if (!text || !*text)
        return false;
    if (text[0] == '/') {
        // Accepts "/FF+FQ" and "/FQ+FF" alike: the length and the plus sign fix the shape, and the
        // searches leave the order open.
        if (strlen(text) == 6 && text[3] == '+' && strstr(text, "FQ") && strstr(text, "FF"))
            sensor = 0;
        else if (strcmp(text, "/FQ") == 0)
            sensor = 2;
        else if (strcmp(text, "/FF") == 0)
            sensor = 1;
        else
            FormatError(m_page, "Expected /FQ or /FF or /FF+FQ or /FQ+FF as entry");
        // False is returned after an accepted sensor choice too, because no quantity was read. A
        // caller must not take false alone as a refusal.
        return false;
    }
    double typed = 0.0;
    if (!m_page.ReadDecimal(text, typed))
        return FormatError(m_page, kDecimalHelp);
    const double value = ToKilograms(typed);
    if (!m_page.CheckRange(s_entryLimits.FuelLoad.Min, value, s_entryLimits.FuelLoad.Max))
        return false;
    tonnes = value;
    return true;
}

double McduWeightEntry::s_unitFactor = 1.0;

// Puts the shared values back to their defaults for all objects. The family limits are lost with
// them, including pairs that the A340 case would otherwise keep from an earlier family.
void McduWeightEntry::ResetShared()
{
    s_unitFactor = 1.0;
    s_entryLimits = EntryLimits{};
}
