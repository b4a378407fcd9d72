// A six-degree-of-freedom rigid body integrated with Euler angles and
// body-axis velocities; base of the equations-of-motion model, whose
// quaternion integrator flies the aircraft.
#pragma once

#include "flightmodel/Inertia.h"
#include "foundation/Angle.h"
#include "simdata/FlightModelFields.h"

// The loads of one step. Lift, drag and the rolling and yawing moments are turned through alpha by
// BodyStep; gear and engine loads are added as they stand, so they must already be in body axes.
struct FreeBodyLoads {
    double engineMoment[3] = {0.0, 0.0, 0.0};
    double engineForce[3] = {0.0, 0.0, 0.0};
    double gearMoment[3] = {0.0, 0.0, 0.0};
    double gearForce[3] = {0.0, 0.0, 0.0};
    double lift = 0.0;
    double sideForce = 0.0;
    double drag = 0.0;
    double rollingMoment = 0.0;
    double yawingMoment = 0.0;
    double pitchingMoment = 0.0;
    double density = 0.0;
    double speedOfSound = 0.0;
    // Stops the update of speed and altitude, as both freeze flags together would; attitude and
    // rates go on.
    bool hold = false;
};

class FreeBody : public CInertia {
public:
    FreeBody();
    explicit FreeBody(int typeCode);
    ~FreeBody();

    void SetInitialState();
    void Step();
    void RefreshOutputs();
    void SetLoads(const FreeBodyLoads& loads) { m_loads = loads; }
    void SetStepTime(double dt) { m_dt = dt; }
    void SetAttitude(double pitchDeg, double rollDeg, double headingDeg);
    void SetSpeedAndAlpha(double speed, double alphaDeg);
    void SetSpeed(double speed);
    void SetAltitude(double h);
    // Altitude, speed, pitch, roll, heading.
    void SetFreezeFlags(bool altitude, bool speed, bool pitch, bool roll, bool heading);
    void ZeroRates();
    void InitTrim(double speed, double targetAlphaDeg);

    // Refers to the body's own record, so its contents change with the next Step.
    const MotionSummaryRecord& GetOutputRecord() const { return m_out; }
    double GetAltitudeValue() const { return m_altitude; }
    double GetSpeedValue() const { return m_speed; }
    double GetNormalLoadFactorValue() const { return m_nz; }
    double GetStepTime() const { return m_dt; }

protected:
    MotionSummaryRecord m_out{};
    double m_dt = 0.01;
    FreeBodyLoads m_loads;

private:
    // Does not refresh m_out; Step does that afterwards.
    void BodyStep();
    void UpdateMatrix();

    double m_lowSpeedFactor = 0.0;
    // Body axes. No wind enters, so the same velocity serves for the air angles and for the motion
    // over the earth.
    double m_velocity[3] = {0.0, 0.0, 0.0};
    double m_acceleration[3] = {0.0, 0.0, 0.0};
    double m_rate[3] = {0.0, 0.0, 0.0};
    double m_angularAcceleration[3] = {0.0, 0.0, 0.0};
    // Includes gravity, unlike m_force, and is divided by the mass.
    double m_specific[3] = {0.0, 0.0, 0.0};
    double m_nx = 0.0;
    double m_nz = 0.0;
    double m_force[3] = {0.0, 0.0, 0.0};
    double m_moment[3] = {0.0, 0.0, 0.0};
    double m_referencePoint[3] = {0.0, 0.0, 0.0};
    Angle m_alpha;
    Angle m_beta;
    Angle m_gamma;
    Angle m_pitch;
    Angle m_roll;
    Angle m_heading;
    double m_mach = 0.0;
    // Can differ from the length of m_velocity while speed is frozen or held.
    double m_speed = 0.0;
    double m_dynamicPressure = 0.0;
    double m_altitude = 1000.0;
    double m_coefficients[4] = {0.0, 0.0, 0.0, 0.0};
    // BodyStep only tells 2 from the rest. SetInitialState sets 4 and InitTrim sets 1.
    int m_state = 4;
    bool m_freezeAltitude = false;
    bool m_freezeSpeed = false;
    bool m_freezePitch = false;
    bool m_freezeRoll = false;
    bool m_freezeHeading = false;
    double m_trimAngle = 0.0;
    double m_trimSpeed = 0.0;
    double m_trimStabiliser = 0.0;
    double m_trimPitch = 0.0;
    double m_trimGains[3] = {10.0, 7.0, -200.0};
    // Earth to body, row by row. UpdateMatrix must run after a change of attitude or velocity, or
    // this and m_earthVelocity go stale.
    double m_matrix[9] = {1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0};
    double m_earthVelocity[4] = {0.0, 0.0, 0.0, 0.0};
};
