/*
 * Draws engine figures onto a display canvas: an EPR dial with needle, marks and readout, and
 * plain numbers for fuel flow, fuel used, N2 and N3. Every item works out its pixel positions in
 * OnInitialise and the draw calls reuse them, so initialisation has to come first; until then the
 * positions are zero. The dial copies the caller's record into m_record, and its private helpers
 * read that copy instead of taking parameters. Public draw calls return early without a canvas,
 * while the private helpers rely on that check having been made.
 */
#include "displays/ecam/sd_items/EngineValueItems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "cockpit/CanvasColours.h"
#include "displays/ecam/sd_items/DialItems.h"
#include "foundation/NumericHelpers.h"

using namespace CanvasColour;

namespace {

// Truncated toward zero; a value no int can hold is held at the nearest end, NaN reads 0.
int TruncateToInt(float v)
{
    if (std::isnan(v))
        return 0;
    // The work is done in double because the largest int has no exact float form; as a float it
    // rounds up to 2147483648, which no longer fits. Limiting before the cast matters, since
    // casting an out-of-range or infinite value to int is undefined.
    const double d = std::trunc(static_cast<double>(v));
    return static_cast<int>(LimitValue(std::numeric_limits<int>::min(), d, std::numeric_limits<int>::max()));
}

void DrawCentred(BaseDisplay* canvas, const POINT& at, const char* text, COLORREF colour, uint16_t font,
                 COLORREF background = Black, bool boxed = false, COLORREF lineColour = White)
{
    DisplayTextRecord t;
    t.x = at.x;
    t.y = at.y;
    t.text = text;
    t.background = background;
    t.colour = colour;
    t.flags = static_cast<uint16_t>(DRF_CENTRE | font | (boxed ? DRF_BOX : 0));
    t.lineColour = lineColour;
    canvas->DrawTextRecord(&t);
}

// Draws through the canvas's value record, which receives the raw value and status, so the
// formatting is left to the canvas. The background must match whatever has been painted
// underneath, which is why the N2 and N3 items pass Grey after filling their box.
void DrawNumber(BaseDisplay* canvas, const POINT& at, float value, int status, bool tenths, COLORREF background = Black)
{
    DisplayValueRecord r;
    r.x = at.x;
    r.y = at.y;
    r.value = value;
    r.state = status;
    r.background = background;
    r.flags = static_cast<uint16_t>(DRF_CENTRE | DRF_FONT213 | (tenths ? DRF_TENTHS : 0));
    r.lineColour = White;
    canvas->DrawValueRecord(&r);
}

} // namespace

// ---- DisplayEpr ------------------------------------------------------------------

DisplayEpr::DisplayEpr()
    : BaseDisplayItem("$Id: DisplayEpr EngineValueItems.cpp kestro 1.0 $",
                      "$Id: DisplayEpr EngineValueItems.h kestro 1.0 $")
{}

// The result rises without a jump over the whole range. From 1.2 up it is simply EPR minus 0.6, so
// 1.4 gives 0.8. Between 1.1 and 1.2 the growing deduction doubles the slope: 1.15 loses 0.05 and
// gives 0.5. Below 1.1 the deduction stays at 0.1, so 1.0 gives 0.3. The ends are 0.1 for 0.8 and
// 1.3 for 1.9.
double DisplayEpr::MapEpr(double epr)
{
    double x = LimitValue(0.8, epr, 1.9);
    if (x < 1.2)
        x -= std::min(1.2 - x, 0.1);
    return x - 0.6;
}

