/*
 * Advances an engine by one time step through a stopping, starting or running state. Update first
 * derives the idle floors and the fuel ceiling from the ambient temperature, then runs the step of
 * the current state, which continues from the speeds left in m_out and may choose the state for
 * the next update. A start is a second, inner sequence held in m_startPhase, with its timer,
 * attempt count and fuel permission beside it. Derived types supply the constants, the tables, the
 * start step and the running model.
 */
#include "engines/EngineTypeModel.h"

#include <algorithm>
#include <cmath>

#include "engines/EngineTypeTableData.h"

using namespace engine_data;

namespace {

// An automatic start not lit this long after it began is retried, then aborted, s.
constexpr double kLightOffTime = 70.0;
// The fluctuation gain while the start settles towards idle.
constexpr double kStartFluctuationGain = 0.2;
} // namespace

// The constants are copied, but name and nozzle remain pointers, so what they point to must
// outlive the engine.
CEngineTypeModel::CEngineTypeModel(const TypeConstants& constants, const TypeTables& tables)
    : m_type(constants),
      m_eprTable(tables.eprX, TableVectorOf(kTypeRowsY), tables.eprData),
      m_egtTable(TableVectorOf(kTypeEgtX), TableVectorOf(kTypeRowsY), TableVectorOf(kTypeEgtData)),
      m_n1Table(tables.n1X, TableVectorOf(kTypeRowsY), tables.n1Data),
      m_n2Table(tables.n2X, TableVectorOf(kTypeRowsY), tables.n2Data),
      m_fuelFlowTable(TableVectorOf(kTypeFuelX), TableVectorOf(kTypeFuelY), tables.fuelFlowData),
      m_startFuelTable(tables.startFuelX, tables.startFuelData),
      m_densityTable(TableVectorOf(kTypeDensityX), TableVectorOf(kTypeDensityData))
{}

bool CEngineTypeModel::Initialise(int engineIndex, double conditionFactor, SimBlock* sim)
{
    // The flag is tested first, so a second call returns before it reaches the base or resets a
    // live engine. A refusal by the base leaves the flag clear, and the call can be repeated.
    if (m_initialised || !BasicEngine::Initialise(engineIndex, conditionFactor, sim))
        return false;
    m_out = EngineOutputs{};
    ResetTypeFilters();
    SetNozzleCoefficients();
    m_state = kStarting;
    ClearStartState();
    // Targets for an engine that enters the stable phase without passing the assisted one, which
    // overwrites them. ClearStartState leaves them alone.
    m_fallbackN1 = m_type.fallbackN1;
    m_fallbackN2 = m_type.fallbackN2;
    m_fallbackN3 = m_type.fallbackN3;
    m_thrustFactor = m_type.thrustFactor;
    m_initialised = true;
    return true;
}

void CEngineTypeModel::SetNozzleCoefficients()
{
    if (m_type.nozzle == nullptr) {
        BasicEngine::SetNozzleCoefficients();
        return;
    }
    // A type that gives its own coefficients must supply at least seven.
    for (int i = 0; i < 7; ++i)
        m_nozzle[i] = m_type.nozzle[i];
}

void CEngineTypeModel::ClearStartState()
{
    // Each stopping step calls this, so attempts, timer and fuel permission last only within one
    // stay in the starting state, and a new start must earn its permission again.
    m_startPhase = kPhaseNot;
    m_fuelPermitted = false;
    m_lit = false;
    m_startAborted = false;
    m_startTimer = 0.0;
    m_startAttempts = 0;
}

double CEngineTypeModel::DemandFuelFlow(double throttleAngle, double airDensity, double ambientTemperature)
{
    return FuelFlowTable(throttleAngle, ambientTemperature) * DensityFuelFlowFactor(airDensity);
}

double CEngineTypeModel::EprFromN1(double n1, double y)
{
    return m_type.hasEpr ? m_eprTable.Lookup2D(n1, y) : 0.0;
}

