// The A320 flap and slat system: angles per lever position, rates by
// computers and hydraulics, the 1+F setting, the slat alpha/speed lock, the
// computers' inoperative entries and the bus signals.
#include "systems/A320FlapSys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/ArincBus.h"
#include "foundation/DataScreenPage.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"

namespace {

constexpr double kDt = 4.0 / 60.0; // the flap system's step
constexpr int kAirDataUnit = 1;

struct FlapFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1;
    std::unique_ptr<CA320_FlapSys> flaps;

    void SetUp() override
    {
        flaps.reset();
        InopSystem::ResetForTests();
        sim->Clear();
        (*sim)[AircraftType] = 13;
        Sfcc(1, true);
        Sfcc(2, true);
        for (uint32_t i = 0; i < 3; ++i)
            (*sim)[HydraulicStatus[i]] = 1;
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus1->SetLriStatus(1, kAirDataUnit);
        ASSERT_TRUE(bus1->SetSource(44, 0, kAirDataUnit));
        Speed(60.0);
        flaps = std::make_unique<CA320_FlapSys>(sim.get());
        flaps->SetAircraftType(13);
        Lever(0);
    }
    // SFCC 1 on bus 6, SFCC 2 on bus 3.
    void Sfcc(int n, bool on) { sim->Record(ElectricalBuses12[n == 1 ? 6u : 3u]).powered = on ? 1 : 0; }
    void Speed(double knots)
    {
        const double cas = knots * kMetresPerSecondPerKnot;
        ASSERT_TRUE(bus1->SetSignal(44, &cas, ARINC_DOUBLE, kAirDataUnit, 0, 1));
    }
    void Alpha(double degrees) { sim->Record(MotionSummary).angleOfAttack = degrees * kRadiansPerDegree; }
    // 0 UP, 1, 2, 3, 4 FULL.
    void Lever(uint32_t detent)
    {
        for (uint32_t i = 0; i < 5; ++i)
            (*sim)[FlapLeverDetents[i]] = i == detent ? 1 : 0;
    }
    void Run(double seconds)
    {
        const int steps = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < steps; ++i)
            flaps->Step(kDt);
    }
    double Flap() const { return (*sim)[FlightControlPositions[2]]; }
    double Slat() const { return (*sim)[FlightControlPositions[0]]; }
    std::set<std::string> InopTexts() const
    {
        std::set<std::string> texts;
        for (const InopEntry& e : sim->Record(InopList).entries)
            if (e.key > 0)
                texts.insert(e.text);
        return texts;
    }
};

// Each lever position drives both surfaces of each group to its angles and
// publishes them within their full angles; the angle table is published.
TEST_F(FlapFixture, AnglesPerLeverPosition)
{
    const double slats[5] = {0, 18, 22, 22, 27};
    const double flapAngles[5] = {0, 10, 15, 20, 40};
    for (uint32_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ((*sim)[FlapSlatAngleTable[i]], slats[i]);
        EXPECT_DOUBLE_EQ((*sim)[FlapSlatAngleTable[5 + i]], flapAngles[i]);
    }
    // Up the lever and back down, as on a flight; position 1 from UP at 60 kt is 1+F.
    for (uint32_t detent : {1u, 2u, 3u, 4u, 3u, 2u, 1u, 0u}) {
        SCOPED_TRACE(detent);
        Lever(detent);
        Run(60.0);
        const double flapTarget = detent == 1 && !flaps->IsTakeOff() ? 0.0 : flapAngles[detent];
        for (uint32_t side = 0; side < 2; ++side) {
            EXPECT_NEAR((*sim)[FlightControlPositions[side]], slats[detent], 0.2);
            EXPECT_NEAR((*sim)[FlightControlPositions[2 + side]], flapTarget, 0.2);
        }
        EXPECT_LE(Flap(), 40.0);
        EXPECT_LE(Slat(), 27.0);
    }
}

