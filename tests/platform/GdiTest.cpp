// Drawing rules of the device context, checked with pixel probes and with the
// recording hook.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "common/TempFolder.h"
#include "platform/Gdi.h"

namespace {

// Draws through device contexts into small in-memory pictures and reads the pixels back from the
// pictures themselves, so the result does not depend on the context's own pixel reads. The fixture
// pairs a black picture with a context on it; a test selects pens, brushes, fonts and modes,
// draws, then probes single pixels or the bounding box of what was painted. Where exact pixels are
// hard to state, the same drawing is made in two ways on two pictures and compared. Selections and
// modes stay in a context between calls, so the tests set them before drawing and clear the
// picture between cases.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Bounding box of painted pixels, both ends inclusive, so its width is right - left + 1. The
// starting values are inverted on purpose: the first pixel found replaces all four, and a search
// that finds nothing leaves right (-1) below left, which is what Empty() looks for.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < left; }
};

class GdiTest : public ::testing::Test {
protected:
    // The picture has to exist before the context is created on it. A failed ASSERT here makes the
    // framework skip the test body, so the tests can draw without checking the context again.
    void SetUp() override
    {
        picture = plat::Picture(200, 200, kBlack);
        ASSERT_TRUE(dc.CreatePictureDC(picture));
    }

    // Bounding box of the pixels that are not black inside the area.
    Box Painted(int l = 0, int t = 0, int r = 200, int b = 200, COLORREF background = kBlack) const
    {
        // The area to search is half-open (r and b are left out) while the box returned is
        // inclusive. A lone pixel at (5, 7) gives left = right = 5 and top = bottom = 7. Any
        // colour but the background counts, so a test that first fills the picture with something
        // other than black must pass that colour.
        Box box;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (picture.GetPixel(x, y) != background) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    bool AnyPainted(int l, int t, int r, int b) const { return !Painted(l, t, r, b).Empty(); }

    // Declared before the context, so it is destroyed after it: the context does not outlive the
    // picture it draws on.
    plat::Picture picture;
    CDC dc;
};

// A rectangle from 10 to 20 paints columns and rows 10 to 19. The probes take the outline's
// corners, one inside pixel, and the pixels just beyond the right, bottom and left edges.
TEST_F(GdiTest, RectangleExcludesRightAndBottomEdges)
{
    CPen pen(PS_SOLID, 1, kWhite);
    CBrush brush(kRed);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(picture.GetPixel(10, 10), kWhite);
    EXPECT_EQ(picture.GetPixel(19, 19), kWhite);
    EXPECT_EQ(picture.GetPixel(19, 10), kWhite);
    EXPECT_EQ(picture.GetPixel(15, 15), kRed);
    EXPECT_EQ(picture.GetPixel(20, 15), kBlack);
    EXPECT_EQ(picture.GetPixel(15, 20), kBlack);
    EXPECT_EQ(picture.GetPixel(9, 15), kBlack);

    // Fills cover left..right-1 as well.
    const RECT r{50, 50, 60, 60};
    dc.FillSolidRect(&r, kGreen);
    EXPECT_EQ(picture.GetPixel(59, 59), kGreen);
    EXPECT_EQ(picture.GetPixel(60, 59), kBlack);
    EXPECT_EQ(picture.GetPixel(59, 60), kBlack);

    // Ellipses keep within the same bounds.
    dc.Ellipse(100, 100, 140, 120);
    // The search area leaves out the rectangle and the fill drawn above, so the box is the
    // ellipse's alone: 100 to 139 across and 100 to 119 down for the bounds 100, 100, 140, 120.
    const Box e = Painted(90, 90, 160, 130);
    EXPECT_EQ(e.left, 100);
    EXPECT_EQ(e.right, 139);
    EXPECT_EQ(e.top, 100);
    EXPECT_EQ(e.bottom, 119);
}

// With a pen, the rectangle's last column and row (19 here) belong to the outline. Without one
// they are not given to the brush: the fill ends at 18, so it is 9 pixels wide for bounds that are
// 10 apart.
TEST_F(GdiTest, RectangleWithoutPenFillsOnePixelLess)
{
    CBrush brush(kRed);
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&brush);
    dc.Rectangle(10, 10, 20, 20);
    const Box b = Painted();
    EXPECT_EQ(b.left, 10);
    EXPECT_EQ(b.top, 10);
    EXPECT_EQ(b.right, 18);
    EXPECT_EQ(b.bottom, 18);
}

TEST_F(GdiTest, LinesLeaveOutTheirLastPixel)
{
    CPen pen(PS_SOLID, 1, kWhite);
    dc.SelectObject(&pen);
    dc.MoveTo(10, 10);
    dc.LineTo(20, 10);
    EXPECT_EQ(picture.GetPixel(10, 10), kWhite);
    EXPECT_EQ(picture.GetPixel(19, 10), kWhite);
    EXPECT_EQ(picture.GetPixel(20, 10), kBlack);
    // The current position is the end point asked for, although that pixel was not painted. The
    // next LineTo therefore starts on it, and joined segments paint a shared point once.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(20, 10));

    dc.MoveTo(30, 30);
    dc.LineTo(30, 40);
    EXPECT_EQ(picture.GetPixel(30, 39), kWhite);
    EXPECT_EQ(picture.GetPixel(30, 40), kBlack);
}

// Solid lines lay the pixels the toolkit's line drawing lays: the same
// lines drawn with a merging pen (which the toolkit draws) on black give the
// reference, under a shifted origin and a clip region. Level and upright
// lines across the picture's edges, both ways, of no length and of one;
// slanting lines of every steepness, both ways, short and long, inside the
// picture and across its edges; one pixel wide and wider, the wide ones
// drawn twice (the second time from the kept stroke).
TEST(GdiLines, SolidLinesLayTheToolkitsPixels)
{
    // End points in logical coordinates, before the viewport shift. They may lie outside the
    // picture, and both may be the same point.
    struct Line {
        int x1, y1, x2, y2;
    };
    std::vector<Line> lines = {
        {10, 10, 20, 10},   {20, 12, 10, 12},    {30, 5, 30, 40},      {32, 40, 32, 5},   {50, 50, 50, 50},
        {60, 60, 61, 60},   {61, 62, 60, 62},    {70, 70, 70, 71},     {72, 71, 72, 70},  {-30, 80, 40, 80},
        {150, 90, 260, 90}, {100, -50, 100, 30}, {120, 170, 120, 300}, {-5, -5, -5, 100}, {0, 199, 199, 199},
        {10, 20, 30, 30},   {30, 31, 10, 21},    {40, 40, 45, 90},     {45, 91, 40, 41},  {0, 0, 199, 199},
        {199, 0, 0, 199},   {50, 50, 51, 52},    {52, 53, 50, 52},     {-20, 30, 60, 70}, {150, 150, 230, 190},
    };
    // Slanting lines of every steepness from a fixed sequence, mostly
    // inside the picture, some across its edges.
    uint32_t seed = 12345;
    // A linear congruential generator returning 0 to range - 1. The unsigned arithmetic wraps at
    // 32 bits, which is well defined. The low eight bits are dropped because in a generator of
    // this kind they repeat after short periods.
    const auto next = [&](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < 400; ++i) {
        // One line in four is short, its ends at most 9 pixels apart on each axis; the others
        // reach up to 200.
        const int span = i % 4 == 0 ? 9 : 200;
        const int x1 = next(200), y1 = next(200);
        // next(2 * span + 1) - span gives an offset from -span to span, so lines run in both
        // directions. The calls inside the braces are evaluated from left to right by the
        // language, which keeps the sequence the same with any compiler; parentheses of a function
        // call would not promise that.
        Line line{x1, y1, x1 + next(2 * span + 1) - span, y1 + next(2 * span + 1) - span};
        // Pushes the end point of one line in ten 150 pixels to the right, which carries many of
        // them past the picture's edge.
        if (i % 10 == 0)
            line.x2 += 150;
        lines.push_back(line);
    }
    CRgn round;
    round.CreateEllipticRgn(20, 20, 180, 180);
    for (int width : {1, 2, 3, 5})
        for (int clipped = 0; clipped < 2; ++clipped)
            for (int shifted = 0; shifted < 2; ++shifted) {
                // New pictures and contexts for each of the 16 settings (four widths, clipped or
                // not, shifted or not), so no selection or clip is carried from one to the next.
                plat::Picture drawn(200, 200, kBlack);
                plat::Picture reference(200, 200, kBlack);
                CDC drawnDc, referenceDc;
                ASSERT_TRUE(drawnDc.CreatePictureDC(drawn));
                ASSERT_TRUE(referenceDc.CreatePictureDC(reference));
                CPen pen(PS_SOLID, width, RGB(200, 150, 100));
                // Both contexts get the same pen, origin and clip in the same order. They may
                // differ in the raster operation alone, or the comparison would no longer test the
                // drawing path.
                for (CDC* dc : {&drawnDc, &referenceDc}) {
                    dc->SelectObject(&pen);
                    if (shifted)
                        dc->SetViewportOrg(7, -3);
                    if (clipped)
                        dc->SelectClipRgn(&round);
                }
                // Merging ORs the pen into what is there. On black that leaves the pen's colour,
                // and where lines of this one colour cross, ORing it again changes nothing, so the
                // reference can be compared directly with plain drawing.
                referenceDc.SetROP2(R2_MERGEPEN);
                const int dx = shifted ? 7 : 0, dy = shifted ? -3 : 0;
                for (size_t n = 0; n < lines.size(); ++n) {
                    const Line& line = lines[n];
                    // Wide lines one at a time on black, so that none hides another.
                    if (width > 1) {
                        // Both pictures are cleared, since each wide line is compared by itself
                        // with its own reference.
                        drawn.Fill(kBlack);
                        reference.Fill(kBlack);
                    }
                    // A pixel that either pass lays outside the reference stays in the picture and
                    // shows up below. One-pixel lines are drawn once.
                    for (int times = 0; times < (width > 1 ? 2 : 1); ++times) {
                        drawnDc.MoveTo(line.x1, line.y1);
                        drawnDc.LineTo(line.x2, line.y2);
                        EXPECT_EQ(drawnDc.GetCurrentPosition(), CPoint(line.x2, line.y2));
                    }
                    referenceDc.MoveTo(line.x1, line.y1);
                    referenceDc.LineTo(line.x2, line.y2);
                    // Thin lines gather on one picture and are compared after the last of them,
                    // which saves a full scan for each line. The line number in a failure message
                    // is then that of the last line, not of the one that differs.
                    if (width == 1 && n + 1 < lines.size())
                        continue;
                    // Wide lines are compared in a window around the line, which keeps 425 lines
                    // at each width affordable. The margin goes past half the pen's width, so
                    // stray pixels beside the stroke are seen too. A line from x = 10 to 20 with
                    // width 3 has reach 6 and is checked over columns 4 to 26, or 11 to 33 when
                    // shifted by 7.
                    const int reach = width + 3;
                    const int left = width == 1 ? 0 : std::max(0, std::min(line.x1, line.x2) + dx - reach);
                    const int right = width == 1 ? 200 : std::min(200, std::max(line.x1, line.x2) + dx + reach + 1);
                    const int top = width == 1 ? 0 : std::max(0, std::min(line.y1, line.y2) + dy - reach);
                    const int bottom = width == 1 ? 200 : std::min(200, std::max(line.y1, line.y2) + dy + reach + 1);
                    // The bounds are already held to the picture. For a line lying wholly outside
                    // it the window can be empty, and the loops then compare nothing. ASSERT ends
                    // the test at the first differing pixel instead of reporting thousands.
                    for (int y = top; y < bottom; ++y)
                        for (int x = left; x < right; ++x)
                            ASSERT_EQ(drawn.GetPixel(x, y), reference.GetPixel(x, y))
                                << "pixel " << x << "," << y << " width " << width << " line " << n
                                << (clipped ? " clipped" : "") << (shifted ? " shifted" : "");
                }
            }
}

