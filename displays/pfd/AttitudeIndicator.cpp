/*
 * Draws the attitude display in layers: the sphere, black side masks, the roll scale and index,
 * the aircraft symbol and then the guidance symbols, each over what came before. OnInitialise must
 * run first, since it turns the item's size into pixel positions and creates the sphere that Draw
 * needs. The sphere's last draw supplies the horizon and scale positions for the flight path
 * vector. That vector's centre stays in m_bird, which the path director reads before the vector is
 * redrawn, so the director follows it one frame behind.
 */
#include "displays/pfd/AttitudeIndicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"
#include "simdata/DisplayFields.h"

using namespace CanvasColour;

Adi::Adi()
    : BaseDisplayItem("%Z% Adi Zelk_P_0001_02 Adi.cpp $Revision: 1.6 $",
                      "%Z% Adi Zelk_P_0001_02 Adi.h $Revision: 1.3 $")
{}

Adi::~Adi() = default;

// Both terms are subtracted because screen x grows to the right and y grows downwards. With radius
// 100, angle 0 gives the point 100 pixels above the centre and angle 90 the point 100 pixels to
// its left.
POINT Adi::RollScalePoint(double angle, int radius) const
{
    return POINT{static_cast<LONG>(m_cx - radius * std::sin(angle * kRadiansPerDegree)),
                 static_cast<LONG>(m_cy - radius * std::cos(angle * kRadiansPerDegree))};
}

void Adi::OnInitialise()
{
    // A pen or brush object must be empty before Create is called on it, so the old GDI objects go
    // first and the item can be initialised again.
    m_guidancePen.DeleteObject();
    m_outlinePen.DeleteObject();
    m_fillPen.DeleteObject();
    m_fillBrush.DeleteObject();
    m_guidancePen.CreatePen(PS_SOLID, 4, Green);
    m_outlinePen.CreatePen(PS_SOLID, 2, Yellow);
    m_fillPen.CreatePen(PS_SOLID, 1, Black);
    m_fillBrush.CreateSolidBrush(Black);
    m_w = GetWidthPixels();
    const POINT c = GetCentre();
    m_cx = c.x;
    m_cy = c.y;
    const int L = m_cx - m_w / 2, R = m_cx + m_w / 2, T = m_cy - m_w / 2, B = m_cy + m_w / 2;
    // Width of the strip masked at each side; the bar limits and the guidance box below are
    // measured inward from its inner edge.
    const int M = BaseDisplay::PercentOf(4, m_w);
    m_leftMask = RECT{L, T, L + M, B};
    m_rightMask = RECT{R - M, T, R + 4, B};
    m_t = ScaleLength(12);
    m_a = ScaleLength(110);
    m_b = ScaleLength(210);
    m_e = ScaleLength(15);
    m_textAnchor = POINT{L + M + ScaleLength(65), T + ScaleLength(65)};
    m_barLeft = L + M + 3;
    m_barRight = R - M - 3;
    m_boxLeft = L + M + ScaleLength(65);
    m_boxRight = R - M - ScaleLength(65);
    m_boxTop = T + ScaleLength(65);
    m_boxBottom = B - ScaleLength(65);
    m_bird = POINT{m_cx, m_cy};
    AdiBallInitRecord ball;
    ball.size = m_w;
    ball.centreX = m_cx;
    ball.centreY = m_cy;
    ball.spareLength = ScaleLength(5);
    // The sphere picks these by position, so the order must match its use: 0 sets the heading mark
    // spacing, 2 and 3 the pitch limit marks, 5 the roll pointer, 6 and 7 the font sizes, 8 and 9
    // the chevron arms.
    const int lengths[10] = {m_w,
                             m_w / 2,
                             ScaleLength(39),
                             ScaleLength(20),
                             ScaleLength(3),
                             ScaleLength(60),
                             ScaleLength(170),
                             ScaleLength(250),
                             ScaleLength(60),
                             ScaleLength(35)};
    std::copy(std::begin(lengths), std::end(lengths), ball.lengths);
    // A new sphere also drops the state the old one kept between frames, such as its chevron
    // positions and fonts.
    m_sphere = std::make_unique<ADIBall>(ball);
    // Degrees of pitch, not of the sphere; this replaces the -10 nose-down default set by the
    // sphere's constructor.
    m_sphere->SetPitchLimits(30.0, -15.0);
}

