/*
 * Keeps the aircraft's attitude as a quaternion and derives the direction cosine matrix, Euler
 * angles and Euler rates from it. SetAttitude starts it from given angles and Step integrates the
 * body rates. Both end the same way: the normalised quaternion goes to the shared state, the
 * matrix is built from it, and the angles are read from the matrix. Because of that chain,
 * MatrixFromQuaternion must run before AnglesFromMatrix.
 */
#include "flightmodel/DirectionalCosines.h"

#include <cmath>

#include "flightmodel/EulerMatrix.h"
#include "foundation/NumericHelpers.h"

namespace {
constexpr double kPi = 3.141592653589793;
// Keeps the pitch just short of vertical, where its cosine is still about 4.5e-6 and can be
// divided by.
constexpr double kSinLimit = 0.99999999999;
} // namespace

DirectionalCosines::DirectionalCosines(EqmSharedState* shared) : m_shared(shared) {}

void DirectionalCosines::SetAttitude(double pitch, double roll, double heading)
{
    m_pitch.SetRadians(pitch);
    m_roll.SetRadians(roll);
    m_heading.SetRadians(heading);
    const double ct = std::cos(pitch), st = std::sin(pitch);
    const double cf = std::cos(roll), sf = std::sin(roll);
    const double cp = std::cos(heading), sp = std::sin(heading);
    double* c = m_shared->matrix;
    EulerToDirectionCosines(ct, st, cf, sf, cp, sp, c);

    // Half angles combine the three rotations into one quaternion. A heading of 90 degrees alone
    // gives 0.7071, 0, 0, 0.7071.
    const double cth = std::cos(pitch / 2), sth = std::sin(pitch / 2);
    const double cfh = std::cos(roll / 2), sfh = std::sin(roll / 2);
    const double cph = std::cos(heading / 2), sph = std::sin(heading / 2);
    m_q[0] = cfh * cth * cph + sfh * sth * sph;
    m_q[1] = sfh * cth * cph - cfh * sth * sph;
    m_q[2] = cfh * sth * cph + sfh * cth * sph;
    m_q[3] = cfh * cth * sph - sfh * sth * cph;
    const double e = m_q[0] * m_q[0] + m_q[1] * m_q[1] + m_q[2] * m_q[2] + m_q[3] * m_q[3];
    m_error = 1.0 - e;
    if (e > 0.0)
        m_factor = 1.0 / std::sqrt(e);
    for (int i = 0; i < 4; ++i)
        m_shared->quaternion[i] = m_factor * m_q[i];
    MatrixFromQuaternion();
    AnglesFromMatrix();
}

void DirectionalCosines::Step(double dt)
{
    // A negative step does nothing, and a step longer than one second is cut to one.
    dt = LimitValue(0.0, dt, 1.0);
    const double p = m_shared->rate[0], q = m_shared->rate[1], r = m_shared->rate[2];
    const double* k = m_q;
    // Feeds back the norm error of the last step. With a positive m_lambda, a squared norm of 1.01
    // gives -0.01 and shrinks all four parts.
    const double le = m_lambda * m_error;
    // k points at m_q itself, so all four derivatives must be finished before the first part is
    // updated.
    const double d0 = -0.5 * (k[1] * p + k[2] * q + k[3] * r) + le * k[0];
    const double d1 = 0.5 * (k[0] * p + k[2] * r - k[3] * q) + le * k[1];
    const double d2 = 0.5 * (k[0] * q + k[3] * p - k[1] * r) + le * k[2];
    const double d3 = 0.5 * (k[0] * r + k[1] * q - k[2] * p) + le * k[3];
    m_q[0] += d0 * dt;
    m_q[1] += d1 * dt;
    m_q[2] += d2 * dt;
    m_q[3] += d3 * dt;
    const double e = m_q[0] * m_q[0] + m_q[1] * m_q[1] + m_q[2] * m_q[2] + m_q[3] * m_q[3];
    m_error = 1.0 - e;
    if (e > 0.0)
        m_factor = 1.0 / std::sqrt(e);
    // Only the shared copy is normalised; m_q keeps its drift, which m_error corrects over the
    // next steps.
    for (int i = 0; i < 4; ++i)
        m_shared->quaternion[i] = m_factor * m_q[i];
    MatrixFromQuaternion();
    AnglesFromMatrix();
}

void DirectionalCosines::MatrixFromQuaternion()
{
    const double* k = m_shared->quaternion;
    double* c = m_shared->matrix;
    // These forms give a pure rotation only for a unit quaternion, hence the use of the normalised
    // copy.
    c[0] = k[0] * k[0] + k[1] * k[1] - k[2] * k[2] - k[3] * k[3];
    c[1] = 2.0 * (k[1] * k[2] + k[0] * k[3]);
    c[2] = 2.0 * (k[1] * k[3] - k[0] * k[2]);
    c[3] = 2.0 * (k[1] * k[2] - k[0] * k[3]);
    c[4] = k[0] * k[0] - k[1] * k[1] + k[2] * k[2] - k[3] * k[3];
    c[5] = 2.0 * (k[2] * k[3] + k[0] * k[1]);
    c[6] = 2.0 * (k[0] * k[2] + k[1] * k[3]);
    c[7] = 2.0 * (k[2] * k[3] - k[0] * k[1]);
    c[8] = k[0] * k[0] - k[1] * k[1] - k[2] * k[2] + k[3] * k[3];
}

void DirectionalCosines::AnglesFromMatrix()
{
    const double* c = m_shared->matrix;
    double* e = m_shared->euler;
    const double sinPitch = LimitValue(-kSinLimit, -c[2], kSinLimit);
    const double pitch = std::asin(sinPitch);
    const double cosPitch = std::cos(pitch);
    const double k = 1.0 / (cosPitch + 1e-10);
    double roll = std::atan(c[5] / (c[8] + 1e-10));
    // atan covers only half a turn. At 120 degrees of roll it yields -60, and adding 180 restores
    // the angle.
    if (c[8] < 0.0)
        roll += c[5] > 0.0 ? kPi : -kPi;
    // Dividing out the pitch cosine can push the value slightly past 1 by rounding, so it is
    // limited.
    const double cosHeading = LimitValue(-kSinLimit, k * c[0], kSinLimit);
    const double sinHeading = LimitValue(-kSinLimit, k * c[1], kSinLimit);
    double heading = std::atan2(sinHeading, cosHeading);
    // Brings the heading into 0 to one full turn: -90 degrees becomes 270.
    if (heading < 0.0)
        heading += 2.0 * kPi;
    m_pitch.SetRadians(pitch);
    m_roll.SetRadians(roll);
    m_heading.SetRadians(heading);

    const double p = m_shared->rate[0], q = m_shared->rate[1], r = m_shared->rate[2];
    // Needs the roll stored above. With wings level, 60 degrees of pitch and r = 0.1, the heading
    // rate is 0.2 rad/s.
    const double headingRate = (r * m_roll.GetCosine() + q * m_roll.GetSine()) * k;
    e[kHeadingRate] = headingRate;
    e[kRollRate] = p + headingRate * sinPitch;
    e[kPitchRate] = q * m_roll.GetCosine() - r * m_roll.GetSine();
    e[kRoll] = roll;
    e[kHeading] = heading;
    e[kPitch] = pitch;
    e[kCosPitch] = cosPitch;
    e[kCosRoll] = m_roll.GetCosine();
    e[kCosHeading] = cosHeading;
    e[kSinPitch] = sinPitch;
    e[kSinRoll] = m_roll.GetSine();
    e[kSinHeading] = sinHeading;
}