// Shapes lay the pixels the toolkit's drawing lays, the second time from
// their kept coverage: each shape is drawn twice on black and
// compared with the same shape drawn once with a merging pen and brush (which
// the toolkit draws; the brush's colour lies within the pen's, so that the
// pen merged over the brush leaves the pen's colour), under a shifted origin
// and a clip region, with solid, wide, dashed, inside-frame and no pens,
// solid and no brushes.
TEST(GdiShapes, KeptShapesLayTheToolkitsPixels)
{
    // Each channel of the brush has no bit that the pen's lacks: 0xF0 | 0x30 = 0xF0, 0xE0 | 0x20 =
    // 0xE0, 0xD0 | 0x10 = 0xD0. Changing either colour must keep this, or the reference outline
    // would come out in a third colour wherever it lies over the fill.
    const COLORREF penColour = RGB(0xF0, 0xE0, 0xD0);
    const COLORREF brushColour = RGB(0x30, 0x20, 0x10);
    // The star's edges cross one another, so the fill mode matters: alternate leaves the middle
    // pentagon empty, winding fills it. The symbol is a T with upright and level edges. The shapes
    // below pass the point counts as the literals 5 and 7, which must follow these arrays.
    const POINT star[] = {{40, 10}, {55, 70}, {10, 30}, {70, 30}, {25, 70}};
    const POINT symbol[] = {{100, 100}, {140, 100}, {140, 104}, {124, 104}, {124, 130}, {116, 130}, {116, 104}};
    using Draw = void (*)(CDC&, const POINT*, const POINT*);
    // The lambdas capture nothing, so they convert to plain function pointers; the points reach
    // them as arguments, star first and symbol second.
    const std::pair<const char*, Draw> shapes[] = {
        {"rectangle", [](CDC& dc, const POINT*, const POINT*) { dc.Rectangle(20, 30, 90, 75); }},
        {"round rectangle", [](CDC& dc, const POINT*, const POINT*) { dc.RoundRect(30, 40, 150, 110, 20, 14); }},
        {"ellipse", [](CDC& dc, const POINT*, const POINT*) { dc.Ellipse(60, 50, 170, 140); }},
        {"pie", [](CDC& dc, const POINT*, const POINT*) { dc.Pie(40, 40, 160, 160, 150, 60, 50, 70); }},
        {"chord", [](CDC& dc, const POINT*, const POINT*) { dc.Chord(40, 40, 160, 160, 60, 150, 150, 70); }},
        {"arc", [](CDC& dc, const POINT*, const POINT*) { dc.Arc(30, 30, 170, 170, 170, 100, 100, 30); }},
        {"arc from the pen",
         [](CDC& dc, const POINT*, const POINT*) {
             // ArcTo draws a line from the current position to the arc and then moves that
             // position. Setting it on each call gives the second drawing the same start as the
             // first.
             dc.MoveTo(20, 180);
             dc.ArcTo(50, 50, 150, 150, 150, 100, 100, 50);
         }},
        {"star, alternate", [](CDC& dc, const POINT* s, const POINT*) { dc.Polygon(s, 5); }},
        {"star, winding",
         [](CDC& dc, const POINT* s, const POINT*) {
             dc.SetPolyFillMode(WINDING);
             dc.Polygon(s, 5);
             // The contexts are shared by the shapes that follow, so the mode is put back to the
             // one the other polygons are drawn with.
             dc.SetPolyFillMode(ALTERNATE);
         }},
        {"symbol", [](CDC& dc, const POINT*, const POINT* t) { dc.Polygon(t, 7); }},
        {"open symbol", [](CDC& dc, const POINT*, const POINT* t) { dc.Polyline(t, 7); }},
    };
    struct PenKind {
        int style, width;
    };
    // The null pen with the null brush is also among the combinations; both pictures are then
    // expected to stay alike with nothing to paint.
    const PenKind pens[] = {{PS_SOLID, 1}, {PS_SOLID, 3}, {PS_DASH, 1}, {PS_INSIDEFRAME, 4}, {PS_NULL, 1}};
    CRgn round;
    round.CreateEllipticRgn(30, 20, 190, 180);
    for (const PenKind& kind : pens)
        for (int hollow = 0; hollow < 2; ++hollow)
            for (int clipped = 0; clipped < 2; ++clipped)
                for (int shifted = 0; shifted < 2; ++shifted) {
                    plat::Picture drawn(200, 200, kBlack);
                    plat::Picture reference(200, 200, kBlack);
                    CDC drawnDc, referenceDc;
                    ASSERT_TRUE(drawnDc.CreatePictureDC(drawn));
                    ASSERT_TRUE(referenceDc.CreatePictureDC(reference));
                    CPen pen(kind.style, kind.width, penColour);
                    CBrush brush(brushColour);
                    for (CDC* dc : {&drawnDc, &referenceDc}) {
                        dc->SelectObject(&pen);
                        if (hollow)
                            dc->SelectStockObject(NULL_BRUSH);
                        else
                            dc->SelectObject(&brush);
                        if (shifted)
                            dc->SetViewportOrg(6, 4);
                        if (clipped)
                            dc->SelectClipRgn(&round);
                    }
                    // Set on the reference context alone; the other one keeps its starting mode,
                    // so its drawing replaces the pixels beneath.
                    referenceDc.SetROP2(R2_MERGEPEN);
                    for (const auto& [name, draw] : shapes) {
                        drawn.Fill(kBlack);
                        reference.Fill(kBlack);
                        // Drawn twice with no clearing between, so that a pixel added by either
                        // pass stays to be compared. The reference is drawn once.
                        draw(drawnDc, star, symbol);
                        draw(drawnDc, star, symbol);
                        draw(referenceDc, star, symbol);
                        for (int y = 0; y < 200; ++y)
                            for (int x = 0; x < 200; ++x)
                                ASSERT_EQ(drawn.GetPixel(x, y), reference.GetPixel(x, y))
                                    << name << ": pixel " << x << "," << y << " pen " << kind.style << "/" << kind.width
                                    << (hollow ? " hollow" : "") << (clipped ? " clipped" : "")
                                    << (shifted ? " shifted" : "");
                    }
                }
}

