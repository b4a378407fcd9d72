/*
 * Draws the small symbols of a flight-control page: a computer box, a row of hydraulic-system
 * letters, a rudder indicator and a tail outline. Each item turns its rectangle into stored lines
 * and points in OnInitialise, and the draw calls replay them in colours chosen by the caller or by
 * a status flag. The rudder and the letters also keep state between calls: the rudder remembers
 * its last trim tick and the letter row can hold one stored letter, so the order of calls matters
 * for those two.
 */
#include "displays/ecam/sd_items/FltCtlsItems.h"

#include <cctype>
#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
// The RECT holds the two ends of a line, left and top to right and bottom, so its corners need not
// be in ascending order.
void DrawSegment(BaseDisplay* canvas, const RECT& l, int widthClass, COLORREF colour)
{
    canvas->DrawLine(l.left, l.top, l.right, l.bottom, widthClass, colour);
}

// The flags alone decide font and alignment, so the text is centred on the point when the caller
// adds DRF_CENTRE, as the tail label does.
void DrawLeftText(BaseDisplay* canvas, POINT at, const char* text, COLORREF colour, uint16_t flags)
{
    DisplayTextRecord t;
    t.x = at.x;
    t.y = at.y;
    t.text = text;
    t.background = Black;
    t.colour = colour;
    t.lineColour = White;
    t.flags = flags;
    canvas->DrawTextRecord(&t);
}
} // namespace

// ---- computer box ---------------------------------------------------------------

SdFccBox::SdFccBox()
    : BaseDisplayItem("%Z% SdFccBox Zelk_P_0001_03 FltCtlsItems.cpp $Revision: 1.1 $",
                      "%Z% SdFccBox Zelk_P_0001_03 FltCtlsItems.h $Revision: 1.1 $")
{}

// The box is open: a bottom edge, a right edge and a short stub along the top. Offsets are taken
// from the width, even the vertical ones. With a width of 100 the stub is 10 long, and the number
// starts 15 in from the right and 7 below the top.
void SdFccBox::OnInitialise()
{
    RECT r;
    GetRect(&r);
    const int W = r.right - r.left;
    m_lines[0] = RECT{r.left, r.bottom, r.right, r.bottom};
    m_lines[1] = RECT{r.right, r.bottom, r.right, r.top};
    m_lines[2] = RECT{r.right, r.top, r.right - W * 10 / 100, r.top};
    m_numberAt = POINT{r.right - W * 15 / 100, r.top + W * 7 / 100};
    m_nameAt = POINT{r.left, r.top + W * 7 / 100};
}

void SdFccBox::Draw(char number, bool ok)
{
    if (m_canvas == nullptr)
        return;
    for (const RECT& l : m_lines)
        DrawSegment(m_canvas, l, m_widthClass, ok ? White : Amber);
    const char text[2] = {number, '\0'};
    DrawLeftText(m_canvas, m_numberAt, text, ok ? Green : Amber, DRF_FONT213);
}

// The name stays white even when the computer is not ok; only the frame and number turn amber.
// Draw makes its own canvas check, so a second one is needed here before the name.
void SdFccBox::DrawNamed(const char* name, char number, bool ok)
{
    Draw(number, ok);
    if (m_canvas != nullptr)
        DrawLeftText(m_canvas, m_nameAt, name, White, DRF_FONT213);
}

// ---- system letters ---------------------------------------------------------------

FltCtlsSysId::FltCtlsSysId()
    : BaseDisplayItem("%Z% FltCtlsSysId Zelk_P_0001_03 FltCtlsItems.cpp $Revision: 1.1 $",
                      "%Z% FltCtlsSysId Zelk_P_0001_03 FltCtlsItems.h $Revision: 1.1 $")
{}

