// The aircraft model's schedule: which model runs on which step with which
// time step, the flight-model chain, the blink bytes, the model table, and
// the schedule table read against the trace of the running steps at each
// iteration rate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "autoflight/Afcs.h"
#include "autoflight/Ats.h"
#include "common/BlockDigest.h"
#include "common/SampleNavData.h"
#include "engines/A320Engines.h"
#include "engines/ThrottleBox.h"
#include "flightcontrols/A320FltCtls.h"
#include "flightmodel/A320AeroModel.h"
#include "flightmodel/Eqm.h"
#include "fmgc/DualFmc.h"
#include "foundation/ArincBus.h"
#include "foundation/SimFields.h"
#include "platform/Clock.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/PhaseOfFlight.h"
#include "simulation/SimExecutive.h"
#include "simulation/SimManager.h"
#include "simulation/Simulation.h"
#include "systems/A320Adirs.h"
#include "systems/FuelSystem.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct AircraftFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    A320AircraftModel model;
    std::vector<ScheduledCall> trace;
    BlockDigestSteps digests; // KESTRO_BLOCK_DIGEST: the block along the test's steps

    void SetUp() override
    {
        // The air data computers pause while they start.
        plat::SetSleepEnabled(false);
        sim->Clear();
        SetSampleNavData(*sim);
        ASSERT_TRUE(model.Create(sim.get()));
        model.SetScheduleTrace(&trace);
    }
    void TearDown() override
    {
        digests.Final(*sim);
        plat::SetSleepEnabled(true);
    }
    // One step of `m`: the fixture's model or a test's own on the same block.
    void Step(A320AircraftModel& m, double dt = kDt)
    {
        m.Step(dt);
        digests.Step(*sim);
    }
    // Calls of one step: model -> time steps given.
    std::multimap<std::string, double> StepOnce(double dt = kDt)
    {
        trace.clear();
        Step(model, dt);
        std::multimap<std::string, double> calls;
        for (const auto& c : trace)
            calls.emplace(c.model, c.dt);
        return calls;
    }
};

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
    // The equations of motion stand the aircraft on the start terrain.
    EXPECT_DOUBLE_EQ(sim->Record(SetValueEntries[2]).value, 93.75 + 5.625);
    EXPECT_DOUBLE_EQ(sim->Get(Altitude), 93.75 + 5.625);
    EXPECT_EQ(sim->Get(SimulationMode), 6);
    // Slots 7, 13 and 20 stay empty: the air data system has no slot of its
    // own and its computers write only their error record to slot 7; the
    // atmosphere takes slot 1, the radio altimeter 9 and the equations of
    // motion none. The lights, calls, fuel, clock and radio models take none
    // either (11, 14, 15, 22, 23), the flaps take their control unit's 8,
    // the autobrake writes 19, the weight and balance computer 29 instead of
    // 16 and the navigation radios 30 instead of 24.
    const std::set<uint32_t> empty = {7, 11, 13, 14, 15, 16, 20, 22, 23, 24};
    for (uint32_t slot = 1; slot <= 26; ++slot)
        EXPECT_EQ(sim->Record(ModelTable[slot]).name[0] != '\0', empty.count(slot) == 0) << "slot " << slot;
    EXPECT_NE(sim->Record(ModelTable[29]).name[0], '\0');
    EXPECT_NE(sim->Record(ModelTable[30]).name[0], '\0');
    // One model a slot: the inertial reference system keeps 6, the landing
    // gear has 17 and the FADECs 12.
    EXPECT_STREQ(sim->Record(ModelTable[6]).name, "ZelkP0001_02_Irs");
    EXPECT_STREQ(sim->Record(ModelTable[17]).name, "CUnderCarriage");
    EXPECT_STREQ(sim->Record(ModelTable[17]).version, "2.1");
    EXPECT_STREQ(sim->Record(ModelTable[17]).description, "Multi Aircraft");
    EXPECT_STREQ(sim->Record(ModelTable[12]).name, "ZelkP0023_FADEC");
    // The landing gear's control units and autobrake write 18 and 19.
    EXPECT_STREQ(sim->Record(ModelTable[18]).description, "ARINC O/P");
    EXPECT_STREQ(sim->Record(ModelTable[19]).description, "RTO version");
    EXPECT_EQ(model.GetDualFmc()->GetAircraftType(), 13);
    model.Delete();
    EXPECT_EQ(model.GetModelCount(), 0);
}

