// Built-in table of approaches whose localizer is not aligned with the runway.
#pragma once

#include "navdb/NavFcns.h"
#include "navdb/RunwayManager.h"

struct OffsetIlsEntry {
    int id;
    RunwayRecord runway;
    LonLatPosition firstReference;  // taken as the runway threshold
    LonLatPosition secondReference; // taken as the localizer site
    LonLatPosition thirdReference;  // distances are measured to it
};

class COffsetIls {
public:
    static constexpr int kEntries = 4;

    COffsetIls();
    ~COffsetIls();

    int FindByFrequency(double latitude, double longitude, double frequency);
    int FindByIdent(double latitude, double longitude, const char* ident);
    double DistanceTo(int k, double latitude, double longitude);
    bool Select(int id);
    void GetCurrent(OffsetIlsEntry& entry) const { entry = m_current; }
    bool GetRunwayRecord(int id, RunwayRecord& record);
    int FindByRunway(const RunwayRecord& record);

    // Names other parts of the system use.
    bool SelectEntry(int id) { return Select(id); }
    void CopyEntry(OffsetIlsEntry& entry) const { GetCurrent(entry); }

private:
    OffsetIlsEntry m_table[kEntries];
    OffsetIlsEntry m_current;
};
