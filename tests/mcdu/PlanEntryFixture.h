// A full base page on the right MCDU side bound to its own route manager, for the entries that change the plan.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "EntryFixture.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPointManager.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"

struct PlanEntryFixture : EntryFixture {
    WayPointManager wayPoints;
    AirportManager airports;
    CRunwayManager runways;
    CRouteManager route;
    CPerformanceManager performance;
    RoutePerfInterface perf{};
    CMcduBasePage full;

    void SetUp() override
    {
        EntryFixture::SetUp();
        ASSERT_TRUE(route.InitialiseRouteManagement({shared.get(), &perf}));
        McduPageInitRecord record{kSide, false, shared.get(), &wayPoints, &airports, &runways, &route, &performance};
        ASSERT_TRUE(full.Initialise(sim.get(), record));
    }

    // A named plan waypoint at a place, into a slot of the plan.
    void Add(const char* name, double latitude, double longitude, int slot)
    {
        waypoint w{};
        std::strcpy(w.Name, name);
        w.Type = 6;
        w.AltCstrType = 5;
        w.Latitude = latitude;
        w.Longitude = longitude;
        ASSERT_GT(route.InsertWayPoint(w, slot), 0);
    }
};
