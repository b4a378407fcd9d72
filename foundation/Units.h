// Unit conversion factors: the one place the models take them from.
#pragma once

// Each factor is written as the code has always used it, so results stay
// bit for bit. Where a pair is not exact (a factor and its reciprocal as
// first written, not the defined value), the comment says so: changing one
// would move displayed values and saved plans by a last digit.

// Length.
inline constexpr double kFeetPerMetre = 3.280839895;
inline constexpr double kMetresPerFoot = 0.3048; // the defined foot
// 1 / kFeetPerMetre rather than the defined 0.3048: the navigation database
// and the flight plan turn feet into metres with it, so that feet read from
// a file come back as the same feet.
inline constexpr double kMetresPerFootReciprocal = 0.3048000000012192;
// Nautical miles per metre of the navigation functions (1 / 1851.604..., not
// 1 / 1852): distances on the sphere and the flight plan's leg lengths.
inline constexpr double kNauticalMilesPerMetre = 0.0005400722438832728;
// One nautical mile as an arc of the earth: one minute of arc, in radians.
inline constexpr double kRadiansPerNauticalMile = 0.0002908882086657216;

// Speed.
inline constexpr double kKnotsPerMetrePerSecond = 1.94384;
// 1 / kKnotsPerMetrePerSecond (not 1852 / 3600), so knots turned into m/s
// and back stay the same knots.
inline constexpr double kMetresPerSecondPerKnot = 0.5144456333854638;

// Angle.
inline constexpr double kRadiansPerDegree = 0.017453292519943295;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

// Mass.
inline constexpr double kPoundsPerKilogram = 2.204622622;

// Pressure.
inline constexpr double kPascalsPerInchOfMercury = 3386.535810922933;
inline constexpr double kInchesOfMercuryPerHectopascal = 0.000295287 * 100.0;
