/*
 * Turns one engine's lever position into a throttle demand, works out its thrust limits and passes
 * the engine's results to the shared SimBlock and the ARINC bus. ReadPanelInputs samples the
 * switches that the power supply and FillEngineInputs use. ComputeThrustCommand steers
 * m_leverEquivalent with predictions from an engine model held by the FADEC, and FillEngineInputs
 * hands it on as throttle angle. PublishEngineOutputs takes the engine's answer, stores the actual
 * EPR and then derives transients, lights and oil alerts. UpdateBusOutputs stores the step time on
 * which the power, oil and failure timers run.
 */
#include "engines/A320Fadec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engines/RatingTableData.h"
#include "engines/V2500Engine.h"
#include "foundation/InitMessage.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

using namespace rating_data;

namespace {

// 25 000 ft in metres: above it the climb limit is never derated.
constexpr double kDeratedClimbCeiling = 7620.00000003048;
// The engine index is added to this, giving LRI 54 for index 0 and 55 for index 1.
constexpr int kFirstLri = 54;
// Values of EngineType. kCfm56 always takes the N1 lever law; the others take the EPR law unless
// the N1 mode button is in.
constexpr int kV2500 = 4;
constexpr int kCfm56 = 5;
constexpr int kPw6000 = 6;

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "CA320Fadec",
                          {"%Z% CA320Fadec Zelk0321:01 A320Fadec $Revision: 1.5 $",
                           "%Z% ThrustRating Zelk0322:01 ThrustRating $Revision: 1.2 $"});
}

} // namespace

// The index is clamped because it later selects entries in per-engine arrays without another
// check. The SimBlock pointer is borrowed and has to outlive this object.
CA320Fadec::CA320Fadec(int engineIndex, SimBlock* sim)
    : m_index(std::clamp(engineIndex, 0, 1)),
      m_sim(sim),
      m_mctTable(TableVectorOf(kMctAltitudeFt), TableVectorOf(kMctTemperatureC), TableVectorOf(kMctEpr)),
      m_climbTable(TableVectorOf(kClimbAltitudeFt), TableVectorOf(kClimbTemperatureC), TableVectorOf(kClimbEpr))
{
    RegisterIdents();
    m_validityCheckEnabled = true;
    m_flexN1Base = 102.0;
    SetRatingN1(89.0, 95.0, 97.0);
    // SourceSignals dereferences m_bus, so the bus has to exist before that call.
    m_bus = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3));
    SourceSignals();
    // This model serves the lever laws and the transient look-ahead with predictions. The results
    // shown on the panel come from the EngineOutputs passed to PublishEngineOutputs, not from
    // here.
    m_engine = std::make_unique<CV2500Engine>();
    m_engine->Initialise(0, 1.0, sim);
    ResetPowerUp();
}

// Defined here, where V2500Engine.h is included, because unique_ptr needs the complete engine type
// to delete it.
CA320Fadec::~CA320Fadec() = default;

void CA320Fadec::SourceSignals()
{
    ZelkP0001_02_InitMessage init(m_sim, 12);
    init.SetInitMessage("ZelkP0023_FADEC", "$Revision: 1.1 $", "A320_Fadec");
    const int signals[] = {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 74, 73, 72};
    // A refused signal is recorded with the bus's error text and the loop carries on, so one
    // failure does not keep the remaining signals from being sourced.
    for (int signal : signals)
        if (!m_bus->SetSource(signal, m_index, kFirstLri + m_index))
            init.SetInitError("ZelkP0001_02_Engines::InitialiseFadecData", m_bus->GetErrorText());
}

// ------------------------------------------------------------------ panel and power

