/*
 * Turns each flap and slat record into lines, boxes and texts on the canvas. Placement fixes a
 * stowed and a fully extended anchor for each surface; positions then pass through SafePosition,
 * Travel and SlatPoint or FlapPoint to become pixels along that track. Draw paints in layers, from
 * the wing outline up to the actual surfaces, so later parts cover earlier ones. Two normal flags
 * and the stowed corners carry over between draws, so the picture depends on the previous call as
 * well as on the record.
 */
#include "displays/ecam/ewd/FlapSlatDisplay.h"

#include <cmath>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

namespace {
// A position from the shared block: anything not finite counts as stowed.
double SafePosition(float v)
{
    // This test must come before the clamp: fmin returns its other argument when given a NaN, so a
    // NaN would come out as 64 instead of 0.
    if (!std::isfinite(v))
        return 0.0;
    // Travel(64) is already 1600 percent, so this bound keeps the later casts to int pixels small.
    return std::fmax(-64.0, std::fmin(64.0, static_cast<double>(v)));
}
} // namespace

FlapSlatDisplay::FlapSlatDisplay()
    : BaseDisplayItem("$Id: FlapSlatDisplay FlapSlatDisplay.cpp kestro 1.0 $",
                      "$Id: FlapSlatDisplay FlapSlatDisplay.h kestro 1.0 $")
{}

// Fourth power curve, so small positions hardly move the symbol and large ones spread out: 18
// gives 10.0 percent, 26 gives 43.6 and 32 gives 100.
double FlapSlatDisplay::Travel(double v)
{
    const double f = v / 32.0;
    return 100.0 * f * f * f * f;
}

// Point on the slat track, with 0 at m_s1 and 100 at m_s0. The x offset is subtracted because
// slats move left: with m_s1.x at 400 and a step of 2, p = 25 lands at x 350.
POINT FlapSlatDisplay::SlatPoint(double p) const
{
    const int dx = static_cast<int>(p * m_slatStep);
    return POINT{m_s1.x - dx, m_s1.y + static_cast<int>(p * m_slatStep * m_slatSlope)};
}

// Same sum as SlatPoint, but m_flapStep is negative because m_f0 lies to the right of m_f1.
// Subtracting dx therefore moves right, and step times slope is positive, so the flap still goes
// down.
POINT FlapSlatDisplay::FlapPoint(double p) const
{
    const int dx = static_cast<int>(p * m_flapStep);
    return POINT{m_f1.x - dx, m_f1.y + static_cast<int>(p * m_flapStep * m_flapSlope)};
}

void FlapSlatDisplay::OnInitialise()
{
    PercentToPixel(38, 42, &m_configText);
    PercentToPixel(70, 0, &m_flapLegend);
    PercentToPixel(0, 0, &m_slatLegend);
    RECT r;
    GetRect(&r);
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    // Integer arithmetic in this order sets the symbol height: h = 200 gives 16, then 1600 / 35 =
    // 45. Regrouping the factors can change the rounding.
    m_h = (h * 8 / 100) * 100 / 35;
    m_s1 = POINT{r.left + static_cast<int>(w * 41.88 / 100), r.top + static_cast<int>(h * 20 / 100.0)};
    m_s0 = POINT{r.left + w * 20 / 100, r.top + h * 40 / 100};
    m_slatSlope = static_cast<double>(m_s0.y - m_s1.y) / (m_s1.x - m_s0.x);
    m_slatStep = (m_s1.x - m_s0.x) / 100.0;
    m_f1 = POINT{r.left + static_cast<int>(w * 50 / 100.0), r.top + static_cast<int>(h * 20 / 100.0)};
    m_f0 = POINT{r.left + w * 90 / 100, r.top + h * 50 / 100};
    m_flapSlope = static_cast<double>(m_f0.y - m_f1.y) / (m_f1.x - m_f0.x);
    m_flapStep = (m_f1.x - m_f0.x) / 100.0;
    m_slatOffset = POINT{-ScaleLength(20), ScaleLength(10)};
    m_flapOffset = POINT{ScaleLength(20), ScaleLength(10)};
}

