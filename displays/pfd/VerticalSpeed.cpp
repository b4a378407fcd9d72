/*
 * Draws a vertical-speed scale with its marks, needle, readout and TCAS advisory zones.
 * Initialisation fixes the geometry, then loads a table from speed to percent of the half scale,
 * and marks, needle and zone boundary all get their heights from it through PositionOf. The
 * wide-body class replaces the table, constants and marks by overriding the virtual steps, and
 * inherits the frame drawing. Each frame paints from back to front, and the readout comes last
 * because it needs the needle end computed earlier. The amber state it sets colours the needle of
 * the following frame.
 */
#include "displays/pfd/VerticalSpeed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"

using namespace CanvasColour;

namespace {

// |V/S| in ft/min to percent of the half scale.
constexpr double kA320Speeds[] = {0, 500, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 6500};
// Entry by entry the partner of the speeds above, so both arrays must keep the same length. The
// steps shrink with speed to spread out the low range: the first 500 ft/min take 24 percent of the
// half scale, the 1000 from 4000 to 5000 only 5.
constexpr double kA320Percent[] = {0, 24, 35, 48, 60, 65, 70, 80, 85, 100};
constexpr double kWideSpeeds[] = {0, 500, 1000, 1500, 2000, 3000};
constexpr double kWidePercent[] = {0, 40, 55, 75, 90, 100};

constexpr int kA320Marks[] = {6000, 4000, 2000, 1500, 1000, 500, 0, -500, -1000, -1500, -2000, -4000, -6000};
// Parallel to the marks above: a null entry draws a line without text.
constexpr const char* kA320Labels[] = {"6",     nullptr, "2",     nullptr, "1",     nullptr, " ",
                                       nullptr, "1",     nullptr, "2",     nullptr, "6"};
constexpr int kWideMarks[] = {2000, 1500, 1000, 500, -500, -1000, -1500, -2000};

// Reads count entries from both arrays, so the shorter one sets the largest count allowed.
std::unique_ptr<Table> MakeTable(const double* x, const double* data, int count)
{
    return std::make_unique<Table>(TableVector{x, count}, TableVector{data, count});
}
} // namespace

A320Vs::A320Vs()
    : BaseDisplayItem("%Z% A320Vs Zelk_P_0001_02 A320Vs.cpp $Revision: 1.4 $",
                      "%Z% A320Vs Zelk_P_0001_02 A320Vs.h $Revision: 1.2 $")
{
    std::snprintf(m_name, sizeof m_name, "%s", "A320Vs");
}

A320Vs::~A320Vs() = default;

const char* A320Vs::GetTableIdent() const
{
    return "%Z% A320VsLfi Zelk_P_0001_02 A320Vs.cpp $Revision: 1.4 $";
}

void A320Vs::CreateTable()
{
    m_table = MakeTable(kA320Speeds, kA320Percent, static_cast<int>(std::size(kA320Speeds)));
}

// Without a table the answer is 0 percent, which PositionOf turns into the centre line.
double A320Vs::LookupPercent(double absFeetPerMinute)
{
    return m_table ? m_table->Lookup1D(absFeetPerMinute) : 0.0;
}

void A320Vs::DeleteTable()
{
    m_table.reset();
}

void A320Vs::SetConstants()
{
    m_fullScale = 6000;
    m_needleOffset = ScaleLength(10);
    m_cornerInset = ScaleLength(20);
    m_markFrom = ScaleLength(12);
    m_markTo = ScaleLength(20);
}

// Turns values into stored heights once, so the frame code does no lookups for the marks.
// PositionOf needs the centre, the half height and the table, so all three must be set before this
// runs. Values beyond the capacity of m_marks are dropped.
void A320Vs::PlaceMarks(const int* values, const char* const* labels, int count)
{
    m_markCount = std::min(count, static_cast<int>(std::size(m_marks)));
    for (int i = 0; i < m_markCount; ++i)
        m_marks[i] = Mark{values[i], PositionOf(values[i]), labels != nullptr ? labels[i] : nullptr};
}

void A320Vs::ComputeMarks()
{
    PlaceMarks(kA320Marks, kA320Labels, static_cast<int>(std::size(kA320Marks)));
}

void A320Vs::DrawMarks()
{
    BaseDisplay* canvas = GetCanvas();
    const int xl = GetStoredRect().left;
    for (int i = 0; i < m_markCount; ++i) {
        const Mark& m = m_marks[i];
        if (m.label != nullptr)
            canvas->DrawTextLeftXY(xl + 1, m.y - m_labelHeight / 2, m.label, Grey, White, BaseDisplay::FontSmall);
        canvas->DrawLine(xl + m_markFrom, m.y, xl + m_markTo, m.y, GetLineWidth(), White);
    }
}

