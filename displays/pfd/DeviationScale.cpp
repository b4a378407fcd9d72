/*
 * Lays out and draws one deviation scale, upright or across, with an index that moves along it
 * from the centre. SetRange fixes the span, OnInitialise turns the item's rectangle and that span
 * into dot positions and pixels per unit, and the public draw methods differ in how their
 * arguments decide whether DrawScale and DrawIndex run. A range changed after the layout would
 * still be drawn with the old pixel factor.
 */
#include "displays/pfd/DeviationScale.h"

#include <algorithm>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

CPfdDeviationScale::CPfdDeviationScale()
    : BaseDisplayItem("%Z% CPfdDeviationScale Zelk_P_0001_02 PfdDeviationScale.cpp $Revision: 1.3 $",
                      "%Z% CPfdDeviationScale Zelk_P_0001_02 PfdDeviationScale.h $Revision: 1.2 $")
{}

CPfdDeviationScale::~CPfdDeviationScale() = default;

void CPfdDeviationScale::SetRange(double minimum, double maximum, double /*intervals*/)
{
    // A refused range leaves the earlier limits in force, so the minimum stays below the maximum
    // as std::clamp needs.
    if (maximum <= minimum)
        return; // an empty range would leave nothing to divide by
    m_minimum = minimum;
    m_maximum = maximum;
    m_span = maximum - minimum;
}

void CPfdDeviationScale::OnInitialise()
{
    const RECT& r = GetStoredRect();
    const int radius = ScaleLength(8);
    m_radius = radius;
    auto dot = [radius](int x, int y) { return RECT{x - radius, y - radius, x + radius, y + radius}; };
    if (IsVertical()) {
        POINT lm, rm;
        GetLeftMiddle(&lm);
        GetRightMiddle(&rm);
        m_zeroLine = RECT{lm.x + radius, lm.y, rm.x - radius, rm.y};
        // Quarter steps put the outer dots on the ends of the scale and the inner ones halfway.
        // With a height of 400 and a range of -0.8 to 0.8, a step is 100 and m_pixelsPerUnit is
        // 250, so 0.4 lands on an inner dot.
        const int q = (r.bottom - r.top) / 4;
        const int x = r.left + 2 * radius;
        const int ys[4] = {lm.y - 2 * q, lm.y - q, lm.y + q, lm.y + 2 * q};
        for (int i = 0; i < 4; ++i)
            m_dots[i] = dot(x, ys[i]);
        m_pixelsPerUnit = (r.bottom - r.top) / m_span;
        m_centre = lm.y;
        m_fixed = r.left + 2 * radius;
        m_circleAxis = rm.x;
    } else {
        POINT tc, bc;
        GetTopCentre(&tc);
        GetBottomCentre(&bc);
        m_zeroLine = RECT{tc.x, tc.y + radius, bc.x, bc.y - radius};
        const int q = (r.right - r.left) / 4;
        const int y = r.top + 2 * radius;
        const int xs[4] = {tc.x - 2 * q, tc.x - q, tc.x + q, tc.x + 2 * q};
        for (int i = 0; i < 4; ++i)
            m_dots[i] = dot(xs[i], y);
        m_pixelsPerUnit = (r.right - r.left) / m_span;
        m_centre = tc.x;
        m_fixed = r.top + 2 * radius;
    }
}

void CPfdDeviationScale::DrawScale()
{
    BaseDisplay* canvas = GetCanvas();
    if (!m_circle)
        for (const RECT& d : m_dots)
            canvas->DrawHollowEllipse(&d, GetLineWidth(), White);
    canvas->DrawLine(&m_zeroLine, ScaleLength(10), Yellow);
}

void CPfdDeviationScale::DrawIndex(double value)
{
    BaseDisplay* canvas = GetCanvas();
    // The offset counts from zero at the centre, so the ends of the range meet the ends of the
    // scale only if it is symmetric about zero. Positive values go down, or to the right.
    const int p = m_centre + static_cast<int>(std::clamp(value, m_minimum, m_maximum) * m_pixelsPerUnit);
    const int r = m_radius;
    const int w = GetThickLineWidth();
    const int f = m_fixed;
    const bool above = value > m_maximum, below = value < m_minimum;
    if (IsVertical()) {
        if (m_circle) {
            const RECT c{m_circleAxis - r, p - r, m_circleAxis + r, p + r};
            canvas->DrawHollowEllipse(&c, w, Magenta);
        } else if (m_rectangle) {
            const RECT b{f - static_cast<int>(2.5 * r), p - static_cast<int>(1.5 * r), f + static_cast<int>(2.5 * r),
                         p + static_cast<int>(1.5 * r)};
            canvas->DrawRect(&b, w, Magenta);
        } else {
            // Past the maximum the half nearer the centre is left out, and the rest points off the
            // scale. Exactly at the limit both halves are drawn.
            if (!above) { // the upper half, towards the minimum
                canvas->DrawLine(f - 2 * r, p, f, p - 3 * r, w, Magenta);
                canvas->DrawLine(f, p - 3 * r, f + 2 * r, p, w, Magenta);
            }
            if (!below) {
                canvas->DrawLine(f + 2 * r, p, f, p + 3 * r, w, Magenta);
                canvas->DrawLine(f, p + 3 * r, f - 2 * r, p, w, Magenta);
            }
        }
        return;
    }
    // m_circleAxis is set only for an upright scale; here a circle index falls through to the
    // diamond.
    if (m_rectangle && !m_circle) {
        const RECT b{p - static_cast<int>(1.5 * r), f - 2 * r, p + static_cast<int>(1.5 * r), f + 2 * r};
        canvas->DrawRect(&b, w, Magenta);
        return;
    }
    if (!above) { // the left half, towards the minimum
        canvas->DrawLine(p, f - 2 * r, p - 3 * r, f, w, Magenta);
        canvas->DrawLine(p - 3 * r, f, p, f + 2 * r, w, Magenta);
    }
    if (!below) {
        canvas->DrawLine(p, f - 2 * r, p + 3 * r, f, w, Magenta);
        canvas->DrawLine(p + 3 * r, f, p, f + 2 * r, w, Magenta);
    }
}

void CPfdDeviationScale::DrawWithIndex(double value, bool showIndex)
{
    if (GetCanvas() == nullptr)
        return;
    DrawScale();
    if (showIndex)
        DrawIndex(value);
}

void CPfdDeviationScale::DrawWithStatus(float value, int status, bool hideDots)
{
    if (GetCanvas() == nullptr || status == 6)
        return;
    // Hiding the dots hides the zero line too, as DrawScale draws both, and the index can then
    // stand alone.
    if (!hideDots)
        DrawScale();
    if (status != 1)
        DrawIndex(value);
}

void CPfdDeviationScale::DrawScaled(float value, int status, double factor)
{
    if (GetCanvas() == nullptr)
        return;
    DrawScale();
    // The clamp applies to the product, and a negative factor mirrors the index about the centre.
    if (status == 0)
        DrawIndex(value * factor);
}
