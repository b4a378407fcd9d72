// The performance manager of one flight plan: its update cycle, weights, fuel plan, speeds and winds.
#pragma once

#include "environment/Atmosphere.h"
#include "flightcontrols_shared/AlphaSpeeds.h"
#include "flightcontrols_shared/GenericFccAlphaSpeeds.h"
#include "flightcontrols_shared/GreenDot.h"
#include "fmgc_records/RtaRecord.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "performance/PerformanceContext.h"
#include "performance/PerformanceRates.h"
#include "performance/PerformanceTables.h"
#include "performance/PerformanceWeights.h"
#include "performance/PredictionWinds.h"
#include "performance/ThrustAltitudes.h"

class CRouteManager;
class CWayPoint;
struct RoutePerfInterface;
struct FmcSharedData;

// What the frame hands to every update.
struct PerformanceUpdateRecord {
    int PhaseOfFlight;
    double GroundSpeed;      // m/s
    double StandardAltitude; // m
    double Altitude;         // m
};

// A symbol of the navigation display placed by the predictions.
struct PredictionSymbol {
    float Position[2]; // the second stored coordinate first
    int Kind;          // 0 level-off, 1 start of descent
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

// Fuel planning states of the shared record.
enum FuelPlanningState {
    kPlanningIdle = 0,
    kPlanningStart = 1,
    kPlanning = 2,
    kPlanningDone = 3,
    kPlanningFailed = 4,
};

// Everything vertical and fuel-related of one flight plan. Results go into the
// plan's waypoints and its shared record, where the pages read them; the
// manager keeps its own copies of the weights. The climb, descent and cruise
// passes place the T/C and the T/D; steps, the descent monitor and the RTA
// control work on the predictions those passes leave in the waypoints.
class CPerformanceManager : public Zelk_ErrorReport {
public:
    static constexpr int kSlots = 9;

    CPerformanceManager();
    ~CPerformanceManager() override;
    CPerformanceManager(const CPerformanceManager&) = delete;
    CPerformanceManager& operator=(const CPerformanceManager&) = delete;

    // Binding and the aircraft family.
    bool Initialise(const PerformanceBinding& binding);
    void SetWideBodyConstants() { m_context.SetWideBodyConstants(); }
    void SetA320Constants() { m_context.SetA320Constants(); }
    bool IsA320() const { return m_context.IsA320(); }

    // The update cycle.
    void PerformanceUpdate(const PerformanceUpdateRecord& record);
    void RequestUpdate() { m_updateRequested = true; }
    bool DoPerformanceCalculations(int slot);
    void ResetPredictions();
    void GetMissingDataMask(int& mask) const;
    void SetSlotDisabled(int slot, bool disabled);

    // Messages.
    void SetPerfMessage(const char* text) { m_context.SetPerfMessage(text); }
    void SetPerfMessage(const char* text, int code) { m_context.SetPerfMessage(text, code); }
    bool GetPerfMessage(char* buffer, int size, int& code) { return m_context.GetPerfMessage(buffer, size, code); }
    void SetHelpMessage(const char* text) { m_context.SetHelpMessage(text); }

    // Weights; the pages exchange tonnes.
    void SetZfw(double tonnes) { m_weights.SetZfw(tonnes); }
    void SetZfwCg(double cg) { m_weights.SetZfwCg(cg); }
    void SetGrossWeight(double tonnes) { m_weights.SetGrossWeight(tonnes); }
    void SetCg(double cg) { m_weights.SetCg(cg); }
    // Where the fuel in the tanks lies, percent of the mean aerodynamic chord.
    static constexpr double kFuelCentreOfGravity = PerformanceWeights::kFuelCentreOfGravity;
    // The GW CG of the weights: the ZFW at its ZFWCG and the fuel on board;
    // the computer's measured figure until a ZFWCG is entered.
    double WeightsCentreOfGravity() const { return m_weights.WeightsCentreOfGravity(); }
    void ApplyCgOffset() { m_weights.ApplyCgOffset(); }
    void FlagWeightChange() { m_weights.FlagWeightChange(); }
    void ComputeWeights() { m_weights.ComputeWeights(); }
    void RefreshWeights() { m_weights.RefreshWeights(); }
    void TakeFuelOnBoard() { m_weights.TakeFuelOnBoard(); }
    void BurnGrossWeight(double elapsed, double speedFactor) { m_weights.BurnGrossWeight(elapsed, speedFactor); }
    void ResetWeights() { m_weights.ResetWeights(); }
    double GetGrossWeight() const { return m_weights.GetGrossWeight(); }
    double GetCg() const { return m_weights.GetCg(); }
    double GetTakeOffWeight() const { return m_weights.GetTakeOffWeight(); }
    double GetLandingWeight() const { return m_weights.GetLandingWeight(); }
    double GetZfw() const { return m_weights.GetZfw(); }
    double GetCgOffset() const { return m_weights.GetCgOffset(); }
    double EstimateFuelOnBoard() { return m_weights.EstimateFuelOnBoard(); }

