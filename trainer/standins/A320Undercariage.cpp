#include "trainer/standins/A320Undercariage.h"

#include <algorithm>
#include <cmath>

#include "flightmodel/SimFields.h"
#include "foundation/SimFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CA320_Undercariage Zelk_P_0002_90 A320Undercariage.cpp $Revision: 0.1 $",
                      .slot = 6,
                      .tableName = "UNDERCARRIAGE",
                      .tableVersion = "stand-in 0.1",
                      .tableDescription = "A320 undercarriage"};

constexpr double kGearHeight = 5.625;    // m, the aircraft's altitude above the terrain on its wheels
constexpr double kRestCompression = 0.1; // m under the aircraft's weight
constexpr double kGravity = 9.8065;
constexpr double kDampingRatio = 0.7;
constexpr double kMaxLoadFactor = 2.0;
} // namespace

CA320_Undercariage::CA320_Undercariage(SimBlock* sim) : StandInModel(sim, s_class) {}

CA320_Undercariage::~CA320_Undercariage() = default;

void CA320_Undercariage::Update(double)
{
    // A spring and damper under the aircraft, upwards along the body's z axis.
    SimBlock& sim = *m_sim;
    const double mass = sim.Get(GrossWeight);
    const double compression = sim.Get(TerrainElevation) + kGearHeight - sim.Get(Altitude);
    double force = 0.0;
    if (compression > 0.0 && mass > 0.0) {
        const double stiffness = mass * kGravity / kRestCompression;
        const double damping = 2.0 * kDampingRatio * std::sqrt(stiffness * mass);
        // At most twice the weight, so that an aircraft placed well below the
        // terrain climbs back gently instead of being thrown up.
        force = std::clamp(stiffness * compression + damping * sim.Get(VerticalVelocity), 0.0,
                           kMaxLoadFactor * mass * kGravity);
    }
    sim.Set(GearForces[2], -force);
}
