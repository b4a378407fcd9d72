// What every concern of a flight plan's performance manager shares: the plan
// it is bound to, the aircraft family's constants and tables, the cruise
// altitude the update latched, the log, the messages, and the questions the
// predictions ask of the plan's waypoints.
#pragma once

#include "foundation/LogFile.h"
#include "performance_tables/PerformanceTables.h"

class CRouteManager;
class CWayPoint;
struct RoutePerfInterface;
struct FmcSharedData;

// What a manager is bound to: its plan's route manager and records.
struct PerformanceBinding {
    CRouteManager* RouteManager;
    RoutePerfInterface* RoutePerf;
    FmcSharedData* Shared;
};

// The fuel flow of each phase the fuel model tells apart, percent, and its scale.
struct FuelFlowCoefficients {
    double TakeOff;
    double Runway;
    double ClimbLevel;
    double DescentLevel;
    double Climb;
    double Cruise;
    double Descent;
    double Approach;
    double Other;
    double Scale;
};

// A symbol of the navigation display placed by the predictions.
struct PredictionSymbol {
    float Position[2]; // the second stored coordinate first
    int Kind;          // 0 level-off, 1 start of descent
};

class PerformanceContext {
public:
    // The plan slots the climb and descent tables keep a line for.
    static constexpr int kPredictionSlots = 250;

    PerformanceContext() = default;
    PerformanceContext(const PerformanceContext&) = delete;
    PerformanceContext& operator=(const PerformanceContext&) = delete;

    // Binding.
    void Bind(const PerformanceBinding& binding);
    bool IsBound() const { return m_route && m_routePerf && m_shared; }
    CRouteManager* Route() const { return m_route; }
    RoutePerfInterface* RoutePerf() const { return m_routePerf; }
    FmcSharedData* Shared() const { return m_shared; }
    LogFileClass& Log() { return m_log; }
    int Phase() const;
    // New predictions asked for, whatever else changed.
    void RequestUpdate() { m_updateRequested = true; }
    bool IsUpdateRequested() const { return m_updateRequested; }
    void ClearUpdateRequest() { m_updateRequested = false; }

    // The aircraft family.
    void SetWideBodyConstants();
    void SetA320Constants();
    bool IsA320() const { return m_a320; }
    double GetMmo() const { return m_mmo; }
    double GetVmo() const { return m_vmo; }
    double GetVmoInUse() const { return m_vmoInUse; }
    double GetMmoInUse() const { return m_mmoInUse; }
    const FuelFlowCoefficients& GetFuelFlowCoefficients() const { return m_flow; }
    CA320PerformanceTables& GetA320Tables() { return m_a320Tables; }
    CA330PerformanceTables& GetWideBodyTables() { return m_wideBodyTables; }

    // What the update keeps for the predictions: the cruise altitude it
    // latched and the predicted waypoint whose constraint it checks next.
    double GetLatchedCruiseAltitude() const { return m_latchedCruiseAltitude; }
    void SetLatchedCruiseAltitude(double altitude) { m_latchedCruiseAltitude = altitude; }
    int GetPredictionWaypoint() const { return m_predictionWaypoint; }
    void SetPredictionWaypoint(int slot) { m_predictionWaypoint = slot; }

    // Messages.
    void SetPerfMessage(const char* text) { SetPerfMessage(text, 0); }
    void SetPerfMessage(const char* text, int code);
    bool GetPerfMessage(char* buffer, int size, int& code);
    void SetHelpMessage(const char* text);

    // The waypoints the predictions cover and their constraints.
    int GetPredictedWaypointCount();
    double GetNextConstraintAltitude(int firstSlot, int endSlot);
    void SetPredictedAltitude(CWayPoint* wpt, double altitude);
    static bool IsSpeedConstraint(const CWayPoint* wpt);
    static bool HasAltitudeConstraint(const CWayPoint* wpt);
    static bool IsLowerLimitConstraint(const CWayPoint* wpt);
    static bool IsUpperLimitConstraint(const CWayPoint* wpt);
    // The altitude of a waypoint's constraint (m). The destination carries
    // its elevation as its target with no window of its own.
    static double ConstraintAltitude(const CWayPoint* wpt);
    static bool IsAtConstraint(const CWayPoint* wpt);
    static bool IsAboveConstraint(const CWayPoint* wpt);
    static bool IsAtOrAboveConstraint(const CWayPoint* wpt);
    // The destination's approach: its (DECEL), its approach fix, its runway.
    static bool IsApproachPoint(const CWayPoint* wpt);
    // The climb phase with the approach already the TO waypoint (the
    // aircraft placed on it by a reset): no climb is left before it, and the
    // approach is flown down from where the aircraft is.
    bool IsOnTheApproachInTheClimb() const;

private:
    bool IsPredictionEnd(int type) const;

    CRouteManager* m_route = nullptr;
    RoutePerfInterface* m_routePerf = nullptr;
    FmcSharedData* m_shared = nullptr;
    bool m_updateRequested = false;
    bool m_a320 = false;
    double m_mmo = 0.0;
    double m_vmo = 0.0;               // m/s
    double m_fixedSpeed = 0.0;        // m/s
    double m_crossoverAltitude = 0.0; // m
    double m_vmoInUse = 0.0;          // m/s
    double m_mmoInUse = 0.0;
    FuelFlowCoefficients m_flow{};
    CA330PerformanceTables m_wideBodyTables;
    CA320PerformanceTables m_a320Tables;
    double m_latchedCruiseAltitude = 0.0;
    int m_predictionWaypoint = 0;
    LogFileClass m_log;
    char m_perfMessage[23]{};
    int m_perfMessageCode = 0;
    bool m_perfMessagePending = false;
};
