// The alternate-route selection page through the input record: the routes from the destination
// to the alternate ALTERNATES chose, INSERT into the alternate data and back to ALTERNATES.
#include <string>

#include "common/TempFolder.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

namespace {

struct AltnRouteSelectionTest : ProcPagesFixture {
    TempFolder folder{"altn_routes"};

    void SetUp() override
    {
        ProcPagesFixture::SetUp();
        // Routes from LFPG to EHAM, and one to another airport that must not be listed.
        folder.Write("LFPG_EHAM_AMS1.Flp", "Summary=LFPG|BUB|EHAM|\nVersion=2\nName=DVR|Index=921\n");
        folder.Write("LFPG_EHAM_AMS2.Flp", "Summary=LFPG|SPY|EHAM|\nVersion=2\nName=DVR|Index=921\n");
        folder.Write("LFPG_EDDF_FRA1.Flp", "Summary=LFPG|RANUX|EDDF|\nVersion=2\nName=DVR|Index=921\n");
        sim->SetText(CompanyRoutesFolder, folder.Path().c_str());
        BuildPlan("EGLL", "LFPG", {"DVR"});
        FmcAlternateData& a = shared->Alternate;
        CopyText(a.DestinationIdent, "LFPG", sizeof a.DestinationIdent);
        CopyText(a.Selected.Ident, "EHAM", sizeof a.Selected.Ident);
        Show(McduPageId::kAltnRouteSelection);
    }
};

TEST_F(AltnRouteSelectionTest, ListsTheDestinationToAlternateRoutesAndInsertsTheChosenOne)
{
    EXPECT_EQ(Title(), "   LFPG / EHAM          ");
    const std::string first = Trimmed(Data(0), " ");
    EXPECT_EQ(first.rfind("AMS", 0), 0u) << first;
    EXPECT_EQ(Data(5), "<RETURN          INSERT*");
    // The arrows step to the other route and stop at the ends.
    Press(McduKey::kArrowLeft);
    EXPECT_EQ(Trimmed(Data(0), " "), first);
    Press(McduKey::kArrowRight);
    const std::string second = Trimmed(Data(0), " ");
    EXPECT_NE(second, first);
    Press(McduKey::kArrowRight);
    EXPECT_EQ(Trimmed(Data(0), " "), second);

    // The name and the flag ALTERNATES takes, in its first update, to put the route in.
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kAlternates);
    EXPECT_EQ(std::string(shared->Alternate.RouteName), second);
}

TEST_F(AltnRouteSelectionTest, ReturnAndNoRoute)
{
    // Entering again starts at the first route; RETURN chooses nothing.
    const std::string first = Trimmed(Data(0), " ");
    Press(McduKey::kArrowRight);
    ASSERT_NE(Trimmed(Data(0), " "), first);
    Show(McduPageId::kAltnRouteSelection);
    EXPECT_EQ(Trimmed(Data(0), " "), first);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kAlternates);
    EXPECT_FALSE(shared->Alternate.RouteChosen);
    EXPECT_STREQ(shared->Alternate.RouteName, "");

    // No route to that alternate: NONE, and INSERT stays.
    CopyText(shared->Alternate.Selected.Ident, "LSZH", sizeof shared->Alternate.Selected.Ident);
    Show(McduPageId::kAltnRouteSelection);
    EXPECT_EQ(Data(0), "NONE                    ");
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kAltnRouteSelection);
    EXPECT_FALSE(shared->Alternate.RouteChosen);
}

} // namespace
