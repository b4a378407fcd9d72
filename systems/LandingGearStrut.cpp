/*
 * Turns a leg's height and motion over the ground into forces, and its braking and rolling into
 * heat and tyre pressure. The strut computes the vertical force itself and sums the longitudinal
 * and side forces of its wheels, each given an equal part of the load. The force calls leave
 * rolling speed, brake force and fan setting in the wheel, and ThermalStep reads them, so forces
 * come first in a step. Strut parameters must precede wheel parameters, because the wheel count
 * limits which wheels accept them.
 */
#include "systems/LandingGearStrut.h"

#include <algorithm>
#include <cmath>

#include "foundation/Units.h"

namespace {
constexpr double kEndStopFactor = 5.0;         // end-stop force at full stroke, in stiffnesses
constexpr double kStopSpringHeight = 0.02;     // of the extended length
constexpr double kStopSpringRate = 50000000.0; // N/m below the stop-spring height
constexpr double kBrakeOnTimeLimit = 3600.0;   // s

// Gives 0 for 0, which is what removes the longitudinal force at a standstill.
double Sign(double x)
{
    return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}
} // namespace

void AircraftWheel::SetParameters(const WheelParameters& p)
{
    m_params = p;
    m_parametersSet = true;
}

void AircraftWheel::Kinematics(const WheelInput& in)
{
    m_angle = std::clamp(in.steering, -m_params.steeringLimit, m_params.steeringLimit);
    const double s = std::sin(m_angle), c = std::cos(m_angle);
    // Both speeds are magnitudes; the force methods take their direction from the signs of the
    // body speeds. A locked wheel rolls at 0, which also brings its steering force to 0 below.
    m_sideSlipSpeed = std::fabs(s * in.forwardSpeed + c * in.sideSpeed);
    m_rollingSpeed = in.locked ? 0.0 : std::fabs(s * in.sideSpeed + c * in.forwardSpeed);
    // Cleared before the early return, so a wheel that does not steer adds nothing from these two.
    m_steeringSide = 0.0;
    m_steeringDrag = 0.0;
    if (!m_params.steerable)
        return;
    const double authority = std::clamp(1.0 - m_rollingSpeed / m_params.referenceSpeed, 0.0, 1.0);
    const double degrees = m_angle * kDegreesPerRadian;
    // Squaring loses the sign of the angle, so Sign restores it. At 3 degrees and 40 m/s with a
    // reference speed of 80 m/s this gives 9 * 1000 * 0.5 = 4500 N.
    double force = degrees * degrees * Sign(degrees) * 1000.0 * authority;
    // Fades the force out towards standstill and joins the full value at 1 m/s without a step.
    if (m_rollingSpeed < 1.0)
        force *= m_rollingSpeed;
    m_steeringSide = c * force;
    // Sine and force share the sign of the angle, so within half a turn the drag is never negative
    // and can be applied against the motion.
    m_steeringDrag = s * force * 0.01;
}

double AircraftWheel::LongitudinalForce(const WheelInput& in)
{
    if (!m_parametersSet)
        return 0.0;
    Kinematics(in);
    const double brake = std::clamp(in.brakeDemand, 0.0, 1.0) * m_params.maxBrakeForce;
    m_brakeForce = brake;
    const double increment = m_params.thermalTimeStep;
    // Advances per call, so this method belongs once in each step. At the default 0.001 s, 2000
    // braked calls build up 2 s and 200 unbraked ones remove it.
    m_brakeOnTime = std::clamp(m_brakeOnTime + (brake > 0.0 ? increment : -10.0 * increment), 0.0, kBrakeOnTimeLimit);
    m_brakeFan = in.brakeFan;
    const double rolling = m_rollingSpeed >= 0.00001 ? in.load * in.rollingFriction : 0.0;
    // Against the motion; none at a standstill, so that the wheels never push
    // a resting aircraft.
    return -Sign(in.forwardSpeed) * (m_steeringDrag + brake + rolling);
}

