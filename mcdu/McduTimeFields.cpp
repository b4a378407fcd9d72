/*
 * Writes times of day as UTC texts, estimates when a distance will be reached, and reads signed
 * HHMMSS entries. The text methods split a count of seconds into clock parts and write them into
 * one shared member buffer, with x characters in place of a negative time. Each of them overwrites
 * the text the previous one returned, so the methods that take a field copy the result out.
 */
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduTimeFields.h"

namespace {
// Hours, minutes and seconds of the UTC day of a count of seconds since 1970;
// false for a negative count. UTC days have 86400 s, so this is the calendar
// time's clock without breaking the date down (pages show times every update).
bool ClockOfDay(int time, int& hour, int& minute, int& second)
{
    if (time < 0)
        return false;
    // Whole days drop out: 131696 is one day and 45296 s, which gives 12:34:56.
    const int ofDay = time % 86400;
    hour = ofDay / 3600;
    minute = ofDay % 3600 / 60;
    second = ofDay % 60;
    return true;
}

// Two digits of a value 0..99 at text, as "%02d" writes them.
void PutTwoDigits(char* text, int value)
{
    text[0] = static_cast<char>('0' + value / 10);
    text[1] = static_cast<char>('0' + value % 10);
}
} // namespace

McduTimeFields::McduTimeFields(CMcduBasePage& page) : m_page(page) {}

const char* McduTimeFields::FormatUtcHhmm(int time)
{
    int hour = 0, minute = 0, second = 0;
    if (ClockOfDay(time, hour, minute, second)) {
        // Clearing the buffer first supplies the terminator, because PutTwoDigits writes two
        // characters and nothing after them.
        std::memset(m_timeText, 0, sizeof m_timeText);
        PutTwoDigits(m_timeText, hour);
        PutTwoDigits(m_timeText + 2, minute);
    } else
        CopyText(m_timeText, "xxxx", sizeof m_timeText);
    return m_timeText;
}

const char* McduTimeFields::FormatUtcHhColonMm(const int* time)
{
    // A null pointer becomes -1, which is formatted as "xx:xx".
    return FormatUtcHhColonMmValue(time ? *time : -1);
}

const char* McduTimeFields::FormatUtcHhColonMmValue(int time)
{
    int hour = 0, minute = 0, second = 0;
    if (ClockOfDay(time, hour, minute, second)) {
        std::memset(m_timeText, 0, sizeof m_timeText);
        PutTwoDigits(m_timeText, hour);
        m_timeText[2] = ':';
        PutTwoDigits(m_timeText + 3, minute);
    } else
        CopyText(m_timeText, "xx:xx", sizeof m_timeText);
    return m_timeText;
}

const char* McduTimeFields::FormatUtcHhmmss(int time)
{
    int hour = 0, minute = 0, second = 0;
    if (ClockOfDay(time, hour, minute, second)) {
        // The eight characters and the terminator fill m_timeText exactly.
        std::memset(m_timeText, 0, sizeof m_timeText);
        PutTwoDigits(m_timeText, hour);
        m_timeText[2] = ':';
        PutTwoDigits(m_timeText + 3, minute);
        m_timeText[5] = ':';
        PutTwoDigits(m_timeText + 6, second);
    } else
        CopyText(m_timeText, "xx:xx", sizeof m_timeText);
    return m_timeText;
}

char* McduTimeFields::FormatTimeIntoField(char field[6], int time)
{
    CopyText(field, FormatUtcHhColonMmValue(time), 6);
    return field;
}

char* McduTimeFields::FormatEtaForDistance(char field[6], double metres)
{
    const int now = m_page.GetFmcSharedData() ? m_page.GetFmcSharedData()->FmsInputs.ClockTime : 0;
    const double speed = m_page.GetFmcSharedData() ? m_page.GetFmcSharedData()->FmsInputs.GroundSpeed : 0.0;
    // A clock of 0 stands for no time, and below 5 m/s the estimate would be meaninglessly far off
    // or divide by almost nothing.
    if (now == 0 || speed < 5.0) {
        CopyText(field, "---", 6);
        return field;
    }
    // Metres over metres per second give seconds to add to the clock: 100000 m at 200 m/s is about
    // 500 s, so 12:00:00 leads to "12:08".
    return FormatTimeIntoField(field, now + static_cast<int>(metres / (speed + 1e-10)));
}

// Reads an entry with an optional sign. An empty text is refused silently, other refusals leave a
// message, and t is written only on success.
bool McduTimeFields::GetTime(const char* text, TimeEntry& t)
{
    if (!text || !*text)
        return false;
    if (strlen(text) < 5) {
        m_page.SetHelpMessage("Expected HHMMSS, or +HHMMSS or -HHMMSS");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetTime  Error >%s< too short text", text);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    // Room for a sign, six digits and the terminator.
    char s[8];
    CopyText(s, text, sizeof s);
    int sign = 0;
    const char* c = s;
    if (*c == '-' || *c == '+') {
        sign = *c == '-' ? -1 : 1;
        ++c;
    }
    // Two characters per part; missing ones read as 0.
    int parts[3] = {};
    // Five digits are enough: "12345" splits into 12, 34 and 5, read as 12:34:05.
    for (int& part : parts) {
        char pair[3] = {};
        for (int i = 0; i < 2 && *c; ++i)
            pair[i] = *c++;
        part = atoi(pair);
    }
    // The lower bounds matter because a pair such as "-5" reads as a negative number.
    if (parts[0] < 0 || parts[0] > 23 || parts[1] < 0 || parts[1] > 59 || parts[2] < 0 || parts[2] > 59) {
        m_page.SetHelpMessage("Expected +/- HHMMS  range 0-235959");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetTime   Error >%s< out of range", text);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    // The sign stays apart from the total: "-013000" gives Sign -1 and Total 5400. Sign 0 means
    // none was typed, which differs from an explicit plus.
    t.Sign = sign;
    t.Hours = parts[0];
    t.Minutes = parts[1];
    t.Seconds = parts[2];
    t.Total = parts[0] * 3600 + parts[1] * 60 + parts[2];
    return true;
}