void CA320Fadec::ReadPanelInputs()
{
    const SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    m_ignition = sim.Get(EngineStartSwitch3) != 0 || sim.Get(EngineIgnitionInputs[i]) != 0;
    const bool pushButton = sim.Get(EngineStartPushButtons[i]) != 0;
    // The start push button has two meanings that exclude each other: manual start while manual
    // start is selected, quick start otherwise.
    m_manualStart = sim.Get(ManualStartSelection) != 0 && pushButton;
    m_quickStart = pushButton && !m_manualStart;
    m_n1Mode = sim.Get(N1ModePushButtons[i]) != 0;
    // Without bus 6 the master switch cannot be read, so the last sampled position stays in force
    // and a bus loss alone does not command a shutdown.
    if (sim.Record(ElectricalBuses12[6]).powered != 0)
        m_engineMaster = sim.Get(i == 0 ? EngineStartSwitch1 : EngineStartSwitch2) != 0;
    m_autothrustActive = sim.Get(AthrActive) != 0;
}

void CA320Fadec::UpdatePowerSupply()
{
    const SimBlock& sim = *m_sim;
    FadecPowerRecord p;
    p.source1 = sim.Record(ElectricalBuses12[6]).powered != 0;
    // Source 1 is the same bus for both FADECs; source 2 is bus 8 for engine 0 and bus 3 for
    // engine 1.
    p.source2 = sim.Record(ElectricalBuses12[m_index == 0 ? 8 : 3]).powered != 0;
    p.condition = sim.Get(OnGroundNose) != 0;
    p.engineMaster = m_engineMaster;
    p.ignition = m_ignition;
    p.manualStart = m_manualStart;
    p.alternator = sim.Record(EngineRecords[static_cast<uint32_t>(m_index)]).n2 > 10.0;
    // Uses the step time that UpdateBusOutputs stores just before calling this method.
    m_powered = UpdatePowerUp(p, m_dt);
}

// A stopped engine always counts as valid. On a running one, the inputs fail when buses 0 and 1
// are both dead or when both air data sources are lost. A source is lost through either its CAS
// flag or its ADIRU power, so CAS 1 invalid together with ADIRU 2 unpowered fails the check, while
// CAS 1 invalid together with ADIRU 1 unpowered does not.
bool CA320Fadec::AircraftInputsValid() const
{
    const SimBlock& sim = *m_sim;
    if (sim.Record(EngineRecords[static_cast<uint32_t>(m_index)]).running == 0)
        return true;
    const bool busesLost =
        sim.Record(ElectricalBuses12[0]).powered == 0 && sim.Record(ElectricalBuses12[1]).powered == 0;
    const bool source1Lost = sim.Get(DisplayCasInvalid1) == 1 || sim.Get(AdiruPowered[0]) == 0;
    const bool source2Lost = sim.Get(DisplayCasInvalid2) == 1 || sim.Get(AdiruPowered[1]) == 0;
    return !(busesLost || (source1Lost && source2Lost));
}

void CA320Fadec::UpdateInputValidity(int /*engine*/, bool reverserInhibitInput)
{
    // With the check disabled both flags keep their last values, and the inhibit input is not
    // looked at.
    if (!m_validityCheckEnabled)
        return;
    m_inputsInvalid = !AircraftInputsValid();
    // Lost inputs also inhibit the reverser; IsReverserPermitted reads this flag.
    m_reverserInhibit = reverserInhibitInput || m_inputsInvalid;
}

bool CA320Fadec::IsReverserPermitted() const
{
    const SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    // Engine 0 depends on hydraulic entry 0 and engine 1 on entry 2.
    const bool hydraulics = sim.Get(HydraulicStatus[i == 0 ? 0u : 2u]) != 0;
    return hydraulics && sim.Get(LgciuGroundSignals[i]) != 0 && !m_reverserInhibit && !m_n1Mode;
}

// ------------------------------------------------------------------ thrust command

double CA320Fadec::AutothrustLeverRate()
{
    const double position = m_sim->Record(AutothrustLevers[static_cast<uint32_t>(m_index)]).position;
    // Divided by the time that really passed since the last sample.
    if (m_leverRateTime < 0.001)
        return 0.0;
    // UpdateBusOutputs adds up the elapsed time between samples. A lever that moved 0.6 in 0.3 s
    // gives a rate of 2.0 per second.
    const double rate = (position - m_previousAutothrustLever) / m_leverRateTime;
    // Position and time are renewed together. The early return above touches neither, so movement
    // in a very short interval is counted in the next sample.
    m_previousAutothrustLever = position;
    m_leverRateTime = 0.0;
    return rate;
}

