/*
 * Holds the separate steps that an engine type strings together in its own update: they read m_in,
 * carry filters and integrators from step to step, and write m_out. Initialise comes first, and
 * UpdateRates supplies the step length m_dt that the spool, fuel and start steps use. During a
 * start, RunStartPhases moves speeds and temperature through its phases, and StartStep seeds the
 * running filters from them. Once running, throttle demand becomes fuel flow between an idle and a
 * maximum integrator, and fuel flow sets the spool targets. AddFluctuation comes after the
 * outputs, because it keeps their undisturbed values for the next spool step.
 */
#include "engines/BasicEngine.h"

#include <cmath>
#include <cstring>

#include "engines/EngineTableData.h"
#include "foundation/SimFields.h"
#include "foundation/VersionIdent.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"

namespace {

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "BasicEngine", {"%Z% BasicEngine Zelk0301:01 BasicEngine $Revision: 1.4 $"});
}

constexpr double kAmplitudes[10] = {0.2, 0.1, 0.5, 0.3, 0.1, 0.2, 0.4, 0.3, 0.7, 0.1};
// Periods count AddFluctuation calls, not seconds, so the rhythm changes with the step rate.
constexpr int kPeriods[10] = {10, 25, 30, 50, 75, 20, 330, 201, 107, 908};

// strncpy writes no terminator when the source fills the space, so the last byte is set by hand. A
// buffer of 11 holds 10 characters, and longer text is cut.
void CopyText(char* to, int size, const char* from)
{
    std::strncpy(to, from, static_cast<size_t>(size - 1));
    to[size - 1] = '\0';
}

} // namespace

BasicEngine::BasicEngine()
    : m_n1AccelTable(TableVectorOf(engine_data::kBaseAccelX), TableVectorOf(engine_data::kBaseAccelData)),
      m_n2AccelTable(TableVectorOf(engine_data::kBaseAccelX), TableVectorOf(engine_data::kBaseAccelData)),
      m_thrustTable(TableVectorOf(engine_data::kThrustX), TableVectorOf(engine_data::kThrustY),
                    TableVectorOf(engine_data::kThrustData))
{
    RegisterIdents();
    for (int j = 0; j < 10; ++j)
        m_fluctuation[j] = {0.0, 1.0, kAmplitudes[j], kPeriods[j]};
    // Virtual calls in a constructor do not reach a derived class, so the base coefficients are
    // loaded here. An engine type with its own set must load it itself.
    BasicEngine::SetNozzleCoefficients();
}

BasicEngine::~BasicEngine() = default;

void BasicEngine::SetNozzleCoefficients()
{
    // Core flow, fan and bypass flow ratios, bypass and core velocity
    // factors, spool scale, thrust scale.
    const double c[7] = {1.1, 0.3, 0.7, 5.0, 14.0, 1.0, 6.767};
    for (int i = 0; i < 7; ++i)
        m_nozzle[i] = c[i];
}

// Returns false on a null block or a negative index. By then m_sim is already stored but nothing
// else has been set up, so the engine must not be stepped after a failure.
bool BasicEngine::Initialise(int engineIndex, double conditionFactor, SimBlock* sim)
{
    m_sim = sim;
    if (sim == nullptr || engineIndex < 0)
        return false;
    m_index = engineIndex;
    m_conditionFactor = LimitValue(0.8, conditionFactor, 0.9999);
    // Wear scales the oil quantity and the vibration. A condition factor of 0.9 gives 0.0045, and
    // the clamp above keeps it between 0.004 and just under 0.005.
    m_wearFactor = m_conditionFactor * 0.005;
    for (auto& lag : m_startLag)
        lag = EngineeringFilter(15.0);
    m_egtLag = EngineeringFilter(30.0);
    m_egtLag.FilterPreset(15.0);
    m_startTimer = 0.0;
    m_spareFault = false;
    m_stepCounter = 0;
    m_eprTableSecondArgument = 0.0;
    InitialiseOil();
    return true;
}