double CEngineTypeModel::EprAtAmbient(double n1)
{
    return m_type.hasEpr ? EprFromN1(n1, m_in.ambientTemperature) : 0.0;
}

double CEngineTypeModel::EprOperatingPoint(double throttleAngle, double airDensity, double ambientTemperature)
{
    const double fuelFlow = DemandFuelFlow(throttleAngle, airDensity, ambientTemperature);
    const double n1 = N1AtFuelFlowRate(fuelFlow / 3600.0);
    const double epr = EprAtAmbient(n1);
    m_operatingPoint = {{0.0, fuelFlow, 0.0, 0.0, n1, epr, throttleAngle}};
    return epr;
}

void CEngineTypeModel::ResetN2Filter()
{
    // The steady gain is 1, so N2 settles on the table value. The immediate gain is 1/2: a 10 %
    // step in the input shows 5 % at once.
    SetTransfer(m_n2Filter, 1.0, 0.5, 1.0, 2.0, 1.0, 1.0); // (s^2 + 0.5 s + 1) / (2 s^2 + s + 1)
}

void CEngineTypeModel::ResetFuelFlowFilters()
{
    SetTransfer(m_fuelFlowFilter, 1.0, 0.5, 1.0, 2.0, 1.0, 1.0);
    m_demandGain = 1.0;
    m_maxFuelFlowIntegrator = 500.0;
}

double CEngineTypeModel::DemandFuelFlowStep(double throttleAngle)
{
    // The density factor is already in the demand here, whereas the CFM type multiplies it in
    // after its own limits.
    return FuelFlowFromDemand(DemandFuelFlow(throttleAngle, m_in.airDensity, m_in.ambientTemperature));
}

double CEngineTypeModel::UpdateMaxFuelFlowEpr()
{
    // A type without EPR leaves the maximum where it is.
    if (!m_type.hasEpr)
        return BasicEngine::UpdateMaxFuelFlowEpr();
    const double epr = EprAtAmbient(N1AtFuelFlowRate(m_maxFuelFlowIntegrator / 3600.0));
    // Integrates the gap between the EPR limit and the EPR at the present maximum flow. A gap of
    // 0.01 over 0.05 s moves the maximum by 50 kg/h. Because the limited value is stored back, the
    // integrator cannot wind up beyond the floor or the ceiling.
    m_maxFuelFlowIntegrator += (m_in.eprLimit - epr) * 100000.0 * m_dt;
    m_maxFuelFlowIntegrator = LimitValue(m_type.maxFuelFlowFloor, m_maxFuelFlowIntegrator, m_fuelFlowCeiling);
    return m_maxFuelFlowIntegrator;
}

void CEngineTypeModel::UpdateStartFuelFlow(bool fuelOn)
{
    // With a startFuelLimit of 500, the flow at 15 deg C is held to 515 kg/h.
    m_startFuelFlow =
        fuelOn ? LimitValue(0.0, StartFuelFlowFromN2(StartFuelSpool()), m_in.ambientTemperature + m_type.startFuelLimit)
               : 0.0;
    m_out.fuelFlow = m_startFuelFlow;
}

// ------------------------------------------------------------------ update

void CEngineTypeModel::Update(double dt)
{
    if (m_stepCounter < 1)
        SetName(m_type.name);
    ++m_stepCounter;
    m_dt = dt;

    const double t = m_in.ambientTemperature;
    // These must be set before the state's step, which reads them. For the CFM constants at 15 deg
    // C they give N2 54.25 %, N1 21.55 % and a ceiling of 13802 kg/h.
    m_minN2 = 0.05 * t + m_type.minN2Base;
    m_minN1 = 0.01 * t + m_type.minN1Base;
    m_minN3 = 0.02 * t + m_type.minN3Base;
    m_fuelFlowCeiling = t + m_type.fuelFlowCeilingBase;

    if (m_state != m_previousState) {
        SetN1(m_out.n1);
        SetN2(m_out.n2);
    }
    switch (m_state) {
    case kStopping: StoppingStep(); break;
    case kStarting: StartingStep(); break;
    case kRunning: RunningStep(); break;
    default: break;
    }
    m_previousState = m_state;
    // The step above may have changed m_state, so this can already show the state the next update
    // will run.
    m_out.state = m_state;
    UpdateVibration();
    UpdateOil(dt);
    UpdateRates(m_out.n1, m_out.epr, dt);
    UpdateStatusFlags();
    EndOfUpdate();
}

