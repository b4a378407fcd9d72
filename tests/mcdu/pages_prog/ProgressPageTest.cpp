// PROGRESS and PROG REPORT: levels, VDEV, BRG/DIST TO, UPDATE AT, required accuracy and the report lines.
#include <cstdlib>

#include "ProgPagesFixture.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

// Checks the progress page and its report page through the screen text and the values they leave
// in the shared data. SetUp puts the flight in phase 1 before the page is shown; tests change
// phase, position or levels in the shared inputs and run an update to see the effect. Entries go
// through EnterInto, which lets one update pass between typing and pressing the key, unlike Enter
// of the base fixture. Altitudes, deviations and wind speeds are stored in metric units and shown
// in feet and knots, so the tests convert on the way in.
struct ProgressPage : ProgPagesFixture {
    void SetUp() override
    {
        ProgPagesFixture::SetUp();
        Phase(1);
        Show(McduPageId::kProgress);
    }
    void Phase(int phase) { shared->FmsInputs.PhaseOfFlight = phase; }
    void At(double latitude, double longitude)
    {
        shared->FmsInputs.PresentLatitude = latitude;
        shared->FmsInputs.PresentLongitude = longitude;
    }
    CProgressPage& Page() { return pages->GetProgressPage(); }
    // The handlers read the scratchpad of the update before the key.
    void EnterInto(McduKey key, const char* text)
    {
        Type(text);
        Idle();
        Input().LineKey = ToUnderlying(key);
        manager->McduUpdate();
        Type("");
        Idle();
    }
};

