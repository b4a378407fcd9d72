// UTC time texts of the fields, the time at which a distance is reached, and signed HHMMSS entries.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduTimeFields {
public:
    explicit McduTimeFields(CMcduBasePage& page);

    // Times.
    const char* FormatUtcHhmm(int time);
    const char* FormatUtcHhColonMm(const int* time);
    const char* FormatUtcHhColonMmValue(int time);
    const char* FormatUtcHhmmss(int time);
    char* FormatTimeIntoField(char field[6], int time);
    char* FormatEtaForDistance(char field[6], double metres);
    bool GetTime(const char* text, TimeEntry& t);

private:
    CMcduBasePage& m_page;
    char m_timeText[9]{};
};
