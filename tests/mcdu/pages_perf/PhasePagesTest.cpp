// CLB, CRZ, DES and APPROACH: speed and Mach entries, approach data and minima, EFOB and the phase prompts.
#include <cmath>
#include <cstdio>
#include <string>

#include "PerfPagesFixture.h"
#include "common/TempFolder.h"
#include "foundation/SettingsFile.h"
#include "foundation/Units.h"

namespace {

// Standard-atmosphere conversions written out here, apart from the code under test.
constexpr double kSeaLevelPressure = 101325.0; // Pa
constexpr double kSeaLevelSound = 340.2940;    // m/s
double IsaPressure(double h)
{
    return kSeaLevelPressure * std::pow(1.0 - 2.25577e-5 * h, 5.25588);
}
double MachOfCas(double cas, double h)
{
    const double impact = kSeaLevelPressure * (std::pow(1.0 + 0.2 * std::pow(cas / kSeaLevelSound, 2.0), 3.5) - 1.0);
    return std::sqrt(5.0 * (std::pow(impact / IsaPressure(h) + 1.0, 2.0 / 7.0) - 1.0));
}
double CasOfMach(double mach, double h)
{
    const double impact = IsaPressure(h) * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
    return kSeaLevelSound * std::sqrt(5.0 * (std::pow(impact / kSeaLevelPressure + 1.0, 2.0 / 7.0) - 1.0));
}

TEST_F(PerfPagesFixture, DescentSpeedEntriesBecomeTheDescentMach)
{
    SetPhase(FmgsPof::Preflight);
    struct Case {
        const char* entry;
        double mach;
    };
    // No top of descent: a speed is converted at 10000 m.
    const Case cases[] = {
        {".40", 0.40},
        {".78", 0.78},
        {"280", MachOfCas(280.0 * kMetresPerSecondPerKnot, 10000.0)},
        {"100", MachOfCas(100.0 * kMetresPerSecondPerKnot, 10000.0)},
    };
    Show(McduPageId::kPerfDescent);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Press(McduKey::kL3, c.entry);
        // The descent predictions take it as their managed descent Mach.
        EXPECT_TRUE(performance->Descent().IsDescentMachSelected());
        EXPECT_NEAR(performance->GetManagedDescentMach(), c.mach, 0.003);
    }
    // The pilot's Mach shows in the large font; CLR returns the default.
    EXPECT_EQ(Screen(0).DataLines[2].Cells[0].Attribute & kMcduLargeBit, kMcduLargeBit);
    Press(McduKey::kL3, "CLR");
    EXPECT_FALSE(performance->Descent().IsDescentMachSelected());
    EXPECT_DOUBLE_EQ(performance->GetManagedDescentMach(), 0.6);
}

// PERF DES shows what the descent will fly: the managed descent CAS and Mach
// the predictions publish (nothing before they are computed, never ". 0"),
// PRED TO the FCU altitude the aircraft descends to (the pilot's own once
// entered, CLR back to the FCU's), and the time and distance to it along the
// predicted profile.
TEST_F(PerfPagesFixture, DescentPageShowsTheManagedSpeedsAndPredictsToTheFcuAltitude)
{
    SetPhase(FmgsPof::Descent);
    Shared().CruiseAltitude = 29000.0 * kMetresPerFootReciprocal;
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 290;
    Show(McduPageId::kPerfDescent);
    EXPECT_EQ(Label(2).substr(0, 7), "MANAGED");
    EXPECT_EQ(Data(2).substr(0, 6), "      ") << "no speeds yet";
    EXPECT_EQ(Data(1).substr(19), "FL290");

    // The managed speeds once published, and a profile ahead: from FL290 at
    // the aircraft down 1,000 ft a NM of a straight plan, ten seconds a NM.
    Shared().DescentPredictions[kManagedSpeedMach] = 0.76;
    Shared().DescentPredictions[kManagedSpeedCas] = 300.0 * kMetresPerSecondPerKnot;
    Shared().FmsInputs.Altitude = 29000.0 * kMetresPerFootReciprocal;
    Shared().FmsInputs.ClockTime = 10 * 3600;
    for (int i = 0; i < 4; ++i) {
        ComputedPointRecord p{};
        std::snprintf(p.Name, sizeof p.Name, "D%d", i);
        p.Latitude = 50.0 - i * 10.0 / 60.0;
        p.Longitude = 1.0;
        route->InsertComputedWayPoint(i, p);
    }
    route->UpdateAllWayPoints();
    for (int i = 1; i < 4; ++i) {
        CWayPoint* w = route->GetWayPoint(i);
        w->SetAltAtWpt((29000.0 - 10000.0 * i) * kMetresPerFootReciprocal);
        w->SetDistanceFromAircraft(10.0 * i * kMetresPerNauticalMile);
        w->SetEta(10 * 3600 + 100 * i);
    }
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 100;
    Idle();
    EXPECT_EQ(Data(2).substr(0, 8), "300/.76 ");
    EXPECT_EQ(Data(1).substr(19), "FL100");
    // FL100 is 19 NM on, 190 s from 10:00.
    EXPECT_EQ(Data(2).substr(11, 4), "1003");
    EXPECT_EQ(Data(2).substr(20, 3), " 19");
    Press(McduKey::kR2, "FL150");
    EXPECT_EQ(Data(1).substr(19), "FL150");
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 50;
    Idle();
    EXPECT_EQ(Data(1).substr(19), "FL150") << "the pilot's own";
    Press(McduKey::kR2, "CLR");
    EXPECT_EQ(Data(1).substr(19), "FL050");
    // Before the cruise the FCU altitude is the climb's: PRED TO the cruise level.
    SetPhase(FmgsPof::Climb);
    Idle();
    EXPECT_EQ(Data(1).substr(19), "FL290");
}

