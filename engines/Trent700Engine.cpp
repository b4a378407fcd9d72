/*
 * Drives a three-spool engine from start to running by filling in the hooks of the engine-type
 * model. StartStep moves the spools through the start phases and, at the end of each step, records
 * their speeds in the m_end members. RunningModel then works from fuel flow to the spools, EPR,
 * EGT and thrust, and BlendToRunning fades from those recorded speeds into the modelled ones. The
 * two are joined by m_blendWeight, which StartStep holds at 0 and each blend call raises, so a
 * running step depends on the last start step before it.
 */
#include "engines/Trent700Engine.h"

#include <algorithm>
#include <cmath>

#include "engines/EngineTypeTableData.h"
#include "foundation/VersionIdent.h"

using namespace engine_data;

namespace {

// The flag is a function-local static, so all engine objects hand over the same one, not one each.
void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "CTrent700Engine", {"%Z% CTrent700Engine Zelk0305:01 Trent700 $Revision: 1.2 $"});
}

// Designated initialisers have to follow the declaration order of TypeConstants, so a new field
// must be inserted at its declared place.
constexpr CEngineTypeModel::TypeConstants kTrent700{.name = "ROLLS ROYCE TRENT 700",
                                                    .minN1Base = 21.4,
                                                    .minN2Base = 43.5,
                                                    .minN3Base = 55.1,
                                                    .fuelFlowCeilingBase = 14000.0,
                                                    .fuelPermitSpeed = 27.0,
                                                    .startFuelLimit = 800.0,
                                                    .maxFuelFlowFloor = 1000.0,
                                                    .hasEpr = true,
                                                    .nozzle = kTypeNozzle,
                                                    .fallbackN1 = 59.1,
                                                    .fallbackN2 = 53.5,
                                                    .fallbackN3 = 21.4,
                                                    .thrustFactor = 1.1};

} // namespace

// The A and B start tables of a spool share one X axis, so a change to the axis has to be matched
// in both data sets.
CTrent700Engine::CTrent700Engine()
    : CEngineTypeModel(kTrent700, {.eprX = TableVectorOf(kTrentEprX),
                                   .eprData = TableVectorOf(kTrentEprData),
                                   .n1X = TableVectorOf(kTrentN1X),
                                   .n1Data = TableVectorOf(kTrentN1Data),
                                   .n2X = TableVectorOf(kTrentN2X),
                                   .n2Data = TableVectorOf(kTrentN2Data),
                                   .fuelFlowData = TableVectorOf(kTrentFuelData),
                                   .startFuelX = TableVectorOf(kTrentStartFuelX),
                                   .startFuelData = TableVectorOf(kTrentStartFuelData)}),
      m_n3Table(TableVectorOf(kTypeSpoolX), TableVectorOf(kTypeRowsY), TableVectorOf(kTrentN3Data)),
      m_n1StartA(TableVectorOf(kTrentN1StartX), TableVectorOf(kTrentN1StartA)),
      m_n1StartB(TableVectorOf(kTrentN1StartX), TableVectorOf(kTrentN1StartB)),
      m_n2StartA(TableVectorOf(kTrentN2StartX), TableVectorOf(kTrentN2StartA)),
      m_n2StartB(TableVectorOf(kTrentN2StartX), TableVectorOf(kTrentN2StartB)),
      m_n3StartA(TableVectorOf(kTrentN3StartX), TableVectorOf(kTrentN3StartA)),
      m_n3StartB(TableVectorOf(kTrentN3StartX), TableVectorOf(kTrentN3StartB))
{
    RegisterIdents();
}

CTrent700Engine::~CTrent700Engine() = default;

// The EPR call reaches the override below, which sets up m_ownEprFilter; the N3 filter exists in
// this type's reset only through ResetN3Filter.
void CTrent700Engine::ResetTypeFilters()
{
    ResetFuelFlowFilters();
    ResetN1Filter();
    ResetN2Filter();
    ResetN3Filter();
    ResetEprFilters();
    ResetEgtFilters();
}

