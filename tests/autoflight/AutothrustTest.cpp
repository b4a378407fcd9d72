// The autothrust on a block: detents, engagement and its messages, mode selection, the lever-rate commands and
// the annunciator outputs, the engine-type gains and the version idents.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "AutoflightFixture.h"
#include "autoflight/Ats.h"
#include "foundation/Units.h"
#include "foundation/VersionIdent.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

namespace {

constexpr double kAtDt = 2.0 / 60.0;

struct AtsRig : AutoflightRig {
    AtsRig()
    {
        ats.SetAircraftType(kA320);
        ats.SetMessageText(message, &newMessage);
    }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            ats.Step(kAtDt);
    }
    // Power-up over: NOT ON.
    void PowerUp() { Step(70); }
    void SetEngines(bool e1, bool e2)
    {
        SetEngineN1(e1 ? 60.0 : 0.0, e2 ? 60.0 : 0.0);
        sim->Set(Engine1Running, uint8_t{e1});
        sim->Set(Engine2Running, uint8_t{e2});
    }
    void SetLevers(double l1, double l2)
    {
        sim->Set(ThrustLeverAngles[0], l1);
        sim->Set(ThrustLeverAngles[1], l2);
    }
    void Fly()
    {
        SetOnGround(false);
        SetRadioAltitude(1000.0);
        SetEngines(true, true);
        sim->Set(FcuSpeedTargetKnots, 136.0); // the air data's 70 m/s
        sim->Set(FcuSpeedTargetValid, uint8_t{1});
    }
    // One debounced press of the FCU A/THR push-button, then four released samples.
    void PressFcu()
    {
        Selection().athrPressed = 1;
        Step();
        Selection().athrPressed = 0;
        Step(4);
    }
    // In flight, both levers at CL, engaged.
    void EngageInFlight()
    {
        Fly();
        PowerUp();
        SetLevers(0.0, 0.0);
        Step();
        PressFcu();
        SetLevers(50.0, 50.0);
        Step();
        ASSERT_EQ(ats.Data().state, AT_ENGAGED);
    }
    std::string Row(uint32_t row) { return sim->Record(FmaColumn1Captain[row]).text; }

    CAts ats{sim.get()};
    char message[500] = {};
    bool newMessage = false;
};

class Autothrust : public ::testing::Test, public AtsRig {};

TEST(AutothrustDetents, LeverPositionsGiveTheirDetents)
{
    struct Case {
        double lever;
        int detent;
    };
    const Case cases[] = {{-10.1, DET_MAX_REV}, {-10.0, DET_IDLE}, {1.99, DET_IDLE}, {2.0, DET_ACTIVE},
                          {80.0, DET_ACTIVE},   {80.1, DET_MCT},   {96.9, DET_MCT},  {97.0, DET_TOGA}};
    for (const Case& c : cases)
        EXPECT_EQ(AtInterface::ComputeDetent(c.lever), c.detent) << c.lever;
}

TEST(AutothrustModes, OneEngineRunningMovesTheThrustThreshold)
{
    struct Case {
        bool oneRunning;
        double lever;
        bool thrust;
    };
    const Case cases[] = {{false, 80.0, false}, {false, 80.2, true}, {true, 92.0, false}, {true, 92.2, true}};
    for (const Case& c : cases) {
        AtData d;
        AtMode mode;
        mode.Bind(&d);
        d.oneRunning = c.oneRunning;
        d.lever[0] = c.lever;
        EXPECT_EQ(mode.ThrustCondition(), c.thrust) << c.oneRunning << " " << c.lever;
    }
}

TEST(AutothrustSpeedLaw, TargetIsHeldBetweenVlsAndVmaxAndMachErrorByTheMargin)
{
    SimBlock sim;
    AtData d;
    AtSpd spd;
    spd.Bind(&d, &sim);
    d.vls = 60.0;
    d.vmax = 150.0;
    d.cas = 100.0;
    d.mmo = 0.82;
    struct Case {
        double speed;
        double error;
    };
    for (const Case& c : {Case{200.0, 50.0}, Case{40.0, -40.0}, Case{120.0, 20.0}}) {
        d.fcuSpeedMetresPerSecond = c.speed;
        EXPECT_DOUBLE_EQ(spd.SpeedError(), c.error) << c.speed;
    }
    d.fcuMach = 0.78;
    d.mach = 0.70;
    d.vmax = 102.0;
    EXPECT_DOUBLE_EQ(spd.MachError(), 2.0); // limited by VMAX - CAS
}

