// The PW4000, Trent 700 and CFM-type engines on their own, driven through the
// same inputs and outputs as the V2500: their tables as transcribed, idle
// floors, start to idle, thrust at lever positions, the EPR limit, the stop
// and windmill, the start retry and abort, and what sets each type apart.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engines/CfmEngine.h"
#include "engines/Pw4000Engine.h"
#include "engines/Trent700Engine.h"
#include "foundation/SimBlock.h"

namespace {

enum class Type { kPw4000, kTrent700, kCfm };

const char* NameOf(Type type)
{
    switch (type) {
    case Type::kPw4000: return "PW4000";
    case Type::kTrent700: return "Trent 700";
    default: return "CFM";
    }
}

// One engine of a type with the inputs of a standing aircraft at sea level,
// 15 deg C, the maximum fuel flow following an N1 limit above full thrust.
struct TypeRig {
    static constexpr double kDt = 1.0 / 30.0; // the engines run on every other step

    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CEngineTypeModel> engine;
    EngineInputs in;
    double time = 0.0;

    explicit TypeRig(Type type)
    {
        sim->Clear();
        switch (type) {
        case Type::kPw4000: engine = std::make_unique<CPw4000Engine>(); break;
        case Type::kTrent700: engine = std::make_unique<CTrent700Engine>(); break;
        case Type::kCfm: engine = std::make_unique<CCfmEngine>(); break;
        }
        const bool ok = engine->Initialise(0, 0.9, sim.get());
        EXPECT_TRUE(ok) << NameOf(type);
        in.airDensity = 1.225;
        in.ambientTemperature = 15.0;
        in.fuelSupply = 1.0;
        in.n1Mode = 1;
        in.n1Limit = 110.0;
        in.eprLimit = 2.0;
        in.fluctuationGain = 0.0; // steady values to compare with the tables
    }
    void Step()
    {
        engine->SetInputs(in);
        engine->Update(kDt);
        time += kDt;
    }
    void Run(double seconds)
    {
        const double end = time + seconds - 1e-9;
        while (time < end)
            Step();
    }
    // Runs until the condition holds or the time is up; true when it held.
    bool RunUntil(const std::function<bool()>& condition, double seconds)
    {
        const double end = time + seconds;
        while (time < end) {
            Step();
            if (condition())
                return true;
        }
        return false;
    }
    // Starter air, start request, ignition, fuel valve and run command: an
    // automatic start.
    void StartSwitches()
    {
        in.starterPressure = 2.5;
        in.startRequest = 1;
        in.ignition = 1;
        in.fuelValveOpen = 1;
        in.runCommand = 1;
    }
    const EngineOutputs& Out() const { return engine->Outputs(); }
    bool Running() const { return Out().state == BasicEngine::kRunning; }
};

constexpr Type kTypes[] = {Type::kPw4000, Type::kTrent700, Type::kCfm};

TEST(EngineTypes, TablesHoldTheirFigures)
{
    CPw4000Engine pw;
    CTrent700Engine rr;
    CCfmEngine cfm;
    struct Case {
        const char* what;
        std::function<double()> lookup;
        double expected;
    } cases[] = {
        {"PW EPR 95", [&] { return pw.EprFromN1(95.0, 0.0); }, 1.6},
        {"PW EPR 105, hot", [&] { return pw.EprFromN1(105.0, 30.0); }, 1.75},
        {"PW EGT 0.4", [&] { return pw.EgtFromFuelFlow(0.4, 0.0); }, 730.0},
        {"PW N1 0.5 row 0", [&] { return pw.N1FromFuelFlow(0.5, 0.0); }, 65.0},
        {"PW N1 0.5 row 1", [&] { return pw.N1FromFuelFlow(0.5, 1.0); }, 65.5},
        {"PW N1 3.5", [&] { return pw.N1FromFuelFlow(3.5, 0.0); }, 102.0},
        {"PW N2 0.2 row 0.5", [&] { return pw.N2FromFuelFlow(0.2, 0.5); }, 79.0},
        {"PW N2 0.2 row 1", [&] { return pw.N2FromFuelFlow(0.2, 1.0); }, 82.5},
        {"PW N2 1.0", [&] { return pw.N2FromFuelFlow(1.0, 0.0); }, 101.0},
        {"PW demand 90 at -30", [&] { return pw.FuelFlowTable(90.0, -30.0); }, 7600.0},
        {"PW demand 0 at 30", [&] { return pw.FuelFlowTable(0.0, 30.0); }, 330.0},
        {"PW demand 100 at -50", [&] { return pw.FuelFlowTable(100.0, -50.0); }, 11320.0},
        {"PW start fuel 50", [&] { return pw.StartFuelFlowFromN2(50.0); }, 500.0},
        {"PW start fuel 60", [&] { return pw.StartFuelFlowFromN2(60.0); }, 400.0},
        {"PW density 0.4", [&] { return pw.DensityFuelFlowFactor(0.4); }, 0.89},
        {"PW density 1.5", [&] { return pw.DensityFuelFlowFactor(1.5); }, 1.15},
        {"RR EPR 80", [&] { return rr.EprFromN1(80.0, 0.0); }, 1.5},
        {"RR EPR 110", [&] { return rr.EprFromN1(110.0, 15.0); }, 1.85},
        {"RR N1 4.0 row 0", [&] { return rr.N1FromFuelFlow(4.0, 0.0); }, 103.5},
        {"RR N1 4.0 row 0.5", [&] { return rr.N1FromFuelFlow(4.0, 0.5); }, 103.8},
        {"RR N1 4.0 row 1", [&] { return rr.N1FromFuelFlow(4.0, 1.0); }, 104.0},
        {"RR N1 0.5 row 1", [&] { return rr.N1FromFuelFlow(0.5, 1.0); }, 50.5},
        {"RR N2 at N3 80 row 0", [&] { return rr.N2FromFuelFlow(80.0, 0.0); }, 83.0},
        {"RR N2 at N3 60 row 0.5", [&] { return rr.N2FromFuelFlow(60.0, 0.5); }, 50.0},
        {"RR N2 at N3 110 row 1", [&] { return rr.N2FromFuelFlow(110.0, 1.0); }, 97.0},
        {"RR N3 0.8", [&] { return rr.N3FromFuelFlow(0.8, 0.0); }, 100.0},
        {"RR N3 0.2 row 1", [&] { return rr.N3FromFuelFlow(0.2, 1.0); }, 82.5},
        {"RR demand 90 at 0", [&] { return rr.FuelFlowTable(90.0, 0.0); }, 7500.0},
        {"RR demand 100 at -20", [&] { return rr.FuelFlowTable(100.0, -20.0); }, 13200.0},
        {"RR start fuel at N3 30", [&] { return rr.StartFuelFlowFromN2(30.0); }, 270.0},
        {"RR N1 rate A 10", [&] { return rr.StartN1Rate(10.0, false); }, 0.5},
        {"RR N1 rate B 15", [&] { return rr.StartN1Rate(15.0, true); }, 0.7},
        {"RR N2 rate A 5", [&] { return rr.StartN2Rate(5.0, false); }, 1.0},
        {"RR N2 rate B 35", [&] { return rr.StartN2Rate(35.0, true); }, 0.4},
        {"RR N3 rate A 45", [&] { return rr.StartN3Rate(45.0, false); }, 0.2},
        {"RR N3 rate B 50", [&] { return rr.StartN3Rate(50.0, true); }, 0.4},
        {"CFM N1 1.5", [&] { return cfm.N1FromFuelFlow(1.5, 0.0); }, 85.0},
        {"CFM N1 0.5 row 1", [&] { return cfm.N1FromFuelFlow(0.5, 1.0); }, 50.5},
        {"CFM N2 0.8", [&] { return cfm.N2FromFuelFlow(0.8, 0.0); }, 100.0},
        {"CFM N2 0.2 row 1", [&] { return cfm.N2FromFuelFlow(0.2, 1.0); }, 82.5},
        {"CFM demand 90 at 20", [&] { return cfm.FuelFlowTable(90.0, 20.0); }, 10500.0},
        {"CFM demand 70 at -50", [&] { return cfm.FuelFlowTable(70.0, -50.0); }, 3400.0},
        {"CFM start fuel 60", [&] { return cfm.StartFuelFlowFromN2(60.0); }, 700.0},
        {"CFM has no EPR table", [&] { return cfm.EprFromN1(90.0, 0.0); }, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.lookup(), c.expected, 1e-9) << c.what;
}

TEST(EngineTypes, InitialiseRefusesNoBlockOrNegativeIndexAndRunsOnce)
{
    SimBlock sim;
    CPw4000Engine noBlock;
    EXPECT_FALSE(noBlock.Initialise(0, 0.9, nullptr));
    CTrent700Engine negative;
    EXPECT_FALSE(negative.Initialise(-1, 0.9, &sim));
    CCfmEngine twice;
    EXPECT_TRUE(twice.Initialise(1, 0.9, &sim));
    EXPECT_FALSE(twice.Initialise(1, 0.9, &sim));
    EXPECT_EQ(twice.GetState(), BasicEngine::kStarting);
    EXPECT_EQ(twice.GetStartPhase(), BasicEngine::kPhaseNot);
}

TEST(EngineTypes, IdleFloorsAndCeilingFollowTheTemperatureUnlimited)
{
    struct Case {
        Type type;
        double ambient, minN1, minN2, minN3, ceiling;
        const char* name;
    } cases[] = {
        {Type::kPw4000, 15.0, 21.55, 54.25, 0.0, 12802.0, "PW4000"},
        // The name field holds 20 characters of "ROLLS ROYCE TRENT 700".
        {Type::kTrent700, 15.0, 21.55, 44.25, 55.4, 14015.0, "ROLLS ROYCE TRENT 70"},
        {Type::kCfm, 15.0, 21.55, 54.25, 0.0, 13802.0, "CFM 6"},
        // No limit on the temperature, unlike the V2500.
        {Type::kPw4000, 50.0, 21.9, 56.0, 0.0, 12837.0, "PW4000"},
        {Type::kTrent700, -40.0, 21.0, 41.5, 54.3, 13960.0, "ROLLS ROYCE TRENT 70"},
    };
    for (const Case& c : cases) {
        TypeRig rig(c.type);
        rig.in.ambientTemperature = c.ambient;
        rig.Step();
        EXPECT_NEAR(rig.engine->GetMinimumN1(), c.minN1, 1e-9) << c.name << " " << c.ambient;
        EXPECT_NEAR(rig.engine->GetMinimumN2(), c.minN2, 1e-9) << c.name << " " << c.ambient;
        if (c.type == Type::kTrent700) {
            EXPECT_NEAR(rig.engine->GetMinimumN3(), c.minN3, 1e-9) << c.name << " " << c.ambient;
        }
        EXPECT_NEAR(rig.engine->GetFuelFlowCeiling(), c.ceiling, 1e-9) << c.name << " " << c.ambient;
        EXPECT_STREQ(rig.engine->GetName(), c.name);
    }
}

// An automatic start: starter motoring, fuel once the start spool passes
// its threshold, light-off, then RUNNING; then the idle the tables give at
// the lever's idle stop.
TEST(EngineTypes, AutomaticStartReachesTheTablesIdle)
{
    struct Case {
        Type type;
        double fuelOnAfter; // s: motoring at the starter rates to the fuel threshold
        double n1, n2, n3, fuelFlow, egt;
    } cases[] = {
        // N2 0 -> 5 % at 0.375 %/s and 5 -> 33 % at 0.875 %/s.
        {Type::kPw4000, 45.33, 22.111, 59.28, 0.0, 400.0, 386.4},
        // N3 on its starter schedule to 27 %.
        {Type::kTrent700, 17.7, 21.890, 53.5, 58.0, 700.21, 440.0},
        // N2 to 15 % only.
        {Type::kCfm, 24.76, 21.852, 54.25, 0.0, 693.28, 438.8},
    };
    for (const Case& c : cases) {
        TypeRig rig(c.type);
        rig.StartSwitches();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.Out().fuelFlow > 0.0; }, 120.0)) << NameOf(c.type);
        EXPECT_NEAR(rig.time, c.fuelOnAfter, 0.2) << NameOf(c.type);
        EXPECT_TRUE(rig.engine->IsLit()) << NameOf(c.type);
        ASSERT_TRUE(rig.RunUntil([&] { return rig.Running(); }, 60.0)) << NameOf(c.type);
        EXPECT_GT(rig.time, 45.0) << NameOf(c.type);
        EXPECT_LT(rig.time, 60.0) << NameOf(c.type);
        EXPECT_EQ(rig.engine->GetStartMode(), 1) << NameOf(c.type);
        rig.Run(60.0);
        EXPECT_NEAR(rig.Out().n1, c.n1, 0.02) << NameOf(c.type);
        EXPECT_NEAR(rig.Out().n2, c.n2, 0.05) << NameOf(c.type);
        if (c.type == Type::kTrent700) {
            EXPECT_NEAR(rig.Out().n3, c.n3, 0.05);
        }
        EXPECT_NEAR(rig.Out().fuelFlow, c.fuelFlow, 0.5) << NameOf(c.type);
        // The EGT filter has a slow root; a minute leaves it within a degree.
        EXPECT_NEAR(rig.Out().egt, c.egt, 1.5) << NameOf(c.type);
        EXPECT_EQ(rig.Out().running, 1);
        EXPECT_EQ(rig.Out().starting, 0);
    }
}

