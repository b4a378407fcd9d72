// A flight plan with its route manager, records and performance manager, bound as the computer binds them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "performance/PerformanceManager.h"

struct PlanFixture : ::testing::Test {
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    RoutePerfInterface perf{};
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> manager = std::make_unique<CPerformanceManager>();
    PerformanceUpdateRecord record{};

    void SetUp() override
    {
        ResetFmcSharedData(*shared);
        ASSERT_TRUE(route->InitialiseRouteManagement({shared.get(), &perf}));
        route->SetPerformanceManagerPtr(manager.get());
        ASSERT_TRUE(manager->Initialise({route.get(), &perf, shared.get()}));
        manager->SetA320Constants();
        manager->ClearFuelValues();
    }

    FmcSharedData& Shared() { return *shared; }

    // A computed point; the plan's legs come from the route manager's update.
    int AddPoint(int slot, double latitude, double longitude)
    {
        ComputedPointRecord p{};
        std::snprintf(p.Name, sizeof p.Name, "P%02d", slot);
        p.Latitude = latitude;
        p.Longitude = longitude;
        return route->InsertComputedWayPoint(slot, p);
    }
    void AddPoints(int n)
    {
        for (int i = 0; i < n; ++i)
            AddPoint(i, 50.0 - 0.2 * i, 1.0 + 0.2 * i);
    }
    void EnterAll()
    {
        Shared().FromTo.Entered = true;
        Shared().CruiseLevelText.Entered = true;
        Shared().CostIndexEntered = true;
        Shared().ZfwEntered = true;
    }
    // Route calls until the route manager is in a housekeeping call.
    void RouteToHousekeeping()
    {
        for (int i = 0; i < 300 && !route->IsHousekeepingFrame(); ++i)
            route->PerFrameUpdate();
    }
    // One performance update in a housekeeping call of the route manager.
    void Update()
    {
        RouteToHousekeeping();
        manager->PerformanceUpdate(record);
    }
    // A whole nine-slot cycle of updates that pass the data gate.
    void Cycle()
    {
        for (int i = 0; i < CPerformanceManager::kSlots; ++i)
            Update();
    }
    // A constraint kind with the aircraft's altitude and phase, and the kind the check leaves.
    struct ConstraintCase {
        int Kind;
        float Altitude;
        int Phase;
        int Expected;
    };
    // Each case's kind on the slot's waypoint through the manager's check of that slot.
    void ExpectConstraintKinds(int slot, void (CPerformanceManager::*check)(int),
                               std::initializer_list<ConstraintCase> cases)
    {
        CWayPoint* wpt = route->GetWayPoint(slot);
        for (const ConstraintCase& c : cases) {
            wpt->SetAltConstraintType(c.Kind);
            Shared().FmsInputs.Altitude = c.Altitude;
            Shared().FmsInputs.PhaseOfFlight = c.Phase;
            ((*manager).*check)(slot);
            EXPECT_EQ(wpt->GetAltConstraintType(), c.Expected) << c.Kind << " " << c.Altitude << " " << c.Phase;
        }
    }
    // Updates until the slot of the last one is the given one.
    void UpdateToSlot(int slot)
    {
        for (int i = 0; i < 2 * CPerformanceManager::kSlots; ++i) {
            Update();
            if (manager->Cycle().GetSlot() == slot)
                return;
        }
    }
};
