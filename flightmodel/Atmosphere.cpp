/*
 * Models a standard atmosphere with a constant temperature layer on top, and converts between
 * altitude, pressure, Mach and airspeeds through the impact pressure. Base constants are set
 * first, then the derived ones, and only then can the conversions run. The ComputeState family
 * goes from altitude and speed to a full air state: it sets pressure and temperature, FinishState
 * derives the rest, and StateToRecord copies the members out. ComputeAdcData goes the other way,
 * from measured pressures to altitude and speeds, and keeps its results apart in Adc.
 */
#include "flightmodel/Atmosphere.h"

#include <algorithm>
#include <cmath>

namespace {
// Gravity constant of the atmosphere model (deliberately 9.8065, which the
// tables of the trainer were built with).
constexpr double kG0 = 9.8065;

// The value is the middle argument, between the two limits.
double Clamp(double lo, double v, double hi)
{
    if (v >= hi)
        return hi;
    if (v < lo)
        return lo;
    return v;
}
} // namespace

CAtmosphere::CAtmosphere() : CGas(0)
{
    SetStandardConstants();
    Psl = p0;
    Tsl = T0;
    ComputeAtmosphereConstants();
    InitialiseStandardRecord();
}

CAtmosphere::CAtmosphere(int /*flag*/) : CAtmosphere() {}

CAtmosphere::CAtmosphere(const AtmosphereConstants& c) : CGas(c.gamma, c.R)
{
    // p11, T11 and h11 are taken as given, not worked out from p0, T0 and L. They must agree with
    // these, or pressure and temperature jump at h11.
    p0 = c.p0;
    rho0 = c.rho0;
    T0 = c.T0;
    L = c.L;
    a0 = c.a0;
    T11 = c.T11;
    h11 = c.h11;
    p11 = c.p11;
    // The record's own sea level is the natural day setting.
    Psl = p0;
    Tsl = T0;
    ComputeAtmosphereConstants();
    InitialiseStandardRecord();
}

CAtmosphere::~CAtmosphere() = default;

void CAtmosphere::RegisterVersions() {}

// Sets the base values only; ComputeAtmosphereConstants must follow before any conversion uses
// them.
void CAtmosphere::SetStandardConstants()
{
    p0 = 101325.0;
    rho0 = 1.225;
    T0 = 288.15;
    L = -0.0065;
    a0 = 340.29;
    T11 = 216.65;
    h11 = 11000.0;
    p11 = 22631.7;
}

// Works out once the exponents and factors that the conversions share. A zero divisor gives 0
// instead of an infinite factor.
void CAtmosphere::ComputeAtmosphereConstants()
{
    // L is negative, so the minus sign makes n positive, about 0.19 for air.
    n = -R * L / kG0;
    // Negative as well: 288.15 / -0.0065 is about -44331 m, which is why the pressure formula can
    // add h / T0OverL and still fall with height.
    T0OverL = L != 0.0 ? T0 / L : 0.0;
    H = R * T11 / kG0;
    nInv = n != 0.0 ? 1.0 / n : 0.0;
    HInv = H != 0.0 ? 1.0 / H : 0.0;
    gOverGm1A = gamma != 1.0 ? gamma / (gamma - 1.0) : 0.0;
    gm1Over2gA = gamma != 0.0 ? (gamma - 1.0) / (2.0 * gamma) : 0.0;
    gp1Over2 = (gamma + 1.0) / 2.0;
    twoGOverGp1 = gamma != -1.0 ? 2.0 * gamma / (gamma + 1.0) : 0.0;
    gm1OverGp1 = gamma != -1.0 ? (gamma - 1.0) / (gamma + 1.0) : 0.0;
    oneOver1mG = gamma != 1.0 ? 1.0 / (1.0 - gamma) : 0.0;
    gm1OverG = gamma != 0.0 ? (gamma - 1.0) / gamma : 0.0;
    twoGOverGm1 = gamma != 1.0 ? 2.0 * gamma / (gamma - 1.0) : 0.0;
    // Turns the pressure term of CasFromImpactPressure into a squared speed; with gamma 1.4 it is
    // 7 * 101325 / 1.225 = 579000.
    K = rho0 != 0.0 ? twoGOverGm1 * p0 / rho0 : 0.0;
}

// ---------------------------------------------------------------------------
// ISA

double CAtmosphere::IsaTemperature(double h) const
{
    // Falls linearly up to h11 and stays at T11 above: 10000 m gives 288.15 - 65 = 223.15 K.
    if (h < h11)
        return T0 + L * h;
    return T11;
}

