// The engine pair and the throttle box on a block: quick start, yawing
// moment, thrust inhibit, reversers, lever quantisation and sources, and the
// engine types without an engine model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "EngineBlock.h"
#include "engines/A320Engines.h"
#include "engines/ThrottleBox.h"
#include "engines/V2500Engine.h"

namespace {

// Tests the two classes between the cockpit levers and the thrust, each through the block it
// shares with the rest of the simulator. PairRig steps A320Engines, which reads switches and
// levers and writes engine records, forces and moments; BoxRig steps CThrottleBox, which turns
// lever sources into lever positions. Tests set inputs, let time pass in steps of kDt, and read
// the block again. Most engine tests first need QuickStart and then some seconds of Run, since the
// engines take time to settle.
constexpr double kDt = 1.0 / 30.0; // the pair runs every other step

struct PairRig {
    EngineBlock block;
    A320Engines engines{block.sim.get()};

    void Run(double seconds)
    {
        // Adding 0.5 rounds to the nearest step; plain truncation could lose one when the quotient
        // falls just short of a whole number. Run(0.5) makes 15 steps and Run(kDt) exactly one.
        const int steps = static_cast<int>(seconds / kDt + 0.5);
        for (int k = 0; k < steps; ++k)
            engines.Step(kDt);
    }
    const EngineRecord& Record(uint32_t i) { return block->Record(EngineRecords[i]); }
    // The switches must be on as well as the request, which is held for a second and then
    // released. The engines are not settled on return, so callers run on for 20 to 60 s.
    void QuickStart()
    {
        block.EngineSwitchesOn();
        block->Set(QuickEngineStart, uint8_t{1});
        Run(1.0);
        block->Set(QuickEngineStart, uint8_t{0});
    }
};

TEST(EnginePair, QuickStartBringsBothEnginesToIdle)
{
    PairRig rig;
    rig.QuickStart();
    rig.Run(60.0);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rig.Record(i).running, 1) << i;
        EXPECT_NEAR(rig.Record(i).n1, 21.15, 1.5) << i;
        EXPECT_GT(rig.Record(i).n2, 55.0) << i;
        EXPECT_GT(rig.engines.GetEpr(static_cast<int>(i)), 0.99) << i;
        EXPECT_LT(rig.engines.GetEpr(static_cast<int>(i)), 1.05) << i;
    }
    // The pair has engines 0 and 1; an index past them gives 0 instead of reading out of range.
    EXPECT_EQ(rig.engines.GetEpr(2), 0.0);
}

TEST(EnginePair, LeversRaiseEprAndThrust)
{
    PairRig rig;
    rig.QuickStart();
    rig.Run(30.0);
    // Taken before the levers move, because the gains below are measured from idle.
    // EngineForces[0] holds the thrust of both engines together.
    const double idleEpr = rig.engines.GetEpr(0);
    const double idleThrust = rig.block->Get(EngineForces[0]);
    rig.block.Levers(100.0);
    rig.Run(30.0);
    EXPECT_GT(rig.engines.GetEpr(0), idleEpr + 0.3);
    EXPECT_GT(rig.block->Get(EngineForces[0]), idleThrust + 150000.0);
    // The thrust limit follows the TOGA rating.
    EXPECT_NEAR(rig.Record(0).thrustLimit, rig.engines.GetFadec(0).GetEprCommand(), 1e-9);
    EXPECT_STREQ(rig.Record(0).ratingText, "TOGA");
}

