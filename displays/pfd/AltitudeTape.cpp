/*
 * Draws the altitude tape with its rolling digits, target bracket, pressure setting and ground
 * cues. OnInitialise fixes the layout, and SetStripBitmap and SetDrumBitmap load the digit
 * pictures once there is a canvas. Each Draw copies the record into members, turns metres into
 * feet and paints from the tape upwards, so later parts cover earlier ones. Map turns an altitude
 * into a pixel row for the ground, the radio strip and the target, which keeps them in step.
 */
#include "displays/pfd/AltitudeTape.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"

using namespace CanvasColour;

namespace {
// COLORREF keeps blue in the high byte and red in the low one: kYellow is red FF, green EB, blue
// 46.
constexpr COLORREF kTapeGrey = 0x6E6E6E;
constexpr COLORREF kMagenta = 0xD30ED3;
constexpr COLORREF kTargetCyan = 0xFFE682;
constexpr COLORREF kYellow = 0x46EBFF;
constexpr COLORREF kAmber = 0x2D8DFB;
constexpr int kFont240 = BaseDisplay::FontExtraLarge;
} // namespace

CAltitudeTape::CAltitudeTape()
    : CTape("%Z% CAltitudeTape Zelk_P_0001_02 AltitudeTape.cpp $Revision: 1.4 $",
            "%Z% CAltitudeTape Zelk_P_0001_02 AltitudeTape.h $Revision: 1.2 $")
{}

CAltitudeTape::~CAltitudeTape() = default;

void CAltitudeTape::OnInitialise()
{
    CTape::OnInitialise();
    TapeScale s;
    s.Range = 1100;
    s.LabelStep = 500;
    s.TickStep = 100;
    // DrawLabel wants a value above this, so -500 is the lowest label and reads -05.
    s.LabelMinimum = -550;
    s.FirstTickMinimum = 50000;
    s.MajorTickPercent = 40;
    s.MinorTickPercent = 10;
    s.LabelDigits = 3;
    SetScale(s);
    SetTicksOnRight();
    SetBackgroundColour(kTapeGrey);
    SetMarkingColour(White);
    // The text sizes can only be measured on a canvas; Map and the label positions depend on them.
    if (BaseDisplay* canvas = GetCanvas()) {
        m_h240 = canvas->GetTextHeight(kFont240, "0.99");
        m_w888 = canvas->GetTextWidth(kFont240, "888");
    }
    const RECT& w = m_window;
    m_labelInset = GetScale() < 0.43 ? m_width / 8 : m_width / 6;
    m_targetAboveY = w.top - ScaleLength(30) - ScaleLength(5);
    m_targetBelowY = w.bottom + ScaleLength(2);
    m_baroPoint = POINT{w.left + m_width / 2, w.bottom + ScaleLength(25) + ScaleLength(18)};
    const int middle = w.top + m_height / 2;
    m_digitWindow = RECT{w.left, middle - ScaleLength(10), w.right, middle + ScaleLength(10)};
    DisplayBoxRecord b;
    b.width = 4;
    b.height = 9;
    b.left = m_boxRecord.left + m_boxRecord.width;
    // Half the new box's height of 9 is taken off, which centres it on the digit box beside it.
    b.top = 22.5 + m_boxRecord.height / 2 - 4.5;
    b.scale = m_boxRecord.scale;
    b.canvas = GetCanvas();
    m_scrollWindow.InitialiseBox(b);
    m_twoDigits = m_scrollWindow.GetStoredRect();
    // Moved by the item's origin once here, so the drawing methods can use the rectangle as it
    // stands.
    m_twoDigits.left += m_originX;
    m_twoDigits.right += m_originX;
    m_twoDigits.top += m_originY;
    m_twoDigits.bottom += m_originY;
}

void CAltitudeTape::SetStripBitmap(unsigned resource)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    m_stripDc.CreateCompatibleDC(canvas->GetDeviceContext());
    m_strip.LoadBitmap(resource);
    m_stripDc.SelectObject(&m_strip);
    BITMAP bm{};
    m_strip.GetBitmap(&bm);
    m_stripWidth = bm.bmWidth;
    m_stripHeight = bm.bmHeight;
    // The strip covers 300 feet from top to bottom: a picture 600 pixels high gives 2 pixels a
    // foot.
    m_stripPixelsPerFoot = bm.bmHeight / 300.0;
    m_stripLoaded = true;
}