void CTrent700Engine::ResetN3Filter()
{
    // The constant terms are equal, so the steady gain is 1; the middle term 1.2 gives a damping
    // ratio of 0.6.
    SetTransfer(m_n3Filter, 0.0, 1.0, 1.0, 1.0, 1.2, 1.0); // (s + 1) / (s^2 + 1.2 s + 1)
}

void CTrent700Engine::ResetEprFilters()
{
    SetTransfer(m_ownEprFilter, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0); // (s + 1) / (s^2 + s + 1)
}

// Carries the filter over to the present EPR output by storing one lag result as its previous
// value; setting the coefficients is left to ResetEprFilters.
void CTrent700Engine::ResetEprFilter()
{
    m_ownEprFilter.previous = LagFilter(m_out.epr, m_ownEprFilter.previous, m_ownEprFilter.record);
}

double CTrent700Engine::ComputeEpr(double n1)
{
    // Unlike the other types the dynamic term is not limited.
    const double raw = EprFromN1(n1, m_in.ambientTemperature);
    // A thousandth of the filter output is added: an output of 1.5 raises the EPR by 0.0015. Run
    // is given the step length, so a second call in the same step would move the filter on twice.
    return raw + m_ownEprFilter.Run(raw, m_dt) / 1000.0;
}

void CTrent700Engine::SetDefaults()
{
    BasicEngine::SetDefaults();
    // RunningModel shows its fixed speeds while this is above 0, and EndOfUpdate counts it down.
    m_runningCountdown = kRunningCountdown;
}

double CTrent700Engine::PredictEprFromThrottle(double throttleAngle)
{
    // The demand is per hour while the N1 lookup takes a flow per second: 7200 becomes 2.0.
    return EprAtAmbient(N1AtFuelFlowRate(FuelFlowDemand(throttleAngle) / 3600.0));
}

// The limits are constants and read no engine state, so they are the same before, during and after
// a start.
void CTrent700Engine::GetRatingLimits(RatingLimits& limits)
{
    limits.first = 1.69;
    limits.second = 1.557;
    limits.firstBreak = 60.0;
    limits.secondBreak = 0.0;
}

// The flag picks schedule B. StartStep passes the fuel state as the flag and multiplies the result
// by the step length, so the tables hold rates per second.
double CTrent700Engine::StartN1Rate(double n1, bool flag)
{
    return flag ? m_n1StartB.Lookup1D(n1) : m_n1StartA.Lookup1D(n1);
}

double CTrent700Engine::StartN2Rate(double n2, bool flag)
{
    return flag ? m_n2StartB.Lookup1D(n2) : m_n2StartA.Lookup1D(n2);
}

double CTrent700Engine::StartN3Rate(double n3, bool flag)
{
    return flag ? m_n3StartB.Lookup1D(n3) : m_n3StartA.Lookup1D(n3);
}

double CTrent700Engine::OperatingPoint(double throttleAngle, double airDensity)
{
    return EprOperatingPoint(throttleAngle, airDensity, m_in.ambientTemperature);
}

double CTrent700Engine::OperatingPointAt(double throttleAngle, double airDensity, double ambientTemperature)
{
    // The temperature stays in the inputs after the call, so later steps use it too until the
    // input is written again.
    m_in.ambientTemperature = ambientTemperature;
    return OperatingPoint(throttleAngle, airDensity);
}

void CTrent700Engine::EndOfUpdate()
{
    // Stops at 0, so the count can't run negative however long the engine runs.
    m_runningCountdown = std::max(0, m_runningCountdown - 1);
}