TEST(EnginePair, OneEngineGivesAYawingMomentOfItsThrustTimes97)
{
    PairRig rig;
    // Engine 1 only: its fuel valve and master switch.
    rig.block->Set(EngineStart1, uint8_t{1});
    // QuickStart is not used here, since it switches on both engines.
    rig.block->Set(EngineStartSwitch1, uint8_t{1});
    rig.block->Set(QuickEngineStart, uint8_t{1});
    rig.Run(1.0);
    rig.block->Set(QuickEngineStart, uint8_t{0});
    rig.block.Levers(80.0);
    rig.Run(40.0);
    ASSERT_EQ(rig.Record(0).running, 1);
    ASSERT_EQ(rig.Record(1).running, 0);
    const double t0 = rig.Record(0).thrust;
    const double t1 = rig.Record(1).thrust;
    EXPECT_GT(t0, 50000.0);
    // The difference counts, not the running engine's thrust alone: whatever the stopped engine
    // still gives is taken off the moment but added to the force below.
    EXPECT_NEAR(rig.block->Get(EngineMoments[2]), 9.7 * (t0 - t1), 1e-6);
    EXPECT_NEAR(rig.block->Get(EngineForces[0]), t0 + t1, 1e-6);
}

// Settled at idle (an aircraft placed on the ground at rest), engines at
// take-off thrust give idle thrust from their next step on, with the N1
// shown at idle and the levers' idle thrust held; levers left at idle alone
// spool down for seconds. An engine that does not run is left as it is.
TEST(EnginePair, SettledAtIdleGiveIdleThrustAtOnce)
{
    // A separate pair that never left idle gives the figures to compare with.
    PairRig idle;
    idle.QuickStart();
    idle.Run(60.0);
    const double idleThrust = idle.block->Get(EngineForces[0]);
    const double idleN1 = idle.Record(0).n1;
    for (bool settled : {true, false}) {
        SCOPED_TRACE(settled ? "settled" : "levers only");
        PairRig rig;
        rig.QuickStart();
        rig.Run(30.0);
        rig.block.Levers(100.0);
        rig.Run(30.0);
        ASSERT_GT(rig.block->Get(EngineForces[0]), idleThrust + 150000.0);
        // The levers go to idle in both cases, so SettleAtIdle is the only difference between
        // them.
        rig.block.Levers(0.0);
        if (settled)
            rig.engines.SettleAtIdle();
        rig.Run(kDt);
        // The highest thrust over the next 10 s is kept, not the last: the two cases differ in how
        // they get down to idle, and a single late reading could miss that.
        double highest = rig.block->Get(EngineForces[0]);
        for (int step = 0; step < 10 * 30; ++step) {
            rig.Run(kDt);
            highest = std::max(highest, rig.block->Get(EngineForces[0]));
        }
        if (settled) {
            EXPECT_LT(highest, 1.2 * idleThrust);
            EXPECT_NEAR(rig.Record(0).n1, idleN1, 0.5);
            EXPECT_NEAR(rig.Record(1).n1, idleN1, 0.5);
        } else {
            EXPECT_GT(highest, 10.0 * idleThrust) << "the spooling down the settling does away with";
        }
    }

    PairRig stopped;
    // No switch is on, so these engines never start, and settling must not bring them to idle
    // speed.
    stopped.Run(5.0);
    stopped.engines.SettleAtIdle();
    stopped.Run(1.0);
    for (uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(stopped.Record(i).running, 0) << i;
        EXPECT_LT(stopped.Record(i).n1, 1.0) << i;
    }
}

TEST(EnginePair, ThrustInhibitFadesInOneSecond)
{
    PairRig rig;
    rig.Run(1.0);
    ASSERT_DOUBLE_EQ(rig.engines.GetThrustFraction(), 1.0);
    rig.block->Set(ThrustInhibit2, uint8_t{1});
    rig.Run(0.5);
    // The fraction moves by kDt per step: 15 steps take it from 1 to 0.5. Releasing the inhibit
    // brings it back at the same rate.
    EXPECT_NEAR(rig.engines.GetThrustFraction(), 0.5, 1e-9);
    rig.Run(0.5);
    EXPECT_NEAR(rig.engines.GetThrustFraction(), 0.0, 1e-9);
    rig.block->Set(ThrustInhibit2, uint8_t{0});
    rig.Run(1.0);
    EXPECT_NEAR(rig.engines.GetThrustFraction(), 1.0, 1e-9);
}

