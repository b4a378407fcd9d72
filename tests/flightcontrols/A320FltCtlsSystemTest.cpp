// The flight-control system with its nine computers on a block fixture:
// start-up timing, which computer drives each surface after failures, the
// published page data and speeds, lights, the FAC's rudder rules and the
// failure entries.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "flightcontrols/A320FltCtls.h"
#include "flightcontrols/FlightControlSystemOut.h"
#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// An aircraft in level flight at 250 kt and 10 000 ft with every bus,
// hydraulic system, push-button and unit up.
struct FltCtlsFixture : ::testing::Test {
    // Members are destroyed in reverse order, so the block outlives the buses and the system,
    // which work on it through raw pointers.
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1, bus3;
    std::unique_ptr<CA320FltCtls> system;

    void SetUp() override
    {
        // Clearing has to come before the settings below, which it would otherwise wipe out.
        sim->Clear();
        SimBlock& s = *sim;
        for (uint32_t b = 0; b < 11; ++b)
            s.Record(ElectricalBuses12[b]).powered = 1;
        for (uint32_t h = 0; h < 3; ++h) {
            s[HydraulicPressures[h]] = 3000.0;
            s[HydraulicStatus[h]] = uint8_t{1};
            s[InertialUnitPowered[h]] = uint8_t{1};
        }
        for (uint32_t i = 0; i < 7; ++i)
            s[FltCtlPushButtons[i]] = uint8_t{1};
        s[RunningState] = RS_NORMAL;
        s[RadioAltitude] = 3000.0;
        // The FAC's rudder travel limit depends on this type: 13 at 250 kt gives the 5.0 checked
        // in FacBecomesActiveFourSecondsAfterPower.
        s[AircraftType] = 13;
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
        // Units 5 and 6 are the inertial units that a later test switches off. Unit 4 stays up and
        // is the source of the attitudes and rates below.
        for (int unit = 1; unit <= 6; ++unit)
            bus1->SetLriStatus(1, unit);
        bus3->SetLriStatus(1, 34);
        Put(*bus1, 4, 21, 2.0); // pitch attitude
        Put(*bus1, 4, 22, 0.0); // roll attitude
        Put(*bus1, 4, 24, 0.0); // pitch rate
        Put(*bus1, 4, 25, 0.0); // roll rate
        Put(*bus1, 4, 26, 0.0); // yaw rate
        Put(*bus1, 4, 13, 0.0); // sideslip
        Put(*bus1, 4, 15, 0.0); // flight-path angle
        // Speeds and heights go in as metres per second and metres: 250 kt is about 128.6 m/s, and
        // 10 000 ft is 3048 m.
        Put(*bus1, 1, 44, 250.0 * kMetresPerSecondPerKnot);
        Put(*bus1, 1, 41, 3048.0);
        Put(*bus1, 1, 43, 0.45);
        Put(*bus1, 58, 116, 3000.0);
        for (int signal = 51; signal <= 54; ++signal)
            Put(*bus3, 34, signal, 0.0);
        sim->Record(AirData).TrueAirspeed = 150.0;
        s[IndicatedAirspeed] = 250.0 * kMetresPerSecondPerKnot;
        s[DisplayCas1] = static_cast<float>(250.0 * kMetresPerSecondPerKnot);
        // The failure list keeps static state across tests in the same process, so it is reset
        // before a new system starts to add entries.
        InopSystem::ResetForTests();
        system = std::make_unique<CA320FltCtls>(sim.get());
    }
    // Makes the unit the signal's source and then writes the value under that same unit. A failed
    // ASSERT returns from Put alone: the test is marked as failed, but SetUp carries on.
    static void Put(ZelkP0001_02_ArincBus& bus, int lri, int signal, double v)
    {
        ASSERT_TRUE(bus.SetSource(signal, 0, lri)) << signal;
        ASSERT_TRUE(bus.SetSignal(signal, &v, ARINC_DOUBLE, lri, 0, 1)) << signal;
    }
    void Run(double seconds)
    {
        // Rounds to the nearest whole step, so a quotient that lands just under an integer does
        // not lose one: 0.45 s is 27 steps and kDt itself is one.
        const int steps = static_cast<int>(seconds / kDt + 0.5);
        for (int k = 0; k < steps; ++k)
            system->Step(kDt);
    }
    int32_t ElacStatus(uint32_t i) const { return (*sim)[ElacStatusCodes[i]]; }
    int32_t SecStatus(uint32_t i) const { return (*sim)[SecStatusCodes[i]]; }
    bool Listed(const std::string& text) const
    {
        // The text field has a fixed width and may fill it without a terminator, hence strnlen.
        // Entries whose key is not positive are skipped, and the whole text must match.
        for (const InopEntry& e : sim->Record(InopList).entries)
            if (e.key > 0 && text == std::string(e.text, strnlen(e.text, sizeof e.text)))
                return true;
        return false;
    }
};

