// MCDU glyphs and the bitmap strip and digit-drum copies.
#include <algorithm>
#include <cmath>

#include "cockpit/CanvasFixture.h"

using namespace CanvasColour;
using plat::DrawKind;

namespace {
// Glyphs are drawn at known positions and checked by their recorded strokes, through ExpectLines,
// or by the pixels they ink where only their extent matters. The arrows take their dimensions from
// the last SetMcduGlyphSize, so that call has to come first. The strip and drum copies read from
// gradient pictures in which a pixel's colour states its own column and row, so one pixel of the
// target tells which part of the source was copied there.
struct Seg {
    int x1, y1, x2, y2;
};
// The strokes must match in number, order and direction, so a line drawn from its other end fails.
// The size check guards the indexing; on failure it leaves this helper only, and the calling test
// goes on.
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
    // The dimensions do not grow in proportion to the size: from 0.4 to 0.6 the shaft goes from 6
    // to 16 pixels and the head from 3 to 6. The new size also holds for the vertical arrows
    // below.
    m_canvas.SetMcduGlyphSize(0.6);
    m_canvas.DrawMcduLeftArrow(100, 50, Cyan);
    ExpectLines(OfKind(DrawKind::Line), {{102, 66, 118, 66}, {102, 66, 108, 60}, {102, 66, 108, 72}}, "left 0.6");
    EXPECT_EQ(OfKind(DrawKind::Line)[0].penColour, Cyan);
    EXPECT_EQ(m_dc.GetBkColor(), Black);

    m_dc.ClearRecords();
    m_canvas.DrawMcduUpArrow(10, 10, White);
    ExpectLines(OfKind(DrawKind::Line), {{16, 22, 16, 10}, {16, 10, 19, 13}, {16, 10, 13, 13}}, "up");

    m_dc.ClearRecords();
    // The shaft is drawn from bottom to top exactly as for the up arrow; only the end that carries
    // the head differs.
    m_canvas.DrawMcduDownArrow(10, 10, White);
    ExpectLines(OfKind(DrawKind::Line), {{16, 22, 16, 10}, {16, 22, 19, 19}, {16, 22, 13, 19}}, "down");

    m_dc.ClearRecords();
    // Two small arrows stand three columns apart, the first pointing up and the second down. Their
    // heads overlap in columns 13 and 14 but not in rows: one takes 10 to 12, the other 14 to 16.
    m_canvas.DrawMcduUpDownArrows(10, 10, White);
    ExpectLines(
        OfKind(DrawKind::Line),
        {{12, 16, 12, 10}, {12, 10, 14, 12}, {12, 10, 10, 12}, {15, 16, 15, 10}, {15, 16, 17, 14}, {15, 16, 13, 14}},
        "up-down");
}

// Without a size the offsets are zero, so every stroke begins and ends at the given position.
// GoogleTest builds a new fixture object for each test, and this one expects no size from an
// earlier test.
TEST_F(CanvasTest, McduArrowsBeforeSizingCollapseToAPoint)
{
    m_canvas.DrawMcduLeftArrow(100, 50, Cyan);
    for (const auto& l : OfKind(DrawKind::Line))
        EXPECT_TRUE(SamePoint(l.points[0], 100, 50) && SamePoint(l.points[1], 100, 50));
}

TEST_F(CanvasTest, McduBrackets)
{
    // The upright stands two pixels inside the right edge (30 - 2 = 28) or one inside the left (10
    // + 1 = 11). The arms run 14 pixels inwards from it, to 14 and to 25.
    const RECT r{10, 20, 30, 40};
    m_canvas.DrawMcduBracket(&r, White, true);
    ExpectLines(OfKind(DrawKind::Line), {{28, 20, 28, 40}, {14, 20, 28, 20}, {14, 40, 28, 40}}, "right");
    m_dc.ClearRecords();
    m_canvas.DrawMcduBracket(&r, White, false);
    ExpectLines(OfKind(DrawKind::Line), {{11, 20, 11, 40}, {11, 20, 25, 20}, {11, 40, 25, 40}}, "left");
}