TEST(EnginePair, ReverserUnlocksActivatesAndStows)
{
    PairRig rig;
    // The direction factor starts at 0 and climbs by 1 per second to full forward.
    EXPECT_DOUBLE_EQ(rig.engines.GetReverser(0).directionFactor, 0.0);
    rig.Run(1.0);
    EXPECT_NEAR(rig.engines.GetReverser(0).directionFactor, 1.0, 1e-9) << "forward after 1 s";
    rig.block->Set(HydraulicStatus[0], uint8_t{1});
    rig.block->Set(LgciuGroundSignals[0], uint8_t{1});
    rig.block->Set(ReverserUnlockEnable, uint8_t{1});
    rig.Run(kDt);
    EXPECT_EQ(rig.block->Get(ReverserUnlocked[0]), 1);
    // Unlocking drops the factor from 1 to 0.28 at once, and from there it falls by 0.28 per
    // second: after one step 0.28 * 29/30, about 0.271.
    EXPECT_NEAR(rig.engines.GetReverser(0).directionFactor, 0.28 * (1.0 - kDt), 1e-9);
    // With the step above this makes 28 steps, 0.93 s, just too little travel; the next 6 steps
    // bring it to 1.13 s and the reverser turns active.
    rig.Run(0.9);
    EXPECT_EQ(rig.block->Get(ReverserActive[0]), 0) << "travel below 15";
    rig.Run(0.2);
    EXPECT_EQ(rig.block->Get(ReverserActive[0]), 1);
    rig.Run(1.0);
    // Two seconds after unlocking the factor has gone from 0.28 to -0.28, and it is held there.
    EXPECT_NEAR(rig.engines.GetReverser(0).directionFactor, -0.28, 1e-9);
    // Engine 2's reverser lacks its hydraulics and stays stowed.
    EXPECT_EQ(rig.block->Get(ReverserUnlocked[1]), 0);
    rig.block->Set(ReverserUnlockEnable, uint8_t{0});
    rig.Run(0.5);
    // Stowing goes at 1 per second again, so half a second leads from -0.28 to 0.22.
    EXPECT_NEAR(rig.engines.GetReverser(0).directionFactor, 0.22, 1e-9);
}

TEST(EnginePair, EngineTypeWithoutModelGivesNoThrustAndSaysSoOnce)
{
    for (int type : {5, 6}) {
        EngineBlock block;
        // Set before the pair is built, so that the pair meets no other type.
        block->Set(EngineType, int32_t{type});
        A320Engines engines(block.sim.get());
        block.EngineSwitchesOn();
        block->Set(QuickEngineStart, uint8_t{1});
        block.Levers(100.0);
        for (int k = 0; k < 300; ++k)
            engines.Step(kDt);
        EXPECT_EQ(block->Get(EngineForces[0]), 0.0) << type;
        EXPECT_EQ(engines.GetEpr(0), 0.0) << type;
        const std::string report = engines.GetErrors().GetReport();
        EXPECT_NE(report.find("No engine model"), std::string::npos) << type;
        // The first and the last occurrence are at the same place only if there is just one; the
        // check above has already ruled out that there is none. 300 steps ran, so a report per
        // step would show.
        EXPECT_EQ(report.find("No engine model"), report.rfind("No engine model")) << "reported once";
        // The FADEC still tells the types apart even though no engine model runs.
        EXPECT_DOUBLE_EQ(engines.GetFadec(0).GetReverserMaximum(), type == 5 ? 82.0 : 83.0);
    }
}