    // Fuel.
    void SetBlockFuel(double tonnes);
    void SetFuelOnBoard(double tonnes);
    double GetFuelOnBoard() const;
    // Fuel predicted on board at the destination, kg: the EFOB that FUEL PRED shows.
    double GetEfobAtDestination() const;
    void SetTaxiFuel(double tonnes);
    void SetRouteReserve(double value, bool isPercentage);
    void ApplyRouteReserve();
    void SetFinalReserve(double value, bool isTime);
    void SetAlternateFuel(double tonnes);
    void ClearAlternateFuel();
    void ComputeAlternateFuel(double distance);
    void PlanFuel();
    void CheckFuelPredictions();
    void UpdateFuelPredictions();
    void ComputeLegFuels();
    void ComputeLegFuelsAlongPredictions();
    void WalkFuelPredictions(bool legFuels);
    bool ComputeLegFuel(int slot, bool updateOnly);
    void UpdateFuelPlan();
    void ComputeTripFuel();
    void ComputePlannedBlock();
    void ComputeExtraFuel();
    void BurnFuel(double elapsed, double speedFactor);
    void UpdateTimeToExit();
    void ClearFuelValues();
    int FuelToTime(double fuel, bool isReserve) const;
    double GetFuelFlow(const FuelFlowRecord& record) { return m_rates.GetFuelFlow(record); }
    double GetWaypointFuelFlow(const CWayPoint& wpt);
    int LegPhase(const CWayPoint& from, const CWayPoint& to) const;
    double LegSpeed(const CWayPoint& wpt) const;
    double DescentLegFlow(const FuelFlowRecord& leg, double height, double distance);
    double SpeedGivenUpHeight(double fromTas, double fromAltitude, double toTas, double toAltitude) const
    {
        return m_rates.SpeedGivenUpHeight(fromTas, fromAltitude, toTas, toAltitude);
    }
    double GetTestFuelFlow(double weight, double altitude, double trueAirspeed, double speedOrMach)
    {
        return m_rates.GetTestFuelFlow(weight, altitude, trueAirspeed, speedOrMach);
    }

    // Thrust-reduction and acceleration altitudes.
    void ResetThrustAltitudes() { m_thrustAltitudes.ResetThrustAltitudes(); }
    void UpdateThrustReductionAltitude() { m_thrustAltitudes.UpdateThrustReductionAltitude(); }
    void UpdateAccelerationAltitude() { m_thrustAltitudes.UpdateAccelerationAltitude(); }
    void CheckThrustAltitudes(double altitude) { m_thrustAltitudes.CheckThrustAltitudes(altitude); }

    // Speeds, m/s.
    void UpdateCharacteristicSpeeds();
    void UpdateGreenDotSpeeds();
    double GetFSpeed(bool flag, double weight);
    double GetSSpeed(double weight);
    void SetReferenceSpeed(double speed) { m_referenceSpeed = speed; }
    void ComputeApproachSpeeds();
    void SetVapp(double speed);
    void ClearVapp();
    void UpdateDestinationAndApproachSpeeds();
    void SetDestinationSpeeds();
    void PrepareTakeOff();
    void SetRunwaySpeed(double v2);
    void SetRunwayAltitude();
    void SetHoldSpeeds();
    void ResetSpeedLimits();
    bool CheckSpdLimits();
    void UpdateSpeedLimitWaypoints();
    void UpdateClimbSpeedLimitWaypoint();
    void UpdateDescentSpeedLimitWaypoint();
    void SuppressDescentSpeedLimit(bool suppress) { m_descentLimitSuppressed = suppress; }
    double GetTestClimbRate(double weight, double altitude, double speed)
    {
        return m_rates.GetTestClimbRate(weight, altitude, speed);
    }
    double GetTestDescentRate(double weight, double altitude, double speed)
    {
        return m_rates.GetTestDescentRate(weight, altitude, speed);
    }