TEST_F(CanvasTest, McduCharactersFontsAndOffsets)
{
    // The last argument chooses between the large font 193 and the small font 140, whereas
    // DrawMcduCharacter takes the font number itself. A negative height in a GDI font asks for the
    // height of the characters, not of their cell.
    m_canvas.DrawMcduText(10, 10, "FROM", Green, true);
    auto texts = OfKind(DrawKind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].fontHeight, -25); // font 193
    EXPECT_EQ(texts[0].bkColour, Black);
    EXPECT_EQ(texts[0].textColour, Green);

    m_dc.ClearRecords();
    m_canvas.DrawMcduCharacter(10, 10, "A", White, 140);
    EXPECT_EQ(OfKind(DrawKind::Text)[0].fontHeight, -19);

    // Slashed zero: the plain oval of "O" (the font's zero has a dot) and a
    // line from the capitals' last row at x + 1 to a row below their first
    // at x + W - 1.
    for (bool large : {true, false}) {
        const int font = large ? 193 : 140;
        // The capitals' rows are measured from the top of the text, so the drawing position 60 is
        // added. The bottom is exclusive: the last inked row is bottom - 1.
        const int top = 60 + m_canvas.GetCapitalsTop(font), bottom = 60 + m_canvas.GetCapitalsBottom(font);
        const int w = m_canvas.GetAdvanceWidth(font, '0');
        m_dc.ClearRecords();
        m_canvas.DrawMcduSlashedZero(40, 60, Amber, large);
        texts = OfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "O");
        // The stroke is given top as its end, but a thin line leaves out its end pixel, so the ink
        // stops one row lower.
        ExpectLines(OfKind(DrawKind::Line), {{41, bottom - 1, 40 + w - 1, top}}, "slashed zero");

        m_dc.ClearRecords();
        m_canvas.DrawMcduLetterI(40, 60, Amber, large);
        texts = OfKind(DrawKind::Text);
        ASSERT_EQ(texts.size(), 1u);
        const int centred = (m_canvas.GetAdvanceWidth(font, 'X') - m_canvas.GetAdvanceWidth(font, 'I')) / 2;
        EXPECT_TRUE(SamePoint(texts[0].points[0], 40 + centred, 60));
    }
}

// The slash and the parentheses stand in their cell's rows, from its first
// to its last, the parentheses bowed outwards; the Q's tail stays within the
// capitals' rows and crosses its oval's lower right.
TEST_F(CanvasTest, McduSlashParenthesesAndQStayInTheCapitalsRows)
{
    const RECT cell{20, 30, 29, 40};
    // The starting values lie outside the scanned area, so the first inked pixel replaces them. A
    // glyph that drew nothing keeps 1000 and -1 and fails the row checks.
    struct Ink {
        int top = 1000, bottom = -1, leftAtTop = 1000, leftAtMiddle = 1000, leftAtBottom = 1000;
    };
    // The scan goes six rows and two columns beyond the cell, so ink that spills over the top or
    // bottom shifts the measured rows instead of being missed. For this cell the middle row is (30
    // + 40) / 2 = 35.
    const auto inkOf = [&](int left, int right, int top, int bottom) {
        Ink ink;
        for (int y = top - 6; y < bottom + 6; ++y)
            for (int x = left - 2; x < right + 2; ++x) {
                if (Pixel(x, y) == Black)
                    continue;
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
                if (y == top)
                    ink.leftAtTop = std::min(ink.leftAtTop, x);
                if (y == (top + bottom) / 2)
                    ink.leftAtMiddle = std::min(ink.leftAtMiddle, x);
                if (y == bottom - 1)
                    ink.leftAtBottom = std::min(ink.leftAtBottom, x);
            }
        return ink;
    };
    enum { Slash, Left, Right } kinds[] = {Slash, Left, Right};
    for (auto kind : kinds) {
        SCOPED_TRACE(kind == Slash ? "slash" : kind == Left ? "(" : ")");
        // The glyphs share one place on the canvas, so the previous one has to be wiped or its
        // pixels would be measured again.
        m_dc.FillSolidRect(0, 0, 100, 100, Black);
        if (kind == Slash)
            m_canvas.DrawMcduSlash(&cell, White);
        else
            m_canvas.DrawMcduParenthesis(&cell, White, kind == Right);
        const Ink ink = inkOf(cell.left, cell.right, cell.top, cell.bottom);
        EXPECT_EQ(ink.top, cell.top);
        EXPECT_EQ(ink.bottom, cell.bottom - 1);
        // The slash leans to the right: its foot is further left than its head.
        if (kind == Slash)
            EXPECT_LT(ink.leftAtBottom, ink.leftAtTop);
        // A left parenthesis bows to the left, so its middle row starts before both end rows. The
        // right one is the mirror case, with its middle starting after both.
        if (kind == Left)
            EXPECT_LT(ink.leftAtMiddle, std::min(ink.leftAtTop, ink.leftAtBottom));
        if (kind == Right)
            EXPECT_GT(ink.leftAtMiddle, std::max(ink.leftAtTop, ink.leftAtBottom));
    }
    for (bool large : {true, false}) {
        SCOPED_TRACE(large ? "large Q" : "small Q");
        const int font = large ? 193 : 140;
        const int w = m_canvas.GetAdvanceWidth(font, 'Q');
        const int top = 50 + m_canvas.GetCapitalsTop(font), bottom = 50 + m_canvas.GetCapitalsBottom(font);
        m_dc.FillSolidRect(0, 0, 100, 100, Black);
        m_canvas.DrawMcduText(40, 50, "O", White, large);
        // The plain O of the same font serves as the yardstick for the Q.
        const Ink o = inkOf(40, 40 + w, top, bottom);
        int oPixels = 0;
        for (int y = 40; y < 90; ++y)
            for (int x = 38; x < 42 + w; ++x)
                oPixels += Pixel(x, y) != Black ? 1 : 0;
        m_dc.FillSolidRect(0, 0, 100, 100, Black);
        m_canvas.DrawMcduLetterQ(40, 50, White, large);
        const Ink q = inkOf(40, 40 + w, top, bottom);
        int qPixels = 0, lowerRight = 0;
        for (int y = 40; y < 90; ++y)
            for (int x = 38; x < 42 + w; ++x) {
                qPixels += Pixel(x, y) != Black ? 1 : 0;
                // The conditional operator binds more loosely than &&, so all three conditions
                // together decide whether the pixel counts. They select the lower right quarter of
                // the capital.
                lowerRight += Pixel(x, y) != Black && x >= 40 + w / 2 && y >= (top + bottom) / 2 ? 1 : 0;
            }
        // The Q may reach below the O, but no further than the capitals' last row, and it may not
        // rise above the O.
        EXPECT_GE(q.top, o.top);
        EXPECT_LE(q.bottom, bottom - 1);
        EXPECT_GE(qPixels - oPixels, 2) << "a tail";
        EXPECT_GT(lowerRight, 0);
    }
}

