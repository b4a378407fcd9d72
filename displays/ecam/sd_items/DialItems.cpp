/*
 * Draws round gauges and the legend that stands between two of them. Placement turns angles and
 * percentages into pixel points that later draw calls reuse, so a new position or definition needs
 * the set-up to run again. BasicDial takes its definition before placement and maps its needle
 * through a Dial. DisplayDial is placed first, then given a type and range, then its ticks,
 * because a tick is fixed in pixels when it is added. Strokes drawn later cover earlier ones, so
 * the drawing order matters.
 */
#include "displays/ecam/sd_items/DialItems.h"

#include <cmath>
#include <iterator>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

using namespace CanvasColour;

// PolarPoint yields an offset from the origin for an angle in radians; adding the centre makes it
// a canvas point.
POINT PolarDegreesPoint(int centreX, int centreY, int radius, double degrees)
{
    const POINT d = BaseDisplay::PolarPoint(radius, degrees * kRadiansPerDegree);
    return POINT{centreX + d.x, centreY + d.y};
}

// ---- BasicDial -----------------------------------------------------------------

BasicDial::BasicDial()
    : BaseDisplayItem("$Id: BasicDial DialItems.cpp kestro 1.0 $", "$Id: BasicDial DialItems.h kestro 1.0 $")
{}

// Keeps a copy of the definition and overwrites its scaleFactor, so a factor filled in by the
// caller has no effect. A sweep of 240 degrees gives 360 / 240 = 1.5, and the needle value is
// later divided by that. Called after placement it would leave the old arc, tick and label points
// in use.
void BasicDial::SetScale(const BasicDialDefinition& d)
{
    m_def = d;
    const double sweep = d.arcEnd - d.arcStart;
    // An arc without sweep would turn every value into infinity.
    m_def.scaleFactor = sweep != 0.0 ? 360.0 / sweep : 1.0;
}

void BasicDial::OnInitialise()
{
    m_centreX = GetCentreX();
    m_centreY = GetCentreY();
    m_radius = (m_rect.right - m_rect.left) / 2;
    // Centre and radius in the definition are replaced by those of the placed rectangle before the
    // Dial is initialised from it.
    m_def.dial.centreX = m_centreX;
    m_def.dial.centreY = m_centreY;
    m_def.dial.radius = m_radius;
    m_dial.Init(m_def.dial);
    SetDialGeometry(6, m_radius, m_centreX, m_centreY);

    auto at = [this](int radius, double degrees) { return PolarDegreesPoint(m_centreX, m_centreY, radius, degrees); };
    m_arcPoints[0] = at(m_radius, m_def.arcStart);
    m_arcPoints[1] = at(m_radius, m_def.arcEnd);
    m_redArcPoints[0] = at(m_radius, m_def.bandStart);
    m_redArcPoints[1] = at(m_radius, m_def.bandEnd);
    const double ticks[3] = {m_def.tick1, m_def.tick2, m_def.tick3};
    for (int i = 0; i < 3; ++i) {
        m_tickOuter[i] = at(m_radius, ticks[i]);
        // Ticks reach inwards by a tenth of the radius in whole pixels: a radius of 95 gives 950 /
        // 100 = 9, so the inner end lies at 86.
        m_tickInner[i] = at(m_radius - m_radius * 10 / 100, ticks[i]);
    }
    PercentToPixel(50, 40, &m_valueHigh);
    PercentToPixel(50, 60, &m_valueLow);
    // The box hangs on the high value position and is the area blanked behind the digits when
    // valueHigh is set. Right and bottom are filled afterwards because they build on left and top.
    m_valueBox = RECT{m_valueHigh.x - ScaleLength(30), m_valueHigh.y - ScaleLength(6), 0, 0};
    m_valueBox.right = m_valueBox.left + ScaleLength(70);
    m_valueBox.bottom = m_valueBox.top + ScaleLength(40);
    m_needleInner = ScaleLength(50);
    m_needleOuter = ScaleLength(90);
    m_markInner = ScaleLength(70);
    m_markOuter = ScaleLength(90);
    m_labelPoints[0] = at(m_radius - ScaleLength(12), m_def.label1Angle);
    m_labelPoints[1] = at(m_radius - ScaleLength(12), m_def.label2Angle);
}