// Every-step models, the two half steps, and the two- and four-step cycles
// over a whole 16-step phase-counter cycle.
TEST_F(AircraftFixture, MultirateScheduleOverSixteenSteps)
{
    sim->Set(SimulationMode, 1);
    const std::vector<std::string> everyStep = {"FcuInterface", "Afcs",          "FltCtls",
                                                "Adirs",        "DisplaySystem", "RadioAltimeter"};
    for (int step = 1; step <= 16; ++step) {
        auto calls = StepOnce();
        int phase = step % 16;
        SCOPED_TRACE("step " + std::to_string(step));
        EXPECT_EQ(calls.count("Atmosphere"), 1u);
        for (const auto& name : everyStep)
            EXPECT_EQ(StepsOf(calls, name), std::vector<double>{kDt}) << name;
        EXPECT_EQ(StepsOf(calls, "Undercarriage"), (std::vector<double>{kDt / 2, kDt / 2}));
        EXPECT_EQ(StepsOf(calls, "Eqm"), (std::vector<double>{kDt / 2, kDt / 2}));
        EXPECT_EQ(calls.count("FltCtls.FlightModelOff"), 1u);

        bool even = phase % 2 == 0;
        for (const char* name : {"DualFmc", "Ats", "Aero"})
            EXPECT_EQ(StepsOf(calls, name), even ? std::vector<double>{2 * kDt} : std::vector<double>{}) << name;
        for (const char* name : {"Fms", "Engines", "Ads"})
            EXPECT_EQ(StepsOf(calls, name), even ? std::vector<double>{} : std::vector<double>{2 * kDt}) << name;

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
        A320AircraftModel m;
        ASSERT_TRUE(m.Create(sim.get()));
        sim->Set(SimulationMode, c.mode);
        // Frozen, the equations of motion keep the mode word as set here.
        sim->Set(FreezeByte, uint8_t{1});
        std::vector<ScheduledCall> t;
        m.SetScheduleTrace(&t);
        Step(m);
        Step(m, kDt / 2);
        // Second step: the chain comes first, with the first step's length.
        size_t firstOfSecond = 0;
        int atmospheres = 0;
        for (size_t i = 0; i < t.size(); ++i)
            if (t[i].model.rfind("FltCtls.FlightModel", 0) == 0 && i > 0)
                firstOfSecond = i;
        ASSERT_GT(firstOfSecond, 0u);
        EXPECT_EQ(t[firstOfSecond].model, c.chain ? "FltCtls.FlightModelOn" : "FltCtls.FlightModelOff") << c.mode;
        for (size_t i = firstOfSecond; i < t.size(); ++i)
            atmospheres += t[i].model == "Atmosphere";
        EXPECT_EQ(atmospheres, c.chain ? 2 : 1) << c.mode;
        if (c.chain) {
            std::vector<std::string> chain;
            for (size_t i = firstOfSecond + 1; i < firstOfSecond + 6; ++i) {
                chain.push_back(t[i].model);
                if (t[i].model != "Atmosphere") {
                    EXPECT_DOUBLE_EQ(t[i].dt, kDt) << t[i].model;
                }
            }
            EXPECT_EQ(chain, (std::vector<std::string>{"Atmosphere", "Eqm", "Aero", "ThrottleBox", "Engines"}));
            EXPECT_TRUE(m.GetFlightControls()->GetTrimming());
        } else {
            EXPECT_FALSE(m.GetFlightControls()->GetTrimming());
        }
    }
}

