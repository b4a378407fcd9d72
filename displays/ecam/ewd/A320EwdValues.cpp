/*
 * Draws the thrust limit, fuel flow and fuel on board readouts of the A320 E/WD. Each item works
 * out its pixel anchors in OnInitialise, and its Update then draws at them, passing text and
 * numbers to the canvas through two shared helpers. Numbers are tested with IsDrawableValue first,
 * and an amber XX stands in for most that fail. The thrust limit has an EPR form and an N1 form,
 * chosen afresh from the engine type on each update.
 */
#include "displays/ecam/ewd/A320EwdValues.h"

#include <cmath>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

// Callers test with this before a number is formatted or cast to int. The bound itself is
// excluded: 9999999 passes, 10000000 does not.
bool IsDrawableValue(float v)
{
    // Wider than any engine, fuel or temperature value, narrow enough for an int.
    return std::isfinite(v) && std::fabs(v) < 1.0e7f;
}

namespace {
void DrawTextOn(BaseDisplay* canvas, POINT at, const char* text, COLORREF colour, uint16_t flags)
{
    DisplayTextRecord t;
    t.x = at.x;
    t.y = at.y;
    t.text = text;
    t.background = Black;
    t.colour = colour;
    t.flags = flags;
    t.lineColour = White;
    canvas->DrawTextRecord(&t);
}

// Passes the value on unchecked, so the caller must have tested it with IsDrawableValue.
void DrawValueOn(BaseDisplay* canvas, POINT at, float value, int state, uint16_t flags)
{
    DisplayValueRecord v;
    v.x = at.x;
    v.y = at.y;
    v.value = value;
    v.state = state;
    v.background = Black;
    v.flags = flags;
    v.lineColour = White;
    canvas->DrawValueRecord(&v);
}

constexpr uint16_t kCentre213 = DRF_CENTRE | DRF_FONT213;
constexpr uint16_t kLeft160 = DRF_FONT160;
} // namespace

// ---- Thrust limit ---------------------------------------------------------------

A320EngLim::A320EngLim()
    : BaseDisplayItem("$Id: A320EngLim A320EwdValues.cpp kestro 1.0 $", "$Id: A320EngLim A320EwdValues.h kestro 1.0 $")
{}

void A320EngLim::OnInitialise()
{
    RECT r;
    GetRect(&r);
    // Scales a length and cuts it to whole pixels: 33 at a scale of 1.5 gives 49.
    auto s = [this](int n) { return static_cast<int>(n * m_scale); };
    PercentToPixel(45, 50, &m_n1Value);
    PercentToPixel(10, 50, &m_n1Text);
    m_n1Percent = POINT{m_n1Value.x + s(33), m_n1Value.y + s(5)};
    PercentToPixel(45, 50, &m_eprValue);
    PercentToPixel(10, 50, &m_eprText);
    m_eprPercent = POINT{m_eprValue.x + s(33), m_eprValue.y + s(5)};
    PercentToPixel(77, 50, &m_tempValue);
    PercentToPixel(90, 55, &m_tempDegree);
    const POINT v = m_n1Value;
    m_modeOutline = RECT{v.x - s(50), v.y - s(50), v.x + s(52), v.y + s(50)};
    // The blanking area is wider than the outline but less high. At scale 1 the outline runs from
    // 50 above the value anchor to 50 below, the blank from 20 above to 30 below. It wipes the
    // middle of both sides and leaves corner pieces 30 high at the top and 20 at the bottom.
    m_modeBlank = RECT{v.x - s(50) - s(2), v.y + s(30) - s(50), v.x + s(52) + s(5), v.y + s(50) - s(20)};
    m_modeText = POINT{v.x, v.y + s(3) - s(50)};
}

void A320EngLim::DrawText(POINT at, const char* text, COLORREF colour, uint16_t flags)
{
    DrawTextOn(m_canvas, at, text, colour, flags);
}

void A320EngLim::Update(const EwdOutputRecord& r)
{
    if (m_canvas == nullptr)
        return;
    const int type = r.engineType;
    // The form also decides which record field holds the limit: type 6 reads thrustLimitN1Mode,
    // type 5 reads thrustLimit.
    m_eprForm = type == 0 || type == 2 || type == 4 || type == 6;
    // Status 4 replaces the whole readout, so neither the N1 mode frame nor the flex temperature
    // is drawn.
    if (r.thrustLimitStatus == 4) {
        DrawText(m_eprText, " XX     XX ", Amber, kCentre213);
        return;
    }
    // A limit value that cannot be drawn shows as a limit not available.
    const float value = m_eprForm ? r.thrustLimitN1Mode : r.thrustLimit;
    const bool limitValid = r.thrustLimitStatus == 0 && IsDrawableValue(value);
    // The frame has to come before the limit, because its black fill covers the place where the
    // value is written. In the EPR form N1 mode takes the place of the flex temperature.
    if (r.bothN1Mode)
        DrawN1ModeFrame();
    else if (r.flexShown)
        DrawFlexTemperature(r);
    if (m_eprForm)
        DrawEprLimit(r, limitValid);
    else
        DrawN1Limit(r, limitValid);
}

void A320EngLim::DrawN1Limit(const EwdOutputRecord& r, bool limitValid)
{
    // An invalid limit leaves the N1 form empty, mode text included, whereas the EPR form shows an
    // amber XX.
    if (!limitValid)
        return;
    // One byte longer than the record's field, which leaves room for a terminator when the field
    // is full.
    char mode[sizeof r.thrustLimitText + 1];
    CopyTextCount(mode, r.thrustLimitText, sizeof r.thrustLimitText);
    DrawText(m_n1Text, mode, Cyan, kCentre213);
    DrawValueOn(m_canvas, m_n1Value, r.thrustLimit, 0, kCentre213 | DRF_TENTHS);
    DrawText(m_n1Percent, "%", Cyan, kLeft160);
    if (r.flexShown)
        DrawFlexTemperature(r);
}