double AircraftWheel::SideForce(const WheelInput& in)
{
    if (!m_parametersSet)
        return 0.0;
    Kinematics(in);
    const double s = in.sideSpeed > 0.0 ? -1.0 : 1.0;
    // Grip falls with rolling speed but keeps at least a tenth. A slip of 1 m/s at 40 m/s, with
    // the default stiffness and reference speed, gives 100000 * 0.5 * 0.01 = 500 N.
    const double base = m_sideSlipSpeed * m_params.corneringStiffness *
                        (1.0 - std::min(m_rollingSpeed / m_params.referenceSpeed, 0.9)) * 0.01;
    // A steerable wheel corners by slip only up to 1 m/s; above that the steering force replaces
    // it.
    if (m_params.steerable)
        return m_rollingSpeed > 1.0 ? m_steeringSide : base * s;
    return m_sideForceFilter.FilterUpdate((base + m_steeringSide) * s, m_params.thermalTimeStep);
}

WheelThermalOutput AircraftWheel::ThermalStep(double oat, bool airborne, double spread)
{
    constexpr double kCooling = 0.025, kRollingDecay = 1.0 / 48.0, kAirborneOffset = 64.0;
    constexpr double kSourceLag = 1000.0, kBrakeLag = 2.0, kHeatLimit = 350.0;
    WheelThermalOutput out;
    if (!m_parametersSet)
        return out;
    const double step = m_params.thermalTimeStep;
    // A spread of 1 adds nothing, while 0 adds 10 degrees and 5 percent of the cold pressure.
    const double offset = (1.0 - spread) * 10.0;
    const double pressureOffset = (1.0 - spread) * m_params.coldTyrePressure * 0.05;
    // Zero once the brake is no warmer than the outside air, so stored brake heat then stops
    // falling.
    const double cooling = std::clamp((m_brakeTemperature - oat) / 200.0, 0.0, 1.5);
    if (airborne) {
        m_sourceTemperature += (oat + kAirborneOffset + offset - m_sourceTemperature) * step / kSourceLag;
        m_brakeHeat = 0.0;
        m_rollingHeat = 0.0;
    } else {
        const double speedFactor = std::clamp(m_rollingSpeed - 15.0, 1.0, 20.0);
        const double fan = m_brakeFan ? 0.25 : 0.05;
        // Heat is added per call and not scaled by the step, so the call rate sets how fast brakes
        // warm. Half demand at 20 m/s with a gain of 1 adds 10 a call. The force test also keeps a
        // zero maximum out of the division.
        if (m_brakeForce > 0.1 && m_rollingSpeed > 2.0)
            m_brakeHeat += m_brakeForce / m_params.maxBrakeForce * m_params.brakeHeatGain * m_rollingSpeed;
        else
            m_brakeHeat -= cooling * kCooling * speedFactor * fan;
        m_brakeHeat = std::clamp(m_brakeHeat, 0.0, kHeatLimit);
        if (m_rollingSpeed > 1.0)
            m_rollingHeat = m_rollingSpeed * m_params.heatGain;
        else
            m_rollingHeat -= speedFactor * kRollingDecay;
        m_rollingHeat = std::clamp(m_rollingHeat, 0.0, kHeatLimit);
        // The inner max keeps the upper bound from dropping below the lower one when the outside
        // air is above the heat limit, as clamp requires.
        m_sourceTemperature = std::clamp(oat + offset + m_brakeHeat + m_rollingHeat, oat, std::max(oat, kHeatLimit));
    }
    // A first-order lag taken in one step; a step longer than the lag would overshoot the source.
    m_brakeTemperature += (m_sourceTemperature - m_brakeTemperature) * step / kBrakeLag;
    out.brakeApplied = m_brakeForce > 0.1;
    out.brakeOnTime = m_brakeOnTime;
    out.brakeTemperature = m_brakeTemperature;
    out.tyrePressure =
        (m_params.pressurePerDegree * m_brakeTemperature + m_params.coldTyrePressure + pressureOffset) * 100000.0;
    return out;
}

