/*
 * Relates altitude, pressure, temperature and speed in a standard atmosphere, and computes a full
 * air state from them. The const methods are conversions built on the ISA functions and the impact
 * pressure relations. The state methods first set pressure and temperature, then let FinishState
 * derive the rest, and StateToRecord copies the members out. Two sea levels are kept apart: the
 * reference, m_p0 and m_t0, on which the ISA functions and calibrated airspeed rest, and that of
 * the day, m_psl and m_tsl, which only shifts ComputeState. Units are SI, with temperatures in
 * kelvin.
 */
#include "environment/Atmosphere.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "foundation/Units.h"

namespace {

// The value stands between its bounds in the argument list. A NaN fails both tests and is returned
// unchanged.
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
    m_psl = m_p0;
    m_tsl = m_t0;
    // Needs the constants set above and must precede the record, whose computation uses the
    // derived values.
    ComputeAtmosphereConstants();
    InitialiseStandardRecord();
}

CAtmosphere::CAtmosphere(int /*flag*/) : CAtmosphere() {}

CAtmosphere::CAtmosphere(const AtmosphereConstants& c) : CGas(c.gamma, c.R)
{
    m_p0 = c.p0;
    m_rho0 = c.rho0;
    m_t0 = c.T0;
    m_l = c.L;
    m_a0 = c.a0;
    m_t11 = c.T11;
    m_h11 = c.h11;
    m_p11 = c.p11;
    // The record's own sea level is the natural day setting.
    m_psl = m_p0;
    m_tsl = m_t0;
    ComputeAtmosphereConstants();
    InitialiseStandardRecord();
}

CAtmosphere::~CAtmosphere() = default;

void CAtmosphere::RegisterVersions() {}

void CAtmosphere::SetStandardConstants()
{
    m_p0 = 101325.0;
    m_rho0 = 1.225;
    m_t0 = 288.15;
    m_l = -0.0065;
    m_a0 = 340.29;
    m_t11 = 216.65;
    m_h11 = 11000.0;
    m_p11 = 22631.7;
}

// Prepares the exponents and factors used by the pressure and speed formulas. A zero denominator
// yields 0 instead of a division. For standard air m_n is about 0.19, its inverse about 5.26, and
// m_t0OverL about -44331 m, negative because the lapse rate is.
void CAtmosphere::ComputeAtmosphereConstants()
{
    m_n = -m_r * m_l / kGravity;
    m_t0OverL = m_l != 0.0 ? m_t0 / m_l : 0.0;
    m_h = m_r * m_t11 / kGravity;
    m_nInv = m_n != 0.0 ? 1.0 / m_n : 0.0;
    m_hInv = m_h != 0.0 ? 1.0 / m_h : 0.0;
    m_gOverGm1A = m_gamma != 1.0 ? m_gamma / (m_gamma - 1.0) : 0.0;
    m_gm1Over2gA = m_gamma != 0.0 ? (m_gamma - 1.0) / (2.0 * m_gamma) : 0.0;
    m_gp1Over2 = (m_gamma + 1.0) / 2.0;
    m_twoGOverGp1 = m_gamma != -1.0 ? 2.0 * m_gamma / (m_gamma + 1.0) : 0.0;
    m_gm1OverGp1 = m_gamma != -1.0 ? (m_gamma - 1.0) / (m_gamma + 1.0) : 0.0;
    m_oneOver1mG = m_gamma != 1.0 ? 1.0 / (1.0 - m_gamma) : 0.0;
    m_gm1OverG = m_gamma != 0.0 ? (m_gamma - 1.0) / m_gamma : 0.0;
    m_twoGOverGm1 = m_gamma != 1.0 ? 2.0 * m_gamma / (m_gamma - 1.0) : 0.0;
    m_k = m_rho0 != 0.0 ? m_twoGOverGm1 * m_p0 / m_rho0 : 0.0;
}

// ---------------------------------------------------------------------------
// ISA

double CAtmosphere::IsaTemperature(double h) const
{
    // At 5000 m this gives 255.65 K. From 11000 m up the temperature is constant, with no upper
    // end to the layer.
    if (h < m_h11)
        return m_t0 + m_l * h;
    return m_t11;
}

