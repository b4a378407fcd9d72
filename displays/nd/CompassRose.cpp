/*
 * Draws a heading scale that turns beneath a fixed "up" direction, as a full circle or an arc,
 * with the symbols that ride on it. Draw copies centre, radius and mode from the frame's record
 * into members, and the other drawing methods read them there, so the arc labels, lubber line,
 * aircraft symbol and inner circle take the geometry of the latest Draw. A mark's bearing minus
 * the heading gives its angle from straight up. OnInitialise has to run first, as it fixes the
 * tick lengths, fonts and line widths.
 */
#include "displays/nd/CompassRose.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

using namespace CanvasColour;

namespace {
const char* const kMainLabels[12] = {"0", "3", "6", "9", "12", "15", "18", "21", "24", "27", "30", "33"};
} // namespace

CCompassRose::CCompassRose() : BaseDisplayItem("CompaseRose.cpp", "CompassRose.h") {}

CCompassRose::~CCompassRose() = default;

// The lubber line's height depends on m_arcMode as it stands here, so SetArcMode has to be called
// before initialisation; the mode that Draw sets later no longer moves the line.
void CCompassRose::OnInitialise()
{
    m_lubberLength = PercentToLength(4);
    POINT p;
    PercentToPixel(50, m_arcMode ? 13 : 10, &p);
    m_lubberTop = p.y;
    m_mainFont = m_fontId;
    m_smallFont = 160;
    m_longTick = PercentToLength(2);
    m_shortTick = m_longTick / 2 + 1;
    m_labelOffset = PercentToLength(8);
    m_widthCopy = m_widthClass;
    // Half the width class plus one, held to 1..10: a class of 4 gives 3.
    m_ringWidth = LimitInt(1, m_widthCopy / 2 + 1, 10);
    DisplayBoxRecord b;
    b.width = 7;
    b.height = 4;
    b.left = 50;
    b.top = 2;
    b.scale = m_scale;
    b.originX = m_rect.left;
    b.originY = m_rect.top;
    b.canvas = m_canvas;
    m_tru.InitialiseBox(b);
    m_markSize = ScaleLength(10);
}

// The bearing runs clockwise from straight up. PolarPoint's y grows upwards while the screen's
// grows downwards, hence the minus on y alone.
POINT CCompassRose::RingPoint(int radius, double bearingDeg) const
{
    const POINT p = BaseDisplay::PolarPoint(radius, bearingDeg * kRadiansPerDegree);
    return POINT{m_cx + p.x, m_cy - p.y};
}

void CCompassRose::Draw(const CompassRoseRecord& r)
{
    m_cx = r.centreX;
    m_cy = r.centreY;
    m_radius = r.radius;
    m_arcMode = r.arcMode != 0;
    if (m_canvas == nullptr)
        return;
    DrawRose(r.heading);
    if (!m_arcMode)
        DrawQuadrantMarks();
    if (IsAngleShown(r.selectedHeading))
        DrawHeadingIndex(r.selectedHeading, r.heading);
    if (IsAngleShown(r.track))
        DrawTrackDiamond(r.track, r.heading);
    if (IsAngleShown(r.ilsCourse))
        DrawCoursePointer(r.ilsCourse, r.heading);
    // The line ends at the inner tip that DrawTrackDiamond stores, so it has to be drawn after the
    // diamond.
    if (r.trackLine != 0)
        m_canvas->DrawLine(m_cx, m_cy, m_diamondTip.x, m_diamondTip.y, 1, Green);
    if (r.trueRef != 0)
        m_tru.Draw();
}

void CCompassRose::DrawRose(double heading)
{
    const bool valid = IsHeadingValid(heading);
    const COLORREF colour = valid ? White : Red;
    const RECT square{m_cx - m_radius, m_cy - m_radius, m_cx + m_radius, m_cy + m_radius};
    int leftX = 0;
    int rightX = 0;
    // The arc spans 45 degrees either side of up. The x of its two ends also bounds the ticks in
    // DrawTicks; the full rose leaves both limits at 0 and does not use them.
    if (m_arcMode) {
        POINT right = RingPoint(m_radius, 45.0);
        POINT left = RingPoint(m_radius, -45.0);
        right.x = right.x < 0 ? 0 : right.x;
        left.x = left.x < 0 ? 0 : left.x;
        leftX = left.x;
        rightX = right.x;
        m_canvas->DrawArc(&square, &right, &left, 1, colour);
    } else {
        m_canvas->DrawHollowEllipse(&square, m_ringWidth, colour);
    }
    DrawTicks(10, 36, m_longTick, heading, colour, leftX, rightX);
    // This pass covers the tens again, but its short ticks start at the same ring point in the
    // same colour and width, so they vanish into the long ones.
    DrawTicks(5, 72, m_shortTick, heading, colour, leftX, rightX);
}