void CA320Fadec::ComputeThrustCommand()
{
    // The counter restarts at 0, so the rate is sampled on each sixth call and held in between.
    // This spreads the difference over several steps.
    if (++m_leverRateCounter > 5) {
        m_autothrustLeverRate = AutothrustLeverRate();
        m_leverRateCounter = 0;
    }
    m_engine->ReadSimInputs();
    const SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    const double lever =
        sim.Get(LeverSourceFlag) != 0 ? sim.Record(AutothrustLevers[i]).position : sim.Get(ThrustLeverAngles[i]);
    // The return values are dropped here; both laws leave their result in m_leverEquivalent, which
    // FillEngineInputs uses.
    if (sim.Get(EngineType) == kCfm56 || m_n1Mode)
        N1ModeLever(lever);
    else
        EprModeLever(lever);
}

double CA320Fadec::CommandBySegments(double lever, double toga, double mct, double climb) const
{
    if (lever > 92.0)
        return mct + (lever - 92.0) / 8.0 * (toga - mct);
    if (lever > 80.0)
        return climb + (lever - 80.0) / 12.0 * (mct - climb);
    if (lever > 2.0)
        return 1.0 + (lever - 2.0) / 78.0 * (climb - 1.0);
    return 1.0;
}

// Finds the throttle that yields the commanded EPR by correcting m_leverEquivalent a little on
// each call, so the result depends on earlier calls as well as on the lever.
double CA320Fadec::EprModeLever(double lever)
{
    const AirDataRecord& air = m_sim->Record(AirData);
    const double toga = GetRatingEpr(air.PressureAltitude, air.TotalTemperature, kToga, false);
    const double mct = GetRatingEpr(air.PressureAltitude, air.TotalTemperature, kFlexMct, false);
    const double climb = GetRatingEpr(air.PressureAltitude, air.TotalTemperature, kClimb, false);
    m_eprCommand = CommandBySegments(lever, toga, mct, climb);
    m_modeCommand = m_eprCommand;
    // The loop is closed for this type alone. For others m_leverEquivalent and m_n1Predict keep
    // their earlier values.
    if (m_sim->Get(EngineType) == kV2500) {
        m_engine->SetHighIdle(m_sim->Get(HighIdleRequests[static_cast<uint32_t>(m_index)]) != 0);
        // The prediction is made at the throttle from the last call, before it is corrected.
        // Command 1.30 against prediction 1.28 then raises the throttle by 10 * 0.02 = 0.2.
        m_predictedEpr = m_engine->PredictEprFromThrottle(m_leverEquivalent, air.Density);
        m_n1Predict = m_engine->PredictN1FromThrottle(m_leverEquivalent, air.Density);
        // A gain per step: the loop settles within a few steps.
        m_leverEquivalent += 10.0 * (m_eprCommand - m_predictedEpr);
    } else {
        m_predictedEpr = 0.0;
    }
    // Limiting the stored value itself keeps the sum from running away when the command cannot be
    // reached, so it responds at once when the command comes back into range.
    m_leverEquivalent = LimitValue(1.0, m_leverEquivalent, 100.0);
    m_predictedFuelFlow = m_engine->FuelFlowDemand(m_leverEquivalent);
    m_predictedN1 = m_n1Predict;
    return m_leverEquivalent;
}

