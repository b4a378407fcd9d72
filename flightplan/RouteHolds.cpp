// Holds: insertion, the entry choice and the state machine that flies the racetrack.
#include "flightplan/RouteHolds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/RouteEditor.h"
#include "flightplan/RouteGeometry.h"
#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

constexpr int kHoldExitNow = 0; // hold flag: the guidance found the moment to leave
// Same value as HOLD_NOT_IN_HOLD. It has to differ from 0, because 0 is the inbound leg of a hold
// being flown.
constexpr int kInHoldNot = 8;
constexpr double kShortLegAltitude = 4267.2;  // m, 14,000 ft
constexpr double kMinDeccelDistance = 3000.0; // m
// The deceleration point of a computed hold, wherever on the plan the
// slowing begins: after the waypoint of a leg before the held one, its name
// would read as that waypoint.
constexpr const char* kDeccelName = "(DECEL)";
constexpr double kProcedureHoldSpeed = 50.0;
// GetHoldCourse writes it into the TO hold while the turn to the outbound leg is flown with an
// exit requested; ResumeHold puts the normal leg time back.
constexpr double kExitLegTime = 25.0; // s: the outbound leg after an exit request

// The values are stored in the shared HoldState and also index kStateNames, so the two must stay
// in step. 4, 5 and 10 have a name in the table but no case in GetHoldCourse. A normal circuit
// runs 0, 9, 1, 2, 3 and back to 0; 6 and 7 are entries flown once.
enum HoldStateValue {
    HOLD_DN_LEG = 0,
    HOLD_TO_UP_LEG = 1,
    HOLD_UP_LEG = 2,
    HOLD_TO_DN_LEG = 3,
    HOLD_TEAR_DROP = 6,
    HOLD_PARALLEL = 7,
    HOLD_NOT_IN_HOLD = 8,
    HOLD_UP_WIND = 9,
};

struct HoldStateName {
    const char* Short;
    const char* Log;
};
// Indexed directly by hold state, 0 to 10. GetHoldStateText and LogHoldState both test against a
// literal 10 before indexing, so a row added or removed here means changing those two tests as
// well.
constexpr HoldStateName kStateNames[] = {
    {"DN_LEG", "Hold State Changed to :DOWN_FLIGHT_PLAN_LEG"}, {"TO_UP_LEG", "Hold State Changed to :TURN_ONTO_UP_LEG"},
    {"UP_LEG", "Hold State Changed to :UP_FLIGHT_PLAN_LEG"},   {"TO_DN_LEG", "Hold State Changed to :TURN_ONTO_DN_LEG"},
    {"EXIT_NOW", "Hold State Changed to :EMEDIATE_EXIT"},      {"EXIT_NEXT", "Hold State Changed to :EXIT_NEXT_CICUIT"},
    {"TEAR DROP", "Hold State Changed to :TEAR DROP"},         {"PARALELLE", "Hold State Changed to :PARALELLE"},
    {"NOT IN HOLD", "Hold State Changed to :NOT IN HOLD"},     {"UP WIND", "Hold State Changed to :UP WIND LEG"},
    {"DN WIND", "Hold State Changed to :DOWM WIND LEG"},
};

char Flag(bool b)
{
    return b ? 'T' : 'F';
}

// Builds the plan record for a hold or for its deceleration point. The position is passed in
// because the deceleration point lies away from the held waypoint, while the target altitude is
// taken from the held waypoint in both cases.
waypoint HoldRecord(const CWayPoint* held, const char* name, int type, int pof, double speed, double latitude,
                    double longitude)
{
    waypoint r{};
    CopyText(r.Name, name, sizeof r.Name);
    CopyText(r.Airway, " ", sizeof r.Airway);
    r.DataBaseIndex = 999999;
    r.AuxIndex = -1;
    r.AltCstrType = CSTR_NONE;
    r.Type = type;
    r.Pof = pof;
    r.Latitude = latitude;
    r.Longitude = longitude;
    r.OrigLatitude = latitude;
    r.OrigLongitude = longitude;
    r.TgtAlt = held->GetTgtAlt();
    r.TgtIASSpd = speed;
    return r;
}

} // namespace

RouteHolds::RouteHolds(RoutePlan& plan, RouteEditor& editor, RouteGeometry& geometry)
    : m_plan(plan), m_editor(editor), m_geometry(geometry), m_log(plan.Log())
{}

// The limit itself still counts as low: 4267.2 m gives 60 s, anything above it 90 s.
double RouteHolds::HoldLegTimeFor(double altitude)
{
    return altitude <= kShortLegAltitude ? 60.0 : 90.0;
}

// ---------------------------------------------------------------------------
// Insertion

int RouteHolds::InsertHoldRecord(CWayPoint* held, int type, const char* name, double speed, int pof)
{
    const int slot = m_plan.GetWayPointSlot(held->GetUniqueId());
    const waypoint record = HoldRecord(held, name, type, pof, speed, held->GetLatitude(), held->GetLongitude());
    if (m_editor.InsertWayPoint(record, slot) < 0)
        return -1;
    return slot;
}