TEST_F(Autothrust, PowerUpLeavesStateOneAfterTwoSeconds)
{
    Step(55);
    EXPECT_EQ(ats.Data().state, AT_POWER_UP);
    Step(10);
    EXPECT_EQ(ats.Data().state, AT_NOT_ON);
    EXPECT_STREQ(message, "A/THR state changed to NOT ON");
    EXPECT_TRUE(newMessage);
}

TEST_F(Autothrust, GroundPressWithEnginesRunningIsRefusedAndALeverAboveClimbArms)
{
    SetEngines(true, true);
    PowerUp();
    PressFcu();
    EXPECT_EQ(ats.Data().state, AT_NOT_ON);
    EXPECT_STREQ(message, "Can not arm A/THR via FCU button when engines running");
    for (double lever : {85.0, 100.0}) {
        SetLevers(0.0, 0.0);
        Step();
        SetLevers(lever, 0.0);
        Step();
        EXPECT_EQ(ats.Data().state, AT_ARMED) << lever;
        EXPECT_EQ(sim->Get(AthrArmed), 1);
        SetLevers(0.0, 0.0);
        PressFcu(); // disarm
    }
}

TEST_F(Autothrust, InFlightPressWithLeversAtIdleEngagesDirectly)
{
    Fly();
    PowerUp();
    SetLevers(0.0, 0.0);
    Step();
    PressFcu();
    EXPECT_EQ(ats.Data().state, AT_ENGAGED);
    EXPECT_STREQ(message, "A/THR state changed to ENGAGED");
    EXPECT_EQ(sim->Get(AthrActive), 1);
}