TEST_F(CanvasTest, McduDegreeCelsiusOverflyAndBox)
{
    // GDI fills an ellipse with the selected brush, so black keeps both rings hollow against the
    // black screen.
    m_canvas.SelectBrush(Black);
    m_canvas.DrawMcduAmpersand(20, 22, Cyan);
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
    // The C is a ring with a gap: a fill two pixels square clears part of its right side. The ring
    // ends at 28 exclusive, so its last column, 27, falls within the fill's columns 27 and 28.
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
    // The half width is rounded down, so an odd advance width loses a pixel: 15 would give 7 and a
    // base of 14. The base is therefore built from twice the half, which keeps the apex exactly in
    // the middle.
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
    // The digit stands still until the last 20 of each 100, then rolls evenly to the next. For
    // 1285 that is 2 + (85 - 80) / 20 = 2.25. Higher digits are dropped, so 11250 also gives 2,
    // and 9990 gives 9.5, on the way to 10 and not back to 0. Negative values give negative
    // positions.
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
    // RGB keeps eight bits per channel, so columns and rows stay distinct only below 256; the
    // pictures used here are at most 250 high. The constant blue of 7 tells even the pixel (0, 0)
    // from the black background.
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
    // Members are destroyed in reverse order, so the context goes first, while the bitmap selected
    // into it still exists. Keep this order.
    plat::Picture picture;
    CBitmap bitmap;
    CDC dc;
};
} // namespace

TEST_F(CanvasTest, TapeStripCopiesTheWindowOfTheValue)
{
    GradientSource source(m_dc, 200, 100);

    RECT target{10, 20, 60, 50};
    // The record holds pointers to the source and the target, so both have to outlive the copies
    // below. Here the origin is 100 and the scale 4 pixels per unit.
    DisplayStripRecord r{&source.dc, &source.bitmap, &target, 100.0, 10.0, 4, false, 0.0, 0.0};
    // Horizontal at value = origin copies from source x 0.
    m_canvas.BlitTapeStrip(100.0, &r, 0);
    EXPECT_EQ(Pixel(10, 20), RGB(0, 0, 7));
    // 12.5 units on at 4 pixels each: source x 50.
    m_canvas.BlitTapeStrip(112.5, &r, 0);
    EXPECT_EQ(Pixel(10, 20), RGB(50, 0, 7));
    // The last column of the target is 49 further on: 50 + 49 = 99 in the source. The right edge,
    // 60, is exclusive and stays black.
    EXPECT_EQ(Pixel(59, 25), RGB(99, 5, 7));
    EXPECT_EQ(Pixel(60, 25), Black);

    // Vertical: the caller's source offset.
    r.vertical = true;
    // In vertical mode the value plays no part here: 0.0 is far from the origin 100, yet the copy
    // starts at row 30 as the caller asks. The last target row is then 30 + 29 = 59.
    m_canvas.BlitTapeStrip(0.0, &r, 30);
    EXPECT_EQ(Pixel(10, 20), RGB(0, 30, 7));
    EXPECT_EQ(Pixel(12, 49), RGB(2, 59, 7));

    auto blits = OfKind(DrawKind::Blit);
    // The records were not cleared between the copies, so index 2 is the vertical one. Its
    // recorded rectangle is as wide as the source, not the 50 pixels of the target.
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
    // A higher position copies from further up the picture: 0.25 of a digit at 20 pixels each
    // moves the source up by 5 rows. The roll range 20 and the step 100 come from the last two
    // fields of the record.
    m_canvas.BlitDigitDrum(1285, &r); // position 2.25: y = 20 x 6.75 = 135
    EXPECT_EQ(Pixel(100, 100), RGB(0, 135, 7));
}