    // Winds, flight levels and the shared functions of the predictions.
    void CalculateWindValues(CWayPoint& wpt) { m_winds.CalculateWindValues(wpt); }
    void CalculateAllWindValues() { m_winds.CalculateAllWindValues(); }
    void CalculateWaypointWind(CWayPoint* wpt) { m_winds.CalculateWaypointWind(wpt); }
    void ComputeFlightLevels() { m_winds.ComputeFlightLevels(); }
    int GetPredictedWaypointCount() { return m_context.GetPredictedWaypointCount(); }
    double GetNextConstraintAltitude(int firstSlot, int endSlot)
    {
        return m_context.GetNextConstraintAltitude(firstSlot, endSlot);
    }
    void SetPredictedAltitude(CWayPoint* wpt, double altitude) { m_context.SetPredictedAltitude(wpt, altitude); }
    bool GetLevelOffSymbol(PredictionSymbol& symbol) const;
    bool GetDescentSymbol(PredictionSymbol& symbol) const;
    static bool IsSpeedConstraint(const CWayPoint* wpt) { return PerformanceContext::IsSpeedConstraint(wpt); }
    static bool HasAltitudeConstraint(const CWayPoint* wpt) { return PerformanceContext::HasAltitudeConstraint(wpt); }
    static bool IsLowerLimitConstraint(const CWayPoint* wpt) { return PerformanceContext::IsLowerLimitConstraint(wpt); }
    static bool IsUpperLimitConstraint(const CWayPoint* wpt) { return PerformanceContext::IsUpperLimitConstraint(wpt); }
    static bool IsAtConstraint(const CWayPoint* wpt) { return PerformanceContext::IsAtConstraint(wpt); }
    static bool IsAboveConstraint(const CWayPoint* wpt) { return PerformanceContext::IsAboveConstraint(wpt); }
    static bool IsAtOrAboveConstraint(const CWayPoint* wpt) { return PerformanceContext::IsAtOrAboveConstraint(wpt); }

    // Climb predictions.
    void DoClimbPredictions();
    void ComputeClimbProfile(bool apply);
    void ComputeClimbSpeeds();
    bool PublishClimbSpeeds();
    double GetClimbTas(double altitude);
    double LookupClimbRate(double altitude, double weight, double trueAirspeed)
    {
        return m_rates.LookupClimbRate(altitude, weight, trueAirspeed);
    }
    double EstimateClimbDistance();
    double GetClimbCeiling(int firstSlot, int count);
    void SetClimbWaypointSpeed(int slot, double altitude);
    static void MarkClimbWaypoint(CWayPoint* wpt);
    bool PredictClimbTo(double altitude, double speedKnots, double& distance, int& time);
    bool AdjustClimbSpeedForRta(double direction, double step);
    void FindClimbLevelOffPoint(int fcuAltitudeHundreds);
    void CheckClimbConstraint(int slot);
    bool IsClimbConstraintMissed(int kind, double limit) const;
    double GetClimbDistanceEstimate() const { return m_climbDistanceEstimate; }
    double GetManagedClimbCas() const { return m_managedClimbCas; }
    double GetManagedClimbMach() const { return m_managedClimbMach; }
    double GetManagedClimbTas() const { return m_managedClimbTas; }
    double GetEconomyClimbCas() const { return m_economyClimbCas; }
    double GetClimbRtaOffset() const { return m_climbRtaOffset; }
    double GetPredictedClimbAltitude(int slot) const;
    int GetTopOfClimbSlot() const { return m_topOfClimbSlot; }
    double GetTopOfClimbDistance() const { return m_topOfClimbDistance; }
    bool IsTopOfClimbPlaced() const { return m_topOfClimbPlaced; }

