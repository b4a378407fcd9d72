// One flight plan's waypoints: the slots with their count, the FROM and TO,
// the waypoint pool with its unique ids, the records the plan is bound to,
// the navigation data it is built from, and the questions asked of the slots.
#pragma once

#include <cstdint>

#include "flightplan/RouteRecords.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"
#include "simdata/WaypointRecord.h"

// The state every concern of the route manager shares: 250 waypoint slots
// (249 usable), the waypoint pool with unique ids, the FROM and TO, the
// route-change flag, the messages and the plan's log. Failures are reported
// on the error report the plan is built with (the route manager's own).
class RoutePlan {
public:
    static constexpr int kMaxSlots = 250;
    static constexpr int kMaxWayPoints = 249;
    static constexpr int kFromSlot = 0; // the FROM waypoint's slot, in flight
    static constexpr int kToSlot = 1;   // the TO waypoint's slot, in flight

    explicit RoutePlan(Zelk_ErrorReport& errors);
    RoutePlan(const RoutePlan&) = delete;
    RoutePlan& operator=(const RoutePlan&) = delete;

    // Reset and binding.
    void Reset();
    void SetSecondaryPlan();
    bool IsSecondaryPlan() const { return m_secondaryPlan; }
    bool Bind(const RouteManagerInterfaces& interfaces);
    FmcSharedData* Shared() const { return m_routePage; }
    RoutePerfInterface* Perf() const { return m_routePerf; }
    LogFileClass& Log() { return m_log; }
    Zelk_ErrorReport& Errors() { return m_errors; }

    // Navigation data.
    bool ReadFixDataBase(const char* file);
    bool ReadNavDataBase(const char* folder);
    const char* GetNavDataBaseCycle() const { return m_airacText; }
    void SetDataBaseSwapped() { m_dataBaseSwapped = true; }
    bool TakeDataBaseSwapped();
    WayPointManager& GetWayPointManager() { return m_wptManager; }
    AirportManager& GetAirportManager() { return m_airports; }
    bool GetDataBasePoint(int index, WayPointRecord& out);

    // Slots and count. At and Count are the raw slot and count, unchecked.
    CWayPoint* At(int slot) const { return m_slots[slot]; }
    int Count() const { return m_count; }
    CWayPoint* GetWayPoint(int slot);
    int GetNumberOfWayPoints() const;
    int WayPointCount() const { return GetNumberOfWayPoints(); }
    void IncrementCount();
    void DecrementCount();
    void CheckWaypointIndex();
    void ClearSlots();
    void ReplaceSlot(int slot, CWayPoint* wpt);
    void PutSlot(int slot, CWayPoint* wpt);
    // The slot opened, the waypoint put in it and counted; false, and the
    // slots as they were, when the plan is full.
    bool InsertSlot(int slot, CWayPoint* wpt);
    void DeleteSlot(int slot);
    bool ShiftSlotsUp(int slot);
    void RemoveSlots(int firstKept, int n);
    // The waypoints of slots start .. end - 1 deleted and the slots closed up.
    void CutSlots(int end, int start);
    void ClearSlotsFromCount();
    bool IsLastSlotEmpty() const { return m_slots[kMaxSlots - 1] == nullptr; }
    bool IsPlanFull() const;
    void RefreshToFrom();
    void ClearFrom() { m_fromWpt = nullptr; }
    void ClearTo() { m_toWpt = nullptr; }
    CWayPoint* GetToWaypoint() const { return m_toWpt; }
    CWayPoint* GetFromWaypoint() const { return m_fromWpt; }
    bool HasDiscontinuity() const;
    int GetDestinationWaypointPlace();
    // The slot of the destination ahead: the first airport or runway after the
    // FROM, or the FROM itself when it is one and none lies ahead (after a
    // go-around the FROM is the runway gone around from); -1 when none.
    int GetDestinationAheadSlot();
    // A discontinuity between the FROM and the destination ahead: the predictions end there.
    bool IsDestinationBeyondDiscontinuity();

