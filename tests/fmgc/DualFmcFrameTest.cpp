// The computer's frame: power and its hold, freeze, the end of the flight,
// the screen copy and the order of pending messages.
#include <cstring>

#include "fmgc_messages/Messages.h"
#include "mcdu/McduBasePage.h"
#include "navdb/AirportManager.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"

#include "FmcFixture.h"

namespace {

TEST_F(FmcFixture, ConstructionBindsBothSidesToTheA320Records)
{
    EXPECT_EQ(fmc->GetAircraftType(), 13);
    EXPECT_TRUE(Mcdu(0).IsA320Family());
    EXPECT_TRUE(fmc->GetActivePerformance().IsA320());
    EXPECT_TRUE(fmc->GetSecondaryRoute().IsSecondaryPlan());
    EXPECT_EQ(Mcdu(1).GetSide(), 1);
    // Types 5 and 6 keep the records they had; 7 to 9 take the other layout.
    fmc->SetAircraftType(5);
    Input(0).PageKey = ToUnderlying(McduFunctionKey::kInit);
    PowerUp();
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kInitA);
    fmc->SetAircraftType(8);
    sim->Record(McduInputRecordsFit7[0]).PageKey = ToUnderlying(McduFunctionKey::kFlightPlan);
    Frames(1);
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kFlightPlan);
}

TEST_F(FmcFixture, AFailingDatabaseLeavesItUninitialisedButTheSidesBound)
{
    // The databases are loaded once per run: forget them first.
    CFixManager::ResetForTests();
    CNavAidManager::ResetForTests();
    auto block = std::make_unique<SimBlock>();
    block->Clear();
    block->SetText(FixFile, "/nonexistent/FixData.dat");
    ComposedFmc broken = ComposeDualFmc(block.get());
    EXPECT_FALSE(broken.fmc->IsInitialised());
    EXPECT_TRUE(broken.fmc->GetMessages(0).IsInitialised());
    EXPECT_TRUE(broken.fmc->GetMessages(1).IsInitialised());
    EXPECT_TRUE(broken.mcdu[1]->GetServicePage().IsInitialised());
}

// The message table and the pages' shared values are the program's, not one
// computer's: a computer built after another starts from them afresh, so a
// message the pilot cleared for good in one flight shows again in the next.
TEST_F(FmcFixture, ANewComputerStartsTheSharedMessagesAndPageValuesAfresh)
{
    MessageRecord* destData = CMessages::FindTableRecord(1011); // ENTER DEST DATA, cleared once for good
    ASSERT_NE(destData, nullptr);
    destData->Cleared = true;
    CMcduBasePage::SetCurrentPageId(McduPageId::kLayoutTest7);
    CMcduBasePage::NextPilotWaypointNumber(0);
    auto block = std::make_unique<SimBlock>();
    block->Clear();
    ComposedFmc next = ComposeDualFmc(block.get());
    EXPECT_FALSE(CMessages::FindTableRecord(1011)->Cleared);
    EXPECT_EQ(CMcduBasePage::GetCurrentPageId(), McduPageId::kAcStatus);
    EXPECT_EQ(CMcduBasePage::GetPilotWaypointCounter(0), 0);
}

struct PowerCase {
    const char* name;
    double onFor;  // s of power on one side
    double offFor; // s after the power went
    bool powered;
};

TEST_F(FmcFixture, PowerNeedsHalfASecondAndHoldsTwentySeconds)
{
    constexpr double dt = 0.1;
    const PowerCase cases[] = {
        {"0.4 s on", 0.4, 0.0, false},
        {"0.4 s on, then off", 0.4, 1.0, false},
        {"0.6 s on", 0.6, 0.0, true},
        {"0.6 s on, 19.9 s off", 0.6, 19.9, true},
        {"0.6 s on, 20.1 s off", 0.6, 20.1, false},
    };
    for (const PowerCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Frames(3);          // unpowered from the start: its one reset is behind
        Power(false, true); // one side only
        bool everPowered = false;
        for (int i = 0; i < static_cast<int>(c.onFor / dt + 0.5); ++i) {
            fmc->FmcUpdate(dt);
            everPowered = everPowered || fmc->IsPowered();
        }
        Power(false, false);
        for (int i = 0; i < static_cast<int>(c.offFor / dt + 0.5); ++i) {
            fmc->FmcUpdate(dt);
            everPowered = everPowered || fmc->IsPowered();
        }
        EXPECT_EQ(fmc->IsPowered(), c.powered);
        if (c.onFor < 0.5) {
            EXPECT_FALSE(everPowered);
        }
    }
}