TEST_F(FltCtlsFixture, AllComputersComeUpInNormalLawAndTakeTheirSurfaces)
{
    // Five seconds outlast the slowest start-up tested here, the FAC's four seconds.
    Run(5.0);
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_EQ(ElacStatus(i), kFccOperative) << i;
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(SecStatus(i), kFccOperative) << i;
    EXPECT_EQ(system->GetElac(0).GetPitchLaw(), kLawNormal);
    EXPECT_EQ(system->GetElac(0).GetRollLaw(), kLawNormal);
    const SurfaceControllers& c = system->GetControllers();
    // The same split as the all-healthy row of the assignment rules: ELAC 2 has the elevators and
    // ELAC 1 the ailerons, so either failure moves only part of the surfaces.
    EXPECT_EQ(c.leftElevator, 2);
    EXPECT_EQ(c.rightElevator, 2);
    EXPECT_EQ(c.leftAileron, 1);
    EXPECT_EQ(c.rightAileron, 1);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ((*sim)[SurfaceStatus[i]], 1) << i;
    EXPECT_EQ((*sim)[SurfaceStatus[6]], 0);
    EXPECT_EQ((*sim)[AlternateLawFlag], 0);
    EXPECT_EQ((*sim)[DirectLawFlag], 0);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ((*sim)[ComputerLights1[i]], 0) << i;
    const FctlPageRecord& page = sim->Record(FctlPage);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(page.computerOperative[i], 1) << i;
    EXPECT_EQ(page.elevators[0].letters[0], 'B');
    EXPECT_EQ(page.rudderValid, 1);
    EXPECT_EQ((*sim)[CharacteristicSpeedFlags[1]], 1);
    EXPECT_EQ((*sim)[CharacteristicSpeedFlags[0]], 1) << "the ELAC's law is normal";
    EXPECT_EQ((*sim)[FcdcOperative[0]], 1);
    EXPECT_FALSE(Listed("ELAC 1"));
}

