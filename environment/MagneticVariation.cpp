/*
 * Finds the magnetic variation at a position by bilinear interpolation in a grid of 10-degree
 * cells, with one table per quadrant. The signs choose the quadrant and the magnitudes the cell,
 * so the indexes grow away from the equator and the zero meridian. The surface type is taken from
 * one corner and not interpolated.
 */
#include "environment/MagneticVariation.h"

#include <cmath>

#include "environment/MagneticVariationGrid.h"
#include "foundation/NumericHelpers.h"

namespace {

// |value| limited to 0..upper, NaN as 0, so that the index never leaves the grid.
double Magnitude(double value, double upper)
{
    // The test is negated so that NaN, which fails the comparison, enters this branch too.
    if (!(std::fabs(value) <= upper))
        return std::isnan(value) ? 0.0 : upper;
    return std::fabs(value);
}

} // namespace

MagVarLookup LookUpMagneticVariation(double latitude, double longitude)
{
    MagVarLookup r;
    const bool north = !(latitude < 0.0);
    const bool east = !(longitude < 0.0);
    r.quadrant = north ? (east ? 0 : 1) : (east ? 3 : 2);

    const double lat = Magnitude(latitude, 90.0);
    const double lon = Magnitude(longitude, 180.0);
    r.latIndex = LimitInt(0, static_cast<int>(lat / 10.0), kMagVarColumns - 1);
    r.lonIndex = LimitInt(0, static_cast<int>(lon / 10.0), kMagVarRows - 1);
    // In the last cell the neighbour is the cell itself, which keeps the interpolation flat and
    // inside the table.
    r.nextLatIndex = r.latIndex < kMagVarColumns - 1 ? r.latIndex + 1 : r.latIndex;
    r.nextLonIndex = r.lonIndex < kMagVarRows - 1 ? r.lonIndex + 1 : r.lonIndex;
    // Latitude 47 has index 4 and fraction 0.7.
    r.latFraction = LimitValue(0.0, (lat - 10.0 * r.latIndex) / 10.0, 1.0);
    r.lonFraction = LimitValue(0.0, (lon - 10.0 * r.lonIndex) / 10.0, 1.0);

    const auto& table = kMagVarGrid[r.quadrant];
    r.corners[0] = table[r.lonIndex][r.latIndex].variation;
    r.corners[1] = table[r.lonIndex][r.nextLatIndex].variation;
    r.corners[2] = table[r.nextLonIndex][r.latIndex].variation;
    r.corners[3] = table[r.nextLonIndex][r.nextLatIndex].variation;
    r.surfaceType = table[r.lonIndex][r.latIndex].surfaceType;

    const double a = r.corners[0] + (r.corners[1] - r.corners[0]) * r.latFraction;
    const double b = r.corners[2] + (r.corners[3] - r.corners[2]) * r.latFraction;
    r.variation = a + (b - a) * r.lonFraction;
    return r;
}

double MagneticVariationAt(double latitude, double longitude)
{
    return LookUpMagneticVariation(latitude, longitude).variation;
}
