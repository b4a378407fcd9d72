/*
 * Draws three cabin pressure instruments, each fed with one SI value and a display status.
 * Placement gives the dial its box, range and ticks, then places digits and texts by percentages
 * of the item's rectangle. A draw call converts the value to feet, psi or feet per minute, picks
 * the arc and needle colours from the status, and draws the dial before the digits and legends.
 * Status 6 suppresses just the digits, so a blinking reading leaves the rest of the instrument
 * standing.
 */
#include "displays/ecam/sd_items/CabPressItems.h"

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {

// Places a child in the owner's rectangle at (left %, top %) of it, 5 % square.
void PlaceIn(BaseDisplayItem& owner, BaseDisplayItem& child, double left, double top, bool centred, double size = 5)
{
    RECT r;
    owner.GetRect(&r);
    DisplayCentredRecord c;
    c.centreHorizontally = centred ? 1 : 0;
    c.left = r.left;
    c.top = r.top;
    c.right = r.right;
    c.bottom = r.bottom;
    c.width = size;
    c.height = size;
    c.leftPercent = left;
    c.topPercent = top;
    // Scale and canvas come from the owner, so the owner must be placed before its children.
    c.scale = owner.GetScale();
    c.originX = r.left;
    c.originY = r.top;
    c.canvas = owner.GetCanvas();
    child.InitialiseCentred(c);
}
// The dial: a square as wide as the item, its top a third of the way down.
void PlaceDial(BaseDisplayItem& owner, DisplayDial& dial, double widthPercent)
{
    RECT r;
    owner.GetRect(&r);
    DisplayBoxRecord d;
    d.width = widthPercent;
    d.height = widthPercent;
    d.scale = owner.GetScale();
    d.originX = r.left;
    // Multiplying before dividing keeps the integer result: a height of 100 gives 1000 / 30 = 33
    // pixels, whereas 10 / 30 on its own would be 0.
    d.originY = r.top + ((r.bottom - r.top) * 10) / 30;
    d.canvas = owner.GetCanvas();
    dial.InitialiseBox(d);
}
} // namespace

SdCAbAlt::SdCAbAlt()
    : BaseDisplayItem("%Z% SdCAbAlt Zelk_P_0001_03 CabPressItems.cpp $Revision: 1.1 $",
                      "%Z% SdCAbAlt Zelk_P_0001_03 CabPressItems.h $Revision: 1.1 $")
{}

void SdCAbAlt::OnInitialise()
{
    // The dial has to be placed before it is set up, because its placement clears the ticks and
    // resets the line widths. The two thick settings below would be lost as well.
    PlaceDial(*this, m_dial, m_boxRecord.width);
    m_dial.Setup(3, 0.0, 10000.0);
    m_dial.AddTick(0, true, 10.0, White);
    m_dial.AddTick(5000, true, 10.0, White);
    m_dial.AddTickLinked(10000, true, 10.0, Red, 3);
    m_dial.AddTick(11000, true, 10.0, Red);
    m_dial.UseThickArc();
    m_dial.UseThickTicks();
    PlaceIn(*this, m_value, 50, 80, false);
    m_value.Init(SdValueStyle{0, 0, 1, 0});
    const SdTextStyle small{};
    PlaceIn(*this, m_lowLabel, 25, 90, false);
    m_lowLabel.SetText("0", small);
    PlaceIn(*this, m_highLabel, 60, 42, false);
    m_highLabel.SetText("10", small);
    PlaceIn(*this, m_name, 25, 0, false);
    m_name.SetText("CAB ALT", SdTextStyle{1, 0, 0, 0});
    PlaceIn(*this, m_unit, 0, 15, true);
    m_unit.SetText("FT", SdTextStyle{0, 1, 0, 0});
}

// Converts metres to feet once and uses the result for both needle and digits. For example 1524 m
// is 5000 ft, half the range, so the needle stands at polar angle -20 - 0.5 * 180 = -110 degrees.
void SdCAbAlt::Draw(float metres, int status)
{
    const float feet = metres * static_cast<float>(kFeetPerMetre);
    DisplayDialValue v;
    // Statuses 1 and 4 share amber and 5 is red; the rest, the dark phase included, keep the white
    // arc and green needle.
    switch (status) {
    case 1:
    case 4: v.arcColour = v.needleColour = Amber; break;
    case 5: v.arcColour = v.needleColour = Red; break;
    default:
        v.arcColour = White;
        v.needleColour = Green;
        break;
    }
    // A value that is no number leaves the needle at the low end.
    v.value = IsShowableValue(feet) ? LimitFloatValue(0.0, feet, 10000.0) : 0.0;
    m_dial.Draw(v);
    // The digits get the unlimited feet: at 12000 ft they receive 12000 while the needle stops at
    // 10000.
    if (status != SdCabVs::kDarkStatus)
        m_value.DrawNoUnit(feet, status);
    m_highLabel.Draw(White);
    m_lowLabel.Draw(White);
    m_name.Draw(White);
    m_unit.Draw(Cyan);
}

