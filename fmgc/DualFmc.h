// The dual flight management computer: both flight plans, the two MCDU sides it drives and the frame that runs them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "environment/Atmosphere.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "fmgc_records/McduSide.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"
#include "performance/PerformanceManager.h"

struct McduInputRecord;
class SettingsFileClass;

// Where the trainer puts the aircraft for a reposition to the top of descent.
struct TopOfDescentData {
    double Altitude;     // m
    double TrueAirspeed; // m/s
    double Course;       // degrees
    double Latitude;
    double Longitude;
};
struct NdFmsData;

class CDualFmc : public SimModel, public Zelk_ErrorReport {
public:
    static constexpr int kSlots = 6;
    // The left and the right MCDU, built with their pages by whoever composes
    // the aircraft; the computer owns them from its construction on.
    using McduSides = std::array<std::unique_ptr<CMcduSide>, 2>;

    // The integer is not used. Both sides are needed.
    CDualFmc(SimBlock* sim, int configuration, McduSides sides);
    ~CDualFmc() override;

    bool IsInitialised() const { return m_initialised; }
    void ReInitialiseFmc();
    bool InitialiseSecFltPlan();
    void SetAircraftType(int code);
    int GetAircraftType() const { return m_aircraftType; }

    // The frame, called on every even step with the step time.
    void FmcUpdate(double dt);
    void SetClearFlag(int side);
    void CheckDataBaseSwap();
    // One slot's work of the powered frame (0..5), for the benchmark.
    void RunSlot(int slot);
    // Slot 5: the altitude-terminated TO waypoint sequenced once climbed through.
    void RemoveAltitudeLegReached(FmgsPof phase);
    // Guidance published every powered frame: lateral steering and the
    // navigation display's area (slot 0..5, 10 from the repositions).
    void ComputeLateralSteering();
    void UpdateNdData(int slot);
    void RunGuidanceOutputs();
    double GetLateralDeviation() const { return m_lateralDeviation; }
    double GetHoldTime() const { return m_holdTime; }
    // Autothrust and autopilot words.
    void ComputeSpeedTarget();
    double ComputeDescentSpeedTarget();
    void SetManagedSpeedFlags(bool managed);
    void SetDerateWords();
    void SetFlexTemperatureWord();
    void SendTakeOffSpeeds();
    void SendAltitudeTargets();
    void ComputeVerticalSpeedCommand();
    void SendThrustAltitudes();
    void SendHoldFlag();
    void SendGreenDotSpeeds();
    void SendApproachFlags();
    void SendRadioWords();
    void TuneRadio(int side);
    void AutoTuneIls();
    void SendIrsAlignment();
    void SendPhaseRequests();
    void SendLandingElevation();
    void SendVerticalDeviation();
    void SendApproachType();
    void SendMinima();
    void SendApproachDeviation();
    void SendDescentRequest();
    double GetSpeedLimit() const;
    void ResetSpeedTargetState();
    void SendApproachBug();
    int GetConfiguration() const { return m_configuration; }
    double GetDescentTarget() const { return m_descentTarget; }
    double GetPathCorrection() const { return m_pathCorrection; }
    double GetMinimumDescentKnots() const { return m_minimumDescentKnots; }
    double GetDescentWindowUpper() const { return m_descentWindow[0]; }
    double GetDescentWindowLower() const { return m_descentWindow[1]; }

    // The trainer's message text (500 characters owned by the dialog).
    void SetMessageText(char* text) { m_messageText = text; }
    char* GetMessageText() const { return m_messageText; }
    // The help buffer the pages and managers write (a text and a new-text flag).
    void SetHelpBuffer(FmcHelpBuffer* buffer);

    // Services for the trainer.
    double GetStartLatitude();
    double GetStartLongitude();
    double GetStartCourse();
    double GetRouteDistance() { return m_activeRoute.GetRouteDistance(); }
    double GetDistanceToDestination() const { return m_active.DistanceToDestination; }
    bool IsInHold() const { return m_active.InHold; }
    bool IsHoldExitArmed() const { return m_active.HoldExitRequested; }
    bool HasDiscontinuity() const { return m_activeRoute.HasDiscontinuity(); }
    double GetFuelOnBoard() const { return m_activePerformance.GetFuelOnBoard(); }
    void SetPhaseOfFlight(int phase) { m_active.FmsInputs.PhaseOfFlight = phase; }
    void SetRepositionFlag(int flag) { m_activePerf.RepositionFlag = flag != 0; }

