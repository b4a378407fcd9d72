/*
 * Keeps a screen's canvas and pixel rectangle, turns percentages into canvas pixels and draws
 * whole-screen overlays such as the banner and grid. SetScreen supplies the canvas and rectangle,
 * and until it runs the percentages have no size to work on. Frame count and flash phases come
 * from one block shared by all screens, which reads as zero or off while it is unset.
 */
#include "cockpit/BaseDisplayHead.h"

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "platform/Clock.h"

using namespace CanvasColour;

SimBlock* BaseDisplayHead::s_block = nullptr;

namespace {
const char* kBannerText = "Kestro A320 FMGS Trainer";
}

BaseDisplayHead::BaseDisplayHead()
{
    InitialiseTiming();
    SetUpBanner();
    m_bannerSentinel = -1;
}

BaseDisplayHead::~BaseDisplayHead() = default;

// Stores seconds per counter tick: 10,000,000 ticks per second gives 0.0000001. If the query fails
// the period is 0, which avoids a division by zero.
void BaseDisplayHead::InitialiseTiming()
{
    LARGE_INTEGER frequency;
    if (QueryPerformanceFrequency(&frequency) && frequency.QuadPart > 0)
        m_counterPeriod = 1.0 / static_cast<double>(frequency.QuadPart);
    else
        m_counterPeriod = 0.0;
    // Zero stops DrawStartupBanner from placing the banner again; the constructor then sets -1,
    // because its own SetUpBanner ran before any screen size was known.
    m_bannerSentinel = 0;
    m_elapsed = 0.0;
}

void BaseDisplayHead::SetUpBanner()
{
    m_bannerX = PercentToPixelX(35);
    m_bannerY = PercentToPixelY(50);
    FormatText(m_bannerText, sizeof m_bannerText, "%s", kBannerText);
}

int BaseDisplayHead::PercentToPixelX(double percent) const
{
    // The fraction is cut off before the left edge is added: 35 percent of 800 pixels with left at
    // 100 gives 380.
    return static_cast<int>(m_screenWidth * percent / 100.0) + m_left;
}

int BaseDisplayHead::PercentToPixelY(double percent) const
{
    return static_cast<int>(m_screenHeight * percent / 100.0) + m_top;
}

void BaseDisplayHead::SetScreen(BaseDisplay* canvas, int left, int top, int right, int bottom)
{
    m_canvas = canvas;
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    m_screenWidth = right - left;
    m_screenHeight = bottom - top;
    m_frame = RECT{left, top, right, bottom};
}

uint32_t BaseDisplayHead::GetFrameCount() const
{
    return s_block != nullptr ? s_block->Get(FrameCounter) : 0;
}

bool BaseDisplayHead::GetSlowFlash() const
{
    return s_block != nullptr && s_block->Get(BlinkPhase60) != 0;
}

bool BaseDisplayHead::GetFastFlash() const
{
    return s_block != nullptr && s_block->Get(BlinkPhase30) != 0;
}

bool BaseDisplayHead::IsScreenOn(uint8_t powerFlags) const
{
    // Index 2 tests bit 0x04. The range check also keeps the unset index, -1, out of the shift.
    if (m_screenIndex < 0 || m_screenIndex > 5)
        return false;
    return (powerFlags & (1u << m_screenIndex)) != 0;
}

void BaseDisplayHead::SetAircraftFit(int fit)
{
    m_aircraftFit = fit;
    m_a320Family = fit >= 10 && fit <= 13;
}

void BaseDisplayHead::DrawInvalidDataLine()
{
    if (m_canvas != nullptr)
        m_canvas->DrawLine(m_left + 10, m_bottom - 10, m_right - 10, m_top + 10, 1, Green);
}

void BaseDisplayHead::DrawStartupBanner()
{
    if (m_bannerSentinel < 0)
        SetUpBanner();
    // Frame 500 still draws and 501 does not. Without a shared block the count stays 0, so the
    // banner keeps showing.
    if (m_canvas == nullptr || GetFrameCount() > 500u)
        return;
    m_canvas->DrawTextLeftXY(m_bannerX, m_bannerY, m_bannerText, Grey, Magenta, 213);
}

void BaseDisplayHead::DrawGrid(int spacing)
{
    if (m_canvas == nullptr || spacing < 1)
        return;
    // The inclusive limit adds the line at the near edge: 800 pixels at spacing 100 gives nine
    // lines.
    for (int i = 0; i <= m_screenWidth / spacing; ++i)
        m_canvas->DrawLine(m_left + i * spacing, m_top, m_left + i * spacing, m_bottom, 1, Red);
    for (int i = 0; i <= m_screenHeight / spacing; ++i)
        m_canvas->DrawLine(m_left, m_top + i * spacing, m_right, m_top + i * spacing, 1, Red);
}

void BaseDisplayHead::SetLowerRightPoint()
{
    // This is a stored result, so it must be computed again after SetScreen changes the rectangle.
    m_lowerRight = POINT{PercentToPixelX(85), PercentToPixelY(95)};
}

void BaseDisplayHead::FillScreenRed()
{
    if (m_canvas == nullptr)
        return;
    const RECT r{m_left, m_top, m_right, m_bottom};
    m_canvas->FillRect(&r, Red);
}

void BaseDisplayHead::DrawScreenOutline()
{
    if (m_canvas == nullptr)
        return;
    const RECT r{m_left, m_top, m_right, m_bottom};
    m_canvas->DrawRect(&r, 1, Red);
}
