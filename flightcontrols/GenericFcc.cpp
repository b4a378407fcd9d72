// The generic flight-control computer.
#include "flightcontrols/GenericFcc.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr int kModelSlot = 2;
constexpr const char* kSource = "ZelkP0001_02_FlightControlComputer";
constexpr const char* kConstructor = "ZelkP0001_02_FlightControlComputer::ZelkP0001_02_FlightControlComputer";
constexpr int kSigElevator = 31, kSigAileron = 32, kSigRudder = 33, kSigStabiliser = 34;
constexpr int kSigPitchSync = 35, kSigRollSync = 36, kSigDiscretes = 38;
constexpr int kSigFlap1 = 51, kSigFlap2 = 52, kSigSlat1 = 53, kSigSlat2 = 54, kSigGear = 56;
// The first eight entries pair by index with the values array in OutputOnBus, so reordering one
// list means reordering the other. The discretes stay last because SetArincBusOutputs writes them
// bit by bit instead.
constexpr int kOutputSignals[] = {kSigElevator, kSigAileron,   kSigRudder,   kSigStabiliser, kSigFlap1,
                                  kSigFlap2,    kSigPitchSync, kSigRollSync, kSigDiscretes};
constexpr int kGearUnit = 28;
// Above this speed a missing Mach number counts as an air-data failure; below it InputFromBus
// tolerates the gap.
constexpr double kMachReadableSpeed = 51.959008971931844; // m/s, 101 kt
// Stands in for the airspeed, in m/s, while the air data is invalid, so that the laws and the
// low-speed test do not work from the zero left by a failed read.
constexpr double kInvalidAirspeed = 200.0;
constexpr double kTrendLimit = 200.0;
constexpr double kDefaultSpeedLimit = 164.62260268334842; // m/s, 320 kt
constexpr double kHeavyWeight = 291000.0;                 // kg
constexpr double k50Ft = 15.24, k10Ft = 3.048;            // m
constexpr double kBlendTime = 1.0;                        // s

const char* ModeText(int mode)
{
    switch (mode) {
    case ZelkP0001_02_FlightControlComputer::kDirect: return "Entering Direct Mode";
    case ZelkP0001_02_FlightControlComputer::kAlternate: return "Entering Alternate Mode";
    case ZelkP0001_02_FlightControlComputer::kNormal: return "Entering Normal Mode";
    case ZelkP0001_02_FlightControlComputer::kUnpowered: return "Entering Unpowered Mode";
    default: return "Entering Invalid Mode";
    }
}

} // namespace

ZelkP0001_02_FlightControlComputer::ZelkP0001_02_FlightControlComputer() = default;

// Builds the computer in a fixed order and sets m_constructed only at the end. The early returns
// leave it unset, and Step then does nothing. While m_constructing is true the bus methods report
// their errors through ReportInit; later failures are not reported there.
ZelkP0001_02_FlightControlComputer::ZelkP0001_02_FlightControlComputer(SimBlock* sim, int side) : m_sim(sim)
{
    m_constructing = true;
    if (!sim) {
        // No block: nowhere to record it; the computer stays unconstructed.
        m_constructing = false;
        return;
    }
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(sim, kModelSlot);
    if (side < 0) {
        ReportInit(kConstructor, "FCC Side invalid , Less than 0");
        m_constructing = false;
        return;
    }
    if (side >= 3) {
        ReportInit(kConstructor, "FCC Side invalid , Greater than actual FCCs");
        m_constructing = false;
        return;
    }
    ReportInit(kConstructor, "Instansaited FlightControlComputer Model Zelk-P-0001-02-7010");
    // Bus 1 supplies the inertial, air-data and radio-altitude signals, bus 3 the flaps, slats and
    // gear, and bus 4 takes this computer's outputs.
    m_bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim, 1));
    m_bus4 = std::make_unique<ZelkP0001_02_ArincBus>(4, ZelkP0001_02_ArincBus::TableOf(sim, 4));
    m_bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim, 3));
    InitialiseState();
    // SetSide must come before the two bus calls, because they address bus 4 with m_side and
    // m_unit.
    SetSide(side);
    SetUpSignalSources();
    OutputOnBus();
    m_trendFilter = std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 1.0, 1.0);
    m_speeds.InitAlphaSpeeds();
    m_constructing = false;
    m_constructed = true;
}

