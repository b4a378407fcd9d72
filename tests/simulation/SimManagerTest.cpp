// Running states, their refusals, publication through the handshake, quick
// requests and the per-step follow-up of the simulation manager.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "foundation/SettingsFile.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/SimManager.h"

namespace {

struct SimManagerFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    void SetUp() override { sim->Clear(); }
    void Handshake(uint8_t a, uint8_t b, uint8_t c)
    {
        sim->Set(HandshakeStarted, a);
        sim->Set(HandshakeInitialised, b);
        sim->Set(HandshakeClosing, c);
    }
    // A manager past start-up in the given own state.
    std::unique_ptr<SimManager> ManagerIn(int state)
    {
        Handshake(1, 1, 0);
        auto m = std::make_unique<SimManager>(sim.get());
        m->SetState(state);
        // The first publication after start-up freezes; put the state back.
        if (state != RS_FROZEN)
            m->SetState(state);
        sim->Set(FreezeByte, uint8_t{state == RS_FROZEN});
        sim->Set(FrameCounter, sim->Get(FrameCounter) + 1);
        return m;
    }
};

TEST_F(SimManagerFixture, PublicationFollowsTheHandshake)
{
    SimManager m(sim.get());
    Handshake(0, 0, 0);
    m.SetState(RS_REQUESTED);
    EXPECT_EQ(sim->Get(RunningState), RS_NOT_STARTED);
    Handshake(1, 0, 0);
    m.SetState(RS_REQUESTED);
    EXPECT_EQ(sim->Get(RunningState), RS_INITIALISING);
    EXPECT_EQ(m.GetState(), RS_INITIALISING);
    // After a successful start-up the first publication freezes the simulation.
    Handshake(1, 1, 0);
    m.SetState(RS_NORMAL);
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    EXPECT_EQ(sim->Get(FreezeByte), 1);
    Handshake(1, 1, 1);
    m.SetState(RS_NORMAL);
    EXPECT_EQ(sim->Get(RunningState), RS_SHUTDOWN);
}

