#include <gtest/gtest.h>

#include <string>

#include "platform/Gdi.h"
#include "trainer/ResourcePictures.h"

namespace {

// The top row of each digit carries green; the rows between digits are black.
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
    for (const Case& c : cases) {
        const plat::Picture p = plat::LoadPicture(std::string(KESTRO_PICTURE_DIR) + "/" + c.file);
        ASSERT_FALSE(p.IsNull()) << c.file;
        EXPECT_EQ(p.Width(), c.width);
        EXPECT_EQ(p.Height(), c.height);
        auto rowHasGreen = [&](int y) {
            for (int x = 0; x < p.Width(); ++x)
                if (p.GetPixel(x, y) == RGB(0, 255, 0))
                    return true;
            return false;
        };
        for (int y : c.digitRows)
            EXPECT_TRUE(rowHasGreen(y)) << c.file << " row " << y;
        for (int y : c.blankRows)
            EXPECT_FALSE(rowHasGreen(y)) << c.file << " row " << y;
    }
}

} // namespace
