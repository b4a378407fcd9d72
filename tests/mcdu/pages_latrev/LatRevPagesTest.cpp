// The LAT REV pages driven through the key record: links, the SEC copies and the lateral offset.
#include "LatRevFixture.h"

#include <cstring>

#include "foundation/Units.h"

namespace {

using LatRevPagesTest = LatRevFixture;

// Slot 1 (DVR) is the TO waypoint; the aircraft sits `nm` west of it on its parallel.
void PlaceBeforeDover(LatRevFixture& f, double nm)
{
    // LonLatPosition takes the longitude first: DVR lies at 1.359167 east, 51.1625 north.
    const LonLatPosition dvr{1.359167, 51.1625, 0.0};
    LonLatPosition at{};
    // Bearing 270 puts the aircraft west of DVR, and the track of 90 given next points it back at
    // the fix. The function wants metres, hence the conversion from nautical miles. The ASSERT
    // macros need a function that returns void, so this helper reports through them and not by a
    // result.
    ASSERT_TRUE(DestinationPoint(&dvr, 270.0, nm * kMetresPerNauticalMile, &at));
    f.PlaceAircraft(at.latitude, at.longitude, 90.0);
    f.route->RefreshToFrom();
    // The distance to the TO is read only after the plan has run twenty frames with the aircraft
    // in its new place. With 15 NM asked for, the check below takes 14.5 to 15.5 NM.
    for (int i = 0; i < 20; ++i)
        f.route->PerFrameUpdate();
    ASSERT_NEAR(f.route->GetDistanceToTo() / kMetresPerNauticalMile, nm, 0.5);
}

// A key that changes the page leaves the side on the new one, so each further key needs its own
// Show first.
TEST_F(LatRevPagesTest, AtTheOriginLeadsToDeparturesAndFixInfo)
{
    shared->LatRevWaypoint = 0;
    Show(McduPageId::kLatRev);
    EXPECT_EQ(Title(), "     LAT REV FROM EGLL {");
    EXPECT_EQ(Data(0), "<DEPARTURE     FIX INFO>");
    EXPECT_EQ(Label(2), "               NEXT WPT ");
    // A line is 24 characters wide. The NEXT WPT brackets fill the last 7, from column 17, and the
    // NEW DEST brackets in the next row the last 6, from column 18.
    EXPECT_EQ(Data(2).substr(17), "[     ]");
    EXPECT_EQ(Data(3).substr(18), "[    ]");
    EXPECT_EQ(Data(5), "<RETURN                 ");
    EXPECT_EQ(Press(McduKey::kL1), McduPageId::kDepartures); // DEPARTURES: not built yet, the IN DEVELOPMENT page
    Show(McduPageId::kLatRev);
    EXPECT_EQ(Press(McduKey::kR1), McduPageId::kFixInfo);
    Show(McduPageId::kLatRev);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kFlightPlan);
}

// The revised waypoint comes from the SEC plan's own shared data. Where the active page has FIX
// INFO, this copy leaves blanks, and R1 must then do nothing: the chosen page is still the LAT
// REV.
TEST_F(LatRevPagesTest, SecCopyAtTheOriginHasNoFixInfo)
{
    secShared->LatRevWaypoint = 0;
    Show(McduPageId::kSecLatRev);
    EXPECT_EQ(Data(0), "<DEPARTURE              ");
    EXPECT_EQ(Press(McduKey::kR1), McduPageId::kSecLatRev);
    EXPECT_EQ(Press(McduKey::kL1), McduPageId::kSecDepartures);
    Show(McduPageId::kSecLatRev);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kSecFlightPlan);
}

// Only side 1 is driven here. The revised waypoint is common to both sides, but the current page
// belongs to each side's manager, so side 0 must still be on the page it started with.
TEST_F(LatRevPagesTest, BothSidesShowTheirOwnPage)
{
    shared->LatRevWaypoint = 1;
    Show(McduPageId::kStandardLatRev, 1);
    EXPECT_EQ(Title(1), "     LAT REV FROM DVR   ");
    EXPECT_EQ(Data(2, 1), "<HOLD            [     ]");
    EXPECT_EQ(Data(4, 1), "                AIRWAYS>");
    EXPECT_EQ(Press(McduKey::kL3, "", 1), McduPageId::kHold);
    Show(McduPageId::kStandardLatRev, 1);
    EXPECT_EQ(Press(McduKey::kR5, "", 1), McduPageId::kAirways);
    EXPECT_EQ(Page(0), McduPageId::kAcStatus);
}