TEST_F(PerfPagesFixture, DescentPageCostIndexAndPhaseMoves)
{
    SetPhase(FmgsPof::Preflight);
    Shared().CostIndex = 30;
    Shared().CostIndexEntered = true;
    Show(McduPageId::kPerfDescent);
    Press(McduKey::kL2, "1200");
    EXPECT_EQ(Message(), "OUT OF RANGE");
    EXPECT_EQ(Shared().CostIndex, 30);
    Press(McduKey::kL2, "45");
    EXPECT_EQ(Shared().CostIndex, 45);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfCruise);
    SetPhase(FmgsPof::Descent);
    Show(McduPageId::kPerfDescent);
    Press(McduKey::kL2, "60");
    EXPECT_EQ(Shared().CostIndex, 45); // not in the descent phase
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfDescent);
    EXPECT_EQ(Data(5).substr(0, 19), "*CONFIRM APPR PHASE");
    Show(McduPageId::kSecPerfDescent);
    EXPECT_EQ(Data(5).substr(0, 6), "      "); // no ACTIVATE prompt on SEC
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kSecPerfCruise);
    SetPhase(FmgsPof::GoAround);
    Show(McduPageId::kSecPerfDescent);
    EXPECT_EQ(Page(), McduPageId::kSecPerfGoAround);
}

TEST_F(PerfPagesFixture, EfobFollowsTheKilogramFlag)
{
    SetPhase(FmgsPof::Cruise);
    Shared().EfobAtDestination = 5230.0;
    struct Case {
        uint8_t kilograms;
        const char* shown;
    };
    // Ten tonnes or more start a column further left, so the field ends at the edge.
    const Case cases[] = {{1, "  5.2"}, {0, " 11.5"}};
    for (McduPageId page : {McduPageId::kPerfCruise, McduPageId::kPerfDescent}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << ToUnderlying(page) << " " << c.shown);
            sim->Set(OptUnitsKg, c.kilograms);
            Show(page);
            EXPECT_EQ(Label(0).substr(20), "EFOB");
            EXPECT_EQ(Data(0).substr(19), c.shown);
        }
    }
}