TEST_F(GdiTest, PenWidthIsDrawnInPixels)
{
    for (int width : {1, 3, 5}) {
        picture.Fill(kBlack);
        CPen pen(PS_SOLID, width, kWhite);
        dc.SelectObject(&pen);
        dc.MoveTo(20, 100);
        dc.LineTo(180, 100);
        // Counts the white pixels down column 100, halfway along the line and far from its ends.
        // Each comparison adds 1 or 0, so a width of 5 must give 5 white pixels among rows 80 to
        // 119, row 100 being one of them.
        int thickness = 0;
        for (int y = 80; y < 120; ++y)
            thickness += picture.GetPixel(100, y) == kWhite;
        EXPECT_EQ(thickness, width) << "width " << width;
        EXPECT_EQ(picture.GetPixel(100, 100), kWhite);
        // The pen is destroyed at the end of the pass, so the stock pen takes its place in the
        // context first.
        dc.SelectStockObject(BLACK_PEN);
    }
}

TEST_F(GdiTest, GeometricSquareCappedPenExtendsPastTheEnds)
{
    LOGBRUSH brush;
    brush.lbColor = kGreen;
    // A square cap lengthens the line by half the pen's width at both ends: 3 pixels for width 6,
    // so ink from about 47 to 152 for a line from 50 to 150. The checks allow a pixel or so for
    // rounding at the ends, but the thickness must be exactly 6.
    CPen pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 6, &brush);
    dc.SelectObject(&pen);
    dc.MoveTo(50, 100);
    dc.LineTo(150, 100);
    const Box b = Painted();
    EXPECT_EQ(b.bottom - b.top + 1, 6);
    EXPECT_LE(b.left, 48);
    EXPECT_GE(b.right, 151);
}

TEST_F(GdiTest, DashedPenLeavesGaps)
{
    CPen pen(PS_DASH, 1, kWhite);
    dc.SelectObject(&pen);
    dc.MoveTo(0, 10);
    dc.LineTo(200, 10);
    int on = 0;
    for (int x = 0; x < 200; ++x)
        on += picture.GetPixel(x, 10) == kWhite;
    // The bounds are loose, so the dash pattern itself is not fixed here: more than half of the
    // 200 pixels are painted, and at least 11 are not.
    EXPECT_GT(on, 100);
    EXPECT_LT(on, 190);
}

TEST_F(GdiTest, SelectedPenStaysSelectedAcrossCalls)
{
    CPen red(PS_SOLID, 1, kRed);
    // SelectObject returns the object it replaces, which is how the pen is put back further down.
    CPen* previous = dc.SelectObject(&red);
    ASSERT_NE(previous, nullptr); // the stock black pen
    dc.MoveTo(10, 10);
    dc.LineTo(50, 10);
    dc.Rectangle(10, 20, 50, 40);
    // Starts at (50, 10), where the line before ended: drawing the rectangle did not move the
    // position. Pixel (50, 30) can come from this line alone, as the rectangle's right edge lies
    // on column 49.
    dc.LineTo(50, 60);
    EXPECT_EQ(picture.GetPixel(30, 10), kRed);
    EXPECT_EQ(picture.GetPixel(10, 30), kRed);
    EXPECT_EQ(picture.GetPixel(50, 30), kRed);
    EXPECT_EQ(dc.GetCurrentPen(), &red);
    EXPECT_EQ(dc.SelectObject(previous), &red);

    // The pen keeps drawing after its object was deleted while selected.
    CPen green(PS_SOLID, 1, kGreen);
    dc.SelectObject(&green);
    // The context must go on with what it took from the pen at selection, since the object no
    // longer holds anything to draw with.
    green.DeleteObject();
    dc.MoveTo(10, 100);
    dc.LineTo(50, 100);
    EXPECT_EQ(picture.GetPixel(30, 100), kGreen);
}

// One arc: the two rays that bound it, and the quadrants of the circle it has to pass through.
struct ArcCase {
    const char* name;
    POINT start, end;
    bool upperRight, upperLeft, lowerLeft, lowerRight; // quadrants expected drawn
};

// Counter-clockwise is as seen on the screen, where y grows downwards. From the right to the top
// is therefore the short way through the upper right quadrant, and swapping the two rays draws the
// other three quadrants.
TEST_F(GdiTest, ArcsRunCounterClockwiseFromStartRayToEndRay)
{
    // Circle centred on (100, 100); rays given by points beyond the circle.
    const ArcCase cases[] = {
        {"right to top", {190, 100}, {100, 10}, true, false, false, false},
        {"top to right", {100, 10}, {190, 100}, false, true, true, true},
        {"left to right", {10, 100}, {190, 100}, false, false, true, true},
        {"right to left", {190, 100}, {10, 100}, true, true, false, false},
        {"bottom to top", {100, 190}, {100, 10}, true, false, false, true},
    };
    CPen pen(PS_SOLID, 1, kWhite);
    dc.SelectObject(&pen);
    for (const ArcCase& c : cases) {
        picture.Fill(kBlack);
        // The bounds 50 to 151 cover pixels 50 to 150, which puts the centre on (100, 100) with
        // radius 50. The 45-degree points lie about 35 pixels from it on each axis, for instance
        // at (135, 65), inside the first probe of columns 130 to 144 and rows 60 to 74.
        dc.Arc(50, 50, 151, 151, c.start.x, c.start.y, c.end.x, c.end.y);
        // Probe around the 45-degree points of each quadrant.
        EXPECT_EQ(AnyPainted(130, 60, 145, 75), c.upperRight) << c.name;
        EXPECT_EQ(AnyPainted(55, 60, 70, 75), c.upperLeft) << c.name;
        EXPECT_EQ(AnyPainted(55, 125, 70, 140), c.lowerLeft) << c.name;
        EXPECT_EQ(AnyPainted(130, 125, 145, 140), c.lowerRight) << c.name;
    }
}

TEST_F(GdiTest, PieFillsItsSectorOnly)
{
    CBrush brush(kRed);
    dc.SelectObject(&brush);
    dc.SelectStockObject(NULL_PEN);
    // The rays run from the right to the top, as in the arcs. The probes lie 20 pixels from the
    // centre on both axes, one inside the sector and two in neighbouring quadrants.
    dc.Pie(50, 50, 151, 151, 190, 100, 100, 10); // upper right quarter
    EXPECT_EQ(picture.GetPixel(120, 80), kRed);
    EXPECT_EQ(picture.GetPixel(80, 80), kBlack);
    EXPECT_EQ(picture.GetPixel(120, 120), kBlack);

    picture.Fill(kBlack);
    // A chord closes the arc with a straight line between its ends. With the rays to the right and
    // the left that line is the level diameter, so the fill lies above the centre.
    dc.Chord(50, 50, 151, 151, 190, 100, 10, 100); // upper half
    EXPECT_EQ(picture.GetPixel(100, 70), kRed);
    EXPECT_EQ(picture.GetPixel(100, 130), kBlack);
}