    // Cruise speeds.
    void ComputeCruiseSpeeds();
    bool PublishCruiseSpeeds();
    bool AdjustCruiseSpeedForRta(double direction, double step);
    double GetManagedCruiseMach() const { return m_managedCruiseMach; }
    double GetManagedCruiseCas() const { return m_managedCruiseCas; }
    double GetManagedCruiseTas() const { return m_managedCruiseTas; }
    double GetEconomyCruiseMach() const { return m_economyCruiseMach; }
    double GetEconomyCruiseTas() const { return m_economyCruiseTas; }
    double GetCruiseRtaOffset() const { return m_cruiseRtaOffset; }

    // Cruise predictions and the VERT REV Mach segment.
    void DoCruisePredictions();
    void ApplyCruiseMach();
    void ApplyVertRevMach();
    void SetCruiseMachSegment(double mach, const char* first, const char* last);
    void CheckCruiseConstraint(int slot);
    void UpdateFinalCruiseAltitude();

    // Step altitudes of the STEP ALTS page, by step number 0..3.
    bool EnterGeographicStep(int step);
    void EnterStep(int step);
    void AssociateStepWaypoints(int slot, int step);
    void ReassociateStep(int step);
    void MoveGeographicStep(int step);
    void RenumberStep(int newStep, int oldStep);
    void CancelStep(int step, CWayPoint* wpt);
    void ClearStep(int step, double altitude, bool failed);
    void ClearStepEntry(int step);
    void RefreshSteps() {}
    bool IsStepChanged() const { return m_stepChanged; }

    // Descent predictions and the top of descent.
    void DoDescentPredictions2();
    void ComputeDescentSpeeds();
    void PublishDescentSpeeds();
    double GetDescentTas(double altitude);
    double GetDescentTasAtWaypoint(double altitude, const CWayPoint* wpt);
    void SetDescentWaypointSpeed(int slot, double altitude);
    double GetDescentFuelBurn(double altitude, double weight, double trueAirspeed, double time);
    double LookupDescentRate(double altitude, double weight, double trueAirspeed, double factor)
    {
        return m_rates.LookupDescentRate(altitude, weight, trueAirspeed, factor);
    }
    static void MarkDescentWaypoint(CWayPoint* wpt, bool level);
    double IntegrateDescentLeg(int from, int to, double startAltitude, double topAltitude);
    double PredictDescentWaypoint(int slot, double altitude, double endAltitude, double startAltitude);
    bool CheckTopOfDescent(double longitude, double latitude, int slot, double trueAirspeed);
    bool PlaceTopOfDescent(int todSlot, double top);
    double ArrivalEnergyDistance(double top);
    bool IsTopOfDescentOnActiveLeg();
    void DeleteTopOfDescentAhead();
    void SetDescentMach(double mach);
    void ClearDescentMach() { m_descentMachSelected = false; }
    void ResetDescentMach() { m_descentMachSelected = false; }
    bool IsDescentMachSelected() const { return m_descentMachSelected; }
    void FindDescentLevelOffPoint(int fcuAltitudeHundreds);
    void CheckDescentConstraint(int slot);
    bool IsDescentConstraintMissed(int kind, double limit) const;
    void DoDescentPerformance();
    void MoveKeepingTargetSpeed(CWayPoint* wpt, double altitude);
    bool AdjustDescentSpeedForRta(double direction, double step);
    double GetDisplayPoint1Latitude() const { return m_displayPoints[0][1]; }
    double GetDisplayPoint1Longitude() const { return m_displayPoints[0][0]; }
    double GetDisplayPoint2Latitude() const { return m_displayPoints[1][1]; }
    double GetDisplayPoint2Longitude() const { return m_displayPoints[1][0]; }
    double GetManagedDescentMach() const { return m_managedDescentMach; }
    double GetManagedDescentTas() const { return m_managedDescentTas; }
    double GetManagedDescentCas() const { return m_managedDescentCas; }
    double GetEconomyDescentMach() const { return m_economyDescentMach; }
    double GetDescentRtaOffset() const { return m_descentRtaOffset; }
    double GetDescentStartAltitude() const { return m_descentStartAltitude; }
    double GetTopOfDescentForwardDistance() const { return m_todForwardDistance; }
    bool IsTopOfDescentPlaced() const { return m_topOfDescentPlaced; }
    double GetPredictedDescentAltitude(int slot) const;