// Needs a successful Initialise, since the block pointer and the index are used unchecked.
void BasicEngine::ReadSimInputs()
{
    const SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    m_in.throttleAngle =
        sim.Get(LeverSourceFlag) != 0 ? sim.Record(AutothrustLevers[i]).position : sim.Get(ThrustLeverAngles[i]);
    // The valve counts as open for about 3 s after its switch field goes to zero. Each step with
    // the switch on reloads the delay, so a shorter interruption does not cut the fuel.
    m_masterOffDelay -= m_dt;
    if (sim.Get(EngineFuelValves[i]) != 0)
        m_masterOffDelay = 3.0;
    m_in.fuelValveOpen = m_masterOffDelay > 0.0 ? 1 : 0;
    const AirDataRecord& air = sim.Record(AirData);
    m_in.trueAirspeed = sim.Get(TrueAirspeed);
    m_in.airDensity = air.Density;
    m_in.ambientTemperature = air.StaticTemperatureC;
    m_in.mach = air.Mach;
    m_in.altitude = sim.Get(Altitude);
    m_in.freeze = sim.Get(FreezeByte);
    m_in.fluctuationGain = m_conditionFactor;
    m_in.fuelSupply = 1.0;
    // Set strictly between 91 and 93 lever units.
    m_in.flexDetent = std::fabs(m_in.throttleAngle - 92.0) < 1.0 ? 1 : 0;
    // Nothing on this engine reads the limits; they stay clear.
    m_in.n1Limit = 0.0;
    m_in.eprLimit = 0.0;
}

// The text lives in a member buffer that the next call overwrites. A state outside 0 to 3 leaves
// the previous text standing.
const char* BasicEngine::GetStateText()
{
    static const char* const kTexts[4] = {"STOPPING", "STARTING", "RUNNING", "FAILING"};
    if (m_state >= 0 && m_state <= 3)
        CopyText(m_stateText, sizeof m_stateText, kTexts[m_state]);
    return m_stateText;
}

const char* BasicEngine::GetStartPhaseText()
{
    const char* text = nullptr;
    switch (m_startPhase) {
    case kPhaseNot: text = "NOT"; break;
    case kPhaseInitial: text = "INITIAL"; break;
    // The assisted phase has two texts, so the display shows when the fuel has taken effect.
    case kPhaseAssisted: text = m_fuelOn ? "FUEL ON" : "ASSISTED"; break;
    case kPhaseStable: text = "STABLE"; break;
    case kPhaseRetry: text = "RETRY"; break;
    case kPhaseAborted: text = "ABORTED"; break;
    default: break;
    }
    if (text != nullptr)
        CopyText(m_phaseText, sizeof m_phaseText, text);
    return m_phaseText;
}

void BasicEngine::SetName(const char* name)
{
    CopyText(m_name, sizeof m_name, name);
}

// The rates compare the published values with the n1 and epr handed in at the previous call, so
// this belongs once in each step. dt must not be zero, as both rates divide by it.
void BasicEngine::UpdateRates(double n1, double epr, double dt)
{
    m_eprRate = (m_out.epr - m_previousEpr) / dt;
    m_n1Rate = (m_out.n1 - m_previousN1) / dt;
    m_previousEpr = epr;
    m_previousN1 = n1;
    m_dt = dt;
    // The EPR filter carries on from the published EPR.
    m_eprFilter.previous = epr;
}

// ------------------------------------------------------------------ oil

void BasicEngine::InitialiseOil()
{
    m_oilTemperatureLag = EngineeringFilter(50.0);
    m_oilTemperatureLag.FilterPreset(15.0);
    m_oilPressureLag = EngineeringFilter(4.0);
    m_oilPressureLag.FilterPreset(0.0);
    // With wear at 0.0045 the quantity at rest is 2.25 + 17 = 19.25.
    m_oilQuantityAtRest = 500.0 * m_wearFactor + 17.0;
    m_oilQuantityTarget = m_oilQuantityAtRest;
    m_oilTemperatureTarget = 15.0;
    m_lastRunningTarget = 15.0;
    m_overheatState = 17.576;
    m_runClock = 0.0;
    m_coolClock = 1000.0;
    m_oilQuantityLimit = 32.0;
    m_oilTemperatureLimit = 303.0;
    m_oilPressureLimit = 13.5;
}

// Replaces the base of 17 set by InitialiseOil, so it has to run after it.
void BasicEngine::ResetOil(double quantityBase)
{
    m_oilQuantityBase = quantityBase;
    m_oilQuantityAtRest = 500.0 * m_wearFactor + quantityBase;
    m_oilQuantityTarget = m_oilQuantityAtRest;
}

