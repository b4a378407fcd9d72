// The rates the predictions fly by against the aircraft's own, measured on a
// whole flight at the managed speeds (LFPG to LSZH at FL330, 58 t): the
// climb rates of the climb table, the cruise fuel table, the fuel-flow
// model's climb and approach flows against what the engines burn. Each row
// is printed, so that the tables' rows can be measured again; the climb
// table, the trainer's own data, is held to the aircraft, the fuel figures
// the prediction's model takes as given to the shares the prediction table
// of the whole flights states for them. What the engines burn is in turn
// taken apart: each stretch of the flight against the steady flight of the
// aircraft's own aerodynamics and engines at its weight, speed and path, and
// a table of the steady flight at the approach speeds and their flaps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "FlightFixture.h"
#include "SteadyFlight.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {
using namespace flight;

struct AircraftRates : FlightFixture {
    AircraftRates() : FlightFixture("AircraftRatesTest") {}

    // A stretch of the flight between two samples a second apart or more.
    struct Sample {
        double time = 0.0, altitude = 0.0, fuel = 0.0; // s, m, kg
        double tas = 0.0, mach = 0.0, weight = 0.0;
        int phase = 0, flaps = 0;
        bool gear = false, glideSlope = false, cruiseLevel = false;
        // The aerodynamics and the engines: lift and drag coefficients, angle
        // of attack (deg), mean N1 (%), the engines' flow (kg/s) and thrust (N).
        double cl = 0.0, cd = 0.0, alpha = 0.0, n1 = 0.0, engineFlow = 0.0, thrust = 0.0;
        double slat = 0.0, flap = 0.0, gearExtension = 0.0; // deg, deg, 0..1
    };
    std::vector<Sample> samples;
    int steps = 0;
    // The approach speeds of the FMGC on the final approach (m/s) and the weight then.
    double vapp = 0.0, fSpeed = 0.0, sSpeed = 0.0, greenDot = 0.0, approachWeight = 0.0;
    void ModelStep() override
    {
        FlightFixture::ModelStep();
        if (++steps % 60 != 0)
            return;
        const EngineRecord& e1 = sim->Record(EngineRecords[0]);
        const EngineRecord& e2 = sim->Record(EngineRecords[1]);
        samples.push_back({time,
                           sim->Get(Altitude),
                           sim->Get(FuelOnBoard),
                           sim->Get(TrueAirspeed),
                           sim->Get(MachNumber),
                           sim->Get(GrossWeight),
                           sim->Get(FmgsPhase),
                           sim->Get(FlapConfiguration),
                           sim->Get(GearDown) == 1,
                           Fma(sim->Record(FmaColumn2Captain)) == "G/S",
                           Fma(sim->Record(FmaColumn2Captain)) == "ALT CRZ",
                           sim->Get(AeroCoefficients[0]),
                           sim->Get(AeroCoefficients[1]),
                           sim->Record(MotionSummary).angleOfAttack * kDegreesPerRadian,
                           0.5 * (e1.n1 + e2.n1),
                           (e1.fuelFlow + e2.fuelFlow) / 3600.0,
                           sim->Get(EngineForces[0]),
                           sim->Get(FlightControlPositions[0]),
                           sim->Get(FlightControlPositions[2]),
                           sim->Get(GearPosition1)});
        const Sample& s = samples.back();
        if (s.phase == 6 && s.glideSlope && vapp == 0.0) {
            const FmcSharedData& fmgc = dlg->GetAircraftModel().GetDualFmc()->GetActiveData();
            vapp = fmgc.Vapp;
            fSpeed = fmgc.ApproachSpeeds[0];
            sSpeed = fmgc.ApproachSpeeds[1];
            greenDot = fmgc.ApproachSpeeds[2];
            approachWeight = s.weight;
        }
    }
    CPerformanceManager& Performance() { return dlg->GetAircraftModel().GetDualFmc()->GetActivePerformance(); }

