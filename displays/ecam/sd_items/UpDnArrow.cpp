/*
 * Turns the item's box into seven line segments at initialisation and, on each draw, paints four
 * of them: the stem, then the diagonal and two head strokes of the chosen direction.
 */
#include "displays/ecam/sd_items/UpDnArrow.h"

UpDnArrow::UpDnArrow()
    : BaseDisplayItem("%Z% UpDnArrow Zelk_P_0001_03 UpDnArrow.cpp $Revision: 1.1 $",
                      "%Z% UpDnArrow Zelk_P_0001_03 UpDnArrow.h $Revision: 1.1 $")
{}

void UpDnArrow::OnInitialise()
{
    POINT l, r, t, b;
    GetLeftMiddle(&l);
    GetRightMiddle(&r);
    GetTopCentre(&t);
    GetBottomCentre(&b);
    const int cx = t.x;
    const int cy = l.y;
    const int top = t.y;
    const int bottom = b.y;
    const int right = r.x;
    m_lines[Stem] = RECT{l.x, cy, cx, cy};
    m_lines[UpDiagonal] = RECT{cx, cy, right, top};
    // Each head stroke starts at the tip and runs back into the box, one along the edge and one
    // slanting 5 across and 10 inwards, in scaled units.
    m_lines[UpHead1] = RECT{right, top, right - ScaleLength(10), top};
    m_lines[UpHead2] = RECT{right, top, right - ScaleLength(5), top + ScaleLength(10)};
    m_lines[DownDiagonal] = RECT{cx, cy, right, bottom};
    m_lines[DownHead1] = RECT{right, bottom, right - ScaleLength(10), bottom};
    m_lines[DownHead2] = RECT{right, bottom, right - ScaleLength(5), bottom - ScaleLength(10)};
}

void UpDnArrow::Draw(bool up, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawLine(&m_lines[Stem], m_widthClass, colour);
    // Row 0 holds the downward strokes and row 1 the upward ones.
    const Line lines[2][3] = {{DownDiagonal, DownHead1, DownHead2}, {UpDiagonal, UpHead1, UpHead2}};
    for (Line i : lines[up ? 1 : 0])
        m_canvas->DrawLine(&m_lines[i], m_widthClass, colour);
}