// The computed hold: right turns, inbound on the course of the leg into the waypoint, with a
// deceleration point ahead of it. Both new points get temporary types, which InsertTemporaryHold
// later makes permanent or EraseTemporaryHold deletes. Returns the unique id of the hold, or -1.
int RouteHolds::InsertHoldWayPoint(int uniqueId)
{
    CWayPoint* held = m_plan.AcquireWayPoint(uniqueId);
    if (!held) {
        m_log.LogPrintf("CRouteManager::InsertHoldWayPoint->No such waypoint with Unique Id %d ", uniqueId);
        return -1;
    }
    held->SetCurvePointB(WayPointPosition{-99.0, -99.0, 0.0});
    const double speed = GetComputedHoldSpeed();
    const int slot = m_plan.GetWayPointSlot(uniqueId);
    // The inbound course is that of the leg into the held waypoint.
    CWayPoint* before = slot > 0 ? m_plan.GetWayPoint(slot - 1) : nullptr;
    // A waypoint's course is that of the leg leaving it, so the inbound course is read from the
    // waypoint before. In slot 0 there is none, and the held waypoint's own course stands in.
    const double inbound = NormaliseAngle360(before ? before->GetCourse() : held->GetCourse());
    // The slowing is for the speed the hold will be flown at, which the
    // predictions give it once it is in the plan.
    const RoutePerfInterface* perf = m_plan.Perf();
    // A predicted speed of 1.0 or less counts as not yet predicted, and the computed hold speed is
    // used instead.
    const double flownAt = perf && perf->HoldSpeed > 1.0 ? perf->HoldSpeed : speed;
    // Has to come before any insertion: it leaves the position in the plan's computed position and
    // the slot in m_hold, and both are copied straight away, before other geometry work can
    // replace them.
    if (!FindDeccelPoint(held->GetTgtVtas(), flownAt, uniqueId))
        return -1;
    const LonLatPosition decel = m_plan.ComputedPosition();
    const int decelSlot = m_hold.DeccelSlot;
    // Both points take the phase and the predicted altitude of the plan
    // where they stand: in the descent the predictions only move the plan's
    // altitudes with the aircraft, and a point without one would bend the
    // descent path the aircraft is held to.
    const CWayPoint* legStart = m_plan.GetWayPoint(decelSlot - 1);
    const CWayPoint* legEnd = m_plan.GetWayPoint(decelSlot);
    if (!legStart || !legEnd)
        return -1;
    const LonLatPosition startAt{legStart->GetLongitude(), legStart->GetLatitude(), 0.0};
    const LonLatPosition endAt{legEnd->GetLongitude(), legEnd->GetLatitude(), 0.0};
    const double fromStart = GreatCircleDistance(&startAt, &decel);
    const double toEnd = GreatCircleDistance(&decel, &endAt);
    // Linear between the two ends of the leg. With 9000 m at the start, 8000 m at the end, 30 km
    // flown and 10 km to go, the point gets 9000 - 1000 * 30 / 40 = 8250 m. The lower bound of 1.0
    // avoids a division by zero on a leg without length.
    const double decelAltitude = legStart->GetAltAtWpt() + (legEnd->GetAltAtWpt() - legStart->GetAltAtWpt()) *
                                                               fromStart / std::max(1.0, fromStart + toEnd);
    const waypoint decelRecord =
        HoldRecord(held, kDeccelName, TEMP_DECCEL_WAYPOINT, legEnd->GetPhase(), speed, decel.latitude, decel.longitude);
    if (m_editor.InsertWayPoint(decelRecord, decelSlot) < 0)
        return -1;
    if (CWayPoint* d = m_plan.GetWayPoint(decelSlot)) {
        d->SetAltAtWpt(decelAltitude);
        d->SetTgtVtas(speed);
        d->ClearCurvePointB();
    }
    const waypoint holdRecord = HoldRecord(held, "HOLD", TEMP_HOLD_WAYPOINT, held->GetPhase(), speed,
                                           held->GetLatitude(), held->GetLongitude());
    // The deceleration point went in at or before the held waypoint and moved it up by one, so its
    // slot is now slot + 1. Held in slot 5 with the slowing on the leg into slot 4: the point
    // takes 4, the held waypoint is at 6, and the hold goes in at 6.
    if (m_editor.InsertWayPoint(holdRecord, slot + 1) < 0)
        return -1;
    CWayPoint* hold = m_plan.GetWayPoint(slot + 1);
    if (!hold)
        return -1;
    hold->SetAltAtWpt(held->GetAltAtWpt());
    HoldDefinition definition{
        inbound, HoldLegTimeFor(held->GetTgtAlt()), speed, held->GetLatitude(), held->GetLongitude(), {}};
    CopyText(definition.Name, held->GetName(), sizeof definition.Name);
    // The second argument is the turn direction, true for left; a computed hold turns right.
    hold->SetHold(definition, false);
    // Its speed as a CAS, at its altitude: the computed hold speed is the
    // speed a hold is flown at, not a true airspeed.
    hold->SetTgtCas(flownAt);
    // The link is kept by unique id and not by slot, since each insertion shifts the slots behind
    // it.
    held->SetHoldId(hold->GetUniqueId());
    m_log.LogPrintf("CRouteManager::InsertHoldWayPoint->Associated Hold Id is %d ", hold->GetUniqueId());
    m_log.LogPrintf("WaypointIndex now at %d", m_plan.GetNumberOfWayPoints());
    return hold->GetUniqueId();
}

// A hold with a given turn and course. No deceleration point is made, and the speed is the fixed
// procedure speed. Returns the unique id of the hold, or -1 when the waypoint is unknown or the
// insertion fails.
int RouteHolds::InsertHoldWayPoint(int uniqueId, bool turnLeft, double magneticCourse, const char* name)
{
    CWayPoint* held = m_plan.AcquireWayPoint(uniqueId);
    if (!held) {
        m_log.LogPrintf("CRouteManager::InsertHoldWayPoint->No such waypoint with Unique Id %d ", uniqueId);
        return -1;
    }
    // On a missed approach waypoint the hold takes the missed approach type and is always named
    // HOLD, whatever name was passed. Elsewhere it is a temporary hold with the given name, or
    // HOLD when the name is null.
    const bool missed = held->GetType() == MAPP_WAYPOINT || held->GetType() == MAPP_FIX_WAYPOINT;
    held->SetCurvePointB(WayPointPosition{-99.0, -99.0, 0.0});
    const int slot = InsertHoldRecord(held, missed ? MAPP_HOLD_WAYPOINT : TEMP_HOLD_WAYPOINT,
                                      missed ? "HOLD" : (name ? name : "HOLD"), kProcedureHoldSpeed, POF_APPROACH);
    CWayPoint* hold = slot >= 0 ? m_plan.GetWayPoint(slot) : nullptr;
    if (!hold)
        return -1;
    HoldDefinition definition{magneticCourse,       HoldLegTimeFor(held->GetTgtAlt()),
                              kProcedureHoldSpeed,  held->GetLatitude(),
                              held->GetLongitude(), {}};
    CopyText(definition.Name, held->GetName(), sizeof definition.Name);
    hold->SetHold(definition, turnLeft);
    hold->SetHoldTurnAndCourse(turnLeft, magneticCourse);
    char airway[8];
    // The course is cut to whole degrees, not rounded, and filled to three digits: 45.7 gives
    // C045^.
    FormatText(airway, 7, "C%03d%c", static_cast<int>(magneticCourse), '^');
    hold->SetAirway(airway);
    hold->SetTgtVtas(kProcedureHoldSpeed);
    held->SetHoldId(hold->GetUniqueId());
    m_log.LogPrintf("CRouteManager::InsertHoldWayPoint->Associated Hold Id is %d ", hold->GetUniqueId());
    m_log.LogPrintf("WaypointIndex now at %d", m_plan.GetNumberOfWayPoints());
    return hold->GetUniqueId();
}