TEST(EnginePair, IgnitionCodeAlternatesBetweenStarts)
{
    PairRig rig;
    rig.block->Set(EngineStartSwitch3, uint8_t{1});
    rig.block->Set(EngineStart1, uint8_t{1});
    rig.block->Set(EngineStartSwitch1, uint8_t{1});
    // This is an ordinary start and not a quick one, so the duct is given pressure for the
    // starter: 3.5 standard atmospheres, about 354,600 Pa.
    rig.block->Set(EngineBleedDuctPressure[0], static_cast<float>(101325.0 * 3.5));
    rig.Run(20.0);
    EXPECT_EQ(rig.block->Record(StartIndications[0]).ignitionCode, 1);
    // Master off winds the start down; on again engages the starter a second time.
    rig.block->Set(EngineStartSwitch1, uint8_t{0});
    // Long enough for the first start to wind down; the code changes from 1 to 2 with the second
    // start, not with the switch going off.
    rig.Run(60.0);
    rig.block->Set(EngineStartSwitch1, uint8_t{1});
    rig.Run(20.0);
    EXPECT_EQ(rig.block->Record(StartIndications[0]).ignitionCode, 2);
}

// ---------------------------------------------------------------- throttle box

struct BoxRig {
    EngineBlock block;
    CThrottleBox box{block.sim.get()};
    // The box is enabled for every test using this rig; the autothrust test builds its own box
    // because one of its cases needs it disabled.
    BoxRig() { box.Enable(); }
    double Position(uint32_t i) { return block->Record(AutothrustLevers[i]).position; }
};

// Data-screen page 12: sub-pages 0 to 5 take turns between the two engines.
TEST(EnginePair, DebugPagesShowEachEngine)
{
    PairRig rig;
    rig.QuickStart();
    rig.block.Levers(80.0);
    rig.Run(20.0);
    rig.block->Set(DataScreenPage, uint16_t{12});
    // Reads the block anew at each call, so it returns the line as the last step wrote it.
    auto line = [&](uint32_t n) { return std::string(rig.block->TextBuffer(DebugScreenLines[n])); };
    struct Case {
        // Even sub-pages belong to engine 0 and odd ones to engine 1: 0, 2 and 4 against 1, 3 and
        // 5.
        uint16_t subPage;
        uint32_t line;
        std::string text;
    } cases[] = {
        {0, 0, "V2500 ENG 0"},         {1, 0, "V2500 ENG 1"},         {0, 2, "TLA ...   80.000"},
        {1, 12, "HAS FAILED ... F"},   {0, 9, "ATHR ON ... F"},       {3, 1, "TLA ...   80.000"},
        {4, 2, "Rev Door Unlk ... F"}, {5, 8, "X Comp ...  1.00000"},
    };
    for (const Case& c : cases) {
        rig.block->Set(DataScreenSubPage, c.subPage);
        // One step is needed after changing the sub-page, as the lines are written while the pair
        // steps.
        rig.Run(kDt);
        EXPECT_EQ(line(c.line), c.text) << c.subPage << " " << c.line;
    }
    // The figures of the second page are the engine's own.
    rig.block->Set(DataScreenSubPage, uint16_t{2});
    rig.Run(kDt);
    // The longer text, for the thrust, takes 13 characters and 8 for the number, 21 with the end
    // mark still to come, so 24 hold either.
    char n1[24];
    std::snprintf(n1, sizeof n1, "N1 ... %8.3f", rig.engines.GetEngine(0).Outputs().n1);
    EXPECT_EQ(line(14), n1);
    rig.block->Set(DataScreenSubPage, uint16_t{4});
    rig.Run(kDt);
    // The figure is the force of both engines in kilonewtons, although the page is engine 0's.
    std::snprintf(n1, sizeof n1, "Thrust kN... %8.3f", rig.block->Get(EngineForces[0]) / 1000.0);
    EXPECT_EQ(line(11), n1);
}