TEST(EngineTypes, QuickStartRunsWithoutWaitingForTheFuelThreshold)
{
    for (Type type : kTypes) {
        TypeRig rig(type);
        rig.StartSwitches();
        rig.in.quickStart = 1;
        rig.Step();
        EXPECT_EQ(rig.engine->GetStartMode(), 0) << NameOf(type);
        // Fuel is permitted by the run command at once, so phase 1 hands over
        // to phase 2 on its first step.
        rig.Step();
        EXPECT_EQ(rig.engine->GetStartPhase(), BasicEngine::kPhaseAssisted) << NameOf(type);
        EXPECT_TRUE(rig.RunUntil([&] { return rig.Running(); }, 90.0)) << NameOf(type);
    }
}

// Steady state at a lever position, standing at sea level: the fuel flow
// from the demand and density factor (the CFM type applies the factor after
// the ceiling), N1 from the fuel flow, the thrust table at that N1.
TEST(EngineTypes, ThrustAtLeverPositions)
{
    struct Case {
        Type type;
        double lever, fuelFlow, n1, thrust;
    } cases[] = {
        {Type::kPw4000, 0.0, 400.0, 22.111, 11573.5},         {Type::kPw4000, 50.0, 2716.35, 70.091, 219310.8},
        {Type::kPw4000, 80.0, 5660.73, 90.724, 418700.9},     {Type::kPw4000, 100.0, 12802.0, 102.0, 431200.0},
        {Type::kTrent700, 50.0, 2716.35, 62.727, 152633.0},   {Type::kTrent700, 80.0, 5499.77, 85.277, 376358.5},
        {Type::kTrent700, 100.0, 14015.0, 102.965, 431200.0}, {Type::kCfm, 50.0, 2689.45, 62.354, 135691.5},
        {Type::kCfm, 80.0, 6507.81, 88.077, 364440.2},        {Type::kCfm, 100.0, 14210.94, 101.0, 392000.0},
    };
    for (const Case& c : cases) {
        TypeRig rig(c.type);
        rig.StartSwitches();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.Running(); }, 120.0)) << NameOf(c.type);
        rig.in.throttleAngle = c.lever;
        rig.Run(90.0);
        const std::string what = std::string(NameOf(c.type)) + " at " + std::to_string(c.lever);
        EXPECT_NEAR(rig.Out().fuelFlow, c.fuelFlow, 0.05) << what;
        EXPECT_NEAR(rig.Out().n1, c.n1, 0.01) << what;
        EXPECT_NEAR(rig.Out().thrust, c.thrust, 2.0) << what;
        EXPECT_DOUBLE_EQ(rig.Out().throttleAngle, c.lever) << what;
    }
}

