/*
 * Looks up flight-plan points by ident or by combined index, passing each request to the navaid
 * list or the fix database. An ident's length picks the source, an index's range does the same on
 * the way back, so an index from FindByIdent can go straight to GetDataBasePoint or GetPointType.
 * Both databases are members, filled by the two read calls.
 */
#include "flightplan/WayPointManager.h"

#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"

namespace {
bool IsNavAidIdent(const char* ident)
{
    // "ABC" goes to the navaids, "ABCD" to the fixes; neither falls back to the other. Callers
    // must rule out null first.
    return std::strlen(ident) < 4;
}
} // namespace

WayPointManager::WayPointManager()
{
    ReportVersions();
}

WayPointManager::~WayPointManager() = default;

void WayPointManager::ReportVersions()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "WayPointManager", {"WayPointManager.cpp 1.0", "WayPointManager.h 1.0"});
}

bool WayPointManager::ReadFixDataBase(const char* file)
{
    if (m_fixes.ReadFixDataBase(file))
        return true;
    SetErrorText(m_fixes.GetErrorText());
    return false;
}

bool WayPointManager::ReadNavDataBase(const char* folder)
{
    // A failure here returns before the airways are touched.
    if (!m_navAids.ReadDataBase(folder)) {
        SetErrorText(m_navAids.GetErrorText());
        return false;
    }
    // The airways and their intercepts are read with the rest of the
    // database, so that a route built from airways reads no file. A folder
    // without them still loads: the AIRWAYS page says so when it looks.
    char path[AirwaysManager::kMaxPath + 1];
    AirwaysManager::FilePath(folder, path, sizeof path);
    AirwaysManager::ReadDataBase(path);
    AirwaysInterceptManager::FilePath(folder, path, sizeof path);
    AirwaysInterceptManager::ReadDataBase(path);
    return true;
}

bool WayPointManager::GetDataBasePoint(int index, WayPointRecord& record)
{
    if (index < 0)
        return false;
    if (index < kFixBase)
        return m_navAids.GetNavAid(index, record);
    FixRecord fix{};
    if (!m_fixes.GetFix(index - kFixBase, fix))
        return false;
    // One byte longer than the field, so that a name filling it completely still ends in a
    // terminator.
    char name[sizeof fix.name + 1];
    std::memcpy(name, fix.name, sizeof fix.name);
    name[sizeof fix.name] = '\0';
    CopyText(record.name, name, sizeof record.name);
    record.type = kFixType;
    record.latitude = fix.latitude;
    record.longitude = fix.longitude;
    return true;
}

int WayPointManager::GetPointType(int index)
{
    if (index < 0)
        return -1;
    if (index >= kFixBase) {
        FixRecord fix{};
        return m_fixes.GetFix(index - kFixBase, fix) ? kFixType : -1;
    }
    NavAidRecord navaid{};
    return m_navAids.GetNavAid(index, navaid) ? navaid.type : -1;
}

bool WayPointManager::FindByIdent(const char* ident, int out[], int count)
{
    if (!ident || !out || count <= 0)
        return false;
    // Slots left without a match must read -1, which the loops here and in CountByIdent test for.
    for (int i = 0; i < count; ++i)
        out[i] = -1;
    if (IsNavAidIdent(ident))
        return m_navAids.FindNavAids(ident, out, count);
    const bool found = m_fixes.FindFixesExact(ident, out, count);
    for (int i = 0; i < count; ++i)
        if (out[i] != -1)
            out[i] += kFixBase;
    return found;
}

int WayPointManager::CountByIdent(const char* ident, int out[], int count)
{
    FindByIdent(ident, out, count);
    int n = 0;
    if (out)
        for (int i = 0; i < count; ++i)
            if (out[i] != -1)
                ++n;
    // At most `count`: matches beyond the array's room are not seen.
    return n;
}

bool WayPointManager::FindFirstByIdent(const char* ident)
{
    if (!ident)
        return false;
    if (IsNavAidIdent(ident))
        return m_navAids.IsNavAidIdent(ident);
    // Not the exact search of FindByIdent, so true here does not promise an index there.
    return m_fixes.FindFixesContaining(ident);
}

const char* WayPointManager::GetNavDataBaseCycle()
{
    return m_navAids.GetCycleText();
}
