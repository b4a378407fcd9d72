// Line, shape and arc primitives of the canvas.
#include "cockpit/BaseDisplay.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {}

// Draws the canvas's lines, outlines, filled shapes, ellipses, arcs and arrows straight into the
// device context m_dc. A typical method returns when m_dc is null, turns a width class and colour
// into a pen, then draws relative to its anchor point. Pen, brush and current position belong to
// the context and stay as the last call left them, so a shape that selects no brush is filled with
// whatever is current. Closed outlines pass through Polyline, which leaves the null check and pen
// to its callers and needs at least one point. Bearings become pixels in BearingPoint.
void BaseDisplay::Polyline(const POINT* points, int count)
{
    m_dc->MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        m_dc->LineTo(points[i].x, points[i].y);
}

void BaseDisplay::DrawLine(const RECT* ends, int widthClass, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    m_dc->MoveTo(ends->left, ends->top);
    m_dc->LineTo(ends->right, ends->bottom);
}

void BaseDisplay::DrawLine(int x1, int y1, int x2, int y2, int widthClass, COLORREF colour)
{
    const RECT ends{x1, y1, x2, y2};
    DrawLine(&ends, widthClass, colour);
}

void BaseDisplay::DrawDashedLine(const RECT* ends, int, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    // While the background mode is opaque, the gaps of a dashed pen are painted in the background
    // colour, so it has to be set before the line is drawn.
    m_dc->SetBkColor(Black);
    int pen;
    // Dashed pens come in one width, so the width class is ignored and colour alone picks the pen.
    // Cyan and blue share pen 3.
    switch (colour) {
    case White: pen = 0; break;
    case Green: pen = 2; break;
    case Cyan:
    case Blue: pen = 3; break;
    default: pen = 1; break; // amber
    }
    m_dc->SelectObject(&m_dashedPens[pen]);
    m_dc->MoveTo(ends->left, ends->top);
    m_dc->LineTo(ends->right, ends->bottom);
}

void BaseDisplay::DrawWideLine(const RECT* ends, int widthClass, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    // Wide pens: blue 4, green 6, white 1, cyan 3, green 1, grey 6, grey 2, yellow 3, magenta 4.
    int pen;
    // Colour picks the pen, and the width class matters just for green and grey: green at class 3
    // takes pen 1, of width 6, while class 2 takes pen 4, of width 1.
    switch (colour) {
    case Magenta: pen = 8; break;
    case Green: pen = widthClass > 2 ? 1 : 4; break;
    case Yellow: pen = 7; break;
    case Grey: pen = widthClass > 2 ? 5 : 6; break;
    case Blue: pen = 0; break;
    case Cyan: pen = 3; break;
    case White: pen = 2; break;
    // A colour without a wide pen draws nothing, rather than a line in whichever pen was selected
    // last.
    default: return;
    }
    m_dc->SelectObject(&m_widePens[pen]);
    m_dc->MoveTo(ends->left, ends->top);
    m_dc->LineTo(ends->right, ends->bottom);
}

void BaseDisplay::DrawRect(const RECT* r, int widthClass, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    // The first corner is repeated as the fifth point, because Polyline does not close a path by
    // itself.
    const POINT path[5] = {
        {r->left, r->top}, {r->right, r->top}, {r->right, r->bottom}, {r->left, r->bottom}, {r->left, r->top}};
    Polyline(path, 5);
}

void BaseDisplay::DrawSolidRect(const RECT* rect, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    // Rectangle outlines with the current pen as well as filling, so a thin pen of the requested
    // colour replaces any pen left from an earlier shape.
    SelectPen(0, 1, colour);
    int i;
    switch (colour) {
    case Black: i = 0; break;
    case Red: i = 2; break;
    case Green: i = 3; break;
    case White: i = 4; break;
    case LightGrey: i = 1; break;
    case Grey: i = 8; break;
    case Magenta: i = 5; break;
    case Yellow: i = 6; break;
    case Amber: i = 7; break;
    default: i = 2; break;
    }
    // The brush is selected directly rather than through SelectBrush, and the former one is put
    // back so that later shapes keep their fill.
    CBrush* old = m_dc->SelectObject(&m_brushes[i]);
    m_dc->Rectangle(rect);
    if (old != nullptr)
        m_dc->SelectObject(old);
}

void BaseDisplay::FillRect(const RECT* rect, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    CBrush* brush = SelectBrush(colour);
    m_dc->FillRect(rect, brush);
    // Black becomes the current brush again, since shapes such as DrawEllipse fill with the
    // current brush without choosing one.
    SelectBrush(Black);
}

