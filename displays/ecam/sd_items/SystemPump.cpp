/*
 * Draws a square symbol whose inner line and colour depend on a state number. OnInitialise turns
 * the five possible lines from percent of the box into pixels and picks the line widths; Draw then
 * selects one line and one colour. State 11 is handled apart and shows "LO" in place of a line.
 */
#include "displays/ecam/sd_items/SystemPump.h"

#include "cockpit/CanvasColours.h"

SystemPump::SystemPump()
    : BaseDisplayItem("%Z% SystemPump Zelk_P_0001_03 SystemPump.cpp $Revision: 1.1 $",
                      "%Z% SystemPump Zelk_P_0001_03 SystemPump.h $Revision: 1.1 $")
{}

void SystemPump::OnInitialise()
{
    // The RECT only carries two end points, not an ordered rectangle: the diagonal starts at 75
    // percent height and ends at 25, so top is greater than bottom.
    auto line = [this](double x1, double y1, double x2, double y2) {
        POINT a, b;
        PercentToPixel(x1, y1, &a);
        PercentToPixel(x2, y2, &b);
        return RECT{a.x, a.y, b.x, b.y};
    };
    m_fullVertical = line(50, 0, 50, 100);
    m_fullHorizontal = line(0, 50, 100, 50);
    m_shortVertical = line(50, 25, 50, 75);
    m_shortHorizontal = line(25, 50, 75, 50);
    m_diagonal = line(25, 75, 75, 25);
    m_frameWidth = m_widthClass;
    m_lineWidth = m_heavyWidthClass;
}

// OnInitialise sets both widths, so a call made before it would be overwritten.
void SystemPump::UseThinLines()
{
    m_frameWidth = m_widthClass;
    m_lineWidth = m_widthClass;
}

void SystemPump::Draw(int state)
{
    if (m_canvas == nullptr)
        return;
    // Clears what an earlier state left inside the frame, since each state draws just one line.
    m_canvas->FillRect(&m_rect, CanvasColour::Black);
    if (state == 11) {
        m_canvas->DrawRect(&m_rect, m_frameWidth, CanvasColour::Amber);
        DrawLo();
        return;
    }
    // States 4, 5 and the undefined ones keep this short horizontal line; only the colour tells 4,
    // green, from the others, amber.
    const RECT* line = &m_shortHorizontal;
    COLORREF colour = CanvasColour::Green;
    switch (state) {
    case 1: line = &m_fullVertical; break;
    case 2: line = &m_shortVertical; break;
    case 3: line = &m_fullHorizontal; break;
    case 4: break;
    case 6:
    case 7:
    case 8:
    case 9:
    case 10: line = &m_diagonal; break;
    default: colour = CanvasColour::Amber; break; // 5 and every undefined state
    }
    m_canvas->DrawRect(&m_rect, m_lineWidth, colour);
    m_canvas->DrawLine(line, m_lineWidth, colour);
}

void SystemPump::DrawLo()
{
    if (m_canvas == nullptr)
        return;
    POINT top, left;
    GetTopCentre(&top);
    GetLeftMiddle(&left);
    DisplayTextRecord r;
    r.x = top.x - ScaleLength(12);
    r.y = left.y - ScaleLength(10);
    r.text = "LO";
    r.background = CanvasColour::Black;
    r.colour = CanvasColour::Amber;
    r.flags = DRF_FONT160;
    r.lineColour = CanvasColour::White;
    m_canvas->DrawTextRecord(&r);
}
