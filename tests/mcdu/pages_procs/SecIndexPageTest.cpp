/*
 * Checks the secondary index page by pressing its line keys and comparing the two routes and their
 * shared data. Each test builds the active plan, and where needed a secondary one with a different
 * destination and cost index, before showing the page. Copying, deleting and activating are then
 * judged by which plan's values turn up on which side.
 */
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

namespace {} // namespace

struct SecIndexPageTest : ProcPagesFixture {
    // The INIT entries a plan needs to count as existing.
    static void EnterInit(FmcSharedData& d, int costIndex)
    {
        d.FromTo.Entered = true;
        d.CruiseLevelText.Entered = true;
        CopyText(d.CruiseLevelText.Text, "FL350", sizeof d.CruiseLevelText.Text);
        d.CostIndexEntered = true;
        d.CostIndex = costIndex;
        d.ZfwEntered = true;
        d.ZfwEntry = 60.0;
    }
};

TEST_F(SecIndexPageTest, WithoutASecondaryPlanOnlyCopyAndItsPagesAreOffered)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(McduPageId::kSecIndex);
    EXPECT_EQ(Data(0), "{COPY ACTIVE       INIT>");
    EXPECT_EQ(Data(1), "<SEC F-PLN              ");
    EXPECT_EQ(Data(2), "                        ");
    EXPECT_EQ(Data(3), "                        ");
    Press(McduKey::kL3);
    Press(McduKey::kL4);
    // L3 and L4 belong to lines that are blank here, so pressing them must create no secondary
    // plan.
    EXPECT_EQ(secRoute->WayPointCount(), 0);
    EXPECT_EQ(Press(McduKey::kL2), McduPageId::kSecFlightPlan);
}

TEST_F(SecIndexPageTest, CopyActiveReplacesAnExistingSecondaryPlan)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    // Cost index 30 marks the active plan and 80 the secondary, so the value found after a copy or
    // an activation tells where the data came from.
    EnterInit(*shared, 30);
    BuildPlan("EGLL", "EHAM", {"BPK"}, secRoute.get());
    EnterInit(*secShared, 80);
    Show(McduPageId::kSecIndex);
    EXPECT_EQ(Data(2), "{DELETE SEC             ");
    EXPECT_EQ(Data(3), "*ACTIVATE SEC           ");

    Press(McduKey::kL1);
    EXPECT_EQ(Plan(*secRoute), Plan(*route));
    EXPECT_EQ(Types(*secRoute), Types(*route));
    EXPECT_EQ(secShared->CostIndex, 30);
    EXPECT_STREQ(secShared->DestinationIcao, "LFPG");
    // The data's references stay the secondary plan's own.
    EXPECT_EQ(secShared->HelpBuffer, &help);

    Press(McduKey::kL3);
    EXPECT_EQ(secRoute->WayPointCount(), 0);
    EXPECT_FALSE(secShared->CostIndexEntered);
    EXPECT_EQ(Data(0), "{COPY ACTIVE       INIT>");
}

TEST_F(SecIndexPageTest, ActivateSecMakesTheSecondaryPlanActive)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    EnterInit(*shared, 30);
    BuildPlan("EGLL", "EHAM", {"BPK"}, secRoute.get());
    EnterInit(*secShared, 80);
    // Taken before the key, so that the expected list doesn't depend on what activation leaves in
    // the secondary route.
    const std::vector<std::string> secondary = Plan(*secRoute);
    Show(McduPageId::kSecIndex);
    Press(McduKey::kL4);
    EXPECT_EQ(Plan(*route), secondary);
    EXPECT_EQ(shared->CostIndex, 80);
    EXPECT_STREQ(shared->DestinationIcao, "EHAM");
}