// A missed approach hold without a given course. Unlike the computed hold it takes the held
// waypoint's own course as the inbound one, not that of the waypoint before, and its type does not
// depend on the type of the held waypoint.
int RouteHolds::InsertHoldWayPoint(int uniqueId, bool turnLeft, const char* name)
{
    CWayPoint* held = m_plan.AcquireWayPoint(uniqueId);
    if (!held) {
        m_log.LogPrintf("CRouteManager::InsertHoldWayPoint->No such waypoint with Unique Id %d ", uniqueId);
        return -1;
    }
    held->SetCurvePointB(WayPointPosition{-99.0, -99.0, 0.0});
    const double course = held->GetCourse();
    const int slot =
        InsertHoldRecord(held, MAPP_HOLD_WAYPOINT, name ? name : "HOLD", kProcedureHoldSpeed, POF_APPROACH);
    CWayPoint* hold = slot >= 0 ? m_plan.GetWayPoint(slot) : nullptr;
    if (!hold)
        return -1;
    HoldDefinition definition{
        course, HoldLegTimeFor(held->GetTgtAlt()), kProcedureHoldSpeed, held->GetLatitude(), held->GetLongitude(), {}};
    CopyText(definition.Name, held->GetName(), sizeof definition.Name);
    hold->SetHold(definition, turnLeft);
    hold->SetHoldTurnAndCourse(turnLeft, course);
    hold->SetTgtVtas(kProcedureHoldSpeed);
    held->SetHoldId(hold->GetUniqueId());
    m_log.LogPrintf("CRouteManager::InsertHoldWayPoint->Associated Hold Id is %d ", hold->GetUniqueId());
    m_log.LogPrintf("WaypointIndex now at %d", m_plan.GetNumberOfWayPoints());
    return hold->GetUniqueId();
}

// In metres per second squared: one knot per second in level flight or climb, half of that in a
// descent, where slowing takes longer. The result goes unchanged into HoldDecelerationDistance.
double RouteHolds::HoldDeceleration(bool descending)
{
    return descending ? 0.5 * kMetresPerSecondPerKnot : kMetresPerSecondPerKnot;
}

double RouteHolds::HoldDecelerationDistance(double speed, double holdSpeed, double deceleration)
{
    // With less than 1 m/s to lose there is nothing to compute, and a deceleration of zero would
    // divide by zero; both cases give the minimum distance.
    if (speed - 1.0 < holdSpeed || deceleration <= 0.0)
        return kMinDeccelDistance;
    // At the mean of the two speeds, for as long as the deceleration takes.
    return std::max(kMinDeccelDistance, (speed * speed - holdSpeed * holdSpeed) / (2.0 * deceleration));
}

// The slowing begins `distance` before the held waypoint along the plan: on
// the leg into it or, where that leg is too short, on a leg before it. Never
// behind the aircraft (the leg into the TO is measured from it), nor back
// past a discontinuity or another hold: there, at the start of the leg.
int RouteHolds::PlaceDeceleration(int heldSlot, double distance)
{
    // What remains to be laid out backwards from the end of the current leg. For 9000 m with a leg
    // of 5000 m into the held waypoint, 4000 m are left, and the point falls 4000 m before the end
    // of the leg ahead of it.
    double left = distance;
    for (int slot = heldSlot; slot >= 1; --slot) {
        CWayPoint* w = m_plan.GetWayPoint(slot);
        const CWayPoint* before = m_plan.GetWayPoint(slot - 1);
        if (!w || !before)
            return -1;
        const double leg = w->GetLegDistance();
        // The walk stops on this leg whatever its length. The distance is then cut to the leg,
        // which puts the point at its start.
        const bool first = slot == 1 || before->GetType() == DISC_WAYPOINT || before->IsHoldType();
        if (left <= leg || first)
            return m_geometry.ComputeGeogPosition(slot, std::min(left, leg)) ? slot : -1;
        left -= leg;
    }
    return -1;
}

// Leaves its result in three places: distance and slot in m_hold, the position in the plan's
// computed position. They are meaningful only when it returns true.
bool RouteHolds::FindDeccelPoint(double targetVtas, double holdSpeed, int uniqueId)
{
    CWayPoint* held = m_plan.AcquireWayPoint(uniqueId);
    if (!held) {
        m_log.LogPrintf("CRouteManager::FindDeccelPoint->No such waypoint with Unique Id %d ", uniqueId);
        return false;
    }
    const int pof = held->GetPhase();
    const bool descending = pof == POF_DESCENT || pof == POF_DESCENT_LEVEL || pof == POF_APPROACH;
    m_hold.DeccelDistance =
        HoldDecelerationDistance(targetVtas, held->TasFor(holdSpeed, false), HoldDeceleration(descending));
    m_hold.DeccelSlot = PlaceDeceleration(m_plan.GetWayPointSlot(uniqueId), m_hold.DeccelDistance);
    // Slot 0 has no leg into it, and InsertHoldWayPoint reads the waypoint at DeccelSlot - 1, so
    // only slots from 1 up count as found.
    return m_hold.DeccelSlot > 0;
}

// Makes the temporary points permanent. The hold type must be converted before the loop below,
// which looks for permanent holds and would otherwise pass over the one just accepted.
void RouteHolds::InsertTemporaryHold()
{
    m_editor.InsertTemporaryWaypoints(TEMP_HOLD_WAYPOINT, HOLD_WAYPOINT);
    m_editor.InsertTemporaryWaypoints(TEMP_DECCEL_WAYPOINT, DECCEL_WAYPOINT);
    m_editor.InsertTemporaryWaypoints(TEMPORAY_WAYPOINT, STANDARD_WAYPOINT);
    m_editor.InsertTemporaryWaypoints(TEMP_PPOS_WAYPOINT, STANDARD_WAYPOINT);
    bool clearing = false;
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        CWayPoint* w = m_plan.GetWayPoint(i);
        if (!w)
            continue;
        const int t = w->GetType();
        // Once set it stays set: the first hold and every waypoint after it lose their lateral
        // offset, while those before it keep theirs.
        clearing = clearing || t == HOLD_WAYPOINT || t == DATABASE_HOLD_WYPT || t == HOLD_FIX_WAYPOINT;
        if (clearing)
            w->ClearOffset();
    }
    m_plan.RefreshToFrom();
}

void RouteHolds::EraseTemporaryHold()
{
    m_editor.DeleteAllOfType(TEMP_HOLD_WAYPOINT);
    m_editor.DeleteAllOfType(TEMP_DECCEL_WAYPOINT);
    m_editor.DeleteAllOfType(TEMP_PPOS_WAYPOINT);
    m_plan.ScanTemporaryWaypoints();
}

// ---------------------------------------------------------------------------
// The TO hold and its flags