TEST(EngineTypes, EprLimitCapsTheFuelFlowOfTheEprTypes)
{
    struct Case {
        Type type;
        double n1AtLimit; // where the EPR table gives 1.5
    } cases[] = {{Type::kPw4000, 90.0}, {Type::kTrent700, 80.0}};
    for (const Case& c : cases) {
        TypeRig rig(c.type);
        rig.StartSwitches();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.Running(); }, 120.0));
        rig.in.n1Mode = 0;
        rig.in.eprLimit = 1.5;
        rig.in.throttleAngle = 100.0;
        rig.Run(90.0);
        EXPECT_NEAR(rig.Out().n1, c.n1AtLimit, 0.2) << NameOf(c.type);
        EXPECT_NEAR(rig.Out().epr, 1.5, 0.025) << NameOf(c.type);
        EXPECT_NEAR(rig.Out().fuelFlow, rig.engine->GetMaxFuelFlowIntegrator(), 1e-6) << NameOf(c.type);
    }
    // The CFM type has no EPR: in EPR mode its maximum stays where the
    // fuel-flow re-initialiser left it.
    TypeRig cfm(Type::kCfm);
    cfm.StartSwitches();
    cfm.in.n1Mode = 0;
    ASSERT_TRUE(cfm.RunUntil([&] { return cfm.Running(); }, 120.0));
    cfm.in.throttleAngle = 100.0;
    cfm.Run(30.0);
    EXPECT_DOUBLE_EQ(cfm.engine->GetMaxFuelFlowIntegrator(), 500.0);
    EXPECT_NEAR(cfm.Out().fuelFlow, 500.0 * 1.0625, 1e-6);
}

