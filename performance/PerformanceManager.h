// The performance manager of one flight plan: the face its callers see of the update cycle, weights, fuel, speeds,
// winds and predictions.
#pragma once

#include "fmgc_records/RtaRecord.h"
#include "foundation/ErrorReport.h"
#include "performance/ClimbPredictions.h"
#include "performance/CruisePredictions.h"
#include "performance/CruiseSpeeds.h"
#include "performance/DescentMonitor.h"
#include "performance/DescentPredictions.h"
#include "performance/FuelPredictions.h"
#include "performance/PerformanceContext.h"
#include "performance/PerformanceCycle.h"
#include "performance/PerformanceRates.h"
#include "performance/PerformanceSpeeds.h"
#include "performance/PerformanceWeights.h"
#include "performance/PredictionWinds.h"
#include "performance/RtaControl.h"
#include "performance/StepAltitudes.h"
#include "performance/ThrustAltitudes.h"

class CWayPoint;

// Everything vertical and fuel-related of one flight plan. Results go into the
// plan's waypoints and its shared record, where the pages read them; the
// manager keeps its own copies of the weights. The climb, descent and cruise
// passes place the T/C and the T/D; steps, the descent monitor and the RTA
// control work on the predictions those passes leave in the waypoints.
// Each concern is a collaborator holding its own code and state; the manager
// wires them together and forwards what the computer and the pages ask.
class CPerformanceManager : public Zelk_ErrorReport {
public:
    static constexpr int kSlots = PerformanceCycle::kSlots;

    CPerformanceManager();
    ~CPerformanceManager() override;
    CPerformanceManager(const CPerformanceManager&) = delete;
    CPerformanceManager& operator=(const CPerformanceManager&) = delete;

    // Binding and the aircraft family.
    bool Initialise(const PerformanceBinding& binding);
    void SetA320Constants() { m_context.SetA320Constants(); }
    bool IsA320() const { return m_context.IsA320(); }

    // The update cycle.
    void PerformanceUpdate(const PerformanceUpdateRecord& record) { m_cycle.PerformanceUpdate(record); }
    void RequestUpdate() { m_context.RequestUpdate(); }
    void ResetPredictions() { m_cycle.ResetPredictions(); }
    void PlanRestored() { m_cycle.PlanRestored(); }
    void GetMissingDataMask(int& mask) const { m_cycle.GetMissingDataMask(mask); }
    long GetUpdateCount() const { return m_cycle.GetUpdateCount(); }
    long GetCalculationCount() const { return m_cycle.GetCalculationCount(); }

    // Messages.
    void SetPerfMessage(const char* text) { m_context.SetPerfMessage(text); }
    void SetPerfMessage(const char* text, int code) { m_context.SetPerfMessage(text, code); }
    bool GetPerfMessage(char* buffer, int size, int& code) { return m_context.GetPerfMessage(buffer, size, code); }

    // Weights; the pages exchange tonnes.
    void SetZfw(double tonnes) { m_weights.SetZfw(tonnes); }
    void SetZfwCg(double cg) { m_weights.SetZfwCg(cg); }
    void SetGrossWeight(double tonnes) { m_weights.SetGrossWeight(tonnes); }
    void SetCg(double cg) { m_weights.SetCg(cg); }
    // Where the fuel in the tanks lies, percent of the mean aerodynamic chord.
    static constexpr double kFuelCentreOfGravity = PerformanceWeights::kFuelCentreOfGravity;
    void FlagWeightChange() { m_weights.FlagWeightChange(); }
    void RefreshWeights() { m_weights.RefreshWeights(); }
    void BurnGrossWeight(double elapsed, double speedFactor) { m_weights.BurnGrossWeight(elapsed, speedFactor); }
    double GetGrossWeight() const { return m_weights.GetGrossWeight(); }
    double GetCg() const { return m_weights.GetCg(); }
    double GetTakeOffWeight() const { return m_weights.GetTakeOffWeight(); }
    double GetZfw() const { return m_weights.GetZfw(); }

