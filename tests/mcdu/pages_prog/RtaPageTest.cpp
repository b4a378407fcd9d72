// RTA: the time of day nearest the ETA, the kinds, the error and its tolerance, refused waypoint types and the ETT.
// Every time here is on the computer's UTC clock; no local time is involved.
#include "ProgPagesFixture.h"
#include "flightplan/WayPoint.h"
#include "foundation/Units.h"

namespace {

// Sets up a route EGLL, DVR, LFPG in phase 4 with the RTA page shown. DVR is the waypoint that the
// tests constrain; its ETA, type and distance are set directly, so no flight has to be computed.
struct RtaPage : ProgPagesFixture {
    void SetUp() override
    {
        ProgPagesFixture::SetUp();
        route->AddOriginWayPoint("EGLL");
        route->AddDestinationWayPoint("LFPG");
        int found[20];
        route->GetWayPointManager().FindByIdent("DVR", found, 20);
        // Slot 1 lies between origin and destination, so both ends must be in the route before DVR
        // goes in.
        ASSERT_GE(route->InsertWayPoint(1, found[0]), 0);
        shared->FmsInputs.PhaseOfFlight = 4;
        Show(McduPageId::kRta);
    }
    CWayPoint* Dvr() { return route->GetWayPoint(route->FindWaypointByName("DVR")); }
    RtaRecord& Record() { return shared->Rta; }
};

TEST_F(RtaPage, TimeOfDayNearestTheEta)
{
    struct Case {
        int64_t eta;
        int64_t entry;
        int64_t rta;
    };
    // The entry is moved by whole days until it lies closest to the ETA. For 23:50 (85800 s) and
    // 00:05 (300 s), the same day is 85500 s off, the next day at 86700 only 900 s. In the last
    // case 172900 with 200 gives 173000, so days already on the clock are kept.
    const Case cases[] = {
        {23 * 3600 + 50 * 60, 5 * 60, 24 * 3600 + 5 * 60}, // past midnight: the next day
        {10 * 3600, 9 * 3600, 9 * 3600},                   // an hour early: the same day
        {10 * 3600, 10 * 3600, 10 * 3600},
        {2 * 86400 + 100, 200, 2 * 86400 + 200}, // a clock past its first day, widened to 64 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eta);
        EXPECT_EQ(rta_clock::NearestTimeOfDay(c.eta, c.entry), c.rta);
    }
}

TEST_F(RtaPage, ErrorTexts)
{
    struct Case {
        int error;
        const char* text;
    };
    // The text is mm:ss with a sign, zero counting as plus. The size stops at 3559 s, which is
    // 59:19, so 7200 gives the same text.
    const Case cases[] = {{-45, "-00:45"}, {0, "+00:00"}, {7200, "+59:19"}, {-7200, "-59:19"}, {3559, "+59:19"}};
    for (const Case& c : cases) {
        char text[25];
        CRtaPage::FormatRtaError(text, sizeof text, c.error);
        EXPECT_STREQ(text, c.text) << c.error;
    }
}

TEST_F(RtaPage, WaypointTypes)
{
    for (int type : {0, 2, 6, 22, 23, 34, 35, 44, 46, 60})
        EXPECT_TRUE(CRtaPage::IsRtaWaypointType(type)) << type;
    for (int type : {1, 3, 5, 7, 13, 21, 24, 31, 33, 45})
        EXPECT_FALSE(CRtaPage::IsRtaWaypointType(type)) << type;
    Enter(McduKey::kL1, "XYZ");
    EXPECT_EQ(Message(), "NOT ALLOWED");
    EXPECT_FALSE(Record().WaypointSet);
    // The ident is still found in the route; only its type makes the page refuse it, with the same
    // message as for an unknown ident but with a help text giving the reason.
    Dvr()->SetType(13); // as a T/D would be
    Enter(McduKey::kL1, "DVR");
    EXPECT_EQ(Message(), "NOT ALLOWED");
    EXPECT_NE(std::string(help.Text).find("not allowed for RTA"), std::string::npos) << help.Text;
}

TEST_F(RtaPage, RtaEntryAcrossMidnightAndItsKinds)
{
    Dvr()->SetEtaRaw(23 * 3600 + 50 * 60);
    Enter(McduKey::kL1, "DVR");
    ASSERT_TRUE(Record().WaypointSet);
    EXPECT_EQ(Data(0).substr(16, 8), "[     ]*");
    // Six digits are hours, minutes and seconds. With the ETA at 23:50 the stored time falls on
    // the next day, 86700 s.
    Enter(McduKey::kR1, "000500");
    EXPECT_EQ(Record().Time, 24 * 3600 + 5 * 60);
    // The sign of the entry selects the kind: none gives 2, plus gives 4 and minus gives 3. The
    // stored text keeps a column for it, blank when there was none.
    EXPECT_EQ(Record().Kind, 2);
    EXPECT_STREQ(Record().Text, " 00:05:00");
    EXPECT_TRUE(Dvr()->HasRta());
    Enter(McduKey::kR1, "+143000");
    EXPECT_EQ(Record().Kind, 4);
    EXPECT_EQ(Data(0).substr(15, 9), "+14:30:00");
    Enter(McduKey::kR1, "-143000");
    EXPECT_EQ(Record().Kind, 3);
    // Hour 25 is refused before anything is stored, so the kind from the entry before stays.
    Enter(McduKey::kR1, "250000");
    EXPECT_EQ(Message(), "ENTRY OUT OF RANGE");
    EXPECT_EQ(Record().Kind, 3);
    // A second waypoint entry deletes the RTA.
    Enter(McduKey::kL1, "DVR");
    EXPECT_EQ(Message(), "RTA DELETED");
    EXPECT_FALSE(Record().TimeSet);
    EXPECT_FALSE(Dvr()->HasRta());
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kFlightPlan);
}

