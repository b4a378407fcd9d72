// One gear leg: an oleo strut with a progressive end stop and a damper,
// carrying the wheels whose rolling, braking and cornering make the leg's
// ground forces.
#pragma once

#include <array>

struct StrutParameters {
    double extendedLength = 0.0;   // m
    double compressedLength = 0.0; // m, fully compressed
    double stiffness = 0.0;        // N/m
    double damping = 0.0;          // N·s/m
    int wheelCount = 2;
    int legNumber = 0; // 0 nose, 1 first main, 2 second main
};

struct WheelParameters {
    double maxBrakeForce = 10.0;          // N at demand 1
    double steeringLimit = 5.0;           // rad
    double corneringStiffness = 100000.0; // side-force gain
    double referenceSpeed = 80.0;         // m/s where cornering authority ends
    bool steerable = false;
};

// What a leg hands each of its wheels.
struct WheelInput {
    bool locked = false;       // parking brake: the wheels do not turn
    double steering = 0.0;     // rad
    double forwardSpeed = 0.0; // m/s, body x
    double sideSpeed = 0.0;    // m/s, body y at the leg
    double load = 0.0;         // N, positive, the leg's whole load
    double brakeDemand = 0.0;  // 0..1
    double rollingFriction = 0.0;
};

class AircraftWheel {
public:
    void SetParameters(const WheelParameters& p);
    // Longitudinal force against the motion (brake, rolling resistance and
    // steering drag) and side force (cornering or steering), for one wheel's
    // share of the load.
    double LongitudinalForce(const WheelInput& in);
    double SideForce(const WheelInput& in);

private:
    void Kinematics(const WheelInput& in);

    WheelParameters m_params;
    bool m_parametersSet = false;
    double m_angle = 0.0;
    double m_sideSlipSpeed = 0.0;
    double m_rollingSpeed = 0.0;
    double m_steeringSide = 0.0;
    double m_steeringDrag = 0.0;
};

class LandingGearStrut {
public:
    static constexpr int kMaxWheels = 4;

    void SetParameters(const StrutParameters& p);
    void SetWheelParameters(const WheelParameters& p, int wheel);
    int GetWheelCount() const { return m_params.wheelCount; }

    // Vertical force (N, negative upwards) at a leg height above the ground;
    // dt drives the damper.
    double VerticalForce(double height, double dt);
    double LongitudinalForce(const WheelInput& in);
    double SideForce(const WheelInput& in);

private:
    std::array<AircraftWheel, kMaxWheels> m_wheels;
    StrutParameters m_params;
    double m_previousHeight = 0.0;
    bool m_firstCall = true;
};
