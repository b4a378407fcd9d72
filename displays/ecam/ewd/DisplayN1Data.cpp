/*
 * Paints a round N1 gauge in two styles, Draw and DrawA320, from one record. OnInitialise
 * precomputes the anchors, arcs, ticks and dial mapping for the style given by m_a320. Each draw
 * method first stores a cleaned copy of the record in m_record, and the helpers for readout,
 * command circle and transient band read that copy, so they must run after it is set.
 */
#include "displays/ecam/ewd/DisplayN1Data.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/ewd/A320EwdValues.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
constexpr double kFullScale = 175.0;
constexpr double kMinimum = -17.0;
constexpr double kStartAngle = -150.0;
constexpr double kTickAngles[3] = {-135, -106, 130};

// Besides NaN and infinity this rejects magnitudes of ten million or more, which are finite but
// useless as gauge values.
bool Finite(double v)
{
    return std::isfinite(v) && std::fabs(v) < 1.0e7;
}
} // namespace

DisplayN1Data::DisplayN1Data()
    : BaseDisplayItem("$Id: DisplayN1Data DisplayN1Data.cpp kestro 1.0 $",
                      "$Id: DisplayN1Data DisplayN1Data.h kestro 1.0 $")
{}

double DisplayN1Data::DialAngle(double n1) const
{
    // The divisor is the span 175 + 17 = 192, one full turn. An n1 of 96 gives half a turn, so 30
    // degrees; negative values stay at -150.
    const double f = std::fmin(1.0, std::fmax(0.0, n1 / (kFullScale - kMinimum)));
    return kStartAngle + 360.0 * f;
}

POINT DisplayN1Data::Polar(int radius, double degrees) const
{
    const POINT d = BaseDisplay::PolarPoint(radius, TimesPiOver180(degrees));
    return POINT{m_centre.x + d.x, m_centre.y + d.y};
}

POINT DisplayN1Data::ValuePoint(double value, int radius) const
{
    POINT p = m_centre;
    m_dial.ValueToPoint(value, &p, radius);
    return p;
}

// The style must be settled before this runs, because the draw methods use the stored geometry
// without looking at m_a320 again.
void DisplayN1Data::OnInitialise()
{
    RECT r;
    GetRect(&r);
    const int wi = r.right - r.left;
    m_centre = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Multiplying first keeps the integer division from losing the ratio: a width of 200 gives a
    // radius of 100 or 105.
    m_radius = m_a320 ? wi * 10 / 20 : wi * 10 / 19;
    const int R = m_radius;
    m_circle = RECT{m_centre.x - R, m_centre.y - R, m_centre.x + R, m_centre.y + R};
    DialRecord d;
    d.centreX = m_centre.x;
    d.centreY = m_centre.y;
    d.radius = R;
    d.maximum = kFullScale;
    d.minimum = kMinimum;
    d.startAngle = kStartAngle;
    m_dial.Init(d);
    if (m_a320)
        PercentToPixel(30, 60, &m_valueAnchor);
    else
        PercentToPixel(55, 70, &m_valueAnchor);
    PercentToPixel(50, 25, &m_availAnchor);
    m_arcStart = Polar(R, m_a320 ? 110 : 90);
    m_arcEnd = Polar(R, -45);
    m_redStart = Polar(R, m_a320 ? 110 : 90);
    m_redEnd = Polar(R, m_a320 ? 140 : 115);
    const int labelRadius = R - ScaleLength(m_a320 ? 20 : 15);
    // Draw uses entries 0 and 1 and DrawA320 uses 2 and 1, so only the shared middle angle depends
    // on the style.
    const double labelAngles[3] = {-135, m_a320 ? 140.0 : 130.0, -120};
    for (int i = 0; i < 3; ++i)
        m_labels[i] = Polar(labelRadius, labelAngles[i]);
    const int outer = m_a320 ? R - ScaleLength(4) : R;
    const int inner = m_a320 ? R - ScaleLength(10) : R - ScaleLength(8);
    for (int i = 0; i < 3; ++i) {
        const POINT a = Polar(outer, kTickAngles[i]);
        const POINT b = Polar(inner, kTickAngles[i]);
        m_ticks[i] = RECT{a.x, a.y, b.x, b.y};
    }
    int cw = 0, ch = 0;
    if (m_canvas != nullptr) {
        cw = m_canvas->GetCharWidth(213, '8');
        ch = m_canvas->GetCharHeight(213);
    }
    for (int i = 0; i < 4; ++i)
        m_digitX[i] = m_valueAnchor.x + i * cw;
    // The box spans four character cells plus side padding, with a quarter of a character height
    // above and below.
    m_readoutBox = RECT{m_digitX[0] - ScaleLength(18), m_valueAnchor.y - ch / 4, m_digitX[3] + cw + ScaleLength(18),
                        m_valueAnchor.y + ch + ch / 4};
    SetDialGeometry(ScaleLength(6), R, m_centre.x, m_centre.y);
    m_needleInner = ScaleLength(10);
    m_needleOuter = ScaleLength(90);
}