TEST(EngineTypes, RunCommandOffStopsAndTheSpoolsRunDownToTheWindmill)
{
    for (Type type : kTypes) {
        TypeRig rig(type);
        rig.StartSwitches();
        ASSERT_TRUE(rig.RunUntil([&] { return rig.Running(); }, 120.0));
        rig.in.throttleAngle = 80.0;
        rig.Run(30.0);
        const double n1Before = rig.Out().n1;
        rig.in.runCommand = 0;
        rig.Step();
        EXPECT_EQ(rig.Out().state, BasicEngine::kStopping) << NameOf(type);
        rig.Step();
        EXPECT_EQ(rig.Out().fuelFlow, 0.0) << NameOf(type);
        EXPECT_LT(rig.Out().n1, n1Before) << NameOf(type);
        rig.Run(120.0);
        EXPECT_LT(rig.Out().n1, 10.0) << NameOf(type);
        EXPECT_EQ(rig.Out().running, 0) << NameOf(type);
        // A stopped engine in the air windmills with the airspeed.
        rig.in.trueAirspeed = 140.0;
        rig.Run(120.0);
        EXPECT_NEAR(rig.Out().n1, 17.5, 1e-9) << NameOf(type);
        EXPECT_NEAR(rig.Out().n2, 20.0, 1e-9) << NameOf(type);
        EXPECT_NEAR(rig.Out().n3, 28.0, 1e-9) << NameOf(type);
        EXPECT_GE(rig.Out().egt, 15.0) << NameOf(type);
        EXPECT_EQ(rig.Out().state, BasicEngine::kStopping) << NameOf(type);
    }
}