TEST_F(GdiTest, FontFacesMapToMetricCompatibleFaces)
{
    CFont arial, sans, courier, mono;
    arial.CreateFont(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    sans.CreateFont(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Liberation Sans");
    courier.CreateFont(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New");
    mono.CreateFont(-28, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Liberation Mono");

    dc.SelectObject(&arial);
    const CSize fromArial = dc.GetTextExtent("FROM", 4);
    TEXTMETRIC tm;
    // Read while the Arial font is still selected: the metrics are those of the font in the
    // context at the time of the call.
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    dc.SelectObject(&sans);
    const CSize fromSans = dc.GetTextExtent("FROM", 4);
    EXPECT_EQ(fromArial.cx, fromSans.cx);
    // The advances add up to 17 + 20 + 22 + 23 = 82, the width expected below.
    EXPECT_EQ(fromArial.cy, fromSans.cy);
    // Liberation Sans at 28 pixels: F 17, R 20, O 22, M 23.
    EXPECT_EQ(fromArial.cx, 82);
    EXPECT_EQ(fromArial.cy, tm.tmHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // A negative font height asks for the em size without the internal leading, so taking the
    // leading off the cell height gives 28 back.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 28);

    dc.SelectObject(&courier);
    const CSize courierExtent = dc.GetTextExtent("FROM", 4);
    int widths[2] = {};
    // The range includes both ends, so 'i' to 'j' fills the two entries of the array.
    ASSERT_TRUE(dc.GetCharWidth('i', 'j', widths));
    dc.SelectObject(&mono);
    EXPECT_EQ(courierExtent.cx, dc.GetTextExtent("FROM", 4).cx);
    EXPECT_EQ(widths[0], widths[1]); // fixed pitch
    EXPECT_EQ(courierExtent.cx, 4 * widths[0]);
    // 0.6 of 28 pixels is 16.8, rounded to 17, which makes the four characters 68 pixels wide.
    EXPECT_EQ(widths[0], 17); // 0.6 em
}

// Sizes are in tenths of a point, a point being 1/72 inch: 213 is 21.3 points, times 96 / 72 makes
// 28.4 pixels, rounded to 28. 80 gives 10.67 and so 11. The height is stored negative because it
// is an em height.
TEST_F(GdiTest, PointFontsAreSizedAtNinetySixPixelsPerInch)
{
    const struct {
        int tenths;
        LONG height;
    } cases[] = {{100, -13}, {213, -28}, {160, -21}, {270, -36}, {80, -11}};
    for (const auto& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(c.tenths, "Arial", &dc));
        LOGFONT lf;
        ASSERT_EQ(font.GetLogFont(&lf), (int)sizeof(LOGFONT));
        EXPECT_EQ(lf.lfHeight, c.height) << c.tenths;
        EXPECT_STREQ(lf.lfFaceName, "Arial");
    }
    // A positive height is the cell height.
    CFont cell;
    cell.CreateFont(30, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&cell);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    // Unlike the em heights above, the internal leading is part of the 30 pixels asked for. A
    // pixel of difference is allowed, as a font need not hit the cell height exactly.
    EXPECT_NEAR(tm.tmHeight, 30, 1);
}

TEST_F(GdiTest, RecordingReportsTextWithPositionFontAndColour)
{
    CFont font;
    font.CreatePointFont(213, "Arial");
    dc.SelectObject(&font);
    dc.SetTextColor(kGreen);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_BASELINE);
    // From here on drawing calls leave a record with the state they were drawn in. Two records are
    // expected, so selecting the pen and MoveTo must add none, and the text drawn after
    // StopRecording must not appear either.
    dc.StartRecording();
    dc.TextOut(100, 60, "FROM");
    CPen pen(PS_DASH, 1, kRed);
    dc.SelectObject(&pen);
    dc.MoveTo(1, 2);
    dc.LineTo(30, 40);
    dc.StopRecording();
    dc.TextOut(0, 0, "not recorded");

    const auto& records = dc.Records();
    ASSERT_EQ(records.size(), 2u);
    const plat::DrawRecord& text = records[0];
    EXPECT_EQ(text.kind, plat::DrawKind::Text);
    EXPECT_EQ(text.text, "FROM");
    // The point is the one passed to TextOut, not the corner of the text; where the text came to
    // lie is in the record's rectangle.
    ASSERT_EQ(text.points.size(), 1u);
    EXPECT_EQ(text.points[0].x, 100);
    EXPECT_EQ(text.points[0].y, 60);
    EXPECT_EQ(text.textColour, kGreen);
    EXPECT_EQ(text.fontId, font.Id());
    EXPECT_EQ(text.fontFace, "Arial");
    EXPECT_EQ(text.fontHeight, -28);
    EXPECT_EQ(text.bkMode, TRANSPARENT);
    EXPECT_EQ(text.textAlign, (UINT)(TA_CENTER | TA_BASELINE));
    // The font is still selected, so this measures the recorded text again. Centred text has its
    // cell start half its width to the left of the reference point at x = 100.
    const CSize extent = dc.GetTextExtent("FROM", 4);
    EXPECT_EQ(text.rect.right - text.rect.left, extent.cx);
    EXPECT_EQ(text.rect.left, 100 - extent.cx / 2);

    const plat::DrawRecord& line = records[1];
    EXPECT_EQ(line.kind, plat::DrawKind::Line);
    ASSERT_EQ(line.points.size(), 2u);
    // The first point comes from MoveTo and the second from LineTo, so one record describes the
    // whole line.
    EXPECT_EQ(line.points[0].x, 1);
    EXPECT_EQ(line.points[1].y, 40);
    EXPECT_EQ(line.penColour, kRed);
    EXPECT_EQ(line.penStyle, PS_DASH);
    EXPECT_EQ(line.penId, pen.Id());
}

TEST_F(GdiTest, TextAlignmentPlacesTextAroundTheReferencePoint)
{
    CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&font);
    dc.SetTextColor(kGreen);
    dc.SetBkMode(TRANSPARENT);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    const int width = dc.GetTextExtent("MMM", 3).cx;

    // Where the ink lies relative to the reference point: Before is to the left of it or above it,
    // After is to the right or below.
    enum Side { Before, Around, After };
    const struct {
        UINT align;
        Side horizontal, vertical;
    } cases[] = {
        {TA_LEFT | TA_TOP, After, After},       {TA_RIGHT | TA_TOP, Before, After},
        {TA_CENTER | TA_TOP, Around, After},    {TA_LEFT | TA_BOTTOM, After, Before},
        {TA_LEFT | TA_BASELINE, After, Before}, {TA_RIGHT | TA_BOTTOM, Before, Before},
    };
    for (const auto& c : cases) {
        // Clears the ink of the case before, since the bounding box is taken over the whole
        // picture.
        picture.Fill(kBlack);
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 100, "MMM");
        const Box b = Painted();
        ASSERT_FALSE(b.Empty()) << c.align;
        switch (c.horizontal) {
        case Before:
            EXPECT_LT(b.right, 100) << c.align;
            EXPECT_GE(b.left, 100 - width) << c.align;
            break;
        case After:
            EXPECT_GE(b.left, 100) << c.align;
            EXPECT_LT(b.right, 100 + width) << c.align;
            break;
        // Five pixels of play on both sides are enough to tell centred text from text that starts
        // or ends at the point.
        case Around:
            EXPECT_LT(b.left, 95) << c.align;
            EXPECT_GT(b.right, 105) << c.align;
            break;
        }
        // The table holds just After and Before for the vertical side. A case added with Around
        // would be checked as Before here.
        if (c.vertical == After) {
            EXPECT_GE(b.top, 100) << c.align;
        } else {
            EXPECT_LT(b.bottom, 100) << c.align;
            EXPECT_GE(b.top, 100 - tm.tmHeight) << c.align;
        }
    }
    // "M" sits on the baseline: its lowest row is the row just above it.
    picture.Fill(kBlack);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    dc.TextOut(100, 100, "MMM");
    EXPECT_EQ(Painted().bottom, 99);
}

TEST_F(GdiTest, OpaqueBackgroundFillsTheTextCell)
{
    CFont font;
    font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&font);
    dc.SetTextColor(kWhite);
    dc.SetBkColor(kBlue);
    const CSize extent = dc.GetTextExtent("i i", 3);

    dc.SetBkMode(OPAQUE);
    dc.TextOut(10, 10, "i i");
    // The cell covers columns 10 to 10 + cx - 1 and rows 10 to 10 + cy - 1. Its first and last
    // corners must be blue, and the pixels one step beyond it must be untouched.
    EXPECT_EQ(picture.GetPixel(10, 10), kBlue);
    EXPECT_EQ(picture.GetPixel(10 + extent.cx - 1, 10 + extent.cy - 1), kBlue);
    EXPECT_EQ(picture.GetPixel(10 + extent.cx, 10), kBlack);
    EXPECT_EQ(picture.GetPixel(10, 10 + extent.cy), kBlack);

    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 100, "i i");
    EXPECT_EQ(picture.GetPixel(10, 100), kBlack);
    // Looks through the whole cell: ink must be there, or a drawing that did nothing would pass,
    // and the background colour set earlier must not be.
    bool white = false, blue = false;
    for (int y = 100; y < 100 + extent.cy; ++y)
        for (int x = 10; x < 10 + extent.cx; ++x) {
            white |= picture.GetPixel(x, y) == kWhite;
            blue |= picture.GetPixel(x, y) == kBlue;
        }
    EXPECT_TRUE(white);
    EXPECT_FALSE(blue);
}

TEST_F(GdiTest, ClippingCutsDrawing)
{
    const RECT all{0, 0, 200, 200};
    dc.IntersectClipRect(20, 20, 50, 50);
    dc.FillSolidRect(&all, kRed);
    // The clip rectangle leaves out its right and bottom edges like other rectangles, so a fill of
    // the whole picture ends at 49.
    Box b = Painted();
    EXPECT_EQ(b.left, 20);
    EXPECT_EQ(b.top, 20);
    EXPECT_EQ(b.right, 49);
    EXPECT_EQ(b.bottom, 49);
    EXPECT_EQ(dc.SetPixel(10, 10, kWhite), CLR_INVALID);
    EXPECT_EQ(picture.GetPixel(10, 10), kBlack);

    // Saved state brings back the earlier clipping.
    const int level = dc.SaveDC();
    dc.SelectClipRgn(nullptr);
    dc.ExcludeClipRect(0, 0, 100, 200);
    // Fills the picture directly and not through the context, so the clip in force does not hold
    // the clearing back. The red left from the first fill would otherwise spoil the bounding box.
    picture.Fill(kBlack);
    dc.FillSolidRect(&all, kGreen);
    b = Painted();
    EXPECT_EQ(b.left, 100);
    EXPECT_EQ(b.right, 199);
    ASSERT_TRUE(dc.RestoreDC(level));
    picture.Fill(kBlack);
    dc.FillSolidRect(&all, kGreen);
    EXPECT_EQ(Painted().right, 49);

    // A region clips text and shapes alike.
    dc.SelectClipRgn(nullptr);
    CRgn round;
    round.CreateEllipticRgn(100, 100, 200, 200);
    dc.SelectClipRgn(&round);
    picture.Fill(kBlack);
    dc.FillSolidRect(&all, kGreen);
    // The circle has its centre at (150, 150) and radius 50. The point (101, 101) lies inside its
    // bounding box but about 69 pixels from the centre, so it must stay black.
    EXPECT_EQ(picture.GetPixel(150, 150), kGreen);
    EXPECT_EQ(picture.GetPixel(101, 101), kBlack);
    RECT box;
    // The return value tells the kind of clip: COMPLEXREGION for more than one rectangle. The box
    // is the clip's bounds with the right and bottom edges left out, hence 200 and not 199.
    EXPECT_EQ(dc.GetClipBox(&box), COMPLEXREGION);
    EXPECT_EQ(box.left, 100);
    EXPECT_EQ(box.right, 200);
}