bool RouteHolds::CheckHoldWayPoint(CWayPoint* wpt)
{
    if (!wpt) {
        m_log.LogPrintf("CRouteManager::UpdateHoldPatern->NULL waypoint for TO_WAYPOINT");
        return false;
    }
    if (wpt->GetType() == HOLD_WAYPOINT || wpt->GetType() == DATABASE_HOLD_WYPT)
        return true;
    m_log.LogPrintf("CRouteManager::UpdateHoldPatern->This is not a hold waypoint");
    return false;
}

// Copies what the steering needs from the waypoint's pattern into m_hold: turn, fix, end of the
// outbound leg, both courses and the time limit. On false m_hold keeps its earlier values.
bool RouteHolds::InitialiseHoldPatern(CWayPoint* wpt)
{
    if (!wpt) {
        m_log.LogPrintf("CRouteManager::InitialiseHoldPatern->NULL waypoint given");
        return false;
    }
    // This is the waypoint's own state, which UpdateHoldPatern sets to 2 or 3, and not the state
    // machine's HoldState in the shared data.
    if (wpt->GetHoldState() == 0)
        return false;
    const double v = GetHoldTrueSpeed();
    m_log.LogPrintf("CRouteManager::InitialiseHoldPatern->For VTAS %f", v * kKnotsPerMetrePerSecond);
    wpt->SetHoldSpeed(v);
    const HoldPatern& pattern = wpt->GetHold();
    m_hold.TurnLeft = pattern.IsTurnLeft();
    const HoldPoint fix = pattern.GetInboundPoint(0);
    const HoldPoint end = pattern.GetOutboundPoint(1);
    m_hold.Fix = LonLatPosition{fix.Longitude, fix.Latitude, 0.0};
    m_hold.OutboundEnd = LonLatPosition{end.Longitude, end.Latitude, 0.0};
    m_hold.InboundCourse = pattern.GetInboundCourseExact();
    // The reciprocal, brought back into range: 250 gives 70, and 70 gives -110, which becomes 250.
    m_hold.OutboundCourse = m_hold.InboundCourse - 180.0;
    if (m_hold.OutboundCourse < 0.0)
        m_hold.OutboundCourse += 360.0;
    if (m_plan.Shared())
        m_plan.Shared()->HoldFlags[1] = m_hold.TurnLeft;
    // The longest time GetHoldCourse lets one state last before it asks for a safe state: 180 s
    // for legs of 60 s, 270 s for legs of 90 s.
    m_hold.SafetyTime = 3.0 * pattern.GetLegTime();
    m_log.LogPrintf("CRouteManager::InitialiseHoldPatern->Initialised Hold Waypoint steering Data");
    return true;
}

// Brings m_hold and the waypoint's display data up to date. The state functions call it on their
// first pass through a leg, so that a changed speed, leg time or exit request takes effect there.
// When the pattern cannot be read it is logged, and the earlier data stays in use.
void RouteHolds::UpdateHoldPatern()
{
    CWayPoint* to = m_plan.GetToWaypoint();
    if (!CheckHoldWayPoint(to))
        return;
    if (!InitialiseHoldPatern(to))
        m_log.LogPrintf("CRouteManager::UpdateHoldPatern->Unable to update Hold");
    const bool exitRequested = m_plan.Shared() && m_plan.Shared()->HoldExitRequested;
    to->SetHoldState(exitRequested ? 3 : 2);
    to->SetHoldDisplayByte2(m_hold.Circuit);
    to->SetHoldDisplayByte3(m_hold.EntryInProgress ? 1 : 0);
    // Last, because the wind is resolved against the inbound course and turn direction that
    // InitialiseHoldPatern has just set.
    UpdateHoldWind();
}

// Resolves the wind against the inbound course. The two entries are equal and opposite, with the
// sign following the turn: a component of 10 across in a right-hand hold gives -10 and 10. The
// first serves the outbound turn and the hold speed, the second the turn back in.
void RouteHolds::UpdateHoldWind()
{
    if (!m_plan.Shared())
        return;
    VectorComponentsRecord r{};
    r.magnitude = m_plan.Shared()->FmsInputs.WindSpeed;
    r.direction = m_plan.Shared()->FmsInputs.WindDirection;
    r.referenceDirection = m_hold.InboundCourse;
    VectorComponents(&r);
    m_hold.CrossWind[0] = m_hold.TurnLeft ? r.across : -r.across;
    m_hold.CrossWind[1] = -m_hold.CrossWind[0];
}

// The crosswind is added by size, whichever side it comes from: 120 m/s with 10 m/s across gives
// 130 m/s. The result is the speed used for the pattern and for timing.
double RouteHolds::GetHoldTrueSpeed() const
{
    const double tas = m_plan.Shared() ? m_plan.Shared()->FmsInputs.TrueAirspeed : 0.0;
    return tas + std::fabs(m_hold.CrossWind[0]);
}

double RouteHolds::GetHoldLegTime()
{
    CWayPoint* to = m_plan.GetToWaypoint();
    if (!to || !to->IsHoldType())
        return -1.0;
    return to->GetHoldLegTime();
}

double RouteHolds::HoldHeading() const
{
    return m_plan.Shared() ? m_plan.Shared()->FmsInputs.Heading : 0.0;
}

// Sorts by the heading relative to the inbound course; 0 is HOLD_DN_LEG, the direct entry. Inbound
// 90 with heading 120 gives 30, direct. Heading 240 gives 150: teardrop with right turns, parallel
// with left. Heading 300 gives 210, and the two swap. Exactly 90 is no longer direct, exactly 270
// is.
int RouteHolds::ChooseHoldEntry(double inboundCourse) const
{
    const double d = NormaliseAngle360(360.0 - inboundCourse + HoldHeading());
    if (d < 90.0 || d >= 270.0)
        return 0;
    const bool firstHalf = d < 180.0;
    if (m_hold.TurnLeft)
        return firstHalf ? HOLD_PARALLEL : HOLD_TEAR_DROP;
    return firstHalf ? HOLD_TEAR_DROP : HOLD_PARALLEL;
}