// Repaints the pictures in memory pixel by pixel, which is slow, so it works only when the state
// changes. Black pixels are the background and stay black.
void CAltitudeTape::SetDigitColour(bool amber)
{
    if (amber == m_amber)
        return;
    const COLORREF colour = amber ? kAmber : m_nativeColour;
    for (CAltDigit& d : m_drums)
        d.Recolour(colour);
    for (int x = 0; x < m_stripWidth; ++x)
        for (int y = 0; y < m_stripHeight; ++y)
            if (m_stripDc.GetPixel(x, y) != 0)
                m_stripDc.SetPixelV(x, y, colour);
    m_amber = amber;
}

void CAltitudeTape::FillBackground()
{
    BaseDisplay* canvas = GetCanvas();
    canvas->FillRect(&m_window, m_background);
    const double a = m_shown;
    // Ground below -3000 feet counts as none, and ground more than 500 feet under the aircraft is
    // off the tape.
    if (m_ground < -3000 || a - 500 > m_ground)
        return;
    int top = m_window.top;
    // Ground more than 500 feet above the shown altitude skips Map, so top stays at the window's
    // top and the whole window is filled.
    if (!(a + 500 < m_ground))
        Map(a, m_ground, 0, &top);
    RECT ground{m_window.left, std::max<int>(top, m_window.top), m_window.right, m_window.bottom};
    canvas->FillRect(&ground, 0x083F82);
}

void CAltitudeTape::DrawMajorTicks(bool major)
{
    if (!major)
        return;
    // With a first label of 500 and an upper limit of 1550 this gives 2, hence the labels 500,
    // 1000 and 1500. The range test in the loop drops a first label that is itself outside the
    // limits.
    const int n = static_cast<int>((m_upperLimit - m_firstLabel) / m_tapeScale.LabelStep);
    const int l = m_majorLength / 3;
    for (int i = 0; i <= n; ++i) {
        const int y = m_firstLabelPoint.y - i * m_labelStepPixels;
        const double value = m_firstLabel + i * m_tapeScale.LabelStep;
        if (value >= m_lowerLimit && value <= m_upperLimit) {
            // Two lines spread outwards from the window's left edge, forming an arrowhead whose
            // tip touches the tape at the label's altitude.
            GetCanvas()->DrawLine(m_window.left, y, m_window.left - l, y - l, GetLineWidth(), m_majorColour);
            GetCanvas()->DrawLine(m_window.left, y, m_window.left - l, y + l, GetLineWidth(), m_majorColour);
            DrawLabel(m_reference.x, y, value);
        }
    }
}

void CAltitudeTape::DrawLastTwoDigits(double a)
{
    if (!m_stripLoaded)
        return;
    // The cast truncates towards zero, so 1234 leaves 34 and -50 leaves -50. The remainder stays
    // between -100 and 100, and 200 - rem between 100 and 300, within the strip's length.
    const double rem = a - 100.0 * static_cast<int>(a / 100);
    const int windowHeight = m_twoDigits.bottom - m_twoDigits.top;
    // At 2 pixels a foot, 1234 feet lies (200 - 34) * 2 = 332 pixels down the strip. Taking off
    // half the window's height puts that row in its middle.
    const int sy = static_cast<int>((200 - rem) * m_stripPixelsPerFoot) - windowHeight / 2;
    m_stripRecord.source = &m_stripDc;
    m_stripRecord.bitmap = &m_strip;
    m_stripRecord.target = &m_twoDigits;
    m_stripRecord.vertical = true;
    GetCanvas()->DrawBitmapStrip(a, &m_stripRecord, sy);
}