ZelkP0001_02_FlightControlComputer::~ZelkP0001_02_FlightControlComputer() = default;

void ZelkP0001_02_FlightControlComputer::ReportInit(const char* source, const char* text)
{
    if (m_initMessage)
        m_initMessage->SetInitError(source, text);
}

void ZelkP0001_02_FlightControlComputer::InitialiseState()
{
    // Starting in alternate makes a first step in any other mode a transition, which resets the
    // laws before they run.
    m_mode = kAlternate;
    m_tolerance = 1.5;
    m_blendTimer = 0.0;
}

void ZelkP0001_02_FlightControlComputer::SetSide(int side)
{
    m_side = side;
    // Sides 0, 1 and 2 become units 7, 8 and 9 on the bus.
    m_unit = 7 + side;
}

void ZelkP0001_02_FlightControlComputer::SetUpSignalSources()
{
    bool ok = true;
    for (int signal : kOutputSignals)
        ok = m_bus4->SetSource(signal, m_side, m_unit) && ok;
    if (!ok && m_constructing)
        ReportInit("ZelkP0001_02_FlightControlComputer::SetUpSignalSources", m_bus4->GetErrorText());
}

void ZelkP0001_02_FlightControlComputer::ResetLaws()
{
    for (int i = 0; i < 3; ++i)
        m_command[i] = 0.0;
    m_pitchLaw.Reset(m_pitch);
    m_rollLaw.Reset(m_roll);
    m_failed = 1;
}

void ZelkP0001_02_FlightControlComputer::InputFromBus(double dt)
{
    SimBlock& sim = *m_sim;
    // While frozen, the values and validity flags of the last step stay in place, and Step carries
    // on with them.
    if (sim[FreezeByte])
        return;
    // Everything is cleared first, so a signal that cannot be read leaves zero rather than an old
    // value. Users of these fields must therefore look at the validity flag and not at the number.
    m_pitchRate = m_yawRate = m_rollRate = m_pitch = m_roll = 0.0;
    m_cas = m_radioAltitude = m_standardAltitude = m_mach = m_sideslip = 0.0;
    m_inertialValid = m_airDataValid = m_radioAltitudeValid = true;
    struct Read {
        int signal;
        double* into;
        bool* validity;
    };
    // The signals share three validity flags, so one failed read condemns its whole group. Losing
    // only the sideslip, signal 13, clears m_inertialValid, and SelectMode then picks kInvalid.
    const Read reads[] = {
        {24, &m_pitchRate, &m_inertialValid},
        {25, &m_rollRate, &m_inertialValid},
        {26, &m_yawRate, &m_inertialValid},
        {21, &m_pitch, &m_inertialValid},
        {22, &m_roll, &m_inertialValid},
        {13, &m_sideslip, &m_inertialValid},
        {44, &m_cas, &m_airDataValid},
        {41, &m_standardAltitude, &m_airDataValid},
        {116, &m_radioAltitude, &m_radioAltitudeValid},
    };
    for (const Read& r : reads) {
        double v = 0.0;
        if (m_bus1->GetSignalValue(r.signal, &v, ARINC_DOUBLE))
            *r.into = v;
        else
            *r.validity = false;
    }
    double mach = 0.0;
    // This needs m_cas from the loop above. Without a Mach number, 46 m/s leaves the air data
    // valid with m_mach at zero, while 60 m/s makes it invalid.
    if (m_bus1->GetSignalValue(43, &mach, ARINC_DOUBLE))
        m_mach = mach;
    else if (m_cas > kMachReadableSpeed)
        m_airDataValid = false;

    // Flaps before slats: the configuration sees the slats of the step before.
    double f1 = 0.0, f2 = 0.0;
    if (m_bus3->GetSignalValue(kSigFlap1, &f1, ARINC_DOUBLE) && m_bus3->GetSignalValue(kSigFlap2, &f2, ARINC_DOUBLE)) {
        m_flapPosition = (f1 + f2) / 2.0;
        // The thresholds are tested from the top down on the mean of both flaps: 20 and 24 average
        // 22 and give configuration 3. At 17 or less the slats decide, so flaps at 0 with slats
        // beyond 0.1 still count as 2, and only both retracted give 1.
        if (m_flapPosition >= 32.0)
            m_configuration = 5;
        else if (m_flapPosition >= 26.0)
            m_configuration = 4;
        else if (m_flapPosition >= 22.0)
            m_configuration = 3;
        else if (m_flapPosition > 17.0)
            m_configuration = 2;
        else
            m_configuration = m_slatPosition > 0.1 ? 2 : 1;
        m_clean = m_configuration == 1;
    } else {
        m_configuration = 1;
    }
    double s1 = 0.0, s2 = 0.0;
    if (m_bus3->GetSignalValue(kSigSlat1, &s1, ARINC_DOUBLE) && m_bus3->GetSignalValue(kSigSlat2, &s2, ARINC_DOUBLE))
        m_slatPosition = (s1 + s2) / 2.0;
    else
        m_slatPosition = 0.0;

    // The trend is held within plus or minus 200, and the filter is preset to the same limit so
    // that its own state does not run on past the clamped value.
    m_speedTrend = m_trendFilter->FilterUpdate(m_cas, dt);
    if (m_speedTrend > kTrendLimit) {
        m_speedTrend = kTrendLimit;
        m_trendFilter->FilterPreset(kTrendLimit);
    } else if (m_speedTrend < -kTrendLimit) {
        m_speedTrend = -kTrendLimit;
        m_trendFilter->FilterPreset(-kTrendLimit);
    }

    // A status of 0 marks a usable maximum speed. Side 1 is preferred, then side 2, and with
    // neither the fixed 320 kt applies.
    if (sim[PfdVmaxStatus1] == 0)
        m_speedLimit = sim[PfdVmax1];
    else if (sim[PfdVmaxStatus2] == 0)
        m_speedLimit = sim[PfdVmax2];
    else
        m_speedLimit = kDefaultSpeedLimit;

    if (m_bus3->GetLriStatus(kGearUnit))
        m_gear = m_bus3->GetDiscrete(kSigGear, 2, kGearUnit, 0) || m_bus3->GetDiscrete(kSigGear, 3, kGearUnit, 0);
    else
        m_gear = m_slatPosition > 0.5 || m_clean;
}

