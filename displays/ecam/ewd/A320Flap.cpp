/*
 * Turns flap and slat positions in degrees into two triangles that swing about their pivots, with
 * detent boxes, trails and status text around them. SetAircraftType fixes the travel scales,
 * OnInitialise derives the screen boxes from them, and Update paints one record. The symbol
 * methods also store corners and test heights that the wing body and the trails read afterwards,
 * so the order of calls inside Update matters.
 */
#include "displays/ecam/ewd/A320Flap.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
// A position from the shared block: anything not finite counts as stowed and
// travel is bounded so no angle or integer step sees a wild value.
double SafePosition(float v)
{
    // This test must come before the clamp: fmin ignores a NaN operand, so NaN would otherwise
    // come out as 1000 instead of 0.
    if (!std::isfinite(v))
        return 0.0;
    return std::fmax(-1000.0, std::fmin(1000.0, static_cast<double>(v)));
}
} // namespace

A320Flap::A320Flap()
    : BaseDisplayItem("$Id: A320Flap A320Flap.cpp kestro 1.0 $", "$Id: A320Flap A320Flap.h kestro 1.0 $"),
      m_tables(MakeTables())
{
    SetAircraftType(0);
}

A320Flap::~A320Flap() = default;

// Detents are kept as percent of full travel because the angle tables are indexed that way. On
// type 11 the second flap detent is 14 / 25 = 56 percent, on the others 15 / 40 = 37.5.
// OnInitialise builds the boxes from these values, so a later call changes the scale but leaves
// the old boxes in place.
void A320Flap::SetAircraftType(int type)
{
    static constexpr double kA321Flaps[4] = {10, 14, 21, 25};
    static constexpr double kA320Flaps[4] = {10, 15, 20, 40};
    static constexpr double kSlats[4] = {18, 22, 22, 27};
    const double* flaps = type == 11 ? kA321Flaps : kA320Flaps;
    m_flapFull = type == 11 ? 25.0 : 40.0;
    m_slatFull = 27.0;
    for (int i = 0; i < 4; ++i) {
        m_flapDetents[i] = flaps[i] / m_flapFull * 100.0;
        m_slatDetents[i] = kSlats[i] / m_slatFull * 100.0;
    }
}

// Zero degrees points down the screen, 90 to the right and 180 straight up, since y grows
// downwards; angles from 0 to -180 lie on the left.
POINT A320Flap::Polar(POINT centre, int radius, double degrees)
{
    const double a = TimesPiOver180(degrees);
    return POINT{centre.x + static_cast<LONG>(radius * std::sin(a)),
                 centre.y + static_cast<LONG>(radius * std::cos(a))};
}

POINT A320Flap::FlapPoint(double v)
{
    m_circlePoint = Polar(m_flapPivot, m_flapRadius, m_tables.flapSwing->Lookup1D(v / m_flapFull * 100.0));
    return m_circlePoint;
}

POINT A320Flap::SlatPoint(double v)
{
    m_circlePoint = Polar(m_slatPivot, m_slatRadius, m_tables.slatSwing->Lookup1D(v / m_slatFull * 100.0));
    return m_circlePoint;
}

void A320Flap::OnInitialise()
{
    PercentToPixel(35, 72, &m_slatPivot);
    PercentToPixel(67, 72, &m_flapPivot);
    PercentToPixel(50, 12, &m_flapLabel);
    PercentToPixel(50, 50, &m_configText);
    PercentToPixel(80, 12, &m_fLabel);
    PercentToPixel(20, 12, &m_sLabel);
    m_flapRadius = ScaleLength(83);
    m_slatRadius = ScaleLength(83);
    m_symbolSize = ScaleLength(25);
    const int half = ScaleLength(3);
    auto box = [half](POINT p) { return RECT{p.x - half, p.y - half, p.x + half, p.y + half}; };
    for (int i = 0; i < 4; ++i) {
        m_flapBoxes[i].box = box(FlapPoint(m_flapDetents[i] * m_flapFull / 100.0));
        m_slatBoxes[i].box = box(SlatPoint(m_slatDetents[i] * m_slatFull / 100.0));
    }
    // The stowed corners are still zero on the first pass, so these starts are provisional. The
    // symbol methods overwrite them when they draw a stowed surface, which DrawWingBody does
    // before any trail is drawn.
    m_flapBoxes[0].trail = RECT{m_stowedFlapA.x, m_stowedFlapA.y, m_flapBoxes[0].box.right, m_flapBoxes[0].box.bottom};
    m_slatBoxes[0].trail = RECT{m_stowedSlatA.x, m_stowedSlatA.y, m_slatBoxes[0].box.right, m_slatBoxes[0].box.bottom};
    for (int i = 1; i < 4; ++i) {
        const RECT& f0 = m_flapBoxes[i - 1].box;
        const RECT& f1 = m_flapBoxes[i].box;
        m_flapBoxes[i].trail = RECT{f0.left, f0.bottom, f1.right, f1.bottom};
        const RECT& s0 = m_slatBoxes[i - 1].box;
        const RECT& s1 = m_slatBoxes[i].box;
        m_slatBoxes[i].trail = RECT{s0.right, s0.bottom, s1.right, s1.bottom};
    }
}