void LandingGearStrut::SetParameters(const StrutParameters& p)
{
    m_params = p;
    // Every count ends up between 1 and 4, which keeps the wheel loops inside the array and the
    // divisions by the count valid.
    if (m_params.wheelCount > 3)
        m_params.wheelCount = kMaxWheels;
    else if (m_params.wheelCount <= 0)
        m_params.wheelCount = 2;
}

void LandingGearStrut::SetWheelParameters(const WheelParameters& p, int wheel)
{
    if (wheel >= 0 && wheel < m_params.wheelCount)
        m_wheels[static_cast<size_t>(wheel)].SetParameters(p);
}

double LandingGearStrut::VerticalForce(double height, double dt)
{
    const double l0 = m_params.extendedLength, l1 = m_params.compressedLength, k = m_params.stiffness;
    const double h = std::clamp(height, l1, l0);
    const double compression = l0 - h;
    const double remaining = (l0 - l1) - compression;
    // The square as a product: exactly what pow gives for the power 2, without the call.
    const double slack = 1.0 - std::clamp(remaining, 0.0, 1.0);
    // Builds up over the last metre of travel: with 0.5 m left it adds 0.25 * 5 = 1.25
    // stiffnesses, and with none left the full 5.
    const double endStop = slack * slack * kEndStopFactor * k;
    double force = -compression * k - endStop;
    const double stopHeight = kStopSpringHeight * l0;
    if (height < stopHeight) {
        // The stop spring takes over from the fully compressed strut, adding to
        // its force so that nothing gives way at the stop.
        force -= (stopHeight - height) * kStopSpringRate;
    } else if (compression > 0.0 && dt > 0.0) {
        // Without an earlier height the first call sees no movement, so the damper starts at zero.
        // A sinking leg gives a negative rate and so more upward force.
        const double previous = m_firstCall ? height : m_previousHeight;
        force += m_params.damping * (height - previous) / dt;
    }
    m_firstCall = false;
    // Stored even when the strut is extended, so the damper has a true rate at touchdown.
    m_previousHeight = height;
    return force;
}

double LandingGearStrut::LongitudinalForce(const WheelInput& in)
{
    WheelInput perWheel = in;
    // Only the load is shared out; each wheel gets the full brake demand, so the leg's braking
    // grows with its wheel count.
    perWheel.load = in.load / m_params.wheelCount;
    double sum = 0.0;
    for (int i = 0; i < m_params.wheelCount; ++i)
        sum += m_wheels[static_cast<size_t>(i)].LongitudinalForce(perWheel);
    return sum;
}

double LandingGearStrut::SideForce(const WheelInput& in)
{
    WheelInput perWheel = in;
    perWheel.load = in.load / m_params.wheelCount;
    double sum = 0.0;
    for (int i = 0; i < m_params.wheelCount; ++i)
        sum += m_wheels[static_cast<size_t>(i)].SideForce(perWheel);
    return sum;
}

WheelThermalOutput LandingGearStrut::ThermalStep(int wheel, double oat, bool airborne, double spread)
{
    // An index outside the count gives the default output, 15 degrees and zero pressure.
    if (wheel < 0 || wheel >= m_params.wheelCount)
        return {};
    return m_wheels[static_cast<size_t>(wheel)].ThermalStep(oat, airborne, spread);
}

double LandingGearStrut::MeanSteeringAngle() const
{
    double sum = 0.0;
    // Uses the angles left by the latest force call; a wheel without parameters counts as 0 and
    // pulls the mean down.
    for (int i = 0; i < m_params.wheelCount; ++i)
        sum += m_wheels[static_cast<size_t>(i)].GetSteeringAngle();
    return sum / m_params.wheelCount * kDegreesPerRadian;
}
