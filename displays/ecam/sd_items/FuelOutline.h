// The fixed outline of the wing and centre tanks on the fuel page, and the
// base every fuel page outline shares: fixed heavy white lines.
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "cockpit/CanvasColours.h"

// N fixed lines, placed in percent of the item and drawn heavy and white.
template <int N> class FuelOutlineLines : public BaseDisplayItem {
public:
    static constexpr int kLineCount = N;

    using BaseDisplayItem::BaseDisplayItem;

    void DrawFrame() override
    {
        if (m_canvas == nullptr)
            return;
        for (const RECT& l : m_lines)
            m_canvas->DrawLine(&l, m_heavyWidthClass, CanvasColour::White);
    }
    // Line n counted from 1, in the drawing order.
    const RECT& GetLine(int n) const { return m_lines[n - 1]; }

protected:
    // Lines in percent of the item, {x1, y1, x2, y2}.
    void PlaceLines(const double (&points)[N][4])
    {
        for (int i = 0; i < N; ++i) {
            POINT a, b;
            PercentToPixel(points[i][0], points[i][1], &a);
            PercentToPixel(points[i][2], points[i][3], &b);
            m_lines[i] = RECT{a.x, a.y, b.x, b.y};
        }
    }

private:
    RECT m_lines[N]{};
};

class FuelOutline : public FuelOutlineLines<14> {
public:
    FuelOutline();

protected:
    void OnInitialise() override;
};
