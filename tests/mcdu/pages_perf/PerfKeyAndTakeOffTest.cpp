// The PERF key's dispatch, the TAKE OFF page and the take-off and go-around altitudes, through the key and screen
// records.
#include <cmath>

#include "PerfPagesFixture.h"
#include "foundation/Units.h"

namespace {

// Altitudes are stored in metres while the expectations are in whole feet. Rounding before the
// cast matters: 2000 ft taken to metres and back can land a hair under 2000, which plain
// truncation would report as 1999.
int Feet(double metres)
{
    return static_cast<int>(std::lround(metres * kFeetPerMetre));
}

TEST_F(PerfPagesFixture, PerfKeyShowsThePageOfThePhase)
{
    struct Case {
        // A plain int rather than FmgsPof, so that the table can feed raw values such as 9 and -1,
        // which must lead to the A/C status page.
        int phase;
        McduPageId keyPage;
        McduPageId expected;
    };
    // Phases 0, 1, 2 and 8 share the take-off page; 3 to 7 have a page each. The secondary key
    // page must pick the secondary copy for the same phase, as 4 gives the secondary cruise page.
    const Case cases[] = {
        {0, McduPageId::kPerf, McduPageId::kPerfTakeOff},       {1, McduPageId::kPerf, McduPageId::kPerfTakeOff},
        {2, McduPageId::kPerf, McduPageId::kPerfTakeOff},       {3, McduPageId::kPerf, McduPageId::kPerfClimb},
        {4, McduPageId::kPerf, McduPageId::kPerfCruise},        {5, McduPageId::kPerf, McduPageId::kPerfDescent},
        {6, McduPageId::kPerf, McduPageId::kPerfApproach},      {7, McduPageId::kPerf, McduPageId::kPerfGoAround},
        {8, McduPageId::kPerf, McduPageId::kPerfTakeOff},       {1, McduPageId::kSecPerf, McduPageId::kSecPerfTakeOff},
        {4, McduPageId::kSecPerf, McduPageId::kSecPerfCruise},  {7, McduPageId::kSecPerf, McduPageId::kSecPerfGoAround},
        {8, McduPageId::kSecPerf, McduPageId::kSecPerfTakeOff}, {9, McduPageId::kPerf, McduPageId::kAcStatus},
        {-1, McduPageId::kPerf, McduPageId::kAcStatus},
    };
    for (int side = 0; side < 2; ++side) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "side " << side << " phase " << c.phase << " page " << ToUnderlying(c.keyPage));
            SetPhase(c.phase);
            // The key's page is requested directly instead of through Show, so a single idle call
            // has to be enough for the dispatch to replace it with the phase's page.
            managers[side]->SetCurrentPage(c.keyPage);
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
        EXPECT_EQ(PressPageKey(McduFunctionKey::kPerf, side), McduPageId::kPerfTakeOff);
        Idle(side);
        EXPECT_EQ(Title(side), "        TAKE OFF        ");
        // An entry on one side shows on the other: both share the plan's record.
        Press(McduKey::kL1, side == 0 ? "140" : "141", side);
    }
    // Side 1 typed last, so its 141 must have replaced the 140 from side 0.
    EXPECT_EQ(Shared().V1, 141);
    // Side 0 last drew its screen before side 1 made its entry; without another idle call the old
    // 140 could still be read there.
    Idle(0);
    EXPECT_EQ(Data(0, 0).substr(0, 3), "141");
}

// The upper limit is inclusive: 210 is stored and 211 refused, while 99 is already too low. A
// malformed number such as 14A gets the range message, not a format error.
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
        // Cleared for each case because 210 is stored early in the table; the refused 211 after it
        // would otherwise find V1 still marked as entered.
        Shared().V1Entered = false;
        Shared().V1 = 0;
        Shared().FmsInputs.PhaseOfFlight = ToUnderlying(c.phase);
        Show(McduPageId::kPerfTakeOff);
        // Reads off what an earlier case left behind, so the message compared below can only come
        // from this entry.
        ClearMessage();
        Press(McduKey::kL1, c.entry);
        EXPECT_EQ(Shared().V1Entered, c.stored);
        // A refused entry must leave the zero set above, so the text is converted only for the
        // case that is stored.
        EXPECT_EQ(Shared().V1, c.stored ? std::atoi(c.entry) : 0);
        EXPECT_EQ(Message(), c.message);
    }
}

