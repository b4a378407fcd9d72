/*
 * Draws one landing-gear wheel from its record, and the unit legends that stand beside it. All
 * positions and arc directions are worked out once at initialisation; the drawing methods then
 * read them with the record of the moment. The public drawing methods return early without a
 * canvas, and the private helpers rely on that check. Within a frame the temperature comes before
 * the arcs, because its colour is kept in a member and decides how the upper arc looks.
 */
#include "displays/ecam/sd_items/Wheel.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
constexpr int kTextFont = 213;
constexpr int kLegendFont = 160;
} // namespace

Wheel::Wheel()
    : BaseDisplayItem("%Z% Wheel Zelk_P_0001_03 Wheel.cpp $Revision: 1.1 $",
                      "%Z% Wheel Zelk_P_0001_03 Wheel.h $Revision: 1.1 $")
{}

// The label buffer has room for four characters and the terminator. An empty label makes DrawLabel
// draw nothing.
void Wheel::SetNumber(int n)
{
    m_number = n;
    if (n > 0)
        FormatText(m_label, sizeof m_label, "%d", n);
    else
        m_label[0] = '\0';
}

void Wheel::OnInitialise()
{
    PercentToPixel(50, 10, &m_p1);
    PercentToPixel(50, 38, &m_p2);
    PercentToPixel(50, 67, &m_p3);
    PercentToPixel(50, 100, &m_bottomCentre);
    PercentToPixel(50, 0, &m_topCentre);
    // With a radius of 100 times the bottom edge's y, the arc end points lie far outside the
    // ellipse, so they act as directions from its centre and not as points on it. Each arc spans
    // 60 degrees: -30 to 30 for the lower one, 150 to 210 for the upper.
    const int r = 100 * m_bottomCentre.y;
    m_lowerStart = BaseDisplay::PolarPoint(r, -30 * kRadiansPerDegree);
    m_lowerEnd = BaseDisplay::PolarPoint(r, 30 * kRadiansPerDegree);
    m_upperStart = BaseDisplay::PolarPoint(r, 150 * kRadiansPerDegree);
    m_upperEnd = BaseDisplay::PolarPoint(r, 210 * kRadiansPerDegree);
    m_box = m_rect;
    m_pressureFactor = static_cast<float>(kPsiPerPascal);
    const int s = ScaleLength(20);
    m_releaseLeft = POINT{m_p2.x - s, m_p2.y};
    m_releaseRight = POINT{m_p2.x + s, m_p2.y};
}

void Wheel::DrawArc(COLORREF colour, bool upper)
{
    if (m_canvas == nullptr)
        return;
    if (upper)
        m_canvas->DrawArc(&m_box, &m_upperStart, &m_upperEnd, m_widthClass, colour);
    else
        m_canvas->DrawArc(&m_box, &m_lowerStart, &m_lowerEnd, m_widthClass, colour);
}

// Leaves the status colour in m_temperatureColour for Draw, which must therefore call this before
// it picks the upper arc's colour.
void Wheel::DrawTemperature(const WheelRecord& r)
{
    m_temperatureColour = GetStateColour2(r.temperatureStatus);
    const int shown = RoundDownToStep(5, r.temperature);
    m_canvas->SelectFont(kTextFont);
    m_canvas->DrawNumberTenthsCentreColour(m_p1.x, m_p1.y, shown, false, Black, m_temperatureColour);
}

void Wheel::DrawLabel()
{
    if (m_label[0] != '\0')
        m_canvas->DrawTextCentre(&m_p2, m_label, Black, White, kTextFont);
}

// Converts pascals to psi with the stored factor: 1,400,000 Pa becomes about 203 psi.
void Wheel::DrawPressure(const WheelRecord& r)
{
    // Held to what the page shows before it becomes an int.
    const int psi = ClampToInt(r.pressure * m_pressureFactor, -999, 9999, 0);
    m_canvas->SelectFont(kTextFont);
    m_canvas->DrawNumberTenthsCentreColour(m_p3.x, m_p3.y, psi, false, Black, GetStateColour2(r.pressureStatus));
}

void Wheel::DrawRelease(const WheelRecord& r)
{
    if (r.released == 0)
        return;
    m_canvas->DrawTextCentre(&m_releaseLeft, "|||", Black, Green, kTextFont);
    m_canvas->DrawTextCentre(&m_releaseRight, "|||", Black, Green, kTextFont);
}