double CAtmosphere::IsaPressure(double h) const
{
    // A power law holds where temperature changes with height, an exponential where it is
    // constant. At h11 the exponent is 0, so the upper branch starts exactly at p11.
    if (h < h11)
        return p0 * std::pow(1.0 + h / T0OverL, nInv);
    return p11 * std::exp((h11 - h) * HInv);
}

// Inverts IsaPressure, choosing the layer by comparing with p11. A pressure above p0 gives a
// negative altitude, and -1 marks a pressure that is zero or less.
double CAtmosphere::AltitudeFromPressure(double pressure) const
{
    if (pressure <= 0.0)
        return -1.0;
    if (pressure > p11)
        return T0OverL * (std::pow(pressure / p0, n) - 1.0);
    const double ratio = pressure / p11;
    if (ratio < 1.0)
        return h11 - H * std::log(ratio);
    return h11;
}

// ---------------------------------------------------------------------------
// Pressure relations

double CAtmosphere::ImpactPressureFromCas(double cas) const
{
    // Calibrated airspeed is defined at sea level, so p0, rho0 and a0 apply at any altitude. From
    // a0 upwards the shock ahead of the probe has to be included.
    if (cas < a0)
        return ImpactPressure(cas, p0, rho0);
    return SupersonicImpactPressure(cas / a0, p0);
}

double CAtmosphere::CasFromImpactPressure(double qImpact) const
{
    if (qImpact < 0.0)
        return -1.0;
    // Isentropic relation solved for speed: with gamma 1.4, about 6258 Pa gives y = 0.01727 and
    // 100 m/s. At zero impact pressure y is 0, so standstill returns -1 as well.
    const double y = std::pow(qImpact / p0 + 1.0, gm1OverG) - 1.0;
    if (y > 0.0)
        return std::sqrt(y * K);
    return -1.0;
}

double CAtmosphere::SubsonicSpeedFromImpactPressure(double qImpact, double pressure, double density) const
{
    // The small terms keep both divisions finite at zero pressure or density. Unlike
    // CasFromImpactPressure, this returns 0 at standstill.
    const double v =
        twoGOverGm1 * pressure / (density + 1e-10) * (std::pow(1.0 + qImpact / (pressure + 1e-10), gm1OverG) - 1.0);
    return v > 0.0 ? std::sqrt(v) : 0.0;
}

// Rayleigh pitot formula; the final -1 turns total over static pressure into impact pressure. At
// Mach 1 with gamma 1.4 it gives 0.893 times the pressure. Meant for Mach 1 and above: at low Mach
// the second base turns negative and the power is not a number.
double CAtmosphere::SupersonicImpactPressure(double mach, double pressure) const
{
    const double m2 = mach * mach;
    return pressure * (std::pow(gp1Over2 * m2, gOverGm1A) * std::pow(twoGOverGp1 * m2 - gm1OverGp1, oneOver1mG) - 1.0);
}

double CAtmosphere::SpeedFromImpactPressure(double qImpact, double pressure, double density, double soundSpeed) const
{
    // The impact pressure at exactly Mach 1 decides which relation applies.
    const double q1 = SupersonicImpactPressure(1.0, pressure);
    if (qImpact <= q1)
        return SubsonicSpeedFromImpactPressure(qImpact, pressure, density);
    double x = 1.0;
    double qx = 0.0;
    int count = 0;
    // The supersonic formula has no direct inverse, so Mach is stepped up from 1 until the
    // pressure fits within 5 Pa. An error of 10000 Pa moves x by 0.01, and larger errors are held
    // to 0.02 a step. The count ends the loop if it does not settle.
    while (std::fabs(qImpact - qx) > 5.0 && count < 10000) {
        qx = SupersonicImpactPressure(x, pressure);
        x += Clamp(-0.02, (qImpact - qx) * 1e-6, 0.02);
        ++count;
    }
    return x * soundSpeed;
}

double CAtmosphere::MachFromPressures(double pressure, double qImpact) const
{
    if (pressure <= 0.0)
        return -1.0;
    if (qImpact <= 0.0)
        return 0.0;
    // The factor 5.0 is 2 / (gamma - 1) for gamma 1.4. An impact pressure of 0.5243 times the
    // static pressure gives y = 0.64, so Mach 0.8.
    const double y = 5.0 * (std::pow(qImpact / pressure + 1.0, gm1OverG) - 1.0);
    if (y > 0.0)
        return std::sqrt(y);
    return -1.0;
}

