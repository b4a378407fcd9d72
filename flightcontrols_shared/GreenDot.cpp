// The green-dot speed.
#include "flightcontrols_shared/GreenDot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "foundation/NumericHelpers.h"

namespace {

constexpr double kCelsiusToKelvin = 273.15;
constexpr double kSpeedCeiling = 500.0;      // m/s
constexpr double kAltitudeTermBase = 6500.0; // m
constexpr double kAltitudeTermSpan = 8000.0; // m
constexpr double kFloorMargin = 2.0;         // m/s above the lower bound
constexpr double kNotComputed = -1.0;

// An unlisted code gives 0, which removes the weight term and leaves the altitude term and the
// lower bound to set the speed.
double Coefficient(int code)
{
    switch (code) {
    case 9: return 0.2763;
    case 11:
    case 12:
    case 13:
    case 14: return 0.4714;
    default: return 0.0;
    }
}

} // namespace

GreenDot::GreenDot() : m_atmosphere(0) {}

// Comparing bits rather than values lets a NaN input match itself, so it does not force a new
// computation every step. The price is that 0.0 and -0.0 count as different, which costs only a
// recomputation.
bool GreenDot::SameInput(const GreenDotInput& a, const GreenDotInput& b)
{
    const auto same = [](double x, double y) { return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y); };
    return same(a.Weight, b.Weight) && same(a.Altitude, b.Altitude) && same(a.Temperature, b.Temperature) &&
           same(a.LowerSpeedBound, b.LowerSpeedBound) && a.AircraftCode == b.AircraftCode;
}

// The peer's results are taken only when they belong to this input and the own ones do not. The
// input is copied along with them, so the next call with the same values is answered from this
// object's own store.
double GreenDot::Compute(const GreenDotInput& in, const GreenDot* peer)
{
    // Two computers of a system ask with the same inputs.
    if (peer != nullptr && peer != this && peer->m_computed && !(m_computed && SameInput(in, m_input)) &&
        SameInput(in, peer->m_input)) {
        m_computed = true;
        m_input = peer->m_input;
        m_weightTerm = peer->m_weightTerm;
        m_altitudeTerm = peer->m_altitudeTerm;
        m_tas = peer->m_tas;
        m_cas = peer->m_cas;
        m_mach = peer->m_mach;
        m_greenDotCas = peer->m_greenDotCas;
        m_casFloat = peer->m_casFloat;
        m_tasFloat = peer->m_tasFloat;
        m_machFloat = peer->m_machFloat;
        return m_greenDotCas;
    }
    return Compute(in);
}

double GreenDot::Compute(const GreenDotInput& in)
{
    // The computers ask every step; the inputs change far less often, and the
    // same inputs give the same speeds.
    if (m_computed && SameInput(in, m_input))
        return m_greenDotCas;
    // Set before the validity check, so a failed result is remembered too and -1 is returned again
    // until an input changes.
    m_computed = true;
    m_input = in;
    const double h = in.Altitude;
    const double density = m_atmosphere.Density(in.Temperature + kCelsiusToKelvin, m_atmosphere.IsaPressure(h));
    // The bound is a calibrated speed while the terms below add up to a true airspeed, so it is
    // converted before the two are compared.
    const double floor = m_atmosphere.CasToTas(std::min(in.LowerSpeedBound + kFloorMargin, kSpeedCeiling), h);
    // An invalid atmosphere (a -1 result, or no density) gives no speed rather than a NaN.
    if (!(density > 0.0) || !std::isfinite(density) || !std::isfinite(floor) || floor < 0.0 || in.Weight < 0.0) {
        m_weightTerm = m_altitudeTerm = 0.0;
        m_tas = m_cas = m_mach = m_greenDotCas = kNotComputed;
    } else {
        // With code 13, 60000 kg and a density of 1.225 this is 0.4714 * 221.3, about 104.3 m/s.
        m_weightTerm = Coefficient(in.AircraftCode) * std::sqrt(in.Weight / density);
        // Nothing is added up to 6500 m; 10500 m adds 4000 / 330 * 0.45, about 5.5 m/s, and from
        // 14500 m on the term stays at about 10.9.
        m_altitudeTerm = LimitValue(0.0, h - kAltitudeTermBase, kAltitudeTermSpan) / 330.0 * 0.45;
        const double sum = m_weightTerm + m_altitudeTerm;
        m_tas = sum >= kSpeedCeiling ? kSpeedCeiling : std::max(sum, floor);
        m_cas = m_atmosphere.ConvertSpeed(m_tas, h);
        m_mach = m_atmosphere.TasToMach(m_tas, h);
        m_greenDotCas = m_cas;
    }
    // Done for both branches, so GetCas and GetSpeeds also report -1 after a failure.
    m_casFloat = static_cast<float>(m_cas);
    m_tasFloat = static_cast<float>(m_tas);
    m_machFloat = static_cast<float>(m_mach);
    return m_greenDotCas;
}

void GreenDot::GetSpeeds(float out[3]) const
{
    out[0] = m_casFloat;
    out[1] = m_tasFloat;
    out[2] = m_machFloat;
}

// The two terms are converted at the altitude of the last computed input, so Compute must have run
// for the record to mean anything.
void GreenDot::GetDebugRecord(double out[6])
{
    const double h = m_input.Altitude;
    m_debug[0] = m_atmosphere.ConvertSpeed(m_weightTerm, h);
    m_debug[1] = m_atmosphere.ConvertSpeed(m_altitudeTerm, h);
    m_debug[2] = m_input.LowerSpeedBound;
    m_debug[3] = m_input.Weight;
    m_debug[4] = h;
    m_debug[5] = m_greenDotCas;
    std::copy(m_debug, m_debug + 6, out);
}