void CEngineTypeModel::StoppingStep()
{
    const double dt = m_dt;
    const double ambient = m_in.ambientTemperature;
    double n1 = m_out.n1, n2 = m_out.n2, n3 = m_out.n3, epr = m_out.epr, egt = m_out.egt;

    // Run-down rates in % per second, taken from the speeds at the start of the step. The lower
    // limits let a spool reach rest instead of fading ever more slowly. N2 at 50 % loses 0.5 here
    // plus 2.0 from the extra term above 35 %, so 2.5 in all.
    const double n3Rate = LimitValue(0.2, n3 / 80.0, 10.0);
    const double n2Rate = LimitValue(0.2, n2 / 100.0, 10.0);
    const double n1Rate = LimitValue(0.3, n1 / 200.0, 10.0);
    if (n1 > 18.0)
        n1 -= LimitValue(0.5, n1 - 18.0, 5.0) * dt;
    if (m_type.hasEpr && epr > 1.2)
        epr -= LimitValue(0.5, 10.0 * (epr - 1.2), 5.0) * dt;
    if (n2 > 35.0)
        n2 -= 2.0 * dt;
    if (n3 > 40.0)
        n3 -= 2.0 * dt;
    // Cooling follows both the excess over ambient and N1, within 0.1 to 2.0 degrees per second.
    // At 200 degrees above ambient and N1 0.5 %, it is 0.5.
    const double egtRate = LimitValue(0.1, (egt - ambient) / 200.0 * n1, 2.0);

    m_out.throttleAngle = m_in.throttleAngle;
    m_out.fuelFlow = 0.0;
    n3 -= n3Rate * dt;
    n2 -= n2Rate * dt;
    n1 -= n1Rate * dt;
    if (m_type.hasEpr)
        epr -= n1Rate * dt;
    egt -= egtRate * dt;

    // Windmilling keeps the spools turning with the airspeed.
    const double v = m_in.trueAirspeed;
    // The airspeed sets a lower bound: at 240 the spools stay at or above 48 % N3, 34.3 % N2 and
    // 30 % N1. At zero airspeed the bound stops them at 0.
    m_out.n3 = LimitValue(v / 5.0, n3, 200.0);
    m_out.n2 = LimitValue(v / 7.0, n2, 200.0);
    m_out.n1 = LimitValue(v / 8.0, n1, 200.0);
    if (m_type.hasEpr)
        m_out.epr = LimitValue(1.0, epr, 200.0);
    m_out.egt = LimitValue(ambient, egt, 1000.0);

    m_out.thrust = m_out.n1 * 100.0;
    SetN1(m_out.n1);
    SetN2(m_out.n2);
    ClearStartState();
    ResetFuelFlowFilter();

    // A requested start waits until the EGT is below 190 and a manual one until N1 is below 10 %,
    // but the run command with the fuel valve open restarts at once.
    if ((m_in.ignition != 0 && m_in.startRequest != 0 && m_out.egt < 190.0) ||
        (m_in.runCommand != 0 && m_in.fuelValveOpen != 0) || (m_in.manualStart != 0 && m_out.n1 < 10.0))
        m_state = kStarting;
}

bool CEngineTypeModel::QuickStartStep()
{
    // A quick start permits fuel on the run command alone, with no spool speed to reach, and
    // clearing the attempts each step means it is never counted out.
    if (m_in.runCommand != 0)
        m_fuelPermitted = true;
    m_startAttempts = 0;
    m_startAborted = false;
    if (m_in.ignition == 0 && m_startPhase != kPhaseNot) {
        m_state = kStopping;
        m_startPhase = kPhaseNot;
    }
    return StartStep();
}

