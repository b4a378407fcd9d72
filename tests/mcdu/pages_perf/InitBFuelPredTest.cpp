// INIT B and FUEL PRED: weight and fuel entries in either unit, the fuel-planning prompt and the hand-over.
#include <cstdio>
#include <cstring>
#include <string>

#include "PerfPagesFixture.h"
#include "flightplan/FltPlanAccess.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"

namespace {

struct InitBFixture : PerfPagesFixture {
    void SetUp() override
    {
        PerfPagesFixture::SetUp();
        SetPhase(FmgsPof::Preflight);
        Shared().FromTo.Entered = true;
    }
    void SetKilograms(bool kilograms) { sim->Set(OptUnitsKg, uint8_t{kilograms ? uint8_t{1} : uint8_t{0}}); }
};

// EGLL-LFPG with the DVR1 company route on the ground at EGLL, INIT A made,
// and the performance manager running its cycle as the computer runs it.
struct InitBPredictionFixture : InitBFixture {
    const std::string navData = std::string(KESTRO_DATA_DIR) + "/NavData";

    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
    }
    void SetUp() override
    {
        InitBFixture::SetUp();
        performance->ClearFuelValues(); // as the computer's reset leaves them
        ASSERT_TRUE(route->ReadNavDataBase(navData.c_str()));
        ASSERT_TRUE(route->ReadFixDataBase((navData + "/FixData.dat").c_str()));
        FmcSharedData& s = Shared();
        s.FmsInputs.OnGround = 1;
        s.FmsInputs.PresentLatitude = 51.4775;
        s.FmsInputs.PresentLongitude = -0.4614;
        // As INIT A builds it from the city pair: origin, discontinuity, destination.
        route->AddOriginWayPoint("EGLL");
        route->AddDestinationWayPoint("LFPG");
        route->InsertDiscontinuityAt(1);
        CFltPlanAccess access;
        ASSERT_TRUE(access.ReadCompanyRoute((std::string(KESTRO_DATA_DIR) + "/Routes/EGLL_LFPG_DVR1.Flp").c_str(),
                                            route.get()));
        access.InsertCompanyRoute(route.get(), shared.get());
        route->UpdateAllWayPoints();
        s.CruiseAltitude = 29000.0 * kMetresPerFoot;
        s.CruiseLevelText.Entered = true;
        s.CostIndex = 30;
        s.CostIndexEntered = true;
    }
    // Performance updates, each in a housekeeping call of the route manager.
    void Predict()
    {
        const PerformanceUpdateRecord record{ToUnderlying(FmgsPof::Preflight), 0.0, 0.0, 0.0};
        for (int i = 0; i < 20 * CPerformanceManager::kSlots; ++i) {
            for (int k = 0; k < 300 && !route->IsHousekeepingFrame(); ++k)
                route->PerFrameUpdate();
            performance->PerformanceUpdate(record);
        }
    }
};

// While the plan breaks right after the origin there is no trip to predict;
// once the origin leads on to the route the trip, the extra fuel and the
// landing weight at the predicted EFOB show (LW = TOW - trip, the taxi fuel
// burnt before take-off).
TEST_F(InitBPredictionFixture, TripShowsOnceThePlanRunsOnFromTheOrigin)
{
    Show(McduPageId::kInitB);
    Press(McduKey::kR1, "62.0/25.0");
    Press(McduKey::kR2, "9.0");
    ASSERT_EQ(route->FindWaypointByName("---"), 1);
    Predict();
    Show(McduPageId::kInitB);
    EXPECT_EQ(Data(1), "---.-/-----         9.0 ");
    EXPECT_EQ(Data(3), "---.- /----        70.8 ");
    EXPECT_EQ(Data(4), "  1.0 /----        70.8 ");
    EXPECT_EQ(Data(5), "  7.8 /0326        HD000");

    // The discontinuity after EGLL cleared; the one before the arrival stays.
    // The trip runs to NURMO, each leg flown between its two ends (the
    // climb's flow from the runway on); the descent lies beyond the gap and
    // none is flown before it.
    route->DeleteWayPoint(1);
    route->UpdateAllWayPoints();
    Predict();
    Show(McduPageId::kInitB);
    EXPECT_EQ(Data(1), " 1.2/0028           9.0 ");
    EXPECT_EQ(DataColour(1, 0), kMcduGreen);
    EXPECT_EQ(Data(3), "---.- /----        70.8 ");
    EXPECT_EQ(Data(4), "  1.0 /----        69.6 ");
    EXPECT_EQ(Data(5), "  6.6 /0258        HD000");
}