// The airspeed comes from m_sensors, which holds the 200 m/s substitute when the air data has
// failed, so Step must fill m_sensors before this is called.
GenericFccSpeedInputs ZelkP0001_02_FlightControlComputer::SpeedInputs() const
{
    const SimBlock& sim = *m_sim;
    GenericFccSpeedInputs in{};
    in.flapPosition = m_flapPosition;
    in.slatPosition = m_slatPosition;
    in.configuration = m_configuration;
    in.cas = m_sensors.cas;
    in.casTrend = m_speedTrend;
    in.pitch = m_pitch;
    in.speedLimit = m_speedLimit;
    in.weightKg = sim[GenericWeightFlag] != 0 ? kHeavyWeight : static_cast<double>(sim[GenericWeight]);
    in.leftSpoiler = sim[SurfaceDeflections[3]];
    in.rightSpoiler = sim[SurfaceDeflections[4]];
    in.densityRatio = sim.Record(AirData).DensityRatio;
    return in;
}

// The order of the tests is the priority. Loss of power or a failure beats bad data, and bad data
// beats the requested law: a request for law 0 with invalid inertial data gives kInvalid, not
// kDirect. A request other than 0, 1 or 4 ends as normal.
int ZelkP0001_02_FlightControlComputer::SelectMode() const
{
    if (!m_inputs.powered || m_failed)
        return kUnpowered;
    if (!m_airDataValid || !m_inertialValid || m_inputs.requestedLaw == 4)
        return kInvalid;
    if (m_inputs.requestedLaw == 0)
        return kDirect;
    if (m_inputs.requestedLaw == 1)
        return kAlternate;
    return kNormal;
}

void ZelkP0001_02_FlightControlComputer::Step(double dt, const FccInputs& inputs)
{
    if (!m_constructed)
        return;
    // The bus is read first because the sensor set, the mode choice and the laws below all use its
    // values and validity flags.
    InputFromBus(dt);
    m_dt = dt;
    m_inputs = inputs;
    // The braces fill the structure by position, with the yaw rate ahead of the roll rate. All
    // values are doubles, so swapping two would still compile.
    m_sensors = {m_pitchRate, m_yawRate, m_rollRate, m_airDataValid ? m_cas : kInvalidAirspeed, m_pitch, m_roll,
                 0.0,         m_mach,    m_sideslip};
    RunMode(SelectMode());
    (*m_sim).Record(GenericFccRecords[static_cast<uint32_t>(m_side)]).inertialValid = m_inertialValid ? 1 : 0;
    PublishOutputs();
    // A failed radio altimeter reads as zero, so without the validity test it would look like a
    // height below 10 ft.
    m_below10Ft = m_radioAltitude < k10Ft && m_radioAltitudeValid;
    // The flare update follows the laws, so its result first affects the pitch command in the next
    // step.
    m_pitchLaw.UpdateFlare(m_below10Ft, dt);
}

