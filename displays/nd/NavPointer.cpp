/*
 * Draws up to two bearing needles across a rose, working in integer radii and radian angles around
 * the frame's centre. Update keeps the frame record, copies both source records and derives the
 * radii where heads, tails and shafts begin and end, then passes each shown source to its own draw
 * method. Those methods read the derived members, so they need Update to have filled them for the
 * same frame, and Initialise to have set the head angles before that.
 */
#include "displays/nd/NavPointer.h"

#include <algorithm>
#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"

using namespace CanvasColour;

void DisplayNavPointer::Initialise(const NavPointerSetup& s)
{
    m_setup = s;
    const double half = s.headWidth / 2;
    // For so small a ratio the sine is nearly the ratio itself, so this is the angle half the head
    // covers at that radius, in degrees: width 20 and length 200 give 10 / 200 = 0.05, about 2.9
    // degrees. A zero length gives 0 and avoids the division.
    m_wideAngle = s.longLength > 0 ? std::sin(half / s.longLength) * kDegreesPerRadian : 0.0;
    m_narrowAngle = s.shortLength > 0 ? std::sin(half / s.shortLength) * kDegreesPerRadian : 0.0;
    m_penWidth = std::max(1, s.headWidth / 10);
}

POINT DisplayNavPointer::At(int radius, double angle) const
{
    const POINT p = BaseDisplay::PolarPoint(radius, angle);
    return POINT{m_frame.centreX + p.x, m_frame.centreY + p.y};
}

void DisplayNavPointer::Line(POINT a, POINT b, COLORREF colour) const
{
    m_frame.canvas->DrawLine(a.x, a.y, b.x, b.y, m_penWidth, colour);
}

COLORREF DisplayNavPointer::Colour(const NdNavaidRecord& s) const
{
    if (m_frame.alternativeColour != 0)
        return Magenta;
    return s.source == 1 ? White : Green;
}

void DisplayNavPointer::Update(const NavPointerRecord& r)
{
    m_frame = r;
    if (r.canvas == nullptr || r.source1 == nullptr || r.source2 == nullptr)
        return;
    m_sources[0] = *r.source1;
    m_sources[1] = *r.source2;
    const int outer = r.outerRadius;
    const int inner = r.innerRadius;
    // With outer 300 and inner 150 the middle is 225, the stub ends at 300 - 7 = 293 and the head
    // base is 300 - 37 = 263. The multiplication must come first, as 10 / 100 alone is 0 in
    // integers.
    m_middle = inner + (outer - inner) / 2;
    m_stubEnd = outer - (outer - m_middle) * 10 / 100;
    m_headBase = outer - (outer - m_middle) / 2;
    if (r.wide != 0) {
        m_headLength = m_setup.headLength;
        m_headWidth = m_setup.headWidth;
        m_halfAngle = m_wideAngle;
        m_pairEnd = m_middle;
    } else {
        m_headLength = m_setup.headLength * 70 / 100;
        m_headWidth = m_setup.headWidth * 80 / 100;
        m_halfAngle = m_narrowAngle;
        m_pairEnd = m_middle - m_setup.headLength * 70 / 100;
    }
    m_headInner = m_headBase - m_headLength;
    if (IsShown(m_sources[0]))
        DrawSingle(m_sources[0]);
    if (IsShown(m_sources[1]))
        DrawDouble(m_sources[1]);
}

void DisplayNavPointer::DrawSingle(const NdNavaidRecord& s)
{
    const COLORREF colour = Colour(s);
    const int outer = m_frame.outerRadius;
    const double a = TimesPiOver180(m_frame.heading - s.bearing) + M_PI;
    const double half = TimesPiOver180(m_halfAngle);
    const int d = m_headBase;
    const int r1 = m_stubEnd;
    const int step = r1 - d;
    Line(At(outer, a), At(r1, a), colour);
    const POINT tip = At(r1, a);
    const POINT c1 = At(d, a + half);
    const POINT c2 = At(d, a - half);
    Line(tip, c1, colour);
    Line(tip, c2, colour);
    Line(c1, c2, colour);
    // Both triangles have their base at radius d, but this tip lies inside it by as much as the
    // head's tip lies outside: 293 - 2 * 30 = 233 against 263. The tail therefore points the same
    // way as the head.
    const POINT tailTip = At(r1 - 2 * step, a + M_PI);
    const POINT t1 = At(d, a + M_PI + half);
    const POINT t2 = At(d, a + M_PI - half);
    Line(tailTip, t1, colour);
    Line(tailTip, t2, colour);
    Line(t1, t2, colour);
    Line(At(m_frame.innerRadius, a), At(d, a), colour);
    Line(At(m_frame.innerRadius, a - M_PI), At(outer - 2 * step, a - M_PI), colour);
    Line(At(outer - step, a - M_PI), At(outer, a - M_PI), colour);
}

void DisplayNavPointer::DrawPair(double angle, int from, int to, COLORREF cross, COLORREF colour)
{
    // A fixed distance covers a larger angle nearer the centre, so the offset is worked out for
    // each end and the two lines run parallel, about half a head width apart. Radius 0 has no such
    // angle and gets none.
    auto delta = [this](int r) { return r != 0 ? std::sin((m_headWidth / 4.0) / r) : 0.0; };
    const POINT p1 = At(from, angle + delta(from));
    const POINT p2 = At(from, angle - delta(from));
    Line(p1, At(to, angle + delta(to)), colour);
    Line(p2, At(to, angle - delta(to)), colour);
    Line(p1, p2, cross);
}

void DisplayNavPointer::DrawDouble(const NdNavaidRecord& s)
{
    const COLORREF colour = Colour(s);
    const int outer = m_frame.outerRadius;
    const double a = TimesPiOver180(m_frame.heading - s.bearing) + M_PI;
    const double half = TimesPiOver180(m_halfAngle);
    const int d = m_headBase;
    const int e = m_headInner;
    Line(At(outer, a), At(d, a), colour);
    const POINT tip = At(d, a);
    const POINT c1 = At(e, a + half);
    const POINT c2 = At(e, a - half);
    Line(tip, c1, colour);
    Line(tip, c2, colour);
    Line(c1, c2, colour);
    DrawPair(a, e, m_pairEnd, colour, colour);
    // This pair runs on through the head to its tip, where the black cross line leaves the end
    // uncoloured.
    DrawPair(a, d, m_pairEnd, Black, colour);
    DrawPair(a + M_PI, d, m_pairEnd, colour, colour);
    Line(At(outer, a + M_PI), At(e, a + M_PI), colour);
}
