// The common part of the elevator-aileron and spoiler-elevator computers.
#include "flightcontrols/CElacSec.h"

#include <algorithm>

namespace {

// 70 kt: below it on ground the nose-up travel narrows with speed.
constexpr double kRotationSpeed = 36.01119433698246; // m/s

} // namespace

// Copies the speeds object's start values into the record at once, so GetAlphaSpeedRecord and
// BankLimitReduced have them before the first UpdateAlphaSpeeds.
CElacSec::CElacSec()
{
    // The speeds object sets up its own tables when built.
    m_alphaSpeeds.GetAlphaSpeeds(m_alphaRecord);
}

void CElacSec::Reset()
{
    // The airspeed trend is left alone: passivation resets it.
    for (ModeWeights* w : {&m_normalWeights, &m_alternateWeights}) {
        // The four transition flags are cleared before the weights jump to a pure ground or flight
        // state, so a half-finished change cannot carry on after the reset.
        w->toFlight = w->toFlare = w->flareToFlight = w->toGround = false;
        if (m_onGround)
            w->SetGround();
        else
            w->SetFlight();
    }
    m_monitor.latched = false;
}

void CElacSec::Passivate(bool bothMainGearsOnGround)
{
    // The trend is reset first and then read back, so the five laws below all start from the reset
    // value and not from the last one measured.
    ResetAirspeedTrend();
    const double trend = GetAirspeedTrend();
    m_pitchNormal.SetAirspeedTrend(trend);
    m_pitchAlternate.SetAirspeedTrend(trend);
    m_pitchDirect.SetAirspeedTrend(trend);
    m_flare.SetAirspeedTrend(trend);
    m_autopilotPitch.SetAirspeedTrend(trend);
    // With the references on the present pitch, a law that takes over later starts from the
    // attitude the aircraft has now, not from the one held before the computer went passive.
    m_pitchNormal.SetPitchReference(m_pitch);
    m_pitchAlternate.SetPitchReference(m_pitch);
    m_flare.SetPitchReference(m_pitch);
    m_pitchNormal.SetBankReference(m_roll);
    m_pitchCommand = m_rollCommand = m_yawCommand = 0.0;
    if (bothMainGearsOnGround)
        m_modes.GroundSetup();
    else
        m_modes.FlightSetup(IsAutopilotEngaged());
}

void CElacSec::SetStickDeadBands(double pitch, double roll)
{
    m_pitchNormal.SetStickThresholds(pitch, roll);
    m_pitchAlternate.SetStickThresholds(pitch, roll);
    m_flare.SetStickThresholds(pitch, roll);
}

void CElacSec::SetPitchServoMode(int index, bool available, bool engaged)
{
    // An index outside 0 and 1 goes to the nearer entry, so -1 writes entry 0 and 5 writes entry
    // 1. The mode is worked out from the status at the time of the call and is not refreshed when
    // the status changes later.
    m_pitchServoMode[std::clamp(index, 0, 1)] = ServoMode(GetStatus(), available, engaged);
}

void CElacSec::SetRollServoMode(int index, bool available, bool engaged)
{
    m_rollServoMode[std::clamp(index, 0, 1)] = ServoMode(GetStatus(), available, engaged);
}

bool CElacSec::GetProtectionActive() const
{
    // The normal law is computed only under law code 2. Under another code its flag would still be
    // the one from its last step, hence the test of the code first.
    return m_pitchLawCode == 2 && m_pitchNormal.GetProtectionActive();
}