    // Page slots.
    void SetPageSlot(int slot, int side);
    int GetPageSlot(int side) const { return side == 0 || side == 1 ? m_pageSlots[side] : -1; }
    uint16_t GetPageWaypointId(int side);

    // Waypoint pool.
    CWayPoint* CreateNewWayPoint(waypoint record);
    void ClassifyInsertSlot(int slot);
    CWayPoint* CreateWayPointAt(const waypoint& record, int slot);
    void DeleteWayPoint(CWayPoint* wpt);
    void DeleteAllWayPoints();
    void DeleteLastWayPoint();
    int GetNextUniqueId() const { return m_uniqueIdCounter; }
    // A new waypoint holds the sequencing off for 100 calls of the frame update.
    int GetSequencingInhibit() const { return m_sequencingInhibit; }
    void CountDownSequencingInhibit() { --m_sequencingInhibit; }

    // The aircraft as the plan sees it.
    LonLatPosition PresentPositionOf() const;
    int PhaseOfFlight() const;
    int UtcTime() const;
    void InitialisePresentPosition();
    CWayPoint* GetPresentPositionWaypoint() { return &m_presentPosition; }
    // The id the TO waypoint had when the last waypoint was sequenced.
    int GetToIdAtSequencing() const { return m_toIdAtSequencing; }
    void SetToIdAtSequencing(int id) { m_toIdAtSequencing = id; }

    // The last position a computation on the legs found (along a leg, across
    // an offset, a crossing or a pilot point).
    const LonLatPosition& ComputedPosition() const { return m_computedPosition; }
    void SetComputedPosition(const LonLatPosition& position) { m_computedPosition = position; }
    bool CheckSlotForPosition(int slot);

    // Messages, debug texts and the lateral offset.
    void SetHelpMessage(const char* text);
    void SetRouteMessage(const char* text);
    bool TakeRouteMessage(char* buffer, int size);
    void InheritPreviousSlot(int slot);
    void DumpWayPoints();
    const char* GetFromNameText();
    const char* GetToNameText();
    const char* GetFromTypeText();
    const char* GetToTypeText();
    const char* GetWayPointNameText(int slot);
    const char* GetWayPointTypeText(int slot);
    void MarkOffsetPending(CWayPoint* w);
    void UpdateSlotRanges();

    // Queries.
    CWayPoint* AcquireWayPoint(int id);
    void AcquireWayPoint(CWayPoint& out, int id);
    bool AcquireWayPoint(waypoint& out, int id);
    int GetWayPointSlot(int id);
    double GetWayPointValueById(int id);
    int GetWindSpeedById(int id);
    int GetWindDirectionById(int id);
    bool IsOriginId(int id);
    bool GetWayPointData(int slot, waypoint& out);
    int GetUniqueIdAtSlot(int slot);
    void GetToWaypointData(waypoint& out);
    void GetFromWaypointData(waypoint& out);
    int GetTopOfClimbSlot();
    int GetTopOfDescentSlot();
    int GetDestinationSlot();
    int GetLastEndSlot();
    int GetEndOfRouteSlot();
    int GetFirstStarSlot();
    CWayPoint* GetDestinationWaypoint();
    CWayPoint* GetIlsInterceptWaypoint();
    CWayPoint* GetFirstWayPointOfType(int type);
    int GetIdOfType(int type);
    bool GetTodWayPoint(waypoint& out);
    int CountStandardWaypoints();
    int GetFirstStandardSlot() const { return m_firstStandardSlot; }
    int GetIdOfDataBaseIndex(int index);
    void ScanTemporaryWaypoints();
    bool HasTemporaryWaypoints() const { return m_temporaryPlan; }
    bool IsToWaypointTod();
    int FindWaypointByName(const char* name);
    int GetWaypointIdByName(const char* name);
    bool FindCruiseWaypointByName(const char* name);
    int FindWayPointOfType(int type);
    int FindLastWayPointOfType(int type);
    const char* GetCmsStartName();
    const char* GetCmsEndName();
    void ClearCms();
    void SetAirportRecord(bool destination, const char* ident, double latitude, double longitude, double elevation);
    const RouteAirportRecord& GetAirportRecord(bool destination) const
    {
        return destination ? m_destAirport : m_originAirport;
    }
    void MoveEndOfRouteToDestination();

