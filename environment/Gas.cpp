/*
 * Computes sound speed, density and impact pressure of a perfect gas from gamma and R. The
 * constructors settle those two first and then derive the quotients the formulas reuse, so a
 * change to either needs ComputeDerivedConstants again. Sound speed, density and pressure answer
 * -1 when their inputs give a product or temperature that is not positive.
 */
#include "environment/Gas.h"

#include <cmath>

CGas::CGas(int gasType)
{
    if (gasType == 0) {
        m_gamma = 1.4;
        m_r = 287.05;
    }
    ComputeDerivedConstants();
    RegisterVersions();
}

CGas::CGas(double g, double r) : m_gamma(g), m_r(r)
{
    ComputeDerivedConstants();
}

CGas::~CGas() = default;

void CGas::ComputeDerivedConstants()
{
    m_gammaR = m_gamma * m_r;
    // An unknown gas has gamma 0: keep the quotients finite rather than
    // spreading infinities into every later result.
    m_gm1Over2g = m_gamma != 0.0 ? (m_gamma - 1.0) / (2.0 * m_gamma) : 0.0;
    // Gamma 1 would divide by zero here. For gamma 1.4 this quotient is 3.5 and the one above 1/7.
    m_gOverGm1 = m_gamma != 1.0 ? m_gamma / (m_gamma - 1.0) : 0.0;
}

void CGas::RegisterVersions()
{
    // The configuration-control report lists the gas files once per run.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
}

double CGas::SpeedOfSound(double temperature) const
{
    if (temperature <= 0.0)
        return -1.0;
    return std::sqrt(m_gammaR * temperature);
}

double CGas::Density(double temperature, double pressure) const
{
    if (temperature * pressure <= 0.0 || m_r == 0.0)
        return -1.0;
    return pressure / (m_r * temperature);
}

double CGas::Density() const
{
    return Density(m_t, m_p);
}

double CGas::ImpactPressure(double V, double pressure, double density) const
{
    // The 1e-10 keeps the division defined at zero pressure.
    return pressure * (std::pow(1.0 + m_gm1Over2g * V * V * density / (pressure + 1e-10), m_gOverGm1) - 1.0);
}

double CGas::Pressure(double x, double y) const
{
    if (x * y <= 0.0)
        return -1.0;
    return x * y * m_r;
}

double CGas::GetTas() const
{
    return m_mach * m_a;
}