void Wheel::Draw(const WheelRecord& r)
{
    if (m_canvas == nullptr)
        return;
    DrawTemperature(r);
    DrawLabel();
    DrawPressure(r);
    // The upper arc stays white unless the record flags this wheel as hottest. Then an amber
    // temperature gives an amber arc, and any other temperature colour a green one.
    COLORREF upper = White;
    if (r.hottest != 0)
        upper = m_temperatureColour == Amber ? Amber : Green;
    DrawArc(upper, true);
    DrawArc(White, false);
    DrawRelease(r);
}

// A nose wheel gets its pressure and lower arc, with no temperature, number, upper arc or release
// marks.
void Wheel::DrawNose(const WheelRecord& r)
{
    if (m_canvas == nullptr)
        return;
    DrawPressure(r);
    DrawArc(White, false);
}

void Wheel::DrawTemperatureA320(const WheelRecord& r)
{
    // Status 1 replaces the number with an amber XX and returns, so the stored rounded temperature
    // and status keep their earlier values.
    if (r.temperatureStatus == 1) {
        DisplayTextRecord t;
        t.x = m_p1.x;
        t.y = m_p1.y;
        t.text = "XX";
        t.background = Black;
        t.colour = Amber;
        t.lineColour = Amber;
        t.flags = DRF_CENTRE | DRF_FONT213;
        m_canvas->DrawTextRecord(&t);
        return;
    }
    m_roundedTemperature = static_cast<float>(RoundDownToStep(5, r.temperature));
    m_temperatureStatus = r.temperatureStatus;
    DisplayValueRecord v;
    v.x = m_p1.x;
    v.y = m_p1.y;
    v.value = m_roundedTemperature;
    v.state = m_temperatureStatus;
    v.background = Black;
    v.flags = DRF_CENTRE | DRF_FONT213;
    v.lineColour = Green;
    m_canvas->DrawValueRecord(&v);
}

// Differs from Draw in three ways: no tyre pressure, an upper arc that ignores the hottest flag,
// and XX for temperature status 1.
void Wheel::DrawA320(const WheelRecord& r)
{
    if (m_canvas == nullptr)
        return;
    DrawTemperatureA320(r);
    DrawLabel();
    DrawArc(White, true);
    DrawArc(White, false);
    DrawRelease(r);
}

WheelUnits::WheelUnits()
    : BaseDisplayItem("%Z% WheelUnits Zelk_P_0001_03 Wheel.cpp $Revision: 1.1 $",
                      "%Z% WheelUnits Zelk_P_0001_03 Wheel.h $Revision: 1.1 $")
{}

void WheelUnits::OnInitialise()
{
    PercentToPixel(50, 10, &m_upper);
    PercentToPixel(50, 40, &m_middle);
    PercentToPixel(50, 70, &m_lower);
    // Without a canvas both sizes stay 0 and the ring shrinks to a point.
    int w = 0, h = 0;
    if (m_canvas != nullptr) {
        w = m_canvas->GetTextWidth(kLegendFont, "C");
        h = m_canvas->GetTextHeight(kLegendFont, "C");
    }
    // The ring ends where the centred letter begins. With a letter 12 wide, the C covers -6 to 6
    // around the centre and the ring -12 to -6.
    m_degree.left = m_upper.x - w;
    m_degree.top = m_upper.y;
    m_degree.right = m_degree.left + w / 2;
    m_degree.bottom = m_degree.top + h / 2;
}

void WheelUnits::DrawLegends()
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawEllipse(&m_degree, 1, Blue);
    m_canvas->DrawTextCentre(&m_upper, "C", Black, Cyan, kLegendFont);
    m_canvas->DrawTextCentre(&m_middle, "R", Black, White, kLegendFont);
    m_canvas->DrawTextCentre(&m_lower, "PSI", Black, Cyan, kLegendFont);
}

// Leaves out PSI, in step with Wheel::DrawA320, which shows no pressure.
void WheelUnits::DrawA320Legends()
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawEllipse(&m_degree, 1, Blue);
    m_canvas->DrawTextCentre(&m_upper, "C", Black, Cyan, kLegendFont);
    m_canvas->DrawTextCentre(&m_middle, "REL", Black, Cyan, kLegendFont);
}

void WheelUnits::DrawPressureLegend()
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawTextCentre(&m_lower, "PSI", Black, Cyan, kLegendFont);
}