TEST_F(PerfPagesFixture, ClimbMachPreselectionPredictsAtTheMachSpeed)
{
    SetPhase(FmgsPof::Preflight);
    Shared().CruiseAltitude = 35000.0 * kMetresPerFoot;
    Show(McduPageId::kPerfClimb);
    ASSERT_DOUBLE_EQ(Perf().ClimbPredToAltitude, Shared().CruiseAltitude);
    struct Case {
        const char* entry;
        const char* shown;
        double speed; // m/s
    };
    const Case cases[] = {
        {".78", ".78", CasOfMach(0.78, 35000.0 * kMetresPerFoot)},
        {"280", "280", 280.0 * kMetresPerSecondPerKnot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Press(McduKey::kL4, c.entry);
        ASSERT_TRUE(shared->ClbFlag);
        EXPECT_EQ(Data(3).substr(0, 3), c.shown);
        EXPECT_NEAR(Perf().ClimbPredictions[kPredictionSelected].Speed, c.speed, 0.5);
    }
    // A speed entry outside its range changes nothing.
    for (const char* entry : {"0.30", "351", "9X"}) {
        SCOPED_TRACE(entry);
        Press(McduKey::kL4, entry);
        EXPECT_EQ(shared->ClbInt, 280);
    }
    Press(McduKey::kL4, ".85");
    EXPECT_EQ(shared->ClbInt, 850);
    Press(McduKey::kL3);
    EXPECT_FALSE(shared->ClbFlag);
    EXPECT_EQ(Data(3).substr(0, 4), "*[ ]");
}

// A new city pair starts the pages afresh: CLB drops its preselected speed
// and puts the cost index to 0, still entered, on both sides.
TEST_F(PerfPagesFixture, ANewCityPairPutsTheCostIndexToZeroAndDropsThePreselection)
{
    SetPhase(FmgsPof::Preflight);
    Show(McduPageId::kPerfClimb);
    Press(McduKey::kL2, "45");
    Press(McduKey::kL4, "280");
    ASSERT_EQ(Shared().CostIndex, 45);
    ASSERT_TRUE(Shared().ClbFlag);
    EXPECT_EQ(Data(1).substr(0, 3), " 45");
    for (int side : {0, 1})
        Shared().InitAFlags[side] = true; // what INIT A does with a new FROM/TO
    for (int side : {1, 0}) {
        SCOPED_TRACE(side);
        Show(McduPageId::kPerfClimb, side);
        EXPECT_EQ(Shared().CostIndex, 0);
        EXPECT_TRUE(Shared().CostIndexEntered);
        EXPECT_FALSE(Shared().ClbFlag);
        EXPECT_EQ(Data(1, side).substr(0, 3), "  0");
        EXPECT_EQ(Data(3, side).substr(0, 4), "*[ ]");
    }
}

TEST_F(PerfPagesFixture, ClimbActivateApproachNeedsTwoPresses)
{
    SetPhase(FmgsPof::Climb);
    Show(McduPageId::kPerfClimb);
    EXPECT_EQ(Data(5), "{APPR PHASE       PHASE>");
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfClimb);
    EXPECT_EQ(Data(5), "*CONFIRM APPR PHASE     ");
    EXPECT_EQ(DataColour(5, 0), kMcduAmber);
    // Leaving and coming back drops the pending confirmation.
    Show(McduPageId::kPerfCruise);
    SetPhase(FmgsPof::Climb);
    Show(McduPageId::kPerfClimb);
    EXPECT_EQ(Data(5), "{APPR PHASE       PHASE>");
    Press(McduKey::kL6);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfApproach);
    EXPECT_TRUE(Shared().ActivateApproachRequest);
}

TEST_F(PerfPagesFixture, CruiseCabinRate)
{
    SetPhase(FmgsPof::Climb);
    Show(McduPageId::kPerfCruise);
    EXPECT_EQ(Data(3).substr(15), "-350FT/MN");
    Press(McduKey::kR4, "500");
    EXPECT_EQ(Perf().CabinRate, 500);
    Show(McduPageId::kPerfCruise);
    EXPECT_EQ(Data(3).substr(15), "-500FT/MN");
    Press(McduKey::kR4, "1200");
    EXPECT_EQ(Message(), "OUT OF RANGE");
    EXPECT_EQ(Perf().CabinRate, 500);
    Press(McduKey::kR4, "CLR");
    EXPECT_EQ(Perf().CabinRate, 350);
    Show(McduPageId::kPerfCruise);
    EXPECT_EQ(Data(3).substr(15), "-350FT/MN");
    EXPECT_EQ(Press(McduKey::kR5), McduPageId::kStepAlts);
    Show(McduPageId::kSecPerfCruise);
    EXPECT_EQ(Label(3).substr(10), "              "); // no cabin rate on SEC
    EXPECT_EQ(Press(McduKey::kR5), McduPageId::kSecStepAlts);
}

