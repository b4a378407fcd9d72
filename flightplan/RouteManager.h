// One flight plan: the route manager, the façade its callers use over the
// collaborators that keep the plan, edit it, update it each frame and fly its holds.
#pragma once

#include <cstdint>

#include "flightplan/RouteAlternates.h"
#include "flightplan/RouteBackgroundTasks.h"
#include "flightplan/RouteEditor.h"
#include "flightplan/RouteEquiTimePoint.h"
#include "flightplan/RouteFrameUpdate.h"
#include "flightplan/RouteGeometry.h"
#include "flightplan/RouteHolds.h"
#include "flightplan/RouteLegs.h"
#include "flightplan/RouteOffsets.h"
#include "flightplan/RoutePeriphery.h"
#include "flightplan/RoutePilotPoints.h"
#include "flightplan/RoutePlan.h"
#include "flightplan/RoutePseudoWaypoints.h"
#include "flightplan/RouteRecords.h"
#include "flightplan/RouteSequencer.h"
#include "flightplan/RouteStateFile.h"
#include "flightplan/RouteSteering.h"
#include "flightplan/RouteSteps.h"
#include "flightplan/RouteTurns.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"
#include "simdata/WaypointRecord.h"

// Takes a caller's request on a flight plan and hands it to the collaborator that does the work,
// mostly with the arguments unchanged and the result passed straight back. The collaborators work
// on one shared RoutePlan, which holds the waypoints, and several also use each other, so the
// order in which they are built matters. InitialiseRouteManagement ties the plan to its outside
// interfaces before the background tasks are set up. A slot is a place in the plan and moves when
// waypoints are inserted or deleted, while a unique id stays with its waypoint, so code that edits
// in several steps keeps ids and looks the slots up again.
struct FmcSharedData;
struct RoutePerfInterface;
class CPerformanceManager;
// The settings file and the performance manager are only passed on as pointers here, so forward
// declarations are enough and their headers stay out of every file that includes this one.
class SettingsFileClass;

// One flight plan: 250 waypoint slots (249 usable), the waypoint pool with
// unique ids, the per-frame update, the queries and the editing operations.
// Each concern is a collaborator of its own; the route manager owns them,
// wires them together and forwards its callers to them.
class CRouteManager : public Zelk_ErrorReport {
public:
    // Both limits are taken from RoutePlan instead of being written again, so arrays that callers
    // size with them follow the plan when its limit changes.
    static constexpr int kMaxSlots = RoutePlan::kMaxSlots;
    static constexpr int kMaxWayPoints = RoutePlan::kMaxWayPoints;

    // The body runs ResetState once all the members have been constructed, so the reset may touch
    // any of them. The interfaces are not bound at this point; that takes a call to
    // InitialiseRouteManagement.
    CRouteManager();
    // Deletes the waypoints in its body, while the collaborators still exist. After that the
    // members are destroyed in the reverse of their declaration order, which leaves m_plan until
    // last.
    ~CRouteManager() override;
    // The collaborators are wired to this object's own plan and to each other, and m_background is
    // given the manager's address. Members copied one by one would still point into the source
    // object. Deleting the copy operations also rules out an implicit move, so the manager has to
    // stay where it was created.
    CRouteManager(const CRouteManager&) = delete;
    CRouteManager& operator=(const CRouteManager&) = delete;

    // Construction, binding, reset.
    void ResetState();
    void SetSecondaryPlan() { m_plan.SetSecondaryPlan(); }
    bool IsSecondaryPlan() const { return m_plan.IsSecondaryPlan(); }
    // Binds the plan first and starts the background tasks only when that worked, because they get
    // a pointer to this manager and work through the plan. After a false result they have not been
    // set up.
    bool InitialiseRouteManagement(const RouteManagerInterfaces& interfaces);
    // A null pointer is reported as an error but still handed to m_steps, so the report does not
    // stop the call and the step code ends up with the null.
    void SetPerformanceManagerPtr(CPerformanceManager* manager);
    bool ReadFixDataBase(const char* file) { return m_plan.ReadFixDataBase(file); }
    bool ReadNavDataBase(const char* folder) { return m_plan.ReadNavDataBase(folder); }
    const char* GetNavDataBaseCycle() const { return m_plan.GetNavDataBaseCycle(); }
    bool TakeDataBaseSwapped() { return m_plan.TakeDataBaseSwapped(); }
    // A reference to the plan's own object, not a copy: it may be used as long as this manager
    // exists, and changes made through it do not pass through the editor.
    WayPointManager& GetWayPointManager() { return m_plan.GetWayPointManager(); }
    AirportManager& GetAirportManager() { return m_plan.GetAirportManager(); }

