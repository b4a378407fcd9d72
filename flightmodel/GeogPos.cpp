/*
 * Carries a geographic position over an ellipsoid from north and east speeds. UpdatePosition takes
 * the radii at the present latitude, advances longitude and latitude in degrees, brings them back
 * into range at the date line and the poles, and fills m_record. The hemisphere flags and
 * m_direction persist between updates and decide which edge is tested and which way north counts;
 * SetPosition and SelectEllipsoid reset them.
 */
#include "flightmodel/GeogPos.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
constexpr double kTwoPi = 6.283185307179586;
} // namespace

void CGeogPos::RegisterVersions()
{
    RegisterVersionIdents(s_registered, "Geog Class ",
                          {"%Z% CGeogPos Zelk_P_0001_03 GeogPos.cpp $Revision: 1.4 $",
                           "%Z% CGeogPos Zelk_P_0001_03 GeogPos.h $Revision: 1.2 $"});
}

CGeogPos::CGeogPos(int ellipsoidType)
{
    RegisterVersions();
    SelectEllipsoid(ellipsoidType);
}

CGeogPos::CGeogPos(double a, double b)
{
    RegisterVersions();
    SetAxes(a, b);
}

CGeogPos::~CGeogPos() = default;

void CGeogPos::SelectEllipsoid(int type)
{
    // Type 0 derives the minor axis from the flattening, about 6356752.3 m. The other types are
    // spheres, for which m_f and m_e2 become 0.
    if (type == 0) {
        m_a = 6378137.0;
        m_f = 0.0033528106647474805;
        m_b = (1.0 - m_f) * m_a;
        m_e2 = 1.0 - (m_b / m_a) * (m_b / m_a);
    } else if (type == 3) {
        SetAxes(1000000.0, 1000000.0);
    } else {
        SetAxes(1000.0, 1000.0);
    }
    m_longitude = 0.0;
    m_latitude = 0.0;
    m_longitudeFlag = kEast;
    m_latitudeFlag = kNorth;
    m_direction = 1.0;
}

bool CGeogPos::SetAxes(double a, double b)
{
    // A zero axis is refused because of the divisions below; the previous axes then stay in force.
    if (a * b <= 0.0)
        return false;
    m_a = a;
    m_b = b;
    m_f = 1.0 - b / a;
    m_e2 = 1.0 - (b / a) * (b / a);
    return true;
}

void CGeogPos::SetPosition(double longitude, double latitude)
{
    // Limits rather than wraps: a longitude of 190 becomes 180, not -170.
    m_longitude = LimitValue(-180.0, longitude, 180.0);
    m_latitude = LimitValue(-90.0, latitude, 90.0);
    m_longitudeFlag = m_longitude > 0.0 ? kEast : kWest;
    m_latitudeFlag = m_latitude > 0.0 ? kNorth : kSouth;
    m_direction = 1.0;
}

bool CGeogPos::ComputeRadii(double h)
{
    // m_m is the radius of curvature along the meridian and m_n the one across it; on a sphere
    // both equal m_a. A false result makes UpdatePosition return null before it has moved the
    // position.
    const double s = std::sin(m_latitude * kRadiansPerDegree);
    m_sin2 = s * s;
    m_w = 1.0 - m_e2 * m_sin2;
    if (m_w <= 0.0)
        return false;
    m_m = m_a * (1.0 - m_e2) / std::pow(m_w, 1.5);
    m_n = m_a / std::sqrt(m_w);
    m_meridianPlusH = m_m + h;
    m_parallel = (m_n + h) * std::cos(m_latitude * kRadiansPerDegree);
    return m_meridianPlusH * m_parallel > 0.0;
}

void CGeogPos::ComputeCircumferences()
{
    // Worked out at height 0, which overwrites the stored radii; UpdatePosition computes its own
    // before using them. A sphere of radius 1000 gives 17.45 m per degree of latitude.
    ComputeRadii(0.0);
    m_meridianCircumference = kTwoPi * m_meridianPlusH;
    m_parallelCircumference = kTwoPi * m_meridianPlusH * std::cos(m_latitude * kRadiansPerDegree);
}

double CGeogPos::MetresPerDegreeLatitude()
{
    ComputeCircumferences();
    return m_meridianCircumference / 360.0;
}

double CGeogPos::MetresPerDegreeLongitude()
{
    ComputeCircumferences();
    return m_parallelCircumference / 360.0;
}

