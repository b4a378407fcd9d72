/*
 * Reads the typed environment and performance values of the MCDU pages and turns them into numbers
 * or flags. The Get methods check the text and write their results on success, so a refused entry
 * leaves the result variables unchanged. Winds come back in metres per second and pressure in
 * whole hectopascals. The cruise and tropopause methods go on to store into the shared FMC data. A
 * typed cruise temperature holds off the next request for the standard-atmosphere default, which
 * would otherwise overwrite it.
 */
#include <cstdlib>
#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduEnvironmentEntry.h"

namespace {
constexpr double kCelsiusOfKelvin = -273.15;
constexpr const char* kTempHelp = "QNH entry expected to be +/- NN, eg -23, +10, 15, 2 0 -1";
constexpr const char* kWindHelp = "Wind Entry expected to be NNN/NNN that is DIR/SPD, EG 24/7 or 012/14";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

McduEnvironmentEntry::McduEnvironmentEntry(CMcduBasePage& page) : m_page(page) {}

bool McduEnvironmentEntry::GetTemp(const char* text, int& out)
{
    if (!text)
        return false;
    // The length is measured on the full text, because the copy below holds four characters at
    // most and would hide a longer entry.
    const size_t length = strlen(text);
    char s[5];
    CopyText(s, text, sizeof s);
    const int sign = s[0] == '-' ? -1 : 1;
    if (length > 4 || length < 1) {
        m_page.SetHelpMessage(kTempHelp);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetTemp->Input  Error >%s<", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    // The sign is taken off because the reader takes unsigned digits: -23 is read as 23 and then
    // multiplied by -1. An entry such as +100 fits the length limit and is left for the range
    // check.
    const char* digits = (s[0] == '-' || s[0] == '+') ? s + 1 : s;
    int value = 0;
    if (!m_page.ReadUnsignedInteger(digits, value)) {
        m_page.SetHelpMessage(kTempHelp);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetTemp->Input  Error >%s<", s);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    value *= sign;
    if (!m_page.CheckRange(-99.0, value, 99.0))
        return false;
    out = value;
    return true;
}

bool McduEnvironmentEntry::GetQnh(const char* text, int& hPa)
{
    if (!text)
        return false;
    const size_t length = strlen(text);
    // A point in third place selects inches of mercury, which may take five characters instead of
    // four.
    const bool inches = length >= 3 && text[2] == '.';
    if (length > (inches ? 5u : 4u) || length < 3) {
        m_page.SetHelpMessage("QNH entry expected to be NNNN, NNN,  or NN.NN,  eg 1013, 980, 29.72");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetFlightLevel->GetQnh Error >%s<", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    int value = 0;
    // 29.72 inches is about 1006.4 hPa and becomes 1006, as the cast drops the fraction. A text
    // that does not read as a decimal leaves 0, which the minimum check refuses.
    if (inches) {
        double inHg = 0.0;
        if (m_page.ReadDecimal(text, inHg))
            value = static_cast<int>(inHg * kHectopascalsPerInchOfMercury);
    } else {
        m_page.ReadUnsignedInteger(text, value);
    }
    // Both limits are themselves accepted. For inches they apply after the fraction is dropped, so
    // 31.01, about 1050.1 hPa, passes as 1050.
    if (value > 1050) {
        m_page.SetHelpMessage("Beyond Max QNH of 1050, 31.01");
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    if (value < 950) {
        m_page.SetHelpMessage("Below Min QNH of 950, 28.06");
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    hPa = value;
    return true;
}

bool McduEnvironmentEntry::GetRadial(const char* text, int& out)
{
    if (!text)
        return false;
    // The digits are checked first because atoi would stop quietly at a stray character and return
    // what came before it.
    if (!m_page.IsAllDigits(text)) {
        m_page.SetHelpMessage("Radial entry expected to be 000 - 360, eg 230, 012, 359 ");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetTemp->Input  Error >%s<", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    const int value = atoi(text);
    if (!m_page.CheckRange(0.0, value, 360.0))
        return false;
    out = value;
    return true;
}

bool McduEnvironmentEntry::GetWind(char* text, double& direction, double& speed)
{
    if (!text)
        return false;
    // CLR counts as a good entry and sets a zero wind, unlike an empty text, which is refused
    // without a message.
    if (m_page.IsClr(text)) {
        direction = 0.0;
        speed = 0.0;
        return true;
    }
    if (!*text)
        return false;
    for (const char* c = text; *c; ++c) {
        if (*c != '/' && *c != 'F' && *c != 'L' && !IsDigit(*c)) {
            m_page.SetHelpMessage(kWindHelp);
            m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
            return false;
        }
    }
    // Kept for the help messages, since the split below writes terminators into the caller's text.
    char entry[25];
    CopyText(entry, text, sizeof entry);
    // Split in place: the caller's text ends before its first '/'.
    const char* fields[3] = {nullptr, nullptr, nullptr};
    int count = 0;
    // Runs of slashes act as one separator and leading ones are skipped. 240/15 gives the fields
    // 240 and 15, while 240 alone counts 1 and 240/15/3 counts 3, so both are refused. Fields past
    // the third are counted but not stored.
    for (char* c = text; *c;) {
        while (*c == '/')
            *c++ = '\0';
        if (!*c)
            break;
        if (count < 3)
            fields[count] = c;
        ++count;
        while (*c && *c != '/')
            ++c;
    }
    if (count != 2) {
        m_page.SetHelpMessage(kWindHelp);
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    const double dir = atof(fields[0]);
    if (dir > 360.0 || dir < 0.0) {
        m_page.SetHelpMessageF("scratch pad entry was >%s< %s", entry, kWindHelp);
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    const double knots = atof(fields[1]);
    if (knots > 200.0 || knots < 0.0) {
        m_page.SetHelpMessageF("scratch pad entry was >%s< %s", entry,
                               "Wind Entry expected to be NNN/NNN that is DIR/SPD, Spd < 200 knts ");
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    direction = dir;
    // The limit of 200 was checked in knots; 15 knots leave here as about 7.7 m/s.
    speed = knots * kMetresPerSecondPerKnot;
    return true;
}

bool McduEnvironmentEntry::GetWindComponent(const char* text, double& out)
{
    if (!text || !*text)
        return false;
    const size_t length = strlen(text);
    const char first = text[0];
    // Five characters are enough for the longest form, two letters and three digits.
    bool ok = length <= 5 && (first == '-' || first == '+' || first == 'H' || first == 'T');
    const char* digits = text + 1;
    // Reading the second character is within bounds: the text is not empty, so at worst this is
    // its terminator.
    if (ok && (text[1] == 'D' || text[1] == 'L'))
        ++digits;
    ok = ok && m_page.IsAllDigits(digits);
    if (!ok) {
        m_page.SetHelpMessageF("scratch pad entry was >%s< %s", text,
                               "Wind Entry expected to be -XXX, HXXX, HDXXX, +XXX, TXXX or TLXXX");
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    const int knots = atoi(digits);
    if (knots < 0 || knots > 200) {
        m_page.SetHelpMessageF("scratch pad entry was >%s< %s", text,
                               "Wind Entry expected to be between 1 and 200 knts");
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    // A tailwind is positive and a headwind negative. HD20 skips both letters, reads 20 and gives
    // about -10.3 m/s.
    const bool tail = first == '+' || first == 'T';
    out = (tail ? knots : -knots) * kMetresPerSecondPerKnot;
    return true;
}

bool McduEnvironmentEntry::GetDerate(const char* text, bool& d1, bool& d2)
{
    if (!text || !*text)
        return false;
    // Each accepted word writes both flags, so D1 and D2 are never left on together.
    if (CompareIgnoringSpaces(text, "D1")) {
        d1 = true;
        d2 = false;
    } else if (CompareIgnoringSpaces(text, "D2")) {
        d1 = false;
        d2 = true;
    } else if (CompareIgnoringSpaces(text, "CLR")) {
        d1 = false;
        d2 = false;
    } else {
        m_page.SetHelpMessage("Expected D1 or D2 or CLR");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetDerate  Error >%s< not understood", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    return true;
}

bool McduEnvironmentEntry::GetCabinRate(const char* text, double& out)
{
    if (!text || !*text)
        return false;
    if (!m_page.IsDecimalText(text)) {
        m_page.SetHelpMessageF("scratch pad entry was >%s< %s", text, "Cabin Rate expected to be 100 to 999");
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    const double value = atof(text);
    if (value < 100.0) {
        m_page.SetHelpMessage("Cabin Rate entry Min is 100 ft/min");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetCabinRate->Below min %s", text);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    // Both ends of the range are accepted, but a fraction above the upper one, such as 999.5, is
    // refused.
    if (value > 999.0) {
        m_page.SetHelpMessage("Cabin Rate entry Max is 999 ft/min");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetCabinRate->Above max %s", text);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    out = value;
    return true;
}

// Takes a level with a temperature after a slash, a temperature behind a leading slash, or a level
// alone. When both are given they are stored independently, and one good half is enough to return
// true.
bool McduEnvironmentEntry::EnterCruiseTemp(char* text)
{
    if (!text || !m_page.GetFmcSharedData())
        return false;
    FmcSharedData& data = *m_page.GetFmcSharedData();
    // A temperature typed without a sign is below zero, as cruise
    // temperatures are; a typed sign is kept.
    auto storeTemperature = [&](const char* temperature) {
        int value = 0;
        if (!GetTemp(temperature, value))
            return false;
        const bool signTyped = temperature[0] == '+' || temperature[0] == '-';
        // 350/52 stores -52, while /+5 stores 5.
        data.CruiseTempInt = signTyped ? value : -abs(value);
        data.CruiseTempValid = true;
        data.CruiseTempJustEntered = true;
        return true;
    };
    if (text[0] == '/')
        return storeTemperature(text + 1);
    bool ok = false;
    // Ending the text at the slash leaves just the level for the flight-level reader below.
    if (char* slash = strchr(text, '/')) {
        *slash = '\0';
        ok = storeTemperature(slash + 1);
    }
    double metres = 0.0;
    if (m_page.GetFlightLevel(text, metres)) {
        SetCruiseLevel(metres);
        ok = true;
    }
    return ok;
}

void McduEnvironmentEntry::SetCruiseLevel(double metres)
{
    if (!m_page.GetFmcSharedData())
        return;
    // The text is rebuilt from the metres instead of copied from the entry, so the stored level
    // and its text come from the same value.
    m_page.GetFmcSharedData()->CruiseAltitude = metres;
    m_page.GetFmcSharedData()->CruiseLevelText.Entered = true;
    m_page.FormatFlightLevel(m_page.GetFmcSharedData()->CruiseLevelText.Text,
                             sizeof m_page.GetFmcSharedData()->CruiseLevelText.Text, metres);
}

void McduEnvironmentEntry::ComputeDefaultCruiseTemp()
{
    if (!m_page.GetFmcSharedData())
        return;
    FmcSharedData& data = *m_page.GetFmcSharedData();
    // The first call after a typed temperature uses up its mark and keeps the value; a further
    // call computes the default over it.
    if (data.CruiseTempJustEntered) {
        data.CruiseTempJustEntered = false;
        return;
    }
    // The model's temperature is shifted from kelvin to Celsius. At 11000 m, 216.65 K becomes
    // -56.5, and the cast towards zero stores -56.
    data.CruiseTemperature = m_page.GetAtmosphere().IsaTemperature(data.CruiseAltitude) + kCelsiusOfKelvin;
    data.CruiseTempInt = static_cast<int32_t>(data.CruiseTemperature);
    data.CruiseTempValid = true;
    data.CruiseTempJustEntered = false;
}

bool McduEnvironmentEntry::EnterTropopause(const char* text)
{
    double metres = 0.0;
    if (!m_page.GetFmcSharedData() || !m_page.GetAltitude(text, metres, true))
        return false;
    // Stored as whole feet with the fraction dropped, so 11000 m becomes 36089.
    m_page.GetFmcSharedData()->TropoFeet = static_cast<int32_t>(metres * kFeetPerMetre);
    m_page.GetFmcSharedData()->TropoFlag = true;
    m_page.GetFmcSharedData()->TropoEntered = true;
    return true;
}