// Which computer drives each elevator after failures: the first of the
// order that is operative and has the jack's hydraulics.
struct HandOverCase {
    const char* name;
    bool fault[5]; // ELAC 1, ELAC 2, SEC 1, SEC 2, SEC 3
    int lost;      // hydraulic system lost: 0 green, 1 blue, 2 yellow, -1 none
    int left, right;
    double upper, lower; // the elevator's limits
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test. TestWithParam
// would bring in a second Test base and make the class ambiguous.
class HandOver : public FltCtlsFixture, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, ToTheNextComputer)
{
    const HandOverCase& c = GetParam();
    // The order must match the fault array of HandOverCase, since both are read with the same
    // index.
    const SimField<uint8_t> faults[] = {Elac1Fault, Elac2Fault, Sec1Fault, Sec2Fault, Sec3Fault};
    for (int i = 0; i < 5; ++i)
        (*sim)[faults[i]] = uint8_t(c.fault[i]);
    // Pressure and status byte are separate fields that SetUp fills, so a lost system has to clear
    // both to be consistent.
    if (c.lost >= 0) {
        (*sim)[HydraulicPressures[uint32_t(c.lost)]] = 0.0;
        (*sim)[HydraulicStatus[uint32_t(c.lost)]] = uint8_t{0};
    }
    Run(5.0);
    EXPECT_EQ(system->GetControllers().leftElevator, c.left);
    EXPECT_EQ(system->GetControllers().rightElevator, c.right);
    // A full nose-down stick drives the elevators to their limit.
    (*sim)[PilotModelCommands[0]] = -200.0;
    // The stick value is far beyond what is needed and 20 s is ample time, so the elevator rests
    // on its limit when it is read.
    Run(20.0);
    // In the OneElevator row the right side has no controller, so the reduced limits 25.5 and
    // -16.15 apply. The other rows drive both sides and reach 30 and -17.
    EXPECT_NEAR(system->GetShared().elevator, c.upper, 1e-9);
    (*sim)[PilotModelCommands[0]] = 200.0;
    Run(20.0);
    EXPECT_NEAR(system->GetShared().elevator, c.lower, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    FltCtls, HandOver,
    ::testing::Values(HandOverCase{"Elac2FailedElac1WithBlue", {false, true, false, false, false}, -1, 1, 1, 30, -17},
                      HandOverCase{"Elac2FailedNoBlueSec2", {false, true, false, false, false}, 1, 4, 4, 30, -17},
                      HandOverCase{"OnlySec1", {true, true, false, true, false}, -1, 3, 3, 30, -17},
                      HandOverCase{"OneElevator", {true, true, true, false, false}, 2, 4, 0, 25.5, -16.15}),
    [](const ::testing::TestParamInfo<HandOverCase>& i) { return std::string(i.param.name); });

TEST_F(FltCtlsFixture, ElevatorJackLimitsReachTheFourElevatorJacksOnly)
{
    // Called without any step before it, so the limits found below come from this call alone.
    system->SetElevatorJackLimits(kDt);
    const FlightControlSystemOut& out = system->GetShared();
    for (int surface = 0; surface < 2; ++surface) {
        for (int jack = 0; jack < 2; ++jack) {
            const RateLimitRecord* limit = out.surfaces[surface].jacks[jack].GetRateLimit();
            ASSERT_NE(limit, nullptr) << surface << " " << jack;
            EXPECT_EQ(limit->riseRate, 10.0);
            EXPECT_EQ(limit->fallRate, -10.0);
            EXPECT_EQ(limit->timeStep, kDt);
        }
        // The jack array has a third slot that the elevators' limits must not touch. A null
        // pointer means that the jack has no rate limit.
        EXPECT_EQ(out.surfaces[surface].jacks[2].GetRateLimit(), nullptr);
    }
    EXPECT_EQ(out.surfaces[2].jacks[0].GetRateLimit(), nullptr) << "an aileron";
}

TEST_F(FltCtlsFixture, ManualGroundStateWithoutAutopilot)
{
    struct Case {
        const char* what;
        uint8_t autopilot, onGround;
        int32_t detentA, detentB;
        // The rows add up to this rule: no autopilot, and either on the ground or not both levers
        // in detent 4 or 5. Levers at 5 and 3 in flight are therefore still manual.
        bool manual;
    } cases[] = {
        {"in flight, levers in the climb range", 0, 0, 0, 0, true},
        {"in flight, both levers in FLX/MCT or TOGA", 0, 0, 4, 5, false},
        {"one lever out of the detents", 0, 0, 5, 3, true},
        {"on the ground at take-off thrust", 0, 1, 5, 5, true},
        {"autopilot engaged on the ground", 1, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        (*sim)[AutopilotEngaged2] = c.autopilot;
        (*sim)[OnGroundRight] = c.onGround;
        (*sim)[ThrustLeverDetent1] = c.detentA;
        (*sim)[ThrustLeverDetent2] = c.detentB;
        system->Step(kDt); // the gear byte is read by the step
        EXPECT_EQ(system->IsManualGroundState(), c.manual) << c.what;
    }
}

TEST_F(FltCtlsFixture, PushButtonStartUpTiming)
{
    // All computers must be operative first, so that the times below measure a restart and not the
    // initial start-up.
    Run(5.0);
    (*sim)[FltCtlPushButtons[0]] = uint8_t{0}; // ELAC 1
    (*sim)[FltCtlPushButtons[4]] = uint8_t{0}; // SEC 2
    Run(1.0);
    EXPECT_EQ(ElacStatus(0), kFccSwitchedOff);
    EXPECT_EQ(SecStatus(1), kFccSwitchedOff);
    EXPECT_EQ((*sim)[ComputerLights1[1]], 1) << "ELAC 1 OFF";
    // Switching ELAC 1 off hands the left aileron over from controller 1 to 2.
    EXPECT_EQ(system->GetControllers().leftAileron, 2);
    (*sim)[FltCtlPushButtons[0]] = uint8_t{1};
    (*sim)[FltCtlPushButtons[4]] = uint8_t{1};
    struct Expect {
        double at;
        int32_t elac, sec;
    };
    // Times count from pressing the buttons in again and sit on either side of a change. Both
    // computers leave status 1 between 0.4 and 0.6 s. The SEC is operative by 0.9 s, the ELAC only
    // between 2.9 and 3.1 s.
    const Expect sequence[] = {{0.4, 1, 1}, {0.6, 3, 3}, {0.9, 3, 4}, {2.9, 3, 4}, {3.1, 4, 4}};
    double t = 0.0;
    for (const Expect& e : sequence) {
        // The times are absolute, so only the difference is run: 24, 12, 18, 120 and 12 steps.
        Run(e.at - t);
        t = e.at;
        EXPECT_EQ(ElacStatus(0), e.elac) << e.at;
        EXPECT_EQ(SecStatus(1), e.sec) << e.at;
    }
}

TEST_F(FltCtlsFixture, SecondaryPowerHoldsTheComputerBriefly)
{
    Run(5.0);
    // ELAC 1 and SEC 1 lose bus 6 and keep bus 9.
    sim->Record(ElectricalBuses12[6]).powered = 0;
    // The checks bracket two holding times after the loss of bus 6: SEC 1 drops out between 0.45
    // and 0.55 s, ELAC 1 between 0.95 and 1.05 s.
    Run(0.45);
    EXPECT_EQ(SecStatus(0), kFccOperative);
    Run(0.1);
    EXPECT_NE(SecStatus(0), kFccOperative);
    Run(0.4);
    EXPECT_EQ(ElacStatus(0), kFccOperative);
    Run(0.1);
    EXPECT_NE(ElacStatus(0), kFccOperative);
}

TEST_F(FltCtlsFixture, LostComputersAndHydraulicsAreListedAndDegradeTheLaw)
{
    (*sim)[EcamFlightPhase] = 6;
    (*sim)[Sec1Fault] = uint8_t{1};
    (*sim)[Sec3Fault] = uint8_t{1};
    Run(5.0);
    // Two failed SECs share one combined entry. Listed compares whole texts, so searching for SEC
    // 1 alone would not find it.
    EXPECT_TRUE(Listed("SEC 1+3"));
    // Losing SEC 1 and SEC 3 is not enough for alternate law, so the flag checked after the
    // hydraulic loss below stems from green and blue.
    EXPECT_EQ((*sim)[AlternateLawFlag], 0);
    for (uint32_t h : {0u, 1u}) {
        (*sim)[HydraulicPressures[h]] = 0.0;
        (*sim)[HydraulicStatus[h]] = uint8_t{0};
    }
    Run(1.0);
    EXPECT_TRUE(Listed("L ELEV"));
    EXPECT_TRUE(Listed("L+R AIL"));
    EXPECT_EQ(system->GetShared().aileronsAvailable, 0);
    EXPECT_EQ((*sim)[AlternateLawFlag], 1) << "green and blue lost: dual failure";
    EXPECT_TRUE(system->GetElac(1).GetDualFailureReason());
    // With yellow alone left, ELAC 2 can still move the right elevator but not the left. The
    // OneElevator row shows the reverse: without yellow the left one remains.
    EXPECT_EQ(system->GetControllers().leftElevator, 0);
    EXPECT_EQ(system->GetControllers().rightElevator, 2);
}

TEST_F(FltCtlsFixture, TwoInertialUnitsLostGiveAlternatePitchAndDirectRoll)
{
    Run(5.0);
    // The first argument is the status and the second the unit. Unit 4 stays up, so a single
    // inertial unit remains.
    bus1->SetLriStatus(0, 5);
    bus1->SetLriStatus(0, 6);
    Run(0.5);
    EXPECT_EQ(system->GetElac(0).GetPitchLaw(), kLawAlternate);
    EXPECT_EQ(system->GetElac(0).GetRollLaw(), kLawDirect);
    EXPECT_EQ((*sim)[AlternateLawFlag], 1);
    (*sim)[LawOverrides[2]] = uint8_t{1}; // forced normal
    Run(0.5);
    // The two units are still off, so normal pitch law can come only from the override.
    EXPECT_EQ(system->GetElac(0).GetPitchLaw(), kLawNormal);
}

TEST_F(FltCtlsFixture, StandbyConcentratorPublishesTheSpeedsOfTheLastSec)
{
    sim->Record(ElectricalBuses12[7]).powered = 0; // FCDC 1
    for (SimField<uint8_t> f : {Elac1Fault, Elac2Fault, Sec1Fault, Sec2Fault})
        (*sim)[f] = uint8_t{1};
    // SEC 3 is the last computer without a fault, and FCDC 1 has no supply, so the speeds have to
    // travel from SEC 3 through FCDC 2.
    Run(5.0);
    EXPECT_EQ((*sim)[FcdcOperative[0]], 0);
    EXPECT_EQ((*sim)[FcdcOperative[1]], 1);
    EXPECT_EQ(SecStatus(2), kFccOperative);
    const AlphaSpeedRecord& a = system->GetSec(2).GetAlphaSpeedRecord();
    // Rules out that the comparison below passes merely because both values are zero.
    EXPECT_GT(a.alphaProtection, 0.0);
    EXPECT_DOUBLE_EQ((*sim)[CharacteristicSpeeds[2]], a.alphaProtection);
    EXPECT_EQ((*sim)[CharacteristicSpeedFlags[1]], 1);
    // The page lists the two ELACs first and then the SECs, so entry 4 is SEC 3 and entry 0 is
    // ELAC 1.
    EXPECT_EQ(sim->Record(FctlPage).computerOperative[4], 1);
    EXPECT_EQ(sim->Record(FctlPage).computerOperative[0], 0);
}

TEST_F(FltCtlsFixture, LightTestLightsEveryComputerLightFromBus2)
{
    for (uint32_t i = 0; i < 7; ++i)
        (*sim)[FltCtlPushButtons[i]] = uint8_t{0};
    (*sim)[LightsTest] = uint8_t{1};
    Run(0.1);
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ((*sim)[ComputerLights1[i]], 1) << i;
    for (uint32_t i = 0; i < 8; ++i)
        EXPECT_EQ((*sim)[ComputerLights2[i]], 1) << i;
    // The light test stays on, so a lamp that goes dark has lost its supply and not its signal.
    sim->Record(ElectricalBuses12[2]).powered = 0;
    Run(0.1);
    EXPECT_EQ((*sim)[ComputerLights2[0]], 0);
    EXPECT_EQ((*sim)[SideStickLights1[0]], 0);
    EXPECT_EQ((*sim)[SideStickLights2[0]], 1) << "group 2 follows bus 3";
}

// The side-stick-held byte, which the autopilot reports as a stick
// disconnection: only a stick beyond 3 or pedals beyond 22 held for more
// than 2 s set it, and it drops at once on release.
TEST_F(FltCtlsFixture, SideStickHeldOnlyForAnInputOutOfDetentForTwoSeconds)
{
    struct Case {
        const char* name;
        uint32_t axis; // pitch, roll, pedals
        double input;
        double seconds;
        uint8_t held;
    };
    const Case cases[] = {
        {"no input", 0, 0.0, 10.0, 0},
        {"pitch 2.9, for long", 0, 2.9, 10.0, 0},
        {"pitch 3.5 for 1.9 s", 0, 3.5, 1.9, 0},
        {"pitch 3.5 for 2.1 s", 0, 3.5, 2.1, 1},
        {"roll -3.5 for 2.1 s", 1, -3.5, 2.1, 1},
        {"pedals 21, for long", 2, 21.0, 10.0, 0},
        {"pedals 23 for 2.1 s", 2, 23.0, 2.1, 1},
    };
    Run(5.0);
    // All cases run on one system, so the release at the end of each must also restart the timer.
    // Otherwise the 1.9 s case would inherit time from the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (*sim)[PilotModelCommands[c.axis]] = c.input;
        // At 60 steps a second the limit of 2 s is 120 steps. 1.9 s stops at 114 and 2.1 s runs to
        // 126.
        Run(c.seconds);
        EXPECT_EQ((*sim)[SideStickHeld], c.held);
        (*sim)[PilotModelCommands[c.axis]] = 0.0;
        // A single step after the release must be enough, which shows that the byte has no delay
        // on the way down.
        Run(kDt);
        EXPECT_EQ((*sim)[SideStickHeld], 0) << "released";
    }
}

TEST_F(FltCtlsFixture, PedalBeyondItsDeadBandMovesTheRudder)
{
    (*sim)[StickDeadBands[2]] = 1.0;
    Run(5.0);
    (*sim)[PilotModelCommands[2]] = 0.5;
    Run(1.0);
    // 0.5 lies inside the dead band of 1.0. Below, -3.0 leaves -(3 - 1) = -2, the same rule that
    // PedalTerm is tested for on its own.
    EXPECT_EQ(system->GetPedalTerm(), 0.0);
    (*sim)[PilotModelCommands[2]] = -3.0;
    Run(3.0);
    EXPECT_EQ(system->GetPedalTerm(), -2.0);
    EXPECT_LT((*sim)[SurfaceDeflections[2]], -1.0);
    EXPECT_NEAR(system->GetYawGain(), 0.028, 1e-3) << "250 kt";
}

// The SECs drive their spoilers through the configured channels: the speed
// brakes take spoilers 2 to 4 on both wings, a roll input the spoilers of the
// down-going wing only.
TEST_F(FltCtlsFixture, SpeedBrakesAndRollSpoilersThroughTheSecs)
{
    Run(5.0);
    (*sim)[SpeedBrakeLever] = 5; // full
    Run(3.0);
    const FlightControlSystemOut& s = system->GetShared();
    // The first index counts from 0, so index n is spoiler n + 1. The three speed-brake spoilers
    // settle at 35 x 0.75 = 26.25.
    for (int side = 0; side < 2; ++side) {
        EXPECT_EQ(s.spoilerPositions[0][side], 0.0) << "spoiler 1 is a ground spoiler only";
        for (int n = 1; n < 4; ++n)
            EXPECT_NEAR(s.spoilerPositions[n][side], 35.0 * 0.75, 1e-9) << n << " " << side;
        EXPECT_EQ(s.spoilerPositions[4][side], 0.0) << "spoiler 5 is no speed brake";
    }
    // The wing's value is a weighted sum in which the three spoilers have shares of 0.6 in total:
    // 0.6 x 26.25 = 15.75.
    EXPECT_NEAR((*sim)[SurfaceDeflections[3]], (0.12 + 0.18 + 0.30) * 35.0 * 0.75, 1e-9);
    EXPECT_EQ((*sim)[SpeedBrakesExtended], 1);

    (*sim)[SpeedBrakeLever] = 1; // retracted
    (*sim)[PilotModelCommands[1]] = 16.0;
    // One second has to be enough for the left wing's spoilers to come down from 26.25 to exactly
    // 0 while the right wing's stay up for the roll.
    Run(1.0);
    const double left = (*sim)[SurfaceDeflections[3]];
    const double right = (*sim)[SurfaceDeflections[4]];
    EXPECT_EQ(left, 0.0);
    EXPECT_GT(right, 1.0) << "right stick: the right wing's spoilers rise with the ailerons";
    EXPECT_LT((*sim)[SurfaceDeflections[1]], -1.0);
    EXPECT_EQ((*sim)[SpeedBrakesExtended], 0);
}

// With an autopilot engaged the elevator computers fade over to its pitch
// order within a second and the ailerons follow its bank order.
TEST_F(FltCtlsFixture, AutopilotOrdersMoveTheSurfaces)
{
    Run(5.0);
    // The baseline is taken in steady manual flight, because the later checks compare changes and
    // not absolute angles.
    const double manual = (*sim)[SurfaceDeflections[0]];
    (*sim)[AutopilotEngaged1] = uint8_t{1};
    (*sim)[AutopilotOrders[0]] = 5.0;  // pitch order
    (*sim)[AutopilotOrders[1]] = 10.0; // bank order, deg right
    Run(2.0);
    // ELAC 2 is the one to watch, as it drives both elevators when all is healthy. The reference
    // follows the live object, so it is read again after the autopilot is off.
    const A320_Elac& elac = system->GetElac(1);
    EXPECT_EQ(elac.GetPitchMode(), 6);
    EXPECT_DOUBLE_EQ(elac.GetLawWeights().autopilot, 1.0);
    const double up = (*sim)[SurfaceDeflections[0]];
    // Negative elevator deflection raises the nose, which fits the full nose-down stick ending at
    // the positive limit in HandOver.
    EXPECT_LT(up, manual - 0.3) << "a positive pitch order raises the nose";
    EXPECT_LT((*sim)[SurfaceDeflections[1]], -1.0) << "the ailerons roll right, as a right stick does";
    (*sim)[AutopilotOrders[0]] = -5.0;
    Run(1.0);
    // The order swings from 5 to -5, twice the earlier change, so the required movement is twice
    // 0.3 as well.
    EXPECT_GT((*sim)[SurfaceDeflections[0]], up + 0.6);
    (*sim)[AutopilotEngaged1] = uint8_t{0};
    Run(2.0);
    // Flight mode and not take-off follows, because by now the aircraft has been airborne for more
    // than the 5 s that the normal law asks for.
    EXPECT_EQ(elac.GetPitchMode(), 2);
    EXPECT_DOUBLE_EQ(elac.GetLawWeights().autopilot, 0.0);
}

// The type selects the schedule: at 250 kt with the same range, 13 gives 5.0 and 14 only the
// minimum of 3.4. At 100 kt the result is the maximum, while type 12 at 400 kt still stays at 3.5,
// just above the minimum.
TEST(Fac, RudderTravelLimitByType)
{
    struct Case {
        int type;
        double knots, minimum, maximum, limit;
    } cases[] = {
        {13, 250, 3.4, 25, 5.0},  {11, 250, 2.9, 20, 7.0}, {14, 250, 3.4, 25, 3.4},
        {10, 100, 3.4, 25, 25.0}, {12, 400, 3.4, 25, 3.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(A320_Fac::TravelLimit(c.type, c.knots, c.minimum, c.maximum), c.limit) << c.type;
}

TEST(Fac, TrimText)
{
    struct Case {
        double position;
        const char* text;
    } cases[] = {{2.5, "L2.5"}, {-2.5, "R2.5"}, {-0.05, " 00.0"}, {0.1, "L0.1"}};
    for (const Case& c : cases) {
        // Room for five characters and the terminator, which " 00.0" fills completely. Positive
        // trim reads L and negative R. A trim of -0.05 is too small to show a side and gets a
        // blank.
        char text[6];
        A320_Fac::FormatTrimText(c.position, text);
        EXPECT_STREQ(text, c.text) << c.position;
    }
}

// The trim text in the block names the rudder trim the FACs saw at each step,
// while the trim moves and after it stops.
TEST_F(FltCtlsFixture, TrimTextFollowsTheRudderTrim)
{
    Run(5.0);
    // Reads up to the terminator but no further than six characters, so a field without a
    // terminator cannot run on into the next one.
    auto text = [&] {
        std::string t;
        for (uint32_t i = 0; i < 6 && (*sim)[RudderTrimText[i]] != '\0'; ++i)
            t += (*sim)[RudderTrimText[i]];
        return t;
    };
    EXPECT_EQ(text(), " 00.0");
    // Index 0 and 1 each close one switch, and 2 closes neither. The trim thus runs one way,
    // stops, runs back for longer and stops again.
    const struct {
        uint32_t switchIndex;
        double seconds;
    } phases[] = {{0, 3.0}, {2, 2.0}, {1, 5.0}, {2, 1.0}};
    std::set<std::string> seen;
    for (const auto& p : phases) {
        (*sim)[RudderTrimSwitches[0]] = uint8_t{p.switchIndex == 0};
        (*sim)[RudderTrimSwitches[1]] = uint8_t{p.switchIndex == 1};
        for (int k = 0; k < static_cast<int>(p.seconds / kDt); ++k) {
            // The trim must be read before the step: the FACs format the value they find, and the
            // rudder moves on within the same step. Read afterwards, it would be ahead of the
            // text.
            const double before = system->GetRudder().GetTrim();
            system->Step(kDt);
            char expected[6];
            A320_Fac::FormatTrimText(before, expected);
            ASSERT_EQ(text(), expected) << k;
            seen.insert(text());
        }
    }
    // Guards against a trim that never moves, for which every comparison above would pass with one
    // and the same text.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(FltCtlsFixture, FacBecomesActiveFourSecondsAfterPower)
{
    // 3.9 and 4.1 s bracket the four seconds. The published valid byte must change together with
    // the FAC's own state.
    Run(3.9);
    EXPECT_FALSE(system->GetFac(0).IsActive());
    EXPECT_EQ(system->GetShared().fac[0].valid, 0);
    Run(0.2);
    EXPECT_TRUE(system->GetFac(0).IsActive());
    EXPECT_EQ(system->GetShared().fac[0].valid, 1);
    EXPECT_NEAR(system->GetShared().fac[0].rudderTravelLimit, 5.0, 1e-3) << "250 kt, type 13";
}

} // namespace

namespace {

std::string ScreenLine(const SimBlock& sim, uint32_t line)
{
    // One byte more than is copied, all zero, so the string stays terminated even when the screen
    // line uses its full 24 characters.
    char text[25] = {};
    std::memcpy(text, sim.TextBuffer(DebugScreenLines[line]), 24);
    return text;
}

TEST_F(FltCtlsFixture, DebugPagesOnlyWhileTheirGroupIsSelected)
{
    (*sim)[DataScreenPage] = uint16_t{3};
    Run(0.1);
    EXPECT_EQ(ScreenLine(*sim, 0), "") << "another model's group";
    (*sim)[DataScreenPage] = uint16_t{2};
    (*sim)[DataScreenSubPage] = uint16_t(0xFFFF); // -1
    Run(0.1);
    EXPECT_EQ(ScreenLine(*sim, 0), "A320 FLTCTL SYSTEM...28");
    EXPECT_EQ(ScreenLine(*sim, 2), "") << "the title alone";
    (*sim)[DataScreenSubPage] = uint16_t{29};
    Run(0.1);
    // Sub-page 29 lies past the 28 shown in the title above. It wraps to 0, and the new number is
    // written back to the block so that the selector agrees with the page drawn.
    EXPECT_EQ((*sim)[DataScreenSubPage], 0);
    EXPECT_EQ(ScreenLine(*sim, 0), "A320 FLTCTL SYSTEM...0");
    EXPECT_EQ(ScreenLine(*sim, 2), "EQP STATE");
}

TEST_F(FltCtlsFixture, DebugPagesShowLawsStatesAndControllers)
{
    (*sim)[Sec3Fault] = uint8_t{1};
    // SEC 3 is failed from the start, so the status page has to show a failed computer next to
    // operative ones.
    Run(5.0);
    (*sim)[DataScreenPage] = uint16_t{2};
    struct Case {
        uint16_t page;
        uint32_t line;
        const char* text;
    } cases[] = {
        {0, 4, "ELAC 1 ... NORMAL"},  {0, 14, "FLT CTL ... NORMAL"},   {25, 4, "ELAC 1 ... OPERATIVE"},
        {25, 8, "SEC 3 ... FAILED"},  {25, 11, "FCDC 1... OPERATIVE"}, {11, 6, "L CNTL... ELAC 2"},
        {12, 6, "L CNTL... ELAC 1"},  {7, 5, "JACK 1... B"},           {7, 7, "JACK 1 A... ELAC 1"},
        {7, 8, "JACK 1 A... CENTER"}, {7, 14, "JACK 2 A... ELAC 2"},   {7, 15, "JACK 2 A... ACTIVE"},
        {21, 10, "FAIL 1...F"},       {4, 5, "ELAC 2 VALID ... T"},    {14, 4, "PHASE :... FLIGHT"},
    };
    for (const Case& c : cases) {
        (*sim)[DataScreenSubPage] = c.page;
        // One step is enough to redraw the newly selected page. The flight state barely moves
        // between cases, so their order does not matter.
        system->Step(kDt);
        EXPECT_EQ(ScreenLine(*sim, c.line), c.text) << "page " << c.page << " line " << c.line;
    }
}

// Codes without a text of their own still return a printable string, so a page never has to check
// them first. The placeholder differs by function: INVALID for laws, servo modes, controllers and
// pitch modes, UNKNOWN for status 0 and dashes for flap 0.
TEST(FltCtlsDebugTexts, CodesToTexts)
{
    EXPECT_STREQ(LawText(3), "UNPWRD");
    EXPECT_STREQ(LawText(4), "INVALID");
    EXPECT_STREQ(FlapText(5), "FULL");
    EXPECT_STREQ(FlapText(0), "----");
    EXPECT_STREQ(ServoModeText(10), "N/C");
    EXPECT_STREQ(ServoModeText(4), "INVALID");
    EXPECT_STREQ(ControllerText(5), "SEC 3");
    EXPECT_STREQ(ControllerText(6), "INVALID");
    EXPECT_STREQ(PitchModeText(6), "A/P");
    EXPECT_STREQ(PitchModeText(-1), "INVALID");
    EXPECT_STREQ(StatusText(3), "RESETING");
    EXPECT_STREQ(StatusText(0), "UNKNOWN");
}

} // namespace
