// Airport database: the airport file is loaded once per run into one table
// shared by every AirportManager; each object keeps its own search state,
// near-airport lists and reader state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/ErrorReport.h"
#include "navdb/LatLonBox.h"

struct AirportTableEntry {
    char ident[5];
    char name[51];
    double magneticVariation; // degrees, east positive; outside -99..99: unknown
    double latitude;
    double longitude;
    double transitionAltitude; // metres
    double elevation;          // feet
};

// As handed to callers: transition altitude defaulted, elevation in metres.
struct AirportRecord {
    char ident[5];
    char name[51];
    double magneticVariation;
    double latitude;
    double longitude;
    double transitionAltitude;
    double elevation;
};

// One entry of the near-airport lists; the terrain model copies these into the
// shared block, so the layout is fixed at 24 bytes.
struct NearAirport {
    int32_t index;
    int32_t reserved;
    double distance; // metres
    double course;   // radians
};
static_assert(sizeof(NearAirport) == 24, "near-airport entry layout");

class AirportManager : public Zelk_ErrorReport {
public:
    static constexpr int kTableSize = 20000;
    static constexpr int kNearListSize = 150;
    // Candidates a one-shot nearest-airport query sorts.
    static constexpr int kNearCandidates = 99;
    static constexpr int kBadLineStore = 100;
    static constexpr int kLineSize = 256;

    AirportManager();
    ~AirportManager() override;

    bool ReadDataBase(const char* path);
    int GetNumberOfAirports();
    int GetBadLineCount() const { return m_badLineCount; }
    bool IsTableFull() const { return m_tableFull; }
    const char* GetBadLine(int k) const;

    bool FindAirportExact(const char* ident);
    // Index of the last airport whose ident contains the text; -1 when none.
    // Index 0 is a real airport.
    int FindAirport(const char* text);
    bool GetAirportByIdent(const char* ident, AirportRecord& record);
    int GetCurrentIndex() const { return m_currentIndex; }

    bool GetAirport(int n, AirportRecord& record);
    const char* GetAirportIdent(int n);
    const char* GetAirportName(int n);
    double GetAirportElevation(int n);
    double GetMagneticVariation(int n);

    bool GetAirportInBox(const LatLonBox& box, int n, AirportRecord& record);
    int FindNearestAirports(double latitude, double longitude, NearAirport out[], int max);
    bool ScanNearAirports(double latitude, double longitude);
    int GetNearestAirport() const { return m_result[0].index; }
    double GetNearAirportDistance(int k) const;
    void CopyNearAirports(NearAirport out[], int n) const;

    // Names other parts of the system use for the same look-ups.
    int FindNearest(double latitude, double longitude, NearAirport out[], int max)
    {
        return FindNearestAirports(latitude, longitude, out, max);
    }
    int GetNearestAirportIndex() const { return GetNearestAirport(); }

    static double TransitionAltitudeFor(const char* ident);
    // Empties the shared table so that a test can load another file.
    static void ResetForTests();

    // A data line in the file's format (1: fields between bars; 0: blanks),
    // for the reader's parts.
    static bool ParseDataLine(int format, char* line, AirportTableEntry& entry, const char*& why);

private:
    static bool ParseBarLine(char* line, AirportTableEntry& entry, const char*& why);
    static bool ParseBlankLine(char* line, AirportTableEntry& entry, const char*& why);
    bool IsValidIndex(int n);
    void SortWorkList();

    char m_text[56];
    NearAirport m_work[kNearListSize];
    int m_workCount = 0;
    int m_scanPosition = 0;
    NearAirport m_result[kNearListSize];
    int m_currentIndex = 0;
    int m_format = 0;
    bool m_versionSeen = false;
    bool m_tableFull = false;
    int m_badLineCount = 0;
    // The first lines refused, each cut to a line's size: kept only by the
    // manager that reads a file with such lines, not by every route's.
    std::vector<std::string> m_badLines;
};
