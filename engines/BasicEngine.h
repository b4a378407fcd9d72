// The generic turbofan model: spool speeds, fuel flow, EGT, EPR, thrust, oil
// and vibration from the throttle angle, ambient conditions and switches, with
// the start sequence shared by every engine type. Engine types fill the tables
// and drive the states from their own update.
#pragma once

#include <cstdint>

#include "foundation/EngineeringFilter.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Random.h"
#include "foundation/Table.h"

class SimBlock;

// What the owner hands the engine each step.
struct EngineInputs {
    uint8_t freeze = 0;
    double trueAirspeed = 0.0;    // m/s
    double starterPressure = 0.0; // starter duct pressure above ambient, / ambient
    uint8_t startHold = 0;
    uint8_t runCommand = 0;
    uint8_t manualStart = 0;
    uint8_t ignition = 0;
    uint8_t spareSwitch = 0;
    uint8_t quickStart = 0;
    uint8_t startRequest = 0;
    double altitude = 0.0;           // m
    double airDensity = 0.0;         // kg/m3
    double ambientTemperature = 0.0; // deg C
    double mach = 0.0;
    double throttleAngle = 0.0; // lever units: 0 idle .. 100 TOGA, negative reverse
    double fluctuationGain = 0.0;
    double n1Limit = 0.0; // %
    double eprLimit = 0.0;
    double fuelSupply = 0.0; // 0..1
    uint8_t fuelValveOpen = 0;
    uint8_t n1Mode = 0;
    uint8_t noLightOff = 0;
    uint8_t hotStart = 0;
    uint8_t flexDetent = 0;
    uint8_t engineFailure = 0;
    uint8_t oilLeak = 0;
    uint8_t oilOverheat = 0;
};

// What the engine publishes each step.
struct EngineOutputs {
    double epr = 0.0;
    double n1 = 0.0; // %
    double n2 = 0.0;
    double n3 = 0.0;
    double fuelFlow = 0.0; // kg/h
    double egt = 0.0;      // deg C
    double spare[3] = {0.0, 0.0, 0.0};
    double throttleAngle = 0.0;
    double thrust = 0.0; // N
    uint8_t starting = 0;
    uint8_t running = 0;
    double oilPressure = 0.0;
    double oilTemperature = 0.0;
    double oilQuantity = 0.0;
    double spare2 = 0.0;
    double n1Vibration = 0.0;
    double n2Vibration = 0.0;
    double n3Vibration = 0.0;
    int state = 0;
};

// One rating line of an engine type: two values and their breakpoints; the
// caller stores the slope between them.
struct RatingLimits {
    double first = 0.0;
    double second = 0.0;
    double slope = 0.0;
    double firstBreak = 0.0;
    double secondBreak = 0.0;
};

class BasicEngine {
public:
    enum State { kStopping = 0, kStarting = 1, kRunning = 2, kFailing = 3 };
    enum StartPhase { kPhaseNot = 0, kPhaseInitial, kPhaseAssisted, kPhaseStable, kPhaseRetry, kPhaseAborted };

    BasicEngine();
    virtual ~BasicEngine();
    BasicEngine(const BasicEngine&) = delete;
    BasicEngine& operator=(const BasicEngine&) = delete;

    bool Initialise(int engineIndex, double conditionFactor, SimBlock* sim);
    void SetInputs(const EngineInputs& inputs) { m_in = inputs; }
    // Fills the inputs from the block, for an engine that has no owner record.
    void ReadSimInputs();
    void GetOutputs(EngineOutputs& outputs) const { outputs = m_out; }
    const EngineOutputs& Outputs() const { return m_out; }
    const EngineInputs& Inputs() const { return m_in; }

    const char* GetStateText();
    const char* GetStartPhaseText();
    int GetStartPhase() const { return m_startPhase; }
    int GetState() const { return m_state; }
    void SetName(const char* name);
    const char* GetName() const { return m_name; }