void CAltitudeTape::DrawRadioStrip(double a)
{
    if (!m_radioValid)
        return;
    const double r = m_radio * kFeetPerMetre;
    if (r < -20 || r >= 500)
        return;
    int y = 0;
    // The ground is r feet below the aircraft, so a - r is its altitude on the tape. At 200 feet
    // the red strip starts at the a - 200 row and runs down to the window's bottom.
    if (!Map(a, a - r, 0, &y))
        return;
    RECT strip{m_window.right, y, m_window.right + ScaleLength(10), m_window.bottom};
    GetCanvas()->FillRect(&strip, Red);
}

void CAltitudeTape::DrawOutline()
{
    // During an alert the line is thin for counts 0 to 7 and thick for 8 to 16, which makes it
    // flash.
    const int width = (m_alert && m_flash < 8) ? 1 : 3;
    const int dl = m_digitWindow.left, dt = m_digitWindow.top - ScaleLength(11);
    const int dr = m_digitWindow.right, db = m_digitWindow.bottom + ScaleLength(11);
    const RECT& s = m_twoDigits;
    const POINT path[8] = {{dl, dt},           {dr, dt},     {dr, s.top}, {s.right, s.top}, {s.right, s.bottom},
                           {s.left, s.bottom}, {s.left, db}, {dl, db}};
    // Seven lines join the eight points; the path is not closed, so the left side stays open.
    for (int i = 0; i < 7; ++i)
        GetCanvas()->DrawLine(path[i].x, path[i].y, path[i + 1].x, path[i + 1].y, width, kYellow);
}

void CAltitudeTape::SetDrumBitmap(unsigned resource)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    m_roll = AltitudeRollFor(GetScale());
    // The strip of the scale's pitch stands in for the one named.
    const unsigned strip = resource == kAltitudeDigits16 ? m_roll.resource : resource;
    const RECT& w = m_window;
    const int middle = w.top + m_height / 2;
    const int w8 = static_cast<int>(m_width * GetScale() * 0.08);
    const int cellWidth = ScaleLength(23);
    // One drum each for the ten thousands, thousands and hundreds; the last two digits come from
    // the strip.
    const double divisors[3] = {10000, 1000, 100};
    for (int i = 0; i < 3; ++i) {
        CAltDigit& d = m_drums[i];
        d.SetBitmapId(strip);
        d.LoadBitmap(canvas->GetDeviceContext());
        d.SetCanvas(canvas);
        AltDigitGeometry g;
        const int left = w.left + w8 + i * cellWidth;
        // SetGeometry replaces the height and keeps only the middle, so the 10 pixels are no real
        // size. The window is already in canvas pixels, hence the zero origin below.
        g.cell = RECT{left, middle - 10, left + cellWidth, middle + 10};
        g.scale = GetScale();
        g.divisor = divisors[i];
        g.roll = &m_roll;
        d.SetGeometry(g, 0, 0);
    }
    // The same 20 pixels a side at full scale as the drums have, so the black backing matches
    // their height.
    const int half = static_cast<int>(GetScale() * 40) / 2;
    m_digitBacking = RECT{w.left, middle - half, w.right + w8, middle + half};
}

// Gives the row of altitude v while the tape shows a. Both limits are exclusive, margin widens
// them, and *y is left untouched when v is outside.
bool CAltitudeTape::Map(double a, double v, double margin, int* y) const
{
    if (!(a - 500 - margin < v && v < a + 500 + margin))
        return false;
    const int steps = static_cast<int>(a + 500 - v);
    *y = m_window.top + steps * (m_height / 10) / 100 + static_cast<int>((v - a) / 500 * m_h240 / 2);
    return true;
}

void CAltitudeTape::DrawLabel(int /*x*/, int y, double value)
{
    const int n = static_cast<int>(value / 100);
    // DrawTarget writes the target's own text at this place, so the label would clash with it.
    if (n == static_cast<int>(m_targetHundreds))
        return;
    std::snprintf(m_labelText, sizeof m_labelText, "%03d", n);
    const int top = y - m_h240 / 2;
    // Keeps the text between the upper and lower masks, stopping a tenth of the window's height
    // before the lower one ends.
    if (top < m_maskBelow.bottom - m_height / 10 && top > m_maskAbove.top && value > m_tapeScale.LabelMinimum)
        GetCanvas()->DrawTextLeftXY(m_window.right - m_w888 - m_labelInset, top, m_labelText, m_background,
                                    m_labelColour, kFont240);
}

