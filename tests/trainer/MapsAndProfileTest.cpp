// The maps dialog's pages and dumps, the position track they draw, and the
// vertical profile's geometry and drawing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimFields.h"
#include "platform/DialogDriver.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/WindowStyles.h"
#include "simdata/FlightModelFields.h"
#include "simdata/WaypointRecord.h"
#include "trainer/KestroDlg.h"
#include "trainer/Maps2.h"
#include "trainer/VerticalViewDlg.h"

namespace {

// The pure functions of the maps and the profile are checked by direct calls; the rest runs
// through the main dialog. A test sets up the route or the sim fields, queues a script for the
// next modal dialog, then clicks the main dialog's button that opens it, so the script has to be
// queued before the click. The script presses the modal dialog's own buttons and copies out what
// it sees. Once the click returns, the test reads the files written under m_folder, the recorded
// opener commands and the message boxes.
constexpr double kDt = 1.0 / 60.0;

// Binary mode keeps the line ends as written, so texts compare byte for byte. A file that cannot
// be opened gives an empty string, and the searches for expected text then fail.
std::string ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(Maps, ZoomByAltitude)
{
    struct Case {
        double metres;
        int zoom;
    };
    // The values stand in pairs around the limits: a limit itself belongs to the higher band, so
    // 499.9 m still gives 11 and 500.0 m gives 10, 9999 m gives 7 and 10000 m gives 6.
    for (Case c : {Case{0.0, 11}, Case{499.9, 11}, Case{500.0, 10}, Case{1999.0, 10}, Case{2000.0, 9}, Case{5000.0, 8},
                   Case{8000.0, 7}, Case{9999.0, 7}, Case{10000.0, 6}})
        EXPECT_EQ(CMaps2::ZoomForAltitude(c.metres), c.zoom) << c.metres;
}

TEST(Maps, PointsNearTheAxesAreLeftOut)
{
    // One coordinate near zero is enough to drop a point, even with the other far from it: 51 N on
    // the zero meridian goes too. The last case has a negative longitude, so it is the distance
    // from zero that counts, not the sign.
    EXPECT_FALSE(CMaps2::IsShownOnMap(0.0005, 1.0));
    EXPECT_FALSE(CMaps2::IsShownOnMap(51.0, 0.0));
    EXPECT_TRUE(CMaps2::IsShownOnMap(51.47, -0.45));
}

TEST(VerticalProfile, GeometryOfAPlot400PixelsHigh)
{
    const ProfileGeometry g = ProfileGeometry::For(RECT{0, 0, 1000, 400});
    EXPECT_EQ(g.pixelsPer1000Feet, 9);
    EXPECT_EQ(g.baseline, 360);
    EXPECT_EQ(g.labelRow, 425);
    EXPECT_EQ(g.step, 100);
    // Rows grow downwards from the baseline: 10 thousands of feet at 9 pixels each are 90, and 360
    // - 90 = 270. The label row, 425, lies below the 400 pixel plot.
    EXPECT_EQ(g.Row(10000.0), 270);
}

struct MapsFixture : RunningDialogFixture {
    MapsFixture() : RunningDialogFixture("MapsAndProfileTest", false) {}
    void SetUp() override
    {
        RunningDialogFixture::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        // Stands in for the desktop's opener: the command is kept for the test. openerResult is
        // read at each call, so a test may change it after SetUp.
        plat::SetSpawnRecorder([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return openerResult;
        });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture, so it is taken out before the fixture
        // goes.
        plat::SetSpawnRecorder({});
        RunningDialogFixture::TearDown();
    }
    std::vector<std::vector<std::string>> spawned;
    // What the desktop's opener answers.
    int openerResult = 0;
    CDualFmc& Fmc() { return *dlg->GetAircraftModel().GetDualFmc(); }
};

// The flight plan's page: its airports as airports, its points as points,
// and neither the plan's discontinuity nor its end, which sits on the
// destination as a nameless "---".
TEST_F(MapsFixture, FlightPlanPageShowsTheRouteAndOpensIt)
{
    CRouteManager& route = Fmc().GetActiveRoute();
    route.AddOriginWayPoint("EGLL");
    route.AddDestinationWayPoint("LFPG");
    CopyText(Fmc().GetActiveData().OriginIcao, "EGLL", 5);
    CopyText(Fmc().GetActiveData().DestinationIcao, "LFPG", 5);
    int found[20];
    route.GetWayPointManager().FindByIdent("DVR", found, 20);
    // Slot 1 puts the point straight after the origin. The first match for the ident is taken, and
    // the title checked below pins its coordinates.
    ASSERT_GE(route.InsertWayPoint(1, found[0]), 0);
    // The plan's end after the destination, where the city pair puts it: on LFPG.
    const int end = route.GetNumberOfWayPoints();
    ASSERT_GE(route.InsertEndOfRoute(end), 0);
    waypoint w{};
    // The record is read, moved and written back whole, so that its type and other values survive
    // the change of position.
    ASSERT_TRUE(route.GetWayPointData(end, w));
    ASSERT_EQ(w.Type, END_OF_ROUTE_WAYPOINT);
    w.Latitude = 49.0097;
    w.Longitude = 2.5478;
    route.GetWayPoint(end)->SetWayPointData(w);
    plat::ScriptNextModal([](CDialog& d) { EXPECT_TRUE(plat::ClickButton(&d, 1038)); });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1008));
    const std::string page = ReadAll(m_folder + "/A330_Route.html");
    for (const char* airport : {"EGLL", "LFPG"}) {
        // The part up to the closing bracket lets the rectangle have further attributes but keeps
        // the match inside one tag, so the title must directly follow an airport's rectangle.
        EXPECT_TRUE(std::regex_search(page, std::regex(std::string("<rect class=\"airport\"[^>]*><title>") + airport)))
            << airport;
        EXPECT_NE(page.find(std::string("title:\"") + airport + "\""), std::string::npos) << airport;
    }
    EXPECT_NE(page.find("<circle class=\"point\""), std::string::npos);
    EXPECT_NE(page.find("<title>DVR 51.1625 N 1.3592 E</title>"), std::string::npos);
    // This searches the whole page, so three dashes in a row anywhere in its markup would fail it
    // as well.
    EXPECT_EQ(page.find("---"), std::string::npos);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_NE(spawned[0].back().find("A330_Route.html"), std::string::npos);
}

