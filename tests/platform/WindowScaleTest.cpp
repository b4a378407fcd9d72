// A window larger than the screen is shown scaled to fit, aspect kept; the
// program still sees it at full size: client pixels, control rectangles, mouse
// positions and what it draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Dialog.h"
#include "platform/DialogDriver.h"
#include "platform/Static.h"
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
    explicit Recorder(const plat::DialogTemplate& t = Large()) : CDialog(t)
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

namespace {

// The same dialog with a sizing frame and a maximise box.
struct Resizable : Recorder {
    static plat::DialogTemplate Template()
    {
        plat::DialogTemplate t = Large();
        t.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
        return t;
    }
    Resizable() : Recorder(Template()) {}
};

} // namespace

TEST_F(WindowScale, AResizableWindowShowsItsContentScaledToItAspectKeptCentredAcrossAtTheTop)
{
    struct Case {
        int width, height; // shown client area
        double scale;
        int offsetX, offsetY;
    } cases[] = {
        {600, 487, 0.5, 0, 0},    // half size
        {900, 487, 0.5, 150, 0},  // wider: as high as the window, centred across it
        {1600, 975, 1.0, 200, 0}, // full size with room beside: copied, not resampled
        {2400, 2000, 2.0, 0, 0},  // larger than full size, taller: at the top
        {100, 100, 0.25, 0, 0},   // never below a quarter
    };
    Resizable dialog;
    ASSERT_TRUE(dialog.Create(0u));
    dialog.ShowWindow(SW_SHOW);
    plat::GrabClient(&dialog); // the first paint, which erases
    {
        CClientDC dc(&dialog);
        dc.FillSolidRect(600, 400, 100, 100, RGB(255, 0, 0));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        plat::SetShownSize(&dialog, plat::ShownSize{c.width, c.height, false});
        const SIZE shown = plat::ShownClientSize(&dialog);
        const plat::ShownSize got = plat::GetShownSize(&dialog);
        EXPECT_EQ(got.width, shown.cx);
        EXPECT_EQ(got.height, shown.cy);
        EXPECT_FALSE(got.maximised);
        if (c.scale == 0.25) {
            EXPECT_EQ(shown.cx, kFullWidth / 4);
            continue;
        }
        ASSERT_EQ(shown.cx, c.width);
        // What the program sees does not change.
        RECT client;
        dialog.GetClientRect(&client);
        EXPECT_EQ(client.right, kFullWidth);
        EXPECT_EQ(client.bottom, kFullHeight);
        EXPECT_EQ(plat::GrabClient(&dialog).Width(), kFullWidth);
        // A full-size pixel is shown at scale x position + offset, and a
        // click there arrives at that pixel.
        const CPoint full[] = {{0, 0}, {650, 450}, {kFullWidth - 1, kFullHeight - 1}};
        for (const CPoint& p : full) {
            const int x = c.offsetX + int((p.x + 0.5) * c.scale), y = c.offsetY + int((p.y + 0.5) * c.scale);
            dialog.downs.clear();
            plat::SendMouseAtShownPixel(&dialog, plat::MouseAction::LeftDown, x, y);
            ASSERT_EQ(dialog.downs.size(), 1u);
            EXPECT_NEAR(dialog.downs[0].x, p.x, 1.0 / c.scale) << p.x;
            EXPECT_NEAR(dialog.downs[0].y, p.y, 1.0 / c.scale) << p.y;
        }
        // The picture where it is shown; the room beside it is the window's.
        const plat::Picture picture = plat::GrabShown(&dialog);
        EXPECT_EQ(picture.GetPixel(c.offsetX + int(650 * c.scale), c.offsetY + int(450 * c.scale)), RGB(255, 0, 0));
        EXPECT_NE(picture.GetPixel(c.offsetX + int(590 * c.scale), c.offsetY + int(450 * c.scale)), RGB(255, 0, 0));
        if (c.offsetX > 0) {
            EXPECT_EQ(picture.GetPixel(c.offsetX / 2, shown.cy / 2), picture.GetPixel(shown.cx - c.offsetX / 2, 10));
        }
        // All the room, beside and below, painted in the window's colour, at
        // every scale (none left unpainted, none shown blank above).
        const COLORREF window = picture.GetPixel(c.offsetX + int(5 * c.scale), int(5 * c.scale));
        const int right = c.offsetX + int(std::ceil(kFullWidth * c.scale)),
                  bottom = int(std::ceil(kFullHeight * c.scale));
        int unpainted = 0;
        for (int y = 0; y < shown.cy; ++y)
            for (int x = 0; x < shown.cx; ++x)
                if ((x < c.offsetX || x >= right || y >= bottom) && picture.GetPixel(x, y) != window)
                    ++unpainted;
        EXPECT_EQ(unpainted, 0);
        // The button is where it is shown, and a click on it works it.
        const int bx = c.offsetX + int(1095 * c.scale), by = c.offsetY + int(926 * c.scale);
        const int clicks = dialog.clicks;
        plat::SendMouseAtShownPixel(&dialog, plat::MouseAction::LeftDown, bx, by);
        plat::SendMouseAtShownPixel(&dialog, plat::MouseAction::LeftUp, bx, by);
        EXPECT_EQ(dialog.clicks, clicks + 1);
    }
}

