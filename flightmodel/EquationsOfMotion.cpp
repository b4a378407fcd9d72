/*
 * Moves the aircraft by one step from the loads last given to SetLoads. Step turns the aerodynamic
 * loads into body axes, passes the moments to m_moments, moves the attitude through m_cosines,
 * writes the specific force into m_shared, and then steps the earth and body velocities. These
 * helpers are all built on the address of m_shared, so the order of the calls decides which values
 * are current at each stage. Airspeed, air angles, load factor and altitude are derived last, from
 * the new velocities.
 */
#include "flightmodel/EquationsOfMotion.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
}

EquationsOfMotion::EquationsOfMotion()
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% EquationsOfMotion Zelk_P_0001_03 EquationsOfMotion.cpp $Revision: 1.6 $",
                           "%Z% EquationsOfMotion Zelk_P_0001_03 EquationsOfMotion.h $Revision: 1.3 $",
                           "%Z% DirectionalCosines Zelk_P_0001_03 DirectionalCosines.cpp $Revision: 1.3 $",
                           "%Z% EqmMoments Zelk_P_0001_03 EqmMoments.cpp $Revision: 1.2 $",
                           "%Z% EqmEarthAxis Zelk_P_0001_03 EqmEarthAxis.cpp $Revision: 1.2 $",
                           "%Z% EqmBodyAxis Zelk_P_0001_03 EqmBodyAxis.cpp $Revision: 1.2 $"});
    Wind::RegisterVersions();
    m_wind.SetDirectionCosines(m_shared.matrix);
    SetState(0.0, 0.0, 0.0, 0.0, 0.0);
}

EquationsOfMotion::~EquationsOfMotion() = default;

// The speed is laid flat along the heading whatever the pitch, so the body starts with no vertical
// speed: heading pi/2 and speed 100 give about 0 north and 100 east. Airspeed, air angles and load
// factor keep their old values until the next Step or HoldStep.
void EquationsOfMotion::SetState(double pitch, double roll, double heading, double speed, double altitude)
{
    m_moments.ZeroRates();
    m_cosines.SetAttitude(pitch, roll, heading);
    m_earth.SetVelocity(speed * std::cos(heading), speed * std::sin(heading), 0.0);
    SetAltitude(altitude);
}

void EquationsOfMotion::SetAltitude(double h)
{
    // LimitValue takes the lower bound, the value and the upper bound. The altitude freeze does
    // not apply here; it only stops the integration in Step.
    m_altitude = LimitValue(kMinAltitude, h, kMaxAltitude);
}

void EquationsOfMotion::HoldStep(double windNorth, double windEast, double windDown)
{
    double before[3];
    // The old wind is copied before SetWind replaces it. With 100 north in a wind of 10, a new
    // wind of -5 gives an earth velocity of 85, and the speed through the air stays 90.
    m_wind.GetWind(before);
    const double* v = m_earth.GetVelocity();
    m_earth.SetVelocity(v[0] - before[0] + windNorth, v[1] - before[1] + windEast, v[2] - before[2] + windDown);
    m_wind.SetWind(windNorth, windEast, windDown);
    Step(0.0);
}

