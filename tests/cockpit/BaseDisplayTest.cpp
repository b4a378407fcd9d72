// The canvas: scale helpers, pen, brush and font selection, fonts by scale.
#include <cmath>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasFixture.h"

using namespace CanvasColour;
using plat::DrawKind;

// Both helpers drop the fraction instead of rounding or flooring. 15 x 0.42 is 6.3 and gives 6;
// -15 x 0.42 is -6.3 and gives -6, where a floor would give -7.
TEST(BaseDisplayHelpers, ScaleAndPercentTruncateTowardZero)
{
    struct Case {
        int value;
        double factor;
        int scaled;
    } scales[] = {{15, 0.42, 6}, {-15, 0.42, -6}, {10, 0.99, 9}, {-10, 0.99, -9}, {7, 1.0, 7}};
    for (const auto& c : scales)
        EXPECT_EQ(BaseDisplay::Scale(c.value, c.factor), c.scaled) << c.value << " x " << c.factor;

    // The percentage comes first, then the whole: 10 percent of 35 is 3.5 and gives 3, and 99.9
    // percent of 10 is 9.99 and gives 9.
    struct PCase {
        double percent;
        int whole;
        int result;
    } percents[] = {{37.5, 800, 300}, {10.0, 35, 3}, {-10.0, 35, -3}, {99.9, 10, 9}, {0.0, 800, 0}};
    for (const auto& c : percents)
        EXPECT_EQ(BaseDisplay::PercentOf(c.percent, c.whole), c.result) << c.percent;
}

TEST(BaseDisplayHelpers, PolarPointTruncatesEachComponent)
{
    // Angles are in radians; x is radius times sine and y is radius times cosine, so angle 0 lies
    // on the positive y axis. For radius 10 and angle 2.5 the parts are 5.98 and -8.01, which give
    // 5 and -8.
    struct Case {
        int radius;
        double angle;
        int x, y;
    } cases[] = {
        {100, M_PI / 2, 100, 0}, {100, M_PI, 0, -100}, {10, 0.5, 4, 8},
        {10, -0.5, -4, 8},       {10, 2.5, 5, -8},     {0, 1.0, 0, 0},
    };
    for (const auto& c : cases) {
        const POINT p = BaseDisplay::PolarPoint(c.radius, c.angle);
        EXPECT_EQ(p.x, c.x) << c.radius << " @ " << c.angle;
        EXPECT_EQ(p.y, c.y) << c.radius << " @ " << c.angle;
        // The overload that fills a caller's POINT must agree with the one that returns it.
        POINT out;
        BaseDisplay::PolarPoint(&out, c.radius, c.angle);
        EXPECT_EQ(out.x, c.x);
        EXPECT_EQ(out.y, c.y);
    }
}

TEST(BaseDisplayUnbound, MetricsAreZeroAndNothingIsDrawn)
{
    // No device context is attached and no scale is set, so the metric calls must give 0 and the
    // drawing calls must return quietly.
    BaseDisplay canvas;
    EXPECT_EQ(canvas.GetTextWidth(213, "ABC"), 0);
    EXPECT_EQ(canvas.GetTextHeight(213, "ABC"), 0);
    EXPECT_EQ(canvas.GetCharHeight(160), 0);
    EXPECT_EQ(canvas.GetScale(), 0.0);
    const RECT r{0, 0, 10, 10};
    canvas.DrawLine(&r, 1, Green); // must not crash
    canvas.FillRect(&r, Green);
    canvas.DrawTextAt(0, 0, "X", Black, White, 213, false);
}