TEST_F(PerfPagesFixture, TakeOffSpeedsShowCyanValuesOrAmberBoxes)
{
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    Show(McduPageId::kPerfTakeOff);
    // V2's neighbour alone is filled in, which leaves the first line unentered: one screen then
    // shows both the amber boxes and a cyan value.
    Press(McduKey::kL2, "135");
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
    Show(McduPageId::kPerfTakeOff);
    EXPECT_EQ(Data(2).substr(15, 7), "[ ]/[ ]");
    struct Case {
        const char* entry;
        // The stored code is the flap setting plus one: 1 gives 2, 3 gives 4 and 0 gives 1, so
        // flaps 0 differs from a zero field.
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
    // No reset between cases, since the later rows rely on what came before: "3" carries no trim
    // and must keep the DN0.5 of the row above, just as "/DN0.5" keeps flaps 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Press(McduKey::kR3, c.entry);
        EXPECT_EQ(Shared().TakeOffFlaps, c.code);
        EXPECT_STREQ(Shared().TakeOffFlapsText, c.flaps);
        EXPECT_STREQ(Shared().TakeOffThsText, c.ths);
        EXPECT_EQ(Data(2).substr(15, 9), c.shown);
    }
}

TEST_F(PerfPagesFixture, FlexTemperatureAndPhaseMoves)
{
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    Show(McduPageId::kPerfTakeOff);
    EXPECT_EQ(Data(3).substr(19, 4), "[  ]");
    Press(McduKey::kR4, "-12");
    EXPECT_TRUE(Shared().FlexEntered);
    EXPECT_EQ(Shared().FlexTemperature, -12);
    EXPECT_EQ(Data(3).substr(19, 3), "-12");
    ClearMessage();
    Press(McduKey::kR4, "100");
    EXPECT_EQ(Message(), "OUT OF RANGE");
    // The refused 100 must leave the earlier -12 in place.
    EXPECT_EQ(Shared().FlexTemperature, -12);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfTakeOff);
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kPerfClimb);
    Show(McduPageId::kSecPerfTakeOff);
    EXPECT_EQ(Title(), "      SEC TAKE OFF      ");
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kSecPerfClimb);
    // Climbing, both copies hand over to the active CLB page.
    SetPhase(FmgsPof::Climb);
    Show(McduPageId::kPerfTakeOff);
    EXPECT_EQ(Page(), McduPageId::kPerfClimb);
    Show(McduPageId::kSecPerfTakeOff);
    EXPECT_EQ(Page(), McduPageId::kPerfClimb);
}

