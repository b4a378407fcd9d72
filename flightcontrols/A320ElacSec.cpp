// The elevator-aileron and spoiler-elevator computers.
#include "flightcontrols/A320Computers.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr double kLimitLaw1Bank = 67.0; // deg

bool BothMainGearsOnGround(const SimBlock& sim)
{
    return sim[OnGroundLeft] && sim[OnGroundRight];
}

} // namespace

A320_Elac::A320_Elac() : A320ElacSecShell(false) {}

// Inputs and hydraulics are taken in whatever the state, then the start-up logic decides: only
// kCompute runs the control laws, and any other action goes to Passivate, which switches the
// servos off. State and status are copied after the start-up step so that the chosen path works
// with the current ones.
void A320ElacSecShell::Update(const FccInputRecord& in, double dt)
{
    SetInputs(in);
    UpdateHydraulics();
    m_dt = dt;
    m_computerState = m_startUp.GetState();
    const ElacSecStartUp::Action action =
        m_startUp.Step(in.primaryPower, in.secondaryPower, m_injectedFault, in.pushButtonOn, dt);
    m_powered = m_active = m_startUp.IsPowered();
    if (action == ElacSecStartUp::kCompute) {
        m_startUp.SetReconfigured(Reconfigure(in.fault != 0));
        m_computerState = m_startUp.GetState();
        m_status = m_startUp.GetStatus();
        Compute();
        // This has to follow Compute, which writes the servo modes itself and would undo it. The
        // laws still run under a fault; just the servos drop out.
        if (in.fault)
            SetServosOff();
    } else {
        m_computerState = m_startUp.GetState();
        m_status = m_startUp.GetStatus();
        Passivate();
    }
}

void A320_Elac::SetServosOff()
{
    for (ServoChannelRecord* r : {&m_pitchChannels[0], &m_pitchChannels[1], &m_rollChannels[0], &m_rollChannels[1]})
        r->servoMode = kServoOff;
}

// Besides stopping its servos, the computer withdraws its two shared orders, entry 0 or 1 for yaw
// and 2 or 3 for roll; side 1 clears entries 1 and 3. A SEC that finds a roll entry invalid turns
// to the other ELAC's or to its own command.
void A320_Elac::Passivate()
{
    SetServosOff();
    m_stabiliser.Reset();
    ClearStabiliserEntry();
    m_shared->elacOrders[m_orderSide] = ValidCommand{};
    m_shared->elacOrders[2 + m_orderSide] = ValidCommand{};
    CElacSec::Passivate(BothMainGearsOnGround(*m_sim));
    m_yaw.Reset();
    Reset();
}

void A320_Elac::Compute()
{
    ReadInputs(m_dt);
    UpdateModes(ModeInputs());
    UpdateAlphaSpeeds();
    ReadAutopilot();
    HandTrendToLaws();
    const double pitch = ComputePitchCommand(PitchInputs());
    for (int i = 0; i < 2; ++i) {
        m_pitchChannels[i].command = pitch;
        m_pitchChannels[i].servoMode = m_pitchServoMode[i];
    }
    m_rollCommand = RollSelection();
    // The two roll channels get opposite signs: a roll command of 5 sends 5 to the first and -5 to
    // the second.
    m_rollChannels[0].command = m_rollCommand;
    m_rollChannels[1].command = -m_rollCommand;
    for (int i = 0; i < 2; ++i)
        m_rollChannels[i].servoMode = m_rollServoMode[i];
    // The roll order counts as valid only while both roll servo modes are non-zero; modes 1 and 0
    // publish it as invalid, though the channels still receive the command.
    m_shared->elacOrders[2 + m_orderSide] = {uint8_t(m_rollServoMode[0] != 0 && m_rollServoMode[1] != 0),
                                             m_rollCommand};
    ComputeStabiliserCommand(m_dt);
    m_yawCommand = m_yaw.Compute(m_inputs.rudderPedal, *this, m_dt);
    m_shared->elacOrders[m_orderSide] = {1, m_yawCommand};
    m_yawDamperGain = m_yaw.GetYawDamperGain();
}

double A320_Elac::RollSelection()
{
    // The rate is brought up to date before the law is chosen, so the direct law misses no step
    // while another law is flying.
    m_rollDirect.UpdateRollRate(m_rollRate, m_dt);
    RollInput in = RollInputs();
    switch (m_rollLaw) {
    case kLawDirect:
        return m_autopilotEngaged ? m_rollDirect.ComputeAutopilot(m_autopilot[0], in)
                                  : m_rollDirect.ComputeDirect(in.stick, in);
    case kLawAlternate:
    case kLawNormal:
        if (m_autopilotEngaged) {
            const double command = m_rollDirect.ComputeAutopilot(m_autopilot[0], in);
            // Hands back to the stick at the bank the autopilot left.
            m_rollNormal.SetBankReference(m_roll);
            return command;
        }
        // Alternate law is the normal law with the protection off and a bank limit of 67 degrees;
        // the changes stay in the local copy and are gone at the next step.
        if (m_rollLaw == kLawAlternate) {
            in.protection = 0;
            in.bankLimit = kLimitLaw1Bank;
        }
        return m_rollNormal.Compute(in.stick, in);
    default: return 0.0;
    }
}

A320_Sec::A320_Sec() : A320ElacSecShell(true)
{
    m_pitchChannels[0].servoMode = m_pitchChannels[1].servoMode = 0;
}