TEST_F(AircraftFixture, BlinkBytesFollowTheirCycles)
{
    std::string b60, b30;
    for (int step = 1; step <= 130; ++step) {
        Step(model);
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
    for (int i = 0; i < 4; ++i)
        Step(model);
    EXPECT_EQ(model.GetAfcs()->GetUpdateCount(), 0);
    EXPECT_EQ(model.GetEngines()->GetUpdateCount(), 0);
    EXPECT_EQ(model.GetFlightControls()->GetUpdateCount(), 4);
    sim->Set(FreezeByte, uint8_t{0});
    Step(model);
    EXPECT_EQ(model.GetAfcs()->GetUpdateCount(), 1);
    EXPECT_DOUBLE_EQ(model.GetAfcs()->GetLastTimeStep(), kDt);
}

// The freeze byte stops every model that honours it; the atmosphere, the
// air-data system, the ADIRS, the flight controls and the phase of flight do
// not test it, the autothrust keeps its gains, debug page and INOP entry
// going while frozen, the radio altimeter keeps its step time, and the fuel
// system serves the quick start and a fuel set.
TEST_F(AircraftFixture, FreezeStopsEveryModelThatHonoursIt)
{
    const std::set<std::string> ignoreFreeze = {"Atmosphere",    "Ads",      "Adirs",          "FltCtls",
                                                "PhaseOfFlight", "Ats",      "RadioAltimeter", "Undercarriage",
                                                "Fuel",          "NavRadios"};
    sim->Set(FreezeByte, uint8_t{1});
    for (int i = 0; i < 4; ++i) // every phase of both cycles
        Step(model);
    for (const ScheduledModel& row : model.GetSchedule()) {
        if (row.runs == kNotStepped)
            continue;
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.model->GetUpdateCount() > 0, ignoreFreeze.count(row.name) == 1);
    }
}

// Creation (and deletion) order of the table: the models' own model-table
// slots follow it, and the block's model table is filled.
TEST_F(AircraftFixture, CreationOrderAndModelTableSlots)
{
    std::vector<const ScheduledModel*> rows;
    for (const ScheduledModel& row : model.GetSchedule())
        rows.push_back(&row);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->creation < b->creation; });
    const std::vector<std::string> creationOrder = {"Aero",          "FltCtls",
                                                    "Eqm",           "DualFmc",
                                                    "PhaseOfFlight", "Undercarriage",
                                                    "Atmosphere",    "DisplaySystem",
                                                    "Adirs",         "Afcs",
                                                    "Lights",        "Evac",
                                                    "Ads",           "Calls",
                                                    "Fuel",          "Wbc",
                                                    "Engines",       "ThrottleBox",
                                                    "Flaps",         "RadioAltimeter",
                                                    "FcuInterface",  "Clock",
                                                    "Comms",         "NavRadios",
                                                    "Fms",           "Ats"};
    ASSERT_EQ(rows.size(), creationOrder.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->name);
        EXPECT_EQ(rows[i]->name, creationOrder[i]);
        EXPECT_EQ(rows[i]->creation, static_cast<int>(i) + 1);
        ASSERT_NE(rows[i]->model, nullptr);
        // The stand-ins take the slot of their place in the order; the real
        // models their own: the atmosphere 1, the aerodynamics 3, the
        // equations of motion and the air data system none, the radio
        // altimeter 9, the ADIRS the inertial reference system's 6, the flaps
        // their control unit's 8, the landing gear 17, the weight and balance
        // computer 29, the navigation radios 30, the engine pair none (its
        // FADECs write 12), and the fuel system, clock, radios, lights, calls
        // and evacuation none.
        const std::map<std::string, int> ownSlots = {
            {"Atmosphere", 1},     {"Aero", 3},    {"Eqm", 0},        {"Ads", 0},   {"RadioAltimeter", 9},
            {"Adirs", 6},          {"Flaps", 8},   {"Wbc", 29},       {"Fuel", 0},  {"Clock", 0},
            {"Comms", 0},          {"Lights", 0},  {"Evac", 0},       {"Calls", 0}, {"NavRadios", 30},
            {"Undercarriage", 17}, {"Engines", 0}, {"ThrottleBox", 0}};
        const auto own = ownSlots.find(rows[i]->name);
        const int slot = own != ownSlots.end() ? own->second : rows[i]->creation;
        EXPECT_EQ(rows[i]->model->GetModelSlot(), slot);
        if (slot > 0) {
            EXPECT_NE(sim->Record(ModelTable[static_cast<uint32_t>(slot)]).name[0], '\0');
        }
    }
}