// Only the pen is chosen here. Ellipse also fills its inside with the current brush; use
// DrawHollowEllipse where the picture beneath must stay visible.
void BaseDisplay::DrawEllipse(const RECT* rect, int widthClass, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    m_dc->Ellipse(rect);
}

void BaseDisplay::FillEllipse(const RECT* rect, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    // The edge gets the fill colour too, otherwise the ellipse would be ringed by the previous
    // pen.
    SelectPen(0, 1, colour);
    SelectBrush(colour);
    m_dc->Ellipse(rect);
}

void BaseDisplay::DrawCircle(int x, int y, int radius, int widthClass, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    // The inside is painted black, so the circle covers what was drawn beneath it.
    SelectBrush(Black);
    const RECT r{x - radius, y - radius, x + radius, y + radius};
    m_dc->Ellipse(&r);
}

void BaseDisplay::DrawHollowEllipse(const RECT* rect, int widthClass, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    const POINT corner{rect->left, rect->top};
    // An arc whose start and end coincide runs the whole way round, and Arc never fills, which
    // leaves the inside untouched.
    m_dc->Arc(rect, corner, corner);
}

void BaseDisplay::DrawArc(const RECT* rect, const POINT* start, const POINT* end, int widthClass, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    // Start and end need not lie on the ellipse: GDI uses the rays from its centre through them.
    // The arc runs counterclockwise unless the context's arc direction has been changed.
    m_dc->Arc(rect, *start, *end);
}

void BaseDisplay::DrawArcWithBrush(const RECT* rect, const POINT* start, const POINT* end, int, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    // The pen comes from colour alone and the width class is ignored; colours outside the three
    // cases share one solid pen. No brush is selected, as an arc has no inside to fill.
    switch (colour) {
    case Red: m_dc->SelectObject(&m_dashedPens[4]); break;
    case Amber: m_dc->SelectObject(&m_dashedPens[1]); break;
    case White: m_dc->SelectObject(&m_dashedPens[0]); break;
    default: m_dc->SelectObject(&m_solidPens[5][0]); break;
    }
    m_dc->Arc(rect, *start, *end);
}

POINT BaseDisplay::BearingPoint(const POINT* centre, int length, double bearing) const
{
    const POINT d = PolarPoint(length, bearing * kRadiansPerDegree);
    // Screen rows grow downwards, so the vertical offset is subtracted: an offset of (3, 4) from
    // centre (100, 100) gives (103, 96).
    return POINT{centre->x + d.x, centre->y - d.y};
}

void BaseDisplay::DrawRadialLine(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    const POINT tip = BearingPoint(centre, length, bearing);
    SelectPen(0, widthClass, colour);
    m_dc->MoveTo(centre->x, centre->y);
    m_dc->LineTo(tip.x, tip.y);
}

void BaseDisplay::DrawRadialArrow(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour)
{
    DrawRadialLine(centre, length, bearing, widthClass, colour);
    // The head grows with the line: width class 2 gives a head size of 6 pixels.
    DrawArrowHead(centre, length, 3 * widthClass, bearing, widthClass, colour);
}

void BaseDisplay::DrawPolarLine(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour)
{
    // The bearing goes through LimitValue with the bounds 0 and 360 first, whereas DrawRadialLine
    // uses it just as given.
    DrawRadialLine(centre, length, LimitValue(0.0, bearing, 360.0), widthClass, colour);
}

void BaseDisplay::DrawArrow(const POINT* centre, int length, double bearing, int widthClass, COLORREF colour)
{
    DrawRadialArrow(centre, length, LimitValue(0.0, bearing, 360.0), widthClass, colour);
}

void BaseDisplay::DrawArrowHead(const POINT* centre, int length, int headSize, double bearing, int widthClass,
                                COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    const POINT tip = BearingPoint(centre, length, bearing);
    // The barbs end 15 degrees to either side as seen from the centre, not from the tip, so the
    // head spreads wider as the length grows. With length 50 and head size 6 both ends lie 44 from
    // the centre.
    const POINT a = BearingPoint(centre, length - headSize, bearing + 15.0);
    const POINT b = BearingPoint(centre, length - headSize, bearing - 15.0);
    const RECT la{tip.x, tip.y, a.x, a.y};
    const RECT lb{tip.x, tip.y, b.x, b.y};
    DrawWideLine(&la, widthClass, colour);
    DrawWideLine(&lb, widthClass, colour);
}

void BaseDisplay::DrawTriangleDown(int x, int y, int widthClass, int h, int w, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    // The point (x, y) is the lower tip and w is half the base: x 50, y 40, h 10 and w 6 put the
    // base at row 30, from 44 to 56.
    const POINT p[4] = {{x, y}, {x - w, y - h}, {x + w, y - h}, {x, y}};
    Polyline(p, 4);
}

