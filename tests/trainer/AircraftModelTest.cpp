// The aircraft model's schedule: which model runs on which step with which
// time step, the flight-model chain, the blink bytes and the model table.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SimFields.h"
#include "trainer/A320AircraftModel.h"
#include "trainer/standins/A320Engines.h"
#include "trainer/standins/A320FltCtls.h"
#include "trainer/standins/Afcs.h"
#include "trainer/standins/DualFmc.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// The model appends its calls to trace through the pointer given in SetUp. Tests that need the
// calls of one step use StepOnce; those that need the order between models read a trace directly.
struct AircraftFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    A320AircraftModel model;
    std::vector<ScheduledCall> trace;

    void SetUp() override
    {
        sim->Clear();
        ASSERT_TRUE(model.Create(sim.get()));
        model.SetScheduleTrace(&trace);
    }
    // Calls of one step: model -> time steps given.
    std::multimap<std::string, double> StepOnce(double dt = kDt)
    {
        // Without this the calls of earlier steps would be counted again. The multimap keeps
        // several calls of one model, in the order they were made, but loses the order between
        // different models.
        trace.clear();
        model.Step(dt);
        std::multimap<std::string, double> calls;
        for (const auto& c : trace)
            calls.emplace(c.model, c.dt);
        return calls;
    }
};

// Returns an empty vector for a model that did not run, so one comparison checks both the number
// of calls and the time step of each.
std::vector<double> StepsOf(const std::multimap<std::string, double>& calls, const std::string& name)
{
    std::vector<double> v;
    auto [a, b] = calls.equal_range(name);
    for (auto it = a; it != b; ++it)
        v.push_back(it->second);
    return v;
}

TEST_F(AircraftFixture, CreatesTwentySixModelsInTheModelTable)
{
    EXPECT_EQ(model.GetModelCount(), 26);
    EXPECT_DOUBLE_EQ(sim->Get(TerrainElevation), 93.75);
    // The equations of motion ask for the start altitude above the terrain.
    const SimSetValueEntry& altitude = sim->Record(SetValueEntries[2]);
    EXPECT_EQ(altitude.flag, 1);
    // The start altitude is the terrain elevation plus 5.625, here 99.375.
    EXPECT_DOUBLE_EQ(altitude.value, 93.75 + 5.625);
    for (int slot = 1; slot <= 26; ++slot)
        EXPECT_NE(sim->Record(ModelTable[slot]).name[0], '\0') << "slot " << slot;
    EXPECT_EQ(model.GetDualFmc()->GetAircraftType(), 13);
    model.Delete();
    EXPECT_EQ(model.GetModelCount(), 0);
}

// Every-step models, the two half steps, and the two- and four-step cycles
// over a whole 16-step phase-counter cycle.
TEST_F(AircraftFixture, MultirateScheduleOverSixteenSteps)
{
    // Mode 1 keeps the flight-model chain out; it would add further calls of Atmosphere, Eqm,
    // Aero, ThrottleBox and Engines to the counts below.
    sim->Set(SimulationMode, 1);
    const std::vector<std::string> everyStep = {"FcuInterface", "Afcs",          "FltCtls",
                                                "Adirs",        "DisplaySystem", "RadioAltimeter"};
    for (int step = 1; step <= 16; ++step) {
        auto calls = StepOnce();
        // Step 16 wraps to phase 0, so it counts as even and falls in quarter 0.
        int phase = step % 16;
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(calls.count("Atmosphere"), 1u);
        for (const auto& name : everyStep)
            EXPECT_EQ(StepsOf(calls, name), std::vector<double>{kDt}) << name;
        // The two halves add up to one full step.
        EXPECT_EQ(StepsOf(calls, "Undercarriage"), (std::vector<double>{kDt / 2, kDt / 2}));
        EXPECT_EQ(StepsOf(calls, "Eqm"), (std::vector<double>{kDt / 2, kDt / 2}));
        EXPECT_EQ(calls.count("FltCtls.FlightModelOff"), 1u);

        // Models that run on every second step are given 2 * kDt, so the time they are given keeps
        // pace with the simulation. Halving and doubling are exact in binary floating point, which
        // lets the vectors be compared for equality.
        bool even = phase % 2 == 0;
        for (const char* name : {"DualFmc", "Ats", "Aero"})
            EXPECT_EQ(StepsOf(calls, name), even ? std::vector<double>{2 * kDt} : std::vector<double>{}) << name;
        for (const char* name : {"Fms", "Engines", "Ads"})
            EXPECT_EQ(StepsOf(calls, name), even ? std::vector<double>{} : std::vector<double>{2 * kDt}) << name;

        // Indexed by phase modulo 4: step 1 runs PhaseOfFlight, step 2 NavRadios, step 3 the group
        // of four and step 4 Fuel, each with 4 * kDt.
        const std::vector<std::vector<std::string>> quarter = {
            {"Fuel"}, {"PhaseOfFlight"}, {"NavRadios"}, {"Flaps", "Clock", "Wbc", "ThrottleBox"}};
        for (int q = 0; q < 4; ++q)
            for (const auto& name : quarter[q])
                EXPECT_EQ(StepsOf(calls, name), q == phase % 4 ? std::vector<double>{4 * kDt} : std::vector<double>{})
                    << name;
        // Lights, evacuation, calls and communications are never stepped.
        for (const char* name : {"Lights", "Evac", "Calls", "Comms"})
            EXPECT_EQ(calls.count(name), 0u);
    }
}

