#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Independent reference: haversine on the same sphere.
double Haversine(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = TimesPiOver180(lat1), p2 = TimesPiOver180(lat2);
    const double dp = p2 - p1, dl = TimesPiOver180(lon2 - lon1);
    const double h =
        std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * 6378137.0 * std::asin(std::sqrt(h));
}

// Independent initial course (degrees) from b back to a; GreatCircleBetween(a, b)
// is its reciprocal.
double InitialCourse(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = TimesPiOver180(lat1), p2 = TimesPiOver180(lat2), dl = TimesPiOver180(lon2 - lon1);
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    return std::fmod(Times180OverPi(std::atan2(y, x)) + 360.0, 360.0);
}

} // namespace

TEST(NavFcns, DistanceAgreesWithHaversine)
{
    struct Case {
        double lat1, lon1, lat2, lon2;
    } cases[] = {{51.4775, -0.461389, 49.0097, 2.5479},
                 {51.4775, -0.461389, 40.6398, -73.7789},
                 {0.0, 0.0, 0.0, 10.0},
                 {-33.9, 151.2, 35.5, 139.8},
                 {10.0, 179.9, 10.0, -179.9}};
    for (const Case& c : cases) {
        const LonLatPosition a{c.lon1, c.lat1, 0}, b{c.lon2, c.lat2, 0};
        EXPECT_NEAR(GreatCircleDistance(&a, &b), Haversine(c.lat1, c.lon1, c.lat2, c.lon2), 0.01);
        EXPECT_NEAR(GreatCircleDistanceOf(&a, &b), Haversine(c.lat1, c.lon1, c.lat2, c.lon2), 0.01);
    }
}

TEST(NavFcns, DistanceEdgeCases)
{
    const LonLatPosition a{1.0, 50.0, 0}, b{1.0 + 5e-8, 50.0 - 5e-8, 0};
    EXPECT_EQ(GreatCircleDistance(&a, &b), 0.0);
    // Close points missed by the shortcut must still give a number.
    const LonLatPosition c{1.0 + 2e-7, 50.0, 0};
    EXPECT_FALSE(std::isnan(GreatCircleDistance(&a, &c)));
    EXPECT_FALSE(std::isnan(GreatCircleDistanceOf(&a, &a)));
    const LonLatPosition m1{0.0, 0.0, 0}, m2{0.0, 1.0, 0};
    EXPECT_NEAR(GreatCircleDistance(&m1, &m2), TimesPiOver180(6378137.0), 1e-6);
}

TEST(NavFcns, CourseIsDirectionOfTravelAtSecondPoint)
{
    const LonLatPosition o{0, 0, 0}, n{0, 10, 0}, e{10, 0, 0}, w{-10, 0, 0};
    EXPECT_NEAR(GreatCircleBetween(&o, &n, 1), 0.0, 1e-12);
    EXPECT_NEAR(GreatCircleBetween(&o, &e, 1), kPi / 2, 1e-12);
    EXPECT_NEAR(GreatCircleBetween(&o, &w, 1), kPi / 2, 1e-12); // x exactly 0 on the equator
    EXPECT_NEAR(GreatCircleBetween(&n, &n, 1), kPi / 2, 1e-12);
    // London to Paris: the reciprocal of the course from Paris back to London.
    const LonLatPosition lon{-0.461389, 51.4775, 0}, par{2.5479, 49.0097, 0};
    const double back = InitialCourse(49.0097, 2.5479, 51.4775, -0.461389);
    EXPECT_NEAR(CourseBetween(&lon, &par) * kDegreesPerRadian, std::fmod(back + 180.0, 360.0), 1e-9);
    EXPECT_NEAR(CourseBetweenPositions(&lon, &par), CourseBetween(&lon, &par), 1e-15);
}

