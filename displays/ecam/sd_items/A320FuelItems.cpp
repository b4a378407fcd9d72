/*
 * Works out and draws a valve symbol and the line tables of two wing outlines. A320FuelXfr
 * computes its circle and the stubs for both sides at placement, and the draw calls pick one by
 * m_side, so the side may change between draws while the length factor counts only when the item
 * is placed. The outlines fill a table of line ends and hand it to PlaceLines.
 */
#include "displays/ecam/sd_items/A320FuelItems.h"

#include "cockpit/CanvasColours.h"

// ------------------------------------------------------------------ transfer valve

A320FuelXfr::A320FuelXfr()
    : BaseDisplayItem("%Z% A320FuelXfr Zelk_P_0001_03 A320FuelXfr.cpp $Revision: 1.1 $",
                      "%Z% A320FuelXfr Zelk_P_0001_03 A320FuelXfr.h $Revision: 1.1 $")
{}

// The draw methods index two-entry arrays with m_side unchecked, so it must stay 0 or 1.
// SetSide(7) stores 1.
void A320FuelXfr::SetSide(int side)
{
    m_side = side < 0 ? 0 : (side > 1 ? 1 : side);
}

void A320FuelXfr::OnInitialise()
{
    RECT r;
    GetRect(&r);
    m_circle = r;
    const int w = r.right - r.left;
    const int h = w / 2;
    const int length = w * m_lengthFactor;
    // Each RECT holds a line's start and end, not an ordered box, so the left stub has right
    // smaller than left. With left 100, top 50, width 20 and factor 4, the stubs run from (120,60)
    // to (200,60) and from (100,60) to (20,60).
    m_horizontal[0] = RECT{r.right, r.top + h, r.right + length, r.top + h};
    m_horizontal[1] = RECT{r.left, r.top + h, r.left - length, r.top + h};
    // Downwards the stub is the same whatever the side.
    m_vertical[0] = RECT{r.left + h, r.bottom, r.left + h, r.bottom + length};
    m_vertical[1] = m_vertical[0];
}

void A320FuelXfr::DrawHorizontal(COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawEllipse(&m_circle, m_widthClass, colour);
    m_canvas->DrawLine(&m_horizontal[m_side], m_widthClass, colour);
}

void A320FuelXfr::DrawVertical(COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawEllipse(&m_circle, m_widthClass, colour);
    m_canvas->DrawLine(&m_vertical[m_side], m_widthClass, colour);
}

void A320FuelXfr::DrawHorizontal()
{
    DrawHorizontal(CanvasColour::Amber);
}

void A320FuelXfr::DrawVertical()
{
    DrawVertical(CanvasColour::Amber);
}

// ------------------------------------------------------------------ outlines

A320WingOutline::A320WingOutline()
    : FuelOutlineLines("%Z% A320WingOutline Zelk_P_0001_03 A320WingOutline.cpp $Revision: 1.1 $",
                       "%Z% A320WingOutline Zelk_P_0001_03 A320WingOutline.h $Revision: 1.1 $")
{}

void A320WingOutline::OnInitialise()
{
    // The centre band between x1 and x2 is split in thirds; the tips lie 15
    // outside it and 2 higher.
    const double x1 = 20, x2 = 80, y1 = 68, y2 = 77;
    // With these values a third is 20, so the dividers stand at 40 and 60 and the tips at 5 and
    // 95.
    const double third = (x2 - x1) / 3.0;
    const double tipLeft = x1 - 15, tipRight = x2 + 15;
    const double points[kLineCount][4] = {
        {x1, y1, x2, y1},
        {x1, y2, x2, y2},
        {x1 + third, y2, x1 + third, y1},
        {x1 + 2 * third, y2, x1 + 2 * third, y1},
        {tipLeft, y1 - 2, tipLeft, y2 - 2},
        {tipRight, y1 - 2, tipRight, y2 - 2},
        {tipLeft, y1 - 2, x1, y1},
        {tipLeft, y2 - 2, x1, y2},
        {tipRight, y1 - 2, x2, y1},
        {tipRight, y2 - 2, x2, y2},
    };
    PlaceLines(points);
}

A321WingOutline::A321WingOutline()
    : FuelOutlineLines("%Z% A321WingOutline Zelk_P_0001_03 A321WingOutline.cpp $Revision: 1.1 $",
                       "%Z% A321WingOutline Zelk_P_0001_03 A321WingOutline.h $Revision: 1.1 $")
{}

void A321WingOutline::OnInitialise()
{
    // The top edge rises from 47 at the tips through 42 to 37 in the centre. The x values mirror
    // about 50, so a change on one side needs its partner on the other, as with 37 to 40 and 63 to
    // 60.
    const double lower = 55;
    const double centreTop = 37;
    const double tipTop = centreTop + 10;
    const double innerTop = centreTop + 5;
    const double points[kLineCount][4] = {
        {5, lower, 95, lower},          {5, lower, 5, tipTop},         {95, lower, 95, tipTop},
        {20, lower, 20, innerTop},      {37, lower, 40, centreTop},    {63, lower, 60, centreTop},
        {80, lower, 80, innerTop},      {5, tipTop, 20, innerTop},     {20, innerTop, 40, centreTop},
        {40, centreTop, 60, centreTop}, {60, centreTop, 80, innerTop}, {80, innerTop, 95, tipTop},
    };
    PlaceLines(points);
}
