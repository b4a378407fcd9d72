// MCDU glyphs and the bitmap strip and digit-drum copies.
#include <cmath>

#include "cockpit/CanvasFixture.h"

using namespace CanvasColour;
using plat::DrawKind;

namespace {
struct Seg {
    int x1, y1, x2, y2;
};
void ExpectLines(const std::vector<plat::DrawRecord>& lines, std::initializer_list<Seg> want, const char* name)
{
    ASSERT_EQ(lines.size(), want.size()) << name;
    size_t i = 0;
    for (const Seg& s : want) {
        EXPECT_TRUE(SamePoint(lines[i].points[0], s.x1, s.y1) && SamePoint(lines[i].points[1], s.x2, s.y2))
            << name << " line " << i << ": (" << lines[i].points[0].x << "," << lines[i].points[0].y << ")-("
            << lines[i].points[1].x << "," << lines[i].points[1].y << ")";
        ++i;
    }
}
} // namespace

TEST_F(CanvasTest, McduArrowsBySize)
{
    m_canvas.SetMcduGlyphSize(0.4);
    m_canvas.DrawMcduLeftArrow(100, 50, Cyan);
    ExpectLines(OfKind(DrawKind::Line), {{101, 56, 107, 56}, {101, 56, 104, 53}, {101, 56, 104, 59}}, "left 0.4");

    m_dc.ClearRecords();
    m_canvas.DrawMcduRightArrow(100, 50, Cyan);
    ExpectLines(OfKind(DrawKind::Line), {{101, 56, 107, 56}, {107, 56, 104, 53}, {107, 56, 104, 59}}, "right 0.4");

    m_dc.ClearRecords();
    m_canvas.SetMcduGlyphSize(0.6);
    m_canvas.DrawMcduLeftArrow(100, 50, Cyan);
    ExpectLines(OfKind(DrawKind::Line), {{102, 66, 118, 66}, {102, 66, 108, 60}, {102, 66, 108, 72}}, "left 0.6");
    EXPECT_EQ(OfKind(DrawKind::Line)[0].penColour, Cyan);
    EXPECT_EQ(m_dc.GetBkColor(), Black);

    m_dc.ClearRecords();
    m_canvas.DrawMcduUpArrow(10, 10, White);
    ExpectLines(OfKind(DrawKind::Line), {{16, 22, 16, 10}, {16, 10, 19, 13}, {16, 10, 13, 13}}, "up");

    m_dc.ClearRecords();
    m_canvas.DrawMcduDownArrow(10, 10, White);
    ExpectLines(OfKind(DrawKind::Line), {{16, 22, 16, 10}, {16, 22, 19, 19}, {16, 22, 13, 19}}, "down");

    m_dc.ClearRecords();
    m_canvas.DrawMcduUpDownArrows(10, 10, White);
    ExpectLines(
        OfKind(DrawKind::Line),
        {{12, 16, 12, 10}, {12, 10, 14, 12}, {12, 10, 10, 12}, {15, 16, 15, 10}, {15, 16, 17, 14}, {15, 16, 13, 14}},
        "up-down");
}

TEST_F(CanvasTest, McduArrowsBeforeSizingCollapseToAPoint)
{
    m_canvas.DrawMcduLeftArrow(100, 50, Cyan);
    for (const auto& l : OfKind(DrawKind::Line))
        EXPECT_TRUE(SamePoint(l.points[0], 100, 50) && SamePoint(l.points[1], 100, 50));
}

TEST_F(CanvasTest, McduBrackets)
{
    const RECT r{10, 20, 30, 40};
    m_canvas.DrawMcduBracket(&r, White, true);
    ExpectLines(OfKind(DrawKind::Line), {{28, 20, 28, 40}, {14, 20, 28, 20}, {14, 40, 28, 40}}, "right");
    m_dc.ClearRecords();
    m_canvas.DrawMcduBracket(&r, White, false);
    ExpectLines(OfKind(DrawKind::Line), {{11, 20, 11, 40}, {11, 20, 25, 20}, {11, 40, 25, 40}}, "left");
}

TEST_F(CanvasTest, McduCharactersFontsAndOffsets)
{
    m_canvas.DrawMcduText(10, 10, "FROM", Green, true);
    auto texts = OfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].fontHeight, -25); // font 193
    EXPECT_EQ(texts[0].bkColour, Black);
    EXPECT_EQ(texts[0].textColour, Green);

    m_dc.ClearRecords();
    m_canvas.DrawMcduCharacter(10, 10, "A", White, 140);
    EXPECT_EQ(OfKind(DrawKind::Text)[0].fontHeight, -19);

    // Slashed zero: "0" and a line from (x + 1, y + H - 3) to (x + W - 1, y + 3).
    for (bool large : {true, false}) {
        const int font = large ? 193 : 140;
        const int h = m_canvas.GetFontHeight(font);
        const int w = m_canvas.GetAdvanceWidth(font, '0');
        m_dc.ClearRecords();
        m_canvas.DrawMcduSlashedZero(40, 60, Amber, large);
        texts = OfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "0");
        ExpectLines(OfKind(DrawKind::Line), {{41, 60 + h - 3, 40 + w - 1, 63}}, "slashed zero");

        m_dc.ClearRecords();
        m_canvas.DrawMcduLetterI(40, 60, Amber, large);
        texts = OfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        const int centred = (m_canvas.GetAdvanceWidth(font, 'X') - m_canvas.GetAdvanceWidth(font, 'I')) / 2;
        EXPECT_TRUE(SamePoint(texts[0].points[0], 40 + centred, 60));
    }
}