// The plan sequences under the open page: the page stays on its waypoint, now one slot up.
TEST_F(LatRevPagesTest, OpenPageStaysOnItsWaypointWhileThePlanSequences)
{
    shared->LatRevWaypoint = 2; // KONAN
    Show(McduPageId::kStandardLatRev);
    ASSERT_EQ(Title(), "     LAT REV FROM KONAN ");
    // The cut moves KONAN from slot 2 to slot 1. The page has to notice this in the next update
    // and bring LatRevWaypoint down with it, or its title and its entries would refer to whatever
    // now fills slot 2.
    route->CutBetween(1, 0); // EGLL sequenced
    Idle();
    EXPECT_EQ(Title(), "     LAT REV FROM KONAN ");
    EXPECT_EQ(shared->LatRevWaypoint, 1);
    // A NEXT WPT goes in after KONAN, not after the waypoint now in the old slot.
    EXPECT_EQ(Press(McduKey::kR3, "BIG"), McduPageId::kFlightPlan);
    // KONAN is in slot 1 now, so the entry belongs in slot 2. Had the page kept the old slot 2,
    // BIG would have gone in at 3.
    EXPECT_EQ(Plan(*route)[2], "BIG");
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), TEMPORAY_WAYPOINT);
}

TEST_F(LatRevPagesTest, HoldReachedFromLatRevRewritesEveryLine)
{
    shared->LatRevWaypoint = 1;
    Show(McduPageId::kStandardLatRev);
    // The key is set by hand because Press wipes the screen record after the key's update. Here
    // the LAT REV text must stay in the record, so that any line HOLD fails to write still shows
    // the old page.
    Input(0).LineKey = ToUnderlying(McduKey::kL3);
    managers[0]->McduUpdate();
    Idle();
    ASSERT_EQ(Page(), McduPageId::kHold);
    EXPECT_EQ(Label(1), "TURN                    ");
    // A blank line counts as written too: HOLD has to overwrite it with 24 spaces to remove what
    // stood there.
    EXPECT_EQ(Label(3), "                        ");
    EXPECT_EQ(Data(3), "       LAST  EXIT       ");
}

// No LatRevWaypoint is set, since this page finds the destination by itself.
TEST_F(LatRevPagesTest, DestinationLeadsToArrivalAndAlternates)
{
    Show(McduPageId::kDestinationLatRev);
    EXPECT_EQ(Title(), "     LAT REV FROM LFPG  ");
    EXPECT_EQ(Data(0), "                ARRIVAL>");
    EXPECT_EQ(Press(McduKey::kR1), McduPageId::kArrival);
    Show(McduPageId::kDestinationLatRev);
    EXPECT_EQ(Press(McduKey::kL5), McduPageId::kAlternates);
    Show(McduPageId::kSecDestinationLatRev);
    EXPECT_EQ(Press(McduKey::kR1), McduPageId::kSecArrival);
}

// DVR is 15 NM ahead and the offset asked for is 20 NM. The value is within the 1 to 50 NM range,
// so only the distance to the TO can refuse it, and the field must go back to its empty brackets.
TEST_F(LatRevPagesTest, OffsetTooCloseToTheToWaypointIsRefused)
{
    PlaceBeforeDover(*this, 15.0);
    Show(McduPageId::kFromLatRev);
    Press(McduKey::kL2, "L20");
    EXPECT_EQ(Message(), "OUT OF RANGE");
    EXPECT_EQ(Help(), "Too close to the TO Waypoint to set the Offset");
    EXPECT_FALSE(shared->LatRev.Offset.Pending);
    EXPECT_EQ(Data(1).substr(0, 6), " [  ] ");
}

// An entry passes through two states: yellow and pending, with nothing flown offset yet, then
// green and active after INSERT. The bottom line follows the state, offering ERASE and INSERT only
// while something is pending.
TEST_F(LatRevPagesTest, OffsetIsPendingThenInsertedThenCancelled)
{
    PlaceBeforeDover(*this, 40.0);
    Show(McduPageId::kFromLatRev);
    EXPECT_EQ(Title(), "     LAT REV FROM PPOS  ");
    EXPECT_EQ(Data(5), "<RETURN                 ");
    Press(McduKey::kL2, "L20");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Data(1).substr(0, 8), "  L20   ");
    // The value starts in column 2, after two blanks, so its colour is read there.
    EXPECT_EQ(DataColour(1, 2), kMcduYellow);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
    EXPECT_FALSE(shared->OffsetActive);

    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_TRUE(shared->OffsetActive);
    EXPECT_FALSE(shared->LatRev.Offset.Pending);
    EXPECT_NEAR(shared->OffsetDistance, 20.0 * kMetresPerNauticalMileReciprocal, 1.0);
    Show(McduPageId::kFromLatRev);
    EXPECT_EQ(DataColour(1, 2), kMcduGreen);
    EXPECT_EQ(Data(5), "<RETURN                 ");

    // CLR on an active offset works at once. It does not become pending and needs no INSERT.
    Press(McduKey::kL2, "CLR");
    EXPECT_FALSE(shared->OffsetActive);
    EXPECT_EQ(Data(1).substr(0, 6), " [  ] ");
}