TEST_F(SimManagerFixture, StateChangesAndRefusals)
{
    struct Case {
        int from, to;
        bool allowed;
        const char* refusal;
    };
    const Case cases[] = {
        {RS_CRASHED, RS_RESETTING, true, nullptr},
        {RS_CRASHED, RS_NORMAL, false, "Illegal State Change Request from CRASHED"},
        {RS_CRASHED, RS_FROZEN, false, "Illegal State Change Request from CRASHED"},
        {RS_FROZEN, RS_NORMAL, true, nullptr},
        {RS_FROZEN, RS_RESETTING, true, nullptr},
        {RS_FROZEN, RS_FROZEN, false, "Illegal State Change Request from FROZEN"},
        {RS_FROZEN, RS_CRASHED, false, "Illegal State Change Request from FROZEN"},
        {RS_NORMAL, RS_CRASHED, true, nullptr},
        {RS_NORMAL, RS_FROZEN, true, nullptr},
        {RS_NORMAL, RS_RESETTING, true, nullptr},
        {RS_NORMAL, RS_NORMAL, false, "Illegal State Change Request from NORMAL"},
        {RS_RESETTING, RS_FROZEN, true, nullptr},
        {RS_RESETTING, RS_NORMAL, false, "Illegal State Change Request from RESETTING"},
        {RS_RESETTING, RS_RESETTING, false, "Illegal State Change Request from RESETTING"},
        {RS_INITIALISING, RS_FROZEN, true, nullptr},
        {RS_INITIALISING, RS_NORMAL, false, "Illegal State Change Request from NORMAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        auto m = ManagerIn(c.from);
        ASSERT_EQ(m->GetState(), c.from);
        EXPECT_EQ(m->ChangeState(c.to), c.allowed);
        EXPECT_EQ(m->GetState(), c.allowed ? c.to : c.from);
        EXPECT_EQ(sim->Get(RunningState), m->GetState());
        EXPECT_EQ(sim->Get(FreezeByte), m->GetState() == RS_FROZEN ? 1 : 0);
        if (c.refusal) {
            EXPECT_NE(m->GetReport().find(c.refusal), std::string::npos) << m->GetReport();
        }
    }
}

TEST_F(SimManagerFixture, StatesOutsideTheMachineChangeNothingAndSucceed)
{
    auto m = ManagerIn(RS_FROZEN);
    EXPECT_TRUE(m->ChangeState(7));
    EXPECT_EQ(m->GetState(), RS_FROZEN);
    EXPECT_TRUE(m->ChangeState(0));
    EXPECT_EQ(m->GetState(), RS_FROZEN);
}

TEST_F(SimManagerFixture, TotalFreezeRequests)
{
    auto m = ManagerIn(RS_FROZEN);
    // Already frozen: nothing to do, no report.
    EXPECT_TRUE(m->RequestTotalFreeze(0));
    EXPECT_EQ(m->GetReport(), "");
    EXPECT_TRUE(m->RequestTotalFreeze(2)); // toggle: run
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_EQ(sim->Get(FreezeByte), 0);
    EXPECT_TRUE(m->RequestTotalFreeze(1)); // already running
    EXPECT_TRUE(m->RequestTotalFreeze(2)); // toggle: freeze
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
    EXPECT_EQ(sim->Get(FreezeByte), 1);
}

TEST_F(SimManagerFixture, ResetEndsOnlyInFrozen)
{
    auto m = ManagerIn(RS_NORMAL);
    m->SetFreeze(1, true); // altitude freeze kept over the reset
    m->DoReset(0);
    EXPECT_TRUE(m->ChangeState(RS_RESETTING));
    EXPECT_FALSE(m->RequestNormal());
    EXPECT_NE(m->GetReport().find("Illegal State Change Request from RESETTING"), std::string::npos);
    m->SetFreeze(6, true);
    EXPECT_TRUE(m->RequestReset(1));
    EXPECT_EQ(m->GetState(), RS_FROZEN);
    EXPECT_EQ(sim->Get(RepositionFlag), 0);
    EXPECT_TRUE(m->GetFreeze(1));
    EXPECT_FALSE(m->GetFreeze(6));
}

TEST_F(SimManagerFixture, RequestsWithoutBlockReportOnce)
{
    SimManager m;
    EXPECT_FALSE(m.RequestTotalFreeze(0));
    EXPECT_EQ(m.GetReport(), "SimManager::RequestTotalFreeze\nShared memory Not Set");
    m.SetErrorText("");
    EXPECT_FALSE(m.RequestTotalFreeze(0));
    EXPECT_EQ(m.GetReport(), "");
    EXPECT_FALSE(m.RequestReset(0));
    EXPECT_FALSE(m.RequestNormal());
    m.DoSimManager();
    m.RequestEngineStart(); // no block: nothing to write, no crash
}

TEST_F(SimManagerFixture, QuickRequestsAreWithdrawnAfterSeventeenSteps)
{
    auto m = ManagerIn(RS_FROZEN);
    m->RequestEngineStart();
    m->RequestAdiruAlign();
    sim->Set(QuickFcuRedraw, uint8_t{1});
    for (int step = 1; step <= 16; ++step) {
        m->DoSimManager();
        ASSERT_EQ(sim->Get(QuickEngineStart), 1) << step;
        ASSERT_EQ(sim->Get(QuickInertialAlign), 1) << step;
    }
    m->DoSimManager();
    EXPECT_EQ(sim->Get(QuickEngineStart), 0);
    EXPECT_EQ(sim->Get(QuickInertialAlign), 0);
    EXPECT_EQ(sim->Get(QuickFcuRedraw), 0);
}

TEST_F(SimManagerFixture, FinishedRepositionEndsFrozenOrPositionFrozen)
{
    auto m = ManagerIn(RS_FROZEN);
    RepositionRecord r;
    r.latitude = 51.0;
    r.longitude = -1.0;
    r.altitude = 6000.0;
    m->RepositionInFlight(r);
    EXPECT_EQ(sim->Get(RunningState), RS_RESETTING);
    EXPECT_EQ(sim->Get(RepositionFlag), 1);
    EXPECT_EQ(sim->Get(RepositionKind), 4);
    EXPECT_EQ(sim->Record(SetValueEntries[2]).flag, 1); // altitude, type 1
    EXPECT_DOUBLE_EQ(sim->Record(SetValueEntries[2]).value, 6000.0);
    m->DoSimManager();
    EXPECT_EQ(sim->Get(RunningState), RS_RESETTING); // still under way
    sim->Set(RepositionFlag, uint8_t{0});
    m->DoSimManager();
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);

    m->RepositionInFlight(r);
    m->SetFreeze(3, true);
    sim->Set(RepositionFlag, uint8_t{0});
    m->DoSimManager();
    EXPECT_EQ(sim->Get(RunningState), RS_POS_FRZ);
}