bool CEngineTypeModel::AutoStartStep()
{
    // The permission latches: a later drop in spool speed does not withdraw it.
    if (StartSpool() > m_type.fuelPermitSpeed)
        m_fuelPermitted = true;
    if (m_in.runCommand == 0 && m_startPhase != kPhaseNot) {
        m_state = kStopping;
        m_startPhase = kPhaseNot;
    }
    // The timer also counts during a retry run-down. In the two-spool sequence, falling from 20 %
    // to 5 % takes about 15 s of the second attempt's 70 s.
    if (m_startPhase != kPhaseNot)
        m_startTimer += m_dt;
    if (m_startTimer > kLightOffTime && !m_lit) {
        // Not lit in time: one more attempt after a run-down, then give up.
        ++m_startAttempts;
        m_startPhase = m_startAttempts >= 2 ? kPhaseAborted : kPhaseRetry;
        m_startTimer = 0.0;
    }
    // After two failed attempts m_startAborted blocks further start requests. Switching the
    // ignition off once the run-down is over lifts the block.
    if (m_startAttempts > 1 && m_in.ignition == 0) {
        m_startAttempts = 0;
        m_startAborted = false;
    }
    return StartStep();
}

void CEngineTypeModel::StartingStep()
{
    bool complete = false;
    // Quick start takes precedence over manual, and automatic is what remains when neither is set.
    if (m_in.quickStart != 0) {
        m_startMode = 0;
        complete = QuickStartStep();
    } else if (m_in.manualStart != 0) {
        m_startMode = 2;
        complete = ManualStartStep();
    } else {
        m_startMode = 1;
        complete = AutoStartStep();
    }
    ResetEgtFilter();
    if (m_type.hasEpr)
        ResetEprFilter();
    ResetFuelFlowFilter();
    // N1 above 19 % can end the start before N2 has settled, provided the fuel valve is open and
    // the run command is on.
    if (complete || (m_out.n1 > 19.0 && m_in.fuelValveOpen != 0 && m_in.runCommand != 0))
        m_state = kRunning;
    if (m_startPhase == kPhaseStable)
        AddFluctuation(m_dt, kStartFluctuationGain);
}

void CEngineTypeModel::RunningStep()
{
    // The running model still runs in the step that stops the engine.
    if (m_out.n1 < 0.0 || m_in.fuelValveOpen == 0 || m_in.runCommand == 0)
        m_state = kStopping;
    RunningModel();
}

// ------------------------------------------------------------------ start