// A page written but not shown (no browser starts) is named, so that the user
// can open it by hand; the dialog closes as after a shown page.
TEST_F(MapsFixture, PageNoBrowserShowsIsNamed)
{
    Fmc().GetActiveRoute().AddOriginWayPoint("EGLL");
    openerResult = plat::kErrorNoOpener;
    for (const auto& [button, file] : {std::pair{1037, "/A330_Flight.html"}, std::pair{1038, "/A330_Route.html"}}) {
        SCOPED_TRACE(file);
        // The record gathers boxes over both rounds; cleared here, the count of one below is this
        // round's.
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK});
        bool closed = false;
        // The button is copied under its own name because a lambda in C++17 cannot capture a
        // structured binding directly.
        plat::ScriptNextModal([&, button = button](CDialog& d) {
            EXPECT_TRUE(plat::ClickButton(&d, button));
            closed = d.GetEndResult() == IDOK;
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1008));
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        const std::string& text = plat::ShownMessageBoxes()[0].text;
        EXPECT_NE(text.find(m_folder + file), std::string::npos) << text;
        EXPECT_NE(text.find("no web browser"), std::string::npos) << text;
        EXPECT_TRUE(closed);
    }
}

TEST_F(MapsFixture, DumpThatCannotBeWrittenSaysSo)
{
    // Nothing creates this subfolder, so the dump's file cannot be opened.
    sim->SetText(LogFileFolder, (m_folder + "/missing").c_str());
    plat::ScriptMessageBoxAnswers({IDOK});
    bool stillOpen = false;
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1043));
        // Looked at before Cancel, which would close the dialog in either case.
        stillOpen = d.GetSafeHwnd() != nullptr;
        EXPECT_TRUE(plat::ClickButton(&d, IDCANCEL));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1008));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(plat::ShownMessageBoxes().size(), 1u);
}