void BasicEngine::UpdateOil(double dt)
{
    const double n1 = m_out.n1;
    const double n2 = m_out.n2;
    const double ambient = m_in.ambientTemperature;
    if (n1 > 2.0) {
        if (m_in.oilLeak != 0) {
            // A leak drains both parts of the pressure at 0.05 per second. The gain of 0.03 is
            // gone after 0.6 s, while a term of 5 lasts 100 s. Clearing the leak restores both at
            // once, as does letting N1 fall to 2 % or less.
            m_oilPressureTerm -= 0.05 * dt;
            m_oilPressureGain -= 0.05 * dt;
        } else {
            m_oilPressureTerm = m_oilPressureBase;
            m_oilPressureGain = 0.03;
        }
        m_oilPressureTerm = LimitValue(0.0, m_oilPressureTerm, 10000.0);
        m_oilPressureGain = LimitValue(0.0, m_oilPressureGain, 10000.0);
    } else {
        m_oilPressureTerm = 0.0;
        m_oilPressureGain = 0.03;
    }

    const bool running = m_state == kRunning;
    double pressureFactor = 0.0;
    if (running) {
        // The two clocks run against each other: running time builds one up and takes the other
        // down to zero at the lowest. A brief stop therefore keeps most of the warm-up.
        m_runClock += dt;
        m_coolClock = std::max(0.0, m_coolClock - dt);
        m_oilTemperatureTarget = LimitedFraction(m_runClock, 100.0) * m_oilTemperatureRise + ambient;
        // Kept as a rise above ambient, not as a temperature, so the cooling branch can add
        // whatever the ambient is then.
        m_lastRunningTarget = m_oilTemperatureTarget - ambient;
        m_oilQuantityTarget = m_oilQuantityAtRest - 300.0 * m_wearFactor;
        pressureFactor = LimitedFraction(n1, 100.0) + 1.8 + m_random[1].NewValueEvery(150, 0.5);
    } else {
        m_coolClock += dt;
        m_runClock = std::max(0.0, m_runClock - dt);
        m_oilTemperatureTarget = LimitedFractionComplement(m_coolClock, 5000.0) * m_lastRunningTarget + ambient;
        m_oilQuantityTarget = m_oilQuantityAtRest;
        pressureFactor = LimitedFraction(n1, 100.0) + 1.5;
    }

    const bool overheat = m_in.oilOverheat != 0;
    if (running && !overheat) {
        // In normal running this state sinks slowly but is held at or above the actual oil
        // temperature, so an overheat starts from the present reading.
        m_overheatState = LimitValue(m_out.oilTemperature, m_overheatState - 0.1 * dt, m_oilTemperatureLimit);
    } else if (overheat) {
        // The climb slows in stages. From 90 deg C it takes 20 s to reach 150, another 100 s to
        // 160 and about 1000 s to 170, after which it almost stands still.
        double rise = 1e-7;
        if (m_overheatState < 150.0)
            rise = 3.0;
        else if (m_overheatState < 160.0)
            rise = 0.1;
        else if (m_overheatState < 170.0)
            rise = 0.01;
        else if (m_overheatState < 180.0)
            rise = 0.0001;
        m_overheatState = LimitValue(0.0, m_overheatState + rise * dt, m_oilTemperatureLimit);
    } else {
        m_overheatState = LimitValue(m_oilTemperatureTarget, m_overheatState - 0.01 * dt, m_oilTemperatureLimit);
    }

    // Pressure and temperature here are still those of the previous step, which lets each depend
    // on the other without a loop. An overheat bypasses the pressure share.
    const double temperatureInput = overheat ? m_overheatState : 2.0 * m_out.oilPressure + m_oilTemperatureTarget;
    const double temperature = m_oilTemperatureLag.FilterUpdate(temperatureInput, dt);
    // Cold oil raises the pressure, and above 0 deg C the term is zero. At -5 deg C and N2 50 % it
    // adds 15 x 0.2 = 3. Below N2 4 % it is dropped, which also avoids dividing by zero.
    const double cold =
        LimitValue(0.0, -3.0 * m_out.oilTemperature * (n2 >= 4.0 ? 10.0 / n2 : 0.0), m_oilPressureLimit);
    const double pressure =
        m_oilPressureLag.FilterUpdate(m_oilPressureGain * n1 * pressureFactor + m_oilPressureTerm + cold, dt);
    // Oil drawn out of the tank while turning: up to 3 from N2, reached at 15 %, and up to 3 from
    // the run clock, reached after 300 s.
    const double gulping = std::max(0.0, std::min(n2 * 0.2, 3.0)) + std::max(0.0, std::min(m_runClock / 100.0, 3.0));

    // Published before the quantity, which uses this new temperature.
    m_out.oilTemperature = LimitValue(ambient, temperature, m_oilTemperatureLimit);
    m_out.oilQuantity =
        LimitValue(0.0, m_oilQuantityTarget - gulping - 0.005 * m_out.oilTemperature, m_oilQuantityLimit);
    m_out.oilPressure = LimitValue(0.0, pressure, m_oilPressureLimit);
}

void BasicEngine::UpdateVibration()
{
    // At N1 80 % and wear 0.0045 this gives about 0.103.
    m_out.n1Vibration = m_out.n1 * 0.01435 * m_wearFactor * 20.0;
    m_out.n2Vibration = m_out.n2 * 0.02324 * m_wearFactor * 30.0;
    m_out.n3Vibration = m_out.n3 * 0.03448 * m_wearFactor * 15.0;
}

