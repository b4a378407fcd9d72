/*
 * Models a two-spool engine as three states, stopping, starting and running, of which Update runs
 * one step per call. Each step works on the shared outputs in m_out and may set m_state, which
 * then takes effect at the next Update. The starting step chooses between quick, manual and
 * automatic starts, and the running step blends from the end-of-start values into the table model
 * over ten seconds. Initialise must succeed first, since it sets the idle speeds, fuel limits and
 * filters that the steps rely on.
 */
#include "engines/V2500Engine.h"

#include <algorithm>
#include <cmath>

#include "engines/EngineTableData.h"
#include "foundation/VersionIdent.h"

using namespace engine_data;

namespace {

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "CV2500Engine", {"%Z% CV2500Engine Zelk0303:01 V2500 $Revision: 1.6 $"});
}

} // namespace

// The fuel start tables reuse the X axes of the dry ones, and the acceleration, core flow and jet
// velocity tables share one axis, so their data must keep matching lengths.
CV2500Engine::CV2500Engine()
    : m_n1Table(TableVectorOf(kV2500N1X), TableVectorOf(kV2500N1Y), TableVectorOf(kV2500N1Data)),
      m_n2Table(TableVectorOf(kV2500N2X), TableVectorOf(kV2500N2Y), TableVectorOf(kV2500N2Data)),
      m_n1StartDryTable(TableVectorOf(kV2500N1StartDryX), TableVectorOf(kV2500N1StartDryData)),
      m_n1StartFuelTable(TableVectorOf(kV2500N1StartDryX), TableVectorOf(kV2500N1StartFuelData)),
      m_n2StartDryTable(TableVectorOf(kV2500N2StartDryX), TableVectorOf(kV2500N2StartDryData)),
      m_n2StartFuelTable(TableVectorOf(kV2500N2StartDryX), TableVectorOf(kV2500N2StartFuelData)),
      m_startFuelTable(TableVectorOf(kV2500StartFuelX), TableVectorOf(kV2500StartFuelData)),
      m_densityTable(TableVectorOf(kV2500DensityX), TableVectorOf(kV2500DensityData)),
      m_fuelFlowTable(TableVectorOf(kV2500FuelX), TableVectorOf(kV2500FuelY), TableVectorOf(kV2500FuelData)),
      m_egtTable(TableVectorOf(kV2500EgtX), TableVectorOf(kV2500EgtY), TableVectorOf(kV2500EgtData)),
      m_eprTable(TableVectorOf(kV2500EprX), TableVectorOf(kV2500EprY), TableVectorOf(kV2500EprData)),
      m_accelTable(TableVectorOf(kV2500ThrustX), TableVectorOf(kV2500AccelData)),
      m_coreFlowTable(TableVectorOf(kV2500ThrustX), TableVectorOf(kV2500CoreFlowData)),
      m_jetVelocityTable(TableVectorOf(kV2500ThrustX), TableVectorOf(kV2500JetVelocityData))
{
    RegisterIdents();
}

CV2500Engine::~CV2500Engine() = default;

bool CV2500Engine::Initialise(int engineIndex, double conditionFactor, SimBlock* sim)
{
    // A second call fails before the base is touched, so a running engine isn't reset by it.
    if (m_initialised || !BasicEngine::Initialise(engineIndex, conditionFactor, sim))
        return false;
    m_out = EngineOutputs{};
    ResetFuelFlowFilters();
    ResetN1Filter();
    // s / (s^2 + s + 0.5)
    LagFilterRecord n2{0.0, 1.0, 0.0, 1.0, 1.0, 0.5, 0.0, 0.0, 0.1};
    // The numerator has no constant term, so the filter output settles to 0 while its input is
    // steady and acts only during changes.
    SetN2Filter(n2);
    ResetEprFilters();
    ResetEgtFilters();
    m_state = kStarting;
    m_startPhase = kPhaseNot;
    m_thrustFactor = 1.0;
    m_initialised = true;

    m_stableN2 = 59.0;
    m_assistedN2 = 45.0;
    m_lightOffN2 = 30.0;
    m_startEntryN2 = 10.0;
    m_abortEndN2 = 1.0;
    m_fuelIntroductionN2 = 24.0;
    m_groundIdleN1 = 21.0;
    m_flightIdleN1 = 23.0;
    m_groundIdleN2 = 57.0;
    m_flightIdleN2 = 62.0;
    m_minFuelFlow = 50.0;
    m_maxFuelFlow = 5500.0;
    m_oilTemperatureRise = 56.0;
    m_oilQuantityLimit = 23.0;
    m_oilTemperatureLimit = 305.9;
    m_oilPressureLimit = 30.0;
    m_oilPressureBase = 7.0;
    // Copies the idle speeds, so it has to stay below the lines that set them.
    m_fallbackN1 = m_groundIdleN1;
    m_fallbackN2 = m_groundIdleN2;
    ResetOil(16.0);
    m_startTimeFault = m_egtOverlimitFault = m_startFault = false;
    return true;
}