TEST_F(MapsFixture, DumpHeaderNamesTheDestination)
{
    CopyText(Fmc().GetActiveData().DestinationIcao, "LFPG", 5);
    plat::ScriptNextModal([](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1046));
        EXPECT_TRUE(plat::ClickButton(&d, IDOK));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1008));
    // A reverse search limited to position 0 finds the text only at the very start, so the header
    // must be the first line.
    EXPECT_EQ(ReadAll(m_folder + "/TempStar.dat").rfind("[LFPG/MAPP/RW/MAPP]\n", 0), 0u);
}

// The missed-approach dump writes a hold as the procedure files hold it, with
// its turn and inbound course; the missed-approach waypoints are TF legs.
TEST_F(MapsFixture, MissedApproachDumpWritesHoldsAsHoldLines)
{
    CRouteManager& route = Fmc().GetActiveRoute();
    route.AddOriginWayPoint("EGLL");
    route.AddDestinationWayPoint("LFPG");
    CopyText(Fmc().GetActiveData().DestinationIcao, "LFPG", 5);
    struct Hold {
        const char* name;
        double latitude, longitude;
        bool left;
        double course;
    } holds[] = {{"WOD", 51.452778, -0.878889, false, 269.0}, {"BIG", 51.330875, 0.034811, true, 116.0}};
    for (const Hold& h : holds) {
        waypoint r{};
        CopyText(r.Name, h.name, sizeof r.Name);
        r.Latitude = h.latitude;
        r.Longitude = h.longitude;
        r.Type = MAPP_WAYPOINT;
        // The index of the last entry: inserting there pushes the destination back by one, and a
        // plan of two entries gives slot 1. It is worked out anew for each hold, as the plan has
        // grown.
        const int slot = route.GetNumberOfWayPoints() - 1;
        ASSERT_GT(route.InsertWayPoint(r, slot), 0);
        // The hold is tied to its waypoint by unique id, which is read back from the slot before
        // another insertion can shift it.
        ASSERT_GT(route.InsertHoldWayPoint(route.GetWayPoint(slot)->GetUniqueId(), h.left, h.course, h.name), 0);
    }
    plat::ScriptNextModal([](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1041));
        EXPECT_TRUE(plat::ClickButton(&d, IDOK));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1008));
    std::istringstream dump(ReadAll(m_folder + "/TempMapp.dat"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(dump, line);)
        lines.push_back(line);
    // The tail both kinds of line share after the first eight characters of the leg, such as
    // "HF,R,269" or "TF, ,000".
    const std::string rest = ",000.000,000.0,000.0, 0.000000,000.0,000, ,00000,00000,00000";
    // The header and two lines for each of the two holds.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "[LFPG/MAPP/RW/MAPP]");
    // Each hold before the waypoint it holds at: "HF", the turn, the inbound
    // course as the plan keeps it (true, a degree or two off the magnetic).
    for (size_t k = 0; k < 2; ++k) {
        const std::string& hold = lines[1 + 2 * k];
        const std::string& held = lines[2 + 2 * k];
        SCOPED_TRACE(hold);
        EXPECT_EQ(hold.substr(0, 21), "9,  MAPP,020,   HOLD,");
        // The columns between the name and the leg are not compared. With no "HF," in the line,
        // substr throws and the test fails.
        const std::string leg = hold.substr(hold.find("HF,"));
        EXPECT_EQ(leg.substr(0, 5), std::string("HF,") + (holds[k].left ? "L," : "R,"));
        EXPECT_NEAR(std::stoi(leg.substr(5, 3)), holds[k].course, 3.0);
        EXPECT_EQ(leg.substr(8), rest);
        // The name is set to the right in seven columns: four spaces before "WOD", three before
        // "HOLD".
        EXPECT_EQ(held.substr(0, 21), std::string("9,  MAPP,020,    ") + holds[k].name + ",");
        EXPECT_EQ(held.substr(held.find("TF,")), "TF, ,000" + rest);
    }
}

