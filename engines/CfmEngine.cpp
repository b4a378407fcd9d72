/*
 * Turns lever position and ambient conditions into fuel flow, spool speeds, EGT and thrust for a
 * running two-spool engine. The shared model's Update calls RunningModel, which computes the fuel
 * flow first and derives the other outputs from it. ComputeFuelFlow also leaves its result in
 * m_fuelFlowKgs, in kg/s and without the density factor, and the N1 step depends on that value.
 */
#include "engines/CfmEngine.h"

#include "engines/EngineTypeTableData.h"
#include "foundation/VersionIdent.h"

using namespace engine_data;

namespace {

void RegisterIdents()
{
    // The constructor calls this for each engine, so the flag is static and keeps its value from
    // one engine to the next.
    static bool registered = false;
    RegisterVersionIdents(registered, "CCfmEngine", {"%Z% CCfmEngine Zelk0306:01 Cfm $Revision: 1.2 $"});
}

// Fuel flow that normalises the N2 table's axis, kg/h.
constexpr double kN2FuelFlow = 13787.0;

constexpr CEngineTypeModel::TypeConstants kCfm{.name = "CFM 6",
                                               .minN1Base = 21.4,
                                               .minN2Base = 53.5,
                                               .minN3Base = 0.0,
                                               .fuelFlowCeilingBase = 13787.0,
                                               .fuelPermitSpeed = 15.0,
                                               .startFuelLimit = 500.0,
                                               .maxFuelFlowFloor = 0.0,
                                               .hasEpr = false,
                                               .nozzle = nullptr,
                                               .fallbackN1 = 59.1,
                                               .fallbackN2 = 53.5,
                                               .fallbackN3 = 0.0,
                                               .thrustFactor = 1.0};

} // namespace

// The EPR tables may stay empty because hasEpr is false, which makes EprFromN1 return 0.0 before
// any lookup.
CCfmEngine::CCfmEngine()
    : CEngineTypeModel(kCfm, {.eprX = {},
                              .eprData = {},
                              .n1X = TableVectorOf(kTypeN1X),
                              .n1Data = TableVectorOf(kCfmN1Data),
                              .n2X = TableVectorOf(kTypeSpoolX),
                              .n2Data = TableVectorOf(kCfmN2Data),
                              .fuelFlowData = TableVectorOf(kCfmFuelData),
                              .startFuelX = TableVectorOf(kTypeStartFuelX),
                              .startFuelData = TableVectorOf(kCfmStartFuelData)})
{
    RegisterIdents();
}

CCfmEngine::~CCfmEngine() = default;

void CCfmEngine::ResetTypeFilters()
{
    // No EPR: its filter is never set.
    ResetFuelFlowFilters();
    ResetN1Filter();
    ResetN2Filter();
    ResetEgtFilters();
}

void CCfmEngine::GetRatingLimits(RatingLimits& limits)
{
    limits.first = 101.0;
    limits.second = 85.0;
    limits.firstBreak = 70.0;
    limits.secondBreak = 0.0;
}

double CCfmEngine::ComputeN2Filtered(double fuelFlow)
{
    // The table axis is a fraction of 13787 kg/h, so 6893.5 kg/h looks up 0.5. RunningModel passes
    // a flow that already contains the density factor; it must not be applied again here.
    return m_n2Filter.Run(N2FromFuelFlow(fuelFlow / kN2FuelFlow, 0.0), m_dt);
}

double CCfmEngine::ComputeFuelFlow(double throttleAngle)
{
    // The filtered demand itself, between the idle flow and the ceiling.
    const double idle = UpdateIdleFuelFlow(m_in.trueAirspeed < 30.0 ? 20.0 : 23.0);
    const double demand = FuelFlowTable(throttleAngle, m_in.ambientTemperature) * m_demandGain;
    const double dynamic = m_fuelFlowFilter.Run(demand, m_dt);
    // The filter takes the unlimited demand and the limits come after it. At 15 deg C the ceiling
    // is 13802 kg/h, so a filtered 15000 is cut to 13802 before LimitFuelFlow.
    const double flow = LimitFuelFlow(LimitValue(idle, dynamic, m_fuelFlowCeiling));
    m_fuelFlowKgs = flow / 3600.0;
    return flow;
}

double CCfmEngine::OperatingPoint(double throttleAngle, double airDensity, double ambientTemperature)
{
    // Both values stay in m_in, so a later Update uses them unless the inputs are set again.
    m_in.ambientTemperature = ambientTemperature;
    m_in.airDensity = airDensity;
    const double fuelFlow = FuelFlowDemand(throttleAngle) * DensityFuelFlowFactor(airDensity);
    const double n1 = N1FromFuelFlow(fuelFlow / 3600.0, 0.0);
    m_operatingPoint = {{0.0, fuelFlow, 0.0, 0.0, n1, 0.0, throttleAngle}};
    return n1;
}

void CCfmEngine::RunningModel()
{
    const double k = DensityFuelFlowFactor(m_in.airDensity);
    m_out.throttleAngle = m_in.throttleAngle;
    // The density factor applies after the limits, so the flow may pass the ceiling.
    m_out.fuelFlow = ComputeFuelFlow(m_in.throttleAngle) * k;
    const double n2 = ComputeN2Filtered(m_out.fuelFlow);
    // ComputeFuelFlow must have run earlier in this step, or m_fuelFlowKgs still holds the last
    // step's flow. That value lacks the density factor, hence k.
    const double n1 = ComputeN1(k * m_fuelFlowKgs);
    m_out.egt = ComputeEgtRise(m_out.fuelFlow) + m_in.ambientTemperature;
    m_out.n2 = LimitValue(m_minN2, n2, 200.0);
    m_out.n1 = LimitValue(m_minN1, n1, 200.0);
    m_out.thrust = TableThrust(m_unfilteredN1, m_in.trueAirspeed, m_in.airDensity);
    ClearStartState();
    AddFluctuation(m_dt);
}