TEST_F(SimManagerFixture, NormalRunningClearsPositionFreezeAndLoadFlags)
{
    auto m = ManagerIn(RS_FROZEN);
    m->SetFreeze(4, true);
    sim->Set(ScenarioLoadingByte, uint8_t{1});
    sim->Set(RunningState, int32_t{RS_NORMAL});
    m->DoSimManager();
    EXPECT_FALSE(m->GetFreeze(3));
    EXPECT_EQ(sim->Get(ScenarioLoadingByte), 0);
}

TEST_F(SimManagerFixture, CrashedFromAnotherProgramFreezes)
{
    auto m = ManagerIn(RS_NORMAL);
    sim->Set(RunningState, int32_t{RS_CRASHED});
    m->DoSimManager();
    EXPECT_EQ(sim->Get(FreezeByte), 1);
    EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
}

// Offsets below are from the start of the simulation control record (2072).
constexpr uint32_t kControlRecord = 2072;

TEST_F(SimManagerFixture, EachFreezeTypeSetsItsOwnFlag)
{
    SimManager m(sim.get());
    const std::pair<int, uint32_t> freezes[] = {{1, 89}, {2, 81}, {3, 113}, {4, 113}, {6, 97}, {7, 105}, {10, 73}};
    for (auto [type, offset] : freezes) {
        m.SetFreeze(type, true);
        for (uint32_t i = 0; i < FreezeFlags.count; ++i)
            EXPECT_EQ(sim->Get(FreezeFlags[i]), FreezeFlags[i].offset == kControlRecord + offset ? 1 : 0)
                << "type " << type << ", flag " << i;
        EXPECT_TRUE(m.GetFreeze(type));
        m.SetFreeze(type, false);
        EXPECT_FALSE(m.GetFreeze(type));
    }
    m.SetFreeze(5, true);
    EXPECT_FALSE(m.GetFreeze(5));
    for (uint32_t i = 0; i < FreezeFlags.count; ++i)
        EXPECT_EQ(sim->Get(FreezeFlags[i]), 0) << i;
}

TEST_F(SimManagerFixture, EachSetValueTypeFillsItsOwnEntry)
{
    SimManager m(sim.get());
    const std::pair<int, uint32_t> types[] = {{1, 160},  {2, 176},  {3, 224},  {4, 208},  {5, 192},
                                              {6, 128},  {7, 144},  {8, 256},  {9, 272},  {10, 240},
                                              {11, 304}, {12, 288}, {13, 368}, {14, 320}, {15, 336}};
    for (auto [type, valueOffset] : types) {
        for (uint32_t i = 0; i < SetValueEntries.count; ++i)
            sim->Record(SetValueEntries[i]) = SimSetValueEntry{};
        m.SetValue(type, 1000.0 + type);
        for (uint32_t i = 0; i < SetValueEntries.count; ++i) {
            const SimSetValueEntry& e = sim->Record(SetValueEntries[i]);
            const bool mine = SetValueEntries[i].offset + 8 == kControlRecord + valueOffset;
            EXPECT_EQ(e.flag, mine ? 1 : 0) << "type " << type << ", entry " << i;
            EXPECT_DOUBLE_EQ(e.value, mine ? 1000.0 + type : 0.0) << "type " << type << ", entry " << i;
        }
    }
    for (uint32_t i = 0; i < SetValueEntries.count; ++i)
        sim->Record(SetValueEntries[i]) = SimSetValueEntry{};
    m.SetValue(16, 1.0); // unknown type: ignored
    m.SetValue(0, 1.0);
    for (uint32_t i = 0; i < SetValueEntries.count; ++i)
        EXPECT_EQ(sim->Record(SetValueEntries[i]).flag, 0) << i;
}

