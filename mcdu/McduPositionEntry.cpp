/*
 * Classifies what the pilot typed for a position and parses it into coordinates, a place with
 * bearing and distance, or a lateral offset. GetEntryType only looks at the shape of the text, so
 * the parser for that type must still check the numbers. The parsers return false on bad input;
 * for most format and range errors they also set a help text on the page, log the entry and show a
 * scratchpad message.
 */
#include <cstdlib>
#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduPositionEntry.h"

namespace {

// Splits a copy at every '/', empty fields kept; returns the count of '/'.
int SplitEveryField(const char* text, char copy[25], const char* fields[3])
{
    CopyText(copy, text, 25);
    int slashes = 0;
    // The fields point into the caller's copy, so they are usable only as long as that buffer
    // lives.
    fields[0] = copy;
    // Fields that are not typed stay empty strings rather than null, which lets callers run atoi
    // on them before they look at the slash count.
    fields[1] = fields[2] = "";
    for (char* c = copy; *c; ++c) {
        if (*c != '/')
            continue;
        *c = '\0';
        ++slashes;
        // Further slashes are still counted but get no field, so the caller can refuse the entry
        // by the count.
        if (slashes < 3)
            fields[slashes] = c + 1;
    }
    return slashes;
}
} // namespace

McduPositionEntry::McduPositionEntry(CMcduBasePage& page) : m_page(page) {}

int McduPositionEntry::GetEntryType(const char* text)
{
    if (!text || !*text)
        return kWptEntryInvalid;
    if (!strchr(text, '/'))
        return kWptEntryName;
    char fields[4][25] = {};
    int count = 0;
    // Counting stops at five; a fifth field reuses the last buffer, since anything above three is
    // refused anyway.
    while (count < 5 && m_page.GetSlashField(text, count < 4 ? fields[count] : fields[3], 25, count))
        ++count;
    // A hemisphere letter in the second field decides: "N4530.5/W12230.0" is a latitude and
    // longitude, "ABC/10" a place and distance.
    if (count == 2)
        return strpbrk(fields[1], "NSEW") ? kWptEntryLatLong : kWptEntryPd;
    // A dash in the middle field joins two place/bearing pairs, as in "ABC/090-DEF/120";
    // "ABC/090/10" has none.
    if (count == 3)
        return strchr(fields[1], '-') ? kWptEntryPbdPbd : kWptEntryPbd;
    m_page.SetHelpMessage("Expected P/D/B or P/D or L/L or P/B-P/B or Name");
    m_page.GetLog().LogPrintf("CMcduBasePage::GetEntryType  Error >%s<", text);
    m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
    return kWptEntryInvalid;
}

bool McduPositionEntry::GetLatLongPair(double& latitude, double& longitude, const char* text)
{
    char fields[2][25] = {};
    char extra[25];
    // Exactly two fields are accepted; another count fails here without a message.
    if (!text || !m_page.GetSlashField(text, fields[0], 25, 0) || !m_page.GetSlashField(text, fields[1], 25, 1) ||
        m_page.GetSlashField(text, extra, sizeof extra, 2))
        return false;
    // Latitude is written before longitude is parsed, so it may have changed even when the result
    // is false.
    return GetLatLong(latitude, fields[0], false) && GetLatLong(longitude, fields[1], true);
}

