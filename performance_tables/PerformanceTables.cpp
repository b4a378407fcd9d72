// The performance table sets: band blending over static data, every axis held at its ends.
#include "performance_tables/PerformanceTables.h"

#include <algorithm>

#include "foundation/Units.h"
#include "performance_tables/PerformanceTableData.h"

namespace {
// The Mach range within which GetFuelFlow reads its tables.
constexpr double kLowestMach = 0.4;
constexpr double kHighestMach = 0.86;
} // namespace

CPerformanceTableSet::CPerformanceTableSet(const PerformanceTableData& data) : m_data(data)
{
    m_economyClimb = std::make_unique<Table>(data.Weight, data.EconomyClimbSpeed);
    m_fSpeed = std::make_unique<Table>(data.Weight, data.FSpeed);
    m_sSpeed = std::make_unique<Table>(data.Weight, data.SSpeed);
    m_greenDot = std::make_unique<Table>(data.Weight, data.GreenDotSpeed);
    m_optimumLevel = std::make_unique<Table>(data.Weight, data.CostIndexTenths, data.OptimumLevel);
    m_cruiseMach = std::make_unique<Table>(data.Weight, data.MachAltitude, data.CruiseMach);
    m_descentMach = std::make_unique<Table>(data.Weight, data.MachAltitude, data.DescentMach);
    BuildBands(m_climb, data.Climb, data.Weight, data.RateAltitude);
    BuildBands(m_descent, data.Descent, data.Weight, data.RateAltitude);
    BuildBands(m_fuel, data.Fuel, data.FuelAltitude, data.FuelMach);
}

CPerformanceTableSet::~CPerformanceTableSet() = default;

void CPerformanceTableSet::BuildBands(BandTables& out, const PerformanceBandData& in, const TableVector& x,
                                      const TableVector& y)
{
    // The count is held to six because the band data has room for six tables.
    out.Count = std::min(in.Bands.count, 6);
    out.Bands = in.Bands.values;
    // Every band's table shares the same two axes, so each data array must hold x.count times
    // y.count values. Fewer would let a lookup read past its end.
    const int cells = x.count * y.count;
    for (int i = 0; i < out.Count; ++i)
        out.Tables[i] = std::make_unique<Table>(x, y, TableVector{in.Data[i], cells});
}

// Reads the tables of the two bands around the value and blends the results linearly. Outside the
// bands the nearest end table answers alone, without extrapolation. At least one band is needed,
// and the bands must ascend.
double CPerformanceTableSet::Blend(BandTables& bands, double value, double x, double y)
{
    const int last = bands.Count - 1;
    if (value < bands.Bands[0])
        return bands.Tables[0]->Lookup2D(x, y);
    if (value >= bands.Bands[last])
        return bands.Tables[last]->Lookup2D(x, y);
    int i = 0;
    // Stopping at last - 1 keeps i + 1 a valid table. A set with one band never gets here, as the
    // two tests above cover every value.
    while (i < last - 1 && value >= bands.Bands[i + 1])
        ++i;
    const double lower = bands.Tables[i]->Lookup2D(x, y);
    const double upper = bands.Tables[i + 1]->Lookup2D(x, y);
    // With bands at 200 and 250, a value of 210 gives f = 0.2, so table results of 1000 and 1500
    // blend to 1100.
    const double f = std::clamp((value - bands.Bands[i]) / (bands.Bands[i + 1] - bands.Bands[i]), 0.0, 1.0);
    return lower + (upper - lower) * f;
}

double CPerformanceTableSet::GetClimbRate(const RateRecord& record)
{
    // The record is in m/s, metres and kg, while the tables want knots, feet and kg. The result is
    // turned back to m/s, so 2000 ft/min with a factor of 1 gives 10.16.
    const double rate =
        Blend(m_climb, record.Speed * kKnotsPerMetrePerSecond, record.Weight, record.Altitude * kFeetPerMetre);
    return rate * record.Factor * kMetresPerSecondPerFootPerMinute;
}

double CPerformanceTableSet::GetDescentRate(const RateRecord& record)
{
    const double rate =
        Blend(m_descent, record.Speed * kKnotsPerMetrePerSecond, record.Weight, record.Altitude * kFeetPerMetre);
    return rate * record.Factor * kMetresPerSecondPerFootPerMinute;
}

double CPerformanceTableSet::GetFuelFlow(double weight, double altitude, double mach)
{
    // The weight bands are in tonnes, hence the division; altitude arrives in metres.
    const double perEngine =
        Blend(m_fuel, weight / 1000.0, altitude * kFeetPerMetre, std::clamp(mach, kLowestMach, kHighestMach));
    // Two engines, and hours to seconds: 1200 kg per hour per engine with a factor of 1 gives
    // 0.667 kg/s for the aircraft.
    return perEngine * 2.0 / 3600.0 * m_data.FuelFactor;
}

double CPerformanceTableSet::GetIdleFuelFlow() const
{
    // Also kg/s for both engines, but without FuelFactor. A family with no idle figure gives 0,
    // which the caller must tell from a real flow.
    return m_data.IdleFuelFlow * 2.0 / 3600.0;
}

double CPerformanceTableSet::EconomyClimbSpeed(double weight)
{
    return m_economyClimb->Lookup1D(weight);
}

double CPerformanceTableSet::FSpeed(double weight)
{
    return m_fSpeed->Lookup1D(weight);
}

double CPerformanceTableSet::SSpeed(double weight)
{
    return m_sSpeed->Lookup1D(weight);
}

double CPerformanceTableSet::GreenDotSpeed(double weight)
{
    return m_greenDot->Lookup1D(weight);
}

double CPerformanceTableSet::OptimumFlightLevel(double weight, double costIndexTenths)
{
    // The second argument is the cost index already divided by ten, and the result is in hundreds
    // of feet.
    return m_optimumLevel->Lookup2D(weight, costIndexTenths);
}

double CPerformanceTableSet::CruiseMach(double weight, double altitudeFeet)
{
    // Altitude is in feet here and in DescentMach, unlike GetFuelFlow, which takes metres.
    return m_cruiseMach->Lookup2D(weight, altitudeFeet);
}

double CPerformanceTableSet::DescentMach(double weight, double altitudeFeet)
{
    return m_descentMach->Lookup2D(weight, altitudeFeet);
}

CA330PerformanceTables::CA330PerformanceTables() : CPerformanceTableSet(WideBodyTableData()) {}

CA320PerformanceTables::CA320PerformanceTables() : CPerformanceTableSet(A320TableData()) {}
