/*
 * Draws moving scales in which the current value stays at a fixed reference point while ticks and
 * labels slide past it. The base class turns a value range into pixel steps and walks the labels;
 * the heading and speed tapes override labels or ticks and add their own bugs, poles and readouts.
 * Set-up runs in order: the window is measured first, then the scale, then the tick side, since
 * each step reads what the one before stored. At paint time m_value is the shared state that
 * places values on the vertical scale, so it must hold the current value before anything is
 * positioned.
 */
#include "displays/pfd/Tape.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"

using namespace CanvasColour;

namespace {
// OnInitialise measures with this font and DrawLabel writes with it, so the vertical centring of
// the labels holds only while both use the same constant.
constexpr int kLabelFont = BaseDisplay::FontExtraLarge;
} // namespace

CTape::CTape(const char* sourceIdent, const char* headerIdent) : BaseDisplayItem(sourceIdent, headerIdent) {}

CTape::~CTape() = default;

// Measures the window and everything that hangs on it. Subclasses call this first from their own
// OnInitialise, because SetScale and the tick-side setters read m_window, m_width and m_height.
// The title has to be set before this runs if it is to be centred by its own size.
void CTape::OnInitialise()
{
    m_window = GetStoredRect();
    m_width = m_window.right - m_window.left;
    m_height = m_window.bottom - m_window.top;
    const RECT& w = m_window;
    // A non-zero option 1 means a vertical tape, whose masks lie above and below the window. A
    // horizontal tape uses the same two fields for the strips to its left and right.
    if (GetOption(1) != 0) {
        m_maskAbove = RECT{w.left - m_width / 7, w.top - m_height / 4, w.right + m_width / 10, w.top};
        m_maskBelow = RECT{w.left - m_width / 7, w.bottom, w.right + m_width / 10, w.bottom + m_height / 4};
    } else {
        m_maskAbove = RECT{w.left - m_width / 10, w.top, w.left, w.bottom};
        m_maskBelow = RECT{w.right, w.top, w.right + m_width / 10, w.bottom};
    }
    BaseDisplay* canvas = GetCanvas();
    int titleWidth = 0, titleHeight = 0;
    if (canvas != nullptr) {
        // A title shorter than two characters is measured as "XXX" instead, and only in that case
        // is the label text height set here. DrawLabel uses that height to centre a number on its
        // tick.
        const char* measured = std::strlen(m_title) >= 2 ? m_title : "XXX";
        titleWidth = canvas->GetTextWidth(kLabelFont, measured);
        titleHeight = canvas->GetTextHeight(kLabelFont, measured);
        if (std::strlen(m_title) < 2)
            m_labelTextHeight = titleHeight;
    }
    m_titlePoint = POINT{w.left + m_width / 2 - titleWidth / 2, w.top + m_height / 2 - titleHeight / 2};
}

// Guards each paint. The drawing code divides by m_unitsPerPixel and spaces ticks by the two pixel
// steps, so a window too small to give a label or tick step at least one whole pixel is not drawn
// at all.
bool CTape::IsDrawable() const
{
    return GetCanvas() != nullptr && m_width > 0 && m_height > 0 && m_unitsPerPixel > 0.0 && m_labelStepPixels > 0 &&
           m_tickStepPixels > 0;
}

// Converts the scale from value units to pixels for the measured window. With a range of 80 on a
// window 400 high, one pixel is 0.2 units, a label step of 20 is 100 pixels, a tick step of 10 is
// 50, and the label count is 4. A window without length gives zero steps, which IsDrawable then
// refuses.
void CTape::SetScale(const TapeScale& scale)
{
    m_tapeScale = scale;
    // Half the range is derived here on every call, so a HalfRange filled in by the caller has no
    // effect.
    m_tapeScale.HalfRange = scale.Range / 2.0;
    const bool vertical = GetOption(1) != 0;
    const int across = vertical ? m_width : m_height;
    const int along = vertical ? m_height : m_width;
    m_majorLength = static_cast<int>(across * scale.MajorTickPercent / 100.0);
    m_minorLength = static_cast<int>(across * scale.MinorTickPercent / 100.0);
    m_unitsPerPixel = along > 0 ? scale.Range / along : 0.0;
    // Steps are cut to whole pixels. On a window 410 high a label step of 20 in a range of 80 is
    // 102.5 pixels and is stored as 102, whereas ValueToY works with the uncut ratio.
    m_labelStepPixels = m_unitsPerPixel > 0.0 ? static_cast<int>(scale.LabelStep / m_unitsPerPixel) : 0;
    m_tickStepPixels = m_unitsPerPixel > 0.0 ? static_cast<int>(scale.TickStep / m_unitsPerPixel) : 0;
    m_labelCount = scale.LabelStep > 0.0 ? static_cast<int>(scale.Range / scale.LabelStep) : 0;
}

// Puts the reference at mid-height on the right edge, where the current value will stand. Ticks
// start there and run left into the window, and the labels get a column one twentieth of the width
// in from the left edge.
void CTape::SetTicksOnRight()
{
    m_side = Side::Right;
    m_reference = POINT{m_window.right, m_window.top + (m_window.bottom - m_window.top) / 2};
    m_tickBaseX = m_window.right;
    m_labelColumnX = m_window.left + (m_window.right - m_window.left) / 20;
}

void CTape::SetTicksOnTop()
{
    m_side = Side::Top;
    m_reference = POINT{m_window.left + (m_window.right - m_window.left) / 2, m_window.top};
}

// Only the listed colours are accepted; another one shows as red. The colour asked for is still
// kept apart in m_requestedLabelColour.
void CTape::SetLabelColour(COLORREF c)
{
    m_requestedLabelColour = c;
    switch (c) {
    case Red:
    case Green:
    case Blue:
    case Yellow:
    case Cyan:
    case White:
    case Magenta:
    case Amber: m_labelColour = c; break;
    default: m_labelColour = Red; break;
    }
}

