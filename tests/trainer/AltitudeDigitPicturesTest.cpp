#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Gdi.h"
#include "trainer/ResourcePictures.h"

namespace {

// The top row of each digit carries green; the rows between digits are black.
// The strips' sharper twins hold the digits at the same rows of their own
// pixels, twice as many: a drum rolls them at the same pitch.
TEST(AltitudeDigitPictures, DigitsStandAtTheirRows)
{
    struct Case {
        const char* file;
        int width, height;
        int digitRows[3]; // top rows of whole digits
        int blankRows[3]; // rows between digits
    } cases[] = {
        {"AltitudeDigits.bmp", 9, 272, {43, 139, 235}, {6, 41, 250}},
        {"AltitudeDigits24.bmp", 13, 408, {89, 209, 305}, {108, 228, 324}},
        {"AltitudeDigits40.bmp", 22, 680, {148, 348, 508}, {180, 380, 540}},
        {"AltitudeTwoDigits.bmp", 13, 151, {7, 47, 127}, {5, 45, 135}},
    };
    for (const Case& c : cases)
        for (int scale : {1, plat::kSharperPictureScale}) {
            const std::string path = std::string(KESTRO_PICTURE_DIR) + "/" + c.file;
            const plat::Picture p = plat::LoadPicture(scale == 1 ? path : plat::SharperPicturePath(path));
            ASSERT_FALSE(p.IsNull()) << c.file << " at " << scale;
            EXPECT_EQ(p.Width(), c.width * scale);
            EXPECT_EQ(p.Height(), c.height * scale);
            auto rowHasGreen = [&](int y) {
                for (int x = 0; x < p.Width(); ++x)
                    if (p.GetPixel(x, y) == RGB(0, 255, 0))
                        return true;
                return false;
            };
            for (int y : c.digitRows)
                EXPECT_TRUE(rowHasGreen(y * scale)) << c.file << " at " << scale << " row " << y;
            for (int y : c.blankRows)
                for (int k = 0; k < scale; ++k)
                    EXPECT_FALSE(rowHasGreen(y * scale + k)) << c.file << " at " << scale << " row " << y;
        }
}

// Every picture the window copies has its sharper twin beside it, of exactly
// twice its size: a twin of another size would be left unread (the picture
// shown enlarged), and the hit zones, pitches and placements the panels take
// from a picture's size are those of the picture at 1:1.
TEST(SharperPictures, EveryPictureHasATwinOfTwiceItsSize)
{
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KESTRO_PICTURE_DIR)) {
        const std::string path = entry.path().string();
        const std::string name = entry.path().filename().string();
        // The terrain tiles are patterns of dots and the world map is the
        // viewer's: no window shows them enlarged.
        if (!entry.is_regular_file() || name.find("@2x") != std::string::npos || name.rfind("Terrain", 0) == 0 ||
            name == "World.bmp")
            continue;
        SCOPED_TRACE(path);
        const plat::Picture picture = plat::LoadPicture(path);
        const plat::Picture twin = plat::LoadPicture(plat::SharperPicturePath(path));
        ASSERT_FALSE(picture.IsNull());
        ASSERT_FALSE(twin.IsNull());
        EXPECT_EQ(twin.Width(), plat::kSharperPictureScale * picture.Width());
        EXPECT_EQ(twin.Height(), plat::kSharperPictureScale * picture.Height());
        ++pictures;
    }
    EXPECT_GT(pictures, 400);
}

} // namespace
