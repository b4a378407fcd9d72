// The company-route viewer: start-up, listing, filters, the map page and the
// failure boxes, on one temporary route folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "common/TempFolder.h"
#include "navdb/AirportManager.h"
#include "platform/DialogDriver.h"
#include "platform/ListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "viewer/VarnholdDlg.h"

namespace {

// The first record after the header lines is a real airport: EGLL.
const char* kAirports = "Airports of the viewer test\n"
                        "; $Version$ = 1\n"
                        "EGLL|51.4775|-0.461389|83|-2.0|LONDON HEATHROW\n"
                        "LFPG|49.009722|2.547778|392|0.5|PARIS CHARLES DE GAULLE\n"
                        "EHAM|52.308056|4.764167|-11|1.0|AMSTERDAM SCHIPHOL\n"
                        "XLFP|10.0|10.0|0|0.0|CONTAINS LFP\n";

// One text serves nearly all the route files, whatever their names say, so a listing that took its
// airports from the Origin and Destination lines instead of the file name would fail. Two
// waypoints are edge cases for the map page: BBB02 lies 0.0005 degrees from the equator, and DD"D4
// carries a quote that must not end a string in the page's script.
const char* kRoute = "Summary=EGLL|X|LFPG|\n"
                     "Version=2\n"
                     "Route=EGLL_LFPG_AF1\n"
                     "Origin=EGLL\n"
                     "Destination=LFPG\n"
                     "CrzAlt=FL250\n"
                     "FltNumber=KST1\n"
                     "CostIndex=25\n"
                     "Name=AAA01|Index=1|Lat=51.000000|Long=-0.500000|Airway=UM1\n"
                     "Name=BBB02|Index=2|Lat=0.000500|Long=1.000000|Airway=UM1\n"
                     "Name=CCC03|Index=3|Lat=50.000000|Long=1.500000|Airway=UM1\n"
                     "Name=DD\"D4|Index=4|Lat=49.500000|Long=2.000000|Airway=UM1\n"
                     "Name=EEE05|Index=5|Lat=49.100000|Long=2.500000|Airway=UM1\n";

// The viewer with its progress steps recorded.
class TestViewer : public CVarnholdDlg {
public:
    // Percentages in the order of the calls, so a test can check the first, the last and each step
    // between.
    std::vector<int> progress;

protected:
    void SetProgress(int percent) override
    {
        progress.push_back(percent);
        // The base call keeps the dialog's own handling, so recording adds to it and does not
        // replace it.
        CVarnholdDlg::SetProgress(percent);
    }
};

// The tests share one folder and its files, while the airports, the box record and the scripts are
// process-wide and are reset around each test. A test that needs other routes uses a folder of its
// own or writes outside Routes, since the listings here count the files exactly.
class ViewerTest : public ::testing::Test {
protected:
    static TempFolder& Folder()
    {
        // Built at the first call and kept until the program ends, so a page one test writes to
        // Logs is still there for the next.
        static TempFolder folder("viewer");
        return folder;
    }
    static void SetUpTestSuite()
    {
        TempFolder& f = Folder();
        std::filesystem::create_directories(f.File("Routes"));
        std::filesystem::create_directories(f.File("Logs"));
        std::filesystem::create_directories(f.File("Nav"));
        f.Write("Nav/PSSAPT.dat", kAirports);
        // The spaces and tabs around the equals signs and the carriage returns must not end up in
        // the folder names. The NavData of the second section must not replace the one above it.
        f.Write("Kestro.ini", "[DIRECTORY_PATHS]\r\n"
                              "CompanyRoutes \t=  " +
                                  f.File("Routes") +
                                  "\r\n"
                                  "LogFilePath=\t" +
                                  f.File("Logs") +
                                  "\r\n"
                                  "NavData = " +
                                  f.File("Nav") + "\r\n[OTHER]\r\nNavData = /nowhere\r\n");
        // Of these eight names six are listed. EGLL_EHAM.Flp has no route part and does not parse,
        // and EGLLX is not in the airport file. The others stay in despite a doubled underscore,
        // an upper-case extension, a destination unknown to the airport file (LFP) or a route
        // without waypoints.
        f.Write("Routes/EGLL_LFPG_AF1.Flp", kRoute);
        f.Write("Routes/LFPG__EGLL_BA2.Flp", kRoute);
        f.Write("Routes/EGLLX_LFPG_LONG.Flp", kRoute);
        f.Write("Routes/EGLL_EHAM_AVERYLONGROUTENAMEOVER29X.Flp", kRoute);
        f.Write("Routes/EGLL_EHAM.Flp", kRoute);
        f.Write("Routes/EHAM_LFPG_KL3.FLP", kRoute);
        f.Write("Routes/EHAM_LFP_KL4.Flp", kRoute);
        f.Write("Routes/EGLL_LFPG_EMPTY.Flp", "Summary=\nVersion=2\n");
    }
    void SetUp() override
    {
        // Airports read by an earlier viewer would otherwise remain, and a test could pass or fail
        // on another test's data.
        AirportManager::ResetForTests();
        plat::ClearMessageBoxRecord();
    }
    void TearDown() override
    {
        // The recorders capture locals of the test body by reference, and those are gone by now; a
        // recorder left in place would write to dead variables in the next test.
        plat::SetSpawnRecorder({});
        plat::ClearMessageBoxRecord();
        // A script that no dialog used up would otherwise run in the next test's dialog.
        plat::ClearModalScripts();
    }

