// The flight-control monitor: law flags, the F/CTL entries of the
// inoperative-systems list and the warning levels.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "flightcontrols/FltCtlsMonitor.h"
#include "foundation/InopSystem.h"

namespace {

// Checks how the laws in use become flags, and how failures become list texts and warning levels.
// The fixture's inputs go through monitor.Update into InopSystem, which writes to the SimBlock
// that Entries reads back. Update runs only inside Entries, so AileronsAvailable, IsProtectionLost
// and Levels describe the most recent Entries call. The inputs, the monitor and the list live on
// between the steps of one test, so an entry must also disappear once its cause is gone.
TEST(LawFlags, FromTheLawsInUse)
{
    // Pitch counts first: pitch 0 gives direct whatever the roll law, while roll 0 under pitch 1
    // or 2 gives only alternate. Pitch 4 means no law, although its roll value is also 0.
    struct Case {
        int pitch, roll;
        bool alternate, direct, none;
    } cases[] = {{2, 2, false, false, false}, {1, 0, true, false, false}, {2, 0, true, false, false},
                 {0, 0, false, true, false},  {0, 2, false, true, false}, {4, 0, false, false, true}};
    for (const Case& c : cases) {
        const LawFlags f = ComputeLawFlags(c.pitch, c.roll);
        EXPECT_EQ(f.alternate, c.alternate) << c.pitch << c.roll;
        EXPECT_EQ(f.direct, c.direct) << c.pitch << c.roll;
        EXPECT_EQ(f.none, c.none) << c.pitch << c.roll;
    }
}

struct MonitorFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    // Declared after sim and so destroyed before it, because it is built on a raw pointer to that
    // block.
    std::unique_ptr<InopSystem> inop;
    FltCtlsMonitor monitor;
    MonitorInputs in;

    void SetUp() override
    {
        sim->Clear();
        // A static call that clears state shared by the whole class, so nothing from an earlier
        // test reaches the object built next.
        InopSystem::ResetForTests();
        inop = std::make_unique<InopSystem>(sim.get());
    }
    std::set<std::string> Entries()
    {
        monitor.Update(in, *inop);
        std::set<std::string> texts;
        // Slots with a key of 0 or less count as empty. strnlen keeps the read inside the array
        // when a text fills it without a terminator, and the set makes the comparison independent
        // of list order.
        for (const InopEntry& e : sim->Record(InopList).entries)
            if (e.key > 0)
                texts.insert(std::string(e.text, strnlen(e.text, sizeof e.text)));
        return texts;
    }
    std::array<int32_t, 3> Levels()
    {
        std::array<int32_t, 3> l{};
        inop->GetWarningLevels(&l[0], &l[1], &l[2]);
        return l;
    }
};

using Texts = std::set<std::string>;

TEST_F(MonitorFixture, HealthyListsNothing)
{
    in.engineRunning = true;
    EXPECT_EQ(Entries(), Texts{});
    EXPECT_TRUE(monitor.AileronsAvailable());
}

TEST_F(MonitorFixture, ComputerEntries)
{
    struct Case {
        const char* name;
        bool elac[2];
        bool sec[3];
        Texts expected;
    } cases[] = {
        {"SEC 1 and 3", {true, true}, {false, true, false}, {"SEC 1+3"}},
        {"SEC 2", {true, true}, {true, false, true}, {"SEC 2"}},
        {"all SECs", {true, true}, {false, false, false}, {"SEC 1+2+3"}},
        {"ELAC 2", {true, false}, {true, true, true}, {"ELAC 2"}},
        {"both ELACs", {false, false}, {true, true, true}, {"ELAC 1+2"}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 2; ++i)
            in.elacOperative[i] = c.elac[i];
        for (int i = 0; i < 3; ++i)
            in.secOperative[i] = c.sec[i];
        EXPECT_EQ(Entries(), c.expected) << c.name;
    }
}