TEST_F(MapsFixture, TrackSamplesEveryFiveSecondsInATurn)
{
    dlg->InitialiseTrack();
    sim->Set(TrueAirspeed, 5.0);
    dlg->SampleTrack();
    EXPECT_EQ(dlg->GetTrack().ring.GetCount(), 0);
    sim->Set(TrueAirspeed, 100.0);
    sim->Set(RollValue, 20.0);
    sim->Set(HeightAboveTerrain, 3000.0);
    sim->Set(Altitude, 3000.0);
    const int before = dlg->GetTrack().ring.GetCount();
    // 60 s of steps in a turn: a point every 5 s.
    for (int i = 0; i < 3600; ++i) {
        // Only the clock is moved and no model step runs, so the speed, bank and height set above
        // stay as they are.
        dlg->GetExecutive().SetSimulatedTime(dlg->GetExecutive().GetSimulatedTime() + kDt);
        if (i % 11 == 0)
            dlg->SampleTrack();
    }
    const int points = dlg->GetTrack().ring.GetCount() - before;
    // Sampled every 11 steps, 27 calls make 297 steps, short of the 300 in 5 s, so points come 308
    // steps apart. In 3600 steps that is 11 or 12 points, depending on when the first is taken,
    // and the ring leaves out the newest.
    EXPECT_GE(points, 10);
    EXPECT_LE(points, 11);
}

TEST_F(MapsFixture, ProfileScrollsAHundredPixelsALine)
{
    // A value no scroll gives, so a script that never ran is not taken for an offset of zero.
    int offset = -1;
    plat::ScriptNextModal([&](CDialog& d) {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(plat::ScrollAction(&d, 0, SB_HORZ, SB_LINERIGHT));
        // The cast to a reference throws if the button opened some other dialog.
        offset = dynamic_cast<CVerticalViewDlg&>(d).GetOffset();
        EXPECT_TRUE(plat::ScrollAction(&d, 0, SB_HORZ, SB_LINELEFT));
        EXPECT_EQ(dynamic_cast<CVerticalViewDlg&>(d).GetOffset(), 200);
        d.EndDialog(IDCANCEL);
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1007));
    EXPECT_EQ(offset, 300);
}

TEST_F(MapsFixture, PositionPageDrawsTheTrackAndOpensThePage)
{
    dlg->InitialiseTrack();
    sim->Set(TrueAirspeed, 100.0);
    sim->Set(HeightAboveTerrain, 100.0);
    sim->Set(RollValue, 0.0);
    for (int i = 0; i < 3; ++i) {
        sim->Set(Latitude, 51.0 + i);
        sim->Set(Longitude, -1.0 - i);
        dlg->GetExecutive().SetSimulatedTime(dlg->GetExecutive().GetSimulatedTime() + 6.0);
        dlg->SampleTrack();
    }
    // The ring counts the points before the newest one.
    ASSERT_EQ(dlg->GetTrack().ring.GetCount(), 2);
    plat::ScriptNextModal([](CDialog& d) { EXPECT_TRUE(plat::ClickButton(&d, 1037)); });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1008));
    const std::string page = ReadAll(m_folder + "/A330_Flight.html");
    // The middle one of the three points, 52 N 2 W: finding it shows that the page carries the
    // track and not only the latest position.
    EXPECT_NE(page.find("52.0"), std::string::npos);
    EXPECT_NE(page.find("-2.0"), std::string::npos);
    // Drawn by the page too: the track and the aircraft at its end.
    EXPECT_NE(page.find("<polyline class=\"legs\""), std::string::npos);
    EXPECT_NE(page.find("<path class=\"aircraft\""), std::string::npos);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_NE(spawned[0].back().find("A330_Flight.html"), std::string::npos);
}

TEST_F(MapsFixture, ProfileDrawsNamesAndTheIndicatedSpeed)
{
    CRouteManager& route = Fmc().GetActiveRoute();
    route.AddOriginWayPoint("EGLL");
    route.AddDestinationWayPoint("LFPG");
    CVerticalViewDlg profile;
    profile.SetValues(&Fmc(), route.GetNumberOfWayPoints());
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    // Taller than the plot, so that the label row at 425, below the rectangle's 400, still falls
    // on the bitmap.
    bitmap.CreateBitmap(1200, 600, 1, 32, nullptr);
    dc.SelectObject(&bitmap);
    // Recording has to be on before the drawing, as the check reads the text back from the
    // records.
    dc.StartRecording();
    profile.DrawProfile(&dc, RECT{0, 0, 1000, 400});
    bool origin = false;
    for (const plat::DrawRecord& r : dc.Records())
        if (r.kind == plat::DrawKind::Text && r.text == "EGLL") {
            origin = true;
            EXPECT_EQ(r.points.at(0).y, 425);
        }
    EXPECT_TRUE(origin);
}

} // namespace
