// INIT A and the ROUTE selection page driven like a pilot on either side:
// city pair, route list, INSERT, the route loading over the following updates.
#include <string>
#include <vector>

#include "FmcFixture.h"
#include "common/TempFolder.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/SettingsFile.h"
#include "navdb/AirportManager.h"

namespace {

struct InitRouteTest : FmcSideFixture {};

// The FROM/TO airports are found once: the departure airport's transition
// altitude (6000 ft at EGLL, 4500 ft at LFPG) reaches TAKE OFF, small
// until the pilot enters one.
TEST_P(InitRouteTest, TakeOffShowsTheTransitionAltitudeOfTheDepartureAirport)
{
    struct Case {
        const char* cityPair;
        const char* shown;
    };
    const Case cases[] = {{"EGLL/LFPG", " 6000"}, {"LFPG/EGLL", " 4500"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cityPair);
        PressPageKey(Side(), McduFunctionKey::kInit);
        Enter(c.cityPair, McduKey::kR1);
        PressLineKey(Side(), McduKey::kL6); // RETURN from the route list
        ASSERT_EQ(Page(), McduPageId::kInitA);
        PressPageKey(Side(), McduFunctionKey::kPerf);
        Frames(2);
        ASSERT_EQ(Page(), McduPageId::kPerfTakeOff);
        EXPECT_EQ(Label(3), "TRANS ALT   FLEX TO TEMP");
        EXPECT_EQ(Data(3).substr(0, 5), c.shown);
        EXPECT_EQ(Screen(Side()).DataLines[3].Cells[1].Attribute & kMcduLargeBit, 0) << "small: not entered";
    }
    Enter("4000", McduKey::kL4);
    EXPECT_EQ(Data(3).substr(0, 5), " 4000");
    EXPECT_NE(Screen(Side()).DataLines[3].Cells[1].Attribute & kMcduLargeBit, 0);
}

TEST_P(InitRouteTest, CityPairRouteListInsertLoadsTheRoute)
{
    PressPageKey(Side(), McduFunctionKey::kInit);
    ASSERT_EQ(Page(), McduPageId::kInitA);
    EXPECT_EQ(Title(Side()), "          INIT         }");
    EXPECT_EQ(Data(0), "@@@@@@@@@@@@   @@@@/@@@@");
    EXPECT_EQ(Data(4), "@@@                WIND>");
    EXPECT_EQ(Data(5), "-----              36089");

    Enter("EGLL/LFPG", McduKey::kR1);
    ASSERT_EQ(Page(), McduPageId::kRouteSelection);
    EXPECT_EQ(Title(Side()), "      EGLL/LFPG    1/1  ");
    EXPECT_EQ(Data(0), "DVR1                    ");
    EXPECT_EQ(Data(1).substr(0, 12), "  EGLL   DVR");
    EXPECT_EQ(Data(5), "<RETURN          INSERT*");
    // The city pair built the first plan.
    EXPECT_EQ(Plan().front(), "EGLL");

    PressLineKey(Side(), McduKey::kR6, 1, 8); // INSERT, then the load runs on INIT A
    ASSERT_EQ(Page(), McduPageId::kInitA);
    EXPECT_EQ(Data(0), "DVR1           EGLL/LFPG");
    EXPECT_EQ(Data(2).substr(0, 8), "KST01   ");
    EXPECT_EQ(Data(4), " 30                WIND>");
    EXPECT_EQ(Data(5), "FL290 /-42         36089"); // the temperature of the standard atmosphere there
    EXPECT_EQ(fmc->GetActiveData().CoRteState, 6);
    const std::vector<std::string> plan = Plan();
    const std::vector<std::string> route = {"DVR", "SANDY", "SOVAT", "RATUK", "VESAN", "DIPER", "NURMO"};
    ASSERT_GE(plan.size(), route.size() + 2);
    EXPECT_EQ(plan.front(), "EGLL");
    EXPECT_EQ(plan[plan.size() - 2], "LFPG"); // before the end-of-route mark
    std::vector<std::string> found;
    for (const std::string& name : plan)
        for (const std::string& r : route)
            if (name == r)
                found.push_back(name);
    EXPECT_EQ(found, route);
}

TEST_P(InitRouteTest, CostIndexIsLimitedTo999)
{
    PressPageKey(Side(), McduFunctionKey::kInit);
    Enter("1500", McduKey::kL5);
    EXPECT_EQ(fmc->GetActiveData().CostIndex, 999);
    EXPECT_EQ(Data(4), "999                WIND>");
}

TEST_P(InitRouteTest, SameCityPairKeepsThePlanANewDestinationClearsIt)
{
    PressPageKey(Side(), McduFunctionKey::kInit);
    Enter("EGLL/LFPG", McduKey::kR1);
    PressLineKey(Side(), McduKey::kR6, 1, 8);
    const std::vector<std::string> loaded = Plan();
    ASSERT_GT(loaded.size(), 5u);

    Enter("EGLL/LFPG", McduKey::kR1);
    EXPECT_EQ(Plan(), loaded);
    PressLineKey(Side(), McduKey::kL6); // RETURN from the route list

    Enter("EGLL/EHAM", McduKey::kR1);
    ASSERT_EQ(Page(), McduPageId::kRouteSelection);
    EXPECT_EQ(Data(0), "BPK1                    ");
    const std::vector<std::string> plan = Plan();
    ASSERT_FALSE(plan.empty());
    EXPECT_EQ(plan.front(), "EGLL");
    EXPECT_EQ(plan, (std::vector<std::string>{"EGLL", "---", "EHAM", "---"}));
}

TEST_P(InitRouteTest, UnknownAirportAndRouteLessPair)
{
    PressPageKey(Side(), McduFunctionKey::kInit);
    Enter("EGLL/ZZZZ", McduKey::kR1);
    EXPECT_EQ(Page(), McduPageId::kInitA);
    EXPECT_FALSE(fmc->GetActiveData().FromTo.Entered);
    EXPECT_EQ(std::string(fmc->GetActiveData().MessageSlot[Side()].Text).substr(0, 21), "ZZZZ NOT IN DATA BASE");

    Enter("LFPG/EHAM", McduKey::kR1);
    ASSERT_EQ(Page(), McduPageId::kRouteSelection);
    EXPECT_EQ(Data(0), "NONE                    ");
    PressLineKey(Side(), McduKey::kR6); // INSERT with no route does nothing
    EXPECT_EQ(Page(), McduPageId::kRouteSelection);
}

TEST_P(InitRouteTest, TropoEntryLastsUntilThePageIsLeft)
{
    PressPageKey(Side(), McduFunctionKey::kInit);
    Enter("39000", McduKey::kR6);
    EXPECT_EQ(Data(5).substr(18), " 39000");
    EXPECT_TRUE(fmc->GetActiveData().TropoEntered);
    PressPageKey(Side(), McduFunctionKey::kFlightPlan);
    PressPageKey(Side(), McduFunctionKey::kInit);
    EXPECT_EQ(Data(5).substr(18), " 36089");
}

TEST_P(InitRouteTest, FuelPredictionInFlight)
{
    fmc->GetActiveData().FmsInputs.PhaseOfFlight = 3;
    Inputs().PhaseOfFlight = 3;
    PressPageKey(Side(), McduFunctionKey::kInit);
    Frames(2);
    EXPECT_EQ(Page(), McduPageId::kFuelPred);
}

TEST_P(InitRouteTest, RouteListHoldsFiveAndTheArrowsStopAtItsEnds)
{
    TempFolder folder("init_routes");
    for (int i = 1; i <= 7; ++i)
        folder.Write("EGLL_LFPG_R" + std::to_string(i) + ".Flp",
                     "Summary=EGLL|DVR|LFPG|\nVersion=2\nName=DVR|Index=921\n");
    sim->SetText(CompanyRoutesFolder, folder.Path().c_str());
    PressPageKey(Side(), McduFunctionKey::kInit);
    Enter("EGLL/LFPG", McduKey::kR1);
    ASSERT_EQ(Page(), McduPageId::kRouteSelection);
    EXPECT_EQ(Title(Side()), "      EGLL/LFPG    1/5  ");
    PressLineKey(Side(), McduKey::kArrowLeft);
    EXPECT_EQ(Title(Side()), "      EGLL/LFPG    1/5  ");
    for (int i = 0; i < 6; ++i)
        PressLineKey(Side(), McduKey::kArrowRight);
    EXPECT_EQ(Title(Side()), "      EGLL/LFPG    5/5  ");
    const std::string shown = Data(0).substr(0, 2);
    PressLineKey(Side(), McduKey::kR6);
    EXPECT_EQ(Page(), McduPageId::kInitA);
    EXPECT_EQ(std::string(fmc->GetActiveData().CoRte.Text), shown);
    // Entering the list again starts at the first route.
    Enter("EGLL/LFPG", McduKey::kR1);
    EXPECT_EQ(Title(Side()), "      EGLL/LFPG    1/5  ");
}

// A company route whose point the data base does not hold is not inserted:
// INIT A says the route was not found, the trainer's message line names the
// route and the point, and the plan the city pair built stays.
TEST_P(InitRouteTest, RouteWithAPointNotInTheDataBaseIsRefused)
{
    TempFolder folder("init_badroute");
    folder.Write("EGLL_LFPG_BAD1.Flp", "Summary=EGLL|DVR ZZZZZ|LFPG|\nVersion=2\nRoute=EGLL_LFPG_BAD1\nOrigin=EGLL\n"
                                       "Destination=LFPG\nCrzAlt=FL290\nFltNumber=KST01\nCostIndex=30\n"
                                       "Name=DVR|Index=921\nName=ZZZZZ|Index=129999\n");
    sim->SetText(CompanyRoutesFolder, folder.Path().c_str());
    PressPageKey(Side(), McduFunctionKey::kInit);
    Enter("EGLL/LFPG", McduKey::kR1);
    ASSERT_EQ(Page(), McduPageId::kRouteSelection);
    EXPECT_EQ(Data(0), "BAD1                    ");
    const std::vector<std::string> before = Plan();
    PressLineKey(Side(), McduKey::kR6, 1, 8);
    EXPECT_EQ(Plan(), before);
    EXPECT_FALSE(fmc->GetActiveData().CoRte.Entered);
    EXPECT_EQ(std::string(fmc->GetActiveData().MessageSlot[Side()].Text).substr(0, 14), "BAD1 NOT FOUND");
    ASSERT_NE(fmc->GetActiveData().HelpBuffer, nullptr);
    EXPECT_STREQ(fmc->GetActiveData().HelpBuffer->Text,
                 "Company route EGLL_LFPG_BAD1: point ZZZZZ (Index=129999) is not in the data base");
}

// A plan saved with its company route and restored, as a lesson's load
// restores it: INIT A shows it without looking up a company route the file
// does not name (no "NOT FOUND"), the plan stays, and a new city pair lists
// its routes as on any plan.
TEST_P(InitRouteTest, ARestoredPlanStaysOnInitAAndANewCityPairListsItsRoutes)
{
    PressPageKey(Side(), McduFunctionKey::kInit);
    Enter("EGLL/LFPG", McduKey::kR1);
    PressLineKey(Side(), McduKey::kR6, 1, 8); // INSERT DVR1
    ASSERT_EQ(fmc->GetActiveData().CoRteState, 6);
    const std::vector<std::string> plan = Plan();
    TempFolder folder("init_restored");
    const std::string path = folder.Path() + "/lesson.zelkf";
    {
        SettingsFileClass file(path.c_str(), SettingsFileClass::kWrite);
        fmc->SaveFlightPlans(&file);
    }
    {
        SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
        fmc->RestoreFlightPlans(&file);
    }
    PressPageKey(Side(), McduFunctionKey::kInit);
    Frames(8);
    ASSERT_EQ(Page(), McduPageId::kInitA);
    EXPECT_STREQ(fmc->GetActiveData().MessageSlot[Side()].Text, "");
    EXPECT_EQ(Data(0).substr(15), "EGLL/LFPG");
    EXPECT_EQ(Plan(), plan);

    Enter("LFPG/EGLL", McduKey::kR1);
    ASSERT_EQ(Page(), McduPageId::kRouteSelection);
    EXPECT_EQ(Title(Side()).substr(6, 9), "LFPG/EGLL");
}

TEST_P(InitRouteTest, SecondaryInitShowsBracketsAndEditsTheSecondaryPlan)
{
    Mcdu(Side()).SetCurrentPage(McduPageId::kSecInitA);
    Frames(2);
    EXPECT_EQ(Title(Side()), "        SEC INIT       }");
    EXPECT_EQ(Data(0), "[        ]     [  ]/[  ]");
    Enter("EGLL/LFPG", McduKey::kR1);
    EXPECT_EQ(Page(), McduPageId::kSecRouteSelection);
    EXPECT_TRUE(fmc->GetSecondaryData().FromTo.Entered);
    EXPECT_FALSE(fmc->GetActiveData().FromTo.Entered);
    EXPECT_GT(fmc->GetSecondaryRoute().WayPointCount(), 0);
    EXPECT_EQ(fmc->GetActiveRoute().WayPointCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, InitRouteTest, ::testing::Values(0, 1));

} // namespace
