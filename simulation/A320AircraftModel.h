// The container of the aircraft's 26 models: builds them in a fixed order,
// steps them by their rows of the step schedule (model, rate, phase) and
// deletes them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/SimBlock.h"
#include "foundation/SimModel.h"
#include "simulation/StepSchedule.h"

class A320AeroModel;
class CA320FltCtls;
class ZelkP0001_02_Eqm;
class CDualFmc;
class CPhaseOfFlight;
class CFuelSystem;
class ZelkP0001_02_Wbc;
class A320Engines;
class CThrottleBox;
class CNavRadioSystem;
class CAfcs;
class CA320Adirs;
class CAts;

// One row of the model table: a model, when it runs (its ScheduleRun set; a
// model that runs at none is only built), and the model itself.
struct ScheduledModel {
    using Builder = std::unique_ptr<SimModel> (*)(SimBlock*);
    const char* name;          // the model's name in traces and tests
    int creation;              // 1..26: its place in the order of creation and deletion
    Builder build;             // makes the model on the block
    unsigned runs;             // ScheduleRun set
    bool takesTimeStep = true; // false: updated with 0 (the atmosphere takes none)
    std::unique_ptr<SimModel> model = nullptr;
};

// One model call of the scheduler, as a test sees it.
struct ScheduledCall {
    std::string model;
    double dt;
    uint32_t step; // the aircraft model's step, from 1
};

class A320AircraftModel {
public:
    static constexpr int kModelCount = 26;

    A320AircraftModel();
    ~A320AircraftModel();
    A320AircraftModel(const A320AircraftModel&) = delete;
    A320AircraftModel& operator=(const A320AircraftModel&) = delete;

    // Builds the 26 models; false when the dual FMC is not initialised (the
    // initial settings are then skipped, the models stay built).
    bool Create(SimBlock* sim);
    // One simulation step of dt seconds.
    void Step(double dt);
    // Deletes every model built, in the order of creation (also done by the
    // destructor).
    void Delete();

    double GetZeroFuelWeight() const;
    double GetGrossWeight() const;
    double GetFuelOnBoard() const;
    CDualFmc* GetDualFmc() const;
    // Selector 0: latitude, longitude and course of the first flight-plan
    // point (of a departure runway: its threshold and course from the runway
    // data); true when latitude x longitude is not 0.
    bool GetFlightPlanPoint(double record[3], int selector) const;
    // The plan starts at a runway chosen on DEPARTURES, not at the airport.
    bool HasDepartureRunway() const;
    // The flap lever position (0..3) entered on PERF TAKE OFF; -1 without one.
    int GetTakeOffFlapLever() const;
    double GetCentreOfGravity() const;
    void SetWbcEntry(double value);
    double GetRouteDistance() const;
    bool IsInHold() const;
    bool IsHoldExitArmed() const;
    bool HasDiscontinuity() const;
    // Where an approach reposition starts (latitude, longitude, altitude in
    // metres, heading): from the ILS tuned for the destination or by the
    // pilot, else from the arrival runway that ends the flight plan; false
    // with neither (a departure's ILS still tuned is not the approach's).
    // `runway`, when given, names the runway placed on ("LFPG09L ILS PGL").
    bool GetIlsIntercept(double record[4], std::string* runway = nullptr) const;
    void ResetFlightControls();
    // Every reset of the trainer (each reposition, a new airport) leaves the
    // autoflight as that point of a flight expects: both autopilots off and
    // the FCU's speed and altitude selected; on the ground no mode of the
    // old flight and the autothrust off, in the air none of its approach.
    void StartAutoflightAfresh(bool onGround);
    // The phase changed where the aircraft is, away from an approach.
    void ClearApproachModes();

    // Height of the aircraft's reference point above the ground when it rests
    // on its gear: where a placement on the ground puts it, so that the gear
    // takes the weight without a jolt.
    static double GetHeightOnGear();

    // Model access for the trainer and the tests.
    A320AeroModel* GetAeroModel() const;
    CA320FltCtls* GetFlightControls() const;
    ZelkP0001_02_Eqm* GetEqm() const;
    CPhaseOfFlight* GetPhaseOfFlight() const;
    CAfcs* GetAfcs() const;
    CAts* GetAts() const;
    A320Engines* GetEngines() const;
    CA320Adirs* GetAdirs() const;
    CFuelSystem* GetFuelModel() const;
    CThrottleBox* GetThrottleBox() const;
    int GetModelCount() const;

    // The model table, in calling order.
    std::span<const ScheduledModel> GetSchedule() const { return m_schedule; }
    // The aircraft's rows of the step schedule: one a model of the model
    // table, then the blink bytes.
    void AddStepRows(StepSchedule& schedule);
    // The step schedule whose rows Step calls: the aircraft's own, or that
    // of the executive that runs it, which holds the aircraft's rows too.
    void SetStepSchedule(StepSchedule* schedule) { m_stepSchedule = schedule ? schedule : &m_ownSchedule; }
    StepSchedule& GetStepSchedule() { return *m_stepSchedule; }
    // Test hook: every model call of Step is appended to the trace.
    void SetScheduleTrace(std::vector<ScheduledCall>* trace) { m_trace = trace; }

private:
    // Rows of the schedule table, in calling order.
    enum Row {
        kAtmosphere,
        kFcuInterface,
        kAfcs,
        kFltCtls,
        kAdirs,
        kDisplaySystem,
        kRadioAltimeter,
        kUndercarriage,
        kEqm,
        kDualFmc,
        kAts,
        kAero,
        kFlaps,
        kClock,
        kWbc,
        kThrottleBox,
        kFms,
        kEngines,
        kAds,
        kFuel,
        kPhaseOfFlight,
        kNavRadios,
        kLights,
        kEvac,
        kCalls,
        kComms,
    };
    using Schedule = std::array<ScheduledModel, kModelCount>;
    static Schedule MakeSchedule();

    template <class Model> Model* Get(Row row) const;
    void StepFlightModel();
    void StepEveryFrame();
    void StepAlternate(int phase);
    void StepQuarter(int phase);
    void StepModel(ScheduledModel& row, double dt);
    void StepBlinkBytes();
    void Trace(const char* model, double dt) const;

    Schedule m_schedule;
    StepSchedule m_ownSchedule;
    StepSchedule* m_stepSchedule = &m_ownSchedule;
    SimBlock* m_sim = nullptr;
    double m_dt4 = 0.0;
    double m_dt2 = 0.0;
    double m_dt = 0.0;
    double m_dtHalf = 0.0;
    int m_blink60 = 0;
    int m_blink30 = 0;
    uint16_t m_phase = 0;
    uint32_t m_steps = 0;
    std::vector<ScheduledCall>* m_trace = nullptr;
};
