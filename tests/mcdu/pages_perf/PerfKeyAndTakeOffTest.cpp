// The PERF key's dispatch, the TAKE OFF page and the take-off and go-around altitudes, through the key and screen
// records.
#include <cmath>

#include "PerfPagesFixture.h"
#include "foundation/Units.h"
#include "mcdu/pages_perf/PerfPageIds.h"

using namespace perf_pages;

namespace {

int Feet(double metres)
{
    return static_cast<int>(std::lround(metres * kFeetPerMetre));
}

TEST_F(PerfPagesFixture, PerfKeyShowsThePageOfThePhase)
{
    struct Case {
        int phase;
        int keyPage;
        int expected;
    };
    const Case cases[] = {
        {0, 53, 18}, {1, 53, 18},  {2, 53, 18},  {3, 53, 19},  {4, 53, 20},  {5, 53, 21}, {6, 53, 22}, {7, 53, 73},
        {8, 53, 18}, {1, 100, 90}, {4, 100, 92}, {7, 100, 95}, {8, 100, 90}, {9, 53, 0},  {-1, 53, 0},
    };
    for (int side = 0; side < 2; ++side) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "side " << side << " phase " << c.phase << " page " << c.keyPage);
            SetPhase(c.phase);
            managers[side]->SetCurrentPage(FromUnderlying<McduPageId>(c.keyPage)); // TRANSITIONAL
            Idle(side);
            EXPECT_EQ(Page(side), c.expected);
        }
    }
}

TEST_F(PerfPagesFixture, ThePerfFunctionKeyOpensTakeOffBeforeFlightOnBothSides)
{
    SetPhase(FmgsPof::Preflight);
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        EXPECT_EQ(PressPageKey(3, side), kTakeOff);
        Idle(side);
        EXPECT_EQ(Title(side), "        TAKE OFF        ");
        // An entry on one side shows on the other: both share the plan's record.
        Press(kL1, side == 0 ? "140" : "141", side);
    }
    EXPECT_EQ(Shared().V1, 141);
    Idle(0);
    EXPECT_EQ(Data(0, 0).substr(0, 3), "141");
}

TEST_F(PerfPagesFixture, TakeOffSpeedsAreHeldToTheirRange)
{
    struct Case {
        FmgsPof phase;
        const char* entry;
        bool stored;
        const char* message;
    };
    const Case cases[] = {
        {FmgsPof::Preflight, "99", false, "OUT OF RANGE"},
        {FmgsPof::Preflight, "210", true, ""},
        {FmgsPof::Preflight, "211", false, "OUT OF RANGE"},
        {FmgsPof::Preflight, "14A", false, "OUT OF RANGE"},
        {FmgsPof::TakeOff, "140", false, ""}, // refused without a word while taking off
        {FmgsPof::Preflight, "", false, ""},  // an empty scratchpad stores nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Shared().V1Entered = false;
        Shared().V1 = 0;
        Shared().FmsInputs.PhaseOfFlight = ToUnderlying(c.phase);
        Show(kTakeOff);
        ClearMessage();
        Press(kL1, c.entry);
        EXPECT_EQ(Shared().V1Entered, c.stored);
        EXPECT_EQ(Shared().V1, c.stored ? std::atoi(c.entry) : 0);
        EXPECT_EQ(Message(), c.message);
    }
}

TEST_F(PerfPagesFixture, TakeOffSpeedsShowCyanValuesOrAmberBoxes)
{
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    Show(kTakeOff);
    Press(kL2, "135");
    EXPECT_EQ(Data(0).substr(0, 3), "@@@");
    EXPECT_EQ(DataColour(0, 0), kMcduAmber);
    EXPECT_EQ(Data(1).substr(0, 3), "135");
    EXPECT_EQ(DataColour(1, 0), kMcduCyan);
    // While taking off the speeds show whether entered or not.
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::TakeOff);
    Idle();
    EXPECT_EQ(Data(0).substr(0, 3), "  0");
    EXPECT_EQ(DataColour(0, 0), kMcduCyan);
}