// Weighs the two values and then raises the shared weight: 60 and 80 at weight 0.25 give 65. The
// weight rises by a hundredth of the step length per call, not per step. RunningModel makes six
// calls, so a full blend takes about 16.7 seconds, and adding or removing a call changes that
// time.
double CTrent700Engine::BlendToRunning(double old, double modelled)
{
    const double result = (1.0 - m_blendWeight) * old + m_blendWeight * modelled;
    m_blendWeight = LimitValue(0.0, m_blendWeight + m_dt / 100.0, 1.0);
    return result;
}

// The start temperature of this type is the EGT rise above the ambient.
bool CTrent700Engine::StartStep()
{
    const double dt = m_dt;
    const double ambient = m_in.ambientTemperature;
    const bool fuel = m_in.fuelValveOpen != 0 && m_fuelPermitted;
    const double s = StarterEffect();
    // On the first counted step the rise is taken as 0 instead of being derived from the EGT
    // output.
    const double runDownTemperature = m_stepCounter == 1 ? 0.0 : m_out.egt - ambient;
    double n1 = m_out.n1, n2 = m_out.n2, n3 = m_out.n3;
    bool complete = false;
    // Cleared on each start step, so the first running step begins exactly at the recorded end
    // speeds.
    m_blendWeight = 0.0;

    switch (m_startPhase) {
    case kPhaseNot:
        if ((m_in.startRequest != 0 || m_in.manualStart != 0) && !m_startAborted)
            m_startPhase = kPhaseInitial;
        // The speed tests come after the request test and override it. A spool already turning
        // joins part-way even without a request: N3 at 58 goes to the stable phase, 45 to the
        // initial one.
        if (n3 > 56.0)
            m_startPhase = kPhaseStable;
        else if (n3 > 40.0)
            m_startPhase = kPhaseInitial;
        m_startTemperature = runDownTemperature;
        break;
    case kPhaseInitial: {
        // All three rates are read before any speed changes, so they belong to the same instant.
        const double a3 = StartN3Rate(n3, fuel), a2 = StartN2Rate(n2, fuel), a1 = StartN1Rate(n1, fuel);
        n3 += a3 * s * dt;
        n2 += a2 * s * dt;
        n1 += a1 * s * dt;
        if (fuel)
            m_startPhase = kPhaseAssisted;
        // Motoring cools the engine faster as N3 rises: at N3 25 the rise falls by 0.5 a second,
        // within -50 to 500.
        m_startTemperature = LimitValue(-50.0, m_startTemperature - n3 / 50.0 * dt, 500.0);
        m_out.fuelFlow = 0.0;
        break;
    }
    case kPhaseAssisted: {
        // Comes first because the temperature limit further down reads the fuel flow output.
        UpdateStartFuelFlow(fuel);
        // Permitted fuel alone doesn't light the engine; ignition must be on and the no-light
        // input clear. Until then the spools follow schedule A.
        m_fuelOn = fuel && m_in.noLightOff == 0 && m_in.fuelValveOpen != 0 && m_in.ignition != 0;
        if (m_fuelOn)
            m_lit = true;
        const double a3 = StartN3Rate(n3, m_fuelOn), a2 = StartN2Rate(n2, m_fuelOn), a1 = StartN1Rate(n1, m_fuelOn);
        n3 += a3 * dt;
        n2 += a2 * dt;
        n1 += a1 * dt;
        // The lags are kept at the present speeds so that the stable phase takes over from here
        // without a jump.
        m_startLag[0].FilterPreset(n1);
        m_startLag[1].FilterPreset(n2);
        m_startLag[2].FilterPreset(n3);
        if (n3 > 55.0)
            m_startPhase = kPhaseStable;
        // Targets for the stable phase if the fuel is cut: leaving at N3 55.2 gives a fallback of
        // 53.04.
        m_fallbackN1 = n1 - 1.56;
        m_fallbackN2 = n2 - 4.16;
        m_fallbackN3 = n3 - 2.16;
        // Lit and turning fast enough, the temperature climbs a degree a step.
        if (fuel && n3 > 38.0)
            m_startTemperature = LimitValue(-50.0, m_startTemperature + 1.0, m_out.fuelFlow + n2);
        else
            m_startTemperature += n3 / 10.0 * dt;
        break;
    }
    case kPhaseStable:
        UpdateStartFuelFlow(fuel);
        n3 = m_startLag[2].FilterUpdate(fuel ? m_minN3 : m_fallbackN3, dt);
        n2 = m_startLag[1].FilterUpdate(fuel ? m_minN2 : m_fallbackN2, dt);
        n1 = m_startLag[0].FilterUpdate(fuel ? m_minN1 : m_fallbackN1, dt);
        // All three spools must be strictly within 3.0 of their minimum: with m_minN3 at 58, N3 at
        // 55.1 passes and 55.0 does not.
        complete = std::fabs(n1 - m_minN1) < 3.0 && std::fabs(n2 - m_minN2) < 3.0 && std::fabs(n3 - m_minN3) < 3.0;
        m_startTemperature = fuel ? n2 + m_out.fuelFlow / 2.0 : n3 + 5.0;
        break;
    case kPhaseRetry:
    case kPhaseAborted:
        // Each spool loses one unit a second and stops at 0.
        n3 = std::max(0.0, n3 - dt);
        n2 = std::max(0.0, n2 - dt);
        n1 = std::max(0.0, n1 - dt);
        m_out.fuelFlow = 0.0;
        // Adding the same ambient back below leaves the EGT where it was.
        m_startTemperature = runDownTemperature;
        EndRunDown(n3);
        break;
    default: m_startPhase = kPhaseNot; break;
    }
    m_out.egt = m_startTemperature + ambient;
    FinishStartStep(n1, n2);
    m_endN1 = n1;
    m_endN2 = n2;
    m_endN3 = n3;
    m_endEgt = m_out.egt;
    // FinishStartStep takes only N1 and N2, so N3 is stored here. The N2 dynamics are reset with
    // N3 because N2 is modelled from N3 in this type.
    SetN3(n3);
    ResetN2Dynamics(n3);
    return complete;
}

