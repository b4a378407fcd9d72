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
#include "performance/PerformanceTables.h"
#include "performance/PerformanceWeights.h"
#include "performance/PredictionWinds.h"
#include "performance/RtaControl.h"
#include "performance/StepAltitudes.h"
#include "performance/ThrustAltitudes.h"

class CRouteManager;
class CWayPoint;
struct RoutePerfInterface;
struct FmcSharedData;

// Everything vertical and fuel-related of one flight plan. Results go into the
// plan's waypoints and its shared record, where the pages read them; the
// manager keeps its own copies of the weights. The climb, descent and cruise
// passes place the T/C and the T/D; steps, the descent monitor and the RTA
// control work on the predictions those passes leave in the waypoints.
class CPerformanceManager : public Zelk_ErrorReport {
public:
    static constexpr int kSlots = PerformanceCycle::kSlots;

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
    void PerformanceUpdate(const PerformanceUpdateRecord& record) { m_cycle.PerformanceUpdate(record); }
    void RequestUpdate() { m_context.RequestUpdate(); }
    bool DoPerformanceCalculations(int slot) { return m_cycle.DoPerformanceCalculations(slot); }
    void ResetPredictions() { m_cycle.ResetPredictions(); }
    void GetMissingDataMask(int& mask) const { m_cycle.GetMissingDataMask(mask); }
    void SetSlotDisabled(int slot, bool disabled) { m_cycle.SetSlotDisabled(slot, disabled); }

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
    void SetBlockFuel(double tonnes) { m_fuel.SetBlockFuel(tonnes); }
    void SetFuelOnBoard(double tonnes) { m_fuel.SetFuelOnBoard(tonnes); }
    double GetFuelOnBoard() const { return m_fuel.GetFuelOnBoard(); }
    // Fuel predicted on board at the destination, kg: the EFOB that FUEL PRED shows.
    double GetEfobAtDestination() const { return m_fuel.GetEfobAtDestination(); }
    void SetTaxiFuel(double tonnes) { m_fuel.SetTaxiFuel(tonnes); }
    void SetRouteReserve(double value, bool isPercentage) { m_fuel.SetRouteReserve(value, isPercentage); }
    void ApplyRouteReserve() { m_fuel.ApplyRouteReserve(); }
    void SetFinalReserve(double value, bool isTime) { m_fuel.SetFinalReserve(value, isTime); }
    void SetAlternateFuel(double tonnes) { m_fuel.SetAlternateFuel(tonnes); }
    void ClearAlternateFuel() { m_fuel.ClearAlternateFuel(); }
    void ComputeAlternateFuel(double distance) { m_fuel.ComputeAlternateFuel(distance); }
    void PlanFuel() { m_fuel.PlanFuel(); }
    void CheckFuelPredictions() { m_fuel.CheckFuelPredictions(); }
    void UpdateFuelPredictions() { m_fuel.UpdateFuelPredictions(); }
    void ComputeLegFuels() { m_fuel.ComputeLegFuels(); }
    void ComputeLegFuelsAlongPredictions() { m_fuel.ComputeLegFuelsAlongPredictions(); }
    void WalkFuelPredictions(bool legFuels) { m_fuel.WalkFuelPredictions(legFuels); }
    bool ComputeLegFuel(int slot, bool updateOnly) { return m_fuel.ComputeLegFuel(slot, updateOnly); }
    void UpdateFuelPlan() { m_fuel.UpdateFuelPlan(); }
    void ComputeTripFuel() { m_fuel.ComputeTripFuel(); }
    void ComputePlannedBlock() { m_fuel.ComputePlannedBlock(); }
    void ComputeExtraFuel() { m_fuel.ComputeExtraFuel(); }
    void BurnFuel(double elapsed, double speedFactor) { m_fuel.BurnFuel(elapsed, speedFactor); }
    void UpdateTimeToExit() { m_fuel.UpdateTimeToExit(); }
    void ClearFuelValues() { m_fuel.ClearFuelValues(); }
    int FuelToTime(double fuel, bool isReserve) const { return m_fuel.FuelToTime(fuel, isReserve); }
    double GetFuelFlow(const FuelFlowRecord& record) { return m_rates.GetFuelFlow(record); }
    double GetWaypointFuelFlow(const CWayPoint& wpt) { return m_fuel.GetWaypointFuelFlow(wpt); }
    int LegPhase(const CWayPoint& from, const CWayPoint& to) const { return m_fuel.LegPhase(from, to); }
    double LegSpeed(const CWayPoint& wpt) const { return m_fuel.LegSpeed(wpt); }
    double DescentLegFlow(const FuelFlowRecord& leg, double height, double distance)
    {
        return m_fuel.DescentLegFlow(leg, height, distance);
    }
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
    void UpdateCharacteristicSpeeds() { m_speeds.UpdateCharacteristicSpeeds(); }
    void UpdateGreenDotSpeeds() { m_speeds.UpdateGreenDotSpeeds(); }
    double GetFSpeed(bool flag, double weight) { return m_speeds.GetFSpeed(flag, weight); }
    double GetSSpeed(double weight) { return m_speeds.GetSSpeed(weight); }
    void SetReferenceSpeed(double speed) { m_speeds.SetReferenceSpeed(speed); }
    void ComputeApproachSpeeds() { m_speeds.ComputeApproachSpeeds(); }
    void SetVapp(double speed) { m_speeds.SetVapp(speed); }
    void ClearVapp() { m_speeds.ClearVapp(); }
    void UpdateDestinationAndApproachSpeeds() { m_speeds.UpdateDestinationAndApproachSpeeds(); }
    void SetDestinationSpeeds() { m_speeds.SetDestinationSpeeds(); }
    void PrepareTakeOff() { m_speeds.PrepareTakeOff(); }
    void SetRunwaySpeed(double v2) { m_speeds.SetRunwaySpeed(v2); }
    void SetRunwayAltitude() { m_speeds.SetRunwayAltitude(); }
    void SetHoldSpeeds() { m_speeds.SetHoldSpeeds(); }
    void ResetSpeedLimits() { m_speeds.ResetSpeedLimits(); }
    bool CheckSpdLimits() { return m_speeds.CheckSpdLimits(); }
    void UpdateSpeedLimitWaypoints() { m_speeds.UpdateSpeedLimitWaypoints(); }
    void UpdateClimbSpeedLimitWaypoint() { m_speeds.UpdateClimbSpeedLimitWaypoint(); }
    void UpdateDescentSpeedLimitWaypoint() { m_speeds.UpdateDescentSpeedLimitWaypoint(); }
    void SuppressDescentSpeedLimit(bool suppress) { m_speeds.SuppressDescentSpeedLimit(suppress); }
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
    bool GetLevelOffSymbol(PredictionSymbol& symbol) const { return m_climb.GetLevelOffSymbol(symbol); }
    bool GetDescentSymbol(PredictionSymbol& symbol) const { return m_descent.GetDescentSymbol(symbol); }
    static bool IsSpeedConstraint(const CWayPoint* wpt) { return PerformanceContext::IsSpeedConstraint(wpt); }
    static bool HasAltitudeConstraint(const CWayPoint* wpt) { return PerformanceContext::HasAltitudeConstraint(wpt); }
    static bool IsLowerLimitConstraint(const CWayPoint* wpt) { return PerformanceContext::IsLowerLimitConstraint(wpt); }
    static bool IsUpperLimitConstraint(const CWayPoint* wpt) { return PerformanceContext::IsUpperLimitConstraint(wpt); }
    static bool IsAtConstraint(const CWayPoint* wpt) { return PerformanceContext::IsAtConstraint(wpt); }
    static bool IsAboveConstraint(const CWayPoint* wpt) { return PerformanceContext::IsAboveConstraint(wpt); }
    static bool IsAtOrAboveConstraint(const CWayPoint* wpt) { return PerformanceContext::IsAtOrAboveConstraint(wpt); }