    // Flight-plan queries, repositions and the scenario file.
    int GetNumberOfActiveWayPoints();
    CWayPoint* GetActiveWayPoint(int n);
    int GetTopOfClimbSlot();
    int GetTopOfDescentSlot();
    bool GetTopOfDescentData(TopOfDescentData& out);
    bool IsHoldExitRequested() const { return m_active.HoldExitRequested; }
    bool CopyMissedApproachWayPoint(int n, CWayPoint* out);
    bool CopyArrivalWayPoint(int n, CWayPoint* out);
    bool CopyDepartureWayPoint(int n, CWayPoint* out);
    const char* GetDestinationText();
    const char* GetDepartureRunwayText();
    double GetDepartureRunwayValue() const;
    double GetZfwForReposition();
    bool JumpTo(const char* name);
    bool JumpToTod();
    // After an approach reset: the plan from the reset point (on `heading`,
    // at `altitude` in metres and `trueAirspeed` in m/s) straight to the
    // approach fix of the localiser that heading meets; false, the plan
    // unchanged, without that approach.
    bool JumpToApproach(double latitude, double longitude, double altitude, double heading, double trueAirspeed);
    void GetSaveFileName(char* out, int size);
    void SaveFlightPlans(SettingsFileClass* file);
    void RestoreFlightPlans(SettingsFileClass* file);
    // Text of a phase of flight; a value out of range reads "UNKNOWN".
    static const char* PhaseText(int phase);
    // The FMGS pages of the debug data screen, when it shows this model.
    void WriteDebugPages();
    // The alternate fuel of a plan whose route update passed its alternate end.
    void ServeAlternateFuel();

    // Parts, for the tests and the benchmark.
    CMessages& GetMessages(int side) { return m_messages[side == 1 ? 1 : 0]; }
    CRouteManager& GetActiveRoute() { return m_activeRoute; }
    CRouteManager& GetSecondaryRoute() { return m_secondaryRoute; }
    CPerformanceManager& GetActivePerformance() { return m_activePerformance; }
    CPerformanceManager& GetSecondaryPerformance() { return m_secondaryPerformance; }
    FmcSharedData& GetActiveData() { return m_active; }
    FmcSharedData& GetSecondaryData() { return m_secondary; }
    bool IsPowered() const { return m_powered; }
    int GetSlot() const { return m_slot; }
    int GetFrameCounter() const { return m_frameCounter; }
    int GetFullResetCount() const { return m_fullResets; }

protected:
    void Update(double dt) override { FmcUpdate(dt); }

private:
    struct McduPower {
        bool Powered;
        double PoweredTime; // s
    };

    void InitialiseFmc(SimBlock* sim);
    void BindActiveRoute();
    void ClearRecords();
    void ClearRunState();
    void ResetFlightPlan();
    void ClearFirstScreen();
    void DoPoweredModel(double dt);
    void DoUnPoweredModel();
    void FullReset();
    void TakePendingMessages();
    void SetTransitionValue();
    void SetNavigationAccuracy();
    void CopyInputs();
    void Fail(const Zelk_ErrorReport& member);
    void RestorePerformance(CPerformanceManager& performance, FmcSharedData& shared);
    // After a restore: true once the inputs show the aircraft where the lesson put it.
    bool RestoreSettled();
    bool SequenceTo(int slot, const char* operation);
    void RunFrameOutputsForJump();
    bool CopyWayPointOfTypes(int n, CWayPoint* out, int typeA, int typeB);
    void DebugLine(int line, const char* format, ...) KESTRO_PRINTF(3, 4);
    void ComputeHoldNavValues();
    void SetSpeedWords(double mach, double ias);
    void ComputeMaximumSpeeds();
    void ComputeConfigurationSpeeds();
    double ExpediteTarget();
    bool PreselectionStep();
    void ApplyEnvelope();
    double DescentWaypointSpeed();
    void FollowDescentSpeedLimit(double speed);
    bool KeepsSpeedBeforeHold(const CWayPoint& to);
    bool ClimbAtTakeOffSpeeds(const CWayPoint& to);
    double PathCorrection();
    void ComputeTurnCtlSteering(CWayPoint* to);
    bool ComputeReversalSteering();
    // Navigation-display area.
    void FormatNdAltitude(char* text, int width, char marker, double altitude) const;
    void FormatNdSpeed(char* text, int width, double value) const;
    int NextNdIndex(int count);
    uint8_t SecPageByte(int side) const;
    void SendNdToWaypoint(NdFmsData& nd);
    void SendNdWaypoint(NdFmsData& nd, int active, int secondary, int index);
    void SendNdLateralDistance(NdFmsData& nd);
    void SendNdPageWaypoints(NdFmsData& nd);
    void SendDirToUpdate(NdFmsData& nd);
    void SendNdHoldData(NdFmsData& nd);
    void SendNdProfileSymbol(NdFmsData& nd);
    void SendNdGroundIntercept(NdFmsData& nd);
    void SendNdDescentIntercept(NdFmsData& nd);

