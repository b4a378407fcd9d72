/*
 * Draws the course pointer, four deviation dots and the deviation bar, all turned by the course
 * relative to the heading. Draw first takes the mode and the dot radii from the record, because
 * colour and pixel scale depend on them. DrawCoursePointer then leaves the slope of the course
 * line, the tip's side and the half radius in members, and the two bar methods read these, so it
 * has to run before them.
 */
#include "displays/nd/LateralDeviation.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {

RECT Ends(POINT a, POINT b)
{
    return RECT{a.x, a.y, b.x, b.y};
}
} // namespace

CLateralDeviation::CLateralDeviation() : BaseDisplayItem("LateralDeviation.cpp", "LateralDeviation.h") {}

CLateralDeviation::~CLateralDeviation() = default;

void CLateralDeviation::OnInitialise()
{
    // The centre comes from the item's rectangle, while the dot and pointer radii come with each
    // record.
    m_cx = m_rect.left + (m_rect.right - m_rect.left) / 2;
    m_cy = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
    m_lineWidth = PercentToLength(1);
    m_barHalf = PercentToLength(12);
    m_crossHalf = PercentToLength(3);
}

COLORREF CLateralDeviation::Colour() const
{
    return m_vorMode ? Cyan : Magenta;
}

// The dot axis points to the right of the course.
POINT CLateralDeviation::DotPoint(int radius, double heading, double course) const
{
    // The difference is heading minus course, the reverse of the pointer's angle, because the
    // callers add y here whereas DrawCoursePointer subtracts it.
    return BaseDisplay::PolarPoint(radius, (heading - course) * kRadiansPerDegree + M_PI / 2.0);
}

int CLateralDeviation::DeviationToPixels(double deviation) const
{
    // Full scale is 10 in VOR mode and 1.6 otherwise, and both land on the outer dot. The minus
    // sign puts a positive deviation on the left of the course. With an outer dot of 148, a VOR
    // deviation of 3 gives -44 pixels, an ILS deviation of 1 gives -92, and a VOR deviation of 12
    // is held at -148.
    const double perUnit = m_vorMode ? m_outerDot / 10.0 : m_outerDot / 1.6;
    return LimitInt(-m_outerDot, static_cast<int>(-deviation * perUnit), m_outerDot);
}

void CLateralDeviation::Draw(const LateralDeviationRecord& r)
{
    m_vorMode = r.vorMode != 0;
    m_to = r.to != 0;
    // Set before the canvas test, so DeviationToPixels and GetOuterDotRadius follow the record
    // even without a canvas. A radius of 300 gives dots at 148 and 75.
    m_outerDot = r.radius / 2 - 2;
    m_innerDot = r.radius / 4;
    if (m_canvas == nullptr)
        return;
    const int dot = r.radius / 30;
    const POINT p2 = DotPoint(m_outerDot, r.heading, r.course);
    const POINT p1 = DotPoint(m_innerDot, r.heading, r.course);
    m_canvas->DrawCircle(m_cx + p2.x, m_cy + p2.y, dot, 1, White);
    m_canvas->DrawCircle(m_cx + p1.x, m_cy + p1.y, dot, 1, White);
    m_canvas->DrawCircle(m_cx - p2.x, m_cy - p2.y, dot, 1, White);
    m_canvas->DrawCircle(m_cx - p1.x, m_cy - p1.y, dot, 1, White);
    DrawCoursePointer(r.radius, r.course, r.heading, Colour());
    if (r.showBar != 0)
        DrawDeviationBar(r.deviation, r.course, r.heading);
    DrawCourseCrossBar(r.course, r.heading);
}

