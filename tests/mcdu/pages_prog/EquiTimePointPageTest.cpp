// EQUI-TIME POINT: references from the plan, the ETP the route manager places, and refused entries that keep both.
#include <vector>

#include "ProgPagesFixture.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"

namespace {

constexpr int kCruise = 4;

struct EtpPage : ProgPagesFixture {
    void SetUp() override
    {
        ProgPagesFixture::SetUp();
        AirportManager airports;
        shared->OriginAirportIndex = airports.FindAirport("EGLL");
        shared->DestinationAirportIndex = airports.FindAirport("LFPG");
        Show(McduPageId::kEquiTimePoint);
    }
    EtpRecord& Etp() { return route->GetEtp(); }

    // The Channel plan with the predicted times over each waypoint.
    void BuildPlan()
    {
        BuildChannelPlan();
        const int etas[] = {35000, 36000, 37000, 39600, 40000};
        for (int i = 0; i < 5; ++i)
            route->GetWayPoint(i)->SetEtaRaw(etas[i]);
    }
    int EtpCount()
    {
        int n = 0;
        for (const std::string& name : Names())
            n += name == "(ETP)";
        return n;
    }
};

TEST_F(EtpPage, EmptyPage)
{
    EXPECT_EQ(Title(), "     EQUI-TIME POINT    ");
    EXPECT_EQ(Data(0), "[    ]  ----  ---- ---- ");
    EXPECT_EQ(Data(2), "[    ]  ----  ---- ---- ");
    EXPECT_EQ(Data(4), std::string(24, ' '));
    EXPECT_EQ(Label(5), "              DIST  UTC ");
}

TEST_F(EtpPage, TwoReferencesOnThePlanPlaceTheEtp)
{
    BuildPlan();
    shared->FmsInputs.PhaseOfFlight = kCruise;
    shared->FmsInputs.GroundSpeed = 200.0;
    shared->FmsInputs.ClockTime = 36000; // 10:00
    CWayPoint* dvr = route->GetWayPoint(1);
    shared->FmsInputs.PresentLatitude = dvr->GetLatitude();
    shared->FmsInputs.PresentLongitude = dvr->GetLongitude();

    Enter(McduKey::kL1, "DVR");
    ASSERT_TRUE(Etp().Ref[0].Set);
    EXPECT_FALSE(Etp().Exists) << "one reference places no ETP";
    EXPECT_EQ(Data(0).substr(0, 3), "DVR");
    EXPECT_EQ(Data(0).substr(14, 9), "0    1000") << "the aircraft is over the reference";
    EXPECT_EQ(Data(4), std::string(24, ' '));

    Enter(McduKey::kL3, "ABB");
    ASSERT_TRUE(Etp().Exists);
    // Halfway in time between 10:00 and 11:00: on the leg to ABB.
    EXPECT_EQ(Etp().Time, 37800);
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "DVR", "KONAN", "(ETP)", "ABB", "LFPG"}));
    EXPECT_STREQ(Etp().NextName, "ABB");
    EXPECT_EQ(Label(1), "TRU WIND ETP TO DVR     ");
    EXPECT_EQ(Data(2).substr(0, 3), "ABB");
    EXPECT_EQ(Label(4).substr(10, 12), "ETP LOCATION");
    EXPECT_EQ(Data(4).substr(9, 8), "ABB     ");
    EXPECT_EQ(Data(4)[17], '/');
    EXPECT_EQ(Data(4)[18], '-');
    EXPECT_EQ(Label(5).substr(0, 6), "A/C TO");
    EXPECT_EQ(Data(5).substr(0, 5), "(ETP)");
    // The ETP lines agree with where the route manager put the ETP.
    const int toEtpNm = static_cast<int>(Etp().DistanceFromPpos * kNauticalMilesPerMetre);
    EXPECT_GT(toEtpNm, 0);
    EXPECT_EQ(std::stoi(Data(5).substr(14, 5)), toEtpNm);
    EXPECT_EQ(std::stoi(Data(1).substr(14, 5)), toEtpNm) << "ETP back to DVR, where the aircraft is";
    EXPECT_NE(Data(1).substr(19, 4), "----");
    EXPECT_NE(Data(3).substr(8, 4), "----");

    // Entering a reference again replaces the ETP rather than adding a second.
    Enter(McduKey::kL1, "DVR");
    EXPECT_TRUE(Etp().Exists);
    EXPECT_EQ(EtpCount(), 1);

    // Outside the cruise the times go, bearings and distances stay.
    shared->FmsInputs.PhaseOfFlight = 3;
    Idle();
    EXPECT_EQ(Data(0).substr(14, 9), "0    ----");
    EXPECT_EQ(Data(5).substr(19, 4), "----");
}

TEST_F(EtpPage, RefusedEntriesKeepTheReferencesAndTheEtp)
{
    BuildPlan();
    shared->FmsInputs.PhaseOfFlight = 1; // before take-off the times over DVR are refreshed too
    Enter(McduKey::kL1, "DVR");
    Enter(McduKey::kL3, "LFPG");
    ASSERT_TRUE(Etp().Exists);
    ASSERT_EQ(EtpCount(), 1);
    // The plan ends at LFPG but the route manager has not taken it as the
    // destination airport: it refuses the airport as a reference.
    shared->DestinationAirportIndex = 0;
    struct Case {
        McduKey key;
        const char* entry;
        const char* help;
    };
    const Case cases[] = {{McduKey::kL3, "EGLL", "Waypoint EGLL behind Ref 1 "},
                          {McduKey::kL1, "XYZ", "Waypoint XYZ not in flight plan"},
                          {McduKey::kL3, "PON", "Waypoint PON not in flight plan"},
                          {McduKey::kL3, "LFPG", "Waypoint LFPG cannot be an ETP reference"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        help = FmcHelpBuffer{};
        Enter(c.key, c.entry);
        EXPECT_STREQ(help.Text, c.help);
        EXPECT_TRUE(Etp().Exists);
        EXPECT_EQ(EtpCount(), 1);
        EXPECT_TRUE(Etp().Ref[0].Set);
        EXPECT_TRUE(Etp().Ref[1].Set);
        EXPECT_STREQ(Etp().Ref[0].Ident, "DVR");
        EXPECT_STREQ(Etp().Ref[1].Ident, "LFPG");
        EXPECT_EQ(Data(2).substr(0, 4), "LFPG");
        EXPECT_EQ(Data(5).substr(0, 5), "(ETP)");
    }
    // The same waypoint as reference 1 is accepted; with no time between
    // the references there is no ETP.
    Enter(McduKey::kL3, "DVR");
    EXPECT_STREQ(Etp().Ref[1].Ident, "DVR");
    EXPECT_FALSE(Etp().Exists);
    EXPECT_EQ(EtpCount(), 0);
    EXPECT_EQ(Data(4), std::string(24, ' '));
}

} // namespace