TEST_F(CanvasTest, McduDegreeCelsiusOverflyAndBox)
{
    m_canvas.SelectBrush(Black);
    m_canvas.DrawMcduAmpersand(20, 20, Cyan);
    auto ellipses = OfKind(DrawKind::Ellipse);
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].rect.left, 20);
    EXPECT_EQ(ellipses[0].rect.top, 22);
    EXPECT_EQ(ellipses[0].rect.right, 24);
    EXPECT_EQ(ellipses[0].rect.bottom, 26);
    EXPECT_EQ(ellipses[1].rect.left, 22);
    EXPECT_EQ(ellipses[1].rect.top, 26);
    EXPECT_EQ(ellipses[1].rect.right, 28);
    EXPECT_EQ(ellipses[1].rect.bottom, 32);
    auto fills = OfKind(DrawKind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect.left, 27);
    EXPECT_EQ(fills[0].rect.top, 28);
    EXPECT_EQ(fills[0].rect.right, 29);
    EXPECT_EQ(fills[0].rect.bottom, 30);
    EXPECT_EQ(Pixel(27, 29), Black); // the opening of the C
    EXPECT_EQ(Pixel(22, 29), Cyan);  // the left side of the C

    m_dc.ClearRecords();
    // The overfly triangle: apex at the capitals' top, base on their baseline,
    // as wide as the column of the fixed-pitch font.
    const int top = 100 + m_canvas.GetCapitalsTop(193), base = 100 + m_canvas.GetCapitalsBottom(193);
    const int half = m_canvas.GetAdvanceWidth(193, 'J') / 2;
    ASSERT_LT(top, base);
    m_canvas.DrawMcduOverfly(100, 100, White);
    ExpectLines(
        OfKind(DrawKind::Line),
        {{100, base, 100 + half, top}, {100 + half, top, 100 + 2 * half, base}, {100 + 2 * half, base, 100, base}},
        "overfly");

    m_dc.ClearRecords();
    const RECT box{50, 50, 63, 65};
    m_canvas.DrawMcduRect(&box, Green);
    auto rects = OfKind(DrawKind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].penColour, Green);
    EXPECT_EQ(rects[0].brushColour, Black);
}

TEST(DigitDrum, RollPositionTable)
{
    struct Case {
        double value;
        double position;
    } cases[] = {{1250, 2.0},  {1285, 2.25}, {1299.9, 2.995}, {1200, 2.0},
                 {11250, 2.0}, {9990, 9.5},  {-150, -1.0},    {0, 0.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(BaseDisplay::DrumRollPosition(c.value, 100, 20), c.position, 1e-9) << c.value;
}

namespace {
// A strip picture whose column x (or row y) has the colour RGB(x, y, 7).
plat::Picture Gradient(int w, int h)
{
    plat::Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.SetPixel(x, y, RGB(x, y, 7));
    return p;
}

// A gradient picture selected into a memory context compatible with the canvas.
struct GradientSource {
    GradientSource(CDC& owner, int w, int h) : picture(Gradient(w, h))
    {
        bitmap.AttachPicture(picture);
        dc.CreateCompatibleDC(&owner);
        dc.SelectObject(&bitmap);
    }
    plat::Picture picture;
    CBitmap bitmap;
    CDC dc;
};
} // namespace

TEST_F(CanvasTest, TapeStripCopiesTheWindowOfTheValue)
{
    GradientSource source(m_dc, 200, 100);

    RECT target{10, 20, 60, 50};
    DisplayStripRecord r{&source.dc, &source.bitmap, &target, 100.0, 10.0, 4, false, 0.0, 0.0};
    // Horizontal at value = origin copies from source x 0.
    m_canvas.BlitTapeStrip(100.0, &r, 0);
    EXPECT_EQ(Pixel(10, 20), RGB(0, 0, 7));
    // 12.5 units on at 4 pixels each: source x 50.
    m_canvas.BlitTapeStrip(112.5, &r, 0);
    EXPECT_EQ(Pixel(10, 20), RGB(50, 0, 7));
    EXPECT_EQ(Pixel(59, 25), RGB(99, 5, 7));
    EXPECT_EQ(Pixel(60, 25), Black);

    // Vertical: the caller's source offset.
    r.vertical = true;
    m_canvas.BlitTapeStrip(0.0, &r, 30);
    EXPECT_EQ(Pixel(10, 20), RGB(0, 30, 7));
    EXPECT_EQ(Pixel(12, 49), RGB(2, 59, 7));

    auto blits = OfKind(DrawKind::Blit);
    ASSERT_EQ(blits.size(), 3u);
    EXPECT_EQ(blits[2].rect.right - blits[2].rect.left, 200); // the bitmap's width
}

TEST_F(CanvasTest, DigitDrumCopiesFromTheRollPosition)
{
    GradientSource source(m_dc, 20, 250);
    RECT target{100, 100, 120, 120};
    // Vertical: source y = ppu x (origin - position - span / 2).
    DisplayStripRecord r{&source.dc, &source.bitmap, &target, 10.0, 2.0, 20, true, 20.0, 100.0};
    m_canvas.BlitDigitDrum(1250, &r); // position 2: y = 20 x (10 - 2 - 1) = 140
    EXPECT_EQ(Pixel(100, 100), RGB(0, 140, 7));
    m_canvas.BlitDigitDrum(1285, &r); // position 2.25: y = 20 x 6.75 = 135
    EXPECT_EQ(Pixel(100, 100), RGB(0, 135, 7));
}