// Puts the engine straight into running. The countdown of 20 makes RunningStep show fixed speeds
// for 20 updates, as Update lowers it after each step. The idle integrator starts from
// m_minFuelFlow, which must already be set.
void CV2500Engine::SetDefaults()
{
    m_out.n1 = 30.0;
    m_state = kRunning;
    m_maxFuelFlowIntegrator = 5000.0;
    m_idleFuelFlowIntegrator = m_minFuelFlow;
    m_defaultsCountdown = 20;
}

double CV2500Engine::StartN1Rate(double n1, bool fuel)
{
    return fuel ? m_n1StartFuelTable.Lookup1D(n1) : m_n1StartDryTable.Lookup1D(n1);
}

double CV2500Engine::StartN2Rate(double n2, bool fuel)
{
    // A hot start lets N2 creep above 46 instead of following the schedule.
    if (m_in.hotStart != 0 && n2 > 46.0)
        return 0.1;
    return fuel ? m_n2StartFuelTable.Lookup1D(n2) : m_n2StartDryTable.Lookup1D(n2);
}

void CV2500Engine::UpdateStartFuelFlow(bool fuelOn)
{
    // The ceiling moves with the ambient temperature: at 15 degrees the start flow can't pass 815.
    m_out.fuelFlow =
        fuelOn ? LimitValue(0.0, m_startFuelTable.Lookup1D(m_out.n2), m_in.ambientTemperature + 800.0) : 0.0;
}

double CV2500Engine::StartEgtIncrement()
{
    if (m_in.hotStart != 0)
        return LimitValue(0.01, 850.0 - m_out.egt, 1.8);
    return LimitValue(0.1, 5.0 - 0.01 * m_out.egt, 1.0);
}

double CV2500Engine::N1FromFuelFlow(double fuelFlow, double density)
{
    return m_n1Table.Lookup2D(fuelFlow, density) * m_scale[1];
}

double CV2500Engine::SpoolN1(double fuelFlow)
{
    return SpoolN1Toward(N1FromFuelFlow(fuelFlow, m_in.airDensity), m_accelTable.Lookup1D(m_cleanN1));
}

double CV2500Engine::N1AtFuelFlowRate(double kgPerSecond)
{
    // Turns the flow back into an hourly one for the table. The result doesn't include m_scale[1],
    // which N1FromFuelFlow applies.
    return m_n1Table.Lookup2D(3600.0 * kgPerSecond, m_in.airDensity);
}

void CV2500Engine::SetN2(double n2)
{
    BasicEngine::SetN2(n2);
    // The N2 dynamics are restarted at the new speed so they don't carry on from the old one.
    ResetN2Dynamics(n2);
}

// Finds the flow that gives the target N1 by integrating the error, as the table can't be read
// backwards. With a target of 21, a table N1 of 20 and a step of 0.05 s, the flow rises by 5. The
// clamp also stops the integrator from running away while the target is out of reach.
double CV2500Engine::UpdateIdleFuelFlow(double targetN1)
{
    const double n1 = m_n1Table.Lookup2D(m_idleFuelFlowIntegrator, m_in.airDensity);
    m_idleFuelFlowIntegrator += (targetN1 - n1) * 100.0 * m_dt;
    m_idleFuelFlowIntegrator = LimitValue(m_minFuelFlow, m_idleFuelFlowIntegrator, m_maxFuelFlow);
    return m_idleFuelFlowIntegrator;
}

