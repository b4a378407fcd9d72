#include "displays/ecam/sd_items/CabPressItems.h"

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"

using namespace CanvasColour;

namespace {
constexpr float kFeetPerMinutePerMetreSecond = 196.848f;

// Places a child in the owner's rectangle at (left %, top %) of it, 5 % square.
void PlaceIn(BaseDisplayItem& owner, BaseDisplayItem& child, double left, double top, bool centred)
{
    RECT r;
    owner.GetRect(&r);
    DisplayCentredRecord c;
    c.centreHorizontally = centred ? 1 : 0;
    c.left = r.left;
    c.top = r.top;
    c.right = r.right;
    c.bottom = r.bottom;
    c.width = 5;
    c.height = 5;
    c.leftPercent = left;
    c.topPercent = top;
    c.scale = owner.GetScale();
    c.originX = r.left;
    c.originY = r.top;
    c.canvas = owner.GetCanvas();
    child.InitialiseCentred(c);
}
} // namespace

SdCabVs::SdCabVs()
    : BaseDisplayItem("%Z% SdCabVs Zelk_P_0001_03 CabPressItems.cpp $Revision: 1.1 $",
                      "%Z% SdCabVs Zelk_P_0001_03 CabPressItems.h $Revision: 1.1 $")
{}

void SdCabVs::OnInitialise()
{
    RECT r;
    GetRect(&r);
    const int h = r.bottom - r.top;
    DisplayBoxRecord d;
    d.width = m_boxRecord.width;
    d.height = m_boxRecord.width;
    d.scale = m_scale;
    d.originX = r.left;
    d.originY = r.top + (h * 10) / 30;
    d.canvas = m_canvas;
    m_dial.InitialiseBox(d);
    m_dial.Setup(4, 0.0, 4.0);
    for (int v = 0; v <= 4; ++v)
        m_dial.AddTick(v, true, 10.0, White);
    m_dial.UseThickArc();
    m_dial.UseThickTicks();

    PlaceIn(*this, m_value, 70, 60, false);
    m_value.Init(SdValueStyle{0, 0, 1, 0});
    const SdTextStyle small{};
    PlaceIn(*this, m_upperLabel, 48, 40, false);
    m_upperLabel.SetText("2", small);
    PlaceIn(*this, m_lowerLabel, 48, 90, false);
    m_lowerLabel.SetText("2", small);
    PlaceIn(*this, m_name, 53, 0, false);
    m_name.SetText("V/S", SdTextStyle{1, 0, 0, 0});
    PlaceIn(*this, m_unit, 0, 15, true);
    m_unit.SetText("FT/MN", SdTextStyle{0, 1, 0, 0});
}

double SdCabVs::DialValue(float metresPerSecond)
{
    const float fpm = metresPerSecond * kFeetPerMinutePerMetreSecond;
    // A value that is no number leaves the needle in the middle.
    if (!IsShowableValue(fpm))
        return 2.0;
    return LimitFloatValue(-2000.0, fpm, 2000.0) / 1000.0 + 2.0;
}

void SdCabVs::Draw(float metresPerSecond, int status)
{
    const float fpm = metresPerSecond * kFeetPerMinutePerMetreSecond;
    DisplayDialValue v;
    v.value = DialValue(metresPerSecond);
    v.arcColour = status == 4 ? Amber : White;
    v.needleColour = status == 4 ? Amber : Green;
    m_dial.Draw(v);
    if (status != kDarkStatus)
        m_value.DrawNoUnit(fpm, status);
    m_lowerLabel.Draw(White);
    m_upperLabel.Draw(White);
    if (!m_legendsHidden) {
        m_name.Draw(White);
        m_unit.Draw(Cyan);
    }
}
