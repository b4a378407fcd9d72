// Hydraulic servo jacks and the control surfaces they move.
#include "flightcontrols/ServoJack.h"

#include <initializer_list>

namespace {

// Below this the jack has no force to hold a command.
constexpr double kMinimumWorkingPressure = 10.0;
// Inclusive, while kPressurised must be exceeded: a jack at 95 can be active without counting as
// pressurised.
constexpr double kActivePressure = 90.0;
constexpr double kPressurised = 100.0;
// Without pressure a surface droops this far and trails back to neutral as the airspeed reaches it (m/s).
constexpr double kDroopDeg = 20.0;

} // namespace

// Unconnected channels point at the jack's own idle record, so they can be read without a null
// check. A copied jack would still point into the original, so configure jacks in place.
ServoJack::ServoJack() : m_firstChannel(&m_idleChannel), m_secondChannel(&m_idleChannel) {}

// A null channel keeps the earlier connection, but pressure and letter are always replaced. The
// jack stores only pointers, so the channels and the pressure value have to outlive it.
void ServoJack::Configure(const Configuration& c)
{
    if (c.firstChannel) {
        m_firstChannel = c.firstChannel;
        m_firstControllerId = c.firstControllerId;
        m_firstConnected = true;
    }
    if (c.secondChannel) {
        m_secondChannel = c.secondChannel;
        m_secondControllerId = c.secondControllerId;
        m_secondConnected = true;
    }
    m_pressure = c.pressure;
    m_hydraulicLetter = c.hydraulicLetter;
}

double ServoJack::RateLimitedCommand(const ServoChannelRecord& channel)
{
    if (!m_rateLimiting)
        return channel.command;
    // Each call advances the limited position, so call this once per step. It moves only while a
    // channel is engaged, and later resumes from where it stopped.
    m_rateLimitedPosition = RateLimit(channel.command, m_rateLimitedPosition, m_rate);
    return m_rateLimitedPosition;
}

double ServoJack::Update(double command)
{
    // Reversal applies to the common order only: 5 becomes -5, while an engaged channel's command
    // is used with its own sign.
    double position = m_reversed ? -command : command;
    // Below the working pressure the common order passes through and the stored modes keep their
    // last values. Otherwise the first channel has priority over the second.
    if (Pressure() >= kMinimumWorkingPressure) {
        m_firstMode = m_firstChannel->servoMode;
        m_secondMode = m_secondChannel->servoMode;
        if (m_firstConnected && m_firstMode == kServoEngaged)
            position = RateLimitedCommand(*m_firstChannel);
        else if (m_secondConnected && m_secondMode == kServoEngaged)
            position = RateLimitedCommand(*m_secondChannel);
    }
    m_position = position;
    return position;
}

void ServoJack::SetRateLimit(double upRate, double downRate, double stepTime)
{
    m_rate = {upRate, downRate, stepTime};
    m_rateLimiting = true;
    // The limited position restarts from neutral, so setting the limit while a channel is engaged
    // makes the jack run out again from 0.
    m_rateLimitedPosition = 0.0;
}

bool ServoJack::IsActive() const
{
    if (m_failed || Pressure() < kActivePressure)
        return false;
    // Any mode but off counts, so a connected channel that is not engaged still makes the jack
    // active.
    return (m_firstConnected && m_firstChannel->servoMode != kServoOff) ||
           (m_secondConnected && m_secondChannel->servoMode != kServoOff);
}

bool ServoJack::IsPressurised() const
{
    return !m_failed && Pressure() > kPressurised;
}

double ServoJack::GetPressure() const
{
    return m_failed ? 0.0 : Pressure();
}

bool ServoJack::IsControlled() const
{
    // Looks at the channel modes alone; pressure and failure play no part, unlike in IsActive.
    return (m_firstConnected && m_firstChannel->servoMode == kServoEngaged) ||
           (m_secondConnected && m_secondChannel->servoMode == kServoEngaged);
}