    FmcSharedData m_active{};
    RoutePerfInterface m_activePerf{};
    FmcSharedData m_secondary{};
    RoutePerfInterface m_secondaryPerf{};
    CWayPoint m_scratchWaypoint;
    char m_textBuffer[100]{};
    double m_dt = 0.0;
    Zelk_Remember m_powerLatch;
    McduInputRecord* m_inputRecords[2] = {nullptr, nullptr};
    McduPower m_power[2]{};
    bool m_a320Family = false;
    bool m_aboveFcuAltitude = false;
    double m_vmoKnots = 0.0;
    double m_vmo = 0.0;
    double m_mmo = 0.0;
    int m_previousPhase = 0;
    int m_slot = 0;
    McduSides m_mcdu;
    CRouteManager m_activeRoute;
    CPerformanceManager m_activePerformance;
    CRouteManager m_secondaryRoute;
    CPerformanceManager m_secondaryPerformance;
    int m_screenSide = 0;
    bool m_initialised = false;
    bool m_phaseDoneLatch = false;
    bool m_previousPowerSupply = false;
    bool m_mcduResetOnce = false;
    int m_frameCounter = 0;
    bool m_topOfClimbRemoved = false;
    LogFileClass m_log;
    FmcHelpBuffer* m_savedHelp = nullptr;
    Zelk_Remember m_clrLatches[2][2];
    CMessages m_messages[2];
    double m_holdTimer = 0.0; // s
    double m_autothrustConstants[5]{};
    int m_aircraftType = 0;
    bool m_powered = false;
    // Frames a restored plan may still wait for the inputs to show the
    // aircraft where the lesson put it; 0 when none waits.
    int m_restoreSettleFrames = 0;
    int m_fullResets = 0;
    FmcHelpBuffer m_helpBuffer{};
    char* m_messageText = nullptr;
    char m_runwayText[10]{};
    // Lateral steering.
    Zelk_Remember m_holdCircuitLatch;
    Zelk_Remember m_steeringLatch;
    double m_fadeTimer = 0.0;
    double m_lateralDeviation = 0.0; // degrees
    bool m_turnCapture = false;
    // The course reversal past the FROM waypoint of this id: 0 going out, 1 turning back, 2 done.
    int m_reversalFromId = -1;
    int m_reversalStage = 0;
    double m_holdTime = 0.0; // s flown in holds
    // Navigation-display trickle.
    int m_ndIndex = 0;
    int m_ndHoldCounter = 0;
    int m_ndLastCycleCount = 0;
    int m_fixInfoCounter = 0;
    int m_directToDeadline = 0;
    // Speed targets.
    CAtmosphere m_atmosphere;
    double m_speedLimit = 1000.0;           // m/s; 1000: none
    double m_descentTarget = 0.0;           // m/s
    double m_minimumDescentKnots = 0.0;     // kt
    double m_descentWindow[2] = {0.0, 0.0}; // kt, upper and lower
    double m_vls = 0.0;                     // m/s
    double m_vmoMach = 0.0;
    double m_mmoCas = 0.0; // m/s
    double m_mmoInUse = 0.0;
    double m_vmoInUse = 0.0; // m/s
    double m_vmoInUseKnots = 0.0;
    int m_configuration = 0;         // flap/slat configuration 0..5
    double m_configurationMax = 0.0; // m/s
    double m_configurationMin = 0.0;
    double m_configurationTarget = 0.0;
    double m_waypointTarget[2] = {0.0, 0.0};
    bool m_waypointTargetInDescent = false; // the speed above was a descent TO's
    double m_capturedSpeed = 0.0;           // m/s
    double m_approachBug = 0.0;
    double m_pathCorrection = 0.0; // m/s
    bool m_belowPath = false;
    double m_decelSpeed = 0.0;
    bool m_decelHeld = false;
    int m_holdDecelerationId = -1;         // the hold whose speed is being slowed to
    bool m_moreDragForHold = false;        // too fast for the way left to the hold at idle
    bool m_slowingForDescentLimit = false; // above the descent limit altitude, slowing for it
    double m_preselectionTimer = 0.0;
    Zelk_Remember m_managedSpeedLatch;
    // Phase requests.
    double m_phaseRequestTimers[7]{};
    double m_cruiseLevelTimer = 0.0;
    double m_phaseRequestElapsed = 0.0; // s since the last phase-request call
    double m_rememberedCruiseAltitude = 0.0;
};
