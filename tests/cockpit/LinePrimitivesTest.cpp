// Line, shape and arc primitives: where their marks land, with which pen.
#include <cmath>
#include <functional>

#include "cockpit/CanvasFixture.h"
#include "foundation/Units.h"

using namespace CanvasColour;
using plat::DrawKind;

// These tests call a drawing method on the fixture's canvas, then read back what reached the
// device: the recorded marks with their points, pen and brush, and single pixels where coverage
// matters. Tests that draw repeatedly call ClearRecords between drawings, so that index 0 of
// OfKind is the first mark of the current one. Tables of cases pair the requested colour or width
// class with the pen or brush that results, because several colours are replaced by others. Some
// methods also leave a brush selected, which the next shape may be filled with, so that state is
// checked as well.
TEST_F(CanvasTest, DrawLinePenAndPixels)
{
    const RECT ends{10, 20, 110, 20};
    m_canvas.DrawLine(&ends, 4, Green);
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(SamePoint(lines[0].points[0], 10, 20));
    EXPECT_TRUE(SamePoint(lines[0].points[1], 110, 20));
    EXPECT_EQ(lines[0].penWidth, 3);
    EXPECT_EQ(lines[0].penColour, Green);
    EXPECT_EQ(Pixel(60, 20), Green);
    // The pen of 3 is centred on row 20 and covers rows 19 to 21. Row 24 and column 7 lie beyond
    // that half width even if the line's ends are rounded.
    EXPECT_EQ(Pixel(60, 21), Green); // three pixels wide
    EXPECT_EQ(Pixel(60, 24), Black);
    EXPECT_EQ(Pixel(7, 20), Black);
}

// GDI's LineTo leaves out the end point of a thin line: from x 10 to x 20 it marks ten pixels, 10
// to 19. Shapes joined from strokes depend on this, since the next stroke marks the pixel that the
// last one left out.
TEST_F(CanvasTest, ThinLineLeavesOutItsEndPixel)
{
    m_canvas.DrawLine(10, 40, 20, 40, 1, White);
    EXPECT_EQ(Pixel(10, 40), White);
    EXPECT_EQ(Pixel(19, 40), White);
    EXPECT_EQ(Pixel(20, 40), Black);
}

TEST_F(CanvasTest, DashedLineColoursAndBlackGaps)
{
    // Dashed lines know fewer colours than are asked for: red and yellow come out amber, and blue
    // comes out cyan.
    struct Case {
        COLORREF asked, drawn;
    } cases[] = {{Red, Amber},   {Yellow, Amber}, {Amber, Amber}, {White, White},
                 {Green, Green}, {Blue, Cyan},    {Cyan, Cyan}};
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        // White is set first so that the check for black at the end can pass only if
        // DrawDashedLine sets the background itself. GDI paints the gaps of a dashed pen in the
        // background colour when the mode is opaque.
        m_dc.SetBkColor(White);
        const RECT ends{0, 50, 200, 50};
        m_canvas.DrawDashedLine(&ends, 3, c.asked);
        auto lines = OfKind(DrawKind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].penColour, c.drawn) << std::hex << c.asked;
        EXPECT_EQ(lines[0].penStyle, PS_DASH);
        // The width class 3 has no effect here. GDI's plain dashed pens exist only at width 1; a
        // wider one would come out solid.
        EXPECT_EQ(lines[0].penWidth, 1);
        EXPECT_EQ(m_dc.GetBkColor(), Black);
    }
}