double CAtmosphere::IsaPressure(double h) const
{
    // m_t0OverL is negative, so the base falls below 1 with height: at 5000 m it is about 0.887
    // and the pressure about 54000 Pa.
    if (h < m_h11)
        return m_p0 * std::pow(1.0 + h / m_t0OverL, m_nInv);
    return m_p11 * std::exp((m_h11 - h) * m_hInv);
}

// Inverts IsaPressure layer by layer. A pressure of zero or less returns -1, and exactly m_p11
// returns m_h11.
double CAtmosphere::AltitudeFromPressure(double pressure) const
{
    if (pressure <= 0.0)
        return -1.0;
    if (pressure > m_p11)
        return m_t0OverL * (std::pow(pressure / m_p0, m_n) - 1.0);
    const double ratio = pressure / m_p11;
    if (ratio < 1.0)
        return m_h11 - m_h * std::log(ratio);
    return m_h11;
}

// ---------------------------------------------------------------------------
// Pressure relations

double CAtmosphere::ImpactPressureFromCas(double cas) const
{
    // Calibrated airspeed is defined at sea level, so the reference pressure and sound speed apply
    // at whatever altitude the aircraft is.
    if (cas < m_a0)
        return ImpactPressure(cas, m_p0, m_rho0);
    return SupersonicImpactPressure(cas / m_a0, m_p0);
}

double CAtmosphere::CasFromImpactPressure(double qImpact) const
{
    if (qImpact < 0.0)
        return -1.0;
    const double y = std::pow(qImpact / m_p0 + 1.0, m_gm1OverG) - 1.0;
    if (y > 0.0)
        return std::sqrt(y * m_k);
    return -1.0;
}

double CAtmosphere::SubsonicSpeedFromImpactPressure(double qImpact, double pressure, double density) const
{
    // The tiny addends keep a zero density or pressure from dividing by zero.
    const double v =
        m_twoGOverGm1 * pressure / (density + 1e-10) * (std::pow(1.0 + qImpact / (pressure + 1e-10), m_gm1OverG) - 1.0);
    return v > 0.0 ? std::sqrt(v) : 0.0;
}

double CAtmosphere::SupersonicImpactPressure(double mach, double pressure) const
{
    const double m2 = mach * mach;
    return pressure *
           (std::pow(m_gp1Over2 * m2, m_gOverGm1A) * std::pow(m_twoGOverGp1 * m2 - m_gm1OverGp1, m_oneOver1mG) - 1.0);
}

double CAtmosphere::SpeedFromImpactPressure(double qImpact, double pressure, double density, double soundSpeed) const
{
    // The impact pressure at Mach 1 separates the two solutions; up to it the closed form is
    // enough.
    const double q1 = SupersonicImpactPressure(1.0, pressure);
    if (qImpact <= q1)
        return SubsonicSpeedFromImpactPressure(qImpact, pressure, density);
    double x = 1.0;
    double qx = 0.0;
    int count = 0;
    // The supersonic formula can't be solved for Mach directly, so x is moved until the pressure
    // fits within 5 Pa. A difference of 10000 Pa moves it by 0.01, and the clamp at 0.02 prevents
    // overshooting from far away. The count guarantees an end.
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
    // The factor 5 is 2 / (gamma - 1) for a gamma of 1.4, so this line, unlike the exponent,
    // doesn't follow another gamma.
    const double y = 5.0 * (std::pow(qImpact / pressure + 1.0, m_gm1OverG) - 1.0);
    if (y > 0.0)
        return std::sqrt(y);
    return -1.0;
}

double CAtmosphere::TotalTemperature(double temperature, double mach, double recovery) const
{
    if (temperature <= 0.0)
        return -1.0;
    // With full recovery, 250 K at Mach 0.8 becomes 250 * 1.128 = 282 K.
    return temperature * (1.0 + (m_gamma - 1.0) / 2.0 * mach * mach * recovery);
}