// The triangle has its tip on the pivot circle and two equal sides 40 degrees apart. Corner A and
// the test height stay behind for DrawTrail and describe whichever position was drawn last.
void A320Flap::DrawFlapSymbol(double v, COLORREF colour)
{
    const POINT p = FlapPoint(v);
    const double a = m_tables.flapOrientation->Lookup1D(v / m_flapFull * 100.0);
    const POINT A = Polar(p, m_symbolSize, a);
    const POINT B = Polar(p, m_symbolSize, a - 40.0);
    m_canvas->DrawLine(p.x, p.y, A.x, A.y, m_widthClass, colour);
    m_canvas->DrawLine(A.x, A.y, B.x, B.y, m_widthClass, colour);
    m_canvas->DrawLine(B.x, B.y, p.x, p.y, m_widthClass, colour);
    m_flapA = A;
    // At 5 degrees or less the height is forced just above the first box, so DrawTrail picks no
    // detent segment and joins the stowed corner straight to the current one.
    m_flapTestHeight = v > 5.0 ? A.y : m_flapBoxes[0].box.top - 1;
    if (v < 0.001) {
        m_stowedFlapA = A;
        m_stowedFlapB = B;
        m_flapBoxes[0].trail.left = A.x;
        m_flapBoxes[0].trail.top = A.y;
    }
}

void A320Flap::DrawSlatSymbol(double v, COLORREF colour)
{
    const POINT p = SlatPoint(v);
    const double a = m_tables.slatOrientation->Lookup1D(v / m_slatFull * 100.0);
    const POINT A = Polar(p, m_symbolSize, a);
    const POINT B = Polar(p, m_symbolSize, a + 40.0);
    m_canvas->DrawLine(p.x, p.y, A.x, A.y, m_widthClass, colour);
    m_canvas->DrawLine(A.x, A.y, B.x, B.y, m_widthClass, colour);
    m_canvas->DrawLine(B.x, B.y, p.x, p.y, m_widthClass, colour);
    m_slatA = A;
    m_slatTestHeight = v > 5.0 ? A.y : m_slatBoxes[0].box.top - 1;
    if (v < 0.001) {
        m_stowedSlatA = A;
        m_stowedSlatB = B;
        m_slatBoxes[0].trail.left = A.x;
        m_slatBoxes[0].trail.top = A.y;
    }
}

void A320Flap::DrawWingBody(COLORREF lineColour)
{
    // Drawn for their side effect: these two calls fill in the four stowed corners used below.
    DrawFlapSymbol(0.0, Black);
    DrawSlatSymbol(0.0, Black);
    const POINT sb = m_stowedSlatB, sa = m_stowedSlatA, fb = m_stowedFlapB, fa = m_stowedFlapA;
    m_canvas->DrawLine(sb.x, sb.y, fb.x, fb.y, m_widthClass, lineColour);
    m_canvas->DrawLine(fb.x, fb.y, fa.x, fa.y, m_widthClass, lineColour);
    m_canvas->DrawLine(fa.x, fa.y, sa.x, sa.y, m_widthClass, lineColour);
    m_canvas->DrawLine(sa.x, sa.y, sb.x, sb.y, m_widthClass, lineColour);
    // A rectangle between the two A corners plus a triangle at each sloping end. Heights come from
    // the slat side alone, which works because the stowed angles are mirrored and both pivots
    // share height and radius.
    const RECT body{sa.x, sb.y, fa.x, sa.y};
    m_canvas->FillRect(&body, Grey);
    const RECT aft{fa.x, sb.y, fb.x, sa.y};
    m_canvas->DrawTriangleInRectThin(&aft, 2, Grey);
    const RECT fore{sb.x, sb.y, sa.x, sa.y};
    m_canvas->DrawTriangleInRectThin(&fore, 3, Grey);
}