// Same loop as EprModeLever but on N1, whose errors are far larger numbers; hence the smaller
// gain. Command 80 against prediction 70 moves the throttle by 0.05 * 10 = 0.5 per call.
double CA320Fadec::N1ModeLever(double lever)
{
    const double toga = GetRatingN1(kToga);
    const double mct = GetRatingN1(kFlexMct);
    const double climb = GetRatingN1(kClimb);
    m_modeCommand = CommandBySegments(lever, toga, mct, climb);
    const double density = m_sim->Record(AirData).Density;
    m_engine->SetHighIdle(m_sim->Get(HighIdleRequests[static_cast<uint32_t>(m_index)]) != 0);
    const double predicted = m_engine->PredictN1FromThrottle(m_leverEquivalent, density);
    // The limits apply to the published figure alone; the loop below works on the raw prediction.
    m_n1Predict = LimitValue(23.0, predicted, 110.0);
    m_leverEquivalent = LimitValue(1.0, m_leverEquivalent + 0.05 * (m_modeCommand - predicted), 100.0);
    m_predictedFuelFlow = m_engine->FuelFlowDemand(m_leverEquivalent);
    const int type = m_sim->Get(EngineType);
    // Blanks the published prediction while inputs are invalid. The throttle has already been
    // computed and is not affected.
    if ((type == kV2500 || type == kPw6000) && m_inputsInvalid)
        m_n1Predict = 0.0;
    m_predictedN1 = m_n1Predict;
    // This law predicts no EPR, so the last actual value takes its place.
    m_predictedEpr = m_actualEpr;
    return m_leverEquivalent;
}

// Order of precedence: an unlocked reverser, then the autothrust lever, then the solved throttle.
double CA320Fadec::GetTlaEquivalent() const
{
    if (m_reverser.unlockCommand)
        return m_reverser.direction;
    if (m_sim->Get(LeverFromAutothrust) != 0)
        return m_sim->Record(AutothrustLevers[static_cast<uint32_t>(m_index)]).position;
    return m_leverEquivalent;
}

double CA320Fadec::GetEprActual() const
{
    return m_sim->Record(EngineRecords[static_cast<uint32_t>(m_index)]).epr;
}

// ------------------------------------------------------------------ engine inputs and outputs

void CA320Fadec::FillEngineInputs(EngineInputs& in, const ReverserRecord& reverser)
{
    const SimBlock& sim = *m_sim;
    // Has to be stored before GetTlaEquivalent runs below, as that reads the reverser state from
    // the member.
    m_reverser = reverser;
    m_fullThrust = sim.Get(AthrModeTogaLock) != 0 || sim.Get(AthrModeAlphaFloor) != 0;
    in.startHold = m_engineMaster;
    in.runCommand = m_engineMaster;
    in.manualStart = m_manualStart;
    in.ignition = m_ignition;
    in.spareSwitch = !(m_ignition || m_manualStart);
    in.quickStart = m_quickStart;
    // Manual start rules out quick start, so a quick start without the master needs ignition as
    // well.
    in.startRequest = (m_engineMaster || m_quickStart) && (m_ignition || m_manualStart);
    // This call also renews detent, rating and flex state. The one figure fills both limit fields,
    // and its unit follows the rating in use, N1 or EPR.
    const double limit = GetMaxThrustLimit();
    in.n1Limit = limit;
    in.eprLimit = limit;
    in.n1Mode = m_n1Mode;
    // TOGA lock or alpha floor demands full throttle whatever the levers say. Active autothrust
    // follows its own lever but is capped by m_leverEquivalent, so the pilot's lever sets the
    // ceiling.
    if (m_fullThrust)
        in.throttleAngle = 100.0;
    else if (m_autothrustActive)
        in.throttleAngle =
            LimitValue(0.0, sim.Record(AutothrustLevers[static_cast<uint32_t>(m_index)]).position, m_leverEquivalent);
    else
        in.throttleAngle = GetTlaEquivalent();
    // True strictly within 1 of the detent: 91.5 counts, 93.0 does not.
    in.flexDetent = std::fabs(in.throttleAngle - 92.0) < 1.0;
}

