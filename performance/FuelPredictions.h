// The fuel of one flight plan: leg and trip fuel, the reserves, the
// planning run of INIT B, the EFOB along the predictions and the burn.
#pragma once

#include "performance/PerformanceRates.h"

class CWayPoint;
class LogFileClass;
class PerformanceContext;
class PerformanceSpeeds;
class PerformanceWeights;

// Fuel planning states of the shared record.
enum FuelPlanningState {
    kPlanningIdle = 0,
    kPlanningStart = 1,
    kPlanning = 2,
    kPlanningDone = 3,
    kPlanningFailed = 4,
};

// Fuel entries of the pages are tonnes; the kept figures kg.
class FuelPredictions {
public:
    FuelPredictions(PerformanceContext& context, PerformanceWeights& weights, PerformanceSpeeds& speeds,
                    PerformanceRates& rates);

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
    double GetWaypointFuelFlow(const CWayPoint& wpt);
    int LegPhase(const CWayPoint& from, const CWayPoint& to) const;
    double LegSpeed(const CWayPoint& wpt) const;
    double DescentLegFlow(const FuelFlowRecord& leg, double height, double distance);
    double HoldFuel(const CWayPoint& hold);

private:
    void PlanFuelStep();
    double FinalReserveStep(double estimate, double hours, double flow);

    PerformanceContext& m_context;
    PerformanceWeights& m_weights;
    PerformanceSpeeds& m_speeds;
    PerformanceRates& m_rates;
    LogFileClass& m_log;
    CAtmosphere m_atmosphere;
};
