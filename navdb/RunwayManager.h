// Runway database: the runway file is loaded once per run into one table
// shared by every CRunwayManager.
#pragma once

#include "foundation/ErrorReport.h"
#include "navdb/NavFcns.h"

struct RunwayRecord {
    char airport[5];
    char runway[4];
    char ilsIdent[5];
    double length;       // metres
    double ilsFrequency; // MHz
    double course;       // degrees true; 360 or more: not a valid runway
    double glideSlope;   // degrees
    double latitude;     // threshold, degrees
    double longitude;
    double elevation; // threshold, metres
};
static_assert(sizeof(RunwayRecord) == 72, "runway record layout");

// Where the approach fix of a runway's approach stands: this far before the
// threshold on the extended centre line.
inline constexpr double kApproachFixDistance = 14000.0; // m

struct RunwayEnds {
    double longitude1, latitude1, elevation1;
    double longitude2, latitude2, elevation2;
    int index1;
    int index2;
    double course; // degrees true, first threshold to the second
};

class CRunwayManager : public Zelk_ErrorReport {
public:
    static constexpr int kTableSize = 40000;
    static constexpr int kLineSize = 256;

    CRunwayManager();
    ~CRunwayManager() override;

    bool ReadDataBase(const char* path);
    int GetRunwayCount() const;
    bool IsTableFull() const { return m_tableFull; }
    int GetBadLineCount() const { return m_badLineCount; }

    int FindRunways(const char* text, int out[], int max);
    bool GetRunway(int n, RunwayRecord& record);
    // First runway whose airport ident contains the text; -1 when none.
    // Index 0 is a real runway.
    int FindFirstRunwayOfAirport(const char* text);
    int FindRunway(const char* text);
    bool GetRunwayEnds(const char* text, RunwayEnds& ends);
    int FindRunwaysByIls(const char* ident, int out[], int max);
    int FindRunwaysByFrequency(double frequency, int out[], int max, const LonLatPosition& position);
    bool GetOppositeRunway(const RunwayRecord& runway, RunwayRecord& out);
    bool IsRunwayNear(const RunwayRecord& runway, const LonLatPosition& position);
    double GetIlsFrequency(int n);

    // Names other parts of the system use for the same look-ups.
    int FindRunwayIndex(const char* text) { return FindRunway(text); }
    int FindByAirportAndRunway(const char* text) { return FindRunway(text); }
    int FindByIlsIdent(const char* ident, int out[], int max) { return FindRunwaysByIls(ident, out, max); }
    int FindByIlsFreqNear(double frequency, int out[], int max, const LonLatPosition& position)
    {
        return FindRunwaysByFrequency(frequency, out, max, position);
    }
    bool IsIlsInRange(const RunwayRecord& runway, const LonLatPosition& position)
    {
        return IsRunwayNear(runway, position);
    }
    bool FindReciprocalRunway(const RunwayRecord& runway, RunwayRecord& out) { return GetOppositeRunway(runway, out); }

    static void ResetForTests();

private:
    static bool ParseLine(char* line, RunwayRecord& record, const char*& why);

    bool m_tableFull = false;
    int m_badLineCount = 0;
};
