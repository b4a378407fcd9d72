/*
 * Draws the outflow valve dials and the cabin section with its edge valves and legends. Each item
 * places its child items in OnInitialise through PlaceInWindow, then derives its own lines and
 * circles from where those children ended up. Drawing picks among the prepared shapes: SdOutFlow
 * from an opening fraction and flags, SdPressOutline from single bytes of a raw record. Black
 * strokes cut gaps into lines already drawn, so the paint order matters.
 */
#include "displays/ecam/sd_items/OutflowItems.h"

#include <cmath>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"

using namespace CanvasColour;

namespace {
// Percentages and origin both refer to the window w, so children move with their parent. With
// centred set, the item is asked to centre horizontally.
void PlaceInWindow(const RECT& w, double scale, BaseDisplay* canvas, BaseDisplayItem& item, double left, double top,
                   double width, double height, bool centred)
{
    DisplayCentredRecord c;
    c.centreHorizontally = centred ? 1 : 0;
    c.left = w.left;
    c.top = w.top;
    c.right = w.right;
    c.bottom = w.bottom;
    c.width = width;
    c.height = height;
    c.leftPercent = left;
    c.topPercent = top;
    c.scale = scale;
    c.originX = w.left;
    c.originY = w.top;
    c.canvas = canvas;
    item.InitialiseCentred(c);
}

// Bounding square of the circle, as DrawEllipse takes it: centre 50, 50 and radius 4 give 46, 46,
// 54, 54.
RECT Circle(POINT at, int radius)
{
    return RECT{at.x - radius, at.y - radius, at.x + radius, at.y + radius};
}
} // namespace

SdOutFlow::SdOutFlow()
    : BaseDisplayItem("%Z% SdOutFlow Zelk_P_0001_03 OutflowItems.cpp $Revision: 1.1 $",
                      "%Z% SdOutFlow Zelk_P_0001_03 OutflowItems.h $Revision: 1.1 $")
{}

void SdOutFlow::OnInitialise()
{
    RECT r;
    GetRect(&r);
    PlaceInWindow(r, m_scale, m_canvas, m_dial, 0, 25, 150, 150, false);
    m_dial.Setup(5, 0.0, 10.0);
    for (double v : {0.0, 2.5, 5.0, 7.5})
        m_dial.AddTick(v, false, 10.0, White);
    m_dial.UseThickArc();
    m_dial.UseThickTicks();
    // Negative tops put both texts above the item, MAN higher than the name, so the two can show
    // together.
    PlaceInWindow(r, m_scale, m_canvas, m_nameText, 0, -20, 5, 5, true);
    PlaceInWindow(r, m_scale, m_canvas, m_manText, 0, -45, 5, 5, true);
    m_nameText.SetText(m_name, SdTextStyle{1, 1, 0, 0});

    POINT bottom, right, top;
    m_dial.GetBottomCentre(&bottom);
    m_dial.GetRightMiddle(&right);
    m_dial.GetTopCentre(&top);
    // The dial centre is pieced together from two edge midpoints: x from the bottom one, y from
    // the right one.
    const int cx = bottom.x;
    const int cy = right.y;
    const int s6 = ScaleLength(6);
    m_stem = RECT{cx, cy, r.right, cy};
    m_bottom = RECT{r.left, cy, r.right, cy};
    m_pivot = RECT{cx - s6, cy - s6, cx + s6, cy + s6};
    m_topCircle = RECT{top.x - s6, top.y - s6, top.x + s6, top.y + s6};
}

void SdOutFlow::SetValve(int index)
{
    m_index = LimitInt(0, index, 1);
    // Both names are three letters and with the terminator fill the four bytes of m_name exactly;
    // a longer name needs a larger array.
    std::strcpy(m_name, index != 0 ? "AFT" : "FWD");
    m_nameText.SetText(m_name, SdTextStyle{1, 1, 0, 0});
    // MAN is set here and not in OnInitialise, so SetValve has to be called for the manual text to
    // have any content.
    m_manText.SetText("MAN", SdTextStyle{1, 1, 0, 0});
}