double CAtmosphere::TotalTemperature(double temperature, double mach, double recovery) const
{
    if (temperature <= 0.0)
        return -1.0;
    // A recovery of 1 gives the full rise: 223.15 K at Mach 0.8 becomes 223.15 * 1.128 = 251.7 K.
    return temperature * (1.0 + (gamma - 1.0) / 2.0 * mach * mach * recovery);
}

double CAtmosphere::StaticTemperature(double totalTemperature, double mach) const
{
    if (totalTemperature <= 0.0)
        return -1.0;
    // Undoes TotalTemperature for a recovery of 1, so 251.7 K at Mach 0.8 comes back as 223.15 K.
    return totalTemperature / (1.0 + (gamma - 1.0) / 2.0 * mach * mach);
}

// ---------------------------------------------------------------------------
// Speed conversions

double CAtmosphere::CasToTas(double cas, double h) const
{
    // The impact pressure links the two speeds: it is found from the calibrated airspeed at sea
    // level, then turned into the speed that produces it in the air at h.
    const double ph = IsaPressure(h);
    const double Th = IsaTemperature(h);
    const double rh = Density(Th, ph);
    const double ah = SpeedOfSound(Th);
    return SpeedFromImpactPressure(ImpactPressureFromCas(cas), ph, rh, ah);
}

double CAtmosphere::ConvertSpeed(double tas, double h) const
{
    const double ph = IsaPressure(h);
    const double rh = Density(IsaTemperature(h), ph);
    return CasFromImpactPressure(ImpactPressure(tas, ph, rh));
}

double CAtmosphere::MachToTas(double mach, double h) const
{
    return mach * SpeedOfSound(IsaTemperature(h));
}

double CAtmosphere::TasToMach(double tas, double h) const
{
    const double ah = SpeedOfSound(IsaTemperature(h));
    if (ah <= 0.0)
        return 0.0;
    return tas / ah;
}

double CAtmosphere::MachToCas(double mach, double h) const
{
    return ConvertSpeed(MachToTas(mach, h), h);
}

double CAtmosphere::TasFromPressure(double x, double h, bool isTotal) const
{
    const double ph = IsaPressure(h);
    const double Th = IsaTemperature(h);
    const double rh = Density(Th, ph);
    const double ah = SpeedOfSound(Th);
    // With isTotal, x still contains the static pressure, which is the standard one at h, not a
    // measured one.
    const double qImpact = isTotal ? x - ph : x;
    return SpeedFromImpactPressure(qImpact, ph, rh, ah);
}

double CAtmosphere::IncompressibleTasFromTotalPressure(double pTotal, double h) const
{
    const double ph = IsaPressure(h);
    if (pTotal < ph)
        return -1.0;
    const double rh = Density(IsaTemperature(h), ph);
    // Bernoulli's relation with constant density, so it holds for low speeds only.
    const double v = 2.0 * (pTotal - ph) / rh;
    if (v < 0.0)
        return -1.0;
    return std::sqrt(v);
}

double CAtmosphere::IncompressibleTasFromDynamicPressure(double qd, double h) const
{
    const double rh = Density(IsaTemperature(h), IsaPressure(h));
    const double v = 2.0 * qd / rh;
    if (v < 0.0)
        return -1.0;
    return std::sqrt(v);
}

// ---------------------------------------------------------------------------
// Air state of the day

void CAtmosphere::SetSeaLevelConditions(double pressure, double temperature)
{
    // Limits the day to 950 to 1050 hPa and -40 to 40 degC. The state is not recomputed here; the
    // next ComputeState picks the values up.
    Psl = Clamp(95000.0, pressure, 105000.0);
    Tsl = Clamp(233.15, temperature, 313.15);
}

void CAtmosphere::SetReferenceSeaLevel(double pressure, double temperature)
{
    p0 = Clamp(95000.0, pressure, 105000.0);
    T0 = Clamp(233.15, temperature, 313.15);
}