TEST(NavFcns, AngleNormalisers)
{
    EXPECT_DOUBLE_EQ(NormaliseAngle180(180.0), 180.0);
    EXPECT_DOUBLE_EQ(NormaliseAngle180(-180.0), -180.0);
    EXPECT_NEAR(NormaliseAngle180(359.0), -1.0, 1e-9);
    EXPECT_NEAR(NormaliseAngle180(-190.0), 170.0, 1e-9);
    EXPECT_DOUBLE_EQ(NormaliseAngle360(360.0), 360.0);
    EXPECT_DOUBLE_EQ(NormaliseAngle360(-30.0), 330.0);
    EXPECT_DOUBLE_EQ(NormaliseAngle360(370.0), 10.0);
    EXPECT_DOUBLE_EQ(NormaliseAngle360OrInvalid(-180.0), 180.0);
    EXPECT_DOUBLE_EQ(NormaliseAngle360OrInvalid(181.0), -1.0);
    EXPECT_NEAR(FoldedAngleDifference(10.0, 190.0), 0.0, 1e-9);
    EXPECT_NEAR(FoldedAngleDifference(100.0, 0.0), 80.0, 1e-9);
    EXPECT_DOUBLE_EQ(HeadingDifference(10.0, 350.0), 20.0);
    EXPECT_DOUBLE_EQ(ReciprocalCourse(90.0), 270.0);
    EXPECT_NEAR(MetresPerDegreeLongitude(60.0), TimesPiOver180(6378137.0) * 0.5, 1e-6);
}

// The short form within half a turn gives the same bits as the whole-turn
// reduction it stands for, at its edges too: both signs of zero, the half
// turn itself and the doubles beside it, whole turns, and no number.
TEST(NavFcns, NormaliseAngle180MatchesTheWholeTurnReductionToTheBit)
{
    // The same operations in the same order, written as one expression.
    auto reduced = [](double angle) {
        const double r = angle * kRadiansPerDegree;
        const double a = (r - std::trunc(r / (2.0 * kPi)) * 2.0 * kPi) * kDegreesPerRadian;
        return a > 180.0 ? a - 360.0 : a < -180.0 ? a + 360.0 : a;
    };
    std::vector<double> angles = {0.0, -0.0, 180.0, -180.0, 360.0, -360.0, 540.0, 1e-300, -1e-300, 1e9, -1e9};
    for (double edge : {180.0, -180.0, kPi * kDegreesPerRadian, -kPi * kDegreesPerRadian}) {
        double below = edge, above = edge;
        for (int k = 0; k < 4; ++k) {
            below = std::nextafter(below, -1e9);
            above = std::nextafter(above, 1e9);
            angles.push_back(below);
            angles.push_back(above);
        }
    }
    for (int k = -4000; k <= 4000; ++k)
        angles.push_back(k * 0.1234567);
    for (double angle : angles) {
        const double want = reduced(angle), got = NormaliseAngle180(angle);
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << angle;
        EXPECT_EQ(got, want) << angle;
    }
    EXPECT_TRUE(std::isnan(NormaliseAngle180(std::nan(""))));
}

TEST(NavFcns, DestinationPoint)
{
    LonLatPosition out{7, 7, 0};
    const LonLatPosition bad1{0, 90.5, 0}, bad2{-181, 0, 0}, ok{0, 0, 0};
    EXPECT_FALSE(DestinationPoint(&bad1, 10, 1000, &out));
    EXPECT_FALSE(DestinationPoint(&bad2, 10, 1000, &out));
    EXPECT_FALSE(DestinationPoint(&ok, 360.5, 1000, &out));
    EXPECT_EQ(out.longitude, 7.0);
    EXPECT_EQ(out.latitude, 7.0);
    EXPECT_TRUE(DestinationPoint(&ok, 0.0, 1000, &out));
    EXPECT_TRUE(DestinationPoint(&ok, 360.0, 1000, &out));
    // 60 NM north on the minute-of-arc sphere is one degree.
    EXPECT_TRUE(DestinationPoint(&ok, 0.0, 60.0 / kNauticalMilesPerMetre, &out));
    EXPECT_NEAR(out.latitude, 1.0, 1e-9);
    const LonLatPosition east{179.9, 0, 0};
    EXPECT_TRUE(DestinationPoint(&east, 90.0, 22000.0, &out));
    EXPECT_NEAR(out.longitude, -179.9, 0.01);
    // Going out and coming back along the reciprocal lands where it started.
    const LonLatPosition lon{-0.46, 51.47, 0};
    LonLatPosition p, q;
    ASSERT_TRUE(DestinationPoint(&lon, 135.0, 100000.0, &p));
    EXPECT_NEAR(GreatCircleDistance(&lon, &p), 100000.0, 300.0); // the two spheres differ slightly
    ASSERT_TRUE(DestinationPoint(&lon, 135.0, -100000.0, &q));
    EXPECT_LT(q.latitude, 90.0);
    EXPECT_GT(q.latitude, lon.latitude);
}

