// The steady flight that the aircraft's own models give: for a weight, an
// altitude, a true airspeed, a flight-path angle, an acceleration along the
// path and a configuration, the angle of attack and the stabiliser at which
// lift, weight and pitching moment balance with the elevator at neutral, the
// drag there, and the N1 and fuel flow at which the engines give the thrust
// that holds the path. It runs the aerodynamic model and one V2500 on a block
// of their own, so that what the aircraft burns in flight can be taken apart
// term by term.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>

#include "engines/V2500Engine.h"
#include "environment/Atmosphere.h"
#include "flightmodel/A320AeroModel.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"

namespace steady {

struct Configuration {
    const char* name;
    double slat, flap; // deg, as the flap system drives them
    double gear;       // 0 up .. 1 down
};

struct Condition {
    double altitude = 0.0;     // m
    double tas = 0.0;          // m/s
    double weight = 0.0;       // kg
    double pathAngle = 0.0;    // rad, negative descending
    double acceleration = 0.0; // m/s2 along the path
    Configuration config{"clean", 0.0, 0.0, 0.0};
};

struct Result {
    double alpha = 0.0; // deg
    double cl = 0.0, cd = 0.0;
    double clWing = 0.0, clTail = 0.0;               // the lift's parts
    double cdWing = 0.0, cdGear = 0.0, cdTail = 0.0; // the drag's parts
    double drag = 0.0;                               // N
    double thrust = 0.0;                             // N, both engines along the body axis
    double n1 = 0.0;                                 // %
    double fuelFlow = 0.0;                           // kg/s, both engines
    bool idle = false;                               // the engines at idle give more than the path needs
};

class SteadyFlight {
public:
    SteadyFlight()
    {
        m_sim->Clear();
        m_sim->Set(AircraftType, 13);
        m_sim->Set(HeightAboveTerrain, 1000.0);
        m_aero = std::make_unique<A320AeroModel>(m_sim.get());
        m_engine.Initialise(0, 0.89, m_sim.get());
    }

    Result Solve(const Condition& c)
    {
        Result r;
        AirDataRecord& air = m_sim->Record(AirData);
        m_atmosphere.GetAirData(c.altitude, c.tas, &air);
        m_sim->Set(FlightControlPositions[0], c.config.slat);
        m_sim->Set(FlightControlPositions[2], c.config.flap);
        m_sim->Set(GearPosition1, c.config.gear);
        m_sim->Set(GearPosition2, c.config.gear);
        m_sim->Set(StallSpeed, 0.0); // the stall lift factor at 1
        MotionSummaryRecord& motion = m_sim->Record(MotionSummary);
        motion.normalLoadFactor = 1.0;
        // Past the pitching moment's fade-in after the start.
        for (int i = 0; i < 40; ++i)
            m_aero->Step(0.1);

        const double weight = c.weight * kGravity;
        double thrust = 0.0;
        for (int pass = 0; pass < 8; ++pass) {
            // The angle of attack at which lift and the thrust's share carry the weight.
            double low = -5.0, high = 20.0;
            for (int i = 0; i < 60; ++i) {
                const double alpha = 0.5 * (low + high);
                Balance(alpha);
                const double up = m_sim->Get(AeroLoads[0]) + thrust * std::sin(alpha * kRadiansPerDegree);
                (up > weight * std::cos(c.pathAngle) ? high : low) = alpha;
            }
            r.alpha = 0.5 * (low + high);
            Balance(r.alpha);
            thrust = (m_sim->Get(AeroLoads[1]) + weight * std::sin(c.pathAngle) + c.weight * c.acceleration) /
                     std::cos(r.alpha * kRadiansPerDegree);
        }
        r.cl = m_sim->Get(AeroCoefficients[0]);
        r.cd = m_sim->Get(AeroCoefficients[1]);
        const A320AeroModel::LiftDragParts parts = m_aero->GetLiftDragParts();
        r.cdWing = parts.wingDrag;
        r.cdGear = parts.gearDrag;
        r.cdTail = parts.tailDrag;
        r.clWing = parts.wingLift;
        r.clTail = parts.tailLift;
        r.drag = m_sim->Get(AeroLoads[1]);
        r.thrust = thrust;
        // The engine bleed valves stay closed on the trainer's flights: no bleed takes a share.
        Engines(c, air, thrust / 2.0, r);
        return r;
    }

private:
    // The stabiliser that trims the pitching moment at this angle of attack.
    void Balance(double alphaDeg)
    {
        m_sim->Record(MotionSummary).angleOfAttack = alphaDeg * kRadiansPerDegree;
        double low = -15.0, high = 15.0;
        for (int i = 0; i < 50; ++i) {
            const double s = 0.5 * (low + high);
            m_sim->Set(StabiliserPosition, s);
            m_aero->Step(0.1);
            (m_sim->Get(AeroCoefficients[3]) > 0.0 ? low : high) = s;
        }
        m_sim->Set(StabiliserPosition, 0.5 * (low + high));
        m_aero->Step(0.1);
    }

    // The lever at which one engine, settled, gives this gross thrust.
    void Engines(const Condition& c, const AirDataRecord& air, double thrust, Result& r)
    {
        EngineInputs in;
        in.trueAirspeed = c.tas;
        in.altitude = c.altitude;
        in.airDensity = air.Density;
        in.ambientTemperature = air.StaticTemperatureC;
        in.mach = air.Mach;
        in.fuelSupply = 1.0;
        in.fuelValveOpen = 1;
        in.runCommand = 1;
        in.eprLimit = 2.0;
        in.n1Limit = 110.0;
        m_engine.SetDefaults();
        const auto settle = [&](double lever) {
            in.throttleAngle = lever;
            for (int i = 0; i < 60 * 30; ++i) {
                m_engine.SetInputs(in);
                m_engine.Update(1.0 / 30.0);
            }
            return m_engine.Outputs().thrust;
        };
        double low = 0.0, high = 100.0;
        r.idle = settle(0.0) > thrust;
        for (int i = 0; i < 24 && !r.idle; ++i) {
            const double lever = 0.5 * (low + high);
            (settle(lever) > thrust ? high : low) = lever;
        }
        settle(r.idle ? 0.0 : 0.5 * (low + high));
        r.n1 = m_engine.Outputs().n1;
        r.fuelFlow = 2.0 * m_engine.Outputs().fuelFlow / 3600.0;
    }

    std::unique_ptr<SimBlock> m_sim = std::make_unique<SimBlock>();
    std::unique_ptr<A320AeroModel> m_aero;
    CAtmosphere m_atmosphere;
    CV2500Engine m_engine;
};

} // namespace steady
