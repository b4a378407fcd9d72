#include "flightmodel/Eqm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr double kDt = 1.0 / 120.0;
// The bytes after the data screen's page selectors: two spare ones, the
// engines' thrust scale.
constexpr SimField<uint16_t> kScreenSpare{103478};
constexpr SimField<double> kThrustScale{103480};

struct EqmFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_Eqm> eqm;

    void SetUp() override
    {
        sim->Clear();
        sim->Set(AircraftType, 10);
        sim->Set(TimeAcceleration, 1.0);
        eqm = std::make_unique<ZelkP0001_02_Eqm>(sim.get(), 10);
    }
    void SetValue(SetValueEntry e, double v, bool request = true)
    {
        SimSetValueEntry& entry = sim->Record(SetValueEntries[e]);
        entry.value = v;
        entry.flag = request ? 1 : 0;
    }
};

TEST_F(EqmFixture, InitialStateStandsOnTheGround)
{
    EXPECT_DOUBLE_EQ(sim->Get(Heading), 45.0);
    EXPECT_DOUBLE_EQ(sim->Get(Altitude), 93.75 + 5.625);
    EXPECT_EQ(sim->Get(SimulationMode), 6);
    EXPECT_EQ(sim->Get(TrimStatusWord), 1);
    EXPECT_DOUBLE_EQ(eqm->GetBasicMass(), 52600.0);
    // A second Init is refused and changes nothing.
    EXPECT_FALSE(eqm->Init(100.0));
    EXPECT_DOUBLE_EQ(sim->Get(Altitude), 93.75 + 5.625);
    // Held by a reset at no speed, it stays there; the position record follows.
    sim->Set(RepositionFlag, uint8_t{1});
    eqm->Step(kDt);
    EXPECT_DOUBLE_EQ(sim->Get(Latitude), 45.7001);
    EXPECT_DOUBLE_EQ(sim->Get(Longitude), 0.00435);
    EXPECT_DOUBLE_EQ(sim->Get(Altitude), 93.75 + 5.625);
    EXPECT_EQ(sim->Get(SimulationMode), 6);
}

// The aerodynamic loads count in proportion to the airspeed up to 10 m/s.
TEST_F(EqmFixture, AerodynamicLoadsFadeInOverTenMetresPerSecond)
{
    struct Case {
        double tas, fraction;
    };
    for (Case c : {Case{0.0, 0.0}, Case{5.0, 0.5}, Case{10.0, 1.0}, Case{40.0, 1.0}}) {
        SetUp();
        const double lift = 100000.0;
        sim->Set(AeroLoads[0], lift);
        sim->Set(TrueAirspeed, c.tas);
        eqm->Step(kDt);
        const double az = sim->Get(BodySpecificAccelerations[2]);
        EXPECT_NEAR((kGravity - az) * eqm->GetMass() / lift, c.fraction, 1e-9) << c.tas;
        EXPECT_EQ(sim->Get(SimulationMode), 1);
    }
}

TEST_F(EqmFixture, FreezeChangesNoOutput)
{
    sim->Set(AeroLoads[0], 300000.0);
    sim->Set(TrueAirspeed, 50.0);
    eqm->Step(kDt);
    sim->Set(FreezeByte, uint8_t{1});
    auto before = std::make_unique<SimBlock>(*sim);
    for (int i = 0; i < 10; ++i)
        eqm->Step(kDt);
    EXPECT_EQ(std::memcmp(before.get(), sim.get(), sizeof(SimBlock)), 0);
}

TEST_F(EqmFixture, UnknownAircraftTypeTakesTheFallbackInertia)
{
    sim->Set(AircraftType, 2);
    ZelkP0001_02_Eqm other(sim.get(), 10);
    EXPECT_DOUBLE_EQ(other.GetBasicMass(), 765432.0);
}

TEST_F(EqmFixture, SetPositionAndPositionFreeze)
{
    SetValue(kSetLongitude, 8.5);
    SetValue(kSetLatitude, 50.0, false); // one request moves both
    eqm->Step(kDt);
    EXPECT_DOUBLE_EQ(sim->Get(Longitude), 8.5);
    EXPECT_DOUBLE_EQ(sim->Get(Latitude), 50.0);
    EXPECT_EQ(sim->Record(SetValueEntries[kSetLongitude]).flag, 0);
    // Moving east at 100 m/s: the step's own distance whatever the time
    // factor (sped up, the executive runs more steps), not at all frozen.
    sim->Set(EomEastSpeed, 100.0);
    sim->Set(EomNorthSpeed, 0.0);
    sim->Set(RepositionFlag, uint8_t{1}); // hold the aircraft where it is
    SetValue(kSetTrueAirspeed, 0.0, false);
    struct Case {
        double factor;
        uint8_t frozen;
        double metres;
    };
    for (Case c : {Case{1.0, 0, 100.0}, Case{5.0, 0, 100.0}, Case{1.0, 1, 0.0}}) {
        sim->Set(EomEastSpeed, 100.0);
        sim->Set(TimeAcceleration, c.factor);
        sim->Set(PositionFreeze, c.frozen);
        const double before = sim->Get(Longitude);
        eqm->Step(1.0);
        CGeogPos scale(0);
        scale.SetPosition(0.0, 50.0);
        const double moved = (sim->Get(Longitude) - before) * scale.MetresPerDegreeLongitude();
        EXPECT_NEAR(moved, c.metres, 0.01 * c.metres + 1e-9) << c.factor << " " << int(c.frozen);
    }
}

