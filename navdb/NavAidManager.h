// VOR and NDB database: both files are loaded once per run into one list,
// sorted by latitude (north first) and shared by every CNavAidManager.
#pragma once

#include "foundation/ErrorReport.h"
#include "navdb/LatLonBox.h"

struct NavAidRecord {
    char name[27];
    char ident[5];
    int type; // 3 VOR, 1 NDB
    double latitude;
    double longitude;
    int reserved1;
    int frequency; // as written in the file times 100
    int reserved2;
    int range; // nautical miles
    int reserved3;
    int index; // position in the list
};
static_assert(sizeof(NavAidRecord) == 80, "navaid record layout");

class CNavAidManager : public Zelk_ErrorReport {
public:
    static constexpr int kListSize = 15000;
    static constexpr int kVor = 3;
    static constexpr int kNdb = 1;

    CNavAidManager();
    ~CNavAidManager() override;

    bool ReadDataBase(const char* folder);
    bool GetNavAid(int index, NavAidRecord& record);
    int GetLastIndex();
    bool FindNavAids(const char* ident, int out[], int max);
    bool NavAidExists(const char* ident);
    int GetBandStart(double latitude);
    int GetBandEnd(double latitude);
    bool GetVorInBox(const LatLonBox& box, int index, NavAidRecord& record);
    bool GetNdbInBox(const LatLonBox& box, int index, NavAidRecord& record);
    // The lowest index from..to (inclusive, clamped to the list) of a VOR or
    // an NDB strictly inside the box, or -1: the same answer as asking
    // GetVorInBox/GetNdbInBox index by index, without visiting the slots
    // north or south of the box.
    int FirstVorInBox(const LatLonBox& box, int from, int to);
    int FirstNdbInBox(const LatLonBox& box, int from, int to);
    const char* GetAiracCycle();

    int GetRejectedLineCount() const { return m_rejected; }

    // Names other parts of the system use.
    const char* GetCycleText() { return GetAiracCycle(); }
    bool IsNavAidIdent(const char* ident) { return NavAidExists(ident); }

    static void ResetForTests();

    // A record as a file gives it (inside the reader only).
    struct FileRecord;

private:
    bool ReadFile(const char* path, int type, FileRecord* work, int& count);
    bool GetInBox(const LatLonBox& box, int index, int type, NavAidRecord& record);
    int FirstInBox(const LatLonBox& box, int type, int from, int to);

    int m_written = 0;
    int m_rejected = 0;
    int m_rotation = 0;
    // The longest line read (longer ones are cut).
    static constexpr int kLineSize = 256;
};