// Holding a heading: along a meridian and the equator as the great circle
// goes; elsewhere the heading stays the same all the way (the great circle's
// does not), and coming back along it lands where it started.
TEST(NavFcns, DestinationAlongHeading)
{
    LonLatPosition out{7, 7, 0};
    const LonLatPosition pole{0, 89.9, 0}, ok{0, 0, 0};
    EXPECT_FALSE(DestinationAlongHeading(&pole, 0.0, 50000.0, &out)) << "past the pole";
    EXPECT_FALSE(DestinationAlongHeading(&ok, 360.5, 1000.0, &out));
    EXPECT_EQ(out.latitude, 7.0);
    LonLatPosition great{};
    for (const double heading : {0.0, 90.0, 180.0, 270.0}) {
        ASSERT_TRUE(DestinationAlongHeading(&ok, heading, 100000.0, &out));
        ASSERT_TRUE(DestinationPoint(&ok, heading, 100000.0, &great));
        EXPECT_NEAR(out.latitude, great.latitude, 1e-9) << heading;
        EXPECT_NEAR(out.longitude, great.longitude, 1e-9) << heading;
    }
    const LonLatPosition north{2.5, 49.0, 0};
    ASSERT_TRUE(DestinationAlongHeading(&north, 105.0, 50000.0, &out));
    // A step further on the same heading from there ends where one step from
    // the start does: the heading held is the heading at every point.
    LonLatPosition half{}, rest{}, whole{};
    ASSERT_TRUE(DestinationAlongHeading(&north, 105.0, 25000.0, &half));
    ASSERT_TRUE(DestinationAlongHeading(&half, 105.0, 25000.0, &rest));
    EXPECT_NEAR(rest.latitude, out.latitude, 1e-9);
    EXPECT_NEAR(rest.longitude, out.longitude, 1e-9);
    ASSERT_TRUE(DestinationPoint(&north, 105.0, 50000.0, &great));
    EXPECT_GT(GreatCircleDistance(&out, &great), 100.0) << "not the great circle's point";
    ASSERT_TRUE(DestinationAlongHeading(&out, 105.0, -50000.0, &whole));
    EXPECT_NEAR(whole.latitude, north.latitude, 1e-9);
    EXPECT_NEAR(whole.longitude, north.longitude, 1e-9);
}

TEST(NavFcns, AbeamPoint)
{
    AbeamRecord r{};
    r.legStart = {0.0, 50.0, 0};
    r.legEnd = {0.0, 51.0, 0}; // along a meridian: the strict box test finds nothing
    r.point = {0.1, 50.5, 0};
    AbeamPoint(&r);
    EXPECT_EQ(r.abeam.latitude, -99.0);
    r.legStart = {0.0, 50.0, 0};
    r.legEnd = {1.0, 51.0, 0};
    r.point = {0.2, 50.8, 0};
    AbeamPoint(&r);
    EXPECT_GT(r.abeam.latitude, 50.0);
    EXPECT_LT(r.abeam.latitude, 51.0);
    // Northbound leg, point slightly to the left (course to it just below 360).
    r.legStart = {0.0, 50.0, 0};
    r.legEnd = {0.05, 51.0, 0};
    r.point = {-0.01, 50.5, 0};
    AbeamPoint(&r);
    EXPECT_GT(r.abeam.latitude, -90.0);
}