    // The first candidate does not exist, so start-up has to move on to the second.
    std::vector<std::string> IniHere() const { return {"/nonexistent/a.ini", Folder().File("Kestro.ini")}; }

    // Runs the viewer with the ini candidates and the action inside its loop.
    static void Run(TestViewer& viewer, std::function<void(TestViewer&)> action)
    {
        // The script must be in place before DoModal, which runs it inside the dialog's loop. It
        // may capture by reference because DoModal returns before this function does. A failed
        // ASSERT in the action leaves only the action, so EndDialog still closes the dialog and
        // the test goes on after Run.
        plat::ScriptNextModal([&](CDialog& d) {
            action(viewer);
            d.EndDialog(IDCANCEL);
        });
        viewer.DoModal();
    }

    static std::vector<std::string> Column(CWnd& dialog, int column)
    {
        std::vector<std::string> out;
        // Without a list control the loop is skipped and the column comes back empty, so a
        // comparison fails instead of the test reading through a null pointer.
        auto* list = dynamic_cast<CListCtrl*>(dialog.GetDlgItem(1000));
        for (int i = 0; list && i < list->GetItemCount(); ++i)
            out.push_back(list->GetItemText(i, column));
        return out;
    }
};

TEST_F(ViewerTest, StartUpReadsTheIniAndCollectsTheAirports)
{
    TestViewer viewer;
    viewer.SetIniCandidates(IniHere());
    Run(viewer, [&](TestViewer& v) {
        EXPECT_EQ(v.GetRouteFolder(), Folder().File("Routes"));
        EXPECT_EQ(v.GetLogFolder(), Folder().File("Logs"));
        EXPECT_EQ(v.GetNavDataFolder(), Folder().File("Nav"));
        EXPECT_EQ(v.GetIniText(), "Using the ini file  -->" + Folder().File("Kestro.ini") + " ");
        // Four airport lines; the title and the line starting with a semicolon do not count.
        EXPECT_EQ(v.GetAirportCount(), 4);
        // Sorted names; the five-character ident is kept whole.
        EXPECT_EQ(v.GetDepartures(), (std::vector<std::string>{"EGLLX", "EGLL", "EHAM", "LFPG"}));
        // Both boxes keep the order in which idents first occur in the sorted file names, not the
        // alphabet. EGLLX_ sorts before EGLL_ because X comes before the underscore, and for the
        // same reason LFPG_ comes before LFP_.
        EXPECT_EQ(v.GetDestinations(), (std::vector<std::string>{"LFPG", "EHAM", "LFP", "EGLL"}));
        // Start-up fills the boxes but lists no routes; that waits for the button or a choice in a
        // box.
        EXPECT_EQ(v.GetRouteCount(), 0);
        EXPECT_EQ(v.GetCountText(), "");
        char title[64] = {};
        v.GetWindowText(title, sizeof title);
        EXPECT_STREQ(title, "ORVANE VARNHOLD v4.0");
    });
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
}

TEST_F(ViewerTest, ListingsAllByOriginAndByDestination)
{
    // The entries follow the box orders of the start-up test: departure 0 is EGLLX and 1 is EGLL,
    // destination 0 is LFPG. The route to LFPG from EGLLX is missing from the last case because
    // its origin is unknown.
    struct Case {
        const char* name;
        int box;   // 0: all routes, 1008 departures, 1009 destinations
        int index; // the box's entry
        std::vector<std::string> routes;
        const char* countText;
    } cases[] = {
        {"all",
         0,
         0,
         {"AVERYLONGROUTENAMEOVER29X", "AF1", "EMPTY", "KL3", "KL4", "BA2"},
         "There are 6 Company Routes avaialble "},
        {"from EGLL",
         1008,
         1,
         {"AVERYLONGROUTENAMEOVER29X", "AF1", "EMPTY"},
         "There are 3 Company Routes avaialble  from EGLL"},
        // An ident the airport file lacks is collected, but lists nothing.
        {"from EGLLX", 1008, 0, {}, "There are 0 Company Routes avaialble  from EGLLX"},
        {"to LFPG", 1009, 0, {"AF1", "EMPTY", "KL3"}, "There are 3 Company Routes avaialble to LFPG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the test, not once for each case, so the airports are reset here for
        // each new viewer.
        AirportManager::ResetForTests();
        TestViewer viewer;
        viewer.SetIniCandidates(IniHere());
        Run(viewer, [&](TestViewer& v) {
            if (c.box == 0)
                ASSERT_TRUE(plat::ClickButton(&v, 1007));
            else
                ASSERT_TRUE(plat::SelectComboItem(&v, c.box, c.index));
            EXPECT_EQ(Column(v, 0), c.routes);
            EXPECT_EQ(v.GetCountText(), c.countText);
            // A listing has to give up its busy state at the end, or the next one would return at
            // once.
            EXPECT_FALSE(v.IsBusy());
        });
        EXPECT_TRUE(plat::ShownMessageBoxes().empty());
    }
}

// The filters show only what filters the list: the destinations box starts
// empty and stays so for all routes and for a departure's routes (the first
// airport of the sorted list is not picked by itself); the list shows only
// the chosen row as selected.
TEST_F(ViewerTest, FiltersShowTheirChoiceAndOneRowIsSelected)
{
    const auto destination = [](CWnd& v) {
        std::string text;
        v.GetDlgItemText(1009, text);
        return text;
    };
    TestViewer viewer;
    viewer.SetIniCandidates(IniHere());
    Run(viewer, [&](TestViewer& v) {
        EXPECT_EQ(destination(v), "");
        ASSERT_TRUE(plat::ClickButton(&v, 1007));
        EXPECT_EQ(destination(v), "");
        ASSERT_TRUE(plat::SelectComboItem(&v, 1009, 0));
        EXPECT_EQ(destination(v), "LFPG");
        // Choosing departure EGLL replaces the destination filter, so LFPG must leave the other
        // box; left there, it would name a filter that the list no longer follows.
        ASSERT_TRUE(plat::SelectComboItem(&v, 1008, 1));
        EXPECT_EQ(destination(v), "");
        ASSERT_TRUE(plat::ClickButton(&v, 1007));
        EXPECT_EQ(destination(v), "");

        auto* list = dynamic_cast<CListCtrl*>(v.GetDlgItem(1000));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(plat::ClickListRow(&v, 1000, 0));
        ASSERT_TRUE(plat::ClickListRow(&v, 1000, 2, true));
        // The second click has to move the selection from row 0 to row 2, not add to it. The count
        // and both rows' states are checked, since the count alone would not tell which row is
        // selected.
        EXPECT_EQ(list->GetSelectedCount(), 1u);
        EXPECT_EQ(list->GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
        EXPECT_EQ(list->GetItemState(0, LVIS_SELECTED), 0u);
    });
}

// A route point known only by its number has no position: the page gives it
// no marker at 0 N 0 E, and lists it as such beside the others' positions.
TEST_F(ViewerTest, PointWithoutPositionIsListedNotMarked)
{
    const std::string route = "S\nVersion=2\nRoute=X\nOrigin=EGLL\nDestination=LFPG\nCrzAlt=FL250\nFltNumber=A\n"
                              "CostIndex=1\n"
                              "Name=AAA01|Index=1|Lat=51.000000|Long=-0.500000|Airway=UM1\n"
                              "Name=NOPOS|Index=2|Lat=0.000000|Long=0.000000|Airway=UM1\n"
                              "Name=CCC03|Index=3|Lat=50.000000|Long=1.500000|Airway=UM1\n";
    // Written beside the Routes folder, not in it, so the listings of the other tests do not gain
    // a route.
    const std::string file = Folder().Write("nopos.Flp", route);
    TestViewer viewer;
    viewer.SetIniCandidates(IniHere());
    Run(viewer, [&](TestViewer& v) {
        std::string pagePath;
        ASSERT_TRUE(v.WriteRoutePage(file, pagePath));
    });
    const std::string page = Folder().Read("Logs/Route.html");
    // A find from the back that may start only at position 0 succeeds only if the page begins with
    // the text.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(page.find("LatLng(0.000000,0.000000)"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>NOPOS</td><td colspan=\"2\">position not known</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>AAA01</td><td>51.0000 N</td><td>0.5000 W</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("title:\"CCC03\""), std::string::npos);
}

TEST_F(ViewerTest, RowColumnsAndTableEntries)
{
    TestViewer viewer;
    viewer.SetIniCandidates(IniHere());
    Run(viewer, [&](TestViewer& v) {
        plat::ClickButton(&v, 1007);
        // Row 1 is AF1, since the long EHAM route sorts before it.
        EXPECT_EQ(Column(v, 1)[1], "EGLL");
        EXPECT_EQ(Column(v, 2)[1], "LONDON HEATHROW"); // the first airport of the file
        EXPECT_EQ(Column(v, 3)[1], "LFPG");
        EXPECT_EQ(Column(v, 4)[1], "PARIS CHARLES DE GAULLE");
        EXPECT_EQ(Column(v, 5)[1], "EGLL_LFPG_AF1.Flp");
        // "LFP" is found inside XLFP's ident, but no airport is exactly LFP.
        EXPECT_EQ(Column(v, 0)[4], "KL4");
        EXPECT_EQ(Column(v, 1)[4], "EHAM");
        EXPECT_EQ(Column(v, 2)[4], "AMSTERDAM SCHIPHOL");
        EXPECT_EQ(Column(v, 3)[4], "LFP");
        EXPECT_EQ(Column(v, 4)[4], "");
        EXPECT_EQ(Column(v, 5)[0], "EGLL_EHAM_AVERYLONGROUTENAMEOVER29X.Flp");
        EXPECT_EQ(v.GetRouteEntry(0).fileName, "EGLL_EHAM_AVERYLONGROUTENAMEOVER29X.Flp");
        // EGLL is airport 0, so index 0 has to count as a real airport and not as "none found";
        // otherwise column 2 above would be empty.
        EXPECT_EQ(v.GetRouteEntry(1).originIndex, 0);
    });
}

TEST_F(ViewerTest, RouteNamesParse)
{
    // Runs of underscores count as one separator and leading ones are skipped, so __EGLL_LFPG_X
    // gives EGLL, LFPG and X. The route part ends at the next underscore, which turns AF_1 into
    // AF. With fewer than three parts the parse fails.
    struct Case {
        const char* file;
        bool ok;
        const char* route;
        const char* origin;
        const char* destination;
    } cases[] = {
        {"EGLL_LFPG_AF1.Flp", true, "AF1", "EGLL", "LFPG"},
        {"__EGLL_LFPG_X.Flp", true, "X", "EGLL", "LFPG"},
        {"EGLL_LFPG_AF_1.Flp", true, "AF", "EGLL", "LFPG"},
        {"EGLLX_LFPG_R.FLP", true, "R", "EGLLX", "LFPG"},
        {"EGLL_LFPG.Flp", false, "", "", ""},
        {"EGLL.Flp", false, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RouteFileName parts;
        ASSERT_EQ(ParseRouteFileName(c.file, parts), c.ok);
        // After a failed parse only the return value is checked; the parts are left out of the
        // comparison.
        if (c.ok) {
            EXPECT_EQ(parts.routeName, c.route);
            EXPECT_EQ(parts.origin, c.origin);
            EXPECT_EQ(parts.destination, c.destination);
        }
    }
}

// Every route of a large folder is listed, and what is not a regular file
// (a FIFO, which would hang the viewer when opened) is not.
TEST_F(ViewerTest, FifteenHundredRoutesAllListAndAFifoIsSkipped)
{
    // A separate folder keeps these files away from the six routes that the other tests count.
    TempFolder folder("viewer_many");
    std::filesystem::create_directories(folder.File("Routes"));
    std::filesystem::create_directories(folder.File("Nav"));
    folder.Write("Nav/PSSAPT.dat", kAirports);
    folder.Write("Kestro.ini", "[DIRECTORY_PATHS]\nCompanyRoutes=" + folder.File("Routes") +
                                   "\nLogFilePath=" + folder.File("Routes") + "\nNavData=" + folder.File("Nav") + "\n");
    constexpr int kRoutes = 1500;
    // The numbers run from 1000 to 2499, all of four digits, so sorting by name is also sorting by
    // number.
    for (int i = 0; i < kRoutes; ++i)
        folder.Write("Routes/EGLL_LFPG_R" + std::to_string(1000 + i) + ".Flp", kRoute);
    // The name itself is a valid route from a known airport, and P sorts before R, so a listing
    // that went by names alone would show it first and count 1501.
    ASSERT_EQ(mkfifo(folder.File("Routes/EGLL_LFPG_PIPE.Flp").c_str(), 0600), 0);
    TestViewer viewer;
    viewer.SetIniCandidates({folder.File("Kestro.ini")});
    Run(viewer, [&](TestViewer& v) {
        plat::ClickButton(&v, 1007);
        EXPECT_EQ(v.GetRouteCount(), kRoutes);
        EXPECT_EQ(v.GetCountText(), "There are 1500 Company Routes avaialble ");
        EXPECT_EQ(v.GetRouteEntry(kRoutes - 1).fileName.substr(0, 11), "EGLL_LFPG_R");
        EXPECT_TRUE(v.progress.empty()); // only a filtered listing moves the bar
        plat::SelectComboItem(&v, 1008, 0);
        EXPECT_EQ(v.GetRouteCount(), kRoutes);
        // One call at the start, one for each route and one at the end: 1 + 1500 + 1 = 1502.
        ASSERT_EQ(v.progress.size(), static_cast<size_t>(kRoutes + 2));
        EXPECT_EQ(v.progress.front(), 0);
        // The bar moves one percent for five routes and stops at 100: route 4 gives 0, route 5
        // gives 1, route 500 reaches 100, and route 1499 would give 299 without the limit.
        for (int k = 0; k < kRoutes; ++k)
            ASSERT_EQ(v.progress[static_cast<size_t>(k + 1)], std::min(k / 5, 100)) << k;
        EXPECT_EQ(v.progress.back(), 100);
        // The FIFO named as a route is refused by name, not opened.
        std::string pagePath;
        // The answer is queued before the call, so a box shown for the refusal does not wait for a
        // user.
        plat::ScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(v.WriteRoutePage(folder.File("Routes/EGLL_LFPG_PIPE.Flp"), pagePath));
    });
}

TEST_F(ViewerTest, DoubleClickWritesThePageAndOpensIt)
{
    std::vector<std::vector<std::string>> spawned;
    // The recorder takes the place of starting a program: it keeps the arguments, and its 0
    // reports success, so no failure box follows.
    plat::SetSpawnRecorder([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return 0;
    });
    // Other tests write the same page; with the old one removed, reading it below proves that this
    // double click wrote it.
    std::filesystem::remove(Folder().File("Logs/Route.html"));
    TestViewer viewer;
    viewer.SetIniCandidates(IniHere());
    Run(viewer, [&](TestViewer& v) {
        plat::ClickButton(&v, 1007);
        ASSERT_TRUE(plat::DoubleClickListRow(&v, 1000, 1));
    });
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
    const std::string page = Folder().Read("Logs/Route.html");
    // Centre: waypoint 5 / 2 = CCC03.
    EXPECT_NE(page.find("LatLng(50.000000, 1.500000)"), std::string::npos);
    for (const char* name : {"AAA01", "BBB02", "CCC03", "EEE05"})
        EXPECT_NE(page.find(std::string("title:\"") + name + "\""), std::string::npos) << name;
    EXPECT_NE(page.find("title:\"DD\\u0022D4\""), std::string::npos);
    EXPECT_EQ(page.find("DD\"D4"), std::string::npos);
    // The point near the equator is marked but left out of the line.
    EXPECT_NE(page.find("LatLng(0.000500,1.000000)"), std::string::npos);
    // Cuts the page from the first mention of the line's coordinates to the first mention of
    // flightPath, which has to come later. The marker of BBB02 lies outside this piece, so finding
    // 0.000500 in it would mean that the line itself holds the point.
    const std::string path =
        page.substr(page.find("flightPlanCoordinates"), page.find("flightPath") - page.find("flightPlanCoordinates"));
    EXPECT_EQ(path.find("0.000500"), std::string::npos);
    EXPECT_NE(path.find("51.000000"), std::string::npos);
    ASSERT_EQ(spawned.size(), 1u);
    // The path is one argument of its own, not part of a command line, so a space in it would need
    // no quoting.
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", Folder().File("Logs/Route.html")}));
}

TEST_F(ViewerTest, PageCentreIsWaypointHalfTheCount)
{
    // The centre index is the count halved, rounded down: 5 / 2 and 4 / 2 both give waypoint 2, at
    // 52 N 2 E, and 1 / 2 gives waypoint 0, which keeps the index in range for a single point.
    struct Case {
        int count;
        const char* centre;
    } cases[] = {
        {5, "LatLng(52.000000, 2.000000)"}, {4, "LatLng(52.000000, 2.000000)"}, {1, "LatLng(50.000000, 0.000000)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::string route =
            "S\nVersion=2\nRoute=X\nOrigin=EGLL\nDestination=LFPG\nCrzAlt=FL250\nFltNumber=A\nCostIndex=1\n";
        // Waypoint i stands at 50 + i north and i east, so the centre's coordinates tell which
        // index was picked.
        for (int i = 0; i < c.count; ++i)
            route += "Name=WPT" + std::to_string(i) + "|Index=" + std::to_string(i + 1) +
                     "|Lat=" + std::to_string(50 + i) + ".000000|Long=" + std::to_string(i) + ".000000|Airway=UM1\n";
        const std::string file = Folder().Write("centre.Flp", route);
        TestViewer viewer;
        viewer.SetIniCandidates(IniHere());
        Run(viewer, [&](TestViewer& v) {
            std::string pagePath;
            ASSERT_TRUE(v.WriteRoutePage(file, pagePath));
        });
        EXPECT_NE(Folder().Read("Logs/Route.html").find(c.centre), std::string::npos);
    }
}

TEST_F(ViewerTest, FailureBoxes)
{
    TempFolder other("viewer_fail");
    // Each ini breaks one thing. This one lacks LogFilePath, the next names a folder without an
    // airport file, and the last a route folder that does not exist.
    other.Write("noitem.ini", "[DIRECTORY_PATHS]\nCompanyRoutes=" + Folder().File("Routes") + "\nNavData=x\n");
    other.Write("noairports.ini", "[DIRECTORY_PATHS]\nCompanyRoutes=" + Folder().File("Routes") +
                                      "\nLogFilePath=x\nNavData=" + other.File("none") + "\n");
    other.Write("noroutes.ini", "[DIRECTORY_PATHS]\nCompanyRoutes=" + other.File("none") +
                                    "\nLogFilePath=x\nNavData=" + Folder().File("Nav") + "\n");
    // With no ini at all two boxes appear, one for the ini and one for the unset route folder; the
    // other failures show one each.
    struct Case {
        const char* name;
        std::vector<std::string> ini;
        std::vector<std::pair<std::string, std::string>> boxes; // caption, start of the text
    } cases[] = {
        {"no ini",
         {other.File("missing.ini")},
         {{"CVarnholdDlg::ReadIniFile", "Can not find an INI file to read"},
          {"CVarnholdDlg::ShowCoRoutes", "No route folder is set"}}},
        {"missing item",
         {other.File("noitem.ini")},
         {{"CVarnholdDlg::ReadIniFile", "Ini_File_Reader::LookForValue\nDid not find Item <LogFilePath>"}}},
        {"airport file",
         {other.File("noairports.ini")},
         {{"CVarnholdDlg::InitialiseDialog", "AirportManager::ReadDataBase\nUnable to read Airport file"}}},
        {"route folder", {other.File("noroutes.ini")}, {{"CVarnholdDlg::ShowCoRoutes", "No company-route file found"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AirportManager::ResetForTests();
        plat::ClearMessageBoxRecord();
        // Three answers cover the two boxes that the longest case shows.
        plat::ScriptMessageBoxAnswers({IDOK, IDOK, IDOK});
        TestViewer viewer;
        viewer.SetIniCandidates(c.ini);
        Run(viewer, [&](TestViewer& v) {
            // Whatever failed, the dialog stays open with this text instead of a count.
            EXPECT_EQ(v.GetCountText(), "Start-up failed: no company routes can be listed");
            EXPECT_EQ(v.GetRouteCount(), 0);
        });
        const auto& shown = plat::ShownMessageBoxes();
        // The fatal check comes first because the loop uses one index for both lists.
        ASSERT_EQ(shown.size(), c.boxes.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].caption, c.boxes[i].first);
            EXPECT_EQ(shown[i].text.rfind(c.boxes[i].second, 0), 0u) << shown[i].text;
        }
    }
}

TEST_F(ViewerTest, DoubleClickFailures)
{
    int openerError = ENOENT;
    // Captured by reference, so the loop below changes what the opener reports without setting a
    // new recorder.
    plat::SetSpawnRecorder([&openerError](const std::vector<std::string>&) { return openerError; });
    TestViewer viewer;
    viewer.SetIniCandidates(IniHere());
    Run(viewer, [&](TestViewer& v) {
        plat::ClickButton(&v, 1007);
        // A page written but not shown names its file, to be opened by hand.
        const std::string named = "Open it in a web browser by hand:\n" + Folder().File("Logs/Route.html");
        // Row 2 is EMPTY and row 1 is AF1. For EMPTY the box must speak of the missing waypoints
        // and name no page, although the opener would fail too.
        struct Case {
            int row;
            int error;
            const char* text;
            bool namesThePage;
        } cases[] = {
            {2, ENOENT, "The company route holds no waypoints", false}, // EMPTY
            {1, ENOENT, "The page could not be shown: no program to open web pages was found", true},
            {1, plat::kErrorNoOpener, "The page could not be shown: No program to show it was found", true},
            {1, plat::kErrorOpenerFailed, "The page could not be shown: The web browser that shows it", true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            openerError = c.error;
            plat::ClearMessageBoxRecord();
            plat::ScriptMessageBoxAnswers({IDOK});
            ASSERT_TRUE(plat::DoubleClickListRow(&v, 1000, c.row));
            ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
            const std::string& text = plat::ShownMessageBoxes()[0].text;
            EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
            EXPECT_EQ(text.find(named) != std::string::npos, c.namesThePage) << text;
        }
        // A route refused as broken (a cruise level that does not read) says why.
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK});
        std::string broken = kRoute;
        // The replacement first gives CrzAlt=FLnanFL250; the erase then removes the old FL250
        // between FLnan and the line's end, leaving CrzAlt=FLnan and the other lines as they were.
        broken.replace(broken.find("CrzAlt="), std::string("CrzAlt=").size(), "CrzAlt=FLnan");
        broken.erase(broken.find("FLnan") + 5, broken.find('\n', broken.find("FLnan")) - broken.find("FLnan") - 5);
        std::string brokenPage;
        TempFolder elsewhere("viewer_nan");
        EXPECT_FALSE(v.WriteRoutePage(elsewhere.Write("EGLL_LFPG_NAN.Flp", broken), brokenPage));
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        // The name in the message comes from the file name; the Route line inside still says
        // EGLL_LFPG_AF1.
        EXPECT_EQ(plat::ShownMessageBoxes()[0].text,
                  "Company route EGLL_LFPG_NAN: bad cruise level \"CrzAlt=FLnan\"\nNo map page was written.");
        // An unreadable route file.
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK});
        std::string pagePath;
        EXPECT_FALSE(v.WriteRoutePage(Folder().File("Routes/NOPE_NOPE_NOPE.Flp"), pagePath));
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        EXPECT_EQ(plat::ShownMessageBoxes()[0].text.rfind("SettingsFileClass::OpenFileForReading", 0), 0u);
        // A double click off the rows does nothing.
        plat::ClearMessageBoxRecord();
        // The opener still reports the last case's error, so a page opened by mistake would show a
        // box and fail the check below.
        plat::DoubleClickListRow(&v, 1000, -1);
        EXPECT_TRUE(plat::ShownMessageBoxes().empty());
    });
}

TEST_F(ViewerTest, AboutBoxBusyStateAndEmptySelection)
{
    TestViewer viewer;
    viewer.SetIniCandidates(IniHere());
    Run(viewer, [&](TestViewer& v) {
        std::string aboutTitle;
        // This script is set while the viewer's own dialog is running, so the next dialog to open,
        // the About box, takes it. The title is copied out while that box still exists.
        plat::ScriptNextModal([&](CDialog& about) {
            aboutTitle = about.GetWindowText();
            about.EndDialog(IDOK);
        });
        EXPECT_TRUE(plat::ChooseSystemMenuItem(&v, 16));
        EXPECT_EQ(aboutTitle, "About Varnhold");
        // A selection change without a selection lists nothing.
        v.OnSelchangeDepartures();
        v.OnSelchangeDestinations();
        EXPECT_EQ(v.GetCountText(), "");
        EXPECT_EQ(v.GetRouteCount(), 0);
        // While a listing runs the others return at once, with the boxes and
        // the button disabled.
        v.BeginBusy();
        EXPECT_FALSE(v.GetDlgItem(1008)->IsWindowEnabled());
        EXPECT_FALSE(v.GetDlgItem(1007)->IsWindowEnabled());
        // Called past the disabled button, so this tests the handler's own busy check and not just
        // the button's state.
        v.OnGetAllRoutes();
        EXPECT_EQ(v.GetRouteCount(), 0);
        v.EndBusy();
        EXPECT_TRUE(v.GetDlgItem(1009)->IsWindowEnabled());
        EXPECT_TRUE(plat::ClickButton(&v, 1007));
        // The listing works again after EndBusy, which shows that the refused call left nothing
        // behind.
        EXPECT_EQ(v.GetRouteCount(), 6);
    });
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
}

// At full size on a screen of the usual scale, on one of twice the scale and
// maximised on a screen of 3840 x 2160, every column of the route list is
// wide enough for its heading and for every route's text (the long route
// name and file name among them) in the font shown; a larger window gives
// the list its room, wider and taller, at the text's size.
TEST_F(ViewerTest, ColumnsFitTheirTextAndTheListTakesTheWindowsRoom)
{
    struct Case {
        const char* name;
        double screenScale;
        int width, height; // the client area shown; 0: as the window opens
    } cases[] = {{"1:1", 1.0, 0, 0}, {"2:1", 2.0, 0, 0}, {"maximised at 3840 x 2160", 2.0, 3840, 2141}};
    // Lives outside the loop because the maximised case compares itself with the 2:1 case; the
    // cases must stay in this order, or the size would still be zero.
    SIZE listAtTwice{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the viewer is built, so the dialog opens at this scale.
        plat::SetScreenScaleForTests(c.screenScale);
        TestViewer viewer;
        viewer.SetIniCandidates(IniHere());
        Run(viewer, [&](TestViewer& v) {
            v.ShowWindow(SW_SHOW);
            if (c.width > 0)
                plat::SetShownSize(&v, plat::ShownSize{c.width, c.height, false});
            const SIZE window = plat::ShownClientSize(&v);
            if (c.width > 0) {
                EXPECT_EQ(window.cx, c.width) << "the window resizes";
                EXPECT_EQ(window.cy, c.height);
            }
            ASSERT_TRUE(plat::ClickButton(&v, 1007));
            // Measured after the listing, since the room a column needs depends on the texts in
            // it.
            const std::vector<plat::ShownColumn> columns = plat::ShownListColumns(&v, 1000);
            ASSERT_EQ(columns.size(), 6u);
            for (const plat::ShownColumn& column : columns)
                EXPECT_TRUE(column.hasRoom) << column.heading << ", " << column.width << " pixels";
            // If no control 1000 is shown the size stays zero and the width check fails.
            SIZE list{};
            for (const plat::ShownControl& control : plat::ShownControls(&v))
                if (control.id == 1000)
                    list = SIZE{control.rect.right - control.rect.left, control.rect.bottom - control.rect.top};
            EXPECT_GT(list.cx, window.cx * 9 / 10) << "the list across the window";
            if (c.width == 0 && c.screenScale == 2.0)
                listAtTwice = list;
            if (c.width > 0) {
                // At the same screen scale the larger window must give more than one and a half
                // times the width and twice the height.
                EXPECT_GT(list.cx, listAtTwice.cx * 3 / 2);
                EXPECT_GT(list.cy, listAtTwice.cy * 2);
            }
        });
        // TearDown does not touch the screen scale, so each pass resets it here; a failed ASSERT
        // inside the action does not skip this line.
        plat::SetScreenScaleForTests(0.0);
    }
}

} // namespace