void CTape::SetValueLimits(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

// Null becomes an empty title, and a text too long for the buffer is cut and still terminated.
void CTape::SetTitle(const char* title)
{
    std::snprintf(m_title, sizeof m_title, "%s", title != nullptr ? title : "");
}

void CTape::VerticalTick(int y, bool major)
{
    // Ticks grow rightwards from a left-hand base and leftwards otherwise, so the sign alone
    // selects the direction.
    const int s = m_side == Side::Left ? 1 : -1;
    const int length = major ? m_majorLength : m_minorLength;
    GetCanvas()->DrawLine(m_reference.x, y, m_tickBaseX + s * length, y, GetLineWidth(),
                          major ? m_majorColour : m_minorColour);
}

void CTape::HorizontalTick(int x, bool major)
{
    const int length = major ? m_majorLength : m_minorLength;
    const int y2 = m_side == Side::Top ? m_reference.y + length : m_reference.y - length;
    GetCanvas()->DrawLine(x, m_reference.y, x, y2, GetLineWidth(), major ? m_majorColour : m_minorColour);
}

void CTape::FillBackground()
{
    GetCanvas()->FillRect(&m_window, m_background);
}

// Sets the value window, then draws the background, ticks and labels for v. For the speed scale at
// 140 the window is 100 to 180, the limits are 90 and 190, and the first label is 100, which lies
// 200 pixels below the reference on a window 400 high. ValueToY reads the m_value stored here, so
// markers placed afterwards agree with the scale.
void CTape::DrawTape(double v)
{
    if (!IsDrawable())
        return;
    FillBackground();
    m_value = v;
    m_low = v - m_tapeScale.HalfRange;
    m_high = v + m_tapeScale.HalfRange;
    // The limits reach one tick step beyond the window so that marks slide in gradually; what
    // spills over is hidden later by the masks. They are then held to the value limits. At 30 on
    // the speed tape the lower limit is 30, so labels 0 and 20 are left out and 40 is the first
    // one shown.
    m_upperLimit = std::min(m_high + m_tapeScale.TickStep, m_maximum);
    // The outer minimum keeps the lower limit from passing the upper one when v lies far above the
    // permitted maximum.
    m_lowerLimit = std::min(std::max(m_low - m_tapeScale.TickStep, m_minimum), m_upperLimit);
    if (GetOption(1) == 0) {
        DrawHorizontal();
        return;
    }
    // The cast cuts towards zero, so a negative low end gives a first label above it: a low of -10
    // with a step of 20 starts at 0.
    m_firstLabel = m_tapeScale.LabelStep * static_cast<int>(m_low / m_tapeScale.LabelStep);
    m_firstLabelPoint = POINT{m_reference.x, m_reference.y + static_cast<int>((v - m_firstLabel) / m_unitsPerPixel)};
    // This extra tick skips the limit checks and is meant for labels from FirstTickMinimum up. The
    // speed tape sets 500 there, while its first label reaches at most 460, so its ticks come only
    // from the walks below.
    if (m_firstLabel >= m_tapeScale.FirstTickMinimum)
        VerticalTick(m_firstLabelPoint.y, true);
    DrawMajorTicks(true);
    DrawMinorTicks();
}

// Works outwards from the label at or just below the value instead of from the low end. At 47 with
// a range of 50 on a window 250 wide, label 40 lies 35 pixels left of the centre, and further
// labels follow every 50 pixels on both sides. Each side walks a full range, more than the half it
// can show, and the window test drops the surplus.
void CTape::DrawHorizontal()
{
    const double v = m_value;
    m_firstLabel = m_tapeScale.LabelStep * static_cast<int>(v / m_tapeScale.LabelStep);
    m_firstLabelPoint = POINT{m_reference.x - static_cast<int>((v - m_firstLabel) / m_unitsPerPixel), m_reference.y};
    HorizontalTick(m_firstLabelPoint.x, true);
    const int labelY = m_reference.y + m_majorLength + ScaleLength(4);
    for (int i = 0; i <= m_labelCount; ++i) {
        const int x = m_firstLabelPoint.x + i * m_labelStepPixels;
        if (x < m_window.right) {
            HorizontalTick(x, true);
            DrawLabel(x, labelY, m_firstLabel + i * m_tapeScale.LabelStep);
        }
    }
    for (int i = 0; i <= m_labelCount; ++i) {
        const int x = m_firstLabelPoint.x - i * m_labelStepPixels;
        if (x > m_window.left) {
            HorizontalTick(x, true);
            DrawLabel(x, labelY, m_firstLabel - i * m_tapeScale.LabelStep);
        }
    }
    // One minor tick is placed a tick step outside each label, on both sides. This fills the scale
    // evenly only when the tick step is half the label step, as it is for the heading tape with 5
    // and 10.
    for (int i = 0; i <= m_labelCount; ++i) {
        const int right = m_firstLabelPoint.x + i * m_labelStepPixels + m_tickStepPixels;
        if (right < m_window.right)
            HorizontalTick(right, false);
        const int left = m_firstLabelPoint.x - i * m_labelStepPixels - m_tickStepPixels;
        if (left > m_window.left)
            HorizontalTick(left, false);
    }
}

void CTape::DrawMajorTicks(bool major)
{
    if (!major)
        return;
    // When the first label is more than a step above the upper limit n is negative and the loop
    // does not run; nearer cases are stopped by the value test.
    const int n = static_cast<int>((m_upperLimit - m_firstLabel) / m_tapeScale.LabelStep);
    for (int i = 0; i <= n; ++i) {
        const int y = m_firstLabelPoint.y - i * m_labelStepPixels;
        const double value = m_firstLabel + i * m_tapeScale.LabelStep;
        if (value >= m_lowerLimit && value <= m_upperLimit) {
            VerticalTick(y, true);
            DrawLabel(m_reference.x, y, value);
        }
    }
}

// Walks in tick steps from the first label, so it also passes over label positions. Each tick
// drawn moves the following ones one more pixel up through count; ticks rejected by the limits do
// not.
void CTape::DrawMinorTicks()
{
    const int n = static_cast<int>((m_upperLimit - m_firstLabel) / m_tapeScale.TickStep);
    int count = 0;
    for (int i = 0; i <= n; ++i) {
        const int y = m_firstLabelPoint.y - (i + 1) * m_tickStepPixels - count;
        const double value = m_firstLabel + (i + 1) * m_tapeScale.TickStep;
        if (value >= m_lowerLimit && value <= m_upperLimit) {
            VerticalTick(y, false);
            ++count;
        }
    }
}

// The number is cut to an integer and formatted by LabelDigits. The space flag keeps a sign
// position, so 100 is written with a leading blank when LabelDigits is 3. A digit count without
// its own case, such as 2, shows dashes.
void CTape::DrawLabel(int /*x*/, int y, double value)
{
    const int v = static_cast<int>(value);
    switch (m_tapeScale.LabelDigits) {
    case 1: std::snprintf(m_labelText, sizeof m_labelText, "%01d", v); break;
    case 3: std::snprintf(m_labelText, sizeof m_labelText, "% 2d", v); break;
    case 4: std::snprintf(m_labelText, sizeof m_labelText, "% 3d", v); break;
    case 5: std::snprintf(m_labelText, sizeof m_labelText, "% 4d", v); break;
    case 6: std::snprintf(m_labelText, sizeof m_labelText, "% 5d", v); break;
    default: std::snprintf(m_labelText, sizeof m_labelText, "%s", "----"); break;
    }
    const int top = y - m_labelTextHeight / 2;
    // Labels may start outside the window so that they scroll in smoothly. For a vertical tape 400
    // high the text top may lie up to 100 pixels above the window or 60 below it, and the masks
    // must cover that part afterwards.
    if (top < m_maskBelow.bottom - m_height / 10 && top > m_maskAbove.top && value > m_tapeScale.LabelMinimum)
        GetCanvas()->DrawTextLeftXY(m_labelColumnX, top, m_labelText, m_background, m_labelColour, kLabelFont);
}

// Replaces the scale by a red outline and title. It needs only a canvas and a window size, so it
// also works where IsDrawable fails for want of a scale.
void CTape::DrawFailureFlag()
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr || m_width <= 0 || m_height <= 0)
        return;
    CTape::FillBackground();
    DrawRedOutline();
    DisplayTextRecord t;
    t.x = m_titlePoint.x;
    t.y = m_titlePoint.y;
    t.text = m_title;
    t.background = Black;
    t.colour = Red;
    canvas->DrawTextRecord(&t);
}