double CAtmosphere::StaticTemperature(double totalTemperature, double mach) const
{
    if (totalTemperature <= 0.0)
        return -1.0;
    // Reverses TotalTemperature for a recovery of 1.
    return totalTemperature / (1.0 + (m_gamma - 1.0) / 2.0 * mach * mach);
}

// ---------------------------------------------------------------------------
// Speed conversions

double CAtmosphere::CasToTas(double cas, double h) const
{
    const double ph = IsaPressure(h);
    const double Th = IsaTemperature(h);
    const double rh = Density(Th, ph);
    const double ah = SpeedOfSound(Th);
    // The sea-level impact pressure of the calibrated speed is solved again with the air at
    // altitude, which gives the true airspeed.
    return SpeedFromImpactPressure(ImpactPressureFromCas(cas), ph, rh, ah);
}

double CAtmosphere::ConvertSpeed(double tas, double h) const
{
    // A pure function of its arguments and the reference sea level: the same
    // bits in give the kept result.
    const uint64_t tasBits = std::bit_cast<uint64_t>(tas), altitudeBits = std::bit_cast<uint64_t>(h);
    // Comparing bits lets a repeated NaN match and keeps 0.0 and -0.0 apart.
    if (m_convertKept && tasBits == m_convertTasBits && altitudeBits == m_convertAltitudeBits)
        return m_convertCas;
    const double ph = IsaPressure(h);
    const double rh = Density(IsaTemperature(h), ph);
    m_convertCas = CasFromImpactPressure(ImpactPressure(tas, ph, rh));
    m_convertTasBits = tasBits;
    m_convertAltitudeBits = altitudeBits;
    m_convertKept = true;
    return m_convertCas;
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
    // x is either a total pressure, from which the static part is taken off, or already an impact
    // pressure.
    const double qImpact = isTotal ? x - ph : x;
    return SpeedFromImpactPressure(qImpact, ph, rh, ah);
}

double CAtmosphere::IncompressibleTasFromTotalPressure(double pTotal, double h) const
{
    const double ph = IsaPressure(h);
    if (pTotal < ph)
        return -1.0;
    const double rh = Density(IsaTemperature(h), ph);
    // Bernoulli without compressibility: 612.5 Pa at a density of 1.225 gives the square root of
    // 1000, about 31.6 m/s.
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
    // Changes the day only; the ISA functions and kept conversions are unaffected. The temperature
    // range is -40 to 40 degrees Celsius.
    m_psl = Clamp(95000.0, pressure, 105000.0);
    m_tsl = Clamp(233.15, temperature, 313.15);
}

void CAtmosphere::SetReferenceSeaLevel(double pressure, double temperature)
{
    m_p0 = Clamp(95000.0, pressure, 105000.0);
    m_t0 = Clamp(233.15, temperature, 313.15);
    // The kept speed depends on the reference sea level, which isn't part of its key, so it has to
    // be dropped here.
    m_convertKept = false;
}

// Derives the remaining state from m_p and m_t, which the caller must have set. The order matters:
// Mach needs the sound speed, the impact pressure needs Mach, and the total pressure and
// calibrated airspeed need the impact pressure.
void CAtmosphere::FinishState(double V)
{
    m_rho = Density();
    m_sigma = m_rho / m_rho0;
    m_a = SpeedOfSound(m_t);
    m_mach = m_a > 0.0 ? V / m_a : 0.0;
    if (m_mach > 1.0)
        m_qc = SupersonicImpactPressure(m_mach, m_p);
    else
        m_qc = ImpactPressure(V, m_p, m_rho);
    m_pt = m_p + m_qc;
    m_tt = TotalTemperature(m_t, m_mach, 1.0);
    if (m_mach > 1.0)
        m_cas = SpeedFromImpactPressure(m_qc, m_p0, m_rho0, m_a0);
    else
        m_cas = SubsonicSpeedFromImpactPressure(m_qc, m_p0, m_rho0);
    // A quarter of the reference density gives an equivalent airspeed of half the true one. The
    // lower limit keeps a negative ratio out of the root.
    m_eas = std::sqrt(std::max(m_sigma, 0.0)) * V;
    m_q = 0.5 * m_rho0 * m_eas * m_eas;
}

