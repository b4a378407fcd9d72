// MCDU glyphs (drawn at a character cell's top-left corner) and the bitmap
// strip and digit-drum copies of the canvas.
#include "cockpit/BaseDisplay.h"

#include <cmath>

using namespace CanvasColour;

void BaseDisplay::SetMcduGlyphSize(double fraction)
{
    if (fraction >= 0.5) {
        m_arrowOffsetY = 16;
        m_arrowHead = 6;
        m_arrowLength = 16;
        m_arrowOffsetX = 2;
    } else {
        m_arrowOffsetY = 6;
        m_arrowHead = 3;
        m_arrowLength = 6;
        m_arrowOffsetX = 1;
    }
}

void BaseDisplay::DrawMcduText(int x, int y, const char* text, COLORREF colour, bool large)
{
    if (m_dc == nullptr || text == nullptr || text[0] == '\0')
        return;
    SelectFont(large ? 193 : 140);
    m_dc->SetTextColor(colour);
    m_dc->SetBkColor(Black);
    // The screen is black already: a character's box painted black would cut
    // into the capitals of the line above or below, which lie close to it.
    const int mode = m_dc->SetBkMode(TRANSPARENT);
    TextOut(x, y, text);
    m_dc->SetBkMode(mode);
}

void BaseDisplay::DrawMcduCharacter(int x, int y, const char* text, COLORREF colour, int fontId)
{
    DrawMcduText(x, y, text, colour, fontId == 193);
}

namespace {
// The font's "O" at a cell and the rows of its font's capitals, first and
// past the last, for a stroke drawn over it.
struct Oval {
    int top, bottom, width;
};
Oval DrawOval(BaseDisplay& canvas, int x, int y, COLORREF colour, bool large, char advanceOf)
{
    const int font = large ? BaseDisplay::FontMcduLarge : BaseDisplay::FontMcduSmall;
    canvas.DrawMcduCharacter(x, y, "O", colour, font);
    return Oval{y + canvas.GetCapitalsTop(font), y + canvas.GetCapitalsBottom(font),
                canvas.GetAdvanceWidth(font, advanceOf)};
}
} // namespace

void BaseDisplay::DrawMcduSlashedZero(int x, int y, COLORREF colour, bool large)
{
    const Oval o = DrawOval(*this, x, y, colour, large, '0');
    // From the oval's lower left, on the capitals' last row, to its upper
    // right a row below their first (the line's end excluded): within the
    // oval, whose top the small font sets a row lower.
    DrawLine(x + 1, o.bottom - 1, x + o.width - 1, o.top, 2, colour);
}

void BaseDisplay::DrawMcduLetterQ(int x, int y, COLORREF colour, bool large)
{
    const Oval o = DrawOval(*this, x, y, colour, large, 'Q');
    DrawLine(x + o.width / 2, o.bottom - 1 - (o.bottom - o.top) / 3, x + o.width - 1, o.bottom, 1, colour);
}

void BaseDisplay::DrawMcduSlash(const RECT* cell, COLORREF colour)
{
    DrawLine(cell->left + 1, cell->bottom, cell->right - 1, cell->top, 1, colour);
}

void BaseDisplay::DrawMcduParenthesis(const RECT* cell, COLORREF colour, bool right)
{
    if (m_dc == nullptr)
        return;
    // Straight from its tip to the middle third of the rows, down the middle
    // third, and out to the other tip: an arc drawn with whole pixels.
    const int w = cell->right - cell->left;
    const int h = cell->bottom - cell->top;
    const int inner = w * 3 / 8, outer = w * 5 / 8;
    const auto at = [&](int dx) { return right ? cell->left + w - 1 - dx : cell->left + dx; };
    const int last = cell->bottom - 1;
    const POINT points[] = {
        {at(outer), cell->top}, {at(inner), cell->top + h / 4}, {at(inner), last - h / 4}, {at(outer), last}};
    SelectPen(0, 1, colour);
    m_dc->Polyline(points, 4);
    // Both tips, whichever end of its run a line leaves out.
    m_dc->FillSolidRect(at(outer), cell->top, 1, 1, colour);
    m_dc->FillSolidRect(at(outer), last, 1, 1, colour);
}

void BaseDisplay::DrawMcduLetterI(int x, int y, COLORREF colour, bool large)
{
    // The narrow I stands in the middle of a cell as wide as an X (in a font
    // of fixed pitch it is that wide already and stays where it is).
    const int font = large ? 193 : 140;
    DrawMcduText(x + (GetAdvanceWidth(font, 'X') - GetAdvanceWidth(font, 'I')) / 2, y, "I", colour, large);
}

void BaseDisplay::DrawMcduRect(const RECT* rect, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    m_dc->SetBkColor(Black);
    SelectPen(0, 1, colour);
    m_dc->Rectangle(rect);
}

void BaseDisplay::DrawMcduUpArrow(int x, int y, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    m_dc->SetBkColor(Black);
    DrawLine(x + 6, y + 12, x + 6, y, 1, colour);
    DrawChevronUp(x + 6, y, 1, 3, 3, colour);
}

void BaseDisplay::DrawMcduDownArrow(int x, int y, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    m_dc->SetBkColor(Black);
    DrawLine(x + 6, y + 12, x + 6, y, 1, colour);
    DrawChevronDown(x + 6, y + 12, 1, 3, 3, colour);
}

