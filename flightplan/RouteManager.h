#pragma once

#include <cstdint>

#include "flightmodel/Atmosphere.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "flightplan/WaypointRecord.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"

struct FmcSharedData;
struct RoutePerfInterface;
class CPerformanceManager;

// The two records a route manager is bound to.
struct RouteManagerInterfaces {
    FmcSharedData* RoutePage;
    RoutePerfInterface* RoutePerf;
};

// Procedure, origin and destination points handed to the route manager.
struct ProcedureWayPointRecord {
    int32_t Slot;
    char Name[11];
    int32_t DataBaseIndex;
    double Latitude;
    double Longitude;
    double Altitude; // m; above 0 means given
    double Course;   // degrees
    double Speed;    // CAS m/s; above 10 means given
    int32_t ConstraintKind;
};

// Points that are not in the navigation database.
struct ComputedPointRecord {
    char Airway[10];
    char Name[10];
    double Latitude;
    double Longitude;
    double Speed;
    double Altitude;
};

// A city-pair airport as the editing operations set it up.
struct RouteAirportRecord {
    double Longitude;
    double Latitude;
    double Elevation; // m
    char Ident[5];
};

// The stored ILS intercept and destination runway, put back after a go-around.
class CStoredApproach {
public:
    CStoredApproach();
    void Reset();
    void Store(const CWayPoint* wpt, int type);
    void Restore(CWayPoint* wpt, int type);
    bool IsStored() const { return Stored; }
    bool IsRestored() const { return Restored; }
    void SetIds(int a, int b, int c);

private:
    CWayPoint A;
    CWayPoint B;
    bool Stored = false;
    bool Restored = false;
    int Count = 0;
    int Ids[3] = {-1, -1, -1};
};

// One flight plan: 250 waypoint slots (249 usable), the waypoint pool with
// unique ids, the per-frame update, the queries and the editing operations.
class CRouteManager : public Zelk_ErrorReport {
public:
    static constexpr int kMaxSlots = 250;
    static constexpr int kMaxWayPoints = 249;

    CRouteManager();
    ~CRouteManager() override;
    CRouteManager(const CRouteManager&) = delete;
    CRouteManager& operator=(const CRouteManager&) = delete;

    // Construction, binding, reset.
    void ResetState();
    void SetSecondaryPlan();
    bool IsSecondaryPlan() const { return SecondaryPlan; }
    bool InitialiseRouteManagement(const RouteManagerInterfaces& interfaces);
    void SetPerformanceManagerPtr(CPerformanceManager* manager);
    bool ReadFixDataBase(const char* file);
    bool ReadNavDataBase(const char* folder);
    const char* GetNavDataBaseCycle() const { return AiracText; }
    void SetDataBaseSwapped() { DataBaseSwapped = true; }
    bool TakeDataBaseSwapped();
    WayPointManager& GetWayPointManager() { return WptManager; }
    AirportManager& GetAirportManager() { return Airports; }

    // Slots and count.
    CWayPoint* GetWayPoint(int slot);
    int GetNumberOfWayPoints() const;
    void IncrementCount();
    void DecrementCount();
    void CheckWaypointIndex();
    void ClearSlots();
    void ReplaceSlot(int slot, CWayPoint* wpt);
    void PutSlot(int slot, CWayPoint* wpt);
    void DeleteSlot(int slot);
    bool ShiftSlotsUp(int slot);
    void RemoveSlots(int firstKept, int n);
    void ClearSlotsFromCount();
    bool IsLastSlotEmpty() const { return Slots[kMaxSlots - 1] == nullptr; }
    bool IsPlanFull() const;
    void RefreshToFrom();
    void ClearFrom() { FromWpt = nullptr; }
    void ClearTo() { ToWpt = nullptr; }
    bool HasDiscontinuity() const;
    int GetDestinationWaypointPlace();

    // Page slots.
    void SetPageSlot(int slot, int side);
    uint16_t GetPageWaypointId(int side);

    // Waypoint pool.
    CWayPoint* CreateNewWayPoint(waypoint record);
    void ClassifyInsertSlot(int slot);
    CWayPoint* CreateWayPointAt(const waypoint& record, int slot);
    void DeleteWayPoint(CWayPoint* wpt);
    void DeleteAllWayPoints();
    void DeleteLastWayPoint();
    int GetNextUniqueId() const { return UniqueIdCounter; }

    // Constraint edits by slot.
    void ClearConstraint(int slot);
    void ClearAltConstraint(int slot);
    void ClearSpdConstraint(int slot);
    void SetTgtAltConstraint(int slot, double altitude, bool above, bool below);
    void UpdateTgtSpd(int slot, double speed);