TEST_F(FmcFixture, AFrozenFrameCountsButLeavesScreensAndInputsAlone)
{
    PowerUp();
    Inputs().GroundSpeed = 50.0f;
    Frames(1);
    EXPECT_FLOAT_EQ(fmc->GetActiveData().FmsInputs.GroundSpeed, 50.0f);
    const McduScreenRecord copy = Screen(0);
    const int frames = fmc->GetFrameCounter();

    sim->Set(FreezeByte, uint8_t{1});
    Inputs().GroundSpeed = 80.0f;
    sim->Record(McduScreenRecords[0]).Title[0].Char = 'Z';
    Frames(3);
    EXPECT_EQ(fmc->GetFrameCounter(), frames + 3);
    EXPECT_FLOAT_EQ(fmc->GetActiveData().FmsInputs.GroundSpeed, 50.0f);
    EXPECT_FLOAT_EQ(fmc->GetSecondaryData().FmsInputs.GroundSpeed, 50.0f);
    EXPECT_EQ(std::memcmp(&copy, &Screen(0), sizeof copy), 0);

    sim->Set(FreezeByte, uint8_t{0});
    Frames(1);
    EXPECT_FLOAT_EQ(fmc->GetSecondaryData().FmsInputs.GroundSpeed, 80.0f);
}

// In flight the fuel on board and the gross weight go down by the fuel flow,
// faster when the simulation runs faster.
TEST_F(FmcFixture, FuelOnBoardBurnsAtTheFuelFlowTimesTheSimulationSpeed)
{
    PowerUp();
    FmcSharedData& d = fmc->GetActiveData();
    sim->Set(FmgsPhase, 4);
    Inputs().PhaseOfFlight = 4;
    Inputs().FuelFlow = 3600.0f; // kg/h: 1 kg/s
    d.FuelOnBoard = 8000.0;
    d.GrossWeight = 70000.0;
    struct Step {
        double speed;
        double burnt; // kg in 20 s
    };
    for (const Step& s : {Step{1.0, 20.0}, Step{2.0, 40.0}, Step{0.0, 0.0}}) {
        sim->Set(TimeAcceleration, s.speed);
        const double fuel = d.FuelOnBoard;
        const double weight = d.GrossWeight;
        Frames(600); // 20 s
        EXPECT_NEAR(fuel - d.FuelOnBoard, s.burnt, 1e-6) << s.speed;
        EXPECT_NEAR(weight - d.GrossWeight, s.burnt, 1e-6) << s.speed;
    }
}

TEST_F(FmcFixture, PhaseDoneResetsOnceUntilItIsLeftAndEnteredAgain)
{
    PowerUp();
    const int before = fmc->GetFullResetCount();
    struct Step {
        int phase;
        int resets; // full resets since the start of the table
    };
    const Step steps[] = {{4, 0}, {8, 1}, {8, 1}, {8, 1}, {5, 1}, {8, 2}, {8, 2}};
    for (const Step& s : steps) {
        sim->Set(FmgsPhase, s.phase);
        Frames(2);
        EXPECT_EQ(fmc->GetFullResetCount() - before, s.resets) << "phase " << s.phase;
    }
    // The reset brings both sides back to the A/C STATUS page.
    EXPECT_EQ(Mcdu(0).GetCurrentPage(), McduPageId::kAcStatus);
}

TEST_F(FmcFixture, TheRouteMessageGoesFirstThePerformanceMessageNextFrame)
{
    PowerUp();
    fmc->GetActiveRoute().SetRouteMessage("NOT IN DATA BASE");
    fmc->GetActivePerformance().SetPerfMessage("PERF MESSAGE", 1);
    Frames(1);
    EXPECT_STREQ(fmc->GetActiveData().MessageSlot[0].Text, "NOT IN DATA BASE");
    EXPECT_STREQ(fmc->GetActiveData().MessageSlot[1].Text, "NOT IN DATA BASE");
    Frames(1);
    // The page manager put the route message on both screens in this frame.
    EXPECT_STREQ(Screen(0).MessageText, "NOT IN DATA BASE");
    EXPECT_STREQ(fmc->GetActiveData().MessageSlot[0].Text, "PERF MESSAGE");
    EXPECT_EQ(fmc->GetActiveData().MessageSlot[0].Colour, 1);
    Frames(1);
    EXPECT_STREQ(Screen(1).MessageText, "PERF MESSAGE");
    EXPECT_EQ(Screen(1).MessageColour, 1);
}