TEST_F(Autothrust, EngagedTransitions)
{
    struct Case {
        const char* name;
        void (*act)(AtsRig&);
        int state;
        int reason;
        const char* message;
    };
    const Case cases[] = {
        {"lever at MCT with both engines", [](AtsRig& t) { t.SetLevers(85.0, 50.0); }, AT_ARMED, 6,
         "A/THR state changed to ARM  :  Thrust Lever above CL detent"},
        {"FCU press", [](AtsRig& t) { t.Selection().athrPressed = 1; }, AT_NOT_ON, 0,
         "A/THR state changed to NOT ON : FCU button press"},
        {"levers to idle", [](AtsRig& t) { t.SetLevers(0.0, 0.0); }, AT_NOT_ON, 4,
         "A/THR state changed to  NOT ON :  Thrust Lever set to idle"},
        {"reverse", [](AtsRig& t) { t.SetLevers(-20.0, 50.0); }, AT_NOT_ON, 3,
         "A/THR state changed to  NOT ON : reverse thrust selected"},
        {"air data lost",
         [](AtsRig& t) {
             for (int unit = 1; unit <= 3; ++unit)
                 t.SetAirData(unit, 44, 70.0, 0);
         },
         AT_NOT_ON, 5, "A/THR state changed to  NOT ON :  external equipment failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtsRig t;
        t.EngageInFlight();
        c.act(t);
        t.Step();
        EXPECT_EQ(t.ats.Data().state, c.state);
        EXPECT_EQ(t.ats.Data().reason, c.reason);
        EXPECT_STREQ(t.message, c.message);
    }
}

TEST_F(Autothrust, OneEngineOutLeverAtMctStaysEngaged)
{
    EngageInFlight();
    SetEngines(true, false);
    SetLevers(85.0, 0.0);
    Step(2);
    EXPECT_EQ(ats.Data().state, AT_ENGAGED);
}

TEST_F(Autothrust, DisconnectSwitchHeldFifteenSecondsDisablesUntilPowerCycle)
{
    Fly();
    PowerUp();
    sim->Set(ThrustLeverDisconnect, uint8_t{1});
    Step(460); // 15.3 s
    sim->Set(ThrustLeverDisconnect, uint8_t{0});
    Step();
    EXPECT_TRUE(ats.Data().manualDisable);
    SetLevers(0.0, 0.0);
    PressFcu();
    EXPECT_EQ(ats.Data().state, AT_NOT_ON);
    EXPECT_STREQ(message, "A/THR buttons pressed > 15 sec");
    for (uint32_t i = 0; i < ElectricalBuses12.count; ++i)
        sim->Record(ElectricalBuses12[i]).powered = 0;
    Step();
    EXPECT_FALSE(ats.Data().manualDisable);
}

TEST_F(Autothrust, ResetRequestForcesEngaged)
{
    Fly();
    PowerUp();
    SetLevers(50.0, 50.0);
    sim->Set(RepositionFlag, uint8_t{1});
    Step();
    EXPECT_EQ(ats.Data().state, AT_ENGAGED);
}

TEST_F(Autothrust, AlphaFloorGivesStateSixThenTogaLockAndModeThirteenHeldFourSeconds)
{
    EngageInFlight();
    sim->Set(AlphaFloor, uint8_t{1});
    Step();
    EXPECT_EQ(ats.Data().state, AT_ALPHA_FLOOR);
    EXPECT_EQ(ats.Data().mode, ATM_A_FLOOR);
    EXPECT_EQ(sim->Get(AthrModeAlphaFloor), 1);
    EXPECT_DOUBLE_EQ(sim->Get(AutothrustLeverRates[0]), 5.0);
    sim->Set(AlphaFloor, uint8_t{0});
    Step();
    EXPECT_EQ(ats.Data().state, AT_TOGA_LOCK);
    Step(110); // 3.7 s
    EXPECT_EQ(ats.Data().mode, ATM_A_FLOOR);
    Step(10);
    EXPECT_EQ(ats.Data().mode, ATM_TOGA_LK);
    EXPECT_EQ(Row(0), "TOGA LK");
    PressFcu();
    EXPECT_EQ(ats.Data().state, AT_NOT_ON);
}

TEST_F(Autothrust, DisengagementByFcuLocksThrustButNotByDisconnectSwitch)
{
    EngageInFlight();
    PressFcu();
    EXPECT_EQ(ats.Data().mode, ATM_THRUST_LOCK);
    EXPECT_EQ(sim->Get(LeverFromAutothrust), 1);
    EXPECT_DOUBLE_EQ(sim->Get(AutothrustLeverRates[0]), 0.0);
    SetLevers(60.0, 60.0);
    Step();
    EXPECT_EQ(ats.Data().mode, ATM_ARMED);

    AtsRig t;
    t.EngageInFlight();
    t.sim->Set(ThrustLeverDisconnect, uint8_t{1});
    t.Step();
    EXPECT_EQ(t.ats.Data().reason, 1);
    EXPECT_NE(t.ats.Data().mode, ATM_THRUST_LOCK);
}

TEST_F(Autothrust, FlexBelowSeventyGivesFlexOtherwiseMct)
{
    for (int flex : {50, 69, 70, 100, 2}) {
        AtsRig t;
        t.sim->Set(FmsFlexTemperature, static_cast<uint16_t>(flex));
        t.EngageInFlight();
        t.SetEngines(true, false); // one engine: MCT keeps it engaged, thrust modes above 92.1
        t.SetLevers(93.0, 0.0);
        t.Step();
        EXPECT_EQ(t.ats.Data().mode, flex < 70 && flex > 2 ? ATM_FLEX : ATM_MCT) << flex;
        EXPECT_EQ(t.Row(0), "THR MCT");
    }
}

TEST_F(Autothrust, OnGroundNeitherSpeedNorMach)
{
    SetEngines(true, true);
    PowerUp();
    sim->Set(RepositionFlag, uint8_t{1}); // forced engaged on the ground
    SetLevers(50.0, 50.0);
    SetRadioAltitude(100.0);
    Step();
    sim->Set(RepositionFlag, uint8_t{0});
    EXPECT_NE(ats.Data().mode, ATM_SPEED);
    EXPECT_NE(ats.Data().mode, ATM_MACH);
}

TEST_F(Autothrust, SpeedModeCommandIsLimitedToEighteen)
{
    EngageInFlight();
    EXPECT_EQ(ats.Data().mode, ATM_SPEED);
    EXPECT_EQ(Row(0), "SPEED");
    struct Case {
        double fcuKt;
        double command;
    };
    for (const Case& c : {Case{300.0, 18.0}, Case{30.0, -18.0}}) {
        sim->Set(FcuSpeedTargetKnots, c.fcuKt);
        sim->Set(PfdVmax1, 250.0f);
        sim->Set(PfdVls1, 1.0f);
        SetEngineN1(60.0, 60.0);
        Step();
        EXPECT_DOUBLE_EQ(sim->Get(AutothrustLeverRates[0]), c.command) << c.fcuKt;
        EXPECT_DOUBLE_EQ(sim->Get(AutothrustLeverRates[1]), c.command);
    }
}

// From idle, the speed law drives the levers forward at its full rate to
// spool the engines up (N1 below 38 % and the speed falling to the target).
// Idle wanted a few seconds later (a descent taken up again after a short
// level-off), the levers are brought back at that rate over the part of
// them the engines never followed, then retarded slowly: the thrust does not
// go on rising in THR IDLE towards levers left far ahead. Without a boost
// before it, or long after one, idle comes at the slow rate alone.
TEST_F(Autothrust, IdleAfterTheLowN1BoostTakesTheBoostBackAtOnce)
{
    struct Case {
        const char* what;
        bool boosted;
        int stepsAfter; // in SPEED after the boost, before idle is wanted
        double first;   // the lever rate idle begins with
    };
    const Case kCases[] = {{"idle just after a boost", true, 30, -18.0},
                           {"idle with no boost before", false, 30, -1.5},
                           {"idle long after a boost", true, 30 * 12, -1.5}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EngageInFlight();
        sim->Set(IdleThrustWanted, uint8_t{0});
        sim->Set(PfdVmax1, 250.0f);
        sim->Set(PfdVls1, 60.0f);
        sim->Set(PfdCas1, 75.0f); // m/s, the speed shown: above VLS, idle may be had
        sim->Set(TrimPageLeverAngle, 5.0);
        sim->Set(ThrottleBoxLever2, 5.0);
        // Slow against the target with the engines at idle: the boost; or
        // with them spooled up, the speed law alone.
        sim->Set(FcuSpeedTargetKnots, 150.0);
        SetEngineN1(c.boosted ? 25.0 : 60.0, c.boosted ? 25.0 : 60.0);
        Step();
        ASSERT_EQ(ats.Data().mode, ATM_SPEED);
        EXPECT_EQ(sim->Get(AutothrustLeverRates[0]) == 18.0, c.boosted) << sim->Get(AutothrustLeverRates[0]);
        // The levers driven to 40 and the engines spooling up to 45 % N1.
        sim->Set(TrimPageLeverAngle, 40.0);
        sim->Set(ThrottleBoxLever2, 40.0);
        SetEngineN1(45.0, 45.0);
        Step(c.stepsAfter);
        sim->Set(IdleThrustWanted, uint8_t{1});
        Step();
        ASSERT_EQ(ats.Data().mode, ATM_IDLE);
        EXPECT_DOUBLE_EQ(sim->Get(AutothrustLeverRates[0]), c.first);
        // Back over the boost, the slow retard.
        sim->Set(TrimPageLeverAngle, 4.0);
        sim->Set(ThrottleBoxLever2, 4.0);
        Step();
        EXPECT_DOUBLE_EQ(sim->Get(AutothrustLeverRates[0]), -1.5);
        sim->Set(IdleThrustWanted, uint8_t{0});
    }
}

TEST_F(Autothrust, PreselectionLine)
{
    sim->Set(FmgsPhase, int32_t{1});
    sim->Set(FmsClimbPreselectState, int32_t{1});
    struct Case {
        uint16_t value;
        const char* text;
    };
    for (const Case& c : {Case{401, "   MACH SEL : 0.40"}, Case{400, "   SPD SEL : 400"}}) {
        sim->Set(FmsClimbPreselectValue, c.value);
        Step(70);
        EXPECT_EQ(sim->GetText(PreselectionTextCaptain), c.text);
        EXPECT_EQ(sim->GetText(PreselectionTextFirstOfficer), c.text);
        EXPECT_EQ(sim->Get(PreselectionShownCaptain), 1);
    }
}

TEST_F(Autothrust, LeverAsymmetry)
{
    SetEngines(true, true);
    SetLevers(85.0, 50.0);
    Step(70);
    EXPECT_EQ(Row(2), "LVR ASYM");
    SetLevers(50.0, 50.0);
    Step();
    EXPECT_EQ(Row(2), "  ");
}

TEST_F(Autothrust, TakeOffHoldAboveEightyKnotsUntilFourHundredFeet)
{
    EngageInFlight();
    SetEngines(true, false);
    SetLevers(93.0, 0.0); // MCT with one engine: thrust mode, still engaged
    SetRadioAltitude(10.0);
    struct Case {
        double casKt;
        double radioAltitude;
        uint8_t hold;
    };
    const Case cases[] = {{70.0, 10.0, 0}, {90.0, 10.0, 1}, {70.0, 100.0, 1}, {70.0, 125.0, 0}};
    for (const Case& c : cases) {
        for (int unit = 1; unit <= 3; ++unit)
            SetAirData(unit, 44, c.casKt * kMetresPerSecondPerKnot);
        SetRadioAltitude(c.radioAltitude);
        Step();
        EXPECT_EQ(sim->Get(TakeOffHold), c.hold) << c.casKt << " " << c.radioAltitude;
    }
}

TEST_F(Autothrust, AthrOffClearsItselfOnGroundAfterTenSeconds)
{
    EngageInFlight();
    PressFcu();
    EXPECT_EQ(sim->Get(AthrOff), 1);
    SetOnGround(true);
    Step(290);
    EXPECT_EQ(sim->Get(AthrOff), 1);
    Step(20);
    EXPECT_EQ(sim->Get(AthrOff), 0);
}

TEST_F(Autothrust, EngineTypesGiveGainsAndThrustLockRate)
{
    struct Case {
        int type;
        double damping, k1, k2, k3, lock;
    };
    const Case cases[] = {{0, 0.11, 0.75, 7.0, 2.5, 5.0}, {1, 0.35, 0.75, 7.0, 2.5, 5.0},
                          {2, 0.11, 0.75, 7.0, 2.5, 5.0}, {3, 0.35, 0.75, 7.0, 2.5, 5.0},
                          {4, 1.0, 0.7, 8.5, 2.5, 10.0},  {5, 1.0, 0.75, 5.0, 2.5, 5.0},
                          {6, 1.0, 0.75, 5.0, 2.5, 5.0},  {5, 1.0, 0.75, 5.0, 2.5, 5.0}};
    for (const Case& c : cases) {
        AtsRig t;
        t.sim->Set(EngineType, int32_t{c.type});
        t.Step();
        EXPECT_DOUBLE_EQ(t.ats.Data().n1DampingGain, c.damping) << c.type;
        EXPECT_DOUBLE_EQ(t.sim->Get(AutothrustGains[0]), c.k1) << c.type;
        EXPECT_DOUBLE_EQ(t.sim->Get(AutothrustGains[1]), c.k2) << c.type;
        EXPECT_DOUBLE_EQ(t.sim->Get(AutothrustGains[2]), c.k3) << c.type;
        EXPECT_DOUBLE_EQ(t.ats.Data().lockRate, c.lock) << c.type; // type 5 first seen included
    }
}

// A class reports its idents once per run, so the check builds the first
// CAts of a fresh process: run on its own, the test binary gives one anyway,
// but a whole-binary run has built many before this test.
TEST(AutothrustVersions, IdentsReachTheConfigurationReport)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process runs this test again from the start, so the report's
    // path must not depend on anything made per process.
    const std::string path = ::testing::TempDir() + "kestro_ats_idents_report.txt";
    std::remove(path.c_str());
    EXPECT_EXIT(
        {
            if (!ConfigControl(path.c_str()))
                std::_Exit(2);
            SimBlock sim;
            CAts ats(&sim);
            CloseConfigReport();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* name : {"CAts", "AtEngagement", "AtInterface", "AtMode", "AtN1", "AtBase", "AtSpd"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    std::remove(path.c_str());
}

} // namespace

namespace {

// A closed speed loop on a point mass: the commanded rate moves a lever (as the throttle box does), the lever
// above its balance point accelerates the aircraft. The speed settles on the FCU speed.
TEST_F(Autothrust, SpeedModeHoldsTheFcuSpeedInAClosedLoop)
{
    EngageInFlight();
    sim->Set(PfdVmax1, 180.0f);
    sim->Set(PfdVls1, 60.0f);
    const double target = 150.0 * kMetresPerSecondPerKnot;
    sim->Set(FcuSpeedTargetKnots, 150.0);
    double cas = 70.0;
    double lever = 40.0;
    for (int i = 0; i < 30 * 180; ++i) {
        for (int unit = 1; unit <= 3; ++unit)
            SetAirData(unit, 44, cas);
        Step();
        lever = std::clamp(lever + sim->Get(AutothrustLeverRates[0]) * kAtDt, 0.0, 80.0);
        cas += 0.05 * (lever - 40.0) * kAtDt;
    }
    EXPECT_EQ(ats.Data().mode, ATM_SPEED);
    EXPECT_NEAR(cas, target, 0.5);
    EXPECT_NEAR(lever, 40.0, 2.0);
}

// The speed loop on final in FULL, on an aircraft of 58 t whose two V2500s
// give 7 kN more thrust for each % N1 (their slope at 130 kt low down, the
// steepest the autothrust meets): the lever sets the N1 the engine spools
// towards as its own model does, 0.7 per second of the gap to the N1 it shows
// within 8 %, 10 % per second beyond (down 1.4 times faster), and the N1 it
// shows (the bus's) is (s+1)/(3s+1) of the one that makes the thrust.
struct FinalApproachRig : AtsRig {
    static constexpr double kMass = 58000.0;               // kg
    static constexpr double kThrustPerN1 = 7000.0;         // N per % N1
    static constexpr double kVls = 124.0, kTarget = 128.0; // kt
    double cas = kTarget * kMetresPerSecondPerKnot;
    double lever = 47.0, spooled = 0.0, shown = 0.0, filterState = 0.0;
    double balance = 0.0;       // % N1 that holds the speed level
    double path = 0.0;          // degrees, the flight-path angle
    double pitch = 4.0;         // degrees
    double lowest = 1e9;        // kt
    double highest = -1e9;      // kt
    std::vector<double> n1s;    // % N1 shown, over the last 30 s of a run
    std::vector<double> speeds; // kt, likewise

    FinalApproachRig()
    {
        sim->Set(EngineType, int32_t{4});
        spooled = shown = filterState = balance = N1For(lever);
    }
    static double N1For(double leverPosition) { return 14.0 + 0.87 * leverPosition; }
    void Engage()
    {
        EngageInFlight();
        sim->Set(PfdVmax1, 180.0f);
        sim->Set(PfdVls1, static_cast<float>(kVls * kMetresPerSecondPerKnot));
        sim->Set(FcuSpeedTargetKnots, kTarget);
        lever = 47.0;
    }
    // One autothrust step: the throttle box moves the lever at the commanded
    // rate, the engine spools, the aircraft accelerates.
    void Fly(double seconds, const std::function<void(double)>& now = {})
    {
        const int steps = static_cast<int>(seconds / kAtDt + 0.5);
        n1s.clear();
        speeds.clear();
        for (int i = 0; i < steps; ++i) {
            if (now)
                now(i * kAtDt);
            for (int unit = 1; unit <= 3; ++unit)
                SetAirData(unit, 44, cas);
            SetInertial(21, pitch);
            SetEngineN1(shown, shown);
            Step();
            lever = std::clamp(lever + sim->Get(AutothrustLeverRates[0]) * kAtDt, 0.0, 80.0);
            const double demanded = N1For(lever);
            if (std::fabs(demanded - shown) < 8.0)
                spooled += (demanded - shown) * 0.7 * kAtDt;
            else
                spooled += (demanded > shown ? 10.0 : -14.0) * kAtDt;
            filterState += (spooled - filterState) * kAtDt / 3.0;
            shown = filterState + (spooled - filterState) / 3.0;
            const double thrust = kThrustPerN1 * (spooled - balance);
            cas += (thrust / kMass - kGravity * std::sin(TimesPiOver180(path))) * kAtDt;
            const double knots = cas / kMetresPerSecondPerKnot;
            lowest = std::min(lowest, knots);
            highest = std::max(highest, knots);
            if (i * kAtDt >= seconds - 30.0) {
                n1s.push_back(shown);
                speeds.push_back(knots);
            }
        }
    }
    static double Swing(const std::vector<double>& v)
    {
        const auto [low, high] = std::minmax_element(v.begin(), v.end());
        return *high - *low;
    }
};

class AutothrustOnFinal : public ::testing::Test, public FinalApproachRig {};

// A new target (6 kt faster, then back): the speed goes there without
// overshooting by more than 2 kt and settles, the N1 steady.
TEST_F(AutothrustOnFinal, ATargetStepSettlesWithoutHunting)
{
    Engage();
    Fly(60.0);
    ASSERT_EQ(ats.Data().mode, ATM_SPEED);
    for (const double target : {kTarget + 6.0, kTarget}) {
        const bool faster = target > sim->Get(FcuSpeedTargetKnots);
        sim->Set(FcuSpeedTargetKnots, target);
        lowest = 1e9;
        highest = -1e9;
        Fly(90.0);
        EXPECT_LE(faster ? highest - target : target - lowest, 2.0) << target;
        EXPECT_LE(Swing(speeds), 0.5) << target;
        EXPECT_NEAR(speeds.back(), target, 0.5) << target;
        EXPECT_LE(Swing(n1s), 1.0) << target;
    }
}

// The glide-slope capture from level flight: the path bends down to 3 degrees
// and the nose 3 degrees down in 4 s. The speed never falls below VLS, never
// runs 5 kt over its target, and settles with the N1 steady.
TEST_F(AutothrustOnFinal, TheGlideSlopeCaptureKeepsTheSpeedAboveVls)
{
    Engage();
    Fly(60.0);
    ASSERT_EQ(ats.Data().mode, ATM_SPEED);
    lowest = 1e9;
    highest = -1e9;
    Fly(90.0, [&](double t) {
        const double share = std::clamp(t / 4.0, 0.0, 1.0);
        path = -3.0 * share;
        pitch = 4.0 - 3.0 * share;
    });
    EXPECT_GE(lowest, kVls);
    EXPECT_LE(highest, kTarget + 5.0);
    EXPECT_LE(Swing(speeds), 0.5);
    EXPECT_NEAR(speeds.back(), kTarget, 0.5);
    EXPECT_LE(Swing(n1s), 1.0);
}

} // namespace

namespace {

TEST_F(Autothrust, DebugPageShowsModeDetentAndReasonAndResetsItsSubPage)
{
    EngageInFlight();
    sim->Set(ThrustLeverDisconnect, uint8_t{1});
    Step();
    sim->Set(DataScreenPage, uint16_t{28});
    sim->Set(DataScreenSubPage, uint16_t{12});
    Step();
    EXPECT_EQ(sim->Get(DataScreenSubPage), 0);
    EXPECT_EQ(sim->GetText(DebugScreenLines[0]), "      AUTO THROTTLE  ");
    EXPECT_EQ(sim->GetText(DebugScreenLines[1]), "Speed Mode Debug"); // the speed page replaces the mode line
    sim->Set(DataScreenSubPage, uint16_t{4});
    Step();
    EXPECT_EQ(sim->GetText(DebugScreenLines[2]), "DETENT ACTIVE RANGE");
    EXPECT_EQ(sim->GetText(DebugScreenLines[3]), "4");
    sim->Set(DataScreenSubPage, uint16_t{2});
    sim->Set(DataScreenPage, uint16_t{24});
    sim->SetText(DebugScreenLines[3], "other");
    Step();
    EXPECT_EQ(sim->GetText(DebugScreenLines[3]), "other"); // another page: untouched
}

TEST_F(Autothrust, DebugPageOtherSubPagesShowTheModeAndDetent)
{
    EngageInFlight();
    sim->Set(ThrustLeverDisconnect, uint8_t{1});
    Step();
    sim->Set(DataScreenPage, uint16_t{28});
    sim->Set(DataScreenSubPage, uint16_t{5});
    Step();
    EXPECT_EQ(sim->GetText(DebugScreenLines[1]), "MODE ==> NOT_ENGAGED");
    EXPECT_EQ(sim->GetText(DebugScreenLines[2]), "DETENT ACTIVE RANGE");
    EXPECT_EQ(sim->GetText(DebugScreenLines[3]), "5"); // the sub-page number replaces the reason
}

TEST_F(Autothrust, FcuLightFollowsTheEngagement)
{
    ZelkP0001_02_AfcsFgpInterface fcu(sim.get());
    fcu.SetAircraftType(kA320);
    fcu.Step(kDt);
    EXPECT_EQ(Display().apLamps[2], 0);
    EngageInFlight();
    fcu.Step(kDt);
    EXPECT_EQ(Display().apLamps[2], 1);
    EXPECT_EQ(Display().athrOn, 1);
}

// A placement on the ground turns the autothrust off as it is at a fresh
// start, whatever a take-off or a flight left: the FCU light dark and nothing
// on the FMA at once, no thrust or TOGA lock and no A/THR OFF memory after
// it; a lever at TOGA arms it again for the next take-off. In the air it
// stays as it is.
TEST(AutothrustStartAfresh, OnTheGroundItIsOffAsAtAFreshStart)
{
    struct Case {
        const char* name;
        void (*before)(AtsRig&);
    };
    const Case cases[] = {
        {"armed by a take-off given up",
         [](AtsRig& t) {
             t.SetEngines(true, true);
             t.PowerUp();
             t.SetLevers(100.0, 100.0);
             t.Step();
             ASSERT_EQ(t.ats.Data().state, AT_ARMED);
             t.SetLevers(0.0, 0.0);
             t.Step();
         }},
        {"engaged in flight", [](AtsRig& t) { t.EngageInFlight(); }},
        {"TOGA lock after an alpha floor",
         [](AtsRig& t) {
             t.EngageInFlight();
             t.sim->Set(AlphaFloor, uint8_t{1});
             t.Step();
             t.sim->Set(AlphaFloor, uint8_t{0});
             t.Step(130);
             ASSERT_EQ(t.ats.Data().mode, ATM_TOGA_LK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtsRig t;
        c.before(t);
        ASSERT_EQ(t.sim->Get(AthrOn), 1);
        t.ats.StartAfresh(true);
        auto off = [&t](const char* when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(t.ats.Data().state, AT_NOT_ON);
            EXPECT_EQ(t.sim->Get(AthrOn) + t.sim->Get(AthrArmed) + t.sim->Get(AthrActive), 0);
            EXPECT_STREQ(t.sim->Record(FmaAthrCellCaptain).text, "     ");
            EXPECT_EQ(t.sim->Get(AthrOff), 0);
        };
        off("at once");
        // Standing at the new place: on the ground, levers at idle, engines running.
        t.SetOnGround(true);
        t.SetRadioAltitude(0.0);
        t.SetEngines(true, true);
        t.SetLevers(0.0, 0.0);
        t.Step(30);
        off("a second on");
        EXPECT_EQ(t.ats.Data().mode, ATM_NOT_ENGAGED);
        EXPECT_EQ(t.Row(0), " ");
        EXPECT_EQ(t.sim->Get(LeverFromAutothrust), 0) << "no thrust lock";
        EXPECT_EQ(t.sim->Get(AthrFault), 0);

        t.SetLevers(100.0, 100.0);
        t.Step();
        EXPECT_EQ(t.ats.Data().state, AT_ARMED) << "the next take-off";
        EXPECT_EQ(t.sim->Get(AthrOn), 1);
    }

    AtsRig air;
    air.EngageInFlight();
    air.ats.StartAfresh(false);
    air.Step();
    EXPECT_EQ(air.ats.Data().state, AT_ENGAGED) << "in the air";
    EXPECT_EQ(air.sim->Get(AthrActive), 1);
}

} // namespace