// The status decides the colour of arc, ticks and labels through m_colour, which must be set
// before any of the drawing helpers run.
void BasicDial::Draw(const BasicDialValue& v)
{
    if (m_canvas == nullptr)
        return;
    m_value = v;
    m_colour = GetStateTextColour(v.status);
    DrawArc();
    DrawRest(v);
}

// As Draw, but the caller picks the colour; status 1 still forces amber. The red band follows a
// different rule here, see DrawArcInColour.
void BasicDial::DrawInColour(const BasicDialValue& v, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    m_value = v;
    m_colour = v.status == 1 ? Amber : colour;
    DrawArcInColour(v.status);
    DrawRest(v);
}

void BasicDial::DrawRest(const BasicDialValue& v)
{
    // The needle goes under the digits: with the value high in the dial the
    // box is blanked over the needle and then the value drawn into it.
    DrawNeedle(v);
    if (m_def.valueHigh)
        m_canvas->FillRect(&m_valueBox, Black);
    DrawValue(v);
    DrawTicks();
    DrawMark();
    DrawLabels();
}

void BasicDial::DrawArc()
{
    // The order of the two points decides which part of the circle is drawn. The main arc passes
    // its end first, the red arc its start.
    m_canvas->DrawArc(&m_rect, &m_arcPoints[1], &m_arcPoints[0], m_widthClass, m_colour);
    if (m_def.showRedArc)
        m_canvas->DrawArc(&m_rect, &m_redArcPoints[0], &m_redArcPoints[1], m_heavyWidthClass, Red);
}

void BasicDial::DrawArcInColour(int status)
{
    m_canvas->DrawArc(&m_rect, &m_arcPoints[1], &m_arcPoints[0], m_widthClass, m_colour);
    // The product test stands in for a flag: with both band angles left at 0 it is 0 and no band
    // appears. A band with one end at 0, or with ends of opposite sign, is left out too.
    // showRedArc plays no part on this path.
    if (status != 1 && m_def.bandEnd * m_def.bandStart > 1.0)
        DrawDialBand(m_def.bandEnd, m_def.bandStart, Red);
}

// Status 6 draws nothing. Status 1 never shows the number, only the amber crosses, and those only
// if showInvalid is set.
void BasicDial::DrawValue(const BasicDialValue& v)
{
    if (v.status == 6)
        return;
    const POINT anchor = m_def.valueHigh ? m_valueHigh : m_valueLow;
    if (v.status == 1) {
        if (m_def.showInvalid) {
            DisplayTextRecord t;
            t.x = anchor.x;
            t.y = anchor.y;
            t.text = "  xx ";
            t.background = Black;
            t.colour = Amber;
            t.flags = DRF_CENTRE | DRF_FONT213;
            t.lineColour = Amber;
            m_canvas->DrawTextRecord(&t);
        }
        return;
    }
    DisplayValueRecord r;
    r.x = anchor.x;
    r.y = anchor.y;
    r.value = v.value;
    r.state = v.status;
    r.background = Black;
    r.flags = DRF_CENTRE | DRF_FONT213;
    r.lineColour = Black;
    m_canvas->DrawValueRecord(&r);
}

void BasicDial::DrawNeedle(const BasicDialValue& v)
{
    COLORREF colour;
    switch (v.status) {
    case 0: colour = Green; break;
    case 4: colour = Amber; break;
    case 5: colour = Red; break;
    default: return; // invalid, dark phase and undefined statuses show no needle
    }
    // The value is limited in its own units first and scaled afterwards. With a sweep of 180
    // degrees the factor is 2, so a value limited to 100 is passed on as 50.
    const double value = LimitFloat(m_def.lowerLimit, v.value, m_def.upperLimit) / m_def.scaleFactor;
    const DialValueRecord r{m_centreX, m_centreY, value};
    if (m_def.needleLine)
        m_canvas->DrawDialNeedleInColour(r, m_dial, colour);
    else
        m_canvas->DrawDialTick(r, m_dial, m_needleInner, m_needleOuter, m_heavyWidthClass, colour);
}