void BaseDisplay::DrawTriangleUp(int x, int y, int widthClass, int h, int w, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    // Here y is the row of the base and x its middle, so the tip stands h above the given point.
    const POINT p[4] = {{x - w, y}, {x, y - h}, {x + w, y}, {x - w, y}};
    Polyline(p, 4);
}

void BaseDisplay::DrawTriangleLeft(int x, int y, int widthClass, int d, int h, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    const POINT p[4] = {{x, y}, {x + d, y - h}, {x + d, y + h}, {x, y}};
    Polyline(p, 4);
}

void BaseDisplay::DrawHalfTriangle(bool upper, int x, int y, int widthClass, int d, int h, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    // The path is left open: a slanted side from the tip, then the upright back to the tip's row.
    // The side along that row is not drawn.
    const POINT p[3] = {{x, y}, {x + d, upper ? y - h : y + h}, {x + d, y}};
    Polyline(p, 3);
}

void BaseDisplay::DrawChevronUp(int x, int y, int widthClass, int d, int w, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    // Both arms start at the tip because LineTo leaves out its last pixel; drawing towards the tip
    // could leave it unpainted.
    m_dc->MoveTo(x, y);
    m_dc->LineTo(x + w, y + d);
    m_dc->MoveTo(x, y);
    m_dc->LineTo(x - w, y + d);
}

void BaseDisplay::DrawChevronDown(int x, int y, int widthClass, int d, int w, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    m_dc->MoveTo(x, y);
    m_dc->LineTo(x + w, y - d);
    m_dc->MoveTo(x, y);
    m_dc->LineTo(x - w, y - d);
}

void BaseDisplay::DrawChevronRight(int x, int y, int widthClass, int d, int h, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    m_dc->MoveTo(x, y);
    m_dc->LineTo(x - d, y - h);
    m_dc->MoveTo(x, y);
    m_dc->LineTo(x - d, y + h);
}

void BaseDisplay::DrawChevronLeft(int x, int y, int widthClass, int d, int h, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    m_dc->MoveTo(x, y);
    m_dc->LineTo(x + d, y - h);
    m_dc->MoveTo(x, y);
    m_dc->LineTo(x + d, y + h);
}

void BaseDisplay::DrawDiamond(int x, int y, int widthClass, int h, int w, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    // The point (x, y) is the centre, so h and w are half the height and half the width.
    const POINT p[5] = {{x, y + h}, {x - w, y}, {x, y - h}, {x + w, y}, {x, y + h}};
    Polyline(p, 5);
}

void BaseDisplay::DrawTriangleInRect(const RECT* r, int widthClass, int orientation, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    SelectPen(0, widthClass, colour);
    SelectBrush(colour);
    const int L = r->left, T = r->top, R = r->right, B = r->bottom;
    const int m = L + (R - L) / 2;
    const int w = (R - L) / 2;
    const int h = (B - T) / 2;
    POINT p[3];
    // Orientations 0 to 3 are right-angled, with the right angle at the lower left, lower right,
    // upper left and upper right. 4 points up, 5 down, 8 right and 9 left. 6 reaches outside the
    // rectangle: for one from 0 to 20 its base runs from -10 to 10 under a tip at 0.
    switch (orientation) {
    case 0:
        p[0] = {L, B};
        p[1] = {L, T};
        p[2] = {R, B};
        break;
    case 1:
        p[0] = {R, B};
        p[1] = {R, T};
        p[2] = {L, B};
        break;
    case 2:
        p[0] = {L, T};
        p[1] = {R, T};
        p[2] = {L, B};
        break;
    case 3:
        p[0] = {R, T};
        p[1] = {R, B};
        p[2] = {L, T};
        break;
    case 4:
        p[0] = {L, B};
        p[1] = {m, T};
        p[2] = {R, B};
        break;
    case 5:
        p[0] = {L, T};
        p[1] = {R, T};
        p[2] = {m, B};
        break;
    case 6:
        p[0] = {L - w, B};
        p[1] = {L, T};
        p[2] = {R - w, B};
        break;
    case 7:
        p[0] = {L - w, T};
        p[1] = {R, T};
        p[2] = {R - w, B};
        break;
    case 8:
        p[0] = {L, B};
        p[1] = {L, T};
        p[2] = {R, T + h};
        break;
    case 9:
        p[0] = {R, B};
        p[1] = {R, T};
        p[2] = {L, T + h};
        break;
    default: return;
    }
    // Polygon joins the last point to the first, so three points are enough, and fills with the
    // brush selected above.
    m_dc->Polygon(p, 3);
    SelectBrush(Black);
}