// Fills EntryPoints with four longitude and latitude pairs and a radius in the last element. The
// radius is written last, and StartHold sets it to -1 beforehand, so a set broken off by a failed
// computation still shows a negative radius.
void RouteHolds::MakeTearDropPoints(CWayPoint* hold)
{
    if (!hold)
        return;
    // Mirrors the figure for the turn direction. Inbound 0 with left turns: outbound 180, first
    // point on 225, the holding side. With right turns it lies on 135.
    const double s = m_hold.TurnLeft ? 1.0 : -1.0;
    const LonLatPosition fix{hold->GetLongitude(), hold->GetLatitude(), 0.0};
    const double out = m_hold.OutboundCourse;
    float* p = m_hold.EntryPoints;
    LonLatPosition a{};
    if (!DestinationPoint(&fix, NormaliseAngle360(out + s * 45.0), 7000.0, &a)) {
        m_log.LogPrintf("CRouteManager::MakeTearDropPoints->Could not compute Tear Drop Pt A");
        return;
    }
    p[0] = static_cast<float>(a.longitude);
    p[1] = static_cast<float>(a.latitude);
    const double tas = m_plan.Shared() ? m_plan.Shared()->FmsInputs.TrueAirspeed : 0.0;
    LonLatPosition b{};
    // Six tenths of the distance flown in one leg time: 60 s at 120 m/s gives 4320 m.
    if (!DestinationPoint(&a, NormaliseAngle360(out), hold->GetHoldLegTime() * tas * 0.6, &b)) {
        m_log.LogPrintf("CRouteManager::MakeTearDropPoints->Could not compute Tear Drop Pt B");
        return;
    }
    p[2] = static_cast<float>(b.longitude);
    p[3] = static_cast<float>(b.latitude);
    // Measured from the fix straight to the second point, not by way of the first; TearDropEntry
    // flies this course for the time this distance takes.
    m_hold.TearDropCourse = CourseBetween(&fix, &b) * kDegreesPerRadian;
    m_hold.TearDropDistance = GreatCircleDistance(&fix, &b);
    const double r = LimitValue(2000.0, hold->GetHoldTurnRadius(), 4500.0);
    LonLatPosition c{};
    if (!DestinationPoint(&b, NormaliseAngle360(out - s * 110.0), 2.0 * r, &c)) {
        m_log.LogPrintf("CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt C");
        return;
    }
    p[4] = static_cast<float>(c.longitude);
    p[5] = static_cast<float>(c.latitude);
    LonLatPosition d{};
    // One radius to the side of the second point, so a circle of that radius round this point
    // passes through the second.
    if (!DestinationPoint(&b, NormaliseAngle360(out - s * 90.0), r, &d)) {
        m_log.LogPrintf("CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt D");
        return;
    }
    p[6] = static_cast<float>(d.longitude);
    p[7] = static_cast<float>(d.latitude);
    p[8] = static_cast<float>(r);
}

// The same layout as in MakeTearDropPoints, but the first leg goes to the side away from the hold:
// inbound 0 with left turns gives 135. The turn at the far end then leads back across to the
// holding side.
void RouteHolds::MakeParallelPoints(CWayPoint* hold)
{
    if (!hold)
        return;
    const double s = m_hold.TurnLeft ? 1.0 : -1.0;
    const LonLatPosition fix{hold->GetLongitude(), hold->GetLatitude(), 0.0};
    const double in = m_hold.InboundCourse;
    float* p = m_hold.EntryPoints;
    LonLatPosition a{};
    if (!DestinationPoint(&fix, NormaliseAngle360(in + s * 135.0), 3000.0, &a)) {
        m_log.LogPrintf("CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt A");
        return;
    }
    p[0] = static_cast<float>(a.longitude);
    p[1] = static_cast<float>(a.latitude);
    LonLatPosition b{};
    if (!DestinationPoint(&a, NormaliseAngle360(m_hold.OutboundCourse), 12000.0, &b)) {
        m_log.LogPrintf("CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt B");
        return;
    }
    p[2] = static_cast<float>(b.longitude);
    p[3] = static_cast<float>(b.latitude);
    const double r = LimitValue(2000.0, hold->GetHoldTurnRadius(), 4500.0);
    LonLatPosition c{};
    if (!DestinationPoint(&b, NormaliseAngle360(in - s * 65.0), 2.0 * r, &c)) {
        m_log.LogPrintf("CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt C");
        return;
    }
    p[4] = static_cast<float>(c.longitude);
    p[5] = static_cast<float>(c.latitude);
    LonLatPosition d{};
    if (!DestinationPoint(&b, NormaliseAngle360(in - s * 90.0), r, &d)) {
        m_log.LogPrintf("CRouteManager::MakeTearDropPoints->Could not compute paralelle Pt D");
        return;
    }
    p[6] = static_cast<float>(d.longitude);
    p[7] = static_cast<float>(d.latitude);
    p[8] = static_cast<float>(r);
}

// The destination must have room for the whole EntryPoints array of floats; a null destination is
// ignored.
void RouteHolds::GetHoldEntryPoints(void* destination) const
{
    if (destination)
        std::memcpy(destination, m_hold.EntryPoints, sizeof m_hold.EntryPoints);
}

bool RouteHolds::IsInHold() const
{
    return m_plan.Shared() && m_plan.Shared()->InHold;
}

bool RouteHolds::IsHoldExitRequested()
{
    if (!m_plan.Shared() || !CheckHoldWayPoint(m_plan.GetToWaypoint()))
        return false;
    return m_plan.Shared()->HoldExitRequested;
}

void RouteHolds::SetHoldExitRequest(bool request)
{
    if (!m_plan.Shared())
        return;
    // Stored before the pattern is updated, because UpdateHoldPatern reads it to choose the
    // waypoint's state.
    m_plan.Shared()->HoldExitRequested = request;
    CWayPoint* to = m_plan.GetToWaypoint();
    if (CheckHoldWayPoint(to)) {
        to->SetHoldDisplayByte1(request ? 1 : 0);
        UpdateHoldPatern();
    }
    // Withdrawing the request also takes back a moment to leave that CheckHoldExit has already
    // signalled, even when the TO is no longer a hold.
    if (!request)
        m_plan.Shared()->HoldFlags[kHoldExitNow] = false;
}

// Takes back an exit request. The leg time comes from the present altitude and replaces the short
// exit leg; it is set first, because SetHoldExitRequest refreshes the pattern and its time limit
// from it.
void RouteHolds::ResumeHold()
{
    if (!m_plan.Shared() || !m_plan.Shared()->HoldExitRequested)
        return;
    CWayPoint* to = m_plan.GetToWaypoint();
    if (!CheckHoldWayPoint(to))
        return;
    to->SetHoldLegTime(HoldLegTimeFor(m_plan.Shared()->FmsInputs.StandardAltitude));
    SetHoldExitRequest(false);
}

// Clears the flags but leaves HoldState as it is; CancelHold sets that too.
void RouteHolds::ResetHoldFlags()
{
    m_log.LogPrintf("CRouteManager::ResetHoldFlags->Resetting all hold flags");
    if (!m_plan.Shared())
        return;
    m_plan.Shared()->HoldExitRequested = false;
    m_plan.Shared()->HoldFlags[kHoldExitNow] = false;
    m_plan.Shared()->InHold = false;
}

void RouteHolds::CancelHold()
{
    if (m_plan.Shared()) {
        m_plan.Shared()->HoldState = kInHoldNot;
        m_plan.Shared()->InHold = false;
    }
    ResetHoldFlags();
}

