// Base page: weight, fuel, CG and fuel-time entries, checked against the aircraft's entry limits.
#include <cstdlib>
#include <cstring>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"

namespace {
constexpr const char* kDecimalHelp = "Expected NN.N as entry";
} // namespace

// Limits are kept in kilogram units, so entries pass through here before they are compared.
// Without a sim block the entry is taken to be in kilograms already.
double CMcduBasePage::ToKilograms(double v) const
{
    const bool kilograms = !m_simBlock || m_simBlock->Get(OptUnitsKg) != 0;
    return kilograms ? v : v / kPoundsPerKilogram;
}

// The inverse of ToKilograms, under the same unit option; the two must keep the same fallback, or
// messages would quote limits in another unit than the one typed.
double CMcduBasePage::ToDisplayWeight(double v) const
{
    const bool kilograms = !m_simBlock || m_simBlock->Get(OptUnitsKg) != 0;
    return kilograms ? v : v * kPoundsPerKilogram;
}

// Both limits are themselves allowed. The arguments are in kilogram units and are converted only
// for the message.
bool CMcduBasePage::CheckWeightRange(double min, double tonnes, double max)
{
    if (tonnes > max) {
        SetHelpMessageF("%f Beyond Max value of %f", ToDisplayWeight(tonnes), ToDisplayWeight(max));
        ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    if (tonnes < min) {
        SetHelpMessageF("%f below Min value of %f", ToDisplayWeight(tonnes), ToDisplayWeight(min));
        ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    return true;
}

namespace {
// The limit messages of one reader, above the maximum and below the minimum:
// the entry as typed, then the limit in the display unit.
struct LimitTexts {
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
    // These converted limits are for the message alone; the comparisons below use the stored pair.
    // With pounds selected, a typed 100 is compared as about 45.4, while the message still quotes
    // 100.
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
    page.SetHelpMessage(help);
    page.ShowScratchpadMessage("FORMAT ERROR", 0);
    return false;
}

// True, with the format messages, when the text is not a decimal.
bool NotDecimal(CMcduBasePage& page, const char* text, const char* help = kDecimalHelp)
{
    // Runs ahead of atof in the readers that use it, because atof turns text it cannot read into 0
    // without any sign of failure. Note the sense: true means refused, with the messages already
    // shown.
    if (CMcduBasePage::IsDecimalText(text))
        return false;
    FormatError(page, help);
    return true;
}

// Moves the text past the slash its field wants first; false, with the
// format messages, when the slash is missing.
bool SkipSlash(CMcduBasePage& page, const char*& text, const char* help)
{
    // The caller's own pointer is advanced, so what it reads next starts behind the slash. Null
    // must be ruled out before the call.
    if (text[0] != '/')
        return FormatError(page, help);
    ++text;
    return true;
}

// A mass typed in the display unit, held to its limit pair.
bool ReadMassWithin(CMcduBasePage& page, const char* text, double& tonnes, const EntryLimitPair& pair,
                    const LimitTexts& texts)
{
    if (NotDecimal(page, text))
        return false;
    const double typed = atof(text);
    const double value = page.ToKilograms(typed);
    if (!WithinLimits(page, typed, value, pair, texts, true))
        return false;
    // Written only after both checks, so a refused entry leaves the caller's old value in place.
    tonnes = value;
    return true;
}

// A CG held to its limit pair.
bool ReadCgWithin(CMcduBasePage& page, const char* text, double& cg, const EntryLimitPair& pair,
                  const LimitTexts& texts)
{
    if (NotDecimal(page, text))
        return false;
    // A CG has no unit to convert, so the typed value is also the compared one.
    const double value = atof(text);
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
    // Null and empty return false without a message; the caller cannot tell them from a refusal by
    // the result alone.
    if (!text || !*text)
        return false;
    return ReadMassWithin(page, text, tonnes, pair, texts);
}
} // namespace

bool CMcduBasePage::ReadWeight(const char* text, double& tonnes)
{
    return ReadMassWithin(*this, text, tonnes, s_entryLimits.Weight, kWeightTexts);
}

bool CMcduBasePage::ReadWeightNoSlash(const char* text, double& tonnes)
{
    if (!text || !*text)
        return false;
    // Caught before ReadWeight so that the pilot gets help on the expected form instead of the
    // general decimal text.
    if (text[0] == '/')
        return FormatError(*this, "Expected NNN.N as entry");
    return ReadWeight(text, tonnes);
}

bool CMcduBasePage::ReadWeightEntry(bool slash, const char* text, double& tonnes)
{
    if (!text || !*text)
        return false;
    // With the flag set the slash is required and dropped: /52.3 is read as 52.3. With it clear
    // the text goes on unchanged.
    if (slash && !SkipSlash(*this, text, "Expected /NN.N as entry"))
        return false;
    return ReadWeight(text, tonnes);
}

bool CMcduBasePage::ReadCg(const char* text, double& cg)
{
    return ReadCgWithin(*this, text, cg, s_entryLimits.Cg, kCgTexts);
}

bool CMcduBasePage::ReadSlashCg(const char* text, double& cg)
{
    if (!text || !*text)
        return false;
    if (!SkipSlash(*this, text, "Expected /NNN.N as entry"))
        return false;
    // Same limits as ReadCg, but with message texts of its own, so the two are not interchangeable
    // on the display.
    return ReadCgWithin(*this, text, cg, s_entryLimits.Cg, kSlashCgTexts);
}

bool CMcduBasePage::ReadCgEntry(bool slash, const char* text, double& cg)
{
    if (!text || !*text)
        return false;
    if (slash && !SkipSlash(*this, text, "Expected /NN.N as entry"))
        return false;
    return ReadCg(text, cg);
}

// Shared end of both pair readers, whichever half was typed first.
bool CMcduBasePage::CheckCgAndWeight(const char* cgText, const char* weightText, double& cg, double& tonnes)
{
    // Both formats are checked before either range, and the CG before the weight, so only the
    // first problem found is reported.
    if (NotDecimal(*this, cgText) || NotDecimal(*this, weightText))
        return false;
    const double cgValue = atof(cgText);
    if (!WithinLimits(*this, cgValue, cgValue, s_entryLimits.Cg, kPairCgTexts, false))
        return false;
    const double typed = atof(weightText);
    const double value = ToKilograms(typed);
    if (!WithinLimits(*this, typed, value, s_entryLimits.Weight, kPairWeightTexts, true))
        return false;
    // Both outputs are set together once everything has passed; a bad weight never leaves a new CG
    // behind.
    cg = cgValue;
    tonnes = value;
    return true;
}

bool CMcduBasePage::ReadWeightAndCg(const char* text, double& cg, double& tonnes)
{
    char weight[25];
    char cgText[25];
    // The two calls take one side of the slash each. ReadCgAndWeight makes the same calls with the
    // buffers exchanged, and both then pass the CG first to CheckCgAndWeight.
    if (!SplitAtSlash(weight, sizeof weight, text, true) || !SplitAtSlash(cgText, sizeof cgText, text, false))
        return false;
    return CheckCgAndWeight(cgText, weight, cg, tonnes);
}

bool CMcduBasePage::ReadCgAndWeight(const char* text, double& cg, double& tonnes)
{
    char cgText[25];
    char weight[25];
    if (!SplitAtSlash(cgText, sizeof cgText, text, true) || !SplitAtSlash(weight, sizeof weight, text, false))
        return false;
    return CheckCgAndWeight(cgText, weight, cg, tonnes);
}

bool CMcduBasePage::ReadGrossWeightAndCg(const char* text, double& tonnes, double& cg)
{
    char weight[25];
    // The leading slash is put back because ReadSlashCg insists on one. The split writes from
    // index 1, so a CG half of 25.1 is handed on as /25.1.
    char cgPart[26] = "/";
    // A half that is empty ends the read here without a message.
    if (!SplitAtSlash(weight, sizeof weight, text, true) || !SplitAtSlash(cgPart + 1, 24, text, false) || !weight[0] ||
        !cgPart[1])
        return false;
    // Held locally until the CG has passed too, so the caller gets both values or neither.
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

bool CMcduBasePage::ReadTaxiFuel(const char* text, double& tonnes)
{
    return ReadFuelWithin(*this, text, tonnes, s_entryLimits.TaxiFuel, kTaxiTexts);
}

bool CMcduBasePage::ReadFuelLoad(const char* text, double& tonnes)
{
    return ReadFuelWithin(*this, text, tonnes, s_entryLimits.FuelLoad, kFuelLoadTexts);
}

bool CMcduBasePage::ReadReserveFuel(const char* text, double& out)
{
    if (!text || !*text)
        return false;
    // A slash marks a percentage, 0 to 15, and anything else a weight. The output does not say
    // which one it holds, so the caller has to look at the text: /5.5 gives 5.5 percent, while a
    // plain 5.5 gives a weight in kilogram units.
    if (text[0] == '/') {
        const double percent = atof(text + 1);
        if (!CheckRange(0.0, percent, 15.0))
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

bool CMcduBasePage::ReadFuelValue(const char* text, double& out)
{
    if (!text || !*text || NotDecimal(*this, text))
        return false;
    const double typed = atof(text);
    // The limits apply to the converted value, but what is returned below is the number as typed,
    // still in the display unit. ReadFuelLoad, by contrast, returns the converted one.
    if (!CheckRange(s_entryLimits.FuelValue.Min, ToKilograms(typed), s_entryLimits.FuelValue.Max))
        return false;
    out = typed;
    return true;
}

bool CMcduBasePage::ReadSlashMinutes(const char* text, int& minutes, int max)
{
    if (!text || !*text)
        return false;
    // The first character is skipped without being looked at, so the caller must already know that
    // it is the slash.
    const int value = atoi(text + 1);
    if (value < 0)
        return FormatError(*this, "Expected /1 to /90 as entry");
    // The limit itself is allowed, and the message is built from it so that the help follows the
    // caller's maximum.
    if (value > max) {
        SetHelpMessageF("Expected /1 to /%d as entry", max);
        ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    minutes = value;
    return true;
}

bool CMcduBasePage::ReadFuelOrTime(const char* text, double& out)
{
    if (!text || !*text)
        return false;
    // A time comes back in hours and a fuel quantity in the unit typed, both through the same
    // output; the leading slash is what tells them apart.
    if (text[0] == '/') {
        int minutes = 0;
        if (!ReadSlashMinutes(text, minutes, 90))
            return false;
        // /45 gives 45 / 60.0 = 0.75 hours. The divisor has to be a double, as integer division
        // would turn every time under an hour into 0.
        out = minutes / 60.0;
        return true;
    }
    // Asked before the decimal check, which would otherwise answer a fuel/time pair with the
    // general help text.
    if (IsSlashPair(text))
        return FormatError(*this, "Only a Fuel Load OR time can be entered not both");
    if (NotDecimal(*this, text))
        return false;
    const double typed = atof(text);
    if (!CheckRange(s_entryLimits.FinalFuel.Min, ToKilograms(typed), s_entryLimits.FinalFuel.Max))
        return false;
    out = typed;
    return true;
}

bool CMcduBasePage::ReadFuelOnBoard(const char* text, int& sensor, double& tonnes)
{
    if (!text || !*text)
        return false;
    // A slash entry selects a sensor and carries no quantity.
    if (text[0] == '/') {
        // Accepts both orders with one test: /FQ+FF and /FF+FQ are six characters long with the
        // plus at index 3.
        if (strlen(text) == 6 && text[3] == '+' && strstr(text, "FQ") && strstr(text, "FF"))
            sensor = 0;
        else if (strcmp(text, "/FQ") == 0)
            sensor = 2;
        else if (strcmp(text, "/FF") == 0)
            sensor = 1;
        else
            FormatError(*this, "Expected /FQ or /FF or /FF+FQ or /FQ+FF as entry");
        // False here means that no fuel quantity was read, even when a sensor was chosen. The
        // caller must look at the sensor value as well, and an unknown slash text leaves it
        // unchanged.
        return false;
    }
    double typed = 0.0;
    if (!ReadDecimal(text, typed))
        return FormatError(*this, kDecimalHelp);
    const double value = ToKilograms(typed);
    // Shares its limits with ReadFuelLoad but reports through CheckRange instead of the fuel load
    // texts.
    if (!CheckRange(s_entryLimits.FuelLoad.Min, value, s_entryLimits.FuelLoad.Max))
        return false;
    tonnes = value;
    return true;
}
