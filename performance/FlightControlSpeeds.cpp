// STAND-IN (see FlightControlSpeeds.h): stall-speed tables and the green-dot model.
#include "performance/FlightControlSpeeds.h"

#include <algorithm>
#include <cmath>

#include "foundation/Units.h"
#include "performance/PerformanceTableData.h"

namespace {
constexpr double kCelsiusToKelvin = 273.15;
constexpr double kSpeedCeiling = 500.0;      // m/s
constexpr double kAltitudeTermBase = 6500.0; // m
constexpr double kAltitudeTermSpan = 8000.0; // m

std::unique_ptr<Table> StallTable(const StallTableData& data)
{
    return std::make_unique<Table>(data.Angle, data.Weight, data.Data);
}

// An aircraft code outside these cases gives 0, which removes the weight term, so in Compute the
// altitude term and the floor alone set the speed.
double GreenDotCoefficient(int code)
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

CElacSecStallSpeeds::CElacSecStallSpeeds() : m_stall(StallTable(A320StallTableData())) {}

CElacSecStallSpeeds::~CElacSecStallSpeeds() = default;

double CElacSecStallSpeeds::GetStallSpeed(double highLiftDeg, double weightKg)
{
    // The table takes tonnes and gives knots: 64000 kg is looked up as 64.
    return m_stall->Lookup2D(highLiftDeg, weightKg / 1000.0) * kMetresPerSecondPerKnot;
}

void CGenericFccStallSpeeds::InitAlphaSpeeds()
{
    m_stall = StallTable(WideBodyStallTableData());
}

void CGenericFccStallSpeeds::DeleteAlphaSpeedTables()
{
    m_stall.reset();
}

double CGenericFccStallSpeeds::GetStallSpeed(double configuration, double weightKg)
{
    // The table exists only between InitAlphaSpeeds and DeleteAlphaSpeedTables.
    if (!m_stall)
        return 0.0;
    return m_stall->Lookup2D(configuration, weightKg / 1000.0) * kMetresPerSecondPerKnot;
}

CGreenDotSpeeds::CGreenDotSpeeds() : m_atmosphere(0) {}

double CGreenDotSpeeds::Compute(const GreenDotInput& input)
{
    const double h = input.Altitude;
    // Pressure comes from the standard atmosphere at this altitude, but the temperature is the
    // measured one, so warmer air lowers the density and raises the weight term.
    const double density = m_atmosphere.Density(input.Temperature + kCelsiusToKelvin, m_atmosphere.IsaPressure(h));
    const double weightTerm =
        density > 0.0 ? GreenDotCoefficient(input.AircraftCode) * std::sqrt(input.Weight / density) : 0.0;
    // Nothing is added up to 6500 m, then 0.45 m/s per 330 m until 14500 m: at 9800 m, 3300 / 330
    // * 0.45 = 4.5 m/s.
    const double altitudeTerm = std::clamp(h - kAltitudeTermBase, 0.0, kAltitudeTermSpan) / 330.0 * 0.45;
    // The bound is calibrated, so it is converted before being compared with the true-airspeed
    // sum.
    const double floor = m_atmosphere.CasToTas(std::min(input.LowerSpeedBound + 2.0, kSpeedCeiling), h);
    const double sum = weightTerm + altitudeTerm;
    m_tas = sum >= kSpeedCeiling ? kSpeedCeiling : std::max(sum, floor);
    m_cas = m_atmosphere.ConvertSpeed(m_tas, h);
    m_mach = m_atmosphere.TasToMach(m_tas, h);
    return m_cas;
}