    // Slots and count.
    CWayPoint* GetWayPoint(int slot) { return m_plan.GetWayPoint(slot); }
    int GetNumberOfWayPoints() const { return m_plan.GetNumberOfWayPoints(); }
    void CheckWaypointIndex() { m_plan.CheckWaypointIndex(); }
    // Goes straight to the plan and not through the editor, unlike the insertion calls further
    // down.
    void PutSlot(int slot, CWayPoint* wpt) { m_plan.PutSlot(slot, wpt); }
    bool IsLastSlotEmpty() const { return m_plan.IsLastSlotEmpty(); }
    bool IsPlanFull() const { return m_plan.IsPlanFull(); }
    // ActivateTemporaryAlternate calls this after UpdateAllWayPoints, as the last plan operation
    // before it raises the shared flags, because the edits before it may have changed which
    // waypoints are FROM and TO.
    void RefreshToFrom() { m_plan.RefreshToFrom(); }
    bool HasDiscontinuity() const { return m_plan.HasDiscontinuity(); }
    int GetDestinationWaypointPlace() { return m_plan.GetDestinationWaypointPlace(); }
    bool IsDestinationBeyondDiscontinuity() { return m_plan.IsDestinationBeyondDiscontinuity(); }

    // Page slots.
    void SetPageSlot(int slot, int side) { m_plan.SetPageSlot(slot, side); }
    int GetPageSlot(int side) const { return m_plan.GetPageSlot(side); }
    // The result is an unsigned 16-bit value while the other id calls use int, so it can't be
    // negative and a test for less than zero would not catch a missing waypoint here.
    uint16_t GetPageWaypointId(int side) { return m_plan.GetPageWaypointId(side); }

    // Waypoint pool.
    void DeleteWayPoint(CWayPoint* wpt) { m_plan.DeleteWayPoint(wpt); }
    int GetNextUniqueId() const { return m_plan.GetNextUniqueId(); }

    // Constraint edits by slot.
    void ClearConstraint(int slot) { m_editor.ClearConstraint(slot); }
    void ClearAltConstraint(int slot) { m_editor.ClearAltConstraint(slot); }
    void ClearSpdConstraint(int slot) { m_editor.ClearSpdConstraint(slot); }
    void SetTgtAltConstraint(int slot, double altitude, bool above, bool below)
    {
        m_editor.SetTgtAltConstraint(slot, altitude, above, below);
    }
    void UpdateTgtSpd(int slot, double speed) { m_editor.UpdateTgtSpd(slot, speed); }

    // Navigation values for the lateral steering.
    bool HasActiveLeg() const { return m_steering.HasActiveLeg(); }
    double GetActiveLegCourse() { return m_steering.GetActiveLegCourse(); }
    double GetAngleToTo(double angle) { return m_steering.GetAngleToTo(angle); }
    // Fills latitude first, then longitude. LonLatPosition is the other way round, with longitude
    // as its first member, so take care when moving values between the two.
    bool GetToPosition(double& latitude, double& longitude) { return m_steering.GetToPosition(latitude, longitude); }
    double GetDistanceFromAircraft(const LonLatPosition& position) const
    {
        return m_steering.GetDistanceFromAircraft(position);
    }
    double GetCourseFromAircraft(const LonLatPosition& position) const
    {
        return m_steering.GetCourseFromAircraft(position);
    }

    // Messages and shared values.
    void SetRouteMessage(const char* text) { m_plan.SetRouteMessage(text); }
    bool TakeRouteMessage(char* buffer, int size) { return m_plan.TakeRouteMessage(buffer, size); }
    void DumpWayPoints() { m_plan.DumpWayPoints(); }
    const char* GetFromNameText() { return m_plan.GetFromNameText(); }
    const char* GetToNameText() { return m_plan.GetToNameText(); }
    const char* GetFromTypeText() { return m_plan.GetFromTypeText(); }
    const char* GetToTypeText() { return m_plan.GetToTypeText(); }
    const char* GetWayPointNameText(int slot) { return m_plan.GetWayPointNameText(slot); }
    const char* GetWayPointTypeText(int slot) { return m_plan.GetWayPointTypeText(slot); }

    // Per-frame update.
    bool PerFrameUpdate() { return m_frame.PerFrameUpdate(); }
    // The calls that change the destination run this after their edits and before they request a
    // new fuel prediction, so that the prediction starts from updated waypoints.
    void UpdateAllWayPoints() { m_legs.UpdateAllWayPoints(); }
    bool IsHousekeepingFrame() const { return m_legs.IsHousekeepingFrame(); }
    int GetUpdateCycleCount() const { return m_legs.GetUpdateCycleCount(); }
    double GetDistanceToTo() const { return m_legs.GetDistanceToTo(); }
    double GetRouteDistance() { return m_legs.GetRouteDistance(); }
    CWayPoint* GetPresentPositionWaypoint() { return m_plan.GetPresentPositionWaypoint(); }