// Same search for the flow at the EPR limit: an EPR 0.05 too low adds 2.5 in a step of 0.05 s.
double CV2500Engine::UpdateMaxFuelFlowEpr()
{
    const double n1 = m_n1Table.Lookup2D(m_maxFuelFlowIntegrator, m_in.airDensity);
    const double epr = EprFromN1(n1, 0.0);
    m_maxFuelFlowIntegrator += (m_in.eprLimit - epr) * 1000.0 * m_dt;
    m_maxFuelFlowIntegrator = LimitValue(100.0, m_maxFuelFlowIntegrator, m_maxFuelFlow);
    return m_maxFuelFlowIntegrator;
}

double CV2500Engine::PredictN1FromThrottle(double throttleAngle, double airDensity)
{
    return N1FromFuelFlow(FuelFlowDemand(throttleAngle), airDensity);
}

double CV2500Engine::PredictEprFromThrottle(double throttleAngle, double airDensity)
{
    return EprFromN1(PredictN1FromThrottle(throttleAngle, airDensity), 0.0);
}

double CV2500Engine::ThrustModel(double n1, double trueAirspeed, double airDensity)
{
    // Full airspeed counts at rest, 0.67 of it at Mach 0.8, and 0.65 from about Mach 0.85 up.
    const double ramFactor = LimitValue(0.65, 1.03 - 0.45 * m_in.mach, 1.0);
    m_ramVelocity = ramFactor * trueAirspeed;
    m_jetVelocity = m_jetVelocityTable.Lookup1D(n1);
    // Kept in a member because EprCorrection reads it. It turns negative, and the thrust with it,
    // when the ram velocity exceeds the jet velocity.
    m_velocityExcess = m_jetVelocity - m_ramVelocity;
    return m_coreFlowTable.Lookup1D(n1) * airDensity * m_velocityExcess;
}

// ------------------------------------------------------------------ update

void CV2500Engine::Update(double dt)
{
    if (m_firstUpdate) {
        m_firstUpdate = false;
        SetName("IAE V2500");
        m_scale[3] = 0.85;
    }
    ++m_stepCounter;
    m_dt = dt;

    // Only the idle speeds use the limited temperature. At 15 degrees the minimum N2 is 57.75 and
    // the minimum N1 21.15.
    const double t = LimitValue(-15.0, m_in.ambientTemperature, 40.0);
    m_minN2 = 0.05 * t + m_groundIdleN2;
    m_minN1 = 0.01 * t + m_groundIdleN1;
    m_fuelFlowCeiling = m_in.ambientTemperature + 7000.0;

    // On the first update in a new state both spools are reseeded from the outputs, so the new
    // step continues from the speeds last shown.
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
    // Must run before m_previousState is overwritten below, or the end of a start would go
    // unnoticed.
    if (m_previousState == kStarting && m_state != kStarting)
        m_startTimeFault = m_egtOverlimitFault = m_startFault = false;

    m_previousState = m_state;
    m_out.state = m_state;
    UpdateVibration();
    UpdateOil(dt);
    UpdateRates(m_out.n1, m_out.epr, dt);
    UpdateStatusFlags();
    --m_defaultsCountdown;
}

