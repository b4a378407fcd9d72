/*
 * Draws a line, with or without a two-stroke arrow head, in a given colour or one derived from a
 * status. The offset and percent set-ups convert their records to pixel ends and hand them to
 * SetPoints, which sets ends, direction, canvas, line width and arrow size together. The draw
 * calls then reuse that stored state. SetEnds later replaces the ends alone, so the arrow calls
 * still judge by the direction given at set-up.
 */
#include "displays/ecam/sd_items/SystemLine.h"

#include <algorithm>

#include "cockpit/CanvasColours.h"

SystemLine::SystemLine()
    : BaseDisplayItem("%Z% SystemLine Zelk_P_0001_03 SystemLine.cpp $Revision: 1.1 $",
                      "%Z% SystemLine Zelk_P_0001_03 SystemLine.h $Revision: 1.1 $")
{}

void SystemLine::SetPoints(const SystemLinePixelRecord& r)
{
    m_ends = RECT{r.x1, r.y1, r.x2, r.y2};
    m_vertical = r.vertical != 0;
    // Needs the ends and the direction flag set just above, as it changes one according to the
    // other.
    Straighten();
    m_canvas = r.canvas;
    SetLineWidthForScale(r.scale);
    SetArrowSize(r.scale);
}

void SystemLine::InitialiseOffset(const SystemLineOffsetRecord& r)
{
    SystemLinePixelRecord p;
    p.scale = r.scale;
    p.x1 = r.x1 + r.originX;
    p.y1 = r.y1 + r.originY;
    p.x2 = r.x2 + r.originX;
    p.y2 = r.y2 + r.originY;
    p.vertical = r.vertical;
    p.canvas = r.canvas;
    SetPoints(p);
}

void SystemLine::InitialisePercent(const SystemLinePercentRecord& r)
{
    // Scale 0.5 makes the square 400 pixels wide, so 25 percent with origin 100 lands on 200.
    // Fractions of a pixel are dropped by the cast.
    const double side = 800.0 * r.scale;
    auto at = [side](double percent, int origin) { return origin + static_cast<int>(percent / 100.0 * side); };
    SystemLinePixelRecord p;
    p.scale = r.scale;
    p.x1 = at(r.x1, r.originX);
    p.y1 = at(r.y1, r.originY);
    p.x2 = at(r.x2, r.originX);
    p.y2 = at(r.y2, r.originY);
    p.vertical = r.vertical;
    p.canvas = r.canvas;
    SetPoints(p);
}

// The first point decides: a vertical line given from (10, 20) to (13, 90) ends at (10, 90), and a
// horizontal one keeps y1.
void SystemLine::Straighten()
{
    if (m_vertical)
        m_ends.right = m_ends.left;
    else
        m_ends.bottom = m_ends.top;
}

void SystemLine::SetArrowSize(double scale)
{
    // The limits themselves belong to the smaller size: a scale of exactly 0.75 gives 12 by 8, and
    // exactly 0.5 gives 8 by 5.
    if (scale > 0.75) {
        m_arrowLength = 20;
        m_arrowHalfWidth = 18;
    } else if (scale > 0.5) {
        m_arrowLength = 12;
        m_arrowHalfWidth = 8;
    } else {
        m_arrowLength = 8;
        m_arrowHalfWidth = 5;
    }
}

void SystemLine::SetEnds(int x1, int y1, int x2, int y2)
{
    m_ends = RECT{x1, y1, x2, y2};
}

void SystemLine::GetEnds(int* x1, int* y1, int* x2, int* y2) const
{
    *x1 = m_ends.left;
    *y1 = m_ends.top;
    *x2 = m_ends.right;
    *y2 = m_ends.bottom;
}

void SystemLine::Draw(COLORREF colour)
{
    if (m_canvas != nullptr)
        m_canvas->DrawLine(&m_ends, m_widthClass, colour);
}

void SystemLine::DrawIf(COLORREF colour, bool show)
{
    if (show)
        Draw(colour);
}

void SystemLine::DrawIfBits(COLORREF colour, uint16_t word, uint16_t mask)
{
    // Every bit of the mask must be set: word 0x05 draws with mask 0x04 but not with 0x06.
    if ((word & mask) == mask)
        Draw(colour);
}

void SystemLine::DrawIfThick(COLORREF colour, bool show, bool thick)
{
    if (!show || m_canvas == nullptr)
        return;
    m_canvas->DrawLine(&m_ends, thick ? m_heavyWidthClass : m_widthClass, colour);
}

COLORREF SystemLine::GetStatusColour(int status)
{
    switch (status) {
    case 0: return CanvasColour::Green;
    case 1: return CanvasColour::Black;
    case 4: return CanvasColour::Amber;
    case 5: return CanvasColour::Red;
    // Statuses 2 and 3 land here too, along with negative values and those above 5.
    default: return CanvasColour::Magenta;
    }
}

void SystemLine::DrawByStatus(int status)
{
    Draw(GetStatusColour(status));
}

// The offsets are relative to the apex and the two strokes are left open, with no closing base
// line.
void SystemLine::DrawHead(int apexX, int apexY, int dx1, int dy1, int dx2, int dy2, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawLine(apexX, apexY, apexX + dx1, apexY + dy1, m_widthClass, colour);
    m_canvas->DrawLine(apexX, apexY, apexX + dx2, apexY + dy2, m_widthClass, colour);
}

void SystemLine::DrawArrowUp(COLORREF colour)
{
    if (!m_vertical)
        return;
    Draw(colour);
    // Screen y grows downwards, so the smaller value is the upper end whichever way the line was
    // given. With ends at 200 and 80 the apex is at 80 and both strokes run down from it.
    const int y = std::min(m_ends.top, m_ends.bottom);
    DrawHead(m_ends.right, y, -m_arrowHalfWidth, m_arrowLength, m_arrowHalfWidth, m_arrowLength, colour);
}

void SystemLine::DrawArrowDown(COLORREF colour)
{
    if (!m_vertical)
        return;
    Draw(colour);
    // The larger y is the lower end; the negated length takes the strokes back up along the line.
    const int y = std::max(m_ends.top, m_ends.bottom);
    DrawHead(m_ends.right, y, -m_arrowHalfWidth, -m_arrowLength, m_arrowHalfWidth, -m_arrowLength, colour);
}

void SystemLine::DrawArrowLeft(COLORREF colour)
{
    if (m_vertical)
        return;
    Draw(colour);
    // The apex goes to the left end in either order of the ends, and the strokes spread to the
    // right, one above and one below the line.
    const int x = std::min(m_ends.left, m_ends.right);
    DrawHead(x, m_ends.bottom, m_arrowLength, -m_arrowHalfWidth, m_arrowLength, m_arrowHalfWidth, colour);
}

void SystemLine::DrawArrowRight(COLORREF colour)
{
    if (m_vertical)
        return;
    Draw(colour);
    const int x = std::max(m_ends.left, m_ends.right);
    DrawHead(x, m_ends.bottom, -m_arrowLength, -m_arrowHalfWidth, -m_arrowLength, m_arrowHalfWidth, colour);
}