TEST_F(FmcFixture, TheScreensAreCopiedForThePanelWithDisplayOnFromTheSupply)
{
    Power(true, false);
    Frames(30);
    const McduScreenRecord& written = sim->Record(McduScreenRecords[0]);
    EXPECT_EQ(std::memcmp(&written, &Screen(0), sizeof written), 0);
    EXPECT_EQ(Screen(0).DisplayOn, 1);
    EXPECT_EQ(Screen(1).DisplayOn, 0);
    // The lamp test lights both pairs of a screen that is on, and only then.
    sim->Set(LightsTest, uint8_t{1});
    Frames(1);
    EXPECT_EQ(Screen(0).LeftLamps, 3);
    EXPECT_EQ(Screen(0).RightLamps, 3);
    EXPECT_EQ(Screen(1).LeftLamps, 0);
    EXPECT_EQ(Screen(1).RightLamps, 0);
    sim->Set(LightsTest, uint8_t{0});
    Frames(1);
    EXPECT_EQ(Screen(0).LeftLamps, 0);
    EXPECT_EQ(Screen(0).RightLamps, 0);
}

TEST_F(FmcFixture, TheSlotsTurnOverSixFramesRouteAndPerformanceInTurn)
{
    PowerUp();
    const long before = fmc->GetActivePerformance().GetUpdateCount();
    const int slot = fmc->GetSlot();
    Frames(6);
    EXPECT_EQ(fmc->GetSlot(), slot);
    EXPECT_EQ(fmc->GetActivePerformance().GetUpdateCount() - before, 3);
    EXPECT_EQ(fmc->GetSecondaryPerformance().GetUpdateCount() - before, 3);
}

// INIT A's ALIGN IRS request goes out with the position INIT A shows (the
// origin's, slewed by the pilot), and is acknowledged.
TEST_F(FmcFixture, TheAlignRequestCarriesTheInitAPosition)
{
    PowerUp();
    FmcSharedData& d = fmc->GetActiveData();
    d.Latitude = 51.4792;
    d.Longitude = -0.4511;
    Frames(6);
    EXPECT_EQ(sim->Get(FmsIrsAlignRequest), 0);
    d.IrsAlignRequested = true;
    Frames(6);
    EXPECT_EQ(sim->Get(FmsIrsAlignRequest), 1);
    EXPECT_TRUE(d.IrsAlignAcknowledged);
    EXPECT_DOUBLE_EQ(sim->Get(FmsIrsAlignPosition[0]), 51.4792);
    EXPECT_DOUBLE_EQ(sim->Get(FmsIrsAlignPosition[1]), -0.4511);
    d.IrsAlignRequested = false;
    Frames(6);
    EXPECT_EQ(sim->Get(FmsIrsAlignRequest), 0);
}

TEST_F(FmcFixture, NavigationAccuracyIsHighWhenRequiredEqualsEstimated)
{
    PowerUp();
    Inputs().PhaseOfFlight = 6;
    Frames(6);
    EXPECT_DOUBLE_EQ(fmc->GetActiveData().EstimatedAccuracy, 0.25);
    EXPECT_STREQ(fmc->GetActiveData().AccuracyText, "HIGH");
    fmc->GetActiveData().RequiredAccuracyEntered = true;
    fmc->GetActiveData().RequiredAccuracy = 0.25;
    Frames(6);
    EXPECT_STREQ(fmc->GetActiveData().AccuracyText, "HIGH");
    fmc->GetActiveData().RequiredAccuracy = 0.2;
    Frames(6);
    EXPECT_STREQ(fmc->GetActiveData().AccuracyText, "LOW");
}

} // namespace

namespace {

TEST_F(FmcFixture, ReInitialisingEmptiesTheActivePlanAndKeepsTheSecondary)
{
    AirportManager airports;
    ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
    for (CRouteManager* route : {&fmc->GetActiveRoute(), &fmc->GetSecondaryRoute()}) {
        route->AddOriginWayPoint("EGLL");
        route->AddDestinationWayPoint("LFPG");
        ASSERT_GE(route->GetNumberOfWayPoints(), 2);
    }
    const int secondary = fmc->GetSecondaryRoute().GetNumberOfWayPoints();
    std::strcpy(fmc->GetActiveData().FromTo.Text, "EGLL/LFPG");
    fmc->GetActiveData().FromTo.Entered = true;
    fmc->ReInitialiseFmc();
    EXPECT_EQ(fmc->GetActiveRoute().GetNumberOfWayPoints(), 0);
    EXPECT_EQ(fmc->GetSecondaryRoute().GetNumberOfWayPoints(), secondary);
    EXPECT_FALSE(fmc->GetActiveData().FromTo.Entered);
    EXPECT_TRUE(fmc->IsInitialised());
    // The shared records are cleared to their defaults, the help buffer kept.
    EXPECT_DOUBLE_EQ(fmc->GetActiveData().ThrRedAltitude, 457.2);
    EXPECT_NE(fmc->GetActiveData().HelpBuffer, nullptr);
}

} // namespace