TEST_F(EqmFixture, LoadFactorBeyondThreeGReportsAFailure)
{
    struct Case {
        double g;
        bool fails;
    };
    for (Case c : {Case{1.0, false}, Case{2.9, false}, Case{3.5, true}, Case{-3.5, true}}) {
        SetUp();
        sim->Set(TrueAirspeed, 100.0); // the loads count fully
        sim->Set(AeroLoads[0], c.g * eqm->GetMass() * kGravity);
        eqm->Step(kDt);
        EXPECT_NEAR(sim->Record(MotionSummary).normalLoadFactor, c.g, 1e-9);
        EXPECT_EQ(sim->Get(ModelFailureFlag), c.fails ? 1 : 0) << c.g;
        if (c.fails) {
            EXPECT_EQ(sim->GetText(FailingModelName), "ZelkP0001_02_Eqm");
            EXPECT_NE(sim->GetText(ModelFailureText).find("load factor"), std::string::npos);
        }
    }
}

TEST_F(EqmFixture, BasicMassRampsOverTwoHundredUpdates)
{
    SetValue(kSetBasicMass, 250000.0); // limited to 200000
    eqm->Step(kDt);
    EXPECT_EQ(sim->Record(SetValueEntries[kSetBasicMass]).flag, 0);
    EXPECT_NEAR(eqm->GetBasicMass(), 52600.0 + (200000.0 - 52600.0) / 200.0, 1e-6);
    for (int i = 0; i < 250; ++i)
        eqm->Step(kDt);
    EXPECT_NEAR(eqm->GetBasicMass(), 200000.0, 1e-6);
}

