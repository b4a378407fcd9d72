// The generic flight-control computer: construction, mode selection, the
// one-second blend, unpowered outputs and the speed trend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flightcontrols/GenericFcc.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

// Runs a whole generic computer against a SimBlock whose bus tables hold made-up sensor signals.
// SetUp marks the units as working, publishes their values and builds the computer for side 0 with
// power on and law 2 requested. A test then changes an input or a signal and calls Step, which
// chooses the mode, runs a law set where one applies and blends the commands. Results are read
// from the computer's getters and from the records it leaves in the block.
constexpr int kAirDataUnit = 1;
constexpr int kInertialUnit = 4;
constexpr int kFlapUnit = 34;

struct GenericFccFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1, bus3;
    std::unique_ptr<ZelkP0001_02_FlightControlComputer> fcc;
    FccInputs in{};

    void SetUp() override
    {
        sim->Clear();
        // The bus objects work on tables inside the SimBlock. The computer receives only that
        // block, so this is how the signals written here reach it.
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
        bus1->SetLriStatus(1, kAirDataUnit);
        bus1->SetLriStatus(1, kInertialUnit);
        bus3->SetLriStatus(1, kFlapUnit);
        for (int s : {24, 25, 26, 21, 22, 13})
            Put(*bus1, kInertialUnit, s, 0.0);
        Put(*bus1, kAirDataUnit, 44, 100.0);
        Put(*bus1, kAirDataUnit, 41, 3000.0);
        Put(*bus1, kAirDataUnit, 43, 0.3);
        Put(*bus1, kAirDataUnit, 116, 1000.0);
        // Flaps 20: configuration 2, not clean, so no gear flag without the gear unit.
        Put(*bus3, kFlapUnit, 51, 20.0);
        Put(*bus3, kFlapUnit, 52, 20.0);
        Put(*bus3, kFlapUnit, 53, 0.0);
        Put(*bus3, kFlapUnit, 54, 0.0);
        (*sim)[PfdVmax1] = 180.0f;
        (*sim)[GenericWeight] = 150000.0f;
        fcc = std::make_unique<ZelkP0001_02_FlightControlComputer>(sim.get(), 0);
        in.powered = 1;
        in.requestedLaw = 2;
    }
    static void Put(ZelkP0001_02_ArincBus& bus, int lri, int signal, double v)
    {
        // The signal is first assigned to its unit, then written under the same unit number. A
        // failed ASSERT leaves only this helper; the calling test carries on.
        bus.SetSource(signal, 0, lri);
        ASSERT_TRUE(bus.SetSignal(signal, &v, ARINC_DOUBLE, lri, 0, 1)) << signal;
    }
    std::string InitErrorText() const { return sim->Record(InitErrorRecords[2]).text; }
};

TEST_F(GenericFccFixture, SideOutsideZeroToTwoIsRefused)
{
    struct Case {
        int side;
        const char* text;
    };
    const Case cases[] = {{3, "FCC Side invalid , Greater than actual FCCs"}, {-1, "FCC Side invalid , Less than 0"}};
    for (const Case& c : cases) {
        ZelkP0001_02_FlightControlComputer refused(sim.get(), c.side);
        EXPECT_FALSE(refused.IsConstructed());
        EXPECT_EQ(InitErrorText(), c.text);
        refused.Step(0.1, in); // does nothing
        // Alternate is simply what a refused computer reports. The inputs ask for law 2, so a step
        // that really ran would have changed it.
        EXPECT_EQ(refused.GetMode(), ZelkP0001_02_FlightControlComputer::kAlternate);
    }
    EXPECT_TRUE(fcc->IsConstructed());
}

TEST_F(GenericFccFixture, RequestedLawToMode)
{
    struct Case {
        int requested;
        int mode;
    };
    // Requests outside the known range, such as 7 and -3, fall back to 2, the normal law.
    const Case cases[] = {{7, 2}, {2, 2}, {1, 1}, {0, 0}, {4, 4}, {-3, 2}};
    for (const Case& c : cases) {
        in.requestedLaw = c.requested;
        fcc->Step(0.1, in);
        EXPECT_EQ(fcc->GetMode(), c.mode) << c.requested;
    }
    Put(*bus1, kInertialUnit, 24, 0.0);
    // Signal 24 has just been written again, so it is the unit's status and not a missing value
    // that makes the mode invalid, even with law 2 requested.
    bus1->SetLriStatus(0, kInertialUnit);
    in.requestedLaw = 2;
    fcc->Step(0.1, in);
    EXPECT_EQ(fcc->GetMode(), ZelkP0001_02_FlightControlComputer::kInvalid);
}

