// The F-PLN's line keys open VERT REV and STEP ALTS through the input record while
// the scratchpad shows a message, which the panel hands on with the key.
#include <cstring>
#include <string>

#include "foundation/Units.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

namespace {

const char* const kMessage = "NEW CRZ ALT FL290";

struct RevisionFromFlightPlanTest : ProcPagesFixture {
    void SetUp() override
    {
        ProcPagesFixture::SetUp();
        // The company route's first waypoints.
        BuildPlan("EGLL", "LFPG", {"DVR", "SANDY", "SOVAT"});
        Show(McduPageId::kFlightPlan);
    }
    // The F-PLN row that shows the ident, -1 when none does.
    int Row(const char* ident)
    {
        for (int row = 0; row < 5; ++row)
            if (Data(row).rfind(std::string(ident) + " ", 0) == 0)
                return row;
        return -1;
    }
    // A message of the side, which the page manager puts on the screen and
    // the panel then shows in place of the scratchpad.
    void ShowMessage(const char* text)
    {
        FmcMessageSlot& slot = shared->MessageSlot[0];
        CopyText(slot.Text, text, sizeof slot.Text);
        slot.New = true;
        Idle();
        ASSERT_STREQ(Screen(0).MessageText, text);
    }
    int Slot(const char* name) { return route->GetWayPointSlot(route->GetWaypointIdByName(name)); }
};

TEST_F(RevisionFromFlightPlanTest, RightKeyWithTheMessageShownOpensVertRevThenStepAlts)
{
    const int row = Row("SOVAT");
    ASSERT_GE(row, 0);
    ShowMessage(kMessage);
    ASSERT_EQ(Press(RightKey(row), 0, kMessage), McduPageId::kVertRev);
    EXPECT_EQ(shared->VertRevWaypoint, Slot("SOVAT"));
    EXPECT_EQ(Title().substr(16, 5), "SOVAT");
    // The message stays in the panel's scratchpad: STEP ALTS opens all the same.
    EXPECT_EQ(Press(McduKey::kR5, 0, kMessage), McduPageId::kStepAlts);
    EXPECT_EQ(TitleText(), "STEP ALTS FROM");
}

TEST_F(RevisionFromFlightPlanTest, LeftKeyWithTheMessageShownOpensLatRev)
{
    const int row = Row("SANDY");
    ASSERT_GE(row, 1);
    ShowMessage(kMessage);
    EXPECT_EQ(Press(LeftKey(row), 0, kMessage), McduPageId::kStandardLatRev);
    EXPECT_EQ(shared->LatRevWaypoint, Slot("SANDY"));
    EXPECT_EQ(Plan(*route).size(), 6u); // nothing inserted
}

TEST_F(RevisionFromFlightPlanTest, TypedTextIsStillAnEntry)
{
    const int row = Row("SOVAT");
    ASSERT_GE(row, 1);
    ShowMessage(kMessage);
    // Typed after the message, the text is the pilot's: a constraint entry, refused.
    EXPECT_EQ(Press(RightKey(row), 0, "NEW CRZ ALT FL2901"), McduPageId::kFlightPlan);
    // A constraint typed once the message is cleared.
    EXPECT_EQ(Press(RightKey(row), 0, "/FL100"), McduPageId::kFlightPlan);
    EXPECT_TRUE(route->GetWayPoint(Slot("SOVAT"))->HasAltConstraint());
    // "CLR" comes to the screen as a message of its own and is the pilot's entry.
    ShowMessage("CLR");
    EXPECT_EQ(Press(RightKey(row), 0, "CLR"), McduPageId::kFlightPlan);
    EXPECT_FALSE(route->GetWayPoint(Slot("SOVAT"))->HasAltConstraint());
}

} // namespace

namespace {

// INIT A builds the plan from a company route; the F-PLN then opens the destination's LAT REV.
struct DestinationFromCompanyRouteTest : ProcPagesFixture {
    void SetUp() override
    {
        ProcPagesFixture::SetUp();
        sim->SetText(CompanyRoutesFolder, (std::string(KESTRO_DATA_DIR) + "/Routes").c_str());
        Show(McduPageId::kInitA);
    }
    static int Airport(const char* ident)
    {
        AirportManager airports;
        return airports.FindAirportExact(ident) ? airports.GetCurrentIndex() : -1;
    }
    // The route loads one step per update of INIT A.
    void LoadRoute()
    {
        for (int i = 0; i < 8; ++i)
            Idle();
        ASSERT_EQ(shared->CoRteState, 6);
    }
};

TEST_F(DestinationFromCompanyRouteTest, EitherEntryOfTheRouteSetsTheAirportIndexes)
{
    struct Case {
        const char* name;
        McduKey key;
        const char* entry;
    };
    for (const Case& c : {Case{"FROM/TO, then INSERT on the route list", McduKey::kR1, "EGLL/LFPG"},
                          Case{"CO RTE", McduKey::kL1, "DVR1"}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(shared->DestinationAirportIndex, 0);
        if (c.key == McduKey::kR1) {
            ASSERT_EQ(Press(McduKey::kR1, 0, c.entry), McduPageId::kRouteSelection);
            Press(McduKey::kR6); // INSERT
        } else {
            Press(McduKey::kL1, 0, c.entry);
        }
        ASSERT_EQ(Page(), McduPageId::kInitA);
        LoadRoute();
        EXPECT_EQ(shared->OriginAirportIndex, Airport("EGLL"));
        EXPECT_EQ(shared->DestinationAirportIndex, Airport("LFPG"));
        EXPECT_GT(shared->DestinationAirportIndex, 0);
        EXPECT_TRUE(shared->CityPairSetUp);
        EXPECT_NEAR(shared->CityPairDistance / kMetresPerNauticalMile, 188.0, 10.0);
        // L6, the destination line of the F-PLN: the LAT REV of LFPG.
        Show(McduPageId::kFlightPlan);
        EXPECT_EQ(Press(McduKey::kL6), McduPageId::kDestinationLatRev);
    }
}

TEST_F(DestinationFromCompanyRouteTest, ANewDestinationTakesItsIndex)
{
    ASSERT_EQ(Press(McduKey::kR1, 0, "EGLL/LFPG"), McduPageId::kRouteSelection);
    Press(McduKey::kL6); // RETURN without a route
    ASSERT_EQ(Page(), McduPageId::kInitA);
    Idle();
    EXPECT_EQ(shared->DestinationAirportIndex, Airport("LFPG"));
    EXPECT_EQ(Press(McduKey::kR1, 0, "EGLL/EHAM"), McduPageId::kRouteSelection);
    Press(McduKey::kL6);
    Idle();
    EXPECT_EQ(shared->DestinationAirportIndex, Airport("EHAM"));
    EXPECT_EQ(shared->OriginAirportIndex, Airport("EGLL"));
}

} // namespace
