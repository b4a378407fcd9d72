/*
 * Draws bus names on a grey background, a generator box with three rows, and a battery box with
 * voltage and current. Buses are placed by percentage or by pixel and derive their anchor points
 * from the measured name. Generator leaves the row layout to SystemBox and adds marks for
 * unprintable values, while SdBattery computes its own points and draws its rows directly on the
 * canvas. Both test numbers with IsPrintableValue before treating them as readings.
 */
#include "displays/ecam/sd_items/ElecItems.h"

#include <cmath>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

// Rejects NaN, infinities and anything from 2.0e9 upward in size, which keeps a whole number
// inside the 32-bit int range (2147483647).
bool IsPrintableValue(double value)
{
    return std::isfinite(value) && value > -2.0e9 && value < 2.0e9;
}

// ---- ElexBus ---------------------------------------------------------------------

ElexBus::ElexBus() : BaseDisplayItem("$Id: ElexBus ElecItems.cpp kestro 1.0 $", "$Id: ElexBus ElecItems.h kestro 1.0 $")
{
    // Until a name is set the bus holds 28 blanks, so drawing it gives an empty bar.
    std::memset(m_name, ' ', 28);
    m_name[28] = '\0';
}

// Measured anew on each call, so it follows the current name; without a canvas it is 0 and
// centring has no effect.
int ElexBus::NameWidth() const
{
    return m_canvas != nullptr ? m_canvas->GetTextWidth(BaseDisplay::FontLarge, m_name) : 0;
}

// Measured on a fixed letter, so the height does not vary with the name.
int ElexBus::NameHeight() const
{
    return m_canvas != nullptr ? m_canvas->GetTextHeight(BaseDisplay::FontLarge, "X") : 0;
}

void ElexBus::Initialise(const ElexBusRecord& r)
{
    m_canvas = r.canvas;
    // Percent of an 800-unit page, then scaled and moved to the origin: 25 percent at scale 1.5
    // with origin 10 gives 0.25 * 800 * 1.5 + 10 = 310.
    m_x = r.originX + static_cast<int>(r.xPercent / 100.0 * 800.0 * r.scale);
    m_y = r.originY + static_cast<int>(r.yPercent / 100.0 * 800.0 * r.scale);
    CopyText(m_name, r.name, 30);
    // Needs both the canvas and the name set above, as the width is measured from them. A 60-pixel
    // name at 310 moves to 280.
    if (r.centred)
        m_x -= NameWidth() / 2;
}

// Here x is the centre of the name in every case and no scale is applied; y remains the top.
void ElexBus::InitialisePixels(const ElexBusPixelRecord& r)
{
    m_canvas = r.canvas;
    CopyText(m_name, r.name, 30);
    m_x = r.x - NameWidth() / 2;
    m_y = r.y;
}

void ElexBus::DrawColour(COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    const POINT at{m_x, m_y};
    m_canvas->DrawTextLeft(&at, m_name, Grey, colour, BaseDisplay::FontLarge);
}

void ElexBus::Draw(bool powered)
{
    DrawColour(powered ? Green : Amber);
}

// A failed bus shows the fixed cross text in place of its name, and powered is then ignored.
void ElexBus::DrawWithCross(bool powered, bool failed)
{
    if (!failed) {
        Draw(powered);
        return;
    }
    if (m_canvas == nullptr)
        return;
    const POINT at{m_x, m_y};
    m_canvas->DrawTextLeft(&at, "      XX       ", Grey, Amber, BaseDisplay::FontLarge);
}

void ElexBus::DrawTopMarker()
{
    if (m_canvas == nullptr)
        return;
    POINT top{};
    GetTopCentre(&top);
    // The line rises 20 pixels from the top of the name; this length is not scaled.
    m_canvas->DrawLine(top.x, top.y, top.x, top.y - 20, 1, Red);
}

// This and the other three anchors are computed from the text position and size, since neither
// Initialise method sets the item's rectangle. The result is also returned so that calls can be
// nested.
POINT* ElexBus::GetTopCentre(POINT* out)
{
    *out = POINT{m_x + NameWidth() / 2, m_y};
    return out;
}

