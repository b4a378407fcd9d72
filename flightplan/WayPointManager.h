// Ident look-up of flight-plan points over the navaids and the fixes.
#pragma once

#include "foundation/ErrorReport.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"

// The point record that the look-ups fill: the navaid record. A fix writes
// its name into the first field, type 20 and its position only.
using WayPointRecord = NavAidRecord;

// One ident look-up over the navaid list and the fix database, with one
// combined index: 0..19999 navaid n, 20000 + n fix n; 130000 marks a point
// defined by its own position and is never looked up.
class WayPointManager : public Zelk_ErrorReport {
public:
    static constexpr int kFixBase = 20000;
    static constexpr int kFixType = 20;

    WayPointManager();
    ~WayPointManager() override;

    bool ReadFixDataBase(const char* file);
    bool ReadNavDataBase(const char* folder);
    bool GetDataBasePoint(int index, WayPointRecord& record);
    int GetPointType(int index);
    bool FindByIdent(const char* ident, int out[], int count);
    int CountByIdent(const char* ident, int out[], int count);
    bool FindFirstByIdent(const char* ident);
    const char* GetNavDataBaseCycle();
    CFixManager& GetFixManager() { return m_fixes; }

    static void ReportVersions();

private:
    CNavAidManager m_navAids;
    CFixManager m_fixes;
};
