// Procedure files: the course hold a STAR or missed-approach hold leg puts in front of its fix.
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/SidStarReader.h"
#include "foundation/TextFunctions.h"

namespace {
// In m/s, like the other speeds of a waypoint. It serves as the target speed of the inserted
// record, as the speed in the hold definition and as the value given to SetTgtVtas.
constexpr double kProcedureHoldSpeed = 50.0;
constexpr double kShortLegAltitude = 4267.2; // m, 14,000 ft
constexpr int kNoDataBaseIndex = 999999;
} // namespace

// Returns the unique id of the new hold, or -1 when the fix is unknown or the insertion fails.
int CSidStarReader::InsertCourseHold(CRouteManager& route, int heldId, bool turnLeft, double magneticCourse,
                                     const char* name)
{
    CWayPoint* held = route.AcquireWayPoint(heldId);
    if (!held) {
        m_log.LogPrintf("CRouteManager::InsertHoldWayPoint->No such waypoint with Unique Id %d ", heldId);
        return -1;
    }
    const bool missed = held->GetType() == MAPP_WAYPOINT || held->GetType() == MAPP_FIX_WAYPOINT;
    held->SetCurvePointB(WayPointPosition{-99.0, -99.0, 0.0});
    waypoint r{};
    CopyText(r.Name, missed || !name ? "HOLD" : name, sizeof r.Name);
    CopyText(r.Airway, " ", sizeof r.Airway);
    r.DataBaseIndex = kNoDataBaseIndex;
    r.AuxIndex = -1;
    r.AltCstrType = CSTR_NONE;
    r.Type = missed ? MAPP_HOLD_WAYPOINT : TEMP_HOLD_WAYPOINT;
    r.Pof = POF_APPROACH;
    r.Latitude = held->GetLatitude();
    r.Longitude = held->GetLongitude();
    r.OrigLatitude = r.Latitude;
    r.OrigLongitude = r.Longitude;
    r.TgtAlt = held->GetTgtAlt();
    r.TgtIASSpd = kProcedureHoldSpeed;
    // The hold takes the slot the fix has now, so the same slot number reads it back below. held
    // is used again after the insertion, so InsertWayPoint must leave that object in place.
    const int slot = route.GetWayPointSlot(heldId);
    if (slot < 0 || route.InsertWayPoint(r, slot) < 0)
        return -1;
    CWayPoint* hold = route.GetWayPoint(slot);
    if (!hold)
        return -1;
    HoldDefinition definition{
        magneticCourse, r.TgtAlt <= kShortLegAltitude ? 60.0 : 90.0, kProcedureHoldSpeed, r.Latitude, r.Longitude, {}};
    CopyText(definition.Name, held->GetName(), sizeof definition.Name);
    hold->SetHold(definition, turnLeft);
    // Runs after SetHold because this call adds the waypoint's magnetic variation to the course,
    // while SetHold passes the course on as given.
    hold->SetHoldTurnAndCourse(turnLeft, magneticCourse);
    char airway[8];
    // The fraction is cut, not rounded: 87.6 gives "C087^".
    FormatText(airway, sizeof airway, "C%03d%c", static_cast<int>(magneticCourse), '^');
    hold->SetAirway(airway);
    hold->SetTgtVtas(kProcedureHoldSpeed);
    held->SetHoldId(hold->GetUniqueId());
    m_log.LogPrintf("CRouteManager::InsertHoldWayPoint->Associated Hold Id is %d ", hold->GetUniqueId());
    return hold->GetUniqueId();
}
