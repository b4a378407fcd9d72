// The flight management computer powered on the ground at EGLL with an EGLL-LFPG plan of about 100 waypoints, for the
// benchmarks of the computer and its guidance.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fmgc/DualFmc.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "navdb/AirportManager.h"
#include "simdata/FmgcFields.h"
#include "simulation/FmcComposition.h"
#include "tests/common/FixesAlong.h"

namespace bench_fmc {

constexpr double kDt = 1.0 / 30.0;
constexpr int kEnRoutePoints = 98; // with the origin and the destination: 100

struct FmcOnPlan {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CDualFmc> fmc;

    FmcOnPlan()
    {
        sim->Clear();
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        sim->SetText(NavDataFolder, folder.c_str());
        sim->SetText(FixFile, (folder + "/FixData.dat").c_str());
        AirportManager airports;
        airports.ReadDataBase((folder + "/PSSAPT.dat").c_str());
        fmc = ComposeDualFmc(sim.get()).fmc;
        fmc->SetAircraftType(13);

        FmsInputBlock& in = sim->Record(FmsInputs);
        in.Fms1Powered = in.Fms2Powered = 1;
        in.LeftMcduSupply = in.RightMcduSupply = in.McduDisplaySupply = 1;
        in.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
        in.PresentLatitude = 51.4775;
        in.PresentLongitude = -0.4614;
        in.ClockTime = 36000;
        sim->Set(FmgsPhase, ToUnderlying(FmgsPof::Preflight));
        for (int i = 0; i < 30; ++i)
            fmc->FmcUpdate(kDt);
        BuildPlan();
        // A whole route cycle and more, so that the legs are computed.
        for (int i = 0; i < 6 * 120; ++i)
            fmc->FmcUpdate(kDt);
    }

    void BuildPlan() { BuildEgllLfpgPlan(fmc->GetActiveRoute()); }

    // EGLL, 98 fixes of the sample data along the way in order, LFPG.
    static void BuildEgllLfpgPlan(CRouteManager& route)
    {
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        const std::vector<int> along =
            FixesAlong(route.GetWayPointManager().GetFixManager(), 51.4775, -0.4614, 49.0097, 2.5478, 0.02, 0.98, 0.3);
        const size_t step = std::max<size_t>(1, along.size() / kEnRoutePoints);
        int slot = 1;
        for (size_t k = 0; k < along.size() && slot <= kEnRoutePoints; k += step)
            if (route.InsertWayPoint(slot, WayPointManager::kFixBase + along[k]) >= 0)
                ++slot;
        const int disc = route.FindWaypointByName("---");
        if (disc > 0)
            route.DeleteWayPoint(disc);
    }
};

} // namespace bench_fmc
