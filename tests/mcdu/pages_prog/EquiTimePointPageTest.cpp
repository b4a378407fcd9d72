// EQUI-TIME POINT: references from the plan, refused entries that keep the old reference and ETP, and the ETP lines.
#include "ProgPagesFixture.h"

namespace {

constexpr int kL1 = 1, kL3 = 3;

struct EtpPage : ProgPagesFixture {
    void SetUp() override
    {
        ProgPagesFixture::SetUp();
        route->AddOriginWayPoint("EGLL");
        route->AddDestinationWayPoint("LFPG");
        int found[20];
        route->GetWayPointManager().FindByIdent("DVR", found, 20);
        ASSERT_GE(route->InsertWayPoint(1, found[0]), 0);
        shared->FmsInputs.PresentLatitude = 51.47;
        shared->FmsInputs.PresentLongitude = -0.45;
        Show(CEquiTimePointPage::kPageId);
    }
    FmcEtpData& Etp() { return shared->Etp; }
};

TEST_F(EtpPage, EmptyPage)
{
    EXPECT_EQ(Title(), "     EQUI-TIME POINT    ");
    EXPECT_EQ(Data(0), "[    ]  ----  ---- ---- ");
    EXPECT_EQ(Data(2), "[    ]  ----  ---- ---- ");
    EXPECT_EQ(Data(4), std::string(24, ' '));
    EXPECT_EQ(Label(5), "              DIST  UTC ");
}

TEST_F(EtpPage, ReferencesAndRefusedEntries)
{
    Enter(kL1, "DVR");
    ASSERT_TRUE(Etp().Reference[0].Set);
    EXPECT_EQ(Data(0).substr(0, 3), "DVR");
    EXPECT_EQ(Data(0).substr(19, 4), "----") << "no UTC outside the cruise";
    Enter(kL3, "LFPG");
    ASSERT_TRUE(Etp().Reference[1].Set);
    // An ETP placed by the route manager, then entries that are refused keep it.
    Etp().Exists = true;
    CopyText(Etp().Location, "DVR", sizeof Etp().Location);
    Etp().Offset = 12.34 / 0.0005400722438832728;
    struct Case {
        int key;
        const char* entry;
        const char* help;
    };
    const Case cases[] = {{kL3, "EGLL", "Waypoint EGLL behind Ref 1 "},
                          {kL1, "XYZ", "Waypoint XYZ not in flight plan"},
                          {kL3, "PON", "Waypoint PON not in flight plan"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Enter(c.key, c.entry);
        EXPECT_STREQ(help.Text, c.help);
        EXPECT_TRUE(Etp().Exists);
        EXPECT_STREQ(Etp().Reference[0].Ident, "DVR");
        EXPECT_STREQ(Etp().Reference[1].Ident, "LFPG");
    }
    Screen() = McduScreenRecord{};
    Idle();
    EXPECT_EQ(Data(4).substr(9, 14), "DVR     /-12.3");
    EXPECT_EQ(Data(5).substr(0, 5), "(ETP)");
    // The same waypoint as reference 1 is accepted; a new reference drops the ETP.
    Enter(kL3, "DVR");
    EXPECT_STREQ(Etp().Reference[1].Ident, "DVR");
    EXPECT_FALSE(Etp().Exists);
}

} // namespace