// Each accessor hands out the model of its own class from the table.
TEST_F(AircraftFixture, AccessorsGiveTheirOwnModels)
{
    auto as = [](auto* typed) { return static_cast<SimModel*>(typed); };
    EXPECT_NE(dynamic_cast<A320AeroModel*>(as(model.GetAeroModel())), nullptr);
    EXPECT_NE(dynamic_cast<CA320FltCtls*>(as(model.GetFlightControls())), nullptr);
    EXPECT_NE(dynamic_cast<ZelkP0001_02_Eqm*>(as(model.GetEqm())), nullptr);
    EXPECT_NE(dynamic_cast<CDualFmc*>(as(model.GetDualFmc())), nullptr);
    EXPECT_NE(dynamic_cast<CPhaseOfFlight*>(as(model.GetPhaseOfFlight())), nullptr);
    EXPECT_NE(dynamic_cast<CAfcs*>(as(model.GetAfcs())), nullptr);
    EXPECT_NE(dynamic_cast<CAts*>(as(model.GetAts())), nullptr);
    EXPECT_NE(dynamic_cast<A320Engines*>(as(model.GetEngines())), nullptr);
    EXPECT_NE(dynamic_cast<CA320Adirs*>(as(model.GetAdirs())), nullptr);
    EXPECT_NE(dynamic_cast<CFuelSystem*>(as(model.GetFuelModel())), nullptr);
    EXPECT_NE(dynamic_cast<CThrottleBox*>(as(model.GetThrottleBox())), nullptr);
}

// Calls per model over 48 steps (three whole phase cycles) that its row of
// the table gives: every step once, the half steps twice, a 2-step phase 24
// times and a 4-step phase 12 times, plus the chain's once a step while
// trimming.
std::map<std::string, std::multiset<double>> CallsFromTable(std::span<const ScheduledModel> table, bool trimming)
{
    std::map<std::string, std::multiset<double>> calls;
    for (const ScheduledModel& row : table) {
        auto add = [&](int count, double dt) {
            for (int i = 0; i < count; ++i)
                calls[row.name].insert(row.takesTimeStep ? dt : 0.0);
        };
        if (trimming && (row.runs & kFlightModelChain))
            add(48, kDt);
        if (row.runs & kEveryStep)
            add(48, kDt);
        if (row.runs & kHalfSteps)
            add(96, kDt / 2);
        if (row.runs & (kAlternate0 | kAlternate1))
            add(24, 2 * kDt);
        if (row.runs & (kQuarter0 | kQuarter1 | kQuarter2 | kQuarter3))
            add(12, 4 * kDt);
    }
    calls["FltCtls.FlightModelOn"];
    calls["FltCtls.FlightModelOff"];
    for (int i = 0; i < 48; ++i)
        calls[trimming ? "FltCtls.FlightModelOn" : "FltCtls.FlightModelOff"].insert(0.0);
    return calls;
}

// The headless executive at each iteration rate: steps per frame, and the
// trace of the running table agrees with what the table says of each model.
TEST(AircraftSchedule, TraceFollowsTheTableAtEveryIterationRate)
{
    struct Case {
        int rate;
        unsigned stepsPerFrame;
    };
    plat::SetSleepEnabled(false);
    for (Case c : {Case{20, 3}, Case{25, 2}, Case{30, 2}, Case{50, 1}, Case{60, 1}}) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE("rate " + std::to_string(c.rate) + " mode " + std::to_string(mode));
            auto sim = std::make_unique<SimBlock>();
            sim->Clear();
            sim->Set(IterationRate, c.rate);
            SetSampleNavData(*sim);
            Simulation simulation;
            simulation.Attach(sim.get());
            SimExecutive& executive = simulation.GetExecutive();
            A320AircraftModel& aircraft = simulation.GetAircraftModel();
            ASSERT_TRUE(simulation.CreateAircraft());
            sim->Set(SimulationMode, mode);
            sim->Set(FreezeByte, uint8_t{1}); // the mode word stays as set
            while (executive.GetStepCounter() < SimExecutive::kFirstModelStep)
                executive.Frame();
            std::vector<ScheduledCall> trace;
            aircraft.SetScheduleTrace(&trace);
            // The first model step ran the chain, if trimming, with no period yet.
            unsigned before = executive.GetStepCounter();
            executive.Frame();
            ASSERT_EQ(executive.GetStepCounter() - before, c.stepsPerFrame);
            const uint32_t firstStep = trace.empty() ? 0 : trace.back().step + 1;
            trace.clear();
            std::set<std::string> names;
            for (const ScheduledModel& row : aircraft.GetSchedule())
                names.insert(row.name);
            std::map<std::string, std::multiset<double>> calls;
            calls["FltCtls.FlightModelOn"];
            calls["FltCtls.FlightModelOff"];
            for (int frame = 0; frame < 48; ++frame) {
                before = executive.GetStepCounter();
                executive.Frame();
                ASSERT_EQ(executive.GetStepCounter() - before, c.stepsPerFrame);
            }
            for (const ScheduledCall& call : trace) {
                EXPECT_TRUE(names.count(call.model) == 1 || call.model.rfind("FltCtls.FlightModel", 0) == 0)
                    << call.model;
                // The first 48 steps after the frame above: whole phase cycles.
                if (call.step < firstStep + 48)
                    calls[call.model].insert(call.dt);
            }
            std::map<std::string, std::multiset<double>> expected = CallsFromTable(aircraft.GetSchedule(), mode == 2);
            for (const auto& [name, dts] : expected)
                EXPECT_EQ(calls[name], dts) << name;
            for (const auto& [name, dts] : calls)
                EXPECT_EQ(expected.count(name), 1u) << name;
        }
    }
    plat::SetSleepEnabled(true);
}