TEST_F(CanvasTest, WideLineChoosesPenByColourAndClass)
{
    // The width depends on colour and class together: class 3 gives 6 for green and grey, while
    // class 2 gives 1 for green but 2 for grey. Where drawn is false, the last two fields are
    // placeholders and are not compared.
    struct Case {
        COLORREF colour;
        int widthClass;
        bool drawn;
        COLORREF penColour;
        int width;
    } cases[] = {
        {Amber, 3, false, 0, 0},    {Red, 3, false, 0, 0},          {Black, 3, false, 0, 0},
        {Green, 2, true, Green, 1}, {Green, 3, true, Green, 6},     {Grey, 2, true, Grey, 2},
        {Grey, 3, true, Grey, 6},   {Magenta, 1, true, Magenta, 4}, {Yellow, 1, true, Yellow, 3},
        {Blue, 1, true, Blue, 4},   {Cyan, 1, true, Cyan, 3},       {White, 9, true, White, 1},
    };
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        const RECT ends{10, 100, 100, 100};
        m_canvas.DrawWideLine(&ends, c.widthClass, c.colour);
        auto lines = OfKind(DrawKind::Line);
        // Amber, red and black must leave no line at all, so the case ends here, before the code
        // below indexes the first one.
        if (!c.drawn) {
            EXPECT_TRUE(lines.empty()) << std::hex << c.colour;
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].penColour, c.penColour);
        EXPECT_EQ(lines[0].penWidth, c.width) << std::hex << c.colour << " class " << c.widthClass;
    }
}

TEST_F(CanvasTest, RectOutlineLeavesInteriorUntouched)
{
    const RECT r{20, 20, 60, 50};
    m_canvas.DrawRect(&r, 1, Amber);
    EXPECT_EQ(Pixel(20, 20), Amber);
    // The outline includes the right and bottom coordinates: x 60 and y 50 carry the pen. FillRect
    // on the same rectangle stops at 59 and 49.
    EXPECT_EQ(Pixel(60, 35), Amber);
    EXPECT_EQ(Pixel(40, 50), Amber);
    EXPECT_EQ(Pixel(40, 35), Black);
}

TEST_F(CanvasTest, FillRectExcludesRightAndBottomAndLeavesBlackBrush)
{
    const RECT r{20, 20, 60, 50};
    m_canvas.FillRect(&r, Green);
    EXPECT_EQ(Pixel(20, 20), Green);
    EXPECT_EQ(Pixel(59, 49), Green);
    EXPECT_EQ(Pixel(60, 30), Black);
    EXPECT_EQ(Pixel(30, 50), Black);
    // FillRect changes the canvas's current brush, and the brush it leaves is black, not the fill
    // colour. Code that draws a filled shape afterwards depends on this.
    LOGBRUSH lb{};
    m_canvas.GetCurrentBrush()->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, Black);

    // An ellipse drawn now is filled black whatever the fill colour was.
    m_dc.ClearRecords();
    const RECT e{100, 100, 140, 140};
    m_canvas.DrawEllipse(&e, 1, White);
    auto ellipses = OfKind(DrawKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].brushColour, Black);
    EXPECT_EQ(ellipses[0].penColour, White);
    EXPECT_EQ(Pixel(120, 120), Black);
}

TEST_F(CanvasTest, SolidRectRestoresTheSelectedBrush)
{
    // Yellow is none of the colours in the table, so a brush left behind by DrawSolidRect cannot
    // be mistaken for the restored one.
    CBrush* yellow = m_canvas.SelectBrush(Yellow);
    const RECT r{10, 10, 30, 30};
    // Fill and outline are chosen separately: light grey is outlined in grey, brown falls back to
    // red for both, and cyan keeps its outline but is filled red.
    struct Case {
        COLORREF colour, fill, outline;
    } cases[] = {{Green, Green, Green}, {LightGrey, LightGrey, Grey}, {Brown, Red, Red}, {Cyan, Red, Cyan}};
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        m_canvas.DrawSolidRect(&r, c.colour);
        auto rects = OfKind(DrawKind::Rect);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].brushColour, c.fill) << std::hex << c.colour;
        EXPECT_EQ(rects[0].penColour, c.outline) << std::hex << c.colour;
        // The device's selection and the canvas's own idea of it must agree. Both are compared by
        // pointer, so a different brush object of the same colour would fail.
        EXPECT_EQ(m_dc.GetCurrentBrush(), yellow);
        EXPECT_EQ(m_canvas.GetCurrentBrush(), yellow);
    }
}

