// NEW DEST on the lateral revisions: the pending new destination on the F-PLN, INSERT, ERASE and the SEC plan.
#include <cstdlib>
#include <string>
#include <vector>

#include "flightplan/RouteManager.h"
#include "foundation/Units.h"
#include "tests/mcdu/pages_latrev/LatRevFixture.h"

namespace {

// Adds the city pair EGLL/LFPG to both plans, as text, airport indices and ICAO codes, so that a
// new destination has a complete old one to replace or to return to.
struct NewDestinationTest : LatRevFixture {
    void SetUp() override
    {
        // The base set-up comes first because it builds the two routes and their shared data,
        // which the rest fills in.
        LatRevFixture::SetUp();
        for (FmcSharedData* data : {shared.get(), secShared.get()}) {
            CopyText(data->FromTo.Text, "EGLL/LFPG", sizeof data->FromTo.Text);
            data->FromTo.Entered = true;
        }
        AirportManager airports;
        AirportRecord airport{};
        for (CRouteManager* r : {route.get(), secRoute.get()}) {
            FmcSharedData& data = r == route.get() ? *shared : *secShared;
            ASSERT_TRUE(airports.GetAirportByIdent("EGLL", airport));
            // GetCurrentIndex refers to the lookup just made, so the EGLL index has to be stored
            // before LFPG is looked up.
            data.OriginAirportIndex = airports.GetCurrentIndex();
            CopyText(data.OriginIcao, "EGLL", sizeof data.OriginIcao);
            ASSERT_TRUE(airports.GetAirportByIdent("LFPG", airport));
            data.DestinationAirportIndex = airports.GetCurrentIndex();
            CopyText(data.DestinationIcao, "LFPG", sizeof data.DestinationIcao);
            r->PerFrameUpdate(); // the plan takes its end records from the city pair
        }
    }
    // The plan as built, with the discontinuity as "---" between the last inserted fix and the
    // destination. Tests compare with it to show that a refusal or ERASE changed nothing.
    std::vector<std::string> Before() { return {"EGLL", "DVR", "KONAN", "---", "LFPG"}; }
};

TEST_F(NewDestinationTest, UnknownAirportIsNotInDataBase)
{
    shared->LatRevWaypoint = 1;
    Show(McduPageId::kStandardLatRev);
    // A refused ident keeps the page, leaves the field in brackets and makes nothing pending.
    EXPECT_EQ(Press(McduKey::kR4, "ZZZZ"), McduPageId::kStandardLatRev);
    EXPECT_EQ(Message(), "NOT IN DATA BASE");
    EXPECT_EQ(Plan(*route), Before());
    EXPECT_FALSE(route->GetNewDestination().Pending);
    EXPECT_EQ(Data(3).substr(18), "[    ]");
}

// The temporary plan is the plan INSERT makes: line for line the same on
// the F-PLN, its destination line the one the plan then has, with the
// distance along the plan and, beyond the gap, no time and no fuel.
TEST_F(NewDestinationTest, TheTemporaryPlanIsWhatInsertMakes)
{
    shared->LatRevWaypoint = 1; // DVR
    Show(McduPageId::kStandardLatRev);
    ASSERT_EQ(Press(McduKey::kR4, "EHAM"), McduPageId::kFlightPlan);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(TitleText(), "TEMPY");
    // Rows 0 to 3 are saved while the plan is still temporary, to be compared with the same rows
    // after INSERT.
    std::vector<std::string> tempy;
    for (int row = 0; row < 4; ++row)
        tempy.push_back(Data(row));
    EXPECT_EQ(tempy[1].substr(0, 4), "DVR ");
    EXPECT_EQ(tempy[2], "---F-PLN DISCONTINUITY--");
    EXPECT_EQ(tempy[3].substr(0, 5), "EHAM ");
    EXPECT_EQ(Label(4), "DEST    TIME  DIST  EFOB");
    // While the plan is temporary, the bottom row holds ERASE and INSERT, so the destination line
    // sits one row higher, in row 4. After INSERT the same text is expected in row 5.
    const std::string destination = Data(4);
    EXPECT_EQ(destination.substr(0, 13), "EHAM    -----");
    EXPECT_EQ(destination.substr(20), " ---");
    const double along = route->GetDiversionDistanceFromAircraft() * kNauticalMilesPerMetre;
    // Columns 13 to 17 hold the distance in whole nautical miles, cut off and not rounded: 187.9
    // would show as 187. atoi skips the blanks in front of the number.
    EXPECT_EQ(std::atoi(destination.substr(13, 5).c_str()), static_cast<int>(along)) << destination;
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
    // The line keys wait for INSERT or ERASE.
    EXPECT_EQ(Press(McduKey::kL2), McduPageId::kFlightPlan);
    Show(McduPageId::kStandardLatRev);
    // The LAT REV page can still be opened while the change is pending, and its field then shows
    // the new ident in place of the brackets.
    EXPECT_EQ(Data(3).substr(18), "EHAM  ");
    Show(McduPageId::kFlightPlan);

    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_EQ(Plan(*route), (std::vector<std::string>{"EGLL", "DVR", "---", "EHAM"}));
    // INSERT changes the waypoint list at once, as checked above. The pending flag, the
    // destination code and the screen are checked only after one more frame and one page update.
    route->PerFrameUpdate();
    Idle();
    EXPECT_FALSE(route->GetNewDestination().Pending);
    EXPECT_EQ(shared->NewDestInserted[0], 1);
    EXPECT_STREQ(shared->DestinationIcao, "EHAM");
    EXPECT_EQ(TitleText(), "FROM   EGLL");
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Data(row), tempy[row]) << row;
    EXPECT_EQ(Label(5), "DEST    TIME  DIST  EFOB");
    EXPECT_EQ(Data(5), destination);
    // INIT A names the new city pair.
    Show(McduPageId::kInitA);
    EXPECT_EQ(Data(0).substr(15), "EGLL/EHAM");
}

