// Route manager: the S/C and S/D points of step altitudes, the step table's waypoint ids and the sequenced-step check.
#include "flightplan/Geo.h"
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {
// Creates the points where a cruise step begins and keeps them tied to the four-entry step table.
// InsertGeograqphicStep projects a point along the course of the waypoint in a slot, inserts it
// behind that waypoint and writes its id to the table. CheckSequencedStep later uses that id to
// find which step a point begins, and drops the step if the FCU altitude does not allow it.
// RebuildStepTable refills the ids from the plan's present order.
constexpr double kMetresPerHundredFeet = 100.0 * kMetresPerFootReciprocal;
constexpr double kStepMargin = 20.0; // m between the step altitude and the FCU altitude
constexpr int kStepEntries = 4;

// A step begins after an en-route point, never after the origin, the destination or a procedure point.
bool AllowsStepAfter(int type)
{
    switch (type) {
    case STANDARD_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
    case XING_WAYPOINT:
    case PRESENT_POS_WAYPOINT:
    case ETP_WAYPOINT:
    case COMPUTED_WAYPOINT: return true;
    // These are numeric ranges of the waypoint type enumeration, so inserting or reordering
    // enumerators can silently change which points may carry a step.
    default: return (type >= SEC_STAR_WAYPOINT && type <= MAPP_FIX_WAYPOINT) || type >= TEMP_ALTN_WAYPOINT;
    }
}

bool IsStepType(int type)
{
    return type == STEP_CLIMB_WAYPOINT || type == STEP_DESCENT_WAYPOINT;
}
} // namespace

bool CRouteManager::InsertGeograqphicStep(int step, bool climb, int slot, double distance, double altitude)
{
    CWayPoint* wpt = slot >= 0 && slot < kMaxSlots ? m_slots[slot] : nullptr;
    if (!wpt) {
        m_log.LogPrintf("CRouteManager::InsertGeograqphicStep->Invalid Waypoint returned for index %d", slot);
        return false;
    }
    if (!AllowsStepAfter(wpt->GetType())) {
        m_log.LogPrintf("CRouteManager::InsertGeograqphicStep->Previous Waypoint is not a standard waypoint (%d)",
                        wpt->GetType());
        char text[100];
        FormatText(text, sizeof text, "Sorry Cannot insert a step just infront of this type of waypoint : %s",
                   wpt->GetTypeText());
        SetHelpMessage(text);
        return false;
    }
    PseudoWaypointPlacement p;
    // The point lies at the given distance along the outbound course of the waypoint, so that
    // course must have been set by the leg update beforehand.
    if (!GeoDestination(wpt->GetLongitude(), wpt->GetLatitude(), wpt->GetCourse(), distance, p.Longitude, p.Latitude)) {
        m_log.LogPrintf(
            "CRouteManager::InsertGeograqphicStep->Could not compute a position to insert S/C for offset %f", distance);
        return false;
    }
    p.Slot = slot + 1;
    p.Altitude = wpt->GetAltAtWpt();
    p.Course = wpt->GetCourse();
    p.TrueAirspeed = wpt->GetTgtVtasRaw();
    const int type = climb ? STEP_CLIMB_WAYPOINT : STEP_DESCENT_WAYPOINT;
    InsertPesudoWaypint(climb ? "S/C" : "S/D", type, p);
    // The new point is fetched back by its slot, as the insertion asked for slot + 1; the settings
    // below need the stored object, not the placement data.
    CWayPoint* point = GetWayPoint(slot + 1);
    if (!point) {
        m_log.LogPrintf("CRouteManager::InsertGeograqphicStep->Unable to set S/C waypoint Alt at %d", slot + 1);
        return false;
    }
    // The step number is held to 0 to 3 because it indexes Steps: a step of 7 uses entry 3, and -1
    // uses entry 0.
    const int k = LimitInt(0, step, kStepEntries - 1);
    const double target = wpt->GetTgtAlt();
    point->SetType(type);
    point->SetTgtVtas(wpt->GetTgtVtasRaw());
    // The point keeps the target altitude of the waypoint before it, since the step only begins
    // here; the new level is stored apart by SetStepAlt.
    point->SetTgtAlt(target, POF_CRUISE);
    point->SetPhase(POF_CRUISE);
    point->SetPredAlt(target);
    point->SetAltAtWpt(wpt->GetAltAtWpt());
    point->SetAssociatedId(k, target);
    point->SetStepAlt(altitude);
    if (m_routePage)
        m_routePage->Steps[k].WaypointId = point->GetUniqueId();
    return true;
}

bool CRouteManager::HasStepDescent()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetType() == STEP_DESCENT_WAYPOINT)
            return true;
    return false;
}

void CRouteManager::CheckSequencedStep(CWayPoint* wpt)
{
    if (!wpt) {
        m_log.WriteLogLine("CRouteManager::CheckSequencedStep : invalid step waypoint  pointer passed in");
        return;
    }
    if (!m_routePage)
        return;
    // The FCU altitude is in hundreds of feet, so 350 means 35000 ft, converted here to metres
    // like the step altitude.
    const double fcu = m_routePage->FmsInputs.FcuAltitude * kMetresPerHundredFeet;
    const double stepAltitude = wpt->GetStepAlt();
    // A climb is dropped when its level is more than 20 m above the FCU altitude, a descent when
    // it is more than 20 m below. With the FCU at 10970 m, a climb to 11000 m is dropped and one
    // to 10985 m is kept. Any type other than S/C is judged as a descent.
    const bool dropped =
        wpt->GetType() == STEP_CLIMB_WAYPOINT ? stepAltitude - kStepMargin > fcu : stepAltitude + kStepMargin < fcu;
    if (!dropped)
        return;
    m_log.WriteLogLine("CRouteManager::CheckSequencedStep : Step deleted due to no FCU Alt change");
    // The step this point begins, found by its id in the step table: its
    // association may have been cancelled when the step was moved.
    int step = wpt->GetAssociatedId();
    for (int k = 0; k < kStepEntries; ++k)
        if (m_routePage->Steps[k].WaypointId == wpt->GetUniqueId())
            step = k;
    // The step number is limited again because the association used as a fallback may lie outside
    // the table.
    if (m_performanceManager && m_stepClearHook)
        m_stepClearHook(*m_performanceManager, LimitInt(0, step, kStepEntries - 1), wpt->GetTgtAlt(), true);
    m_routePage->StepDeleted = true;
}

void CRouteManager::RebuildStepTable()
{
    if (!m_routePage)
        return;
    int k = 0;
    const int n = GetNumberOfWayPoints();
    // Entries are filled in plan order from 0, and the loop stops at four, so k cannot run past
    // the table.
    for (int i = 0; i < n && k < kStepEntries; ++i)
        if (m_slots[i] && IsStepType(m_slots[i]->GetType()))
            m_routePage->Steps[k++].WaypointId = m_slots[i]->GetUniqueId();
}
