// The map view: picture coordinates of positions, the world picture, and a
// route that cannot be read.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/TempFolder.h"
#include "platform/DialogDriver.h"
#include "viewer/MapView.h"

namespace {

const std::string kWorld = std::string(KESTRO_PICTURE_DIR) + "/World.bmp";

TEST(MapView, PositionsBecomePicturePoints)
{
    CMapView view;
    view.SetPicturePath(kWorld);
    ASSERT_TRUE(view.LoadPicture());
    // The expected points follow three pixels to a degree, cut toward zero, from an origin at
    // (542, 266). In the last row 151.2 * 3 = 453.6 adds 453, giving 995, and -33.9 * 3 = -101.7
    // takes off -101, giving 367; rounding would give 996 and 368.
    struct Case {
        double latitude, longitude;
        int x, y;
    } cases[] = {
        {51.47, -0.45, 541, 112}, // 542 + trunc(-1.35), 266 - trunc(154.41)
        {0.0, 180.0, 1082, 266},  // beyond the picture's right edge
        {90.0, 0.0, 542, -4},     // above its top
        {-33.9, 151.2, 995, 367},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(view.LongitudeToX(c.longitude), c.x) << c.longitude;
        EXPECT_EQ(view.LatitudeToY(c.latitude), c.y) << c.latitude;
    }
}

TEST(MapView, WorldPictureIsEquirectangularLandAndSea)
{
    CBitmap world;
    ASSERT_TRUE(world.LoadBitmap(kWorld.c_str()));
    BITMAP size{};
    world.GetBitmap(&size);
    // 1080 by 540 pixels for 360 by 180 degrees is three pixels to a degree, the scale of the
    // points expected above.
    EXPECT_EQ(size.bmWidth, 1080);
    EXPECT_EQ(size.bmHeight, 540);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&world);
    CMapView view;
    view.SetPicturePath(kWorld);
    ASSERT_TRUE(view.LoadPicture());
    // South-east Europe is land, the middle of the south Pacific water.
    const COLORREF land = dc.GetPixel(view.LongitudeToX(25.0), view.LatitudeToY(45.0));
    // The view gives (617, 131) for the land and (152, 371) for the sea, both inside the picture.
    // No exact shade is compared below.
    const COLORREF sea = dc.GetPixel(view.LongitudeToX(-130.0), view.LatitudeToY(-35.0));
    EXPECT_NE(land, sea);
    EXPECT_GT(GetGValue(land), GetBValue(land));
    EXPECT_GT(GetBValue(sea), GetGValue(sea));
}

TEST(MapView, UnreadableRouteHasNoWaypoints)
{
    TempFolder folder("mapview");
    folder.Write("EGLL_LFPG_R1.Flp", "S\nVersion=2\nRoute=X\nOrigin=EGLL\nDestination=LFPG\nCrzAlt=FL250\n"
                                     "FltNumber=A\nCostIndex=1\nName=AAA01|Index=1|Lat=51.000000|Long=1.000000\n");
    struct Case {
        // Only the first file is written, so -1 must tell an unreadable route from a count.
        const char* file;
        int count;
    } cases[] = {{"EGLL_LFPG_R1.Flp", 1}, {"EGLL_LFPG_NONE.Flp", -1}};
    for (const Case& c : cases) {
        MapRouteRecord route{};
        std::strcpy(route.fileName, c.file);
        std::strcpy(route.folder, folder.Path().c_str());
        CMapView view;
        view.SetRoute(route);
        EXPECT_EQ(view.GetWayPointCount(), c.count) << c.file;
        // The name is the file name less its four-character extension, even when the file cannot
        // be read.
        EXPECT_EQ(std::string(view.GetRouteName()), std::string(c.file).substr(0, std::strlen(c.file) - 4));
    }
}

} // namespace
