/*
 * Integrates a rigid body in body axes. Step runs BodyStep, which takes the loads to velocity, air
 * angles, rates, Euler angles, matrix and altitude in that order, and then copies the result into
 * m_out. The loads and the step time stay in force until replaced. SetAttitude, SetSpeedAndAlpha,
 * SetSpeed, SetAltitude and ZeroRates change the state only; the record shows it after the next
 * Step or RefreshOutputs.
 */
#include "flightmodel/FreeBody.h"

#include <cmath>

#include "flightmodel/EulerMatrix.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"

namespace {
bool s_registered = false;
// With the default step of 0.01 s, the acceleration limit lets a rate change by at most 0.04 rad/s
// per step.
constexpr double kAccelerationLimit = 4.0; // rad/s2
constexpr double kRateLimit = 20.0;        // rad/s
constexpr double kSpeedLimit = 1000.0;     // m/s
constexpr double kMinAltitude = -1000.0;
constexpr double kMaxAltitude = 20000.0;

// The angle brought to +-180 degrees by its cosine and the sign of its sine.
double Degrees180(const Angle& a)
{
    // The cosine alone gives 0 to 180 degrees, and the sign of the sine picks the side: 350
    // degrees has a negative sine and comes out as -10. The limit keeps a rounding excess out of
    // the arc cosine's domain.
    const double d = std::acos(LimitValue(-1.0, a.GetCosine(), 1.0)) * kDegreesPerRadian;
    return a.GetSine() < 0.0 ? -d : d;
}
} // namespace

FreeBody::FreeBody()
{
    SetInitialState();
}

FreeBody::FreeBody(int typeCode) : CInertia(typeCode, 0)
{
    RegisterVersionIdents(s_registered, "Free Body Class ",
                          {"%Z% FreeBody Zelk_P_0001_03 FreeBody.cpp $Revision: 1.5 $",
                           "%Z% DirectionCosines Zelk_P_0001_03 DirectionCosines.cpp $Revision: 1.2 $",
                           "%Z% Trim Zelk_P_0001_03 Trim.cpp $Revision: 1.2 $",
                           "%Z% SimFunctions Zelk_P_0001_03 SimFunctions.cpp $Revision: 1.1 $",
                           "%Z% EarthAxis Zelk_P_0001_03 EarthAxis.cpp $Revision: 1.2 $",
                           "%Z% Rotational Zelk_P_0001_03 Rotational.cpp $Revision: 1.2 $",
                           "%Z% ReactionsSummation Zelk_P_0001_03 ReactionsSummation.cpp $Revision: 1.1 $",
                           "%Z% Linear Zelk_P_0001_03 Linear.cpp $Revision: 1.2 $"});
    // Inertia products for the coupled roll and yaw equations, taken once here; a later change of
    // an inertia would need them computed again. Element 2 is the divisor: with ixx 10, izz 25 and
    // ixz 2 it is 250 - 4 + 1 = 247. With all inertias 0 it is 1, so the quotients stay finite.
    m_coefficients[0] = m_izz * (m_izz - m_iyy) + m_ixz * m_ixz + 1.0;
    m_coefficients[1] = m_ixx * (m_ixx - m_iyy) + m_ixz * m_ixz + 1.0;
    m_coefficients[2] = m_ixx * m_izz - m_ixz * m_ixz + 1.0;
    m_coefficients[3] = m_ixz * (m_izz - m_iyy + m_ixx) + 1.0;
    SetInitialState();
}

FreeBody::~FreeBody() = default;

// Puts back the 0.01 s step as well, so a different SetStepTime has to follow this call. The
// loads, the inertia coefficients and the trim values are kept.
void FreeBody::SetInitialState()
{
    m_dt = 0.01;
    for (Angle* a : {&m_alpha, &m_beta, &m_gamma, &m_pitch, &m_roll, &m_heading})
        a->SetRadians(0.0);
    for (int i = 0; i < 3; ++i) {
        m_velocity[i] = m_acceleration[i] = m_rate[i] = m_angularAcceleration[i] = m_specific[i] = 0.0;
        m_force[i] = m_moment[i] = 0.0;
    }
    m_speed = 0.0;
    m_dynamicPressure = 0.0;
    m_altitude = 1000.0;
    m_state = 4;
    m_freezeAltitude = m_freezeSpeed = m_freezePitch = m_freezeRoll = m_freezeHeading = false;
    UpdateMatrix();
    RefreshOutputs();
}

