/*
 * Turns typed altitudes, flight levels, speeds and Mach numbers into internal values and enters
 * speed and altitude constraints in the route. Altitudes come out in metres; speeds come out in
 * metres per second, except from the integer reader at the end, which keeps knots.
 * EnterSpeedAltitudeConstraint sorts an entry by its slash, lets the altitude, speed or pair
 * reader parse it, and touches the route manager only after parsing has succeeded. Format and
 * range refusals are shown through the page's help text and scratchpad, whereas null or missing
 * input just returns false.
 */
#include <cstdlib>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduAltitudeEntry.h"
#include "mcdu/McduBasePage.h"

namespace {
constexpr double kMaxConstraintAltitude = 12192.60960004877; // 40000 ft
constexpr const char* kAltitudeHelp = "Altitude entry expected to be NNNN, or NNNNN,  eg 1000 or 13000";
constexpr const char* kFlightLevelHelp = "Flight Level entry expected to be FLNNN, or NNN,  eg FL240, 240 or FL320";
constexpr const char* kMachHelp = "Mach entry invalid, expect .N or .NN between 0.15 and 0.82";
constexpr const char* kSpeedHelp = "Speed entry invalid, expect NNN between 100 and 350";
// The altitude part of a SPD/ALT entry: the '/', a sign and up to seven
// characters, as long as an altitude typed alone.
constexpr int kAltitudePartSize = 10;

// An entry record holding a part of another's text.
McduScratchpadEntry PartEntry(const char* text, int size)
{
    McduScratchpadEntry part{};
    // The size includes the terminator and is capped at the record's own text field, so a longer
    // part is cut and cannot overrun it.
    CopyText(part.Text, text, size < static_cast<int>(sizeof part.Text) ? size : static_cast<int>(sizeof part.Text));
    part.HasEntry = part.Text[0] != '\0';
    return part;
}
} // namespace

McduAltitudeEntry::McduAltitudeEntry(CMcduBasePage& page) : m_page(page) {}