bool ServoJack::IsOff() const
{
    // An unconnected channel counts as off, so a jack without channels is off.
    return !(m_firstConnected && m_firstChannel->servoMode != kServoOff) &&
           !(m_secondConnected && m_secondChannel->servoMode != kServoOff);
}

int ServoJack::GetControllerId(int index) const
{
    if (index == 0)
        return m_firstControllerId;
    if (index == 1)
        return m_secondControllerId;
    return -1;
}

int ServoJack::GetChannelMode(int index) const
{
    if (index == 0)
        return m_firstMode;
    if (index == 1)
        return m_secondMode;
    // Lies outside the servo modes 5 to 8, so it cannot be mistaken for one of them.
    return 10;
}

CControlSurface::CControlSurface() : m_firstJack(&m_ownJack), m_secondJack(&m_ownJack)
{
    // Being failed, the stand-by jack is never active and stays out of the mean pressure.
    m_ownJack.SetFailed(true);
}

void CControlSurface::Configure(ServoJack* first, ServoJack* second, double upperTravel, double lowerTravel)
{
    m_firstJack = first ? first : &m_ownJack;
    m_secondJack = second ? second : &m_ownJack;
    m_upperTravel = upperTravel;
    m_lowerTravel = lowerTravel;
}

// Run the jacks' Update first, as this reads the positions they stored. The first active jack sets
// the surface, then the second; with neither active, pressure holds it at neutral, and otherwise
// it droops.
void CControlSurface::Update(double trueAirspeed)
{
    const bool a1 = m_firstJack->IsActive();
    const bool a2 = m_secondJack->IsActive();
    m_firstPressurised = m_firstJack->IsPressurised();
    m_secondPressurised = m_secondJack->IsPressurised();

    double sum = 0.0;
    int working = 0;
    for (const ServoJack* j : {m_firstJack, m_secondJack}) {
        if (!j->IsFailed()) {
            sum += j->GetPressure();
            ++working;
        }
    }
    // Jacks at 150 and 0 give 75, so the surface is not powered although it still follows an
    // active first jack. A failed jack does not lower the mean.
    const double meanPressure = working > 0 ? sum / working : 0.0;
    m_powered = (a1 || a2) && meanPressure > kPressurised;

    double position;
    if (a1)
        position = m_firstJack->GetPosition();
    else if (a2)
        position = m_secondJack->GetPosition();
    else if (m_firstPressurised || m_secondPressurised)
        position = 0.0; // damping jacks hold it at neutral
    else {
        // Mean pressure 0 gives -20 and 50 gives -10. Airspeed is then added: from -20, 5 m/s
        // leaves -15 and 20 m/s brings the surface to neutral, before droop gain and travel
        // limits.
        const double droop = LimitValue(-kDroopDeg, meanPressure / 100.0 * kDroopDeg - kDroopDeg, 0.0);
        position = LimitValue(-kDroopDeg, droop + trueAirspeed, 0.0) * m_droopGain;
    }
    m_position = LimitValue(m_lowerTravel, position, m_upperTravel);
}

// Position and pressurised flags date from the last Update, while the pressures are read from the
// jacks now.
void CControlSurface::GetStatus(ControlSurfaceStatus& s) const
{
    s.position = m_position;
    s.firstPressurised = m_firstPressurised;
    s.secondPressurised = m_secondPressurised;
    s.firstLetter = m_firstJack->GetHydraulicLetter();
    s.secondLetter = m_secondJack->GetHydraulicLetter();
    for (int i = 0; i < 2; ++i) {
        s.firstControllerIds[i] = m_firstJack->GetControllerId(i);
        s.secondControllerIds[i] = m_secondJack->GetControllerId(i);
        s.firstModes[i] = m_firstJack->GetChannelMode(i);
        s.secondModes[i] = m_secondJack->GetChannelMode(i);
    }
    s.firstPressure = m_firstJack->GetPressure();
    s.secondPressure = m_secondJack->GetPressure();
}