// Before the block fuel is entered INIT B has no take-off or landing weight
// to show (the weight without fuel less the taxi is none of them), and no
// weight with fuel ever falls below the weight without it.
TEST_F(InitBPredictionFixture, TakeOffAndLandingWeightsOnceTheBlockIsEntered)
{
    route->DeleteWayPoint(1);
    route->UpdateAllWayPoints();
    Show(McduPageId::kInitB);
    Press(McduKey::kR1, "52.6/25.0");
    Predict();
    Show(McduPageId::kInitB);
    EXPECT_EQ(Data(3).substr(19), "--.- ");
    EXPECT_EQ(Data(4).substr(19), "--.- ");
    EXPECT_GE(Shared().TakeOffWeight, Shared().Zfw);
    EXPECT_GE(Shared().LandingWeight, Shared().Zfw);
    // A block too small for the trip: the EFOB at LFPG below zero, the landing weight the ZFW.
    Press(McduKey::kR2, "0.5");
    Predict();
    Show(McduPageId::kInitB);
    ASSERT_LT(Shared().EfobAtDestination, 0.0);
    EXPECT_EQ(Data(3).substr(19), "52.9 ");
    EXPECT_EQ(Data(4).substr(19), "52.6 ");
    Press(McduKey::kR2, "5.0");
    Predict();
    Show(McduPageId::kInitB);
    EXPECT_EQ(Data(3).substr(19), "57.4 ");
    EXPECT_GT(Shared().LandingWeight, Shared().Zfw + 1000.0);
}

// FUEL PRED on the ground, the engines running from the start: its lines
// show as soon as INIT B's weights and block and a plan to a destination
// make them computable, not only once airborne.
TEST_F(InitBPredictionFixture, FuelPredShowsItsLinesOnTheGroundOnceComputable)
{
    sim->Set(OptInitEng, uint8_t{1});
    Shared().FmsInputs.FuelFlow = 900.0f;
    route->DeleteWayPoint(1);
    route->UpdateAllWayPoints();
    Show(McduPageId::kInitB);
    Press(McduKey::kR1, "52.6/25.0");
    Predict();
    Show(McduPageId::kFuelPred);
    EXPECT_EQ(Data(2), "---.-/--.-              ") << "no block yet";
    Show(McduPageId::kInitB);
    Press(McduKey::kR2, "5.0");
    Predict();
    Show(McduPageId::kFuelPred);
    EXPECT_EQ(Data(0).substr(0, 4), "LFPG");
    EXPECT_NE(Data(0).substr(19), "  ---") << "the EFOB at LFPG";
    EXPECT_EQ(Data(2).substr(13), " 52.6/ 25.0") << "ZFW/ZFWCG";
    EXPECT_EQ(Data(3).substr(13), "  5.0/FF+FQ") << "FOB";
    EXPECT_EQ(Data(4).substr(13, 5), " 57.6") << "GW";
    // The CG of the gross weight as the computer's weight step keeps it on the ground.
    performance->BurnGrossWeight(1.0 / 3.0, 1.0);
    Idle();
    ASSERT_GT(Shared().CentreOfGravity, 20.0);
    char cg[8];
    std::snprintf(cg, sizeof cg, "/% 4.1f", Shared().CentreOfGravity);
    EXPECT_EQ(Data(4).substr(18), cg) << "GW/CG";
}

