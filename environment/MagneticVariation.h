// Magnetic variation and surface type at a position, interpolated in the world grid.
#pragma once

// The state of one grid look-up: the quadrant (0 north-east, 1 north-west,
// 2 south-west, 3 south-east), the cell and its neighbours, the fractions
// within the cell, the four corner variations, the cell's surface type and
// the interpolated variation.
struct MagVarLookup {
    int quadrant = 0;
    int latIndex = 0;
    int lonIndex = 0;
    int nextLatIndex = 0;
    int nextLonIndex = 0;
    double latFraction = 0.0;
    double lonFraction = 0.0;
    double corners[4] = {0.0, 0.0, 0.0, 0.0}; // (lon, lat), (lon, next lat), (next lon, lat), (next lon, next lat)
    int surfaceType = 0;
    double variation = 0.0; // degrees, east positive
};

// Bilinear in the grid, first along latitude. Positions at or beyond 90
// degrees of latitude or 180 of longitude hold the last row and column; a
// position that is not a number counts as 0.
MagVarLookup LookUpMagneticVariation(double latitude, double longitude);

// The variation alone, degrees east positive.
double MagneticVariationAt(double latitude, double longitude);