// The table knows only magnitudes, so the sign is split off and put back after the lookup. Screen
// y grows downwards, hence the subtraction: with m_yc 300 and m_half 200, the A320 table gives 35
// percent at -1000 ft/min, an offset of -70 and a y of 370.
int A320Vs::PositionOf(double v)
{
    const double sign = v < 0 ? -1.0 : 1.0;
    return m_yc - static_cast<int>(m_half * LookupPercent(std::fabs(v)) / 100.0 * sign);
}

void A320Vs::OnInitialise()
{
    const RECT& r = GetStoredRect();
    const int xl = r.left, xr = r.right, yt = r.top, yb = r.bottom;
    const int w = xr - xl;
    m_half = (yb - yt) / 2;
    m_yc = yt + m_half;
    // The order matters: the marks are placed through the table, so CreateTable comes before
    // ComputeMarks. These are virtual calls, and from a base constructor they would not reach the
    // wide-body overrides.
    SetConstants();
    CreateTable();
    BaseDisplay* canvas = GetCanvas();
    m_labelHeight = canvas != nullptr ? canvas->GetTextHeight(BaseDisplay::FontSmall, "99") : 0;
    ComputeMarks();
    m_upperReadout = POINT{xl + ScaleLength(5), yt - ScaleLength(30)};
    m_lowerReadout = POINT{xl + ScaleLength(5), yb + ScaleLength(20)};
    m_upperCut = RECT{xl + m_cornerInset, yt, xr, yt + ScaleLength(100)};
    m_lowerCut = RECT{xl + m_cornerInset, yb - ScaleLength(100), xr, yb};
    m_blackStrip = RECT{xr, yt, xr + ScaleLength(22), yb};
    m_letters = POINT{xl - ScaleLength(20), m_yc + ScaleLength(50)};
    m_letterStep = m_labelHeight;
    // One eighth of the window width inside the right edge, the same x at which Draw ends the
    // needle during a resolution advisory, so the needle meets the zones without running into
    // them.
    m_zoneLeft = xr - (w / 2) / 4;
    m_zoneWidth = w / 2;
    m_needleInner = POINT{xl + m_needleOffset, m_yc};
}

void A320Vs::Draw(const PfdOutputRecord& record)
{
    BaseDisplay* canvas = GetCanvas();
    // A half height of zero means there is no scale to draw on, either before initialisation or in
    // a window of no height.
    if (canvas == nullptr || m_half <= 0)
        return;
    const RECT& r = GetStoredRect();
    const double rawVs = record.verticalSpeed * kFeetPerMinutePerMetrePerSecond;
    // Keeps the needle on the scale; the raw value is kept beside it because the readout shows the
    // true speed beyond full scale.
    const double limitedVs = std::clamp(rawVs, -static_cast<double>(m_fullScale), static_cast<double>(m_fullScale));
    const double zoneTarget = record.tcasTargetVerticalSpeed * kFeetPerMinutePerMetrePerSecond;
    const bool resolution = record.tcasResolutionAdvisory != 0;
    canvas->FillRect(&r, Grey);
    if (record.verticalSpeedStatus == 1) {
        canvas->DrawTextLeftXY(r.left + ScaleLength(5), m_yc, "V/S", Black, Red, BaseDisplay::FontLarge);
        DrawNormalFrame();
        return;
    }
    DrawMarks();

    const int w = r.right - r.left;
    const int y = PositionOf(limitedVs);
    m_needleInner = POINT{r.left + m_needleOffset, y};
    const int outerX = resolution ? r.right - w / 8 : r.right;
    // The outer end moves half as far as the inner one, which tilts the needle: an inner end 80
    // pixels above the centre gives an outer end 40 above.
    const int outerY = m_yc + (y - m_yc) / 2;
    // m_amber still holds the previous frame's status here, since DrawReadout updates it further
    // down.
    const COLORREF needle = resolution ? White : (m_amber ? Amber : Green);
    canvas->DrawLine(m_needleInner.x, m_needleInner.y, outerX, outerY, GetThickLineWidth(), needle);

    if (resolution)
        DrawZones(static_cast<int>(limitedVs), zoneTarget, record.tcasAdvisoryDirection != 0);
    else
        DrawNormalFrame();

    if (record.tcasAdvisoryLight != 0) {
        static constexpr const char* kLetters[] = {"T", "C", "A", "S"};
        for (int i = 0; i < 4; ++i)
            canvas->DrawTextLeftXY(m_letters.x, m_letters.y + i * m_letterStep, kLetters[i], Black, Red,
                                   BaseDisplay::FontSmall);
    }
    DrawReadout(record, rawVs, limitedVs, zoneTarget);
}

void A320Vs::DrawNormalFrame()
{
    BaseDisplay* canvas = GetCanvas();
    canvas->FillRect(&m_blackStrip, Black);
    // Black corners cut the scale's ends, over the needle where it passes.
    canvas->DrawTriangleInRect(&m_upperCut, 1, 3, Black);
    canvas->DrawTriangleInRect(&m_lowerCut, 1, 1, Black);
}