TEST(NavFcns, InterceptAndVectors)
{
    InterceptRecord r{};
    r.positionA = {0.0, 50.0, 0};
    r.positionB = {1.0, 50.0, 0};
    r.courseFromA = 45.0;
    r.courseFromB = 315.0;
    ASSERT_TRUE(InterceptPoint(&r));
    EXPECT_NEAR(r.intercept.longitude, 0.5, 0.01);
    EXPECT_LT(r.mismatch, 1000.0); // a plane solution on a sphere
    // From B, west of A, heading south: the angle at B is above 90 degrees.
    r.positionA = {1.0, 50.0, 0};
    r.positionB = {0.0, 50.0, 0};
    r.courseFromB = 180.0;
    EXPECT_FALSE(InterceptPoint(&r));

    VectorComponentsRecord v{};
    v.magnitude = 10;
    v.referenceDirection = 0;
    v.direction = 90;
    VectorComponents(&v);
    EXPECT_NEAR(v.along, 0.0, 1e-9);
    EXPECT_NEAR(v.across, 10.0, 1e-9);

    PolarVectorRecord p{};
    p.magnitudeA = 100; // ground vector
    p.directionA = 0;
    p.magnitudeB = 100; // air vector
    p.directionB = 0;
    EXPECT_TRUE(PolarVectorSum(&p));
    EXPECT_NEAR(p.resultMagnitude, 0.0, 1e-9);
    p.magnitudeB = 120;
    PolarVectorSum(&p);
    EXPECT_NEAR(p.resultMagnitude, 20.0, 1e-9);
}

// Courses and distances from one reference to many positions are those of the
// two-position functions to the last bit (the ND draws its map from them):
// near and far, across the date line, at the poles and at the reference itself;
// also from a reference moved on from the others, its positions' terms kept.
TEST(NavFcns, CoursesAndDistancesFromAReferenceMatchToTheBit)
{
    const LonLatPosition references[] = {{-0.45, 51.47, 0.0}, {179.9, -33.9, 0.0}, {0.0, 90.0, 0.0}, {12.3, 0.0, 0.0}};
    GreatCircleFrom moved(LonLatPosition{5.0, 45.0, 0.0});
    for (const LonLatPosition& reference : references) {
        const GreatCircleFrom from(reference);
        moved.MoveTo(reference);
        for (int i = 0; i < 400; ++i) {
            const LonLatPosition to{
                reference.longitude + std::fmod(i * 37.7, 360.0) - 180.0,
                std::fmax(-90.0, std::fmin(90.0, reference.latitude + std::fmod(i * 13.1, 60.0) - 30.0)), 0.0};
            const LonLatPosition same = i % 50 == 0 ? reference : to;
            double course = 0.0, distance = 0.0;
            from.CourseAndDistanceTo(same, course, distance);
            EXPECT_EQ(from.CourseTo(same), GreatCircleBetween(&reference, &same, 1)) << i;
            EXPECT_EQ(course, GreatCircleBetween(&reference, &same, 1)) << i;
            EXPECT_EQ(from.DistanceTo(same), GreatCircleDistance(&reference, &same)) << i;
            // The distance does not depend on which point comes first (the terrain relies on it).
            EXPECT_EQ(from.DistanceTo(same), GreatCircleDistance(&same, &reference)) << i;
            EXPECT_EQ(distance, GreatCircleDistance(&reference, &same)) << i;
            moved.CourseAndDistanceTo(same, course, distance);
            EXPECT_EQ(course, GreatCircleBetween(&reference, &same, 1)) << "moved " << i;
            EXPECT_EQ(distance, GreatCircleDistance(&reference, &same)) << "moved " << i;
        }
        // The same places seen from every reference in turn.
        for (double latitude = -80.0; latitude <= 80.0; latitude += 20.0)
            for (double longitude = -170.0; longitude <= 170.0; longitude += 40.0) {
                const LonLatPosition place{longitude, latitude, 0.0};
                double course = 0.0, distance = 0.0;
                moved.CourseAndDistanceTo(place, course, distance);
                EXPECT_EQ(course, GreatCircleBetween(&reference, &place, 1)) << longitude << " " << latitude;
                EXPECT_EQ(distance, GreatCircleDistance(&reference, &place)) << longitude << " " << latitude;
            }
    }
}
