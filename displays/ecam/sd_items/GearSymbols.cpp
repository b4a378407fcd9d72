/*
 * Maps a numeric gear state to a colour and strokes triangular symbols in that colour on the
 * display canvas. Both items work out their pixel geometry in OnInitialise from m_rect and the
 * draw calls only reuse it, so a changed rectangle needs a new initialisation. A state without a
 * colour draws nothing, which GearPosInd keeps apart from invalid data, shown as an amber XX.
 */
#include "displays/ecam/sd_items/GearSymbols.h"

#include <algorithm>
#include <cmath>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

// On false the output is left unwritten, so a caller has to test the result before it uses the
// colour.
bool GearStateColour(int state, COLORREF* colour)
{
    switch (state) {
    case 0: *colour = Green; return true;
    case 1:
    case 3: *colour = Red; return true;
    default: return false;
    }
}

GearHalfInd::GearHalfInd()
    : BaseDisplayItem("%Z% GearHalfInd Zelk_P_0001_03 GearSymbols.cpp $Revision: 1.1 $",
                      "%Z% GearHalfInd Zelk_P_0001_03 GearSymbols.h $Revision: 1.1 $")
{}

void GearHalfInd::SetSide(int side)
{
    // The side selects a block of four points in m_hatch, 0 to 3 or 4 to 7, so a value other than
    // 0 or 1 would index outside the array.
    m_side = std::clamp(side, 0, 1);
}

void GearHalfInd::OnInitialise()
{
    RECT r = m_rect;
    m_left = r.left;
    m_top = r.top;
    m_right = r.right;
    m_bottom = r.bottom;
    const double W = m_right - m_left;
    const double H = m_bottom - m_top;
    struct Fraction {
        double x, y;
    };
    static constexpr Fraction kMain[8] = {{0.2, 0.2},  {0.4, 0.35}, {0.6, 0.55}, {0.8, 0.75},
                                          {0.2, 0.75}, {0.4, 0.55}, {0.6, 0.35}, {0.8, 0.2}};
    static constexpr Fraction kNose[8] = {{0.1, 0.0},  {0.25, 0.25}, {0.45, 0.45}, {0.65, 0.65},
                                          {0.1, 0.85}, {0.25, 0.65}, {0.45, 0.45}, {0.65, 0.25}};
    // The table is chosen here, so SetNose has no effect on points already computed. The first
    // four entries serve side 0, the last four side 1.
    const Fraction* f = m_nose ? kNose : kMain;
    for (int i = 0; i < 8; ++i) {
        const int shift = (m_nose && i >= 4) ? m_widthClass : 0;
        m_hatch[i].x = m_left + static_cast<int>(f[i].x * W) + shift;
        m_hatch[i].y = m_top + static_cast<int>(f[i].y * H);
    }
}

void GearHalfInd::Draw(int state)
{
    COLORREF c;
    if (m_canvas == nullptr || !GearStateColour(state, &c))
        return;
    const int w = m_widthClass;
    const int L = m_left, T = m_top, R = m_right, B = m_bottom;
    m_canvas->DrawLine(L, T, R, T, w, c);
    if (m_side == 0) {
        m_canvas->DrawLine(R, T, R, B, w, c);
        m_canvas->DrawLine(L, T, R, B, w, c);
    } else {
        m_canvas->DrawLine(L, T, L, B, w, c);
        m_canvas->DrawLine(R, T, L, B, w, c);
    }
    // Each stroke drops from the top edge to its stored point; side 1 starts at index 4.
    for (int i = 0; i < 4; ++i) {
        const POINT& p = m_hatch[m_side * 4 + i];
        m_canvas->DrawLine(p.x, T, p.x, p.y, w, c);
    }
}

GearPosInd::GearPosInd()
    : BaseDisplayItem("%Z% GearPosInd Zelk_P_0001_03 GearSymbols.cpp $Revision: 1.1 $",
                      "%Z% GearPosInd Zelk_P_0001_03 GearSymbols.h $Revision: 1.1 $")
{}