    // Fuel.
    void SetBlockFuel(double tonnes) { m_fuel.SetBlockFuel(tonnes); }
    void SetFuelOnBoard(double tonnes) { m_fuel.SetFuelOnBoard(tonnes); }
    double GetFuelOnBoard() const { return m_fuel.GetFuelOnBoard(); }
    // Fuel predicted on board at the destination, kg: the EFOB that FUEL PRED shows.
    double GetEfobAtDestination() const { return m_fuel.GetEfobAtDestination(); }
    void SetTaxiFuel(double tonnes) { m_fuel.SetTaxiFuel(tonnes); }
    void SetRouteReserve(double value, bool isPercentage) { m_fuel.SetRouteReserve(value, isPercentage); }
    void SetFinalReserve(double value, bool isTime) { m_fuel.SetFinalReserve(value, isTime); }
    void SetAlternateFuel(double tonnes) { m_fuel.SetAlternateFuel(tonnes); }
    void ClearAlternateFuel() { m_fuel.ClearAlternateFuel(); }
    void ComputeAlternateFuel(double distance) { m_fuel.ComputeAlternateFuel(distance); }
    void CheckFuelPredictions() { m_fuel.CheckFuelPredictions(); }
    void UpdateFuelPredictions() { m_fuel.UpdateFuelPredictions(); }
    void BurnFuel(double elapsed, double speedFactor) { m_fuel.BurnFuel(elapsed, speedFactor); }
    void UpdateTimeToExit() { m_fuel.UpdateTimeToExit(); }
    void ClearFuelValues() { m_fuel.ClearFuelValues(); }

    // Speeds, m/s.
    double GetFSpeed(bool flag, double weight) { return m_speeds.GetFSpeed(flag, weight); }
    double GetSSpeed(double weight) { return m_speeds.GetSSpeed(weight); }
    void SetReferenceSpeed(double speed) { m_speeds.SetReferenceSpeed(speed); }
    void ComputeApproachSpeeds() { m_speeds.ComputeApproachSpeeds(); }
    void SetVapp(double speed) { m_speeds.SetVapp(speed); }
    void ClearVapp() { m_speeds.ClearVapp(); }
    void ResetSpeedLimits() { m_speeds.ResetSpeedLimits(); }
    void UpdateSpeedLimitWaypoints() { m_speeds.UpdateSpeedLimitWaypoints(); }
    void SuppressDescentSpeedLimit(bool suppress) { m_speeds.SuppressDescentSpeedLimit(suppress); }

    // Winds and the predictions along the plan.
    void CalculateWaypointWind(CWayPoint* wpt) { m_winds.CalculateWaypointWind(wpt); }
    int GetPredictedWaypointCount() { return m_context.GetPredictedWaypointCount(); }
    bool GetLevelOffSymbol(PredictionSymbol& symbol) const { return m_climb.GetLevelOffSymbol(symbol); }
    bool GetDescentSymbol(PredictionSymbol& symbol) const { return m_descent.GetDescentSymbol(symbol); }

    // Climb.
    double GetClimbTas(double altitude) { return m_climb.GetClimbTas(altitude); }
    bool PredictClimbTo(double altitude, double speedKnots, double& distance, int& time)
    {
        return m_climb.PredictClimbTo(altitude, speedKnots, distance, time);
    }
    void CheckClimbConstraint(int slot) { m_climb.CheckClimbConstraint(slot); }
    bool PredictDescentTo(double altitude, double& distance, int& time)
    {
        return m_descent.PredictDescentTo(altitude, distance, time);
    }
    double GetManagedClimbCas() const { return m_climb.GetManagedClimbCas(); }
    double GetManagedClimbMach() const { return m_climb.GetManagedClimbMach(); }
    bool IsTopOfClimbPlaced() const { return m_climb.IsTopOfClimbPlaced(); }