TEST_F(CanvasTest, EllipseFormsAndTheirBrushes)
{
    const RECT r{10, 10, 50, 50};
    m_canvas.FillEllipse(&r, Magenta);
    EXPECT_EQ(Pixel(30, 30), Magenta);
    // Unlike FillRect, FillEllipse leaves its own colour selected.
    LOGBRUSH lb{};
    m_canvas.GetCurrentBrush()->GetLogBrush(&lb);
    EXPECT_EQ(lb.lbColor, Magenta);

    m_dc.ClearRecords();
    m_canvas.DrawCircle(100, 100, 20, 4, Cyan);
    auto ellipses = OfKind(DrawKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    // The box is the centre plus and minus the radius: 100 - 20 = 80 and 100 + 20 = 120. Width
    // class 4 gives a pen of 3, as it does for DrawLine.
    EXPECT_EQ(ellipses[0].rect.left, 80);
    EXPECT_EQ(ellipses[0].rect.top, 80);
    EXPECT_EQ(ellipses[0].rect.right, 120);
    EXPECT_EQ(ellipses[0].rect.bottom, 120);
    EXPECT_EQ(ellipses[0].penWidth, 3);
    // Magenta was still selected before this call, so black here shows that DrawCircle does not
    // fill with whatever brush it finds.
    EXPECT_EQ(ellipses[0].brushColour, Black);

    // The hollow ellipse is a whole arc from the left-top corner: inside untouched.
    m_dc.ClearRecords();
    m_canvas.FillRect(&r, White);
    const RECT h{200, 100, 260, 160};
    const RECT inside{210, 110, 250, 150};
    // The green patch lies under the middle of the ellipse. If the shape were filled, the pixel at
    // (230, 130) would lose its green.
    m_canvas.FillRect(&inside, Green);
    m_canvas.DrawHollowEllipse(&h, 1, Red);
    auto arcs = OfKind(DrawKind::Arc);
    ASSERT_EQ(arcs.size(), 1u);
    // GDI's Arc draws the complete ellipse when its start and end points coincide, and that is how
    // the shape gets an outline without a fill.
    EXPECT_TRUE(SamePoint(arcs[0].points[0], 200, 100));
    EXPECT_TRUE(SamePoint(arcs[0].points[1], 200, 100));
    EXPECT_EQ(Pixel(230, 130), Green);
    EXPECT_TRUE(ColourNear(200, 130, 1, Red));
    EXPECT_TRUE(ColourNear(259, 130, 1, Red));
}

TEST_F(CanvasTest, ArcRunsCounterClockwiseFromStartToEnd)
{
    // Circle centre (150, 150), radius 50: from east to north is the upper-right quarter.
    const RECT r{100, 100, 201, 201};
    // Rows grow downwards, so north has the smaller y. The box ends at 201 because the right and
    // bottom edges are exclusive, which puts the centre at 150.
    const POINT east{250, 150};
    const POINT north{150, 50};
    m_canvas.DrawArc(&r, &east, &north, 1, Green);
    // At 45 degrees the offset is 50 x 0.707 = 35.4, hence 185 and 115. ColourNear allows for
    // rounding along the curve.
    EXPECT_TRUE(ColourNear(185, 115, 2, Green));  // upper right, on the arc
    EXPECT_FALSE(ColourNear(185, 185, 3, Green)); // lower right
    EXPECT_FALSE(ColourNear(115, 115, 3, Green)); // upper left

    // The other way round draws the three other quarters.
    m_canvas.DrawArc(&r, &north, &east, 1, Amber);
    EXPECT_TRUE(ColourNear(115, 115, 2, Amber));
    EXPECT_TRUE(ColourNear(185, 185, 2, Amber));
    EXPECT_FALSE(ColourNear(185, 115, 3, Amber));
}

TEST_F(CanvasTest, ArcWithBrushPens)
{
    // Red, amber and white get a dashed pen of their own colour, and the other two colours fall
    // back to solid red. The width is 1 although class 5 is asked for.
    struct Case {
        COLORREF asked, drawn;
        int style;
    } cases[] = {{Red, Red, PS_DASH},
                 {Amber, Amber, PS_DASH},
                 {White, White, PS_DASH},
                 {Green, Red, PS_SOLID},
                 {Cyan, Red, PS_SOLID}};
    const RECT r{10, 10, 60, 60};
    const POINT a{60, 35}, b{35, 10};
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        m_canvas.DrawArcWithBrush(&r, &a, &b, 5, c.asked);
        auto arcs = OfKind(DrawKind::Arc);
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_EQ(arcs[0].penColour, c.drawn) << std::hex << c.asked;
        EXPECT_EQ(arcs[0].penStyle, c.style) << std::hex << c.asked;
        EXPECT_EQ(arcs[0].penWidth, 1);
    }
}