void CA320Fadec::PublishEngineOutputs(const EngineOutputs& o)
{
    EngineRecord& r = m_sim->Record(EngineRecords[static_cast<uint32_t>(m_index)]);
    r.n1 = o.n1;
    r.n2 = o.n2;
    r.n3 = o.n3;
    r.egt = o.egt;
    r.fuelFlow = o.fuelFlow;
    r.n1Above17 = o.n1 > 17.0;
    r.n2Above40 = o.n2 > 40.0;
    r.running = o.state == BasicEngine::kRunning;
    r.starting = o.starting;
    r.throttleAngle = o.throttleAngle;
    r.oilPressure = o.oilPressure;
    r.oilTemperature = o.oilTemperature;
    r.oilQuantity = o.oilQuantity;
    r.n1Vibration = o.n1Vibration;
    r.n2Vibration = o.n2Vibration;
    r.n3Vibration = o.n3Vibration;
    r.thrustLimit = GetMaxThrustLimit();
    r.detentRating = GetDetentRatingLimit();
    // Cleared first so that a shorter text leaves no characters of the previous one behind.
    std::memset(r.ratingText, 0, sizeof r.ratingText);
    std::strncpy(r.ratingText, GetRatingText(), 5);
    r.n1LimitActive = IsN1LimitActive();
    r.reverserInhibit = m_reverserInhibit;
    m_actualEpr = o.epr;
    r.epr = o.epr;
    // Needs the running flag, thrust limit and actual EPR stored above, so it has to follow them.
    ComputeThrustTransient();
    UpdatePushButtonLights();
    MonitorOilTemperature(o.oilTemperature);
}

double CA320Fadec::EprTransient(double prediction) const
{
    const EngineRecord& r = m_sim->Record(EngineRecords[static_cast<uint32_t>(m_index)]);
    if (r.running == 0)
        return 0.0;
    // The inner maximum keeps the upper bound from falling below the lower bound of 1.0.
    // Prediction 1.45 with limit 1.40 and actual 1.30 gives 0.10.
    return LimitValue(1.0, prediction, std::max(1.0, r.thrustLimit)) - m_actualEpr;
}

void CA320Fadec::ComputeThrustTransient()
{
    SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    // Zeros are written rather than skipped, so no old transient stays on display once autothrust
    // drops out.
    if (!m_autothrustActive) {
        sim.Set(N1Transients[i], 0.0);
        sim.Set(EprTransients[i], 0.0);
        return;
    }
    const double rate = LimitValue(-3.0, m_autothrustLeverRate, 3.0);
    // Dead band: a nearly still lever shows no transient.
    if (std::fabs(rate) < 0.05) {
        sim.Set(N1Transients[i], 0.0);
        sim.Set(EprTransients[i], 0.0);
        return;
    }
    // Looks 4 s ahead along the present lever rate: position 60 at 2 per second becomes 68, capped
    // by m_leverEquivalent. The rate limit of 3 bounds the step to 12.
    const double ahead = LimitValue(0.0, sim.Record(AutothrustLevers[i]).position + 4.0 * rate, m_leverEquivalent);
    const EngineRecord& r = sim.Record(EngineRecords[i]);
    switch (sim.Get(EngineType)) {
    case kV2500:
        sim.Set(EprTransients[i], EprTransient(m_engine->PredictEprFromThrottle(ahead, sim.Record(AirData).Density)));
        sim.Set(N1Transients[i], 0.0);
        break;
    case kCfm56:
        sim.Set(N1Transients[i], r.running != 0 ? -r.n1 : 0.0);
        sim.Set(EprTransients[i], 0.0);
        break;
    case kPw6000:
        sim.Set(EprTransients[i], EprTransient(0.0));
        sim.Set(N1Transients[i], 0.0);
        break;
    default: break;
    }
}

void CA320Fadec::UpdatePushButtonLights()
{
    SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    const bool test = sim.Get(LightsTest) != 0 && m_powered;
    const bool pressed[2] = {sim.Get(EngineStartPushButtons[i]) != 0, sim.Get(N1ModePushButtons[i]) != 0};
    // Each button owns two neighbouring light entries. The N1 mode button of engine 1 is number 3,
    // so it uses entries 6 and 7; the first is kept dark and the second shows pressed or test.
    const uint32_t button[2] = {i, i + 2};
    for (int k = 0; k < 2; ++k) {
        sim.Set(EnginePushButtonLights[2 * button[k]], uint8_t{0});
        sim.Set(EnginePushButtonLights[2 * button[k] + 1], static_cast<uint8_t>(pressed[k] || test));
    }
}

