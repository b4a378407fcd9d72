// The container of the aircraft's 26 models: builds them in a fixed order,
// steps them with the multirate schedule and deletes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/SimBlock.h"

class A320AeroModel;
class CA320FltCtls;
class ZelkP0001_02_Eqm;
class CDualFmc;
class CPhaseOfFlight;
class CA320_Undercariage;
class RealTimeAtmosphere;
class DisplaySystem;
class CA320Adirs;
class CAfcs;
class CA320_Lights;
class CA320_Evac;
class CAds;
class CA320_CallsSys;
class A320_FuelModel;
class ZelkP0001_02_Wbc;
class A320Engines;
class CThrottleBox;
class CA320_FlapSys;
class ZelkP0001_02_RadioAltimeter;
class ZelkP0001_02_AfcsFgpInterface;
class ZelkP0001_02_Clock;
class CComms;
class CNavRadioSystem;
class ZelkP0001_02_Fms;
class CAts;

// One model call of the scheduler, as a test sees it.
struct ScheduledCall {
    std::string model;
    double dt;
};

class A320AircraftModel {
public:
    A320AircraftModel();
    ~A320AircraftModel();
    A320AircraftModel(const A320AircraftModel&) = delete;
    A320AircraftModel& operator=(const A320AircraftModel&) = delete;

    // Builds the 26 models; false when the dual FMC is not initialised (the
    // initial settings are then skipped, the models stay built).
    bool Create(SimBlock* sim);
    // One simulation step of dt seconds.
    void Step(double dt);
    // Deletes every model built (also done by the destructor).
    void Delete();

    double GetZeroFuelWeight() const;
    double GetGrossWeight() const;
    double GetFuelOnBoard() const;
    CDualFmc* GetDualFmc() const { return m_dualFmc; }
    // Selector 0: latitude, longitude and course of the first flight-plan
    // point; true when latitude x longitude is not 0.
    bool GetFlightPlanPoint(double record[3], int selector) const;
    double GetCentreOfGravity() const;
    void SetWbcEntry(double value);
    double GetRouteDistance() const;
    bool IsInHold() const;
    bool IsHoldExitArmed() const;
    bool HasDiscontinuity() const;
    bool GetIlsIntercept(double record[4]) const;
    void ResetFlightControls();

    // Model access for the trainer and the tests.
    A320AeroModel* GetAeroModel() const { return m_aero; }
    CA320FltCtls* GetFlightControls() const { return m_fltCtls; }
    ZelkP0001_02_Eqm* GetEqm() const { return m_eqm; }
    CPhaseOfFlight* GetPhaseOfFlight() const { return m_phaseOfFlight; }
    CAfcs* GetAfcs() const { return m_afcs; }
    CAts* GetAts() const { return m_ats; }
    A320Engines* GetEngines() const { return m_engines; }
    CA320Adirs* GetAdirs() const { return m_adirs; }
    A320_FuelModel* GetFuelModel() const { return m_fuel; }
    CThrottleBox* GetThrottleBox() const { return m_throttleBox; }
    int GetModelCount() const;

    // Test hook: every model call of Step is appended to the trace.
    void SetScheduleTrace(std::vector<ScheduledCall>* trace) { m_trace = trace; }

private:
    void StepFlightModel();
    void StepEveryFrame(double dt);
    void StepAlternate(int phase);
    void StepQuarter(int phase);
    void StepBlinkBytes();
    void Trace(const char* model, double dt)
    {
        if (m_trace)
            m_trace->push_back({model, dt});
    }

    A320AeroModel* m_aero = nullptr;
    CA320FltCtls* m_fltCtls = nullptr;
    ZelkP0001_02_Eqm* m_eqm = nullptr;
    CDualFmc* m_dualFmc = nullptr;
    CPhaseOfFlight* m_phaseOfFlight = nullptr;
    CA320_Undercariage* m_undercarriage = nullptr;
    RealTimeAtmosphere* m_atmosphere = nullptr;
    DisplaySystem* m_displaySystem = nullptr;
    CA320Adirs* m_adirs = nullptr;
    CAfcs* m_afcs = nullptr;
    CA320_Lights* m_lights = nullptr;
    CA320_Evac* m_evac = nullptr;
    CAds* m_ads = nullptr;
    CA320_CallsSys* m_calls = nullptr;
    A320_FuelModel* m_fuel = nullptr;
    ZelkP0001_02_Wbc* m_wbc = nullptr;
    A320Engines* m_engines = nullptr;
    CThrottleBox* m_throttleBox = nullptr;
    CA320_FlapSys* m_flaps = nullptr;
    ZelkP0001_02_RadioAltimeter* m_radioAltimeter = nullptr;
    ZelkP0001_02_AfcsFgpInterface* m_fcuInterface = nullptr;
    ZelkP0001_02_Clock* m_clock = nullptr;
    CComms* m_comms = nullptr;
    CNavRadioSystem* m_navRadios = nullptr;
    ZelkP0001_02_Fms* m_fms = nullptr;
    CAts* m_ats = nullptr;

    SimBlock* m_sim = nullptr;
    double m_dt4 = 0.0;
    double m_dt2 = 0.0;
    double m_dt = 0.0;
    double m_dtHalf = 0.0;
    int m_blink60 = 0;
    int m_blink30 = 0;
    uint16_t m_phase = 0;
    std::vector<ScheduledCall>* m_trace = nullptr;
};