TEST_F(SimManagerFixture, ScenarioEnvironmentGoesToTheEnvironmentSetValues)
{
    auto m = ManagerIn(RS_FROZEN);
    const std::string path = ::testing::TempDir() + "SimManagerEnvironment.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[AIRCAFT]\nGND = TRUE\n[ENVIROMENT]\nPO = 99000\nTO = 280\nW_DIR = 270\nW_SPD = 20\n"
                   "S_DIR = 250\nS_SPD = 8\nTERRAIN = 120\n",
                   f);
        std::fclose(f);
    }
    SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(m->ReadAircraftSection(&file));
    // Pressure, temperature, wind direction and speed, surface wind direction and speed.
    const double expected[] = {99000.0, 280.0, 270.0, 20.0, 250.0, 8.0};
    for (uint32_t i = 0; i < EnvironmentSetValues.count; ++i)
        EXPECT_DOUBLE_EQ(sim->Get(EnvironmentSetValues[i]), expected[i]) << i;
    EXPECT_EQ(EnvironmentSetValues[0].offset, kControlRecord + 392);
    EXPECT_DOUBLE_EQ(sim->Get(StateFileTerrain), 120.0);
    std::remove(path.c_str());
}

// A place at an airport chosen while a lesson loaded on the ground is still
// loading: the field and its ground are asked for, and the lesson's load is
// over, so that the models no longer hold the lesson's ground, weather and
// phases; without a block nothing is posted.
TEST_F(SimManagerFixture, PlacedAtAnAirportWhileALessonLoadsTheLoadIsOver)
{
    auto m = ManagerIn(RS_FROZEN);
    const std::string path = ::testing::TempDir() + "SimManagerGroundLesson.txt";
    {
        std::FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("[AIRCAFT]\nALT = 30.9\nLAT = 51.4712\nLON = -0.4543\nHAT = 5.6\nGND = TRUE\n", f);
        std::fclose(f);
    }
    SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
    ASSERT_TRUE(file.IsOpen());
    ASSERT_TRUE(m->ReadAircraftSection(&file));
    std::remove(path.c_str());
    ASSERT_EQ(sim->Get(ScenarioLoadingByte), 1);

    m->PlaceAtAirport(49.0097, 2.5479, 119.5);
    EXPECT_EQ(sim->Get(ScenarioLoadingByte), 0);
    EXPECT_EQ(sim->Get(ScenarioOnGroundByte), 0);
    const struct {
        uint32_t entry;
        double value;
    } asked[] = {{kSetLatitude, 49.0097},
                 {kSetLongitude, 2.5479},
                 {kSetAltitude, 119.5 + A320AircraftModel::GetHeightOnGear()},
                 {13, 119.5}}; // the ground under the aircraft
    for (const auto& a : asked) {
        EXPECT_EQ(sim->Record(SetValueEntries[a.entry]).flag, 1) << a.entry;
        EXPECT_DOUBLE_EQ(sim->Record(SetValueEntries[a.entry]).value, a.value) << a.entry;
    }

    for (uint32_t i = 0; i < SetValueEntries.count; ++i)
        sim->Record(SetValueEntries[i]) = SimSetValueEntry{};
    SimManager detached;
    detached.PlaceAtAirport(49.0097, 2.5479, 119.5);
    for (uint32_t i = 0; i < SetValueEntries.count; ++i)
        EXPECT_EQ(sim->Record(SetValueEntries[i]).flag, 0) << i;
}