// Has to follow DrawTape, since it paints over the ticks and labels that ran out of the window.
void CTape::DrawMaskAbove()
{
    GetCanvas()->FillRect(&m_maskAbove, Black);
}

void CTape::DrawMaskBelow()
{
    GetCanvas()->FillRect(&m_maskBelow, Black);
}

void CTape::DrawRightEdge(COLORREF colour)
{
    GetCanvas()->DrawLine(m_window.right, m_window.top, m_window.right, m_window.bottom, GetLineWidth(), colour);
}

// The top and bottom edges run a fifth of the width past the right side, which is also the width
// the speed tape gives its overspeed pole.
void CTape::DrawTopEdge(COLORREF colour)
{
    GetCanvas()->DrawLine(m_window.left, m_window.top, m_window.right + m_width / 5, m_window.top, GetLineWidth(),
                          colour);
}

void CTape::DrawBottomEdge(COLORREF colour)
{
    GetCanvas()->DrawLine(m_window.left, m_window.bottom, m_window.right + m_width / 5, m_window.bottom, GetLineWidth(),
                          colour);
}

// Larger values give smaller y, measured from the m_value in force. The result is not held to the
// window, so callers first check that the value is on the scale.
int CTape::ValueToY(double v) const
{
    return m_unitsPerPixel > 0.0 ? m_reference.y + static_cast<int>((m_value - v) / m_unitsPerPixel) : m_reference.y;
}

// ---- Heading tape ----

CHeadingTape::CHeadingTape()
    : CTape("%Z% CHeadingTape Zelk_P_0001_02 HeadingTape.cpp $Revision: 1.5 $",
            "%Z% CHeadingTape Zelk_P_0001_02 HeadingTape.h $Revision: 1.2 $")
{}

CHeadingTape::~CHeadingTape() = default;

void CHeadingTape::OnInitialise()
{
    CTape::OnInitialise();
    TapeScale s;
    s.Range = 50;
    s.LabelStep = 10;
    s.TickStep = 5;
    s.LabelMinimum = -900;
    s.FirstTickMinimum = 900;
    s.MajorTickPercent = 40;
    s.MinorTickPercent = 20;
    s.LabelDigits = 3;
    SetScale(s);
    SetTicksOnTop();
    SetBackgroundColour(Grey);
    SetMarkingColour(White);
    BaseDisplay* canvas = GetCanvas();
    if (canvas != nullptr) {
        m_labelHalfHeight = canvas->GetTextHeight(BaseDisplay::FontLarge, "99") / 2;
        m_w888 = canvas->GetTextWidth(BaseDisplay::FontSmall, "888");
        m_h888 = canvas->GetTextHeight(BaseDisplay::FontSmall, "888");
    }
    const RECT& w = m_window;
    // Labels and ticks near the ends can stick out sideways; these two strips, painted after the
    // tape, cut them off at the window edges.
    m_leftMask = RECT{w.left - ScaleLength(20), w.top, w.left, w.bottom};
    m_rightMask = RECT{w.right, w.top, w.right + ScaleLength(20), w.bottom};
    DisplayCentredRecord c;
    c.left = w.left;
    c.top = w.top;
    c.right = w.right;
    c.bottom = w.bottom;
    c.width = 5;
    c.height = 70;
    c.leftPercent = 0;
    c.topPercent = 20;
    c.scale = GetScale();
    c.originX = w.left;
    c.originY = w.top;
    c.canvas = canvas;
    // The course pointer is set up once from the tape's window and canvas; afterwards only the x
    // given to its Draw changes.
    m_course.InitialiseCentred(c);
}