// The centre and radius come first because the dial, ticks and labels are all placed from them.
// The radius multiplies before dividing to keep integer precision: a width of 190 gives 100,
// slightly more than half the width.
void DisplayEpr::OnInitialise()
{
    const int w = m_rect.right - m_rect.left;
    m_cx = GetCentreX();
    m_cy = GetCentreY();
    m_radius = w * 10 / 19;
    m_dial.Init(DialRecord{m_cx, m_cy, m_radius, 0, 1.6, 0.0, 0.0, -179.0});

    PercentToPixel(80, 65, &m_readout);
    int tw = 0;
    int th = 0;
    // Without a canvas or its fonts the text size stays 0, and the readout box shrinks to its
    // margins alone.
    if (m_canvas != nullptr && m_canvas->FontsCreated()) {
        tw = m_canvas->GetTextWidth(BaseDisplay::FontLarge, "X.XXX");
        th = m_canvas->GetTextHeight(BaseDisplay::FontLarge, "X");
    }
    // The box is not centred on the text: it reaches 7 scaled units past the left half of the text
    // width but only 5 past the right half, because 12 is added to the width after starting 7
    // further left.
    m_readoutBox.left = m_readout.x - tw / 2 - ScaleLength(7);
    m_readoutBox.right = m_readoutBox.left + tw + ScaleLength(12);
    m_readoutBox.top = m_readout.y - ScaleLength(3);
    m_readoutBox.bottom = m_readout.y + th + ScaleLength(3);

    auto at = [this](int r, double degrees) { return PolarDegreesPoint(m_cx, m_cy, r, degrees); };
    m_arcEnds[0] = at(m_radius, 90);
    m_arcEnds[1] = at(m_radius, -45);
    // Three of these angles, -135, 179 and 135, are also those of the A320 labels "1.2", "1.4" and
    // "1.6", so ticks and labels have to be moved together.
    const double tickAngles[6] = {-65, -90, -135, 179, 135, 90};
    for (int i = 0; i < 6; ++i) {
        const POINT a = at(m_radius - ScaleLength(14), tickAngles[i]);
        const POINT b = at(m_radius - ScaleLength(5), tickAngles[i]);
        // The RECT is only a container for a line here: left and top hold the inner end, right and
        // bottom the outer end.
        m_ticks[i] = RECT{a.x, a.y, b.x, b.y};
    }
    // Generic "1.4" and "1.8", then the A320 "1", "1.2", "1.4" and "1.6".
    m_labels[0] = at(m_radius - ScaleLength(16), 179);
    m_labels[1] = at(m_radius - ScaleLength(16), 100);
    m_labels[1].x -= ScaleLength(15);
    m_labels[2] = at(m_radius - ScaleLength(35), -75);
    m_labels[3] = at(m_radius - ScaleLength(16), -135);
    m_labels[4] = at(m_radius - ScaleLength(16), 179);
    m_labels[5] = at(m_radius - ScaleLength(16), 135);

    m_legend = POINT{m_cx - ScaleLength(15), m_cy - ScaleLength(20)};
    m_markInner = ScaleLength(80);
    m_markOuter = ScaleLength(90);
    // The transient band runs 5 to 10 pixels outside the item's rectangle, wider for thicker lines
    // but held within those limits.
    const int grow = LimitInt(5, ScaleLength(3) * m_widthClass, 10);
    m_band = RECT{m_rect.left - grow, m_rect.top - grow, m_rect.right + grow, m_rect.bottom + grow};
}

void DisplayEpr::DrawScaleArc()
{
    m_canvas->DrawArc(&m_rect, &m_arcEnds[0], &m_arcEnds[1], m_widthClass, StatusColour());
}

void DisplayEpr::DrawTicks()
{
    if (m_record.status == 1)
        return;
    for (const RECT& t : m_ticks)
        m_canvas->DrawLine(&t, m_heavyWidthClass, StatusColour());
}

void DisplayEpr::DrawNeedle()
{
    // The canvas both picks the colour for this status and decides whether a needle is drawn at
    // all; a false result leaves the dial without one.
    if (!m_canvas->SetStateTextColour(m_record.status))
        return;
    m_canvas->DrawDialNeedle(MapEpr(m_record.epr), m_dial);
}