TEST_F(MonitorFixture, SpoilerEntriesNeedARunningEngine)
{
    in.spoilerAvailable[1][0] = false;
    in.spoilerAvailable[3][0] = false;
    EXPECT_EQ(Entries(), Texts{});
    in.engineRunning = true;
    EXPECT_EQ(Entries(), Texts{"SPLR 2+4"});
    // Indices start at 0, so [2][1] is spoiler 3. One lost side is enough to list a pair, and it
    // is this loss, not 2 and 4 alone, that adds the speed brake.
    in.spoilerAvailable[2][1] = false;
    EXPECT_EQ(Entries(), (Texts{"SPLR 2+3+4", "SPD BRK"}));
    for (auto& pair : in.spoilerAvailable)
        pair[1] = false;
    EXPECT_EQ(Entries(), (Texts{"SPLR 1+2+3+4+5", "SPD BRK"}));
}

TEST_F(MonitorFixture, HydraulicLosses)
{
    struct Case {
        const char* name;
        bool g, b, y;
        int phase;
        Texts expected;
        bool ailerons;
    } cases[] = {
        {"green and blue", false, false, true, 6, {"L ELEV", "L+R AIL", "YAW DAMPER 1"}, false},
        {"blue and yellow", true, false, false, 6, {"R ELEV", "YAW DAMPER 2"}, true},
        {"green and yellow", false, true, false, 6, {"STABILISER", "YAW DAMPER"}, true},
        {"green and blue in phase 1", false, false, true, 1, {}, true},
        {"green and blue in phase 10", false, false, true, 10, {}, true},
    };
    // Each pair of lost systems takes out what the remaining one cannot drive: with only yellow
    // left, the left elevator and both ailerons go. Phases 1 and 10 suppress the entries and also
    // report the ailerons as available, although the same pressure is missing.
    for (const Case& c : cases) {
        in.hydraulic[0] = c.g;
        in.hydraulic[1] = c.b;
        in.hydraulic[2] = c.y;
        in.ecamPhase = c.phase;
        EXPECT_EQ(Entries(), c.expected) << c.name;
        EXPECT_EQ(monitor.AileronsAvailable(), c.ailerons) << c.name;
    }
}

TEST_F(MonitorFixture, FacEntries)
{
    // A healthy FAC without primary power lists its functions one by one; an unhealthy one is
    // listed as a computer instead.
    in.facPrimaryPowered[0] = false;
    EXPECT_EQ(Entries(), (Texts{"RUD TRV LIM1", "RUD TRIM 1", "YAW DAMPER 1"}));
    in.facPrimaryPowered[0] = true;
    in.facHealthy[0] = false;
    in.hydraulic[0] = false; // an unhealthy FAC is no yaw-damper loss
    EXPECT_EQ(Entries(), Texts{"FAC 1"});
    in.facHealthy[1] = false;
    EXPECT_EQ(Entries(), Texts{"FAC 1+2"});
}

TEST_F(MonitorFixture, LawDegradationWarnsAndLosesProtection)
{
    struct Case {
        const char* name;
        bool alternate, direct;
        int phase;
        std::array<int32_t, 3> levels;
    } cases[] = {
        {"direct", false, true, 6, {1, 4, 14}},
        {"alternate", true, false, 6, {1, 4, 1}},
        {"direct in phase 11", false, true, 11, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        inop->ResetWarningLevels();
        // The reset values are read back and not assumed. Phase 11 is compared with them, to show
        // that Update raised nothing there.
        const std::array<int32_t, 3> reset = Levels();
        in.alternateFlag = c.alternate;
        in.directFlag = c.direct;
        in.ecamPhase = c.phase;
        in.dualFailure = true;
        const Texts entries = Entries();
        if (c.phase == 11) {
            EXPECT_EQ(Levels(), reset) << c.name;
            EXPECT_EQ(entries.count("F/CTLS PROT"), 0u) << c.name;
        } else {
            EXPECT_EQ(Levels(), c.levels) << c.name;
            EXPECT_EQ(entries.count("F/CTLS PROT"), 1u) << c.name;
            EXPECT_TRUE(monitor.IsProtectionLost()) << c.name;
        }
    }
    // Alternate law with the hydraulics and high lift sound keeps protection.
    in.ecamPhase = 6;
    // Apart from the dual failure this repeats the alternate row above, so that input alone
    // decides whether alternate law loses its protections.
    in.dualFailure = false;
    in.directFlag = false;
    in.alternateFlag = true;
    EXPECT_EQ(Entries(), Texts{});
}

} // namespace
