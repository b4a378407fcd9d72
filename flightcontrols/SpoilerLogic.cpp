#include "flightcontrols/SpoilerLogic.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

namespace {

constexpr double kRollGain = 28.0;                            // deg
constexpr double kWheelSpin = 72.0 / kKnotsPerMetrePerSecond; // m/s
constexpr double kTenFeet = 10.0 / kFeetPerMetre;             // m
constexpr double kSixFeet = 6.0 / kFeetPerMetre;              // m
constexpr double kTaxiSpeed = 10.0;                           // m/s calibrated
constexpr double kRetractLever = 20.0;

} // namespace

double SpoilerLogic::SpeedFactor(double trueAirspeed)
{
    const double knots = trueAirspeed * kKnotsPerMetrePerSecond;
    const double factor = knots >= 150.0 ? (knots - 150.0) * 0.0085 + 1.0 : 1.0;
    return LimitValue(1.0, factor, 3.0);
}

double SpoilerLogic::ShapeRoll(double x, double speedFactor)
{
    const double magnitude = std::fabs(x);
    if (magnitude < speedFactor)
        return 0.0;
    const double sign = x > 0.0 ? 1.0 : -1.0;
    return sign * kRollGain * LimitValue(0.0, (magnitude - speedFactor) / kRollGain, 1.0);
}

bool SpoilerLogic::TouchDownTransition(const SpoilerInputs& in)
{
    const bool low = in.radioAltitude < kSixFeet && in.radioAltitudeValid;
    m_touchDownTimer = in.mainGearsCompressed ? m_touchDownTimer + in.dt : 0.0;
    m_touchDown = low && m_touchDownTimer > 0.1 && m_touchDownTimer <= 3.0;
    return m_touchDown;
}

double SpoilerLogic::GroundSpoilerLogic(const SpoilerInputs& in, bool armed)
{
    const double idle = in.radioAltitude < kTenFeet && in.radioAltitudeValid ? 15.0 : 4.0;
    const bool idle1 = in.thrustLever[0] < idle, idle2 = in.thrustLever[1] < idle;
    const bool rev1 = in.reverser[0], rev2 = in.reverser[1];
    const bool armedIdle = armed && idle1 && idle2;
    const bool reverse = (rev1 && (idle2 || rev2)) || (rev2 && (idle1 || rev1));
    const bool requested = armedIdle || reverse;
    const bool wheelSpin = in.groundSpeed > kWheelSpin;
    const bool transition = TouchDownTransition(in);
    const bool allowed = transition || wheelSpin;
    // Once out, the spoilers stay out while requested.
    m_extend = (requested && allowed) || (m_extend && requested);
    if (in.thrustLever[0] > kRetractLever || in.thrustLever[1] > kRetractLever)
        m_extend = false;
    m_record = {{armedIdle, reverse, requested, wheelSpin, transition, allowed, m_extend, 0}};
    if (!m_extend) {
        m_partial = ((rev1 && idle2) || (rev2 && idle1)) && in.onGround;
        m_record.bytes[7] = m_partial;
    }
    if (m_extend)
        return 1.0;
    return m_partial ? 0.5 : 0.0;
}

double SpoilerLogic::SpeedBrakeOrder(const SpoilerInputs& in)
{
    m_armed = false;
    m_speedBrakeExtended = false;
    m_toga = in.limitModePhase[0] == 5 || in.limitModePhase[1] == 5;
    if (m_toga)
        m_togaSeen = true;
    double lever = 0.0;
    switch (in.speedBrakeLever) {
    case 0: m_armed = true; break;
    case 2: lever = 0.25; break;
    case 3: lever = 0.5; break;
    case 4: lever = 0.75; break;
    case 5: lever = 1.0; break;
    default: break;
    }
    if (in.speedBrakeLever >= 2 && in.speedBrakeLever <= 5)
        m_speedBrakeExtended = true;
    const double ground = GroundSpoilerLogic(in, m_armed);
    if (m_extend || m_partial)
        return ground;
    if (in.lowSpeed || in.speedBrakeInhibit || m_toga) {
        m_speedBrakeExtended = false;
        return 0.0;
    }
    return lever;
}

void SpoilerLogic::Update(const SpoilerInputs& in, SpoilerChannel* channels, int count)
{
    m_speedFactor = SpeedFactor(in.trueAirspeed);
    double x;
    if (in.aileronsAvailable)
        x = in.elacRollOrder;
    else
        x = in.autopilotEngaged ? -in.autopilotRoll : -in.stickRoll;
    m_rollOrder = ShapeRoll(x, m_speedFactor);
    m_speedBrakeTerm = SpeedBrakeOrder(in) * 0.75;
    m_groundSpoilerTerm = m_extend ? 1.0 : 0.0;
    for (int i = 0; i < count; ++i) {
        SpoilerChannel& c = channels[i];
        c.servoMode = 5;
        c.command = 0.0;
        const double roll = c.leftWing ? m_rollOrder : -m_rollOrder;
        switch (c.spoiler) {
        case 0: // spoiler 1: a speed brake only while taxiing
            c.command = in.onGround && in.calibratedAirspeed < kTaxiSpeed ? c.gain * m_speedBrakeTerm
                                                                          : c.gain * m_groundSpoilerTerm;
            break;
        case 1:
        case 2:
        case 3: c.command = roll + c.gain * (m_speedBrakeTerm + m_groundSpoilerTerm); break;
        case 4: c.command = roll + c.gain * m_groundSpoilerTerm; break;
        default: break;
        }
    }
}