void CAltitudeTape::StepFlash()
{
    // Runs through 17 counts, 0 to 16, and moves only on draws with m_frameDraw set.
    if (++m_flash > 16)
        m_flash = 0;
}

void CAltitudeTape::Draw(const PfdOutputRecord& record)
{
    if (!IsDrawable())
        return;
    if (m_frameDraw)
        StepFlash();
    if (m_firstDraw) {
        m_firstDraw = false;
        // The digits' own colour has to be read before SetDigitColour below can paint them amber.
        // A result of 0 means no usable pixel, and the colour held so far stays.
        const COLORREF native = m_drums[2].GetFirstColour();
        if (native != 0)
            m_nativeColour = native;
    }
    m_alert = record.altitudeAlert != 0;
    m_ground = record.groundElevation * kFeetPerMetre;
    m_radio = record.radioAltitude;
    m_radioValid = record.radioAltitudeStatus == 0;
    // Cleared first so that no text from the last record follows the four bytes copied; DrawBaro
    // measures it as a string.
    std::memset(m_baroText, 0, sizeof m_baroText);
    std::memcpy(m_baroText, record.baroText, 4);
    // The target comes in hundreds of feet. A negative one wraps to a large 16-bit number, such as
    // -1 to 65535, and DrawTarget then rejects it as above 50000.
    m_targetHundreds = static_cast<uint16_t>(record.targetAltitude);
    m_target = m_targetHundreds * 100.0;
    m_targetColour = record.targetAltitudeManaged != 0 ? kMagenta : kTargetCyan;
    // Without a valid altitude only the flag and the target are drawn, the target as if the tape
    // stood at 0. The digits keep their last colour.
    if (record.altitudeInvalid != 0) {
        DrawFailureFlag();
        DrawTarget(0.0);
        return;
    }
    // Both values are compared as they arrive, before the change to feet. An mda of 0 or less
    // turns the amber off.
    SetDigitColour(record.mda > 0 && record.mda > record.altitude);
    const double feet = record.altitude * kFeetPerMetre;
    const double a = std::clamp(feet, -190.0, 50000.0);
    // FillBackground reads this for the ground, so it must be set before the tape is drawn.
    m_shown = a;
    DrawTape(a);
    BaseDisplay* canvas = GetCanvas();
    const int ry = m_reference.y;
    // The reference line is thick over the right third of the window and thin over the rest.
    canvas->DrawLine(m_window.right, ry, m_window.right - m_width / 3, ry, 3, kYellow);
    canvas->DrawLine(m_window.right - m_width / 3, ry, m_window.left, ry, GetLineWidth(), kYellow);
    DrawMaskAbove();
    DrawMaskBelow();
    // Has to come before DrawTarget, which picks its text format by the m_stdShown set here, and
    // after the masks, which might cover it.
    DrawBaro();
    DrawRightEdge(White);
    DrawTopEdge(White);
    DrawBottomEdge(White);
    DrawTarget(a);
    // Blanks the tape behind the drums; the strip and the outline follow so that they lie on top.
    canvas->FillRect(&m_digitBacking, Black);
    for (CAltDigit& d : m_drums)
        d.Draw(a);
    DrawLastTwoDigits(a);
    DrawRadioStrip(a);
    DrawOutline();
    DrawNeg(feet);
}