void FltCtlsSysId::OnInitialise()
{
    RECT r;
    GetRect(&r);
    // The letter spacing is the width of a "B" measured once here. If no canvas is attached at
    // this point the spacing stays 0, and later letters would all share one position.
    m_pitch = m_canvas != nullptr ? m_canvas->GetCharWidth(213, 'B') : 0;
    const int hw = m_pitch / 2;
    const int s2 = ScaleLength(2), s5 = ScaleLength(5), s12 = ScaleLength(12);
    // Letters are centred on their slots, so the first box extends to the left of the rectangle.
    // With a spacing of 20 and a scale of 1, box 0 runs from left - 18 to left + 5 and box 1 from
    // left + 18 to left + 36.
    m_boxes[0] = RECT{r.left - m_pitch + s2, r.top - s5, r.left + hw - s5, r.bottom + s12};
    m_boxes[1] = RECT{r.left + m_pitch - s2, r.top - s5, r.left + 2 * m_pitch - 2 * s2, r.bottom + s12};
}

void FltCtlsSysId::DrawLetter(int slot, char code)
{
    if (m_canvas == nullptr)
        return;
    char text[2] = {'X', '\0'};
    COLORREF colour = Amber;
    if (code == 'B' || code == 'G' || code == 'Y') {
        text[0] = code;
        colour = Green;
    } else if (code == 'b' || code == 'g' || code == 'y') {
        // In ASCII a small letter lies 32 above its capital, so "g" (103) becomes "G" (71). The
        // colour stays amber.
        text[0] = static_cast<char>(code - 32);
    }
    DisplayTextRecord t;
    t.x = m_rect.left + slot * m_pitch;
    t.y = m_rect.top;
    t.text = text;
    t.background = Grey;
    t.colour = colour;
    t.lineColour = White;
    t.flags = DRF_CENTRE | DRF_FONT213;
    m_canvas->DrawTextRecord(&t);
}

void FltCtlsSysId::DrawOne(char a)
{
    DrawLetter(0, a);
}

void FltCtlsSysId::DrawTwo(char a, char b)
{
    DrawLetter(0, a);
    DrawLetter(1, b);
}

void FltCtlsSysId::DrawThree(char a, char b, char c)
{
    DrawLetter(0, a);
    DrawLetter(1, b);
    DrawLetter(2, c);
}

void FltCtlsSysId::DrawTwoBoxed(char a, char b, bool okA, bool okB)
{
    if (m_canvas == nullptr)
        return;
    // The amber fills go down before the letters, which would otherwise be covered.
    if (!okA)
        m_canvas->FillRect(&m_boxes[0], Amber);
    if (!okB)
        m_canvas->FillRect(&m_boxes[1], Amber);
    DrawTwo(a, b);
}

void FltCtlsSysId::StoreLetter(char a)
{
    m_stored[0] = a;
}

// Adding 32 turns a stored capital into its small letter, which DrawLetter shows as the capital in
// amber. This works only if StoreLetter was given "B", "G" or "Y": a small letter would be shifted
// out of the known codes and appear as "X", as does the slot before anything is stored.
void FltCtlsSysId::DrawStored(bool pressurised)
{
    DrawLetter(0, pressurised ? m_stored[0] : static_cast<char>(m_stored[0] + 32));
}

// ---- rudder -----------------------------------------------------------------------

FltCtlsRudder::FltCtlsRudder()
    : BaseDisplayItem("%Z% FltCtlsRudder Zelk_P_0001_03 FltCtlsItems.cpp $Revision: 1.1 $",
                      "%Z% FltCtlsRudder Zelk_P_0001_03 FltCtlsItems.h $Revision: 1.1 $")
{}

// Zero degrees points straight down from the pivot and positive angles swing to the left, because
// the sine is subtracted. The angle is first held within plus or minus bound. With the pivot at
// (100, 0), 45 degrees and radius 100, both offsets are 70.7, cut to 70, giving (30, 70).
POINT FltCtlsRudder::PolarPoint(double degrees, double radius, double bound) const
{
    const double a = TimesPiOver180(LimitValue(-bound, degrees, bound));
    return POINT{m_pivot.x - static_cast<int>(std::sin(a) * radius),
                 m_pivot.y + static_cast<int>(std::cos(a) * radius)};
}

