/*
 * Draws one pack symbol: a house-shaped outline, two gauges, two temperatures and four legends.
 * OnInitialise turns the item's rectangle into pixel geometry and sets up the child gauges and
 * values from the same corner, scale and canvas. Draw and DrawA320 then paint that stored geometry
 * with the numbers of a PackRecord; they share the children and the mask boxes but differ in
 * outline, needle and colour rules. Painting order matters, because background patches laid over a
 * gauge trim what it has just drawn.
 */
#include "displays/ecam/sd_items/DisplayPack.h"

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

DisplayPack::DisplayPack()
    : BaseDisplayItem("%Z% DisplayPack Zelk_P_0001_03 DisplayPack.cpp $Revision: 1.1 $",
                      "%Z% DisplayPack Zelk_P_0001_03 DisplayPack.h $Revision: 1.1 $")
{}

void DisplayPack::OnInitialise()
{
    RECT r;
    GetRect(&r);
    const int L = r.left, T = r.top, R = r.right, B = r.bottom;
    m_left = L;
    m_top = T;
    m_right = R;
    m_bottom = B;
    const int W = R - L;
    const int H = B - T;
    const int cx = L + (R - L) / 2;
    const int w5 = static_cast<int>(0.2 * W);
    // The roof peak lies above the item's own rectangle. With T = 100 and B = 200, P is 90 and g
    // is 110 * 40 / 100 = 44, so the upper gauge line stands at y = 144: g is measured over the
    // height from the peak but applied from T.
    const int P = T - static_cast<int>(0.1 * H);
    const int g = (B - P) * 40 / 100;

    // These are line ends, not boxes: left/top is one end and right/bottom the other. Left may
    // exceed right, as in the stubs running inward from the right wall, so the entries must not be
    // normalised.
    const RECT outline[8] = {{L, B, L, T},
                             {L, T, cx, P},
                             {cx, P, R, T},
                             {R, T, R, B},
                             {L, T + g, L + w5, T + g},
                             {R, T + g, R - w5, T + g},
                             {L, B, L + w5, B},
                             {R, B, R - w5, B}};
    for (int i = 0; i < 8; ++i)
        m_outline[i] = outline[i];
    // Reads m_left, m_top, m_scale and m_canvas, so the corner fields have to be stored before
    // this call.
    SetUpGauges();

    // The patches start below the gauge line (y1) and one pixel below the bottom line (y3). They
    // are painted after the outline and would otherwise erase those lines.
    const int y1 = T + g + ScaleLength(2);
    const int y2 = T + g + ScaleLength(24);
    const int y3 = B + 1;
    const int y4 = B + ScaleLength(24) + 5;
    m_wedges[0] = RECT{L + w5, y1, cx, y2};
    m_wedges[1] = RECT{cx, y1, R - w5 - 1, y2};
    m_wedges[2] = RECT{L + w5, y3, cx, y4};
    m_wedges[3] = RECT{cx, y3, R - w5 - 1, y4};
    // The upper masks stay two pixels inside the walls so that the vertical outline lines survive.
    m_masks[0] = RECT{L + 2, y1, L + w5 - 2, y2};
    m_masks[1] = RECT{R - w5, y1, R - 2, y2};
    m_masks[2] = RECT{L, y3, L + w5, y4};
    m_masks[3] = RECT{R - w5 - 1, y3, R - 1, y4};
    const int s20 = ScaleLength(20);
    // Twice as wide as it is high: with s20 = 20 the box is 40 by 20, starting 20 pixels below the
    // bottom line.
    m_hub = RECT{cx - s20, B + s20, cx + s20, B + 2 * s20};
    SetUpValues();

    // One fifth of the width outside the walls; the order must match the texts in DrawLegends.
    m_legends[0] = POINT{L - w5, T + g};
    m_legends[1] = POINT{L - w5, B};
    m_legends[2] = POINT{R + w5, T + g};
    m_legends[3] = POINT{R + w5, B};

    // The upper stubs lie at y1 - 1, directly above the masks, so the masks touch them without
    // covering them.
    const RECT a320[8] = {{L, B, L, T},
                          {R, B, R, T},
                          {L, T, cx, P},
                          {cx, P, R, T},
                          {L + 2, y1 - 1, L + w5 - 3, y1 - 1},
                          {R - w5 + 1, y1 - 1, R - 2, y1 - 1},
                          {L, B, L + w5 - 1, B},
                          {R - w5, B, R - 1, B}};
    for (int i = 0; i < 8; ++i)
        m_a320Outline[i] = a320[i];
}

void DisplayPack::SetUpGauges()
{
    SemiCircle* gauges[2] = {&m_upperGauge, &m_lowerGauge};
    // Index 0 is the upper gauge, fed with control (0 to 1), and index 1 the lower one, fed with
    // flow (0 to 300). The three arrays must keep the same order.
    const double fullScale[2] = {1.0, 300.0};
    const double tops[2] = {5.0, 17.0};
    for (int i = 0; i < 2; ++i) {
        SemiCircleRecord s;
        s.fullScale = fullScale[i];
        s.lowest = 0.0;
        s.third = 0.0;
        s.startAngle = 270.0;
        gauges[i]->Setup(s);
        DisplayBoxRecord b;
        b.width = 12;
        b.height = 12;
        b.left = 2;
        b.top = tops[i];
        b.scale = m_scale;
        b.originX = m_left;
        b.originY = m_top;
        b.canvas = m_canvas;
        gauges[i]->InitialiseBox(b);
        gauges[i]->HideValue();
    }
}

