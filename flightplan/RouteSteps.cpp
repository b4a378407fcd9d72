// Step altitudes: the S/C and S/D points, the step table's waypoint ids and the sequenced-step check.
#include "flightplan/RouteSteps.h"

#include "flightplan/Geo.h"
#include "flightplan/RoutePlan.h"
#include "flightplan/RoutePseudoWaypoints.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "simdata/FcuValues.h"

namespace {
// Puts step climb and descent points on the plan and keeps the shared step table pointing at them
// by waypoint id. Insertion places a point after a given slot and records its id; a rebuild
// refills the ids from the plan. When a step point is sequenced, its altitude is compared with the
// FCU's, and a step the pilot has not selected is passed to the clear hook and flagged as deleted.
// Without shared data the table work and the check are skipped.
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
    // These tests compare enumerator values, so reordering the waypoint types or adding one
    // changes which points accept a step.
    default: return (type >= SEC_STAR_WAYPOINT && type <= MAPP_FIX_WAYPOINT) || type >= TEMP_ALTN_WAYPOINT;
    }
}

bool IsStepType(int type)
{
    return type == STEP_CLIMB_WAYPOINT || type == STEP_DESCENT_WAYPOINT;
}
} // namespace

RouteSteps::RouteSteps(RoutePlan& plan, RoutePseudoWaypoints& pseudo)
    : m_plan(plan), m_pseudo(pseudo), m_log(plan.Log())
{}

// Projects the new point the given distance along the course of the waypoint in the slot and
// inserts it one slot later. It returns false with a log line when the slot, the waypoint type or
// the projection fails.
bool RouteSteps::InsertGeograqphicStep(int step, bool climb, int slot, double distance, double altitude)
{
    CWayPoint* wpt = slot >= 0 && slot < RoutePlan::kMaxSlots ? m_plan.At(slot) : nullptr;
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
        m_plan.SetHelpMessage(text);
        return false;
    }
    PseudoWaypointPlacement p;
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
    m_pseudo.InsertPesudoWaypint(climb ? "S/C" : "S/D", type, p);
    // The inserted point is fetched back from the plan because its unique id is needed for the
    // step table.
    CWayPoint* point = m_plan.GetWayPoint(slot + 1);
    if (!point) {
        m_log.LogPrintf("CRouteManager::InsertGeograqphicStep->Unable to set S/C waypoint Alt at %d", slot + 1);
        return false;
    }
    // Clamping keeps the table index within 0 to 3; a step of 5 uses entry 3.
    const int k = LimitInt(0, step, kStepEntries - 1);
    const double target = wpt->GetTgtAlt();
    point->SetType(type);
    point->SetTgtVtas(wpt->GetTgtVtasRaw());
    // The point keeps the preceding waypoint's target altitude, as the level flown up to it; the
    // new level goes only into the step altitude.
    point->SetTgtAlt(target, POF_CRUISE);
    point->SetPhase(POF_CRUISE);
    point->SetPredAlt(target);
    point->SetAltAtWpt(wpt->GetAltAtWpt());
    point->SetAssociatedId(k, target);
    point->SetStepAlt(altitude);
    if (m_plan.Shared())
        m_plan.Shared()->Steps[k].WaypointId = point->GetUniqueId();
    return true;
}

bool RouteSteps::HasStepDescent()
{
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_plan.At(i) && m_plan.At(i)->GetType() == STEP_DESCENT_WAYPOINT)
            return true;
    return false;
}

void RouteSteps::CheckSequencedStep(CWayPoint* wpt)
{
    if (!wpt) {
        m_log.WriteLogLine("CRouteManager::CheckSequencedStep : invalid step waypoint  pointer passed in");
        return;
    }
    if (!m_plan.Shared())
        return;
    const double fcuAltitudeMetres =
        MetresOfHundredsOfFeetReciprocalFolded(m_plan.Shared()->FmsInputs.FcuAltitudeHundredsOfFeet);
    const double stepAltitude = wpt->GetStepAlt();
    // A climb is dropped when the FCU altitude is more than 20 m below the step, a descent when it
    // is more than 20 m above. With the FCU at 350 (10668 m), a climb to 11278 m gives 11258 >
    // 10668 and is dropped. One FCU unit is about 30 m, so even a setting 100 feet short counts.
    const bool dropped = wpt->GetType() == STEP_CLIMB_WAYPOINT ? stepAltitude - kStepMargin > fcuAltitudeMetres
                                                               : stepAltitude + kStepMargin < fcuAltitudeMetres;
    if (!dropped)
        return;
    m_log.WriteLogLine("CRouteManager::CheckSequencedStep : Step deleted due to no FCU Alt change");
    // The step this point begins, found by its id in the step table: its
    // association may have been cancelled when the step was moved.
    int step = wpt->GetAssociatedId();
    for (int k = 0; k < kStepEntries; ++k)
        if (m_plan.Shared()->Steps[k].WaypointId == wpt->GetUniqueId())
            step = k;
    // The associated id is only a fallback when no table entry matches, so it is clamped before
    // use.
    if (m_performanceManager && m_stepClearHook)
        m_stepClearHook(*m_performanceManager, LimitInt(0, step, kStepEntries - 1), wpt->GetTgtAlt(), true);
    m_plan.Shared()->StepDeleted = true;
}

// Numbers the steps by their order along the route, whatever entry each had at insertion, and
// stops after four.
void RouteSteps::RebuildStepTable()
{
    if (!m_plan.Shared())
        return;
    int k = 0;
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n && k < kStepEntries; ++i)
        if (m_plan.At(i) && IsStepType(m_plan.At(i)->GetType()))
            m_plan.Shared()->Steps[k++].WaypointId = m_plan.At(i)->GetUniqueId();
}
