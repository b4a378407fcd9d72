/*
 * Keeps one stabiliser position and moves it once per Update call. Update first copies the block's
 * inputs into members, then lets a set request, the flight model's trim override, the hand wheel
 * and the computers' order decide, in that precedence. The shared record supplies the channel
 * orders, inhibit flags, rates and travel limits. Initialise must have stored both pointers before
 * the other methods run, since they read through them.
 */
#include "flightcontrols/A320StabTrim.h"

#include "flightcontrols/FlightControlSystemOut.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

// The stabiliser moves on green or yellow.
constexpr double kAvailablePressure = 100.0;
constexpr double kManualRate = 0.5; // deg/s

// Trim channel entries in priority order with the bus each computer needs:
// ELAC 2, ELAC 1, SEC 2, SEC 1.
struct TrimSource {
    int entry;
    int bus;
};
constexpr TrimSource kTrimSources[] = {{0, 3}, {2, 6}, {4, 3}, {3, 6}};

} // namespace

void A320StabTrim::Initialise(SimBlock* sim, FlightControlSystemOut* shared)
{
    m_sim = sim;
    m_shared = shared;
    m_position = 0.0;
}

double A320StabTrim::Limit(double value) const
{
    return LimitValue(m_shared->limits.stabiliserLower, value, m_shared->limits.stabiliserUpper);
}

bool A320StabTrim::HydraulicsAvailable() const
{
    const SimBlock& sim = *m_sim;
    return sim[HydraulicPressures[0]] > kAvailablePressure || sim[HydraulicPressures[2]] > kAvailablePressure;
}

void A320StabTrim::ReadInputs()
{
    SimBlock& sim = *m_sim;
    // A set request acts in exactly one step.
    SimSetValueEntry& entry = sim.Record(StabiliserSetEntry);
    // The flag is cleared one step after it was seen: a request raised before step 1 is read and
    // acted on there, then step 2 clears it and reads 0.
    if (m_setRequest)
        entry.flag = 0;
    m_setRequest = entry.flag;
    m_setValue = entry.value;
    m_trimOverride = sim[StabiliserTrimOverride];
    m_trimAngle = sim[TrimStabiliserAngle];
    m_wheelMoving = sim[TrimWheelMoving];
    m_wheelDirection = sim[TrimWheelDirection];
    m_flapLeverUp = sim[FlapLeverUpFlag];
}

double A320StabTrim::SelectTrimCommand()
{
    const double h = HydraulicsAvailable() ? 1.0 : 0.0;
    m_command = 0.0;
    for (const TrimSource& source : kTrimSources) {
        const ValidCommand& entry = m_shared->stabTrimChannels[source.entry];
        // An invalid or unpowered source passes the choice to the next one, but a valid order of 0
        // from an earlier source still wins.
        if (entry.valid && m_sim->Record(ElectricalBuses12[source.bus]).powered) {
            m_command = entry.value;
            break;
        }
    }
    if ((m_shared->noPositiveTrim && m_command > 0.0) || (m_shared->noNegativeTrim && m_command < 0.0))
        m_command = 0.0;
    // Lost hydraulics zero only the returned value; m_command keeps the chosen order, so
    // GetCommand still shows it.
    return h * m_command;
}

void A320StabTrim::Update(double dt)
{
    ReadInputs();
    if (m_setRequest) {
        m_position = Limit(m_setValue);
        return;
    }
    if (m_trimOverride) {
        SetFromTrim();
        return;
    }
    SimBlock& sim = *m_sim;
    const bool manual = m_wheelMoving && HydraulicsAvailable();
    sim[ManualPitchTrim] = uint8_t{manual};
    if (manual) {
        m_rate = kManualRate;
        m_position += m_wheelDirection > 0.0 ? kManualRate * dt : -kManualRate * dt;
    } else {
        m_rate = m_flapLeverUp ? m_shared->limits.trimRateFlapsUp : m_shared->limits.trimRateOtherwise;
        // A positive order lowers the position: command 1 at 0.3 deg/s over 0.1 s takes off 0.03
        // deg.
        if (!sim[FreezeByte])
            m_position -= SelectTrimCommand() * m_rate * dt;
    }
    m_position = Limit(m_position);
}
