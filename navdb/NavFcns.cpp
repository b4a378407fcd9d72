/*
 * Does the navigation geometry: folding angles, great-circle course and distance, destination
 * points, abeam and intercept points, and polar vector arithmetic. Positions and courses passed in
 * are degrees, but the great-circle course functions return radians, so callers here convert
 * before handing a course on. Abeam and intercept first take a course and a distance, then feed
 * them to DestinationPoint, which takes metres and refuses bearings outside 0 to 360.
 * GreatCircleFrom repeats the same course and distance formulas for one fixed reference, keeping
 * its sines and cosines between calls; a change to either set of formulas has to be made in both.
 */
#include "navdb/NavFcns.h"

#include <cmath>
#include <cstring>

#include "foundation/Units.h"
#include "foundation/VersionIdent.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Metres to nautical miles, and one minute of arc: the destination-point sphere.

double ShortAngle(double a, double b)
{
    // Both angles must lie in the same -180 to 180 or 0 to 360 turn, because only one fold is
    // made: 170 and -170 differ by 340, which becomes 20.
    double d = std::fabs(a - b);
    if (d > 180.0)
        d = 360.0 - d;
    return d;
}

// The small term keeps the quotient finite at a right angle, where it gives about 1e10. A zero
// sine still gives exactly zero, which InterceptPoint tests for.
double SafeTan(double x)
{
    return std::sin(x) / (std::cos(x) + 1e-10);
}

} // namespace

double NormaliseAngle180(double angle)
{
    double r = angle * kRadiansPerDegree;
    if (std::fabs(r) < kPi) {
        // Within half a turn the whole turns are zero: the division is left
        // out, and adding zero gives what subtracting them gives (-0 turns +0).
        r += 0.0;
    } else {
        // Truncation goes toward zero, so up to half a turn too much can remain for the two tests
        // below: 270 has zero whole turns and becomes -90 there. Both 180 and -180 are possible
        // results.
        const double turns = std::trunc(r / (2.0 * kPi));
        r -= turns * 2.0 * kPi;
    }
    double a = r * kDegreesPerRadian;
    if (a > 180.0)
        a -= 360.0;
    if (a < -180.0)
        a += 360.0;
    return a;
}

// Takes off or adds a single turn, so the input must lie within -360 to 720 to land in range. 360
// itself stays 360 and is not turned into 0.
double NormaliseAngle360(double angle)
{
    if (angle > 360.0)
        angle -= 360.0;
    if (angle < 0.0)
        angle += 360.0;
    return angle;
}

// Accepts -180 to 180 only. A valid result is never negative (-90 gives 270), so -1 can stand for
// a refused angle.
double NormaliseAngle360OrInvalid(double angle)
{
    if (angle > 180.0 || angle < -180.0)
        return -1.0;
    return angle < 0.0 ? angle + 360.0 : angle;
}

double ReciprocalCourse(double course)
{
    return NormaliseAngle360(course - 180.0);
}

double HeadingDifference(double a, double b)
{
    if (b > 180.0)
        b -= 360.0;
    if (b < -180.0)
        b += 360.0;
    // No matching fold is needed for an a below -180: with b already within half a turn and a at
    // least -360, the difference is at least -540, and the last correction brings it into range.
    // The result is positive when a lies clockwise of b: 10 against 350 gives 20.
    if (a > 180.0)
        a -= 360.0;
    double d = a - b;
    if (d > 180.0)
        d -= 360.0;
    if (d < -180.0)
        d += 360.0;
    return d;
}

// Folds the difference into -90 to 90, so opposite directions count as aligned: 170 gives 10. It
// mirrors about the right angle, so 100 gives 80 and not -80.
double FoldedAngleDifference(double a, double b)
{
    double d = NormaliseAngle180(a) - NormaliseAngle180(b);
    // The second pass is for differences below -270: -300 first becomes 120, and only the next
    // pass makes that 60.
    for (int i = 0; i < 2; ++i) {
        if (d > 90.0)
            d = 180.0 - d;
        if (d < -90.0)
            d = -180.0 - d;
    }
    return d;
}

double MetresPerDegreeLongitude(double latitude)
{
    // The length of the parallel at this latitude divided by 360, so a degree at 60 north or south
    // is half as long as at the equator.
    return 2.0 * kPi * kEarthRadius * std::cos(std::fabs(latitude) * kRadiansPerDegree) / 360.0;
}