// The slot is held to 0..3, so index 7 sets up slot 3. The computer number is copied at the time
// of the call, so it has to be set on this computer first.
void A320_Sec::SetSpoiler(int index, double gain, int spoiler)
{
    ServoChannelRecord& r = m_spoilerChannels[Slot(index)];
    r.spoilerValue = gain;
    r.spoilerIndex = spoiler;
    r.computerNumber = m_computerNumber;
}

void A320_Sec::SetServosOff()
{
    for (int i = 0; i < 2; ++i)
        m_pitchChannels[i].servoMode = kServoOff;
    for (int i = 0; i < 4; ++i)
        m_spoilerChannels[i].servoMode = kServoOff;
}

void A320_Sec::Passivate()
{
    for (int i = 0; i < 2; ++i) {
        m_pitchChannels[i].servoMode = kServoOff;
        m_pitchChannels[i].command = 0.0;
    }
    for (int i = 0; i < 4; ++i) {
        m_spoilerChannels[i].servoMode = kServoOff;
        m_spoilerChannels[i].command = 0.0;
    }
    // A SEC that does not drive the stabiliser must leave its entry alone, as another computer may
    // be using it.
    if (DrivesStabiliser()) {
        m_stabiliser.Reset();
        ClearStabiliserEntry();
    }
    CElacSec::Passivate(BothMainGearsOnGround(*m_sim));
    Reset();
}

void A320_Sec::Compute()
{
    ReadInputs(m_dt);
    ReadAutopilot();
    UpdateModes(ModeInputs());
    UpdateAlphaSpeeds();
    HandTrendToLaws();
    const double pitch = ComputePitchCommand(PitchInputs());
    for (int i = 0; i < 2; ++i) {
        m_pitchChannels[i].command = pitch;
        m_pitchChannels[i].servoMode = m_pitchServoMode[i];
    }
    m_rollCommand = RollSelection();
    if (DrivesStabiliser())
        ComputeStabiliserCommand(m_dt);
    UpdateSpoilerCommands();
}

// The autopilot's roll command wins in each of the three laws. By hand, alternate law here flies
// as direct law, where the ELAC uses a limited form of the normal law.
double A320_Sec::RollSelection()
{
    m_rollDirect.UpdateRollRate(m_rollRate, m_dt);
    const RollInput in = RollInputs();
    switch (m_rollLaw) {
    case kLawDirect:
    case kLawAlternate:
        return m_autopilotEngaged ? m_rollDirect.ComputeAutopilot(m_autopilot[0], in)
                                  : m_rollDirect.ComputeDirect(in.stick, in);
    case kLawNormal:
        return m_autopilotEngaged ? m_rollDirect.ComputeAutopilot(m_autopilot[0], in)
                                  : m_rollNormal.Compute(in.stick, in);
    default: return 0.0;
    }
}

void A320_Sec::UpdateSpoilerCommands()
{
    const SimBlock& sim = *m_sim;
    SpoilerInputs in;
    in.trueAirspeed = sim[TrueAirspeed];
    in.calibratedAirspeed = m_cas;
    in.groundSpeed = m_groundSpeed;
    in.radioAltitude = m_radioAltitude;
    in.radioAltitudeValid = m_radioAltitudeValid;
    in.onGround = m_onGround;
    in.mainGearsCompressed = BothMainGearsOnGround(sim);
    in.lowSpeed = sim[LowSpeedFlag] != 0;
    in.speedBrakeInhibit = sim[SpeedBrakeInhibit] != 0;
    in.limitModePhase[0] = sim[ThrustLeverDetent1];
    in.limitModePhase[1] = sim[ThrustLeverDetent2];
    for (uint32_t i = 0; i < 2; ++i) {
        in.thrustLever[i] = sim[ThrustLeverAngles[i]];
        in.reverser[i] = sim[ReverserActive[i]] != 0;
    }
    in.speedBrakeLever = sim[SpeedBrakeLever];
    in.aileronsAvailable = m_shared->aileronsAvailable != 0;
    const ValidCommand* orders = m_shared->elacOrders;
    // The first valid ELAC order wins: with entry 2 invalid and entry 3 valid at 4, the spoilers
    // get 4 even if this SEC computed 6. Its own command serves when both are invalid, so the roll
    // selection has to run before this.
    in.elacRollOrder = orders[2].valid ? orders[2].value : (orders[3].valid ? orders[3].value : m_rollCommand);
    in.autopilotEngaged = m_autopilotEngaged;
    in.autopilotRoll = m_autopilot[0];
    in.stickRoll = m_inputs.rollStick;
    in.dt = m_dt;

    // The spoiler logic works on copies that carry in each channel's last command and the current
    // mode. Just those two are copied back, so gain, assignment and spoiler number stay as
    // configured.
    SpoilerChannel channels[5];
    for (int i = 0; i < 5; ++i) {
        const ServoChannelRecord& r = m_spoilerChannels[i];
        channels[i] = {r.command, r.spoilerValue, r.servoMode, r.assigned, r.spoilerIndex};
    }
    m_spoilers.Update(in, channels, 5);
    for (int i = 0; i < 5; ++i) {
        m_spoilerChannels[i].command = channels[i].command;
        m_spoilerChannels[i].servoMode = channels[i].servoMode;
    }
}
