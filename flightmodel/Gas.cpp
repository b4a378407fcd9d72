/*
 * Evaluates perfect-gas relations from gamma and R. Both constructors derive the constants that
 * SpeedOfSound and ImpactPressure rely on, so a change of gamma or R needs ComputeDerivedConstants
 * again. SpeedOfSound, Density and Pressure return -1 for input they refuse, which a caller has to
 * test for.
 */
#include "flightmodel/Gas.h"

#include <cmath>

CGas::CGas(int gasType)
{
    // Any other type leaves gamma and R at 0, and Density then returns -1.
    if (gasType == 0) {
        gamma = 1.4;
        R = 287.05;
    }
    ComputeDerivedConstants();
    RegisterVersions();
}

CGas::CGas(double g, double r) : gamma(g), R(r)
{
    ComputeDerivedConstants();
}

CGas::~CGas() = default;

void CGas::ComputeDerivedConstants()
{
    gammaR = gamma * R;
    // An unknown gas has gamma 0: keep the quotients finite rather than
    // spreading infinities into every later result.
    gm1Over2g = gamma != 0.0 ? (gamma - 1.0) / (2.0 * gamma) : 0.0;
    gOverGm1 = gamma != 1.0 ? gamma / (gamma - 1.0) : 0.0;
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
    return std::sqrt(gammaR * temperature);
}

double CGas::Density(double temperature, double pressure) const
{
    if (temperature * pressure <= 0.0 || R == 0.0)
        return -1.0;
    return pressure / (R * temperature);
}

double CGas::Density() const
{
    return Density(T, p);
}

double CGas::ImpactPressure(double V, double pressure, double density) const
{
    // Compressible flow: for gamma 1.4 the factor is 0.143 and the exponent 3.5. At V = 0 the
    // result is 0, and the small term avoids dividing by a zero pressure.
    return pressure * (std::pow(1.0 + gm1Over2g * V * V * density / (pressure + 1e-10), gOverGm1) - 1.0);
}

double CGas::Pressure(double x, double y) const
{
    if (x * y <= 0.0)
        return -1.0;
    return x * y * R;
}

double CGas::GetTas() const
{
    return M * a;
}