double CentralAngle(const LonLatPosition* p1, const LonLatPosition* p2)
{
    const double phi1 = p1->latitude * kRadiansPerDegree, phi2 = p2->latitude * kRadiansPerDegree;
    const double lam1 = p1->longitude * kRadiansPerDegree, lam2 = p2->longitude * kRadiansPerDegree;
    double c = std::cos(phi1) * std::cos(phi2) * (std::cos(lam1) * std::cos(lam2) + std::sin(lam1) * std::sin(lam2)) +
               std::sin(phi1) * std::sin(phi2);
    // Rounding can carry the cosine just past 1 for very close points; that
    // must give a distance of 0, not "not a number".
    if (c > 1.0)
        c = 1.0;
    // The same guard at the other end, for points on opposite sides of the sphere.
    if (c < -1.0)
        c = -1.0;
    return std::acos(c);
}

double GreatCircleDistance(const LonLatPosition* p1, const LonLatPosition* p2)
{
    // The arc cosine is coarse near 1: a last-digit error in the cosine already yields about
    // 1.5e-8 radians, so equal points could show a small distance without this exit.
    if (std::fabs(p1->latitude - p2->latitude) < 1e-7 && std::fabs(p1->longitude - p2->longitude) < 1e-7)
        return 0.0;
    return kEarthRadius * CentralAngle(p1, p2);
}

// Returns radians from 0 to 2 pi. The terms form the bearing from the end point back to the start,
// turned by half a circle, so this is the course on arrival: from 0N 0E to 60N 90E it is 90
// degrees, while the departure course is 30. The flag has no effect.
double GreatCircleBetween(const LonLatPosition* from, const LonLatPosition* to, int /*flag*/)
{
    const double phi1 = from->latitude * kRadiansPerDegree, phi2 = to->latitude * kRadiansPerDegree;
    const double dl = (to->longitude - from->longitude) * kRadiansPerDegree;
    const double y = std::sin(dl) * std::cos(phi1);
    const double x = std::sin(phi1) * std::cos(phi2) - std::cos(dl) * std::sin(phi2) * std::cos(phi1);
    const double theta = (x == 0.0) ? kPi / 2.0 : std::atan2(y, x);
    return kPi - theta;
}

GreatCircleFrom::GreatCircleFrom(const LonLatPosition& reference)
{
    MoveTo(reference);
}

// The stored latitude terms do not depend on the reference and stay valid after a move. The
// longitude terms remember which reference longitude they were made for, so nothing has to be
// cleared here.
void GreatCircleFrom::MoveTo(const LonLatPosition& reference)
{
    m_reference = reference;
    const double phi = reference.latitude * kRadiansPerDegree;
    const double lambda = reference.longitude * kRadiansPerDegree;
    m_sinPhi = std::sin(phi);
    m_cosPhi = std::cos(phi);
    m_sinLambda = std::sin(lambda);
    m_cosLambda = std::cos(lambda);
}

double GreatCircleFrom::CourseTo(const LonLatPosition& to) const
{
    // As GreatCircleBetween, term by term.
    const double phi2 = to.latitude * kRadiansPerDegree;
    const double dl = (to.longitude - m_reference.longitude) * kRadiansPerDegree;
    const double y = std::sin(dl) * m_cosPhi;
    const double x = m_sinPhi * std::cos(phi2) - std::cos(dl) * std::sin(phi2) * m_cosPhi;
    const double theta = (x == 0.0) ? kPi / 2.0 : std::atan2(y, x);
    return kPi - theta;
}

double GreatCircleFrom::DistanceTo(const LonLatPosition& to) const
{
    // As GreatCircleDistance and CentralAngle, term by term.
    if (std::fabs(m_reference.latitude - to.latitude) < 1e-7 && std::fabs(m_reference.longitude - to.longitude) < 1e-7)
        return 0.0;
    const double phi2 = to.latitude * kRadiansPerDegree;
    const double lam2 = to.longitude * kRadiansPerDegree;
    double c = m_cosPhi * std::cos(phi2) * (m_cosLambda * std::cos(lam2) + m_sinLambda * std::sin(lam2)) +
               m_sinPhi * std::sin(phi2);
    if (c > 1.0)
        c = 1.0;
    if (c < -1.0)
        c = -1.0;
    return kEarthRadius * std::acos(c);
}

