#include "displays/pfd/AltitudeTape.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/SimFields.h"

using namespace CanvasColour;

namespace {
constexpr double kFeetPerMetre = 3.280839895;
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
    s.LabelMinimum = -550;
    s.FirstTickMinimum = 50000;
    s.MajorTickPercent = 40;
    s.MinorTickPercent = 10;
    s.LabelDigits = 3;
    SetScale(s);
    SetTicksOnRight();
    SetBackgroundColour(kTapeGrey);
    SetMajorTickColour(White);
    SetMinorTickColour(White);
    SetLabelColour(White);
    if (BaseDisplay* canvas = GetCanvas()) {
        m_h240 = canvas->GetTextHeight(kFont240, "0.99");
        m_w888 = canvas->GetTextWidth(kFont240, "888");
    }
    const RECT& w = m_window;
    m_labelInset = GetScale() < 0.43 ? m_width / 8 : m_width / 6;
    m_targetAboveY = w.top - ScaleLength(30) - ScaleLength(5);
    m_targetBelowY = w.bottom + ScaleLength(2);
    m_baroPoint = POINT{w.left + m_width / 2, w.bottom + ScaleLength(25) + ScaleLength(18)};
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
    const double divisors[3] = {10000, 1000, 100};
    for (int i = 0; i < 3; ++i) {
        CAltDigit& d = m_drums[i];
        d.SetBitmapId(strip);
        d.LoadBitmap(canvas->GetDeviceContext());
        d.SetCanvas(canvas);
        AltDigitGeometry g;
        const int left = w.left + w8 + i * cellWidth;
        g.cell = RECT{left, middle - 10, left + cellWidth, middle + 10};
        g.scale = GetScale();
        g.divisor = divisors[i];
        g.roll = &m_roll;
        d.SetGeometry(g, 0, 0);
    }
    const int half = static_cast<int>(GetScale() * 40) / 2;
    m_digitBacking = RECT{w.left, middle - half, w.right + w8, middle + half};
}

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
    if (n == static_cast<int>(m_targetHundreds))
        return;
    std::snprintf(m_labelText, sizeof m_labelText, "%03d", n);
    const int top = y - m_h240 / 2;
    if (top < m_maskBelow.bottom - m_height / 10 && top > m_maskAbove.top && value > m_tapeScale.LabelMinimum)
        GetCanvas()->DrawTextLeftXY(m_window.right - m_w888 - m_labelInset, top, m_labelText, m_background,
                                    m_labelColour, kFont240);
}

void CAltitudeTape::Draw(const PfdOutputRecord& record)
{
    if (!IsDrawable())
        return;
    std::memset(m_baroText, 0, sizeof m_baroText);
    std::memcpy(m_baroText, record.baroText, 4);
    m_targetHundreds = static_cast<uint16_t>(record.targetAltitude);
    m_target = m_targetHundreds * 100.0;
    m_targetColour = record.targetAltitudeManaged != 0 ? kMagenta : kTargetCyan;
    if (record.altitudeInvalid != 0) {
        DrawFailureFlag();
        DrawTarget(0.0);
        return;
    }
    const double feet = record.altitude * kFeetPerMetre;
    const double a = std::clamp(feet, -190.0, 50000.0);
    DrawTape(a);
    BaseDisplay* canvas = GetCanvas();
    const int ry = m_reference.y;
    canvas->DrawLine(m_window.right, ry, m_window.right - m_width / 3, ry, 3, kYellow);
    canvas->DrawLine(m_window.right - m_width / 3, ry, m_window.left, ry, GetLineWidth(), kYellow);
    DrawMaskAbove();
    DrawMaskBelow();
    DrawBaro();
    DrawRightEdge(White);
    DrawTopEdge(White);
    DrawBottomEdge(White);
    DrawTarget(a);
    canvas->FillRect(&m_digitBacking, Black);
    for (CAltDigit& d : m_drums)
        d.Draw(a);
    DrawNeg(feet);
}

void CAltitudeTape::DrawTarget(double a)
{
    if (m_target > 50000)
        return;
    if (m_stdShown) {
        std::snprintf(m_outsideText, sizeof m_outsideText, "FL%03u", m_targetHundreds % 1000);
        std::snprintf(m_insideText, sizeof m_insideText, " %03u  ", m_targetHundreds % 1000);
    } else {
        std::snprintf(m_outsideText, sizeof m_outsideText, "% 5d", static_cast<int>(m_target));
        std::snprintf(m_insideText, sizeof m_insideText, "% 5d", static_cast<int>(m_target));
    }
    BaseDisplay* canvas = GetCanvas();
    int y = 0;
    if (Map(a, m_target, 80, &y)) {
        y += 4;
        const int x = m_window.left - ScaleLength(6);
        const int h = static_cast<int>(GetScale() * 40) / 2;
        const int arm = ScaleLength(12), w = ScaleLength(40), k = ScaleLength(6);
        const int widthClass = GetLineWidth();
        const POINT upper[5] = {{x + k, y}, {x, y - k}, {x, y - h - arm}, {x + w, y - h - arm}, {x + w, y - arm}};
        const POINT lower[5] = {{x + w, y + arm}, {x + w, y + h + arm}, {x, y + h + arm}, {x, y + k}, {x + k, y}};
        for (int i = 0; i < 4; ++i) {
            canvas->DrawLine(upper[i].x, upper[i].y, upper[i + 1].x, upper[i + 1].y, widthClass, m_targetColour);
            canvas->DrawLine(lower[i].x, lower[i].y, lower[i + 1].x, lower[i + 1].y, widthClass, m_targetColour);
        }
        const int left = m_stdShown ? m_window.right - m_w888 - m_labelInset : m_window.left;
        canvas->DrawTextLeftXY(left, y - m_h240 / 2, m_insideText, Black, m_targetColour, kFont240);
    } else {
        canvas->DrawTextLeftXY(m_window.left, m_target > a ? m_targetAboveY : m_targetBelowY, m_outsideText, Black,
                               m_targetColour, BaseDisplay::FontLarge);
    }
}

void CAltitudeTape::DrawBaro()
{
    if (std::strlen(m_baroText) < 2)
        return;
    BaseDisplay* canvas = GetCanvas();
    const int s = ScaleLength(5);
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
    const int offsets[3] = {-35, -10, 15};
    for (int i = 0; i < 3; ++i)
        GetCanvas()->DrawTextLeftXY(x, y + ScaleLength(offsets[i]), letters[i], Black, White, BaseDisplay::FontSmall);
}
