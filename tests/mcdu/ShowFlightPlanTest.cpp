// The F-PLN line renderer over a small plan: ditto marks, leg distances, the
// discontinuity and the end of the plan, drawn into a side's screen record.
#include "mcdu/pages_fplan/ShowFlightPlan.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "simdata/McduFields.h"

namespace {

const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";

struct ShowFlightPlanTest : ::testing::Test {
    static constexpr int kSide = 1;
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    RoutePerfInterface perf{};
    CShowFlightPlan renderer;

    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str()));
    }
    // The airport table is the process's: the suite that loaded it empties it.
    static void TearDownTestSuite() { AirportManager::ResetForTests(); }
    void SetUp() override
    {
        sim->Clear();
        ResetFmcSharedData(*shared);
        CMcduBasePage::ResetSharedValues();
        ASSERT_TRUE(route->ReadNavDataBase(kNavData.c_str()));
        ASSERT_TRUE(route->ReadFixDataBase((kNavData + "/FixData.dat").c_str()));
        ASSERT_TRUE(route->InitialiseRouteManagement({shared.get(), &perf}));
        route->AddOriginWayPoint("EGLL");
        route->AddDestinationWayPoint("LFPG");
        int found[20];
        route->GetWayPointManager().FindByIdent("DVR", found, 20);
        ASSERT_GE(route->InsertWayPoint(1, found[0]), 0);
        route->GetWayPointManager().FindByIdent("KONAN", found, 20);
        ASSERT_GE(route->InsertWayPoint(2, found[0]), 0);
        ASSERT_TRUE(renderer.Initialise(kSide, shared.get(), route.get(), sim.get(), false));
    }
    // The distance is that of the leg after the waypoint, drawn below its line.
    void SetSpeedAndDistance(int slot, double speed, double distance)
    {
        waypoint w{};
        ASSERT_TRUE(route->GetWayPointData(slot, w));
        w.TgtIASSpd = speed;
        w.NextLegDistance = distance;
        route->GetWayPoint(slot)->SetWayPointData(w);
    }
    std::string Text(int row, bool label)
    {
        const McduScreenRecord& s = sim->Record(McduScreenRecords[kSide]);
        const McduLine& line = label ? s.LabelLines[row] : s.DataLines[row];
        std::string t;
        for (const McduCell& c : line.Cells)
            t += c.Char ? c.Char : '.';
        return t;
    }
    void Draw()
    {
        const int slots[6] = {0, 1, 2, 3, 4, -1};
        renderer.ShowLines(slots, false);
    }
};

TEST_F(ShowFlightPlanTest, EqualSpeedsShowTheDittoMarkAndAZeroLegShowsDashes)
{
    ASSERT_EQ(route->GetWayPoint(1)->GetName(), std::string("DVR"));
    ASSERT_EQ(route->GetWayPoint(2)->GetName(), std::string("KONAN"));
    SetSpeedAndDistance(1, 128.6, 0.0);     // 250 kt
    SetSpeedAndDistance(2, 128.6, 37040.0); // 20 NM
    Draw();
    EXPECT_EQ(Text(0, true), "         TIME   SPD/ALT.");
    EXPECT_EQ(Text(1, false).substr(0, 3), "DVR");
    EXPECT_EQ(Text(2, false).substr(0, 5), "KONAN");
    EXPECT_EQ(Text(2, false).substr(14, 4), " \" /");
    EXPECT_NE(Text(1, false).substr(14, 4), " \" /");
    EXPECT_EQ(Text(2, true).substr(15, 4), "----"); // DVR's leg of 0
    EXPECT_EQ(Text(3, true).substr(15, 5), "20   ");
}

// The FROM line's time is the time the FROM was left: it follows the clock
// only before the flight; in flight it stays while the clock runs on, and a
// waypoint passed becomes the FROM with the time of its passage.
TEST_F(ShowFlightPlanTest, FromTimeStaysWhileTheClockRunsOn)
{
    auto clock = [this](int phase, int hours, int minutes) {
        shared->FmsInputs.PhaseOfFlight = phase;
        shared->FmsInputs.ClockTime = hours * 3600 + minutes * 60;
    };
    auto at = [&](int phase, int hours, int minutes) {
        clock(phase, hours, minutes);
        route->UpdateAllWayPoints();
        Draw();
        return Text(0, false).substr(8, 5);
    };
    constexpr int kPreflight = 1, kClimb = 3, kCruise = 4;
    EXPECT_EQ(at(kPreflight, 12, 0), "12:00");
    EXPECT_EQ(at(kPreflight, 12, 5), "12:05");
    EXPECT_EQ(at(kClimb, 12, 10), "12:05");
    clock(kClimb, 12, 13);
    route->ConsumeWaypoint();
    ASSERT_EQ(route->GetWayPoint(0)->GetName(), std::string("DVR"));
    EXPECT_EQ(at(kClimb, 12, 14), "12:13");
    EXPECT_EQ(Text(0, false).substr(0, 3), "DVR");
    EXPECT_EQ(at(kCruise, 12, 19), "12:13");
    // The predictions still run from the present time.
    EXPECT_EQ(route->GetWayPoint(0)->GetEta(), 12 * 3600 + 19 * 60);
}

