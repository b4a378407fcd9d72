// The viewer's map page of the sample company route, shown in headless
// Chromium with the network cut (every host name fails): the page draws the
// route itself. The legs are red along their length, every point stands at
// its latitude and longitude, DVR (known only by its navaid number in the
// route file) among them, and the route runs from EGLL to LFPG.
#include <gtest/gtest.h>

#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <regex>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "common/TempFolder.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "platform/DialogDriver.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "viewer/VarnholdDlg.h"

extern char** environ;

namespace {

const std::string kData = KESTRO_DATA_DIR;

// Headless Chromium of the Debian package "chromium" (scripts/deps.txt).
std::string FindChromium()
{
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/usr/lib/chromium/"})
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::string path = std::string(folder) + name;
            if (access(path.c_str(), X_OK) == 0)
                return path;
        }
    return {};
}

// Runs Chromium on the page and waits for it to write the screenshot; its
// own chatter goes to a file of the folder.
bool Screenshot(const std::string& chromium, const std::string& page, const std::string& png, TempFolder& folder)
{
    std::vector<std::string> args = {chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                     "--user-data-dir=" + folder.File("profile"),
                                     // The network cut: no host name resolves.
                                     "--host-resolver-rules=MAP * ~NOTFOUND", "--hide-scrollbars",
                                     "--window-size=1000,700", "--screenshot=" + png, "file://" + page};
    // Chromium refuses to run as root inside its sandbox.
    if (geteuid() == 0)
        args.insert(args.begin() + 1, "--no-sandbox");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = folder.File("chromium.log");
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int e = posix_spawn(&pid, chromium.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (e != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return std::filesystem::exists(png);
}

struct Shape {
    std::string name;
    double latitude = 0.0, longitude = 0.0;
    double x = 0.0, y = 0.0; // frame units
};

// The page's drawn points and airports, by the position their titles give.
std::vector<Shape> Shapes(const std::string& page, const std::string& kind)
{
    std::vector<Shape> shapes;
    const std::regex shape(kind == "point"
                               ? "<circle class=\"point\" cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"[^>]*><title>([^ <]+) "
                                 "([0-9.]+) ([NS]) ([0-9.]+) ([EW])</title>"
                               : "<rect class=\"airport\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*><title>([^ <]+) "
                                 "([0-9.]+) ([NS]) ([0-9.]+) ([EW])</title>");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), shape); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        Shape s;
        s.x = std::stod(m[1]) + (kind == "point" ? 0.0 : 6.0);
        s.y = std::stod(m[2]) + (kind == "point" ? 0.0 : 6.0);
        s.name = m[3];
        s.latitude = std::stod(m[4]) * (m[5] == "S" ? -1.0 : 1.0);
        s.longitude = std::stod(m[6]) * (m[7] == "W" ? -1.0 : 1.0);
        shapes.push_back(s);
    }
    return shapes;
}

std::vector<std::pair<double, double>> Legs(const std::string& page)
{
    std::vector<std::pair<double, double>> points;
    std::smatch m;
    if (!std::regex_search(page, m, std::regex("<polyline class=\"legs\"[^>]* points=\"([^\"]*)\"")))
        return points;
    const std::string list = m[1];
    const std::regex pair("([-0-9.]+),([-0-9.]+)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), pair); it != std::sregex_iterator(); ++it)
        points.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    return points;
}

// Whether a pixel near (x, y) of the picture has the colour.
template <typename Test> bool Near(const plat::Picture& picture, double x, double y, Test test)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
            if (px < 0 || py < 0 || px >= picture.Width() || py >= picture.Height())
                continue;
            const COLORREF c = picture.GetPixel(px, py);
            if (test(GetRValue(c), GetGValue(c), GetBValue(c)))
                return true;
        }
    return false;
}

bool Red(int r, int g, int b)
{
    return r > 190 && g < 90 && b < 90;
}
bool Blue(int r, int g, int b)
{
    return b > 150 && r < 90 && g < 140;
}
bool Green(int r, int g, int b)
{
    return g > 90 && r < 80 && b < 110;
}

class TestViewer : public CVarnholdDlg {};