TEST_F(WindowScale, AResizableWindowIsHeldToTheScreen)
{
    plat::SetScreenAreaForTests(1366, 768);
    Resizable dialog;
    ASSERT_TRUE(dialog.Create(0u));
    // It opens as large as the screen allows.
    SIZE shown = plat::ShownClientSize(&dialog);
    EXPECT_LT(shown.cy, 768);
    EXPECT_NEAR(double(shown.cx) / shown.cy, double(kFullWidth) / kFullHeight, 0.01);
    plat::SetShownSize(&dialog, plat::ShownSize{3000, 3000, false});
    shown = plat::ShownClientSize(&dialog);
    EXPECT_LE(shown.cx, 1366);
    EXPECT_LE(shown.cy, 768);
    // A window without a sizing frame keeps its size.
    Recorder fixed;
    ASSERT_TRUE(fixed.Create(0u));
    const SIZE before = plat::ShownClientSize(&fixed);
    plat::SetShownSize(&fixed, plat::ShownSize{300, 200, false});
    EXPECT_EQ(plat::ShownClientSize(&fixed).cx, before.cx);
}

// On a screen of twice the usual scale a dialog is shown twice as large, its
// text and controls with it, sharp: it draws at the size shown. It opens
// centred on the window it belongs to when that is shown, else on the
// screen.
TEST_F(WindowScale, DialogsTakeTheScreensScaleAndOpenCentred)
{
    plat::SetScreenAreaForTests(3840, 2160);
    plat::SetScreenScaleForTests(2.0);
    plat::DialogTemplate small;
    small.caption = "Small";
    small.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    small.cx = 200;
    small.cy = 100;
    small.controls = {{kButton, plat::ControlKind::PushButton, 140, 80, 50, 14, "OK"}};
    plat::DialogTemplate owner = Large();
    owner.style = WS_CAPTION | WS_SYSMENU;
    Recorder window(owner);
    ASSERT_TRUE(window.Create(0u));
    window.MoveWindow(100, 200, 1200, 975);
    {
        // The window it belongs to not shown yet (the start-up's questions
        // before the main window): centred on the screen.
        Recorder early(small);
        ASSERT_TRUE(early.Create(0u));
        const SIZE shown = plat::ShownClientSize(&early);
        EXPECT_EQ(shown.cx, 2 * 300);
        EXPECT_EQ(shown.cy, 2 * 163);
        // Where it is shown (its place on the screen and its size as shown).
        RECT r;
        early.GetWindowRect(&r);
        EXPECT_NEAR(r.left + shown.cx / 2.0, 1920, 40);
        EXPECT_NEAR(r.top + shown.cy / 2.0, 1080, 40);
        EXPECT_DOUBLE_EQ(plat::GetDrawingScale(&early), 2.0);
        // The program still sees its full size; its button is where it is shown.
        RECT client;
        early.GetClientRect(&client);
        EXPECT_EQ(client.right, 300);
        const int before = early.clicks;
        plat::SendMouseAtShownPixel(&early, plat::MouseAction::LeftDown, 2 * 240, 2 * 140);
        plat::SendMouseAtShownPixel(&early, plat::MouseAction::LeftUp, 2 * 240, 2 * 140);
        EXPECT_EQ(early.clicks, before + 1);
    }
    {
        window.ShowWindow(SW_SHOW);
        RECT w;
        window.GetWindowRect(&w);
        const SIZE windowShown = plat::ShownClientSize(&window);
        CDialog dialog(small, &window);
        ASSERT_TRUE(dialog.Create(0u));
        RECT r;
        dialog.GetWindowRect(&r);
        const SIZE shown = plat::ShownClientSize(&dialog);
        EXPECT_NEAR(r.left + shown.cx / 2.0, w.left + windowShown.cx / 2.0, 40);
        EXPECT_NEAR(r.top + shown.cy / 2.0, w.top + windowShown.cy / 2.0, 40);
    }
    plat::SetScreenScaleForTests(0.0);
}