// A larger testHeight is lower on the screen and means more travel, so the tests run from the
// later detent back. A flap corner below the top of box 1 but not of box 2 gets two segments, then
// a line from box 1 to the corner.
void A320Flap::DrawTrail(const Detent* boxes, bool slats, int testHeight, POINT stowedA, POINT currentA,
                         COLORREF colour)
{
    // Slat detents 2 and 3 are the same angle: past box 3 the trail still ends at box 2.
    int lines = 0;
    int endBox = -1;
    if (testHeight > boxes[2].box.top) {
        lines = slats ? 2 : 3;
        endBox = slats ? 1 : 2;
    } else if (testHeight > boxes[1].box.top) {
        lines = 2;
        endBox = 1;
    } else if (testHeight > boxes[0].box.top) {
        lines = 1;
        endBox = 0;
    }
    for (int i = 0; i < lines; ++i)
        m_canvas->DrawLine(&boxes[i].trail, m_widthClass, colour);
    const POINT end = endBox < 0 ? stowedA : POINT{boxes[endBox].box.right, boxes[endBox].box.bottom};
    m_canvas->DrawLine(end.x, end.y, currentA.x, currentA.y, m_widthClass, colour);
}

void A320Flap::DrawLegends(const FlapSlatRecord& r)
{
    const COLORREF flapLegend = (r.statusBits & FlapSlatBits::FlapFault) ? Amber : r.targetsHidden ? White : Cyan;
    m_canvas->DrawTextCentre(&m_flapLabel, "FLAP", Black, flapLegend, 160);
    m_canvas->DrawTextCentre(&m_sLabel, "S", Black, (r.statusBits & FlapSlatBits::SlatFault) ? Amber : Green, 160);
    m_canvas->DrawTextCentre(&m_fLabel, "F", Black, (r.statusBits & FlapSlatBits::FlapFault) ? Amber : Green, 160);
}

void A320Flap::DrawConfiguration(const FlapSlatRecord& r)
{
    const FlapConfigurationText configuration = ConfigurationText(r.configuration);
    const char* text = configuration.text;
    COLORREF colour = configuration.cyan ? Cyan : Green;
    // The first match wins, so with slats and flaps both locked only S LOCKED appears. In the dark
    // half of the alpha lock flash the lower messages stay suppressed too.
    if (r.statusBits & FlapSlatBits::FlapRelief) {
        text = "F RELIEF";
        colour = Amber;
    } else if (r.statusBits & FlapSlatBits::AlphaLock) {
        text = r.slowFlash ? "A LOCKED" : "        ";
        colour = Cyan;
    } else if (r.statusBits & FlapSlatBits::SlatsLocked) {
        text = "S LOCKED";
        colour = Amber;
    } else if (r.statusBits & FlapSlatBits::FlapsLocked) {
        text = "F LOCKED";
        colour = Amber;
    }
    m_canvas->DrawTextCentre(&m_configText, text, Black, colour, 213);
}

void A320Flap::Update(const FlapSlatRecord& r)
{
    if (m_canvas == nullptr)
        return;
    const double flap = SafePosition(r.flapPosition);
    const double slat = SafePosition(r.slatPosition);
    const double flapTarget = SafePosition(r.flapTarget);
    const double slatTarget = SafePosition(r.slatTarget);
    DrawWingBody(LightGrey);
    const uint8_t bits = r.statusBits;
    const COLORREF flapColour =
        (bits & (FlapSlatBits::FlapRelief | FlapSlatBits::FlapsLocked | FlapSlatBits::FlapFault)) ? Amber : Green;
    COLORREF slatColour = Green;
    // Alpha lock keeps the slats green even with a lock or fault bit set; the S legend tests the
    // fault bit alone and can still be amber.
    if (!(bits & FlapSlatBits::AlphaLock) && (bits & (FlapSlatBits::SlatsLocked | FlapSlatBits::SlatFault)))
        slatColour = Amber;
    // With both surfaces stowed, boxes, legends and lock text are left out.
    if (flap < 0.1 && slat < 0.1) {
        DrawFlapSymbol(0.0, flapColour);
        DrawSlatSymbol(0.0, slatColour);
        return;
    }
    for (int i = 0; i < 4; ++i)
        m_canvas->DrawSolidRect(&m_flapBoxes[i].box, White);
    // Box 2 is skipped because slat detents 1 and 2 are both 22 degrees and share one spot.
    for (int i : {0, 1, 3})
        m_canvas->DrawSolidRect(&m_slatBoxes[i].box, White);
    // Targets go before the actual symbols: each symbol call overwrites the corner and test
    // height, and the trails need those of the real position.
    if (std::fabs(flap - flapTarget) >= 1.0)
        DrawFlapSymbol(flapTarget, Blue);
    if (std::fabs(slat - slatTarget) >= 1.0)
        DrawSlatSymbol(slatTarget, Blue);
    DrawFlapSymbol(flap, flapColour);
    DrawSlatSymbol(slat, slatColour);
    DrawTrail(m_flapBoxes, false, m_flapTestHeight, m_stowedFlapA, m_flapA, flapColour);
    DrawTrail(m_slatBoxes, true, m_slatTestHeight, m_stowedSlatA, m_slatA, slatColour);
    DrawLegends(r);
    DrawConfiguration(r);
}