TEST_F(SimManagerFixture, GroundServiceStaysOnlyWhileStandingOnTheGround)
{
    auto m = ManagerIn(RS_FROZEN);
    sim->Set(GroundServiceByte, uint8_t{1});
    sim->Set(OnGroundLeft, uint8_t{1});
    sim->Set(NorthSpeed, 1.0);
    sim->Set(EastSpeed, 1.0);
    m->DoSimManager();
    EXPECT_EQ(sim->Get(GroundServiceByte), 1);
    sim->Set(NorthSpeed, 3.0);
    m->DoSimManager();
    EXPECT_EQ(sim->Get(GroundServiceByte), 0);

    sim->Set(GroundServiceByte, uint8_t{1});
    sim->Set(NorthSpeed, 1.0);
    sim->Set(GroundServiceInhibit, uint8_t{1});
    m->DoSimManager();
    EXPECT_EQ(sim->Get(GroundServiceByte), 0);
}

// Put on the ground while an in-flight reposition still trims, the trim
// ends at once, whichever ground placement it is: the aircraft is not
// trimmed on at its flying speed at the new place, resetting until the trim
// would have finished. The placement's own reset lasts a round of the
// schedule's steps once the flight model has placed the aircraft, so that
// the displays start from the new place's values. The phases are those of
// the ground, not the climb the reposition in flight set.
TEST_F(SimManagerFixture, AGroundPlacementEndsAnInFlightTrimStillRunning)
{
    struct Case {
        const char* name;
        std::function<void(SimManager&)> place;
        int generalPhase; // -1: left as it was
    };
    const Case cases[] = {
        {"on the ground",
         [](SimManager& m) {
             RepositionRecord r;
             r.latitude = 51.47;
             r.altitude = 30.0;
             m.RepositionOnGround(r);
         },
         ToUnderlying(GeneralPof::Taxi)},
        {"at an airport", [](SimManager& m) { m.PlaceAtAirport(49.0097, 2.5479, 119.5); },
         ToUnderlying(GeneralPof::Parked)},
        {"stopped where it stands", [](SimManager& m) { m.StopOnTheGround(); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = ManagerIn(RS_FROZEN);
        RepositionRecord air;
        air.altitude = 4572.0;
        air.speed = 160.0;
        m->RepositionInFlight(air);
        sim->Set(GeneralPhase, ToUnderlying(GeneralPof::Climb));
        ASSERT_EQ(sim->Get(TrimRequest), 1);
        c.place(*m);
        EXPECT_EQ(sim->Get(RepositionFlag), 0);
        EXPECT_EQ(sim->Get(TrimRequest), 0);
        EXPECT_EQ(sim->Get(RunningState), RS_RESETTING);
        EXPECT_TRUE(m->IsPlacingOnGround());
        // The flight model places the aircraft at its next step.
        sim->Set(GroundReposition, uint8_t{1});
        int resetting = 0;
        for (int step = 0; step < 3 * SimManager::kPlacementSteps; ++step) {
            m->DoSimManager();
            sim->Set(GroundReposition, uint8_t{0});
            resetting += sim->Get(RunningState) == RS_RESETTING ? 1 : 0;
        }
        EXPECT_EQ(resetting, SimManager::kPlacementSteps) << "the placing step and a round after it";
        EXPECT_EQ(sim->Get(RunningState), RS_FROZEN);
        EXPECT_FALSE(m->IsPlacingOnGround());
        if (c.generalPhase >= 0) {
            EXPECT_EQ(sim->Get(GeneralPhase), c.generalPhase);
            EXPECT_EQ(sim->Get(FmgsPhase), ToUnderlying(FmgsPof::Preflight));
        } else {
            EXPECT_EQ(sim->Get(GeneralPhase), ToUnderlying(GeneralPof::Climb));
        }
    }
}

// Placed at an airport while it rolls, the aircraft is brought to rest on
// its gear there at the step after the one that moves it, when the field's
// ground is the ground under it; standing at its gate it is left on its gear
// as it stands. Stopped where it stands, a rolling aircraft is brought to
// rest at once.
TEST_F(SimManagerFixture, ARollingAircraftPlacedOnTheGroundIsBroughtToRest)
{
    const auto asked = [&](uint32_t entry) { return sim->Record(SetValueEntries[entry]); };
    for (double knots : {20.0, 0.0}) {
        SCOPED_TRACE(knots);
        auto m = ManagerIn(RS_NORMAL);
        sim->Set(Heading, 89.6);
        sim->Set(NorthSpeed, 0.0);
        sim->Set(EastSpeed, knots * kMetresPerSecondPerKnot);
        sim->Set(GroundReposition, uint8_t{0});
        m->PlaceAtAirport(49.0097, 2.5479, 119.5);
        EXPECT_EQ(sim->Get(GroundReposition), 0) << "not in the step that moves it";
        m->DoSimManager();
        EXPECT_EQ(sim->Get(GroundReposition), knots > 0.0 ? 1 : 0);
        if (knots > 0.0) {
            EXPECT_DOUBLE_EQ(asked(kSetAltitude).value, 119.5 + A320AircraftModel::GetHeightOnGear());
            EXPECT_DOUBLE_EQ(asked(kSetHeading).value, 89.6);
        }
        sim->Set(GroundReposition, uint8_t{0});
        m->DoSimManager();
        EXPECT_EQ(sim->Get(GroundReposition), 0) << "once";

        sim->Set(TerrainElevation, 25.0);
        m->StopOnTheGround();
        EXPECT_EQ(sim->Get(GroundReposition), knots > 0.0 ? 1 : 0);
        if (knots > 0.0) {
            EXPECT_DOUBLE_EQ(asked(kSetAltitude).value, 25.0 + A320AircraftModel::GetHeightOnGear());
        }
    }
}

// A lesson saved on the ground: its altitude is that of the aircraft at rest
// there, the gear compressed, and its height above the terrain gives the
// ground. The ground is under the aircraft from the first step (a lesson
// leaves its terrain to be found), the aircraft is asked at its height on
// the gear above it, as every ground placement puts it, and the height above
// the terrain is that of where it still is until the flight model places it:
// placed on the compressed gear, or over a ground met before it is placed,
// the aircraft was thrown up off its gear.
TEST_F(SimManagerFixture, ALessonSavedOnTheGroundStandsOnItsGroundFromTheFirstStep)
{
    const double onGear = A320AircraftModel::GetHeightOnGear();
    struct Case {
        const char* hat; // the lesson's HAT line, or none
        double ground;
    };
    for (const Case& c : {Case{"HAT = 5.54\n", 30.84 - 5.54}, Case{"", 30.84 - onGear}}) {
        SCOPED_TRACE(c.hat);
        auto m = ManagerIn(RS_FROZEN);
        sim->Set(Altitude, 4572.0); // still flying where it was
        sim->Set(TerrainElevation, 119.5);
        const std::string path = ::testing::TempDir() + "SimManagerLessonOnItsGear.txt";
        {
            std::FILE* f = std::fopen(path.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fprintf(f, "[AIRCAFT]\nALT = 30.84\nLAT = 51.4712\nLON = -0.4543\n%sGND = TRUE\n", c.hat);
            std::fclose(f);
        }
        SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
        ASSERT_TRUE(file.IsOpen());
        ASSERT_TRUE(m->ReadAircraftSection(&file));
        std::remove(path.c_str());
        EXPECT_NEAR(sim->Get(TerrainElevation), c.ground, 1e-9);
        EXPECT_NEAR(sim->Record(SetValueEntries[kSetAltitude]).value, c.ground + onGear, 1e-9);
        EXPECT_NEAR(sim->Record(SetValueEntries[13]).value, c.ground, 1e-9) << "the ground under the aircraft";
        EXPECT_NEAR(sim->Get(HeightAboveTerrain), 4572.0 - c.ground, 1e-9);
    }
}

} // namespace
