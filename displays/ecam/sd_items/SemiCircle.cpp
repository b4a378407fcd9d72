/*
 * Turns a settings record into pixel geometry and paints a gauge from it. Setup stores the record,
 * placement derives centre, radius and dial, and the public draw methods of SemiCircle differ only
 * in clamping and colours before they end in DrawAll. TwinDial sets up and places two gauges from
 * one shared record, then draws them with raw values. Its own placement has to come first, as the
 * gauges take their canvas, scale and origin from it.
 */
#include "displays/ecam/sd_items/SemiCircle.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

// ---- SemiCircle ----------------------------------------------------------------

SemiCircle::SemiCircle()
    : BaseDisplayItem("$Id: SemiCircle SemiCircle.cpp kestro 1.0 $", "$Id: SemiCircle SemiCircle.h kestro 1.0 $")
{}

void SemiCircle::Setup(const SemiCircleRecord& r)
{
    m_record = r;
    m_style = DRF_FONT213;
    if (r.boxed)
        m_style |= DRF_BOX;
    if (r.centred)
        m_style |= DRF_CENTRE;
    if (r.oneDecimal)
        m_style |= DRF_TENTHS;
    // Before placement centre and radius are still zero, so these points are provisional and
    // OnInitialise computes them again. m_dial is not rebuilt here, which is why a changed scale
    // needs a new placement.
    ComputePoints();
}

void SemiCircle::OnInitialise()
{
    PercentToPixel(50, 40, &m_readout);
    m_cx = GetCentreX();
    m_cy = GetCentreY();
    m_radius = (m_rect.right - m_rect.left) / 2;
    m_dial.Init(
        DialRecord{m_cx, m_cy, m_radius, 0, m_record.fullScale, m_record.lowest, m_record.third, m_record.startAngle});
    m_arcEnds[0] = PolarDegreesPoint(m_cx, m_cy, m_radius, 85);
    m_arcEnds[1] = PolarDegreesPoint(m_cx, m_cy, m_radius, -85);
    ComputePoints();
    m_hub = RECT{m_cx - ScaleLength(30), m_cy - ScaleLength(18), m_cx + ScaleLength(30), m_cy + ScaleLength(18)};
}

void SemiCircle::ComputePoints()
{
    m_redArc[0] = PolarDegreesPoint(m_cx, m_cy, m_radius, m_record.redStart);
    m_redArc[1] = PolarDegreesPoint(m_cx, m_cy, m_radius, m_record.redEnd);
    // Ends one degree apart or less count as no red arc; the record's defaults, 0 and 0, therefore
    // switch it off.
    m_showRedArc = std::fabs(m_record.redStart - m_record.redEnd) > 1.0;
    for (int i = 0; i < 3; ++i) {
        m_tickOuter[i] = PolarDegreesPoint(m_cx, m_cy, m_radius, m_record.ticks[i].angle);
        // Ticks reach inward by a tenth of the radius: at radius 80 they run from 80 to 72.
        m_tickInner[i] = PolarDegreesPoint(m_cx, m_cy, m_radius - m_radius * 10 / 100, m_record.ticks[i].angle);
    }
}

void SemiCircle::DrawWithFill(float value, int status, double lower, double upper, COLORREF fill)
{
    // Clamping happens before DrawAll, so the readout shows the limit too, not just the needle:
    // 130 with an upper limit of 110 reads 110.
    DrawAll(static_cast<float>(LimitFloatValue(lower, value, upper)), status, fill, false, false, 0);
}

void SemiCircle::Draw(float value, int status, double lower, double upper)
{
    DrawWithFill(value, status, lower, upper, Black);
}

void SemiCircle::DrawNeedleColour(float value, int status, double lower, double upper, COLORREF needle)
{
    DrawAll(static_cast<float>(LimitFloatValue(lower, value, upper)), status, Black, true, true, needle);
}

void SemiCircle::DrawUnclamped(float value, int status)
{
    // The readout gets the raw value, while DrawAll still holds the needle within the record's
    // scale.
    DrawAll(value, status, Black, false, false, 0);
}