void CLateralDeviation::DrawCoursePointer(int length, double course, double heading, COLORREF colour)
{
    m_halfRadius = length / 2;
    // For a length of 300 each half of the pointer runs from 300 in to 120, which leaves the
    // middle free for the bar.
    const int inner = (length / 2 * 8) / 10;
    const double b = (course - heading) * kRadiansPerDegree;
    const POINT t = BaseDisplay::PolarPoint(length, b);
    const POINT i = BaseDisplay::PolarPoint(inner, b);
    m_frontOuter = POINT{m_cx + t.x, m_cy - t.y};
    m_frontInner = POINT{m_cx + i.x, m_cy - i.y};
    m_backOuter = POINT{m_cx - t.x, m_cy + t.y};
    m_backInner = POINT{m_cx - i.x, m_cy + i.y};
    const RECT front = Ends(m_frontOuter, m_frontInner);
    const RECT back = Ends(m_backOuter, m_backInner);
    m_canvas->DrawWideLine(&front, m_lineWidth, colour);
    m_canvas->DrawWideLine(&back, m_lineWidth, colour);
    m_tipX = t.x;
    // The y difference is negated because screen y grows downwards. The tiny addend avoids a
    // division by zero when the course is vertical. The arctangent yields a line without a
    // direction, so m_tipX is kept to tell which end is the front.
    m_axis = std::atan(-static_cast<double>(m_frontOuter.y - m_backOuter.y) /
                       (static_cast<double>(m_frontOuter.x - m_backOuter.x) + 1e-10));
}

void CLateralDeviation::DrawDeviationBar(double deviation, double course, double heading)
{
    const COLORREF colour = Colour();
    const int offset = DeviationToPixels(deviation);
    const POINT d = DotPoint(offset, heading, course);
    const POINT bar{m_cx + d.x, m_cy + d.y};
    const int hx = static_cast<int>(std::cos(m_axis) * m_barHalf);
    const int hy = static_cast<int>(std::sin(m_axis) * m_barHalf);
    const POINT ePlus{bar.x + hx, bar.y - hy};
    const POINT eMinus{bar.x - hx, bar.y + hy};
    const RECT line = Ends(eMinus, ePlus);
    m_canvas->DrawWideLine(&line, m_lineWidth, colour);
    if (!m_vorMode)
        return;
    // The head sits on the end along the course for TO, on the other end against it for FROM.
    const bool alongAxis = m_tipX >= 0;
    // ePlus lies towards the front of the course when the tip is not left of the centre. TO with
    // the tip on the right picks ePlus; TO with it on the left picks eMinus, which is then the
    // front end. FROM picks the opposite end in both cases.
    const bool atPlus = m_to == alongAxis;
    const POINT v = atPlus ? ePlus : eMinus;
    // The angle points from the chosen end back into the bar, so the two short legs open backwards
    // and form an arrow head.
    const double alpha = atPlus ? m_axis + M_PI : m_axis;
    const double leg = m_barHalf / 5.0;
    for (double turn : {30.0 * kRadiansPerDegree, -30.0 * kRadiansPerDegree}) {
        const POINT end{v.x + static_cast<int>(std::cos(alpha + turn) * leg),
                        v.y - static_cast<int>(std::sin(alpha + turn) * leg)};
        const RECT head = Ends(v, end);
        m_canvas->DrawWideLine(&head, m_lineWidth, colour);
    }
}

void CLateralDeviation::DrawCourseCrossBar(double course, double heading)
{
    const POINT c = BaseDisplay::PolarPoint(m_halfRadius, (course - heading) * kRadiansPerDegree);
    const POINT centre{m_cx + c.x, m_cy - c.y};
    // A quarter turn from the course line makes the stroke cross the pointer at half its radius.
    const int dx = static_cast<int>(std::cos(m_axis + M_PI / 2.0) * m_crossHalf);
    const int dy = static_cast<int>(std::sin(m_axis + M_PI / 2.0) * m_crossHalf);
    const RECT line{centre.x - dx, centre.y + dy, centre.x + dx, centre.y - dy};
    m_canvas->DrawWideLine(&line, m_lineWidth, Colour());
}