TEST_F(PerfPagesFixture, ClimbDerateOnlyWithEnginesThatHaveOne)
{
    SetPhase(FmgsPof::Preflight);
    struct Case {
        int engine;
        const char* entry;
        const char* shown; // from column 17 of line 5's label and column 19 of its data
        bool d2;
    };
    const Case cases[] = {
        {4, "D2", "", false},                              // IAE V2500: no derate
        {2, "", "[ ]*", false},                            // PW4000
        {2, "D2", " D2", true},    {2, "D3", " D2", true}, // FORMAT ERROR, the derate stays
        {2, "CLR", "[ ]*", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.engine << " " << c.entry);
        sim->Set(EngineType, int32_t{c.engine});
        Show(McduPageId::kPerfClimb);
        if (c.entry[0])
            Press(McduKey::kR5, c.entry);
        EXPECT_EQ(Shared().ClimbDerateD2, c.d2);
        EXPECT_EQ(Label(4).substr(17, 6), c.shown[0] ? "DERATE" : "      ");
        EXPECT_EQ(Data(4).substr(19, std::string(c.shown).size()), c.shown);
    }
}

struct ApproachFixture : PerfPagesFixture {
    void SetUp() override
    {
        PerfPagesFixture::SetUp();
        SetPhase(FmgsPof::Cruise);
        Shared().DestinationElevation = 500.0 * kMetresPerFoot;
        Show(McduPageId::kPerfApproach);
    }
    int MdaFeet() { return static_cast<int>(std::lround(Shared().Mda * kFeetPerMetre)); }
    int DhFeet() { return static_cast<int>(std::lround(Shared().Dh * kFeetPerMetre)); }
};

TEST_F(ApproachFixture, QnhEntries)
{
    EXPECT_EQ(Data(0).substr(0, 4), "@@@@");
    Press(McduKey::kL1, "29.92");
    EXPECT_EQ(Shared().Qnh, 1013);
    EXPECT_TRUE(Shared().QnhEntered);
    EXPECT_EQ(Data(0).substr(0, 5), "29.92");
    ClearMessage();
    Press(McduKey::kL1, "1051");
    EXPECT_EQ(Message(), "OUT OF RANGE");
    EXPECT_EQ(Shared().Qnh, 1013);
}

