// Positions, courses and distances on a spherical earth, and angles in degrees.
// Positions are longitude first, then latitude, in degrees; distances in metres.
// No state, no allocation: safe to call from anywhere.
#pragma once

#include <cstdint>

struct LonLatPosition {
    double longitude = 0.0;
    double latitude = 0.0;
    double altitude = 0.0;
};

struct AbeamRecord {
    LonLatPosition legStart;
    LonLatPosition legEnd;
    LonLatPosition point;
    LonLatPosition abeam; // output; (-99, -99) when there is none
};

struct InterceptRecord {
    LonLatPosition positionA;
    LonLatPosition positionB;
    double courseFromB = 0.0; // degrees
    double courseFromA = 0.0; // degrees
    LonLatPosition intercept; // output
    double mismatch = 0.0;    // output, metres
};

struct PolarVectorRecord {
    double magnitudeA = 0.0;
    double magnitudeB = 0.0;
    double directionB = 0.0; // degrees
    double directionA = 0.0; // degrees
    double resultMagnitude = 0.0;
    double resultDirection = 0.0; // degrees
};

struct VectorComponentsRecord {
    double magnitude = 0.0;
    double referenceDirection = 0.0; // degrees
    double direction = 0.0;          // degrees
    double along = 0.0;
    double across = 0.0;
};

struct AbeamTestRecord {
    LonLatPosition positionA;
    LonLatPosition positionB;
    double course = 0.0;    // degrees
    double tolerance = 0.0; // degrees
};

constexpr double kEarthRadius = 6378137.0;

double NormaliseAngle180(double angle);
double NormaliseAngle360(double angle);
double NormaliseAngle360OrInvalid(double angle);
double ReciprocalCourse(double course);
double HeadingDifference(double a, double b);
double FoldedAngleDifference(double a, double b);
double MetresPerDegreeLongitude(double latitude);
inline double MetresPerDegreeOfLongitude(double latitude)
{
    return MetresPerDegreeLongitude(latitude);
}

double CentralAngle(const LonLatPosition* p1, const LonLatPosition* p2);
double GreatCircleDistance(const LonLatPosition* p1, const LonLatPosition* p2);
double GreatCircleBetween(const LonLatPosition* from, const LonLatPosition* to, int flag);
double CourseBetween(const LonLatPosition* from, const LonLatPosition* to);
bool DestinationPoint(const LonLatPosition* start, double bearing, double distance, LonLatPosition* result);
// The point an aircraft reaches holding a true heading (a rhumb line) over a
// distance in metres, back along it when the distance is negative; on the
// same sphere as DestinationPoint. False past a pole.
bool DestinationAlongHeading(const LonLatPosition* start, double heading, double distance, LonLatPosition* result);
void AbeamPoint(AbeamRecord* record);
bool IsAbeam(const AbeamTestRecord* record);
bool InterceptPoint(InterceptRecord* record);
bool PolarVectorSum(PolarVectorRecord* record);
void VectorComponents(VectorComponentsRecord* record);
void ReportNavFcnsVersion();

// Courses and distances from one reference position to many others, the
// reference's sines and cosines worked out once: the same values, to the last
// bit, as GreatCircleBetween and GreatCircleDistance from that reference.
class GreatCircleFrom {
public:
    explicit GreatCircleFrom(const LonLatPosition& reference);
    // Another reference: the sines and cosines of the positions' own latitudes
    // and longitudes are kept, as a moving map meets the same points again.
    void MoveTo(const LonLatPosition& reference);
    const LonLatPosition& Reference() const { return m_reference; }
    double CourseTo(const LonLatPosition& to) const; // radians
    double DistanceTo(const LonLatPosition& to) const;
    // Both at once (the position's sine and cosine of latitude worked out once).
    void CourseAndDistanceTo(const LonLatPosition& to, double& course, double& distance) const;

private:
    // Sines and cosines of the latitudes and longitudes last met: the points
    // of a grid share their rows' latitudes and their columns' longitudes.
    struct LatitudeTerms {
        double latitude, sinPhi, cosPhi;
        bool used;
    };
    struct LongitudeTerms {
        double longitude, sinDl, cosDl, sinLambda, cosLambda;
        double dlFrom; // the reference longitude of sinDl and cosDl
        bool used;
    };
    static constexpr uint32_t kTermSlots = 256;
    const LatitudeTerms& TermsOfLatitude(double latitude) const;
    const LongitudeTerms& TermsOfLongitude(double longitude) const;

    LonLatPosition m_reference;
    double m_sinPhi, m_cosPhi, m_sinLambda, m_cosLambda;
    mutable LatitudeTerms m_latitudes[kTermSlots] = {};
    mutable LongitudeTerms m_longitudes[kTermSlots] = {};
};

// Any record whose first two doubles are longitude and latitude.
template <typename P> double GreatCircleDistanceOf(const P* p1, const P* p2)
{
    const double* a = reinterpret_cast<const double*>(p1);
    const double* b = reinterpret_cast<const double*>(p2);
    const LonLatPosition c1{a[0], a[1], 0.0};
    const LonLatPosition c2{b[0], b[1], 0.0};
    return kEarthRadius * CentralAngle(&c1, &c2);
}

template <typename P> double CourseBetweenPositions(const P* p1, const P* p2)
{
    const double* a = reinterpret_cast<const double*>(p1);
    const double* b = reinterpret_cast<const double*>(p2);
    const LonLatPosition c1{a[0], a[1], 0.0};
    const LonLatPosition c2{b[0], b[1], 0.0};
    return GreatCircleBetween(&c1, &c2, 1);
}

// Reference overloads for callers holding positions by value.
inline double GreatCircleDistance(const LonLatPosition& p1, const LonLatPosition& p2)
{
    return GreatCircleDistance(&p1, &p2);
}
inline double CourseBetween(const LonLatPosition& from, const LonLatPosition& to)
{
    return CourseBetween(&from, &to);
}