void FlapSlatDisplay::Line(POINT a, POINT b, COLORREF colour)
{
    m_canvas->DrawLine(a.x, a.y, b.x, b.y, m_widthClass, colour);
}

void FlapSlatDisplay::DrawSlatSymbol(double p, COLORREF colour)
{
    POINT a = SlatPoint(p + 25), b = SlatPoint(p), c = SlatPoint(p + 7);
    // Past 5 percent the whole symbol shifts left and down by the slat offset, which separates it
    // from the wing.
    if (p > 5)
        for (POINT* q : {&a, &b, &c})
            *q = POINT{q->x + m_slatOffset.x, q->y + m_slatOffset.y};
    const POINT c2{c.x, c.y + m_h};
    const POINT a2{a.x - ScaleLength(4), a.y + m_h};
    Line(b, a, colour);
    Line(c2, a2, colour);
    Line(a, a2, colour);
    Line(b, c2, colour);
    // Left for Draw, which copies the corner of a symbol drawn at 0 as the wing's lower slat end.
    m_slatCorner = c2;
}

void FlapSlatDisplay::DrawFlapSymbol(double p, COLORREF colour)
{
    POINT a = FlapPoint(p), b = FlapPoint(p + 14), c = FlapPoint(p + 6);
    if (p > 5)
        for (POINT* q : {&a, &b, &c})
            *q = POINT{q->x + m_flapOffset.x, q->y + m_flapOffset.y};
    const POINT c2{c.x, c.y + m_h};
    const POINT b2{b.x + ScaleLength(5), b.y + m_h};
    Line(b, a, colour);
    Line(b2, c2, colour);
    Line(b, b2, colour);
    Line(a, c2, colour);
    m_flapCorner = c2;
}

void FlapSlatDisplay::DrawTrack(bool flap, double p, COLORREF colour)
{
    POINT at = flap ? FlapPoint(p) : SlatPoint(p);
    if (p >= 5) {
        const POINT o = flap ? m_flapOffset : m_slatOffset;
        at = POINT{at.x + o.x, at.y + o.y};
    }
    Line(at, flap ? m_f1 : m_s1, colour);
}

void FlapSlatDisplay::DrawWing(COLORREF colour)
{
    Line(m_s1, m_f1, colour);
    Line(m_stowedFlap, m_stowedSlat, colour);
    Line(m_s1, m_stowedSlat, colour);
    Line(m_f1, m_stowedFlap, colour);
}

void FlapSlatDisplay::DrawDetents()
{
    // Each detent lies beyond 5 percent of travel (the smallest, 17, gives 8.0), so the 20 and 10
    // shift of an extended symbol is added without a test.
    for (double v : {18.0, 26.0, 32.0}) {
        const POINT p = SlatPoint(Travel(v));
        const RECT box{p.x + ScaleLength(-5) - ScaleLength(20), p.y + ScaleLength(7) + ScaleLength(10),
                       p.x + ScaleLength(-15) - ScaleLength(20), p.y + ScaleLength(15) + ScaleLength(10)};
        m_canvas->DrawSolidRect(&box, White);
    }
    for (double v : {17.0, 22.0, 26.0, 32.0}) {
        const POINT p = FlapPoint(Travel(v));
        const RECT box{p.x + ScaleLength(5) + ScaleLength(20), p.y + ScaleLength(7) + ScaleLength(10),
                       p.x + ScaleLength(15) + ScaleLength(20), p.y + ScaleLength(15) + ScaleLength(10)};
        m_canvas->DrawSolidRect(&box, White);
    }
}

void FlapSlatDisplay::DrawText(POINT at, const char* text, COLORREF colour)
{
    m_canvas->DrawTextLeft(&at, text, Black, colour, 213);
}