    double GetEpr() const { return m_out.epr; }
    bool GetStartTimeFault() const { return m_startTimeFault; }
    bool GetEgtOverlimitFault() const { return m_egtOverlimitFault; }
    bool GetStartFault() const { return m_startFault; }
    void SetMinimumFuelFlow(double kgPerHour) { m_minFuelFlow = kgPerHour; }
    double GetMinimumN1() const { return m_minN1; }
    double GetMinimumN2() const { return m_minN2; }
    double GetStartTemperature() const { return m_startTemperature; }
    double GetMaxFuelFlowIntegrator() const { return m_maxFuelFlowIntegrator; }
    bool IsLit() const { return m_lit; }
    // A running engine back at idle at once, as an aircraft placed on the
    // ground at rest has it: its spools where idle holds them, no thrust
    // left to spool down from. Any other engine is left as it is.
    void SettleAtIdle();

    void UpdateRates(double n1, double epr, double dt);
    void UpdateOil(double dt);
    void UpdateVibration();
    void UpdateStatusFlags();
    void AddFluctuation(double dt) { AddFluctuation(dt, m_in.fluctuationGain); }
    // The same with another gain in place of the input's.
    void AddFluctuation(double dt, double gain);
    bool RunStartPhases();
    void CoolStartTemperature(double floor);
    void HoldEgtState() { m_startTemperature = m_out.egt; }
    void RunDownFailed();

    double MotorSpoolLinear(double rate, double speed, double dt) const;
    double MotorSpoolTwoStage(double rate, double speed, double dt) const;
    double MotorSpoolFourStage(double rate, double speed, double dt) const;

    double N1AccelerationRate(double n1) { return m_n1AccelTable.Lookup1D(n1); }
    double N2AccelerationRate(double n2) { return m_n2AccelTable.Lookup1D(n2); }
    // Base thrust table in N: table kN x thrust factor x 1000 x scale.
    double TableThrust(double x, double y, double scale);
    // Nozzle thrust (net, N) from a spool value and an added fan flow, with
    // the gross thrust kept beside it; offered to the engine types.
    double NozzleThrust(double spool, double addedFanFlow);
    double GetGrossThrust() const { return m_grossThrust; }
    // The thrust scale of the nozzle by the altitude.
    void UpdateNozzleCoefficient();
    double GetNozzleCoefficient(int i) const { return m_nozzle[i]; }

    // The operating point an engine type last worked out from a lever
    // position: {spare, fuel flow kg/h, 0, 0, N1 %, EPR, throttle angle}.
    struct OperatingPointBlock {
        double values[7] = {};
    };
    OperatingPointBlock GetOperatingPoint() const { return m_operatingPoint; }
    double GetOperatingPointFuelFlow() const { return m_operatingPoint.values[1]; }
    double GetOperatingPointN1() const { return m_operatingPoint.values[4]; }