// Advances the timers, steps both weight sets and the monitor, then moves the pitch mode by the
// law in force. The conditions are taken after the ground timer has moved but before the clamps
// further down.
void CElacSec::UpdateModes(const ElacSecModeInputs& in)
{
    const double dt = in.dt;
    PitchModeState& s = m_modes;
    if (in.onGround) {
        s.groundTimer += dt;
        m_groundTime += dt;
        m_airTime = 0.0;
    } else {
        // The ground timer runs down in the air instead of dropping to zero, so a short bounce
        // costs only the time spent airborne. From 0 it takes more than 5 s on the ground to pass
        // the 5.0 tests.
        s.groundTimer -= dt;
        m_airTime += dt;
        m_groundTime = 0.0;
    }
    // Below 50 ft a pitch above 8 degrees counts as flight only with the wheels off the ground, so
    // a high nose during the take-off roll does not.
    const bool flight = !in.below50Ft || (!in.onGround && in.pitch > 8.0);
    const bool settled = in.pitch < 2.5 && s.groundTimer > 5.0;
    // Both flare conditions need more than 100 s in the air, so the first climb through 50 ft
    // after take-off does not count as a landing.
    const bool flare = in.below50Ft && m_airTime > 100.0;
    const bool gearFlare = in.gearDown && m_airTime > 100.0;
    const bool groundLong = s.groundTimer > 5.0;

    if (flight)
        s.flightTimer += dt;
    if (in.onGround)
        s.flightTimer = 0.0;
    if (settled)
        s.groundStableTimer += dt;
    if (groundLong)
        s.onGroundTimer += dt;
    s.gearDownTimer += gearFlare ? dt : -dt;

    ModeWeightInputs w;
    w.flight = flight;
    w.below50Ft = in.below50Ft;
    w.onGround = in.onGround;
    w.settled = settled;
    w.gearFlare = gearFlare;
    w.groundLong = groundLong;
    w.airTime = m_airTime;
    w.groundTime = m_groundTime;
    w.dt = dt;
    // Both sets are stepped whatever the law, so a change between normal and alternate finds
    // weights that already match the phase of flight.
    StepNormalWeights(m_normalWeights, w);
    StepAlternateWeights(m_alternateWeights, w);

    const ModeWeights& inUse = m_pitchLawCode == 1 ? m_alternateWeights : m_normalWeights;
    m_monitor.Step(m_pitchLawCode, inUse, m_groundTime, in.command, in.upperTravel, in.lowerTravel, dt);

    // The ceilings lie 0.1 s above the limits tested, so a full ground timer of 5.1 falls below
    // 5.0 soon after lift-off instead of working off a long stay on the ground.
    s.groundTimer = std::clamp(s.groundTimer, 0.0, 5.1);
    s.flightTimer = std::clamp(s.flightTimer, 0.0, 5.1);
    s.gearDownTimer = std::clamp(s.gearDownTimer, 0.0, 3.1);
    m_secondAirTimer += dt;
    m_secondGroundTimer += dt;
    if (in.onGround)
        m_secondAirTimer = 0.0;
    else
        m_secondGroundTimer = 0.0;

    PitchModeInputs p;
    p.flare = flare;
    p.above50Ft = !in.below50Ft;
    p.autopilotEngaged = in.autopilotEngaged;
    p.onGround = in.onGround;
    p.groundTime = m_groundTime;
    // Normal and alternate step through the modes, while direct and no law set them afresh on each
    // call and so keep no transition.
    switch (m_pitchLawCode) {
    case 2: StepNormalPitchModes(s, p); break;
    case 1: StepAlternatePitchModes(s, p); break;
    case 0:
        if (in.onGround)
            s.GroundSetup();
        else
            s.FlightSetup(in.autopilotEngaged);
        break;
    default: s.GroundSetup(); break;
    }
}