    // Queries.
    CWayPoint* AcquireWayPoint(int id) { return m_plan.AcquireWayPoint(id); }
    // Copies the waypoint's data into out, where the one-argument form gives a pointer to the
    // waypoint itself. Use the copy when the values have to outlive an edit: the pointer is of no
    // use once its waypoint is deleted.
    bool AcquireWayPoint(waypoint& out, int id) { return m_plan.AcquireWayPoint(out, id); }
    // Callers take a negative result to mean that the id is not in the plan. The slot holds only
    // until the next insertion or deletion, so look it up right before it is needed.
    int GetWayPointSlot(int id) { return m_plan.GetWayPointSlot(id); }
    double GetWayPointValueById(int id) { return m_plan.GetWayPointValueById(id); }
    bool IsOriginId(int id) { return m_plan.IsOriginId(id); }
    // Check the result before using out: UpdateAlternateSlot gives up on the whole leg when either
    // of its two ends yields no data.
    bool GetWayPointData(int slot, waypoint& out) { return m_plan.GetWayPointData(slot, out); }
    int GetUniqueIdAtSlot(int slot) { return m_plan.GetUniqueIdAtSlot(slot); }
    // The waypoint of that id is the FROM, in slot 0.
    bool IsFirstWayPoint(int uniqueId) { return uniqueId > 0 && uniqueId == GetUniqueIdAtSlot(0); }
    CWayPoint* GetToWaypoint() { return m_plan.GetToWaypoint(); }
    CWayPoint* GetFromWaypoint() { return m_plan.GetFromWaypoint(); }
    void GetToWaypointData(waypoint& out) { m_plan.GetToWaypointData(out); }
    void GetFromWaypointData(waypoint& out) { m_plan.GetFromWaypointData(out); }
    // False when the index yields no point. InsertAltRouteWayPoint then refuses the insertion with
    // -1 and leaves the waypoints as they are.
    bool GetDataBasePoint(int index, WayPointRecord& out) { return m_plan.GetDataBasePoint(index, out); }
    int GetTopOfClimbSlot() { return m_plan.GetTopOfClimbSlot(); }
    int GetTopOfDescentSlot() { return m_plan.GetTopOfDescentSlot(); }
    // The slot can lie before the place being revised, or be negative when there is no
    // destination. InsertNewDestination compares it with the start of its cut for that reason, and
    // falls back on the end of the route.
    int GetDestinationSlot() { return m_plan.GetDestinationSlot(); }
    int GetLastEndSlot() { return m_plan.GetLastEndSlot(); }
    // The alternate section is positioned from this slot: its origin goes one slot behind it and
    // the alternate airport two. InsertNewDestination reads a result of zero or less as a plan
    // without an end of route.
    int GetEndOfRouteSlot() { return m_plan.GetEndOfRouteSlot(); }
    int GetFirstStarSlot() { return m_plan.GetFirstStarSlot(); }
    CWayPoint* GetDestinationWaypoint() { return m_plan.GetDestinationWaypoint(); }
    CWayPoint* GetIlsInterceptWaypoint() { return m_plan.GetIlsInterceptWaypoint(); }
    CWayPoint* GetFirstWayPointOfType(int type) { return m_plan.GetFirstWayPointOfType(type); }
    bool GetTodWayPoint(waypoint& out) { return m_plan.GetTodWayPoint(out); }
    // Returns nothing, so what it finds stays in the plan for later queries.
    // EraseTemporaryAlternate ends with it, since the deletions before it change the answer.
    void ScanTemporaryWaypoints() { m_plan.ScanTemporaryWaypoints(); }
    bool HasTemporaryWaypoints() const { return m_plan.HasTemporaryWaypoints(); }
    bool IsToWaypointTod() { return m_plan.IsToWaypointTod(); }
    int FindWaypointByName(const char* name) { return m_plan.FindWaypointByName(name); }
    int GetWaypointIdByName(const char* name) { return m_plan.GetWaypointIdByName(name); }
    bool FindCruiseWaypointByName(const char* name) { return m_plan.FindCruiseWaypointByName(name); }
    const char* GetCmsStartName() { return m_plan.GetCmsStartName(); }
    const char* GetCmsEndName() { return m_plan.GetCmsEndName(); }
    void ClearCms() { m_plan.ClearCms(); }
    double GetDistanceToSlot(int slot) { return m_legs.GetDistanceToSlot(slot); }
    int GetFromTime(int uniqueId) const { return m_legs.GetFromTime(uniqueId); }
    void RestartFromTime() { m_legs.RestartFromTime(); }
    double GetDistanceToTod() { return m_legs.GetDistanceToTod(); }
    double GetDistanceBetweenCurves(CWayPoint* a, CWayPoint* b) { return m_geometry.GetDistanceBetweenCurves(a, b); }
    // True selects the destination's record, false the origin's. The result refers to the stored
    // record, so copy it if the values must survive a change of airport.
    const RouteAirportRecord& GetAirportRecord(bool destination) const { return m_plan.GetAirportRecord(destination); }

    // Route-change flag.
    void SetRouteChange(const char* name, bool value) { m_plan.SetRouteChange(name, value); }
    // Spans two collaborators: m_legs knows whether this is a housekeeping frame, and the plan
    // needs that to answer. This is why the call is not a plain forward to m_plan.
    bool TakeRouteChange();
    // Takes no account of the frame, in contrast to TakeRouteChange, and is const, so it suits
    // code that only wants to look at the flag.
    bool IsRouteChangeSet() const { return m_plan.IsRouteChangeSet(); }

