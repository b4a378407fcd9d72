// The climb predictions: the climb speeds, the altitude predicted at each
// waypoint up to the T/C, the level-off point and the climb constraints.
#pragma once

#include "environment/Atmosphere.h"
#include "performance/PerformanceContext.h"

class CWayPoint;
class LogFileClass;
class PerformanceRates;
class PerformanceWeights;

class ClimbPredictions {
public:
    ClimbPredictions(PerformanceContext& context, PerformanceWeights& weights, PerformanceRates& rates);

    // The T/C and the level-off point forgotten, for new predictions.
    void ResetPlacement();
    void ClearTopOfClimbPlaced() { m_topOfClimbPlaced = false; }
    void DoClimbPredictions();
    void ComputeClimbProfile(bool apply);
    void ComputeClimbSpeeds();
    bool PublishClimbSpeeds();
    double GetClimbTas(double altitude);
    double EstimateClimbDistance();
    // The ceiling of each of the first `count` points' climb table lines.
    void ComputeClimbCeilings(int count);
    void SetClimbWaypointSpeed(int slot, double altitude);
    static void MarkClimbWaypoint(CWayPoint* wpt);
    bool PredictClimbTo(double altitude, double speedKnots, double& distance, int& time);
    bool AdjustClimbSpeedForRta(double direction, double step);
    void FindClimbLevelOffPoint(int fcuAltitudeHundreds);
    bool GetLevelOffSymbol(PredictionSymbol& symbol) const;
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

private:
    // What a climb leg integrates.
    struct ClimbLeg {
        int Count;
        int Slot;
        double StartTas;
        double Weight;
        double StartAltitude;
        CWayPoint* End;
    };
    // Per plan slot the predicted altitude and the ceiling (-1 none).
    struct ClimbEntry {
        double Altitude;
        double Ceiling;
    };
    double PredictClimbLeg(const ClimbLeg& leg);
    double ActiveLegRemaining(const CWayPoint& to) const;
    double ClimbStartWeight() const;
    double ClimbStartAltitude() const;
    double CostIndexCasReduction() const;

    PerformanceContext& m_context;
    PerformanceWeights& m_weights;
    PerformanceRates& m_rates;
    LogFileClass& m_log;
    // Where the climb predictions level off.
    double m_levelOffPosition[2]{};
    bool m_levelOffValid = false;
    ClimbEntry m_climbTable[PerformanceContext::kPredictionSlots]{};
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
};