TEST_F(NewDestinationTest, EraseLeavesThePlanAsItWas)
{
    shared->LatRevWaypoint = 2; // KONAN, from the origin's LAT REV too
    Show(McduPageId::kStandardLatRev);
    ASSERT_EQ(Press(McduKey::kR4, "LFPO"), McduPageId::kFlightPlan);
    EXPECT_EQ(Data(4).substr(0, 5), "LFPO ");
    // ERASE leads to the destination's LAT REV page, not back to the F-PLN or to the page where
    // the entry was made.
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kDestinationLatRev);
    EXPECT_EQ(Plan(*route), Before());
    EXPECT_FALSE(route->GetNewDestination().Pending);
    EXPECT_STREQ(route->GetNewDestination().Ident, "");
    EXPECT_FALSE(route->HasTemporaryWaypoints());
    Show(McduPageId::kFlightPlan);
    EXPECT_EQ(TitleText(), "FROM   EGLL");
    EXPECT_EQ(Data(5).substr(0, 5), "LFPG ");

    shared->LatRevWaypoint = 0;
    Show(McduPageId::kLatRev);
    ASSERT_EQ(Press(McduKey::kR4, "EHAM"), McduPageId::kFlightPlan);
    // Revised at the origin, the plan keeps only EGLL in row 0. The gap and the new destination
    // follow directly, and DVR and KONAN are gone from the screen.
    EXPECT_EQ(Data(1), "---F-PLN DISCONTINUITY--");
    EXPECT_EQ(Data(2).substr(0, 5), "EHAM ");
    EXPECT_EQ(Data(3), std::string(24, ' ')) << "nothing of the old plan";
    // A second NEW DEST replaces the first.
    shared->LatRevWaypoint = 0;
    Show(McduPageId::kLatRev);
    ASSERT_EQ(Press(McduKey::kR4, "LFPO"), McduPageId::kFlightPlan);
    EXPECT_EQ(Data(2).substr(0, 5), "LFPO ");
    // One ERASE after two entries must give the first plan back, with LFPG, and not the one with
    // EHAM.
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kDestinationLatRev);
    EXPECT_EQ(Plan(*route), Before());
}

// The SEC plan has no temporary stage: the R4 entry itself cuts the plan after DVR and puts in the
// new destination, with no INSERT to press.
TEST_F(NewDestinationTest, TheSecPlanTakesTheNewDestinationAtOnce)
{
    secShared->LatRevWaypoint = 1;
    Show(McduPageId::kSecStandardLatRev);
    ASSERT_EQ(Press(McduKey::kR4, "EHAM"), McduPageId::kSecFlightPlan);
    EXPECT_EQ(Plan(*secRoute), (std::vector<std::string>{"EGLL", "DVR", "---", "EHAM"}));
    EXPECT_EQ(Plan(*route), Before()) << "the active plan is not touched";
    secRoute->PerFrameUpdate();
    Idle();
    EXPECT_EQ(Label(5), "DEST    TIME  DIST  EFOB");
    EXPECT_EQ(Data(5).substr(0, 5), "EHAM ");
}

} // namespace