void GearPosInd::OnInitialise()
{
    m_left = m_rect.left;
    m_top = m_rect.top;
    m_right = m_rect.right;
    m_bottom = m_rect.bottom;
    const double L = m_left, T = m_top;
    const double W = m_right - m_left;
    const double H = m_bottom - m_top;
    const double s = W / 8.0;
    // Slope of the slanted edges, equal to H / (W / 2). With W 80 and H 60, s is 10 and t is 1.5,
    // so the strokes for k 1, 2 and 3 end 15, 30 and 45 below the top, on the edge itself. A zero
    // height takes slope 0 instead of dividing by it.
    const double t = H > 0.0 ? std::tan(M_PI / 2.0 - std::atan((W / 2.0) / H)) : 0.0;
    auto line = [](double x1, double y1, double x2, double y2) {
        return RECT{static_cast<LONG>(x1), static_cast<LONG>(y1), static_cast<LONG>(x2), static_cast<LONG>(y2)};
    };
    for (int k = 1; k <= 3; ++k) {
        m_hatch[k - 1] = line(L + k * s, T, L + k * s, T + k * s * t);
        m_hatch[k + 2] = line(L + W - k * s, T, L + W - k * s, T + k * s * t);
    }
    m_centre = line(L + W / 2.0, T, L + W / 2.0, m_bottom);
    // One integer midpoint serves both slanted edges, so they meet in the same pixel.
    const int m = m_left + (m_right - m_left) / 2;
    m_topEdge = RECT{m_left, m_top, m_right, m_top};
    m_leftEdge = RECT{m_left, m_top, m, m_bottom};
    m_rightEdge = RECT{m_right, m_top, m, m_bottom};
    m_anchor = POINT{m, m_top};
    const int iw = m_right - m_left, ih = m_bottom - m_top;
    m_marks[0] = RECT{m_left, m_top, m_left + iw / 9, m_top + ih / 5};
    m_marks[1] = RECT{m_right, m_top, m_right - iw / 9, m_top + ih / 5};
}

void GearPosInd::Line(const RECT& l, COLORREF colour)
{
    m_canvas->DrawLine(l.left, l.top, l.right, l.bottom, m_widthClass, colour);
}

// Uses m_canvas untested, so callers have to rule out null first, as both draw methods do.
void GearPosInd::DrawInvalid()
{
    m_canvas->DrawTextCentre(&m_anchor, "XX", Black, Amber, 160);
    Line(m_topEdge, Amber);
    Line(m_marks[0], Amber);
    Line(m_marks[1], Amber);
}

void GearPosInd::DrawTriangle(int state, bool valid)
{
    if (m_canvas == nullptr)
        return;
    COLORREF c;
    const bool shown = GearStateColour(state, &c);
    // Validity outranks the state: invalid data shows XX even for state 2, which has no colour.
    if (!valid) {
        DrawInvalid();
    } else if (shown) {
        Line(m_topEdge, c);
        Line(m_leftEdge, c);
        Line(m_rightEdge, c);
    }
}

void GearPosInd::DrawHatchedTriangle(int state, bool valid)
{
    if (m_canvas == nullptr)
        return;
    COLORREF c;
    const bool shown = GearStateColour(state, &c);
    if (!valid) {
        DrawInvalid();
        return;
    }
    if (!shown)
        return;
    const RECT box{m_left, m_top, m_right, m_bottom};
    // The black triangle goes first so that the coloured edges and hatching land on top of it.
    m_canvas->DrawTriangleInRect(&box, 1, 5, Black);
    Line(m_topEdge, c);
    Line(m_leftEdge, c);
    Line(m_rightEdge, c);
    for (const RECT& h : m_hatch)
        Line(h, c);
    Line(m_centre, c);
}
