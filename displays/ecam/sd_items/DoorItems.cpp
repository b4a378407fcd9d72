/*
 * Draws three small items: a red cross in its box, an arc of an ellipse, and an oxygen group made
 * of texts and a pressure value. Each works out its positions in OnInitialise and uses them when
 * drawing, which does nothing without a canvas. The oxygen group passes its own rectangle, scale
 * and canvas on to its four children.
 */
#include "displays/ecam/sd_items/DoorItems.h"

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"

using namespace CanvasColour;

void CrossItem::OnInitialise()
{
    POINT l, r, t, b;
    GetLeftMiddle(&l);
    GetRightMiddle(&r);
    GetTopCentre(&t);
    GetBottomCentre(&b);
    // Half the width and height, added to the left and top edges: with edges at x = 10 and x = 50,
    // w is 20 and the vertical line stands at x = 30.
    const int w = (r.x - l.x) / 2;
    const int h = (b.y - t.y) / 2;
    m_vertical = RECT{l.x + w, t.y, l.x + w, b.y};
    m_horizontal = RECT{l.x, t.y + h, r.x, t.y + h};
    m_box = m_rect;
}

void CrossItem::DrawFrame()
{
    if (m_canvas == nullptr)
        return;
    DrawRedOutline();
    m_canvas->DrawLine(m_vertical.left, m_vertical.top, m_vertical.right, m_vertical.bottom, m_widthClass, Red);
    m_canvas->DrawLine(m_horizontal.left, m_horizontal.top, m_horizontal.right, m_horizontal.bottom, m_widthClass, Red);
}

DisplayPartElipse::DisplayPartElipse()
    : BaseDisplayItem("%Z% DisplayPartElipse Zelk_P_0001_03 DoorItems.cpp $Revision: 1.1 $",
                      "%Z% DisplayPartElipse Zelk_P_0001_03 DoorItems.h $Revision: 1.1 $")
{}

void DisplayPartElipse::OnInitialise()
{
    // The order must match the enum in DrawPart, whose constants index this array.
    m_corners[0] = POINT{m_rect.left, m_rect.top};
    m_corners[1] = POINT{m_rect.right, m_rect.top};
    m_corners[2] = POINT{m_rect.left, m_rect.bottom};
    m_corners[3] = POINT{m_rect.right, m_rect.bottom};
}

void DisplayPartElipse::DrawPart(int part, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    enum { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
    // The start values serve any part number without a case: the left quarter. The arc runs
    // counter-clockwise between the corners, so swapping from and to would draw the rest of the
    // ellipse instead.
    int from = kTopLeft, to = kBottomLeft;
    switch (part) {
    case 0:
        from = kTopRight;
        to = kBottomLeft;
        break;
    case 1:
        from = kBottomRight;
        to = kTopLeft;
        break;
    case 2:
        from = kTopLeft;
        to = kTopRight;
        break;
    case 3:
        from = kBottomLeft;
        to = kBottomRight;
        break;
    default: break;
    }
    m_canvas->DrawArc(&m_rect, &m_corners[from], &m_corners[to], m_heavyWidthClass, colour);
}

DisplayOxygen::DisplayOxygen()
    : BaseDisplayItem("%Z% DisplayOxygen Zelk_P_0001_03 DoorItems.cpp $Revision: 1.1 $",
                      "%Z% DisplayOxygen Zelk_P_0001_03 DoorItems.h $Revision: 1.1 $")
{}

void DisplayOxygen::OnInitialise()
{
    RECT r;
    GetRect(&r);
    // Percentages are relative to the group's rectangle. Each child is placed before its text or
    // style is set; for m_value this order is needed, as its OnInitialise resets the style.
    auto place = [&](BaseDisplayItem& item, double left, double top) {
        DisplayCentredRecord c;
        c.left = r.left;
        c.top = r.top;
        c.right = r.right;
        c.bottom = r.bottom;
        c.leftPercent = left;
        c.topPercent = top;
        c.scale = m_scale;
        c.originX = r.left;
        c.originY = r.top;
        c.canvas = m_canvas;
        item.InitialiseCentred(c);
    };
    const SdTextStyle large{1, 0, 0, 0};
    place(m_legend, 0, 0);
    m_legend.SetText("CKPT OXY", large);
    place(m_warning, 0, 70);
    m_warning.SetText("REGUL LO PR", large);
    place(m_unit, 40, 42);
    m_unit.SetText("PSI", SdTextStyle{});
    place(m_value, 0, 35);
    m_value.Init(SdValueStyle{0, 0, 1, 0});
}

void DisplayOxygen::Draw(const OxygenRecord* r, bool small, bool framed)
{
    if (m_canvas == nullptr || r == nullptr)
        return;
    const float psi = r->pressure * static_cast<float>(kPsiPerPascal);
    // Set on each call before the number is drawn, because DrawSized reads the flag and it would
    // otherwise persist from the previous draw.
    m_value.SetFramed(framed);
    // Only status 3 honours small; 0, 4, 5 and 6 use the large font. Any other status leaves the
    // number out, while the legend and unit are still drawn. The number itself is passed with
    // status 0, so this status does not reach the canvas.
    switch (r->status) {
    case 0:
    case 4:
    case 5:
    case 6: m_value.DrawSized(psi, 0, false); break;
    case 3: m_value.DrawSized(psi, 0, small); break;
    default: break;
    }
    m_legend.Draw(r->status == 6 ? Amber : White);
    // The low-pressure text belongs to status 5 alone, whereas status 6 turns the legend amber.
    if (r->status == 5)
        m_warning.Draw(Amber);
    m_unit.Draw(Cyan);
}