POINT* ElexBus::GetBottomCentre(POINT* out)
{
    *out = POINT{m_x + NameWidth() / 2, m_y + NameHeight()};
    return out;
}

POINT* ElexBus::GetLeftMiddle(POINT* out)
{
    *out = POINT{m_x, m_y + NameHeight() / 2};
    return out;
}

POINT* ElexBus::GetRightMiddle(POINT* out)
{
    *out = POINT{m_x + NameWidth(), m_y + NameHeight() / 2};
    return out;
}

// ---- Generator -------------------------------------------------------------------

Generator::Generator() : SystemBox("$Id: Generator ElecItems.cpp kestro 1.0 $", "$Id: SdTitle ElecItems.h kestro 1.0 $")
{}

void Generator::Initialise(const char* title)
{
    InitialiseWithFont(title, m_fontId);
}

void Generator::InitialiseWithFont(const char* title, int fontId)
{
    SystemBoxRecord r;
    r.font = fontId;
    r.valueColumn = 25;
    r.unitColumn = 65;
    r.title = title;
    // Index of the last row, not a count: rows 0 to 2 match the three units and the order of load,
    // voltage and frequency in DrawValues.
    r.lastRow = 2;
    r.unitColour = Cyan;
    r.units[0] = "%";
    r.units[1] = "V";
    r.units[2] = "Hz";
    Setup(r);
}

void Generator::DrawValues(const GeneratorValues& v)
{
    SystemBoxValues rows;
    const GeneratorValues::Row* in[3] = {&v.load, &v.voltage, &v.frequency};
    for (int i = 0; i < 3; ++i) {
        rows.rows[i].value = in[i]->value;
        rows.rows[i].colour = in[i]->colour;
    }
    DrawValuesTitleColour(v.titleColour, v.frameColour, rows);
    // The box leaves out a row no whole number can show; mark it invalid.
    if (m_canvas == nullptr || !IsSetUp())
        return;
    for (int i = 0; i < 3; ++i) {
        if (IsPrintableValue(in[i]->value))
            continue;
        // Done after the box has been drawn, so the mark lands on top, at the same point and in
        // the same font as the row's value.
        const POINT at = GetValuePoint(i);
        m_canvas->DrawTextCentre(&at, "XX", Black, Amber, GetFontId());
    }
}

void Generator::DrawOff()
{
    DrawTitleAndText("OFF", Amber);
}

void Generator::DrawOffNumbered(bool numberWhite, int index)
{
    DrawTitleAndText("OFF", White);
    // The title is drawn a second time, in amber, which leaves just the OFF text white.
    DrawTitleDefaultFont(Amber);
    // Index 0 shows "1" and index 1 shows "2"; any other index ends here, with the title and OFF
    // already drawn.
    if (m_canvas == nullptr || (index != 0 && index != 1))
        return;
    POINT at{};
    GetTitlePoint(&at.x, &at.y);
    at.x += ScaleLength(25);
    m_canvas->DrawTextLeft(&at, index == 0 ? "1" : "2", Black, numberWhite ? White : Amber, BaseDisplay::FontLarge);
}

// ---- SdBattery -------------------------------------------------------------------

SdBattery::SdBattery() : SystemBox("$Id: SdBattery ElecItems.cpp kestro 1.0 $", "$Id: SdTitle ElecItems.h kestro 1.0 $")
{}

void SdBattery::SetName(const char* name)
{
    CopyText(m_name, name, sizeof(m_name));
}

void SdBattery::OnInitialise()
{
    // The base class goes first; the points below are percentages of the box, with voltage at 35,
    // current at 62 and units in the column at 76. OFF at 40 falls among the rows, which is why it
    // replaces them instead of joining them.
    SystemBox::OnInitialise();
    PercentToPixel(76, 35, &m_voltsUnit);
    PercentToPixel(50, 35, &m_voltsValue);
    PercentToPixel(76, 62, &m_ampsUnit);
    PercentToPixel(50, 62, &m_ampsValue);
    PercentToPixel(50, 10, &m_namePoint);
    PercentToPixel(50, 40, &m_offPoint);
    RECT r;
    GetRect(&r);
}