    // Editing.
    int InsertDiscontinuity(int slot, bool returnId) { return m_editor.InsertDiscontinuity(slot, returnId); }
    int InsertDiscontinuityAt(int slot) { return m_editor.InsertDiscontinuityAt(slot); }
    int InsertEndOfRoute(int slot) { return m_editor.InsertEndOfRoute(slot); }
    // The overloads differ in argument order: here the slot comes first and the database index
    // second, while the overload that takes a record has the slot last. With two int arguments the
    // compiler can't notice a swap.
    int InsertWayPoint(int slot, int databaseIndex) { return m_editor.InsertWayPoint(slot, databaseIndex); }
    int InsertWayPoint(const waypoint& record, int slot) { return m_editor.InsertWayPoint(record, slot); }
    int InsertThisWayPoint(const waypoint& record, int slot) { return m_editor.InsertThisWayPoint(record, slot); }
    // Pilot waypoints: a place/bearing/distance point, the place found in the
    // plan or the database. The unique id, -1 when refused.
    int InsertPbdWaypoint(const PbdWaypointRecord& record) { return m_pilotPoints.InsertPbdWaypoint(record); }
    // Bearing and distance are neighbouring doubles, so exchanging them compiles without a word.
    // The distance is in metres, not in nautical miles.
    int InsertPbdWaypoint(int slot, const char* name, const char* place, double bearing, double metres, bool flag)
    {
        return m_pilotPoints.InsertPbdWaypoint(slot, name, place, bearing, metres, flag);
    }
    // Has the same name as an overload further down that takes a PdPlaceRecord. This one names the
    // place by text and returns an int, the other returns a bool, so their results must not be
    // tested in the same way: a negative int converted to bool is true.
    int InsertPdWaypint(int slot, const char* name, const char* place, double metres, bool flag)
    {
        return m_pilotPoints.InsertPdWaypint(slot, name, place, metres, flag);
    }
    // Slot, database index and type are all int, so a wrong order is not caught by the compiler.
    int InsertWayPointOfType(int slot, int databaseIndex, int type)
    {
        return m_editor.InsertWayPointOfType(slot, databaseIndex, type);
    }
    // The slot travels inside the record and is no separate argument. AddAltnOrigin relies on
    // that: it sets the slot in the record, checks that the result is not negative, then fetches
    // the new waypoint from that same slot.
    int InsertProcedureWayPoint(const ProcedureWayPointRecord& record)
    {
        return m_editor.InsertProcedureWayPoint(record);
    }
    int InsertStarWayPoint(const ProcedureWayPointRecord& record) { return m_editor.InsertStarWayPoint(record); }
    int InsertDataBaseWayPoint(int slot, const ComputedPointRecord& record)
    {
        return m_editor.InsertDataBaseWayPoint(slot, record);
    }
    // Takes the same arguments as InsertDataBaseWayPoint, so calling the wrong one of the two
    // compiles. They are separate operations of the editor.
    int InsertComputedWayPoint(int slot, const ComputedPointRecord& record)
    {
        return m_editor.InsertComputedWayPoint(slot, record);
    }
    int CopyWayPoint(const CWayPoint* source, int slot) { return m_editor.CopyWayPoint(source, slot); }
    int InsertFromWayPoint() { return m_editor.InsertFromWayPoint(); }
    void CloseTemporarySid() { m_editor.CloseTemporarySid(); }
    // An int argument means a slot here, while the overload with a pointer goes to the plan's
    // pool. A unique id passed by mistake compiles and addresses whatever waypoint sits in the
    // slot of that number; use DeleteThisWayPoint for ids.
    void DeleteWayPoint(int slot) { m_editor.DeleteWayPoint(slot); }
    // Works by id, so it still finds the right waypoint after earlier deletions have moved the
    // slots. The alternate code also calls it with -1 when it found no waypoint to delete.
    void DeleteThisWayPoint(int uniqueId) { m_editor.DeleteThisWayPoint(uniqueId); }
    // The end slot comes first and the start second: to cut from slot 6 to slot 12 the call is
    // CutBetween(12, 6).
    void CutBetween(int end, int start) { m_editor.CutBetween(end, start); }
    // When the waypoints in slot - 1 and slot are the same fix (a procedure
    // ending where the route goes on, once the discontinuity between them is
    // gone), one of them is deleted; true when one was.
    bool JoinRepeatedWaypoint(int slot) { return m_editor.JoinRepeatedWaypoint(slot); }
    // A procedure (its first point in slot) that starts at the fix where the route stops is joined to the
    // route there, across a discontinuity and the predicted points between them: the discontinuity and one
    // copy of the fix go; true when they did.
    bool JoinAcrossDiscontinuity(int slot) { return m_editor.JoinAcrossDiscontinuity(slot); }
    int DeletePredictedPointsOnLeg(int slot) { return m_editor.DeletePredictedPointsOnLeg(slot); }
    void DeleteWayPointsOfTypeAt(int type) { m_editor.DeleteWayPointsOfTypeAt(type); }
    void DeleteAllOfType(int type) { m_editor.DeleteAllOfType(type); }
    void ClearFlightPlan() { m_editor.ClearFlightPlan(); }
    void InsertTemporaryFlightPlan() { m_editor.InsertTemporaryFlightPlan(); }
    // Erases a pending temporary alternate first, then the temporary waypoints that the editor
    // knows. The first step is needed because the discontinuity behind the alternate's copies is
    // found by the id kept in the alternate state.
    void EraseTemporaryFlightPlan();
    void InsertTemporarySid() { m_editor.InsertTemporarySid(); }
    void InsertTemporaryStar() { m_editor.InsertTemporaryStar(); }
    void DeleteTemporarySid() { m_editor.DeleteTemporarySid(); }
    void DeleteTemporaryStar() { m_editor.DeleteTemporaryStar(); }
    void AddOriginWayPoint(const char* ident) { m_editor.AddOriginWayPoint(ident); }
    // UpdateDestinationWayPoint uses this form when the plan has no destination waypoint that it
    // could change in place.
    void AddDestinationWayPoint(const char* ident, int slot) { m_editor.AddDestinationWayPoint(ident, slot); }
    void AddDestinationWayPoint(const char* ident) { m_editor.AddDestinationWayPoint(ident); }
    // The record is passed by value, so the caller's runway stays unchanged whatever the editor
    // does with its copy.
    void UpdateStartWayPoint(waypoint runway) { m_editor.UpdateStartWayPoint(runway); }
    int UpdateEndWayPoint(waypoint runway) { return m_editor.UpdateEndWayPoint(runway); }
    void SetEndWayPoint(waypoint record) { m_editor.SetEndWayPoint(record); }
    void SetStartWayPointData(const waypoint& record) { m_editor.SetStartWayPointData(record); }
    void SetEndWayPointData(const waypoint& record) { m_editor.SetEndWayPointData(record); }
    void GetStartWayPointData(waypoint& out) const { m_editor.GetStartWayPointData(out); }
    void GetEndWayPointData(waypoint& out) const { m_editor.GetEndWayPointData(out); }
    const char* GetOriginIdent() { return m_editor.GetOriginIdent(); }
    const char* GetDestinationIdent() { return m_editor.GetDestinationIdent(); }
    bool IsOriginEntered() const { return m_editor.IsOriginEntered(); }
    void SetOriginEntered() { m_editor.SetOriginEntered(); }
    int GetWayPointDataBaseIndex(int slot) { return m_editor.GetWayPointDataBaseIndex(slot); }
    int WayPointCount() const { return m_plan.WayPointCount(); }
    void SetCruiseAltitudes(double altitude) { m_editor.SetCruiseAltitudes(altitude); }
    // In the cruise the TO waypoint takes the shared cruise altitude as its target: a new level is flown at once.
    void ApplyCruiseLevel() { m_editor.ApplyCruiseLevel(); }
    void SetWayPointOverfly(int uniqueId) { m_editor.SetWayPointOverfly(uniqueId); }