void CV2500Engine::StoppingStep()
{
    const double dt = m_dt;
    double n1 = m_out.n1, n2 = m_out.n2, epr = m_out.epr, egt = m_out.egt;
    const double ambient = m_in.ambientTemperature;

    // N2 drops fast at first and slowly later: 2.5 a second at 50, but 0.3 at 30.
    const double n2Rate = LimitValue(0.2, n2 / 100.0, 10.0) + (n2 > 35.0 ? 2.0 : 0.0);
    // N1 loses extra speed above 18 and while the EPR is above 1.2. At N1 20 with a low EPR the
    // rate is 0.3 + 2.0 = 2.3 a second.
    double n1Rate = LimitValue(0.3, n1 / 200.0, 10.0);
    if (n1 > 18.0)
        n1Rate += LimitValue(0.5, n1 - 18.0, 5.0);
    if (epr > 1.2)
        n1Rate += LimitValue(0.5, 10.0 * (epr - 1.2), 5.0);
    // The cap of 1.98 keeps this lower bound under the upper bound of 2.0 on the next line. At an
    // EGT of 400 it is 0.8.
    const double q = LimitValue(0.05, 5e-6 * egt * egt, 1.98);
    const double egtRate = LimitValue(q, (egt - ambient) / 200.0 * n1, 2.0);

    m_out.throttleAngle = m_in.throttleAngle;
    m_out.fuelFlow = 0.0;
    n2 -= n2Rate * dt;
    n1 -= n1Rate * dt;
    epr -= n1Rate * dt;
    egt -= egtRate * dt;

    // Windmilling keeps the spools turning with the airspeed.
    n2 = std::min(200.0, std::max(n2, m_in.trueAirspeed / 11.0));
    // At a true airspeed of 140, N1 is held at 10 or more and N2 at about 12.7.
    n1 = std::min(200.0, std::max(n1, m_in.trueAirspeed / 14.0));
    epr = std::max(epr, 1.0);
    egt = LimitValue(ambient, egt, 1000.0);
    m_out.n1 = n1;
    m_out.n2 = n2;
    m_out.epr = epr;
    m_out.egt = egt;

    // ThrustModel isn't called here, so the velocity excess keeps its value from the last call.
    m_out.thrust = n1 * 100.0;
    SetN1(n1);
    SetN2(n2);
    m_startPhase = kPhaseNot;
    ResetFuelFlowFilter();

    // A failed engine can't leave this state. Otherwise an ignition start waits for the EGT to
    // fall below 190 and a manual start for N1 below 10, while the run command with an open fuel
    // valve has no such limit.
    if (m_in.engineFailure == 0) {
        if ((m_in.ignition != 0 && m_in.startRequest != 0 && egt < 190.0) ||
            (m_in.runCommand != 0 && m_in.fuelValveOpen != 0) || (m_in.manualStart != 0 && n1 < 10.0))
            m_state = kStarting;
    }
    m_startTemperature = m_out.egt;
    m_blendClock = 0.0;
}

// Supervises a start and then lets StartStep move the engine. It permits fuel by N2, times the
// start, latches faults and turns a lasting fault into an abort.
bool CV2500Engine::AutomaticStart()
{
    const double dt = m_dt;
    if (m_out.n2 > m_fuelIntroductionN2)
        m_fuelPermitted = true;
    if (m_in.runCommand == 0 && m_startPhase != kPhaseNot) {
        m_state = kStopping;
        m_startPhase = kPhaseNot;
    }
    if (m_startPhase != kPhaseNot)
        m_startTimer += dt;
    // Both faults latch: once set, they stay set even if the engine lights or cools afterwards.
    m_startTimeFault = (m_startTimer > 120.0 && !m_lit) || m_startTimeFault;
    m_egtOverlimitFault = m_out.egt > 750.0 || m_egtOverlimitFault;
    if (m_startTimeFault || m_egtOverlimitFault)
        m_startFault = true;
    // Follows the permission given above, so a fault takes the fuel away again in the same step.
    // The engine is motored dry for 15 seconds before the phase changes to aborted.
    if (m_startFault) {
        m_fuelPermitted = false;
        m_abortTimer += dt;
        if (m_abortTimer > 15.0 && (m_startPhase == kPhaseInitial || m_startPhase == kPhaseAssisted)) {
            m_startPhase = kPhaseAborted;
            m_abortTimer = 0.0;
            m_aborted = true;
        }
    }
    if (m_in.ignition == 0 && m_in.startHold == 0) {
        m_startFault = m_egtOverlimitFault = m_startAborted = m_aborted = false;
        m_abortTimer = 0.0;
        m_startTimer = 0.0;
    }
    return StartStep();
}

