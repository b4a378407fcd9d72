// The A320 flight-control system model: steps its nine computers, decides
// which computer drives each surface, moves the surfaces, the rudder and the
// stabiliser, and publishes positions, law flags, lights and failure entries.
#pragma once

#include <memory>

#include "flightcontrols/A320Computers.h"
#include "flightcontrols/A320FltCtlsRules.h"
#include "flightcontrols/A320StabTrim.h"
#include "flightcontrols/FltCtlsDebugPages.h"
#include "flightcontrols/FltCtlsMonitor.h"
#include "flightcontrols/RudderSys.h"
#include "foundation/SimModel.h"

struct FlightControlSystemOut;
class InopSystem;

class CA320FltCtls : public SimModel {
public:
    // The flight controls run whatever the freeze byte says; the computers
    // and the stabiliser trim read it themselves.
    explicit CA320FltCtls(SimBlock* sim);
    ~CA320FltCtls() override;

    // Sets up the computers and surfaces for aircraft type 10; the aircraft
    // model calls it again once all its models exist.
    void Initialise();
    void SetAircraftType(int type);
    int GetAircraftType() const { return m_aircraftType; }
    // True while the flight model's equations of motion trim this step: the
    // elevator and spoiler computers hold passive and the elevator eases in
    // again afterwards.
    void SetTrimming(bool trimming);
    bool GetTrimming() const { return m_trimming; }
    // The trainer's "Sys Reset".
    void ResetComputers();
    // Limits the four elevator jacks to 10 degrees a second either way at
    // the given step time. The aircraft never calls it.
    void SetElevatorJackLimits(double stepTime);
    // Manual control on the ground: no autopilot engaged, and either thrust
    // lever out of its FLX/MCT and TOGA detents or a gear leg on the ground.
    // The aircraft never asks.
    bool IsManualGroundState() const;

    const A320StabTrim& GetStabTrim() const { return m_stabTrim; }
    const FlightControlSystemOut& GetShared() const { return *m_shared; }
    double GetElevatorFade() const;
    const SurfaceControllers& GetControllers() const { return m_controllers; }
    const A320_Elac& GetElac(int i) const { return m_elacs[i]; }
    const A320_Sec& GetSec(int i) const { return m_secs[i]; }
    const A320_Fac& GetFac(int i) const { return m_facs[i]; }
    const RudderSys& GetRudder() const { return m_rudder; }
    const FltCtlsMonitor& GetMonitor() const { return m_monitor; }
    InopSystem* GetInopSystem() const { return m_inop.get(); }
    // The rudder demand's terms: alignment, engine out, pedal, total.
    double GetPedalTerm() const { return m_pedalTerm; }
    double GetYawGain() const { return m_yawGain; }

protected:
    void Update(double dt) override;

private:
    friend class FltCtlsDebugPages;

    void ConfigureElevators();
    void ConfigureAilerons();
    void NumberStabiliserChannels();
    void ConfigureSpoilers();
    void ConfigureSpoiler(int pair, int side, int sec, int slot, int hydraulics);

    void FillInputs();
    void StepComputers(double dt);
    void AssignSurfaces();
    void StepElevators();
    void StepAilerons();
    void StepRudder(double dt);
    void StepSpoilers();
    void WriteOutputs(double dt);
    void UpdateLawFlags();
    void UpdateLights();
    void WriteSurfaceStatus();
    void MonitorFlightControls();
    // The computer behind a controller number (1 ELAC 1 .. 4 SEC 2), or null.
    CElacSec* Controller(int number);

    A320_Sec m_secs[3];
    A320_Elac m_elacs[2];
    A320_Fcdc m_fcdcs[2];
    A320_Fac m_facs[2];
    A320StabTrim m_stabTrim;
    RudderSys m_rudder;
    std::unique_ptr<InopSystem> m_inop;
    std::unique_ptr<FlightControlSystemOut> m_shared;
    FccInputRecord m_inputs{};
    bool m_hydraulics[3] = {}; // green, blue, yellow available
    SurfaceControllers m_controllers;
    double m_sideStickTimer = 0.0; // s
    bool m_gearOnGround = false;
    bool m_engineRunning = false;
    FltCtlsMonitor m_monitor;
    int m_pitchLawInUse = kLawNone;
    int m_rollLawInUse = kLawNone;
    double m_elevatorFadeTimer = 0.0; // s of running since the last trim
    double m_alignmentTerm = 0.0;
    double m_engineOutTerm = 0.0;
    double m_pedalTerm = 0.0;
    double m_pedalDemand = 0.0;
    double m_engineOutFade = 0.0; // 0..1
    double m_yawGain = 0.0;
    YawGainTable m_yawGainTable;
    FltCtlsPageWriter m_pageWriter;
    int m_aircraftType = 10;
    bool m_trimming = false;
    double m_dt = 0.0;
};
