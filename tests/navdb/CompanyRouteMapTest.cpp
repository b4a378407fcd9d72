/*
 * Checks the company route folder and the map page drawn from a route. The route tests list and
 * search a folder of fixture files, then read entries by index from the list the object holds. The
 * map tests write a page through a plot object into a temporary file, read it back as one string
 * and look for exact pieces of HTML and script. The service key is static and outlives a test, so
 * the tests that depend on it set or clear it themselves.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include <gtest/gtest.h>

#include "NavdbTestSupport.h"
#include "common/TempFolder.h"
#include "foundation/SettingsFile.h"
#include "foundation/Units.h"
#include "navdb/CompanyRoute.h"
#include "navdb/GoogleMapPlot.h"
#include "navdb/RouteFrame.h"

namespace {

std::string RoutesFolder()
{
    return std::string(KESTRO_FIXTURES_DIR) + "/navdb/routes";
}

// Looks through the list the object holds now, so a listing call must come before it. The first
// entry with the title decides, and its route name must match exactly, case included. The buffers
// leave room for 11 and 19 characters plus the terminator, which is where the long fixture name is
// cut.
bool Listed(CCompanyRoute& c, const char* title, const char* routeName)
{
    for (int i = 0; i < c.GetCount(); ++i) {
        char r[12] = "", t[20] = "";
        c.GetRoute(i, r, t);
        if (std::string(t) == title)
            return std::string(r) == routeName;
    }
    return false;
}

// A file that cannot be opened gives an empty string and no error, so a caller sees the failure in
// its text checks.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(CompanyRoute, ListsFilesWhateverTheExtensionCase)
{
    CCompanyRoute c;
    c.SetDirectory(RoutesFolder().c_str());
    EXPECT_EQ(c.ListAll(), 5); // not the two-field name, not the folder
    EXPECT_TRUE(Listed(c, "EGLL_LFPG_A1", "A1"));
    // The route name is the third field alone, so the part after the next underscore shows in the
    // title but not here.
    EXPECT_TRUE(Listed(c, "EGLL_LFPG_MY_ROUTE", "MY"));
    // The title loses its extension in either case, but the route name loses it just when it is
    // spelled .Flp. With .flp or .FLP it stays in the name.
    EXPECT_TRUE(Listed(c, "egll_lfpg_a1", "a1.flp"));
    EXPECT_TRUE(Listed(c, "LFPG_EGLL_B2", "B2.FLP"));
    // Both cuts show here: the title stops after 19 characters and the route name after 11.
    EXPECT_TRUE(Listed(c, "LFPG_EGLL_VERYLONGR", "VERYLONGROU"));
    EXPECT_FALSE(Listed(c, "EGLL_LFPG", ""));
}

// Files that are no whole route are not offered: empty, cut in the middle of
// a line, without a waypoint, and what is not a regular file (a FIFO, which
// must not hang the lister, and a folder).
TEST(CompanyRoute, EmptyCutAndSpecialFilesAreNotOffered)
{
    CCompanyRoute fixtures;
    fixtures.SetDirectory(RoutesFolder().c_str());
    fixtures.ListAll();
    for (const char* title : {"EGLL_LFPG_EMPTY", "EGLL_LFPG_CUT", "EGLL_LFPG_NOPOINT", "EGLL_XXXX_DIR"}) {
        SCOPED_TRACE(title);
        // "EGLL_LFPG_" is ten characters long, so title + 10 points at the route name, for example
        // CUT. A new title in this list needs a prefix of the same length.
        EXPECT_FALSE(Listed(fixtures, title, title + 10));
        EXPECT_FALSE(IsCompleteRouteFile((RoutesFolder() + "/" + title + ".Flp").c_str()));
    }
    // A route that is not found gives an empty string, not a null pointer, and the cut file must
    // not be found by its name either.
    EXPECT_STREQ(fixtures.FindRouteById("CUT"), "");

    TempFolder tmp("routes_fifo");
    const std::string whole = RoutesFolder() + "/EGLL_LFPG_A1.Flp";
    // The copy below is meant to be accepted, so its source is first shown to be a complete route.
    // Otherwise a count of 1 would prove nothing.
    ASSERT_TRUE(IsCompleteRouteFile(whole.c_str()));
    tmp.Write("EGLL_LFPG_OK.Flp", ReadAll(whole));
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // does here. A lister that opened it in the plain way would hang the test instead of failing
    // it.
    ASSERT_EQ(mkfifo(tmp.File("EGLL_LFPG_PIPE.Flp").c_str(), 0600), 0);
    CCompanyRoute c;
    c.SetDirectory(tmp.Path().c_str());
    EXPECT_EQ(c.ListAll(), 1);
    EXPECT_TRUE(Listed(c, "EGLL_LFPG_OK", "OK"));
    EXPECT_FALSE(IsCompleteRouteFile(tmp.File("EGLL_LFPG_PIPE.Flp").c_str()));
}

TEST(CompanyRoute, SearchesByNameAndCityPair)
{
    CCompanyRoute c;
    c.SetDirectory(RoutesFolder().c_str());
    EXPECT_STREQ(c.FindRouteById("A1"), "EGLL_LFPG_A1");
    // Searching by name respects case, although listing accepts an extension in either case.
    EXPECT_STREQ(c.FindRouteById("a1"), "");
    CompanyRouteEntry list[10];
    CompanyRouteQuery q{"EGLL", "LFPG", 1, list};
    // The query offers room for one entry and the answer is still 2: the result counts the
    // matches, not the entries written. A caller must limit its loop to its own array size.
    EXPECT_EQ(c.SearchByOriginDestination(q), 2); // not egll_lfpg_a1
    EXPECT_EQ(c.SearchByOriginDestination("LFPG", "EGLL", 10, list), 2);

    c.ListAll();
    const char* summary = nullptr;
    // Stays -1 if the title is missing, and the assertion after the loop then stops the test
    // before it is used as an index.
    int longOne = -1;
    for (int i = 0; i < c.GetCount(); ++i) {
        char r[12] = "", t[20] = "";
        c.GetRoute(i, r, t);
        if (std::string(t) == "LFPG_EGLL_VERYLONGR")
            longOne = i;
    }
    // The shown title is cut; the file still opens under its whole name.
    ASSERT_GE(longOne, 0);
    EXPECT_STREQ(c.GetFileTitle(longOne), "LFPG_EGLL_VERYLONGROUTENAME");
    ASSERT_NE(c.ReadSummary(longOne), nullptr);
    EXPECT_STREQ(c.GetSummaryOrigin(), "LFPG");
    c.ListAll();
    // An index past the end gives a null summary but an empty file title, so the two results need
    // different checks.
    EXPECT_EQ(c.ReadSummary(99), nullptr);
    EXPECT_STREQ(c.GetFileTitle(99), "");
    c.FindRouteById("A1");
    // Indexes refer to the list left by the latest call. Right after the search for A1, index 0
    // must be that route.
    summary = c.ReadSummary(0);
    ASSERT_NE(summary, nullptr);
    // The summary keeps its line end. Origin and destination are the first and third parts between
    // the bars, with the routing in the middle.
    EXPECT_STREQ(summary, "Summary=EGLL|DVR UL9 KONAN|LFPG|\n");
    EXPECT_STREQ(c.GetSummaryOrigin(), "EGLL");
    EXPECT_STREQ(c.GetSummaryDestination(), "LFPG");
}

TEST(CompanyRoute, MissingFolder)
{
    CCompanyRoute c;
    c.SetDirectory("/no/such/folder");
    EXPECT_EQ(c.ListAll(), 0);
    EXPECT_NE(std::string(c.GetErrorText()).find("Did not find Directory "), std::string::npos);
    CompanyRouteEntry list[2];
    CompanyRouteQuery q{"EGLL", "LFPG", 2, list};
    // A missing folder is -1 for this search but 0 for ListAll, where the error text tells it from
    // an empty folder.
    EXPECT_EQ(c.SearchByOriginDestination(q), -1);
    EXPECT_STREQ(c.GetSummaryOrigin(), "");
    EXPECT_STREQ(c.GetSummaryDestination(), "");
}

class MapPageTest : public ::testing::Test {
protected:
    // Runs the given drawing steps on a new plot and returns what reached the file. The parameter
    // is a plain function pointer, so a lambda passed here cannot capture anything. As the method
    // returns a string, the check inside has to be an EXPECT, since ASSERT needs a void function.
    std::string Page(void (*write)(GoogleMapPlot&))
    {
        TempFolder tmp("navdb_map_page");
        const std::string path = tmp.File("page.html");
        {
            // The inner block ends the plot and then the file before the page is read back.
            // Reading earlier could miss text that is still buffered.
            SettingsFileClass file(path.c_str(), SettingsFileClass::kWrite);
            EXPECT_TRUE(file.IsOpen());
            GoogleMapPlot plot;
            plot.SetOutputFile(&file);
            write(plot);
            file.CloseFile();
        }
        return ReadAll(path);
    }
};

TEST_F(MapPageTest, HeaderAndTrailer)
{
    // The key is shared by every plot, and the expected script address below has none, so one left
    // by another test would break the match.
    GoogleMapPlot::SetApiKey("");
    const std::string page = Page([](GoogleMapPlot& p) {
        p.WriteHeaderHybrid(51.5, -0.1, 3);
        p.WriteTrailer();
    });
    EXPECT_EQ(page.find('\n'), std::string::npos);
    // rfind with position 0 can match just at the start of the string, so this asks whether the
    // page begins with the text.
    EXPECT_EQ(page.rfind("<!DOCTYPE html><html><head>", 0), 0u);
    EXPECT_NE(page.find("<meta name=\"viewport\""), std::string::npos);
    EXPECT_NE(page.find("src=\"https://maps.googleapis.com/maps/api/js?sensor=false\""), std::string::npos);
    EXPECT_NE(page.find("var latlng = new google.maps.LatLng(51.500000, -0.100000); "), std::string::npos);
    EXPECT_NE(page.find("{ zoom: 3, center: latlng"), std::string::npos);
    EXPECT_NE(page.find("<div id=\"map_canvas\" style=\"width:100%; height:100%\"></div>"), std::string::npos);
    EXPECT_NE(page.find("</table></div> </body></html>"), std::string::npos);
}

// A standards-mode page whose map, once its service loads, lies over the
// page's own drawing of the route; the page lists its points with their
// positions. A point with no position (0 N 0 E) gets no marker, only its line
// in the list; every name is escaped for the page and for the script.
TEST_F(MapPageTest, StandardsModeMapAndThePointsWithoutTheService)
{
    const std::string page = Page([](GoogleMapPlot& p) {
        p.WriteHeader(50.0, 1.0);
        p.BeginPath();
        p.AddPathPoint(51.0, -1.5);
        p.AddPathPoint(0.0, 0.0);
        p.EndPath();
        p.AddMarker(MapPoint{"DVR", 51.1625, 1.3597});
        p.AddMarker(MapPoint{"BY INDEX", 0.0, 0.0});
        p.AddMarker(MapPoint{"A\"<b>&'", -33.5, -70.25});
        p.WriteTrailer();
    });
    EXPECT_NE(page.find("html, body { height: 100%; margin: 0; }"), std::string::npos);
    EXPECT_NE(page.find("#map_canvas { width: 100%; height: 100%; position: absolute; left: 0; top: 0; z-index: 1; "
                        "display: none; }"),
              std::string::npos);
    EXPECT_NE(page.find("function initialize(){if (typeof google === \"undefined\" || !google.maps) { return; } "
                        "document.getElementById(\"map_canvas\").style.display = \"block\"; "),
              std::string::npos);
    EXPECT_LT(page.find("<svg id=\"route_frame\""), page.find("<div id=\"map_canvas\""));
    EXPECT_EQ(page.find("LatLng(0.000000,0.000000)"), std::string::npos);
    EXPECT_EQ(page.find("title:\"BY INDEX\""), std::string::npos);
    EXPECT_NE(page.find("<tr><td>DVR</td><td>51.1625 N</td><td>1.3597 E</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>BY INDEX</td><td colspan=\"2\">position not known</td></tr>"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>A&quot;&lt;b&gt;&amp;&#39;</td><td>33.5000 S</td><td>70.2500 W</td></tr>"),
              std::string::npos);
    // Covers the whole page, so the raw name may not slip through in the table, the drawing or the
    // script.
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // The named points are listed, not the path's.
    EXPECT_EQ(page.find("<td>51.0000 N</td>"), std::string::npos);
    // A page of a track alone lists the track.
    const std::string track = Page([](GoogleMapPlot& p) {
        p.WriteHeaderHybrid(50.0, 1.0, 9);
        p.BeginPath();
        p.AddPathPoint(51.0, -1.5);
        p.EndPath();
        p.WriteTrailer();
    });
    // A track point has no name, so its first cell is empty. Signs become letters: -1.5 is written
    // as 1.5000 W.
    EXPECT_NE(track.find("<tr><td></td><td>51.0000 N</td><td>1.5000 W</td></tr>"), std::string::npos);
}

// The page's own drawing: the path's legs as one line, a circle per point, a
// square per airport, the aircraft, on a latitude and longitude grid; names
// escaped; a point without a position, and a path point on the zero meridian
// or the equator, not drawn.
TEST_F(MapPageTest, PageDrawsTheRouteItself)
{
    const std::string page = Page([](GoogleMapPlot& p) {
        p.WriteHeaderHybrid(50.5, 1.0, 8);
        p.BeginPath();
        p.AddPathWaypoint(MapPoint{"EGLL", 51.4775, -0.4614});
        p.AddPathPoint(51.1625, 1.3592);
        // Half a thousandth of a degree from the equator counts as being on it, so this point must
        // drop out of the line and its neighbours join directly.
        p.AddPathPoint(0.0005, 10.0);
        p.AddPathWaypoint(MapPoint{"LFPG", 49.0097, 2.5478});
        p.EndPath();
        p.AddAirport(MapPoint{"EGLL", 51.4775, -0.4614});
        p.AddMarker(MapPoint{"D<V>R", 51.1625, 1.3592});
        p.AddMarker(MapPoint{"NOWHERE", 0.0, 0.0});
        p.AddAirport(MapPoint{"LFPG", 49.0097, 2.5478});
        p.AddAircraft(50.5, 1.0);
        p.WriteTrailer();
    });
    const size_t svg = page.find("<svg id=\"route_frame\"");
    ASSERT_NE(svg, std::string::npos);
    // The checks are limited to the drawing, because the same names also occur in the table and
    // the script of the page.
    const std::string frame = page.substr(svg, page.find("</svg>") - svg);
    auto count = [&frame](const std::string& what) {
        size_t n = 0;
        for (size_t at = frame.find(what); at != std::string::npos; at = frame.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("<polyline class=\"legs\""), 1u);
    EXPECT_EQ(count("<circle class=\"point\""), 1u);
    EXPECT_EQ(count("<rect class=\"airport\""), 2u);
    EXPECT_EQ(count("<path class=\"aircraft\""), 1u);
    EXPECT_EQ(frame.find("NOWHERE"), std::string::npos);
    EXPECT_EQ(frame.find("D<V>R"), std::string::npos);
    EXPECT_NE(frame.find(">D&lt;V&gt;R<"), std::string::npos);
    EXPECT_NE(frame.find("51.0&#176;N"), std::string::npos);
    // The points lie between 0.4614 west and 2.5478 east, so the grid must carry labels for both
    // sides of the zero meridian.
    EXPECT_NE(frame.find("&#176;W</text>"), std::string::npos);
    EXPECT_NE(frame.find("&#176;E</text>"), std::string::npos);
    // Three legs' points: the one on the equator is left out.
    const size_t points = frame.find("points=\"") + 8;
    // The start is 8 past the match because points=" has eight characters. Each point is written
    // as x,y and holds one comma, so three commas mean three points.
    const std::string list = frame.substr(points, frame.find('"', points) - points);
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 3);
}

// The drawing keeps distances true near its middle, north up: a degree of
// longitude the cosine of the middle latitude of a degree of latitude; an
// empty page says it has nothing to draw.
TEST(RouteFrame, PlacesByLatitudeAndLongitude)
{
    RouteFrame frame;
    double x = 0.0, y = 0.0;
    // Without a point there is no scale to place anything by, so the call answers false.
    EXPECT_FALSE(frame.Place(50.0, 1.0, x, y));
    EXPECT_NE(frame.Svg().find("No point of this page has a known position."), std::string::npos);
    // The second pair lies south of the equator, where a mistake in the sign of the latitude would
    // turn the drawing over or spoil its scale.
    for (const auto& [south, north] : {std::pair{49.0, 51.0}, std::pair{-34.0, -33.0}}) {
        SCOPED_TRACE(south);
        // Without this the second pair would be fitted together with the marks of the first.
        frame.Clear();
        frame.AddMark("S", south, 10.0, RouteFrame::Mark::Point);
        frame.AddMark("N", north, 11.0, RouteFrame::Mark::Airport);
        double sx = 0.0, sy = 0.0, nx = 0.0, ny = 0.0;
        ASSERT_TRUE(frame.Place(south, 10.0, sx, sy));
        ASSERT_TRUE(frame.Place(north, 11.0, nx, ny));
        // y grows downwards in the drawing, so the northern point has the smaller value.
        EXPECT_LT(ny, sy);
        EXPECT_GT(nx, sx);
        // The marks are one degree of longitude apart, so nx - sx is the width of a degree, and
        // (sy - ny) / (north - south) is the height of one. Their ratio must be the cosine of the
        // middle latitude: about 0.643 for 49 to 51, where the middle is 50.
        EXPECT_NEAR((nx - sx) / (sy - ny) * (north - south), std::cos((south + north) / 2.0 * kRadiansPerDegree), 1e-9);
        for (double v : {sx, nx})
            EXPECT_TRUE(v > 0.0 && v < RouteFrame::kWidth);
        for (double v : {sy, ny})
            EXPECT_TRUE(v > 0.0 && v < RouteFrame::kHeight);
    }
}

TEST_F(MapPageTest, PathPointsAndMarkers)
{
    const std::string empty = Page([](GoogleMapPlot& p) {
        p.BeginPath();
        p.AddPathPoint(0.0005, 10.0);
        p.EndPath();
    });
    // No header is written here, so the path script starts the page. A path whose points are all
    // left out still gives a valid, empty array.
    EXPECT_EQ(empty.rfind("var flightPlanCoordinates = [ ]; var flightPath", 0), 0u);
    const std::string page = Page([](GoogleMapPlot& p) {
        p.BeginPath();
        p.AddPathPoint(0.0005, 10.0); // on the equator: left out
        p.AddPathPoint(51.0, 1.0);
        p.AddPathWaypoint(MapPoint{"X", 52.0, 189.999});
        p.AddPathPoint(52.0, 190.0);
        p.EndPath();
        p.AddMarker(MapPoint{"EQUATOR", 0.0005, 10.0});
    });
    // The bracket straight after 189.999000 shows that the point at longitude 190 was not written,
    // and the start of the array that the equator point was not. Longitudes above 180 are written
    // as given and not wrapped.
    EXPECT_NE(page.find("[ new google.maps.LatLng(51.000000,1.000000),new google.maps.LatLng(52.000000,189.999000)]"),
              std::string::npos);
    // Markers are less strict than paths: the position dropped from the path above still gets its
    // marker, as it is not 0 N 0 E.
    EXPECT_NE(page.find("var myLatlng = new google.maps.LatLng(0.000500,10.000000); "), std::string::npos);
    EXPECT_NE(page.find("title:\"EQUATOR\"});"), std::string::npos);
}

TEST_F(MapPageTest, NamesAreEscaped)
{
    const std::string page = Page([](GoogleMapPlot& p) { p.AddMarker(MapPoint{"A\"</script><b>&'\\", 51.0, 1.0}); });
    // The page holds a marker and no header or trailer, so it has no closing script tag of its own
    // and one found here could come just from the name.
    EXPECT_EQ(page.find("</script>"), std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("title:\"A\\u0022\\u003C/script\\u003E\\u003Cb\\u003E\\u0026\\u0027\\u005C\"}"),
              std::string::npos);
}

TEST_F(MapPageTest, NotReadyWritesNothingAndAddressIsChecked)
{
    GoogleMapPlot plot;
    plot.SetOutputFile(nullptr);
    EXPECT_FALSE(plot.IsReady());
    plot.WriteHeader(1, 1); // must not crash
    // Plain http is refused, and so is an https address that carries a quote and markup, since the
    // address is written into an HTML attribute.
    EXPECT_FALSE(GoogleMapPlot::SetServiceAddress("http://maps.example.com"));
    EXPECT_FALSE(GoogleMapPlot::SetServiceAddress("https://evil.example.com/\"><script>"));
    EXPECT_FALSE(GoogleMapPlot::SetApiKey("key\"with quote"));
    ASSERT_TRUE(GoogleMapPlot::SetApiKey("abc-123_XYZ"));
    // The ampersand appears as &amp; because the address is returned ready for the src attribute.
    EXPECT_NE(GoogleMapPlot::ScriptAddress().find("&amp;key=abc-123_XYZ"), std::string::npos);
    // Clears the shared key again, so pages written by later tests do not carry it.
    GoogleMapPlot::SetApiKey("");
    EXPECT_EQ(GoogleMapPlot::ScriptAddress().find("key="), std::string::npos);
}