void SdBattery::DrawName(COLORREF colour)
{
    if (m_canvas != nullptr)
        m_canvas->DrawTextCentre(&m_namePoint, m_name, Black, colour, BaseDisplay::FontLarge);
}

// Expects a canvas, which the three public draw methods check before calling.
void SdBattery::DrawRow(const POINT& unitPoint, const char* unit, const POINT& valuePoint, float value, int status,
                        COLORREF colourFor6)
{
    m_canvas->DrawTextLeft(&unitPoint, unit, Black, Cyan, BaseDisplay::FontLarge);
    // A value no whole number can show is drawn as invalid.
    if (!IsPrintableValue(value))
        status = 1;
    m_canvas->DrawNumberOrXxx(valuePoint.x, valuePoint.y, value, status, false, Black, colourFor6);
}

void SdBattery::DrawOffText()
{
    m_canvas->DrawTextCentre(&m_offPoint, "OFF", Black, White, BaseDisplay::FontLarge);
}

void SdBattery::Draw(float volts, int voltsStatus, float amps, int ampsStatus, COLORREF lowColour)
{
    if (m_canvas == nullptr)
        return;
    DrawFrame(voltsStatus == 4 ? Amber : White);
    // The value picks the colour passed on: 0.9 gives lowColour, 1.0 gives Green. Both rows are
    // drawn whatever their status.
    DrawRow(m_voltsUnit, "V", m_voltsValue, volts, voltsStatus, volts < 1.0f ? lowColour : Green);
    DrawRow(m_ampsUnit, "A", m_ampsValue, amps, ampsStatus, amps < 1.0f ? lowColour : Green);
    DrawName(volts > 1.0f ? White : Amber);
}

void SdBattery::DrawBattery(float volts, int voltsStatus, float amps, int ampsStatus)
{
    if (m_canvas == nullptr)
        return;
    DrawFrame(voltsStatus == 4 ? Amber : White);
    // The voltage status decides for both rows: unless it is 0, OFF is shown and the current is
    // left out even if its own status is 0.
    if (voltsStatus == 0) {
        DrawRow(m_voltsUnit, "V", m_voltsValue, volts, voltsStatus, Green);
        DrawRow(m_ampsUnit, "A", m_ampsValue, amps, ampsStatus, Green);
    } else {
        DrawOffText();
    }
    DrawName(voltsStatus == 0 ? White : Amber);
}

void SdBattery::DrawA320(float volts, int voltsStatus, float amps, int ampsStatus)
{
    if (m_canvas == nullptr)
        return;
    DrawFrame(voltsStatus == 4 ? Amber : White);
    // Here the voltage itself decides, not its status, so 28 V with status 4 still shows both
    // rows, the voltage with Amber passed on. At 0.1 V or less, or for a NaN, OFF appears.
    if (volts > 0.1f) {
        DrawRow(m_voltsUnit, "V", m_voltsValue, volts, voltsStatus, voltsStatus == 4 ? Amber : Green);
        DrawRow(m_ampsUnit, "A", m_ampsValue, amps, ampsStatus, ampsStatus == 4 ? Amber : Green);
    } else {
        DrawOffText();
    }
    // The name follows the status and not the voltage test above, so it can be white beside OFF.
    DrawName(voltsStatus == 0 ? White : Amber);
}

// Pairs buses[i] with places[i], so both arrays need at least count entries; a count of zero
// places nothing. Centring needs a canvas here, because the name is measured during placement and
// not again when drawn.
void PlaceBuses(ElexBus* buses, const ElexBusPlace* places, int count, bool centred, double scale, int32_t originX,
                int32_t originY, BaseDisplay* canvas)
{
    for (int i = 0; i < count; ++i) {
        ElexBusRecord b;
        CopyText(b.name, places[i].name, sizeof(b.name));
        b.xPercent = places[i].x;
        b.yPercent = places[i].y;
        b.centred = centred ? 1 : 0;
        b.scale = scale;
        b.originX = originX;
        b.originY = originY;
        b.canvas = canvas;
        buses[i].Initialise(b);
    }
}
