// Stall-speed tables of the flight-control computers.
#include "flightcontrols_shared/StallTables.h"

namespace {

constexpr double kElacHighLift[] = {0.0, 10.0, 15.0, 20.0, 40.0};

constexpr double kElacWeight[] = {30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0};

// One row of five angles per weight, the angle running fastest: 60 tonnes at 15 degrees is the
// third value of the fourth row, 115 knots. A new weight needs five more values here.
constexpr double kElacStall[] = {
    88.0,  80.0,  75.0,  69.0,  64.0,  106.0, 100.0, 95.0,  90.0,  85.0,  116.0, 110.0,
    105.0, 101.0, 95.0,  130.0, 120.0, 115.0, 110.0, 105.0, 140.0, 125.0, 120.0, 117.0,
    112.0, 160.0, 135.0, 130.0, 126.0, 120.0, 190.0, 145.0, 140.0, 135.0, 130.0,
};

constexpr double kFccConfiguration[] = {0.0, 17.0, 22.0, 26.0, 32.0};

constexpr double kFccWeight[] = {100.0, 125.0, 150.0, 175.0, 200.0, 225.0, 250.0};

// Laid out in the same way, with five configuration angles per weight: 150 tonnes at 22 degrees
// gives 113 knots.
constexpr double kFccStall[] = {
    160.0, 122.0, 107.0, 105.0, 93.0,  161.0, 123.0, 109.0, 105.0, 94.0,  162.0, 124.0,
    113.0, 106.0, 95.0,  163.0, 125.0, 114.0, 107.0, 96.0,  165.0, 125.0, 115.0, 109.0,
    97.0,  168.0, 129.0, 119.0, 111.0, 99.0,  175.0, 122.0, 119.0, 113.0, 101.0,
};

constexpr double kElacAltitudeFt[] = {0.0, 10000.0, 20000.0, 30000.0, 35000.0, 40000.0};
constexpr double kElacAltitudeCorrection[] = {0.0, 5.0, 18.0, 28.0, 29.0, 29.0};

constexpr double kFccDensityRatio[] = {0.0, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};
// A fraction to add, not knots: a density ratio of 0.5 raises the speed by 7 percent. It needs one
// value per density ratio.
constexpr double kFccDensityCorrection[] = {0.13, 0.1, 0.09, 0.08, 0.07, 0.05, 0.03, 0.02, 0.01, 0.005};

// N is deduced from the array, so the stored length cannot disagree with the list.
template <int N> constexpr TableVector Vec(const double (&values)[N])
{
    return TableVector{values, N};
}

const StallTableData kA320Stall{Vec(kElacHighLift), Vec(kElacWeight), Vec(kElacStall)};
const StallTableData kWideBodyStall{Vec(kFccConfiguration), Vec(kFccWeight), Vec(kFccStall)};
// The empty weight vector marks a table with a single axis; its users must look it up by Angle
// alone.
const StallTableData kA320Altitude{Vec(kElacAltitudeFt), {}, Vec(kElacAltitudeCorrection)};
const StallTableData kWideBodyDensity{Vec(kFccDensityRatio), {}, Vec(kFccDensityCorrection)};

} // namespace

const StallTableData& A320StallTableData()
{
    return kA320Stall;
}

const StallTableData& WideBodyStallTableData()
{
    return kWideBodyStall;
}

const StallTableData& A320AltitudeCorrectionData()
{
    return kA320Altitude;
}

const StallTableData& WideBodyDensityCorrectionData()
{
    return kWideBodyDensity;
}