// Scales the fraction to the dial range of 0 to 10 and limits it: 0.35 gives 3.5, 1.2 gives 10 and
// -0.1 gives 0.
double SdOutFlow::DialValue(double opening)
{
    // An opening that is no number shows the valve closed.
    if (!std::isfinite(opening))
        return 0.0;
    return LimitValue(0.0, opening * 10.0, 10.0);
}

void SdOutFlow::DrawWith(double opening, bool manual, bool showName, COLORREF needle)
{
    if (m_canvas == nullptr)
        return;
    // The black line blanks the floor across the item's width, so it has to come before the dial
    // and the white stem, which lies at the same height.
    m_canvas->DrawLine(&m_bottom, m_heavyWidthClass, Black);
    DisplayDialValue v;
    v.value = DialValue(opening);
    v.arcColour = White;
    v.needleColour = needle;
    m_dial.DrawToValue(v);
    if (showName)
        m_nameText.Draw(White);
    if (manual)
        m_manText.Draw(Green);
    m_canvas->DrawLine(&m_stem, m_widthClass, White);
    m_canvas->DrawEllipse(&m_pivot, m_widthClass, White);
    m_canvas->DrawEllipse(&m_topCircle, m_heavyWidthClass, Amber);
}

void SdOutFlow::Draw(double opening, bool manual)
{
    DrawWith(opening, manual, true, Green);
}

void SdOutFlow::DrawA320(double opening, bool manual, bool showName, bool normal)
{
    DrawWith(opening, manual, showName, normal ? Green : Amber);
}

SdPressOutline::SdPressOutline()
    : BaseDisplayItem("%Z% SdPressOutline Zelk_P_0001_03 OutflowItems.cpp $Revision: 1.1 $",
                      "%Z% SdPressOutline Zelk_P_0001_03 OutflowItems.h $Revision: 1.1 $")
{}

// SetA320 has to be called before this runs, since it shifts the outlet and safety boxes. All four
// groups are placed in either form; Draw decides between inlet and ground cooling.
void SdPressOutline::OnInitialise()
{
    RECT w;
    GetRect(&w);
    auto place = [&](BaseDisplayItem& item, double left, double top, double width, double height, bool centred) {
        PlaceInWindow(w, m_scale, m_canvas, item, left, top, width, height, centred);
    };
    const SdTextStyle large{1, 0, 0, 0};
    const SdTextStyle centred{1, 1, 0, 0};
    ValveGroup& outlet = m_groups[kOutlet];
    place(outlet.box, m_a320 ? 40 : 15, 100, 10, 4, false);
    place(outlet.legend, m_a320 ? 35 : 13, 82, 5, 5, false);
    outlet.legend.SetText("OUTLET", large);
    ValveGroup& safety = m_groups[kSafety];
    place(safety.box, 100, m_a320 ? 30 : 25, 2, 25, false);
    place(safety.legend, 100, 8, 5, 5, false);
    safety.legend.SetText("SAFETY", centred);
    const double sysLefts[2] = {30, 60};
    const char* sysNames[2] = {"SYS 1", "SYS 2"};
    for (int i = 0; i < 2; ++i) {
        place(m_systems[i], sysLefts[i], 10, 2, 2, false);
        m_systems[i].SetText(sysNames[i], large);
    }
    place(m_man, 45, 5, 2, 2, false);
    m_man.SetText("MAN", large);
    ValveGroup& ground = m_groups[kGroundCooling];
    place(ground.box, -2, 25, 2, 25, false);
    place(ground.legend, 5, 8, 5, 5, false);
    ground.legend.SetText("GND COOL", centred);
    ValveGroup& inlet = m_groups[kInlet];
    place(inlet.box, 8, 100, 10, 4, false);
    place(inlet.legend, 12, 82, 5, 5, false);
    inlet.legend.SetText("INLET", centred);
    place(m_vent, 15, 72, 5, 5, false);
    m_vent.SetText("VENT", large);

    const int s4 = ScaleLength(4);
    const int s80 = ScaleLength(80);
    for (int g = 0; g < kGroupCount; ++g) {
        ValveGroup& v = m_groups[g];
        RECT b;
        // The box must already be placed, because sides, hinge and blades are all measured from
        // its rectangle.
        v.box.GetRect(&b);
        const int l = b.left, t = b.top, r = b.right, bo = b.bottom;
        const int wd = r - l, h = bo - t;
        switch (g) {
        case kOutlet:
        case kInlet:
            // Openings in the floor hinge at the lower left corner. For a box from x 100 to 130,
            // 10 high with its bottom at 400, closed runs to 130, 400 and partly open to 130, 420,
            // while open hangs straight down.
            v.sides[0] = RECT{l, t, l, bo};
            v.sides[1] = RECT{r, t, r, bo};
            v.pivot = Circle(POINT{l, bo}, s4);
            v.blades[kOpen] = RECT{l, bo, l, bo + s80};
            v.blades[kClosed] = RECT{l, bo, r, bo};
            v.blades[kPartlyOpen] = RECT{l, bo, r, bo + static_cast<int>(2.0 * h)};
            break;
        case kSafety:
            v.sides[0] = RECT{l, t, r, t};
            v.sides[1] = RECT{l, bo, r, bo};
            v.pivot = Circle(POINT{r, t}, s4);
            // The safety blade hinges at the top right and swings outwards by three box widths, so
            // a box 4 wide puts its tip 12 to the right. The default case mirrors this to the
            // left. Neither fills the partly open blade, so DrawGroup must not be given it for
            // these groups.
            v.blades[kOpen] = RECT{r, t, r + 3 * wd, bo};
            v.blades[kClosed] = RECT{r, t, r, bo};
            break;
        default:
            v.sides[0] = RECT{r, t, l, t};
            v.sides[1] = RECT{r, bo, l, bo};
            v.pivot = Circle(POINT{l, t}, s4);
            v.blades[kOpen] = RECT{l, t, l - 3 * wd, bo};
            v.blades[kClosed] = RECT{l, t, l, bo};
            break;
        }
    }
}