void Adi::Draw(const PfdOutputRecord& record)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr || m_sphere == nullptr || m_w <= 0)
        return;
    const double pitch = record.pitch;
    // Without usable attitude only the flags are drawn. The limit works both ways, so -39 degrees
    // also ends here, and the yaw bar slide and the stored vector position keep their values.
    if (record.pitchStatus == 6 || std::fabs(pitch) >= 39.0) {
        canvas->DrawTextLeftXY(m_cx - ScaleLength(20), m_cy - ScaleLength(20), "ATT", Black, Red,
                               BaseDisplay::FontLarge);
        // DrawGuidance is not reached on this path, so the director flag is decided here from the
        // pitch bar value instead of the mode bits.
        if (record.fdPitchBar > 98)
            canvas->DrawTextLeftXY(m_textAnchor.x, m_textAnchor.y, "FD", Black, Red, BaseDisplay::FontLarge);
        return;
    }
    AdiBallFrameRecord f;
    // The sphere turns two degrees for each degree of pitch, so 10 degrees nose up becomes 20 on
    // the sphere.
    f.spherePitch = 2.0 * pitch;
    f.roll = record.roll;
    f.heading = record.heading;
    f.dc = canvas->GetDeviceContext();
    f.radioHeight = record.radioAltitude;
    f.sideslipIndex = record.sideslipIndex;
    f.selectedHeading = record.fcuSelectedHeading;
    f.airspeed = record.cas;
    // Status 1 still counts as valid: the height moves the ground boundary and drives the chevron
    // logic, but the readout is hidden. With a status other than 0 or 1 the sphere shows its red
    // "RA".
    f.radioHeightValid = record.radioAltitudeStatus == 0 || record.radioAltitudeStatus == 1;
    f.radioHeightShown = record.radioAltitudeStatus == 0;
    f.protections = record.rollStatus == 0;
    f.selectedHeadingMarker = (record.fdModeBits & 128) != 0;
    f.onGround = record.onGround;
    f.dhAnnunciation = record.dhAnnunciation;
    f.belowDhPlus100 = record.belowDhPlus100;
    f.dhSet = record.dhSet;
    m_sphere->Draw(f);

    // The masks must follow the sphere, whose disc spans the full width, and precede the scale and
    // symbols they would otherwise cover.
    canvas->FillRect(&m_leftMask, Black);
    canvas->FillRect(&m_rightMask, Black);
    DrawRollScale(record.rollStatus == 0);

    // Roll index: a yellow triangle pointing down at the top centre.
    const int T = m_cy - m_w / 2;
    // The tip touches the top of the sphere and the base lies 20 units above it, so the index
    // stays outside the moving picture.
    const int s20 = ScaleLength(20);
    canvas->DrawLine(m_cx, T, m_cx - s20, T - s20, GetLineWidth(), Yellow);
    canvas->DrawLine(m_cx - s20, T - s20, m_cx + s20, T - s20, GetLineWidth(), Yellow);
    canvas->DrawLine(m_cx + s20, T - s20, m_cx, T, GetLineWidth(), Yellow);

    DrawAircraftSymbol();
    // This flag is added to the normal picture instead of replacing it. The 70 unit shift leaves
    // room for "FD" at the same anchor.
    if (record.pitchStatus == 4)
        canvas->DrawTextTransparent(m_textAnchor.x + ScaleLength(70), m_textAnchor.y, "CHECK ATT", Amber,
                                    BaseDisplay::FontLarge);
    // DrawPathDirector reads these, so they must be set before DrawGuidance runs.
    m_sinRoll = std::sin(record.roll * kRadiansPerDegree);
    m_cosRoll = std::cos(record.roll * kRadiansPerDegree);
    DrawGuidance(record);
}