TEST_F(AircraftFixture, FuelSetValueIsTakenByTheFuelModel)
{
    sim->Set(AircraftType, 10);
    SimSetValueEntry& fuel = sim->Record(SetValueEntries[7]);
    fuel.flag = 1;
    fuel.value = 3000.0;
    for (int i = 0; i < 4; ++i)
        Step(model);
    EXPECT_EQ(fuel.flag, 0);
    // The tanks fill at 100 kg a fuel step: 3000 kg are there within 16 fuel steps.
    for (int i = 0; i < 4 * 16; ++i)
        Step(model);
    sim->Set(AircraftType, 10);
    EXPECT_DOUBLE_EQ(model.GetFuelOnBoard(), 3000.0);
    sim->Set(AircraftType, 11);
    EXPECT_DOUBLE_EQ(model.GetFuelOnBoard(), 0.0);
}

} // namespace

namespace {

// A reposition into the air as the simulation manager posts it: the aircraft
// trims, with the progress shown and the stabiliser following the trim, then
// flies on (without thrust, gliding), its position moving.
TEST_F(AircraftFixture, RepositionIntoTheAirTrimsThenFlies)
{
    sim->Set(AircraftType, 10); // as the trainer sets it before building the models
    A320AircraftModel aircraft;
    ASSERT_TRUE(aircraft.Create(sim.get()));
    sim->Set(SeaLevelPressure, 101325.0);
    sim->Set(SeaLevelTemperature, 288.15);
    sim->Set(TimeAcceleration, 1.0);
    SimManager manager(sim.get());
    RepositionRecord r;
    r.latitude = 51.4775;
    r.longitude = -0.4614;
    r.heading = 270.0;
    r.altitude = 3048.0;
    r.speed = 128.6;
    manager.RepositionInFlight(r);
    int maxProgress = 0;
    int steps = 0;
    for (; steps < 20000 && sim->Get(RepositionFlag) != 0; ++steps) {
        Step(aircraft);
        maxProgress = std::max(maxProgress, aircraft.GetEqm()->GetTrimProgress());
    }
    ASSERT_EQ(sim->Get(RepositionFlag), 0) << "the trim ends";
    EXPECT_GT(maxProgress, 0);
    // The stabiliser took the trim's angle (within the last increment).
    EXPECT_NE(sim->Get(TrimStabiliserAngle), 0.0);
    EXPECT_NEAR(sim->Get(StabiliserPosition), sim->Get(TrimStabiliserAngle), 0.03);
    EXPECT_NEAR(sim->Get(Latitude), 51.4775, 1e-3);
    // The fuel model's 3.5 t of initial fuel lengthen the trim a little.
    EXPECT_NEAR(sim->Get(Longitude), -0.4614, 1.5e-2);
    EXPECT_NEAR(sim->Get(Altitude), 3048.0, 1.0);
    const double longitude = sim->Get(Longitude);
    for (int i = 0; i < 600; ++i)
        Step(aircraft);
    EXPECT_EQ(sim->Get(SimulationMode), 1);
    EXPECT_LT(sim->Get(Longitude), longitude - 0.01); // westbound
    EXPECT_NEAR(sim->Get(Heading), 270.0, 1.0);
    EXPECT_GT(sim->Get(TrueAirspeed), 100.0);
}

} // namespace