void FltCtlsRudder::OnInitialise()
{
    RECT r;
    GetRect(&r);
    const int W = r.right - r.left, H = r.bottom - r.top;
    const int w10 = W / 10, w3 = W / 3;
    POINT bottom;
    GetBottomCentre(&bottom);
    // The pivot and base radius must be set before the first PolarPoint call below, since the
    // ticks and marks are measured from them.
    m_pivot = POINT{bottom.x, r.top};
    m_r0 = H;
    m_r1 = 1.15 * m_r0;
    const int s40 = ScaleLength(40), s6 = ScaleLength(6), s12 = ScaleLength(12), s30 = ScaleLength(30);
    m_s10 = ScaleLength(10);
    m_arcRect = RECT{r.left - w10, r.bottom - 5 * w3, r.right + w10, r.bottom};
    m_arcStart = POINT{r.left - w10 + s40, r.bottom};
    m_arcEnd = POINT{r.right + w10 - s40, r.bottom};
    m_endRect = RECT{m_arcRect.left - s6, m_arcRect.top - s6, m_arcRect.right + s6, m_arcRect.bottom + s6};
    // These are not drawn as straight lines: Draw uses their ends as the start and end points of
    // short arcs on the slightly larger m_endRect.
    m_endPieces[0] = RECT{m_arcStart.x, r.bottom, m_arcStart.x + s12, r.bottom};
    m_endPieces[1] = RECT{m_arcEnd.x - s12, r.bottom, m_arcEnd.x, r.bottom};
    struct Tick {
        double degrees, outer;
    };
    static constexpr Tick kTicks[4] = {{52, 1.09}, {45, 1.08}, {-52, 1.09}, {-45, 1.08}};
    for (int i = 0; i < 4; ++i) {
        const POINT a = PolarPoint(kTicks[i].degrees, 1.04 * m_r0, 89);
        const POINT b = PolarPoint(kTicks[i].degrees, kTicks[i].outer * m_r0, 89);
        m_ticks[i] = RECT{a.x, a.y, b.x, b.y};
    }
    m_pivotCircle = RECT{m_pivot.x - m_s10, m_pivot.y - m_s10, m_pivot.x + m_s10, m_pivot.y + m_s10};
    // Positive 30 degrees lies on the left, so q belongs to the left mark and bounds the left
    // mask, while q2 does the same on the right. The masks leave a window reaching 30 scaled units
    // beyond each mark.
    const POINT q = PolarPoint(30, m_r0, 40);
    const POINT q2 = PolarPoint(-30, m_r0, 40);
    m_marks[0] = RECT{q.x - 4, q.y, q.x + 4, q.y + 2};
    m_marks[1] = RECT{q2.x - 4, q2.y, q2.x + 4, q2.y + 2};
    m_masks[0] = RECT{r.left, r.top, q.x - s30, r.bottom};
    m_masks[1] = RECT{q2.x + s30, r.top, r.right, r.bottom};
}

void FltCtlsRudder::DrawScaleArc(int widthClass)
{
    m_canvas->DrawArc(&m_arcRect, &m_arcStart, &m_arcEnd, widthClass, White);
}

void FltCtlsRudder::DrawTravelLimits(COLORREF colour, double degrees)
{
    for (double a : {degrees, -degrees}) {
        const POINT p = PolarPoint(a, m_r0, 55), q = PolarPoint(a, m_r1, 55);
        m_canvas->DrawLine(p.x, p.y, q.x, q.y, m_widthClass, colour);
    }
}

// The two lines start on either side of the pivot and meet at the tip, forming a narrow wedge. The
// deflection is held at 55 degrees.
void FltCtlsRudder::DrawRudder(COLORREF colour, double degrees)
{
    const POINT tip = PolarPoint(degrees, m_r0, 55);
    m_canvas->DrawLine(m_pivot.x - m_s10, m_pivot.y, tip.x, tip.y, m_widthClass, colour);
    m_canvas->DrawLine(m_pivot.x + m_s10, m_pivot.y, tip.x, tip.y, m_widthClass, colour);
}

