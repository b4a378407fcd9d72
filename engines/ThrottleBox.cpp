/*
 * Works out one position for each of the two thrust levers per step and publishes it in the lever
 * records. Update first picks a single source for both levers, then moves, copies or quantises
 * each position according to that source. Positions carry over from step to step, so a new source
 * with a rate input starts from where the last one stopped.
 */
#include "engines/ThrottleBox.h"

#include <algorithm>

#include "foundation/SimFields.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"

namespace {
// The throttle box takes no model-table slot.
SimModelClass s_class{.ident = "%Z% CThrottleBox Zelk0330:01 ThrottleBox.cpp $Revision: 1.4 $"};

// Update tests the sources in this order, so the joystick wins over the autothrust and the cockpit
// levers are what remains.
enum Source { kJoystick = 0, kAutothrust = 1, kLeverCommand = 2, kCockpit = 3 };
} // namespace

CThrottleBox::CThrottleBox(SimBlock* sim) : SimModel(sim, s_class)
{
    if (m_sim == nullptr)
        return;
    for (uint32_t i = 0; i < 2; ++i) {
        AutothrustLeverRecord& r = m_sim->Record(AutothrustLevers[i]);
        // Starts with the full travel open; the limits are read back from the record in each
        // Update, so changes made there take effect.
        r.forwardLimit = 100.0;
        r.aftLimit = 0.0;
        r.position = 0.0;
    }
    m_sim->Set(ThrottleBoxPresent, uint8_t{1});
}

CThrottleBox::~CThrottleBox() = default;

// Gives one value for a whole detent range: -20 becomes 0, 0 becomes 2 and 85 becomes 92. Between
// 2 and 80 the lever passes unchanged.
double CThrottleBox::Quantise(double lever)
{
    if (lever < -10.0)
        return 0.0;
    if (lever < 2.0)
        return 2.0;
    if (lever < 80.0)
        return lever;
    if (lever < 97.0)
        return 92.0;
    return 100.0;
}

void CThrottleBox::Update(double dt)
{
    SimBlock& sim = *m_sim;
    m_autothrustActive = sim.Get(AthrActive) != 0;
    m_dt = dt;
    if (sim.Get(LeverSourceFlag) != 0)
        m_source = kJoystick;
    else if (m_autothrustActive)
        m_source = kAutothrust;
    else if (sim.Get(LeverCommandRequest) != 0)
        m_source = kLeverCommand;
    else
        m_source = kCockpit;

    for (uint32_t i = 0; i < 2; ++i) {
        AutothrustLeverRecord& r = sim.Record(AutothrustLevers[i]);
        switch (m_source) {
        case kJoystick:
            m_rate[i] = sim.Get(JoystickThrottleRate);
            // std::clamp needs its upper bound to be no lower than its lower one. If the forward
            // limit is below the aft limit, the aft limit wins.
            m_position[i] =
                std::clamp(m_position[i] + m_rate[i] * dt, r.aftLimit, std::max(r.aftLimit, r.forwardLimit));
            break;
        case kAutothrust: {
            m_rate[i] = sim.Get(AutothrustLeverRates[i]);
            m_position[i] += m_rate[i] * dt;
            // TOGA lock and alpha floor lift the FADEC's lever limit, so the levers may run up to
            // the forward limit. The same applies until Enable has been called.
            const bool fullThrust = sim.Get(AthrModeTogaLock) != 0 || sim.Get(AthrModeAlphaFloor) != 0;
            m_upperLimit = (m_enabled && !fullThrust) ? sim.Get(FadecLeverEquivalents[i]) : r.forwardLimit;
            m_lowerLimit = r.aftLimit;
            m_position[i] = std::clamp(m_position[i], m_lowerLimit, std::max(m_lowerLimit, m_upperLimit));
            break;
        }
        case kLeverCommand:
            m_position[i] = sim.Get(LeverCommandPosition);
            // Writes the command back to the cockpit angle, so the actual value read below already
            // matches it.
            sim.Set(ThrustLeverAngles[i], m_position[i]);
            break;
        default:
            // While this flag is set the last position is held and the cockpit angle is not taken
            // over.
            if (sim.Get(LeverFromAutothrust) == 0)
                m_position[i] = Quantise(sim.Get(ThrustLeverAngles[i]));
            break;
        }
        // The record carries both the position worked out here and the cockpit angle, which can
        // differ.
        r.position = m_position[i];
        r.actual = sim.Get(ThrustLeverAngles[i]);
    }
    if (sim.Get(RepositionFlag) != 0)
        sim.Set(ThrottleResetWord, uint16_t{0});
    // Served once: a request made while another source is active is dropped.
    sim.Set(LeverCommandRequest, uint8_t{0});
}
