// Position helpers that take the flight plan's separate longitude and latitude.
#pragma once

// Small bridges from the flight plan's separate longitude/latitude values to
// the navigation database's position functions.

#include "navdb/NavFcns.h"

inline LonLatPosition GeoPosition(double longitude, double latitude)
{
    return LonLatPosition{longitude, latitude, 0.0};
}

// Point reached from (longitude, latitude) along a true bearing; the outputs
// stay untouched when the navigation functions find no point.
inline bool GeoDestination(double longitude, double latitude, double bearing, double distance, double& outLongitude,
                           double& outLatitude)
{
    const LonLatPosition start = GeoPosition(longitude, latitude);
    LonLatPosition result = start;
    if (!DestinationPoint(&start, bearing, distance, &result))
        return false;
    outLongitude = result.longitude;
    outLatitude = result.latitude;
    return true;
}

// Along component of a vector (magnitude, direction) against a reference course.
inline double GeoAlongComponent(double magnitude, double direction, double reference)
{
    VectorComponentsRecord r;
    r.magnitude = magnitude;
    r.direction = direction;
    r.referenceDirection = reference;
    VectorComponents(&r);
    return r.along;
}
