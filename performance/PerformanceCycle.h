// The performance manager's update cycle: nine slots of checks, one a call,
// and the decision to redo the predictions, phase by phase.
#pragma once

#include "foundation/Remember.h"

class ClimbPredictions;
class CruisePredictions;
class DescentMonitor;
class DescentPredictions;
class FuelPredictions;
class LogFileClass;
class PerformanceContext;
class PerformanceSpeeds;
class PerformanceWeights;
class PredictionWinds;
class RtaControl;
class StepAltitudes;
class ThrustAltitudes;

// What the frame hands to every update.
struct PerformanceUpdateRecord {
    int PhaseOfFlight;
    double GroundSpeed;      // m/s
    double StandardAltitude; // m
    double Altitude;         // m
};

// Why the predictions are redone; one update logs one value only.
enum RedoReason {
    kRedoNone = 0,
    kRedoRoute = 1,
    kRedoCruiseAltitude = 2,
    kRedoCostIndex = 4,
    kRedoWeight = 8,
    kRedoWind = 16,
    kRedoSpeedLimit = 32,
    kRedoStep = 64,
    kRedoHold = 128,
};

class PerformanceCycle {
public:
    static constexpr int kSlots = 9;

    PerformanceCycle(PerformanceContext& context, PerformanceWeights& weights, ThrustAltitudes& thrustAltitudes,
                     PredictionWinds& winds, PerformanceSpeeds& speeds, FuelPredictions& fuel, ClimbPredictions& climb,
                     DescentPredictions& descent, CruisePredictions& cruise, DescentMonitor& descentMonitor,
                     StepAltitudes& steps, RtaControl& rtaControl);

    // The cycle started again on a newly bound plan.
    void Start();
    void PerformanceUpdate(const PerformanceUpdateRecord& record);
    bool DoPerformanceCalculations(int slot);
    void ResetPredictions();
    void GetMissingDataMask(int& mask) const;
    void SetSlotDisabled(int slot, bool disabled);
    // A plan restored from a lesson, with the aircraft where the lesson put
    // it: its predictions are made again at once, and until the cycle places
    // the pseudo waypoints itself (or the next waypoint is sequenced) each new
    // calculation places them at once, and the aircraft near its TO waypoint
    // (a lesson saved there waits, frozen) holds none back.
    void PlanRestored();

    // State, for the tests and the trainer services.
    int GetSlot() const { return m_slot; }
    long GetUpdateCount() const { return m_updates; }
    int GetLastRedoReason() const { return m_lastRedoReason; }
    long GetCalculationCount() const { return m_calculations; }
    bool IsRecomputePending() const { return m_recomputePending; }
    bool IsDataComplete() const { return m_dataComplete; }

private:
    bool DataGate() const;
    bool RouteUpdateDone() const;
    void LogRedoReason(int reason);
    void SetPhaseText(int phase);
    void UpdatePseudoWaypoints();

    // Phase steps.
    void PerformPreFlightPhase(int lastPhase);
    void PerformTakeoffPhase(int lastPhase);
    void PerformClimbPhase(int lastPhase);
    void PerformCruisePhase(int lastPhase);
    void PerformDescentPhase(int lastPhase);
    void PerformApproachPhase(int lastPhase);
    void PerformGoArroundPhase(int lastPhase);

    PerformanceContext& m_context;
    PerformanceWeights& m_weights;
    ThrustAltitudes& m_thrustAltitudes;
    PredictionWinds& m_winds;
    PerformanceSpeeds& m_speeds;
    FuelPredictions& m_fuel;
    ClimbPredictions& m_climb;
    DescentPredictions& m_descent;
    CruisePredictions& m_cruise;
    DescentMonitor& m_descentMonitor;
    StepAltitudes& m_steps;
    RtaControl& m_rtaControl;
    LogFileClass& m_log;
    bool m_slotDisabled[kSlots]{};
    Zelk_Remember m_windLatch;
    int m_slot = 0;
    int m_waypointCycle = 0;
    bool m_dataComplete = false;
    PerformanceUpdateRecord m_record{};
    bool m_recomputePending = false;
    int m_lastPhase = 8;
    int m_keptTodId = -1; // the T/D that is the TO waypoint in the cruise, by its unique id
    int m_callsSinceCalculation = 0;
    bool m_pseudoUpdateNow = false;
    bool m_pseudoUpdateArmed = false;
    int m_latchedHoldCounter = 0;
    int m_housekeeping = 0;
    int m_latchedCostIndex = 0;
    bool m_latchedManagedProfile = false;
    char m_phaseText[100]{};
    int m_lastRedoReason = kRedoNone;
    long m_calculations = 0;
    long m_updates = 0;
    // The rebuild after a restore under way.
    bool m_restoring = false;
};