TEST(BaseDisplayFonts, ScaledSizesFollowTheScale)
{
    // The stored scale stops at 1.0, so 1.7 yields the same sizes as 1.0. Sizes come out in tens:
    // for id 213 at 0.4, 85.2 becomes 90. An id is not always its size: 240 gives 220 at full
    // scale.
    struct Case {
        double scale;
        double stored;
        int s213, s160, s200, s266, s193, s140, s240;
    } cases[] = {
        {1.7, 1.0, 210, 160, 200, 270, 190, 140, 220},
        {1.0, 1.0, 210, 160, 200, 270, 190, 140, 220},
        {0.75, 0.75, 160, 120, 150, 200, 140, 110, 170},
        {0.4, 0.4, 90, 60, 80, 110, 80, 60, 90},
    };
    for (const auto& c : cases) {
        // A new canvas is needed for each scale, because a second SetScaleAndFonts on the same
        // canvas is ignored.
        BaseDisplay canvas;
        plat::Picture picture(10, 10);
        CDC dc;
        dc.CreatePictureDC(picture);
        canvas.AttachDeviceContext(&dc);
        canvas.SetScaleAndFonts(c.scale);
        EXPECT_DOUBLE_EQ(canvas.GetScale(), c.stored);
        EXPECT_EQ(canvas.GetFontSize(213), c.s213) << c.scale;
        EXPECT_EQ(canvas.GetFontSize(160), c.s160) << c.scale;
        EXPECT_EQ(canvas.GetFontSize(200), c.s200) << c.scale;
        EXPECT_EQ(canvas.GetFontSize(266), c.s266) << c.scale;
        EXPECT_EQ(canvas.GetFontSize(193), c.s193) << c.scale;
        EXPECT_EQ(canvas.GetFontSize(140), c.s140) << c.scale;
        EXPECT_EQ(canvas.GetFontSize(240), c.s240) << c.scale;
    }

    BaseDisplay small;
    plat::Picture picture(10, 10);
    CDC dc;
    dc.CreatePictureDC(picture);
    small.AttachDeviceContext(&dc);
    // Rounding to the nearest ten does not predict this scale: 193 x 0.45 is 86.85, yet the size
    // is 80, while 266 x 0.45 is 119.7 and gives 120.
    small.SetScaleAndFonts(0.45);
    EXPECT_EQ(small.GetFontSize(193), 80);
    EXPECT_EQ(small.GetFontSize(266), 120);
}

TEST_F(CanvasTest, SecondScaleAndFontsChangesNothing)
{
    // The fixture has already set scale 1.0, so this call must leave both the scale and the fonts
    // alone.
    m_canvas.SetScaleAndFonts(0.5);
    EXPECT_DOUBLE_EQ(m_canvas.GetScale(), 1.0);
    EXPECT_EQ(m_canvas.GetFontSize(213), 210);
}

TEST_F(CanvasTest, ExplicitFontSizesAndHeightsAt96Dpi)
{
    // Unlike a second SetScaleAndFonts, this call takes effect on a canvas that already has its
    // fonts.
    m_canvas.SetScaleAndFontSizes(0.9, 210, 160, 200, 270, 190, 140, 220);
    EXPECT_DOUBLE_EQ(m_canvas.GetScale(), 0.9);
    // Character heights: size x 96 / 720, rounded.
    EXPECT_EQ(m_canvas.GetFontHeight(213), 28);
    EXPECT_EQ(m_canvas.GetFontHeight(160), 21);
    EXPECT_EQ(m_canvas.GetFontHeight(266), 36);
    // 7 equals the gap between the heights of fonts 213 and 160: 28 - 21.
    EXPECT_EQ(m_canvas.GetSmallFontOffset(), 7);
    // Advance widths are measured once, per character.
    EXPECT_GT(m_canvas.GetAdvanceWidth(213, 'W'), m_canvas.GetAdvanceWidth(213, 'i'));
    EXPECT_EQ(m_canvas.GetAdvanceWidth(200, 'W'), m_canvas.GetAdvanceWidth(200, 'i')); // fixed pitch
    EXPECT_EQ(m_canvas.GetCharWidth(213, 'W'), m_canvas.GetTextWidth(213, "W"));
}