// An unusable N1 becomes 0 with state 1, which shows as XX in Draw and as a bare amber arc in
// DrawA320. A bad command or transient becomes 0, which lies below the threshold of its drawing
// helper and so hides that mark.
N1GaugeRecord DisplayN1Data::Sanitised(const N1GaugeRecord& r)
{
    N1GaugeRecord s = r;
    if (!Finite(s.n1)) {
        s.n1 = 0.0f;
        s.state = 1;
    }
    if (!Finite(s.command))
        s.command = 0.0;
    if (!Finite(s.amberLimit))
        s.amberLimit = 0.0;
    if (!Finite(s.transient))
        s.transient = 0.0;
    return s;
}

void DisplayN1Data::DrawLabel(POINT at, const char* text)
{
    m_canvas->DrawTextCentre(&at, text, Black, White, 160);
}

void DisplayN1Data::DrawTickAt(double value, int r1, int r2, int width, COLORREF colour)
{
    DialValueRecord v;
    v.value = value;
    m_canvas->DrawDialTick(v, m_dial, r1, r2, width, colour);
}

void DisplayN1Data::DrawReadoutValue()
{
    const float n1 = m_record.n1;
    DisplayValueRecord v;
    // Shifts the start by the number of whole digits so the decimal point stays put: 7.5 starts in
    // cell 2, 85.3 in cell 1 and 101.2 in cell 0.
    v.x = n1 < 10.0f ? m_digitX[2] : n1 < 100.0f ? m_digitX[1] : m_digitX[0];
    v.y = m_valueAnchor.y;
    v.value = n1;
    v.state = m_record.state == 1 ? 4 : m_record.state;
    v.background = Black;
    v.flags = DRF_FONT213 | DRF_TENTHS;
    v.lineColour = White;
    const int s = m_record.state;
    // Other states, such as 2 or 3, leave the readout without a number.
    if (s == 0 || s == 1 || s == 4 || s == 5)
        m_canvas->DrawValueRecord(&v);
}

void DisplayN1Data::DrawAvail()
{
    if (!m_record.avail)
        return;
    DisplayTextRecord t;
    t.x = m_availAnchor.x;
    t.y = m_availAnchor.y;
    t.text = "AVAIL";
    t.background = Black;
    t.colour = White;
    t.flags = DRF_CENTRE | DRF_BOX | DRF_FONT213;
    t.lineColour = White;
    m_canvas->DrawTextRecord(&t);
}

void DisplayN1Data::DrawCommandCircle()
{
    if (m_record.command < 20.0)
        return;
    const POINT p = ValuePoint(m_record.command, m_radius + ScaleLength(3) * m_widthClass);
    m_canvas->DrawCircle(p.x, p.y, ScaleLength(8), m_widthClass, Blue);
}

// Shows where N1 is heading, on either side of the present value depending on the sign of the
// transient. With n1 at 60 and a transient of 20, one line points to 80 and another to 90, and the
// closing line between them forms an arrowhead. Changes smaller than 5 are not drawn.
void DisplayN1Data::DrawTransientBand()
{
    const double t = m_record.transient;
    if (std::fabs(t) < 5.0)
        return;
    const double n1 = m_record.n1;
    const double a = n1 + t;
    const double b = n1 + 1.5 * t;
    const int w = m_widthClass;
    const POINT c = m_centre;
    const POINT pa = ValuePoint(a, m_radius - ScaleLength(15) * w);
    m_canvas->DrawLine(c.x, c.y, pa.x, pa.y, w, Green);
    const POINT pb = ValuePoint(b, m_radius - ScaleLength(35) * w);
    const POINT pa35 = ValuePoint(a, m_radius - ScaleLength(35) * w);
    m_canvas->DrawLine(c.x, c.y, pb.x, pb.y, w, Green);
    m_canvas->DrawLine(pb.x, pb.y, pa35.x, pa35.y, w, Green);
    // Four curves at different radii fill the band. Each is made of three chords, in the same
    // example through 60, 66.7, 73.3 and 80, because the canvas is given straight lines.
    for (int k : {10, 20, 30, 40}) {
        const int r = m_radius - ScaleLength(k) * w;
        const double values[4] = {n1, n1 + 0.3333 * t, n1 + 0.6666 * t, a};
        for (int i = 0; i < 3; ++i) {
            const POINT p = ValuePoint(values[i], r);
            const POINT q = ValuePoint(values[i + 1], r);
            m_canvas->DrawLine(p.x, p.y, q.x, q.y, w, Green);
        }
    }
}