TEST_F(PerfPagesFixture, TheRunwayFieldShowsTheDepartureRunwaysName)
{
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    struct Case {
        bool cityPair;
        const char* departure; // as DEPARTURES or a scenario file leaves it
        const char* shown;     // columns 21 to 23
    };
    // The three-character field is right-aligned without the approach prefix: "ILS9" has to give
    // two blanks and a 9, so taking the last three characters, "LS9", would fail. Without a city
    // pair the field stays blank even when a runway name is present.
    const Case cases[] = {
        {true, "ILS27R", "27R"}, {true, "RNV09L", "09L"}, {true, "   27L", "27L"},  {true, "27R", "27R"},
        {true, "ILS9", "  9"},   {true, "", "   "},       {false, "ILS27R", "   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.departure);
        Shared().FromTo.Entered = c.cityPair;
        CopyText(Shared().DepartureRunway, c.departure, sizeof Shared().DepartureRunway);
        Show(McduPageId::kPerfTakeOff);
        EXPECT_EQ(Label(0).substr(21), "RWY");
        EXPECT_EQ(Data(0).substr(21), c.shown);
        // Colour is checked only where a name is expected. Column 23 is the field's last cell,
        // which even the one-digit runway fills.
        if (c.cityPair && *c.departure) {
            EXPECT_EQ(DataColour(0, 23), kMcduGreen);
        }
    }
}

// Puts the origin at 500 ft and the destination at 2000 ft. The different elevations reveal which
// airport an altitude was derived from: the defaults lie 1500 ft above it, so take-off gives 2000
// and go-around 3500.
struct AccelAltsFixture : PerfPagesFixture {
    void SetUp() override
    {
        PerfPagesFixture::SetUp();
        Shared().FromTo.Entered = true;
        Shared().OriginElevation = 500.0 * kMetresPerFoot;
        Shared().DestinationElevation = 2000.0 * kMetresPerFoot;
        Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 350; // FL350: no cap
        Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    }
    int ThrRed() { return Feet(Shared().ThrRedAltitude); }
    int Acc() { return Feet(Shared().AccAltitude); }
    int EoAcc() { return Feet(Shared().EoAccAltitude); }
};

TEST_F(AccelAltsFixture, TakeOffAltitudesFollowTheOriginElevation)
{
    Show(McduPageId::kPerfTakeOff);
    EXPECT_EQ(ThrRed(), 2000);
    EXPECT_EQ(Acc(), 2000);
    EXPECT_EQ(EoAcc(), 2000);
    EXPECT_EQ(Data(4), "2000/2000           2000");
    // Expected values are in feet. The engine-out altitude is raised to the thrust reduction only
    // by an entry on its own key: it stays at 2000 when the reduction becomes 2500, then 1000
    // typed on R5 gives 2500. Clearing the left field afterwards does not pull it down again.
    struct Case {
        McduKey key;
        const char* entry;
        int thrRed;
        int acc;
        int eoAcc;
    };
    // In sequence from the defaults.
    const Case cases[] = {
        {McduKey::kL5, "100", 900, 2000, 2000},        // at least 400 ft above the airport
        {McduKey::kL5, "40000", 31500, 31500, 2000},   // at most 31000 ft above it
        {McduKey::kL5, "2500/2000", 2500, 2500, 2000}, // the acceleration never below the reduction
        {McduKey::kL5, "/3000", 2500, 3000, 2000},
        {McduKey::kR5, "1000", 2500, 3000, 2500},
        {McduKey::kR5, "CLR", 2500, 3000, 2500},
        {McduKey::kL5, "CLR", 1500, 1500, 2500}, // absolute 1500 ft, then the floor below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Press(c.key, c.entry);
        // The origin's 500 ft plus the 400 ft minimum height above it.
        const int floor = 900;
        EXPECT_EQ(ThrRed(), std::max(c.thrRed, floor));
        EXPECT_EQ(Acc(), std::max(c.acc, floor));
        EXPECT_EQ(EoAcc(), c.eoAcc);
    }
}

TEST_F(AccelAltsFixture, TheFcuAltitudeCapsTakeOffButNotGoAround)
{
    Show(McduPageId::kPerfTakeOff);
    Press(McduKey::kL5, "3000");
    // The 3000 ft entry must stand first, or the drop to 2000 below would not show the cap at
    // work.
    ASSERT_EQ(ThrRed(), 3000);
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 20; // 2000 ft
    // No key is pressed: the page's own update has to cut the altitudes already stored.
    Idle();
    EXPECT_EQ(ThrRed(), 2000);
    EXPECT_EQ(Acc(), 2000);

    // The FCU altitude is still 2000 ft here, so 5000 ft standing for both go-around altitudes
    // shows that they ignore it.
    Show(McduPageId::kPerfGoAround);
    Press(McduKey::kL5, "5000");
    EXPECT_EQ(Feet(Shared().GaThrRedAltitude), 5000);
    EXPECT_EQ(Feet(Shared().GaAccAltitude), 5000);
}

TEST_F(AccelAltsFixture, GoAroundAltitudesFollowTheDestinationElevation)
{
    Show(McduPageId::kPerfGoAround);
    EXPECT_EQ(Title(), "        GO AROUND       ");
    EXPECT_EQ(Feet(Shared().GaThrRedAltitude), 3500);
    EXPECT_EQ(Feet(Shared().GaEoAccAltitude), 3500);
    EXPECT_EQ(Data(4), "3500/3500           3500");
    Press(McduKey::kL5, "CLR");
    // Clearing gives 2400 and not 1500, because the 400 ft minimum above the 2000 ft destination
    // outweighs the absolute 1500 ft. At the 500 ft origin that minimum is just 900, so 1500
    // stands there.
    EXPECT_EQ(Feet(Shared().GaThrRedAltitude), 2400);
    EXPECT_EQ(Feet(Shared().GaAccAltitude), 2400);
    // A cleared altitude holds a usable value again but no longer counts as the pilot's entry.
    EXPECT_FALSE(Shared().PerfPages.GaThrRedEntered);
    // The SEC copy has no ENG OUT ACC.
    Show(McduPageId::kSecPerfGoAround);
    EXPECT_EQ(Label(4), "THR RED/ACC             ");
    EXPECT_EQ(Data(4).substr(13), "           ");
}

TEST_F(AccelAltsFixture, GoAroundPromptsFollowThePhase)
{
    Show(McduPageId::kPerfGoAround);
    // Outside the go-around phase L6 is plain page navigation to the approach page, and R6 leads
    // nowhere.
    EXPECT_EQ(Data(5), "<PHASE                  ");
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kPerfGoAround);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfApproach);
    Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::GoAround);
    Show(McduPageId::kPerfGoAround);
    EXPECT_EQ(Data(5).substr(0, 12), "{APPR PHASE ");
    // In the go-around phase the first press merely arms the prompt: the page stays, the text
    // changes to the confirmation and no request may be raised yet. The second press raises it and
    // moves to the approach page.
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfGoAround);
    EXPECT_EQ(Data(5).substr(0, 19), "*CONFIRM APPR PHASE");
    EXPECT_FALSE(Shared().ActivateApproachRequest);
    // Approach phase requested; the phase logic acts on the request.
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfApproach);
    EXPECT_TRUE(Shared().ActivateApproachRequest);
}

} // namespace