void BasicEngine::UpdateStatusFlags()
{
    m_out.starting = (m_state == kStarting && m_startPhase != kPhaseNot && m_startPhase != kPhaseRetry &&
                      m_startPhase != kPhaseAborted)
                         ? 1
                         : 0;
    m_out.running = m_state == kRunning ? 1 : 0;
}

// Call it once per step, after the outputs have been computed. It adds to m_out in place, so a
// value not recomputed in between would drift.
void BasicEngine::AddFluctuation(double dt, double gain)
{
    ++m_fluctuationCalls;
    if (m_fluctuationCalls > 100)
        m_fluctuationCalls = 0;
    // Engine 0 runs ahead so that the two engines' displays do not move together.
    const int k = m_fluctuationCalls + (m_index == 0 ? 10 : 0);
    // SpoolN1Toward measures its gap from m_cleanN1, so the fluctuation does not feed back into
    // that gap.
    m_cleanEpr = m_out.epr;
    m_cleanN1 = m_out.n1;
    m_cleanN2 = m_out.n2;
    m_cleanN3 = m_out.n3;
    m_cleanFuelFlow = m_out.fuelFlow;
    m_cleanEgt = m_out.egt;
    double g[10];
    for (int j = 0; j < 10; ++j) {
        Fluctuation& f = m_fluctuation[j];
        if (k % f.period == 0) {
            // Each firing swaps the sign and enlarges the next swing. Starting at 0.2, the
            // amplitude grows by 0.13 to 0.85, and the next increase passes 0.9 and drops it to
            // 0.012. Between firings the value is held.
            f.value = f.amplitude * f.sign * gain;
            f.sign = -f.sign;
            f.amplitude += 0.13;
            if (f.amplitude > 0.9)
                f.amplitude = 0.012;
        }
        g[j] = f.value;
    }
    m_out.fuelFlow += g[0] * 7.0 * dt;
    m_out.n3 += g[1] * 0.2 * dt;
    m_out.n2 += g[2] * 0.05 * dt;
    m_out.n1 += g[3] * 0.02 * dt;
    m_out.epr += g[4] * 0.001 * dt;
    m_out.egt += g[5] * 3.0 * dt;
}

// ------------------------------------------------------------------ start

void BasicEngine::CoolStartTemperature(double floor)
{
    // The argument is an N2 speed, not a temperature; the temperature floor is derived from it. At
    // ambient 15 and N2 10 % the floor is 15 - 5 + 5 = 15.
    const double n2 = floor;
    // The fall is per call, not per second. RunStartPhases zeroes the fuel flow before calling, so
    // there it is the minimum of 0.02.
    m_startTemperature -= LimitValue(0.02, m_out.fuelFlow / 60.0, 4.0);
    m_startTemperature = LimitValue(m_in.ambientTemperature - 5.0 + 0.5 * n2, m_startTemperature, 1000.0);
}