// Placed in the air by a reset and then held by the position freeze (the
// trainer waiting for CONTINUE): nothing moves, whatever the loads, until the
// freeze ends; a value set meanwhile is held from then on. On the ground the
// freeze holds only the position.
TEST_F(EqmFixture, PositionFreezeInTheAirHoldsThePlacedState)
{
    struct Case {
        const char* name;
        double heightAboveTerrain;
        bool held;
    };
    for (const Case& c : {Case{"in the air", 2900.0, true}, Case{"on the ground", 2.0, false}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        SetValue(kSetTrueAirspeed, 120.0, false);
        SetValue(kSetAltitude, 3000.0, false);
        SetValue(kSetHeading, 90.0, false);
        SetValue(kSetPitch, 2.0, false);
        sim->Set(RepositionFlag, uint8_t{1});
        eqm->Step(kDt);
        sim->Set(RepositionFlag, uint8_t{0});
        sim->Set(PositionFreeze, uint8_t{1});
        sim->Set(HeightAboveTerrain, c.heightAboveTerrain);
        // No lift, full drag and a pitching moment: free, the aircraft would fall, slow and pitch.
        sim->Set(TrueAirspeed, 120.0);
        sim->Set(AeroLoads[1], 50000.0);
        sim->Set(AeroLoads[3], 2.0e6);
        for (int i = 0; i < 600; ++i)
            eqm->Step(kDt);
        const MotionSummaryRecord& m = sim->Record(MotionSummary);
        EXPECT_EQ(std::fabs(m.altitude - 3000.0) < 0.01, c.held) << m.altitude;
        EXPECT_EQ(std::fabs(m.trueAirspeed - 120.0) < 0.01, c.held) << m.trueAirspeed;
        EXPECT_EQ(std::fabs(m.pitchDeg - 2.0) < 0.01, c.held) << m.pitchDeg;
        if (!c.held)
            continue;
        EXPECT_NEAR(m.headingDeg, 90.0, 0.01);
        EXPECT_DOUBLE_EQ(m.downSpeed, 0.0);
        // A new altitude set while held is the one held; a wind rising
        // meanwhile moves the air, and the aircraft with it.
        SetValue(kSetAltitude, 3500.0);
        sim->Set(WindComponents[0], 15.0);
        for (int i = 0; i < 60; ++i)
            eqm->Step(kDt);
        EXPECT_NEAR(m.altitude, 3500.0, 0.01);
        EXPECT_NEAR(m.trueAirspeed, 120.0, 0.01);
        EXPECT_NEAR(m.pitchDeg, 2.0, 0.01);
        // CONTINUE: it flies from there, falling.
        sim->Set(PositionFreeze, uint8_t{0});
        for (int i = 0; i < 240; ++i)
            eqm->Step(kDt);
        EXPECT_LT(m.altitude, 3490.0);
    }
}

// Trims without aerodynamics: the pitching moment is 0 (each moment stage
// ends at once) and the lift never balances the weight.
struct TrimFixture : EqmFixture {
    void StartTrim()
    {
        SetValue(kSetTrueAirspeed, 120.0);
        SetValue(kSetAltitude, 3000.0);
        SetValue(kSetHeading, 90.0);
        sim->Set(RepositionFlag, uint8_t{1});
        sim->Set(TrimRequest, uint8_t{1});
    }
};

TEST_F(TrimFixture, StagesRunToTheirCutOffAndTheProgressStaysWithinAHundred)
{
    StartTrim();
    int maxLiftCounter = 0;
    int maxProgress = 0;
    int iterations = 0;
    bool progressRestarted = false;
    while (sim->Get(RepositionFlag) != 0 && iterations < 40000) {
        eqm->Step(0.05);
        ++iterations;
        if (eqm->GetTrimStage() == ZelkP0001_02_Eqm::kTrimLift)
            maxLiftCounter = std::max(maxLiftCounter, eqm->GetTrimCounter());
        const int progress = eqm->GetTrimProgress();
        maxProgress = std::max(maxProgress, progress);
        progressRestarted |= eqm->GetTrimSubStage() == 5 && progress < 20;
        ASSERT_LE(progress, 100);
    }
    EXPECT_EQ(maxLiftCounter, 3001);
    EXPECT_EQ(maxProgress, 100);
    EXPECT_TRUE(progressRestarted);
    // Finished: acknowledged, the stabiliser released, the mode word back to 5.
    EXPECT_EQ(sim->Get(RepositionFlag), 0);
    EXPECT_EQ(sim->Get(TrimRequest), 0);
    EXPECT_EQ(sim->Get(StabiliserTrimOverride), 0);
    EXPECT_EQ(sim->Get(SimulationMode), 5);
    EXPECT_EQ(eqm->GetTrimStage(), ZelkP0001_02_Eqm::kTrimInit);
}

TEST_F(TrimFixture, TrimRequestClearedStopsTheTrimWithoutAnAcknowledgement)
{
    StartTrim();
    for (int i = 0; i < 10; ++i)
        eqm->Step(0.05);
    EXPECT_EQ(sim->Get(StabiliserTrimOverride), 1);
    sim->Set(TrimRequest, uint8_t{0});
    eqm->Step(0.05);
    EXPECT_EQ(eqm->GetTrimStage(), ZelkP0001_02_Eqm::kTrimInit);
    EXPECT_EQ(sim->Get(RepositionFlag), 1);
}

TEST_F(TrimFixture, SetSpeedZeroPlacesOnTheGroundInsteadOfTrimming)
{
    StartTrim();
    SetValue(kSetTrueAirspeed, 0.0);
    for (int i = 0; i < 5; ++i) {
        eqm->Step(0.05);
        EXPECT_EQ(sim->Get(SimulationMode), 6);
        EXPECT_DOUBLE_EQ(sim->Get(Altitude), 3000.0);
    }
    EXPECT_EQ(eqm->GetTrimStage(), ZelkP0001_02_Eqm::kTrimInit);
}

// The trim page writes inside the data screen's text area: the page
// selectors, the thrust scale and the drag factor after it stay as they were.
TEST_F(TrimFixture, DebugPageStaysInsideTheTextArea)
{
    sim->Set(DataScreenPage, uint16_t{4});
    sim->Set(DataScreenSubPage, uint16_t{0});
    sim->Set(kScreenSpare, uint16_t{0xBEEF});
    sim->Set(kThrustScale, 1.0);
    sim->Set(DragFactor, 1.0);
    StartTrim();
    for (int i = 0; i < 3; ++i)
        eqm->Step(0.05);
    EXPECT_EQ(sim->GetText(DebugScreenLines[0]), "EQM : Triming");
    EXPECT_EQ(sim->GetText(DebugScreenLines[2]).rfind("TRIM::", 0), 0u);
    EXPECT_EQ(sim->GetText(DebugScreenLines[17]).rfind("RUDDER...", 0), 0u);
    EXPECT_EQ(sim->Get(DataScreenPage), 4);
    EXPECT_EQ(sim->Get(DataScreenSubPage), 0);
    EXPECT_EQ(sim->Get(kScreenSpare), 0xBEEF);
    EXPECT_DOUBLE_EQ(sim->Get(kThrustScale), 1.0);
    EXPECT_DOUBLE_EQ(sim->Get(DragFactor), 1.0);
}

} // namespace