TEST_F(InitBFixture, InitReachesInitBAndBack)
{
    Show(McduPageId::kInitA);
    EXPECT_EQ(Press(McduKey::kArrowRight), McduPageId::kInitB);
    EXPECT_EQ(TitleText(), "INIT        {");
    EXPECT_EQ(Label(0), "TAXI           ZFW/ZFWCG");
    // The slash is drawn last, over the first cell of the CG field.
    EXPECT_EQ(Data(0).substr(14), "@@@.@/@.@ ");
    EXPECT_EQ(DataColour(0, 14), kMcduAmber);
    EXPECT_EQ(Press(McduKey::kArrowLeft), McduPageId::kInitA);
    Show(McduPageId::kSecInitB);
    EXPECT_EQ(TitleText(), "SEC INIT       {");
    EXPECT_EQ(Data(0).substr(14), "[   ]/  ] ");
    EXPECT_EQ(Press(McduKey::kArrowLeft), McduPageId::kSecInitA);
}

TEST_F(InitBFixture, EntriesInEitherUnit)
{
    struct Case {
        bool kilograms;
        McduKey key;
        const char* entry;
        const char* message;
        const char* help;
    };
    const Case cases[] = {
        {false, McduKey::kR2, "30.0", "", ""},
        {false, McduKey::kR2, "50.0", "OUT OF RANGE", "  50.00 Beyond Max Fuel Load of   46.30"},
        {false, McduKey::kR6, "HD050", "", ""},
        {false, McduKey::kR6, "X050", "FORMAT ERROR",
         "scratch pad entry was >X050< Wind Entry expected to be -XXX, HXXX, HDXXX, +XXX, TXXX or TLXXX"},
        {false, McduKey::kR1, "60.5/25.0", "OUT OF RANGE", "  60.50 Below Min Weight range of   77.16"},
        {true, McduKey::kR1, "60.5/25.0", "", ""},
        {false, McduKey::kL5, "/30", "", ""},
        {false, McduKey::kL5, "/95", "OUT OF RANGE", "Expected /1 to /90 as entry"},
        {false, McduKey::kL5, "3.0/30", "FORMAT ERROR", "Only a Fuel Load OR time can be entered not both"},
        {true, McduKey::kL3, "/5", "", ""},
        {true, McduKey::kL3, "/16", "OUT OF RANGE", "Beyond Max value of 15.000000"},
        {true, McduKey::kL3, "12", "OUT OF RANGE", "12.000000 Beyond Max value of 11.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SetKilograms(c.kilograms);
        Shared().ZfwEntered = true; // BLOCK takes an entry only after ZFW
        Show(McduPageId::kInitB);
        ClearMessage();
        Press(c.key, c.entry);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Help(), c.help);
    }
}

TEST_F(InitBFixture, PoundEntriesAreStoredInKilograms)
{
    SetKilograms(false);
    Shared().ZfwEntered = true;
    Show(McduPageId::kInitB);
    Press(McduKey::kR2, "30.0");
    EXPECT_NEAR(Shared().BlockFuel, 30.0 / kPoundsPerKilogram * 1000.0, 1e-6);
    EXPECT_EQ(Data(1).substr(18, 5), " 30.0");
    Press(McduKey::kR2, "50.0");
    EXPECT_NEAR(Shared().BlockFuel, 30.0 / kPoundsPerKilogram * 1000.0, 1e-6);
    Press(McduKey::kR6, "HD050");
    EXPECT_TRUE(Shared().TripWindEntered);
    EXPECT_DOUBLE_EQ(Shared().TripWind, -50.0 * kMetresPerSecondPerKnot);
    // Shown back in whole knots, truncated.
    char shown[8];
    std::snprintf(shown, sizeof shown, "HD%03d",
                  static_cast<int>(50.0 * kMetresPerSecondPerKnot * kKnotsPerMetrePerSecond));
    EXPECT_EQ(Data(5).substr(19), shown);
    Press(McduKey::kR6, "TL000");
    EXPECT_EQ(Data(5).substr(19), "TL000");
    Press(McduKey::kL5, "/30");
    EXPECT_TRUE(Shared().FinalEnteredAsTime);
    EXPECT_EQ(Shared().FinalTime, 30);
}