void FreeBody::UpdateMatrix()
{
    const double ct = m_pitch.GetCosine(), st = m_pitch.GetSine();
    const double cf = m_roll.GetCosine(), sf = m_roll.GetSine();
    const double cp = m_heading.GetCosine(), sp = m_heading.GetSine();
    double* c = m_matrix;
    EulerToDirectionCosines(ct, st, cf, sf, cp, sp, c);
    // The matrix turns earth into body axes, so its columns are used to go the other way. At
    // heading 90 degrees, level, c[1] is 1 and a forward speed of 100 becomes 100 east.
    for (int i = 0; i < 3; ++i)
        m_earthVelocity[i] = c[i] * m_velocity[0] + c[3 + i] * m_velocity[1] + c[6 + i] * m_velocity[2];
}

void FreeBody::Step()
{
    BodyStep();
    RefreshOutputs();
}

void FreeBody::BodyStep()
{
    const FreeBodyLoads& l = m_loads;
    const double w = m_weight;
    // Attitude and alpha are still those of the previous step or of the last setter, as both are
    // updated further down.
    const double gravity[3] = {-w * m_pitch.GetSine(), w * m_pitch.GetCosine() * m_roll.GetSine(),
                               w * m_pitch.GetCosine() * m_roll.GetCosine()};
    // Turns the drag round when the body moves backwards, so that it still opposes the motion: at
    // alpha 0 and u = -3, a drag of 50 pushes forward with +50.
    const double s = m_velocity[0] >= 0.0 ? 1.0 : -1.0;
    const double sa = m_alpha.GetSine(), ca = m_alpha.GetCosine();
    const double aero[3] = {l.lift * sa - l.drag * ca * s, l.sideForce, -l.lift * ca - l.drag * sa * s};
    // Aerodynamic force only, without gear and engine. As z points down, lift equal to weight at
    // alpha 0 gives an m_nz of -1.
    m_nx = w != 0.0 ? -aero[0] / w : 0.0;
    m_nz = w != 0.0 ? aero[2] / w : 0.0;
    for (int i = 0; i < 3; ++i)
        m_force[i] = aero[i] + l.gearForce[i] + l.engineForce[i];

    const double inverseMass = m_mass > 0.0 ? 1.0 / m_mass : 0.0;
    for (int i = 0; i < 3; ++i)
        m_specific[i] = (gravity[i] + m_force[i]) * inverseMass;
    // References, not copies: the accelerations below read the old velocity, while the speed and
    // air angles after the integration read the new one. All three accelerations must therefore be
    // finished before m_velocity changes.
    double& u = m_velocity[0];
    double& v = m_velocity[1];
    double& wv = m_velocity[2];
    const double p = m_rate[0], q = m_rate[1], r = m_rate[2];
    // The products of rate and velocity arise because the axes turn with the body: u = 100 and q =
    // 0.1 add 10 to the z acceleration.
    m_acceleration[0] = m_specific[0] - q * wv + r * v;
    m_acceleration[1] = m_specific[1] - r * u + p * wv;
    m_acceleration[2] = m_specific[2] - p * v + q * u;
    for (int i = 0; i < 3; ++i)
        m_velocity[i] = LimitValue(-kSpeedLimit, m_velocity[i] + m_acceleration[i] * m_dt, kSpeedLimit);

    // Only m_speed is held; m_velocity goes on integrating. Pressure, Mach number and sideslip
    // then use the held speed, while alpha follows the moving components.
    if (!l.hold && !m_freezeSpeed)
        m_speed = LimitValue(-kSpeedLimit, std::sqrt(u * u + v * v + wv * wv), kSpeedLimit);
    m_dynamicPressure = l.density / 2.0 * m_speed * m_speed;
    m_mach = m_speed / (l.speedOfSound + 1e-10);
    // Rises from 0 at rest to 1 at 5 m/s and fades the air angles, which jump about when the
    // velocity is tiny. At 2 m/s it is 0.4.
    m_lowSpeedFactor = LimitValue(0.0, m_speed, 5.0) / 5.0;
    // State 2 keeps the given alpha and beta instead of deriving them from the velocity; further
    // down it also holds the rates at 0.
    if (m_state != 2) {
        m_alpha.SetRadians(u == 0.0 ? std::atan(1e12) : std::atan(wv / u));
        m_beta.SetRadians(m_speed == 0.0 ? 0.0 : std::asin(LimitValue(-1.0, v / m_speed, 1.0)));
    }
    m_alpha.SetRadians(m_alpha.GetRadians() * m_lowSpeedFactor);
    m_beta.SetRadians(m_beta.GetRadians() * m_lowSpeedFactor);
    m_gamma.SetRadians((m_pitch.GetRadians() - m_alpha.GetRadians()) * m_lowSpeedFactor);

    // Read again because alpha has just changed: the moments are turned with the new angle, the
    // forces above with the old one.
    const double ca2 = m_alpha.GetCosine(), sa2 = m_alpha.GetSine();
    const double aeroMoment[3] = {l.rollingMoment * ca2 - l.yawingMoment * sa2, l.pitchingMoment,
                                  l.rollingMoment * sa2 + l.yawingMoment * ca2};
    for (int i = 0; i < 3; ++i)
        m_moment[i] = aeroMoment[i] + l.gearMoment[i] + l.engineMoment[i];

    const double* c = m_coefficients;
    double* acc = m_angularAcceleration;
    // The product of inertia couples roll and yaw, so each of the two takes both moments. p, q and
    // r are copies made before the rates change, so all three equations see the same rates.
    acc[0] = (m_moment[0] * m_izz + m_moment[2] * m_ixz - c[0] * q * r + c[3] * p * q) / c[2];
    acc[1] = m_iyy != 0.0 ? (m_moment[1] - r * p * (m_ixx - m_izz) + m_ixz * (r * r - p * p)) / m_iyy : 0.0;
    acc[2] = (m_moment[0] * m_ixz + m_moment[2] * m_ixx + c[1] * p * q - c[3] * q * r) / c[2];
    for (int i = 0; i < 3; ++i) {
        acc[i] = LimitValue(-kAccelerationLimit, acc[i], kAccelerationLimit);
        m_rate[i] = m_state == 2 ? 0.0 : LimitValue(-kRateLimit, m_rate[i] + acc[i] * m_dt, kRateLimit);
    }

    const double sf = m_roll.GetSine(), cf = m_roll.GetCosine();
    // All three Euler rates are worked out before any angle moves, so they share one attitude.
    // Rolled 90 degrees at zero pitch, a q of 0.1 turns the heading at 0.1 and leaves the pitch
    // alone. The roll and heading rates grow without bound as the pitch nears 90 degrees; the
    // small term only prevents a zero divisor.
    const double pitchRate = m_rate[1] * cf - m_rate[2] * sf;
    const double rollRate = m_rate[0] + (m_rate[1] * sf + m_rate[2] * cf) * m_pitch.GetTangent();
    const double headingRate = (m_rate[1] * sf + m_rate[2] * cf) / (m_pitch.GetCosine() + 1e-10);
    if (!m_freezePitch)
        m_pitch.AddRadians(pitchRate * m_dt);
    if (!m_freezeRoll)
        m_roll.AddRadians(rollRate * m_dt);
    if (!m_freezeHeading)
        m_heading.AddRadians(headingRate * m_dt);
    // Has to follow the angle updates, since the altitude below uses the vertical speed of the new
    // attitude.
    UpdateMatrix();
    if (!l.hold && !m_freezeAltitude)
        m_altitude = LimitValue(kMinAltitude, m_altitude - m_earthVelocity[2] * m_dt, kMaxAltitude);
}

