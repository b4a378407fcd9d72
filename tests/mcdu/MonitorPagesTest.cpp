// POSITION MONITOR, IRS MONITOR, IRS and GPS MONITOR pages walked through the key records.
#include "mcdu/pages_data/MonitorPages.h"
#include "PagesFixture.h"

namespace {

// Feeds made-up inertial and computer values into the shared inputs, shows a monitor page on one
// side and reads its text back cell by cell. The two setters only write inputs, so a change
// reaches the screen at the next update, which Show, Idle or Press runs. The tests cover angle
// wrapping, number formats, the mixed position and the difference between frozen and live values.
struct MonitorPages : PagesFixture {
    void Irs(int i, bool navigating, double latitude, double longitude)
    {
        FmsIrsInput& irs = shared->FmsInputs.Irs[i];
        irs.InNavigation = navigating ? 1 : 0;
        irs.LriValid = navigating ? 1 : 0;
        irs.TrackValid = navigating ? 1 : 0;
        irs.Latitude = latitude;
        irs.Longitude = longitude;
    }
    void Fms(double latitude, double longitude, int time)
    {
        shared->FmsInputs.PresentLatitude = latitude;
        shared->FmsInputs.PresentLongitude = longitude;
        shared->FmsInputs.ClockTime = time;
    }
};

TEST(WrapAngle, AnglesOfMinus180To360ShowIn0To360)
{
    // Negative angles gain 360, so -90 gives 270, and 360 itself becomes 0. Anything outside -180
    // to 360 gives -1, which no valid angle produces.
    const struct {
        double in;
        double out;
    } cases[] = {{270.0, 270.0}, {-90.0, 270.0}, {-180.0, 180.0}, {0.0, 0.0},     {359.5, 359.5},
                 {360.0, 0.0},   {180.0, 180.0}, {361.0, -1.0},   {-181.0, -1.0}, {999.9, -1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(WrapAngle360(c.in), c.out) << c.in;
}

TEST_F(MonitorPages, IrsPageShowsATrackOf270As270)
{
    Irs(0, true, 51.5, -0.5);
    shared->FmsInputs.Irs[0].Track = 270.0f;
    shared->FmsInputs.Irs[0].Heading = 269.6f;
    shared->FmsInputs.Irs[0].GroundSpeed = 100.0f;
    Fms(51.5, -0.5, 3600);
    Show(0, McduPageId::kIrsPosition);
    EXPECT_EQ(Title(0), "          IRS L         ");
    EXPECT_EQ(Data(0, 0).substr(0, 16), "5130.0N 00030.0W");
    // Ground speed goes in as metres per second and shows in knots: 100 x 1.944 = 194.
    EXPECT_EQ(Data(0, 1), "270                  194");
    // The heading of 269.6 is cut to 269, not rounded to 270.
    EXPECT_EQ(Data(0, 2), "269                  269");
    EXPECT_EQ(Data(0, 5).substr(0, 7), "{FREEZE");
    // The GPS page reads the first IRS's track and speed.
    Show(0, McduPageId::kGpsMonitor);
    EXPECT_EQ(Data(0, 1).substr(0, 3), "270");
    EXPECT_EQ(Data(0, 4).substr(0, 3), "270");
    EXPECT_EQ(Data(0, 1).substr(8, 8), "01:00:00");
    EXPECT_EQ(Data(0, 0), Data(0, 3));
}

TEST_F(MonitorPages, FrozenIrsPageKeepsItsSnapshot)
{
    Irs(1, true, 51.5, -0.5);
    shared->FmsInputs.Irs[1].Track = 90.0f;
    Fms(51.5, -0.5, 36000);
    Show(0, McduPageId::kIrsMonitor);
    EXPECT_EQ(Press(0, McduKey::kL2), McduPageId::kIrsPosition); // IRS 2
    EXPECT_EQ(Title(0), "          IRS R         ");
    Press(0, McduKey::kL6);
    // The frozen title carries the time of the snapshot: 36000 seconds is 10:00.
    EXPECT_EQ(Title(0).substr(6, 16), "IRS R  AT 1000  ");
    shared->FmsInputs.Irs[1].Track = 180.0f;
    Fms(40.0, 10.0, 40000);
    Idle(0);
    EXPECT_EQ(Data(0, 1).substr(0, 3), "090");
    EXPECT_EQ(Data(0, 4).substr(0, 16), "5130.0N 00030.0W");
    Press(0, McduKey::kL6); // no unfreeze on the IRS page
    EXPECT_EQ(Data(0, 1).substr(0, 3), "090");
    // R6 runs through R, C and back to L; an IRS not navigating shows dashes.
    Press(0, McduKey::kR6);
    // The name stands at column 6, as in the frozen title, where a live title has it at column 10.
    EXPECT_EQ(Title(0).substr(6, 5), "IRS C");
    EXPECT_EQ(Data(0, 1).substr(0, 3), "---");
    Press(0, McduKey::kR6);
    Press(0, McduKey::kR6);
    EXPECT_EQ(Title(0).substr(6, 5), "IRS R");
    // Coming back shows live values.
    Show(0, McduPageId::kDataIndex);
    Show(0, McduPageId::kIrsPosition);
    EXPECT_EQ(Data(0, 1).substr(0, 3), "180");
}

TEST_F(MonitorPages, PositionMonitorMixesTheIrsInUse)
{
    Fms(50.0, 5.0, 0);
    Show(1, McduPageId::kPositionMonitor);
    EXPECT_EQ(Data(1, 3).substr(0, 10), "---- -----");
    EXPECT_EQ(DataColour(1, 3, 0), kMcduCyan);
    EXPECT_EQ(Data(1, 4), "NAV ----NAV ----NAV ----");
    Irs(0, true, 50.0, 5.0);
    Irs(2, true, 50.2, 5.0);
    Idle(1);
    EXPECT_EQ(Data(1, 0).substr(0, 16), "5000.0N 00500.0E");
    // The mean of 50.0 and 50.2 is 50.1 degrees, shown as 50 degrees 06.0 minutes.
    EXPECT_EQ(Data(1, 3).substr(0, 16), "5006.0N 00500.0E");
    // The third unit is 0.2 degrees of latitude from the computer's 50.0, which is 12 minutes or
    // 12.0 NM.
    EXPECT_EQ(Data(1, 4), "NAV 0.0 NAV ----NAV 12.0");
    // L6 freezes and unfreezes.
    Press(1, McduKey::kL6);
    EXPECT_EQ(Data(1, 5).substr(0, 9), "{UNFREEZE");
    // Dropping the unit while frozen tells snapshot from live: 12.0 must stay until L6 is pressed
    // again.
    Irs(2, false, 0.0, 0.0);
    Idle(1);
    EXPECT_EQ(Data(1, 4).substr(16), "NAV 12.0");
    Press(1, McduKey::kL6);
    EXPECT_EQ(Data(1, 4).substr(16), "NAV ----");
}

} // namespace