TEST_F(PerfPagesFixture, FlapsAndThsEntries)
{
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    Show(kTakeOff);
    EXPECT_EQ(Data(2).substr(15, 7), "[ ]/[ ]");
    struct Case {
        const char* entry;
        int code;
        const char* flaps;
        const char* ths;
        const char* shown;
    };
    // In sequence: each entry changes only what it names.
    const Case cases[] = {
        {"1/UP1.5", 2, "1", "UP1.5", " 1 /UP1.5"},
        {"/DN0.5", 2, "1", "DN0.5", " 1 /DN0.5"},
        {"3", 4, "3", "DN0.5", " 3 /DN0.5"},
        {"0", 1, "0", "DN0.5", " 0 /DN0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Press(kR3, c.entry);
        EXPECT_EQ(Shared().TakeOffFlaps, c.code);
        EXPECT_STREQ(Shared().TakeOffFlapsText, c.flaps);
        EXPECT_STREQ(Shared().TakeOffThsText, c.ths);
        EXPECT_EQ(Data(2).substr(15, 9), c.shown);
    }
}

TEST_F(PerfPagesFixture, FlexTemperatureAndPhaseMoves)
{
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    Show(kTakeOff);
    EXPECT_EQ(Data(3).substr(19, 4), "[  ]");
    Press(kR4, "-12");
    EXPECT_TRUE(Shared().FlexEntered);
    EXPECT_EQ(Shared().FlexTemperature, -12);
    EXPECT_EQ(Data(3).substr(19, 3), "-12");
    ClearMessage();
    Press(kR4, "100");
    EXPECT_EQ(Message(), "OUT OF RANGE");
    EXPECT_EQ(Shared().FlexTemperature, -12);
    EXPECT_EQ(Press(kL6), kTakeOff);
    EXPECT_EQ(Press(kR6), kClimb);
    Show(kSecTakeOff);
    EXPECT_EQ(Title(), "      SEC TAKE OFF      ");
    EXPECT_EQ(Press(kR6), kSecClimb);
    // Climbing, both copies hand over to the active CLB page.
    SetPhase(FmgsPof::Climb);
    Show(kTakeOff);
    EXPECT_EQ(Page(), kClimb);
    Show(kSecTakeOff);
    EXPECT_EQ(Page(), kClimb);
}

TEST_F(PerfPagesFixture, TheRunwayFieldShowsTheDepartureRunwaysName)
{
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    struct Case {
        bool cityPair;
        const char* departure; // as DEPARTURES or a scenario file leaves it
        const char* shown;     // columns 21 to 23
    };
    const Case cases[] = {
        {true, "ILS27R", "27R"}, {true, "RNV09L", "09L"}, {true, "   27L", "27L"},  {true, "27R", "27R"},
        {true, "ILS9", "  9"},   {true, "", "   "},       {false, "ILS27R", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.departure);
        Shared().FromTo.Entered = c.cityPair;
        CopyText(Shared().DepartureRunway, c.departure, sizeof Shared().DepartureRunway);
        Show(kTakeOff);
        EXPECT_EQ(Label(0).substr(21), "RWY");
        EXPECT_EQ(Data(0).substr(21), c.shown);
        if (c.cityPair && *c.departure) {
            EXPECT_EQ(DataColour(0, 23), kMcduGreen);
        }
    }
}

struct AccelAltsFixture : PerfPagesFixture {
    void SetUp() override
    {
        PerfPagesFixture::SetUp();
        Shared().FromTo.Entered = true;
        Shared().OriginElevation = 500.0 * kMetresPerFoot;
        Shared().DestinationElevation = 2000.0 * kMetresPerFoot;
        Shared().FmsInputs.FcuAltitude = 350; // FL350: no cap
        Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    }
    int ThrRed() { return Feet(Shared().ThrRedAltitude); }
    int Acc() { return Feet(Shared().AccAltitude); }
    int EoAcc() { return Feet(Shared().EoAccAltitude); }
};

TEST_F(AccelAltsFixture, TakeOffAltitudesFollowTheOriginElevation)
{
    Show(kTakeOff);
    EXPECT_EQ(ThrRed(), 2000);
    EXPECT_EQ(Acc(), 2000);
    EXPECT_EQ(EoAcc(), 2000);
    EXPECT_EQ(Data(4), "2000/2000           2000");
    struct Case {
        int key;
        const char* entry;
        int thrRed;
        int acc;
        int eoAcc;
    };
    // In sequence from the defaults.
    const Case cases[] = {
        {kL5, "100", 900, 2000, 2000},        // at least 400 ft above the airport
        {kL5, "40000", 31500, 31500, 2000},   // at most 31000 ft above it
        {kL5, "2500/2000", 2500, 2500, 2000}, // the acceleration never below the reduction
        {kL5, "/3000", 2500, 3000, 2000},     {kR5, "1000", 2500, 3000, 2500},
        {kR5, "CLR", 2500, 3000, 2500},       {kL5, "CLR", 1500, 1500, 2500}, // absolute 1500 ft, then the floor below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Press(c.key, c.entry);
        const int floor = 900;
        EXPECT_EQ(ThrRed(), std::max(c.thrRed, floor));
        EXPECT_EQ(Acc(), std::max(c.acc, floor));
        EXPECT_EQ(EoAcc(), c.eoAcc);
    }
}

TEST_F(AccelAltsFixture, TheFcuAltitudeCapsTakeOffButNotGoAround)
{
    Show(kTakeOff);
    Press(kL5, "3000");
    ASSERT_EQ(ThrRed(), 3000);
    Shared().FmsInputs.FcuAltitude = 20; // 2000 ft
    Idle();
    EXPECT_EQ(ThrRed(), 2000);
    EXPECT_EQ(Acc(), 2000);

    Show(kGoAround);
    Press(kL5, "5000");
    EXPECT_EQ(Feet(Shared().GaThrRedAltitude), 5000);
    EXPECT_EQ(Feet(Shared().GaAccAltitude), 5000);
}

TEST_F(AccelAltsFixture, GoAroundAltitudesFollowTheDestinationElevation)
{
    Show(kGoAround);
    EXPECT_EQ(Title(), "        GO AROUND       ");
    EXPECT_EQ(Feet(Shared().GaThrRedAltitude), 3500);
    EXPECT_EQ(Feet(Shared().GaEoAccAltitude), 3500);
    EXPECT_EQ(Data(4), "3500/3500           3500");
    Press(kL5, "CLR");
    EXPECT_EQ(Feet(Shared().GaThrRedAltitude), 2400);
    EXPECT_EQ(Feet(Shared().GaAccAltitude), 2400);
    EXPECT_FALSE(Shared().PerfPages.GaThrRedEntered);
    // The SEC copy has no ENG OUT ACC.
    Show(kSecGoAround);
    EXPECT_EQ(Label(4), "THR RED/ACC             ");
    EXPECT_EQ(Data(4).substr(13), "           ");
}

TEST_F(AccelAltsFixture, GoAroundPromptsFollowThePhase)
{
    Show(kGoAround);
    EXPECT_EQ(Data(5), "<PHASE                  ");
    EXPECT_EQ(Press(kR6), kGoAround);
    EXPECT_EQ(Press(kL6), kApproach);
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::GoAround);
    Show(kGoAround);
    EXPECT_EQ(Data(5).substr(0, 12), "{APPR PHASE ");
    EXPECT_EQ(Press(kL6), kGoAround);
    EXPECT_EQ(Data(5).substr(0, 19), "*CONFIRM APPR PHASE");
    EXPECT_FALSE(Shared().ActivateApproachRequest);
    // Approach phase requested; the phase logic acts on the request.
    EXPECT_EQ(Press(kL6), kApproach);
    EXPECT_TRUE(Shared().ActivateApproachRequest);
}

} // namespace