void BasicDial::DrawTicks()
{
    if (!m_def.showTicks)
        return;
    for (int i = 0; i < 3; ++i) {
        const RECT line{m_tickOuter[i].x, m_tickOuter[i].y, m_tickInner[i].x, m_tickInner[i].y};
        m_canvas->DrawLine(&line, m_heavyWidthClass, m_colour);
    }
}

void BasicDial::DrawMark()
{
    if (!m_def.showMark)
        return;
    // The mark uses the needle's factor, so both sit on the same scale.
    const DialValueRecord r{m_centreX, m_centreY, m_markValue / m_def.scaleFactor};
    m_canvas->DrawDialTick(r, m_dial, m_markInner, m_markOuter, m_heavyWidthClass, Amber);
}

void BasicDial::DrawLabels()
{
    if (!m_def.showLabels)
        return;
    // Green and white arcs get white labels, amber stays amber, and any other colour, including
    // one passed to DrawInColour, gives red labels.
    COLORREF colour = Red;
    if (m_colour == Green || m_colour == White)
        colour = White;
    else if (m_colour == Amber)
        colour = Amber;
    // One byte longer than a label, so the last zero stays in place and ends the text even when a
    // label fills all four characters.
    char text[5] = {};
    CopyTextCount(text, m_def.label1, sizeof(m_def.label1));
    m_canvas->DrawTextCentre(&m_labelPoints[0], text, Black, colour, BaseDisplay::FontSmall);
    CopyTextCount(text, m_def.label2, sizeof(m_def.label2));
    m_canvas->DrawTextCentre(&m_labelPoints[1], text, Black, colour, BaseDisplay::FontSmall);
}

// ---- CenterDash ----------------------------------------------------------------

CenterDash::CenterDash()
    : BaseDisplayItem("$Id: CenterDash DialItems.cpp kestro 1.0 $", "$Id: CenterDash DialItems.h kestro 1.0 $"),
      m_titleColour(White),
      m_unitColour(Cyan)
{}

// The texts are copied into the item, so the caller's strings need not outlive the call.
void CenterDash::SetTexts(const char* title, const char* unit)
{
    CopyText(m_title, title, sizeof(m_title));
    CopyText(m_unit, unit, sizeof(m_unit));
}

void CenterDash::SetColours(COLORREF title, COLORREF unit)
{
    m_titleColour = title;
    m_unitColour = unit;
}

// Switches to one text at its own height; the unit is then no longer drawn. It also turns the
// dashes back on, so HideDashes has to come after it.
void CenterDash::SetSingleText(const char* text)
{
    CopyText(m_title, text, sizeof(m_title));
    m_singleText = true;
    m_showDashes = true;
}

void CenterDash::OnInitialise()
{
    PercentToPixel(50, 5, &m_titlePoint);
    PercentToPixel(50, 50, &m_unitPoint);
    PercentToPixel(50, 30, &m_singlePoint);
    const RECT& r = m_rect;
    const int cx = r.left + (r.right - r.left) / 2;
    const int cy = r.top + (r.bottom - r.top) / 2;
    // Each dash starts 80 scaled units from the centre and runs out to the item's edge, level at
    // half height.
    m_leftDash = RECT{cx - ScaleLength(80), cy, r.left, cy};
    m_rightDash = RECT{cx + ScaleLength(80), cy, r.right, cy};
}

// Shifts the dash points that placement computed, so a second call shifts them again and a new
// placement makes them level. The inner ends drop by 10 scaled units and the outer ones by 20,
// while both move towards or away from the centre by 15 and 20.
void CenterDash::SlantDashes()
{
    m_showDashes = true;
    m_leftDash.left += ScaleLength(15);
    m_leftDash.top += ScaleLength(10);
    m_leftDash.right += ScaleLength(20);
    m_leftDash.bottom += ScaleLength(20);
    m_rightDash.left -= ScaleLength(15);
    m_rightDash.top += ScaleLength(10);
    m_rightDash.right -= ScaleLength(20);
    m_rightDash.bottom += ScaleLength(20);
}