TEST_F(ShowFlightPlanTest, ZeroSpeedShowsDashesAndTheDiscontinuityItsLine)
{
    SetSpeedAndDistance(1, 0.0, 1000.0);
    Draw();
    EXPECT_EQ(Text(1, false).substr(14, 4), "---/");
    bool discontinuity = false;
    for (int row = 0; row < 5; ++row)
        discontinuity = discontinuity || Text(row, false) == "---F-PLN DISCONTINUITY--";
    EXPECT_TRUE(discontinuity);
}

// The SPD text comes from the target TAS at the waypoint's altitude, whatever
// altitude its CAS or Mach was chosen at; a speed never made a TAS shows as it is.
TEST_F(ShowFlightPlanTest, SpeedIsTheTargetTasAtTheWaypointAltitude)
{
    const struct {
        double altitude; // m
        double tas;      // m/s, 0: only the speed field is set
        double field;    // the speed field when no TAS is set
        const char* text;
    } cases[] = {
        {0.0, 128.6, 0.0, "250"},    // sea level: TAS is CAS
        {3048.0, 154.3, 0.0, "260"}, // FL100
        {7620.0, 200.0, 0.0, "269"}, // knots up to FL250
        {7621.0, 200.0, 0.0, ".64"}, // Mach above it
        {8839.2, 237.2, 0.0, ".77"}, // FL290
        {8839.2, 0.0, 120.895, "235"},
    };
    for (const auto& c : cases) {
        CWayPoint* w = route->GetWayPoint(1);
        SetSpeedAndDistance(1, c.field, 1000.0);
        w->SetAltAtWpt(c.altitude);
        if (c.tas > 0.0)
            w->SetTgtVtas(c.tas);
        Draw();
        EXPECT_EQ(Text(1, false).substr(14, 3), c.text) << c.altitude << " " << c.tas;
    }
}

// What a constraint, the predicted wind and a missed approach put on their lines.
TEST_F(ShowFlightPlanTest, ConstraintMarksWindAndMissedApproachLines)
{
    CWayPoint* dvr = route->GetWayPoint(1);
    CWayPoint* konan = route->GetWayPoint(2);
    dvr->SetSpdCstr(250.0 / kKnotsPerMetrePerSecond);
    konan->SetRta(10 * 3600 + 5 * 60, 4);
    Draw();
    EXPECT_EQ(Text(1, false).substr(13, 4), "*250") << "the constraint speed, marked";
    EXPECT_EQ(Text(2, false).substr(7, 6), "*10:05") << "an RTA not yet met";
    konan->SetCstrEntered();
    Draw();
    EXPECT_EQ(Text(2, false).substr(7, 6), "+10:05") << "an entered RTA at or after the time";

    // EFOB mode: the wind from where it blows, in knots.
    dvr->SetWind(20.0 / kKnotsPerMetrePerSecond, 90.0);
    const int slots[6] = {0, 1, 2, 3, 4, -1};
    renderer.ShowLines(slots, true);
    EXPECT_EQ(Text(1, false).substr(16, 8), "270^/020");

    // A missed approach after the destination: cyan, dashes for what it has no prediction of.
    const int last = route->GetNumberOfWayPoints();
    ComputedPointRecord r{};
    std::snprintf(r.Name, sizeof r.Name, "MA1");
    r.Latitude = 49.2;
    r.Longitude = 2.9;
    ASSERT_GE(route->InsertComputedWayPoint(last, r), 0);
    route->GetWayPoint(last)->SetType(MAPP_WAYPOINT);
    const int missed[6] = {last, -1, -1, -1, -1, -1};
    McduScreenRecord& screen = sim->Record(McduScreenRecords[kSide]);
    screen = McduScreenRecord{};
    renderer.ShowLines(missed, false);
    EXPECT_EQ(Text(0, false).substr(0, 19), "MA1.....----..--- /");
    EXPECT_EQ(screen.DataLines[0].Cells[0].Attribute & 0x1c, kMcduCyan);
}

// The destination is constrained at its elevation: its line shows that altitude.
TEST_F(ShowFlightPlanTest, DestinationLineShowsTheAirportElevation)
{
    route->UpdateAllWayPoints();
    shared->CruiseLevelText.Entered = true;
    shared->TransitionLevel = 5000.0 * kMetresPerFoot;
    Draw();
    ASSERT_EQ(Text(4, false).substr(0, 5), "LFPG.");
    EXPECT_EQ(Text(4, false).substr(19), "  390") << "392 ft, in tens";
}

} // namespace