void CAtmosphere::ComputeState(double h, double V)
{
    // The day's sea level expressed as a pressure altitude: 100000 Pa gives about 111 m, which is
    // added to every height.
    const double hs = AltitudeFromPressure(m_psl);
    m_hp = AltitudeFromPressure(IsaPressure(h)) + hs;
    m_p = IsaPressure(m_hp);
    m_tas = V;
    // A warm day shifts the whole profile: 298.15 K at sea level adds 10 K at each altitude.
    m_t = IsaTemperature(m_hp) + (m_tsl - m_t0);
    FinishState(V);
}

void CAtmosphere::ComputeOffsetState(double h, double V, double recordPressure)
{
    // Shifts the pressure by a fixed amount instead of shifting the altitude, and leaves the day's
    // temperature out. With m_p0 as the record pressure the shift is 0, which is how
    // ComputeStandardState uses it.
    m_p = (recordPressure - m_p0) + IsaPressure(h);
    m_hp = StatePressureAltitude();
    m_tas = V;
    m_t = IsaTemperature(m_hp);
    FinishState(V);
}

void CAtmosphere::ComputeStandardState(double h, double V)
{
    ComputeOffsetState(h, V, m_p0);
}

void CAtmosphere::StateToRecord(AirDataRecord& r) const
{
    r.ImpactPressure = m_qc;
    r.StaticPressure = m_p;
    r.TotalPressure = m_pt;
    r.TrueAirspeed = m_tas;
    r.CalibratedAirspeed = m_cas;
    r.EquivalentAirspeed = m_eas;
    r.StaticTemperature = m_t;
    r.TotalTemperature = m_tt;
    r.Density = m_rho;
    r.SpeedOfSound = m_a;
    r.Mach = m_mach;
    r.DensityRatio = m_sigma;
    r.DynamicPressure = m_q;
    r.PressureAltitude = m_hp;
    r.StaticTemperatureC = m_t - 273.15;
}

void CAtmosphere::InitialiseStandardRecord()
{
    ComputeStandardState(0.0, 0.0);
    StateToRecord(m_record);
}

void CAtmosphere::GetAirData(double h, double V, AirDataRecord* out)
{
    // Height and speed are limited before use. The result goes to the caller and m_record stays as
    // it was, but the state members are overwritten.
    ComputeState(Clamp(-1000.0, h, 15000.0), Clamp(0.0, V, 700.0));
    if (out)
        StateToRecord(*out);
}

// The reference points to m_record, so the next call that fills the record changes what the caller
// sees.
const AirDataRecord& CAtmosphere::GetStandardAirData(double h, double V)
{
    ComputeStandardState(h, V);
    StateToRecord(m_record);
    return m_record;
}

void CAtmosphere::UpdateAirData(double h, double V)
{
    ComputeState(Clamp(-1000.0, h, 15000.0), Clamp(0.0, V, 700.0));
    StateToRecord(m_record);
}

void CAtmosphere::CopyAirData(AirDataRecord* out) const
{
    if (out)
        *out = m_record;
}

void CAtmosphere::ComputeAdcData(double ps, double ptotal, double tat)
{
    const double alt = AltitudeFromPressure(ps);
    // A total pressure below the static one counts as no airspeed.
    double qImpact = ptotal - ps;
    if (qImpact < 0.0)
        qImpact = 0.0;
    // Computed before the record is filled because the static temperature needs it.
    const double mach = MachFromPressures(ps, qImpact);
    m_adc.PressureAltitude = alt;
    m_adc.Mach = mach;
    m_adc.CalibratedAirspeed = CasFromImpactPressure(qImpact);
    // Uses the ISA temperature at this altitude; the measured tat affects the static temperature
    // only.
    m_adc.TrueAirspeed = TasFromPressure(qImpact, alt, false);
    m_adc.StaticTemperature = StaticTemperature(tat, mach);
}

void CAtmosphere::GetAdcData(AdcDataRecord* out) const
{
    if (out)
        *out = m_adc;
}