void CenterDash::DrawFrame()
{
    if (m_canvas == nullptr)
        return;
    DisplayTextRecord t;
    t.background = Black;
    t.lineColour = White;
    if (m_singleText) {
        t.x = m_singlePoint.x;
        t.y = m_singlePoint.y;
        t.text = m_title;
        t.colour = m_titleColour;
        t.flags = DRF_CENTRE | DRF_FONT213;
        m_canvas->DrawTextRecord(&t);
    } else {
        t.x = m_titlePoint.x;
        t.y = m_titlePoint.y;
        t.text = m_title;
        t.colour = m_titleColour;
        t.flags = DRF_CENTRE | DRF_FONT213;
        m_canvas->DrawTextRecord(&t);
        // The record is reused, so background and line colour carry over from the title.
        t.x = m_unitPoint.x;
        t.y = m_unitPoint.y;
        t.text = m_unit;
        t.colour = m_unitColour;
        t.flags = DRF_CENTRE | DRF_FONT160;
        m_canvas->DrawTextRecord(&t);
    }
    if (m_showDashes) {
        m_canvas->DrawLine(&m_leftDash, m_heavyWidthClass, White);
        m_canvas->DrawLine(&m_rightDash, m_heavyWidthClass, White);
    }
}

// ---- DisplayDial ---------------------------------------------------------------

DisplayDial::DisplayDial()
    : BaseDisplayItem("$Id: DisplayDial DialItems.cpp kestro 1.0 $", "$Id: DisplayDial DialItems.h kestro 1.0 $")
{}

// Clears ticks, needle head and line widths, so set-up calls made before placement are lost. The
// range and arc ends from an earlier Setup are not recomputed here, which is why Setup must
// follow.
void DisplayDial::OnInitialise()
{
    m_radius = (m_rect.right - m_rect.left) / 2;
    m_cx = m_rect.left + m_radius;
    m_cy = m_rect.top + (m_rect.bottom - m_rect.top) / 2;
    m_tickCount = 0;
    for (Tick& t : m_ticks)
        t = Tick{};
    m_needleHead = false;
    m_tickWidth = m_widthClass;
    m_arcWidth = m_widthClass;
}

// Start and sweep place the values, first and second the ends of the drawn arc. For type 3 the
// lowest value lies at -20 and the highest at -20 - 180 = -200, the same direction as the first
// end at 160. An unknown type keeps the previous start and sweep and puts both arc ends at angle
// 0.
void DisplayDial::Setup(int type, double min, double max)
{
    struct Angles {
        double start, sweep, first, second;
    };
    static constexpr Angles kTypes[] = {
        {90, 180, 90, -90},   {-120, 120, 120, -120},   {90, 260, 90, -10},
        {-20, 180, 160, -20}, {-0.1, 180, 179.9, -0.1}, {-90, 80, 170, -90},
    };
    double first = 0.0;
    double second = 0.0;
    if (type >= 0 && type < static_cast<int>(std::size(kTypes))) {
        m_startAngle = kTypes[type].start;
        m_sweep = kTypes[type].sweep;
        first = kTypes[type].first;
        second = kTypes[type].second;
    }
    m_maxAngle = second;
    m_min = min;
    m_max = max;
    m_range = max - min;
    m_firstEnd = PolarDegreesPoint(m_cx, m_cy, m_radius, first);
    m_secondEnd = PolarDegreesPoint(m_cx, m_cy, m_radius, second);
}

double DisplayDial::NeedleAngle(double value) const
{
    // An empty or reversed range leaves the needle at the start.
    if (!(m_range > 0.0))
        return m_startAngle;
    // Subtracting moves the needle clockwise as the value grows. With type 3 and a range of 0..10,
    // the value 9 gives -20 - 0.9 * 180 = -182 degrees.
    return m_startAngle - LimitValue(m_min, value, m_max) / m_range * m_sweep;
}

void DisplayDial::AddTick(double value, bool inward, double lengthPercent, COLORREF colour)
{
    AddTickLinked(value, inward, lengthPercent, colour, -1);
}