    // Positions along the legs, crossing points, offsets and abeam points.
    bool ComputeGeogPosition(int slot, double distance) { return m_geometry.ComputeGeogPosition(slot, distance); }
    bool ComputeGeogPositionFwd(int slot, double distance) { return m_geometry.ComputeGeogPositionFwd(slot, distance); }
    bool ComputeGeogPositionFromSlot(int slot, double distance, double course)
    {
        return m_geometry.ComputeGeogPositionFromSlot(slot, distance, course);
    }
    // Copies the position held by the plan into out, so the caller's values stay the same when a
    // later computation replaces the plan's own.
    void GetComputedPosition(LonLatPosition& out) const;
    int FindWaypointFromStart(double distanceFromStart) { return m_geometry.FindWaypointFromStart(distanceFromStart); }
    // The last two arguments are both bool: the first picks latitude over longitude lines, the
    // second has to do with the old points. Swapping them compiles, so name the values at the
    // call.
    void ComputeXingPoints(double value, double step, int count, bool latitude, bool deleteOld)
    {
        m_geometry.ComputeXingPoints(value, step, count, latitude, deleteOld);
    }
    int ComputeXingPoint(double value, bool latitude) { return m_geometry.ComputeXingPoint(value, latitude); }
    void ApplyOffsets(double offset) { m_offsets.ApplyOffsets(offset); }
    bool MakeAbeamWaypoint(LonLatPosition from, LonLatPosition to, int slot)
    {
        return m_geometry.MakeAbeamWaypoint(from, to, slot);
    }
    void DeleteDiscontinuitiesFrom(int slot) { m_editor.DeleteDiscontinuitiesFrom(slot); }
    void RemoveDoubleDiscontinuities() { m_editor.RemoveDoubleDiscontinuities(); }
    int FindWayPointOfType(int type) { return m_plan.FindWayPointOfType(type); }
    int FindLastWayPointOfType(int type) { return m_plan.FindLastWayPointOfType(type); }

    // Turns at the waypoints.
    void ComputeFlyByTurn(CWayPoint* cur, CWayPoint* prev, bool nextLegTurn)
    {
        m_turns.ComputeFlyByTurn(cur, prev, nextLegTurn);
    }
    // How much shorter the aircraft's way round the fly-by turn at the
    // waypoint in `slot` is than the two straight legs that meet there, m.
    double FlyByShortening(int slot) const { return m_turns.FlyByShortening(slot); }
    double FlownLegDistance(int slot, double distance) const { return m_turns.FlownLegDistance(slot, distance); }
    // The two results come first and the courses after them, outbound before inbound. Both courses
    // are doubles, so a swap is not caught. Being static, it can be used without a flight plan.
    static bool TurnAngle(bool& right, double& angle, double outboundCourse, double inboundCourse)
    {
        return RouteTurns::TurnAngle(right, angle, outboundCourse, inboundCourse);
    }
    static double TurnRadius(double angle, double speed) { return RouteTurns::TurnRadius(angle, speed); }