TEST_F(LatRevPagesTest, EraseAfterAReplacementRestoresTheOldOffset)
{
    PlaceBeforeDover(*this, 40.0);
    Show(McduPageId::kFromLatRev);
    Press(McduKey::kL2, "L20");
    Press(McduKey::kR6);
    Show(McduPageId::kFromLatRev);
    Press(McduKey::kL2, "R10");
    EXPECT_EQ(Data(1).substr(0, 8), "  R10   ");
    // A new entry over an active offset takes the active one out of force while it is pending. L20
    // must therefore be remembered somewhere, as ERASE has to bring back its text, its colour and
    // its active state.
    EXPECT_FALSE(shared->OffsetActive);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kFromLatRev);
    EXPECT_TRUE(shared->OffsetActive);
    EXPECT_STREQ(shared->OffsetText, "L20");
    EXPECT_EQ(DataColour(1, 2), kMcduGreen);
}

// What the OFFSET field takes with DVR, the TO, 40 NM ahead: L or R with 1
// to 50 NM before or after it, no more than the way to the TO.
TEST_F(LatRevPagesTest, OffsetEntriesAreTakenOrRefused)
{
    PlaceBeforeDover(*this, 40.0);
    struct Case {
        const char* entry;
        double nm; // left positive; 0 refused
        const char* message;
        const char* help;
    };
    constexpr const char* kFormat = "Expected LNN, or NNL, or RNN, or NNR";
    constexpr const char* kRange = "Expected LNN, or NNL, or RNN, or NNR range 1-50";
    constexpr const char* kTooClose = "Too close to the TO Waypoint to set the Offset";
    // The form is checked apart from the range: L51 is well formed but too large, while L100 has a
    // digit too many and is a format error. 55 has no side letter. R0 is refused only because no
    // offset is set in this test; with one active, a zero clears it.
    const Case cases[] = {
        {"L5", 5.0, "", ""},
        {"R5", -5.0, "", ""},
        {"5R", -5.0, "", ""},
        {"L39", 39.0, "", ""},
        {"R50", 0.0, "OUT OF RANGE", kTooClose}, // the limit, but the TO is nearer
        {"L51", 0.0, "OUT OF RANGE", kRange},
        {"R0", 0.0, "OUT OF RANGE", kRange}, // no offset to clear
        {"L100", 0.0, "FORMAT ERROR", kFormat},
        {"55", 0.0, "FORMAT ERROR", kFormat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Show(McduPageId::kFromLatRev);
        Press(McduKey::kL2, c.entry);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Help(), c.help);
        EXPECT_EQ(shared->LatRev.Offset.Pending, c.nm != 0.0);
        EXPECT_FALSE(shared->OffsetActive);
        if (c.nm != 0.0) {
            EXPECT_NEAR(shared->LatRev.Offset.PendingValue, c.nm * kMetresPerNauticalMileReciprocal, 1.0);
            // The field shows the entry as it was typed, so 5R stays 5R although it means the same
            // as R5.
            EXPECT_EQ(Trimmed(Data(1).substr(0, 7), " "), c.entry);
            EXPECT_EQ(DataColour(1, 2), kMcduYellow);
            EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
            // Dropping the entry also prepares the next round, which must start with no offset
            // pending or active.
            EXPECT_EQ(Press(McduKey::kL6), McduPageId::kFromLatRev) << "ERASE drops it";
            EXPECT_FALSE(shared->LatRev.Offset.Pending);
        } else {
            EXPECT_EQ(Data(1).substr(0, 6), " [  ] ");
        }
    }
    // The limit itself once the TO is far enough.
    PlaceBeforeDover(*this, 60.0);
    Show(McduPageId::kFromLatRev);
    Press(McduKey::kL2, "R50");
    EXPECT_EQ(Message(), "");
    EXPECT_TRUE(shared->LatRev.Offset.Pending);
}