namespace {
// Slots must be a power of two for the mask to work. The bits are mixed first because round values
// such as 50.0 end in zero bits and would otherwise all share slot 0.
uint32_t SlotOf(double value, uint32_t slots)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9ull;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(bits ^ (bits >> 31)) & (slots - 1);
}
} // namespace

// Each slot holds one latitude and a colliding one replaces it, so the returned reference is good
// only until the next call. The method is const yet writes the cache: one object must not be used
// by two threads at once.
const GreatCircleFrom::LatitudeTerms& GreatCircleFrom::TermsOfLatitude(double latitude) const
{
    LatitudeTerms& t = m_latitudes[SlotOf(latitude, kTermSlots)];
    if (!t.used || t.latitude != latitude) {
        const double phi2 = latitude * kRadiansPerDegree;
        t = LatitudeTerms{latitude, std::sin(phi2), std::cos(phi2), true};
    }
    return t;
}

const GreatCircleFrom::LongitudeTerms& GreatCircleFrom::TermsOfLongitude(double longitude) const
{
    LongitudeTerms& t = m_longitudes[SlotOf(longitude, kTermSlots)];
    if (!t.used || t.longitude != longitude) {
        const double lam2 = longitude * kRadiansPerDegree;
        // Marked unused so that the next block must run. Otherwise a reference longitude of 0
        // would match the placeholder in dlFrom and leave the difference terms at zero.
        t = LongitudeTerms{longitude, 0.0, 0.0, std::sin(lam2), std::cos(lam2), 0.0, false};
    }
    // Also entered when only the reference longitude has changed; the sine and cosine of the
    // longitude itself are then kept.
    if (!t.used || t.dlFrom != m_reference.longitude) {
        const double dl = (longitude - m_reference.longitude) * kRadiansPerDegree;
        t.sinDl = std::sin(dl);
        t.cosDl = std::cos(dl);
        t.dlFrom = m_reference.longitude;
        t.used = true;
    }
    return t;
}

void GreatCircleFrom::CourseAndDistanceTo(const LonLatPosition& to, double& course, double& distance) const
{
    // As CourseTo and DistanceTo, term by term.
    const LatitudeTerms& phi2 = TermsOfLatitude(to.latitude);
    const LongitudeTerms& lam2 = TermsOfLongitude(to.longitude);
    const double y = lam2.sinDl * m_cosPhi;
    const double x = m_sinPhi * phi2.cosPhi - lam2.cosDl * phi2.sinPhi * m_cosPhi;
    const double theta = (x == 0.0) ? kPi / 2.0 : std::atan2(y, x);
    // Set before the close-point exit, so the caller gets a course even when the distance is 0.
    course = kPi - theta;
    if (std::fabs(m_reference.latitude - to.latitude) < 1e-7 &&
        std::fabs(m_reference.longitude - to.longitude) < 1e-7) {
        distance = 0.0;
        return;
    }
    double c =
        m_cosPhi * phi2.cosPhi * (m_cosLambda * lam2.cosLambda + m_sinLambda * lam2.sinLambda) + m_sinPhi * phi2.sinPhi;
    if (c > 1.0)
        c = 1.0;
    if (c < -1.0)
        c = -1.0;
    distance = kEarthRadius * std::acos(c);
}

double CourseBetween(const LonLatPosition* from, const LonLatPosition* to)
{
    return GreatCircleBetween(from, to, 1);
}

namespace {
bool IsOnTheGlobe(const LonLatPosition* start, double bearing)
{
    return !(start->latitude > 90.0 || start->latitude < -90.0 || start->longitude > 180.0 ||
             start->longitude < -180.0 || bearing < 0.0 || bearing > 360.0);
}

// A longitude in radians back within -pi .. pi after crossing the date line.
double WrappedLongitude(double lambda)
{
    // One turn is enough for DestinationPoint, whose arc tangent adds at most a quarter turn: 179
    // plus 3 gives 182, which becomes -178.
    if (lambda > kPi)
        return lambda - 2.0 * kPi;
    if (lambda < -kPi)
        return lambda + 2.0 * kPi;
    return lambda;
}
} // namespace