// Finds where a heading lies on the tape by the shorter way round. With 350 shown and 10 asked
// for, 350 becomes -10 and the difference is 20, not -340, so on a window 250 wide x is 100 pixels
// right of the centre. x is written even when the heading is off the tape, and the side returned
// tells which way to turn.
CHeadingTape::Place CHeadingTape::Position(double shown, double heading, int* x) const
{
    if (shown > 180)
        shown -= 360;
    if (heading > 180)
        heading -= 360;
    // Folding both angles can still leave more than half a turn: 170 shown and 190 asked for
    // become 170 and -170, a difference of -340, which the second fold turns into 20. The 50 used
    // below is the Range set in OnInitialise, and the two must change together.
    double d = heading - shown;
    if (d > 180)
        d -= 360;
    else if (d < -180)
        d += 360;
    *x = m_window.left + m_width / 2 + static_cast<int>(d / 50.0 * m_width);
    if (*x < m_window.left)
        return Place::OffLeft;
    if (*x > m_window.right)
        return Place::OffRight;
    return Place::On;
}

// The horizontal walk hands over values beyond a full turn, so they are folded first: -10 is
// labelled 35 and 370 is labelled 01. Exactly 360 is not folded and reads 36.
void CHeadingTape::DrawLabel(int x, int y, double value)
{
    if (value < 0)
        value += 360;
    else if (value > 360)
        value -= 360;
    const int n = static_cast<int>(value) / 10;
    std::snprintf(m_labelText, sizeof m_labelText, "%02d", n);
    // Multiples of 30 degrees from 00 to 33 get the large font and the rest the small one,
    // including 36.
    const int font = (n % 3 == 0 && n <= 33) ? kLabelFont : BaseDisplay::FontSmall;
    GetCanvas()->DrawTextAt(x, y - m_labelHalfHeight, m_labelText, m_background, m_labelColour, font, true);
}

void CHeadingTape::Draw(const PfdOutputRecord& record)
{
    if (!IsDrawable())
        return;
    // Both fields are read as unsigned 16-bit values, so nothing negative reaches the range checks
    // in DrawSelectedHeading and DrawCourse.
    const double selected = static_cast<uint16_t>(record.fcuSelectedHeading);
    const double course = static_cast<uint16_t>(record.ilsCourseWord);
    // Without a valid heading the bug and the course are still placed, relative to north at the
    // centre. The course then depends on latDeviationStatus, whereas with a valid heading it
    // depends on approachScaleMode.
    if (record.headingInvalid != 0) {
        DrawFailureFlag();
        if (record.headingBugForced != 0)
            DrawSelectedHeading(0.0, selected);
        if (record.latDeviationStatus == 0)
            DrawCourse(0.0, course);
        return;
    }
    const double h = record.heading;
    DrawTape(h);
    DrawTrackDiamond(h, record.driftAngle);
    DrawReferenceLine();
    // The side masks come before the bug and the course, because those may draw their digits at
    // the ends of the tape and would otherwise be painted over.
    GetCanvas()->FillRect(&m_leftMask, Black);
    GetCanvas()->FillRect(&m_rightMask, Black);
    if (record.headingBugForced != 0)
        DrawSelectedHeading(h, selected);
    if (record.approachScaleMode == 1)
        DrawCourse(h, course);
}

// A heading on the tape gets a triangle standing on the top edge with its point at x. One off the
// tape is written as three digits above the end that lies nearer by the shorter turn. Values
// outside 0 to 360 draw nothing.
void CHeadingTape::DrawSelectedHeading(double shown, double s)
{
    if (s < 0 || s > 360)
        return;
    BaseDisplay* canvas = GetCanvas();
    int x = 0;
    const Place place = Position(shown, s, &x);
    if (place == Place::On) {
        const int top = m_window.top;
        const int h = ScaleLength(24), half = ScaleLength(12);
        canvas->DrawLine(x, top, x - half, top - h, 1, Cyan);
        canvas->DrawLine(x - half, top - h, x + half, top - h, 1, Cyan);
        canvas->DrawLine(x + half, top - h, x, top, 1, Cyan);
        return;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(s));
    POINT lm, rm, tc;
    GetLeftMiddle(&lm);
    GetRightMiddle(&rm);
    GetTopCentre(&tc);
    DisplayTextRecord t;
    // At the right end the text is set back by the measured width of three digits so that it
    // finishes at the edge instead of starting there.
    t.x = place == Place::OffLeft ? lm.x : rm.x - m_w888;
    t.y = tc.y - m_h888;
    t.text = text;
    t.background = Black;
    t.colour = Cyan;
    t.flags = DRF_FONT160;
    canvas->DrawTextRecord(&t);
}

void CHeadingTape::DrawCourse(double shown, double c)
{
    if (c < 0 || c > 360)
        return;
    int x = 0;
    const Place place = Position(shown, c, &x);
    if (place == Place::On) {
        m_course.Draw(x);
        return;
    }
    // Off the tape the course becomes boxed digits at the nearer side. The box is filled before
    // the text and outlined after it, so the fill cannot wipe the digits and the outline stays
    // whole.
    BaseDisplay* canvas = GetCanvas();
    POINT p;
    if (place == Place::OffLeft)
        GetLeftMiddle(&p);
    else
        GetRightMiddle(&p);
    const RECT box{p.x - ScaleLength(20), p.y - ScaleLength(2), p.x - ScaleLength(20) + ScaleLength(38),
                   p.y - ScaleLength(2) + ScaleLength(25)};
    canvas->FillRect(&box, Black);
    char text[16];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(c));
    canvas->DrawTextAt(p.x, p.y, text, Black, Magenta, BaseDisplay::FontSmall, true);
    canvas->DrawRect(&box, 1, Magenta);
}