TEST_F(CanvasTest, RadialLinesAndArrowHeads)
{
    const POINT centre{100, 100};
    // Bearings are in degrees, clockwise from the top of the screen. At 45 the offset is 50 x
    // 0.707 = 35.4 both ways, which comes out as (135, 65) from the centre (100, 100).
    struct Case {
        double bearing;
        int x, y;
    } cases[] = {{90, 150, 100}, {0, 100, 50}, {180, 100, 150}, {270, 50, 100}, {45, 135, 65}};
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        m_canvas.DrawRadialLine(&centre, 50, c.bearing, 1, White);
        auto lines = OfKind(DrawKind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(SamePoint(lines[0].points[0], 100, 100));
        EXPECT_TRUE(SamePoint(lines[0].points[1], c.x, c.y))
            << c.bearing << ": " << lines[0].points[1].x << "," << lines[0].points[1].y;
    }

    // Arrow: the line and two head strokes of 3 x class from the tip at +-15 degrees.
    m_dc.ClearRecords();
    m_canvas.DrawRadialArrow(&centre, 50, 0, 2, Green);
    auto lines = OfKind(DrawKind::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(SamePoint(lines[1].points[0], 100, 50));
    // The radius 44 is the length 50 less 3 x 2 for class 2. Both strokes start at the tip and end
    // on that radius, 15 degrees either side of the shaft as seen from the centre, so they mirror
    // each other about x 100.
    const POINT left = BaseDisplay::PolarPoint(44, TimesPiOver180(15));
    EXPECT_TRUE(SamePoint(lines[1].points[1], 100 + left.x, 100 - left.y));
    EXPECT_TRUE(SamePoint(lines[2].points[1], 100 - left.x, 100 - left.y));
    EXPECT_EQ(lines[1].penWidth, 1); // green wide pen, thin for class 2

    // A colour without a wide pen draws the line but no head.
    m_dc.ClearRecords();
    m_canvas.DrawRadialArrow(&centre, 50, 0, 2, Amber);
    EXPECT_EQ(OfKind(DrawKind::Line).size(), 1u);
}

TEST_F(CanvasTest, TrianglesChevronsAndDiamondPaths)
{
    using Draw = std::function<void()>;
    // The path lists the corners in drawing order. The given point (50, 50) is the tip of most
    // shapes, but the middle of the base for "up" and the centre for the diamond. Triangles and
    // the diamond close on their first corner, while the half triangles stay open after two
    // strokes.
    struct Case {
        const char* name;
        Draw draw;
        std::vector<POINT> path;
    } cases[] = {
        {"down", [&] { m_canvas.DrawTriangleDown(50, 50, 1, 10, 5, White); }, {{50, 50}, {45, 40}, {55, 40}, {50, 50}}},
        {"up", [&] { m_canvas.DrawTriangleUp(50, 50, 1, 10, 5, White); }, {{45, 50}, {50, 40}, {55, 50}, {45, 50}}},
        {"left", [&] { m_canvas.DrawTriangleLeft(50, 50, 1, 8, 4, White); }, {{50, 50}, {58, 46}, {58, 54}, {50, 50}}},
        {"half upper",
         [&] { m_canvas.DrawHalfTriangle(true, 50, 50, 1, 8, 4, White); },
         {{50, 50}, {58, 46}, {58, 50}}},
        {"half lower",
         [&] { m_canvas.DrawHalfTriangle(false, 50, 50, 1, 8, 4, White); },
         {{50, 50}, {58, 54}, {58, 50}}},
        {"chevron up",
         [&] { m_canvas.DrawChevronUp(50, 50, 1, 3, 3, White); },
         {{50, 50}, {53, 53}, {50, 50}, {47, 53}}},
        {"chevron down",
         [&] { m_canvas.DrawChevronDown(50, 50, 1, 3, 3, White); },
         {{50, 50}, {53, 47}, {50, 50}, {47, 47}}},
        {"chevron right",
         [&] { m_canvas.DrawChevronRight(50, 50, 1, 4, 2, White); },
         {{50, 50}, {46, 48}, {50, 50}, {46, 52}}},
        {"chevron left",
         [&] { m_canvas.DrawChevronLeft(50, 50, 1, 4, 2, White); },
         {{50, 50}, {54, 48}, {50, 50}, {54, 52}}},
        {"diamond",
         [&] { m_canvas.DrawDiamond(50, 50, 1, 6, 4, White); },
         {{50, 56}, {46, 50}, {50, 44}, {54, 50}, {50, 56}}},
    };
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        c.draw();
        // Chevrons move back to the tip between strokes: compare stroke by stroke.
        std::vector<POINT> got;
        for (const auto& r : Records()) {
            ASSERT_EQ(r.kind, DrawKind::Line) << c.name;
            // A start point is added only where the stroke does not continue from the last one.
            // For "chevron up" the second stroke starts again at (50, 50) after (53, 53), which
            // gives the four expected points whether the pen moved back or drew back.
            if (got.empty() || got.back().x != r.points[0].x || got.back().y != r.points[0].y)
                got.push_back(r.points[0]);
            got.push_back(r.points[1]);
        }
        // The sizes must match before the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.path.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(SamePoint(got[i], c.path[i].x, c.path[i].y))
                << c.name << " point " << i << ": " << got[i].x << "," << got[i].y;
    }
}

