// The canvas's needle and tick strokes on round gauges.
#include "cockpit/BaseDisplay.h"
#include "cockpit/Dial.h"

// A value equal to the span, or below zero, keeps the needle green; it turns red above the span.
void BaseDisplay::DrawDialNeedle(const DialValueRecord& r, const Dial& dial)
{
    DrawDialNeedleInColour(r, dial, r.value > dial.GetSpan() ? CanvasColour::Red : CanvasColour::Green);
}

void BaseDisplay::DrawDialNeedle(float value, const Dial& dial)
{
    DrawDialNeedle(static_cast<double>(value), dial);
}

void BaseDisplay::DrawDialNeedle(double value, const Dial& dial)
{
    // The dial's own centre becomes the pivot here, whereas a caller that passes a record chooses
    // the pivot itself.
    const DialValueRecord r{dial.GetCentreX(), dial.GetCentreY(), value};
    DrawDialNeedle(r, dial);
}

void BaseDisplay::DrawDialNeedleInColour(const DialValueRecord& r, const Dial& dial, COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    // The tip is preset to the pivot, so it holds a defined point before ValueToRimPoint is given
    // it.
    POINT tip{r.x, r.y};
    dial.ValueToRimPoint(r.value, &tip);
    SelectPen(0, 3, colour);
    m_dc->MoveTo(r.x, r.y);
    m_dc->LineTo(tip.x, tip.y);
}

void BaseDisplay::DrawDialMark(const DialValueRecord& r, const Dial& dial, int innerRadius, int widthClass,
                               COLORREF colour)
{
    DrawDialTick(r, dial, innerRadius, dial.GetRadius(), widthClass, colour);
}

// Only r.value matters here: r.x and r.y are not read, as both ends come from the dial at one
// value and two radii. DrawDialMark passes the dial's radius as the second.
void BaseDisplay::DrawDialTick(const DialValueRecord& r, const Dial& dial, int radius1, int radius2, int widthClass,
                               COLORREF colour)
{
    if (m_dc == nullptr)
        return;
    POINT a{0, 0};
    POINT b{0, 0};
    GetDialTickPoints(r, dial, radius1, radius2, &a, &b);
    SelectPen(0, widthClass, colour);
    m_dc->MoveTo(a.x, a.y);
    m_dc->LineTo(b.x, b.y);
}

void BaseDisplay::GetDialTickPoints(const DialValueRecord& r, const Dial& dial, int radius1, int radius2, POINT* p1,
                                    POINT* p2)
{
    dial.ValueToPoint(r.value, p1, radius1);
    dial.ValueToPoint(r.value, p2, radius2);
}