// The drift is added to the shown heading and Position folds the sum: 350 with a drift of 15 gives
// 365, which lands 15 degrees right of the centre. A drift above 360 draws nothing, and a diamond
// off the tape is left out without any digits.
void CHeadingTape::DrawTrackDiamond(double shown, double drift)
{
    if (drift > 360)
        return;
    int x = 0;
    if (Position(shown, shown + drift, &x) != Place::On)
        return;
    const int r = ScaleLength(10);
    GetCanvas()->DrawDiamond(x, m_window.bottom - ScaleLength(30), GetThickLineWidth(), r, r, Green);
}

void CHeadingTape::DrawReferenceLine()
{
    POINT tc;
    GetTopCentre(&tc);
    GetCanvas()->DrawLine(tc.x, tc.y - ScaleLength(15), tc.x, tc.y + ScaleLength(15), ScaleLength(10), Yellow);
}

// ---- Speed tape ----

CSpeedTape::CSpeedTape()
    : CTape("%Z% CSpeedTape Zelk_P_0001_02 SpeedTape.cpp $Revision: 1.7 $",
            "%Z% CSpeedTape Zelk_P_0001_02 SpeedTape.h $Revision: 1.3 $")
{
    // The same bounds, in knots, as the clamp in Draw. DrawTape uses them to leave out ticks and
    // labels beyond the ends of the scale.
    SetValueLimits(30, 500);
}

CSpeedTape::~CSpeedTape() = default;

void CSpeedTape::OnInitialise()
{
    CTape::OnInitialise();
    TapeScale s;
    s.Range = 80;
    s.LabelStep = 20;
    s.TickStep = 10;
    s.LabelMinimum = 0;
    s.FirstTickMinimum = 500;
    s.MajorTickPercent = 40;
    s.MinorTickPercent = 20;
    s.LabelDigits = 3;
    SetScale(s);
    SetTicksOnRight();
    SetBackgroundColour(Grey);
    SetMarkingColour(White);
    // The upper bound is raised to at least 2 because std::clamp needs its low bound not to exceed
    // its high one, even for an empty window. The result is thus never below 2, which matters
    // since the pole drawing divides by m_stripe.
    m_stripe = std::clamp(m_height / 40, 2, std::max(2, m_height));
    m_overspeedWidth = std::clamp(m_width / 5, 2, std::max(2, m_width));
    m_alphaWidth = std::clamp(m_width / 8, 2, std::max(2, m_width));
    m_vlsOffset = std::clamp(m_width / 11, 2, std::max(2, m_width));
}

// Runs once, on the first Draw that passes IsDrawable, since it uses the canvas unchecked. The
// readout is centred above the window and the Mach text goes below it.
void CSpeedTape::MeasureTexts()
{
    BaseDisplay* canvas = GetCanvas();
    m_textHeight = canvas->GetTextHeight(BaseDisplay::FontLarge, "0.99");
    const int textWidth = canvas->GetTextWidth(BaseDisplay::FontLarge, "0.99");
    POINT tc, bc;
    GetTopCentre(&tc);
    GetBottomCentre(&bc);
    m_readout = POINT{tc.x - textWidth / 2, tc.y - GetThickLineWidth() - m_textHeight};
    m_machPoint = POINT{bc.x - m_textHeight / 2, bc.y + m_textHeight / 2};
    m_measured = true;
}

// Compares the distance from m_value with half the range; exactly half still counts as on the
// scale. At 140, a value of 185 gives -0.5625 and is off the top. Unlike the heading version, y is
// written only for a value on the scale, so callers preset it or handle the off cases themselves.
CSpeedTape::Place CSpeedTape::Position(double v, int* y) const
{
    const double f = (m_value - v) / m_tapeScale.Range;
    if (f < -0.5)
        return Place::OffTop;
    if (f > 0.5)
        return Place::OffBottom;
    *y = ValueToY(v);
    return Place::On;
}

// Latches the marker speeds, because the record uses the same fields for different markers by
// phase: speedMarker1 and speedMarker2 feed m_v1 and m_vr until two simulated seconds after
// lift-off, and m_greenDot and m_f from then on. Time on the ground holds the timer at zero.
void CSpeedTape::UpdateMarkers(const PfdOutputRecord& record, double now)
{
    // Simulated time since lift-off, taken before the markers are latched so
    // that a frame latches by its own time.
    if (record.onGround != 0) {
        m_wasOnGround = true;
        m_liftOffTimer = 0.0;
        m_flightMarkersFresh = false; // an earlier flight's markers are never shown
    } else {
        // The first airborne frame after a ground frame fixes the lift-off time. Later frames only
        // measure from it, and a clock that steps back gives zero, not a negative time.
        if (m_wasOnGround) {
            m_wasOnGround = false;
            m_liftOffTime = now;
        }
        m_liftOffTimer = std::max(0.0, now - m_liftOffTime);
    }
    if (m_liftOffTimer < 2.0) {
        m_v1 = record.speedMarker1;
        m_vr = record.speedMarker2;
    } else {
        m_greenDot = record.speedMarker1;
        m_f = record.speedMarker2;
        m_s = record.speedMarker3;
        m_vfeNext = record.vfeNext;
        m_flightMarkersFresh = true;
    }
    m_limitMarker = record.maxSpeed + 3.0866738003127825; // 6 kt
}

// Switches at one second while UpdateMarkers switches at two. In between, the ground markers are
// gone and the flight markers are not yet fresh, so only the limit marker is shown. This keeps
// values from the other phase off the tape.
void CSpeedTape::DrawMarkers(double speed)
{
    const int o15 = ScaleLength(15), o8 = ScaleLength(8);
    if (m_liftOffTimer < 1.0) {
        DrawMarker(m_v1, '1', Cyan, 0, true, speed);
        DrawMarker(m_vr, 'O', Cyan, 0, false, speed);
        return;
    }
    if (m_flightMarkersFresh) {
        DrawMarker(m_vfeNext, '=', Amber, -o15, false, speed);
        DrawMarker(m_greenDot, '#', Green, -o8, false, speed);
        DrawMarker(m_f, 'F', Green, o15, false, speed);
        DrawMarker(m_s, 'S', Green, o15, false, speed);
    }
    DrawMarker(m_limitMarker, '=', Green, -o15, false, speed);
}