void ZelkP0001_02_FlightControlComputer::RunNormalSet()
{
    const GenericFccSpeedInputs speeds = SpeedInputs();
    // Braced initialisers are evaluated from left to right, so the alpha-floor protection is
    // always computed before the overspeed protection.
    const PitchLawInputs in{m_inputs.pitchDemand,
                            m_dt,
                            m_speeds.AlphaFloorProtection(speeds, m_dt),
                            m_speeds.OverSpeedProtection(speeds, m_dt),
                            m_sensors.cas,
                            m_pitch,
                            m_pitchRate,
                            m_roll,
                            m_yawRate};
    m_command[0] = m_pitchLaw.ComputeNormal(in);
    m_command[1] = m_rollLaw.ComputeNormal(m_inputs.rollDemand, m_dt, m_sensors);
    m_command[2] = m_yawLaw.Compute(m_inputs.yawDemand, m_dt, m_sensors);
    AfterLawSet();
}

// Serves direct mode, and also the other two modes when the autopilot is engaged or the aircraft
// is low. Under the autopilot, pitch and roll follow its demands alone and the speed protections
// of RunNormalSet are not computed.
void ZelkP0001_02_FlightControlComputer::RunDirectSet()
{
    const bool ap = m_inputs.autopilotEngaged != 0;
    if (ap) {
        // The limits must be in the pitch law before the call below that computes with them.
        m_pitchLaw.SetAutopilotLimits(m_inputs.autopilotPitchUpper, m_inputs.autopilotPitchLower);
        m_command[0] = m_pitchLaw.ComputeDirect(m_inputs.autopilotPitchDemand, m_dt, m_sensors, true);
        m_command[1] = m_rollLaw.ComputeDirect(m_inputs.autopilotRollDemand, m_dt, m_sensors);
        // Yaw is the one axis where the pilot's demand still counts under the autopilot: the two
        // demands are added.
        m_command[2] = m_yawLaw.Compute(m_inputs.yawDemand + m_inputs.autopilotYawDemand, m_dt, m_sensors);
    } else {
        m_command[0] = m_pitchLaw.ComputeDirect(m_inputs.pitchDemand, m_dt, m_sensors, false);
        m_command[1] = m_rollLaw.ComputeDirect(m_inputs.rollDemand, m_dt, m_sensors);
        m_command[2] = m_yawLaw.Compute(m_inputs.yawDemand, m_dt, m_sensors);
    }
    AfterLawSet();
}

// Must follow the three laws, since the trim works from the new pitch command. The commands are
// also kept in m_lastCommand, which PublishOutputs compares with the surface positions.
void ZelkP0001_02_FlightControlComputer::AfterLawSet()
{
    m_bus4->SetLriStatus(1, m_unit);
    m_trimOutput = m_pitchLaw.UpdateTrim(m_clean, m_command[0], m_dt, m_roll);
    m_trimAvailable = m_pitchLaw.IsTrimAvailable();
    m_pitchSync = m_pitchLaw.GetAutopilotSync();
    m_rollSync = m_rollLaw.GetAutopilotSync();
    for (int i = 0; i < 3; ++i)
        m_lastCommand[i] = m_command[i];
}