void CTrent700Engine::RunningModel()
{
    m_out.throttleAngle = m_in.throttleAngle;
    const double fuelFlow = ComputeFuelFlow(m_in.throttleAngle);
    const double m3 = ComputeN3(fuelFlow);
    const double m2 = ComputeN2Filtered(m_out.n3);
    const double m1 = ComputeN1(m_fuelFlowKgs);
    const double n3 = BlendToRunning(m_endN3, m3);
    const double n2 = BlendToRunning(m_endN2, m2);
    const double n1 = BlendToRunning(m_endN1, m1);
    m_out.epr = ComputeEpr(n1);
    m_out.egt = ComputeEgtRise(fuelFlow) + m_in.ambientTemperature;
    // The floors are blended as well. With an end speed of 53 and a minimum of 55, an unblended
    // floor would lift the spool by 2 at once.
    const double n3Floor = BlendToRunning(m_endN3, m_minN3);
    const double n2Floor = BlendToRunning(m_endN2, m_minN2);
    const double n1Floor = BlendToRunning(m_endN1, m_minN1);
    m_out.n3 = LimitValue(n3Floor, n3, 200.0);
    m_out.n2 = LimitValue(n2Floor, n2, 200.0);
    m_out.n1 = LimitValue(n1Floor, n1, 200.0);
    m_out.thrust = TableThrust(m_unfilteredN1, m_in.trueAirspeed, m_in.airDensity);
    ClearStartState();
    AddFluctuation(m_dt);
    // Placed after the fluctuation so the shown speeds stay exactly fixed. Weight 1 makes the
    // blend return the modelled value alone once the countdown ends.
    if (m_runningCountdown > 0) {
        m_out.n1 = 23.0;
        m_out.n2 = 55.0;
        m_out.n3 = 60.0;
        m_blendWeight = 1.0;
    }
}