// Draws one marker given in metres per second; 1 or less counts as not set. The caller's s must
// equal m_value, since s decides whether the marker is on the scale and ValueToY places it by
// m_value. Off the scale only a marker with valueText leaves a trace, its speed as digits beside
// the tape: at 60, a marker of 140 knots is written as 140.
void CSpeedTape::DrawMarker(double mps, char symbol, COLORREF colour, int offset, bool valueText, double s)
{
    if (mps <= 1.0)
        return;
    BaseDisplay* canvas = GetCanvas();
    const double v = mps * kKnotsPerMetrePerSecond;
    const int right = m_window.right;
    if (!(s - 40 < v && v < s + 40)) {
        if (!valueText)
            return;
        char text[16];
        std::snprintf(text, sizeof text, "%3d", static_cast<int>(v));
        const int x = right + ScaleLength(20), y = m_window.top + ScaleLength(50);
        canvas->DrawTextLeftXY(x, y - 24, text, Black, colour, BaseDisplay::FontLarge);
        return;
    }
    const int y = ValueToY(v);
    const int x = right + offset;
    // The symbol selects the shape: an equals sign becomes two bars around y, the hash a green
    // letter O, and other characters a short tick with the letter itself beside it.
    if (symbol == '=') {
        const int half = ScaleLength(12), gap = ScaleLength(6);
        canvas->DrawLine(x - half, y - gap, x + half, y - gap, GetLineWidth(), colour == Amber ? Amber : Green);
        canvas->DrawLine(x - half, y + gap, x + half, y + gap, GetLineWidth(), colour == Amber ? Amber : Green);
    } else if (symbol == '#') {
        canvas->DrawTextTransparent(x, y, "O ", Green, BaseDisplay::FontLarge);
    } else {
        canvas->DrawLine(right - ScaleLength(1), y, right + ScaleLength(20), y, 1, colour);
        const char text[2] = {symbol, '\0'};
        canvas->DrawTextLeftXY(x, y - m_textHeight / 2, text, Black, colour, BaseDisplay::FontLarge);
    }
}

// Paints in layers. The poles are placed and painted first, then the tape, the markers, and the
// masks that trim the overflow. Target and Mach texts have to follow the masks, because they stand
// above and below the window where the masks paint.
void CSpeedTape::Draw(const PfdOutputRecord& record, double simSeconds)
{
    if (!IsDrawable())
        return;
    BaseDisplay* canvas = GetCanvas();
    if (!m_measured)
        MeasureTexts();
    UpdateMarkers(record, simSeconds);
    DrawRedOutline();
    if (record.casInvalid != 0) {
        DrawFailureFlag();
        // The markers are drawn for a speed of zero here, so m_value is set to match; otherwise
        // they would be placed by the last valid speed.
        m_value = 0.0;
        DrawMarkers(0.0);
        canvas->DrawTextLeftXY(m_readout.x, m_readout.y, "SEL SPD", Black, Red, BaseDisplay::FontLarge);
        canvas->DrawTextLeftXY(m_machPoint.x, m_machPoint.y, "MACH", Black, Red, BaseDisplay::FontLarge);
        return;
    }
    // Below 30 knots the tape rests at 30 and above 500 it rests at 500. The markers, target and
    // trend are placed against this held value, not the raw airspeed.
    const double s = std::clamp(record.cas * kKnotsPerMetrePerSecond, 30.0, 500.0);
    // The overspeed strip is placed for this frame's speed before the tape is drawn.
    m_value = s;
    DrawOverspeed(record);
    DrawLowSpeed(record);
    DrawTape(s);
    DrawMarkers(s);
    DrawMaskAbove();
    DrawMaskBelow();
    DrawSpeedReference();
    // In flight the low and high pair takes the place of the single target; on the ground the
    // target is always used. Both write to the same readout position, so only one of them may run.
    if (record.stickIndicatorShown != 0 && record.onGround == 0)
        DrawManagedRange(record);
    else
        DrawTarget(record);
    DrawTrend(record);
    DrawMach(record);
    DrawRightEdge(White);
    DrawTopEdge(White);
    DrawBottomEdge(White);
}

// The same walk as in the base class, with values of zero or less also left out.
void CSpeedTape::DrawMajorTicks(bool major)
{
    if (!major)
        return;
    const int n = static_cast<int>((m_upperLimit - m_firstLabel) / m_tapeScale.LabelStep);
    for (int i = 0; i <= n; ++i) {
        const int y = m_firstLabelPoint.y - i * m_labelStepPixels;
        const double value = m_firstLabel + i * m_tapeScale.LabelStep;
        if (value >= m_lowerLimit && value <= m_upperLimit && value > 0) {
            VerticalTick(y, true);
            DrawLabel(m_reference.x, y, value);
        }
    }
}

// Takes one minor tick between each pair of labels, counted in label steps, so it never draws over
// a label tick as the base walk does. From a first label of 100, i = 1 gives 130, at 100 plus 50
// pixels up on a window 400 high. It relies on the label step being twice the tick step.
void CSpeedTape::DrawMinorTicks()
{
    const int n = static_cast<int>((m_upperLimit - m_firstLabel) / m_tapeScale.TickStep / 2);
    for (int i = 0; i <= n; ++i) {
        const int y = m_firstLabelPoint.y - i * m_labelStepPixels - m_tickStepPixels;
        const double value = m_firstLabel + i * m_tapeScale.LabelStep + m_tapeScale.TickStep;
        if (value >= m_lowerLimit && value <= m_upperLimit && value > 0)
            VerticalTick(y, false);
    }
}