    // The mean of a stretch of samples: climb or descent rate (m/s), fuel flow (kg/s), speeds and weight.
    struct Mean {
        int count = 0;
        double rate = 0.0, flow = 0.0, tas = 0.0, mach = 0.0, weight = 0.0, altitude = 0.0;
        double acceleration = 0.0; // m/s2, of the true airspeed
        Sample at;                 // the means of the aerodynamics, engines and configuration
    };
    template <typename Take> Mean Over(Take take) const
    {
        Mean m;
        const Sample* first = nullptr;
        const Sample* last = nullptr;
        for (size_t i = 1; i < samples.size(); ++i) {
            const Sample& s = samples[i];
            if (!take(s) || !take(samples[i - 1]))
                continue;
            if (!first)
                first = &samples[i - 1];
            last = &s;
            ++m.count;
            m.tas += s.tas;
            m.mach += s.mach;
            m.weight += s.weight;
            m.altitude += s.altitude;
            for (const auto field : kMeanFields)
                m.at.*field += s.*field;
        }
        if (!first || m.count < 5)
            return Mean{};
        const double seconds = last->time - first->time;
        m.rate = (last->altitude - first->altitude) / seconds;
        m.flow = (first->fuel - last->fuel) / seconds;
        m.acceleration = (last->tas - first->tas) / seconds;
        m.tas /= m.count;
        m.mach /= m.count;
        m.weight /= m.count;
        m.altitude /= m.count;
        for (const auto field : kMeanFields)
            m.at.*field /= m.count;
        return m;
    }
    static constexpr double Sample::*kMeanFields[] = {&Sample::cl,   &Sample::cd,         &Sample::alpha,
                                                      &Sample::n1,   &Sample::engineFlow, &Sample::thrust,
                                                      &Sample::slat, &Sample::flap,       &Sample::gearExtension};

    // The steady flight of the aircraft's own models at a stretch's mean
    // weight, altitude, speed, path, acceleration and configuration, printed
    // beside what the aircraft flew.
    steady::SteadyFlight steadyFlight;
    steady::Result SteadyAt(const char* what, const Mean& m)
    {
        steady::Condition c;
        c.altitude = m.altitude;
        c.tas = m.tas;
        c.weight = m.weight;
        c.pathAngle = std::asin(m.rate / m.tas);
        c.acceleration = m.acceleration;
        c.config = {"", m.at.slat, m.at.flap, m.at.gearExtension};
        const steady::Result r = steadyFlight.Solve(c);
        std::printf("%-26s flown:  CL %5.3f CD %6.4f alpha %5.2f N1 %4.1f thrust %5.1f kN, %4.2f kg/s\n", what, m.at.cl,
                    m.at.cd, m.at.alpha, m.at.n1, m.at.thrust / 1000.0, m.flow);
        std::printf("%-26s steady: CL %5.3f CD %6.4f alpha %5.2f N1 %4.1f thrust %5.1f kN, %4.2f kg/s\n", "", r.cl,
                    r.cd, r.alpha, r.n1, r.thrust / 1000.0, r.fuelFlow);
        return r;
    }
};