// Degrees per second of each group by the computers and the hydraulic
// systems: flaps on green and yellow, slats on green and blue, half speed
// with one computer.
TEST_F(FlapFixture, RatesByComputersAndHydraulics)
{
    struct Case {
        const char* name;
        bool sfcc1, sfcc2, green, blue, yellow;
        double flapRate, slatRate;
    };
    const Case cases[] = {
        {"all", true, true, true, true, true, 0.8, 1.3},
        {"SFCC 1 off", false, true, true, true, true, 0.4, 0.65},
        {"SFCC 2 off", true, false, true, true, true, 0.4, 0.65},
        {"green off", true, true, false, true, true, 0.4, 0.65},
        {"blue off", true, true, true, false, true, 0.8, 0.65},
        {"yellow off", true, true, true, true, false, 0.4, 1.3},
        {"green and yellow off", true, true, false, true, false, 0.0, 0.65},
        {"no computer", false, false, true, true, true, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Sfcc(1, c.sfcc1);
        Sfcc(2, c.sfcc2);
        (*sim)[HydraulicStatus[0]] = c.green;
        (*sim)[HydraulicStatus[1]] = c.blue;
        (*sim)[HydraulicStatus[2]] = c.yellow;
        Lever(4);
        Run(2.0);
        const double flap0 = flaps->GetFlapPosition(0);
        const double slat0 = flaps->GetSlatPosition(0);
        Run(5.0);
        EXPECT_NEAR(flaps->GetFlapPosition(0) - flap0, 5.0 * c.flapRate, 1e-9);
        EXPECT_NEAR(flaps->GetSlatPosition(0) - slat0, 5.0 * c.slatRate, 1e-9);
    }
}

// The 1+F setting: lever from UP to 1 at or below 100 kt, or from 2, 3 or
// FULL to 1 at or below 210 kt; it ends above 210 kt, and the flaps follow.
TEST_F(FlapFixture, TakeOffOnePlusF)
{
    struct Case {
        uint32_t from;
        double knots;
        bool takeOff;
    };
    const Case cases[] = {{0, 90.0, true},  {0, 100.0, true},  {0, 105.0, false}, {2, 200.0, true},
                          {2, 210.0, true}, {2, 220.0, false}, {4, 150.0, true},  {3, 211.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " at " << c.knots << " kt");
        SetUp();
        Speed(c.knots);
        Lever(c.from);
        Run(1.0);
        Lever(1);
        Run(kDt);
        EXPECT_EQ(flaps->IsTakeOff(), c.takeOff);
        EXPECT_EQ(flaps->GetTakeOffSelection(), c.from == 0 ? CA320_FlapSys::kFromUp : CA320_FlapSys::kFromAbove);
        EXPECT_DOUBLE_EQ(flaps->GetFlapTarget(), c.takeOff ? 10.0 : 0.0);
        EXPECT_DOUBLE_EQ(flaps->GetSlatTarget(), 18.0);
    }

    // From UP to 1 at 90 kt, then faster than 210 kt: the flaps retract by themselves.
    SetUp();
    Speed(90.0);
    Lever(1);
    Run(30.0);
    EXPECT_NEAR(Flap(), 10.0, 0.2);
    Speed(215.0);
    Run(30.0);
    EXPECT_FALSE(flaps->IsTakeOff());
    EXPECT_NEAR(Flap(), 0.0, 0.2);
    EXPECT_NEAR(Slat(), 18.0, 0.2);
    Speed(150.0); // slowing down again does not bring 1+F back
    Run(1.0);
    EXPECT_FALSE(flaps->IsTakeOff());
}

// Lever to UP with the slats out: the alpha/speed lock holds them above 1
// degree below 165 kt or above the lock-on angle, until the speed passes
// 171 kt or the angle of attack falls below 5.68 degrees.
TEST_F(FlapFixture, SlatAlphaSpeedLock)
{
    struct Case {
        const char* name;
        double knots, alpha;
        bool held;
    };
    const Case cases[] = {
        {"slow, moderate alpha", 160.0, 7.0, true}, {"slow, low alpha", 160.0, 5.0, false},
        {"168 kt, high alpha", 168.0, 9.0, true},   {"168 kt, moderate alpha", 168.0, 7.0, false},
        {"fast, high alpha", 175.0, 9.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Lever(1);
        Run(20.0);
        ASSERT_NEAR(Slat(), 18.0, 0.2);
        Speed(c.knots);
        Alpha(c.alpha);
        Lever(0);
        Run(30.0);
        EXPECT_EQ(flaps->IsAlphaLockArmed(), c.held);
        if (c.held) {
            EXPECT_NEAR(Slat(), 18.0, 0.2);
            EXPECT_EQ((*sim)[HighLiftFaultBits] & 32, 32);
        } else {
            EXPECT_DOUBLE_EQ(Slat(), 0.0);
        }
    }

    // Held, then released by speed.
    SetUp();
    Lever(1);
    Run(20.0);
    Speed(160.0);
    Alpha(7.0);
    Lever(0);
    Run(30.0);
    ASSERT_GT(Slat(), 1.0);
    Speed(172.0);
    Run(30.0);
    EXPECT_DOUBLE_EQ(Slat(), 0.0);
    EXPECT_FALSE(flaps->IsAlphaLockArmed());
}

// On the ground below 60 kt the lock is disabled.
TEST_F(FlapFixture, NoAlphaLockOnTheGroundAtLowSpeed)
{
    (*sim)[OnGroundNose] = 1;
    Lever(1);
    Run(20.0);
    Speed(40.0);
    Alpha(9.0);
    Lever(0);
    Run(30.0);
    EXPECT_FALSE(flaps->IsAlphaLockArmed());
    EXPECT_DOUBLE_EQ(Slat(), 0.0);
}

// The computer entry names the computer that failed; both failed is the
// flap system; with one computer the surfaces move at half speed.
TEST_F(FlapFixture, ComputerEntriesNameTheFailedComputer)
{
    struct Case {
        const char* name;
        bool bus6, failure1, bus3;
        std::set<std::string> texts;
    };
    const Case cases[] = {
        {"both working", true, false, true, {}},
        {"SFCC 1 failed", true, true, true, {"SFCC 1"}},
        {"SFCC 1 unpowered", false, false, true, {"SFCC 1"}},
        {"SFCC 2 unpowered", true, false, false, {"SFCC 2"}},
        {"both lost", false, false, false, {"FLAP SYSTEM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Sfcc(1, c.bus6);
        Sfcc(2, c.bus3);
        (*sim)[Sfcc1Failure] = c.failure1;
        Run(kDt);
        EXPECT_EQ(InopTexts(), c.texts);
    }
}

// Both computers put the surfaces and the lever state on bus 3 (signals 51
// to 55 from units 34 and 35), valid while the system works.
TEST_F(FlapFixture, ComputersSendOnBusThree)
{
    ZelkP0001_02_ArincBus bus3(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
    Lever(2);
    Run(40.0);
    for (int unit : {34, 35}) {
        const int slot = unit == 34 ? 0 : 1;
        const ArincSignalSlot* flap = bus3.GetSignalSlot(unit, 51, slot);
        ASSERT_EQ(flap->status, 1);
        double value = 0.0;
        std::memcpy(&value, flap->value, sizeof value);
        EXPECT_NEAR(value, 15.0, 0.2);
        const ArincSignalSlot* state = bus3.GetSignalSlot(unit, 55, slot);
        int32_t code = 0;
        std::memcpy(&code, state->value, sizeof code);
        EXPECT_EQ(code, 3); // position 2, in its detent
    }
    Sfcc(1, false);
    Sfcc(2, false);
    Run(kDt);
    EXPECT_EQ(bus3.GetSignalSlot(34, 51, 0)->status, 0);
}

// Without a panel program's detent bytes the trainer's own flap lever moves
// the flaps.
TEST_F(FlapFixture, TrainerLeverMovesTheFlaps)
{
    for (uint32_t i = 0; i < 5; ++i)
        (*sim)[FlapLeverDetents[i]] = 0;
    (*sim)[FlapLever[3]] = 1;
    Run(60.0);
    EXPECT_NEAR(Flap(), 20.0, 0.2);
    EXPECT_NEAR(Slat(), 22.0, 0.2);
}

// The A321 fit: its own flap angles and rates.
TEST_F(FlapFixture, A321FlapAngles)
{
    flaps->SetAircraftType(11);
    const double flapAngles[5] = {0, 10, 14, 21, 25};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ((*sim)[FlapSlatAngleTable[5 + i]], flapAngles[i]);
    Lever(4);
    Run(2.0);
    const double flap0 = flaps->GetFlapPosition(0);
    Run(5.0);
    EXPECT_NEAR(flaps->GetFlapPosition(0) - flap0, 5.0 * 0.7, 1e-9);
    Run(60.0);
    EXPECT_NEAR(Flap(), 25.0, 0.2);
}

} // namespace

namespace {

// During a reposition the surfaces jump to the targets last published.
TEST_F(FlapFixture, PositionFreezeTakesThePublishedTargets)
{
    Lever(3);
    Run(kDt);
    ASSERT_FLOAT_EQ((*sim)[FlapTargetPublished], 20.0f);
    (*sim)[PositionFreeze] = 1;
    Run(kDt);
    EXPECT_NEAR(Flap(), 20.0, 0.1);
    EXPECT_NEAR(Slat(), 22.0, 0.1);
}

// A jammed flap locks the flaps and writes the STATUS procedure entry; the
// hydraulic entries appear outside the phases that hide them.
TEST_F(FlapFixture, LockAndHydraulicEntries)
{
    (*sim)[FlapLockFailure] = 1;
    Lever(2);
    Run(5.0);
    const double flap = flaps->GetFlapPosition(0);
    Run(5.0);
    EXPECT_DOUBLE_EQ(flaps->GetFlapPosition(0), flap); // locked from their first move
    EXPECT_EQ(InopTexts(), (std::set<std::string>{"FLAPS"}));
    uint8_t record[20] = {};
    InopSystem(sim.get()).GetPageRecord(21, record);
    int32_t index = 0;
    std::memcpy(&index, record, sizeof index);
    EXPECT_EQ(index, 21);
    EXPECT_EQ(record[4 + 1], 1);
    EXPECT_EQ(record[4 + 8], 1); // the flaps short of the position-2 angle by more than 5 deg
    EXPECT_EQ(record[4 + 9], 0);

    struct Case {
        int phase;
        bool shown;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{6, true}, Case{10, false}}) {
        SCOPED_TRACE(c.phase);
        SetUp();
        (*sim)[EcamFlightPhase] = c.phase;
        (*sim)[HydraulicStatus[0]] = 0;
        (*sim)[HydraulicStatus[1]] = 0;
        Run(kDt);
        EXPECT_EQ(InopTexts(), c.shown ? std::set<std::string>{"SLATS"} : std::set<std::string>{});
    }
}

// The data-screen page: the selected sub-page's lines with the lever state,
// the unit's and the published positions, the 1+F selection and the alpha-lock
// terms; nothing while another page is selected.
TEST_F(FlapFixture, DebugPageLines)
{
    struct Line {
        int line;
        const char* text;
    };
    struct Case {
        const char* name;
        int page, subPage;
        std::function<void(FlapFixture&)> prepare;
        std::vector<Line> lines;
    };
    const auto nothing = [](FlapFixture&) {};
    const Case cases[] = {
        {"lever 2 frozen in place",
         8,
         0,
         [](FlapFixture& f) {
             (*f.sim)[PositionFreeze] = 1;
             f.Lever(2);
             f.Run(2 * kDt);
         },
         {{4, "STATE ... 2"},
          {5, "HNDL... 2"},
          {8, "FLAP L... 15.00"},
          {11, "SLAT R... 22.00"},
          {13, "InDetent... T"},
          {14, "AProtActive... F"},
          {15, "MOVING... F"}}},
        {"published positions at rest", 8, 0, nothing, {{8, "FLAP L...  0.00"}, {15, "MOVING... F"}}},
        {"SFCC 1 failed",
         8,
         1,
         [](FlapFixture& f) { (*f.sim)[Sfcc1Failure] = 1; },
         {{4, "STATE ... UP"},
          {5, "FLAP L... -1.00"},
          {8, "SLAT R... -1.00"},
          {9, "SFCC 1... F"},
          {10, "SFCC 2... T"},
          {11, "HNDL... -1"},
          {12, "TO Mode... F"}}},
        {"1+F from UP",
         8,
         2,
         [](FlapFixture& f) { f.Lever(1); },
         {{5, "HANDLE... 1"}, {6, "LVR FROM 0 TO 1"}, {8, "TAKE OFF MODE ACTIVE"}, {10, ""}, {13, ""}}},
        {"from 2 to 1 at 220 kt",
         8,
         2,
         [](FlapFixture& f) {
             f.Speed(220.0);
             f.Lever(2);
             f.Run(kDt);
             f.Lever(1);
         },
         {{6, "LVR FROM 2 TO 1"}, {8, "                    "}}},
        {"lever not at 1", 8, 2, [](FlapFixture& f) { f.Lever(2); }, {{6, "LVR NOT MOVED"}}},
        {"slats held by the lock",
         8,
         3,
         [](FlapFixture& f) {
             f.Lever(1);
             f.Run(20.0);
             f.Speed(160.0);
             f.Alpha(6.0);
             f.Lever(0);
             f.Run(kDt);
         },
         {{5, "HANDLE... -1"},
          {6, "Alpha ON...  8.80"},
          {7, "Alpha OFF...  5.68"},
          {8, "Alpha...  6.00"},
          {9, "Vcas Kts... 160.00"},
          {10, "Armed... T"},
          {11, "On... T"},
          {12, "Disabled... F"},
          {14, "On Alpha... F"},
          {15, "On Spd... T"},
          {16, "Off Alpha... F"},
          {17, "Off Spd... F"}}},
        {"unit positions",
         8,
         4,
         nothing,
         {{4, "STATE ... UP"}, {5, "HANDLE... -1"}, {6, "FLAP L... -1.00"}, {9, "SLAT R... -1.00"}}},
        {"another page", 10, 0, nothing, {{0, ""}, {4, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.prepare(*this);
        ResetDataScreenArea(*sim);
        sim->Set(DataScreenPage, static_cast<uint16_t>(c.page));
        sim->Set(DataScreenSubPage, static_cast<uint16_t>(c.subPage));
        Run(kDt);
        for (const Line& l : c.lines)
            EXPECT_EQ(sim->GetText(DebugScreenLines[static_cast<uint32_t>(l.line)]), l.text) << l.line;
    }
}

} // namespace
