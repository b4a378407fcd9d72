// Automatic pitch trim.
#include "flightcontrols/StabCLaw.h"

#include "foundation/NumericHelpers.h"

namespace {

constexpr double kIntegratorRate = 2.0;
constexpr double kIntegratorLimit = 15.0;
constexpr double kLongestRun = 10.0; // s of trimming before it stops
constexpr double kOtherModeThreshold = 10.0;

} // namespace

void StabCLaw::Init()
{
    m_mode = 1;
    m_threshold = 0.0;
    m_rate = 0.0;
    m_integrator = 0.0;
    m_stopped = true;
    m_output = 0.0;
    m_upperBand = 1.0;
    m_lowerBand = -1.0;
    m_noseDownRate = -0.1;
    m_noseUpRate = 0.1;
    m_startThreshold = 0.0;
    m_stopThreshold = 0.0;
    m_stopTimer = 0.0;
}

void StabCLaw::Reset()
{
    m_mode = 1;
    m_stopTimer = 0.0;
    m_integrator = 0.0;
    m_rate = 0.0;
    m_output = 0.0;
    m_stopped = true;
}

double StabCLaw::Compute(bool reduced, double demand, double dt, double limitInput)
{
    m_startThreshold = reduced ? 1.0 : 1.2;
    m_stopThreshold = reduced ? 0.8 : 1.0;
    const double inputLimit = reduced ? 10.0 : 15.0;

    if (m_mode == 1) {
        m_threshold = m_startThreshold;
        if (AbsValue(demand) > m_threshold) {
            m_rate = demand > 0.0 ? kIntegratorRate : -kIntegratorRate;
            m_stopped = false;
        }
        m_stopTimer = 0.0;
    } else if (m_mode == 0 || m_mode == 2) {
        m_threshold = m_stopThreshold;
        if (AbsValue(demand) < m_threshold) {
            m_rate = 0.0;
            m_stopped = true;
            m_stopTimer = 0.0;
        }
        m_stopTimer += dt;
        if (m_stopTimer > kLongestRun) {
            m_rate = 0.0;
            m_stopped = true;
            m_stopTimer = 0.0;
        }
    } else {
        m_threshold = kOtherModeThreshold;
    }

    const bool big = AbsValue(limitInput) > inputLimit;
    if (m_stopped) {
        m_integrator = 0.0;
        m_mode = 1;
        m_output = 0.0;
    } else if (m_mode == 1) {
        m_integrator += dt * m_rate;
    }
    if (m_integrator > m_upperBand) {
        m_output = big ? 0.0 : m_noseDownRate;
        m_mode = 0;
    } else if (m_integrator < m_lowerBand) {
        m_output = big ? 0.0 : m_noseUpRate;
        m_mode = 2;
    }
    m_integrator = LimitValue(-kIntegratorLimit, m_integrator, kIntegratorLimit);
    return m_output;
}
