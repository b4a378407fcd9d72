// A window larger than the screen is shown scaled to fit, aspect kept; the
// program still sees it at full size: client pixels, control rectangles, mouse
// positions and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Dialog.h"
#include "platform/DialogDriver.h"
#include "platform/Window.h"
#include "platform/WindowDC.h"

namespace {

constexpr int kButton = 1000;
constexpr int kFullWidth = 1200, kFullHeight = 975; // 800 x 600 dialog units

plat::DialogTemplate Large()
{
    plat::DialogTemplate t;
    t.caption = "Large";
    t.cx = 800;
    t.cy = 600;
    t.controls = {{kButton, plat::ControlKind::PushButton, 700, 560, 60, 20, "Levers"}};
    return t;
}

struct Recorder : CDialog {
    Recorder() : CDialog(Large())
    {
        MapCommand(kButton, [this] { ++clicks; });
    }
    std::vector<CPoint> downs;
    int clicks = 0;
    void OnLButtonDown(UINT, CPoint p) override { downs.push_back(p); }
};

struct WindowScale : ::testing::Test {
    void TearDown() override { plat::SetScreenAreaForTests(0, 0); }
};

} // namespace

TEST_F(WindowScale, WindowIsShownWholeOnASmallScreenAndAtFullSizeOnALargeOne)
{
    struct Case {
        int screenWidth, screenHeight;
        bool scaled;
    } cases[] = {{1366, 768, true}, {800, 1200, true}, {1920, 1200, false}, {0, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screenWidth << " x " << c.screenHeight);
        plat::SetScreenAreaForTests(c.screenWidth, c.screenHeight);
        Recorder dialog;
        ASSERT_TRUE(dialog.Create(0u));
        const SIZE shown = plat::ShownClientSize(&dialog);
        if (c.scaled) {
            EXPECT_LT(shown.cx, c.screenWidth);
            EXPECT_LT(shown.cy, c.screenHeight);
            EXPECT_NEAR(double(shown.cx) / shown.cy, double(kFullWidth) / kFullHeight, 0.01);
        } else {
            EXPECT_EQ(shown.cx, kFullWidth);
            EXPECT_EQ(shown.cy, kFullHeight);
        }
        // What the program sees does not change.
        RECT client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(client.right, kFullWidth);
        EXPECT_EQ(client.bottom, kFullHeight);
        RECT button;
        dialog.GetDlgItem(kButton)->GetWindowRect(&button);
        dialog.ScreenToClient(&button);
        EXPECT_EQ(button.left, 1050);
        EXPECT_EQ(button.top, 910);
        EXPECT_EQ(button.right, 1140);
        EXPECT_EQ(button.bottom, 943);
        EXPECT_EQ(plat::GrabClient(&dialog).Width(), kFullWidth);
    }
}

TEST_F(WindowScale, MousePositionsAndDrawingMapBetweenShownAndFullSizePixels)
{
    plat::SetScreenAreaForTests(1366, 768);
    Recorder dialog;
    ASSERT_TRUE(dialog.Create(0u));
    dialog.ShowWindow(SW_SHOW);
    const double s = double(plat::ShownClientSize(&dialog).cx) / kFullWidth;
    ASSERT_LT(s, 0.8);

    // Full-size positions arrive unchanged.
    const CPoint full[] = {{0, 0}, {1, 1}, {13, 7}, {600, 487}, {kFullWidth - 1, kFullHeight - 1}};
    for (const CPoint& p : full) {
        dialog.downs.clear();
        plat::SendMouse(&dialog, plat::MouseAction::LeftDown, p.x, p.y);
        ASSERT_EQ(dialog.downs.size(), 1u);
        EXPECT_EQ(dialog.downs[0].x, p.x);
        EXPECT_EQ(dialog.downs[0].y, p.y);
    }
    // A shown pixel reaches the full-size pixel under its centre.
    const CPoint shownPixels[] = {{0, 0}, {1, 2}, {100, 50}, {457, 371}, {plat::ShownClientSize(&dialog).cx - 1, 0}};
    for (const CPoint& p : shownPixels) {
        dialog.downs.clear();
        plat::SendMouseAtShownPixel(&dialog, plat::MouseAction::LeftDown, p.x, p.y);
        ASSERT_EQ(dialog.downs.size(), 1u);
        const CPoint got = dialog.downs[0];
        EXPECT_LE(got.x * s, p.x + 0.5) << p.x;
        EXPECT_GT((got.x + 1) * s, p.x + 0.5) << p.x;
        EXPECT_LE(got.y * s, p.y + 0.5) << p.y;
        EXPECT_GT((got.y + 1) * s, p.y + 0.5) << p.y;
    }
    // A control is reached where it is shown.
    plat::SendMouseAtShownPixel(&dialog, plat::MouseAction::LeftDown, int(1095 * s), int(926 * s));
    plat::SendMouseAtShownPixel(&dialog, plat::MouseAction::LeftUp, int(1095 * s), int(926 * s));
    EXPECT_EQ(dialog.clicks, 1);

    // Drawing goes to the full-size picture; the screen shows it scaled.
    plat::GrabClient(&dialog); // the first paint, which erases
    {
        CClientDC dc(&dialog);
        dc.FillSolidRect(600, 400, 100, 100, RGB(255, 0, 0));
    }
    EXPECT_EQ(plat::GrabClient(&dialog).GetPixel(650, 450), RGB(255, 0, 0));
    const plat::Picture shown = plat::GrabShown(&dialog);
    EXPECT_EQ(shown.Width(), plat::ShownClientSize(&dialog).cx);
    EXPECT_EQ(shown.GetPixel(int(650 * s), int(450 * s)), RGB(255, 0, 0));
    EXPECT_NE(shown.GetPixel(int(590 * s), int(450 * s)), RGB(255, 0, 0));
    EXPECT_NE(shown.GetPixel(int(650 * s), int(510 * s)), RGB(255, 0, 0));
}
