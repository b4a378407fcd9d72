/*
 * Sets the engine-type model up as a PW4000 and runs it once the engine is turning on its own. The
 * constructor hands over the constants and tables, and the reset methods restore the filters. Each
 * running step goes from throttle angle to fuel flow, from fuel flow to N2, N1 and EGT, and from
 * N1 to EPR and thrust. The fuel flow therefore has to be computed first.
 */
#include "engines/Pw4000Engine.h"

#include "engines/EngineTypeTableData.h"
#include "foundation/VersionIdent.h"

using namespace engine_data;

namespace {

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "CPw4000Engine", {"%Z% CPw4000Engine Zelk0304:01 PW4000 $Revision: 1.3 $"});
}

// Fuel flow that normalises the N2 table's axis, kg/h.
constexpr double kN2FuelFlow = 12787.0;

// The N3 entries are zero because this engine has two spools. The fuel-flow ceiling equals
// kN2FuelFlow, so the ceiling base is a ratio of 1.0 on the N2 axis, and the start fuel limit
// equals the highest value of the start-fuel table.
constexpr CEngineTypeModel::TypeConstants kPw4000{.name = "PW4000",
                                                  .minN1Base = 21.4,
                                                  .minN2Base = 53.5,
                                                  .minN3Base = 0.0,
                                                  .fuelFlowCeilingBase = 12787.0,
                                                  .fuelPermitSpeed = 33.0,
                                                  .startFuelLimit = 500.0,
                                                  .maxFuelFlowFloor = 3000.0,
                                                  .hasEpr = true,
                                                  .nozzle = kTypeNozzle,
                                                  .fallbackN1 = 59.1,
                                                  .fallbackN2 = 53.5,
                                                  .fallbackN3 = 0.0,
                                                  .thrustFactor = 1.1};

} // namespace

// Each data table has to be paired with the axis it was written for: the N1 data has 3 rows of 11
// for kTypeN1X, the N2 data 3 rows of 7 for kTypeSpoolX. A wrong pairing would shift the rows.
CPw4000Engine::CPw4000Engine()
    : CEngineTypeModel(kPw4000, {.eprX = TableVectorOf(kPw4000EprX),
                                 .eprData = TableVectorOf(kPw4000EprData),
                                 .n1X = TableVectorOf(kTypeN1X),
                                 .n1Data = TableVectorOf(kPw4000N1Data),
                                 .n2X = TableVectorOf(kTypeSpoolX),
                                 .n2Data = TableVectorOf(kPw4000N2Data),
                                 .fuelFlowData = TableVectorOf(kPw4000FuelData),
                                 .startFuelX = TableVectorOf(kTypeStartFuelX),
                                 .startFuelData = TableVectorOf(kPw4000StartFuelData)})
{
    RegisterIdents();
}

CPw4000Engine::~CPw4000Engine() = default;

void CPw4000Engine::ResetTypeFilters()
{
    ResetFuelFlowFilters();
    ResetN1Filter();
    ResetN2Filter();
    ResetEgtFilters();
    ResetEprFilters();
}

void CPw4000Engine::GetRatingLimits(RatingLimits& limits)
{
    limits.first = 1.69;
    limits.second = 1.545;
    limits.firstBreak = 70.0;
    limits.secondBreak = 0.0;
}

void CPw4000Engine::ResetEprFilters()
{
    // At rest the filter has a gain of 1, so a steady EPR passes unchanged. For fast changes the
    // gain is 1 / 0.1 = 10, which makes the EPR lead a sudden movement.
    SetTransfer(m_eprFilter, 1.0, 1.0, 1.0, 0.1, 1.0, 1.0); // (s^2 + s + 1) / (0.1 s^2 + s + 1)
}

double CPw4000Engine::ComputeN2Filtered(double fuelFlow)
{
    // The ratio is kept in a member as well as looked up. 12000 kg/h gives 12000 / 12787 = 0.938.
    m_auxiliary = fuelFlow / kN2FuelFlow;
    return m_n2Filter.Run(N2FromFuelFlow(m_auxiliary, 0.0), m_dt);
}

double CPw4000Engine::OperatingPoint(double throttleAngle, double airDensity)
{
    // Uses the ambient temperature input of the current step; call OperatingPointAt to ask about
    // another temperature.
    return OperatingPointAt(throttleAngle, airDensity, m_in.ambientTemperature);
}

double CPw4000Engine::OperatingPointAt(double throttleAngle, double airDensity, double ambientTemperature)
{
    return EprOperatingPoint(throttleAngle, airDensity, ambientTemperature);
}

void CPw4000Engine::RunningModel()
{
    const double t = m_in.ambientTemperature;
    m_out.throttleAngle = m_in.throttleAngle;
    const double fuelFlow = ComputeFuelFlow(m_in.throttleAngle);
    // There is no third spool to report.
    m_out.n3 = 0.0;
    const double n2 = ComputeN2Filtered(fuelFlow);
    // N1 is looked up by flow in kg/s, while N2 and EGT take the local value in kg/h: 1800 kg/h is
    // 0.5 kg/s.
    const double n1 = ComputeN1(m_fuelFlowKgs);
    // Takes N1 before the limits below, so the floor on the published N1 does not raise the EPR.
    m_out.epr = ComputeEpr(n1);
    // The table gives a rise above ambient: 730 at an outside temperature of 15 deg C is shown as
    // 745.
    m_out.egt = ComputeEgtRise(fuelFlow) + t;
    // The limits act on the published speeds; the thrust below reads the unfiltered N1 instead.
    m_out.n2 = LimitValue(m_minN2, n2, 200.0);
    m_out.n1 = LimitValue(m_minN1, n1, 200.0);
    // The shared thrust table by N1 and true airspeed, scaled by the air density.
    m_out.thrust = TableThrust(m_unfilteredN1, m_in.trueAirspeed, m_in.airDensity);
    ClearStartState();
    // Comes last, once the outputs of this step are set.
    AddFluctuation(m_dt);
}