TEST_F(InitBFixture, ZfwFirstEntries)
{
    Show(McduPageId::kInitB);
    Press(McduKey::kR1, "60.5/25.0");
    EXPECT_DOUBLE_EQ(Shared().ZfwEntry, 60.5);
    EXPECT_DOUBLE_EQ(Shared().ZfwCgEntry, 25.0);
    EXPECT_DOUBLE_EQ(Shared().Zfw, 60500.0);
    EXPECT_EQ(Data(0).substr(14), " 60.5/25.0");
    Press(McduKey::kR1, "/30.0");
    EXPECT_DOUBLE_EQ(Shared().ZfwEntry, 60.5);
    EXPECT_DOUBLE_EQ(Shared().ZfwCgEntry, 30.0);
    ClearMessage();
    Press(McduKey::kR1, "25.0");
    EXPECT_EQ(Message(), "OUT OF RANGE");
    EXPECT_DOUBLE_EQ(Shared().ZfwEntry, 60.5);
}

TEST_F(InitBFixture, CgFirstEntriesOnOtherTypes)
{
    sim->Set(AircraftType, int32_t{12});
    Show(McduPageId::kInitB);
    EXPECT_EQ(Data(0).substr(13), "@@.@/@@@.@ ");
    struct Case {
        const char* entry;
        double zfw;
        double cg;
    };
    // In sequence: the pair, then each half alone.
    const Case cases[] = {{"25.0/60.5", 60.5, 25.0}, {"/62.0", 62.0, 25.0}, {"30.0", 62.0, 30.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Press(McduKey::kR1, c.entry);
        EXPECT_DOUBLE_EQ(Shared().ZfwEntry, c.zfw);
        EXPECT_DOUBLE_EQ(Shared().ZfwCgEntry, c.cg);
    }
    EXPECT_EQ(Data(0).substr(12), " 30.0/ 62.0 ");
}

TEST_F(InitBFixture, FuelPlanningPrompt)
{
    // (page state, shared state before R3) -> (shared state after, title, prompt line).
    struct Case {
        bool planningAsked; // page state 2: the prompt was pressed before
        int before;
        int after;
        const char* title;
        const char* prompt;
    };
    const Case cases[] = {
        {false, 0, 1, "INIT FUEL PLANING {", "  PLANNING}"},  {false, 4, 4, "INIT FUEL PREDICTION{", "  PLANNING}"},
        {true, 3, 0, "INIT FUEL PREDICTION{", "  PLANNING}"}, {true, 4, 0, "INIT FUEL PREDICTION{", "  PLANNING}"},
        {true, 0, 0, "INIT FUEL PREDICTION{", "  PLANNING}"}, {true, 1, 1, "INIT FUEL PLANING {", "  PLANNING}"},
        {true, 2, 2, "INIT FUEL PLANING {", "  PLANNING}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.planningAsked << " " << c.before);
        managers[0]->ReInitialisePages();
        Shared().ZfwEntered = true;
        Shared().PlanningState = 0;
        Shared().PlannedBlockFuel = 12300.0;
        Show(McduPageId::kInitB);
        if (c.planningAsked)
            Press(McduKey::kR3);
        Shared().PlanningState = c.before;
        Press(McduKey::kR3);
        EXPECT_EQ(Shared().PlanningState, c.after);
        EXPECT_EQ(TitleText(), c.title);
        EXPECT_EQ(Data(2).substr(13), c.prompt);
        if (c.planningAsked && c.before == 3) {
            EXPECT_TRUE(Shared().BlockEntered);
            EXPECT_DOUBLE_EQ(Shared().BlockFuel, 12300.0);
        }
    }
    // A planned block waits for its confirmation, in small cyan.
    Shared().PlanningState = 3;
    Idle();
    EXPECT_EQ(Data(2).substr(14), "  CONFIRM*");
    EXPECT_EQ(Data(1).substr(18, 5), " 12.3");
}

TEST_F(InitBFixture, NoPromptWithoutZfw)
{
    Show(McduPageId::kInitB);
    EXPECT_EQ(Data(2), "---.-/-.-               ");
    Press(McduKey::kR3);
    EXPECT_EQ(Shared().PlanningState, 0);
}

TEST_F(InitBFixture, InFlightInitBHandsOverToFuelPred)
{
    SetPhase(FmgsPof::TakeOff);
    Show(McduPageId::kInitB);
    EXPECT_EQ(Page(), McduPageId::kFuelPred);
    EXPECT_EQ(Title(), "        FUEL PRED       ");
    // Engines started on the ground make the page active too.
    SetPhase(FmgsPof::Preflight);
    Shared().FmsInputs.FuelFlow = 250.0f;
    Show(McduPageId::kInitB);
    EXPECT_EQ(Page(), McduPageId::kFuelPred);
}

TEST_F(InitBFixture, FuelPredIsPassiveBeforeEngineStart)
{
    Shared().FuelOnBoard = 5000.0;
    Show(McduPageId::kFuelPred);
    EXPECT_EQ(Label(2), "RTE RSV/%     ZFW/ZFWCG ");
    EXPECT_EQ(Data(2), "---.-/--.-              ");
    Press(McduKey::kR4, "8.0");
    EXPECT_DOUBLE_EQ(Shared().FuelOnBoard, 5000.0);
    // Started with the engines running, the fuel flow alone is no start.
    sim->Set(OptInitEng, uint8_t{1});
    Shared().FmsInputs.FuelFlow = 900.0f;
    Idle();
    EXPECT_EQ(Data(2), "---.-/--.-              ");
    sim->Set(OptInitEng, uint8_t{0});
    Idle();
    // No destination: the whole FOB field on line 1.
    EXPECT_EQ(Data(0).substr(13), "  5.0/FF+FQ");
    Press(McduKey::kR4, "/FQ");
    EXPECT_EQ(Data(0).substr(13), "  5.0/FQ   ");
    Press(McduKey::kR4, "/FQF");
    EXPECT_EQ(Message(), "FORMAT ERROR");
    Press(McduKey::kR4, "8.0");
    EXPECT_DOUBLE_EQ(Shared().FuelOnBoard, 8000.0);
    EXPECT_EQ(Data(0).substr(13), "  8.0/FQ   ");
}

TEST_F(InitBFixture, GenericFuelPredOutsideTheA320Family)
{
    managers[0]->SetA330Type(8);
    SetPhase(FmgsPof::Cruise);
    Shared().ZfwEntered = true;
    Shared().CruiseTempValid = true;
    Shared().CruiseTemperature = -45.0;
    Shared().TropoEntered = true;
    Shared().TropoFeet = 36090;
    Show(McduPageId::kFuelPred);
    EXPECT_EQ(Label(0), " AT      UTC        EFOB");
    EXPECT_EQ(Label(3), "RTE REV    CRZTEMP/TROPO");
    // FOB on R3, GW/CG on L3 in this form.
    Press(McduKey::kR3, "20.0");
    EXPECT_DOUBLE_EQ(Shared().FuelOnBoard, 20000.0);
    Press(McduKey::kL3, "150.0/25.0");
    EXPECT_DOUBLE_EQ(Shared().CentreOfGravity, 25.0);
    EXPECT_TRUE(Shared().ZfwCgEntered);
}

TEST_F(InitBFixture, A320FuelPredTakesFuelAndWeightsInFlight)
{
    SetPhase(FmgsPof::Cruise);
    Shared().ZfwEntered = true;
    Shared().ZfwEntry = 60.0;
    Show(McduPageId::kFuelPred);
    Press(McduKey::kR4, "8.0");
    EXPECT_DOUBLE_EQ(Shared().FuelOnBoard, 8000.0);
    // The first fuel entry also stands for the block fuel INIT B had not got.
    EXPECT_TRUE(Shared().BlockEntered);
    EXPECT_DOUBLE_EQ(Shared().BlockEntry, 8.0);
    Press(McduKey::kR5, "/30.0");
    EXPECT_TRUE(Shared().ZfwCgEntered);
    EXPECT_DOUBLE_EQ(Shared().CentreOfGravity, 30.0);
    Press(McduKey::kR5, "/50.0");
    EXPECT_EQ(Message(), "OUT OF RANGE");
    EXPECT_DOUBLE_EQ(Shared().CentreOfGravity, 30.0);
    Press(McduKey::kL3, "/5");
    EXPECT_DOUBLE_EQ(Shared().RouteReservePercent, 5.0);
    Press(McduKey::kL5, "/45");
    EXPECT_TRUE(Shared().FinalEnteredAsTime);
    EXPECT_EQ(Shared().FinalTime, 45);
    // No key leaves the page.
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFuelPred);
}

} // namespace