void ZelkP0001_02_FlightControlComputer::RunMode(int mode)
{
    const bool ap = m_inputs.autopilotEngaged != 0;
    // Engaging or releasing the autopilot counts as a transition even within one mode, because it
    // changes the source of the demands.
    const bool transition = mode != m_mode || ap != m_previousAutopilot;
    // The validity test keeps the zero of a failed radio altitude from passing as a height below
    // 50 ft.
    m_below50Ft = m_radioAltitude < k50Ft && m_radioAltitudeValid;
    double reference = 0.0;
    switch (mode) {
    case kDirect:
        // No law runs in the transition step; the commands keep their last values so that the
        // blend below can start from them.
        if (!transition)
            RunDirectSet();
        reference = m_speeds.ComputeAlternateAlphaSpeeds(SpeedInputs());
        break;
    case kAlternate:
        m_pitchLaw.SetStickShaping(false);
        m_rollLaw.SetStickShaping(false);
        if (!transition && (ap || m_below50Ft || m_gear))
            RunDirectSet(); // otherwise the commands keep their last values
        reference = m_speeds.ComputeAlternateAlphaSpeeds(SpeedInputs());
        break;
    case kNormal:
        m_pitchLaw.SetStickShaping(true);
        m_rollLaw.SetStickShaping(true);
        if (!transition) {
            // Normal mode hands over to the direct set under the autopilot and below 50 ft, so the
            // normal laws run only in manual flight above that height or without a valid radio
            // altitude.
            if (ap || m_below50Ft)
                RunDirectSet();
            else
                RunNormalSet();
        }
        reference = m_speeds.ComputeNormalAlphaSpeeds(SpeedInputs());
        break;
    // Covers kUnpowered and kInvalid. The commands are zeroed before the transition code copies
    // them, so the outputs drop to zero at once instead of fading.
    default:
        for (int i = 0; i < 3; ++i)
            m_command[i] = m_lastCommand[i] = 0.0;
        m_trimOutput = 0.0;
        m_trimAvailable = false;
        SetArincBusOutputs(false);
        m_bus4->SetLriStatus(mode == kUnpowered ? 0 : 1, m_unit);
        // Only loss of power discards the yaw law's state and the computed speeds; kInvalid keeps
        // them.
        if (mode == kUnpowered) {
            m_pitchLaw = PitchCLaw();
            m_rollLaw.Reset(0.0);
            m_yawLaw.Reset();
            m_speeds.ClearComputed();
        }
        break;
    }
    // The commands must be captured before the laws are reset to the present attitude, since they
    // are the starting point of the blend.
    if (transition) {
        for (int i = 0; i < 3; ++i)
            m_previous[i] = m_command[i];
        m_blendTimer = 0.0;
        m_trimOutput = 0.0;
        m_autoTrim = false;
        ReportInit(kSource, ModeText(mode));
        m_pitchLaw.Reset(m_pitch);
        m_rollLaw.Reset(m_roll);
    }
    m_mode = mode;
    m_previousAutopilot = ap;

    // The factor rises from 0 to 1 over one second. With steps of 0.02 s the transition step gives
    // 0 and the next 0.02, so 2 percent of the new command joins 98 percent of the old, and after
    // a second the new command stands alone.
    const double f = LimitValue(0.0, m_blendTimer / kBlendTime, 1.0);
    for (int i = 0; i < 3; ++i)
        m_blended[i] = (1.0 - f) * m_previous[i] + f * m_command[i];
    m_blendTimer += m_dt;
    // The transition step publishes a zero reference speed even when the new mode has computed
    // one.
    const bool noReference = mode == kUnpowered || mode == kInvalid || transition;
    m_referenceSpeed = noReference ? 0.0 : reference;
    (*m_sim)[StallSpeed] = m_referenceSpeed;
}

void ZelkP0001_02_FlightControlComputer::PublishOutputs()
{
    SimBlock& sim = *m_sim;
    GenericFccRecord& r = sim.Record(GenericFccRecords[static_cast<uint32_t>(m_side)]);
    r.pitchCommand = m_blended[0];
    r.rollCommand = m_blended[1];
    r.yawCommand = m_blended[2];
    r.trimOutput = m_trimOutput;
    const double stabiliser = sim[StabiliserPosition];
    const bool bothMainGears = sim[MainGearOnGroundCopies[0]] && sim[MainGearOnGroundCopies[1]];
    // Both ends of the stabiliser range are included, and one main gear on the ground does not
    // stop the automatic trim, only both together. m_mode is already the mode of this step because
    // RunMode has run.
    m_autoTrim = m_trimAvailable && stabiliser >= -11.5 && stabiliser <= 4.5 && !bothMainGears && m_mode != kDirect;
    r.autoTrimActive = m_autoTrim ? 1 : 0;
    const double* pitchState = m_pitchLaw.GetStateBlock();
    const double* rollState = m_rollLaw.GetStateBlock();
    // The counts 14 and 6 must fit both the laws' state blocks and the arrays in the record.
    for (int i = 0; i < 14; ++i)
        r.pitchLawState[i] = pitchState[i];
    for (int i = 0; i < 6; ++i)
        r.rollLawState[i] = rollState[i];
    // The comparison uses the laws' last commands, not the blended ones, and the limit itself
    // passes: with a tolerance of 1.5, a command of 5.0 against a surface at 3.5 agrees, while one
    // at 3.25 does not. One axis out of tolerance is enough to clear the flag.
    m_monitor = AbsValue(m_lastCommand[0] - sim[SurfaceDeflections[0]]) <= m_tolerance &&
                AbsValue(m_lastCommand[1] - sim[SurfaceDeflections[1]]) <= m_tolerance &&
                AbsValue(m_lastCommand[2] - sim[SurfaceDeflections[2]]) <= m_tolerance;
    // OutputOnBus ends by marking the signals valid, which would undo the invalid status RunMode
    // sets in the unpowered and invalid modes.
    if (AreLawsRunning())
        OutputOnBus();
}