    // Navigation values for the lateral steering.
    bool HasActiveLeg() const;
    double GetActiveLegCourse();
    double GetAngleToTo(double angle);
    bool GetToPosition(double& latitude, double& longitude);
    double GetDistanceFromAircraft(const LonLatPosition& position) const;
    double GetCourseFromAircraft(const LonLatPosition& position) const;
    LonLatPosition GetSteeringPosition() const { return SteeringPosition; }

    // Messages and shared values.
    void SetHelpMessage(const char* text);
    void SetRouteMessage(const char* text);
    bool TakeRouteMessage(char* buffer, int size);
    void RefreshTrackValues();
    void InheritPreviousSlot(int slot);
    void DumpWayPoints();
    const char* GetFromNameText();
    const char* GetToNameText();
    const char* GetFromTypeText();
    const char* GetToTypeText();
    const char* GetWayPointNameText(int slot);
    const char* GetWayPointTypeText(int slot);

    // Per-frame update.
    bool PerFrameUpdate();
    void UpdateAllWayPoints();
    void UpdateRoute(int slot);
    bool IsHousekeepingFrame() const { return Housekeeping; }
    int GetUpdateCycleCount() const { return UpdateCycleCount; }
    double GetDistanceToTo() const { return DistanceToTo; }
    double GetRouteDistance();
    void InitialisePresentPosition();
    CWayPoint* GetPresentPositionWaypoint() { return &PresentPosition; }
    void ResetAirportWatchers();
    int GetTakeOffClockTime();
    void UpdateSlotRanges();
    int GetSequencingInhibit() const { return SequencingInhibit; }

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
    CWayPoint* GetToWaypoint() { return ToWpt; }
    CWayPoint* GetFromWaypoint() { return FromWpt; }
    void GetToWaypointData(waypoint& out);
    void GetFromWaypointData(waypoint& out);
    bool GetDataBasePoint(int index, WayPointRecord& out);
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
    int GetFirstStandardSlot() const { return FirstStandardSlot; }
    int GetIdOfDataBaseIndex(int index);
    void ScanTemporaryWaypoints();
    bool HasTemporaryWaypoints() const { return TemporaryPlan; }
    bool IsToWaypointTod();
    int FindWaypointByName(const char* name);
    int GetWaypointIdByName(const char* name);
    bool FindCruiseWaypointByName(const char* name);
    const char* GetCmsStartName();
    const char* GetCmsEndName();
    void ClearCms();
    double GetDistanceToSlot(int slot);
    double GetDistanceToTod();
    double GetDistanceBetweenCurves(CWayPoint* a, CWayPoint* b);
    void SetAirportRecord(bool destination, const char* ident, double latitude, double longitude, double elevation);
    const RouteAirportRecord& GetAirportRecord(bool destination) const
    {
        return destination ? DestAirport : OriginAirport;
    }
    void MoveEndOfRouteToDestination();

    // Route-change flag.
    void SetRouteChange(const char* name, bool value);
    void SetRouteChangeIn(const char* name, int calls);
    void CountDownRouteChange();
    bool TakeRouteChange();
    bool IsRouteChangeSet() const { return RouteChange; }
    void WriteDebugText(const char* text);

