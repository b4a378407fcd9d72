// The roll and yaw laws.
#include "flightcontrols/RollYawLaws.h"

#include "flightcontrols/BaseFcc.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

namespace {

// Computes the aileron commands of the roll laws and the yaw order. The normal roll law follows
// the stick while it demands a roll and records the bank reached, then holds that bank once the
// demand fades. The alternate class offers a direct stick path and an autopilot path; the latter
// uses the washed-out roll rate, so UpdateRollRate has to run before it in each step. The yaw law
// chooses between turn coordination from sideslip and the autopilot's order.
constexpr double kRollDampingGain = 0.2;
constexpr double kNeutralBankLimit = 33.0; // deg
constexpr double kStickLimit = 88.0;
constexpr double kAileronLimit = 67.0;
constexpr double kApIntegralLimit = 5.0;
constexpr double kYawOrderLimit = 70.0;
constexpr double kYawDamperGainBase = -2.0;
constexpr double kSpeedGainSpeed = 169.76705901720305; // m/s

FilterParameters RollWashoutParameters()
{
    FilterParameters p;
    p.filterType = EngineeringFilter::kWashout;
    p.firstConstant = 0.1;
    p.secondConstant = 0.1;
    p.timeStep = 0.1;
    return p;
}

} // namespace

// Also acts as a reset: the filter is rebuilt, the integrator and references are cleared, and the
// next bank hold starts from wings level.
void A320_AileronNormal::SetGains()
{
    m_rollWashout = EngineeringFilter(RollWashoutParameters());
    m_bankIntegratorGain = 0.0001;
    m_bankErrorGain = 1.0;
    m_bankReference = 0.0;
    m_bankReferenceCopy = 0.0;
    m_bankIntegrator = 0.0;
    m_bankFadeLag.tau1 = 0.3;
    m_bankFadeLag.dt = 0.1;
    m_upperBank = kNeutralBankLimit;
    m_lowerBank = -kNeutralBankLimit;
    m_firstUse = true;
}

double A320_AileronNormal::Compute(double stick, const RollInput& in)
{
    // Pitch and pitch rate are handed back unchanged, as this law receives no new values for them.
    SetWorkingInputs(in.cas, m_pitch, m_pitchRate, in.roll, in.rollRate, in.yawRate);
    m_rollRateWashout = m_rollWashout.FilterUpdate(in.rollRate, in.dt);

    const double s = DeadBand(stick, in.deadBand);
    const double demand = BankFade(s) * s;
    const double damping = kRollDampingGain * in.rollRate;

    // Releasing the stick at 50 degrees of bank with a limit of 67 captures 50; the next neutral
    // step has a limit of 33 and cuts the reference to 33.
    const double limit = AbsValue(stick) > in.deadBand ? in.bankLimit : kNeutralBankLimit;
    m_upperBank = limit;
    m_lowerBank = -limit;

    double command;
    // The test is on the faded demand, so a deflected stick can also end in bank hold, then with
    // the full bank limit.
    if (AbsValue(demand) > in.deadBand) {
        m_bankReference = LimitValue(-limit, in.roll, limit);
        m_bankReferenceCopy = m_bankReference;
        m_bankIntegrator = 0.0;
        command = demand - damping;
    } else {
        if (m_firstUse) {
            m_bankReference = 0.0;
            m_bankReferenceCopy = 0.0;
            m_firstUse = false;
        }
        m_bankReference = LimitValue(-limit, m_bankReference, limit);
        m_bankReferenceCopy = LimitValue(-limit, m_bankReferenceCopy, limit);
        // The captured bank is overwritten, so wings level remains the reference after the
        // protection ends, until the stick demands a roll again.
        if (in.protection) {
            // Wings level.
            m_bankReference = 0.0;
            m_bankReferenceCopy = 0.0;
        }
        // Roll rate counts 1.2 times here, 0.2 through damping and 1 directly: 5 deg/s takes off
        // 6, against 1 while the stick is in command.
        command = BankHold() + BankIntegrator(in.dt) - damping - in.rollRate;
    }
    return -(NormalOutputGain() * command);
}

void A320_RollAlternate::SetGains()
{
    m_rollWashout = EngineeringFilter(RollWashoutParameters());
    m_rateFeedbackGain = 2.0;
    m_outputSign = 1.0;
}

void A320_RollAlternate::UpdateRollRate(double rollRate, double dt)
{
    m_rollRateWashout = m_rollWashout.FilterUpdate(rollRate, dt);
}

double A320_RollAlternate::ComputeDirect(double stick, const RollInput& in)
{
    m_cas = in.cas;
    // Both ends are limited: with an output gain of 1, a stick of 100 is cut to 88 and the result
    // to -67.
    return LimitValue(-kAileronLimit, -(LimitValue(-kStickLimit, stick, kStickLimit) * DirectRollOutputGain()),
                      kAileronLimit);
}

double A320_RollAlternate::ComputeAutopilot(double bankCommand, const RollInput& in)
{
    m_cas = in.cas;
    m_roll = in.roll;
    const double c = LimitValue(-kStickLimit, bankCommand, kStickLimit);
    const double error = c - in.roll + m_rateFeedbackGain * m_rollRateWashout;
    // The sum is not scaled by dt, so its speed depends on how often this is called. The limit of
    // 5 keeps a lasting error from winding it up.
    m_apRollIntegral = LimitValue(-kApIntegralLimit, m_apRollIntegral + error * m_apRollGain, kApIntegralLimit);
    return LimitValue(-kAileronLimit, -(error + m_apRollIntegral) * DirectRollOutputGain() * m_outputSign,
                      kAileronLimit);
}

YawControl::YawControl() : m_sideslipWashoutFilter(EngineeringFilter::kWashout, 1.0, 1.0)
{
    m_sideslipWashoutFilter.FilterPreset(0.0);
}

double YawControl::Compute(double /*pedal*/, bool autopilotEngaged, double autopilotYawCommand, double dt,
                           double alphaDeg, double sideslipRad)
{
    m_dt = dt;
    // An alpha of 4 degrees gives 0.5 and a damper gain of -1; from 6 degrees up the factor stays
    // at 0.25. The gain is kept for GetYawDamperGain and does not enter the command.
    const double g = LimitValue(0.25, 1.0 - alphaDeg / 8.0, 1.0);
    m_yawDamperGain = kYawDamperGainBase * g;
    m_sideslip = sideslipRad * kDegreesPerRadian;
    // Updated with the autopilot engaged too, so the filter is current when coordination takes
    // over again.
    m_sideslipWashout = m_sideslipWashoutFilter.FilterUpdate(m_sideslip, dt);
    const double coordination =
        LimitValue(-m_commandLimit, -0.095 * m_sideslip - 1.9 * m_sideslipWashout, m_commandLimit);
    const double command = autopilotEngaged ? autopilotYawCommand * 1.0 : coordination;
    m_lastCommand = LimitValue(-kYawOrderLimit, command, kYawOrderLimit);
    return m_lastCommand;
}

double YawControl::Compute(double pedal, const BaseFcc& fcc, double dt)
{
    return Compute(pedal, fcc.IsAutopilotEngaged(), fcc.GetAutopilotValue(2), dt, fcc.GetAngleOfAttack(),
                   fcc.GetSideslip());
}

double YawControl::GetSpeedGain(double cas) const
{
    // Full gain up to about 15 m/s, 0.55 at half the reference speed, and the floor of 0.2 from
    // about 139 m/s.
    return LimitValue(0.2, 1.1 - 1.1 * cas / kSpeedGainSpeed, 1.0);
}