void DisplayPack::SetUpValues()
{
    DisplaySdValue* values[2] = {&m_upperTemperature, &m_lowerTemperature};
    const double tops[2] = {2.0, 60.0};
    for (int i = 0; i < 2; ++i) {
        DisplayCentredRecord c;
        c.centreHorizontally = 1;
        c.left = m_left;
        c.top = m_top;
        c.right = m_right;
        c.bottom = m_bottom;
        c.topPercent = tops[i];
        c.scale = m_scale;
        c.originX = m_left;
        c.originY = m_top;
        c.canvas = m_canvas;
        values[i]->InitialiseCentred(c);
        // Whole numbers in the large font, centred on the value point; the first field is not read
        // by DisplaySdValue::Init.
        const SdValueStyle style{1, 0, 1, 1};
        values[i]->SetUnit("&", style);
        values[i]->Init(style);
        POINT right;
        values[i]->GetRightMiddle(&right);
        // Has to follow the placement, since DisplaySdValue::OnInitialise puts the unit at the box
        // corner. The height comes from the value's own middle, the x position from the pack's
        // right edge.
        values[i]->SetUnitPosition(m_right - ScaleLength(25), right.y);
    }
}

// Expects eight entries in lines and relies on the canvas check made by Draw and DrawA320.
void DisplayPack::DrawOutline(const RECT* lines, COLORREF colour)
{
    for (int i = 0; i < 8; ++i)
        m_canvas->DrawLine(&lines[i], m_widthClass, colour);
}

void DisplayPack::DrawGauges(const PackRecord* r, COLORREF background)
{
    m_upperGauge.DrawWithFill(r->control, 0, 0.3, 1.0, background);
    // Painted over the finished gauge to cut away its surplus; drawn earlier, the wedges and masks
    // would be overdrawn by it.
    m_canvas->DrawTriangleInRectThin(&m_wedges[0], 0, background);
    m_canvas->DrawTriangleInRectThin(&m_wedges[1], 1, background);
    m_canvas->FillRect(&m_masks[0], background);
    m_canvas->FillRect(&m_masks[1], background);
    m_lowerGauge.Draw(r->flow, 0, 70.0, 250.0);
    m_canvas->DrawTriangleInRectThin(&m_wedges[2], 0, background);
    m_canvas->DrawTriangleInRectThin(&m_wedges[3], 1, background);
    m_canvas->FillRect(&m_masks[2], background);
    m_canvas->FillRect(&m_masks[3], background);
    m_canvas->FillEllipse(&m_hub, background);
}

void DisplayPack::DrawGaugesA320(const PackRecord* r, COLORREF background)
{
    m_upperGauge.DrawWithFill(r->control, 0, 0.3, 1.0, background);
    m_canvas->FillRect(&m_masks[0], background);
    m_canvas->FillRect(&m_masks[1], background);
    // The needle colour is chosen here: a flow of 0.1 or less, or a NaN, gives Amber.
    m_lowerGauge.DrawNeedleColour(r->flow, 0, 70.0, 250.0, r->flow > 0.1f ? Green : Amber);
    m_canvas->FillRect(&m_masks[2], background);
    m_canvas->FillRect(&m_masks[3], background);
    m_canvas->FillEllipse(&m_hub, background);
}

void DisplayPack::DrawValues(const PackRecord* r, COLORREF background)
{
    m_upperTemperature.DrawWithBackground(r->upperTemperature, 0, background);
    m_lowerTemperature.DrawWithBackground(r->lowerTemperature, 0, background);
}

void DisplayPack::DrawValuesA320(const PackRecord* r, COLORREF background)
{
    // The limits are inclusive: 90.0 gives status 4, 89.9 gives 0. A NaN compares false and passes
    // as 0, but DisplaySdValue::DrawNumber then replaces the status with the invalid one.
    m_upperTemperature.DrawWithBackground(r->upperTemperature, r->upperTemperature >= 90.0f ? 4 : 0, background);
    m_lowerTemperature.DrawWithBackground(r->lowerTemperature, r->lowerTemperature >= 230.0f ? 4 : 0, background);
}

void DisplayPack::DrawLegends()
{
    const char* texts[4] = {"C", "LO", "H", "HI"};
    for (int i = 0; i < 4; ++i) {
        DisplayTextRecord t;
        t.x = m_legends[i].x;
        t.y = m_legends[i].y;
        t.text = texts[i];
        t.background = Black;
        t.colour = White;
        t.flags = DRF_CENTRE | DRF_FONT213;
        t.lineColour = White;
        m_canvas->DrawTextRecord(&t);
    }
}

// The record is read on each call and not kept; r must point to a valid record once a canvas is
// set.
void DisplayPack::Draw(const PackRecord* r)
{
    if (m_canvas == nullptr)
        return;
    DrawOutline(m_outline, White);
    DrawGauges(r, Black);
    DrawValues(r, Black);
    DrawLegends();
}

void DisplayPack::DrawA320(const PackRecord* r)
{
    if (m_canvas == nullptr)
        return;
    DrawOutline(m_a320Outline, kA320Grey);
    DrawGaugesA320(r, Black);
    DrawValuesA320(r, Black);
    DrawLegends();
}