bool McduPositionEntry::GetLatLong(double& out, const char* text, bool longitude)
{
    const char positive = longitude ? 'E' : 'N';
    const char negative = longitude ? 'W' : 'S';
    char s[10];
    CopyText(s, text ? text : "", sizeof s);
    size_t length = strlen(s);
    double sign = 0.0;
    char* digits = s;
    // The hemisphere letter may lead or trail. Either way digits and length end up covering the
    // number alone, and a sign still at 0 means that no letter was found.
    if (length > 0 && (s[0] == positive || s[0] == negative)) {
        sign = s[0] == positive ? 1.0 : -1.0;
        ++digits;
        --length;
    } else if (length > 0 && (s[length - 1] == positive || s[length - 1] == negative)) {
        sign = s[length - 1] == positive ? 1.0 : -1.0;
        s[--length] = '\0';
    }
    // The length must be known to be at least 4 before 4 is subtracted, because size_t would wrap
    // round to a huge value.
    bool ok = sign != 0.0 && length >= 4 && length - 4 <= (longitude ? 3u : 2u) && m_page.IsDecimalText(digits);
    double degrees = 0.0;
    double minutes = 0.0;
    if (ok) {
        // The last four characters are the minutes, "30.5" in "4530.5". They are read before the
        // terminator is written, as it overwrites their first digit.
        minutes = atof(digits + length - 4);
        digits[length - 4] = '\0';
        degrees = atof(digits);
        ok = minutes <= 59.999 && degrees <= (longitude ? 189.999 : 89.999);
    }
    if (!ok) {
        m_page.SetHelpMessage(longitude ? "Expected BDDDMM.M or DDDMM.MB" : "Expected BDDMM.M or DDMM.MB");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetLatLong  Error >%s<", text ? text : "");
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    // "N4530.5" gives 45 + 30.5 / 60 = 45.5083, and "W12230.0" gives -122.5.
    out = (degrees + minutes / 60.0) * sign;
    return true;
}

bool McduPositionEntry::GetPbd(PilotWaypointEntry& e, const char* text)
{
    if (!text)
        return false;
    char copy[25];
    const char* fields[3];
    const int slashes = SplitEveryField(text, copy, fields);
    const char* error = nullptr;
    const int bearing = atoi(fields[1]);
    const int miles = atoi(fields[2]);
    // More than two '/' is outside the form as well.
    if (slashes != 2)
        error = "Expected Place / Bearing / Distance";
    else if (bearing < 0 || bearing > 359)
        error = "Expected Place / Bearing / Distance, where Bearing is 0 to 359";
    else if (miles < 0 || miles > 999)
        error = "Expected Place / Bearing / Distance, where Distance is 0 to 999";
    if (error) {
        m_page.SetHelpMessage(error);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetPbd  Error >%s<", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    // The entry is written only once all checks have passed, so a refused text leaves it as it
    // was.
    CopyText(e.Place, fields[0], sizeof e.Place);
    e.Bearing = bearing;
    e.Distance = miles * kMetresPerNauticalMileReciprocal;
    return true;
}

bool McduPositionEntry::GetPd(PilotWaypointEntry& e, const char* text)
{
    if (!text)
        return false;
    char copy[25];
    const char* fields[3];
    const int slashes = SplitEveryField(text, copy, fields);
    const char* error = nullptr;
    const int miles = atoi(fields[1]);
    // One slash exactly; unlike in GetPbd, the distance may be negative, so "ABC/-10" is accepted.
    if (slashes != 1)
        error = "Expected Place  / Distance";
    else if (miles < -999 || miles > 999)
        error = "Expected Place /  Distance, where Distance is -999 to 999";
    if (error) {
        m_page.SetHelpMessage(error);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetPd  Error >%s<", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    CopyText(e.Place, fields[0], sizeof e.Place);
    e.Bearing = 0.0;
    e.Distance = miles * kMetresPerNauticalMileReciprocal;
    return true;
}

bool McduPositionEntry::GetOffset(const char* text, double& metres)
{
    if (!text || !*text)
        return false;
    constexpr const char* help = "Expected LNN, or NNL, or RNN, or NNR";
    const size_t length = strlen(text);
    if (length > 3) {
        m_page.SetHelpMessage(help);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetOffset  Error >%s< too long text", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    // The letter found fixes the side, and its position tells where the digits are.
    const char* left = strchr(text, 'L');
    const char* letter = left ? left : strchr(text, 'R');
    if (!letter) {
        m_page.SetHelpMessage(help);
        m_page.GetLog().LogPrintf("CMcduBasePage::GetOffset  Error >%s< not accepted", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    // Two digits and the terminator: "L12" and "12L" both leave "12", "5R" leaves "5".
    char number[3] = {};
    const long at = letter - text;
    if (at == 0)
        CopyText(number, text + 1, 3);
    else if (at == 1)
        CopyText(number, text, 2);
    else
        CopyText(number, text, 3);
    const int miles = atoi(number);
    // Zero is refused as well, so this call cannot be used to enter a null offset.
    if (miles < 1 || miles > 50) {
        m_page.SetHelpMessage("Expected LNN, or NNL, or RNN, or NNR range 1-50");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetOffset  Error >%s< out of range", text);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    // Left is positive and right negative: "L5" and "5R" give the same size with opposite signs.
    metres = miles * kMetresPerNauticalMileReciprocal * (left ? 1.0 : -1.0);
    return true;
}