// An inserted offset moves the plan from the TO on and the F-PLN says so;
// CLR or a zero offset on the OFFSET field takes it away again.
TEST_F(LatRevPagesTest, ClrOrAZeroOffsetClearsTheOffset)
{
    PlaceBeforeDover(*this, 40.0);
    // Kept from before any offset, to compare with the waypoint's latitude while it is offset and
    // after each clearing.
    const double dvrLatitude = route->GetWayPoint(1)->GetLatitude();
    // Each round inserts R5 again, so a clearing that left something behind would also disturb the
    // round after it.
    for (const char* clear : {"CLR", "L0", "0R", "R00"}) {
        SCOPED_TRACE(clear);
        Show(McduPageId::kFromLatRev);
        Press(McduKey::kL2, "R5");
        ASSERT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
        EXPECT_EQ(TitleText(), "FROM   OFST");
        EXPECT_TRUE(route->GetWayPoint(1)->IsOffset());
        EXPECT_NE(route->GetWayPoint(1)->GetLatitude(), dvrLatitude);
        Show(McduPageId::kFromLatRev);
        Press(McduKey::kL2, clear);
        EXPECT_EQ(Message(), "");
        EXPECT_FALSE(shared->OffsetActive);
        EXPECT_EQ(Data(1).substr(0, 6), " [  ] ");
        EXPECT_FALSE(route->GetWayPoint(1)->IsOffset());
        // The comparison is exact. The waypoint must get its old latitude back, not one worked out
        // by shifting it the other way, which rounding could make slightly different.
        EXPECT_EQ(route->GetWayPoint(1)->GetLatitude(), dvrLatitude);
        Show(McduPageId::kFlightPlan);
        EXPECT_EQ(TitleText().substr(0, 5), "FROM ");
        EXPECT_EQ(TitleText().find("OFST"), std::string::npos);
    }
}

// Whatever page is shown, the offset goes once the aircraft is on its way
// back to the route: past KONAN, the last fix before the discontinuity and
// LFPG, nothing is flown offset.
TEST_F(LatRevPagesTest, OffsetEndsWhenItsPathIsFlownOut)
{
    // No key is pressed after INSERT. The offset has to end through the frame and page updates
    // alone, with the F-PLN on the screen.
    PlaceBeforeDover(*this, 40.0);
    Show(McduPageId::kFromLatRev);
    Press(McduKey::kL2, "L10");
    ASSERT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    route->PerFrameUpdate();
    Idle();
    ASSERT_TRUE(shared->OffsetActive) << "DVR and KONAN ahead, offset";
    route->CutBetween(1, 0); // EGLL sequenced: DVR the FROM, KONAN the TO
    route->PerFrameUpdate();
    Idle();
    ASSERT_TRUE(shared->OffsetActive) << "KONAN ahead, offset";
    // The plan is now KONAN, the discontinuity and LFPG, so no leg is left on which the offset
    // could be flown.
    route->CutBetween(1, 0); // KONAN the FROM
    route->PerFrameUpdate();
    Idle();
    EXPECT_FALSE(shared->OffsetActive);
    EXPECT_FALSE(shared->LatRev.Offset.Pending);
    EXPECT_EQ(TitleText().substr(0, 5), "FROM ");
    EXPECT_EQ(TitleText().find("OFST"), std::string::npos);
}

// The SEC page has no OFFSET label. With nothing pending, R6 has nothing to insert and the page
// stays, while L6 is still RETURN.
TEST_F(LatRevPagesTest, SecFromPageInsertWithoutPendingOffsetStays)
{
    Show(McduPageId::kSecFromLatRev);
    EXPECT_EQ(Label(1).substr(0, 7), "       ");
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kSecFromLatRev);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kSecFlightPlan);
}

TEST_F(LatRevPagesTest, NextWaypointInsertsATemporaryWaypoint)
{
    shared->LatRevWaypoint = 1;
    Show(McduPageId::kStandardLatRev);
    EXPECT_EQ(Press(McduKey::kR3, "BIG"), McduPageId::kFlightPlan);
    const std::vector<std::string> plan = Plan(*route);
    // The size is asserted first because the next line indexes the vector directly.
    ASSERT_GE(plan.size(), 4u);
    EXPECT_EQ(plan[2], "BIG");
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), TEMPORAY_WAYPOINT);
    EXPECT_TRUE(route->HasTemporaryWaypoints());
}

TEST_F(LatRevPagesTest, NextWaypointTakesAPlaceBearingDistance)
{
    shared->LatRevWaypoint = 1;
    Show(McduPageId::kStandardLatRev);
    EXPECT_EQ(Press(McduKey::kR3, "DVR/090/10"), McduPageId::kFlightPlan);
    // The route names the new point itself, so it is looked up by that name. SlotOf gives -1 when
    // the name is missing, which would fail here as well.
    EXPECT_EQ(SlotOf(*route, "PBD01"), 2);
    EXPECT_TRUE(route->HasTemporaryWaypoints());
}

TEST_F(LatRevPagesTest, NextWaypointOfTwoPlaceBearingsIsNotAvailable)
{
    shared->LatRevWaypoint = 1;
    Show(McduPageId::kStandardLatRev);
    // This entry gives two places with a bearing from each, and no distance. It is refused with a
    // message, and the page does not change.
    EXPECT_EQ(Press(McduKey::kR3, "DVR/090-BIG/180"), McduPageId::kStandardLatRev);
    EXPECT_EQ(Message(), "FCN NOT AVAILABLE");
}

} // namespace
