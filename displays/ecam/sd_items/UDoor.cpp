/*
 * Draws a door as a leaf line, a hinge circle and frame lines. OnInitialise computes the shapes
 * for both sides, and m_side picks the index at each draw, so the side can change without a new
 * layout. m_nose selects one of two layouts and is read both there and when drawing, so it must be
 * settled before placement.
 */
#include "displays/ecam/sd_items/UDoor.h"

#include <algorithm>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

UDoor::UDoor()
    : BaseDisplayItem("%Z% UDoor Zelk_P_0001_03 UDoor.cpp $Revision: 1.1 $",
                      "%Z% UDoor Zelk_P_0001_03 UDoor.h $Revision: 1.1 $")
{}

void UDoor::SetSide(int side)
{
    // The side is used directly as an array index, so it is held to 0 or 1.
    m_side = std::clamp(side, 0, 1);
}

void UDoor::OnInitialise()
{
    const int L = m_rect.left, T = m_rect.top, R = m_rect.right, B = m_rect.bottom;
    const int h = B - T;
    auto at = [this](double px, double py) {
        POINT p;
        PercentToPixel(px, py, &p);
        return p;
    };
    auto from = [](int x1, int y1, POINT p) { return RECT{x1, y1, p.x, p.y}; };
    const int x75 = at(75, 0).x;
    const int x25 = at(25, 0).x;
    if (m_nose) {
        // The circle is as wide as the box is high and centred on the top edge: with T 100 and B
        // 110 it spans 95 to 105.
        m_hinge[0] = RECT{L - h, T - h / 2, L, B - h / 2};
        m_hinge[1] = RECT{R, T - h / 2, R + h, B - h / 2};
        m_frame[0] = RECT{L - h, T, L - 3 * h, T};
        m_frame[1] = RECT{R + h, T, R + 3 * h, T};
        m_closed = RECT{L, T, R, T};
        // Percentages above 100 reach outside the box: with a height of 10, the open leaf ends 50
        // below the top edge while moving inwards from the left.
        m_open[0] = from(L, T, at(40, 500));
        m_open[1] = from(R, T, at(60, 500));
    } else {
        // In this layout the circles sit at 75 and 25 percent of the width, each on the outer side
        // of its mark, and the frame starts at the circle's far edge.
        m_hinge[0] = RECT{x75, T - h / 2, x75 + h, B - h / 2};
        m_hinge[1] = RECT{x25 - h, T - h / 2, x25, B - h / 2};
        m_frame[0] = RECT{x75 + h, T, R, T};
        m_frame[1] = RECT{x25 - h, T, L, T};
        m_closed = RECT{R, T, L, T};
        const POINT p75 = at(75, 0), p25 = at(25, 0);
        m_open[0] = from(p75.x, p75.y, at(90, 530));
        m_open[1] = from(p25.x, p25.y, at(10, 530));
        m_stub[0] = RECT{L - h, T, L, T};
        m_stub[1] = RECT{R + h, T, R, T};
        m_tick[0] = RECT{x75 + h, T, x75 + h, B};
        m_tick[1] = RECT{x25 - h, T, x25 - h, B};
    }
}

void UDoor::Line(const RECT& l, COLORREF colour)
{
    m_canvas->DrawLine(l.left, l.top, l.right, l.bottom, m_widthClass, colour);
}

void UDoor::Draw(int state)
{
    DrawColoured(Green, White, state);
}

void UDoor::DrawColoured(COLORREF leafColour, COLORREF frameColour, int state)
{
    if (m_canvas == nullptr)
        return;
    // States 0 and 2 show the closed leaf in the caller's colour. Any other value, such as 1,
    // shows the open leaf, and that is amber whatever leafColour says.
    if (state == 0 || state == 2)
        Line(m_closed, leafColour);
    else
        Line(m_open[m_side], Amber);
    m_canvas->DrawEllipse(&m_hinge[m_side], m_widthClass, frameColour);
    Line(m_frame[m_side], frameColour);
    if (!m_nose)
        Line(m_stub[m_side], frameColour);
}

// Takes no state: the leaf is drawn closed and every part is amber.
void UDoor::DrawAmber()
{
    if (m_canvas == nullptr)
        return;
    Line(m_closed, Amber);
    m_canvas->DrawEllipse(&m_hinge[m_side], m_widthClass, Amber);
    Line(m_frame[m_side], Amber);
    if (!m_nose)
        Line(m_stub[m_side], Amber);
}

// Draws the circle and the tick alone, without leaf or frame.
void UDoor::DrawHingeTick(COLORREF circleColour, COLORREF tickColour)
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawEllipse(&m_hinge[m_side], m_widthClass, circleColour);
    Line(m_tick[m_side], tickColour);
}