TEST(ThrottleBox, CockpitLeversSnapToTheirDetents)
{
    // From 80 up to just below 97 a lever snaps to 92, and from 97 to 100. From -10 up to 2 it
    // becomes 2, and below -10 it is 0. Between 2 and 80 it stays as it is, so 79.9 passes
    // unchanged while 80.0 jumps to 92.
    struct Case {
        double lever, position;
    } cases[] = {{85.0, 92.0}, {97.0, 100.0}, {96.9, 92.0}, {80.0, 92.0}, {79.9, 79.9},
                 {-10.0, 2.0}, {-10.5, 0.0},  {1.9, 2.0},   {2.0, 2.0},   {50.0, 50.0}};
    for (const Case& c : cases) {
        BoxRig rig;
        rig.block.Levers(c.lever);
        rig.box.Step(kDt);
        EXPECT_DOUBLE_EQ(rig.Position(0), c.position) << c.lever;
        // The lever's own angle is kept beside the snapped position.
        EXPECT_DOUBLE_EQ(rig.block->Record(AutothrustLevers[1]).actual, c.lever) << c.lever;
    }
}

TEST(ThrottleBox, LeverCommandIsServedOnceAndDroppedUnderAnotherSource)
{
    BoxRig rig;
    rig.block->Set(LeverCommandPosition, 70.0);
    rig.block->Set(LeverCommandRequest, uint8_t{1});
    rig.box.Step(kDt);
    EXPECT_DOUBLE_EQ(rig.block->Get(ThrustLeverAngles[0]), 70.0);
    EXPECT_DOUBLE_EQ(rig.Position(1), 70.0);
    EXPECT_EQ(rig.block->Get(LeverCommandRequest), 0);

    BoxRig busy;
    // With autothrust active the levers have another source. The request is cleared all the same,
    // so it cannot move them later, once autothrust is off.
    busy.block->Set(AthrActive, uint8_t{1});
    busy.block->Set(LeverCommandPosition, 70.0);
    busy.block->Set(LeverCommandRequest, uint8_t{1});
    busy.box.Step(kDt);
    EXPECT_EQ(busy.block->Get(LeverCommandRequest), 0);
    EXPECT_DOUBLE_EQ(busy.block->Get(ThrustLeverAngles[0]), 0.0);
    busy.block->Set(AthrActive, uint8_t{0});
    busy.box.Step(kDt);
    EXPECT_DOUBLE_EQ(busy.block->Get(ThrustLeverAngles[0]), 0.0) << "the request was dropped";
}

TEST(ThrottleBox, AutothrustRunsUpToTheFadecLimitOrFullUnderTogaLock)
{
    // The FADEC's lever equivalent is 60 in each case. It limits the lever only when the box is
    // enabled and there is no TOGA lock; otherwise the lever runs to 100.
    struct Case {
        bool togaLock;
        bool enabled;
        double limit;
    } cases[] = {{false, true, 60.0}, {true, true, 100.0}, {false, false, 100.0}};
    for (const Case& c : cases) {
        EngineBlock block;
        CThrottleBox box(block.sim.get());
        if (c.enabled)
            box.Enable();
        block->Set(AthrActive, uint8_t{1});
        block->Set(AthrModeTogaLock, static_cast<uint8_t>(c.togaLock));
        block->Set(FadecLeverEquivalents[0], 60.0);
        block->Set(AutothrustLeverRates[0], 50.0);
        // 90 steps are 3 s, and at 50 per second that would be 150, so the position reached is the
        // limit and not the time running out.
        for (int k = 0; k < 90; ++k)
            box.Step(kDt);
        EXPECT_NEAR(block->Record(AutothrustLevers[0]).position, c.limit, 1e-9) << c.togaLock << c.enabled;
    }
}

TEST(ThrottleBox, JoystickIntegratesWithinTheLeverLimits)
{
    BoxRig rig;
    rig.block->Set(LeverSourceFlag, uint8_t{1});
    rig.block->Set(JoystickThrottleRate, 30.0);
    // 30 per second over 30 steps of 1/30 s gives 30. The 300 steps after that would add another
    // 300, and the lever must stop at 100.
    for (int k = 0; k < 30; ++k)
        rig.box.Step(kDt);
    EXPECT_NEAR(rig.Position(0), 30.0, 1e-9);
    for (int k = 0; k < 300; ++k)
        rig.box.Step(kDt);
    EXPECT_DOUBLE_EQ(rig.Position(0), 100.0);
}

} // namespace