    // Climb predictions.
    void DoClimbPredictions() { m_climb.DoClimbPredictions(); }
    void ComputeClimbProfile(bool apply) { m_climb.ComputeClimbProfile(apply); }
    void ComputeClimbSpeeds() { m_climb.ComputeClimbSpeeds(); }
    bool PublishClimbSpeeds() { return m_climb.PublishClimbSpeeds(); }
    double GetClimbTas(double altitude) { return m_climb.GetClimbTas(altitude); }
    double LookupClimbRate(double altitude, double weight, double trueAirspeed)
    {
        return m_rates.LookupClimbRate(altitude, weight, trueAirspeed);
    }
    double EstimateClimbDistance() { return m_climb.EstimateClimbDistance(); }
    double GetClimbCeiling(int firstSlot, int count) { return m_climb.GetClimbCeiling(firstSlot, count); }
    void SetClimbWaypointSpeed(int slot, double altitude) { m_climb.SetClimbWaypointSpeed(slot, altitude); }
    static void MarkClimbWaypoint(CWayPoint* wpt) { ClimbPredictions::MarkClimbWaypoint(wpt); }
    bool PredictClimbTo(double altitude, double speedKnots, double& distance, int& time)
    {
        return m_climb.PredictClimbTo(altitude, speedKnots, distance, time);
    }
    bool AdjustClimbSpeedForRta(double direction, double step)
    {
        return m_climb.AdjustClimbSpeedForRta(direction, step);
    }
    void FindClimbLevelOffPoint(int fcuAltitudeHundreds) { m_climb.FindClimbLevelOffPoint(fcuAltitudeHundreds); }
    void CheckClimbConstraint(int slot) { m_climb.CheckClimbConstraint(slot); }
    bool IsClimbConstraintMissed(int kind, double limit) const { return m_climb.IsClimbConstraintMissed(kind, limit); }
    double GetClimbDistanceEstimate() const { return m_climb.GetClimbDistanceEstimate(); }
    double GetManagedClimbCas() const { return m_climb.GetManagedClimbCas(); }
    double GetManagedClimbMach() const { return m_climb.GetManagedClimbMach(); }
    double GetManagedClimbTas() const { return m_climb.GetManagedClimbTas(); }
    double GetEconomyClimbCas() const { return m_climb.GetEconomyClimbCas(); }
    double GetClimbRtaOffset() const { return m_climb.GetClimbRtaOffset(); }
    double GetPredictedClimbAltitude(int slot) const { return m_climb.GetPredictedClimbAltitude(slot); }
    int GetTopOfClimbSlot() const { return m_climb.GetTopOfClimbSlot(); }
    double GetTopOfClimbDistance() const { return m_climb.GetTopOfClimbDistance(); }
    bool IsTopOfClimbPlaced() const { return m_climb.IsTopOfClimbPlaced(); }

