// Procedure files: reads the SIDs, STARs or missed approaches of one airport and runway and inserts one into a plan.
#pragma once

#include <cstdint>

#include "environment/Terrain.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "navdb/NavFcns.h"
#include "navdb/RunwayManager.h"

class CRouteManager;
class InputFileClass;

// What a procedure page asks for, and the names it gets back.
struct ProcedureListRequest {
    static constexpr int kEntrySize = 20; // name (10) then second name (10)
    char FilePath[1024];
    int Count; // procedures found (output)
    const char* Airport;
    const char* Runway; // without blanks
    int Capacity;
    char (*Names)[kEntrySize]; // Capacity entries, or null
};

// One leg of a procedure as read from its line.
struct ProcedureLeg {
    int32_t Value0;
    char Text1[10];
    int32_t Value2;
    char Ident[10];
    double Latitude;
    double Longitude;
    char Text6[10];
    char TurnCharacter;
    double Speed;
    bool AltitudeLeg;
    bool HeadingLeg;
    int32_t LegAltitudeFeet;
    int32_t LegCourse;
    int32_t CourseKind;
    int32_t PathCode;
    int32_t TurnCode; // 0 left, 1 right, 2 either
    int32_t ConstraintKind;
    double Altitude; // m
    bool Repeated;
    bool Hold;
    bool HoldTurnsLeft;
    double HoldCourse; // degrees magnetic
};

struct ProcedureRecord {
    static constexpr int kMaxLegs = 20;
    int32_t LegCount;
    ProcedureLeg Legs[kMaxLegs];
};

// One procedure name of the list with its transitions (second names).
struct ProcedureNameEntry {
    static constexpr int kMaxTransitions = 20;
    struct Transition {
        int32_t Procedure;
        char Name[10];
    };
    int32_t Value;
    char Name[10];
    int32_t TransitionCount;
    Transition Transitions[kMaxTransitions];
    bool SeveralTransitions;
};

class CSidStarReader : public Zelk_ErrorReport {
public:
    static constexpr int kMaxProcedures = 30;
    static constexpr int kLineSize = 256; // a line holds at most 255 characters
    static constexpr int kMaxFields = 20;
    static constexpr int kProcedureDataBaseIndex = 30000;

    // Path terminators.
    enum PathCode {
        kIF = 0,
        kRF = 2,
        kCF = 3,
        kDF = 4,
        kFA = 5,
        kFC = 6,
        kFD = 7,
        kFM = 8,
        kCA = 9,
        kCD = 10,
        kCI = 11,
        kAF = 13,
        kVA = 14,
        kVD = 15,
        kVI = 16,
        kVM = 17,
        kVR = 18,
        kPI = 19,
        kHA = 20,
        kHF = 21,
        kHM = 22,
        kOther = 23,
    };
    // What an insertion makes of a procedure.
    enum Kind { kSid = 0, kStar = 1, kMissedApproach = 5 };

    CSidStarReader();
    ~CSidStarReader() override;
    CSidStarReader(const CSidStarReader&) = delete;
    CSidStarReader& operator=(const CSidStarReader&) = delete;

    bool ReadSidList(ProcedureListRequest& request);
    bool ReadStarList(ProcedureListRequest& request);
    int GetProcedureNames(ProcedureNameEntry* destination, int n) const;
    bool InsertProcedure(int kind, int slot, int procedure, CRouteManager* route);

    int GetProcedureCount() const { return m_procedureCount; }
    const ProcedureRecord* GetProcedure(int n) const
    {
        return n >= 0 && n < m_procedureCount ? &m_procedures[n] : nullptr;
    }
    int GetNameCount() const { return m_nameCount; }

    static bool RunwayMatches(const char* token, const char* runway);
    static int ParsePathTerminator(const char* text);
    static int ConstraintKindOf(const char* sign, double altitudeFeet);
    // Feet of an altitude field: "FL080" is 8000, "5000" is 5000, empty is 0.
    static int AltitudeFeetOf(const char* text);
    // Where an altitude leg ends: from start along the course for the climb to
    // the altitude plus 0.6 of the runway length; false when that is under 1000 m.
    static bool AltitudeLegPosition(const RunwayRecord& runway, const LonLatPosition& start, double course,
                                    int altitudeFeet, LonLatPosition& out, double& distance);

private:
    bool ReadList(ProcedureListRequest& request, bool star, const char* operation);
    int ParseProcedures(InputFileClass& file, ProcedureListRequest& request);
    bool ReadLine(InputFileClass& file, bool& overLong);
    bool HeaderMatches(char* line, const ProcedureListRequest& request, char* name, char* second, char* runwayToken);
    void PrepareRunwayStart(const char* airport, const char* runway);
    void ParseLegs(int p, InputFileClass& file);
    bool ParseLegLine(char* line, ProcedureRecord& procedure);
    bool PlacePositionlessLeg(int path, const char* altitudeField, const char* courseField, ProcedureLeg& leg);
    void ComputeIntercept(const LonLatPosition& target, double course, ProcedureRecord& procedure);
    void AddProcedureName(int index, const char* name, const char* second);
    void MarkRepeatedLegs(ProcedureRecord& procedure);

    LogFileClass m_log;
    CTerrain m_terrain;
    CRunwayManager m_runways;
    bool m_star = false;
    char m_fileName[1024]{};
    int m_legIndex = 0;
    ProcedureRecord m_procedures[kMaxProcedures]{};
    RunwayRecord m_runway{};
    bool m_runwayFound = false;
    LonLatPosition m_runwayEnd{181.0, 91.0, 0.0};
    LonLatPosition m_previous{181.0, 91.0, 0.0};
    double m_magVar = 0.0;
    bool m_interceptPending = false;
    int m_interceptLeg = 0;
    double m_interceptCourse = 0.0;
    double m_runwayMagVar = 0.0;
    char m_line[kLineSize]{};
    int m_procedureCount = 0;
    int m_nameCount = 0;
    ProcedureNameEntry m_names[kMaxProcedures]{};
};