TEST(EngineTypes, StartNotLitIsRetriedOnceThenAborted)
{
    for (Type type : kTypes) {
        TypeRig rig(type);
        rig.StartSwitches();
        rig.in.noLightOff = 1;
        ASSERT_TRUE(rig.RunUntil([&] { return rig.engine->GetStartPhase() == BasicEngine::kPhaseRetry; }, 75.0))
            << NameOf(type);
        EXPECT_FALSE(rig.engine->IsLit());
        EXPECT_EQ(rig.engine->GetStartAttempts(), 1);
        // The retry runs down and starts again from phase 0.
        ASSERT_TRUE(rig.RunUntil([&] { return rig.engine->GetStartPhase() == BasicEngine::kPhaseAborted; }, 150.0))
            << NameOf(type);
        ASSERT_TRUE(rig.RunUntil([&] { return rig.engine->GetStartPhase() == BasicEngine::kPhaseNot; }, 120.0));
        // Aborted: no new start while ignition stays on.
        rig.Run(10.0);
        EXPECT_EQ(rig.engine->GetStartPhase(), BasicEngine::kPhaseNot) << NameOf(type);
        EXPECT_EQ(rig.Out().state, BasicEngine::kStarting) << NameOf(type);
        // Ignition off clears the abort, and the start request begins the
        // next start at once.
        rig.in.ignition = 0;
        rig.Step();
        EXPECT_EQ(rig.engine->GetStartAttempts(), 0);
        EXPECT_EQ(rig.engine->GetStartPhase(), BasicEngine::kPhaseInitial) << NameOf(type);
    }
}