namespace {

// The aircraft drops the few centimetres from where it is placed onto its
// gear, settles, and with the parking brake set stays put for a minute.
TEST_F(AircraftFixture, AircraftSettlesOnItsGearAndStaysPutWithParkingBrake)
{
    sim->Set(AircraftType, 10);
    sim->Set(SeaLevelPressure, 101325.0);
    sim->Set(SeaLevelTemperature, 288.15);
    sim->Set(ParkingBrake, uint8_t{1});
    A320AircraftModel aircraft;
    ASSERT_TRUE(aircraft.Create(sim.get()));
    for (int i = 0; i < 600; ++i)
        Step(aircraft);
    EXPECT_EQ(sim->Get(SimulationMode), 1);
    const double altitude = sim->Get(Altitude);
    EXPECT_LT(altitude, 93.75 + 5.625) << "the struts give under the weight";
    EXPECT_GT(altitude, 93.75 + 3.5) << "but do not bottom out";
    EXPECT_NEAR(sim->Get(VerticalVelocity), 0.0, 0.01);
    EXPECT_EQ(sim->Get(OnGroundNose), 1);
    EXPECT_EQ(sim->Get(OnGroundLeft), 1);
    EXPECT_EQ(sim->Get(OnGroundRight), 1);
    double north = 0.0, east = 0.0;
    for (int i = 0; i < 3600; ++i) {
        Step(aircraft);
        north += sim->Get(NorthSpeed) * kDt;
        east += sim->Get(EastSpeed) * kDt;
        ASSERT_NEAR(sim->Get(Altitude), altitude, 0.02) << "step " << i;
    }
    EXPECT_LT(std::hypot(north, east), 0.01) << "the held brakes let it creep";
    EXPECT_NEAR(sim->Get(AttitudeDegrees[1]), 0.0, 0.1) << "level in roll";
}

} // namespace

namespace {

// Headless: a quick-aligned aircraft publishes valid attitude and position
// from the three inertial units and a radio height on bus 1.
TEST_F(AircraftFixture, QuickAlignedAircraftPublishesAttitudePositionAndRadioHeight)
{
    // The dialog sets the A320 type and the executive powers the whole
    // network once the aircraft is set up.
    sim->Set(AircraftType, 10);
    for (uint32_t b = 0; b < 11; ++b)
        sim->Record(ElectricalBuses12[b]).powered = 1;
    sim->Set(SimulationMode, 1);
    sim->Set(QuickInertialAlign, uint8_t{1});
    for (int k = 0; k < 17; ++k)
        Step(model);
    sim->Set(QuickInertialAlign, uint8_t{0});
    for (int k = 0; k < 60; ++k)
        Step(model);
    ZelkP0001_02_ArincBus bus(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bus.GetLriStatus(4 + i), 1);
        for (int signal : {21, 22, 20, 27, 17, 18})
            EXPECT_EQ(bus.GetSignalSlot(4 + i, signal, i)->status, 1) << signal;
        double latitude;
        std::memcpy(&latitude, bus.GetSignalSlot(4 + i, 17, i)->value, sizeof latitude);
        EXPECT_NEAR(latitude, sim->Get(Latitude), 1e-3);
    }
    EXPECT_EQ(bus.GetLriStatus(58), 1);
    double radioHeight = 0.0;
    EXPECT_TRUE(bus.GetSignalValue(116, &radioHeight, ARINC_DOUBLE));
    EXPECT_NEAR(radioHeight, sim->Get(RadioAltitude), 1e-9);
    // Standing level: the height above the terrain less the antenna offset.
    EXPECT_NEAR(radioHeight, sim->Get(HeightAboveTerrain) - 5.0, 0.1);
}

} // namespace