// The position is computed at once from the current range, so Setup has to come first. Ticks
// beyond kMaxTicks are dropped silently. The link is an index in the order of adding and may name
// a tick that is added later.
void DisplayDial::AddTickLinked(double value, bool inward, double lengthPercent, COLORREF colour, int link)
{
    if (m_tickCount >= kMaxTicks)
        return;
    const double angle = NeedleAngle(value);
    // A negative length turns the tick outwards: with radius 100 and 10 percent the far end lies
    // at 90 inward or at 110 outward.
    const double length = inward ? lengthPercent : -lengthPercent;
    const POINT outer = PolarDegreesPoint(m_cx, m_cy, m_radius, angle);
    const POINT inner = PolarDegreesPoint(m_cx, m_cy, static_cast<int>(m_radius - length / 100.0 * m_radius), angle);
    m_ticks[m_tickCount++] = Tick{outer.x, outer.y, inner.x, inner.y, colour, link};
}

// An index outside the array leaves both outputs untouched; an unused slot within it gives -1 for
// the coordinates.
void DisplayDial::GetTickPoints(int index, POINT* outer, POINT* inner) const
{
    if (index < 0 || index >= kMaxTicks)
        return;
    *outer = POINT{m_ticks[index].outerX, m_ticks[index].outerY};
    *inner = POINT{m_ticks[index].innerX, m_ticks[index].innerY};
}

// Needs the radius from placement. The percentage tells how far the barbs reach back from the rim:
// 10 on a radius of 100 puts their ends at 90.
void DisplayDial::SetNeedleHead(double percent)
{
    m_needleHead = true;
    m_headRadius = static_cast<int>(m_radius - percent / 100.0 * m_radius);
}

void DisplayDial::DrawTick(int index)
{
    // An outerX below zero marks an unused slot.
    if (index < 0 || index >= kMaxTicks || m_ticks[index].outerX < 0)
        return;
    const Tick& t = m_ticks[index];
    m_canvas->DrawLine(t.outerX, t.outerY, t.innerX, t.innerY, m_tickWidth, t.colour);
    // The link is checked when drawing, once all ticks are known. It joins the inner ends with a
    // straight line in this tick's colour, using the normal width even when ticks are thick.
    if (t.link >= 0 && t.link < m_tickCount) {
        const Tick& o = m_ticks[t.link];
        m_canvas->DrawLine(t.innerX, t.innerY, o.innerX, o.innerY, m_widthClass, t.colour);
    }
}

// Also records the tip, which DrawToValue needs as the end of its arc.
void DisplayDial::DrawNeedle(double value, COLORREF colour)
{
    m_needleAngle = NeedleAngle(value);
    m_tip = PolarDegreesPoint(m_cx, m_cy, m_radius, m_needleAngle);
    m_canvas->DrawLine(m_cx, m_cy, m_tip.x, m_tip.y, m_widthClass, colour);
    if (m_needleHead) {
        // Two barbs run from the tip to points 10 degrees to either side on the smaller head
        // radius.
        for (double side : {10.0, -10.0}) {
            const POINT p = PolarDegreesPoint(m_cx, m_cy, m_headRadius, m_needleAngle + side);
            m_canvas->DrawLine(m_tip.x, m_tip.y, p.x, p.y, m_widthClass, colour);
        }
    }
}

void DisplayDial::Draw(const DisplayDialValue& v)
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawArc(&m_rect, &m_firstEnd, &m_secondEnd, m_arcWidth, v.arcColour);
    DrawNeedle(v.value, v.needleColour);
    for (int i = 0; i < m_tickCount; ++i)
        DrawTick(i);
}

void DisplayDial::DrawToValue(const DisplayDialValue& v)
{
    if (m_canvas == nullptr)
        return;
    for (int i = 0; i < m_tickCount; ++i)
        DrawTick(i);
    // The needle has to be drawn before the arc, because it sets m_tip for this value; the other
    // way round the arc would end at the previous value.
    DrawNeedle(v.value, v.needleColour);
    m_canvas->DrawArc(&m_rect, &m_firstEnd, &m_tip, m_arcWidth, v.needleColour);
}

void DisplayDial::DrawArcWhite()
{
    if (m_canvas == nullptr)
        return;
    // Uses the normal line width, so UseThickArc has no effect on this arc.
    m_canvas->DrawArc(&m_rect, &m_firstEnd, &m_secondEnd, m_widthClass, White);
}