    // Cruise speeds.
    void ComputeCruiseSpeeds() { m_cruiseSpeeds.ComputeCruiseSpeeds(); }
    bool PublishCruiseSpeeds() { return m_cruiseSpeeds.PublishCruiseSpeeds(); }
    bool AdjustCruiseSpeedForRta(double direction, double step)
    {
        return m_cruiseSpeeds.AdjustCruiseSpeedForRta(direction, step);
    }
    double GetManagedCruiseMach() const { return m_cruiseSpeeds.GetManagedCruiseMach(); }
    double GetManagedCruiseCas() const { return m_cruiseSpeeds.GetManagedCruiseCas(); }
    double GetManagedCruiseTas() const { return m_cruiseSpeeds.GetManagedCruiseTas(); }
    double GetEconomyCruiseMach() const { return m_cruiseSpeeds.GetEconomyCruiseMach(); }
    double GetEconomyCruiseTas() const { return m_cruiseSpeeds.GetEconomyCruiseTas(); }
    double GetCruiseRtaOffset() const { return m_cruiseSpeeds.GetCruiseRtaOffset(); }

    // Cruise predictions and the VERT REV Mach segment.
    void DoCruisePredictions() { m_cruise.DoCruisePredictions(); }
    void ApplyCruiseMach() { m_cruise.ApplyCruiseMach(); }
    void ApplyVertRevMach() { m_cruise.ApplyVertRevMach(); }
    void SetCruiseMachSegment(double mach, const char* first, const char* last)
    {
        m_cruise.SetCruiseMachSegment(mach, first, last);
    }
    void CheckCruiseConstraint(int slot) { m_cruise.CheckCruiseConstraint(slot); }
    void UpdateFinalCruiseAltitude() { m_descent.UpdateFinalCruiseAltitude(); }

    // Step altitudes of the STEP ALTS page, by step number 0..3.
    bool EnterGeographicStep(int step) { return m_steps.EnterGeographicStep(step); }
    void EnterStep(int step) { m_steps.EnterStep(step); }
    void AssociateStepWaypoints(int slot, int step) { m_steps.AssociateStepWaypoints(slot, step); }
    void ReassociateStep(int step) { m_steps.ReassociateStep(step); }
    void MoveGeographicStep(int step) { m_steps.MoveGeographicStep(step); }
    void RenumberStep(int newStep, int oldStep) { m_steps.RenumberStep(newStep, oldStep); }
    void CancelStep(int step, CWayPoint* wpt) { m_steps.CancelStep(step, wpt); }
    void ClearStep(int step, double altitude, bool failed) { m_steps.ClearStep(step, altitude, failed); }
    void ClearStepEntry(int step) { m_steps.ClearStepEntry(step); }
    void RefreshSteps() { m_steps.RefreshSteps(); }
    bool IsStepChanged() const { return m_steps.IsStepChanged(); }