// The deviation comes in metres and is shown in feet in steps of 50, with its sign: 74 ft gives
// +50. Values too large for four digits are held at 9999, so 20000 ft shows as +9999.
TEST_F(ProgressPage, VdevTexts)
{
    struct Case {
        double feet;
        const char* text;
    };
    const Case cases[] = {{74, " +50"}, {-74, " -50"}, {0, "  +0"}, {20000, "+9999"}, {-20000, "-9999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        char text[25];
        CProgressPage::FormatVdev(text, sizeof text, c.feet / kFeetPerMetre);
        EXPECT_STREQ(text, c.text);
    }
    Phase(5);
    shared->Vdev = 74 / kFeetPerMetre;
    shared->DescentMonitorValid = true;
    Idle();
    EXPECT_EQ(Data(1).substr(10, 13), "VDEV   +50 FT");
    // Without a descent leg to measure on (a hold, a leg left), dashes: the
    // last deviation is no longer the aircraft's.
    shared->DescentMonitorValid = false;
    Idle();
    EXPECT_EQ(Data(1).substr(10, 13), "VDEV  ---- FT");
}

// Both limits belong to the range: 0.1 and 99.0 are taken, 0.09 and 99.01 are not. A refused entry
// must leave the value at 5.0 and the entered flag down. Text that is no number is refused as
// well, but without one of the messages that Message reads.
TEST_F(ProgressPage, RequiredAccuracyLimits)
{
    struct Case {
        const char* entry;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {{"0.1", true, ""},
                          {"99.0", true, ""},
                          {"0.09", false, "ENTRY OUT OF RANGE"},
                          {"99.01", false, "ENTRY OUT OF RANGE"},
                          {"A1", false, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // Put back for each case, since an accepted entry would otherwise hide whether the next
        // one was refused.
        shared->RequiredAccuracy = 5.0;
        shared->RequiredAccuracyEntered = false;
        Message();
        EnterInto(McduKey::kL6, c.entry);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(shared->RequiredAccuracyEntered, c.accepted);
        if (c.accepted)
            EXPECT_DOUBLE_EQ(shared->RequiredAccuracy, std::atof(c.entry));
        else
            EXPECT_DOUBLE_EQ(shared->RequiredAccuracy, 5.0);
    }
    shared->RequiredAccuracy = 99.0;
    shared->RequiredAccuracyEntered = true;
    Show(McduPageId::kProgress);
    EXPECT_EQ(Data(5), "99.0NM           0.00 NM");
}

// The optimum and maximum levels stay dashed, although both are already in the shared data, until
// the block fuel is entered; the cruise level does not wait for it.
TEST_F(ProgressPage, LevelsByPhaseAndBlockFuel)
{
    CopyText(shared->CruiseLevelText.Text, "FL350", sizeof shared->CruiseLevelText.Text);
    shared->CruiseLevelText.Entered = true;
    shared->OptimumFlightLevel = 370;
    shared->MaxFlightLevel = 390;
    Idle();
    EXPECT_EQ(Data(0), "FL350   ----      ----  ");
    shared->BlockEntered = true;
    Idle();
    EXPECT_EQ(Data(0), "FL350   FL370     FL390 ");
    EXPECT_EQ(Data(2).substr(0, 8), "*[     ]");
    Phase(4); // no UPDATE AT pair in cruise
    // Emptied so that the UPDATE AT field drawn in phase 1 cannot linger into the check of the
    // blank row.
    Screen() = McduScreenRecord{};
    Idle();
    EXPECT_EQ(Data(2), std::string(24, ' '));
    EXPECT_EQ(Title().substr(11, 3), "CRZ");
    Phase(0);
    Screen() = McduScreenRecord{};
    Idle();
    EXPECT_EQ(Data(0), std::string(24, ' '));
    EXPECT_EQ(Data(3).substr(0, 11), " --- / ----");
    EXPECT_EQ(Press(McduKey::kL2), McduPageId::kProgReport);
}

TEST_F(ProgressPage, BearingDistanceTo)
{
    // 185 160 m south of PON (49.096084 N): 100.0 NM at this system's factor.
    const double metresPerDegree = kMetresPerNauticalMile * 60.0;
    // LonLatPosition takes longitude first, while At takes latitude first.
    LonLatPosition pon{2.035889, 49.096084, 0.0};
    LonLatPosition at{2.035889, 49.096084 - 185160.0 / metresPerDegree, 0.0};
    const double d = GreatCircleDistance(&pon, &at);
    // The first guess of the offset is corrected by the ratio of wanted to measured distance. Had
    // GreatCircleDistance returned 185000 m, the offset would grow by 185160 / 185000, so that the
    // aircraft ends up at the distance where 100.0 is shown. PON lies on the same meridian to the
    // north, hence bearing 0.
    At(49.096084 - 185160.0 / metresPerDegree * 185160.0 / d, 2.035889);
    EnterInto(McduKey::kR4, "PON");
    ASSERT_TRUE(Page().IsBearingDistanceValid());
    EXPECT_EQ(Data(3).substr(3, 9), "0/100.0  ");
    EXPECT_EQ(Data(3).substr(17, 3), "PON");
    // CLR is entered with the clear flag of side 0 raised; it is lowered again before the next
    // entry, which is meant as an ident.
    shared->ClearHeld[0] = true;
    EnterInto(McduKey::kR4, "CLR");
    shared->ClearHeld[0] = false;
    EXPECT_FALSE(Page().IsBearingDistanceValid());
    EnterInto(McduKey::kR4, "ZZZQ");
    EXPECT_EQ(Message(), "ZZZQ NOT IN DATA BASE");
}

// An ident found more than once opens a choice before the confirmation. L6 leaves both steps with
// nothing pending; L1 picks the first in the list and moves on to the confirmation, and only R3
// there requests the alignment.
TEST_F(ProgressPage, UpdateAtWithDuplicateNames)
{
    EnterInto(McduKey::kL3, "ALB");
    ASSERT_TRUE(Page().IsChoosing());
    EXPECT_NE(Title().find("DUPLICATE NAMES"), std::string::npos) << Title();
    Press(McduKey::kL6); // cancel
    Idle();
    EXPECT_FALSE(Page().IsChoosing());
    EXPECT_FALSE(Page().IsConfirmPending());
    EnterInto(McduKey::kL3, "ALB");
    Press(McduKey::kL1);
    Idle();
    ASSERT_TRUE(Page().IsConfirmPending());
    EXPECT_EQ(Label(2).substr(0, 20), "   CONFIRM UPDATE AT");
    // A new entry is ignored while confirming; R3 sends the update.
    EnterInto(McduKey::kL3, "PON");
    EXPECT_TRUE(Page().IsConfirmPending());
    Press(McduKey::kR3);
    EXPECT_FALSE(Page().IsConfirmPending());
    EXPECT_TRUE(shared->IrsAlignRequested);
    // The latitude proves two things: the list has the nearer ALB first, and the PON typed during
    // the confirmation, at 49.1 N, did not replace the choice.
    EXPECT_NEAR(shared->Latitude, 44.048169, 1e-6) << "the nearer ALB from the ground position";
}

// Levels outside the range are dropped without touching the entry: 411 is one too high, 410 is
// still taken, 99 is too low. The refused ones come first because an accepted level would leave
// the flag up.
TEST_F(ProgressPage, CruiseFlightLevelFromTheFcu)
{
    Page().SetCruiseFlightLevel(411);
    EXPECT_FALSE(shared->CruiseLevelText.Entered);
    Page().SetCruiseFlightLevel(99);
    EXPECT_FALSE(shared->CruiseLevelText.Entered);
    Page().SetCruiseFlightLevel(410);
    EXPECT_TRUE(shared->CruiseLevelText.Entered);
    EXPECT_STREQ(shared->CruiseLevelText.Text, "FL410");
}

TEST_F(ProgressPage, CruiseLevelAtL1IsCheckedAndFlownAtOnceInTheCruise)
{
    route->AddOriginWayPoint("EGLL");
    route->AddDestinationWayPoint("LFPG");
    ASSERT_GE(route->InsertWayPoint(1, Fix("DVR")), 0);
    route->UpdateAllWayPoints();
    route->GetWayPoint(1)->SetTgtAlt(35000.0 * kMetresPerFoot);
    EnterInto(McduKey::kL1, "FL350");
    Phase(4);
    struct Case {
        const char* entry;
        const char* message; // "" accepted
        const char* shown;
    };
    // The cases build on each other: the two refused entries must still show the FL370 of the
    // first. The FL prefix may be left out, and a temperature may follow a slash, as the -50
    // checked after the loop.
    const Case cases[] = {{"370", "", "FL370"},
                          {"FL500", "ENTRY OUT OF RANGE", "FL370"},
                          {"FL3A0", "FORMAT ERROR", "FL370"},
                          {"FL390/-50", "", "FL390"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EnterInto(McduKey::kL1, c.entry);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(Data(0).substr(0, 5), c.shown);
        // Skips the two letters: "FL370" gives 370 and so 37000 ft, compared with the stored
        // metres after conversion.
        const int feet = std::atoi(c.shown + 2) * 100;
        EXPECT_NEAR(shared->CruiseAltitude / kMetresPerFoot, feet, 0.5);
        EXPECT_NEAR(route->GetWayPoint(1)->GetTgtAlt() / kMetresPerFoot, feet, 0.5) << "the TO waypoint";
    }
    EXPECT_EQ(shared->CruiseTempInt, -50);
    // Before the cruise the level is the plan's to fly when it gets there.
    Phase(3);
    EnterInto(McduKey::kL1, "FL310");
    EXPECT_EQ(Data(0).substr(0, 5), "FL310");
    // Still the 39000 ft of the last cruise entry: in phase 3 the new FL310 reaches the display
    // but not the target altitude of the waypoint.
    EXPECT_NEAR(route->GetWayPoint(1)->GetTgtAlt() / kMetresPerFoot, 39000.0, 0.5);
}

// Without a report the title and fields show dashes; with ReportCount at 1 the page takes entry 0.
TEST_F(ProgressPage, ReportShowsTheLastSequencedWaypoint)
{
    Show(McduPageId::kProgReport);
    EXPECT_EQ(Title(), "          ----          ");
    EXPECT_EQ(Data(3), "           /            ");
    FmcReportEntry& e = shared->ReportEntries[0];
    CopyText(e.Name, "DVR", sizeof e.Name);
    e.Time = 10 * 3600 + 5 * 60;
    e.Altitude = 10000 / kFeetPerMetre;
    e.Fuel = 12345.0;
    // The direction is shown turned by 180 degrees, 90 as 270, and the speed in knots: 10 m/s is
    // 19.4, shown as 19. The fuel of 12345 is shown in thousands as 12.3.
    e.WindDirection = 90.0;
    e.WindSpeed = 10.0;
    shared->ReportCount = 1;
    Idle();
    EXPECT_EQ(Data(0), "DVR         10:05 10000 ");
    EXPECT_EQ(Data(3).substr(8, 16), "270/ 19     12.3");
    EXPECT_EQ(Press(McduKey::kL1), McduPageId::kProgReport);
}

} // namespace
