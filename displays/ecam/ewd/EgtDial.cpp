/*
 * Draws a round temperature gauge from one of two parameter sets. The constructor or SetA320Style
 * loads a set, OnInitialise turns its angles into pixel geometry for the item's box, and Draw uses
 * that geometry for every frame. Needle and limit marks share one scale factor, worked out when
 * the set is loaded. The highest value reached at or above the red limit is kept between frames.
 */
#include "displays/ecam/ewd/EgtDial.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/ewd/A320EwdValues.h"
#include "foundation/Units.h"

using namespace CanvasColour;

EgtDial::EgtDial() : BaseDisplayItem("$Id: EgtDial EgtDial.cpp kestro 1.0 $", "$Id: EgtDial EgtDial.h kestro 1.0 $")
{
    Load(Set{1100, 0, 0, -90, 85, -85, 90, 120, {-90, 180, 90}, true, false, {'0', '0'}, {0, 0}});
}

// Has to run before placement because OnInitialise derives its pixel points and the dial record
// from the loaded set; a later call would change the scale factor but leave the old geometry
// standing.
void EgtDial::SetA320Style()
{
    Load(Set{800, 0, 0, -120, 110, -50, 110, 165, {-90, 180, 90}, false, true, {'4', '8'}, {-150, 90}});
    m_a320 = true;
}

void EgtDial::Load(const Set& s)
{
    m_set = s;
    // Ratio of a whole turn to the arc's span. Dividing a value by it lets a dial that spreads its
    // full scale over 360 degrees fit that scale into the arc: 360 / (110 + 50) = 2.25 for the
    // A320 set.
    m_k = 360.0 / (s.arcStart - s.arcEnd);
}

double EgtDial::DialAngle(double value) const
{
    // The clamp is at a whole turn, not at the arc's end, so a value above full scale carries on
    // past it. In the generic set 1100 gives 170 / 360 of a turn, hence -90 + 170 = 80 degrees.
    // Negative values, and NaN through fmax, stay at the start angle.
    const double f = std::fmin(1.0, std::fmax(0.0, value / m_k / m_set.fullScale));
    return m_set.startAngle + 360.0 * f;
}

POINT EgtDial::Polar(int radius, double degrees) const
{
    const POINT d = BaseDisplay::PolarPoint(radius, degrees * kRadiansPerDegree);
    return POINT{m_centre.x + d.x, m_centre.y + d.y};
}

void EgtDial::OnInitialise()
{
    RECT r;
    GetRect(&r);
    m_centre = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The radius comes from the width alone, so a box that isn't square gets a circle that doesn't
    // match its height.
    m_radius = (r.right - r.left) / 2;
    m_circle = RECT{m_centre.x - m_radius, m_centre.y - m_radius, m_centre.x + m_radius, m_centre.y + m_radius};
    DialRecord d;
    d.centreX = m_centre.x;
    d.centreY = m_centre.y;
    d.radius = m_radius;
    d.maximum = m_set.fullScale;
    d.minimum = m_set.minimum;
    d.third = m_set.spare;
    d.startAngle = m_set.startAngle;
    m_dial.Init(d);
    m_arcStart = Polar(m_radius, m_set.arcStart);
    m_arcEnd = Polar(m_radius, m_set.arcEnd);
    m_redStart = Polar(m_radius, m_set.redStart);
    m_redEnd = Polar(m_radius, m_set.redEnd);
    for (int i = 0; i < 3; ++i) {
        const POINT a = Polar(m_radius, m_set.ticks[i]);
        // Ticks run inwards over a tenth of the radius, in integer arithmetic: radius 85 gives 85
        // - 8 = 77.
        const POINT b = Polar(m_radius - m_radius * 10 / 100, m_set.ticks[i]);
        m_tickLines[i] = RECT{a.x, a.y, b.x, b.y};
    }
    PercentToPixel(50, 40, &m_readout);
    m_readoutBox.left = m_readout.x - ScaleLength(30);
    m_readoutBox.top = m_readout.y - ScaleLength(6);
    m_readoutBox.right = m_readoutBox.left + ScaleLength(70);
    m_readoutBox.bottom = m_readoutBox.top + ScaleLength(40);
    m_needleInner = ScaleLength(50);
    m_needleOuter = ScaleLength(90);
    m_markInner = ScaleLength(70);
    m_markOuter = ScaleLength(90);
    for (int i = 0; i < 2; ++i)
        m_digitPoints[i] = Polar(m_radius - ScaleLength(8), m_set.digitAngles[i]);
    SetDialGeometry(ScaleLength(6), m_radius, m_centre.x, m_centre.y);
}