    // Required time of arrival: the speed offsets of the three schedules.
    void SetRta(const RtaRecord& record);
    void ClearRta();
    void ResetRtaSpeeds();
    void UpdateRta();
    void ControlRta(CWayPoint* wpt);
    bool IsRtaActive() const { return m_rtaActiveLatch.GetBool(); }
    bool IsRtaAtLimit() const { return m_rtaLimitLatch.GetBool(); }

    // Descent monitor: the vertical deviation on the active leg, its filters and the descent intercept.
    void FilterVerticalDeviation();
    void ResetVerticalFilters();
    void MonitorDescentLeg();
    // The monitor's log lines: the predicted path at the predicted altitude
    // (m) on the active leg beside what the aircraft does.
    void LogDescentMonitor(double predictedAltitude);
    // What the log says of a descent intercept found: the filtered deviation
    // and its rate, the leg's two waypoints, the projected altitude at the
    // leg's end, the aircraft altitude, whether below the path, the distance
    // to the intercept point, the leg time and the intercept time.
    struct DescentInterceptLog {
        double deviation, rate;
        const char* from;
        double endAltitude;
        const char* to;
        double aircraftAltitude;
        bool below;
        double distance, legTime, interceptTime;
    };
    void LogDescentIntercept(const DescentInterceptLog& found);
    void SetDescentMonitorValid(bool valid);
    void StoreVerticalDeviation(double deviation);
    void FindDescentIntercept();
    double GetInterceptTime() const;
    double GetRawVerticalDeviation() const { return m_rawDeviation; }

    // Tables, for the users that share the manager's sets.
    CA320PerformanceTables& GetA320Tables() { return m_context.GetA320Tables(); }
    CA330PerformanceTables& GetWideBodyTables() { return m_context.GetWideBodyTables(); }

    // State, for the tests and the trainer services.
    int GetSlot() const { return m_slot; }
    long GetUpdateCount() const { return m_updates; }
    int GetLastRedoReason() const { return m_lastRedoReason; }
    long GetCalculationCount() const { return m_calculations; }
    bool IsRecomputePending() const { return m_recomputePending; }
    bool IsDataComplete() const { return m_dataComplete; }
    double GetMmo() const { return m_context.GetMmo(); }
    double GetVmo() const { return m_context.GetVmo(); }
    double GetVmoInUse() const { return m_context.GetVmoInUse(); }
    double GetMmoInUse() const { return m_context.GetMmoInUse(); }

private:
    bool DataGate() const;
    bool RouteUpdateDone() const;
    void RunSlot(int slot);
    void LogRedoReason(int reason);
    void SetPhaseText(int phase);
    void PlanFuelStep();
    double FinalReserveStep(double estimate, double hours, double flow);
    void ComputeSpeedSet(double weight, double* speeds);
    // What a climb leg integrates.
    struct ClimbLeg {
        int Count;
        int Slot;
        double StartTas;
        double Weight;
        double StartAltitude;
        CWayPoint* End;
    };
    double PredictClimbLeg(const ClimbLeg& leg);
    double ActiveLegRemaining(const CWayPoint& to) const;
    double ClimbStartWeight() const;
    double ClimbStartAltitude() const;
    double CostIndexCasReduction() const;