void SdPressOutline::DrawGroup(ValveGroup& g, Blade blade)
{
    // The black frame first cuts the opening out of the white section outline; sides, blade and
    // hinge then go on top. The caller has to have checked m_canvas.
    g.box.DrawFrame(Black);
    m_canvas->DrawLine(&g.sides[0], m_widthClass, White);
    m_canvas->DrawLine(&g.sides[1], m_widthClass, White);
    m_canvas->DrawLine(&g.blades[blade], m_widthClass, Green);
    m_canvas->DrawEllipse(&g.pivot, m_widthClass, White);
}

// The record is read by byte offset up to index 58, so it must hold at least 59 bytes, and a
// change to its layout has to be followed here.
void SdPressOutline::Draw(const uint8_t* a)
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawRect(&m_rect, 1, White);
    // The green legends exclude each other: with both bytes set only SYS 1 turns green.
    if (a[55] != 0)
        m_systems[0].Draw(Green);
    else if (a[57] != 0)
        m_systems[1].Draw(Green);
    if (m_a320) {
        int32_t automatic;
        // Copied bytewise because a byte pointer carries no alignment promise for a 32-bit read.
        std::memcpy(&automatic, a + 32, sizeof automatic);
        if (automatic == 0)
            m_man.Draw(Green);
    }
    // Amber comes after green so that it prevails on the same legend; unlike green, it can show on
    // both systems at once.
    if (a[56] != 0)
        m_systems[0].Draw(Amber);
    if (a[58] != 0)
        m_systems[1].Draw(Amber);
    m_vent.Draw(a[52] != 0 ? White : Amber);

    ValveGroup& outlet = m_groups[kOutlet];
    outlet.legend.Draw(a[50] != 0 ? White : Amber);
    // Open outranks partly open when both bytes are set.
    DrawGroup(outlet, a[49] != 0 ? kOpen : a[51] != 0 ? kPartlyOpen : kClosed);
    ValveGroup& safety = m_groups[kSafety];
    safety.legend.Draw(a[54] != 0 ? Amber : White);
    DrawGroup(safety, a[54] != 0 ? kOpen : kClosed);
    if (m_a320) {
        ValveGroup& inlet = m_groups[kInlet];
        inlet.legend.Draw(a[47] != 0 ? White : Amber);
        DrawGroup(inlet, a[46] != 0 ? kOpen : kClosed);
    } else {
        ValveGroup& ground = m_groups[kGroundCooling];
        ground.legend.Draw(White);
        DrawGroup(ground, a[53] != 0 ? kOpen : kClosed);
    }
}
