// Speed, Mach, flight-level and altitude texts of the fields, and the SPD/ALT column of a flight-plan line.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;
struct waypoint;

class McduSpeedAltitudeText {
public:
    explicit McduSpeedAltitudeText(CMcduBasePage& page);

    // Speed, Mach and altitude display texts.
    const char* FormatSpeedOrMach(double value, double altitude);
    static void FormatFlightLevel(char* buf, int size, double metres);
    static char* FormatAltitudeAgainst(char* buf, int size, double metres, double threshold);
    char* FormatAltitude(char* buf, int size, double metres);
    static void FormatFeet(char* buf, int size, int feet);
    const char* FormatPredictedAltitude(const waypoint& w, double threshold);
    const char* FormatWaypointAltitude(const waypoint& w);
    bool IsSameAltitude(const waypoint& w, double previous);
    void FormatSpeedAltitudeColumn(const FplnLineDescription& line, const waypoint& w);

private:
    CMcduBasePage& m_page;
    char m_speedText[4]{};
    char m_altitudeText[10]{};
};