TEST_F(GenericFccFixture, UnpoweredOutputsAreZero)
{
    in.pitchDemand = 1.0;
    in.rollDemand = 5.0;
    // Two seconds outlast the one-second blend, so the command is well away from zero before power
    // is removed.
    for (int i = 0; i < 20; ++i)
        fcc->Step(0.1, in);
    ASSERT_NE(fcc->GetBlendedCommand(0), 0.0);
    in.powered = 0;
    for (int i = 0; i < 2; ++i)
        fcc->Step(0.1, in);
    EXPECT_EQ(fcc->GetMode(), ZelkP0001_02_FlightControlComputer::kUnpowered);
    const GenericFccRecord& r = sim->Record(GenericFccRecords[0]);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(fcc->GetLawCommand(axis), 0.0);
    EXPECT_EQ(r.pitchCommand, 0.0);
    EXPECT_EQ(r.rollCommand, 0.0);
    EXPECT_EQ(r.trimOutput, 0.0);
    EXPECT_EQ((*sim)[StallSpeed], 0.0);
}

TEST_F(GenericFccFixture, ModeChangeBlendsOverOneSecond)
{
    in.pitchDemand = 1.0;
    for (int i = 0; i < 40; ++i)
        fcc->Step(0.25, in);
    const double normal = fcc->GetLawCommand(0);
    in.requestedLaw = 0; // direct: the pilot demand straight through
    struct Case {
        double blend; // share of the new law's command
    };
    const Case cases[] = {{0.0}, {0.25}, {0.5}, {0.75}, {1.0}, {1.0}};
    fcc->Step(0.25, in); // the transition step runs no law
    EXPECT_DOUBLE_EQ(fcc->GetBlendedCommand(0), normal);
    EXPECT_DOUBLE_EQ((*sim)[StallSpeed], 0.0);
    // Row 0 is the transition step checked above, so the loop starts at 1. A step of 0.25 s moves
    // the blend by a quarter: the first pass expects 0.75 of the old command plus 0.25 of the new.
    // The second 1.0 row shows that the share stops there.
    for (size_t i = 1; i < std::size(cases); ++i) {
        fcc->Step(0.25, in);
        const double direct = fcc->GetLawCommand(0);
        EXPECT_NEAR(fcc->GetBlendedCommand(0), (1 - cases[i].blend) * normal + cases[i].blend * direct, 1e-12) << i;
    }
    EXPECT_GT((*sim)[StallSpeed], 0.0);
}

TEST_F(GenericFccFixture, AlternateAboveFiftyFeetKeepsTheLastCommands)
{
    in.requestedLaw = 1;
    in.pitchDemand = 1.0;
    for (int i = 0; i < 5; ++i)
        fcc->Step(0.1, in);
    EXPECT_EQ(fcc->GetLawCommand(0), 0.0); // no law set ran
    // The height is in metres: 14 m is about 46 ft, while the 1000 from SetUp lies far above the
    // threshold.
    Put(*bus1, kAirDataUnit, 116, 14.0);   // below 50 ft: the direct set runs
    fcc->Step(0.1, in);
    EXPECT_NE(fcc->GetLawCommand(0), 0.0);
}

TEST_F(GenericFccFixture, SpeedTrendHeldAt200)
{
    fcc->Step(0.1, in);
    Put(*bus1, kAirDataUnit, 44, 400.0);
    fcc->Step(0.1, in);
    // The first step stores 100 as the previous speed. A jump to 400 within 0.1 s is 3000 per
    // second, far beyond the bound.
    EXPECT_DOUBLE_EQ(fcc->GetSpeedTrend(), 200.0);
}

TEST(GenericFcc, DefaultBuiltComputerServesItsStallTable)
{
    ZelkP0001_02_FlightControlComputer fcc;
    EXPECT_FALSE(fcc.IsConstructed());
    EXPECT_EQ(fcc.GetStallSpeed(26, 60000), 0.0);
    // The table belongs to the object and needs no SimBlock, but until this call a lookup returns
    // 0.
    fcc.InitAlphaSpeeds();
    EXPECT_NEAR(fcc.GetStallSpeed(26, 60000), 54.0168, 1e-4);
}

} // namespace
