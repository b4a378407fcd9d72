// Pictures drawn at a scale: the program draws in the picture's own pixels
// and the drawing lands at the device's resolution, the same shapes in the
// same places as at 1:1, text drawn with a larger font (not enlarged).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Gdi.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

// The device pixels of a picture, row by row.
COLORREF DevicePixel(const plat::Picture& p, int x, int y)
{
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(p.Bits()) + y * p.Stride());
    const uint32_t v = row[x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

// Device pixels of a colour, their bounds inclusive.
struct Ink {
    int count = 0, left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
Ink InkOf(const plat::Picture& p, COLORREF colour, int deviceWidth, int deviceHeight)
{
    Ink ink;
    for (int y = 0; y < deviceHeight; ++y)
        for (int x = 0; x < deviceWidth; ++x)
            if (DevicePixel(p, x, y) == colour) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(GdiScale, APictureAtAScaleKeepsItsSizeAndHoldsScaledDevicePixels)
{
    const plat::Picture p = plat::ScaledPicture(100, 50, 2.5, kBlack);
    EXPECT_EQ(p.Width(), 100);
    EXPECT_EQ(p.Height(), 50);
    EXPECT_DOUBLE_EQ(p.Scale(), 2.5);
    EXPECT_GE(p.Stride(), 250 * 4);
    EXPECT_DOUBLE_EQ(plat::Picture(10, 10).Scale(), 1.0);
    // A pixel set is the block of device pixels it stands for, read back as itself.
    plat::Picture q = plat::ScaledPicture(10, 10, 2.0, kBlack);
    q.SetPixel(3, 4, kRed);
    EXPECT_EQ(q.GetPixel(3, 4), kRed);
    EXPECT_EQ(q.GetPixel(2, 4), kBlack);
    const Ink ink = InkOf(q, kRed, 20, 20);
    EXPECT_EQ(ink.count, 4);
    EXPECT_EQ(ink.left, 6);
    EXPECT_EQ(ink.top, 8);
}

// Fills, lines and outlines cover the device pixels of the picture pixels
// they cover at 1:1: the right and bottom edges and a line's last pixel left
// out, at 2 and at a scale between whole numbers.
TEST(GdiScale, ShapesCoverTheDevicePixelsOfThePixelsTheyCoverAtOneToOne)
{
    struct Case {
        double scale;
    } cases[] = {{2.0}, {2.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        const auto edge = [&](int v) { return static_cast<int>(v * c.scale + 0.5); };
        const int size = edge(100);
        {
            plat::Picture p = plat::ScaledPicture(100, 100, c.scale, kBlack);
            CDC dc;
            ASSERT_TRUE(dc.CreatePictureDC(p));
            dc.FillSolidRect(10, 20, 30, 40, kRed);
            const Ink ink = InkOf(p, kRed, size, size);
            EXPECT_EQ(ink.left, edge(10));
            EXPECT_EQ(ink.right, edge(40) - 1);
            EXPECT_EQ(ink.top, edge(20));
            EXPECT_EQ(ink.bottom, edge(60) - 1);
        }
        {
            plat::Picture p = plat::ScaledPicture(100, 100, c.scale, kBlack);
            CDC dc;
            ASSERT_TRUE(dc.CreatePictureDC(p));
            CPen pen(PS_SOLID, 1, kWhite);
            dc.SelectObject(&pen);
            dc.MoveTo(10, 50);
            dc.LineTo(60, 50);
            const Ink ink = InkOf(p, kWhite, size, size);
            EXPECT_NEAR(ink.left, edge(10), 1);
            EXPECT_NEAR(ink.right, edge(60) - 1, 1) << "the last pixel left out";
            EXPECT_NEAR(ink.top, edge(50), 1);
            EXPECT_NEAR(ink.bottom, edge(51) - 1, 1) << "as wide as a pixel";
        }
        {
            plat::Picture p = plat::ScaledPicture(100, 100, c.scale, kBlack);
            CDC dc;
            ASSERT_TRUE(dc.CreatePictureDC(p));
            CPen pen(PS_SOLID, 1, kWhite);
            CBrush brush(kRed);
            dc.SelectObject(&pen);
            dc.SelectObject(&brush);
            dc.Rectangle(20, 20, 70, 60);
            const Ink outline = InkOf(p, kWhite, size, size);
            EXPECT_NEAR(outline.left, edge(20), 1);
            EXPECT_NEAR(outline.right, edge(70) - 1, 1);
            EXPECT_NEAR(outline.top, edge(20), 1);
            EXPECT_NEAR(outline.bottom, edge(60) - 1, 1);
            EXPECT_EQ(DevicePixel(p, edge(45), edge(40)), kRed) << "filled inside";
        }
    }
}

// Text at 2 is drawn with a font of twice the size: twice as tall and wide,
// with only the text's and the background's colours (no blur), and finer
// than the 1:1 text enlarged (its edges step by one device pixel).
TEST(GdiScale, TextAtTwoIsDrawnAtTheDeviceResolution)
{
    const auto draw = [](double scale) {
        plat::Picture p = scale == 1.0 ? plat::Picture(120, 40, kBlack) : plat::ScaledPicture(120, 40, scale, kBlack);
        CDC dc;
        EXPECT_TRUE(dc.CreatePictureDC(p));
        CFont font;
        font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
        dc.SelectObject(&font);
        dc.SetBkColor(kBlack);
        dc.SetTextColor(kWhite);
        dc.TextOut(5, 5, "A0O");
        return p;
    };
    const plat::Picture one = draw(1.0), two = draw(2.0);
    const Ink small = InkOf(one, kWhite, 120, 40), large = InkOf(two, kWhite, 240, 80);
    ASSERT_GT(small.count, 0);
    EXPECT_NEAR(large.left, 2 * small.left, 2);
    EXPECT_NEAR(large.right, 2 * small.right + 1, 3);
    EXPECT_NEAR(large.top, 2 * small.top, 2);
    EXPECT_NEAR(large.bottom, 2 * small.bottom + 1, 3);
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 240; ++x) {
            const COLORREF c = DevicePixel(two, x, y);
            ASSERT_TRUE(c == kWhite || c == kBlack) << x << ", " << y;
        }
    // The 1:1 text enlarged has its ink in 2 x 2 blocks; text drawn at 2 has
    // edges at odd device pixels too.
    int oddEdges = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 1; x < 240; x += 2)
            oddEdges += DevicePixel(two, x, y) != DevicePixel(two, x - 1, y) ? 1 : 0;
    EXPECT_GT(oddEdges, 10);
}

// Copies between pictures of one scale are copies of their device pixels; a
// copy from a 1:1 picture into one at 2 is enlarged into the same place.
TEST(GdiScale, CopiesBetweenScales)
{
    struct Case {
        const char* name;
        double sourceScale;
        bool transparent;
    } cases[] = {{"a copy at one scale", 2.0, false}, {"a 1:1 picture's colours over a key", 1.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::Picture source =
            c.sourceScale == 1.0 ? plat::Picture(40, 40, kBlack) : plat::ScaledPicture(40, 40, c.sourceScale, kBlack);
        CDC from;
        ASSERT_TRUE(from.CreatePictureDC(source));
        from.FillSolidRect(10, 10, 5, 5, kRed);
        plat::Picture target = plat::ScaledPicture(100, 100, 2.0, kBlack);
        CDC to;
        ASSERT_TRUE(to.CreatePictureDC(target));
        ASSERT_TRUE(c.transparent ? to.TransparentBlt(50, 60, 40, 40, &from, 0, 0, 40, 40, kBlack)
                                  : to.BitBlt(50, 60, 40, 40, &from, 0, 0, SRCCOPY));
        const Ink ink = InkOf(target, kRed, 200, 200);
        EXPECT_EQ(ink.count, 100);
        EXPECT_EQ(ink.left, 120);
        EXPECT_EQ(ink.top, 140);
    }
}

// Clipping, pixel reads and the rows a drawing changed are in the picture's
// own pixels.
TEST(GdiScale, ClipsPixelsAndChangedRowsInThePicturesOwnPixels)
{
    plat::Picture p = plat::ScaledPicture(100, 100, 3.0, kBlack);
    CDC dc;
    ASSERT_TRUE(dc.CreatePictureDC(p));
    std::vector<uint64_t> rows;
    plat::TakeChangedRows(p, rows, RECT{0, 0, 100, 100});
    dc.IntersectClipRect(20, 20, 40, 40);
    RECT box{};
    dc.GetClipBox(&box);
    EXPECT_EQ(box.left, 20);
    EXPECT_EQ(box.right, 40);
    dc.FillSolidRect(0, 0, 100, 100, kRed);
    EXPECT_EQ(dc.GetPixel(20, 20), kRed);
    EXPECT_EQ(dc.GetPixel(19, 20), CLR_INVALID) << "outside the clip";
    EXPECT_EQ(p.GetPixel(19, 20), kBlack);
    EXPECT_EQ(p.GetPixel(40, 39), kBlack);
    EXPECT_EQ(p.GetPixel(39, 39), kRed);
    const RECT changed = plat::TakeChangedRows(p, rows, RECT{0, 0, 100, 100});
    EXPECT_EQ(changed.top, 20);
    EXPECT_EQ(changed.bottom, 40);
    EXPECT_EQ(changed.left, 0);
    EXPECT_EQ(changed.right, 100);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 100);
}

// A picture file and a twin at twice its size beside it: the picture all red,
// the twin a checkerboard of single device pixels no enlargement of the red
// picture could give.
void WritePictureAndTwin(const std::string& path, int twinWidth = 16)
{
    ASSERT_TRUE(plat::SavePicture(plat::Picture(8, 8, kRed), path));
    plat::Picture twin(twinWidth, 16, kBlack);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < twinWidth; ++x)
            twin.SetPixel(x, y, (x + y) % 2 == 0 ? kWhite : kBlack);
    ASSERT_TRUE(plat::SavePicture(twin, plat::SharperPicturePath(path)));
}

// Device pixels of a copy of the loaded picture into a picture at `scale`,
// at (2, 2) of it: white, black and red ones.
struct Copied {
    int white = 0, black = 0, red = 0;
};
Copied CopyAt(CDC& from, double scale)
{
    plat::Picture target = plat::ScaledPicture(20, 20, scale, RGB(0, 0, 255));
    CDC to;
    EXPECT_TRUE(to.CreatePictureDC(target));
    EXPECT_TRUE(to.BitBlt(2, 2, 8, 8, &from, 0, 0, SRCCOPY));
    Copied c;
    const int device = static_cast<int>(20 * scale);
    for (int y = 0; y < device; ++y)
        for (int x = 0; x < device; ++x) {
            const COLORREF v = DevicePixel(target, x, y);
            c.white += v == kWhite ? 1 : 0;
            c.black += v == kBlack ? 1 : 0;
            c.red += v == kRed ? 1 : 0;
        }
    return c;
}

TEST(GdiScale, TwinsAreNamedBesideTheirPictures)
{
    EXPECT_EQ(plat::SharperPicturePath("Bitmaps/Knobs/Knob000.bmp"), "Bitmaps/Knobs/Knob000@2x.bmp");
    EXPECT_EQ(plat::SharperPicturePath("..\\Bitmaps\\Main.BMP"), "..\\Bitmaps\\Main@2x.BMP");
    EXPECT_EQ(plat::SharperPicturePath("pictures.d/Main"), "pictures.d/Main@2x");
}

// A loaded picture copied into a picture drawn at a scale above 1 is copied
// from its twin: pixel for pixel at 2, resampled from it at 1.5; at 1 the
// picture itself, and the twin is read only when first wanted.
TEST(GdiScale, ALoadedPictureIsCopiedFromItsTwinIntoALargerScale)
{
    TempFolder folder("kestro_twins");
    const std::string path = folder.Path() + "/Key.bmp";
    ASSERT_TRUE(plat::SavePicture(plat::Picture(8, 8, kRed), path));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(path.c_str()));
    BITMAP info{};
    ASSERT_NE(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 8); // its own size, as the controls place it
    CDC from;
    ASSERT_TRUE(from.CreateCompatibleDC(nullptr));
    from.SelectObject(&bitmap);
    EXPECT_EQ(CopyAt(from, 1.0).red, 64);
    // The twin drawn after the picture was loaded and copied at 1: not read yet.
    WritePictureAndTwin(path);
    const Copied two = CopyAt(from, 2.0);
    EXPECT_EQ(two.red, 0);
    EXPECT_EQ(two.white, 128);
    EXPECT_EQ(two.black, 128);
    const Copied oneAndAHalf = CopyAt(from, 1.5);
    EXPECT_EQ(oneAndAHalf.red, 0);
    EXPECT_EQ(CopyAt(from, 1.0).red, 64);
}