    // Sequencing.
    void ConsumeWaypoint() { m_sequencer.ConsumeWaypoint(); }
    // The delay is counted in calls, not in seconds, so its length in time depends on how often
    // the sequencer is run.
    void SetSequenceDelay(int calls) { m_sequencer.SetSequenceDelay(calls); }
    bool IsSequencePerfUpdateRequested() const { return m_sequencer.IsSequencePerfUpdateRequested(); }
    void DeleteAltCtlWaypoint() { m_sequencer.DeleteAltCtlWaypoint(); }
    void DeleteTurnCtlWaypoint() { m_sequencer.DeleteTurnCtlWaypoint(); }
    bool IsExitingHold() const { return m_sequencer.IsExitingHold(); }

    // Procedure insertion helpers.
    void SetTypeById(int id, int type) { m_plan.SetTypeById(id, type); }
    void ClearCurvePointBById(int id) { m_plan.ClearCurvePointBById(id); }
    const char* GetMissedApproachAirwayText() const { return m_plan.GetMissedApproachAirwayText(); }

    // Save and restore of the plan with its pilot entries, as the body of a
    // scenario-file section.
    void SaveRouteState(SettingsFileClass* file, const PilotWaypointCounters& counters = {})
    {
        // When the caller gives no counters, the default is a value-initialised temporary that
        // lives only until the call returns, so it must not be referred to afterwards.
        m_stateFile.SaveRouteState(file, counters);
    }
    // Unlike saving, restoring needs the name of the section to read from. The counters are
    // optional, and the default null pointer is handed on as it is.
    void RestoreRouteState(SettingsFileClass* file, const char* section, PilotWaypointCounters* counters = nullptr)
    {
        m_stateFile.RestoreRouteState(file, section, counters);
    }
    void AddAltnEndOf(int slot) { m_alternates.AddAltnEndOf(slot); }

    // Holds: insertion, flags, entry and the guidance state machine.
    static double GetComputedHoldSpeed() { return RouteHolds::GetComputedHoldSpeed(); }
    static double HoldLegTimeFor(double altitude) { return RouteHolds::HoldLegTimeFor(altitude); }
    int InsertHoldWayPoint(int uniqueId) { return m_holds.InsertHoldWayPoint(uniqueId); }
    // The type of the third argument separates this overload from the next: a number is the
    // magnetic course, a text is the name and leaves the course out.
    int InsertHoldWayPoint(int uniqueId, bool turnLeft, double magneticCourse, const char* name)
    {
        return m_holds.InsertHoldWayPoint(uniqueId, turnLeft, magneticCourse, name);
    }
    int InsertHoldWayPoint(int uniqueId, bool turnLeft, const char* name)
    {
        return m_holds.InsertHoldWayPoint(uniqueId, turnLeft, name);
    }
    bool FindDeccelPoint(double targetVtas, double holdSpeed, int uniqueId)
    {
        return m_holds.FindDeccelPoint(targetVtas, holdSpeed, uniqueId);
    }
    // Static like HoldDecelerationDistance, which takes a deceleration as its last argument, so
    // both can be worked out for a hold that is not in the plan.
    static double HoldDeceleration(bool descending) { return RouteHolds::HoldDeceleration(descending); }
    static double HoldDecelerationDistance(double speed, double holdSpeed, double deceleration)
    {
        return RouteHolds::HoldDecelerationDistance(speed, holdSpeed, deceleration);
    }
    double GetDeccelDistance() const { return m_holds.GetDeccelDistance(); }
    int GetDeccelSlot() const { return m_holds.GetDeccelSlot(); }
    void InsertTemporaryHold() { m_holds.InsertTemporaryHold(); }
    void EraseTemporaryHold() { m_holds.EraseTemporaryHold(); }
    bool CheckHoldWayPoint(CWayPoint* wpt) { return m_holds.CheckHoldWayPoint(wpt); }
    bool InitialiseHoldPatern(CWayPoint* wpt) { return m_holds.InitialiseHoldPatern(wpt); }
    void UpdateHoldWind() { m_holds.UpdateHoldWind(); }
    int ChooseHoldEntry(double inboundCourse) const { return m_holds.ChooseHoldEntry(inboundCourse); }
    // The void pointer carries neither type nor size, so the compiler can't check the destination.
    // The caller has to supply memory that fits what m_holds writes.
    void GetHoldEntryPoints(void* destination) const { m_holds.GetHoldEntryPoints(destination); }
    bool IsInHold() const { return m_holds.IsInHold(); }
    bool IsHoldExitRequested() { return m_holds.IsHoldExitRequested(); }
    void SetHoldExitRequest(bool request) { m_holds.SetHoldExitRequest(request); }
    void ResumeHold() { m_holds.ResumeHold(); }
    void CancelHold() { m_holds.CancelHold(); }
    int GetHoldState() const { return m_holds.GetHoldState(); }
    int GetHoldCircuit() const { return m_holds.GetHoldCircuit(); }
    void GetHoldStateText(char* buffer, int size) const { m_holds.GetHoldStateText(buffer, size); }
    double GetHoldCourse(double dt) { return m_holds.GetHoldCourse(dt); }
    bool IsOnInboundLeg() const { return m_holds.IsOnInboundLeg(); }
    void GetHoldLegPoint(double& latitude, double& longitude) const { m_holds.GetHoldLegPoint(latitude, longitude); }
    double GetTearDropDistance() const { return m_holds.GetTearDropDistance(); }
    bool IsHoldEntryInProgress() const { return m_holds.IsHoldEntryInProgress(); }
    double SteerHoldCourse(double target, double step = 0.25) { return m_holds.SteerHoldCourse(target, step); }
    bool TakeHoldFixPassed() { return m_holds.TakeHoldFixPassed(); }
    // The hold being flown, whole, for the trainer's debug page and the tests.
    HoldGuidance& HoldData() { return m_holds.HoldData(); }