TEST_F(GdiTest, BitBltCombinesSourceAndDestination)
{
    plat::Picture sourcePicture(20, 20, RGB(0x0F, 0xF0, 0x33));
    CDC source;
    ASSERT_TRUE(source.CreatePictureDC(sourcePicture));
    // The two colours hold the four pairings of source and destination bits between them, so the
    // operations give different results. In the red channel 0x0F and 0x55 make 0x05 for AND, 0x5F
    // for OR, 0x5A for XOR and 0x0A for SRCERASE. The mask 0xFFFFFF clears the top byte that ~
    // sets, as a colour read back has zero there.
    const COLORREF s = RGB(0x0F, 0xF0, 0x33);
    const COLORREF d = RGB(0x55, 0x55, 0xAA);
    const struct {
        DWORD rop;
        COLORREF expected;
    } cases[] = {
        {SRCCOPY, s},
        {SRCAND, s & d},
        {SRCPAINT, s | d},
        {SRCINVERT, s ^ d},
        {NOTSRCCOPY, ~s & 0xFFFFFF},
        {DSTINVERT, ~d & 0xFFFFFF},
        {BLACKNESS, kBlack},
        {WHITENESS, kWhite},
        {SRCERASE, s & ~d & 0xFFFFFF},
    };
    for (const auto& c : cases) {
        picture.Fill(d);
        // Copies 10 by 5 pixels to (50, 60). The probes below are the first and last pixel of that
        // block and the neighbours just right of it and just below it, which keep the
        // destination's colour.
        ASSERT_TRUE(dc.BitBlt(50, 60, 10, 5, &source, 0, 0, c.rop)) << std::hex << c.rop;
        EXPECT_EQ(picture.GetPixel(50, 60), c.expected) << std::hex << c.rop;
        EXPECT_EQ(picture.GetPixel(59, 64), c.expected) << std::hex << c.rop;
        EXPECT_EQ(picture.GetPixel(60, 64), d) << std::hex << c.rop;
        EXPECT_EQ(picture.GetPixel(59, 65), d) << std::hex << c.rop;
    }
}

TEST_F(GdiTest, BitBltCopiesTheRightPixels)
{
    plat::Picture sourcePicture(4, 4, kBlack);
    // The colour of a pixel tells where it came from: red is 60 times its column and green 60
    // times its row, at most 180. A copy with a wrong offset or with swapped axes therefore shows.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            sourcePicture.SetPixel(x, y, RGB(x * 60, y * 60, 7));
    CDC source;
    ASSERT_TRUE(source.CreatePictureDC(sourcePicture));

    dc.BitBlt(10, 20, 2, 2, &source, 1, 2, SRCCOPY);
    // The copy starts at source pixel (1, 2), whose colour is (60, 120, 7); one step right and
    // down is (2, 3), with (120, 180, 7).
    EXPECT_EQ(picture.GetPixel(10, 20), RGB(60, 120, 7));
    EXPECT_EQ(picture.GetPixel(11, 21), RGB(120, 180, 7));
    EXPECT_EQ(picture.GetPixel(12, 20), kBlack);

    // Parts outside the source are left alone.
    dc.BitBlt(100, 100, 10, 10, &source, 2, 2, SRCCOPY);
    EXPECT_EQ(picture.GetPixel(101, 101), RGB(180, 180, 7));
    EXPECT_EQ(picture.GetPixel(102, 102), kBlack);

    // A copy within the same picture reads the pixels as they were before.
    picture.Fill(kBlack);
    for (int x = 0; x < 10; ++x)
        picture.SetPixel(x, 0, RGB(x, 0, 0));
    // Source and destination overlap by eight pixels. A plain copy from left to right would read
    // pixels it had already written: pixel 4 would take pixel 2 after that had become pixel 0, and
    // the first two would repeat along the row.
    dc.BitBlt(2, 0, 10, 1, &dc, 0, 0, SRCCOPY);
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(picture.GetPixel(x + 2, 0), RGB(x, 0, 0)) << x;
}

TEST_F(GdiTest, StretchBltScalesAndTransparentBltSkipsTheKeyColour)
{
    // Four different colours, one for each source pixel, so that the position after scaling or
    // mirroring can be read from the colour.
    plat::Picture sourcePicture(2, 2, kBlack);
    sourcePicture.SetPixel(0, 0, kRed);
    sourcePicture.SetPixel(1, 0, kGreen);
    sourcePicture.SetPixel(0, 1, kBlue);
    sourcePicture.SetPixel(1, 1, kWhite);
    CDC source;
    ASSERT_TRUE(source.CreatePictureDC(sourcePicture));

    // Two pixels become eight, so each source pixel fills a 4 by 4 block: columns 10 to 13 come
    // from source column 0 and columns 14 to 17 from column 1.
    dc.StretchBlt(10, 10, 8, 8, &source, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(picture.GetPixel(10, 10), kRed);
    EXPECT_EQ(picture.GetPixel(13, 13), kRed);
    EXPECT_EQ(picture.GetPixel(14, 10), kGreen);
    EXPECT_EQ(picture.GetPixel(17, 17), kWhite);
    EXPECT_EQ(picture.GetPixel(10, 17), kBlue);
    EXPECT_EQ(picture.GetPixel(18, 18), kBlack);

    // A negative width mirrors; the run starts at the given column.
    dc.StretchBlt(40, 10, 2, 2, &source, 1, 0, -2, 2, SRCCOPY);
    EXPECT_EQ(picture.GetPixel(40, 10), kGreen);
    EXPECT_EQ(picture.GetPixel(41, 10), kRed);
    // Here the destination runs to the left from column 61: source column 0 lands on 61 and column
    // 1 on 60. Column 62 must not be touched.
    dc.StretchBlt(61, 10, -2, 2, &source, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(picture.GetPixel(60, 10), kGreen);
    EXPECT_EQ(picture.GetPixel(61, 10), kRed);
    EXPECT_EQ(picture.GetPixel(62, 10), kBlack);

    // A background that is none of the source's colours, so a skipped pixel can be told from a
    // copied one.
    picture.Fill(RGB(9, 9, 9));
    // At twice the size the green source pixel would cover columns 102 and 103 of rows 100 and
    // 101; those pixels keep the background.
    dc.TransparentBlt(100, 100, 4, 4, &source, 0, 0, 2, 2, kGreen);
    EXPECT_EQ(picture.GetPixel(100, 100), kRed);
    EXPECT_EQ(picture.GetPixel(102, 100), RGB(9, 9, 9)); // green is the transparent colour
    EXPECT_EQ(picture.GetPixel(103, 103), kWhite);
}

TEST_F(GdiTest, MemoryDcDrawsIntoTheSelectedBitmap)
{
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&dc));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 30, 20));
    // A memory context starts with a bitmap of its own, which is returned here and has to be kept
    // so that it can be selected again at the end.
    CBitmap* old = memory.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    BITMAP bm;
    ASSERT_TRUE(bitmap.GetBitmap(&bm));
    EXPECT_EQ(bm.bmWidth, 30);
    EXPECT_EQ(bm.bmHeight, 20);
    // The context takes its size from the bitmap selected into it, 30 now and 1 once the first
    // bitmap is back.
    EXPECT_EQ(memory.GetDeviceCaps(HORZRES), 30);

    const RECT r{5, 5, 10, 10};
    memory.FillSolidRect(&r, kRed);
    // The fill reaches the bitmap itself, so the bitmap's picture and the context must read the
    // same pixel.
    EXPECT_EQ(bitmap.GetPicture().GetPixel(7, 7), kRed);
    EXPECT_EQ(memory.GetPixel(7, 7), kRed);

    dc.BitBlt(0, 0, 30, 20, &memory, 0, 0, SRCCOPY);
    EXPECT_EQ(picture.GetPixel(5, 5), kRed);
    EXPECT_EQ(picture.GetPixel(10, 10), kBlack);

    // Locals are destroyed in reverse order, so the bitmap goes before the context. Selecting the
    // old one first means the context no longer holds it by then.
    EXPECT_EQ(memory.SelectObject(old), &bitmap);
    EXPECT_EQ(memory.GetDeviceCaps(HORZRES), 1);
}

