// A block for the engine tests: an A320 with V2500 engines standing on the
// runway in the standard sea-level atmosphere with every bus powered.
#pragma once

#include <memory>

#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"

struct EngineBlock {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();

    EngineBlock()
    {
        InopSystem::ResetForTests();
        sim->Clear();
        for (uint32_t k = 0; k < ElectricalBuses12.count; ++k)
            sim->Record(ElectricalBuses12[k]).powered = 1;
        sim->Set(AdiruPowered[0], uint8_t{1});
        sim->Set(AdiruPowered[1], uint8_t{1});
        sim->Set(EngineType, int32_t{4});
        AirDataRecord& air = sim->Record(AirData);
        air.Density = 1.225;
        air.StaticPressure = 101325.0;
        air.StaticTemperature = 288.15;
        air.StaticTemperatureC = 15.0;
        air.TotalTemperature = 288.15;
        air.PressureAltitude = 0.0;
        sim->Set(OnGroundNose, uint8_t{1});
        sim->Set(OnGroundLeft, uint8_t{1});
        sim->Set(OnGroundRight, uint8_t{1});
        sim->Set(TimeAcceleration, 1.0);
        for (uint32_t i = 0; i < 2; ++i)
            sim->Set(EngineFuelSupply[i], 1.0);
    }
    SimBlock* operator->() { return sim.get(); }
    SimBlock& operator*() { return *sim; }

    // Fuel valves, master switches and the ignition selector on, as the
    // trainer's quick engine start sets them.
    void EngineSwitchesOn()
    {
        for (SimField<uint8_t> f : {EngineStart1, EngineStart2, EngineStartSwitch1, EngineStartSwitch2})
            sim->Set(f, uint8_t{1});
    }
    void Levers(double lever)
    {
        sim->Set(ThrustLeverAngles[0], lever);
        sim->Set(ThrustLeverAngles[1], lever);
    }
};