void FreeBody::RefreshOutputs()
{
    MotionSummaryRecord& o = m_out;
    o.altitude = m_altitude;
    o.trueAirspeed = m_speed;
    o.flightPathAngle = m_gamma.GetRadians();
    o.pitch = m_pitch.GetRadians();
    o.roll = m_roll.GetRadians();
    o.heading = m_heading.GetRadians();
    // Normalised on a copy, so m_heading and the radian value already in the record are left as
    // they are.
    Angle heading = m_heading;
    heading.Normalise();
    o.headingDeg = heading.GetDegrees();
    o.pitchDeg = Degrees180(m_pitch);
    o.rollDeg = Degrees180(m_roll);
    o.angleOfAttack = m_alpha.GetRadians();
    o.sideslip = m_beta.GetRadians();
    o.northSpeed = m_earthVelocity[0];
    o.eastSpeed = m_earthVelocity[1];
    o.downSpeed = m_earthVelocity[2];
    o.downAcceleration = m_earthVelocity[3];
    o.normalLoadFactor = m_nz;
    o.trimStabiliser = m_trimStabiliser;
    o.throttleRate = m_trimPitch;
    for (int i = 0; i < 3; ++i) {
        // Creep of up to 0.01 m/s is shown as 0 in the record only; the integrated velocity keeps
        // it.
        o.bodyVelocity[i] = std::fabs(m_velocity[i]) <= 0.01 ? 0.0 : m_velocity[i];
        o.bodyAcceleration[i] = m_acceleration[i];
        o.specificForce[i] = m_specific[i];
        o.bodyRate[i] = m_rate[i];
        o.bodyAngularAcceleration[i] = m_angularAcceleration[i];
        o.totalForce[i] = m_force[i];
        o.spare304[i] = m_acceleration[i];
        o.spare304[3 + i] = m_angularAcceleration[i];
    }
    o.inertiaTerm = m_rate[2] * m_rate[2] * m_ixz;
    o.trueAirspeedKnots = m_speed * kKnotsPerMetrePerSecond;
    o.mass = m_mass;
    o.weight = m_weight;
    o.simulationMode = m_state;
    o.spare384 = o.headingDeg;
}