    // Descent predictions and the top of descent.
    void DoDescentPredictions2() { m_descent.DoDescentPredictions2(); }
    void ComputeDescentSpeeds() { m_descent.ComputeDescentSpeeds(); }
    void PublishDescentSpeeds() { m_descent.PublishDescentSpeeds(); }
    double GetDescentTas(double altitude) { return m_descent.GetDescentTas(altitude); }
    double GetDescentTasAtWaypoint(double altitude, const CWayPoint* wpt)
    {
        return m_descent.GetDescentTasAtWaypoint(altitude, wpt);
    }
    void SetDescentWaypointSpeed(int slot, double altitude) { m_descent.SetDescentWaypointSpeed(slot, altitude); }
    double GetDescentFuelBurn(double altitude, double weight, double trueAirspeed, double time)
    {
        return m_descent.GetDescentFuelBurn(altitude, weight, trueAirspeed, time);
    }
    double LookupDescentRate(double altitude, double weight, double trueAirspeed, double factor)
    {
        return m_rates.LookupDescentRate(altitude, weight, trueAirspeed, factor);
    }
    static void MarkDescentWaypoint(CWayPoint* wpt, bool level) { DescentPredictions::MarkDescentWaypoint(wpt, level); }
    double IntegrateDescentLeg(int from, int to, double startAltitude, double topAltitude)
    {
        return m_descent.IntegrateDescentLeg(from, to, startAltitude, topAltitude);
    }
    double PredictDescentWaypoint(int slot, double altitude, double endAltitude, double startAltitude)
    {
        return m_descent.PredictDescentWaypoint(slot, altitude, endAltitude, startAltitude);
    }
    bool CheckTopOfDescent(double longitude, double latitude, int slot, double trueAirspeed)
    {
        return m_descent.CheckTopOfDescent(longitude, latitude, slot, trueAirspeed);
    }
    bool PlaceTopOfDescent(int todSlot, double top) { return m_descent.PlaceTopOfDescent(todSlot, top); }
    double ArrivalEnergyDistance(double top) { return m_descent.ArrivalEnergyDistance(top); }
    bool IsTopOfDescentOnActiveLeg() { return m_descent.IsTopOfDescentOnActiveLeg(); }
    void DeleteTopOfDescentAhead() { m_descent.DeleteTopOfDescentAhead(); }
    void SetDescentMach(double mach) { m_descent.SetDescentMach(mach); }
    void ClearDescentMach() { m_descent.ClearDescentMach(); }
    void ResetDescentMach() { m_descent.ResetDescentMach(); }
    bool IsDescentMachSelected() const { return m_descent.IsDescentMachSelected(); }
    void FindDescentLevelOffPoint(int fcuAltitudeHundreds) { m_descent.FindDescentLevelOffPoint(fcuAltitudeHundreds); }
    void CheckDescentConstraint(int slot) { m_descent.CheckDescentConstraint(slot); }
    bool IsDescentConstraintMissed(int kind, double limit) const
    {
        return m_descent.IsDescentConstraintMissed(kind, limit);
    }
    void DoDescentPerformance() { m_descent.DoDescentPerformance(); }
    void MoveKeepingTargetSpeed(CWayPoint* wpt, double altitude) { m_descent.MoveKeepingTargetSpeed(wpt, altitude); }
    bool AdjustDescentSpeedForRta(double direction, double step)
    {
        return m_descent.AdjustDescentSpeedForRta(direction, step);
    }
    double GetDisplayPoint1Latitude() const { return m_descent.GetDisplayPoint1Latitude(); }
    double GetDisplayPoint1Longitude() const { return m_descent.GetDisplayPoint1Longitude(); }
    double GetDisplayPoint2Latitude() const { return m_descent.GetDisplayPoint2Latitude(); }
    double GetDisplayPoint2Longitude() const { return m_descent.GetDisplayPoint2Longitude(); }
    double GetManagedDescentMach() const { return m_descent.GetManagedDescentMach(); }
    double GetManagedDescentTas() const { return m_descent.GetManagedDescentTas(); }
    double GetManagedDescentCas() const { return m_descent.GetManagedDescentCas(); }
    double GetEconomyDescentMach() const { return m_descent.GetEconomyDescentMach(); }
    double GetDescentRtaOffset() const { return m_descent.GetDescentRtaOffset(); }
    double GetDescentStartAltitude() const { return m_descent.GetDescentStartAltitude(); }
    double GetTopOfDescentForwardDistance() const { return m_descent.GetTopOfDescentForwardDistance(); }
    bool IsTopOfDescentPlaced() const { return m_descent.IsTopOfDescentPlaced(); }
    double GetPredictedDescentAltitude(int slot) const { return m_descent.GetPredictedDescentAltitude(slot); }

