// A flight-model loop for the tests: the real atmosphere, aerodynamics and
// equations of motion on one block, stepped as the aircraft model steps them,
// with the block fields of the flight controls and engines written by hand.
#pragma once

#include <memory>

#include "environment/RealTimeAtmosphere.h"
#include "flightmodel/A320AeroModel.h"
#include "flightmodel/Eqm.h"
#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"

struct FlightModelLoop {
    static constexpr double kDt = 1.0 / 60.0;

    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<A320AeroModel> aero;
    std::unique_ptr<ZelkP0001_02_Eqm> eqm;
    std::unique_ptr<RealTimeAtmosphere> atmosphere;
    int steps = 0;
    double thrust = 0.0; // N along the body x axis, the engines' stand-in

    FlightModelLoop()
    {
        sim->Clear();
        sim->Set(AircraftType, 10);
        sim->Set(SeaLevelPressure, 101325.0);
        sim->Set(SeaLevelTemperature, 288.15);
        sim->Set(TimeAcceleration, 1.0);
        sim->Set(FuelOnBoard, 10000.0);
        aero = std::make_unique<A320AeroModel>(sim.get());
        eqm = std::make_unique<ZelkP0001_02_Eqm>(sim.get(), 10);
        atmosphere = std::make_unique<RealTimeAtmosphere>(sim.get());
    }

    // The stabiliser trim follows the trim's angle while the trim drives it.
    void FlightControls()
    {
        if (sim->Get(StabiliserTrimOverride) != 0)
            sim->Set(StabiliserPosition, sim->Get(TrimStabiliserAngle));
    }

    // One aircraft-model step of the flight model: the chain while the trim
    // runs, the atmosphere every step, the equations of motion twice at half
    // the step, the aerodynamics every other step at twice it.
    void Step()
    {
        const int mode = sim->Get(SimulationMode);
        sim->Set(EngineForces[0], thrust);
        if (mode >= 2 && mode <= 4) {
            FlightControls();
            atmosphere->Step(0.0);
            eqm->Step(kDt);
            aero->Step(kDt);
        }
        atmosphere->Step(0.0);
        FlightControls();
        eqm->Step(kDt / 2);
        eqm->Step(kDt / 2);
        if (++steps % 2 == 0)
            aero->Step(2 * kDt);
    }

    // A reposition into the air as the simulation manager posts it.
    void RepositionInFlight(double altitude, double trueAirspeed, double heading)
    {
        auto set = [&](SetValueEntry e, double v) {
            SimSetValueEntry& entry = sim->Record(SetValueEntries[e]);
            entry.value = v;
            entry.flag = 1;
        };
        set(kSetAltitude, altitude);
        set(kSetTrueAirspeed, trueAirspeed);
        set(kSetHeading, heading);
        set(kSetPitch, 0.0);
        set(kSetRoll, 0.0);
        set(kSetStabiliser, 0.0);
        sim->Set(RepositionFlag, uint8_t{1});
        sim->Set(TrimRequest, uint8_t{1});
    }
};