void CAltitudeTape::DrawTarget(double a)
{
    if (m_target > 50000)
        return;
    if (m_stdShown) {
        // The remainder keeps the number to three digits: 350 hundreds becomes FL350, while the
        // other branch writes 35000.
        std::snprintf(m_outsideText, sizeof m_outsideText, "FL%03u", m_targetHundreds % 1000);
        std::snprintf(m_insideText, sizeof m_insideText, " %03u  ", m_targetHundreds % 1000);
    } else {
        std::snprintf(m_outsideText, sizeof m_outsideText, "% 5d", static_cast<int>(m_target));
        std::snprintf(m_insideText, sizeof m_insideText, "% 5d", static_cast<int>(m_target));
    }
    BaseDisplay* canvas = GetCanvas();
    int y = 0;
    // The margin keeps the bracket on the tape until the target is 580 feet away; beyond that only
    // the text outside the window is drawn.
    if (Map(a, m_target, 80, &y)) {
        y += 4;
        const int x = m_window.left - ScaleLength(6);
        const int h = static_cast<int>(GetScale() * 40) / 2;
        const int arm = ScaleLength(12), w = ScaleLength(40), k = ScaleLength(6);
        const int widthClass = GetLineWidth();
        // The two halves mirror each other about y and meet in a notch at the left. On the right
        // they stop an arm's length from y, leaving a gap for the text.
        const POINT upper[5] = {{x + k, y}, {x, y - k}, {x, y - h - arm}, {x + w, y - h - arm}, {x + w, y - arm}};
        const POINT lower[5] = {{x + w, y + arm}, {x + w, y + h + arm}, {x, y + h + arm}, {x, y + k}, {x + k, y}};
        for (int i = 0; i < 4; ++i) {
            canvas->DrawLine(upper[i].x, upper[i].y, upper[i + 1].x, upper[i + 1].y, widthClass, m_targetColour);
            canvas->DrawLine(lower[i].x, lower[i].y, lower[i + 1].x, lower[i + 1].y, widthClass, m_targetColour);
        }
        // A flight level stands in the labels' column, where DrawLabel left its place free; the
        // five characters of a value in feet start at the window's edge.
        const int left = m_stdShown ? m_window.right - m_w888 - m_labelInset : m_window.left;
        canvas->DrawTextLeftXY(left, y - m_h240 / 2, m_insideText, Black, m_targetColour, kFont240);
    } else {
        canvas->DrawTextLeftXY(m_window.left, m_target > a ? m_targetAboveY : m_targetBelowY, m_outsideText, Black,
                               m_targetColour, BaseDisplay::FontLarge);
    }
}

void CAltitudeTape::DrawBaro()
{
    // Too short a text draws nothing and leaves m_stdShown as it was.
    if (std::strlen(m_baroText) < 2)
        return;
    BaseDisplay* canvas = GetCanvas();
    const int s = ScaleLength(5);
    // A text starting with a number other than 0, such as 1013, is a pressure. Letters such as STD
    // convert to 0 and lead to the boxed STD below.
    if (std::atoi(m_baroText) != 0) {
        m_stdShown = false;
        canvas->DrawTextLeftXY(m_baroPoint.x, m_baroPoint.y, m_baroText, Black, kTargetCyan, BaseDisplay::FontSmall);
        canvas->DrawTextLeftXY(m_baroPoint.x - ScaleLength(60), m_baroPoint.y, "QNH", Black, White,
                               BaseDisplay::FontSmall);
        return;
    }
    m_stdShown = true;
    const int x = m_baroPoint.x - ScaleLength(10), y = m_baroPoint.y;
    canvas->DrawTextLeftXY(x - s, y + 2 * s, "STD", Black, kTargetCyan, BaseDisplay::FontSmall);
    const int l = x - 4 * s, t = y + s, r = x + 3 * s + ScaleLength(50), b = y + 2 * s + ScaleLength(25);
    canvas->DrawLine(l, t, r, t, GetLineWidth(), kAmber);
    canvas->DrawLine(r, t, r, b, GetLineWidth(), kAmber);
    canvas->DrawLine(r, b, l, b, GetLineWidth(), kAmber);
    canvas->DrawLine(l, b, l, t, GetLineWidth(), kAmber);
}

void CAltitudeTape::DrawNeg(double feet)
{
    if (feet >= 0)
        return;
    const int x = m_window.left - ScaleLength(13);
    const int y = m_window.top + m_height / 2;
    const char* letters[3] = {"N", "E", "G"};
    // The letters stand 25 units apart, one below the other, left of the window and around its
    // middle.
    const int offsets[3] = {-35, -10, 15};
    for (int i = 0; i < 3; ++i)
        GetCanvas()->DrawTextLeftXY(x, y + ScaleLength(offsets[i]), letters[i], Black, White, BaseDisplay::FontSmall);
}
