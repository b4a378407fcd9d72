/*
 * Draws a valve symbol as a ring with a line through it. OnInitialise works out the line's end
 * points once from the item's rectangle, and DrawValve then picks a pair of them and a colour by
 * position number. DrawState turns a valve code into such a position and goes through the virtual
 * DrawPosition, so an override there changes it too. OnInitialise must run first, or the end
 * points are still zero.
 */
#include "cockpit/DisplayValve.h"

#include <cmath>

using namespace CanvasColour;

namespace {
const char* kSourceIdent = "$Id: DisplayValve.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: DisplayValve.h kestro 1.0 $";
} // namespace

DisplayValve::DisplayValve() : BaseDisplayItem(kSourceIdent, kHeaderIdent) {}

DisplayValve::DisplayValve(const char* sourceIdent, const char* headerIdent) : BaseDisplayItem(sourceIdent, headerIdent)
{}

DisplayValve::~DisplayValve() = default;

void DisplayValve::OnInitialise()
{
    POINT centre;
    PercentToPixel(50, 50, &centre);
    const int r = (m_reportedRect.right - m_reportedRect.left) / 2;
    // The two angles are half a turn apart, so the line runs through the centre. The radius is
    // half the width, so the ends meet the ring when the rectangle is square.
    const POINT a = BaseDisplay::PolarPoint(r, -3.0 * M_PI / 4.0);
    const POINT b = BaseDisplay::PolarPoint(r, M_PI / 4.0);
    m_diagonalStart = POINT{centre.x + a.x, centre.y + a.y};
    m_diagonalEnd = POINT{centre.x + b.x, centre.y + b.y};
    PercentToPixel(50, 100, &m_bottomCentre);
    PercentToPixel(0, 50, &m_leftMiddle);
    PercentToPixel(100, 50, &m_rightMiddle);
    PercentToPixel(50, 0, &m_topCentre);
}

void DisplayValve::DrawPosition(int position)
{
    DrawValve(position, 0, false);
}

void DisplayValve::DrawPositionInColour(int position, COLORREF colour)
{
    DrawValve(position, colour, true);
}

void DisplayValve::DrawValve(int position, COLORREF colour, bool useColour)
{
    if (m_canvas == nullptr)
        return;
    POINT from{}, to{};
    COLORREF own = Black;
    bool line = true;
    switch (position) {
    case 0:
        from = m_bottomCentre;
        to = m_topCentre;
        own = Green;
        break;
    case 1:
        from = m_leftMiddle;
        to = m_rightMiddle;
        own = Green;
        break;
    case 2:
        from = m_diagonalStart;
        to = m_diagonalEnd;
        own = Green;
        break;
    case 3:
        from = m_bottomCentre;
        to = m_topCentre;
        own = Amber;
        break;
    case 4:
        from = m_leftMiddle;
        to = m_rightMiddle;
        own = Amber;
        break;
    case 5:
        from = m_diagonalStart;
        to = m_diagonalEnd;
        own = Amber;
        break;
    // Any other number draws the ring alone, in black unless the caller gave a colour.
    default: line = false; break;
    }
    const COLORREF c = useColour ? colour : own;
    m_canvas->DrawEllipse(&m_reportedRect, m_widthClass, c);
    if (line)
        m_canvas->DrawLine(from.x, from.y, to.x, to.y, m_widthClass, c);
}

void DisplayValve::DrawState(int valveCode)
{
    int position;
    switch (valveCode) {
    case 1:
    case 4: position = 0; break;
    case 2:
    case 3: position = 1; break;
    case 5: position = 5; break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: position = 2; break;
    // -1 matches no position in DrawValve, so a code not listed above gets no line.
    default: position = -1; break;
    }
    DrawPosition(position);
}