void DisplayN1Data::Draw(const N1GaugeRecord& in)
{
    if (m_canvas == nullptr || !m_dial.IsEnabled())
        return;
    m_record = Sanitised(in);
    const int s = m_record.state;
    // States other than 0, 1, 4 and 5 draw the arc in black, the background colour of the texts.
    const COLORREF arc = (s == 0 || s == 1) ? White : s == 4 ? Amber : s == 5 ? Red : Black;
    m_canvas->DrawArc(&m_circle, &m_arcStart, &m_arcEnd, m_widthClass, arc);
    m_canvas->DrawArc(&m_circle, &m_redStart, &m_redEnd, m_heavyWidthClass, Red);
    if (s == 0 || s == 1 || s == 4 || s == 5 || s == 6)
        m_canvas->DrawDialNeedle(static_cast<double>(m_record.n1), m_dial);
    DrawAvail();
    // Only state 0 shows a number here. State 1 writes XX and the rest write spaces over the
    // readout, and the box turns amber for them all; an eprEngine record has no box.
    if (s != 0) {
        m_canvas->DrawTextCentre(&m_valueAnchor, s == 1 ? "  XX " : "     ", Black, Amber, 213);
        if (!m_record.eprEngine)
            m_canvas->DrawRect(&m_readoutBox, m_widthClass, Amber);
    } else {
        DrawReadoutValue();
        if (!m_record.eprEngine)
            m_canvas->DrawRect(&m_readoutBox, m_widthClass, White);
    }
    DrawCommandCircle();
    DrawLabel(m_labels[0], "5");
    DrawLabel(m_labels[1], "10");
    m_canvas->DrawLine(&m_ticks[0], m_heavyWidthClass, White);
    m_canvas->DrawLine(&m_ticks[2], m_heavyWidthClass, White);
    // A limit below 20 gets no tick, which also covers a bad limit that was replaced by 0.
    if (m_record.amberLimit >= 20.0) {
        const int d = ScaleLength(4) * m_widthClass;
        DrawTickAt(m_record.amberLimit, m_radius + d, m_radius - d, m_heavyWidthClass, Amber);
    }
    DrawTransientBand();
}

void DisplayN1Data::DrawA320(const N1GaugeRecord& in)
{
    if (m_canvas == nullptr || !m_dial.IsEnabled())
        return;
    m_record = Sanitised(in);
    const int s = m_record.state;
    // State 1 ends here, leaving an amber arc and perhaps AVAIL, with no scale, readout or needle.
    if (s == 1) {
        m_canvas->DrawArc(&m_circle, &m_arcStart, &m_arcEnd, m_widthClass, Amber);
        DrawAvail();
        return;
    }
    m_canvas->DrawArc(&m_circle, &m_arcStart, &m_arcEnd, m_widthClass, White);
    DrawDialBand(140, 110, Red);
    DrawAvail();
    // State 6 drops the readout and the needle but keeps the scale and the limit marks.
    if (s != 6) {
        DrawReadoutValue();
        if (!m_record.eprEngine)
            m_canvas->DrawRect(&m_readoutBox, m_widthClass, White);
    }
    DrawCommandCircle();
    DrawLabel(m_labels[2], "4");
    DrawLabel(m_labels[1], "10");
    m_canvas->DrawLine(&m_ticks[1], m_widthClass, White);
    DrawTickAt(m_record.amberLimit, m_radius - ScaleLength(2), m_radius + ScaleLength(7), m_heavyWidthClass, Amber);
    // A second, shorter tick one unit further on gives the limit mark a step: a limit of 100 puts
    // ticks at 100 and 101.
    DrawTickAt(m_record.amberLimit + 1.0, m_radius - ScaleLength(2), m_radius + ScaleLength(3), m_heavyWidthClass,
               Amber);
    DrawTransientBand();
    if (s != 6) {
        const double n1 = m_record.n1;
        // The limit is tested first. With a limit of 95, 94 is green, 97 amber and 100 red; with a
        // limit above 100, a value of 100 is still green.
        const COLORREF needle = n1 < m_record.amberLimit ? Green : n1 < 100.0 ? Amber : Red;
        DrawTickAt(n1, m_needleInner, m_needleOuter, m_widthClass, needle);
    }
}