    // New destination, the alternate section and ENABLE ALTN.
    bool EnterNewDestination(int revisedSlot, const char* ident)
    {
        // First step of a new destination. The entry stays pending until InsertNewDestination
        // carries it out or CancelNewDestination takes its discontinuity out again; entering
        // another airport meanwhile cancels the earlier entry.
        return m_alternates.EnterNewDestination(revisedSlot, ident);
    }
    NewDestinationEntry& GetNewDestination() { return m_alternates.GetNewDestination(); }
    // Does nothing unless an entry is pending, so a repeated call after a successful one leaves
    // the plan alone.
    void InsertNewDestination() { m_alternates.InsertNewDestination(); }
    void CancelNewDestination() { m_alternates.CancelNewDestination(); }
    void RemoveAlternate() { m_alternates.RemoveAlternate(); }
    // Needs a destination in the plan, whose name, position and altitude it copies; without one it
    // returns and adds nothing.
    void AddAltnOrigin() { m_alternates.AddAltnOrigin(); }
    int AddAlnernateWayPoint() { return m_alternates.AddAlnernateWayPoint(); }
    int GetAlternateSlot() { return m_alternates.GetAlternateSlot(); }
    int InsertAltRouteWayPoint(int slot, const ComputedPointRecord& point)
    {
        return m_alternates.InsertAltRouteWayPoint(slot, point);
    }
    // Looks the point up in the database, where the overload above is given a finished point with
    // its airway. The second argument alone decides which of the two is called.
    int InsertAltRouteWayPoint(int slot, int databaseIndex)
    {
        return m_alternates.InsertAltRouteWayPoint(slot, databaseIndex);
    }
    double GetAlternateDistanceNm() const { return m_alternates.GetAlternateDistanceNm(); }
    const AlternatePlanState& GetAlternateState() const { return m_alternates.GetAlternateState(); }
    // Hands out each request once: a true result clears it and fills metres, a false one leaves
    // metres as it was. The answer goes back through SetAlternateFuelResult.
    bool TakeAlternateFuelRequest(double& metres) { return m_alternates.TakeAlternateFuelRequest(metres); }
    void SetAlternateFuelResult(double kilograms, int hhmm) { m_alternates.SetAlternateFuelResult(kilograms, hhmm); }
    void BuildTemporaryAlternate(int revisedSlot) { m_alternates.BuildTemporaryAlternate(revisedSlot); }
    // Has to run before ActivateTemporaryAlternate. It finds the start of its cut through the id
    // of the temporary airport, and activating resets that id to -1, after which there would be no
    // cut.
    void InsertTemporaryAlternateRoute() { m_alternates.InsertTemporaryAlternateRoute(); }
    void ActivateTemporaryAlternate() { m_alternates.ActivateTemporaryAlternate(); }
    bool IsTemporaryAlternatePending() { return m_alternates.IsTemporaryAlternatePending(); }
    // The temporary plan of a pending NEW DEST or ENABLE ALTN: the slots INSERT keeps, in order; -1 when none.
    int GetDiversionView(int* slots, int size) { return m_alternates.GetDiversionView(slots, size); }
    double GetDiversionDistanceFromAircraft() { return m_alternates.GetDiversionDistanceFromAircraft(); }

    // Equi-time point.
    void SetReferenceWaypoint(const char* ident, int index) { m_etp.SetReferenceWaypoint(ident, index); }
    void UpdateEtp() { m_etp.UpdateEtp(); }
    bool ComputeEpt() { return m_etp.ComputeEpt(); }
    // Both ways of changing the destination remove the equi-time point while they rebuild the
    // route, so one that belongs to the old route does not stay in the plan.
    void RemoveEtp() { m_etp.RemoveEtp(); }
    void FindReferenceSlot(int index) { m_etp.FindReferenceSlot(index); }
    void ComputeReferenceCourse(int index, bool fromEtp) { m_etp.ComputeReferenceCourse(index, fromEtp); }
    void ComputeReferenceDistance(int index, bool fromEtp) { m_etp.ComputeReferenceDistance(index, fromEtp); }
    void ComputeReferenceTime(int index, bool fromEtp) { m_etp.ComputeReferenceTime(index, fromEtp); }
    void ComputeEtpDistance() { m_etp.ComputeEtpDistance(); }
    void ComputeEtpTime() { m_etp.ComputeEtpTime(); }
    void ComputeEtpSpan() { m_etp.ComputeEtpSpan(); }
    EtpRecord& GetEtp() { return m_etp.GetEtp(); }

    // Background tasks: the FIX INFO searches.
    void RunBackgroundTasks() { m_background.RunBackgroundTasks(); }