void A320Vs::DrawZones(int /*limitedVs*/, double zoneTarget, bool direction)
{
    BaseDisplay* canvas = GetCanvas();
    const RECT& r = GetStoredRect();
    // Halved like the needle's outer end, so that the needle tip and the zone boundary can be
    // compared directly at the same x.
    const int yz = m_yc + (PositionOf(zoneTarget) - m_yc) / 2;
    const RECT upper{m_zoneLeft, r.top, m_zoneLeft + m_zoneWidth, yz};
    const RECT lower{m_zoneLeft, yz, m_zoneLeft + m_zoneWidth, r.bottom};
    canvas->FillRect(&upper, direction ? Green : Red);
    canvas->FillRect(&lower, direction ? Red : Green);
    if (yz == m_yc)
        return;
    const int right = m_zoneLeft + m_zoneWidth - 1;
    const RECT triangle{m_zoneLeft, std::min(yz, m_yc), right, std::max(yz, m_yc)};
    // Corners (right, yz), (right, Yc) and (left, yz).
    canvas->DrawTriangleInRect(&triangle, 1, yz < m_yc ? 3 : 1, Green);
}

void A320Vs::DrawReadout(const PfdOutputRecord& record, double rawVs, double limitedVs, double zoneTarget)
{
    const int status = record.verticalSpeedStatus;
    COLORREF colour = Red;
    // Set before the early returns below, so the needle colour follows the status even when no
    // number is drawn.
    m_amber = false;
    if (status == 0 || status == 6) {
        colour = Green;
    } else if (status == 4 || status == 5) {
        colour = Amber;
        m_amber = true;
    }
    const bool boxed = status == 5 || status == 6;
    if (record.tcasResolutionAdvisory != 0) {
        const bool direction = record.tcasAdvisoryDirection != 0;
        // Red while the shown speed is on the wrong side of the target. With direction set and a
        // target of 1500 ft/min, 1000 turns red and 1800 keeps the status colour.
        if ((!direction && zoneTarget < limitedVs) || (direction && limitedVs < zoneTarget))
            colour = Red;
    }
    if (limitedVs > -99 && limitedVs < 99)
        return;
    char text[16];
    // Hundreds of ft/min, rounded, from the unlimited speed: 1540 / 99.9 + 0.5 is 15.9, which
    // shows as "15".
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(std::fabs(rawVs / 99.9) + 0.5));
    BaseDisplay* canvas = GetCanvas();
    // Beyond full scale the needle stands still, so the number moves to a fixed place above or
    // below the scale.
    if (rawVs > m_fullScale || rawVs < -m_fullScale) {
        const POINT& at = rawVs > 0 ? m_upperReadout : m_lowerReadout;
        canvas->DrawTextLeftXY(at.x, at.y, text, Black, Green, BaseDisplay::FontLarge);
        return;
    }
    if (std::fabs(limitedVs) < 200)
        return;
    DisplayTextRecord t;
    t.x = m_needleInner.x;
    // Above the needle in a climb and below it in a descent, so the text stays clear of the line.
    t.y = limitedVs > 0 ? m_needleInner.y - m_labelHeight : m_needleInner.y;
    t.text = text;
    t.background = Black;
    t.colour = colour;
    t.flags = DRF_FONT160 | (boxed ? DRF_BOX : 0);
    t.lineColour = Amber;
    canvas->DrawTextRecord(&t);
}

A330Vs::A330Vs()
{
    std::snprintf(m_name, sizeof m_name, "%s", "A330Vs");
}

A330Vs::~A330Vs() = default;

const char* A330Vs::GetTableIdent() const
{
    return A320Vs::GetTableIdent();
}

void A330Vs::CreateTable()
{
    m_table = MakeTable(kWideSpeeds, kWidePercent, static_cast<int>(std::size(kWideSpeeds)));
}

double A330Vs::LookupPercent(double absFeetPerMinute)
{
    return m_table ? m_table->Lookup1D(absFeetPerMinute) : 0.0;
}

void A330Vs::DeleteTable()
{
    m_table.reset();
}

// Runs in place of the base version, not after it, so each of the five values has to be set here.
// The full scale equals the last speed of the wide table, where the needle reaches 100 percent.
void A330Vs::SetConstants()
{
    m_fullScale = 3000;
    m_needleOffset = ScaleLength(5);
    m_cornerInset = ScaleLength(8);
    m_markFrom = ScaleLength(2);
    m_markTo = ScaleLength(7);
}

void A330Vs::ComputeMarks()
{
    PlaceMarks(kWideMarks, nullptr, static_cast<int>(std::size(kWideMarks)));
}

// Does not read the labels, which ComputeMarks leaves null for this scale.
void A330Vs::DrawMarks()
{
    BaseDisplay* canvas = GetCanvas();
    const int xl = GetStoredRect().left;
    for (int i = 0; i < m_markCount; ++i)
        canvas->DrawLine(xl + m_markFrom, m_marks[i].y, xl + m_markTo, m_marks[i].y, GetLineWidth(), White);
}