TEST(EngineTypes, TrentBlendsFromTheEndOfTheStartIntoRunning)
{
    TypeRig rig(Type::kTrent700);
    rig.StartSwitches();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Running(); }, 120.0));
    const double endN3 = rig.Out().n3;
    rig.Step();
    // Six blends a step: the weight grows by 0.06 a second of running.
    EXPECT_NEAR(rig.engine->GetStartPhase(), BasicEngine::kPhaseNot, 0.0);
    auto& trent = static_cast<CTrent700Engine&>(*rig.engine);
    EXPECT_NEAR(trent.GetBlendWeight(), 0.06 * TypeRig::kDt, 1e-12);
    EXPECT_NEAR(rig.Out().n3, endN3, 0.1);
    rig.Run(8.0);
    EXPECT_GT(trent.GetBlendWeight(), 0.45);
    EXPECT_LT(trent.GetBlendWeight(), 0.55);
    rig.Run(9.0);
    EXPECT_DOUBLE_EQ(trent.GetBlendWeight(), 1.0);
}

TEST(EngineTypes, TrentQuickDefaultsShowFixedValuesForTwentyUpdates)
{
    TypeRig rig(Type::kTrent700);
    rig.StartSwitches();
    rig.engine->SetDefaults();
    for (int k = 0; k < CTrent700Engine::kRunningCountdown; ++k) {
        rig.Step();
        EXPECT_EQ(rig.Out().n1, 23.0) << k;
        EXPECT_EQ(rig.Out().n2, 55.0) << k;
        EXPECT_EQ(rig.Out().n3, 60.0) << k;
    }
    rig.Step();
    EXPECT_NE(rig.Out().n1, 23.0);
    EXPECT_EQ(rig.Out().state, BasicEngine::kRunning);
}

TEST(EngineTypes, CfmKeepsTheEprOfTheEndOfItsStartWhileRunning)
{
    TypeRig rig(Type::kCfm);
    rig.StartSwitches();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Running(); }, 120.0));
    const double epr = rig.Out().epr;
    EXPECT_NEAR(epr, 1.0 + rig.Out().n1 / 10000.0, 1e-3);
    rig.in.throttleAngle = 100.0;
    rig.Run(60.0);
    // Only the fluctuation left over from the start moves it.
    EXPECT_NEAR(rig.Out().epr, epr, 1e-3);
    // The density factor comes after the ceiling.
    EXPECT_GT(rig.Out().fuelFlow, rig.engine->GetFuelFlowCeiling());
}

TEST(EngineTypes, OperatingPointsFromTheDemandTables)
{
    CPw4000Engine pw;
    // 80 % at 15 deg C and 1.225 kg/m3: 5275 x 1.0625 kg/h, N1 from its kg/s.
    const double epr = pw.OperatingPointAt(80.0, 1.225, 15.0);
    const double fuelFlow = 5275.0 * 1.0625;
    EXPECT_NEAR(pw.GetOperatingPointFuelFlow(), fuelFlow, 1e-6);
    const double n1 = 90.0 + (fuelFlow / 3600.0 - 1.5) * 10.0;
    EXPECT_NEAR(pw.GetOperatingPointN1(), n1, 1e-9);
    EXPECT_NEAR(epr, 1.5 + (n1 - 90.0) * 0.02, 1e-9);

    CTrent700Engine rr;
    rr.OperatingPointAt(100.0, 1.1, 30.0);
    EXPECT_NEAR(rr.GetOperatingPointFuelFlow(), 14000.0, 1e-6);
    EXPECT_NEAR(rr.Inputs().ambientTemperature, 30.0, 0.0);
    EXPECT_NEAR(rr.PredictEprFromThrottle(100.0), rr.EprFromN1(rr.N1FromFuelFlow(14000.0 / 3600.0, 0.0), 30.0), 1e-12);

    CCfmEngine cfm;
    const double cfmN1 = cfm.OperatingPoint(70.0, 1.1, 20.0);
    EXPECT_NEAR(cfm.GetOperatingPointFuelFlow(), 4800.0, 1e-6);
    EXPECT_NEAR(cfmN1, 75.0 + (4800.0 / 3600.0 - 1.0) / 0.5 * 10.0, 1e-9);
}

} // namespace