void DisplayEpr::DrawTarget(COLORREF colour)
{
    // 0 is the owners' "no command"; no EPR target lies at or below it.
    if (m_record.status != 0 || m_record.target <= 0.0 || m_record.target > 9.0)
        return;
    POINT p{m_cx, m_cy};
    // The circle sits just outside the dial radius. Targets up to 9.0 are accepted, but MapEpr
    // holds them at 1.9, so a target of 3.0 is shown at the same place as 1.9.
    m_dial.ValueToPoint(MapEpr(m_record.target), &p, m_radius + ScaleLength(3) * m_widthClass);
    m_canvas->DrawCircle(p.x, p.y, ScaleLength(8), m_widthClass, colour);
}

// Subtracts 0.6 directly instead of calling MapEpr. The two agree from 1.2 to 1.9, and the lower
// bound of 1.2 keeps the mark out of the range where they differ. Above 1.9 the mark is not held
// back: 2.0 lands on 1.4, beyond the needle's last value of 1.3. The default maximum of -1 draws
// nothing.
void DisplayEpr::DrawMaximumMark()
{
    if (m_record.status == 1 || m_record.maximum < 1.2 || m_record.maximum > 2.0)
        return;
    const DialValueRecord r{m_cx, m_cy, m_record.maximum - 0.6};
    m_canvas->DrawDialTick(r, m_dial, m_markInner, m_markOuter, m_heavyWidthClass, Amber);
}

// A valid ratio is green in a white box. Otherwise the A320 form shows amber crosses with no box,
// while the generic form keeps an amber box, holding blanks for status 1 and crosses for any other
// status.
void DisplayEpr::DrawReadout(bool a320)
{
    if (m_record.status == 0) {
        char text[6] = {};
        // Five characters at most: a ratio of 10 or more loses its last digit.
        std::snprintf(text, sizeof(text), "%5.3f", static_cast<double>(m_record.epr));
        DrawCentred(m_canvas, m_readout, text, Green, DRF_FONT213);
        m_canvas->DrawRect(&m_readoutBox, m_widthClass, White);
        return;
    }
    if (a320) {
        DrawCentred(m_canvas, m_readout, " XX  ", Amber, DRF_FONT213);
        return;
    }
    DrawCentred(m_canvas, m_readout, m_record.status == 1 ? "     " : " XX  ", Amber, DRF_FONT213);
    m_canvas->DrawRect(&m_readoutBox, m_widthClass, Amber);
}

void DisplayEpr::DrawLegend(const char* text, COLORREF colour, bool boxed, COLORREF boxColour)
{
    DrawCentred(m_canvas, m_legend, text, colour, DRF_FONT213, Black, boxed, boxColour);
}

void DisplayEpr::DrawLabel(const POINT& at, const char* text, COLORREF colour)
{
    m_canvas->DrawTextCentre(&at, text, Black, colour, BaseDisplay::FontSmall);
}

void DisplayEpr::DrawTransientBand()
{
    if (std::fabs(m_record.transient) < 0.1 || m_record.status != 0)
        return;
    const double epr = m_record.epr;
    // The far end is held to 0.9..1.6 before the second test, so a large transient can still draw
    // nothing: at EPR 1.6 with +0.2 the end is held at 1.6, the difference vanishes and no band
    // appears. At 1.3 with +0.5 the band runs from dial value 0.7 to 1.0.
    const double t = LimitValue(0.9, epr + m_record.transient, 1.6);
    if (std::fabs(t - epr) < 0.01)
        return;
    const double a1 = MapEpr(epr);
    const double a2 = MapEpr(t);
    m_canvas->DrawDialTick(DialValueRecord{m_cx, m_cy, a1}, m_dial, m_markInner, m_markOuter, m_heavyWidthClass, Blue);
    m_canvas->DrawDialTick(DialValueRecord{m_cx, m_cy, a2}, m_dial, m_markInner, m_markOuter, m_heavyWidthClass, Blue);
    POINT p1{m_cx, m_cy};
    POINT p2{m_cx, m_cy};
    m_dial.ValueToPoint(a1, &p1, m_markInner);
    m_dial.ValueToPoint(a2, &p2, m_markInner);
    // The point with the larger dial value is passed first in both branches. An arc depends on the
    // order of its end points, so a fixed order would draw the rest of the circle for one sign of
    // the transient.
    if (a2 > a1)
        m_canvas->DrawArc(&m_band, &p2, &p1, m_widthClass, Blue);
    else
        m_canvas->DrawArc(&m_band, &p1, &p2, m_widthClass, Blue);
}

