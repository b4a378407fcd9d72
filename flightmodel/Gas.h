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

    double GetGamma() const { return gamma; }
    double GetR() const { return R; }

    static void RegisterVersions();

protected:
    void ComputeDerivedConstants();

    double gamma = 0.0;
    double R = 0.0;

    // Gas state.
    double qc = 0.0;
    double p = 0.0;
    double pt = 0.0;
    double rho = 0.0;
    double T = 0.0;
    double Tt = 0.0;
    double a = 0.0;
    double M = 0.0;

    double gammaR = 0.0;
    double gm1Over2g = 0.0; // (gamma - 1) / (2 gamma)
    double gOverGm1 = 0.0;  // gamma / (gamma - 1)
};
