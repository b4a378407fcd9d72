/*
 * Lays out and draws a fuselage outline with zone names and temperatures, in two prepared forms.
 * OnInitialise fills both m_four and m_three, so drawing works out no geometry and the caller
 * chooses the form by the method it calls. The rounded ends are curves with the unwanted parts
 * blacked out afterwards, which makes the drawing order part of the shape. Names, values and
 * separate zone temperatures are matched by array index.
 */
#include "displays/ecam/sd_items/AirframeCond.h"

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

AirframeCond::AirframeCond()
    : BaseDisplayItem("%Z% AirframeCond Zelk_P_0001_03 AirframeCond.cpp $Revision: 1.1 $",
                      "%Z% AirframeCond Zelk_P_0001_03 AirframeCond.h $Revision: 1.1 $")
{}

// The RECT carries a line's two ends, with left and top as the first point, ready for DrawLine. It
// is not an ordered box.
RECT AirframeCond::Line(double x1, double y1, double x2, double y2) const
{
    POINT a, b;
    PercentToPixel(x1, y1, &a);
    PercentToPixel(x2, y2, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

void AirframeCond::OnInitialise()
{
    RECT r;
    GetRect(&r);
    // Percentages count from this item's own rectangle, and the canvas and scale handed on are
    // this item's, so both must be set before the children are placed.
    auto place = [&](BaseDisplayItem& item, double w, double h, double left, double top, bool centred) {
        DisplayCentredRecord c;
        c.centreHorizontally = centred ? 1 : 0;
        c.left = r.left;
        c.top = r.top;
        c.right = r.right;
        c.bottom = r.bottom;
        c.width = w;
        c.height = h;
        c.leftPercent = left;
        c.topPercent = top;
        c.scale = m_scale;
        c.originX = r.left;
        c.originY = r.top;
        c.canvas = m_canvas;
        item.InitialiseCentred(c);
    };
    const SdTextStyle style{1, 0, 0, 0};
    AirframeCondOutline& f = m_four;
    // Texts in the order CKPT, FWD, MID, AFT.
    const double textLefts[4] = {10, 25, 50, 80};
    for (int i = 0; i < 4; ++i)
        place(f.texts[i], 5, 5, textLefts[i], 25, false);
    place(f.values[0], 10, 10, 10, 45, false);
    place(f.values[1], 10, 10, 23.5, 45, false);
    // MID is centred through the flag, so its left is given as 0.
    place(f.values[2], 10, 10, 0, 45, true);
    place(f.values[3], 10, 10, 75, 45, false);
    f.texts[0].SetText("CKPT", style);
    f.texts[2].SetText("MID", style);
    f.texts[1].SetText("FWD", style);
    f.texts[3].SetText("AFT", style);
    f.top = Line(17, 8, 95, 8);
    f.bottom = Line(8, 90, 95, 90);
    f.separators[0] = Line(22, 8, 22, 90);
    // The inner separators start at 65 percent, which keeps them below the names at 25 and the
    // values at 45.
    f.separators[1] = Line(35, 65, 35, 90);
    f.separators[2] = Line(72, 65, 72, 90);
    POINT t, b;
    PercentToPixel(95, 8, &t);
    PercentToPixel(95, 90, &b);
    LayoutTail(f, t, b);
    LayoutNoseArc(f);
    LayoutNoseEllipse(f);

    AirframeCondOutline& h = m_three;
    // These counts stop DrawOutline before texts[3] and separators[2], which are not placed in
    // this form.
    h.zoneCount = 3;
    h.separatorCount = 2;
    const double threeLefts[3] = {10, 40, 70};
    const double valueLefts[3] = {18, 48, 78};
    for (int i = 0; i < 3; ++i) {
        place(h.texts[i], 5, 5, threeLefts[i], 40, false);
        place(h.values[i], 10, 10, valueLefts[i], 40, false);
    }
    h.top = Line(20, 8, 85, 8);
    h.bottom = Line(8, 90, 85, 90);
    h.separators[0] = Line(30, 8, 30, 90);
    h.separators[1] = Line(60, 30, 60, 90);
    PercentToPixel(85, 8, &t);
    PercentToPixel(85, 90, &b);
    LayoutTail(h, t, b);
    LayoutNoseArc(h);
    LayoutNoseEllipse(h);
    h.texts[0].SetText("CKPT", style);
    h.texts[1].SetText("FWD", style);
    h.texts[2].SetText("AFT", style);
}

// t and b are the right ends of the top and bottom lines. With t.x at 500 and no scaling, the box
// spans 450 to 530 and both arc ends fall at x 500, where the lines stop.
void AirframeCond::LayoutTail(AirframeCondOutline& o, POINT t, POINT b)
{
    const int left = t.x - ScaleLength(50);
    const int right = left + ScaleLength(80);
    const int top = t.y - ScaleLength(2);
    const int bottom = b.y + ScaleLength(2);
    o.tailArc = RECT{left, top, right, bottom};
    o.tailStart = POINT{right - ScaleLength(30), bottom};
    o.tailEnd = POINT{right - ScaleLength(30), top};
    // Blanks the curve to the right of t.x from 30 below its top to 30 above its bottom, leaving
    // the two corners.
    o.tailMask = RECT{t.x, top + ScaleLength(30), right + ScaleLength(5), bottom - ScaleLength(30)};
}

// The curve spans 40 to 90 percent of the height. With n.x at 100 and no scaling, its box runs
// from 50 to 120 and both ends sit at x 90.
void AirframeCond::LayoutNoseArc(AirframeCondOutline& o)
{
    POINT n, low;
    PercentToPixel(9, 40, &n);
    PercentToPixel(9, 90, &low);
    const int left = n.x - ScaleLength(50);
    const int right = left + ScaleLength(70);
    o.noseArc = RECT{left, low.y, right, n.y};
    o.noseStart = POINT{right - ScaleLength(30), n.y};
    o.noseEnd = POINT{right - ScaleLength(30), low.y};
}

void AirframeCond::LayoutNoseEllipse(AirframeCondOutline& o)
{
    POINT e, k;
    PercentToPixel(8, 9, &e);
    PercentToPixel(15, 45, &k);
    o.noseEllipse = RECT{e.x, e.y, e.x + ScaleLength(150), e.y + ScaleLength(100)};
    // Both masks reach 5 past the ellipse so that its line width is covered too. The second begins
    // 49 down the 100 high ellipse, just above the middle, so what remains is the upper left part.
    const int right = o.noseEllipse.right + ScaleLength(5);
    const int bottom = o.noseEllipse.bottom + ScaleLength(5);
    o.noseMasks[0] = RECT{k.x + ScaleLength(5), e.y + ScaleLength(2), right, bottom};
    o.noseMasks[1] = RECT{k.x - ScaleLength(60), e.y + ScaleLength(49), right, bottom};
}

void AirframeCond::DrawOutline(AirframeCondOutline& o)
{
    m_canvas->DrawLine(&o.top, m_widthClass, White);
    m_canvas->DrawLine(&o.bottom, m_widthClass, White);
    m_canvas->DrawArc(&o.tailArc, &o.tailStart, &o.tailEnd, m_widthClass, White);
    m_canvas->FillRect(&o.tailMask, Black);
    m_canvas->DrawArc(&o.noseArc, &o.noseStart, &o.noseEnd, m_widthClass, White);
    m_canvas->DrawEllipse(&o.noseEllipse, m_widthClass, White);
    m_canvas->FillRect(&o.noseMasks[0], Black);
    m_canvas->FillRect(&o.noseMasks[1], Black);
    // Separators and names follow the black fills, which would otherwise erase whatever they
    // overlap. The temperatures are drawn after this method for the same reason.
    for (int i = 0; i < o.separatorCount; ++i)
        m_canvas->DrawLine(&o.separators[i], m_widthClass, White);
    for (int i = 0; i < o.zoneCount; ++i)
        o.texts[i].Draw(White);
}

void AirframeCond::Draw(const float* zones)
{
    if (m_canvas == nullptr)
        return;
    DrawOutline(m_four);
    for (int i = 0; i < 4; ++i)
        m_four.values[i].DrawGreen(zones[i]);
}

void AirframeCond::DrawThreeZones(float cockpit, float forward, float aft)
{
    if (m_canvas == nullptr)
        return;
    DrawOutline(m_three);
    m_three.values[0].DrawGreen(cockpit);
    m_three.values[1].DrawGreen(forward);
    // Index 2 is AFT in this form, while in m_four it is MID.
    m_three.values[2].DrawGreen(aft);
}