int RouteHolds::GetHoldState() const
{
    return m_plan.Shared() ? m_plan.Shared()->HoldState : kInHoldNot;
}

// For a state outside the table the buffer is left untouched, so the caller should have put
// something in it.
void RouteHolds::GetHoldStateText(char* buffer, int size) const
{
    const int state = GetHoldState();
    if (state < 0 || state > 10)
        return;
    FormatText(buffer, size, "%s", kStateNames[state].Short);
}

void RouteHolds::LogHoldState(int state)
{
    if (state < 0 || state > 10) {
        m_log.LogPrintf("----------------------------HOLD:: Hold State Changed to :UNKNOWN %d", state);
        return;
    }
    m_log.LogPrintf("----------------------------HOLD:: %s", kStateNames[state].Log);
}

// ---------------------------------------------------------------------------
// Guidance

bool RouteHolds::TakeHoldFixPassed()
{
    const bool passed = m_hold.FixPassed;
    m_hold.FixPassed = false;
    return passed;
}

// Works across north and for angles in either range: 350 and 10 differ by 340, which folds to -20
// and counts as 20. A difference equal to the tolerance is outside.
bool RouteHolds::IsWithinAngle(double a, double b, double tolerance)
{
    return std::fabs(NormaliseAngle180(std::fabs(a - b))) < tolerance;
}

double RouteHolds::DistanceToPoint(const LonLatPosition& point) const
{
    const LonLatPosition aircraft = m_plan.PresentPositionOf();
    return GreatCircleDistance(&aircraft, &point);
}

// Moves the course by one step per call, in the direction of the hold's turn and not the shorter
// way round. A negative step turns the other way. Within 20 degrees it jumps to the target:
// heading right for 250, a course passing 230 becomes 250. The step is not scaled by time, so the
// turn rate depends on how often this is called.
double RouteHolds::SteerHoldCourse(double target, double step)
{
    double& course = m_hold.CourseToFly;
    course += m_hold.TurnLeft ? -step : step;
    if (course < 0.0)
        course += 360.0;
    if (course > 360.0)
        course -= 360.0;
    if (IsWithinAngle(course, target, 20.0))
        course = target;
    return course;
}

// Gives the point the current state is flying to. During an entry or outside a hold the arguments
// keep the caller's values.
void RouteHolds::GetHoldLegPoint(double& latitude, double& longitude) const
{
    const int state = GetHoldState();
    if (state == HOLD_DN_LEG || state == HOLD_TO_DN_LEG) {
        latitude = m_hold.Fix.latitude;
        longitude = m_hold.Fix.longitude;
    } else if (state == HOLD_TO_UP_LEG || state == HOLD_UP_LEG || state == HOLD_UP_WIND) {
        latitude = m_hold.OutboundEnd.latitude;
        longitude = m_hold.OutboundEnd.longitude;
    }
}

// Resets the steering for a new hold and picks the entry. The pattern must be read first, as the
// choice depends on its inbound course and turn. InHold is not set here, and until it is,
// GetHoldCourse returns -1.
bool RouteHolds::StartHold(CWayPoint* hold)
{
    const bool result = InitialiseHoldPatern(hold);
    m_hold.CourseToFly = m_hold.InboundCourse;
    m_hold.PreviousDistance = 0.0;
    m_hold.TimeInState = 0.0;
    m_hold.FlyingAwayTimer = 0.0;
    UpdateHoldWind();
    const int entry = ChooseHoldEntry(m_hold.CourseToFly);
    if (m_plan.Shared())
        m_plan.Shared()->HoldState = entry;
    // Equal to HOLD_DN_LEG, so a direct entry does not count as a change of state on the first
    // pass; the pattern update that would bring is done below. Either other entry does count as
    // one.
    m_hold.PreviousState = 0;
    // TurningOntoUpLeg1 adds one after the fix is passed, so the first circuit is number 0.
    m_hold.Circuit = -1;
    m_hold.OnInboundLeg = true;
    m_hold.EntryTimer = 0.0;
    m_hold.EntryInProgress = false;
    m_hold.TearDropFlown = false;
    UpdateHoldPatern();
    // Values no position can have, so points of an earlier entry are not mistaken for this one's
    // after a direct entry.
    for (int k = 0; k < 3; ++k) {
        m_hold.EntryPoints[2 * k] = -190.0f;
        m_hold.EntryPoints[2 * k + 1] = -99.0f;
    }
    m_hold.EntryPoints[8] = -1.0f;
    if (entry == HOLD_TEAR_DROP) {
        MakeTearDropPoints(hold);
        m_hold.EntryInProgress = true;
    } else if (entry == HOLD_PARALLEL) {
        MakeParallelPoints(hold);
        m_hold.EntryInProgress = true;
    } else if (m_plan.Shared()) {
        // On a direct entry the steering starts from the present track and turns from there to the
        // inbound course.
        m_hold.CourseToFly = m_plan.Shared()->Track;
    }
    m_hold.RouteCourseToFly = m_hold.CourseToFly;
    if (hold)
        m_hold.FixPosition = LonLatPosition{hold->GetLongitude(), hold->GetLatitude(), 0.0};
    return result;
}