SdDeltaP::SdDeltaP()
    : BaseDisplayItem("%Z% SdDeltaP Zelk_P_0001_03 CabPressItems.cpp $Revision: 1.1 $",
                      "%Z% SdDeltaP Zelk_P_0001_03 CabPressItems.h $Revision: 1.1 $")
{}

void SdDeltaP::OnInitialise()
{
    PlaceDial(*this, m_dial, m_boxRecord.width);
    m_dial.Setup(3, 0.0, 10.0);
    m_dial.AddTick(0, true, 10.0, White);
    m_dial.AddTick(5, true, 10.0, White);
    // The link 3 is the index of the tick added next. Ticks count from 0 in the order they are
    // added, so inserting one earlier means changing this number. The link draws the amber line
    // between the ticks at 9 and 10.
    m_dial.AddTickLinked(9, true, 10.0, Amber, 3);
    m_dial.AddTick(10, true, 10.0, Amber);
    m_dial.UseThickArc();
    m_dial.UseThickTicks();
    PlaceIn(*this, m_value, 50, 80, false);
    m_value.Init(SdValueStyle{0, 1, 1, 0});
    const SdTextStyle small{};
    PlaceIn(*this, m_lowLabel, 25, 90, false);
    m_lowLabel.SetText("0", small);
    PlaceIn(*this, m_highLabel, 60, 42, false);
    m_highLabel.SetText("10", small);
    PlaceIn(*this, m_name, 53, 0, false);
    m_name.SetText("P", SdTextStyle{1, 0, 0, 0});
    PlaceIn(*this, m_unit, 0, 15, true);
    m_unit.SetText("PSI", SdTextStyle{0, 1, 0, 0});
    PlaceIn(*this, m_delta, 42, 0, false, 10);
    m_delta.SetType(0);
}

// Only status 4 changes the colours here, unlike the cabin altitude dial, which also reacts to 1
// and 5.
void SdDeltaP::Draw(float pascals, int status)
{
    const float psi = pascals * static_cast<float>(kPsiPerPascal);
    DisplayDialValue v;
    v.arcColour = status == 4 ? Amber : White;
    v.needleColour = status == 4 ? Amber : Green;
    // No limiting is needed at this point, since the dial limits the needle to 0..10 itself. The
    // digits still receive the full psi value.
    v.value = IsShowableValue(psi) ? psi : 0.0;
    m_dial.Draw(v);
    if (status != SdCabVs::kDarkStatus)
        m_value.DrawNoUnit(psi, status);
    m_highLabel.Draw(White);
    m_lowLabel.Draw(White);
    m_name.Draw(White);
    m_unit.Draw(Cyan);
    m_delta.Draw(White);
}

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
    // The dial divides by its range without subtracting the minimum, so a scale from -2000 to 2000
    // would shift the needle. The range 0..4 avoids this, with 2 as the middle.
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

// Static and free of drawing state, so the needle position can be computed without a placed item.
// Below -2000 ft/min the result stays 0 and above 2000 it stays 4.
double SdCabVs::DialValue(float metresPerSecond)
{
    const float fpm = metresPerSecond * static_cast<float>(kFeetPerMinutePerMetrePerSecond);
    // A value that is no number leaves the needle in the middle.
    if (!IsShowableValue(fpm))
        return 2.0;
    // Worked through: -500 ft/min gives -0.5 + 2 = 1.5, and 3000 is first limited to 2000 and
    // gives 4.
    return LimitFloatValue(-2000.0, fpm, 2000.0) / 1000.0 + 2.0;
}

void SdCabVs::Draw(float metresPerSecond, int status)
{
    const float fpm = metresPerSecond * static_cast<float>(kFeetPerMinutePerMetrePerSecond);
    DisplayDialValue v;
    v.value = DialValue(metresPerSecond);
    v.arcColour = status == 4 ? Amber : White;
    v.needleColour = status == 4 ? Amber : Green;
    m_dial.Draw(v);
    // Digits show the unlimited rate, so they go on changing after the needle has reached its end.
    if (status != kDarkStatus)
        m_value.DrawNoUnit(fpm, status);
    m_lowerLabel.Draw(White);
    m_upperLabel.Draw(White);
    if (!m_legendsHidden) {
        m_name.Draw(White);
        m_unit.Draw(Cyan);
    }
}
