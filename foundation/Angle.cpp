/*
 * Keeps an angle in radians together with its degrees, sine, cosine and tangent. Setters and
 * arithmetic go through SetRadians, whose Recompute refreshes the derived values at once, while
 * Assign copies them ready-made. Of the methods here, Normalise alone sets the turn count.
 */
#include "foundation/Angle.h"

#include <cmath>

#include "foundation/Units.h"
#include "foundation/VersionIdent.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

void RegisterIdents()
{
    static bool registered = false;
    RegisterVersionIdents(registered, "Angle Class ", {"%Z% Angle Zelk0127:01 Angle $Revision: 1.2 $"});
}

// Rounding can carry a cosine or sine a hair outside -1..1; the arc
// functions would then give NaN.
double ClampUnit(double v)
{
    if (v > 1.0)
        return 1.0;
    if (v < -1.0)
        return -1.0;
    return v;
}

double WholeTurnsTowardZero(double radians)
{
    return std::trunc(radians / kTwoPi);
}

// Wrap of degrees into [-180, 180], keeping +-180 as they are.
double Wrap180(double degrees)
{
    const double radians = degrees / kDegreesPerRadian;
    // Taking out whole turns leaves less than one turn either way, so one correction is enough:
    // 630 leaves 270, then -90.
    double a = (radians - WholeTurnsTowardZero(radians) * kTwoPi) * kDegreesPerRadian;
    if (a > 180.0)
        a -= 360.0;
    if (a < -180.0)
        a += 360.0;
    return a;
}

} // namespace

Angle::Angle()
{
    RegisterIdents();
    Recompute();
}

void Angle::Recompute()
{
    m_degrees = m_radians * kDegreesPerRadian;
    m_sine = std::sin(m_radians);
    m_cosine = std::cos(m_radians);
    // The small term keeps the divisor off zero at 90 degrees, where the result is then about
    // 1e10.
    m_tangent = m_sine / (m_cosine + 1e-10);
}

double Angle::SetRadians(double radians)
{
    m_radians = radians;
    Recompute();
    return m_radians;
}

void Angle::AddRadians(double radians)
{
    SetRadians(m_radians + radians);
}

void Angle::SubtractRadians(double radians)
{
    SetRadians(m_radians - radians);
}

void Angle::AddAngle(const Angle& other)
{
    SetRadians(m_radians + other.m_radians);
}

void Angle::SubtractAngle(const Angle& other)
{
    SetRadians(m_radians - other.m_radians);
}

void Angle::Scale(double factor)
{
    SetRadians(m_radians * factor);
}

double Angle::StepUp()
{
    return SetRadians(m_radians + kRadiansPerDegree);
}

double Angle::StepDown()
{
    return SetRadians(m_radians - kRadiansPerDegree);
}

double Angle::StepUpPostfix()
{
    const double old = m_radians;
    StepUp();
    return old;
}

double Angle::StepDownPostfix()
{
    const double old = m_radians;
    StepDown();
    return old;
}

double Angle::Assign(const Angle& other)
{
    m_radians = other.m_radians;
    m_degrees = other.m_degrees;
    m_sine = other.m_sine;
    m_cosine = other.m_cosine;
    m_tangent = other.m_tangent;
    return m_radians;
}

void Angle::Normalise()
{
    const double n = WholeTurnsTowardZero(m_radians);
    // Casting NaN or a value beyond int's range is undefined, so such counts become 0.
    m_turns = std::isfinite(n) && std::fabs(n) < 2.0e9 ? static_cast<int>(n) : 0;
    // For -7 rad n is -1: removing it leaves about -0.717, and the added turn gives about 5.566.
    if (m_radians > 0.0)
        m_radians = m_radians - n * kTwoPi;
    else
        m_radians = m_radians - n * kTwoPi + kTwoPi;
    Recompute();
}

void Angle::SetFromCosine()
{
    SetFromCosine(m_cosine);
}

void Angle::SetFromCosine(double cosine)
{
    double r = std::acos(ClampUnit(cosine));
    // Read the old sine before SetRadians replaces it: cosine 0.5 with a negative sine gives -60
    // degrees.
    if (m_sine < 0.0)
        r = -r;
    SetRadians(r);
}

void Angle::SetFromSine()
{
    // The arc sine spans only -90 to 90 degrees, so 150 degrees comes back as 30.
    SetRadians(std::asin(ClampUnit(m_sine)));
}

void Angle::SetFromDegrees180()
{
    SetRadians(Wrap180(m_degrees) / kDegreesPerRadian);
}