    // Phase steps.
    void PerformPreFlightPhase(int lastPhase);
    void PerformTakeoffPhase(int lastPhase);
    void PerformClimbPhase(int lastPhase);
    void PerformCruisePhase(int lastPhase);
    void PerformDescentPhase(int lastPhase);
    void PerformApproachPhase(int lastPhase);
    void PerformGoArroundPhase(int lastPhase);
    struct ClimbEntry {
        double Altitude;
        double Ceiling;
    };
    // Descent predictions: per plan slot the walk's altitude and floor (-1 none).
    struct DescentEntry {
        char Name[11];
        double Altitude;
        double Floor;
        int Slot;
        bool Level;
    };
    PerformanceContext m_context{};
    PerformanceRates m_rates{m_context};
    PerformanceWeights m_weights{m_context};
    ThrustAltitudes m_thrustAltitudes{m_context};
    PredictionWinds m_winds{m_context, m_weights};
    LogFileClass& m_log = m_context.Log();
    static constexpr int kPredictionSlots = PerformanceContext::kPredictionSlots;
    bool m_updateRequested = false;
    bool m_slotDisabled[kSlots]{};
    Zelk_Remember m_windLatch;
    GreenDot m_greenDot;
    GenericFccAlphaSpeeds m_genericFcc;
    CElacSecAlphaSpeeds m_elacSec;
    int m_slot = 0;
    int m_waypointCycle = 0;
    bool m_dataComplete = false;
    PerformanceUpdateRecord m_record{};
    bool m_stepChanged = false;
    int m_stepSlot = 0;
    bool m_recomputePending = false;
    int m_lastPhase = 8;
    int m_callsSinceCalculation = 0;
    bool m_pseudoUpdateNow = false;
    bool m_pseudoUpdateArmed = false;
    int m_latchedHoldCounter = 0;
    int m_housekeeping = 0;
    int m_latchedCostIndex = 0;
    bool m_latchedManagedProfile = false;
    double m_referenceSpeed = 0.0; // m/s
    double m_lastRunwaySpeed = 0.0;
    bool m_descentLimitSuppressed = false;
    int m_speedSetCounter = 0;
    char m_phaseText[100]{};
    // Where the climb and descent predictions level off and start down.
    double m_levelOffPosition[2]{};
    bool m_levelOffValid = false;
    double m_descentPosition[2]{};
    bool m_descentValid = false;
    ClimbEntry m_climbTable[kPredictionSlots]{};
    double m_climbDistanceEstimate = 150000.0;
    double m_integratedAltitude = 0.0;
    double m_takeOffElevation = 0.0;
    bool m_speedLimitCrossed = false;
    double m_accelerationClimbDue = 0.0;   // m of climb the acceleration at the speed limit still takes
    double m_cruiseReachedDistance = -1.0; // m along the last leg integrated where it reached the cruise level
    bool m_topOfClimbPlaced = false;
    bool m_topOfClimbPassed = false; // in this climb
    int m_topOfClimbSlot = 0;
    double m_topOfClimbDistance = 0.0;
    double m_topOfClimbRemainder = 0.0;
    double m_managedClimbTas = 0.0;
    double m_managedClimbMach = 0.0;
    double m_managedClimbCas = 0.0;
    double m_climbRtaOffset = 0.0;
    double m_economyClimbCas = 0.0;
    double m_economyClimbTas = 0.0;
    CAtmosphere m_atmosphere;
    DescentEntry m_descentTable[kPredictionSlots]{};
    int m_lastDescentSlot = 0;
    int m_firstDescentSlot = 0;
    bool m_integrate = false;
    bool m_descentLimitCrossed = false;
    double m_descentStartAltitude = 0.0;
    double m_todBackDistance = 0.0;
    double m_todForwardDistance = 0.0;
    double m_lastDescentRate = 0.0;
    bool m_topOfDescentPlaced = false;
    double m_tableDescentMach = 0.0;
    double m_economyDescentMach = 0.0;
    double m_cabinRateMach = 0.0;
    double m_descentRtaOffset = 0.0;
    double m_selectedDescentMach = 0.0;
    bool m_descentMachSelected = false;
    double m_managedDescentMach = 0.0;
    double m_managedDescentTas = 0.0;
    double m_managedDescentCas = 0.0;
    double m_economyDescentTas = 0.0;
    // Longitude, latitude; nothing places them, so they stay unset.
    double m_displayPoints[2][2] = {{-181.9, -99.9}, {-181.9, -99.9}};
    // RTA.
    RtaRecord m_rta{};
    Zelk_Remember m_rtaLimitLatch;
    Zelk_Remember m_rtaActiveLatch;
    // Cruise speeds.
    double m_managedCruiseTas = 0.0;
    double m_managedCruiseMach = 0.0;
    double m_managedCruiseCas = 0.0;
    double m_cruiseRtaOffset = 0.0;
    double m_economyCruiseMach = 0.0;
    double m_economyCruiseTas = 0.0;
    // Descent monitor.
    double m_rawDeviation = 0.0;
    EngineeringFilter m_deviationFilter{1.0};
    EngineeringFilter m_deviationRateFilter{1.0};
    double m_previousDeviation = 0.0;
    double m_previousFilterTime = 0.0;
    int m_monitorCount = 0;
    int m_lastRedoReason = kRedoNone;
    long m_calculations = 0;
    long m_updates = 0;
};
