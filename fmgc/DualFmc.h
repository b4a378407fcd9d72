// The dual flight management computer: both flight plans, both MCDU sides and the frame that runs them.
#pragma once

#include <cstdint>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"
#include "mcdu/McduManagement.h"
#include "performance/PerformanceManager.h"

struct McduInputRecord;

class CDualFmc : public SimModel, public Zelk_ErrorReport {
public:
    static constexpr int kSlots = 6;

    // The integer is not used.
    CDualFmc(SimBlock* sim, int configuration);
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

    // Parts, for the tests and the benchmark.
    CMcduManagement& GetMcdu(int side) { return m_mcdu[side == 1 ? 1 : 0]; }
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

    FmcSharedData m_active{};
    RoutePerfInterface m_activePerf{};
    FmcSharedData m_secondary{};
    RoutePerfInterface m_secondaryPerf{};
    CWayPoint m_scratchWaypoint;
    char m_textBuffer[100]{};
    double m_dt = 0.0;
    Zelk_Remember m_powerLatch;
    Zelk_Remember m_managedSpeedLatch;
    McduInputRecord* m_inputRecords[2] = {nullptr, nullptr};
    McduPower m_power[2]{};
    bool m_a320Family = false;
    bool m_aboveFcuAltitude = false;
    double m_vmoKnots = 0.0;
    double m_vmo = 0.0;
    double m_mmo = 0.0;
    int m_previousPhase = 0;
    int m_slot = 0;
    CMcduManagement m_mcdu[2];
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
    int m_fullResets = 0;
    FmcHelpBuffer m_helpBuffer{};
    char* m_messageText = nullptr;
};