    // Small edits by unique id for the procedure readers.
    void SetTypeById(int id, int type);
    void ClearCurvePointBById(int id);
    const char* GetMissedApproachAirwayText() const;

    // Route-change flag: taken only in a housekeeping frame of the update.
    void SetRouteChange(const char* name, bool value);
    void SetRouteChangeIn(const char* name, int calls);
    void CountDownRouteChange();
    bool TakeRouteChange(bool housekeepingFrame);
    bool IsRouteChangeSet() const { return m_routeChange; }
    void WriteDebugText(const char* text);

private:
    // The first and last of the slots holding a waypoint of one kind, -1 for none.
    struct SlotSpan {
        int First = -1;
        int Last = -1;
    };
    // The kinds the slot ranges and the classing of an insertion look for.
    enum SlotKind {
        kKindSid,
        kKindStar,
        kKindApproach,
        kKindMissedApproach,
        kKindAlternate,
        kKindArrivalSide,
        kKindDestination,
        kSlotKinds
    };

    bool IsTemporaryPlanType(int type) const;
    void UpDateToFrom();
    // The kinds' spans as the slots stand. One scan of the plan serves until
    // a slot changes or a waypoint in one changes type, and an insertion
    // moves them on with it: a plan built point by point is not scanned
    // once a point.
    const SlotSpan* CurrentSpans();
    void AddToSpans(int slot, int type);
    void SlotsChanged() { ++m_slotChanges; }

    Zelk_ErrorReport& m_errors;
    LonLatPosition m_computedPosition{};
    char m_airacText[50]{};
    char m_debugBuffer[25]{};
    CWayPoint m_presentPosition;
    bool m_secondaryPlan = false;
    FmcSharedData* m_routePage = nullptr;
    RoutePerfInterface* m_routePerf = nullptr;
    RouteAirportRecord m_originAirport{};
    RouteAirportRecord m_destAirport{};
    int m_sequencingInhibit = 0;
    int m_insertionSlot = 0;
    bool m_insertInMissedApproach = false;
    bool m_insertInAlternate = false;
    bool m_insertInMain = true;
    bool m_routeChange = false;
    uint16_t m_uniqueIdCounter = 1;
    int m_routeChangeCountdown = 0;
    AirportManager m_airports;
    WayPointManager m_wptManager;
    int m_count = 0;
    CWayPoint* m_toWpt = nullptr;
    int m_toSlot = 0;
    CWayPoint* m_fromWpt = nullptr;
    int m_fromSlot = 0;
    CWayPoint* m_slots[kMaxSlots]{};
    Zelk_Remember m_slotWatchers[kMaxSlots];
    int16_t m_pageSlots[2] = {0, 0};
    int m_lastMissingId = -1;
    int m_firstStandardSlot = -1;
    char m_cmsEndName[10]{};
    LogFileClass m_log;
    bool m_dumpEnabled = true;
    bool m_temporaryPlan = false;
    char m_routeMessage[23]{};
    bool m_routeMessageNew = false;
    bool m_dataBaseSwapped = false;
    int m_toIdAtSequencing = -1;
    // Changes of the slots and of their waypoints' types, and the count the
    // kept spans were taken at.
    uint64_t m_slotChanges = 0;
    uint64_t m_spansTakenAt = 0;
    bool m_spansKept = false;
    SlotSpan m_spans[kSlotKinds];
};