// Advances the start by one step and returns true only in the stable phase, once both spools are
// within 3 % of their minimum speeds. It leaves m_state alone, so the caller must act on the
// result. Speeds are worked on as local copies and published at the end; a phase change takes
// effect at the next call.
bool BasicEngine::RunStartPhases()
{
    const double dt = m_dt;
    const bool fuel = m_fuelPermitted && m_in.fuelValveOpen != 0;
    const double s = StarterEffect();
    double n1 = m_out.n1;
    double n2 = m_out.n2;
    bool complete = false;
    auto runDown = [&] {
        n2 = std::max(0.0, n2 - 1.0 * dt);
        n1 = std::max(0.0, n1 - 0.5 * dt);
    };

    switch (m_startPhase) {
    case kPhaseNot: {
        // Cooling uses the speed from before the run-down of this step.
        const double n2Start = n2;
        m_out.fuelFlow = 0.0;
        runDown();
        if ((m_in.startRequest != 0 || m_in.manualStart != 0) && !m_startAborted && n2 < m_startEntryN2)
            m_startPhase = kPhaseInitial;
        // Placed after the start request so that it overrides it: a spool still turning fast
        // enough joins at the later phase instead of starting from the bottom.
        if (n2 > m_stableN2)
            m_startPhase = kPhaseStable;
        else if (n2 > m_assistedN2)
            m_startPhase = kPhaseAssisted;
        CoolStartTemperature(n2Start);
        break;
    }
    case kPhaseInitial:
        n2 += StartN2Rate(n2, fuel) * s * dt;
        n1 += StartN1Rate(n1, fuel) * s * dt;
        // Below a tenth of full starter effect, that is a starter pressure under 0.28, the spools
        // lose 1 % per second.
        if (s < 0.1) {
            n2 -= 1.0 * dt;
            n1 -= 1.0 * dt;
        }
        n2 = std::max(0.0, n2);
        n1 = std::max(0.0, n1);
        if (fuel)
            m_startPhase = kPhaseAssisted;
        m_startTemperature -= n2 * 0.1 * dt;
        m_startTemperature = LimitValue(m_in.ambientTemperature - 5.0 + 0.5 * n2, m_startTemperature, 1000.0);
        m_out.fuelFlow = 0.0;
        break;
    case kPhaseAssisted:
        UpdateStartFuelFlow(fuel);
        // Fuel counts as on only with ignition and without the no-light-off fault. The rates below
        // then take it into account, and no longer depend on the starter effect.
        m_fuelOn = fuel && m_in.noLightOff == 0 && m_in.fuelValveOpen != 0 && m_in.ignition != 0;
        n2 += StartN2Rate(n2, m_fuelOn) * dt;
        n1 += StartN1Rate(n1, m_fuelOn) * dt;
        // Preset at each assisted step so that the lags of the stable phase take over from the
        // current speeds.
        m_startLag[0].FilterPreset(n2);
        m_startLag[1].FilterPreset(n1);
        if (n2 > m_stableN2)
            m_startPhase = kPhaseStable;
        // Where the spools settle if fuel is lost in the stable phase: slightly below the last
        // assisted speeds.
        m_fallbackN1 = n1 - 1.56;
        m_fallbackN2 = n2 - 4.16;
        // The lit increment is added whole per step. Unlit, the temperature drifts toward 240: at
        // N2 20 % it falls 2 per second from above and rises about 0.31 per second from below.
        if (m_fuelOn && n2 > m_lightOffN2)
            m_startTemperature += StartEgtIncrement();
        else if (m_startTemperature > 240.0)
            m_startTemperature -= n2 / 10.0 * dt;
        else
            m_startTemperature += n2 / 65.0 * dt;
        m_startTemperature = LimitValue(-50.0, m_startTemperature, StartEgtLimit());
        break;
    case kPhaseStable: {
        UpdateStartFuelFlow(fuel);
        const double targetN2 = fuel ? m_minN2 : m_fallbackN2;
        const double targetN1 = fuel ? m_minN1 : m_fallbackN1;
        n2 = m_startLag[0].FilterUpdate(targetN2, dt);
        n1 = m_startLag[1].FilterUpdate(targetN1, dt);
        // Measured against the minimum speeds even without fuel, not against the fallback targets.
        complete = std::fabs(n2 - m_minN2) < 3.0 && std::fabs(n1 - m_minN1) < 3.0;
        m_startTemperature -= (fuel ? 1.0 : 3.0) * dt;
        m_startTemperature = LimitValue(-50.0, m_startTemperature, StartEgtLimit());
        break;
    }
    case kPhaseRetry: {
        const double n2Start = n2;
        runDown();
        m_out.fuelFlow = 0.0;
        // Once slow enough, the engine returns to kPhaseNot, where a request still present starts
        // it again.
        if (n2 < m_startEntryN2)
            m_startPhase = kPhaseNot;
        CoolStartTemperature(n2Start);
        break;
    }
    case kPhaseAborted: {
        const double n2Start = n2;
        runDown();
        m_out.fuelFlow = 0.0;
        CoolStartTemperature(n2Start);
        if (n2 < m_abortEndN2)
            m_startPhase = kPhaseNot;
        // Outlasts the phase: back in kPhaseNot, a start request is refused while this is set.
        m_startAborted = true;
        break;
    }
    default: m_startPhase = kPhaseNot; break;
    }
    m_out.n1 = n1;
    m_out.n2 = n2;
    m_lit = m_fuelOn && n2 > m_lightOffN2;
    return complete;
}

bool BasicEngine::StartStep()
{
    const bool complete = RunStartPhases();
    // A token EPR close to 1: N1 20 % gives 1.002.
    m_out.epr = 1.0 + m_out.n1 / 10000.0;
    m_out.egt = m_startTemperature + m_in.ambientTemperature;
    // Keeps the running spool states and filters level with the start, so the switch to running
    // begins from these speeds.
    SetN1(m_out.n1);
    SetN2(m_out.n2);
    ResetFuelFlowFilter();
    m_out.thrust = m_out.n1 * 100.0;
    m_endN1 = m_out.n1;
    m_endN2 = m_out.n2;
    m_endEgt = m_out.egt;
    return complete;
}

// With both manual start and ignition off, a start in progress is abandoned. StartStep still runs,
// now in kPhaseNot, so the spools coast down in the same step.
bool BasicEngine::ManualStartStep()
{
    m_fuelPermitted = true;
    if (m_in.manualStart == 0 && m_in.ignition == 0 && m_startPhase != kPhaseNot) {
        m_state = kStopping;
        m_startPhase = kPhaseNot;
    }
    return StartStep();
}