TEST_F(AircraftFixture, FirstStepRunsAlternatePhaseOneAndQuarterPhaseOne)
{
    // The first step has phase 1: odd, so Fms runs and DualFmc does not, and 1 modulo 4 picks
    // PhaseOfFlight.
    auto calls = StepOnce();
    EXPECT_EQ(calls.count("Fms"), 1u);
    EXPECT_EQ(calls.count("DualFmc"), 0u);
    EXPECT_EQ(calls.count("PhaseOfFlight"), 1u);
}

// The flight-model chain runs while trimming (mode 2..4) with the step length
// of the previous step: 0 before the first step.
TEST_F(AircraftFixture, FlightModelChainRunsOnlyWhileTrimming)
{
    struct Case {
        int mode;
        bool chain;
    };
    for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, false},
                   Case{6, false}}) {
        // A new model for each mode, so that no step length or phase is carried over from the mode
        // before.
        A320AircraftModel m;
        ASSERT_TRUE(m.Create(sim.get()));
        sim->Set(SimulationMode, c.mode);
        std::vector<ScheduledCall> t;
        m.SetScheduleTrace(&t);
        m.Step(kDt);
        // Half the first length, so that a chain call given kDt can only have taken it from the
        // previous step.
        m.Step(kDt / 2);
        // Second step: the chain comes first, with the first step's length.
        size_t firstOfSecond = 0;
        int atmospheres = 0;
        // Finds the last call whose name starts with FltCtls.FlightModel, which opens the second
        // step. Index 0 is left out because it belongs to the first step; if no later call exists,
        // the index stays 0 and the assertion below stops the test.
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].model.rfind("FltCtls.FlightModel", 0) == 0 && i > 0)
                firstOfSecond = i;
        ASSERT_GT(firstOfSecond, 0u);
        EXPECT_EQ(t[firstOfSecond].model, c.chain ? "FltCtls.FlightModelOn" : "FltCtls.FlightModelOff") << c.mode;
        // The scheduled Atmosphere call is there in every mode; the chain adds one more, hence 2
        // against 1.
        for (size_t i = firstOfSecond; i < t.size(); ++i)
            atmospheres += t[i].model == "Atmosphere";
        EXPECT_EQ(atmospheres, c.chain ? 2 : 1) << c.mode;
        if (c.chain) {
            std::vector<std::string> chain;
            // The five calls right after FlightModelOn are the chain, in this order. Atmosphere's
            // time step is left unchecked.
            for (size_t i = firstOfSecond + 1; i < firstOfSecond + 6; ++i) {
                chain.push_back(t[i].model);
                if (t[i].model != "Atmosphere") {
                    EXPECT_DOUBLE_EQ(t[i].dt, kDt) << t[i].model;
                }
            }
            EXPECT_EQ(chain, (std::vector<std::string>{"Atmosphere", "Eqm", "Aero", "ThrottleBox", "Engines"}));
            EXPECT_TRUE(m.GetFlightControls()->GetFlightModelState());
        } else {
            EXPECT_FALSE(m.GetFlightControls()->GetFlightModelState());
        }
    }
}

TEST_F(AircraftFixture, BlinkBytesFollowTheirCycles)
{
    std::string b60, b30;
    for (int step = 1; step <= 130; ++step) {
        model.Step(kDt);
        // Appends the byte as a digit, one character per step, so character 0 belongs to step 1.
        b60 += char('0' + sim->Get(BlinkPhase60));
        b30 += char('0' + sim->Get(BlinkPhase30));
    }
    // 4907: 1 on steps 2..61, 0 on 62..122, then 1 again.
    EXPECT_EQ(b60, "0" + std::string(60, '1') + std::string(61, '0') + std::string(8, '1'));
    // 4906: 1 for 30 steps, 0 for 31.
    EXPECT_EQ(b30.substr(0, 93), "0" + std::string(30, '1') + std::string(31, '0') + std::string(30, '1') + "0");
}

TEST_F(AircraftFixture, ModelsReturnAtOnceWhileFrozenExceptThoseThatIgnoreTheFreeze)
{
    sim->Set(FreezeByte, uint8_t{1});
    // Four steps pass through both alternate phases and all four quarters, so Engines, due on
    // steps 1 and 3, had its turns and still counts no update.
    for (int i = 0; i < 4; ++i)
        model.Step(kDt);
    EXPECT_EQ(model.GetAfcs()->GetUpdateCount(), 0);
    EXPECT_EQ(model.GetEngines()->GetUpdateCount(), 0);
    EXPECT_EQ(model.GetFlightControls()->GetUpdateCount(), 4);
    sim->Set(FreezeByte, uint8_t{0});
    model.Step(kDt);
    EXPECT_EQ(model.GetAfcs()->GetUpdateCount(), 1);
    // The time spent frozen is not made up afterwards: the first update gets one plain step.
    EXPECT_DOUBLE_EQ(model.GetAfcs()->GetLastTimeStep(), kDt);
}

TEST_F(AircraftFixture, FuelSetValueIsTakenByTheFuelModel)
{
    // A reference into the shared block, so the flag cleared by the model can be read here
    // directly.
    SimSetValueEntry& fuel = sim->Record(SetValueEntries[7]);
    fuel.flag = 1;
    fuel.value = 3000.0;
    // Fuel is due on one step in four, here the fourth, so fewer steps would leave the flag set.
    for (int i = 0; i < 4; ++i)
        model.Step(kDt);
    EXPECT_EQ(fuel.flag, 0);
    // No step follows the change of type, so GetFuelOnBoard looks at the type at each call: 10
    // gives the 3000 just set, 11 gives 0.
    sim->Set(AircraftType, 10);
    EXPECT_DOUBLE_EQ(model.GetFuelOnBoard(), 3000.0);
    sim->Set(AircraftType, 11);
    EXPECT_DOUBLE_EQ(model.GetFuelOnBoard(), 0.0);
}

} // namespace