// Needs p and T set by the caller. The order matters, since Mach needs the speed of sound, and the
// impact pressure and airspeeds need Mach.
void CAtmosphere::FinishState(double V)
{
    rho = Density();
    sigma = rho / rho0;
    a = SpeedOfSound(T);
    M = a > 0.0 ? V / a : 0.0;
    if (M > 1.0)
        qc = SupersonicImpactPressure(M, p);
    else
        qc = ImpactPressure(V, p, rho);
    pt = p + qc;
    Tt = TotalTemperature(T, M, 1.0);
    // Mach above 1 does not mean a supersonic CAS: Mach 1.2 at 11 km gives about 32 kPa, far below
    // the 90 kPa of sonic speed at sea level. SpeedFromImpactPressure makes that second choice
    // itself.
    if (M > 1.0)
        CAS = SpeedFromImpactPressure(qc, p0, rho0, a0);
    else
        CAS = SubsonicSpeedFromImpactPressure(qc, p0, rho0);
    EAS = std::sqrt(std::max(sigma, 0.0)) * V;
    q = 0.5 * rho0 * EAS * EAS;
}

void CAtmosphere::ComputeState(double h, double V)
{
    // The day's sea level pressure becomes an altitude shift: 100000 Pa is about 111 m, so hp
    // reads that much above h.
    const double hs = AltitudeFromPressure(Psl);
    hp = AltitudeFromPressure(IsaPressure(h)) + hs;
    p = IsaPressure(hp);
    TAS = V;
    // The day's deviation is added equally at every height: 298.15 K at sea level makes the air 10
    // K warmer throughout.
    T = IsaTemperature(hp) + (Tsl - T0);
    FinishState(V);
}

void CAtmosphere::ComputeOffsetState(double h, double V, double recordPressure)
{
    // Shifts the pressure by the same number of pascals at every height, where ComputeState shifts
    // the altitude. The temperature stays standard for hp.
    p = (recordPressure - p0) + IsaPressure(h);
    hp = StatePressureAltitude();
    TAS = V;
    T = IsaTemperature(hp);
    FinishState(V);
}

void CAtmosphere::ComputeStandardState(double h, double V)
{
    ComputeOffsetState(h, V, p0);
}

void CAtmosphere::StateToRecord(AirDataRecord& r) const
{
    r.ImpactPressure = qc;
    r.StaticPressure = p;
    r.TotalPressure = pt;
    r.TrueAirspeed = TAS;
    r.CalibratedAirspeed = CAS;
    r.EquivalentAirspeed = EAS;
    r.StaticTemperature = T;
    r.TotalTemperature = Tt;
    r.Density = rho;
    r.SpeedOfSound = a;
    r.Mach = M;
    r.DensityRatio = sigma;
    r.DynamicPressure = q;
    r.PressureAltitude = hp;
    r.StaticTemperatureC = T - 273.15;
}

void CAtmosphere::InitialiseStandardRecord()
{
    // Fills Record with sea level at rest, so it can be read before the first update.
    ComputeStandardState(0.0, 0.0);
    StateToRecord(Record);
}

void CAtmosphere::GetAirData(double h, double V, AirDataRecord* out)
{
    // The limits keep the model to -1000 to 15000 m and 0 to 700 m/s. Record is left alone, but
    // the state members are overwritten.
    ComputeState(Clamp(-1000.0, h, 15000.0), Clamp(0.0, V, 700.0));
    if (out)
        StateToRecord(*out);
}

const AirDataRecord& CAtmosphere::GetStandardAirData(double h, double V)
{
    ComputeStandardState(h, V);
    StateToRecord(Record);
    // The reference is to the shared Record, so the next call that fills it changes what the
    // caller sees.
    return Record;
}

void CAtmosphere::UpdateAirData(double h, double V)
{
    ComputeState(Clamp(-1000.0, h, 15000.0), Clamp(0.0, V, 700.0));
    StateToRecord(Record);
}

void CAtmosphere::CopyAirData(AirDataRecord* out) const
{
    if (out)
        *out = Record;
}

void CAtmosphere::ComputeAdcData(double ps, double ptotal, double tat)
{
    const double alt = AltitudeFromPressure(ps);
    double qImpact = ptotal - ps;
    // A total pressure below static counts as no airflow: Mach is 0 and the static temperature
    // equals tat.
    if (qImpact < 0.0)
        qImpact = 0.0;
    const double mach = MachFromPressures(ps, qImpact);
    Adc.PressureAltitude = alt;
    Adc.Mach = mach;
    Adc.CalibratedAirspeed = CasFromImpactPressure(qImpact);
    // Uses the standard temperature at the pressure altitude for density and speed of sound; tat
    // affects only the static temperature.
    Adc.TrueAirspeed = TasFromPressure(qImpact, alt, false);
    Adc.StaticTemperature = StaticTemperature(tat, mach);
}

void CAtmosphere::GetAdcData(AdcDataRecord* out) const
{
    if (out)
        *out = Adc;
}