void A320EngLim::DrawEprLimit(const EwdOutputRecord& r, bool limitValid)
{
    char mode[sizeof r.thrustLimitText + 1];
    CopyTextCount(mode, r.thrustLimitText, sizeof r.thrustLimitText);
    DrawText(m_eprText, mode, limitValid ? Cyan : Amber, kCentre213);
    char value[20];
    // The same field is shown with one decimal in N1 mode, such as " 87.4", and with three
    // otherwise, such as "1.503".
    if (!limitValid)
        CopyText(value, " XX ", sizeof value);
    else
        FormatText(value, sizeof value, r.bothN1Mode ? "%5.1f" : "%5.3f", static_cast<double>(r.thrustLimitN1Mode));
    DrawText(m_eprValue, value, limitValid ? Green : Amber, kCentre213);
    if (r.bothN1Mode && limitValid)
        DrawText(m_eprPercent, "%", Cyan, kLeft160);
}

void A320EngLim::DrawFlexTemperature(const EwdOutputRecord& r)
{
    // This test must precede the cast below, as converting a NaN or a number too large for an int
    // is undefined. The cast drops the fraction: 54.8 shows as 54.
    if (!IsDrawableValue(r.flexTemperature))
        return;
    char text[20];
    FormatText(text, sizeof text, "%d", static_cast<int>(r.flexTemperature));
    DrawText(m_tempValue, text, Green, kCentre213);
    DrawText(m_tempDegree, m_canvas->GetCelsiusPrefix(), Cyan, kLeft160);
}

void A320EngLim::DrawN1ModeFrame()
{
    m_canvas->DrawRect(&m_modeOutline, 1, White);
    // Filled after the outline and before the caption; drawn first, it would leave the sides of
    // the outline whole.
    m_canvas->DrawSolidRect(&m_modeBlank, Black);
    DrawText(m_modeText, "N1 MODE", White, DRF_CENTRE | DRF_FONT160);
}

// ---- Fuel flow --------------------------------------------------------------------

A320FuelFlow::A320FuelFlow()
    : BaseDisplayItem("$Id: A320FuelFlow A320EwdValues.cpp kestro 1.0 $",
                      "$Id: A320FuelFlow A320EwdValues.h kestro 1.0 $")
{}

void A320FuelFlow::OnInitialise()
{
    PercentToPixel(20, 50, &m_values[0]);
    PercentToPixel(80, 50, &m_values[1]);
    PercentToPixel(30, 15, &m_legend);
    PercentToPixel(65, 20, &m_units);
}

// Handles one engine per call and draws the legend and units each time. Any engine number other
// than 1 uses the left-hand position.
void A320FuelFlow::Update(int engine, float fuelFlow, int status, bool pounds)
{
    if (m_canvas == nullptr)
        return;
    DrawTextOn(m_canvas, m_legend, "F.F.", White, kCentre213);
    DrawTextOn(m_canvas, m_units, pounds ? "LBS/HR" : "KG/HR", Cyan, DRF_CENTRE | DRF_FONT160);
    const POINT at = m_values[engine == 1 ? 1 : 0];
    // Status 1 and undrawable numbers give XX; other statuses go on to the value record as its
    // state.
    if (status == 1 || !IsDrawableValue(fuelFlow))
        DrawTextOn(m_canvas, at, " XX ", Amber, kCentre213);
    else
        DrawValueOn(m_canvas, at, fuelFlow, status, kCentre213);
}

// ---- Fuel on board ------------------------------------------------------------------

A320Fob::A320Fob()
    : BaseDisplayItem("$Id: A320Fob A320EwdValues.cpp kestro 1.0 $", "$Id: A320Fob A320EwdValues.h kestro 1.0 $")
{}

void A320Fob::OnInitialise()
{
    PercentToPixel(0, 10, &m_label);
    PercentToPixel(35, 10, &m_value);
    PercentToPixel(75, 22, &m_units);
}

void A320Fob::Update(float fuelOnBoard, int status, bool pounds)
{
    if (m_canvas == nullptr)
        return;
    DrawTextOn(m_canvas, m_label, "FOB :", White, DRF_FONT213);
    const bool drawable = IsDrawableValue(fuelOnBoard);
    // Only status 6 reaches the value record, and all others become 0. A quantity with status 1
    // therefore still shows its number, marked by the amber lines below.
    if (drawable)
        DrawValueOn(m_canvas, m_value, fuelOnBoard, status == 6 ? 6 : 0, DRF_FONT213);
    else
        DrawTextOn(m_canvas, m_value, " XX ", Amber, DRF_FONT213);
    // Draws a half box, one line down the left of the value and one beneath it. With lengths
    // unscaled and the value at (100, 50), it runs from (95, 48) down to (95, 83) and across to
    // (190, 83).
    if (status == 1 || !drawable) {
        const POINT v = m_value;
        const int x = v.x - ScaleLength(5);
        const int y0 = v.y - ScaleLength(2);
        const int y1 = y0 + ScaleLength(35);
        m_canvas->DrawLine(x, y0, x, y1, 1, Amber);
        m_canvas->DrawLine(x, y1, v.x + ScaleLength(90), y1, 1, Amber);
    }
    DrawTextOn(m_canvas, m_units, pounds ? "LBS" : "KG", Cyan, DRF_FONT160);
}