// The mode bits are tested in order of priority: 4 removes the director, then 1 shows the flag,
// then 16 forces the crossbars. Otherwise the lower bits combine, so 2 with 32 gives crossbars and
// yaw bar, while 2 with 8 gives crossbars alone.
void Adi::DrawGuidance(const PfdOutputRecord& record)
{
    const int bits = record.fdModeBits;
    if ((bits & 4) != 0) {
        // Nothing of the director; the slide counter keeps its value.
    } else if ((bits & 1) != 0) {
        DrawFdFlag();
    } else if ((bits & 16) != 0) {
        DrawCrossbars(record);
    } else {
        // Bit 128, which also turns on the sphere's selected heading marker, suppresses the
        // crossbars and path director here but leaves the yaw bar and sidestick cross.
        if ((bits & 128) == 0) {
            if ((bits & 2) != 0)
                DrawCrossbars(record);
            else if ((bits & 8) != 0)
                DrawPathDirector(record);
        }
        // Clearing bit 32 rewinds the slide, so the bar enters from the side again the next time
        // it is selected.
        if ((bits & 32) != 0)
            DrawYawBar(record);
        else
            m_yawBarSlide = 20;
        if ((bits & 64) != 0)
            DrawSidestick(record);
    }
    // Tested apart from the chain above, so the vector can appear with the path director, with the
    // flag or with bit 4 set. It comes last because the director must use the position of the
    // previous draw.
    if (record.trkFpaSelected != 0 && record.onGround == 0 && (bits & (2 | 16 | 32 | 64)) == 0)
        DrawBird(record);
}

void Adi::DrawFdFlag()
{
    GetCanvas()->DrawTextLeftXY(m_textAnchor.x, m_textAnchor.y, "FD", Black, Red, BaseDisplay::FontLarge);
}