bool McduAltitudeEntry::GetAltitude(const char* text, double& metres, bool highLimit)
{
    if (!text)
        return false;
    // Rules out signs, decimal points and an FL prefix, so atoi below sees digits only. The length
    // is checked afterwards, which also bounds the number to 99999.
    if (!m_page.IsAllDigits(text)) {
        m_page.SetHelpMessage(kAltitudeHelp);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetAltitude->Format Error %s", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    const size_t length = strlen(text);
    if (length > 5 || length < 1) {
        m_page.SetHelpMessage(kAltitudeHelp);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetAltitude->Format Error >%s<", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    const int feet = atoi(text);
    if (!m_page.CheckRange(0.0, feet, highLimit ? 60000.0 : 41001.0))
        return false;
    // Rounds to the nearest ten feet before converting: 12345 gives 1234.5 + 0.5 = 1235, so 12350
    // ft, while 12344 gives 12340 ft.
    metres = static_cast<int>(feet / 10.0 + 0.5) * 10 * kMetresPerFootReciprocal;
    return true;
}

bool McduAltitudeEntry::GetAltitudeEntry(const char* text, double& metres)
{
    return GetAltitude(text, metres, false);
}

bool McduAltitudeEntry::GetDecisionHeight(const char* text, double& metres)
{
    if (!text)
        return false;
    // Any text that begins with NO counts as no decision height and is stored as 0, the same value
    // as a typed 0.
    if (strncmp(text, "NO", 2) == 0) {
        metres = 0.0;
        return true;
    }
    double value = 0.0;
    if (!GetAltitude(text, value, false))
        return false;
    // GetAltitude has settled the format and the wide range; this narrower limit is applied to the
    // feet as typed, before rounding.
    if (!m_page.CheckRange(0.0, atoi(text), 700.0))
        return false;
    metres = value;
    return true;
}

bool McduAltitudeEntry::GetFlightLevel(const char* text, double& metres)
{
    if (!text || !*text)
        return false;
    bool ok = true;
    // A first filter on the characters alone. F350 passes it but has no FL prefix, so it fails the
    // all-digits test below.
    for (const char* c = text; *c && ok; ++c)
        ok = *c == 'F' || *c == 'L' || (*c >= '0' && *c <= '9');
    const bool hasFl = strncmp(text, "FL", 2) == 0;
    const char* digits = hasFl ? text + 2 : text;
    const size_t length = strlen(digits);
    if (ok)
        ok = length >= 1 && length <= 5 && m_page.IsAllDigits(digits);
    if (!ok) {
        m_page.SetHelpMessage(kFlightLevelHelp);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetFlightLevel->Format Error %s", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    const int number = atoi(digits);
    // FL350 and 350 both mean 35000 ft; four or five digits without the prefix are feet already,
    // so 35000 gives the same level.
    const int feet = hasFl || length < 4 ? number * 100 : number;
    // FL410, or 41000 ft, is within this limit, and FL040 just meets the lower one.
    if (feet > 41001) {
        m_page.SetHelpMessage("Flight Level entry Max is FL410");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetFlightLevel->Above Max FL %s", text);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    if (feet < 4000) {
        m_page.SetHelpMessage("Flight Level entry Min is FL040");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetFlightLevel->below Min FL %s", text);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    metres = feet * kMetresPerFootReciprocal;
    return true;
}

// Reads the text behind c.Entry, which must start with a slash. The two flags are set before the
// number is parsed, so c is usable only when the result is true.
bool McduAltitudeEntry::ReadAltitudeEntry(AltitudeConstraintEntry& c)
{
    if (!c.Entry)
        return false;
    char text[kAltitudePartSize];
    CopyText(text, c.Entry->Text, sizeof text);
    if (text[0] != '/')
        return false;
    const char* t = text + 1;
    c.AtOrAbove = t[0] == '+';
    c.AtOrBelow = t[0] == '-';
    bool ok = false;
    // Searching for the F steps over a sign: /+FL240 sets AtOrAbove and hands FL240 to
    // GetFlightLevel, which shows its own messages on failure.
    if (const char* f = strchr(t, 'F')) {
        double metres = 0.0;
        if (GetFlightLevel(f, metres)) {
            c.Altitude = metres;
            ok = true;
        }
    } else {
        const char* digits = (c.AtOrAbove || c.AtOrBelow) ? t + 1 : t;
        const size_t length = strlen(digits);
        int number = 0;
        // Three digits are hundreds of feet, so /-240 is at or below 24000 ft. Longer numbers are
        // feet cut to whole tens: 12345 becomes 12340.
        if (length == 3 && m_page.ReadUnsignedInteger(digits, number)) {
            c.Altitude = number * 100 * kMetresPerFootReciprocal;
            ok = true;
        } else if (length > 3 && m_page.ReadUnsignedInteger(digits, number)) {
            c.Altitude = number / 10 * 10 * kMetresPerFootReciprocal;
            ok = true;
        }
    }
    // Tighter than the flight level reader: FL410 gets through GetFlightLevel and is refused here.
    if (c.Altitude > kMaxConstraintAltitude) {
        m_page.SetHelpMessage("Altitude entry above max alt (40000.0)");
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        ok = false;
    }
    return ok;
}

bool McduAltitudeEntry::ReadSpeedOrMach(const McduScratchpadEntry& entry, double& out)
{
    char s[4];
    // Keeps three characters, while the length is taken from the full entry. A Mach of .785 is
    // therefore accepted at four characters and read as .78.
    CopyText(s, entry.Text, sizeof s);
    const bool mach = s[0] == '.';
    const size_t length = strlen(entry.Text);
    if (mach && (length < 2 || length > 4)) {
        m_page.SetHelpMessage(kMachHelp);
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    if (!mach && length != 3) {
        m_page.SetHelpMessage(kSpeedHelp);
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    if (mach) {
        double value = 0.0;
        if (m_page.ReadDecimal(s, value)) {
            // Set before the range test, so the output may have changed even when false is
            // returned; callers must not use it then.
            out = value;
            // The bounds lie slightly outside .15 and .82 so that both still pass when their
            // binary values are a little off.
            if (value > 0.14999 && value < 0.820001)
                return true;
            m_page.SetHelpMessage(kMachHelp);
            m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
            return false;
        }
    } else {
        int knots = 0;
        if (m_page.ReadUnsignedInteger(s, knots)) {
            out = knots * kMetresPerSecondPerKnot;
            if (knots > 100 && knots < 350)
                return true;
            m_page.SetHelpMessage(kSpeedHelp);
            m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
            return false;
        }
    }
    m_page.SetHelpMessageF("Unable to decipher %s as a speed or Mach", entry.Text);
    return false;
}

bool McduAltitudeEntry::ReadSpeedAltitudePair(const McduScratchpadEntry& entry, double& speed,
                                              AltitudeConstraintEntry& c)
{
    const char* slash = strchr(entry.Text, '/');
    if (!slash)
        return false;
    const McduScratchpadEntry speedPart = PartEntry(entry.Text, 4);
    // The altitude part is read as an altitude typed alone is, so a signed
    // flight level or a five-digit altitude after the speed keeps every digit.
    const McduScratchpadEntry altitudePart = PartEntry(slash, kAltitudePartSize);
    if (!ReadSpeedOrMach(speedPart, speed))
        return false;
    c.Entry = &altitudePart;
    const bool ok = ReadAltitudeEntry(c);
    // The part is a local of this method, so the pointer to it must not outlive the call.
    c.Entry = nullptr;
    return ok;
}

bool McduAltitudeEntry::EnterSpeedAltitudeConstraint(const McduScratchpadEntry& entry, int slot)
{
    if (!m_page.GetRouteManager())
        return false;
    AltitudeConstraintEntry c{&entry, 0.0, false, false};
    double speed = 0.0;
    // A leading slash means altitude only and has to be tested first, since the search for a slash
    // further down would match it too.
    if (entry.Text[0] == '/') {
        if (!ReadAltitudeEntry(c))
            return false;
        m_page.GetRouteManager()->SetTgtAltConstraint(slot, c.Altitude, c.AtOrAbove, c.AtOrBelow);
        return true;
    }
    if (strchr(entry.Text, '/')) {
        // Both halves are parsed before either is entered, so a bad altitude does not leave a new
        // speed in the slot.
        if (!ReadSpeedAltitudePair(entry, speed, c))
            return false;
        m_page.GetRouteManager()->SetTgtAltConstraint(slot, c.Altitude, c.AtOrAbove, c.AtOrBelow);
        m_page.GetRouteManager()->UpdateTgtSpd(slot, speed);
        return true;
    }
    if (!ReadSpeedOrMach(entry, speed))
        return false;
    m_page.GetRouteManager()->UpdateTgtSpd(slot, speed);
    return true;
}

bool McduAltitudeEntry::ReadSpeedOrMachValue(const char* text, int& out)
{
    if (!text || !*text)
        return false;
    if (strchr(text, '.')) {
        constexpr const char* help = "Speed entry invalid, expect .NN between 0.4 and 0.82";
        double mach = 0.0;
        if (!m_page.ReadDecimal(text, mach)) {
            m_page.SetHelpMessage(help);
            m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
            return false;
        }
        if (mach < 0.4 || mach > 0.861) {
            m_page.SetHelpMessage(help);
            m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
            return false;
        }
        // Mach is returned in thousandths, so .5 gives 500. The accepted Mach results run from 400
        // to 861 and the knots from 100 to 350; they never overlap, and the size of the number
        // shows which was typed.
        out = static_cast<int>(mach * 1000.0);
        return true;
    }
    int knots = 0;
    if (!m_page.ReadUnsignedInteger(text, knots)) {
        m_page.SetHelpMessage(kSpeedHelp);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    if (knots < 100 || knots > 350) {
        m_page.SetHelpMessage(kSpeedHelp);
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    // Knots are passed on unconverted, unlike in ReadSpeedOrMach, which returns metres per second.
    out = knots;
    return true;
}
