/*
 * Draws a centre column of names and units, with lines leading out to both sides. OnInitialise
 * works out positions for all rows whichever layout is chosen; the layout flag only decides which
 * rows DrawFrame and DrawWithN2 draw.
 */
#include "displays/ecam/ewd/EwdCenter.h"

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

EwdCenter::EwdCenter()
    : BaseDisplayItem("$Id: EwdCenter EwdCenter.cpp kestro 1.0 $", "$Id: EwdCenter EwdCenter.h kestro 1.0 $")
{}

void EwdCenter::OnInitialise()
{
    // Heights in percent of the item's box, in the order of the Row enum; a new row needs an entry
    // in both.
    static constexpr double kDown[RowCount] = {10, 30, 40, 48, 58};
    for (int i = 0; i < RowCount; ++i) {
        PercentToPixel(50, kDown[i], &m_anchors[i]);
        m_units[i] = POINT{m_anchors[i].x, m_anchors[i].y + ScaleLength(30)};
        const POINT a = m_anchors[i];
        // The lowest row's leaders slope more, down to the N2 readouts.
        const int y0 = i == Row58 ? ScaleLength(20) : ScaleLength(30);
        const int y1 = i == Row58 ? ScaleLength(40) : ScaleLength(35);
        // Leaders mirror each other about the anchor, running from 30 to 80 units out on either
        // side.
        m_leaders[i][0] = RECT{a.x - ScaleLength(30), a.y + y0, a.x - ScaleLength(80), a.y + y1};
        m_leaders[i][1] = RECT{a.x + ScaleLength(30), a.y + y0, a.x + ScaleLength(80), a.y + y1};
    }
}

void EwdCenter::DrawRow(Row row, const char* name, const char* unit, bool leaders)
{
    DisplayTextRecord t;
    t.x = m_anchors[row].x;
    t.y = m_anchors[row].y;
    t.text = name;
    t.background = Black;
    t.colour = White;
    t.flags = DRF_CENTRE | DRF_FONT213;
    t.lineColour = White;
    m_canvas->DrawTextRecord(&t);
    // The record is reused for the unit, so only the fields that differ are set again.
    if (unit != nullptr) {
        t.x = m_units[row].x;
        t.y = m_units[row].y;
        t.text = unit;
        t.colour = Cyan;
        t.flags = DRF_CENTRE | DRF_FONT160;
        m_canvas->DrawTextRecord(&t);
    }
    if (leaders)
        for (const RECT& l : m_leaders[row])
            m_canvas->DrawLine(&l, m_widthClass, White);
}

void EwdCenter::DrawFrame()
{
    if (m_canvas == nullptr)
        return;
    if (m_epr) {
        DrawRow(Row10, "EPR", nullptr, false);
        DrawRow(Row30, "EGT", m_canvas->GetCelsiusPrefix(), false);
        DrawRow(Row48, "N1", "%", false);
        return;
    }
    DrawRow(Row10, "N1", "%", false);
    DrawRow(Row30, "EGT", "C", false);
    DrawRow(Row40, "N2", "%", true);
    DrawRow(Row48, "FF", "kg/hr", true);
}

void EwdCenter::DrawWithN2()
{
    DrawFrame();
    // The canvas is tested again because DrawFrame returns silently without one. The N1 layout
    // already has its N2 row.
    if (m_canvas != nullptr && m_epr)
        DrawRow(Row58, "N2", "%", true);
}
