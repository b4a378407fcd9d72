/*
 * Draws a dial with a needle, an optional number, a duct line and optional "H" and "C" legends.
 * OnInitialise places the dial and value items inside this item's rectangle and derives the lines
 * and legend points from the dial; Draw passes the two readings on to them.
 */
#include "displays/ecam/sd_items/TempCtl.h"

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

TempCtl::TempCtl()
    : BaseDisplayItem("%Z% TempCtl Zelk_P_0001_03 TempCtl.cpp $Revision: 1.1 $",
                      "%Z% TempCtl Zelk_P_0001_03 TempCtl.h $Revision: 1.1 $")
{}

void TempCtl::OnInitialise()
{
    RECT r;
    GetRect(&r);
    DisplayBoxRecord d;
    // Height is set from the width as well, which makes the dial's box square.
    d.width = m_boxRecord.width;
    d.height = m_boxRecord.width;
    d.scale = m_scale;
    d.originX = r.left;
    // A third of the height down; multiplying first matters, as 10 / 30 alone would be 0 in whole
    // numbers. A height of 90 gives 30.
    d.originY = r.top + (r.bottom - r.top) * 10 / 30;
    d.canvas = m_canvas;
    m_dial.InitialiseBox(d);
    m_dial.Setup(1, 0.0, 100.0);
    m_dial.SetNeedleHead(30.0);

    DisplayCentredRecord c;
    c.centreHorizontally = 1;
    c.left = r.left;
    c.top = r.top;
    c.right = r.right;
    c.bottom = r.bottom;
    c.width = 5;
    c.height = 5;
    c.scale = m_scale;
    c.originX = r.left;
    c.originY = r.top;
    c.canvas = m_canvas;
    m_value.InitialiseCentred(c);
    m_value.Init(SdValueStyle{1, 0, 0, 1});

    POINT centre;
    // Valid only after InitialiseBox above has placed the dial; the duct and the legends hang on
    // this centre.
    m_dial.GetCentre(&centre);
    POINT bottom;
    GetBottomCentre(&bottom);
    m_duct = RECT{centre.x, centre.y, bottom.x, bottom.y};
    // The legends lie outside the rectangle, "C" left and "H" right, level with the dial's centre.
    m_coldPoint = POINT{r.left - ScaleLength(12), centre.y - ScaleLength(10)};
    m_hotPoint = POINT{r.right + ScaleLength(8), centre.y - ScaleLength(10)};
    POINT dialTop;
    m_dial.GetTopCentre(&dialTop);
    // Runs from the dial's top edge upwards by 8 scaled units.
    m_topTick = RECT{centre.x, dialTop.y, centre.x, dialTop.y - ScaleLength(8)};
}

void TempCtl::Draw(float shown, float needle, COLORREF duct)
{
    if (m_canvas == nullptr)
        return;
    DisplayDialValue v;
    v.value = needle;
    v.arcColour = White;
    v.needleColour = Green;
    m_dial.Draw(v);
    if (m_valueShown)
        m_value.DrawGreen(shown);
    m_canvas->DrawLine(&m_duct, m_widthClass, duct);
    m_canvas->DrawLine(&m_topTick, m_widthClass, White);
    if (m_hotLegend)
        m_canvas->DrawTextLeftXY(m_hotPoint.x, m_hotPoint.y, "H", Black, White, 160);
    if (m_coldLegend)
        m_canvas->DrawTextLeftXY(m_coldPoint.x, m_coldPoint.y, "C", Black, White, 160);
}
