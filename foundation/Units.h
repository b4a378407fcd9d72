// Unit conversion factors: the one place the models take them from.
#pragma once

#include <numbers>

// Each factor is written as the code has always used it, so results stay
// bit for bit. Where a pair is not exact (a factor and its reciprocal as
// first written, not the defined value), the comment says so: changing one
// would move displayed values and saved plans by a last digit. Where a place
// has always used the same factor to fewer digits, that value has its own
// name here (...To7Places: written to seven decimal places), for the same
// reason. tools/check_units.py refuses these factors anywhere else.

// Length.
inline constexpr double kFeetPerMetre = 3.280839895;
inline constexpr double kFeetPerMetreTo7Places = 3.2808399;
inline constexpr double kMetresPerFoot = 0.3048; // the defined foot
// 1 / kFeetPerMetre rather than the defined 0.3048: the navigation database
// and the flight plan turn feet into metres with it, so that feet read from
// a file come back as the same feet.
inline constexpr double kMetresPerFootReciprocal = 0.3048000000012192;
// 1 / kMetresPerFoot: the cruise predictions' feet per metre.
inline constexpr double kFeetPerMetreReciprocal = 1.0 / kMetresPerFoot;
inline constexpr double kMetresPerNauticalMile = 1852.0; // the defined nautical mile
// Nautical miles per metre of the navigation functions (1 / 1851.604..., not
// 1 / 1852): distances on the sphere and the flight plan's leg lengths.
inline constexpr double kNauticalMilesPerMetre = 0.0005400722438832728;
// 1 / kNauticalMilesPerMetre: the navigation functions' mile in metres, for
// ranges and distances given in miles; and the same to one decimal place.
inline constexpr double kMetresPerNauticalMileReciprocal = 1851.60413505;
inline constexpr double kMetresPerNauticalMileTo1Place = 1851.6;
// One nautical mile as an arc of the earth: one minute of arc, in radians.
inline constexpr double kRadiansPerNauticalMile = 0.0002908882086657216;

// Speed.
inline constexpr double kKnotsPerMetrePerSecond = 1.94384;
// 1 / kKnotsPerMetrePerSecond (not 1852 / 3600), so knots turned into m/s
// and back stay the same knots.
inline constexpr double kMetresPerSecondPerKnot = 0.5144456333854638;
inline constexpr double kMetresPerSecondPerKnotTo7Places = 0.5144456;
inline constexpr double kMetresPerSecondPerKnotTo8Places = 0.51444566;
inline constexpr double kMetresPerSecondPerKnotTo10Places = 0.5144456334;
inline constexpr double kMetresPerSecondPerKnotDefined = kMetresPerNauticalMile / 3600.0; // 1852 m an hour
// Vertical speed: 60 x 3.2808, not 60 x kFeetPerMetre.
inline constexpr double kFeetPerMinutePerMetrePerSecond = 196.848;
inline constexpr double kMetresPerSecondPerFootPerMinute = 0.00508; // 0.3048 / 60

// Angle.
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

// Degrees to radians and back as angle * pi / 180 and angle * 180 / pi,
// multiplying before dividing, where the drawing and a few models have
// always done so: the result can differ from angle * kRadiansPerDegree in
// the last bit, and a point drawn on a whole pixel moves with it.
inline constexpr double TimesPiOver180(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}
inline constexpr double Times180OverPi(double radians)
{
    return radians * 180.0 / std::numbers::pi;
}

// Mass.
inline constexpr double kPoundsPerKilogram = 2.204622622;

// Pressure.
inline constexpr double kPascalsPerInchOfMercury = 3386.535810922933;
inline constexpr double kHectopascalsPerInchOfMercury = kPascalsPerInchOfMercury / 100.0;
inline constexpr double kInchesOfMercuryPerHectopascal = 0.000295287 * 100.0;
inline constexpr double kPsiPerPascal = 0.0001450399562340815; // as the ECAM pages show psi
inline constexpr double kPsiPerPascalTo14Places = 0.00014503996;
inline constexpr double kPascalsPerPsi = 6894.757;
inline constexpr double kPascalsPerPsiReciprocal = 1.0 / kPsiPerPascal;

// Acceleration: the gravity the models fly with, 9.8065 rather than the
// standard 9.80665, because the atmosphere tables were built with it; the
// standard gravity of the descent predictions.
inline constexpr double kGravity = 9.8065;
inline constexpr double kStandardGravity = 9.80665;