    // ---- the operations an engine type may replace
    virtual void SetDefaults();
    virtual void SetNozzleCoefficients();
    virtual double GetAuxiliaryValue() { return m_auxiliary; }
    virtual double PredictEprFromThrottle(double /*throttleAngle*/) { return 0.0; }
    // Fills first, second and the two breakpoints; leaves the slope.
    virtual void GetRatingLimits(RatingLimits& /*limits*/) {}
    virtual double LimitFuelFlow(double flow);
    virtual void UpdateMaxFuelFlow();
    virtual double StartN1Rate(double /*n1*/, bool /*fuel*/) { return 0.0; }
    virtual double StartN2Rate(double /*n2*/, bool /*fuel*/) { return 0.0; }
    virtual double StartN3Rate(double /*n3*/, bool /*fuel*/) { return 0.0; }
    virtual void UpdateStartFuelFlow(bool /*fuelOn*/) {}
    virtual bool ManualStartStep();
    virtual bool StartStep();
    virtual void ResetN1Filter();
    virtual void SetN2Filter(const LagFilterRecord& record);
    virtual void ResetN2Filter();
    virtual void ResetFuelFlowFilters();
    virtual void ResetEgtFilters();
    virtual void ResetEprFilters();
    virtual double FuelFlowDemand(double throttleAngle);
    virtual double StartEgtIncrement() { return 1.0; }
    virtual double StartEgtLimit() { return m_out.fuelFlow + m_out.n2; }
    virtual double N1FromFuelFlow(double /*fuelFlow*/, double /*density*/) { return 0.0; }
    virtual double ComputeN1(double fuelFlow);
    virtual double SpoolN1(double fuelFlow);
    // One spool step of N1 toward a target at an acceleration rate.
    double SpoolN1Toward(double target, double rate);
    virtual void SetN1(double n1);
    virtual double N1AtFuelFlowRate(double fuelFlow) { return N1FromFuelFlow(fuelFlow, 0.0); }
    virtual double ComputeN2(double normalisedFlow);
    virtual double N2FromFuelFlow(double /*normalisedFlow*/, double /*y*/) { return 0.0; }
    virtual double ComputeN2Filtered(double normalisedFlow);
    virtual double SpoolN2(double normalisedFlow);
    // One spool step of N2 toward a target; within 12 % of `settled` it
    // closes in proportionally, else at the acceleration rate.
    double SpoolN2Toward(double target, double settled);
    virtual double N2Table(double normalisedFlow) { return N2FromFuelFlow(normalisedFlow, 0.0); }
    virtual void SetN2(double n2);
    virtual void ResetN2Dynamics(double n2);
    virtual double N3FromFuelFlow(double /*scaledFlow*/, double /*y*/) { return 0.0; }
    virtual double ComputeN3(double fuelFlow);
    virtual double N3Table(double fuelFlow) { return N3FromFuelFlow(fuelFlow / 14000.0, 0.0); }
    virtual void SetN3(double n3);
    virtual void ResetFuelFlowFilter();
    virtual double FuelFlowTable(double /*throttleAngle*/, double /*ambientTemperature*/) { return 0.0; }
    virtual double ComputeFuelFlow(double throttleAngle);
    // The fuel-flow step from a demand (kg/h): the demand gain, the idle
    // floor, the dynamic term, the ceiling and the maximum fuel flow.
    double FuelFlowFromDemand(double demand);
    virtual double UpdateIdleFuelFlow(double targetN1);
    virtual void UpdateMaxFuelFlowN1();
    virtual double DensityFuelFlowFactor(double /*density*/) { return 0.0; }
    virtual double StartFuelFlowFromN2(double /*n2*/) { return 0.0; }
    virtual double UpdateMaxFuelFlowEpr() { return 0.0; }
    virtual double EgtFromFuelFlow(double /*normalisedFlow*/, double /*y*/) { return 0.0; }
    virtual double ComputeEgtRise(double fuelFlow);
    virtual void ResetEgtFilter();
    virtual double FilterEgt(double rise);
    virtual double EprFromN1(double /*n1*/, double /*y*/) { return 0.0; }
    virtual double ComputeEpr(double n1);
    virtual void ResetEprFilter();
    virtual double EprAtAmbient(double /*n1*/) { return 0.0; }

protected:
    struct Fluctuation {
        double value;
        double sign;
        double amplitude;
        int period;
    };
    // A transfer function with its previous output.
    struct FilterGroup {
        LagFilterRecord record{};
        double previous = 0.0;
        double Run(double input, double dt)
        {
            record.timeStep = dt;
            previous = LagFilter(input, previous, record);
            return previous;
        }
    };
    static void SetTransfer(FilterGroup& group, double n2, double n1, double n0, double d2, double d1, double d0);

    double StarterEffect() const { return LimitValue(0.0, m_in.starterPressure / 2.8, 1.0); }

    SimBlock* m_sim = nullptr;
    int m_index = -1;
    double m_conditionFactor = 0.9;
    double m_wearFactor = 0.0045;

    EngineInputs m_in;
    EngineOutputs m_out;
    // Values of the step before the fluctuation.
    double m_cleanEpr = 0.0, m_cleanN1 = 0.0, m_cleanN2 = 0.0, m_cleanN3 = 0.0, m_cleanFuelFlow = 0.0, m_cleanEgt = 0.0;