// All changes are per call, not per second: 100 % takes 200 calls to reach zero. With the fuel
// valve open the EGT creeps up to at most 621; closed, it falls to ambient.
void BasicEngine::RunDownFailed()
{
    m_out.n1 = LimitValue(0.0, m_out.n1 - 0.5, 105.0);
    m_out.n2 = LimitValue(0.0, m_out.n2 - 0.5, 105.0);
    m_out.egt += m_in.fuelValveOpen != 0 ? 0.1 : -0.1;
    m_out.egt = LimitValue(m_in.ambientTemperature, m_out.egt, 621.0);
}

// Returns the new speed without storing it. Pressure 2 and rate 3 give 2.7 % per second. The lower
// limit keeps a slight gain even without pressure, so the spool does not slow down here.
double BasicEngine::MotorSpoolLinear(double rate, double speed, double dt) const
{
    return speed + LimitValue(0.001, 0.45 * m_in.starterPressure * rate, 5.0) * dt;
}

double BasicEngine::MotorSpoolTwoStage(double rate, double speed, double dt) const
{
    const double k = speed >= 5.0 ? 0.35 : 0.15;
    return speed + LimitValue(0.0001, k * m_in.starterPressure * rate, 4.0) * dt;
}

// Same form as the two-stage version, with the gain stepping up at 2, 10 and 15 %.
double BasicEngine::MotorSpoolFourStage(double rate, double speed, double dt) const
{
    double k = 0.25;
    if (speed < 2.0)
        k = 0.08;
    else if (speed < 10.0)
        k = 0.1;
    else if (speed < 15.0)
        k = 0.2;
    return speed + LimitValue(0.0001, k * m_in.starterPressure * rate, 4.0) * dt;
}

double BasicEngine::TableThrust(double x, double y, double scale)
{
    return m_thrustTable.Lookup2D(x, y) * m_thrustFactor * 1000.0 * scale;
}

// Two streams, each flow times velocity. With spool 1, density 1.225, standing still and no added
// flow, the sum is 0.404 x 14 + 0.943 x 5 = 10.38, times 6.767 about 70.2. Net thrust subtracts
// the airspeed from each velocity and is not clamped, so it can turn negative.
double BasicEngine::NozzleThrust(double spool, double addedFanFlow)
{
    const double* c = m_nozzle;
    const double v = m_in.trueAirspeed;
    const double coreFlow = spool * c[5] * c[0] * (m_in.mach * 0.0002 + 1.0) * m_in.airDensity;
    const double fanFlow = coreFlow * c[1] + addedFanFlow;
    const double coreVelocity = spool * c[4];
    const double bypassFlow = coreFlow * c[2];
    const double bypassVelocity = spool * c[5] * c[3];
    m_grossThrust = (fanFlow * coreVelocity + bypassFlow * bypassVelocity) * c[6];
    m_netThrust = ((coreVelocity - v) * fanFlow + (bypassVelocity - v) * bypassFlow) * c[6];
    return m_netThrust;
}

void BasicEngine::UpdateNozzleCoefficient()
{
    // The line gives about 2.097 at 3000 m, so it joins the constant 2.1 almost without a step; at
    // 9000 m it gives 3.43. It replaces the thrust scale loaded by SetNozzleCoefficients.
    m_nozzle[6] = m_in.altitude >= 3000.0 ? m_in.altitude * (2.0 / 9000.0) + 1.43 : 2.1;
}

// ------------------------------------------------------------------ slots

void BasicEngine::SetDefaults()
{
    m_out.n1 = 30.0;
    m_state = kRunning;
    m_maxFuelFlowIntegrator = 5000.0;
    m_idleFuelFlowIntegrator = 500.0;
}

// Each call also advances the maximum-flow integrator, so calling it twice in a step would move
// the limit twice.
double BasicEngine::LimitFuelFlow(double flow)
{
    UpdateMaxFuelFlow();
    return LimitValue(m_minFuelFlow, flow, m_maxFuelFlowIntegrator);
}

void BasicEngine::UpdateMaxFuelFlow()
{
    // The return value of the EPR version is ignored; an override has to update
    // m_maxFuelFlowIntegrator itself.
    if (m_in.n1Mode != 0)
        UpdateMaxFuelFlowN1();
    else
        UpdateMaxFuelFlowEpr();
}

void BasicEngine::SetTransfer(FilterGroup& g, double n2, double n1, double n0, double d2, double d1, double d0)
{
    g.record = {n2, n1, n0, d2, d1, d0, 0.0, 0.0, 0.1};
    g.previous = 0.0;
    // One run on zeros primes the record, and its result is discarded. The time step of 0.1 serves
    // only this run, since Run sets the real one.
    LagFilter(0.0, 0.0, g.record);
    g.previous = 0.0;
}

