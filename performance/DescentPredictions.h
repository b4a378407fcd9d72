// The descent predictions: the descent speeds, the idle path walked back
// from the destination, the T/D, the descent's level-off point and
// constraints, and the descent in flight.
#pragma once

#include "environment/Atmosphere.h"
#include "performance/DescentPath.h"
#include "performance/PerformanceContext.h"

class CWayPoint;
class CruiseSpeeds;
class LogFileClass;
class PerformanceRates;
class PerformanceWeights;

class DescentPredictions {
public:
    DescentPredictions(PerformanceContext& context, PerformanceWeights& weights, PerformanceRates& rates,
                       CruiseSpeeds& cruiseSpeeds);

    // The T/D, the level-off point and the selected Mach forgotten, for new predictions.
    void ResetPlacement();
    void DoDescentPredictions2();
    // In the descent: the path walked again on the plan as it stands, the plan left as it is.
    void RebuildDescentPath();
    void ComputeDescentSpeeds();
    void PublishDescentSpeeds();
    double GetDescentTas(double altitude);
    double GetDescentTasAtWaypoint(double altitude, const CWayPoint* wpt);
    void SetDescentWaypointSpeed(int slot, double altitude);
    double GetDescentFuelBurn(double altitude, double weight, double trueAirspeed, double time);
    // The idle descent rate (m/s) the path is built from, at the weight on board now.
    double IdleDescentRate(double altitude, double trueAirspeed);
    // The table's idle rate (m/s) at `factor`, as the A320 flies it at its walk factor.
    double DescentRate(double altitude, double weight, double trueAirspeed, double factor);
    static void MarkDescentWaypoint(CWayPoint* wpt, bool level);
    double IntegrateDescentLeg(int from, int to, double startAltitude, double topAltitude);
    double PredictDescentWaypoint(int slot, double altitude, double endAltitude, double startAltitude);
    bool CheckTopOfDescent(double longitude, double latitude, int slot, double trueAirspeed);
    bool PlaceTopOfDescent(int todSlot, double top);
    void MoveKeptTopOfDescent(double top);
    double ArrivalEnergyDistance(double top);
    bool IsTopOfDescentOnActiveLeg();
    void DeleteTopOfDescentAhead();
    // The final cruise altitude, where the descent starts.
    void UpdateFinalCruiseAltitude();
    void SetDescentMach(double mach);
    void ClearDescentMach() { m_descentMachSelected = false; }
    void ResetDescentMach() { m_descentMachSelected = false; }
    bool IsDescentMachSelected() const { return m_descentMachSelected; }
    void FindDescentLevelOffPoint(int fcuAltitudeHundreds);
    // Where the predicted profile comes down through the altitude (m) ahead:
    // the distance from the aircraft (m) and the time there (s, on the FMC
    // clock). False when the profile ahead does not come down through it.
    bool PredictDescentTo(double altitude, double& distance, int& time);
    bool GetDescentSymbol(PredictionSymbol& symbol) const;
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
    // The last descent pass ended its walk at a "---" before reaching the top.
    bool IsWalkCutAtDiscontinuity() const { return m_walkCutAtDiscontinuity; }
    double GetPredictedDescentAltitude(int slot) const;
    // The path as flown that the last descent pass built.
    const DescentPath& Path() const { return m_path; }

private:
    bool WalkTheDescent(bool keepTod, int& todSlot);
    // The (DECEL) placed again after a walk: true when it moved.
    bool ReplaceIlsDecelAtTheWalksSpeeds();
    void BackToTheCruise(int k, double top);
    // The path flown down from the top (m), from `start` (m) where it is lower.
    void FlyThePathDown(double top, double start);
    double HoldCas() const;
    double DescentAnchor() const;
    // One step of the walk, `remaining` (m) short of the leg's end: its rate,
    // true airspeed and time (s).
    double WalkStepRate(double altitude, const CWayPoint* b, double weight, double factor, bool backward,
                        double remaining, double& v, double& dt);
    // Per plan slot the walk's altitude and floor (-1 none).
    struct DescentEntry {
        char Name[11];
        double Altitude;
        double Floor;
        int Slot;
        bool Level;
    };

    PerformanceContext& m_context;
    PerformanceWeights& m_weights;
    PerformanceRates& m_rates;
    CruiseSpeeds& m_cruiseSpeeds;
    LogFileClass& m_log;
    // Where the descent predictions start down.
    double m_descentPosition[2]{};
    bool m_descentValid = false;
    DescentEntry m_descentTable[PerformanceContext::kPredictionSlots]{};
    int m_lastDescentSlot = 0;
    int m_firstDescentSlot = 0;
    bool m_integrate = false;
    // Where the walk stands against the slowings the guidance flies at idle
    // (for the speed limit, down to a hold's speed), walked up from below:
    // the CAS flown at the walk's point while a slowing is walked back up
    // (m/s; below zero without one), the lead left above the limit altitude
    // (s), whether the last step was below that altitude.
    double m_walkCas = -1.0;
    double m_walkLeadLeft = 0.0;
    bool m_walkHoldRamp = false; // the slowing walked is the one down to a hold's speed
    bool m_walkBelowLimit = false;
    // The path the walk lays: recorded while the walk runs, with the way
    // still to go (m, flown) from the end of the descent to the lower end of
    // the leg being walked, and each walked slot's.
    DescentPath m_path;
    bool m_recordPath = false;
    bool m_pathOnly = false; // the walk builds the path and writes nothing to the plan
    double m_walkToGo = 0.0;
    double m_slotToGo[PerformanceContext::kPredictionSlots]{};
    bool m_walkCutAtDiscontinuity = false; // the last walk met a "---" and ended there
    double m_descentStartAltitude = 0.0;
    double m_todBackDistance = 0.0;
    double m_todForwardDistance = 0.0;
    // Where this walk puts the top against a kept T/D (m along its leg,
    // negative before it); unknown when the walk did not reach its leg.
    double m_keptTodTop = 0.0;
    bool m_keptTodTopKnown = false;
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
    CAtmosphere m_atmosphere;
};