const GeogPosRecord* CGeogPos::UpdatePosition(const GeogPosUpdate& in)
{
    if (!ComputeRadii(in.height))
        return nullptr;
    // Distance over radius gives radians: on a sphere of radius 1000000 at the equator, 1000 m/s
    // east for 1 s moves 0.0573 degrees. WrapLongitude runs before CrossPole because FlipLongitude
    // relies on a current longitude flag.
    m_longitude += in.eastSpeed / m_parallel * in.dt * kDegreesPerRadian;
    WrapLongitude();
    // After a pole has been crossed m_direction is -1, so the same positive north speed now lowers
    // the latitude and the track runs on down the far side.
    m_latitude += in.northSpeed / m_meridianPlusH * in.dt * kDegreesPerRadian * m_direction;
    CrossPole();
    if (in.outputMode == 1)
        SetOutput(in.height);
    else
        SetOutputWithText(in.height);
    // Points into this object; the next update overwrites it.
    return &m_record;
}

void CGeogPos::WrapLongitude()
{
    if (m_longitudeFlag == kEast) {
        // 180.2 becomes -179.8 and counts as west. Passing 0 only changes the flag.
        if (m_longitude > 180.0) {
            m_longitude -= 360.0;
            m_longitudeFlag = kWest;
        }
        if (m_longitude < 0.0)
            m_longitudeFlag = kWest;
    } else {
        if (m_longitude < -180.0) {
            m_longitude += 360.0;
            m_longitudeFlag = kEast;
        }
        if (m_longitude > 0.0)
            m_longitudeFlag = kEast;
    }
}

void CGeogPos::FlipLongitude()
{
    // Goes to the opposite meridian, 30 to -150; the flag picks the direction that stays within
    // 180 degrees.
    if (m_longitudeFlag == kEast) {
        m_longitude -= 180.0;
        m_longitudeFlag = kWest;
    } else {
        m_longitude += 180.0;
        m_longitudeFlag = kEast;
    }
}

void CGeogPos::CrossPole()
{
    if (m_latitudeFlag == kNorth) {
        if (m_latitude > 90.0) {
            // 90.5 becomes 89.5 on the opposite meridian, with the sense of north reversed. The
            // southern branch mirrors this at -90.
            m_latitude = 180.0 - m_latitude;
            m_direction = -m_direction;
            FlipLongitude();
        }
        if (m_latitude < 0.0)
            m_latitudeFlag = kSouth;
    } else {
        if (m_latitude < -90.0) {
            m_latitude = -180.0 - m_latitude;
            m_direction = -m_direction;
            FlipLongitude();
        }
        if (m_latitude > 0.0)
            m_latitudeFlag = kNorth;
    }
}

void CGeogPos::SetOutput(double h)
{
    m_record.longitude = m_longitude;
    m_record.latitude = m_latitude;
    m_record.height = h;
}

void CGeogPos::SetOutputWithText(double h)
{
    FormatDms(m_record.longitudeText, sizeof m_record.longitudeText, m_longitude, 'E', 'W', &m_record.longitudeDegrees,
              &m_record.longitudeMinutes, &m_record.longitudeSeconds);
    FormatDms(m_record.latitudeText, sizeof m_record.latitudeText, m_latitude, 'N', 'S', &m_record.latitudeDegrees,
              &m_record.latitudeMinutes, &m_record.latitudeSeconds);
    SetOutput(h);
}

void CGeogPos::FormatDms(char* text, int size, double value, char positive, char negative, int* degrees, int* minutes,
                         double* seconds)
{
    // The sign survives only in the letter; degrees, minutes and seconds are magnitudes. Each unit
    // is truncated and its remainder passed on: -12.5125 gives the negative letter, 12, 30 and
    // 45.000.
    const char letter = value >= 0.0 ? positive : negative;
    const double x = std::fabs(value);
    const int d = static_cast<int>(x);
    const int m = static_cast<int>((x - d) * 60.0);
    const double s = ((x - d) * 60.0 - m) * 60.0;
    FormatText(text, size, "%c % 3d:%02d:%02.3f", letter, d, m, s);
    *degrees = d;
    *minutes = m;
    *seconds = s;
}

double CGeogPos::FoldLongitude(double x)
{
    // Eleven passes at most, so a huge or infinite value ends the loop while still out of range:
    // 3000 comes out as 1020.
    for (int i = 0; i < 11 && x > 180.0; ++i, ++m_foldSteps)
        x -= 180.0;
    for (int i = 0; i < 11 && x < -180.0; ++i, ++m_foldSteps)
        x += 180.0;
    return x;
}

double CGeogPos::FoldLatitude(double x)
{
    // Bounded like FoldLongitude; m_foldSteps adds up the passes of both methods over all calls.
    for (int i = 0; i < 11 && x > 90.0; ++i, ++m_foldSteps)
        x -= 90.0;
    for (int i = 0; i < 11 && x < -90.0; ++i, ++m_foldSteps)
        x += 90.0;
    return x;
}