// Runs the laws for the current law code, blends their outputs by the phase weights, then fades
// the autopilot's output over the result. UpdateModes supplies the mode and the weights, so it has
// to run earlier in the step.
double CElacSec::ComputePitchCommand(const ElacSecPitchInputs& in)
{
    m_alphaSpeeds.GetAlphaSpeeds(m_alphaRecord);
    // The initialiser is positional and must follow the field order of LawInput. It carries a
    // pointer to the alpha record, which is therefore refreshed on the line before.
    LawInput law{in.stick,   in.deadBand, in.dt, in.highSpeedBias, in.cas, in.pitch, in.pitchRate, in.roll, 0.0,
                 in.yawRate, 50.0,        -50.0, &m_alphaRecord};
    m_pitchNormal.ClearHold();
    m_flare.ClearHold();

    switch (m_modes.mode) {
    case 0:
    case 1:
        m_pitchReference = in.pitch;
        // The limit is 56.01 at rest, 36.01 at 20 m/s, and stays at 20 from 36.01 m/s upwards.
        law.upperLimit = kRotationSpeed - std::clamp(in.cas, 0.0, kRotationSpeed) + 20.0;
        break;
    case 2:
    case 6: m_pitchReference = in.pitch; break;
    // Modes 3 to 5 leave the reference alone, so the flare law works from the pitch last stored
    // before the flare sequence began.
    default: break;
    }

    LawWeightRecord& r = m_lawWeights;
    double outputs[3] = {}; // ground, flare, flight
    switch (m_pitchLawCode) {
    case 0: {
        const double d = m_pitchDirect.Compute(false, law);
        // With all three outputs equal and the whole weight on flight, the blend below gives the
        // direct law unchanged.
        outputs[0] = outputs[1] = outputs[2] = d;
        r.ground = r.flare = 0.0;
        r.flight = 1.0;
        r.directOutput = r.flareOutput = r.lawOutput = d;
        break;
    }
    case 1: {
        const double a = m_pitchAlternate.Compute(law, in.dualFailure);
        const double d = m_pitchDirect.Compute(false, law);
        // Laws that are not computed follow the present pitch, so a later change of law does not
        // start from an old reference.
        m_pitchNormal.SetPitchReference(in.pitch);
        m_flare.SetPitchReference(in.pitch);
        r.ground = m_alternateWeights.x;
        r.flare = m_alternateWeights.y;
        r.flight = m_alternateWeights.z;
        outputs[0] = outputs[1] = d;
        outputs[2] = a;
        r.directOutput = r.flareOutput = d;
        r.lawOutput = a;
        break;
    }
    case 2: {
        const double n = m_pitchNormal.Compute(law);
        const double d = m_pitchDirect.Compute(false, law);
        const double f = m_flare.ComputeFlare(m_pitchReference, in.radioAltitude, law);
        m_pitchAlternate.SetPitchReference(in.pitch);
        r.ground = m_normalWeights.x;
        r.flare = m_normalWeights.y;
        r.flight = m_normalWeights.z;
        outputs[0] = d;
        outputs[1] = f;
        outputs[2] = n;
        r.directOutput = d;
        r.flareOutput = f;
        r.lawOutput = n;
        break;
    }
    default:
        // No law: nothing to blend, the weights stay as they were.
        r.directOutput = r.flareOutput = r.lawOutput = 0.0;
        break;
    }

    if (m_modes.mode != 6) {
        // The autopilot weight moves by the step time, so a full fade takes 1 s either way. While
        // it fades out, the last autopilot output stays in the record and is still mixed in.
        m_autopilotWeight -= in.dt;
    } else {
        m_pitchAlternate.SetPitchReference(in.pitch);
        m_pitchNormal.SetPitchReference(in.pitch);
        m_flare.SetPitchReference(in.pitch);
        m_autopilotPitch.SetAutopilotGains(in.autopilotGains[0], in.autopilotGains[1]);
        LawInput ap = law;
        ap.stick = in.autopilotPitch;
        r.autopilotOutput = m_autopilotPitch.Compute(true, ap);
        m_autopilotWeight += in.dt;
    }
    m_autopilotWeight = std::clamp(m_autopilotWeight, 0.0, 1.0);
    r.autopilot = m_autopilotWeight;

    const double blend = outputs[0] * r.ground + outputs[1] * r.flare + outputs[2] * r.flight;
    // With an autopilot weight of 0.25, an autopilot output of -4 and a blend of -2, the command
    // is -1.0 - 1.5 = -2.5 degrees.
    m_pitchCommand = m_autopilotWeight * r.autopilotOutput + (1.0 - m_autopilotWeight) * blend;
    return m_pitchCommand;
}

ElacSecStartUp::ElacSecStartUp(bool spoilerComputer) : m_spoilerComputer(spoilerComputer) {}

// Power and fault are tested before the push-button, and the start-up time runs only when all
// three allow it. From zero, an elevator computer shows not powered up to 0.5 s, resetting up to
// 3.0 s, then returns kCompute; a spoiler computer does so after 0.8 s.
ElacSecStartUp::Action ElacSecStartUp::Step(bool primary, bool secondary, bool fault, bool pushButtonOn, double dt)
{
    // Secondary power alone only bridges a short break of the primary.
    if (primary)
        m_holdTimer = m_spoilerComputer ? 0.5 : 1.0;
    else if (secondary)
        m_holdTimer -= dt;
    else
        m_holdTimer = -2.0;

    if (!IsPowered() || fault) {
        m_state = 3;
        // A faulted elevator computer restarts at once when the fault clears.
        m_timer = fault && !m_spoilerComputer ? 20.0 : 0.0;
        // A passive computer never reports itself operative, or the system
        // would hand it a surface it does not drive.
        m_status = kFccNotPowered;
        return kPassivate;
    }
    if (!pushButtonOn) {
        m_state = 5;
        m_timer = 0.0;
        m_status = kFccSwitchedOff;
        return kPassivate;
    }
    m_timer += dt;
    // State and status are left as they are here, because the caller hands in the
    // reconfiguration's result through SetReconfigured.
    if (m_timer > (m_spoilerComputer ? 0.8 : 3.0))
        return kCompute;
    if (m_timer > 0.5) {
        m_state = 4;
        m_status = kFccResetting;
    } else {
        if (!m_spoilerComputer)
            m_state = 5;
        m_status = kFccNotPowered;
    }
    return kPassivate;
}

void ElacSecStartUp::SetReconfigured(int result)
{
    m_state = result;
    m_status = result == 4 ? kFccFailed : kFccOperative;
}
