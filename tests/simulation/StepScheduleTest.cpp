// The step schedule: rows called by run from the top down, narrowed by their
// due test, counted and timed one clock reading a row; and the executive's
// table, which holds the aircraft's models beside its own rows, each row
// called at the rate its run set and due test give.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/SampleNavData.h"
#include "foundation/SimFields.h"
#include "platform/Clock.h"
#include "simdata/FlightModelFields.h"
#include "simulation/Simulation.h"
#include "simulation/StepSchedule.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A clock that moves on by one nanosecond at each reading.
int64_t s_fakeNow = 0;
int64_t FakeClock()
{
    return ++s_fakeNow;
}

TEST(StepSchedule, CallsTheRowsOfARunTopDownWhenDueCountingAndTimingEach)
{
    StepSchedule schedule;
    std::vector<std::string> calls;
    bool due = false;
    schedule.Add(
        {"A", "here", kEveryStep | kAfterModels, [&](double dt) { calls.push_back("A" + std::to_string(dt)); }});
    schedule.Add({"B", "there", kAfterModels, [&](double) { calls.push_back("B"); }, [&] { return due; }, "when due"});
    schedule.Add({"C", "here", kEveryStep, [&](double) { calls.push_back("C"); }});
    schedule.Add({"D", "there", kNotStepped, [&](double) { calls.push_back("D"); }});

    schedule.Run(kEveryStep, 0.5);
    schedule.Run(kAfterModels, 1.0);
    due = true;
    schedule.Run(kAfterModels, 2.0);
    schedule.Run(kQuarter0, 4.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"A0.500000", "C", "A1.000000", "A2.000000", "B"}));
    const std::map<std::string, uint64_t> counts = {{"A", 3}, {"B", 1}, {"C", 1}, {"D", 0}};
    for (const StepRow& row : schedule.GetRows())
        EXPECT_EQ(row.calls, counts.at(row.name)) << row.name;
    // Without a clock nothing is timed; with one, each row called takes the
    // time from the reading before it to the one after it.
    EXPECT_EQ(schedule.Find("A")->nanoseconds, 0);
    schedule.ResetCounts();
    schedule.SetClock(&FakeClock);
    due = false;
    schedule.Run(kAfterModels, 1.0);
    due = true;
    schedule.Run(kAfterModels, 1.0);
    EXPECT_EQ(schedule.Find("A")->calls, 2u);
    EXPECT_EQ(schedule.Find("A")->nanoseconds, 2);
    EXPECT_EQ(schedule.Find("B")->calls, 1u);
    EXPECT_EQ(schedule.Find("B")->nanoseconds, 1);
    EXPECT_EQ(schedule.Find("C")->calls, 0u);
    EXPECT_EQ(schedule.Find("X"), nullptr);

    const std::string listing = schedule.Listing();
    EXPECT_NE(listing.find("B "), std::string::npos);
    EXPECT_NE(listing.find("after models: when due"), std::string::npos);
    EXPECT_NE(listing.find("not stepped"), std::string::npos);
    EXPECT_EQ(StepSchedule::RunsText(kFlightModelChain | kQuarter3), "flight-model chain, quarter 3");
}

// The whole executive's table over 924 normal steps (whole cycles of 2, 4,
// 11 and 21 steps) without trimming: each model as often as its runs say,
// the executive's rows as often as their rates say, and every call timed.
TEST(StepSchedule, TheExecutiveCallsEveryRowOfItsTableAtItsRate)
{
    plat::SetSleepEnabled(false); // the air data computers pause while they start
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    SetSampleNavData(*sim);
    Simulation simulation;
    simulation.Attach(sim.get());
    ASSERT_TRUE(simulation.CreateAircraft());
    sim->Set(SimulationMode, 1);
    sim->Set(FreezeByte, uint8_t{1}); // the mode word stays as set
    SimExecutive& executive = simulation.GetExecutive();
    StepSchedule& schedule = executive.GetSchedule();
    schedule.SetClock(&FakeClock);
    constexpr uint64_t kNormal = 924;
    const uint64_t startUp = SimExecutive::kFirstModelStep - 2;
    while (executive.GetStepCounter() < SimExecutive::kFirstModelStep - 1 + kNormal)
        executive.Step(kDt);
    plat::SetSleepEnabled(true);

    // The model rows come from the aircraft's table, one each, with their runs.
    for (const ScheduledModel& model : simulation.GetAircraftModel().GetSchedule()) {
        const StepRow* row = schedule.Find(model.name);
        ASSERT_NE(row, nullptr) << model.name;
        EXPECT_EQ(row->runs, model.runs) << model.name;
        uint64_t calls = 0;
        if (model.runs & kEveryStep)
            calls += kNormal;
        if (model.runs & kHalfSteps)
            calls += 2 * kNormal;
        if (model.runs & (kAlternate0 | kAlternate1))
            calls += kNormal / 2;
        if (model.runs & (kQuarter0 | kQuarter1 | kQuarter2 | kQuarter3))
            calls += kNormal / 4;
        EXPECT_EQ(row->calls, calls) << model.name;
    }
    const std::map<std::string, uint64_t> executiveRows = {
        {"StepCounter", 1 + startUp + kNormal},
        {"FirstStep", 1},
        {"InitialFuel", startUp},
        {"Paused", 0},
        {"Keyboard", kNormal},
        {"TakeOffAutomation", 0}, // headless, until started
        {"Panels", kNormal},
        {"Environment", kNormal},
        {"BlinkBytes", kNormal},
        {"SimManager", kNormal},
        {"RunStateRefresh", kNormal / 11},
        {"TrackSample", kNormal / 11},
        {"Buttons", kNormal / 21},
        {"MouseReleaseClear", kNormal / 21},
        {"ClimbDescentTrace", 0},
        {"StatusLines", kNormal},
        {"AircraftSetUp", 1},
        {"TakeOffSetUp", 0},
        {"Levers", kNormal},
        {"TimeAcceleration", kNormal},
    };
    for (const auto& [name, calls] : executiveRows) {
        const StepRow* row = schedule.Find(name.c_str());
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->calls, calls) << name;
    }
    for (const StepRow& row : schedule.GetRows()) {
        EXPECT_STRNE(row.owner, "") << row.name;
        EXPECT_EQ(row.nanoseconds, static_cast<int64_t>(row.calls)) << row.name << ": one reading a call";
    }
}

} // namespace