void SemiCircle::DrawAll(float value, int status, COLORREF fill, bool whiteArc, bool ownNeedleColour, COLORREF needle)
{
    if (m_canvas == nullptr)
        return;
    m_value = value;
    m_status = status;

    const COLORREF arc = whiteArc || status == 0 ? White : Amber;
    m_canvas->DrawArc(&m_rect, &m_arcEnds[0], &m_arcEnds[1], m_widthClass, arc);
    if (m_showRedArc)
        m_canvas->DrawArc(&m_rect, &m_redArc[0], &m_redArc[1], m_heavyWidthClass, Red);

    // The scale from lowest to full covers half a turn of the dial.
    const double shown = LimitFloatValue(m_record.lowest, value, m_record.fullScale) / 2.0;
    const DialValueRecord needleValue{m_cx, m_cy, shown};
    // On a scale of 0 to 100, a value of 120 is held at 100 and passed to the dial as 50. Status 5
    // shows no needle of either kind. The tick form is green whatever needle colour the caller
    // asks for and, at radius 80, reaches from 68 to 92.
    if (m_record.tickNeedle) {
        if (status != 5)
            m_canvas->DrawDialTick(needleValue, m_dial, m_radius + m_radius * 15 / 100, m_radius - m_radius * 15 / 100,
                                   m_heavyWidthClass, Green);
    } else if (status != 5 && m_canvas->SetStateTextColour(status)) {
        if (ownNeedleColour)
            m_canvas->DrawDialNeedleInColour(needleValue, m_dial, needle);
        else
            m_canvas->DrawDialNeedle(needleValue, m_dial);
    }

    // Painted after the needle so that it covers the part crossing the hub, and before the readout
    // so that it cannot cover the digits.
    m_canvas->FillRect(&m_hub, fill);

    if (!m_hideValue) {
        DisplayValueRecord r;
        r.x = m_readout.x;
        r.y = m_readout.y;
        r.value = value;
        r.state = status;
        r.background = Black;
        r.flags = m_style;
        r.lineColour = status != 0 ? Amber : White;
        m_canvas->DrawValueRecord(&r);
    }

    for (int i = 0; i < 3; ++i) {
        if (!m_record.ticks[i].shown)
            continue;
        const RECT line{m_tickOuter[i].x, m_tickOuter[i].y, m_tickInner[i].x, m_tickInner[i].y};
        m_canvas->DrawLine(&line, m_heavyWidthClass, m_record.ticks[i].colour);
    }
}

// ---- TwinDial ------------------------------------------------------------------

TwinDial::TwinDial()
    : BaseDisplayItem("$Id: TwinDial SemiCircle.cpp kestro 1.0 $", "$Id: TwinDial SemiCircle.h kestro 1.0 $")
{}

void TwinDial::OnInitialise()
{
    PercentToPixel(50, 10, &m_titlePoint);
    PercentToPixel(50, 60, &m_unitPoint);
}

void TwinDial::Initialise(const TwinDialRecord& r)
{
    CopyText(m_title, r.title, sizeof(m_title));
    CopyText(m_unit, r.unit, sizeof(m_unit));
    const double centres[2] = {r.leftCentreX, r.rightCentreX};
    SemiCircle* gauges[2] = {&m_left, &m_right};
    for (int i = 0; i < 2; ++i) {
        // Setup precedes placement because the dial is built from the record then. A centre of 30
        // gives a box from 20 to 40.
        gauges[i]->Setup(r.gauge);
        DisplayBoxRecord b;
        b.width = 20;
        b.height = 20;
        b.left = centres[i] - 10;
        b.top = 0;
        b.scale = m_scale;
        b.originX = m_rect.left;
        b.originY = m_rect.top;
        b.canvas = m_canvas;
        gauges[i]->InitialiseBox(b);
    }
}

void TwinDial::Draw(const TwinDialValues& v)
{
    if (m_canvas == nullptr)
        return;
    DisplayTextRecord t;
    t.background = Black;
    t.lineColour = White;
    t.x = m_titlePoint.x;
    t.y = m_titlePoint.y;
    t.text = m_title;
    t.colour = White;
    t.flags = DRF_CENTRE | DRF_FONT213;
    m_canvas->DrawTextRecord(&t);
    t.x = m_unitPoint.x;
    t.y = m_unitPoint.y;
    t.text = m_unit;
    t.colour = Cyan;
    t.flags = DRF_CENTRE | DRF_FONT160;
    m_canvas->DrawTextRecord(&t);
    m_left.DrawUnclamped(v.leftValue, v.leftStatus);
    m_right.DrawUnclamped(v.rightValue, v.rightStatus);
}