// No twin used where it would not show the picture: one of another size than
// twice the picture's, and a loaded picture drawn on since.
TEST(GdiScale, ATwinThatDoesNotShowThePictureIsLeftAlone)
{
    TempFolder folder("kestro_twins");
    struct Case {
        const char* name;
        int twinWidth;
        bool drawnOn;
    } cases[] = {{"a twin of another size", 15, false}, {"a picture drawn on after loading", 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path() + "/" + std::to_string(c.twinWidth) + (c.drawnOn ? "d" : "") + ".bmp";
        WritePictureAndTwin(path, c.twinWidth);
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(path.c_str()));
        CDC from;
        ASSERT_TRUE(from.CreateCompatibleDC(nullptr));
        from.SelectObject(&bitmap);
        if (c.drawnOn)
            from.FillSolidRect(0, 0, 8, 8, kRed);
        const Copied two = CopyAt(from, 2.0);
        EXPECT_EQ(two.red, 256) << "the picture enlarged";
        EXPECT_EQ(two.white, 0);
    }
}

} // namespace

// Below 1:1 small text reads as it does at 1:1: each of the characters a
// pilot tells apart in a speed, a heading or a frequency (8 and B, 0 and O or
// D, 5 and S, 1 and 7) drawn at 0.95 and 0.87 is nearer to its own 1:1 glyph
// shrunk to that scale than to the other's, by a clear margin; drawn with
// single pixels on or off, an 8 loses the notches that part it from a B.
TEST(GdiScale, SmallTextBelowOneToOneKeepsTheShapesOfItsGlyphs)
{
    constexpr int kSize = 40;
    // The brightness (0..1) of each device pixel of one character drawn at
    // `scale`, white on black.
    const auto draw = [](char c, int height, const char* face, double scale) {
        plat::Picture p =
            scale == 1.0 ? plat::Picture(kSize, kSize, kBlack) : plat::ScaledPicture(kSize, kSize, scale, kBlack);
        CDC dc;
        EXPECT_TRUE(dc.CreatePictureDC(p));
        CFont font;
        font.CreateFont(-height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kWhite);
        const char text[2] = {c, '\0'};
        dc.TextOut(10, 10, text);
        const int side = static_cast<int>(std::ceil(kSize * scale));
        std::vector<double> v(size_t(side * side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                v[size_t(y * side + x)] = GetGValue(DevicePixel(p, x, y)) / 255.0;
        return v;
    };
    // A 1:1 drawing shrunk to `scale`: each device pixel the share of it
    // that the 1:1 pixels' ink covers.
    const auto shrunk = [](const std::vector<double>& one, double scale) {
        const int side = static_cast<int>(std::ceil(kSize * scale));
        std::vector<double> v(size_t(side * side));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                double sum = 0;
                for (int j = 0; j < kSize; ++j)
                    for (int i = 0; i < kSize; ++i) {
                        const double w =
                            std::max(0.0, std::min((x + 1) / scale, i + 1.0) - std::max(x / scale, i + 0.0));
                        const double h =
                            std::max(0.0, std::min((y + 1) / scale, j + 1.0) - std::max(y / scale, j + 0.0));
                        sum += w * h * one[size_t(j * kSize + i)];
                    }
                v[size_t(y * side + x)] = std::min(1.0, sum * scale * scale);
            }
        return v;
    };
    const auto distance = [](const std::vector<double>& a, const std::vector<double>& b) {
        double d = 0;
        for (size_t i = 0; i < a.size(); ++i)
            d += std::abs(a[i] - b[i]);
        return d;
    };
    const struct {
        char own, other;
    } pairs[] = {{'8', 'B'}, {'B', '8'}, {'0', 'O'}, {'0', 'D'}, {'5', 'S'}, {'S', '5'}, {'1', '7'}, {'7', '1'}};
    for (const char* face : {"Arial", "Courier New"})
        for (int height : {14, 19})
            for (double scale : {0.95, 0.87})
                for (const auto& pair : pairs) {
                    SCOPED_TRACE(std::string(face) + " " + std::to_string(height) + " px at " + std::to_string(scale) +
                                 ": " + pair.own + " against " + pair.other);
                    const std::vector<double> drawn = draw(pair.own, height, face, scale);
                    const double own = distance(drawn, shrunk(draw(pair.own, height, face, 1.0), scale));
                    const double other = distance(drawn, shrunk(draw(pair.other, height, face, 1.0), scale));
                    EXPECT_LT(own, other * 3 / 4);
                }
}
