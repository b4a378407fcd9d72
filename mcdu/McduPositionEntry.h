// Position entries: latitude/longitude, place/bearing/distance, place/distance and offsets.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;

class McduPositionEntry {
public:
    explicit McduPositionEntry(CMcduBasePage& page);

    // Position entries.
    int GetEntryType(const char* text);
    bool GetLatLongPair(double& latitude, double& longitude, const char* text);
    // A latitude (N/S) or, with longitude set, a longitude (E/W): BDDMM.M or DDMM.MB.
    bool GetLatLong(double& out, const char* text, bool longitude);
    bool GetPbd(PilotWaypointEntry& e, const char* text);
    bool GetPd(PilotWaypointEntry& e, const char* text);
    bool GetOffset(const char* text, double& metres);

private:
    CMcduBasePage& m_page;
};