void CCompassRose::DrawTicks(int step, int count, int length, double heading, COLORREF colour, int leftX, int rightX)
{
    const bool labels = step == 10 && IsHeadingValid(heading);
    for (int i = 0; i < count; ++i) {
        const double a = (step * i - heading) * kRadiansPerDegree;
        const POINT p = BaseDisplay::PolarPoint(m_radius, a);
        const POINT q = BaseDisplay::PolarPoint(m_radius + length, a);
        const int x = m_cx + p.x;
        const int y = m_cy - p.y;
        // The x limits alone would also admit ticks from the lower half of the circle, which share
        // the same columns; the y test removes those.
        if (m_arcMode && (x < leftX || x > rightX || y > m_cy))
            continue;
        m_canvas->DrawLine(x, y, m_cx + q.x, m_cy - q.y, m_ringWidth, colour);
        // Labels stand 30 degrees apart: i = 9 is the tick for 90 degrees and takes
        // kMainLabels[3], "9".
        if (labels && i % 3 == 0)
            DrawLabel(a, kMainLabels[i / 3], m_mainFont);
    }
}

// Adds the tens that DrawTicks leaves unlabelled, in the small font. The angle is wrapped to
// 0..360 before the test for 35 degrees either side of up: with a heading of 350, i = 1 gives
// -340, then 20, and "01" is drawn.
void CCompassRose::DrawArcLabels(int, int, double heading)
{
    if (!IsHeadingValid(heading) || m_canvas == nullptr)
        return;
    for (int i = 0; i < 36; ++i) {
        if (i % 3 == 0)
            continue;
        char text[4];
        FormatText(text, sizeof text, "%02d", i);
        double a = std::fmod(10.0 * i - heading, 360.0);
        if (a < 0.0)
            a += 360.0;
        if (a < 35.0 || a > 325.0)
            DrawLabel(a * kRadiansPerDegree, text, m_smallFont);
    }
}

void CCompassRose::DrawLabel(double angle, const char* text, int fontId)
{
    // Small labels sit a fifth of the offset nearer the ring: with an offset of 40 they stand 32
    // outside it, the main ones 40.
    const int radius = fontId == m_mainFont ? m_radius + m_labelOffset : m_radius + m_labelOffset - m_labelOffset / 5;
    static constexpr double kShift[4] = {0.0, 0.2, 0.3, 0.3};
    const int tens = LimitInt(0, std::atoi(text) / 10, 3);
    // Turns the text position back anticlockwise, further for higher numbers. The font division is
    // between integers, so fonts 213 and 160 both give 1; "12" then shifts by 1.2 degrees and "33"
    // by 1.3.
    const double shift = fontId / 130 + kShift[tens];
    const POINT p = BaseDisplay::PolarPoint(radius, angle - shift * kRadiansPerDegree);
    // Wrapped fully: a heading far below zero would otherwise leave a label beyond a turn and undrawn.
    double rotation = std::fmod(angle, 2.0 * M_PI);
    if (rotation < 0.0)
        rotation += 2.0 * M_PI;
    m_canvas->DrawRotatedText(m_cx + p.x, m_cy - p.y, text, fontId, White, rotation / kRadiansPerDegree);
}

// Here y is added, not subtracted as in RingPoint, so a polar angle of 45 lies at the lower right.
// The dx and dy signs make the box of each triangle extend outwards from its ring point.
void CCompassRose::DrawQuadrantMarks()
{
    const int leg = 2 * m_markSize;
    struct Mark {
        double polar;
        int orientation;
        int dx; // which side of the ring point the legs run
        int dy;
    };
    static constexpr Mark kMarks[4] = {{45.0, 2, 1, 1}, {-45.0, 3, -1, 1}, {135.0, 0, 1, -1}, {-135.0, 1, -1, -1}};
    for (const Mark& m : kMarks) {
        const POINT p = BaseDisplay::PolarPoint(m_radius, m.polar * kRadiansPerDegree);
        const int x = m_cx + p.x;
        const int y = m_cy + p.y;
        RECT r;
        r.left = m.dx > 0 ? x : x - leg;
        r.right = m.dx > 0 ? x + leg : x;
        r.top = m.dy > 0 ? y : y - leg;
        r.bottom = m.dy > 0 ? y + leg : y;
        m_canvas->DrawTriangleInRectThin(&r, m.orientation, White);
    }
}