bool DestinationPoint(const LonLatPosition* start, double bearing, double distance, LonLatPosition* result)
{
    if (!IsOnTheGlobe(start, bearing))
        return false;
    // Metres to nautical miles to the angle travelled at the centre of the sphere.
    const double delta = distance * kNauticalMilesPerMetre * kRadiansPerNauticalMile;
    const double theta = bearing * kRadiansPerDegree;
    const double phi1 = start->latitude * kRadiansPerDegree;
    const double lam1 = start->longitude * kRadiansPerDegree;
    const double phi2 =
        std::asin(std::sin(phi1) * std::cos(delta) + std::cos(theta) * std::sin(delta) * std::cos(phi1));
    const double num = std::cos(phi1) * std::sin(delta) * std::sin(theta);
    const double den = std::cos(delta) - std::sin(phi1) * std::sin(phi2);
    // The denominator equals cos(phi1) * cos(phi2) * cos(longitude change), so it vanishes at a
    // pole, where longitude has no meaning. The result is left untouched on every refusal.
    if (den == 0.0)
        return false;
    result->longitude = WrappedLongitude(lam1 + std::atan(num / den)) * kDegreesPerRadian;
    result->latitude = phi2 * kDegreesPerRadian;
    return true;
}

// Holds a constant heading (a rhumb line) instead of following a great circle.
bool DestinationAlongHeading(const LonLatPosition* start, double heading, double distance, LonLatPosition* result)
{
    if (!IsOnTheGlobe(start, heading))
        return false;
    const double delta = distance * kNauticalMilesPerMetre * kRadiansPerNauticalMile;
    const double theta = heading * kRadiansPerDegree;
    const double phi1 = start->latitude * kRadiansPerDegree;
    const double dphi = delta * std::cos(theta);
    const double phi2 = phi1 + dphi;
    // A path reaching or passing a pole is refused, since the Mercator latitude grows without
    // limit there.
    if (std::fabs(phi2) >= 0.5 * kPi)
        return false;
    // Along a rhumb line the longitude runs with the Mercator latitude.
    const double dpsi = std::log(std::tan(0.25 * kPi + 0.5 * phi2) / std::tan(0.25 * kPi + 0.5 * phi1));
    // On an east or west heading both differences vanish and the quotient would be 0/0, so the
    // cosine of the latitude is used. At 60N heading 90, one degree of arc then moves the
    // longitude by two degrees.
    const double q = std::fabs(dpsi) > 1e-12 ? dphi / dpsi : std::cos(phi1);
    result->longitude =
        WrappedLongitude(start->longitude * kRadiansPerDegree + delta * std::sin(theta) / q) * kDegreesPerRadian;
    result->latitude = phi2 * kDegreesPerRadian;
    return true;
}

void AbeamPoint(AbeamRecord* r)
{
    // Stays in place on every early return. Callers should test the latitude, as -99 is a possible
    // longitude but no possible latitude.
    r->abeam.longitude = -99.0;
    r->abeam.latitude = -99.0;
    const double c1 = GreatCircleBetween(&r->legStart, &r->legEnd, 1);
    const double c2 = GreatCircleBetween(&r->legStart, &r->point, 1);
    const double d = GreatCircleDistance(&r->legStart, &r->point);
    double delta = std::fabs(c1 - c2);
    // Courses of 350 and 10 degrees differ by 340, which folds to 20.
    if (delta > kPi)
        delta = 2.0 * kPi - delta;
    if (delta > 89.0 * kRadiansPerDegree)
        return;
    LonLatPosition cand;
    // The distance to the point times the cosine of the angle between the courses is its
    // projection onto the leg.
    if (!DestinationPoint(&r->legStart, c1 * kDegreesPerRadian, d * std::cos(delta), &cand))
        return;
    const double latLo = std::fmin(r->legStart.latitude, r->legEnd.latitude);
    const double latHi = std::fmax(r->legStart.latitude, r->legEnd.latitude);
    const double lonLo = std::fmin(r->legStart.longitude, r->legEnd.longitude);
    const double lonHi = std::fmax(r->legStart.longitude, r->legEnd.longitude);
    if (!(cand.latitude > latLo && cand.latitude < latHi && cand.longitude > lonLo && cand.longitude < lonHi))
        return;
    r->abeam.longitude = cand.longitude;
    r->abeam.latitude = cand.latitude;
}

// True when the course from A to B lies within the tolerance, in degrees, of a right angle to the
// given course on either side. For a course of 350 the two sides are 80 and -100. The comparison
// is strict, so a tolerance of 0 never matches.
bool IsAbeam(const AbeamTestRecord* r)
{
    const double c = NormaliseAngle180(GreatCircleBetween(&r->positionA, &r->positionB, 1) * kDegreesPerRadian);
    const double p = NormaliseAngle180(r->course + 90.0);
    const double q = NormaliseAngle180(p + 180.0);
    return ShortAngle(c, p) < r->tolerance || ShortAngle(c, q) < r->tolerance;
}