void CA320Fadec::MonitorOilTemperature(double t)
{
    const double dt = m_dt;
    // Between 150 and 156 the latch keeps its state, which makes the advisory depend on direction:
    // 153 while cooling from 157 still shows it, 153 while warming from 140 does not.
    if (t > 156.0)
        m_over150Latch = true;
    else if (t < 150.0)
        m_over150Latch = false;
    m_over156Timer = t > 156.0 ? m_over156Timer + dt : 0.0;
    // Above 165 the warning is immediate; between 156 and 165 it waits until m_oilTimeLimit has
    // passed without a break. It replaces the advisory, so the two are not lit together.
    const bool warning = t > 165.0 || m_over156Timer > m_oilTimeLimit;
    const bool advisory = (t > 156.0 || (t > 150.0 && m_over150Latch)) && !warning;
    const uint32_t i = static_cast<uint32_t>(m_index);
    m_sim->Set(OilTemperatureWarning[i], static_cast<uint8_t>(warning));
    m_sim->Set(OilTemperatureAdvisory[i], static_cast<uint8_t>(advisory));
}

void CA320Fadec::MonitorEngine()
{
    const SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    const EngineRecord& r = sim.Record(EngineRecords[i]);
    const bool fuelOn = sim.Record(StartIndications[i]).fuelOn != 0;
    m_runningTimer = r.running != 0 ? m_runningTimer + m_dt : 0.0;
    m_runningLong = m_runningTimer > 10.0;
    // Requiring 10 s of running keeps the low N1 of a fresh start from counting as a failure.
    if (m_runningLong && fuelOn && r.n1 < 17.0)
        m_engineFailed = true;
    if (m_engineFailed) {
        m_failedTimer += m_dt;
        // The failure is latched. It clears after more than 20 s with fuel on, and at N1 above 19
        // rather than 17, so a speed hovering near the threshold does not toggle it.
        if (m_failedTimer > 20.0 && fuelOn && r.n1 > 19.0 && r.n2 > 45.0 && m_runningLong)
            m_engineFailed = false;
    } else {
        m_failedTimer = 0.0;
    }
}

// ------------------------------------------------------------------ bus

void CA320Fadec::UpdateBusOutputs(double dt, double actualEpr)
{
    m_dt = dt;
    // Collected for AutothrustLeverRate, which resets it at each sample.
    m_leverRateTime += dt;
    SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    const EngineRecord& r = sim.Record(EngineRecords[i]);
    const bool running = r.running != 0;
    // Held at 15 while running, then counted down. Fuel flow is therefore flagged invalid for the
    // first 15 s after the engine stops and becomes valid again afterwards.
    m_shutdownTimer = running ? 15.0 : m_shutdownTimer - dt;
    m_fuelFlowInvalid = m_shutdownTimer > 0.0 && !running;
    // Has to precede the signal table, whose validity flags depend on the power state.
    UpdatePowerSupply();

    const int lri = kFirstLri + m_index;
    m_bus->SetLriStatus(m_powered ? 1 : 0, lri);
    // Power-up delays differ by engine, so indications return at different moments: with
    // m_poweredTime at 3.8, N1 is valid for engine 0 but not yet for engine 1.
    const double t1 = m_index == 0 ? 3.6 : 4.0;
    const double t2 = m_index == 0 ? 2.7 : 2.0;
    const double t3 = m_index == 0 ? 1.5 : 1.0;
    const double on = m_poweredTime;
    // Fuel flow is per hour and dt in seconds: 1200 over 0.1 s adds 0.033. The sum grows whether
    // or not the FADEC is powered.
    m_fuelUsed += r.fuelFlow / 3600.0 * dt;
    struct Signal {
        int number;
        double value;
        bool valid;
    };
    // Values are sent even when invalid; the status tells readers whether to use them. While
    // powered, either the N1 prediction (70) or the EPR command (71) is valid, never both.
    const Signal signals[] = {
        {60, r.n1, on > t1},
        {61, r.n2, m_powered},
        {62, r.egt, on > t1},
        {63, r.fuelFlow, m_powered && !m_fuelFlowInvalid},
        {64, m_fuelUsed, on > t1},
        {65, r.n1Vibration, m_powered},
        {66, r.n2Vibration, on > t3},
        {67, r.oilTemperature, m_powered},
        {68, r.oilPressure, m_powered},
        {69, r.oilQuantity, on > t2},
        {70, m_n1Predict, m_powered && m_n1Mode},
        {71, m_eprCommand, m_powered && !m_n1Mode},
        {72, actualEpr, m_powered && !m_n1Mode && !IsN1LimitActive()},
    };
    for (const Signal& s : signals) {
        m_bus->SetSignalValue(s.number, &s.value, ARINC_DOUBLE, lri, m_index);
        m_bus->SetSignalStatus(s.number, m_index, lri, s.valid ? 1 : 0);
    }
}