// Draws a green fan from the needle's position towards the expected EPR. Two spokes leave the
// centre, one to the full transient and one to one and a half times it, and are joined at the
// inner radius. With EPR 1.2 and +0.3 they point at dial values 0.9 and 1.05. Each value is mapped
// separately, so near the scale's end the spokes can fall on the same angle.
void DisplayEpr::DrawTransientArrow()
{
    const double tr = m_record.transient;
    if (std::fabs(tr) < 0.1)
        return;
    const double e = m_record.epr;
    const double d0 = MapEpr(e);
    const double d1 = MapEpr(e + tr);
    const double d2 = MapEpr(e + 1.5 * tr);
    const double m1 = MapEpr(e + 0.3333 * tr);
    const double m2 = MapEpr(e + 0.6666 * tr);
    auto pt = [this](double d, int r) {
        POINT p{m_cx, m_cy};
        m_dial.ValueToPoint(d, &p, r);
        return p;
    };
    const int w = m_widthClass;
    const int r15 = m_radius - ScaleLength(15) * w;
    const int r35 = m_radius - ScaleLength(35) * w;
    auto line = [this](POINT a, POINT b) { m_canvas->DrawLine(a.x, a.y, b.x, b.y, m_widthClass, Green); };
    line(POINT{m_cx, m_cy}, pt(d1, r15));
    line(POINT{m_cx, m_cy}, pt(d2, r35));
    line(pt(d2, r35), pt(d1, r35));
    const int radii[4] = {m_radius - ScaleLength(10) * w, m_radius - ScaleLength(20) * w,
                          m_radius - ScaleLength(30) * w, m_radius - ScaleLength(40) * w};
    // Each of the four rings is approximated by three straight chords, split at thirds of the
    // transient. The thirds are taken in EPR before mapping, so the chords can differ in length
    // where MapEpr changes slope.
    const double chords[3][2] = {{d0, m1}, {m1, m2}, {m2, d1}};
    for (const auto& c : chords)
        for (int r : radii)
            line(pt(c[0], r), pt(c[1], r));
}

void DisplayEpr::Draw(const EprDialRecord& r)
{
    // The record is stored before anything is drawn because StatusColour and the helpers read
    // m_record, not the argument.
    m_record = r;
    if (m_canvas == nullptr)
        return;
    DrawScaleArc();
    DrawReadout(false);
    DrawTarget(Blue);
    DrawLabel(m_labels[0], "1.4", StatusColour());
    DrawLabel(m_labels[1], "1.8", StatusColour());
    DrawTicks();
    DrawNeedle();
    DrawMaximumMark();
    DrawTransientArrow();
    if (r.available)
        DrawLegend("AVAIL", Green, true, White);
}

