// The rates the predictions fly by against the aircraft's own, measured on a
// whole flight at the managed speeds (LFPG to LSZH at FL330, 58 t): the
// climb rates of the climb table, the cruise fuel table, the fuel-flow
// model's climb and approach flows against what the engines burn. Each row
// is printed, so that the tables' rows can be measured again; the climb
// table, the trainer's own data, is held to the aircraft, the fuel figures
// the prediction's model takes as given to the shares the prediction table
// of the whole flights states for them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "FlightFixture.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"
#include "simdata/FlightModelFields.h"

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
    };
    std::vector<Sample> samples;
    int steps = 0;
    void ModelStep() override
    {
        FlightFixture::ModelStep();
        if (++steps % 60 != 0)
            return;
        samples.push_back(
            {time, sim->Get(Altitude), sim->Get(FuelOnBoard), sim->Get(TrueAirspeed), sim->Get(MachNumber),
             sim->Get(GrossWeight), sim->Get(FmgsPhase), sim->Get(FlapConfiguration), sim->Get(GearDown) == 1,
             Fma(sim->Record(FmaColumn2Captain)) == "G/S", Fma(sim->Record(FmaColumn2Captain)) == "ALT CRZ"});
    }
    CPerformanceManager& Performance() { return dlg->GetAircraftModel().GetDualFmc()->GetActivePerformance(); }

    // The mean of a stretch of samples: climb or descent rate (m/s), fuel flow (kg/s), speeds and weight.
    struct Mean {
        int count = 0;
        double rate = 0.0, flow = 0.0, tas = 0.0, mach = 0.0, weight = 0.0, altitude = 0.0;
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
        }
        if (!first || m.count < 5)
            return Mean{};
        const double seconds = last->time - first->time;
        m.rate = (last->altitude - first->altitude) / seconds;
        m.flow = (first->fuel - last->fuel) / seconds;
        m.tas /= m.count;
        m.mach /= m.count;
        m.weight /= m.count;
        m.altitude /= m.count;
        return m;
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
}

} // namespace
