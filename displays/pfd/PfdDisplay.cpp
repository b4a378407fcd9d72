#include "displays/pfd/PfdDisplay.h"

#include <cstdio>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/SimFields.h"
#include "foundation/TextFunctions.h"

using namespace CanvasColour;

namespace {
constexpr double kFoot = 0.3048;

int Scaled(int n, double scale)
{
    return static_cast<int>(n * scale + 0.5);
}
} // namespace

CPfdDisplay::CPfdDisplay() = default;

CPfdDisplay::~CPfdDisplay() = default;

void CPfdDisplay::SetAltitudeTapeBitmaps(int drum, int strip)
{
    m_drumBitmap = drum;
    m_stripBitmap = strip;
}

void CPfdDisplay::Initialise(const DisplayHeadInitRecord& r)
{
    SetSharedBlock(r.data);
    SetScreen(r.canvas, r.left, r.top, r.right, r.bottom);
    auto box = [&](double width, double height, double left, double top) {
        return RECT{PercentToPixelX(left), PercentToPixelY(top), PercentToPixelX(left + width),
                    PercentToPixelY(top + height)};
    };
    DisplayBoxRecord fma;
    fma.width = 100;
    fma.height = 15;
    fma.left = 0;
    fma.top = 2;
    fma.scale = r.scale;
    fma.originX = r.left;
    fma.originY = r.top;
    fma.canvas = r.canvas;
    m_fma.InitialiseBox(fma);
    // The "ILS" reminder stands at the right end of the localizer scale.
    const RECT localizer = box(49, 5, 21.5, 78);
    m_ilsPoint = POINT{localizer.right, (localizer.top + localizer.bottom) / 2};
    m_targetBox = box(7, 5, 73, 18);
    m_altitudeBox = box(16, 5, 80, 91);
    const int digits = m_canvas != nullptr ? m_canvas->GetTextWidth(BaseDisplay::FontLarge, "888888") : 0;
    m_metrePoint = POINT{m_altitudeBox.left + digits + Scaled(8, r.scale), m_altitudeBox.top + Scaled(2, r.scale)};
    m_initialised = true;
}

void CPfdDisplay::Update(const PfdOutputRecord& record, const uint8_t* fmaRecord)
{
    if (!m_initialised || m_canvas == nullptr)
        return;
    m_canvas->FillRect(&m_frame, Black);
    if (IsScreenOn(record.screensOn))
        Draw(record, fmaRecord);
    DrawStartupBanner();
}

void CPfdDisplay::Draw(const PfdOutputRecord& record, const uint8_t* fmaRecord)
{
    if (record.validData == 0) {
        DrawInvalidDataLine();
        return;
    }
    if (fmaRecord != nullptr) {
        FmaRecord fma;
        std::memcpy(&fma, fmaRecord, sizeof fma);
        m_fma.Draw(fma);
    }
    if (record.lsReminder != 0 && !GetFastFlash())
        m_canvas->DrawTextLeftXY(m_ilsPoint.x, m_ilsPoint.y, "ILS", Black, Amber, BaseDisplay::FontLarge);
    if (record.metricAltitudeSelected != 0)
        DrawMetricAltitudes(record);
}

void CPfdDisplay::DrawMetricAltitudes(const PfdOutputRecord& record)
{
    char text[16];
    const auto hundreds = static_cast<uint16_t>(record.targetAltitude);
    FormatText(text, sizeof text, "%d", static_cast<int>(hundreds * 100.0 * kFoot));
    m_canvas->DrawTextLeftXY(m_targetBox.left, m_targetBox.top, text, Black,
                             record.targetAltitudeManaged != 0 ? Magenta : Cyan, BaseDisplay::FontLarge);
    if (record.altitudeInvalid == 0) {
        FormatText(text, sizeof text, "%04d", static_cast<int>(record.altitude));
        m_canvas->DrawRect(&m_altitudeBox, 1, Amber);
        m_canvas->DrawTextLeftXY(m_altitudeBox.left + 2, m_altitudeBox.top, text, Black, Green, BaseDisplay::FontLarge);
    }
    m_canvas->DrawTextLeftXY(m_metrePoint.x, m_metrePoint.y, "M", Black, Cyan, BaseDisplay::FontLarge);
}