void DisplayEpr::DrawA320(const EprDialRecord& r)
{
    m_record = r;
    if (m_canvas == nullptr)
        return;
    DrawScaleArc();
    DrawReadout(true);
    // With any status but 0 the A320 dial stops after the arc, the readout and a crossed legend,
    // so scale figures, ticks and needle are left out.
    if (r.status != 0) {
        DrawLegend("XX", Amber, false, White);
        return;
    }
    DrawTarget(White);
    DrawLabel(m_labels[2], "1", White);
    DrawLabel(m_labels[3], "1.2", White);
    DrawLabel(m_labels[4], "1.4", White);
    DrawLabel(m_labels[5], "1.6", White);
    DrawTicks();
    DrawNeedle();
    DrawMaximumMark();
    DrawTransientBand();
    if (r.available)
        DrawLegend("AVAIL", Green, true, White);
    // "REV" uses the same legend point as "AVAIL" and is drawn later, so it lands on top when both
    // apply. It is amber while the reverser is unlocked but not deployed, and green once deployed.
    if (r.reverserUnlocked || r.reverserDeployed) {
        const COLORREF c = r.reverserUnlocked && !r.reverserDeployed ? Amber : Green;
        DrawLegend("REV", c, true, c);
    }
}

// ---- Fuel flow and fuel used -------------------------------------------------------

DisplayEprFf::DisplayEprFf()
    : BaseDisplayItem("$Id: DisplayEprFf EngineValueItems.cpp kestro 1.0 $",
                      "$Id: DisplayEprFf EngineValueItems.h kestro 1.0 $")
{}

void DisplayEprFf::OnInitialise()
{
    PercentToPixel(35, 0, &m_ffPoint);
    PercentToPixel(94, 10, &m_unitPoint);
    PercentToPixel(50, 45, &m_valuePoint);
}

void DisplayEprFf::Draw(float fuelFlow, int status)
{
    if (m_canvas == nullptr)
        return;
    DrawCentred(m_canvas, m_ffPoint, "FF", White, DRF_FONT213);
    DrawCentred(m_canvas, m_unitPoint, "KG/H", Cyan, DRF_FONT160);
    // Status 1 gives crosses whatever the flow. Otherwise a flow of 1.0 or less, or NaN, leaves
    // the value area without a number.
    if (status == 1)
        DrawCentred(m_canvas, m_valuePoint, "XX", Amber, DRF_FONT160);
    else if (fuelFlow > 1.0f)
        DrawNumber(m_canvas, m_valuePoint, fuelFlow, status, false);
}

DisplayFf::DisplayFf()
    : BaseDisplayItem("$Id: DisplayFf EngineValueItems.cpp kestro 1.0 $",
                      "$Id: DisplayFf EngineValueItems.h kestro 1.0 $")
{}

void DisplayFf::OnInitialise()
{
    PercentToPixel(50, 0, &m_valuePoint);
}

void DisplayFf::Draw(float fuelFlow, int status)
{
    if (m_canvas != nullptr)
        DrawNumber(m_canvas, m_valuePoint, fuelFlow, status, false);
}

DisplayFuelUsed::DisplayFuelUsed()
    : BaseDisplayItem("$Id: DisplayFuelUsed EngineValueItems.cpp kestro 1.0 $",
                      "$Id: DisplayFuelUsed EngineValueItems.h kestro 1.0 $")
{}

void DisplayFuelUsed::OnInitialise()
{
    PercentToPixel(50, 0, &m_valuePoint);
}

void DisplayFuelUsed::DrawValue(float fuelUsed, int status)
{
    if (m_canvas != nullptr)
        DrawNumber(m_canvas, m_valuePoint, fuelUsed, status, false);
}

void DisplayFuelUsed::DrawText(float fuelUsed, int status, bool small)
{
    if (m_canvas == nullptr)
        return;
    COLORREF colour;
    // Any status outside these four, including 1 and 2, draws nothing at all.
    switch (status) {
    case 0:
    case 3: colour = Green; break;
    case 4: colour = Amber; break;
    case 5: colour = Red; break;
    default: return;
    }
    // The fraction is dropped, not rounded, so 1234.9 shows as 1234. The longest int takes 11
    // characters with its sign, well inside the 20-byte buffer.
    std::snprintf(m_text, sizeof(m_text), "%d", TruncateToInt(fuelUsed));
    if (status == 3 && small)
        m_canvas->DrawTextAt(m_valuePoint.x, m_valuePoint.y + m_canvas->GetSmallFontOffset(), m_text, Black, colour,
                             BaseDisplay::FontSmall, true);
    else
        m_canvas->DrawTextAt(m_valuePoint.x, m_valuePoint.y, m_text, Black, colour, BaseDisplay::FontLarge, true);
}