void CCompassRose::DrawHeadingIndex(double v, double heading)
{
    const int s = m_arcMode ? m_radius / 28 : m_radius / 14;
    const double half = m_arcMode ? 1.8 : 3.0;
    if (m_arcMode) {
        const double d = NormaliseAngle180(heading - v);
        // A negative difference means the selected heading lies clockwise: heading 10 and
        // selection 100 give -90, so the value is written on the right instead of the triangle.
        if (d < -40.0 || d > 40.0) {
            DrawOffScaleValue(v, d < -40.0, false);
            return;
        }
    }
    const double b = v - heading;
    const POINT tip = RingPoint(m_radius, b);
    const POINT c1 = RingPoint(m_radius + s, b - half);
    const POINT c2 = RingPoint(m_radius + s, b + half);
    m_canvas->DrawLine(tip.x, tip.y, c1.x, c1.y, 1, Cyan);
    m_canvas->DrawLine(tip.x, tip.y, c2.x, c2.y, 1, Cyan);
    m_canvas->DrawLine(c1.x, c1.y, c2.x, c2.y, 1, Cyan);
}

// The diamond hangs inside the ring: p0 touches it, p1 and p2 are the sides and p3 is the inner
// tip. The RECTs carry line end points, not boxes.
void CCompassRose::DrawTrackDiamond(double v, double heading)
{
    const int s = m_arcMode ? m_radius / 34 : m_radius / 20;
    const double half = m_arcMode ? 1.0 : 2.0;
    const double b = v - heading;
    const POINT p0 = RingPoint(m_radius, b);
    const POINT p1 = RingPoint(m_radius - s, b - half);
    const POINT p2 = RingPoint(m_radius - s, b + half);
    const POINT p3 = RingPoint(m_radius - 2 * s, b);
    const RECT edges[4] = {
        {p0.x, p0.y, p1.x, p1.y}, {p0.x, p0.y, p2.x, p2.y}, {p2.x, p2.y, p3.x, p3.y}, {p1.x, p1.y, p3.x, p3.y}};
    for (const RECT& e : edges)
        m_canvas->DrawWideLine(&e, 2, Green);
    m_diamondTip = p3;
}

// A bar standing 3 * s outside the ring, crossed near a third of its length. In arc mode a course
// more than 40 degrees off the heading becomes a number instead.
void CCompassRose::DrawCoursePointer(double v, double heading)
{
    if (m_arcMode) {
        const double d = NormaliseAngle180(heading - v);
        if (d < -40.0 || d > 40.0) {
            DrawOffScaleValue(v, d < -40.0, true);
            return;
        }
    }
    const int s = m_arcMode ? m_radius / 32 : m_radius / 18;
    const double half = m_arcMode ? 1.0 : 2.0;
    const double b = v - heading;
    const POINT a = RingPoint(m_radius, b);
    const POINT e = RingPoint(m_radius + 3 * s, b);
    m_canvas->DrawLine(a.x, a.y, e.x, e.y, m_heavyWidthClass, Magenta);
    const POINT c1 = RingPoint(m_radius + 1 + s, b - half);
    const POINT c2 = RingPoint(m_radius + 1 + s, b + half);
    m_canvas->DrawLine(c1.x, c1.y, c2.x, c2.y, m_heavyWidthClass, Magenta);
}

void CCompassRose::DrawOffScaleValue(double v, bool right, bool course)
{
    if (!m_arcMode)
        return;
    // The course is written further out than the selected heading, so the two stay apart when both
    // are off the same side.
    const int radius = m_radius + ScaleLength(course ? 110 : 85);
    // Zero points down here because y is added: 150 lands 30 degrees right of up, and 215 lands 35
    // degrees left of it.
    const double polar = (right ? 150.0 : 215.0) * kRadiansPerDegree;
    const int x = m_cx + static_cast<int>(radius * std::sin(polar));
    const int y = m_cy + static_cast<int>(radius * std::cos(polar));
    char text[4];
    FormatText(text, sizeof text, "%03d", static_cast<int>(v));
    m_canvas->DrawRotatedText(x, y, text, m_smallFont, course ? Magenta : Cyan, right ? 30.0 : 330.0);
}

void CCompassRose::DrawLubberLine()
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawLine(m_cx, m_lubberTop, m_cx, m_lubberTop + m_lubberLength, m_heavyWidthClass, Amber);
}

void CCompassRose::DrawAircraftSymbol()
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawLine(m_cx, m_cy + 32, m_cx, m_cy - 18, 4, Yellow);
    m_canvas->DrawLine(m_cx - 20, m_cy, m_cx + 20, m_cy, 4, Yellow);
    m_canvas->DrawLine(m_cx - 10, m_cy + 25, m_cx + 10, m_cy + 25, 4, Yellow);
}

// A zero divisor draws nothing, which keeps the division below defined. A radius of 300 with
// divisor 2 gives a circle of 150.
void CCompassRose::DrawInnerCircle(int divisor, bool headingValid)
{
    if (m_canvas == nullptr || divisor == 0)
        return;
    const int r = m_radius / divisor;
    const RECT square{m_cx - r, m_cy - r, m_cx + r, m_cy + r};
    m_canvas->DrawHollowEllipse(&square, 1, headingValid ? White : Red);
}