// ------------------------------------------------------------------ ratings

double CA320Fadec::FlexTemperature() const
{
    // PublishThrustLimit fills this record from the FMS entry, and both FADECs read the same one.
    return m_sim->Record(ThrustLimit).flexTemperature;
}

double CA320Fadec::GetFlexN1()
{
    // With the base of 102.0 set in the constructor, a flex temperature of 50 gives 97.0. Entries
    // above 75 reduce it no further.
    return m_flexN1Base - 0.1 * LimitValue(0.0, FlexTemperature(), 75.0);
}

double CA320Fadec::GetFlexEpr()
{
    // Frozen once the lever is advanced for take-off.
    if (m_sim->Get(ThrustLeverAngles[static_cast<uint32_t>(m_index)]) <= 20.0)
        m_flexEpr = GetMctEpr(m_sim->Record(AirData).PressureAltitude, LimitValue(0.0, FlexTemperature(), 75.0));
    return m_flexEpr;
}

double CA320Fadec::GetMctEpr(double altitude, double temperatureC)
{
    // Callers pass metres, but the table's altitude axis is in feet.
    return m_mctTable.Lookup2D(altitude * kFeetPerMetre, temperatureC);
}

double CA320Fadec::GetClimbEpr(double altitude, double temperatureC)
{
    return m_climbTable.Lookup2D(altitude * kFeetPerMetre, temperatureC);
}

double CA320Fadec::GetTogaEpr(double altitude, double temperatureC)
{
    return 1.364 + 1.464e-06 * LimitValue(-300.0, altitude, 2750.0) +
           0.005071428 * LimitValue(22.0, temperatureC, 55.0);
}

// More than a getter: it updates detent, take-off lock, rating, flex and N1 limit mode, in an
// order where later steps use earlier results. The rating must be selected before the flex test
// and the limit lookup.
double CA320Fadec::GetMaxThrustLimit()
{
    const SimBlock& sim = *m_sim;
    const uint32_t i = static_cast<uint32_t>(m_index);
    const bool onGround = sim.Get(OnGroundLeft) != 0;
    SetDetent(sim.Get(ThrustLeverAngles[0]), sim.Get(ThrustLeverAngles[1]));
    SetTakeoffLock(sim.Record(EngineRecords[i]).n2, onGround);
    SelectRating();
    // On the ground flex applies with any rating; in the air it survives only while the flex/MCT
    // rating is selected.
    m_flexActive = sim.Get(FlexThrustMode) != 0 && (onGround || m_selectedRating == kFlexMct);
    UpdateN1LimitMode();
    const AirDataRecord& air = sim.Record(AirData);
    const bool byN1 = m_n1RatingSelection || m_n1LimitMode;
    double limit = 0.0;
    if (byN1)
        limit = GetRatingN1(m_selectedRating);
    else if (m_inputsInvalid)
        limit = m_flexN1Base;
    else
        limit = GetRatingEpr(air.PressureAltitude, air.TotalTemperature, m_selectedRating, false);
    // Autothrust at TOGA lock or alpha floor overrides the selected rating, in whichever unit was
    // chosen above.
    if (sim.Get(AthrModeTogaLock) != 0 || sim.Get(AthrModeAlphaFloor) != 0)
        limit = byN1 ? GetRatingN1(kToga) : GetRatingEpr(air.PressureAltitude, air.TotalTemperature, kToga, false);
    return limit;
}