// ---- N2 and N3 ---------------------------------------------------------------------

DisplayN2::DisplayN2()
    : BaseDisplayItem("$Id: DisplayN2 EngineValueItems.cpp kestro 1.0 $",
                      "$Id: DisplayN2 EngineValueItems.h kestro 1.0 $")
{}

void DisplayN2::OnInitialise()
{
    PercentToPixel(50, 0, &m_valuePoint);
    m_greyBox = RECT{m_rect.left, m_rect.top, m_rect.right, m_rect.top + ScaleLength(35)};
}

// Callers must have checked the canvas. The grey box is filled before the number so that it does
// not cover it. A value equal to the limit still counts as slow: with a limit of 36, 36.0 is on
// grey and 36.1 on black. The member hides the file's own helper of the same name, hence the
// leading :: on the call.
void DisplayN2::DrawNumber(float n2, int status, float greyLimit)
{
    COLORREF background = Black;
    if (n2 <= greyLimit) {
        m_canvas->FillRect(&m_greyBox, Grey);
        background = Grey;
    }
    ::DrawNumber(m_canvas, m_valuePoint, n2, status, true, background);
}

void DisplayN2::DrawValue(float n2, int status)
{
    // Written as a negated comparison so that NaN is rejected together with values below 2.
    if (m_canvas == nullptr || !(n2 >= 2.0f) || status == 1)
        return;
    DrawNumber(n2, status, 36.0f);
}

// Unlike DrawValue there is no lower cut-off, so 0 is still shown, on grey. Status 6 leaves the
// item empty and status 1 shows crosses.
void DisplayN2::DrawValueA320(float n2, int status)
{
    if (m_canvas == nullptr || status == 6)
        return;
    if (status == 1) {
        DrawCentred(m_canvas, m_valuePoint, "XX", Amber, DRF_FONT213);
        return;
    }
    DrawNumber(n2, status, 56.0f);
}

DisplayN3::DisplayN3()
    : BaseDisplayItem("$Id: DisplayN3 EngineValueItems.cpp kestro 1.0 $",
                      "$Id: DisplayN3 EngineValueItems.h kestro 1.0 $")
{}

void DisplayN3::OnInitialise()
{
    PercentToPixel(40, 0, &m_labelPoint);
    PercentToPixel(80, 0, &m_percentPoint);
    PercentToPixel(50, 45, &m_valuePoint);
    m_greyBox = RECT{m_valuePoint.x - ScaleLength(20), m_valuePoint.y - ScaleLength(5),
                     m_valuePoint.x + ScaleLength(30), m_valuePoint.y + ScaleLength(35)};
}

void DisplayN3::Draw(float value, int status, const char* label)
{
    if (m_canvas == nullptr)
        return;
    // The label and percent sign come before the status and value checks, so they stay visible
    // when the number is crossed out or left off. A null label is replaced by an empty one.
    DrawCentred(m_canvas, m_labelPoint, label != nullptr ? label : "", White, DRF_FONT213);
    DrawCentred(m_canvas, m_percentPoint, "%", Cyan, DRF_FONT213);
    if (status == 1) {
        DrawCentred(m_canvas, m_valuePoint, "XX", Amber, DRF_FONT160);
        return;
    }
    if (!(value >= 2.0f))
        return;
    COLORREF background = Black;
    if (value <= 36.0f) {
        m_canvas->FillRect(&m_greyBox, Grey);
        background = Grey;
    }
    DrawNumber(m_canvas, m_valuePoint, value, status, true, background);
}