// The body velocity is kept and turned with the new attitude, so UpdateMatrix changes the earth
// velocity too.
void FreeBody::SetAttitude(double pitchDeg, double rollDeg, double headingDeg)
{
    m_pitch.SetRadians(pitchDeg * kRadiansPerDegree);
    m_roll.SetRadians(rollDeg * kRadiansPerDegree);
    m_heading.SetRadians(headingDeg * kRadiansPerDegree);
    UpdateMatrix();
}

void FreeBody::SetSpeedAndAlpha(double speed, double alphaDeg)
{
    // Splits the speed so that w / u is the tangent of alpha: 100 at 10 degrees gives u = 98.5 and
    // w = 17.4. The speed is squared, so its sign is lost and u is never negative. Any side
    // velocity is dropped.
    const double t = std::tan(alphaDeg * kRadiansPerDegree);
    m_velocity[0] = std::sqrt(speed * speed / (t * t + 1.0));
    m_velocity[1] = 0.0;
    m_velocity[2] = m_velocity[0] * t;
    m_speed =
        LimitValue(-kSpeedLimit, std::sqrt(m_velocity[0] * m_velocity[0] + m_velocity[2] * m_velocity[2]), kSpeedLimit);
    m_alpha.SetRadians(alphaDeg * kRadiansPerDegree);
    m_lowSpeedFactor = LimitValue(0.0, m_speed, 5.0) / 5.0;
    UpdateMatrix();
}

void FreeBody::SetSpeed(double speed)
{
    SetSpeedAndAlpha(speed, m_alpha.GetDegrees());
}

void FreeBody::SetAltitude(double h)
{
    m_altitude = LimitValue(kMinAltitude, h, kMaxAltitude);
}

void FreeBody::SetFreezeFlags(bool altitude, bool speed, bool pitch, bool roll, bool heading)
{
    m_freezeAltitude = altitude;
    m_freezeSpeed = speed;
    m_freezePitch = pitch;
    m_freezeRoll = roll;
    m_freezeHeading = heading;
}

// Body velocity, speed and attitude survive. The earth velocity reads 0 only until the next
// UpdateMatrix derives it again from the body velocity.
void FreeBody::ZeroRates()
{
    m_beta.SetRadians(0.0);
    for (int i = 0; i < 3; ++i) {
        m_acceleration[i] = m_rate[i] = m_angularAcceleration[i] = m_specific[i] = 0.0;
        m_force[i] = m_referencePoint[i] = 0.0;
        m_earthVelocity[i] = 0.0;
    }
    m_nx = m_nz = 0.0;
    m_dynamicPressure = 0.6125 * m_speed * m_speed;
}

// Starts level at the present heading and alpha 0, runs one BodyStep with the loads last set, and
// takes the alpha that results from the target: a target of 5 and a result of 0.2 give 4.8. State
// 1 must be set before that step, because state 2 would not derive alpha. It stays set afterwards.
void FreeBody::InitTrim(double speed, double targetAlphaDeg)
{
    for (int i = 0; i < 3; ++i)
        m_acceleration[i] = m_rate[i] = 0.0;
    m_trimSpeed = speed;
    m_state = 1;
    SetAttitude(0.0, 0.0, m_heading.GetDegrees());
    m_alpha.SetRadians(0.0);
    SetSpeedAndAlpha(speed, 0.0);
    BodyStep();
    m_trimAngle = targetAlphaDeg;
    m_trimStabiliser = targetAlphaDeg - m_alpha.GetDegrees();
    m_out.trimStabiliser = m_trimStabiliser;
    m_trimPitch = 0.0;
    m_trimGains[0] = 10.0;
    m_trimGains[1] = 7.0;
    m_trimGains[2] = -200.0;
}