// Fills the strip right of the window from the maximum speed up to the top. A limit above the
// window draws nothing, and one below it fills the full height.
void CSpeedTape::DrawOverspeed(const PfdOutputRecord& record)
{
    if (record.maxSpeedStatus != 0)
        return;
    int y = m_window.bottom;
    switch (Position(record.maxSpeed * kKnotsPerMetrePerSecond, &y)) {
    case Place::OffTop: return;
    case Place::OffBottom: y = m_window.bottom; break;
    case Place::On: break;
    }
    const int top = m_window.top;
    if (top > y || top < 0)
        return;
    BaseDisplay* canvas = GetCanvas();
    const int left = m_window.right, right = m_window.right + m_overspeedWidth;
    // Stripes are counted upwards from the limit, so a red one always starts there and the pattern
    // moves with the scale. With y 155, top 100 and stripes of 10, five whole stripes leave 5
    // pixels at the top, which continue the alternation in black.
    const int n = (y - top) / m_stripe;
    for (int i = 0; i < n; ++i) {
        const RECT stripe{left, y - (i + 1) * m_stripe, right, y - i * m_stripe};
        canvas->FillRect(&stripe, i % 2 == 0 ? Red : Black);
    }
    const RECT rest{left, top, right, y - n * m_stripe};
    if (rest.bottom > rest.top)
        canvas->FillRect(&rest, n % 2 == 0 ? Red : Black);
    if (n > 0)
        canvas->DrawLine(right, y, right, top, GetLineWidth(), Red);
}

// The counterpart of the overspeed pole: stripes run from the top down to the bottom, with the
// last one cut short. False means the span was refused and nothing was painted, so the caller can
// leave out the edge line as well.
bool CSpeedTape::PaintPoleDown(int left, int right, int top, int bottom, COLORREF first, COLORREF second)
{
    if (top > bottom || top < 0)
        return false;
    BaseDisplay* canvas = GetCanvas();
    const int n = (bottom - top) / m_stripe;
    for (int i = 0; i < n; ++i) {
        const RECT stripe{left, top + i * m_stripe, right, top + (i + 1) * m_stripe};
        canvas->FillRect(&stripe, i % 2 == 0 ? first : second);
    }
    const RECT rest{left, top + n * m_stripe, right, bottom};
    if (rest.bottom > rest.top)
        canvas->FillRect(&rest, n % 2 == 0 ? first : second);
    return true;
}

// Draws the low-speed limits once two seconds have passed since lift-off. With the first speed
// below the window nothing is drawn, whatever the third one is.
void CSpeedTape::DrawLowSpeed(const PfdOutputRecord& record)
{
    if (record.charSpeedsValid == 0 || m_liftOffTimer < 2.0)
        return;
    const double a = record.charSpeed1 * kKnotsPerMetrePerSecond;
    const double b = record.charSpeed2 * kKnotsPerMetrePerSecond;
    const double c = record.charSpeed3 * kKnotsPerMetrePerSecond;
    if (record.charSpeedAltSet != 0) {
        DrawLowSpeedAlternate(a, b, c);
        return;
    }
    // Presetting y to the window top covers the off-top case, because Position then leaves it
    // alone and the bracket starts at the top edge.
    int ya = m_window.top;
    const Place placeA = Position(a, &ya);
    if (placeA == Place::OffBottom)
        return;
    BaseDisplay* canvas = GetCanvas();
    const int right = m_window.right, bottom = m_window.bottom, width = GetLineWidth();
    canvas->DrawLine(right, ya, right + m_alphaWidth, ya, width, Amber);
    canvas->DrawLine(right + m_alphaWidth, ya, right + m_alphaWidth, bottom, width, Amber);
    int yc = m_window.top;
    if (Position(c, &yc) == Place::OffBottom)
        return;
    yc = std::max(yc, static_cast<int>(m_window.top));
    if (PaintPoleDown(right, right + m_overspeedWidth, yc, bottom, Red, Black))
        canvas->DrawLine(right + m_overspeedWidth, yc, right + m_overspeedWidth, bottom, width, Red);
}

// Draws three limits instead of two and waits ten seconds after lift-off. The first speed decides
// whether anything appears. Each amber line runs down to the next limit, or to the window bottom
// when that limit is out of sight below.
void CSpeedTape::DrawLowSpeedAlternate(double a, double b, double c)
{
    if (m_liftOffTimer < 10.0)
        return;
    const int top = m_window.top, bottom = m_window.bottom;
    // Off the top stands at the window top; off the bottom has no position (0).
    auto at = [&](double v, bool* below) {
        int y = top;
        const Place place = Position(v, &y);
        *below = place == Place::OffBottom;
        return place == Place::OffBottom ? 0 : y;
    };
    bool aBelow = false, bBelow = false, cBelow = false;
    const int ya = at(a, &aBelow);
    if (aBelow)
        return;
    const int yb = at(b, &bBelow), yc = at(c, &cBelow);
    BaseDisplay* canvas = GetCanvas();
    const int right = m_window.right, width = GetLineWidth();
    if (!bBelow)
        PaintPoleDown(right, right + m_alphaWidth, yb, bottom, Amber, Black);
    // Reads the 0 that at returns for a value below the window as the window bottom. With yb 420,
    // yc 0 and bottom 500, the line runs from 420 to 500.
    auto downTo = [&](int y) { return y <= 0 ? bottom : std::min(y, bottom); };
    if (yb > 0) {
        const int x = right + m_alphaWidth + ScaleLength(1);
        canvas->DrawLine(x, std::max(yb, top), x, downTo(yc), width, Amber);
    }
    if (ya > 0) {
        const int y = std::max(ya, top);
        canvas->DrawLine(right, y, right + m_vlsOffset, y, width, Amber);
        canvas->DrawLine(right + m_vlsOffset, y, right + m_vlsOffset, downTo(yb), width, Amber);
    }
    // The red strip comes last and is based on a fifth of the width against an eighth for the
    // amber pole, so it covers the pole from the third speed downwards.
    if (!cBelow && yc >= 0 && yc <= bottom) {
        const RECT strip{right, yc, right + m_overspeedWidth, bottom};
        canvas->FillRect(&strip, Red);
    }
}