    int m_state = kStopping;
    int m_previousState = kStopping;
    int m_startPhase = kPhaseNot;
    int m_startMode = 0;
    char m_stateText[11] = "";
    char m_phaseText[11] = "";
    char m_name[21] = "";

    bool m_fuelPermitted = false;
    bool m_lit = false;
    bool m_fuelOn = false;
    bool m_startAborted = false;
    bool m_startTimeFault = false;
    bool m_egtOverlimitFault = false;
    bool m_startFault = false;
    bool m_spareFault = false;
    double m_startTimer = 0.0;

    double m_startTemperature = 0.0;
    double m_endN1 = 0.0, m_endN2 = 0.0, m_endEgt = 0.0;
    double m_fallbackN1 = 0.0, m_fallbackN2 = 0.0;
    double m_minN1 = 0.0, m_minN2 = 0.0;

    int m_stepCounter = 0;
    int m_defaultsCountdown = 0;

    double m_eprRate = 0.0, m_n1Rate = 0.0, m_previousEpr = 0.0, m_previousN1 = 0.0;
    double m_dt = 0.0;
    double m_eprTableSecondArgument = 0.0;
    double m_masterOffDelay = 0.0; // s

    FilterGroup m_n1Filter, m_n2Filter, m_n3Filter, m_fuelFlowFilter, m_egtFilter, m_eprFilter;
    double m_spooledN1 = 0.0, m_unfilteredN1 = 0.0, m_spooledN2 = 0.0;
    double m_n1Acceleration = 0.0, m_n2Acceleration = 0.0;
    double m_idleFuelFlowIntegrator = 0.0, m_maxFuelFlowIntegrator = 0.0;
    double m_fuelFlowKgs = 0.0, m_fuelFlowCeiling = 0.0;
    double m_demandGain = 1.0;
    double m_eprFilterCopy = 0.0;

    EngineeringFilter m_startLag[3] = {EngineeringFilter(15.0), EngineeringFilter(15.0), EngineeringFilter(15.0)};
    EngineeringFilter m_egtLag{30.0};
    EngineeringFilter m_oilTemperatureLag{50.0};
    EngineeringFilter m_oilPressureLag{4.0};
    ZelkRandom m_random[3];

    Fluctuation m_fluctuation[10];
    int m_fluctuationCalls = 0;

    double m_thrustFactor = 1.0;
    double m_scale[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
    double m_auxiliary = 0.0;
    double m_nozzle[7] = {};

    // Type constants.
    double m_stableN2 = 0.0, m_assistedN2 = 0.0, m_lightOffN2 = 0.0, m_startEntryN2 = 0.0, m_abortEndN2 = 0.0,
           m_fuelIntroductionN2 = 0.0;
    double m_groundIdleN1 = 20.0, m_flightIdleN1 = 23.0, m_groundIdleN2 = 0.0, m_flightIdleN2 = 0.0;
    double m_minFuelFlow = 400.0, m_maxFuelFlow = 7000.0;
    double m_oilTemperatureRise = 78.0, m_oilQuantityBase = 17.0, m_oilQuantityLimit = 32.0,
           m_oilTemperatureLimit = 303.0, m_oilPressureLimit = 13.5, m_oilPressureBase = 5.0;

    // Oil system.
    void InitialiseOil();
    void ResetOil(double quantityBase);
    double m_oilPressureTerm = 0.0, m_oilPressureGain = 0.03;
    double m_runClock = 0.0, m_coolClock = 1000.0;
    double m_oilTemperatureTarget = 15.0, m_lastRunningTarget = 15.0;
    double m_oilQuantityAtRest = 0.0, m_oilQuantityTarget = 0.0;
    double m_overheatState = 17.576;

    OperatingPointBlock m_operatingPoint;
    double m_grossThrust = 0.0;
    double m_netThrust = 0.0;

private:
    Table m_n1AccelTable;
    Table m_n2AccelTable;
    Table m_thrustTable;
};