    // Editing.
    int InsertDiscontinuity(int slot, bool returnId);
    int InsertDiscontinuityAt(int slot) { return InsertDiscontinuity(slot, false); }
    int InsertEndOfRoute(int slot);
    int InsertWayPoint(int slot, int databaseIndex);
    int InsertWayPoint(const waypoint& record, int slot);
    int InsertThisWayPoint(const waypoint& record, int slot);
    int InsertWayPointOfType(int slot, int databaseIndex, int type);
    int InsertProcedureWayPoint(const ProcedureWayPointRecord& record);
    int InsertStarWayPoint(const ProcedureWayPointRecord& record);
    int InsertDataBaseWayPoint(int slot, const ComputedPointRecord& record);
    int InsertComputedWayPoint(int slot, const ComputedPointRecord& record);
    int InsertRestoredWayPoint(int slot, const char* line);
    int CopyWayPoint(const CWayPoint* source, int slot);
    int InsertFromWayPoint();
    void CloseTemporarySid();
    void DeleteWayPoint(int slot);
    void DeleteThisWayPoint(int uniqueId);
    void CutBetween(int end, int start);
    void DeleteWayPointsOfType(int type);
    void DeleteWayPointsOfTypeAt(int type) { DeleteWayPointsOfType(type); }
    void DeleteAllOfType(int type);
    void ClearFlightPlan();
    void InsertTemporaryWaypoints(int fromType, int toType);
    void InsertTemporaryFlightPlan();
    void EraseTemporaryFlightPlan();
    void InsertTemporarySid();
    void InsertTemporaryStar();
    void DeleteTemporarySid();
    void DeleteTemporaryStar();
    void AddOriginWayPoint(const char* ident);
    void AddDestinationWayPoint(const char* ident, int slot);
    void AddDestinationWayPoint(const char* ident) { AddDestinationWayPoint(ident, 1); }
    void UpdateStartWayPoint(waypoint runway);
    int UpdateEndWayPoint(waypoint runway);
    void SetStartWayPoint(waypoint record);
    void SetEndWayPoint(waypoint record);
    void SetStartWayPointData(const waypoint& record) { StartWpt.SetWayPointData(record); }
    void SetEndWayPointData(const waypoint& record) { EndWpt.SetWayPointData(record); }
    void GetStartWayPointData(waypoint& out) const;
    void GetEndWayPointData(waypoint& out) const;
    const char* GetOriginIdent();
    const char* GetDestinationIdent();
    bool IsOriginEntered() const { return OriginEntered; }
    void SetOriginEntered() { OriginEntered = true; }
    void ClearOriginEntered() { OriginEntered = false; }
    int GetWayPointDataBaseIndex(int slot);
    int WayPointCount() const { return GetNumberOfWayPoints(); }
    void SetCruiseAltitudes(double altitude);
    void SetWayPointOverfly(int uniqueId);
    void PassEtaToDestination(int eta) { EndWpt.SetEta(eta); }

private:
    void UpDateToFrom();
    bool IsTemporaryPlanType(int type) const;
    int StoreNewWayPoint(CWayPoint* wpt, int slot);
    bool RefuseWhenFull(const char* operation);
    void LogWayPointIndex();
    void ComputeLeg(double& accumulator, const waypoint& current, const waypoint& start, bool slotIs1,
                    double& legDistance, double& legCourse);
    void CheckMissingTargets(int slot, CWayPoint* cur);
    void UpdateStoredApproach();
    LonLatPosition PresentPositionOf() const;
    int PhaseOfFlight() const;
    int UtcTime() const;
    void ApplyProcedureTargets(CWayPoint* wpt, const ProcedureWayPointRecord& record, bool altitudeAtWpt);
    waypoint DataBaseRecord(int databaseIndex, bool& found);

    LonLatPosition ComputedPosition{};
    char AiracText[50]{};
    char NameBuffer[250]{};
    char DebugBuffer[25]{};
    int SpeedLimitIds[2] = {-1, -1};
    CWayPoint PresentPosition;
    CPerformanceManager* PerformanceManager = nullptr;
    bool SecondaryPlan = false;
    LonLatPosition SteeringPosition{0.0, 99.0, 0.0};
    FmcSharedData* RoutePage = nullptr;
    RoutePerfInterface* RoutePerf = nullptr;
    waypoint CurrentLeg{};
    waypoint PreviousLeg{};
    waypoint LastValidLeg{};
    int SlotCursor = -8;
    bool Housekeeping = false;
    double DistanceToTo = 100000.0;
    double LegAccumulator = 0.0;
    double RouteDistance = 0.0;
    double RouteDistanceKm = 0.0;
    double RouteDistanceNm = 0.0;
    int CycleStartTime = 0;
    double RouteDistanceAtCycleEnd = 0.0;
    double LatchedRouteDistance = 0.0;
    RouteAirportRecord OriginAirport{};
    RouteAirportRecord DestAirport{};
    int SequencingInhibit = 0;
    int InsertionSlot = 0;
    bool InsertInMissedApproach = false;
    bool InsertInAlternate = false;
    bool InsertInMain = true;
    CAtmosphere Atmosphere;
    bool RouteChange = false;
    int UpdateCycleCount = 0;
    uint16_t UniqueIdCounter = 1;
    int SequenceDelay = -10;
    int RouteChangeCountdown = 0;
    Zelk_Remember OriginWatcher;
    Zelk_Remember DestinationWatcher;
    CStoredApproach StoredApproach;
    AirportManager Airports;
    WayPointManager WptManager;
    int Count = 0;
    CWayPoint StartWpt;
    CWayPoint EndWpt;
    CWayPoint* ToWpt = nullptr;
    int ToSlot = 0;
    CWayPoint* FromWpt = nullptr;
    int FromSlot = 0;
    CWayPoint* Slots[kMaxSlots]{};
    Zelk_Remember SlotWatchers[kMaxSlots];
    int16_t PageSlots[2] = {0, 0};
    int LastMissingId = -1;
    int FirstStandardSlot = -1;
    char CmsEndName[10]{};
    LogFileClass Log;
    bool DumpEnabled = true;
    bool TemporaryPlan = false;
    double BearingToTo = 0.0;
    bool TakeOffClockLatch = false;
    char RouteMessage[23]{};
    bool RouteMessageNew = false;
    bool DataBaseSwapped = false;
    bool OriginEntered = false;
    double DestinationElevation = 0.0;
};