TEST_F(CanvasTest, FontSelectionByIdFallsBackTo213)
{
    struct Case {
        int id;
        LONG height; // lfHeight of the selected font
        const char* face;
    } cases[] = {
        {266, -36, "Arial"},       {213, -28, "Arial"},       {160, -21, "Arial"},
        {200, -27, "Courier New"}, {193, -25, "Courier New"}, {140, -19, "Courier New"},
        {240, -29, "Arial"},       {150, -28, "Arial"},       {16, -28, "Arial"},
    };
    for (const auto& c : cases) {
        // Clearing leaves one record, which carries the font in force when the text was drawn. The
        // negative height is a character height: id 193 has size 190, and 190 x 96 / 720 is 25.3,
        // hence -25. Ids 150 and 16 match no font and get 213.
        m_dc.ClearRecords();
        m_canvas.SelectFont(c.id);
        m_dc.TextOut(0, 0, "A");
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Records()[0].fontHeight, c.height) << c.id;
        EXPECT_EQ(Records()[0].fontFace, c.face) << c.id;
    }
}

TEST_F(CanvasTest, PenSelectionRules)
{
    // The width class picks the width through a table, not by its value: class 4 gives 3 and class
    // 7 gives 5. The colour can change too, as an unlisted one such as 0x123456 becomes red.
    struct Case {
        int style, widthClass;
        COLORREF colour;
        COLORREF penColour;
        int penWidth;
    } cases[] = {
        {0, 4, Blue, Cyan, 3},
        {0, 7, Brown, Red, 5},
        {0, 0, White, White, 1},
        {0, 2, LightGrey, Grey, 1},
        {0, 3, LightBlue, LightBlue, 3},
        {0, 5, Amber, Amber, 3},
        {0, 6, Magenta, Magenta, 5},
        {0, -2, Green, Green, 5},
        {0, -1, Black, Black, 100},
        {0, -1, Red, Red, 100},
        {0, 1, Yellow, Yellow, 1},
        {0, 1, 0x123456, Red, 1},
        // These select nothing: the previous pen (yellow, 1) stays.
        {0, -1, Green, Yellow, 1},
        {1, 1, White, Yellow, 1},
    };
    for (const auto& c : cases) {
        // A known pen goes in first, so a request that selects nothing shows as yellow, width 1,
        // whatever the previous case left.
        m_canvas.SelectPen(0, 1, Yellow);
        m_canvas.SelectPen(c.style, c.widthClass, c.colour);
        m_dc.ClearRecords();
        m_dc.MoveTo(0, 0);
        m_dc.LineTo(5, 5);
        ASSERT_EQ(Records().size(), 1u);
        EXPECT_EQ(Records()[0].penColour, c.penColour) << c.style << "," << c.widthClass << "," << std::hex << c.colour;
        EXPECT_EQ(Records()[0].penWidth, c.penWidth) << c.style << "," << c.widthClass << "," << std::hex << c.colour;
    }
}

TEST_F(CanvasTest, BrushSelectionFallsBackToRed)
{
    struct Case {
        COLORREF asked, got;
    } cases[] = {{Black, Black},   {LightGrey, LightGrey}, {Green, Green}, {White, White}, {Magenta, Magenta},
                 {Yellow, Yellow}, {Amber, Amber},         {Grey, Grey},   {Brown, Brown}, {Red, Red},
                 {Cyan, Red},      {LightBlue, Red},       {Blue, Red}};
    for (const auto& c : cases) {
        // The returned brush, the canvas's current brush and the one selected in the device
        // context must be the same object, also when an unsupported colour such as cyan falls back
        // to red.
        CBrush* brush = m_canvas.SelectBrush(c.asked);
        EXPECT_EQ(brush, m_canvas.GetCurrentBrush());
        EXPECT_EQ(m_dc.GetCurrentBrush(), brush);
        LOGBRUSH lb{};
        brush->GetLogBrush(&lb);
        EXPECT_EQ(lb.lbColor, c.got) << std::hex << c.asked;
    }
}

TEST_F(CanvasTest, TransparentAndOpaque)
{
    m_canvas.SetTransparent();
    EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
    m_canvas.SetOpaque();
    EXPECT_EQ(m_dc.GetBkMode(), OPAQUE);
}
