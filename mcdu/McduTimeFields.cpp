#include <cstdlib>
#include <cstring>
#include <ctime>

#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduTimeFields.h"

namespace {
// UTC calendar time of a 32-bit count of seconds since 1970; false when the
// time cannot be broken down.
bool BreakDown(int time, std::tm& out)
{
    if (time < 0)
        return false;
    const std::time_t t = time;
    return gmtime_r(&t, &out) != nullptr;
}
} // namespace

McduTimeFields::McduTimeFields(CMcduBasePage& page) : m_page(page) {}

const char* McduTimeFields::FormatUtcHhmm(int time)
{
    std::tm tm{};
    if (BreakDown(time, tm))
        FormatText(m_timeText, sizeof m_timeText, "%02d%02d", tm.tm_hour, tm.tm_min);
    else
        CopyText(m_timeText, "xxxx", sizeof m_timeText);
    return m_timeText;
}

const char* McduTimeFields::FormatUtcHhColonMm(const int* time)
{
    return FormatUtcHhColonMmValue(time ? *time : -1);
}

const char* McduTimeFields::FormatUtcHhColonMmValue(int time)
{
    std::tm tm{};
    if (BreakDown(time, tm))
        FormatText(m_timeText, sizeof m_timeText, "%02d:%02d", tm.tm_hour, tm.tm_min);
    else
        CopyText(m_timeText, "xx:xx", sizeof m_timeText);
    return m_timeText;
}

const char* McduTimeFields::FormatUtcHhmmss(int time)
{
    std::tm tm{};
    if (BreakDown(time, tm))
        FormatText(m_timeText, sizeof m_timeText, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    else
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
    if (now == 0 || speed < 5.0) {
        CopyText(field, "---", 6);
        return field;
    }
    return FormatTimeIntoField(field, now + static_cast<int>(metres / (speed + 1e-10)));
}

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
    for (int& part : parts) {
        char pair[3] = {};
        for (int i = 0; i < 2 && *c; ++i)
            pair[i] = *c++;
        part = atoi(pair);
    }
    if (parts[0] < 0 || parts[0] > 23 || parts[1] < 0 || parts[1] > 59 || parts[2] < 0 || parts[2] > 59) {
        m_page.SetHelpMessage("Expected +/- HHMMS  range 0-235959");
        m_page.GetLog().LogPrintf("CMcduBasePage::GetTime   Error >%s< out of range", text);
        m_page.ShowScratchpadMessage("OUT OF RANGE", 0);
        return false;
    }
    t.Sign = sign;
    t.Hours = parts[0];
    t.Minutes = parts[1];
    t.Seconds = parts[2];
    t.Total = parts[0] * 3600 + parts[1] * 60 + parts[2];
    return true;
}
