// Six-degree-of-freedom motion of the aircraft as a rigid body over a flat,
// non-rotating earth: attitude as a quaternion, rates from Euler's moment
// equations, velocity integrated in earth axes.
#pragma once

#include "environment/Wind.h"
#include "flightmodel/DirectionalCosines.h"
#include "flightmodel/EqmBodyAxis.h"
#include "flightmodel/EqmEarthAxis.h"
#include "flightmodel/EqmMoments.h"
#include "flightmodel/EqmSharedState.h"
#include "flightmodel/Inertia.h"

// The loads of one step: aerodynamic ones in stability axes (lift up, drag
// aft), engine and gear ones in body axes.
struct EqmLoads {
    double aeroMoment[3] = {0.0, 0.0, 0.0}; // rolling, pitching, yawing
    double gearMoment[3] = {0.0, 0.0, 0.0};
    double engineMoment[3] = {0.0, 0.0, 0.0};
    double lift = 0.0;
    double drag = 0.0;
    double sideForce = 0.0;
    double engineForce[3] = {0.0, 0.0, 0.0};
    double gearForce[3] = {0.0, 0.0, 0.0};
    double cosAlpha = 1.0;
    double sinAlpha = 0.0;
};

class EquationsOfMotion : public CInertia {
public:
    EquationsOfMotion();
    ~EquationsOfMotion();
    EquationsOfMotion(const EquationsOfMotion&) = delete;
    EquationsOfMotion& operator=(const EquationsOfMotion&) = delete;

    void SetLoads(const EqmLoads& loads) { m_loads = loads; }
    // One step of dt seconds; a step of 0 recomputes every derived value
    // without moving the state.
    void Step(double dt);
    // Angles in radians, speed along the heading in m/s, altitude in m.
    void SetState(double pitch, double roll, double heading, double speed, double altitude);
    void SetAltitude(double h);
    // The body at rest in rotation: rates and angular accelerations 0.
    void ZeroRates() { m_moments.ZeroRates(); }
    // A step of no time in which the body keeps its attitude, its altitude
    // and its velocity through the air: a change of the wind (earth axes,
    // m/s) changes the earth velocity by as much.
    void HoldStep(double windNorth, double windEast, double windDown);
    void SetWind(double north, double east, double down) { m_wind.SetWind(north, east, down); }
    void SetAltitudeFreeze(bool on) { m_altitudeFrozen = on; }
    bool IsAltitudeFrozen() const { return m_altitudeFrozen; }

    const double* GetEulerBlock() const { return m_shared.euler; }
    const double* GetAngularAccelerations() const { return m_shared.angularAcceleration; }
    const double* GetRates() const { return m_shared.rate; }
    const double* GetSpecificForce() const { return m_shared.specificForce; }
    const double* GetMatrix() const { return m_shared.matrix; }
    const double* GetEarthVelocity() const { return m_earth.GetVelocity(); }
    const double* GetEarthAcceleration() const { return m_earth.GetAcceleration(); }
    const double* GetBodyVelocity() const { return m_body.GetVelocity(); }
    const double* GetBodyAcceleration() const { return m_body.GetAcceleration(); }
    double GetGroundSpeed() const { return m_shared.groundSpeed; }
    double GetTrueAirspeed() const { return m_trueAirspeed; }
    double GetAltitude() const { return m_altitude; }
    double GetVerticalSpeed() const { return m_verticalSpeed; } // down positive
    double GetNormalLoadFactor() const { return m_normalLoadFactor; }
    double GetAngleOfAttack() const { return m_alpha; }
    double GetAngleOfAttackRate() const { return m_alphaRate; }
    double GetSideslip() const { return m_beta; }
    double GetSideslipRate() const { return m_betaRate; }
    double GetFlightPathAngle() const { return m_gamma; }

    static constexpr double kMinAltitude = -2000.0;
    static constexpr double kMaxAltitude = 30000.0;

private:
    EqmSharedState m_shared;
    Wind m_wind;
    DirectionalCosines m_cosines{&m_shared};
    EqmMoments m_moments{&m_shared};
    EqmEarthAxis m_earth{&m_shared};
    EqmBodyAxis m_body{&m_shared};

    EqmLoads m_loads;
    double m_referencePoint[3] = {0.0, 0.0, 0.0}; // aerodynamic reference point from the centre of gravity, m
    double m_trueAirspeed = 0.0;
    double m_airVelocity[3] = {0.0, 0.0, 0.0};
    double m_alpha = 0.0;
    double m_alphaRate = 0.0;
    double m_beta = 0.0;
    double m_betaRate = 0.0;
    double m_gamma = 0.0;
    double m_normalLoadFactor = 0.0;
    double m_altitude = 0.0;
    double m_verticalSpeed = 0.0;
    bool m_altitudeFrozen = false;
};