void BasicEngine::ResetN1Filter()
{
    // Numerator and denominator both end in 1, so a steady N1 passes unchanged and only changes
    // are shaped.
    SetTransfer(m_n1Filter, 0.0, 1.0, 1.0, 0.0, 3.0, 1.0);
}

void BasicEngine::SetN2Filter(const LagFilterRecord& record)
{
    m_n2Filter.record = record;
    m_n2Filter.previous = 0.0;
}

void BasicEngine::ResetN2Filter()
{
    SetTransfer(m_n2Filter, 0.0, 1.0, 1.0, 0.5, 1.0, 1.0);
}

void BasicEngine::ResetFuelFlowFilters()
{
    SetTransfer(m_fuelFlowFilter, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    m_demandGain = 1.0;
    // Also restarts the maximum-flow limit low, so it has to climb again before full demand gets
    // through.
    m_maxFuelFlowIntegrator = 500.0;
}

void BasicEngine::ResetEgtFilters()
{
    SetTransfer(m_egtFilter, 0.0, 1.0, 1.0, 1.0, 7.0, 1.0);
}

void BasicEngine::ResetEprFilters()
{
    SetTransfer(m_eprFilter, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0);
}

double BasicEngine::FuelFlowDemand(double throttleAngle)
{
    return FuelFlowTable(throttleAngle, m_in.ambientTemperature);
}

double BasicEngine::SpoolN1(double fuelFlow)
{
    return SpoolN1Toward(N1FromFuelFlow(fuelFlow, 0.0), N1AccelerationRate(m_cleanN1));
}

// Within 8 % of the target the step is proportional: a gap of 3 % at dt 0.05 adds 0.105. Farther
// away it moves at the given rate, and 1.4 times as fast when slowing down. The result stays at or
// above minimum N1.
double BasicEngine::SpoolN1Toward(double target, double rate)
{
    const double dt = m_dt;
    if (std::fabs(target - m_cleanN1) < 8.0)
        m_spooledN1 += (target - m_cleanN1) * 0.7 * dt;
    else if (m_out.n1 > target)
        m_spooledN1 -= rate * 1.4 * dt;
    else
        m_spooledN1 += rate * dt;
    m_spooledN1 = LimitValue(m_minN1, m_spooledN1, 200.0);
    return m_spooledN1;
}

double BasicEngine::ComputeN1(double fuelFlow)
{
    m_unfilteredN1 = SpoolN1(fuelFlow);
    return m_n1Filter.Run(m_unfilteredN1, m_dt);
}

void BasicEngine::SettleAtIdle()
{
    if (m_state != kRunning)
        return;
    m_out.n1 = m_unfilteredN1 = m_minN1;
    m_out.n2 = m_minN2;
    SetN1(m_minN1);
    SetN2(m_minN2);
    // The N1 shown settles there too: its lead-lag's integrator as it stands
    // on a steady idle.
    LagFilterRecord& n1 = m_n1Filter.record;
    // With the coefficients of ResetN1Filter this is (3 - 1) x minimum N1, for example 40 at 20 %.
    // Without it the shown N1 would still carry the old speed.
    n1.firstIntegrator = (n1.den1 - n1.num1) * m_minN1;
}

// Sets the internal spool and filter state only; the published N1 is the caller's to set.
void BasicEngine::SetN1(double n1)
{
    m_spooledN1 = n1;
    m_n1Filter.previous = n1;
}

double BasicEngine::ComputeN2(double x)
{
    const double target = N2FromFuelFlow(x, 0.0);
    const double dynamic = m_n2Filter.Run(target, m_dt);
    // The filter output only shifts the point that decides between proportional approach and full
    // rate. The spool still heads for the plain target.
    return SpoolN2Toward(target, target + dynamic);
}

double BasicEngine::SpoolN2(double x)
{
    const double target = N2FromFuelFlow(x, 0.0);
    return SpoolN2Toward(target, target);
}

double BasicEngine::SpoolN2Toward(double target, double settled)
{
    const double n2 = m_out.n2;
    const double rate = N2AccelerationRate(n2);
    if (std::fabs(settled - n2) < 12.0)
        m_spooledN2 += (target - n2) * 0.7 * m_dt;
    else if (n2 > target)
        m_spooledN2 -= rate * 1.4 * m_dt;
    else
        m_spooledN2 += rate * m_dt;
    m_spooledN2 = LimitValue(m_minN2, m_spooledN2, 200.0);
    return m_spooledN2;
}

double BasicEngine::ComputeN2Filtered(double x)
{
    return m_n2Filter.Run(SpoolN2(x), m_dt);
}

void BasicEngine::SetN2(double n2)
{
    m_spooledN2 = n2;
    m_n2Filter.previous = n2;
}

void BasicEngine::ResetN2Dynamics(double n2)
{
    m_n2Filter.record.firstIntegrator = 0.0;
    m_n2Filter.record.secondIntegrator = n2 / 2.0;
    m_n2Filter.previous = n2;
}

double BasicEngine::ComputeN3(double fuelFlow)
{
    // A flow of 7000 kg/h enters the curve as 0.5.
    return m_n3Filter.Run(N3FromFuelFlow(fuelFlow / 14000.0, 0.0), m_dt);
}

void BasicEngine::SetN3(double n3)
{
    m_n3Filter.record.firstIntegrator = n3 / 5.0;
    m_n3Filter.record.secondIntegrator = n3;
    m_n3Filter.previous = n3;
    m_out.n3 = n3;
}

void BasicEngine::ResetFuelFlowFilter()
{
    m_fuelFlowFilter.previous = LagFilter(m_out.fuelFlow, m_fuelFlowFilter.previous, m_fuelFlowFilter.record);
    // The idle search restarts from 400 kg/h.
    m_idleFuelFlowIntegrator = 400.0;
}

double BasicEngine::ComputeFuelFlow(double throttleAngle)
{
    return FuelFlowFromDemand(FuelFlowTable(throttleAngle, m_in.ambientTemperature));
}

// A demand of 2000 with a filter output of 1500 gives 2015 kg/h. The maximum limit is applied
// last, so it can hold the flow below the idle floor.
double BasicEngine::FuelFlowFromDemand(double tableDemand)
{
    // Below 30 m/s the ground idle speed applies, above it the flight idle.
    const double idle = UpdateIdleFuelFlow(m_in.trueAirspeed < 30.0 ? m_groundIdleN1 : m_flightIdleN1);
    const double demand = tableDemand * m_demandGain;
    const double dynamic = m_fuelFlowFilter.Run(demand, m_dt);
    const double flow = LimitValue(idle, demand + 0.01 * dynamic, m_fuelFlowCeiling);
    m_out.fuelFlow = LimitFuelFlow(flow);
    m_fuelFlowKgs = m_out.fuelFlow / 3600.0;
    return m_out.fuelFlow;
}

double BasicEngine::UpdateIdleFuelFlow(double targetN1)
{
    const double n1 = N1FromFuelFlow(m_idleFuelFlowIntegrator / 3600.0, 0.0);
    // Searches for the flow whose N1 matches the target instead of inverting the curve. Being 2 %
    // short for 0.05 s adds 10 kg/h. The curve takes kg/s, hence the 3600.
    m_idleFuelFlowIntegrator += (targetN1 - n1) * 100.0 * m_dt;
    m_idleFuelFlowIntegrator = LimitValue(200.0, m_idleFuelFlowIntegrator, m_fuelFlowCeiling);
    return m_idleFuelFlowIntegrator;
}

void BasicEngine::UpdateMaxFuelFlowN1()
{
    const double n1 = N1AtFuelFlowRate(m_maxFuelFlowIntegrator / 3600.0);
    // The same search against the N1 limit, but never below 3000 kg/h.
    m_maxFuelFlowIntegrator += (m_in.n1Limit - n1) * 100.0 * m_dt;
    m_maxFuelFlowIntegrator = LimitValue(3000.0, m_maxFuelFlowIntegrator, m_fuelFlowCeiling);
}

double BasicEngine::ComputeEgtRise(double fuelFlow)
{
    return FilterEgt(EgtFromFuelFlow(fuelFlow / m_maxFuelFlow, 0.0));
}

void BasicEngine::ResetEgtFilter()
{
    m_egtFilter.previous = LagFilter(m_out.egt, m_egtFilter.previous, m_egtFilter.record);
    m_egtLag.FilterPreset(m_out.egt);
}

double BasicEngine::FilterEgt(double rise)
{
    return m_egtFilter.Run(rise, m_dt);
}

double BasicEngine::ComputeEpr(double n1)
{
    const double raw = EprFromN1(n1, m_in.ambientTemperature);
    const double filtered = m_eprFilter.Run(raw, m_dt);
    m_eprFilterCopy = filtered;
    // The filter adds only a thousandth of its output: settled at 1.5, it turns 1.5 into 1.5015.
    // The clamp keeps a disturbed filter from moving the EPR by more than 0.02.
    return raw + LimitValue(-0.02, filtered / 1000.0, 0.02);
}

void BasicEngine::ResetEprFilter()
{
    // Steps the filter once on the published EPR, so its state follows the value on display.
    m_eprFilter.previous = LagFilter(m_out.epr, m_eprFilter.previous, m_eprFilter.record);
}
