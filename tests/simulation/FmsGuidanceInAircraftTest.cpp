/*
 * Runs the whole aircraft model headless, enters a short EGLL, BIG, LFPG route straight into the
 * active route manager, and checks that its course reaches bus 2 and its waypoints reach the
 * navigation display record. Data flows through the shared block, so order matters: the inertial
 * alignment must settle before the FMS inputs are checked, and the route must exist before the
 * final steps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "common/SampleNavData.h"
#include "fmgc/DualFmc.h"
#include "foundation/ArincBus.h"
#include "foundation/SimFields.h"
#include "navdb/AirportManager.h"
#include "platform/Clock.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// The whole aircraft on the ground at EGLL with its IRS aligned and the
// network powered: the FMS equipment gathers the position for the computer
// and puts the computer's lateral guidance on the bus the autopilot reads.
TEST(FmsGuidanceInAircraft, PlanGuidanceReachesTheAutopilotsBus)
{
    plat::SetSleepEnabled(false);
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    SetSampleNavData(*sim);
    AirportManager airports;
    ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
    sim->Set(AircraftType, 10);
    A320AircraftModel model;
    ASSERT_TRUE(model.Create(sim.get()));
    for (uint32_t b = 0; b < 11; ++b)
        sim->Record(ElectricalBuses12[b]).powered = 1;
    sim->Set(SimulationMode, 1);
    sim->Set(QuickInertialAlign, uint8_t{1});
    for (int k = 0; k < 17; ++k)
        model.Step(kDt);
    // No SimManager is created here to withdraw the request, so the test clears it after the
    // seventeen steps itself.
    sim->Set(QuickInertialAlign, uint8_t{0});
    for (int k = 0; k < 120; ++k)
        model.Step(kDt);

    const FmsInputBlock& in = sim->Record(FmsInputs);
    EXPECT_EQ(in.Fms1Powered, 1);
    EXPECT_NEAR(in.Irs[0].Latitude, sim->Get(Latitude), 1e-3);
    EXPECT_EQ(in.Irs[0].InNavigation, 1);
    ASSERT_TRUE(model.GetDualFmc()->IsPowered());

    CRouteManager& route = model.GetDualFmc()->GetActiveRoute();
    route.AddOriginWayPoint("EGLL");
    route.AddDestinationWayPoint("LFPG");
    int found[4];
    // The assertion also guards found[0], which is uninitialised when nothing matches.
    ASSERT_GT(route.GetWayPointManager().CountByIdent("BIG", found, 4), 0);
    route.InsertWayPoint(1, found[0]);
    const int disc = route.FindWaypointByName("---");
    if (disc > 0)
        route.DeleteWayPoint(disc);
    // 600 steps of 1/60 s give ten simulated seconds for the new route to work through to the bus
    // and the display.
    for (int k = 0; k < 600; ++k)
        model.Step(kDt);

    ASSERT_NE(route.GetToWaypoint(), nullptr);
    EXPECT_EQ(sim->Get(FmsNavValid), 1);
    ZelkP0001_02_ArincBus bus2(2, ZelkP0001_02_ArincBus::TableOf(sim.get(), 2));
    const ArincSignalSlot* course = bus2.GetSignalSlot(13, 80, 0);
    ASSERT_EQ(course->status, 1);
    // The slot holds raw bytes, so the double is copied out, and only after its status has been
    // asserted.
    double value = 0.0;
    std::memcpy(&value, course->value, sizeof value);
    // The active leg's course is stored with the waypoint it leaves, not the one it goes to.
    EXPECT_NEAR(value, route.GetFromWaypoint()->GetCourse(), 1e-3);
    EXPECT_EQ(bus2.GetSignalSlot(13, 81, 0)->status, 1);
    const NdFmsData& nd = sim->Record(NdFmsArea);
    EXPECT_STREQ(nd.ToWaypoint.Name, route.GetToWaypoint()->GetName());
    EXPECT_EQ(nd.WaypointCount, route.WayPointCount());
    plat::SetSleepEnabled(true);
}

} // namespace