void EgtDial::DrawTick(double value, int r1, int r2, int width, COLORREF colour)
{
    DialValueRecord v;
    // The same division as in DialAngle; passing the raw value would put the tick at the wrong
    // angle.
    v.value = value / m_k;
    m_canvas->DrawDialTick(v, m_dial, r1, r2, width, colour);
}

void EgtDial::DrawArcs(COLORREF arcColour, bool redBandArc)
{
    m_canvas->DrawArc(&m_circle, &m_arcStart, &m_arcEnd, m_widthClass, arcColour);
    if (redBandArc)
        m_canvas->DrawArc(&m_circle, &m_redStart, &m_redEnd, m_heavyWidthClass, Red);
}

void EgtDial::Draw(const EgtDialRecord& in)
{
    // A dial not yet placed has no geometry: nothing to draw on.
    if (m_canvas == nullptr || !m_dial.IsEnabled())
        return;
    int state = in.state;
    // Values from the shared block that cannot be drawn show as invalid.
    if (!IsDrawableValue(in.value) || !IsDrawableValue(in.amberLimit) || !IsDrawableValue(in.redLimit))
        state = 1;
    const double value = in.value;
    // The invalid form is the arc alone: returning here also leaves out needle, limit marks and
    // readout box, and keeps an undrawable value away from the stored maximum.
    if (state == 1) {
        if (m_a320)
            DrawArcs(Amber, false);
        else
            DrawArcs(GetStateTextColour(1), true);
        return;
    }
    if (m_a320) {
        DrawArcs(White, false);
        DrawDialBand(m_set.redEnd, m_set.redStart, Red);
        DrawTick(in.amberLimit, m_radius - ScaleLength(2), m_radius + ScaleLength(7), m_heavyWidthClass, Amber);
        // A second, shorter tick 10 units further on gives the amber mark a stepped shape.
        DrawTick(in.amberLimit + 10.0, m_radius - ScaleLength(2), m_radius + ScaleLength(3), m_heavyWidthClass, Amber);
        if (m_exceeded)
            DrawTick(m_highestRed, m_radius - ScaleLength(8), m_radius + ScaleLength(15), m_widthClass, Red);
    } else {
        const COLORREF arc = state == 0 ? White : state == 4 ? Amber : state == 5 ? Red : Black;
        DrawArcs(arc, true);
        // An amber limit outside 500 to 1000 gets no mark, though it still decides the needle
        // colour below.
        if (in.amberLimit >= 500.0f && in.amberLimit <= 1000.0f)
            DrawTick(in.amberLimit, m_markInner, m_markOuter, m_heavyWidthClass, Amber);
    }
    if (m_set.ticksShown)
        for (int i = 0; i < 3; ++i)
            m_canvas->DrawLine(&m_tickLines[i], m_heavyWidthClass, i < 2 ? White : Red);
    if (m_set.digitsShown) {
        const COLORREF c = state == 0 ? White : state == 4 ? Amber : state == 5 ? Red : Cyan;
        for (int i = 0; i < 2; ++i)
            m_canvas->DrawCharCentre(&m_digitPoints[i], m_set.digits[i], Black, c, 160);
    }
    // State 6 drops needle and number and records no exceedance; the empty readout box is still
    // drawn.
    if (state != 6) {
        COLORREF needle = Green;
        if (value >= in.amberLimit)
            needle = value < in.redLimit ? Amber : Red;
        // The first red value is stored whatever its size, later ones only if higher: 960 followed
        // by 955 keeps 960. The A320 mark is drawn earlier in the frame, so a new peak shows from
        // the next Draw on.
        if (needle == Red) {
            if (!m_exceeded || value > m_highestRed)
                m_highestRed = value;
            m_exceeded = true;
        }
        DrawTick(value, m_needleInner, m_needleOuter, m_a320 ? m_widthClass : m_heavyWidthClass, needle);
    }
    if (state != 6) {
        DisplayValueRecord v;
        v.x = m_readout.x;
        v.y = m_readout.y;
        v.value = in.value;
        v.state = state == 1 ? 4 : state;
        v.background = Black;
        v.flags = DRF_CENTRE | DRF_FONT213;
        v.lineColour = White;
        if (state == 0 || state == 4 || state == 5)
            m_canvas->DrawValueRecord(&v);
    }
    m_canvas->DrawRect(&m_readoutBox, m_widthClass, White);
}