TEST_F(CanvasTest, TriangleInRectOrientations)
{
    const RECT r{0, 0, 10, 20};
    // Orientations 0 to 3 have their right angle at the lower left, lower right, upper left and
    // upper right. 4 points up, 5 down, 8 right and 9 left. 6 is centred on the rectangle's left
    // edge, so it reaches x -5, outside the rectangle. The order of the corners counts too.
    struct Case {
        int orientation;
        std::vector<POINT> corners;
    } cases[] = {
        {0, {{0, 20}, {0, 0}, {10, 20}}},  {1, {{10, 20}, {10, 0}, {0, 20}}}, {2, {{0, 0}, {10, 0}, {0, 20}}},
        {3, {{10, 0}, {10, 20}, {0, 0}}},  {4, {{0, 20}, {5, 0}, {10, 20}}},  {5, {{0, 0}, {10, 0}, {5, 20}}},
        {6, {{-5, 20}, {0, 0}, {5, 20}}},  {7, {{-5, 0}, {10, 0}, {5, 20}}},  {8, {{0, 20}, {0, 0}, {10, 10}}},
        {9, {{10, 20}, {10, 0}, {0, 10}}},
    };
    for (const auto& c : cases) {
        m_dc.ClearRecords();
        m_canvas.DrawTriangleInRectThin(&r, c.orientation, Cyan);
        auto polys = OfKind(DrawKind::Polygon);
        ASSERT_EQ(polys.size(), 1u) << c.orientation;
        ASSERT_EQ(polys[0].points.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(SamePoint(polys[0].points[i], c.corners[i].x, c.corners[i].y))
                << "orientation " << c.orientation << " corner " << i;
        EXPECT_EQ(polys[0].brushColour, Red); // cyan has no brush
        EXPECT_EQ(polys[0].penColour, Cyan);
        EXPECT_EQ(polys[0].penWidth, 1);
        // The red fill is used for the polygon alone; black is the current brush afterwards.
        LOGBRUSH lb{};
        m_canvas.GetCurrentBrush()->GetLogBrush(&lb);
        EXPECT_EQ(lb.lbColor, Black);
    }

    m_dc.ClearRecords();
    // An orientation outside the table, here 12, draws nothing.
    m_canvas.DrawTriangleInRectThin(&r, 12, Green);
    EXPECT_TRUE(Records().empty());

    // The fill reaches the pixels inside.
    const RECT big{100, 100, 140, 180};
    m_canvas.DrawTriangleInRect(&big, 4, 4, Green);
    // The apex is at (120, 100) and the base on row 180. On row 170 the shape spans about 102 to
    // 137, so x 120 is inside; on row 105 it is barely three pixels wide, so x 102 is outside.
    EXPECT_EQ(Pixel(120, 170), Green);
    EXPECT_EQ(Pixel(102, 105), Black);
}