// Runs one pass of the state machine, with dt in seconds, and returns the course to fly, or -1
// outside a hold. A state function returns true when its part is finished; the new state is flown
// from the next call. It knows its first pass by the previous state being another one.
double RouteHolds::GetHoldCourse(double dt)
{
    if (!IsInHold())
        return -1.0;
    FmcSharedData& shared = *m_plan.Shared();
    const int s = shared.HoldState;
    const int previous = m_hold.PreviousState;
    int next = s;
    switch (s) {
    case HOLD_DN_LEG:
        m_hold.OnInboundLeg = true;
        if (DownFltPlanLeg(previous, dt)) {
            // The computer updates the time to exit on it.
            m_hold.FixPassed = true;
            m_hold.EntryInProgress = false;
            next = HOLD_UP_WIND;
        }
        // The exit is only signalled through the shared flag; the circuit goes on with the next
        // turn until the guidance leaves the hold.
        CheckHoldExit(dt);
        break;
    case HOLD_UP_WIND:
        m_hold.OnInboundLeg = false;
        if (TurningOntoUpLeg1(previous, dt))
            next = HOLD_TO_UP_LEG;
        break;
    case HOLD_TO_UP_LEG:
        m_hold.OnInboundLeg = false;
        if (TurningOntoUpLeg(previous, dt))
            next = HOLD_UP_LEG;
        // Set during this turn, so the pattern update at the start of the outbound leg already
        // finds the short time.
        if (shared.HoldExitRequested) {
            CWayPoint* to = m_plan.GetToWaypoint();
            if (CheckHoldWayPoint(to))
                to->SetHoldLegTime(kExitLegTime);
        }
        break;
    case HOLD_UP_LEG:
        m_hold.OnInboundLeg = false;
        if (UpFltPlanLeg(previous, dt))
            next = HOLD_TO_DN_LEG;
        break;
    case HOLD_TO_DN_LEG:
        m_hold.OnInboundLeg = false;
        if (TurningOntoDnLeg(previous, dt))
            next = HOLD_DN_LEG;
        break;
    case HOLD_TEAR_DROP: TearDropEntry(dt, next); break;
    case HOLD_PARALLEL: ParallelEntry(dt, next); break;
    default: break;
    }
    if (previous != s)
        LogHoldState(s);
    // The state just flown, not the next one; otherwise no state would see a first pass and its
    // timers would not be reset.
    m_hold.PreviousState = s;
    shared.HoldState = next;
    if (next != s)
        m_hold.TimeInState = 0.0;
    m_hold.TimeInState += dt;
    // A state that lasts too long, for example because its heading or distance test is never met,
    // is handed to SafetyHoldState. The time starts again only when that gives a different state.
    if (m_hold.TimeInState > m_hold.SafetyTime) {
        const int safe = SafetyHoldState(shared.HoldState);
        if (safe != shared.HoldState) {
            m_log.LogPrintf("CRouteManager::GetHoldCourse->++++ Envoked saftety hold state exit +++ at %f sec Change "
                            "to %d from %d",
                            m_hold.TimeInState, safe, shared.HoldState);
            shared.HoldState = safe;
            m_hold.TimeInState = 0.0;
        }
    }
    return m_hold.RouteCourseToFly;
}

// Flies the straight course from the fix to the second teardrop point by time, not by position,
// then goes directly to the inbound turn. A distance of 7800 m at 130 m/s takes 60 s; the time is
// kept between 40 and 300 s, and is 40 s at 100 m/s or less.
void RouteHolds::TearDropEntry(double dt, int& next)
{
    m_hold.OnInboundLeg = false;
    m_hold.TearDropFlown = true;
    const double v = GetHoldTrueSpeed();
    const double t = v > 100.0 ? LimitValue(40.0, m_hold.TearDropDistance / v, 300.0) : 40.0;
    m_hold.EntryTimer += dt;
    if (m_hold.EntryTimer < t)
        m_hold.CourseToFly = NormaliseAngle360(m_hold.TearDropCourse);
    else
        next = HOLD_TO_DN_LEG;
    m_hold.RouteCourseToFly = m_hold.CourseToFly;
}

// Four stages on one timer. With t at 30 s: away from the holding side until 30 s, a slow turn to
// the outbound course until 120 s, then a turn to the inbound course, ending once the track is
// within 45 degrees of it. Shared() is not tested, as GetHoldCourse gets here only with shared
// data present.
void RouteHolds::ParallelEntry(double dt, int& next)
{
    const double a = NormaliseAngle180(m_hold.InboundCourse);
    const double b = NormaliseAngle180(m_plan.Shared()->Track);
    m_hold.OnInboundLeg = false;
    const double tas = m_plan.Shared()->FmsInputs.TrueAirspeed;
    const double t = tas > 100.0 ? LimitValue(30.0, 3000.0 / tas, 45.0) : 30.0;
    m_hold.EntryTimer += dt;
    if (m_hold.EntryTimer < t) {
        m_hold.CourseToFly = NormaliseAngle360(m_hold.InboundCourse + (m_hold.TurnLeft ? 135.0 : -135.0));
    } else if (m_hold.EntryTimer < 4.0 * t) {
        // The negative step turns against the hold's direction. Inbound 90 with left turns starts
        // on 225 and turns right to 270, and later right again through north to 90.
        SteerHoldCourse(m_hold.OutboundCourse, -0.15);
    } else if (IsWithinAngle(a, b, 45.0)) {
        m_hold.CourseToFly = m_hold.InboundCourse;
        next = HOLD_DN_LEG;
    } else {
        SteerHoldCourse(m_hold.InboundCourse, -0.25);
    }
    m_hold.RouteCourseToFly = m_hold.CourseToFly;
}

bool RouteHolds::DownFltPlanLeg(int previous, double)
{
    m_hold.RouteCourseToFly = SteerHoldCourse(m_hold.InboundCourse);
    if (previous != HOLD_DN_LEG) {
        m_log.LogPrintf("---------------------------- HOLD::DownFltPlanLeg toward Hold fix Time in Last Hold state %f "
                        "Track",
                        m_hold.InboundCourse);
        UpdateHoldPatern();
        m_hold.TimeInState = 0.0;
        m_hold.FlyingAwayTimer = 0.0;
    }
    // A time of 0 adds nothing to the flying-away timer; CheckHoldExit passes the real time for
    // the same leg.
    if (!CheckHoldLeg(m_hold.Fix, 0.0))
        return false;
    m_log.LogPrintf("CRouteManager::GetHoldCourse->Turning onto down leg Exit Req = %c",
                    Flag(m_plan.Shared()->HoldExitRequested));
    return true;
}

// The first half of the turn at the fix, onto the course square to the legs: inbound 0 gives 270
// with left turns and 90 with right. The circuit is counted here.
bool RouteHolds::TurningOntoUpLeg1(int previous, double dt)
{
    if (previous != HOLD_UP_WIND) {
        m_log.LogPrintf("----------------------------HOLD::TurningOntoUpLeg1,Circuit %d", m_hold.Circuit);
        ++m_hold.Circuit;
        UpdateHoldPatern();
        m_hold.AbeamTimer = 0.0;
        m_hold.PreviousFixDistance = 0.0;
    }
    const double c = NormaliseAngle360(m_hold.TurnLeft ? m_hold.OutboundCourse + 90.0 : m_hold.OutboundCourse - 90.0);
    m_hold.RouteCourseToFly = SteerHoldCourse(c);
    const double d = DistanceToPoint(m_hold.FixPosition);
    const bool growing = m_hold.PreviousFixDistance < d;
    // Stored before the heading test can return, so the next call compares with this one and not
    // with an older distance.
    m_hold.PreviousFixDistance = d;
    if (!IsWithinAngle(c, NormaliseAngle180(HoldHeading()), 15.0))
        return false;
    m_hold.AbeamTimer += dt;
    // The stronger the crosswind, the longer the square course is held: 10 m/s gives 9 s, and 28 s
    // is the most. The timer runs only while the heading is within 15 degrees. The aircraft must
    // also be moving away and be 40 s of flight from the fix, 5200 m at 130 m/s.
    const double wait = LimitValue(0.0, 0.9 * std::fabs(m_hold.CrossWind[0]), 28.0);
    if (m_hold.AbeamTimer > wait && growing && d > 40.0 * GetHoldTrueSpeed()) {
        m_log.LogPrintf("CRouteManager::TurningOntoUpLeg1->heading toward Up Leg");
        return true;
    }
    return false;
}