// Quick start takes precedence over manual, and automatic is used when neither is asked for.
void CV2500Engine::StartingStep()
{
    bool complete = false;
    if (m_in.quickStart != 0) {
        m_startMode = 0;
        if (m_in.runCommand != 0)
            m_fuelPermitted = true;
        m_spareFault = false;
        m_startAborted = false;
        if (m_in.ignition == 0 && m_startPhase != kPhaseNot) {
            m_state = kStopping;
            m_startPhase = kPhaseNot;
        }
        complete = StartStep();
    } else if (m_in.manualStart != 0) {
        m_startMode = 2;
        complete = ManualStartStep();
    } else {
        m_startMode = 1;
        complete = AutomaticStart();
    }
    // Repeated on each start step so that the filters match the latest outputs when running
    // begins.
    ResetEgtFilter();
    ResetEprFilter();
    ResetFuelFlowFilter();
    // Besides a completed start, N1 above 49 with fuel and run command is enough to count as
    // running.
    if (complete || (m_out.n1 > 49.0 && m_in.fuelValveOpen != 0 && m_in.runCommand != 0))
        m_state = kRunning;
    if (m_startPhase == kPhaseStable)
        AddFluctuation(m_dt);
    m_blendClock = 0.0;
}

void CV2500Engine::RunningStep()
{
    const double dt = m_dt;
    m_blendClock += dt;
    // The rest of the step still runs; the stopping step takes over at the next Update.
    if (m_out.n1 < 0.0 || m_in.fuelValveOpen == 0 || m_in.runCommand == 0)
        m_state = kStopping;

    m_out.throttleAngle = m_in.throttleAngle;
    const double fuelLimit = m_in.fuelSupply * m_maxFuelFlow;

    // The idle target switches from 21 to 23 at an airspeed of 30, and the integrator moves the
    // flow there gradually.
    const double idle = UpdateIdleFuelFlow(m_in.trueAirspeed < 30.0 ? m_groundIdleN1 : m_flightIdleN1);
    const double demand = LimitValue(0.0, FuelFlowTable(m_in.throttleAngle, m_in.ambientTemperature), fuelLimit);
    const double dynamic = m_fuelFlowFilter.Run(demand, dt);
    const double flow = LimitValue(idle, demand + 0.01 * dynamic, m_fuelFlowCeiling);
    m_out.fuelFlow = LimitFuelFlow(flow);
    m_fuelFlowKgs = m_out.fuelFlow / 3600.0;

    if (m_in.engineFailure != 0) {
        RunDownFailed();
        m_out.epr = ComputeEpr(m_out.n1) - EprCorrection();
    } else {
        // After 2.5 seconds r is 0.25, so an end N2 of 60 and a modelled 80 give 65.
        const double r = LimitValue(0.0, m_blendClock / 10.0, 1.0);
        double n2 = r * ComputeN2(m_out.fuelFlow / m_maxFuelFlow) + (1.0 - r) * m_endN2;
        double n1 = r * ComputeN1(m_out.fuelFlow) + (1.0 - r) * m_endN1;
        // Thrust is computed further down, so the correction uses the velocity excess of an
        // earlier step.
        m_out.epr = ComputeEpr(n1) - EprCorrection();
        m_out.egt = r * (ComputeEgtRise(m_out.fuelFlow) + m_in.ambientTemperature) + (1.0 - r) * m_endEgt;
        // Blending the floors too prevents a jump when the start ended below the minimum speeds.
        const double n2Floor = r * m_minN2 + (1.0 - r) * m_endN2;
        const double n1Floor = r * m_minN1 + (1.0 - r) * m_endN1;
        m_out.n2 = LimitValue(n2Floor, n2, 200.0);
        m_out.n1 = LimitValue(n1Floor, n1, 200.0);
    }
    m_out.thrust = ThrustModel(m_unfilteredN1, m_in.trueAirspeed, m_in.airDensity);
    m_startPhase = kPhaseNot;
    m_startTemperature = m_out.egt;
    AddFluctuation(dt);
    if (m_defaultsCountdown > 0) {
        m_out.n1 = 23.0;
        m_out.n2 = 55.0;
        m_out.n3 = 60.0;
    }
}
