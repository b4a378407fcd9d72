#include "systems/A320Undercariage.h"

#include <algorithm>
#include <cmath>

#include "flightmodel/SimFields.h"
#include "foundation/SimFields.h"
#include "systems/SimFields.h"

namespace {
// The gear step runs whatever the freeze byte says: a frozen aircraft still
// stands on its wheels.
SimModelClass s_class{.ident = "%Z% CA320_Undercariage Zelk_P_0002_90 A320Undercariage.cpp $Revision: 1.0 $",
                      .slot = 6,
                      .tableName = "UNDERCARRIAGE",
                      .tableVersion = "1.0",
                      .tableDescription = "A320 undercarriage",
                      .honoursFreeze = false};

constexpr uint32_t kEulerRoll = 3, kEulerPitch = 5; // radians in the Euler block
constexpr uint32_t kBrakeLeft = 1, kBrakeRight = 2;
constexpr double kNoseArm = 19.2;     // m ahead of the reference point, for the height
constexpr double kMainArm = 3.0;      // m behind it
constexpr double kMainSpan = 10.59;   // m, for the heights of the two mains in roll
constexpr double kMainTrack = 7.59;   // m between the mains, for the rolling moment
constexpr double kCgPercentMac = 28.; // the weight and balance does not publish one yet
constexpr double kMomentLimit = 10000000.0;

constexpr StrutParameters kStruts[CA320_Undercariage::kLegs] = {
    {6.0, 3.5, 171770.76, 50000.0, 2, 0},
    {6.0, 3.5, 508954.0, 20000.0, 2, 1},
    {6.0, 3.5, 508954.0, 20000.0, 2, 2},
};
constexpr WheelParameters kNoseWheel{28000.0, 75.0, 8000000.0, 80.0, true};
constexpr WheelParameters kMainWheel{28000.0, 75.0, 8000000.0, 100.0, false};
} // namespace

CA320_Undercariage::CA320_Undercariage(SimBlock* sim) : SimModel(sim, s_class)
{
    for (int leg = 0; leg < kLegs; ++leg) {
        LandingGearStrut& strut = m_legs[static_cast<size_t>(leg)];
        strut.SetParameters(kStruts[leg]);
        for (int w = 0; w < strut.GetWheelCount(); ++w)
            strut.SetWheelParameters(leg == 0 ? kNoseWheel : kMainWheel, w);
    }
    m_legHeight.fill(1000.0);
}

CA320_Undercariage::~CA320_Undercariage() = default;

void CA320_Undercariage::UpdateLegHeights()
{
    SimBlock& sim = *m_sim;
    const double h = sim.Get(Altitude) - sim.Get(TerrainElevation);
    const double sinPitch = std::sin(sim.Get(EulerBlock[kEulerPitch]));
    const double sinRoll = std::sin(sim.Get(EulerBlock[kEulerRoll]));
    const double mains = h - kMainArm * sinPitch;
    m_legHeight = {h + kNoseArm * sinPitch, mains + kMainSpan * sinRoll, mains - kMainSpan * sinRoll};
}

WheelInput CA320_Undercariage::InputOf(int leg) const
{
    const SimBlock& sim = *m_sim;
    const double arm = leg == 0 ? kNoseArm : -kMainArm;
    WheelInput in;
    in.locked = sim.Get(ParkingBrake) != 0;
    in.forwardSpeed = sim.Get(BodyVelocities[0]);
    in.sideSpeed = sim.Get(BodyVelocities[1]) + sim.Get(BodyRates[2]) * arm;
    in.load = -m_vertical[static_cast<size_t>(leg)];
    in.rollingFriction = kRollingFriction;
    if (leg != 0) {
        // The parking brake holds the mains while they carry the aircraft;
        // the brake demands of the block add half their value.
        const bool mainsOnGround = sim.Get(OnGroundLeft) != 0 || sim.Get(OnGroundRight) != 0;
        const double parking = in.locked && mainsOnGround ? 1.0 : 0.0;
        const double demand = sim.Get(BrakeValues[leg == 1 ? kBrakeRight : kBrakeLeft]);
        in.brakeDemand = std::clamp(0.5 * demand + parking, 0.0, 1.0);
    }
    return in;
}

void CA320_Undercariage::Update(double dt)
{
    SimBlock& sim = *m_sim;
    UpdateLegHeights();
    const double extended = kStruts[0].extendedLength;
    const SimField<uint8_t> onGround[kLegs] = {OnGroundNose, OnGroundLeft, OnGroundRight};
    for (int leg = 0; leg < kLegs; ++leg)
        sim.Set(onGround[leg], uint8_t{m_legHeight[static_cast<size_t>(leg)] < extended});

    for (int leg = 0; leg < kLegs; ++leg) {
        const size_t i = static_cast<size_t>(leg);
        LandingGearStrut& strut = m_legs[i];
        m_vertical[i] = strut.VerticalForce(m_legHeight[i], dt);
        const bool contact = m_legHeight[i] < extended;
        const WheelInput in = InputOf(leg);
        m_longitudinal[i] = contact ? strut.LongitudinalForce(in) : 0.0;
        m_side[i] = contact ? strut.SideForce(in) : 0.0;
    }

    const double cg = std::clamp(kCgPercentMac, 20.0, 36.0);
    const double noseArm = 11.0 + 0.04 * (cg - 28.0);
    const double mainArm = 1.64 - 0.04 * (cg - 28.0);
    const double s = sim.Get(BodyVelocities[0]) > 0.0 ? 1.0 : -1.0;
    double pitchFromFriction = 0.0;
    for (size_t i = 0; i < kLegs; ++i)
        pitchFromFriction += m_longitudinal[i] * m_legHeight[i];

    sim.Set(GearForces[0], m_longitudinal[0] + m_longitudinal[1] + m_longitudinal[2]);
    sim.Set(GearForces[1], m_side[0] + m_side[1] + m_side[2]);
    sim.Set(GearForces[2], m_vertical[0] + m_vertical[1] + m_vertical[2]);
    const double l = (m_vertical[2] - m_vertical[1]) * kMainTrack / 2.0;
    const double m = -noseArm * m_vertical[0] + mainArm * (m_vertical[1] + m_vertical[2]) + s * pitchFromFriction;
    const double n = noseArm * m_side[0] - mainArm * (m_side[1] + m_side[2]);
    sim.Set(GearMoments[0], std::clamp(l, -kMomentLimit, kMomentLimit));
    sim.Set(GearMoments[1], std::clamp(m, -kMomentLimit, kMomentLimit));
    sim.Set(GearMoments[2], std::clamp(n, -kMomentLimit, kMomentLimit));
}