TEST_F(RtaPage, RtaErrorOutsideTheTolerance)
{
    Enter(McduKey::kL1, "DVR");
    struct Case {
        int error; // RTA - ETA
        int kind;
        double distanceNm;
        const char* shown; // "" when within tolerance
    };
    // The error is RTA minus ETA, so 600 means arriving ten minutes early. Kind 3 allows that and
    // kind 4 does not. Kind 2 is judged both ways against a tolerance that grows with distance: 3
    // s passes at 500 NM and 100 s at 2500 NM, while -45 s at 500 NM fails.
    const Case cases[] = {
        {3, 2, 500, ""},         {-45, 2, 500, "-00:45"}, {600, 3, 500, ""},
        {600, 4, 500, "+10:00"}, {7200, 2, 0, "+59:19"},  {100, 2, 2500, ""}, // 2500 NM: 150 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Dvr()->SetEtaRaw(36000);
        // The constant is nautical miles per metre, so dividing by it turns the distance into
        // metres.
        Dvr()->SetDistanceFromAircraft(c.distanceNm / kNauticalMilesPerMetre);
        Dvr()->SetRta(36000 + c.error, c.kind);
        // The screen is wiped so that an RTA ERROR label from the case before can't satisfy or
        // spoil the check.
        Screen() = McduScreenRecord{};
        Idle();
        if (*c.shown) {
            EXPECT_EQ(Label(2).substr(15, 9), "RTA ERROR");
            EXPECT_EQ(Data(2).substr(17, 6), c.shown);
            EXPECT_EQ(Screen().DataLines[2].Cells[17].Attribute & 0x1c, kMcduAmber);
        } else {
            EXPECT_EQ(Label(2).substr(15, 9), "         ");
        }
    }
}

TEST_F(RtaPage, MonitorAndHoldClearTheRecord)
{
    Enter(McduKey::kL1, "DVR");
    Enter(McduKey::kR1, "120000");
    ASSERT_TRUE(Record().TimeSet);
    Dvr()->ClearRta(); // cleared elsewhere
    // The page's own update notices that the waypoint lost its RTA and clears the record to match.
    Idle();
    EXPECT_FALSE(Record().TimeSet);
    EXPECT_EQ(Record().WaypointId, -1);
    Enter(McduKey::kL1, "DVR");
    Enter(McduKey::kR1, "120000");
    // This way round the manager clears both sides, the record and the waypoint's own RTA.
    manager->DeleteRta();
    EXPECT_FALSE(Record().WaypointSet);
    EXPECT_FALSE(Dvr()->HasRta());
}

TEST_F(RtaPage, TakeOffTimeOnlyBeforeFlight)
{
    shared->FmsInputs.ClockTime = 23 * 3600;
    // In phase 4 the entry is ignored and the field shows the UTC clock instead of a prompt.
    Enter(McduKey::kR6, "013000");
    EXPECT_FALSE(Record().EttSet);
    EXPECT_EQ(Label(5).substr(19, 3), "UTC");
    EXPECT_EQ(Data(5).substr(16, 8), "23:00:00");
    shared->FmsInputs.PhaseOfFlight = 1;
    Idle();
    EXPECT_EQ(Data(5).substr(16, 8), "[     ]*");
    Enter(McduKey::kR6, "013000");
    EXPECT_TRUE(Record().EttSet);
    // 01:30:00 is 5400 s. The clock stands at 23:00, yet the time isn't moved to the next day as
    // an RTA would be.
    EXPECT_EQ(Record().Ett, 5400);
    EXPECT_EQ(Data(5).substr(15, 9), " 01:30:00");
}

} // namespace