TEST_F(AircraftRates, ThePredictionsRatesAgainstTheAircrafts)
{
    const FlightCase c = LfpgToLszhOnTheCompanyRoute();
    const RunwayData runway = ReadRunway(c.destination, c.landingRunway);
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(c));
    ASSERT_NO_FATAL_FAILURE(TakeOffAndClimbToCruiseLevel());
    ASSERT_TRUE(RunUntil(60.0, [&] { return sim->Get(FmgsPhase) == 4; })) << "cruise phase";
    Run(300.0);
    Arrival a;
    ASSERT_NO_FATAL_FAILURE(DescendApproachAndLand(c, runway, a));

    // The climb at the managed speeds with climb thrust, clean, from the
    // speed limit's acceleration to the T/C: the table's rows at the
    // aircraft's weight and speeds give the time the aircraft takes, and
    // each band of 2,000 ft round a row is printed with the engines' flow.
    CPerformanceManager& performance = Performance();
    const auto climbing = [](const Sample& s) { return s.phase == 3 && s.flaps == 1; };
    double flownTime = 0.0, tableTime = 0.0;
    const double from = 12000.0 * kMetresPerFoot, to = 31000.0 * kMetresPerFoot;
    for (size_t i = 1; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        const Sample& before = samples[i - 1];
        if (!climbing(s) || !climbing(before) || before.altitude < from || s.altitude > to)
            continue;
        flownTime += s.time - before.time;
        const double rate = performance.Rates().LookupClimbRate(
            0.5 * (s.altitude + before.altitude), 0.5 * (s.weight + before.weight), 0.5 * (s.tas + before.tas));
        tableTime += (s.altitude - before.altitude) / rate;
    }
    std::printf("climb from 12,000 to 31,000 ft: the aircraft %4.0f s, the climb table %4.0f s\n", flownTime,
                tableTime);
    ASSERT_GT(flownTime, 300.0);
    EXPECT_NEAR(tableTime, flownTime, 0.05 * flownTime) << "the climb table's time to climb";
    for (const double feet : {15000.0, 20000.0, 25000.0, 30000.0}) {
        const double h = feet * kMetresPerFoot, band = 1000.0 * kMetresPerFoot;
        const Mean m = Over([&](const Sample& s) { return climbing(s) && std::fabs(s.altitude - h) < band; });
        ASSERT_GT(m.count, 0) << feet;
        const double table = performance.Rates().LookupClimbRate(m.altitude, m.weight, m.tas);
        const double model = performance.Rates().GetFuelFlow({POF_CLIMB, m.weight, m.tas, m.altitude, m.mach});
        std::printf("climb at %5.0f ft, %4.1f t, %3.0f kt TAS: the aircraft %4.0f ft/min, the table %4.0f ft/min; "
                    "the engines %4.2f kg/s, the fuel-flow model %4.2f kg/s\n",
                    m.altitude * kFeetPerMetre, m.weight / 1000.0, m.tas * kKnotsPerMetrePerSecond,
                    m.rate * kFeetPerMinutePerMetrePerSecond, table * kFeetPerMinutePerMetrePerSecond, m.flow, model);
        // Row by row the rate holds within a fifth: the aircraft trades speed
        // and height through the crossover and the table's rows are fitted
        // to the time to each level.
        EXPECT_NEAR(table, m.rate, 0.20 * m.rate) << "climb rate at " << feet << " ft";
        // The model's climb flow is a quarter to a third short of the engines'
        // (the climb rows of the prediction table).
        EXPECT_GT(model, 0.60 * m.flow) << feet;
        EXPECT_LT(model, m.flow) << feet;
        const steady::Result r = SteadyAt("  the climb band", m);
        EXPECT_NEAR(r.fuelFlow, m.flow, 0.05 * m.flow) << "steady climb at " << feet << " ft";
    }
    // The climb at 250 kt below FL100 likewise.
    {
        const Mean m = Over([&](const Sample& s) {
            return climbing(s) && s.altitude > 8500.0 * kMetresPerFoot && s.altitude < 10000.0 * kMetresPerFoot;
        });
        ASSERT_GT(m.count, 0);
        std::printf("climb at %5.0f ft, %4.1f t, %3.0f kt TAS, %4.0f ft/min: the engines %4.2f kg/s, the fuel-flow "
                    "model %4.2f kg/s\n",
                    m.altitude * kFeetPerMetre, m.weight / 1000.0, m.tas * kKnotsPerMetrePerSecond,
                    m.rate * kFeetPerMinutePerMetrePerSecond, m.flow,
                    performance.Rates().GetFuelFlow({POF_CLIMB, m.weight, m.tas, m.altitude, m.mach}));
        const steady::Result r = SteadyAt("  the climb at 250 kt", m);
        EXPECT_NEAR(r.fuelFlow, m.flow, 0.05 * m.flow) << "steady climb at 250 kt";
    }

    // The cruise at FL330 at the managed Mach: the cruise fuel table runs 5
    // to 10 % over the engines' flow.
    const Mean cruise = Over([](const Sample& s) { return s.phase == 4 && s.cruiseLevel; });
    ASSERT_GT(cruise.count, 60);
    const double table =
        performance.Rates().GetFuelFlow({POF_CRUISE, cruise.weight, cruise.tas, cruise.altitude, cruise.mach});
    std::printf("cruise at %5.0f ft, %4.1f t, Mach %4.2f: the engines %4.2f kg/s, the cruise fuel table %4.2f kg/s\n",
                cruise.altitude * kFeetPerMetre, cruise.weight / 1000.0, cruise.mach, cruise.flow, table);
    EXPECT_GT(table, 1.0 * cruise.flow);
    EXPECT_LT(table, 1.12 * cruise.flow);
    EXPECT_NEAR(SteadyAt("  the cruise", cruise).fuelFlow, cruise.flow, 0.05 * cruise.flow) << "steady cruise";

    // The final approach on the glide slope at VAPP with landing flaps and
    // the gear down: the model's approach flow is about half the engines'.
    const Mean approach = Over([](const Sample& s) { return s.phase == 6 && s.glideSlope && s.flaps == 5 && s.gear; });
    ASSERT_GT(approach.count, 30);
    const double model =
        performance.Rates().GetFuelFlow({POF_APPROACH, approach.weight, approach.tas, approach.altitude, 0.0});
    std::printf("final approach at %4.0f kt TAS, %4.1f t, %4.0f ft/min: the engines %4.2f kg/s, the fuel-flow model "
                "%4.2f kg/s\n",
                approach.tas * kKnotsPerMetrePerSecond, approach.weight / 1000.0,
                approach.rate * kFeetPerMinutePerMetrePerSecond, approach.flow, model);
    EXPECT_GT(model, 0.35 * approach.flow);
    EXPECT_LT(model, 0.75 * approach.flow);
    EXPECT_NEAR(SteadyAt("  the final approach", approach).fuelFlow, approach.flow, 0.05 * approach.flow)
        << "steady final approach";

    // The steady flight at the approach speeds, at 2,000 ft and 58 and 60 t:
    // level and on a 3-degree path with landing flaps and the gear down at
    // VAPP, level at F, S and green dot with their flaps, and what the
    // fuel-flow model gives in the approach at the same weight and speed.
    ASSERT_GT(vapp, 0.0);
    // The slats and flaps of each lever position as the flap system drives
    // them; position 1 keeps the flaps up after the take-off.
    const auto slat = [&](uint32_t position) { return sim->Get(FlapSlatAngleTable[position]); };
    const auto flap = [&](uint32_t position) { return sim->Get(FlapSlatAngleTable[5 + position]); };
    const steady::Configuration clean{"clean", slat(0), flap(0), 0.0}, conf1{"CONF 1", slat(1), flap(0), 0.0},
        conf2{"CONF 2", slat(2), flap(2), 0.0}, conf3{"CONF 3", slat(3), flap(3), 0.0},
        conf3Gear{"CONF 3, gear", slat(3), flap(3), 1.0}, full{"FULL, gear", slat(4), flap(4), 1.0};
    struct Row {
        const char* speed;
        double cas, pathDegrees;
        steady::Configuration config;
    };
    const Row rows[] = {{"VAPP", vapp, 0.0, full},          {"VAPP", vapp, -3.0, full}, {"F", fSpeed, 0.0, conf3},
                        {"F", fSpeed, 0.0, conf3Gear},      {"S", sSpeed, 0.0, conf1},  {"S", sSpeed, 0.0, conf2},
                        {"green dot", greenDot, 0.0, clean}};
    CAtmosphere atmosphere;
    for (const double weight : {58000.0, 60000.0}) {
        for (const Row& row : rows) {
            steady::Condition condition;
            condition.altitude = 2000.0 * kMetresPerFoot;
            // The speeds go with the square root of the weight.
            const double cas = row.cas * std::sqrt(weight / approachWeight);
            condition.tas = atmosphere.CasToTas(cas, condition.altitude);
            condition.weight = weight;
            condition.pathAngle = row.pathDegrees * kRadiansPerDegree;
            condition.config = row.config;
            const steady::Result r = steadyFlight.Solve(condition);
            const double model =
                performance.Rates().GetFuelFlow({POF_APPROACH, weight, condition.tas, condition.altitude, cas});
            std::printf("%4.1f t %-9s %3.0f kt %-12s %2.0f deg: CL %5.3f (wing %5.3f tail %+6.3f) CD %6.4f (wing %6.4f "
                        "gear %6.4f tail %6.4f) L/D %4.1f alpha %5.2f drag %5.1f kN thrust %5.1f kN N1 %4.1f: "
                        "%4.2f kg/s%s, the fuel-flow model %4.2f kg/s\n",
                        weight / 1000.0, row.speed, cas * kKnotsPerMetrePerSecond, row.config.name, row.pathDegrees,
                        r.cl, r.clWing, r.clTail, r.cd, r.cdWing, r.cdGear, r.cdTail, r.cl / r.cd, r.alpha,
                        r.drag / 1000.0, r.thrust / 1000.0, r.n1, r.fuelFlow, r.idle ? " at idle" : "", model);
        }
    }
}

} // namespace