    // Required time of arrival: the speed offsets of the three schedules.
    void SetRta(const RtaRecord& record) { m_rtaControl.SetRta(record); }
    void ClearRta() { m_rtaControl.ClearRta(); }
    void ResetRtaSpeeds() { m_rtaControl.ResetRtaSpeeds(); }
    void UpdateRta() { m_rtaControl.UpdateRta(); }
    void ControlRta(CWayPoint* wpt) { m_rtaControl.ControlRta(wpt); }
    bool IsRtaActive() const { return m_rtaControl.IsRtaActive(); }
    bool IsRtaAtLimit() const { return m_rtaControl.IsRtaAtLimit(); }

    // Descent monitor: the vertical deviation on the active leg, its filters and the descent intercept.
    void FilterVerticalDeviation() { m_descentMonitor.FilterVerticalDeviation(); }
    void ResetVerticalFilters() { m_descentMonitor.ResetVerticalFilters(); }
    void MonitorDescentLeg() { m_descentMonitor.MonitorDescentLeg(); }
    // The monitor's log lines: the predicted path at the predicted altitude
    // (m) on the active leg beside what the aircraft does.
    void LogDescentMonitor(double predictedAltitude) { m_descentMonitor.LogDescentMonitor(predictedAltitude); }
    // What the log says of a descent intercept found: the filtered deviation
    // and its rate, the leg's two waypoints, the projected altitude at the
    // leg's end, the aircraft altitude, whether below the path, the distance
    // to the intercept point, the leg time and the intercept time.
    using DescentInterceptLog = DescentMonitor::DescentInterceptLog;
    void LogDescentIntercept(const DescentInterceptLog& found) { m_descentMonitor.LogDescentIntercept(found); }
    void SetDescentMonitorValid(bool valid) { m_descentMonitor.SetDescentMonitorValid(valid); }
    void StoreVerticalDeviation(double deviation) { m_descentMonitor.StoreVerticalDeviation(deviation); }
    void FindDescentIntercept() { m_descentMonitor.FindDescentIntercept(); }
    double GetInterceptTime() const { return m_descentMonitor.GetInterceptTime(); }
    double GetRawVerticalDeviation() const { return m_descentMonitor.GetRawVerticalDeviation(); }

    // Tables, for the users that share the manager's sets.
    CA320PerformanceTables& GetA320Tables() { return m_context.GetA320Tables(); }
    CA330PerformanceTables& GetWideBodyTables() { return m_context.GetWideBodyTables(); }

    // State, for the tests and the trainer services.
    int GetSlot() const { return m_cycle.GetSlot(); }
    long GetUpdateCount() const { return m_cycle.GetUpdateCount(); }
    int GetLastRedoReason() const { return m_cycle.GetLastRedoReason(); }
    long GetCalculationCount() const { return m_cycle.GetCalculationCount(); }
    bool IsRecomputePending() const { return m_cycle.IsRecomputePending(); }
    bool IsDataComplete() const { return m_cycle.IsDataComplete(); }
    double GetMmo() const { return m_context.GetMmo(); }
    double GetVmo() const { return m_context.GetVmo(); }
    double GetVmoInUse() const { return m_context.GetVmoInUse(); }
    double GetMmoInUse() const { return m_context.GetMmoInUse(); }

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
    DescentMonitor m_descentMonitor{m_context};
    StepAltitudes m_steps{m_context, m_descent};
    RtaControl m_rtaControl{m_context, m_climb, m_cruiseSpeeds, m_descent};
    PerformanceCycle m_cycle{m_context, m_weights, m_thrustAltitudes, m_winds,          m_speeds, m_fuel,
                             m_climb,   m_descent, m_cruise,          m_descentMonitor, m_steps,  m_rtaControl};
};