void FlapSlatDisplay::Draw(const FlapSlatRecord& in)
{
    if (m_canvas == nullptr)
        return;
    // Colours from the flags the previous draw left: a lock shows one draw late.
    const COLORREF flapColour = m_flapNormal ? Green : Amber;
    const COLORREF slatColour = m_slatNormal ? Green : Amber;
    m_record = in;
    const uint8_t bits = in.statusBits;
    // DrawWing needs the corners that symbols drawn at 0 leave behind, so this block has to run
    // before it. Both copies then stay fixed while the symbols move.
    if (m_firstDraw) {
        DrawSlatSymbol(0, Green);
        DrawFlapSymbol(0, Green);
        m_stowedSlat = m_slatCorner;
        m_stowedFlap = m_flapCorner;
        m_firstDraw = false;
    }
    // Configuration 1 leaves out the detents, texts and legends and paints the wing in the flap
    // colour. The lock flags are still updated below.
    const bool quiet = in.configuration == 1;
    DrawWing(quiet ? flapColour : Grey);
    if (!quiet) {
        DrawDetents();
        const FlapConfigurationText configuration = ConfigurationText(in.configuration);
        DrawText(m_configText, configuration.text, configuration.cyan ? Cyan : Green);
    }
    // Legends: each step first sets its normal flag; a lock clears it.
    m_slatNormal = true;
    const char* slat = "   S";
    COLORREF slatLegend = White;
    // The first matching bit wins. Alpha lock takes precedence over a slat lock, and m_slatNormal
    // then stays true, so the blue slat target is still drawn.
    if (bits & FlapSlatBits::AlphaLock) {
        slat = in.slowFlash ? "A LOCKED" : " ";
        slatLegend = Green;
    } else if (bits & FlapSlatBits::SlatsLocked) {
        slat = "S LOCKED";
        slatLegend = Amber;
        m_slatNormal = false;
    } else if (bits & FlapSlatBits::SlatFault) {
        slatLegend = Amber;
    }
    m_flapNormal = true;
    const char* flap = "F";
    COLORREF flapLegend = White;
    if (bits & FlapSlatBits::FlapRelief) {
        flap = in.slowFlash ? "F RELIEF" : " ";
        flapLegend = Green;
    } else if (bits & FlapSlatBits::FlapsLocked) {
        flap = "F LOCKED";
        flapLegend = Amber;
        m_flapNormal = false;
    } else if (bits & FlapSlatBits::FlapFault) {
        flapLegend = Amber;
    }
    if (!quiet) {
        DrawText(m_slatLegend, slat, slatLegend);
        DrawText(m_flapLegend, flap, flapLegend);
    }
    if (!in.targetsHidden) {
        const int code = in.configuration;
        // These are the codes ConfigurationText returns as cyan. Any other code puts the blue
        // symbols at 0, whatever targets the record holds.
        const bool flapTargetShown = code == 10 || (code >= 12 && code <= 15);
        const double flapTarget = flapTargetShown ? Travel(SafePosition(in.flapTarget)) : 0.0;
        const double slatTarget = flapTargetShown ? Travel(SafePosition(in.slatTarget)) : 0.0;
        // Reads the flag set in this call, while flapColour came from the one before: when a flap
        // lock arrives, the blue flap target goes at once and the flap symbol turns amber on the
        // next draw.
        if (m_flapNormal) {
            DrawFlapSymbol(flapTarget, Blue);
            DrawTrack(true, flapTarget, Blue);
        }
        if (m_slatNormal) {
            DrawSlatSymbol(slatTarget, Blue);
            DrawTrack(false, slatTarget, Blue);
        }
    }
    const double flapTravel = Travel(SafePosition(in.flapPosition));
    const double slatTravel = Travel(SafePosition(in.slatPosition));
    // Actual positions come after the targets, so where both coincide the blue is painted over.
    DrawFlapSymbol(flapTravel, flapColour);
    DrawTrack(true, flapTravel, flapColour);
    DrawSlatSymbol(slatTravel, slatColour);
    DrawTrack(false, slatTravel, slatColour);
}