void ZelkP0001_02_FlightControlComputer::OutputOnBus()
{
    const SimBlock& sim = *m_sim;
    // The bus carries the actual surface positions, not the commands; only the two sync values
    // come from the laws.
    const double values[] = {sim[SurfaceDeflections[0]],
                             sim[SurfaceDeflections[1]],
                             sim[SurfaceDeflections[2]],
                             sim[StabiliserPosition],
                             sim[FlightControlPositions[2]],
                             sim[FlightControlPositions[3]],
                             m_pitchSync,
                             m_rollSync};
    bool ok = true;
    for (int i = 0; i < 8; ++i)
        ok = m_bus4->SetSignalValue(kOutputSignals[i], &values[i], ARINC_DOUBLE, m_unit, m_side) && ok;
    if (!ok && m_constructing)
        ReportInit("ZelkP0001_02_FlightControlComputer::OutputOnBus", m_bus4->GetErrorText());
    SetArincBusOutputs(true);
}

// With valid false only the signal statuses change and the discretes keep their last bits. With
// valid true the discretes are written before the signals are marked valid.
void ZelkP0001_02_FlightControlComputer::SetArincBusOutputs(bool valid)
{
    const SimBlock& sim = *m_sim;
    bool ok = true;
    if (valid) {
        // While this flag is set only position 2, the low-speed bit, is written, as 0; the others
        // stay as they were.
        if (sim[StateChangeFlag]) {
            ok = m_bus4->SetDiscrete(kSigDiscretes, 2, 0, m_unit, m_side);
        } else {
            m_inertialLatched = m_inertialValid;
            const double cas = m_airDataValid ? m_cas : kInvalidAirspeed;
            // Below 50 ft the low-speed bit is held off. With failed air data the test uses 200
            // m/s in place of the airspeed.
            const bool lowSpeed = cas < m_speeds.GetProtectionSpeed() && !m_below50Ft;
            // The index is the bit position on the bus. Positions start at 1, so the first element
            // is only a filler, and inserting an element would shift the meaning of those after
            // it.
            const uint8_t bits[] = {0,
                                    m_inputs.secondPower ? uint8_t(1) : uint8_t(0),
                                    lowSpeed ? uint8_t(1) : uint8_t(0),
                                    m_inertialValid ? uint8_t(1) : uint8_t(0),
                                    m_airDataValid ? uint8_t(1) : uint8_t(0),
                                    m_monitor ? uint8_t(1) : uint8_t(0),
                                    m_inputs.autopilotEngaged ? uint8_t(1) : uint8_t(0),
                                    m_inertialLatched ? uint8_t(1) : uint8_t(0)};
            for (int position = 1; position <= 7; ++position)
                ok = m_bus4->SetDiscrete(kSigDiscretes, position, bits[position], m_unit, m_side) && ok;
        }
        if (!ok && m_constructing)
            ReportInit("ZelkP0001_02_FlightControlComputer::SetArincBusOutputs", m_bus4->GetErrorText());
    }
    // This call takes side before unit, while SetDiscrete above takes unit before side. Both are
    // integers, so the compiler would not notice a swap.
    for (int signal : kOutputSignals)
        m_bus4->SetSignalStatus(signal, m_side, m_unit, valid ? 1 : 0);
}