void Adi::GuidanceLine(int x1, int y1, int x2, int y2)
{
    CDC* dc = GetCanvas()->GetDeviceContext();
    if (dc == nullptr)
        return;
    dc->SelectObject(&m_guidancePen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// Each bar is tested on its own, and a value of 90 or more hides just that bar. At a width of 700,
// a pitch value of 10 puts the horizontal bar 70 pixels above the centre and a roll value of 10
// puts the vertical bar 50 pixels to the right. The vertical bar is held between the side masks.
void Adi::DrawCrossbars(const PfdOutputRecord& record)
{
    const int length = ScaleLength(200);
    if (record.fdPitchBar < 90.0F) {
        const int y = m_cy + static_cast<int>(-record.fdPitchBar * (m_w / 100.0));
        GuidanceLine(m_cx - length / 2, y, m_cx - length / 2 + length, y);
    }
    if (record.fdRollBar < 90.0F) {
        const int x = std::clamp(m_cx + static_cast<int>(record.fdRollBar * (m_w / 140.0)), m_barLeft, m_barRight);
        GuidanceLine(x, m_cy - length / 2, x, m_cy - length / 2 + length);
    }
}

void Adi::DrawPathDirector(const PfdOutputRecord& record)
{
    // The pitch command moves the centre in pixels from the flight path vector.
    int x = m_bird.x + static_cast<int>(-record.fdPitchBar * m_sinRoll);
    // The sine and cosine turn the shift along the aircraft's vertical axis. With wings level, a
    // command of 5 moves the centre 5 pixels up.
    int y = m_bird.y + static_cast<int>(-record.fdPitchBar * m_cosRoll);
    // Written as a negated range test so that a NaN also draws nothing.
    if (!(record.fdRollBar >= -89.0F && record.fdRollBar <= 89.0F))
        return;
    // Only the centre is held in the box; the ends of the symbol may reach beyond it.
    x = std::clamp(x, m_boxLeft, m_boxRight);
    y = std::clamp(y, m_boxTop, m_boxBottom);
    const int r1 = ScaleLength(180) / 2, r2 = ScaleLength(180) * 7 / 20;
    // Offset from the symbol's centre with y downwards, so a positive angle lowers the right end.
    auto at = [](int r, double degrees) {
        return POINT{static_cast<LONG>(r * std::cos(degrees * kRadiansPerDegree)),
                     static_cast<LONG>(r * std::sin(degrees * kRadiansPerDegree))};
    };
    const double a = record.fdRollBar;
    BaseDisplay* canvas = GetCanvas();
    const int width = GetThickLineWidth();
    const POINT end = at(r1, a);
    canvas->DrawLine(x + end.x, y + end.y, x - end.x, y - end.y, width, Green);
    // Each end carries a narrow V that starts at 7/20 of the length and opens outwards to 3
    // degrees either side of the line. For a length of 180 that is from 63 to 90 pixels.
    const POINT inner = at(r2, a), up = at(r1, a + 3.0), down = at(r1, a - 3.0);
    for (int s = -1; s <= 1; s += 2) {
        canvas->DrawLine(x + s * inner.x, y + s * inner.y, x + s * up.x, y + s * up.y, width, Green);
        canvas->DrawLine(x + s * inner.x, y + s * inner.y, x + s * down.x, y + s * down.y, width, Green);
    }
}

void Adi::DrawYawBar(const PfdOutputRecord& record)
{
    // The bar slides in from 30 units over 20 frames.
    m_yawBarSlide = std::clamp(m_yawBarSlide - 1, 0, 20);
    const double t = m_yawBarSlide / 20.0;
    const double v = (1.0 - t) * record.fdYawBar + 30.0 * t;
    if (!(record.fdYawBar < 90.0F))
        return;
    const int x = std::clamp(m_cx + static_cast<int>(v * (m_w / 140.0)), m_barLeft, m_barRight);
    const int top = m_cy - ScaleLength(12) / 2 + ScaleLength(10);
    const RECT bar{x - ScaleLength(5), top, x + ScaleLength(5), top + ScaleLength(100)};
    GetCanvas()->DrawRect(&bar, GetThickLineWidth(), Green);
}

void Adi::DrawSidestick(const PfdOutputRecord& record)
{
    // Narrowing to 16 unsigned bits means that neither value can be negative below.
    const int pitch = static_cast<uint16_t>(record.stickPitchOrValue);
    const int roll = static_cast<uint16_t>(record.stickRollOrValue);
    // From 111 upwards neither brackets nor cross are drawn. Pitch values from 100 to 110 pass and
    // are held at the bottom edge by the clamp.
    if (pitch >= 111)
        return;
    BaseDisplay* canvas = GetCanvas();
    const int width = GetThickLineWidth();
    const int arm = ScaleLength(40);
    const int xl = m_boxLeft, xr = m_boxRight, yt = m_boxTop, yb = m_boxBottom;
    // Corner brackets pointing into the box.
    canvas->DrawLine(xl, yt, xl + arm, yt, width, White);
    canvas->DrawLine(xl, yt, xl, yt + arm, width, White);
    canvas->DrawLine(xr, yt, xr - arm, yt, width, White);
    canvas->DrawLine(xr, yt, xr, yt + arm, width, White);
    canvas->DrawLine(xl, yb, xl + arm, yb, width, White);
    canvas->DrawLine(xl, yb, xl, yb - arm, width, White);
    canvas->DrawLine(xr, yb, xr - arm, yb, width, White);
    canvas->DrawLine(xr, yb, xr, yb - arm, width, White);
    // 0 is the top-left corner, 99 the bottom-right.
    const int x = std::clamp(xl + static_cast<int>(roll * (xr - xl) / 99.0), xl, xr);
    const int y = std::clamp(yt + static_cast<int>(pitch * (yb - yt) / 99.0), yt, yb);
    // Four corner pieces surround the position: each has its corner 6 units out and arms running
    // to 28, which leaves the middle open.
    const int h = ScaleLength(6), a = ScaleLength(28);
    canvas->DrawLine(x - h, y - h, x - a, y - h, width, White);
    canvas->DrawLine(x - h, y - h, x - h, y - a, width, White);
    canvas->DrawLine(x + h, y - h, x + h, y - a, width, White);
    canvas->DrawLine(x + h, y - h, x + a, y - h, width, White);
    canvas->DrawLine(x + h, y + h, x + a, y + h, width, White);
    canvas->DrawLine(x + h, y + h, x + h, y + a, width, White);
    canvas->DrawLine(x - h, y + h, x - h, y + a, width, White);
    canvas->DrawLine(x - h, y + h, x - a, y + h, width, White);
}

void Adi::DrawBird(const PfdOutputRecord& record)
{
    // Invalid data (999) end at the limits.
    const double gamma = std::clamp(static_cast<double>(record.flightPathAngle), -30.0, 30.0);
    const double delta = std::clamp(static_cast<double>(record.driftAngle), -45.0, 45.0);
    const int horizon = m_sphere->GetHorizonY();
    // The twenty line stands for 10 degrees of pitch, so this is pixels per degree, negative when
    // that line is above the horizon. With the horizon at 300 and the line at 200, an angle of 3
    // gives y = 270. Both positions ignore roll.
    const double perDegree = (m_sphere->GetTwentyLineY() - horizon) / 10.0;
    int y = horizon + static_cast<int>(gamma * perDegree);
    int x = m_cx + static_cast<int>(delta * (m_w / 60.0));
    // Stored before the limits below, because the path director applies its own box to it.
    m_bird = POINT{x, y};
    const int zone = ScaleLength(130), reach = ScaleLength(150);
    const int L = m_cx - m_w / 2, R = m_cx + m_w / 2, T = m_cy - m_w / 2, B = m_cy + m_w / 2;
    const int M = BaseDisplay::PercentOf(4, m_w);
    // Near the top and bottom the sphere is narrower, so x is held within 150 units of the centre
    // there. In the middle band it may go as far as the side masks.
    if (y < m_cy - zone) {
        y = std::clamp(y, T, m_cy - zone);
        x = std::clamp(x, m_cx - reach, m_cx + reach);
    } else if (y < m_cy + zone) {
        x = std::clamp(x, L + M, R - M);
    } else {
        y = std::clamp(y, m_cy + zone, B);
        x = std::clamp(x, m_cx - reach, m_cx + reach);
    }
    BaseDisplay* canvas = GetCanvas();
    const int width = GetThickLineWidth();
    const int r = ScaleLength(12), wing = ScaleLength(8);
    const RECT circle{x - r, y - r, x + r, y + r};
    canvas->DrawCircleOutline(&circle, width, Green);
    canvas->DrawLine(x - r, y, x - r - wing, y, width, Green);
    canvas->DrawLine(x + r, y, x + r + wing, y, width, Green);
    canvas->DrawLine(x, y - r, x, y - 2 * r, width, Green);
}

void Adi::DrawRollScale(bool protections)
{
    BaseDisplay* canvas = GetCanvas();
    const int r = m_w / 2;
    const int width = GetThickLineWidth();
    // Drawn angles (nominal plus 1.5 degrees); the sides are not mirror images.
    static constexpr struct {
        double angle;
        int length;
    } kMarks[] = {{9.5, 10}, {19.5, 10}, {29.5, 16}, {46.5, 16}, {-8.5, 10}, {-18.5, 10}, {-29.5, 16}, {-43.5, 16}};
    for (const auto& m : kMarks) {
        const POINT p = RollScalePoint(m.angle, r), q = RollScalePoint(m.angle, r + ScaleLength(m.length));
        canvas->DrawLine(p.x, p.y, q.x, q.y, width, White);
    }
    // Each side of the arc is six straight pieces between these angles, ending just short of the
    // 30 degree mark.
    static constexpr double kArc[] = {0, 5, 10, 15, 20, 25, 29};
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i + 1 < 7; ++i) {
            const POINT p = RollScalePoint(side * kArc[i], r), q = RollScalePoint(side * kArc[i + 1], r);
            canvas->DrawLine(p.x, p.y, q.x, q.y, width, White);
        }
    const int outer = r + ScaleLength(20);
    for (int side = -1; side <= 1; side += 2) {
        // The bank limit is two strokes 1.5 degrees either side of 67. With protections they run
        // straight outwards as a pair; without them their outer ends are swapped, which makes a
        // cross.
        const double a = side * 67.0;
        const POINT innerPlus = RollScalePoint(a + 1.5, r), innerMinus = RollScalePoint(a - 1.5, r);
        const POINT outerPlus = RollScalePoint(a + 1.5, outer), outerMinus = RollScalePoint(a - 1.5, outer);
        if (protections) {
            canvas->DrawLine(innerPlus.x, innerPlus.y, outerPlus.x, outerPlus.y, width, Green);
            canvas->DrawLine(innerMinus.x, innerMinus.y, outerMinus.x, outerMinus.y, width, Green);
        } else {
            canvas->DrawLine(outerPlus.x, outerPlus.y, innerMinus.x, innerMinus.y, width, Amber);
            canvas->DrawLine(outerMinus.x, outerMinus.y, innerPlus.x, innerPlus.y, width, Amber);
        }
    }
}

void Adi::DrawAircraftSymbol()
{
    CDC* dc = GetCanvas()->GetDeviceContext();
    if (dc == nullptr)
        return;
    const int cx = m_cx, cy = m_cy, t = m_t, a = m_a, b = m_b, e = m_e;
    // With unscaled lengths each wing bar runs from 195 to 100 units off centre, and its inner end
    // drops 36 units from the top of the bar.
    const int barTop = cy - t / 2, barBottom = cy + t / 2, dropBottom = cy - t / 2 + a / 3;
    const RECT parts[5] = {
        {cx - b + e, barTop, cx - b + a, barBottom},      {cx - b + a - t, barTop, cx - b + a, dropBottom},
        {cx + b - a, barTop, cx + b - e, barBottom},      {cx + b - a, barTop, cx + b - a + t, dropBottom},
        {cx - t / 2, cy - t / 2, cx + t / 2, cy + t / 2},
    };
    // The fill uses a black pen as well, so the overlapping rectangles merge without a visible
    // edge between them.
    dc->SelectObject(&m_fillPen);
    dc->SelectObject(&m_fillBrush);
    for (const RECT& p : parts)
        dc->Rectangle(&p);
    // Outlining the joined shape afterwards keeps yellow lines out of the corner where bar and
    // drop meet. Polyline does not close a figure, so each list repeats its first point.
    dc->SelectObject(&m_outlinePen);
    const POINT left[7] = {{cx - b + e, barTop},         {cx - b + a, barTop},        {cx - b + a, dropBottom},
                           {cx - b + a - t, dropBottom}, {cx - b + a - t, barBottom}, {cx - b + e, barBottom},
                           {cx - b + e, barTop}};
    const POINT right[7] = {{cx + b - e, barTop},         {cx + b - a, barTop},        {cx + b - a, dropBottom},
                            {cx + b - a + t, dropBottom}, {cx + b - a + t, barBottom}, {cx + b - e, barBottom},
                            {cx + b - e, barTop}};
    const POINT square[5] = {{cx - t / 2, cy - t / 2},
                             {cx + t / 2, cy - t / 2},
                             {cx + t / 2, cy + t / 2},
                             {cx - t / 2, cy + t / 2},
                             {cx - t / 2, cy - t / 2}};
    dc->Polyline(left, 7);
    dc->Polyline(right, 7);
    dc->Polyline(square, 5);
}