void EquationsOfMotion::Step(double dt)
{
    // These belong to the angle at which the caller worked out lift and drag, not to m_alpha. At
    // cosine 1 and sine 0 the force is {-drag, sideForce, -lift}, since body z points down.
    const double cosA = m_loads.cosAlpha, sinA = m_loads.sinAlpha;
    // Aerodynamic loads from stability to body axes.
    const double aero[3] = {m_loads.lift * sinA - m_loads.drag * cosA, m_loads.sideForce,
                            -m_loads.lift * cosA - m_loads.drag * sinA};
    const double* ms = m_loads.aeroMoment;
    double aeroMoment[3] = {ms[0] * cosA - ms[2] * sinA, ms[1], ms[0] * sinA + ms[2] * cosA};
    const double* r = m_referencePoint;
    // Adds the cross product of arm and force, which moves the moment to the centre of gravity. An
    // arm of 1 m forward and an upward force of 500 (aero[2] = -500) would add +500 of pitching
    // moment.
    aeroMoment[0] += r[1] * aero[2] - r[2] * aero[1];
    aeroMoment[1] += r[2] * aero[0] - r[0] * aero[2];
    aeroMoment[2] += r[0] * aero[1] - r[1] * aero[0];

    EqmMomentInputs in{};
    for (int i = 0; i < 3; ++i) {
        in.aero[i] = aeroMoment[i];
        in.gear[i] = m_loads.gearMoment[i];
        in.engine[i] = m_loads.engineMoment[i];
    }
    in.mass = m_mass;
    in.ixx = m_ixx;
    in.iyy = m_iyy;
    in.izz = m_izz;
    in.ixz = m_ixz;
    in.dt = dt;
    m_moments.Step(in);
    m_cosines.Step(dt);

    // Read after m_cosines.Step, so the weight is resolved along the new attitude. Level, it is
    // {0, 0, m_weight}.
    const double* e = m_shared.euler;
    const double gravity[3] = {-m_weight * e[kSinPitch], m_weight * e[kCosPitch] * e[kSinRoll],
                               m_weight * e[kCosPitch] * e[kCosRoll]};
    // A body without mass (never selected) gets no acceleration rather than infinities.
    const double inverseMass = m_mass > 0.0 ? 1.0 / m_mass : 0.0;
    for (int i = 0; i < 3; ++i)
        m_shared.specificForce[i] =
            (gravity[i] + aero[i] + m_loads.gearForce[i] + m_loads.engineForce[i]) * inverseMass;

    m_earth.Step(dt);
    double wind[3];
    m_wind.GetWind(wind);
    const double* earthVelocity = m_earth.GetVelocity();
    m_body.Step(dt, earthVelocity, wind);
    const double* c = m_shared.matrix;
    const double* bodyAcc = m_body.GetAcceleration();
    // Lift over weight: the body's specific force without its gravity part,
    // upwards. (The rate of w would read 1 in a steady pull and fall as the
    // lift grows.)
    m_normalLoadFactor = (kGravity * c[8] - m_shared.specificForce[2]) / kGravity;

    double air[3];
    for (int i = 0; i < 3; ++i)
        air[i] = earthVelocity[i] - wind[i];
    m_trueAirspeed = LimitValue(0.0, std::sqrt(air[0] * air[0] + air[1] * air[1] + air[2] * air[2]), 1000.0);
    m_shared.trueAirspeed = m_trueAirspeed;
    for (int i = 0; i < 3; ++i)
        m_airVelocity[i] = c[3 * i] * air[0] + c[3 * i + 1] * air[1] + c[3 * i + 2] * air[2];
    const double ua = m_airVelocity[0], va = m_airVelocity[1], wa = m_airVelocity[2];
    // Near zero forward speed the quotient means nothing, so both values are set to 0. The rate is
    // the derivative of atan(wa / ua); the small term only guards the division.
    if (ua * ua > 1.0) {
        m_alpha = std::atan(wa / ua);
        m_alphaRate = (ua * bodyAcc[2] - wa * bodyAcc[0]) / (ua * ua + wa * wa + 1e-10);
    } else {
        m_alpha = 0.0;
        m_alphaRate = 0.0;
    }
    if (m_trueAirspeed > 1.0) {
        // A rounding excess beyond 1 must not leave the arc sine's domain.
        m_beta = std::asin(LimitValue(-1.0, va / m_trueAirspeed, 1.0));
        m_betaRate = bodyAcc[1] / (std::sqrt(ua * ua + wa * wa) + 1e-10);
    } else {
        m_beta = 0.0;
        m_betaRate = 0.0;
    }
    // Taken from the earth velocity, so the flight path angle is relative to the ground and
    // changes with the wind. Down is positive, hence the minus sign for a positive angle in a
    // climb.
    double horizontal = std::sqrt(earthVelocity[0] * earthVelocity[0] + earthVelocity[1] * earthVelocity[1]);
    if (horizontal < 1e-10)
        horizontal = 1e-10;
    m_gamma = std::atan2(-earthVelocity[2], horizontal);

    m_verticalSpeed = earthVelocity[2];
    if (!m_altitudeFrozen)
        m_altitude = LimitValue(kMinAltitude, m_altitude - earthVelocity[2] * dt, kMaxAltitude);
}