TEST_F(ApproachFixture, MinimaEntries)
{
    struct Case {
        McduKey key;
        const char* entry;
        const char* message;
        int mda; // ft, -1 none
        int dh;  // ft, -1 none, 0 NO
        const char* mdaShown;
        const char* dhShown;
    };
    // In sequence.
    const Case cases[] = {
        {McduKey::kR2, "200", "", 500, -1, "500 ", "[  ]"},              // not below the airport
        {McduKey::kR2, "6000", "", 5000, -1, "5000", "[  ]"},            // at most 5000 ft
        {McduKey::kR2, "12X", "FORMAT ERROR", 5000, -1, "5000", "[  ]"}, // a refused entry keeps the MDA
        {McduKey::kR3, "NO", "", -1, 0, "[  ]", "NO  "},                 // a DH removes the MDA
        {McduKey::kR3, "800", "OUT OF RANGE", -1, 0, "[  ]", "NO  "},
        {McduKey::kR3, "200", "", -1, 200, "[  ]", "200 "},
        {McduKey::kR2, "1200", "", 1200, -1, "1200", "[  ]"}, // and the other way round
        {McduKey::kR2, "CLR", "", -1, -1, "[  ]", "[  ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ClearMessage();
        Press(c.key, c.entry);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(c.mda < 0 ? -1 : MdaFeet(), c.mda);
        EXPECT_EQ(c.dh < 0 ? -1 : DhFeet(), c.dh);
        if (c.mda < 0) {
            EXPECT_LT(Shared().Mda, 0.0);
        }
        if (c.dh < 0) {
            EXPECT_LT(Shared().Dh, 0.0);
        }
        EXPECT_EQ(Data(1).substr(19, 4), c.mdaShown);
        EXPECT_EQ(Data(2).substr(19, 4), c.dhShown);
    }
}

TEST_F(ApproachFixture, LandingWindEntries)
{
    struct Case {
        const char* entry;
        bool set;
        const char* shown;
    };
    const Case cases[] = {
        {"270/15", true, "270^/15"},  {"CLR", false, "[ ]/[ ]"},
        {"270/15", true, "270^/15"},  {"270/1", false, "[ ]/[ ]"},  // 1 kt is no wind
        {"090/150", true, "090^/99"}, {"090/250", true, "090^/99"}, // refused: the last wind stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Press(McduKey::kL3, c.entry);
        EXPECT_EQ(Shared().MagWindEntered, c.set);
        EXPECT_EQ(Data(2).substr(0, 7), c.shown);
    }
    EXPECT_DOUBLE_EQ(Shared().WindSpeed, 150.0 * kMetresPerSecondPerKnot);
}

// TRANS ALT shows the destination's transition altitude until one is
// entered (a value, never 0), then the entered one.
TEST_F(ApproachFixture, TransitionAltitudeIsTheDestinationsUntilEntered)
{
    for (const auto& [metres, shown] : {std::pair{1371.6, " 4500"}, std::pair{1828.8, " 6000"}}) {
        SCOPED_TRACE(shown);
        Shared().TransitionLevel = metres;
        Show(McduPageId::kPerfApproach);
        EXPECT_EQ(Data(3).substr(0, 5), shown);
    }
    Press(McduKey::kL4, "7000");
    EXPECT_TRUE(Shared().PerfPages.ArrivalTransAltEntered);
    EXPECT_EQ(Data(3).substr(0, 5), " 7000");
    Shared().TransitionLevel = 1371.6;
    Show(McduPageId::kPerfApproach);
    EXPECT_EQ(Data(3).substr(0, 5), " 7000");
}

// FINAL names the approach of the arrival the plan holds; an arrival dropped with its destination (its names
// left behind) or one without an approach leaves it blank.
TEST_F(ApproachFixture, FinalIsTheApproachOfTheArrivalThePlanHolds)
{
    struct Case {
        const char* name;
        bool exists;
        const char* approach;
        const char* shown;
    };
    const Case cases[] = {
        {"no arrival", false, "", "      "},
        {"ILS inserted", true, "ILS09L", "ILS09L"},
        {"RNAV inserted", true, "RNV27R", "RNV27R"},
        {"dropped with its destination", false, "ILS09L", "      "},
        {"a STAR without approach", true, "", "      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shared().ArrivalExists = c.exists;
        CopyText(Shared().ArrivalRunway, c.approach, sizeof Shared().ArrivalRunway);
        Show(McduPageId::kPerfApproach);
        EXPECT_EQ(Data(0).substr(18, 6), c.shown);
        if (c.shown[0] != ' ') {
            EXPECT_EQ(DataColour(0, 18), kMcduCyan);
        }
    }

    // Each plan's own: the SEC page shows the secondary plan's approach.
    Shared().ArrivalExists = secShared->ArrivalExists = true;
    CopyText(Shared().ArrivalRunway, "RNV27R", sizeof Shared().ArrivalRunway);
    CopyText(secShared->ArrivalRunway, "ILS08R", sizeof secShared->ArrivalRunway);
    Show(McduPageId::kSecPerfApproach);
    EXPECT_EQ(Data(0).substr(18, 6), "ILS08R");
    Show(McduPageId::kPerfApproach);
    EXPECT_EQ(Data(0).substr(18, 6), "RNV27R");
}

// A lesson saved with an arrival brings its approach back to FINAL once loaded, with nothing entered again.
TEST_F(ApproachFixture, FinalIsTheSavedArrivalsApproachAfterALoad)
{
    TempFolder folder{"perfappr"};
    const std::string path = folder.File("lesson.ini");
    Shared().ArrivalExists = true;
    CopyText(Shared().ArrivalRunway, "ILS26L", sizeof Shared().ArrivalRunway);
    {
        SettingsFileClass file(path.c_str(), SettingsFileClass::kWrite);
        file.WriteToSettingsFile("[FMGS_ACT]\n");
        route->SaveRouteState(&file);
    }
    Shared().ArrivalExists = false;
    Shared().ArrivalRunway[0] = '\0';
    Show(McduPageId::kPerfApproach);
    ASSERT_EQ(Data(0).substr(18, 6), "      ");
    {
        SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
        route->RestoreRouteState(&file, "FMGS_ACT");
    }
    Show(McduPageId::kPerfApproach);
    EXPECT_EQ(Data(0).substr(18, 6), "ILS26L");
}

TEST_F(ApproachFixture, ConfigurationAndPhaseMoves)
{
    EXPECT_EQ(Data(3).substr(18, 6), "CONF3*");
    EXPECT_EQ(Data(4).substr(18, 4), "FULL");
    Press(McduKey::kR4);
    EXPECT_TRUE(Shared().Conf3Selected);
    EXPECT_EQ(Data(3).substr(18, 5), "CONF3");
    EXPECT_EQ(Data(4).substr(18, 5), "FULL*");
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kPerfDescent);
    Show(McduPageId::kPerfApproach);
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kPerfGoAround);
    SetPhase(FmgsPof::GoAround);
    Show(McduPageId::kSecPerfApproach);
    EXPECT_EQ(Page(), McduPageId::kPerfGoAround);
}

} // namespace