// A dialog's picture shown at the screen's scale of 2 is its bitmap's twin
// drawn at twice the size where the bitmap's file has one (single device
// pixels of a checkerboard), not the bitmap enlarged; at 1 the bitmap itself.
TEST_F(WindowScale, APictureOfADialogShownLargerShowsItsBitmapsTwin)
{
    TempFolder folder("kestro_twin_picture");
    const std::string path = folder.Path() + "/Lamp.bmp";
    ASSERT_TRUE(plat::SavePicture(plat::Picture(8, 8, RGB(255, 0, 0)), path));
    plat::Picture twin(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            twin.SetPixel(x, y, (x + y) % 2 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
    ASSERT_TRUE(plat::SavePicture(twin, plat::SharperPicturePath(path)));
    constexpr int kPicture = 1001;
    plat::DialogTemplate t;
    t.caption = "Lamp";
    t.style = WS_CAPTION | WS_SYSMENU;
    t.cx = 60;
    t.cy = 40;
    t.controls = {{kPicture, plat::ControlKind::Picture, 10, 10, 8, 8, ""}};
    plat::SetScreenAreaForTests(3840, 2160);
    for (double scale : {1.0, 2.0}) {
        SCOPED_TRACE(scale);
        plat::SetScreenScaleForTests(scale);
        CDialog dialog(t);
        ASSERT_TRUE(dialog.Create(0u));
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(path.c_str()));
        auto* picture = dynamic_cast<CStatic*>(dialog.GetDlgItem(kPicture));
        ASSERT_NE(picture, nullptr);
        picture->SetBitmap(static_cast<HBITMAP>(bitmap.GetSafeHandle()));
        dialog.ShowWindow(SW_SHOW);
        const plat::Picture shown = plat::GrabShown(&dialog);
        int red = 0, white = 0, black = 0;
        for (int y = 0; y < shown.Height(); ++y)
            for (int x = 0; x < shown.Width(); ++x) {
                const COLORREF c = shown.GetPixel(x, y);
                red += c == RGB(255, 0, 0) ? 1 : 0;
                white += c == RGB(255, 255, 255) ? 1 : 0;
                black += c == RGB(0, 0, 0) ? 1 : 0;
            }
        if (scale == 1.0) {
            EXPECT_EQ(red, 64);
        } else {
            EXPECT_EQ(red, 0);
            EXPECT_GE(white, 128);
            EXPECT_GE(black, 128);
        }
        picture->SetBitmap(nullptr);
    }
    plat::SetScreenScaleForTests(0.0);
}