// Does not run SelectRating itself; PublishEngineOutputs calls GetMaxThrustLimit, which does, just
// before.
double CA320Fadec::GetDetentRatingLimit()
{
    const SimBlock& sim = *m_sim;
    SetDetent(sim.Get(ThrustLeverAngles[0]), sim.Get(ThrustLeverAngles[1]));
    if (m_n1RatingSelection)
        return GetRatingN1(m_selectedRating);
    const AirDataRecord& air = sim.Record(AirData);
    return GetRatingEpr(air.PressureAltitude, air.TotalTemperature, m_selectedRating, true);
}

// The result indexes kTexts in PublishThrustLimit: 0 TOGA, 1 CLB, 2 MCT, 3 FLX. Detent 5 on either
// lever wins over a flex entry, and a flex entry wins over the phase.
int CA320Fadec::SelectLimitMode() const
{
    const SimBlock& sim = *m_sim;
    const int entry = sim.Get(FmsFlexTemperature);
    if (std::max(sim.Get(ThrustLeverDetent1), sim.Get(ThrustLeverDetent2)) == 5)
        return 0;
    if (entry >= 3 && entry <= 98)
        return 3;
    if (sim.Get(FmgsPhase) == ToUnderlying(FmgsPof::Preflight))
        return 1;
    return 2;
}

int CA320Fadec::SelectClimbMode() const
{
    const SimBlock& sim = *m_sim;
    const ThrustLimitRecord& rec = sim.Record(ThrustLimit);
    int mode = rec.deratedClimb1 != 0 ? 4 : (rec.deratedClimb2 != 0 ? 5 : 1);
    // The fraction drops below 0.001 from about 7.6 m under the ceiling. At 7000 m it is 0.081 and
    // a derate stands; at 7615 m it is 0.0007 and plain climb is chosen.
    if (LimitValue(0.0, (kDeratedClimbCeiling - sim.Get(Altitude)) / kDeratedClimbCeiling, 1.0) < 0.001)
        mode = 1;
    return mode;
}

void CA320Fadec::PublishThrustLimit()
{
    SimBlock& sim = *m_sim;
    // The FADEC of the further-forward lever writes; engine 2 on a tie.
    const int writer = sim.Get(ThrustLeverAngles[0]) > sim.Get(ThrustLeverAngles[1]) ? 0 : 1;
    // The FADEC that does not write leaves its own m_limitMode unchanged too.
    if (m_index != writer)
        return;
    switch (FromUnderlying<FmgsPof>(sim.Get(FmgsPhase))) {
    case FmgsPof::Undetermined:
    case FmgsPof::Preflight:
    case FmgsPof::TakeOff:
    case FmgsPof::GoAround:
    case FmgsPof::Done: m_limitMode = SelectLimitMode(); break;
    case FmgsPof::Climb: m_limitMode = SelectClimbMode(); break;
    case FmgsPof::Cruise:
    case FmgsPof::Descent:
    case FmgsPof::Approach: m_limitMode = 1; break;
    default: m_limitMode = 0; break;
    }
    static const char* const kTexts[6] = {"TOGA", "CLB", "MCT", "FLX", "DCLB1", "DCLB2"};
    ThrustLimitRecord& rec = sim.Record(ThrustLimit);
    std::memset(rec.modeText, 0, sizeof rec.modeText);
    // The range check guards the table index. Copying one character less than the cleared buffer
    // keeps the text terminated.
    std::strncpy(rec.modeText, (m_limitMode >= 0 && m_limitMode < 6) ? kTexts[m_limitMode] : "TOGA",
                 sizeof rec.modeText - 1);
    rec.flex = m_limitMode == 3;
    rec.flexTemperature = static_cast<double>(sim.Get(FmsFlexTemperature));
    rec.written = 1;
    // SelectClimbMode has already read these flags, so a new FMS derate reaches the mode text on
    // the next call.
    rec.deratedClimb1 = sim.Get(FmsDerate1);
    rec.deratedClimb2 = sim.Get(FmsDerate2);
}