TEST(OfflineMapPage, SampleRouteDrawnWithoutTheNetwork)
{
    TempFolder folder("viewer_offline");
    std::filesystem::create_directories(folder.File("Logs"));
    folder.Write("Kestro.ini", "[DIRECTORY_PATHS]\nCompanyRoutes = " + kData + "/Routes\nLogFilePath = " +
                                   folder.File("Logs") + "\nNavData = " + kData + "/NavData\n");
    AirportManager::ResetForTests();
    plat::ClearMessageBoxRecord();
    TestViewer viewer;
    viewer.SetIniCandidates({folder.File("Kestro.ini")});
    std::string pagePath;
    bool written = false;
    plat::ScriptNextModal([&](CDialog& d) {
        written = viewer.WriteRoutePage(kData + "/Routes/EGLL_LFPG_DVR1.Flp", pagePath);
        d.EndDialog(IDCANCEL);
    });
    viewer.DoModal();
    AirportManager::ResetForTests();
    ASSERT_TRUE(written);
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
    const std::string page = folder.Read("Logs/Route.html");

    // DVR is known: its navaid's position, in the list and on the drawing.
    EXPECT_EQ(page.find("position not known"), std::string::npos);
    EXPECT_NE(page.find("<tr><td>DVR</td><td>51.1625 N</td><td>1.3592 E</td></tr>"), std::string::npos);
    const std::vector<Shape> points = Shapes(page, "point");
    const std::vector<Shape> airports = Shapes(page, "airport");
    std::vector<std::string> names;
    for (const Shape& s : points)
        names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"DVR", "SANDY", "SOVAT", "RATUK", "VESAN", "DIPER", "NURMO"}));
    ASSERT_EQ(airports.size(), 2u);
    EXPECT_EQ(airports[0].name, "EGLL");
    EXPECT_EQ(airports[1].name, "LFPG");

    // Every shape stands at its latitude and longitude on one plain frame:
    // x grows with the longitude, y falls with the latitude, a degree of
    // longitude the cosine of the middle latitude of a degree of latitude.
    const Shape& west = airports[0];
    const Shape& east = airports[1];
    const double unitsPerDegree = (west.y - east.y) / (east.latitude - west.latitude);
    const double factor = (east.x - west.x) / (east.longitude - west.longitude) / unitsPerDegree;
    EXPECT_NEAR(factor, std::cos((west.latitude + east.latitude) / 2.0 * kRadiansPerDegree), 0.02);
    for (const Shape& s : points) {
        SCOPED_TRACE(s.name);
        EXPECT_NEAR(s.x, west.x + (s.longitude - west.longitude) * factor * unitsPerDegree, 1.0);
        EXPECT_NEAR(s.y, west.y - (s.latitude - west.latitude) * unitsPerDegree, 1.0);
    }
    // The legs run EGLL, the points in route order, LFPG.
    const std::vector<std::pair<double, double>> legs = Legs(page);
    std::vector<Shape> route{airports[0]};
    route.insert(route.end(), points.begin(), points.end());
    route.push_back(airports[1]);
    ASSERT_EQ(legs.size(), route.size());
    for (size_t i = 0; i < legs.size(); ++i) {
        EXPECT_NEAR(legs[i].first, route[i].x, 0.1) << route[i].name;
        EXPECT_NEAR(legs[i].second, route[i].y, 0.1) << route[i].name;
    }

    const std::string chromium = FindChromium();
    if (chromium.empty())
        GTEST_SKIP() << "headless Chromium (the Debian package chromium) is not installed";
    const std::string png = folder.File("page.png");
    ASSERT_TRUE(Screenshot(chromium, std::filesystem::canonical(plat::NormalisePath(pagePath)).string(), png, folder))
        << folder.Read("chromium.log");
    const plat::Picture picture = plat::LoadPicture(png);
    ASSERT_FALSE(picture.IsNull());
    // The frame fills the window, its view box kept in shape.
    const double scale = std::min(picture.Width() / 1000.0, picture.Height() / 700.0);
    const double left = (picture.Width() - 1000.0 * scale) / 2.0, top = (picture.Height() - 700.0 * scale) / 2.0;
    auto shown = [&](double x, double y) { return std::pair{left + x * scale, top + y * scale}; };
    // Red along every leg, away from the shapes at its ends.
    int sampled = 0;
    for (size_t i = 0; i + 1 < legs.size(); ++i) {
        const double dx = legs[i + 1].first - legs[i].first, dy = legs[i + 1].second - legs[i].second;
        const double length = std::hypot(dx, dy);
        for (double at = 10.0; at < length - 10.0; at += 6.0) {
            const auto [x, y] = shown(legs[i].first + dx * at / length, legs[i].second + dy * at / length);
            EXPECT_TRUE(Near(picture, x, y, Red)) << route[i].name << "-" << route[i + 1].name << " at " << at;
            ++sampled;
        }
    }
    EXPECT_GT(sampled, 50);
    for (const Shape& s : points) {
        const auto [x, y] = shown(s.x, s.y);
        EXPECT_TRUE(Near(picture, x, y, Blue)) << s.name;
    }
    for (const Shape& s : airports) {
        const auto [x, y] = shown(s.x, s.y);
        EXPECT_TRUE(Near(picture, x, y, Green)) << s.name;
    }
}

} // namespace