    // Cruise and the VERT REV Mach segment.
    double GetManagedCruiseMach() const { return m_cruiseSpeeds.GetManagedCruiseMach(); }
    double GetManagedCruiseCas() const { return m_cruiseSpeeds.GetManagedCruiseCas(); }
    double GetManagedCruiseTas() const { return m_cruiseSpeeds.GetManagedCruiseTas(); }
    void ApplyVertRevMach() { m_cruise.ApplyVertRevMach(); }

    // Step altitudes of the STEP ALTS page, by step number 0..3.
    void EnterStep(int step) { m_steps.EnterStep(step); }
    void ReassociateStep(int step) { m_steps.ReassociateStep(step); }
    void MoveGeographicStep(int step) { m_steps.MoveGeographicStep(step); }
    void RenumberStep(int newStep, int oldStep) { m_steps.RenumberStep(newStep, oldStep); }
    void ClearStepEntry(int step) { m_steps.ClearStepEntry(step); }

    // Descent.
    void CheckDescentConstraint(int slot) { m_descent.CheckDescentConstraint(slot); }
    double GetManagedDescentMach() const { return m_descent.GetManagedDescentMach(); }
    double GetManagedDescentCas() const { return m_descent.GetManagedDescentCas(); }
    double GetIdleDescentRate(double altitude, double trueAirspeed)
    {
        return m_descent.IdleDescentRate(altitude, trueAirspeed);
    }

    // Required time of arrival: the speed offsets of the three schedules.
    void SetRta(const RtaRecord& record) { m_rtaControl.SetRta(record); }
    void ClearRta() { m_rtaControl.ClearRta(); }

    // The collaborators, for the tests and benchmarks of each concern.
    PerformanceContext& Context() { return m_context; }
    PerformanceRates& Rates() { return m_rates; }
    PerformanceWeights& Weights() { return m_weights; }
    ThrustAltitudes& ThrustAndAcceleration() { return m_thrustAltitudes; }
    PredictionWinds& Winds() { return m_winds; }
    PerformanceSpeeds& Speeds() { return m_speeds; }
    FuelPredictions& Fuel() { return m_fuel; }
    ClimbPredictions& Climb() { return m_climb; }
    CruiseSpeeds& CruiseSchedule() { return m_cruiseSpeeds; }
    DescentPredictions& Descent() { return m_descent; }
    CruisePredictions& Cruise() { return m_cruise; }
    DescentMonitor& Monitor() { return m_descentMonitor; }
    StepAltitudes& Steps() { return m_steps; }
    RtaControl& Rta() { return m_rtaControl; }
    PerformanceCycle& Cycle() { return m_cycle; }

private:
    PerformanceContext m_context;
    PerformanceRates m_rates{m_context};
    PerformanceWeights m_weights{m_context};
    ThrustAltitudes m_thrustAltitudes{m_context};
    PredictionWinds m_winds{m_context, m_weights};
    PerformanceSpeeds m_speeds{m_context, m_weights, m_thrustAltitudes};
    FuelPredictions m_fuel{m_context, m_weights, m_speeds, m_rates};
    ClimbPredictions m_climb{m_context, m_weights, m_rates};
    CruiseSpeeds m_cruiseSpeeds{m_context, m_weights};
    DescentPredictions m_descent{m_context, m_weights, m_rates, m_cruiseSpeeds};
    CruisePredictions m_cruise{m_context, m_cruiseSpeeds, m_climb, m_descent};
    DescentMonitor m_descentMonitor{m_context, m_descent.Path()};
    StepAltitudes m_steps{m_context, m_descent};
    RtaControl m_rtaControl{m_context, m_climb, m_cruiseSpeeds, m_descent};
    PerformanceCycle m_cycle{m_context, m_weights, m_thrustAltitudes, m_winds,          m_speeds, m_fuel,
                             m_climb,   m_descent, m_cruise,          m_descentMonitor, m_steps,  m_rtaControl};
};
