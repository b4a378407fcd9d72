// A program with only the drawing-and-OS half of the platform layer, as a
// model library sees it: it draws text without any window code, and its file
// choosers, with no window to show, take scripted answers or are cancelled.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/FileChooser.h"
#include "platform/Gdi.h"
#include "platform/Toolkit.h"

namespace {

TEST(DrawingHalfTest, TextIsDrawnWithTheToolkitStartedForDrawingOnly)
{
    // Nothing has started the toolkit yet: the first text drawn does.
    EXPECT_FALSE(plat::HasToolkit());
    plat::Picture picture(120, 40, RGB(0, 0, 0));
    CDC dc;
    ASSERT_TRUE(dc.CreatePictureDC(picture));
    CFont font;
    font.CreatePointFont(200, "Arial");
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(255, 255, 255));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(4, 4, "WWW");
    EXPECT_TRUE(plat::HasToolkit());
    int lit = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x)
            lit += picture.GetPixel(x, y) != RGB(0, 0, 0) ? 1 : 0;
    EXPECT_GT(lit, 50);
}

TEST(DrawingHalfTest, FileChoosersWithoutTheWindowHalf)
{
    char path[260] = {};
    OPENFILENAME ofn;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof(path);
    plat::ScriptFileDialogAnswers({"/tmp/scenario.zelkf"});
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(path, "/tmp/scenario.zelkf");
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_GENERALCODES);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return RUN_ALL_TESTS();
}
