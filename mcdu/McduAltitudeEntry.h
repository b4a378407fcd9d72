// Altitude, flight-level, decision-height, speed and Mach entries (SI results) and the SPD/ALT constraint entry.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduAltitudeEntry {
public:
    explicit McduAltitudeEntry(CMcduBasePage& page);

    // Altitude, flight-level, speed and Mach entries (SI results).
    bool GetAltitude(const char* text, double& metres, bool highLimit);
    bool GetAltitudeEntry(const char* text, double& metres);
    bool GetDecisionHeight(const char* text, double& metres);
    bool GetFlightLevel(const char* text, double& metres);
    bool ReadAltitudeEntry(AltitudeConstraintEntry& c);
    bool ReadSpeedOrMach(const McduScratchpadEntry& entry, double& out);
    bool ReadSpeedAltitudePair(const McduScratchpadEntry& entry, double& speed, AltitudeConstraintEntry& c);
    bool EnterSpeedAltitudeConstraint(const McduScratchpadEntry& entry, int slot);
    bool ReadSpeedOrMachValue(const char* text, int& out);

private:
    CMcduBasePage& m_page;
};