bool CEngineTypeModel::TwoSpoolStartStep(double stableN2, double fixedN1Factor)
{
    // Works on local copies of the speeds, which FinishStartStep writes back at the end. A phase
    // chosen in one step acts in the next, and only the stable phase can report completion.
    const double dt = m_dt;
    const double ambient = m_in.ambientTemperature;
    const bool fuel = m_in.fuelValveOpen != 0 && m_fuelPermitted;
    double n1 = m_out.n1, n2 = m_out.n2;
    bool complete = false;

    switch (m_startPhase) {
    case kPhaseNot:
        if ((m_in.startRequest != 0 || m_in.manualStart != 0) && !m_startAborted)
            m_startPhase = kPhaseInitial;
        // An engine still turning picks the start up where it is.
        if (n2 > stableN2)
            m_startPhase = kPhaseStable;
        else if (n2 > 40.0)
            m_startPhase = kPhaseInitial;
        m_startTemperature = ambient;
        break;
    case kPhaseInitial: {
        // The motoring factor is 1 up to 35 % N2, drops to about 0.08 at 36 % and reaches 0 at 39
        // %, so the starter alone cannot carry the spool further.
        const double k = LimitValue(0.0, n2 > 35.0 ? 1.0 - n2 / 39.0 : 1.0, 1.0);
        n2 = MotorSpoolTwoStage(k, n2, dt);
        n1 = MotorSpoolFourStage(fixedN1Factor < 0.0 ? k : fixedN1Factor, n1, dt);
        if (fuel)
            m_startPhase = kPhaseAssisted;
        m_startTemperature = n2 + 1.5;
        m_out.fuelFlow = 0.0;
        break;
    }
    case kPhaseAssisted: {
        UpdateStartFuelFlow(fuel);
        double n2Factor = 4.0, n1Factor = 2.0, k = 1.0;
        m_fuelOn = fuel && m_in.noLightOff == 0 && m_in.fuelValveOpen != 0 && m_in.ignition != 0;
        // Once set, m_lit stops the automatic start's timer from forcing a retry. Without
        // light-off the spools get the much weaker factors below, fading to nothing at 47 % N2.
        if (m_fuelOn) {
            m_lit = true;
        } else {
            n2Factor = n2 < 30.0 ? 0.7 : 0.5;
            n1Factor = n1 < 10.0 ? 0.7 : 0.5;
            k = LimitValue(0.0, n2 > 42.0 ? 1.0 - n2 / 47.0 : 1.0, 1.0);
        }
        n2 = MotorSpoolTwoStage(n2Factor * k, n2, dt);
        n1 = MotorSpoolFourStage(n1Factor * k, n1, dt);
        // Presetting the lags each step lets the stable phase continue from the current speeds
        // without a jump.
        m_startLag[0].FilterPreset(n1);
        m_startLag[1].FilterPreset(n2);
        if (n2 > 56.0)
            m_startPhase = kPhaseStable;
        // Kept just under the current speeds, so losing fuel in the stable phase lets the spools
        // sag a little: 56.5 % N2 gives a target of 52.34 %.
        m_fallbackN1 = n1 - 1.56;
        m_fallbackN2 = n2 - 4.16;
        m_startTemperature = fuel ? n2 + m_out.fuelFlow / 2.0 : n2 + 5.0;
        break;
    }
    case kPhaseStable:
        UpdateStartFuelFlow(fuel);
        n2 = m_startLag[1].FilterUpdate(fuel ? m_minN2 : m_fallbackN2, dt);
        n1 = m_startLag[0].FilterUpdate(fuel ? m_minN1 : m_fallbackN1, dt);
        // Both spools must be within 3 % of their idle floors; with a floor of 54.25 %, N2 must
        // lie between 51.25 and 57.25 %.
        complete = std::fabs(n1 - m_minN1) < 3.0 && std::fabs(n2 - m_minN2) < 3.0;
        m_startTemperature = fuel ? n2 + m_out.fuelFlow / 2.0 : n2 + 5.0;
        break;
    case kPhaseRetry:
    case kPhaseAborted:
        // Both spools lose 1 % per second and stop at zero.
        n2 = std::max(0.0, n2 - dt);
        n1 = std::max(0.0, n1 - dt);
        m_out.fuelFlow = 0.0;
        m_startTemperature = ambient;
        EndRunDown(n2);
        break;
    default: m_startPhase = kPhaseNot; break;
    }
    // The start temperature is the EGT the start drives at.
    m_out.egt = m_egtLag.FilterUpdate(m_startTemperature, dt);
    FinishStartStep(n1, n2);
    return complete;
}

void CEngineTypeModel::EndRunDown(double spool)
{
    if (m_startPhase == kPhaseRetry) {
        // A retry leaves m_startAborted clear, so a start request that is still on begins the next
        // attempt by itself. An abort sets it below, which holds that request off.
        if (spool < 5.0)
            m_startPhase = kPhaseNot;
        return;
    }
    if (spool < 1.0)
        m_startPhase = kPhaseNot;
    m_startAborted = true;
}

void CEngineTypeModel::FinishStartStep(double n1, double n2)
{
    m_out.n1 = n1;
    m_out.n2 = n2;
    // A nominal EPR just above 1 during the start: N1 20 % gives 1.002. It is written for types
    // without EPR too.
    m_out.epr = 1.0 + n1 / 10000.0;
    SetN1(n1);
    SetN2(n2);
    ResetFuelFlowFilter();
    m_out.thrust = n1 * 100.0;
}