// Stands at mid-height whatever the speed, since it is the scale that moves; it is drawn after the
// tape so that the background does not cover it.
void CSpeedTape::DrawSpeedReference()
{
    BaseDisplay* canvas = GetCanvas();
    const int y = m_reference.y, right = m_window.right;
    canvas->DrawLine(right, y, right - m_width / 3, y, GetThickLineWidth(), Yellow);
    canvas->DrawLine(right - m_width / 3, y, m_window.left, y, GetLineWidth(), Yellow);
    const RECT index{right, y - ScaleLength(6), right + ScaleLength(16), y + ScaleLength(6)};
    canvas->DrawTriangleInRectThin(&index, 9, Yellow);
}

// Compares the target directly with m_value, as both are in knots. Within 40 knots it is a
// triangle on the scale, further away it is digits above the window, and without an available
// target the readout shows a red text instead.
void CSpeedTape::DrawTarget(const PfdOutputRecord& record)
{
    BaseDisplay* canvas = GetCanvas();
    const COLORREF colour = record.speedManagedCopy != 0 ? Magenta : Cyan;
    const double t = static_cast<uint16_t>(record.targetSpeed);
    const double s = m_value;
    const bool available = record.fcuSpeedTargetAvailable != 0;
    if (available && s - 40 < t && t < s + 40) {
        const int y = ValueToY(t);
        canvas->DrawTriangleLeft(m_window.right, y, GetLineWidth(), ScaleLength(24), ScaleLength(12), colour);
        return;
    }
    if (!available) {
        canvas->DrawTextLeftXY(m_readout.x, m_readout.y, "SEL SPD", Black, Red, BaseDisplay::FontLarge);
        return;
    }
    char text[16];
    if (record.targetMachX1000 > 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", record.targetMachX1000);
        // Only the first two digits are kept, without rounding: 785 is shown as 0.78.
        std::snprintf(text, sizeof text, "0.%c%c", digits[0], digits[1] != '\0' ? digits[1] : '0');
    } else {
        std::snprintf(text, sizeof text, "%03d", static_cast<int>(t));
    }
    canvas->DrawTextLeftXY(m_readout.x, m_readout.y, text, Black, colour, BaseDisplay::FontLarge);
}

// A limit outside the window on its inner side is pinned to the edge: the low one at the top, the
// high one at the bottom. Off its own end it goes to the readout as digits, where the high one
// takes precedence. At 250, limits of 200 and 300 show 300, while 200 and 280 show a mark at 280
// and the text 200.
void CSpeedTape::DrawManagedRange(const PfdOutputRecord& record)
{
    BaseDisplay* canvas = GetCanvas();
    const int low = static_cast<uint16_t>(record.stickPitchOrValue);
    const int high = static_cast<uint16_t>(record.stickRollOrValue);
    const int d = ScaleLength(24), h = ScaleLength(12), w = GetThickLineWidth();
    bool lowBelow = false, highAbove = false;
    int y = 0;
    switch (Position(low, &y)) {
    case Place::OffTop: canvas->DrawHalfTriangleLeft(true, m_window.right, m_window.top, w, d, h, Magenta); break;
    case Place::OffBottom: lowBelow = true; break;
    case Place::On: canvas->DrawHalfTriangleLeft(true, m_window.right, y, w, d, h, Magenta); break;
    }
    switch (Position(high, &y)) {
    case Place::OffBottom:
        canvas->DrawHalfTriangleLeft(false, m_window.right, m_window.bottom, w, d, h, Magenta);
        break;
    case Place::OffTop: highAbove = true; break;
    case Place::On: canvas->DrawHalfTriangleLeft(false, m_window.right, y, w, d, h, Magenta); break;
    }
    char text[16];
    if (highAbove)
        std::snprintf(text, sizeof text, "%03d", high);
    else if (lowBelow)
        std::snprintf(text, sizeof text, "%03d", low);
    else
        return;
    canvas->DrawTextLeftXY(m_readout.x, m_readout.y, text, Black, Magenta, BaseDisplay::FontLarge);
}

// Draws a line from the reference to the trend speed, stopped at the window edge when that speed
// is off the scale. At 140 a trend speed of 190 reaches the top. An equal speed counts as not
// rising, so the chevron points down at the reference itself.
void CSpeedTape::DrawTrend(const PfdOutputRecord& record)
{
    if (record.speedTrendHidden != 0)
        return;
    const double e = record.speedTrendTarget * kKnotsPerMetrePerSecond;
    int y = 0;
    switch (Position(e, &y)) {
    case Place::OffTop: y = m_window.top; break;
    case Place::OffBottom: y = m_window.bottom; break;
    case Place::On: break;
    }
    BaseDisplay* canvas = GetCanvas();
    const int x = m_window.left + static_cast<int>(m_width * 0.75);
    const int arm = ScaleLength(15), half = ScaleLength(6), w = GetThickLineWidth();
    if (e > m_value)
        canvas->DrawChevronUp(x, y, w, arm, half, Yellow);
    else
        canvas->DrawChevronDown(x, y, w, arm, half, Yellow);
    canvas->DrawLine(x, m_reference.y, x, y, w, Yellow);
}

void CSpeedTape::DrawMach(const PfdOutputRecord& record)
{
    // Only status values 0, 4 and 5 let the number through; with another status the place below
    // the tape stays blank.
    if (record.machStatus != 0 && record.machStatus != 4 && record.machStatus != 5)
        return;
    char text[16];
    // Three decimals are written after the point, cut and not rounded: 0.8125 gives 812 and is
    // shown as .812.
    std::snprintf(text, sizeof text, ".%3d", static_cast<int>(record.mach * 1000));
    GetCanvas()->DrawTextLeftXY(m_machPoint.x, m_machPoint.y, text, Black, Green, BaseDisplay::FontLarge);
}
