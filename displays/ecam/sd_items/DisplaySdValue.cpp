/*
 * Draws a number and an optional unit on the canvas. The public draw methods differ in background,
 * status, font and unit, but they all pass the number through DrawNumber, which filters out values
 * that cannot be printed. Placement comes first, then Init or SetUnit, then SetUnitPosition,
 * because OnInitialise resets the style and both points.
 */
#include "displays/ecam/sd_items/DisplaySdValue.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

// The limit is exclusive: just under 2.0e8 gives just under 2.0e9 in tenths, which fits a 32-bit
// int (2147483647), while 3.0e8 would give 3.0e9 and overflow.
bool IsShowableValue(double value)
{
    // The tenths digit is taken from ten times the value: keep that in range too.
    return std::isfinite(value) && std::fabs(value) < 2.0e8;
}

DisplaySdValue::DisplaySdValue()
    : BaseDisplayItem("%Z% DisplaySdValue Zelk_P_0001_03 DisplaySdValue.cpp $Revision: 1.1 $",
                      "%Z% DisplaySdValue Zelk_P_0001_03 DisplaySdValue.h $Revision: 1.1 $")
{}

void DisplaySdValue::OnInitialise()
{
    PercentToPixel(50.0, 0.0, &m_valuePoint);
    m_unitPoint = POINT{m_rect.right, m_rect.top};
    m_style = DRF_FONT213;
    m_smallOffset = POINT{ScaleLength(4), ScaleLength(5)};
}

// Builds the flags from zero, so options set by an earlier call are dropped. Exactly one of the
// two fonts is chosen.
void DisplaySdValue::Init(const SdValueStyle& style)
{
    uint16_t s = style.large ? DRF_FONT213 : DRF_FONT160;
    if (style.tenths)
        s |= DRF_TENTHS;
    if (style.centred)
        s |= DRF_CENTRE;
    m_style = s;
}

// Replaces the number's style as well as the unit. A null unit is stored as an empty string, and
// the shown flag stays set from then on.
void DisplaySdValue::SetUnit(const char* unit, const SdValueStyle& style)
{
    Init(style);
    CopyText(m_unit, unit != nullptr ? unit : "", kUnitSize);
    m_unitShown = true;
}

void DisplaySdValue::DrawNumber(POINT at, float value, int status, COLORREF background, uint16_t style, COLORREF line)
{
    if (m_canvas == nullptr)
        return;
    DisplayValueRecord r;
    r.x = at.x;
    r.y = at.y;
    // A value that cannot be printed as a number is shown as data not valid.
    const bool showable = IsShowableValue(value);
    r.value = showable ? value : 0.0f;
    // The caller's status is overridden for such a value, so even a normal status cannot present
    // the substituted zero as a reading.
    r.state = showable ? status : kInvalidStatus;
    r.background = background;
    r.flags = style;
    r.lineColour = line;
    m_canvas->DrawValueRecord(&r);
}

// The colour and font do not depend on the number's status, so the unit stays visible beside an
// invalid number. The drop moves it down in pixels.
void DisplaySdValue::DrawUnit(int drop, COLORREF background)
{
    if (!m_unitShown || m_canvas == nullptr)
        return;
    DisplayTextRecord t;
    t.x = m_unitPoint.x;
    t.y = m_unitPoint.y + drop;
    t.text = m_unit;
    t.background = background;
    t.colour = CanvasColour::Cyan;
    t.flags = DRF_FONT160;
    t.lineColour = CanvasColour::White;
    m_canvas->DrawTextRecord(&t);
}

void DisplaySdValue::Update(float value, int status)
{
    DrawNumber(m_valuePoint, value, status, CanvasColour::Black, m_style, CanvasColour::White);
    DrawUnit(ScaleLength(8), CanvasColour::Black);
}

void DisplaySdValue::DrawScaled(float factor, int status, double value)
{
    // Multiplied in double and checked before narrowing, since converting a double outside float
    // range is undefined. A factor of 1000 and a value of 300000 give 3.0e8, which becomes NaN and
    // is then drawn as invalid.
    const double product = static_cast<double>(factor) * value;
    // Out of float range the product is not a number to show.
    const float shown = IsShowableValue(product) ? static_cast<float>(product) : NAN;
    DrawNumber(m_valuePoint, shown, status, CanvasColour::Black, m_style, CanvasColour::White);
    DrawUnit(0, CanvasColour::Black);
}

void DisplaySdValue::DrawWithBackground(float value, int status, COLORREF background)
{
    DrawNumber(m_valuePoint, value, status, background, m_style, CanvasColour::White);
    DrawUnit(0, background);
}

// Passes status 0 and leaves the colour to the canvas; a value that cannot be printed still turns
// invalid.
void DisplaySdValue::DrawGreen(float value)
{
    DrawNumber(m_valuePoint, value, 0, CanvasColour::Black, m_style, CanvasColour::White);
}

void DisplaySdValue::DrawNoUnit(float value, int status)
{
    DrawNumber(m_valuePoint, value, status, CanvasColour::Black, m_style, CanvasColour::White);
}

void DisplaySdValue::DrawSized(float value, int status, bool small)
{
    // Keeps just the tenths and centring flags, because the font is chosen anew below and must not
    // be combined with the stored one.
    uint16_t style = m_style & (DRF_TENTHS | DRF_CENTRE);
    if (m_framed)
        style |= DRF_BRACKET;
    POINT at = m_valuePoint;
    if (small) {
        style |= DRF_FONT160;
        // The smaller digits are shifted right and down by the scaled offset from OnInitialise;
        // m_valuePoint itself stays unchanged.
        at.x += m_smallOffset.x;
        at.y += m_smallOffset.y;
    } else {
        style |= DRF_FONT213;
    }
    DrawNumber(at, value, status, CanvasColour::Black, style, CanvasColour::Amber);
}
