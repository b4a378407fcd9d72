// A perfect gas and one state of it, the base of the standard atmosphere.
#pragma once

// Properties of a perfect gas and one gas state. Base of the standard
// atmosphere; all values SI.
class CGas {
public:
    explicit CGas(int gasType);
    CGas(double gamma, double R);
    ~CGas();

    double SpeedOfSound(double T) const;
    double Density(double T, double p) const;
    double Density() const;
    double ImpactPressure(double V, double p, double rho) const;
    double Pressure(double a, double b) const;
    double GetTas() const;
    CGas* GetGas() { return this; }

    double GetGamma() const { return m_gamma; }
    double GetR() const { return m_r; }

    static void RegisterVersions();

protected:
    void ComputeDerivedConstants();

    double m_gamma = 0.0;
    double m_r = 0.0;

    // Gas state.
    double m_qc = 0.0;
    double m_p = 0.0;
    double m_pt = 0.0;
    double m_rho = 0.0;
    double m_t = 0.0;
    double m_tt = 0.0;
    double m_a = 0.0;
    double m_mach = 0.0;

    double m_gammaR = 0.0;
    double m_gm1Over2g = 0.0; // (gamma - 1) / (2 gamma)
    double m_gOverGm1 = 0.0;  // gamma / (gamma - 1)
};
