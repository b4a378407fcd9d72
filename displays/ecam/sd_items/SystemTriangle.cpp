/*
 * Draws a triangle pointing in one of four directions with up to two labels stacked above or below
 * it. The label setters copy the texts, choose the side and measure the first label; the drawing
 * calls use those stored results. Draw fixes the label colour to white and passes on to
 * DrawWithLabelColour, which draws the symbol first and the labels after it.
 */
#include "displays/ecam/sd_items/SystemTriangle.h"

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

SystemTriangle::SystemTriangle()
    : BaseDisplayItem("%Z% SystemTriangle Zelk_P_0001_03 SystemTriangle.cpp $Revision: 1.1 $",
                      "%Z% SystemTriangle Zelk_P_0001_03 SystemTriangle.h $Revision: 1.1 $")
{}

void SystemTriangle::SetLabel(const char* text)
{
    SetLabelPlaced(text, false);
}

void SystemTriangle::SetLabels(const char* first, const char* second)
{
    SetLabelsPlaced(first, second, false);
}

void SystemTriangle::SetLabelPlaced(const char* text, bool above)
{
    CopyText(m_label1, text, kLabelSize);
    m_label1Shown = true;
    // Only the flag is cleared: the earlier second text stays in m_label2 and GetLabel2 still
    // returns it.
    m_label2Shown = false;
    m_labelsAbove = above;
    // Kept for DrawLabels, which needs the height to place text above the triangle. Without a
    // canvas nothing can be measured and the height is 0.
    m_labelHeight = m_canvas != nullptr ? m_canvas->GetTextHeight(BaseDisplay::FontSmall, m_label1) : 0;
}

void SystemTriangle::SetLabelsPlaced(const char* first, const char* second, bool above)
{
    CopyText(m_label1, first, kLabelSize);
    CopyText(m_label2, second, kLabelSize);
    m_label1Shown = true;
    m_label2Shown = true;
    m_labelsAbove = above;
    m_labelHeight = m_canvas != nullptr ? m_canvas->GetTextHeight(BaseDisplay::FontSmall, m_label1) : 0;
}

void SystemTriangle::Draw(COLORREF colour)
{
    DrawWithLabelColour(colour, CanvasColour::White);
}

void SystemTriangle::DrawWithLabelColour(COLORREF colour, COLORREF labelColour)
{
    if (m_canvas == nullptr || m_type < 0 || m_type > 7)
        return;
    // Stored because DrawLabels takes the colour from the member, so it must be set before that
    // call.
    m_labelColour = labelColour;
    DrawSymbol(colour);
    DrawLabels();
}

void SystemTriangle::DrawSymbol(COLORREF colour)
{
    const RECT& r = m_rect;
    const int cx = r.left + (r.right - r.left) / 2;
    const int cy = r.top + (r.bottom - r.top) / 2;
    auto stroke = [&](int x1, int y1, int x2, int y2) { m_canvas->DrawLine(x1, y1, x2, y2, m_widthClass, colour); };
    switch (m_type) {
    // The outline types draw two sides from the base corners to the apex, then the base. Here the
    // apex is the middle of the top edge; the sideways types use cy instead.
    case 0:
        stroke(r.left, r.bottom, cx, r.top);
        stroke(r.right, r.bottom, cx, r.top);
        stroke(r.left, r.bottom, r.right, r.bottom);
        break;
    case 2:
        stroke(r.left, r.top, cx, r.bottom);
        stroke(r.right, r.top, cx, r.bottom);
        stroke(r.left, r.top, r.right, r.top);
        break;
    case 4:
        stroke(r.right, r.top, r.left, cy);
        stroke(r.right, r.bottom, r.left, cy);
        stroke(r.right, r.top, r.right, r.bottom);
        break;
    case 6:
        stroke(r.left, r.top, r.right, cy);
        stroke(r.left, r.bottom, r.right, cy);
        stroke(r.left, r.top, r.left, r.bottom);
        break;
    // The odd types give the whole rectangle to the canvas, with a different shape number for each
    // direction.
    case 1: m_canvas->DrawTriangleInRectThin(&r, 4, colour); break;
    case 3: m_canvas->DrawTriangleInRectThin(&r, 5, colour); break;
    case 5: m_canvas->DrawTriangleInRectThin(&r, 9, colour); break;
    case 7: m_canvas->DrawTriangleInRectThin(&r, 8, colour); break;
    default: break;
    }
}

void SystemTriangle::DrawLabels()
{
    const RECT& r = m_rect;
    // A gap of 2 pixels separates triangle and text. With the top edge at 100 and a label height
    // of 12, the first label goes to 86 and the second to 74; with labels below and a bottom edge
    // at 100, the first goes to 102.
    POINT at{r.left + (r.right - r.left) / 2, m_labelsAbove ? r.top - 2 - m_labelHeight : r.bottom + 2};
    auto draw = [&](const char* text) {
        m_canvas->DrawTextCentre(&at, text, CanvasColour::Black, m_labelColour, BaseDisplay::FontSmall);
    };
    if (m_labelsAbove) {
        if (m_label1Shown)
            draw(m_label1);
        // The stack grows away from the triangle, so the first label stays nearest to it on either
        // side.
        at.y -= m_labelHeight;
        if (m_label2Shown)
            draw(m_label2);
    } else {
        if (m_label1Shown)
            draw(m_label1);
        at.y += m_canvas->GetTextHeight(BaseDisplay::FontLarge, m_label2);
        if (m_label2Shown)
            draw(m_label2);
    }
}