void BaseDisplay::DrawMcduLeftArrow(int x, int y, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    m_dc->SetBkColor(Black);
    const int x0 = x + m_arrowOffsetX;
    const int y0 = y + m_arrowOffsetY;
    const int b = m_arrowHead;
    DrawLine(x0, y0, x0 + m_arrowLength, y0, 1, colour);
    DrawLine(x0, y0, x0 + b, y0 - b, 1, colour);
    DrawLine(x0, y0, x0 + b, y0 + b, 1, colour);
}

void BaseDisplay::DrawMcduRightArrow(int x, int y, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    m_dc->SetBkColor(Black);
    const int x0 = x + m_arrowOffsetX;
    const int y0 = y + m_arrowOffsetY;
    const int x1 = x0 + m_arrowLength;
    const int b = m_arrowHead;
    DrawLine(x0, y0, x1, y0, 1, colour);
    DrawLine(x1, y0, x1 - b, y0 - b, 1, colour);
    DrawLine(x1, y0, x1 - b, y0 + b, 1, colour);
}

void BaseDisplay::DrawMcduUpDownArrows(int x, int y, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    m_dc->SetBkColor(Black);
    DrawLine(x + 2, y + 6, x + 2, y, 1, colour);
    DrawChevronUp(x + 2, y, 1, 2, 2, colour);
    DrawLine(x + 5, y + 6, x + 5, y, 1, colour);
    DrawChevronDown(x + 5, y + 6, 1, 2, 2, colour);
}

void BaseDisplay::DrawMcduBracket(const RECT* r, COLORREF colour, bool right)
{
    if (m_dc == nullptr)
        return;
    const int a = (r->right - r->left) * 7 / 10;
    if (right) {
        const int s = r->right - 2;
        DrawLine(s, r->top, s, r->bottom, 1, colour);
        DrawLine(s - a, r->top, s, r->top, 1, colour);
        DrawLine(s - a, r->bottom, s, r->bottom, 1, colour);
    } else {
        const int s = r->left + 1;
        DrawLine(s, r->top, s, r->bottom, 1, colour);
        DrawLine(s, r->top, s + a, r->top, 1, colour);
        DrawLine(s, r->bottom, s + a, r->bottom, 1, colour);
    }
}

void BaseDisplay::DrawMcduDegree(int x, int top, COLORREF colour)
{
    const RECT r{x, top, x + 4, top + 4};
    DrawEllipse(&r, 1, colour);
}

void BaseDisplay::DrawMcduAmpersand(int x, int top, COLORREF colour)
{
    DrawMcduDegree(x, top, colour);
    const RECT ring{x + 2, top + 4, x + 8, top + 10};
    DrawEllipse(&ring, 1, colour);
    const RECT gap{x + 7, top + 6, x + 9, top + 8};
    FillRect(&gap, Black);
}

void BaseDisplay::DrawMcduOverfly(int x, int y, COLORREF colour)
{
    // A triangle as tall as the capitals of the large font and as wide as
    // its column, the "J" of the fixed-pitch font, so that it stays clear of
    // the characters beside it.
    const int top = GetCapitalsTop(193);
    const int bottom = GetCapitalsBottom(193);
    const int half = GetAdvanceWidth(193, 'J') / 2;
    DrawTriangleUp(x + half, y + bottom, 1, bottom - top, half, colour);
}

// ---- Strips and drums -------------------------------------------------------------

void BaseDisplay::BlitTapeStrip(double value, const DisplayStripRecord* r, int sourceOffset)
{
    if (m_dc == nullptr || r == nullptr || r->source == nullptr || r->bitmap == nullptr || r->target == nullptr)
        return;
    BITMAP bm{};
    r->bitmap->GetBitmap(&bm);
    const RECT& t = *r->target;
    if (r->vertical) {
        m_dc->BitBlt(t.left, t.top, bm.bmWidth, t.bottom - t.top, r->source, 0, sourceOffset, SRCCOPY);
    } else {
        const int sx = static_cast<int>(r->pixelsPerUnit * (value - r->origin));
        m_dc->BitBlt(t.left, t.top, t.right - t.left, bm.bmHeight, r->source, sx, 0, SRCCOPY);
    }
}

double BaseDisplay::DrumRollPosition(double value, double step, double rollZone)
{
    const double threshold = (step - rollZone) / step;
    const double ratio = step / rollZone;
    const int n = static_cast<int>(value / step);
    const double fraction = (value - n * step) / step;
    int digit = n;
    while (digit >= 10)
        digit -= 10;
    if (fraction > threshold)
        return digit + (fraction - threshold) * ratio;
    return digit;
}

void BaseDisplay::BlitDigitDrum(double value, const DisplayStripRecord* r)
{
    if (m_dc == nullptr || r == nullptr || r->source == nullptr || r->bitmap == nullptr || r->target == nullptr ||
        r->step == 0.0)
        return;
    BITMAP bm{};
    r->bitmap->GetBitmap(&bm);
    const double position = DrumRollPosition(value, r->step, r->rollZone);
    const RECT& t = *r->target;
    int sx = 0, sy = 0;
    if (r->vertical)
        sy = static_cast<int>(r->pixelsPerUnit * (r->origin - position - r->span / 2));
    else
        sx = static_cast<int>(r->pixelsPerUnit * (position - r->origin));
    m_dc->BitBlt(t.left, t.top, bm.bmWidth, t.bottom - t.top, r->source, sx, sy, SRCCOPY);
}