// Solves a flat triangle over the baseline A to B, with alpha and beta as its angles at A and B.
// With a baseline course of 90 and courses 45 and 315, alpha is 45 and beta is -45 - 270 = -315,
// whose sine and tangent equal those of 45.
bool InterceptPoint(InterceptRecord* r)
{
    const double a = NormaliseAngle180(r->courseFromA);
    const double b = NormaliseAngle180(r->courseFromB);
    const double c = GreatCircleBetween(&r->positionA, &r->positionB, 1);
    const double alpha = c - a * kRadiansPerDegree;
    double rr = c - kPi;
    if (rr < 0.0)
        rr += 2.0 * kPi;
    const double beta = b * kRadiansPerDegree - rr;
    if (beta > 90.0 * kRadiansPerDegree)
        return false;
    const double d = GreatCircleDistance(&r->positionA, &r->positionB);
    const double tb = SafeTan(beta);
    if (tb == 0.0)
        return false;
    const double ta = SafeTan(alpha);
    const double k = ta / tb;
    // Equal and opposite tangents mean parallel courses, which never cross.
    if (k == -1.0)
        return false;
    // The baseline is h/ta + h/tb, solved for the height h. With both angles 45 and d = 100, h is
    // 50 and each side about 70.7.
    const double h = ta * d / (1.0 + k);
    const double dA = h / std::sin(alpha);
    const double dB = h / std::sin(beta);
    LonLatPosition p1, p2;
    // Uses the course as given, not the folded one, so it must be within 0 to 360 or the call
    // fails.
    const bool ok = DestinationPoint(&r->positionA, r->courseFromA, dA, &p1);
    DestinationPoint(&r->positionB, r->courseFromB, dB, &p2);
    r->intercept = p1;
    // The gap between the points reached from A and from B shows how far the flat triangle departs
    // from the sphere.
    r->mismatch = GreatCircleDistance(&p1, &p2);
    return ok;
}

// Yields vector A minus vector B: A = 3 toward 0 and B = 4 toward 90 give magnitude 5 and
// direction about -53.
bool PolarVectorSum(PolarVectorRecord* r)
{
    const double d =
        NormaliseAngle180(NormaliseAngle180(r->directionB) - NormaliseAngle180(r->directionA)) * kRadiansPerDegree;
    // The half-angle form of the cosine rule adds two terms that cannot be negative for
    // non-negative magnitudes, so rounding cannot make the root fail.
    const double s = std::sin(d / 2.0);
    r->resultMagnitude = std::sqrt((r->magnitudeB - r->magnitudeA) * (r->magnitudeB - r->magnitudeA) +
                                   4.0 * r->magnitudeA * r->magnitudeB * s * s);
    const double phi = std::atan2(r->magnitudeB * std::sin(d), r->magnitudeB * std::cos(d) - r->magnitudeA);
    const double dir = NormaliseAngle180(r->directionA) * kRadiansPerDegree + phi;
    double result;
    // So far dir points along B minus A; the half turn in each branch reverses it and keeps the
    // result within -180 to 180.
    if (dir > kPi)
        result = (dir - kPi) * kDegreesPerRadian;
    else if (dir < -kPi)
        result = (dir + kPi) * kDegreesPerRadian;
    else {
        result = dir * kDegreesPerRadian;
        result = result < 0.0 ? result + 180.0 : result - 180.0;
    }
    r->resultDirection = result;
    return true;
}

// The across part is positive when the vector points clockwise of the reference: 20 toward 30
// against a reference of 0 gives 17.3 along and 10 across.
void VectorComponents(VectorComponentsRecord* r)
{
    const double d = NormaliseAngle180(NormaliseAngle180(r->direction) - NormaliseAngle180(r->referenceDirection)) *
                     kRadiansPerDegree;
    r->along = r->magnitude * std::cos(d);
    r->across = r->magnitude * std::sin(d);
}

void ReportNavFcnsVersion()
{
    static bool registered = false;
    RegisterVersionIdents(registered, nullptr, {"%Z% NavFcns Zelk0300:01 NavGeogFcns $Revision: 1.21 $"});
}