bool RouteHolds::TurningOntoUpLeg(int previous, double)
{
    if (previous != HOLD_TO_UP_LEG)
        m_log.LogPrintf("----------------------------HOLD::TurningOntoUpLeg, top bend over the Hold Fix Hold No. %d",
                        m_hold.Circuit);
    m_hold.RouteCourseToFly = SteerHoldCourse(m_hold.OutboundCourse);
    if (!IsWithinAngle(NormaliseAngle180(m_hold.OutboundCourse), NormaliseAngle180(HoldHeading()), 15.0))
        return false;
    m_log.LogPrintf("CRouteManager::TurningOntoUpLeg->heading toward Hold Fix Exit Req = %c",
                    Flag(m_plan.Shared()->HoldExitRequested));
    return true;
}

bool RouteHolds::UpFltPlanLeg(int previous, double dt)
{
    m_hold.RouteCourseToFly = SteerHoldCourse(m_hold.OutboundCourse);
    if (previous != HOLD_UP_LEG) {
        m_log.LogPrintf("----------------------------HOLD::UpFltPlanLeg flying away from hold fix reciprocal of "
                        "Inbound crs %f",
                        m_hold.OutboundCourse);
        UpdateHoldPatern();
        m_hold.OutboundExtensionTimer = 0.0;
        // The first outbound leg after a teardrop is flown 10 s longer. The teardrop itself skips
        // this leg, so the mark waits until the next circuit and is cleared here to count once.
        m_hold.OutboundExtension = m_hold.TearDropFlown ? 10.0 : 0.0;
        m_hold.TearDropFlown = false;
    }
    if (!CheckHoldLeg(m_hold.OutboundEnd, dt))
        return false;
    // Counts only the passes on which the end of the leg is reached. Without an extension the
    // first such pass ends the leg, given a dt above zero.
    m_hold.OutboundExtensionTimer += dt;
    if (m_hold.OutboundExtensionTimer <= m_hold.OutboundExtension)
        return false;
    m_log.LogPrintf("CRouteManager::GetHoldCourse->exiting hold down leg, %f sec Exit Req = %c", 0.0,
                    Flag(m_plan.Shared()->HoldExitRequested));
    return true;
}

// Flies square to the inbound course, back towards its line, until the fix is seen at a small
// enough angle to it; the inbound leg then does the rest of the turn.
bool RouteHolds::TurningOntoDnLeg(int previous, double)
{
    if (previous != HOLD_TO_DN_LEG) {
        m_log.LogPrintf("----------------------------HOLD::TurningOntoDnLeg bottom bend now turning toward Hold Fix");
        UpdateHoldPatern();
        m_hold.AbeamTimer = 0.0;
    }
    const double c = NormaliseAngle360(m_hold.TurnLeft ? m_hold.InboundCourse + 90.0 : m_hold.InboundCourse - 90.0);
    m_hold.RouteCourseToFly = SteerHoldCourse(c, 0.1);
    if (!IsWithinAngle(NormaliseAngle180(HoldHeading()), NormaliseAngle180(c), 15.0))
        return false;
    const LonLatPosition aircraft = m_plan.PresentPositionOf();
    const double bearing = CourseBetween(&aircraft, &m_hold.Fix) * kDegreesPerRadian;
    m_hold.FixAngle = FoldedAngleDifference(m_hold.InboundCourse, bearing);
    // The angle at which the last turn starts: 20 degrees in still air, 22 with 10 m/s in the
    // second crosswind entry, 18 with -10, and always between 5 and 40.
    const double limit = LimitValue(5.0, m_hold.CrossWind[1] / 5.0 + 20.0, 40.0);
    if (std::fabs(m_hold.FixAngle) >= limit)
        return false;
    m_log.LogPrintf("CRouteManager::TurningOntoDnLeg->Exiting this  state :: Hdg %f Crs %f Exit Armed = %c",
                    HoldHeading(), m_hold.CourseToFly, Flag(m_plan.Shared()->HoldExitRequested));
    return true;
}

// True when a leg's end point is reached: within 500 m, or moving away within 4500 m, or moving
// away for over 5 s at any distance. It stores the distance for the next comparison, so calling it
// has an effect. A single pass without moving away sets the timer back to zero.
bool RouteHolds::CheckHoldLeg(const LonLatPosition& point, double dt)
{
    const double d = DistanceToPoint(point);
    const bool near = d < 4500.0;
    const bool at = d < 500.0;
    const bool away = m_hold.PreviousDistance < d;
    m_hold.PreviousDistance = d;
    m_hold.Distance = d;
    m_hold.FlyingAwayTimer = away ? m_hold.FlyingAwayTimer + dt : 0.0;
    if (at)
        m_log.LogPrintf("++++++ CRouteManager::CheckHoldLeg-> At Turn Point");
    else if (away && near)
        m_log.LogPrintf("++++++ CRouteManager::CheckHoldLeg-> Close to Turn and flying away");
    else if (m_hold.FlyingAwayTimer > 5.0)
        m_log.LogPrintf("++++++ CRouteManager::CheckHoldLeg-> Flying away for more than 5 seconds");
    return at || (away && near) || m_hold.FlyingAwayTimer > 5.0;
}

// Signals the moment to leave once an exit is requested, either when the heading is lined up with
// the inbound course or when the fix is reached. It only sets the flag; SetHoldExitRequest(false)
// and ResetHoldFlags clear it.
void RouteHolds::CheckHoldExit(double dt)
{
    FmcSharedData& shared = *m_plan.Shared();
    if (!shared.HoldExitRequested)
        return;
    const double heading = HoldHeading();
    const bool within = IsWithinAngle(heading, m_hold.InboundCourse, 15.0);
    const double x = std::fabs(FoldedAngleDifference(m_hold.InboundCourse, heading));
    if (x < 30.0 && within) {
        m_log.LogPrintf("CRouteManager::GetHoldCourse->Exit Now Set ,Trk %f, CrsDev %f", shared.Track, x);
        shared.HoldFlags[kHoldExitNow] = true;
    }
    if (CheckHoldLeg(m_hold.Fix, dt)) {
        m_log.LogPrintf("CRouteManager::GetHoldCourse->Exit Set due to Closeness");
        shared.HoldFlags[kHoldExitNow] = true;
    }
}
