// One gear leg: an oleo strut with a progressive end stop and a damper,
// carrying the wheels whose rolling, braking and cornering make the leg's
// ground forces.
#pragma once

#include <array>
#include <cstddef>

#include "foundation/EngineeringFilter.h"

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
    // Brake heat and tyre pressure.
    double heatGain = 1.0;          // rolling heat per m/s
    double brakeHeatGain = 1.0;     // brake heat per unit of brake force and m/s
    double pressurePerDegree = 1.0; // bar per degree of brake temperature
    double coldTyrePressure = 14.0; // bar
    // s the brake-on time, the heat filters and the side-force filter
    // advance per call, whatever the step time.
    double thermalTimeStep = 0.001;
};

// What the wheel page shows of one wheel.
struct WheelThermalOutput {
    double brakeOnTime = 0.0;       // s of the accumulator
    double brakeTemperature = 15.0; // deg C
    double tyrePressure = 0.0;      // Pa
    bool brakeApplied = false;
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
    bool brakeFan = false; // the brake fans cool the brakes faster
};

class AircraftWheel {
public:
    void SetParameters(const WheelParameters& p);
    // Longitudinal force against the motion (brake, rolling resistance and
    // steering drag) and side force (cornering or steering), for one wheel's
    // share of the load.
    double LongitudinalForce(const WheelInput& in);
    double SideForce(const WheelInput& in);
    // Brake heat, brake temperature and tyre pressure; spread (0..1) keeps
    // the wheels of one aircraft a little apart.
    WheelThermalOutput ThermalStep(double outsideTemperature, bool airborne, double spread);

    double GetSteeringAngle() const { return m_angle; }
    double GetSideSlipSpeed() const { return m_sideSlipSpeed; }
    double GetRollingSpeed() const { return m_rollingSpeed; }
    double GetBrakeForce() const { return m_brakeForce; }
    double GetBrakeOnTime() const { return m_brakeOnTime; }

private:
    void Kinematics(const WheelInput& in);

    WheelParameters m_params;
    bool m_parametersSet = false;
    double m_angle = 0.0;
    double m_sideSlipSpeed = 0.0;
    double m_rollingSpeed = 0.0;
    double m_steeringSide = 0.0;
    double m_steeringDrag = 0.0;
    double m_brakeForce = 0.0;
    // Grows while the brake acts and falls ten times as fast otherwise.
    double m_brakeOnTime = 0.0;
    // The cornering force of a wheel that does not steer builds up through it.
    EngineeringFilter m_sideForceFilter{0.1};
    bool m_brakeFan = false;
    double m_brakeHeat = 0.0;
    double m_rollingHeat = 0.0;
    double m_sourceTemperature = 120.0;
    double m_brakeTemperature = 15.0;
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
    WheelThermalOutput ThermalStep(int wheel, double outsideTemperature, bool airborne, double spread);

    // Debug values: the mean steering angle of the wheels (deg), the first
    // wheel's side-slip and rolling speeds (m/s).
    double MeanSteeringAngle() const;
    double WheelSideSpeed() const { return m_wheels[0].GetSideSlipSpeed(); }
    double WheelRollingSpeed() const { return m_wheels[0].GetRollingSpeed(); }
    const AircraftWheel& Wheel(int wheel) const { return m_wheels[static_cast<std::size_t>(wheel)]; }

private:
    std::array<AircraftWheel, kMaxWheels> m_wheels;
    StrutParameters m_params;
    double m_previousHeight = 0.0;
    bool m_firstCall = true;
};
