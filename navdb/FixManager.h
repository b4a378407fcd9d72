// Fix (named waypoint) database: the fix file is loaded once per run into one
// table shared by every CFixManager. The file runs from north to south.
#pragma once

#include "foundation/ErrorReport.h"
#include "navdb/LatLonBox.h"

struct FixRecord {
    char name[10];
    double latitude;
    double longitude;
};

class CFixManager : public Zelk_ErrorReport {
public:
    static constexpr int kTableSize = 290000;
    static constexpr int kMatches = 10;

    CFixManager();
    ~CFixManager() override;

    bool ReadFixDataBase(const char* path);
    bool GetFix(int index, FixRecord& record);
    bool FindFixesExact(const char* name, int out[], int max);
    bool FindFixes(const char* text);
    int GetBandStart(double latitude);
    int GetBandEnd(double latitude);
    bool GetFixInBox(const LatLonBox& box, int index, FixRecord& record);

    int GetFixCount() const;
    int GetRejectedLineCount() const { return m_rejected; }
    bool IsTableFull() const { return m_tableFull; }
    int GetCurrentIndex() const { return m_currentIndex; }
    int GetMatchCount() const { return m_matchCount; }
    int GetMatch(int k) const { return (k >= 0 && k < kMatches) ? m_matches[k] : -1; }

    // Name other parts of the system use.
    bool FindFixesContaining(const char* text) { return FindFixes(text); }

    static void ResetForTests();

private:
    int m_rejected = 0;
    bool m_tableFull = false;
    // The longest line read (longer ones are cut).
    static constexpr int kLineSize = 256;
    int m_currentIndex = 0;
    int m_matches[kMatches];
    int m_matchCount = 0;
};