    // Pseudo waypoints.
    int InsertPesudoWaypint(const char* name, int type, const PseudoWaypointPlacement& placement)
    {
        return m_pseudo.InsertPesudoWaypint(name, type, placement);
    }
    void UpdateTopOfClimb(const PseudoWaypointPlacement& placement) { m_pseudo.UpdateTopOfClimb(placement); }
    void DeleteTopOfClimb() { m_pseudo.DeleteTopOfClimb(); }
    int InsertTopOfDescent(const PseudoWaypointPlacement& placement) { return m_pseudo.InsertTopOfDescent(placement); }
    void DeleteTopOfDescent() { m_pseudo.DeleteTopOfDescent(); }
    // Four doubles in a row: upper, lower, leg and limit. The compiler can't tell them apart, so
    // keep to this order.
    static double SpeedLimitCrossingDistance(double upper, double lower, double leg, double limit)
    {
        return RoutePseudoWaypoints::SpeedLimitCrossingDistance(upper, lower, leg, limit);
    }
    void InsertClbSpdLim() { m_pseudo.InsertClbSpdLim(); }
    void InsertDescentSpdLim() { m_pseudo.InsertDescentSpdLim(); }
    void DeleteClbSpdLim() { m_pseudo.DeleteClbSpdLim(); }
    void DeleteDescentSpdLim() { m_pseudo.DeleteDescentSpdLim(); }
    void CheckSpeedLimitsPassed() { m_pseudo.CheckSpeedLimitsPassed(); }
    int InsertIlsWayPoint(const ComputedPointRecord& record, bool fixedHeight)
    {
        return m_pseudo.InsertIlsWayPoint(record, fixedHeight);
    }
    void UpdateIlsDecelPoint() { m_pseudo.UpdateIlsDecelPoint(); }
    void DeleteIlsDecel() { m_pseudo.DeleteIlsDecel(); }
    int InsertILSDecelWaypint(const ComputedPointRecord& record, int slot)
    {
        return m_pseudo.InsertILSDecelWaypint(record, slot);
    }
    int InsertV2Waypoint(const ProcedureWayPointRecord& record, double distance)
    {
        return m_pseudo.InsertV2Waypoint(record, distance);
    }
    // Takes the place as a record and returns a bool, in contrast to the overload that names the
    // place by text and returns an int.
    bool InsertPdWaypint(int slot, const char* name, const PdPlaceRecord& place, bool temporary)
    {
        return m_pilotPoints.InsertPdWaypint(slot, name, place, temporary);
    }

    // Step altitudes: the S/C and S/D points and the step table's waypoint ids.
    bool InsertGeograqphicStep(int step, bool climb, int slot, double distance, double altitude)
    {
        return m_steps.InsertGeograqphicStep(step, climb, slot, distance, altitude);
    }
    bool HasStepDescent() { return m_steps.HasStepDescent(); }
    void CheckSequencedStep(CWayPoint* wpt) { m_steps.CheckSequencedStep(wpt); }
    void RebuildStepTable() { m_steps.RebuildStepTable(); }
    void SetStepClearHook(StepClearHook hook) { m_steps.SetStepClearHook(hook); }

private:
    // Declared first because the members below are built on it, and members are constructed in
    // declaration order. It receives the manager while the other members do not exist yet, so its
    // constructor must not call back into them.
    RoutePlan m_plan{*this};
    RouteSteering m_steering{m_plan};
    RouteTurns m_turns{m_plan};
    RouteOffsets m_offsets{m_plan};
    // Needs the turns and the offsets, so both have to stay declared above it. Moving this line up
    // would hand it references to objects that are not constructed yet.
    RouteLegs m_legs{m_plan, m_turns, m_offsets};
    // The editor is built on the legs, and most collaborators below are built on the editor, so it
    // has to stand between them.
    RouteEditor m_editor{m_plan, m_legs};
    RouteGeometry m_geometry{m_plan, m_editor, m_legs};
    RoutePilotPoints m_pilotPoints{m_plan, m_editor, m_legs};
    RoutePseudoWaypoints m_pseudo{m_plan, m_editor, m_legs, m_geometry};
    // Uses the pseudo waypoints, which in turn use the geometry, so this chain fixes the order of
    // the three declarations.
    RouteSteps m_steps{m_plan, m_pseudo};
    RouteEquiTimePoint m_etp{m_plan, m_editor, m_pseudo};
    RouteHolds m_holds{m_plan, m_editor, m_geometry};
    RouteAlternates m_alternates{m_plan, m_editor, m_legs, m_etp};
    // Takes the equi-time point, the holds and the steps, so it has to follow all three; the frame
    // update comes later still because it takes the sequencer.
    RouteSequencer m_sequencer{m_plan, m_editor, m_legs, m_etp, m_holds, m_steps};
    // Built on the plan alone. The pointer to the manager comes later, from
    // InitialiseRouteManagement, once the plan has been bound.
    RouteBackgroundTasks m_background{m_plan};
    RouteFrameUpdate m_frame{m_plan, m_editor, m_legs, m_alternates, m_etp, m_sequencer, m_background, m_offsets};
    // Depends on the frame update and is therefore last. Members are destroyed in reverse order,
    // so it also goes first, while everything it refers to still exists.
    RouteStateFile m_stateFile{m_plan, m_editor, m_legs, m_alternates, m_frame};
};