// Inputs are multiplied by 45, so 0.5 becomes 22.5 degrees. A fraction of 1.3 would be 58.5 and is
// held at 55 by PolarPoint.
void FltCtlsRudder::Draw(COLORREF colour, double position, double limit, double trim)
{
    if (m_canvas == nullptr)
        return;
    DrawScaleArc(m_widthClass);
    for (const RECT& e : m_endPieces) {
        const POINT from{e.left, e.top}, to{e.right, e.bottom};
        m_canvas->DrawArc(&m_endRect, &from, &to, m_widthClass, White);
    }
    for (const RECT& t : m_ticks)
        DrawSegment(m_canvas, t, m_widthClass, White);
    const POINT a = PolarPoint(trim * 45.0, m_r0, 55), b = PolarPoint(trim * 45.0, m_r1, 55);
    // The tick is kept in pixels so that DrawDegrees, which receives no trim value, can repeat it.
    m_trimTick = RECT{a.x, a.y, b.x, b.y};
    m_trimTickSet = true;
    DrawSegment(m_canvas, m_trimTick, m_widthClass, Blue);
    DrawTravelLimits(colour, limit * 45.0);
    DrawRudder(colour, position * 45.0);
    m_canvas->DrawEllipse(&m_pivotCircle, m_widthClass, colour);
}

void FltCtlsRudder::DrawDegrees(COLORREF colour, double position, double limit)
{
    if (m_canvas == nullptr)
        return;
    DrawScaleArc(1);
    m_canvas->FillEllipse(&m_marks[0], White);
    m_canvas->FillEllipse(&m_marks[1], White);
    // The black masks trim the scale arc to its middle part. They have to follow the arc and marks
    // but precede the circle, trim tick, rudder and limits, which they would otherwise wipe out.
    m_canvas->FillRect(&m_masks[0], Black);
    m_canvas->FillRect(&m_masks[1], Black);
    m_canvas->DrawEllipse(&m_pivotCircle, 1, colour);
    // No tick before the first full drawing has placed one.
    if (m_trimTickSet)
        DrawSegment(m_canvas, m_trimTick, m_widthClass, White);
    DrawRudder(colour, position);
    DrawTravelLimits(colour, limit);
}

// ---- tail outline -----------------------------------------------------------------

SdOutLine::SdOutLine()
    : BaseDisplayItem("%Z% SdOutLine Zelk_P_0001_03 FltCtlsItems.cpp $Revision: 1.1 $",
                      "%Z% SdOutLine Zelk_P_0001_03 TailOutLine.h $Revision: 1.1 $")
{}

// With a width of 120 and height of 80, the sides rise to mid-height and then slope 30 inwards to
// the top, which stays open. The two lower lines run 40 inwards and end 10 above the bottom,
// leaving a gap of 40 between them, and the label sits 20 above the bottom.
void SdOutLine::OnInitialise()
{
    RECT r;
    GetRect(&r);
    const int W = r.right - r.left, H = r.bottom - r.top;
    const int q = W / 4, t = W / 3, e = H / 8;
    POINT lm, bc;
    GetLeftMiddle(&lm);
    GetBottomCentre(&bc);
    const int ym = lm.y;
    m_lines[0] = RECT{r.left, r.bottom, r.left, ym};
    m_lines[1] = RECT{r.left, ym, r.left + q, r.top};
    m_lines[2] = RECT{r.right, ym, r.right - q, r.top};
    m_lines[3] = RECT{r.right, r.bottom, r.right, ym};
    m_lines[4] = RECT{r.left, r.bottom, r.left + t, r.bottom - e};
    m_lines[5] = RECT{r.right, r.bottom, r.right - t, r.bottom - e};
    m_labelAt = POINT{bc.x, r.bottom - 2 * e};
}

// Makes no canvas check of its own; both callers have done so.
void SdOutLine::DrawLabel()
{
    DrawLeftText(m_canvas, m_labelAt, "RUD", White, DRF_CENTRE | DRF_FONT213);
}

void SdOutLine::DrawFrame()
{
    if (m_canvas == nullptr)
        return;
    for (const RECT& l : m_lines)
        DrawSegment(m_canvas, l, 1, White);
    DrawLabel();
}

// The sides and slopes take the item's line width and the given colour, while the two lower lines
// stay thin. The label is white in either drawing.
void SdOutLine::Draw(COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    for (int i : {0, 1, 3, 2})
        DrawSegment(m_canvas, m_lines[i], m_widthClass, colour);
    DrawSegment(m_canvas, m_lines[4], 1, colour);
    DrawSegment(m_canvas, m_lines[5], 1, colour);
    DrawLabel();
}