TEST_F(GdiTest, RectangleFillsUseTheirOwnBrushOrColour)
{
    CBrush* stockWhite = dc.GetCurrentBrush();
    CBrush red(kRed);
    const RECT r{10, 10, 20, 20};
    dc.FillRect(&r, &red);
    EXPECT_EQ(picture.GetPixel(10, 10), kRed);
    EXPECT_EQ(picture.GetPixel(19, 19), kRed);
    EXPECT_EQ(picture.GetPixel(20, 20), kBlack);
    EXPECT_EQ(dc.GetCurrentBrush(), stockWhite); // FillRect selects nothing

    const RECT frame{30, 30, 40, 40};
    dc.FrameRect(&frame, &red);
    // The frame is one pixel wide and inside the rectangle: columns 30 and 39 and row 39 are red,
    // the middle and column 40 are not.
    EXPECT_EQ(picture.GetPixel(30, 35), kRed);
    EXPECT_EQ(picture.GetPixel(39, 35), kRed);
    EXPECT_EQ(picture.GetPixel(35, 39), kRed);
    EXPECT_EQ(picture.GetPixel(35, 35), kBlack);
    EXPECT_EQ(picture.GetPixel(40, 35), kBlack);

    dc.InvertRect(&r);
    // Inverting flips the bits of each channel, so the red left by FillRect, (255, 0, 0), becomes
    // (0, 255, 255).
    EXPECT_EQ(picture.GetPixel(15, 15), RGB(0, 255, 255));

    // FillSolidRect leaves its colour as the background colour.
    dc.FillSolidRect(50, 50, 5, 5, kBlue);
    EXPECT_EQ(picture.GetPixel(54, 54), kBlue);
    EXPECT_EQ(dc.GetBkColor(), kBlue);

    // ExtTextOut with ETO_OPAQUE and no text fills its rectangle.
    dc.SetBkColor(kGreen);
    const RECT opaque{60, 60, 70, 65};
    dc.ExtTextOut(0, 0, ETO_OPAQUE, &opaque, "", 0);
    EXPECT_EQ(picture.GetPixel(69, 64), kGreen);
    EXPECT_EQ(picture.GetPixel(70, 64), kBlack);

    // A hatched brush draws its lines on the background colour.
    CBrush hatch(HS_HORIZONTAL, kWhite);
    // Set before the fill, because the gaps between hatch lines take the context's background
    // colour, and do so in opaque mode.
    dc.SetBkColor(kBlue);
    dc.SetBkMode(OPAQUE);
    const RECT h{100, 100, 120, 120};
    dc.FillRect(&h, &hatch);
    // Column 110 crosses the level hatch lines, so it meets both lines and gaps. The sum of 20
    // shows that no row has a third colour, and the lines must be thinner than the gaps between
    // them.
    int white = 0, blue = 0;
    for (int y = 100; y < 120; ++y) {
        white += picture.GetPixel(110, y) == kWhite;
        blue += picture.GetPixel(110, y) == kBlue;
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(blue, white);
    EXPECT_EQ(white + blue, 20);
}

TEST_F(GdiTest, PixelsReadBackWhatWasWritten)
{
    EXPECT_EQ(dc.SetPixel(3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetPixel(3, 4), RGB(1, 2, 3));
    EXPECT_EQ(picture.GetPixel(3, 4), RGB(1, 2, 3));
    // Reads and writes outside the picture report CLR_INVALID instead of a colour. Column and row
    // 200 are the first ones past the edge.
    EXPECT_EQ(dc.GetPixel(-1, 0), CLR_INVALID);
    EXPECT_EQ(dc.GetPixel(200, 0), CLR_INVALID);
    EXPECT_EQ(dc.SetPixel(0, 200, kRed), CLR_INVALID);

    // The viewport origin moves logical coordinates.
    dc.SetViewportOrg(10, 20);
    dc.SetPixel(1, 1, kGreen);
    // The origin is added to what the context is given: (1, 1) lands on (11, 21). The picture
    // knows nothing of the origin, while the context's own read applies it again.
    EXPECT_EQ(picture.GetPixel(11, 21), kGreen);
    EXPECT_EQ(dc.GetPixel(1, 1), kGreen);
}

TEST_F(GdiTest, XorPenTwiceRestoresThePicture)
{
    picture.Fill(RGB(10, 20, 30));
    CPen pen(PS_SOLID, 1, RGB(0xFF, 0x0F, 0xF0));
    dc.SelectObject(&pen);
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(0, 50);
    dc.LineTo(100, 50);
    // XOR works on each channel: 10 ^ 0xFF = 245, 20 ^ 0x0F = 27 and 30 ^ 0xF0 = 238. The same pen
    // drawn a second time cancels these changes.
    EXPECT_EQ(picture.GetPixel(50, 50), RGB(10 ^ 0xFF, 20 ^ 0x0F, 30 ^ 0xF0));
    dc.MoveTo(0, 50);
    dc.LineTo(100, 50);
    EXPECT_EQ(picture.GetPixel(50, 50), RGB(10, 20, 30));
    // Raster operations keep the pixels opaque for the screen.
    const auto* row =
        reinterpret_cast<const uint32_t*>(static_cast<const char*>(picture.Bits()) + 50 * picture.Stride());
    // The top byte of a stored pixel is its opacity. XOR over all 32 bits of two opaque pixels
    // would give 0xFF ^ 0xFF = 0 there, which the colour checks above would not show because they
    // leave that byte out.
    EXPECT_EQ(row[50] >> 24, 0xFFu);

    // R2_NOT inverts what is already there and does not use the pen's colour, although the pen
    // still decides which pixels are covered.
    dc.SetROP2(R2_NOT);
    dc.MoveTo(0, 60);
    dc.LineTo(100, 60);
    EXPECT_EQ(picture.GetPixel(50, 60), RGB(255 - 10, 255 - 20, 255 - 30));
}

TEST_F(GdiTest, PolylineStaysOpenAndPolygonFillsWithTheBrush)
{
    CPen pen(PS_SOLID, 1, kWhite);
    CBrush brush(kRed);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    // Three sides of a square. The missing one would run up column 10 from the last point to the
    // first, which is where the probe for an open line is taken.
    const POINT open[4] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    EXPECT_TRUE(dc.Polyline(open, 4));
    EXPECT_EQ(picture.GetPixel(30, 10), kWhite);
    EXPECT_EQ(picture.GetPixel(50, 30), kWhite);
    EXPECT_EQ(picture.GetPixel(30, 30), kBlack) << "a polyline fills nothing";
    EXPECT_EQ(picture.GetPixel(10, 30), kBlack) << "a polyline does not close";

    const POINT closed[4] = {{110, 10}, {150, 10}, {150, 50}, {110, 50}};
    EXPECT_TRUE(dc.Polygon(closed, 4));
    EXPECT_EQ(picture.GetPixel(130, 10), kWhite);
    EXPECT_EQ(picture.GetPixel(110, 30), kWhite) << "a polygon closes";
    EXPECT_EQ(picture.GetPixel(130, 30), kRed);

    // The constant-colour modes paint the inside in that colour too.
    dc.SetROP2(R2_WHITE);
    const POINT lower[4] = {{110, 110}, {150, 110}, {150, 150}, {110, 150}};
    EXPECT_TRUE(dc.Polygon(lower, 4));
    EXPECT_EQ(picture.GetPixel(130, 130), kWhite);

    // Fewer than two points draw nothing.
    EXPECT_FALSE(dc.Polyline(open, 1));
    // A missing point array is refused although the count given is valid.
    EXPECT_FALSE(dc.Polygon(nullptr, 4));
}

TEST_F(GdiTest, RotatedTextRunsAlongItsEscapement)
{
    // Escapement is in tenths of a degree, counter-clockwise, so 900 points straight up. The level
    // case runs through the same code as a check on the turned ones.
    for (int escapement : {900, -900, 0}) {
        picture.Fill(kBlack);
        LOGFONT lf;
        lf.lfHeight = -20;
        lf.lfEscapement = escapement;
        std::snprintf(lf.lfFaceName, sizeof(lf.lfFaceName), "Arial");
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        dc.SelectObject(&font);
        dc.SetTextColor(kWhite);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(100, 100, "MMMMM");
        // The length along the baseline is taken from the measured extent. The bounds below allow
        // 10 pixels for the space between ink and advance, and 25 pixels across for a 20-pixel
        // font.
        const int length = dc.GetTextExtent("MMMMM", 5).cx;
        const Box b = Painted();
        ASSERT_FALSE(b.Empty());
        if (escapement == 900) { // upwards; the cell's top edge is its left side
            EXPECT_LT(b.top, 100 - length + 10);
            EXPECT_LE(b.bottom, 101);
            EXPECT_LT(b.right - b.left, 25);
            EXPECT_GE(b.left, 99);
        } else if (escapement == -900) { // downwards; the cell's top edge is its right side
            EXPECT_GE(b.top, 99);
            EXPECT_GT(b.bottom, 100 + length - 10);
            EXPECT_LT(b.right - b.left, 25);
            EXPECT_LE(b.right, 101);
        } else {
            EXPECT_GT(b.right, 100 + length - 10);
            EXPECT_LT(b.bottom - b.top, 25);
        }
    }
}

TEST_F(GdiTest, DrawTextAlignsInItsRectangle)
{
    CFont font;
    font.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    dc.SelectObject(&font);
    dc.SetTextColor(kWhite);
    dc.SetBkMode(TRANSPARENT);
    const CSize extent = dc.GetTextExtent("WWW", 3);

    RECT calc{10, 10, 10, 10};
    // DT_CALCRECT writes the text's size into the rectangle and keeps its top left corner. The
    // length -1 means that the text ends at its terminating zero, and the return value is the
    // text's height.
    EXPECT_EQ(dc.DrawText("WWW", -1, &calc, DT_CALCRECT | DT_SINGLELINE), extent.cy);
    EXPECT_EQ(calc.right, 10 + extent.cx);
    EXPECT_EQ(calc.bottom, 10 + extent.cy);
    EXPECT_FALSE(AnyPainted(0, 0, 200, 200)); // measuring draws nothing

    RECT box{0, 0, 200, 100};
    dc.StartRecording();
    dc.DrawText("WWW", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ASSERT_EQ(dc.Records().size(), 1u);
    // The recorded cell gives the exact placement. The ink below is checked with some play,
    // because the letters do not fill their cell evenly.
    const RECT cell = dc.Records()[0].rect;
    EXPECT_EQ(cell.left, (200 - extent.cx) / 2);
    EXPECT_EQ(cell.top, (100 - extent.cy) / 2);
    const Box b = Painted();
    EXPECT_NEAR((b.left + b.right) / 2, 100, 3);

    RECT right{0, 150, 200, 200};
    picture.Fill(kBlack);
    dc.DrawText("W&&W", -1, &right, DT_RIGHT | DT_SINGLELINE);
    // In DrawText a single & marks the next letter for underlining, so a literal one is written
    // twice. Recording was not stopped, which is why the last record is this second text.
    EXPECT_EQ(dc.Records().back().text, "W&W");
    EXPECT_LE(Painted().right, 199);
    EXPECT_GT(Painted().right, 190);
}

TEST(GdiPictures, BmpAndPngRoundTrip)
{
    plat::Picture picture(7, 5, RGB(1, 2, 3));
    // Two opposite corners in different colours: a picture saved upside down or mirrored would
    // have them in the wrong place, and exchanged red and blue channels would turn (255, 0, 0)
    // into (0, 0, 255).
    picture.SetPixel(0, 0, RGB(255, 0, 0));
    picture.SetPixel(6, 4, RGB(0, 128, 255));
    const TempFolder folder("gdi");
    const std::string& dir = folder.Path();
    // The third name repeats the first with an upper-case extension, so the format must be
    // recognised in either case.
    for (const char* name : {"gdi_round_trip.bmp", "gdi_round_trip.png", "gdi_round_trip.BMP"}) {
        const std::string path = dir + "/" + name;
        ASSERT_TRUE(plat::SavePicture(picture, path)) << name;
        const plat::Picture loaded = plat::LoadPicture(path);
        ASSERT_FALSE(loaded.IsNull()) << name;
        EXPECT_EQ(loaded.Width(), 7);
        EXPECT_EQ(loaded.Height(), 5);
        EXPECT_EQ(loaded.GetPixel(0, 0), RGB(255, 0, 0)) << name;
        EXPECT_EQ(loaded.GetPixel(6, 4), RGB(0, 128, 255)) << name;
        EXPECT_EQ(loaded.GetPixel(3, 3), RGB(1, 2, 3)) << name;

        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(path.c_str()));
        EXPECT_EQ(bitmap.GetBitmapDimension().cx, 7);
        // Names are matched without regard to case, so the .bmp file is removed before the .BMP
        // one is tried; otherwise a load could find the wrong file of the two.
        std::remove(path.c_str());
    }
}

TEST(GdiPictures, NamesMatchIgnoringCaseAndSeparators)
{
    const TempFolder folder("gdi");
    const std::string& dir = folder.Path();
    const std::string path = dir + "/Gdi_Case_Panel.bmp";
    ASSERT_TRUE(plat::SavePicture(plat::Picture(2, 2, kGreen), path));
    // The name asked for differs from the file's in case alone, so on a file system that tells
    // case apart a plain open would fail.
    EXPECT_EQ(plat::LoadPicture(dir + "/GDI_CASE_PANEL.BMP").GetPixel(1, 1), kGreen);
    std::string windows = path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    EXPECT_EQ(plat::LoadPicture(windows).GetPixel(0, 0), kGreen);
    std::remove(path.c_str());
}

TEST(GdiPictures, UnreadableFilesGiveNullPictures)
{
    const TempFolder folder("gdi");
    const std::string& dir = folder.Path();
    const std::string empty = dir + "/gdi_empty.bmp";
    const std::string truncated = dir + "/gdi_truncated.bmp";
    const std::string text = dir + "/gdi_text.png";
    // The streams here are temporaries that close at the end of their statement, so the contents
    // are written before the loads below.
    std::ofstream(empty, std::ios::binary).close();
    std::ofstream(truncated, std::ios::binary) << "BM\x36\x00\x00\x00\x00\x00";
    std::ofstream(text, std::ios::binary) << "not a picture\r\n";
    for (const std::string& path : {dir + "/gdi_missing.bmp", empty, truncated, text}) {
        EXPECT_TRUE(plat::LoadPicture(path).IsNull()) << path;
        CBitmap bitmap;
        EXPECT_FALSE(bitmap.LoadBitmap(path.c_str())) << path;
        // A failed load leaves the bitmap without a handle, so callers may test the object as well
        // as the return value.
        EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
    }
    EXPECT_FALSE(plat::SavePicture(plat::Picture(), dir + "/gdi_null.bmp"));
    for (const std::string& path : {empty, truncated, text})
        std::remove(path.c_str());
}

TEST(GdiPictures, BitmapResourcesResolveThroughTheResolver)
{
    const std::string path = ::testing::TempDir() + "/gdi_resource_7.bmp";
    ASSERT_TRUE(plat::SavePicture(plat::Picture(3, 2, kRed), path));
    CBitmap none;
    // Expects that no resolver is set when the test starts. It is shared by the whole program, so
    // a test that sets one has to take it away again.
    EXPECT_FALSE(none.LoadBitmap(7u)); // no resolver yet
    plat::SetBitmapResourceResolver([&](UINT id) { return id == 7 ? path : std::string(); });
    CBitmap seven, eight;
    EXPECT_TRUE(seven.LoadBitmap(7u));
    EXPECT_FALSE(eight.LoadBitmap(8u));
    EXPECT_EQ(seven.GetPicture().GetPixel(2, 1), kRed);
    // The resolver holds a reference to the local path, which ends with this test. Left in place,
    // a later load by number would read a destroyed string.
    plat::SetBitmapResourceResolver(nullptr);
    std::remove(path.c_str());
}

TEST(GdiRegions, CombineAndHitTest)
{
    CRgn a, b, result;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 15, 15);
    // CombineRgn needs a region that has already been created to put its result in, so an empty
    // one is made first; the region that was not created gets ERROR further down.
    result.CreateRectRgn(0, 0, 0, 0);
    // The overlap is the square from 5 to 10, one rectangle, with (9, 9) as its last point. The
    // union and the difference of the two squares have corners cut in, so they are reported as
    // complex.
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    EXPECT_TRUE(result.PtInRegion(5, 5));
    EXPECT_TRUE(result.PtInRegion(9, 9));
    EXPECT_FALSE(result.PtInRegion(10, 10));
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(result.PtInRegion(14, 14));
    EXPECT_EQ(result.CombineRgn(&a, &b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(result.PtInRegion(7, 7));
    EXPECT_TRUE(result.PtInRegion(2, 2));

    CRgn triangle;
    const POINT pts[] = {{0, 0}, {20, 0}, {0, 20}};
    // The slanting side runs along x + y = 20: (2, 2) adds up to 4 and lies inside, (18, 18) to 36
    // and lies beyond it, though still within the bounding box.
    ASSERT_TRUE(triangle.CreatePolygonRgn(pts, 3, ALTERNATE));
    EXPECT_TRUE(triangle.PtInRegion(2, 2));
    EXPECT_FALSE(triangle.PtInRegion(18, 18));

    CRgn empty;
    EXPECT_EQ(empty.CombineRgn(&a, &b, RGN_AND), ERROR); // never created
    EXPECT_FALSE(empty.PtInRegion(0, 0));
}

TEST(GdiObjects, StockObjectsAndUncreatedDcs)
{
    CDC dc; // not created: nothing draws, nothing crashes
    EXPECT_FALSE(dc.LineTo(5, 5));
    EXPECT_FALSE(dc.TextOut(0, 0, "x"));
    EXPECT_EQ(dc.GetTextExtent("x", 1).cx, 0);
    EXPECT_EQ(dc.GetPixel(0, 0), CLR_INVALID);
    CPen pen;
    // With no context there is no previous pen to hand back, so null here means that nothing was
    // selected.
    EXPECT_EQ(dc.SelectObject(&pen), nullptr);

    CBrush hollow;
    ASSERT_TRUE(hollow.CreateStockObject(HOLLOW_BRUSH));
    LOGBRUSH lb;
    // The return value is the number of bytes written, so the structure may be read after it
    // matched the size.
    ASSERT_EQ(hollow.GetObject(sizeof(lb), &lb), (int)sizeof(lb));
    EXPECT_EQ(lb.lbStyle, (UINT)BS_NULL);
    // 42 is no pen style, and creation has to fail instead of falling back to a solid pen.
    EXPECT_FALSE(pen.CreatePen(42, 1, kRed));
}

} // namespace

// The changed rows of a picture against the fingerprints kept of them: the
// first look counts every row, later ones the span of rows whose pixels
// changed inside the area asked about, over the area's width.
TEST(GdiPictures, ChangedRowsAgainstTheirFingerprints)
{
    plat::Picture drawn(40, 30, RGB(10, 10, 10));
    // One fingerprint for each row of the area, kept by the caller between looks. The vector
    // starts empty, which makes the first look report the whole area; each look also brings it up
    // to date.
    std::vector<uint64_t> rows;
    const RECT area{2, 0, 20, 20};
    RECT changed = plat::TakeChangedRows(drawn, rows, area);
    EXPECT_EQ(changed.left, 2);
    EXPECT_EQ(changed.top, 0);
    EXPECT_EQ(changed.right, 20);
    EXPECT_EQ(changed.bottom, 20);
    ASSERT_EQ(rows.size(), 20u);
    changed = plat::TakeChangedRows(drawn, rows, area);
    EXPECT_GE(changed.left, changed.right) << "nothing changed";

    drawn.SetPixel(5, 7, RGB(200, 0, 0));
    drawn.SetPixel(12, 3, RGB(0, 200, 0));
    drawn.SetPixel(35, 25, RGB(0, 0, 200)); // outside the area
    drawn.SetPixel(1, 15, RGB(0, 0, 200));  // beside it
    // Rows 3 and 7 changed inside the area, so the span runs from 3 to 8 with the bottom left out,
    // and takes in the unchanged rows 4 to 6. Left and right are the area's own, as a row's
    // fingerprint does not tell which column changed.
    changed = plat::TakeChangedRows(drawn, rows, area);
    EXPECT_EQ(changed.left, 2);
    EXPECT_EQ(changed.top, 3);
    EXPECT_EQ(changed.right, 20);
    EXPECT_EQ(changed.bottom, 8);
    changed = plat::TakeChangedRows(drawn, rows, area);
    EXPECT_GE(changed.left, changed.right);
    // A pixel changed and changed back between looks is no change.
    drawn.SetPixel(19, 19, RGB(1, 1, 1));
    drawn.SetPixel(19, 19, RGB(10, 10, 10));
    changed = plat::TakeChangedRows(drawn, rows, area);
    EXPECT_GE(changed.left, changed.right);
    // Held to the picture: rows below it are not counted.
    std::vector<uint64_t> beyond;
    // Columns -10 to 100 and rows 25 to 100 are cut to the 40 by 30 picture, which leaves columns
    // 0 to 39 and five rows, 25 to 29, with one fingerprint each.
    changed = plat::TakeChangedRows(drawn, beyond, RECT{-10, 25, 100, 100});
    EXPECT_EQ(changed.left, 0);
    EXPECT_EQ(changed.top, 25);
    EXPECT_EQ(changed.right, 40);
    EXPECT_EQ(changed.bottom, 30);
    EXPECT_EQ(beyond.size(), 5u);
}

// Level text lays the same pixels whole or cut by a clip: glyphs wholly
// inside the clip are laid run by run, glyphs the clip cuts pixel by pixel.
// Text drawn under a clip of two bands, whose edge cuts the glyphs of one
// line, matches the same text drawn without a clip wherever the clip lets
// it be seen, in several faces and sizes, opaque and transparent.
TEST(GdiText, LevelTextIsTheSameWholeOrCut)
{
    const char* const faces[] = {"Arial", "Courier New", "Times New Roman"};
    CRgn bands;
    // The upper band is 200 wide and the lower one 197. The unequal widths keep their union from
    // being a single rectangle, so the clip is a true region.
    bands.CreateRectRgn(0, 0, 200, 31);
    CRgn lower;
    lower.CreateRectRgn(0, 31, 197, 200);
    bands.CombineRgn(&bands, &lower, RGN_OR);
    for (const char* face : faces)
        for (int height : {12, 17, 26})
            for (int opaque = 0; opaque < 2; ++opaque) {
                plat::Picture whole(200, 200, kBlack);
                plat::Picture cut(200, 200, kBlack);
                CDC wholeDc, cutDc;
                ASSERT_TRUE(wholeDc.CreatePictureDC(whole));
                ASSERT_TRUE(cutDc.CreatePictureDC(cut));
                cutDc.SelectClipRgn(&bands);
                CFont font;
                font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
                for (CDC* dc : {&wholeDc, &cutDc}) {
                    dc->SelectObject(&font);
                    dc->SetTextColor(RGB(0, 255, 0));
                    dc->SetBkColor(RGB(20, 40, 60));
                    dc->SetBkMode(opaque ? OPAQUE : TRANSPARENT);
                    // The first line starts at row 22, so even the 12-pixel font crosses the band
                    // edge at 31. The second starts left of the picture, and the third begins at
                    // 150 to run towards the right edges of picture and clip.
                    dc->TextOut(3, 22, "FROM LFPG 27R", 13);
                    dc->TextOut(-4, 60, "gjpqy@%&WM", 10);
                    dc->TextOut(150, 100, "EGLL 051", 8);
                }
                // Compares inside the clip alone: 200 columns in the upper band and 197 below it.
                // Beyond them the cut picture is expected to lack what the whole one shows.
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < (y < 31 ? 200 : 197); ++x)
                        ASSERT_EQ(cut.GetPixel(x, y), whole.GetPixel(x, y))
                            << face << " " << height << (opaque ? " opaque" : "") << ": pixel " << x << "," << y;
            }
}

// Turned text drawn on a transparent background lays exactly the ink that the
// same text drawn with an opaque box of the background's colour lays: at many
// angles and places, twice over (the second time from the kept ink), plain and
// underlined, held to a clip rectangle.
TEST(GdiText, TurnedTextInkIsTheSameKeptOrDrawn)
{
    const COLORREF background = RGB(20, 30, 40);
    const COLORREF ink = RGB(0, 255, 0);
    struct Case {
        int escapement; // tenths of a degree
        int x, y;
        const char* text;
        bool underline;
        bool clipped;
    } cases[] = {
        {5, 60, 60, "N", false, false},     {150, 80, 70, "33", false, false},
        {450, 120, 90, "E", true, false},   {900, 100, 100, "12", false, false},
        {1373, 90, 120, "W", false, true},  {2000, 140, 40, "27", true, false},
        {3000, 95, 105, "S", false, true},  {3599, 150, 150, "HDG 270", false, false},
        {1800, 5, 5, "EDGE", false, false}, {-450, 100, 100, "30", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" at ") + std::to_string(c.escapement));
        LOGFONT lf{};
        lf.lfHeight = -14;
        lf.lfEscapement = c.escapement;
        lf.lfWeight = FW_BOLD;
        lf.lfUnderline = c.underline ? 1 : 0;
        std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "Arial");
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&lf));
        const RECT clip{70, 80, 130, 140};
        // A pair of pictures for each round, all starting from the bare background, so the second
        // round cannot pass on ink left by the first. The font object is the same in both rounds.
        plat::Picture drawn[2] = {plat::Picture(200, 200, background), plat::Picture(200, 200, background)};
        plat::Picture kept[2] = {plat::Picture(200, 200, background), plat::Picture(200, 200, background)};
        for (int round = 0; round < 2; ++round) {
            CDC reference, turned;
            ASSERT_TRUE(reference.CreatePictureDC(drawn[round]));
            ASSERT_TRUE(turned.CreatePictureDC(kept[round]));
            for (CDC* dc : {&reference, &turned}) {
                dc->SelectObject(&font);
                dc->SetTextColor(ink);
                dc->SetBkColor(background);
            }
            // The opaque box covers the whole picture with its own colour.
            const RECT whole{0, 0, 200, 200};
            reference.SetBkMode(TRANSPARENT);
            if (c.clipped)
                reference.IntersectClipRect(clip.left, clip.top, clip.right, clip.bottom);
            // The reference passes the whole picture as its opaque box, so the rectangle argument
            // is taken and the clip has to be set on the context instead. The other drawing hands
            // the same clip over with ETO_CLIPPED.
            reference.ExtTextOut(c.x, c.y, ETO_OPAQUE, &whole, c.text);
            turned.SetBkMode(TRANSPARENT);
            if (c.clipped)
                turned.ExtTextOut(c.x, c.y, ETO_CLIPPED, &clip, c.text);
            else
                turned.TextOut(c.x, c.y, c.text);
            // Two empty pictures would match as well, so the ink is counted too and more than five
            // pixels of it are required.
            int differing = 0, inked = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) {
                    differing += drawn[round].GetPixel(x, y) != kept[round].GetPixel(x, y) ? 1 : 0;
                    inked += kept[round].GetPixel(x, y) == ink ? 1 : 0;
                }
            EXPECT_EQ(differing, 0) << "round " << round;
            EXPECT_GT(inked, 5) << "round " << round;
        }
    }
}
