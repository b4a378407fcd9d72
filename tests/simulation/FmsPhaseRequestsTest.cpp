// The flight management's phase requests move the trainer's FMGS phase of
// flight: each request byte the computer raises is one the phase logic reads.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/SimFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/PhaseOfFlight.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

TEST(FmsPhaseRequests, EachRequestMovesThePhaseItAsksFor)
{
    struct Case {
        uint32_t request; // 0-based: cruise reached, .., T/D sequenced, .., ILS decel, activate approach
        int generalPhase;
        int from;
        int to;
    };
    const Case cases[] = {{0, 5, 3, 4}, {2, 6, 4, 5}, {5, 7, 5, 6}, {6, 6, 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        auto sim = std::make_unique<SimBlock>();
        sim->Clear();
        sim->Set(AircraftType, 10);
        CPhaseOfFlight phases(sim.get());
        sim->Record(ElectricalBuses12[0]).powered = 1;
        sim->Set(GeneralPhase, int32_t{c.generalPhase});
        sim->Set(FmgsPhase, int32_t{c.from});
        phases.Step(4 * kDt);
        ASSERT_EQ(sim->Get(FmgsPhase), c.from) << "no request, no change";
        sim->Set(FmsPhaseRequests[c.request], uint8_t{1});
        phases.Step(4 * kDt);
        EXPECT_EQ(sim->Get(FmgsPhase), c.to);
    }
}

} // namespace
