/*
 * Paints the attitude ball with GDI from one frame record, working in sphere degrees, which are
 * twice the pitch. Draw stores the pitch and roll terms first, and the helpers rely on them:
 * Centre finds where a line of latitude crosses the roll axis, Along moves sideways on that line,
 * and both are relative to the ball's centre. Sky and earth come first, then scale and warning
 * marks, then the caps that cover their ends, and the pointers and radio height on top. Fonts,
 * chevron positions, the approach latch and the lower boundary carry over between frames.
 */
#include "displays/pfd/AttitudeSphere.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
// COLORREF keeps red in the low byte, so the sky is red 0x36, green 0x76 and blue 0xC9.
constexpr COLORREF kSky = 0xC97636;
constexpr COLORREF kEarth = 0x083F82;
constexpr COLORREF kEdgeBrown = 0x466482;

// Brings a heading difference into -180 to 180, so the shorter way round is used: 350 - 10 = 340
// becomes -20.
double WrapDifference(double d)
{
    while (d > 180.0)
        d -= 360.0;
    while (d < -180.0)
        d += 360.0;
    return d;
}
} // namespace

ADIBall::ADIBall(const AdiBallInitRecord& r)
    : m_size(r.size), m_radius(r.size / 2), m_long(r.size / 8), m_medium(r.size / 16), m_short(r.size / 32)
{
    const int left = r.centreX - r.size / 2, top = r.centreY - r.size / 2;
    m_box = RECT{left, top, left + r.size, top + r.size};
    m_cx = left + m_radius;
    m_cy = top + m_radius;
    std::copy(std::begin(r.lengths), std::end(r.lengths), m_lengths);
    // One spacing stands for 10 degrees of heading.
    m_markSpacing = m_lengths[0] / 5;
    SetPitchLimits(30.0, -10.0);
    m_white.CreatePen(PS_SOLID, 2, White);
    // Width 0 gives a GDI pen one pixel wide.
    m_thinBlack.CreatePen(PS_SOLID, 0, Black);
    m_cyan.CreatePen(PS_SOLID, 2, Cyan);
    m_brown.CreatePen(PS_SOLID, 2, kEdgeBrown);
    m_green.CreatePen(PS_SOLID, 2, Green);
    m_yellow.CreatePen(PS_SOLID, 2, Yellow);
    m_red.CreatePen(PS_SOLID, 2, Red);
    m_sky.CreateSolidBrush(kSky);
    m_earth.CreateSolidBrush(kEarth);
    // Gives the getters a usable position before the first draw.
    m_horizonY = m_twentyLineY = m_cy;
}

ADIBall::~ADIBall() = default;

// Takes degrees of pitch and stores sphere degrees, ready to compare with latitudes: 30 and -15
// become 60 and -30.
void ADIBall::SetPitchLimits(double noseUp, double noseDown)
{
    m_noseUpLimit = 2.0 * noseUp;
    m_noseDownLimit = 2.0 * noseDown;
}

// Returns the upper end of the 90 degree span of latitudes whose marks may be drawn. The first
// entry strictly below t wins: t = 2 takes the entry above 0 and gives 50, so the span is -40 to
// 50, while t = 0 falls to the next entry and gives 45.
int ADIBall::PitchWindowTop(double t)
{
    // Steps of 5 degrees down to -10, then of 10.
    static constexpr struct {
        double above;
        int top;
    } kSteps[] = {{60, 100}, {55, 95}, {50, 90}, {45, 85}, {40, 80}, {35, 75},  {30, 70},  {25, 65}, {20, 60},
                  {15, 55},  {10, 50}, {5, 45},  {0, 40},  {-5, 35}, {-10, 30}, {-20, 25}, {-30, 20}};
    for (const auto& step : kSteps)
        if (t > step.above)
            return step.top + 10;
    return 10;
}

// k is the latitude in tenths of a degree, so 200 is 10 degrees of pitch and gets a long mark, 100
// a medium and 50 a short one. Values missing from the table, zero among them, return 0, which
// makes PitchLine draw nothing; Draw paints the horizon itself.
int ADIBall::PitchMarkHalfLength(int k) const
{
    switch (k) {
    case 200:
    case -200:
    case 400:
    case -400:
    case 600:
    case -600:
    case 800:
    case 1000: return m_long;
    case 100:
    case -100:
    case 300:
    case -300:
    case 500:
    case -500:
    case 700:
    case 900: return m_medium;
    case 50:
    case -50:
    case 150:
    case -150:
    case 250:
    case -250:
    case 350:
    case -350:
    case 450:
    case -450:
    case 550:
    case -550:
    case 650:
    case 750:
    case 850: return m_short;
    default: return 0;
    }
}

POINT ADIBall::Centre(double latitude) const
{
    // Distance below the ball's centre as seen from the front: zero when the latitude equals the
    // sphere's pitch, and half a radius for the horizon at a sphere pitch of 30.
    const double h = m_radius * std::sin((m_theta - latitude) * kRadiansPerDegree);
    return POINT{static_cast<LONG>(h * m_sinPhi), static_cast<LONG>(h * m_cosPhi)};
}

// The point at a lateral offset along a line through c (relative coordinates).
POINT ADIBall::Along(POINT c, double offset) const
{
    // A positive offset goes to the left when the wings are level.
    return POINT{static_cast<LONG>(c.x - offset * m_cosPhi), static_cast<LONG>(c.y + offset * m_sinPhi)};
}

void ADIBall::Draw(const AdiBallFrameRecord& f)
{
    m_frame = f;
    m_dc = f.dc;
    if (m_dc == nullptr || m_size <= 0)
        return;
    // An unknown height is treated like a high one: the ground boundary sits at its lowest and the
    // earth cap is drawn.
    if (f.radioHeightValid == 0) {
        m_groundOffset = -22.5;
        m_lowerCap = true;
    } else {
        // The boundary drops 0.45 degrees of pitch per foot and stops at 50 ft: 20 ft gives -9,
        // drawn 18 sphere degrees below the centre. Offsets smaller than 1 snap to zero, so the
        // boundary rests at the centre close to the ground.
        double g = std::clamp(-0.45 * f.radioHeight * kFeetPerMetre, -22.5, 0.0);
        if (g > -1.0)
            g = 0.0;
        m_groundOffset = g;
        m_lowerCap = g < -22.0;
    }
    m_theta = f.spherePitch;
    m_phi = f.roll;
    m_sinPhi = std::sin(m_phi * kRadiansPerDegree);
    m_cosPhi = std::cos(m_phi * kRadiansPerDegree);

    // Sky disc, then the earth chord below the horizon.
    m_dc->SelectObject(&m_thinBlack);
    m_dc->SelectObject(&m_sky);
    m_dc->Ellipse(&m_box);
    const double R = m_radius;
    // These are the points where the horizon meets the rim. Chord fills counterclockwise from the
    // first point to the second, so the left end must come first; swapped ends would paint the sky
    // side brown.
    const int sx = -static_cast<int>(R * std::cos((m_phi + m_theta) * kRadiansPerDegree));
    const int sy = -static_cast<int>(R * std::sin((m_phi + m_theta) * kRadiansPerDegree));
    const int ex = static_cast<int>(R * std::cos((m_phi - m_theta) * kRadiansPerDegree));
    const int ey = static_cast<int>(R * std::sin((m_phi - m_theta) * kRadiansPerDegree));
    m_dc->SelectObject(&m_earth);
    m_dc->Chord(m_box.left, m_box.top, m_box.right, m_box.bottom, m_cx + sx, m_cy - sy, m_cx + ex, m_cy - ey);

    // The horizon is drawn apart from the scale, with the half length that reaches the rim, and
    // this call also places the heading marks.
    PitchLine(0.0, static_cast<int>(std::cos(m_theta * kRadiansPerDegree) * m_size) / 2);

    const int top = PitchWindowTop(m_theta);
    const int bottom = top - 90;
    // The cut comes from the previous draw, because the new lower boundary is worked out after the
    // loop. Marks at or below it are left out.
    const int cut = 10 * static_cast<int>(m_previousLowerLatitude);
    // Steps of 50 are 2.5 degrees of pitch, and the 650 limit makes 30 degrees the highest mark.
    for (int k = 10 * bottom; k < 10 * top; k += 50)
        if (k > cut && k < 650)
            PitchLine(k / 10.0, PitchMarkHalfLength(k));
    // The drawn boundary cannot rise above the horizon. The stored value on the next line stays
    // unclamped, and the cut and the limit marks use that one.
    const double lowerLatitude = std::clamp(m_theta + 2.0 * m_groundOffset, -89.0, 0.0);
    m_previousLowerLatitude = m_theta + 2.0 * m_groundOffset;

    POINT upperLeft, upperRight, lowerLeft, lowerRight;
    const int upperHalf = static_cast<int>(std::cos(45.0 * kRadiansPerDegree) * m_size) / 2;
    // The upper boundary keeps a fixed distance of 45 sphere degrees from the centre, so it turns
    // with roll but does not move with pitch.
    BoundaryLine(m_theta + 45.0, upperHalf, m_cyan, &upperLeft, &upperRight, true);
    const int lowerHalf = static_cast<int>(std::cos(2.0 * m_groundOffset * kRadiansPerDegree) * m_size) / 2;
    // On the ground the line is not drawn, but its ends are still computed for the cap below.
    BoundaryLine(lowerLatitude, lowerHalf, m_white, &lowerLeft, &lowerRight, f.onGround == 0);

    PitchLimitMarks(top, m_previousLowerLatitude);
    ExcessivePitchChevrons();

    // Above the upper boundary the sphere is plain sky.
    m_dc->SelectObject(&m_thinBlack);
    // The right end comes first here, so the counterclockwise fill covers the top and hides marks
    // that reach into it.
    m_dc->SelectObject(&m_sky);
    m_dc->Chord(m_box.left, m_box.top, m_box.right, m_box.bottom, upperRight.x, upperRight.y, upperLeft.x, upperLeft.y);
    // The chord's thin black outline runs over the cyan boundary, so the line is drawn again.
    m_dc->SelectObject(&m_cyan);
    m_dc->MoveTo(upperLeft);
    m_dc->LineTo(upperRight);
    // The cap likewise hides what was drawn below the boundary, then gets a brown edge over its
    // black outline.
    if (m_lowerCap) {
        m_dc->SelectObject(&m_thinBlack);
        m_dc->SelectObject(&m_earth);
        m_dc->Chord(m_box.left, m_box.top, m_box.right, m_box.bottom, lowerLeft.x, lowerLeft.y, lowerRight.x,
                    lowerRight.y);
        m_dc->SelectObject(&m_brown);
        m_dc->MoveTo(lowerLeft);
        m_dc->LineTo(lowerRight);
    }
    RollPointer();
    SideslipIndex();
    RadioHeight();
}

void ADIBall::LimitMark(double latitude, int a)
{
    // An equals sign on each side of the scale, 1 degree of pitch either side.
    for (double b : {latitude + 2.0, latitude - 2.0}) {
        const POINT c = Centre(b);
        const POINT p1 = Along(c, a), p2 = Along(c, 1.3 * a), p3 = Along(c, -1.3 * a), p4 = Along(c, -a);
        m_dc->MoveTo(m_cx + p1.x, m_cy + p1.y);
        m_dc->LineTo(m_cx + p2.x, m_cy + p2.y);
        m_dc->MoveTo(m_cx + p3.x, m_cy + p3.y);
        m_dc->LineTo(m_cx + p4.x, m_cy + p4.y);
    }
}

void ADIBall::PitchLimitMarks(int windowTop, double lowerLatitude)
{
    m_dc->SelectObject(m_frame.protections != 0 ? &m_green : &m_yellow);
    // With a limit of 60 the mark appears once the sphere pitch exceeds 15, when the window top
    // becomes 65.
    if (m_noseUpLimit < windowTop)
        LimitMark(m_noseUpLimit, m_lengths[2]);
    // The nose-down mark must lie inside the window and above the ground boundary.
    if (windowTop - 90 < m_noseDownLimit && lowerLatitude < m_noseDownLimit)
        LimitMark(m_noseDownLimit, m_lengths[3]);
}

// Draws one thick V: the arms end at the first latitude, and the inner and outer edges meet the
// roll axis at the other two. For both sets the outer point is nearest the horizon, so the V
// points towards it.
void ADIBall::Chevrons(double arms, double inner, double outer)
{
    const POINT a = Centre(arms), b = Centre(inner), c = Centre(outer);
    const POINT outerLeft = Along(a, m_lengths[8]), outerRight = Along(a, -m_lengths[8]);
    const POINT innerLeft = Along(a, m_lengths[9]), innerRight = Along(a, -m_lengths[9]);
    const POINT lines[6][2] = {{c, outerLeft},  {c, outerRight},        {b, innerLeft},
                               {b, innerRight}, {outerLeft, innerLeft}, {outerRight, innerRight}};
    m_dc->SelectObject(&m_red);
    for (const auto& l : lines) {
        m_dc->MoveTo(m_cx + l[0].x, m_cy + l[0].y);
        m_dc->LineTo(m_cx + l[1].x, m_cy + l[1].y);
    }
}

void ADIBall::ExcessivePitchChevrons()
{
    const double height = m_frame.radioHeight;
    // The latch needs a climb through 800 ft, so a take-off below that height does not count as an
    // approach. The two resets follow it and therefore win when both apply.
    if (height > 243.84) // 800 ft
        m_approachLatch = true;
    if (m_frame.airspeed < 25.72) // 50 kt
        m_approachLatch = false;
    if (m_frame.radioHeightValid == 0)
        m_approachLatch = false;
    // During an approach the nose-up set slides towards the horizon.
    const bool approach = height < 121.92 && m_approachLatch;
    // Normally the set shows from 10 degrees nose up. On approach, below 400 ft, it shows from 10
    // degrees nose down upwards, so the slide can be seen.
    if (m_theta >= (approach ? -20.0 : 20.0)) {
        const double step = approach ? -1.0 : 1.0;
        // The set moves one sphere degree per draw. The three ranges are equally wide and start 10
        // apart, so from either end the V keeps its shape while it travels 37 steps.
        m_chevronA = std::clamp(m_chevronA + step, 48.0, 85.0);
        m_chevronB = std::clamp(m_chevronB + step, 38.0, 75.0);
        m_chevronC = std::clamp(m_chevronC + step, 28.0, 65.0);
        Chevrons(m_chevronA, m_chevronB, m_chevronC);
    }
    // The nose-down set is fixed and does not depend on the approach latch.
    if (m_theta <= -20.0)
        Chevrons(-90.0, -75.0, -65.0);
}

void ADIBall::RollPointer()
{
    const double R = m_radius, P = m_lengths[5];
    // The tip lies on the rim at the roll angle and the base half the pointer length inwards, so
    // the triangle points outwards. With a length of 60 it is 30 high and 30 wide.
    const POINT a{m_cx - static_cast<LONG>(R * m_sinPhi), m_cy - static_cast<LONG>(R * m_cosPhi)};
    const POINT q{a.x + static_cast<LONG>(P / 2 * m_sinPhi), a.y + static_cast<LONG>(P / 2 * m_cosPhi)};
    const LONG dx = static_cast<LONG>(P / 4 * m_cosPhi), dy = static_cast<LONG>(-P / 4 * m_sinPhi);
    const POINT outline[4] = {a, {q.x + dx, q.y + dy}, {q.x - dx, q.y - dy}, a};
    m_dc->SelectObject(&m_yellow);
    m_dc->Polyline(outline, 4);
}

void ADIBall::SideslipIndex()
{
    const double v = m_frame.sideslipIndex;
    // Beyond 90 the value carries a sideslip target, drawn in cyan.
    double beta = v;
    // Removing the 90 leaves the deviation with its sign: 90.25 becomes 0.25 and -90.25 becomes
    // -0.25.
    if (std::fabs(v) >= 90.0)
        beta = v > 0.0 ? v - 90.0 : v + 90.0;
    m_dc->SelectObject(std::fabs(v) >= 90.0 ? &m_cyan : &m_yellow);
    const double R = m_radius, P = m_lengths[5];
    // The deviation is added to an angle already in radians, so it must be in radians too.
    const double psi = m_phi * kRadiansPerDegree + beta;
    // The upper edge has the same radius and width as the base of the roll pointer, so with no
    // sideslip the index sits directly under the triangle.
    const double top = R - P / 2, bottom = R - R / 5;
    const POINT q{m_cx - static_cast<LONG>(top * std::sin(psi)), m_cy - static_cast<LONG>(top * std::cos(psi))};
    const POINT b{m_cx - static_cast<LONG>(bottom * std::sin(psi)), m_cy - static_cast<LONG>(bottom * std::cos(psi))};
    // The edges follow the roll direction, not the displaced angle.
    const LONG qx = static_cast<LONG>(P / 4 * m_cosPhi), qy = static_cast<LONG>(-P / 4 * m_sinPhi);
    const LONG bx = static_cast<LONG>(P / 3 * m_cosPhi), by = static_cast<LONG>(-P / 3 * m_sinPhi);
    const POINT lines[4][2] = {{{q.x + qx, q.y + qy}, {q.x - qx, q.y - qy}},
                               {{b.x + bx, b.y + by}, {b.x - bx, b.y - by}},
                               {{b.x - bx, b.y - by}, {q.x - qx, q.y - qy}},
                               {{b.x + bx, b.y + by}, {q.x + qx, q.y + qy}}};
    for (const auto& l : lines) {
        m_dc->MoveTo(l[0]);
        m_dc->LineTo(l[1]);
    }
}

void ADIBall::RadioHeightText(double metres, bool valid, char* text, int size)
{
    if (!valid) {
        std::snprintf(text, static_cast<size_t>(size), "RA");
        return;
    }
    // Steps of 10 ft above 50 ft and of 5 ft above 10 ft.
    double f = metres * kFeetPerMetre;
    if (f > 50.0)
        f = static_cast<int>(f / 10.0) * 10.0;
    else if (f > 10.0)
        f = static_cast<int>(f / 5.0) * 5.0;
    std::snprintf(text, static_cast<size_t>(size), "% 4d", static_cast<int>(f));
}

void ADIBall::RolledText(const char* text, double d, COLORREF colour)
{
    // The width is estimated from the character count, not measured: at size 250 a character
    // counts 17 pixels, so four start 34 pixels left of the middle along the rolled baseline.
    const int w = static_cast<int>(std::strlen(text)) * (m_lengths[7] / 14);
    const int x = m_cx + static_cast<int>(d * m_sinPhi - (w / 2) * m_cosPhi);
    const int y = m_cy + static_cast<int>(d * m_cosPhi + (w / 2) * m_sinPhi);
    m_dc->SelectObject(&m_radioFont);
    m_dc->SetTextColor(colour);
    m_dc->SetBkMode(TRANSPARENT);
    m_dc->TextOut(x, y, text);
    m_dc->SetBkMode(OPAQUE);
}

void ADIBall::RadioHeight()
{
    const bool valid = m_frame.radioHeightValid != 0;
    // A valid but hidden height shows nothing, while an invalid one goes on to the red "RA". The
    // fonts are made by Labels, so no text appears until a long pitch mark has been drawn.
    if ((m_frame.radioHeightShown == 0 && valid) || !m_fontsMade)
        return;
    COLORREF colour = Amber;
    // The order sets the priority. A height below 400 ft with no decision height set matches none
    // of the tests and keeps the amber from above.
    if (!valid)
        colour = Red;
    else if (m_frame.belowDhPlus100 != 0)
        colour = Amber;
    else if (m_frame.radioHeight >= 121.92 || m_frame.dhSet != 0)
        colour = Green;
    char text[16];
    RadioHeightText(m_frame.radioHeight, valid, text, sizeof text);
    const double d = m_radius * std::sin(53.0 * kRadiansPerDegree);
    RolledText(text, d, colour);
    if (m_frame.dhAnnunciation != 0)
        RolledText("DH", 0.85 * d, colour);
}

void ADIBall::BoundaryLine(double latitude, int halfLength, CPen& pen, POINT* left, POINT* right, bool draw)
{
    // The ends are written even when the line is not drawn, because Draw builds its chords from
    // them.
    const POINT c = Centre(latitude);
    const POINT a = Along(c, halfLength), b = Along(c, -halfLength);
    *left = POINT{m_cx + a.x, m_cy + a.y};
    *right = POINT{m_cx + b.x, m_cy + b.y};
    if (!draw)
        return;
    m_dc->SelectObject(&pen);
    m_dc->MoveTo(*left);
    m_dc->LineTo(*right);
}

void ADIBall::PitchLine(double b, int halfLength)
{
    if (halfLength <= 0)
        return;
    const POINT c = Centre(b);
    const POINT p1 = Along(c, halfLength), p2 = Along(c, -halfLength);
    m_dc->SelectObject(&m_white);
    m_dc->MoveTo(m_cx + p1.x, m_cy + p1.y);
    m_dc->LineTo(m_cx + p2.x, m_cy + p2.y);
    // The length doubles as the label test, so a long mark must be passed with exactly m_long.
    if (halfLength == m_long)
        Labels(b, c, halfLength);
    // Roll is left out on purpose of the stored positions' use: the flight path vector takes its
    // vertical scale from them as if the wings were level.
    const int h = static_cast<int>(m_radius * std::sin((m_theta - b) * kRadiansPerDegree));
    if (std::fabs(b) < 1.0)
        m_horizonY = m_cy + h;
    if (std::fabs(b - 20.0) < 0.01)
        m_twentyLineY = m_cy + h;
    // True for latitudes from 0 to 0.2, which on this scale means the horizon alone.
    if (std::fabs(b - 0.1) <= 0.1)
        HeadingMarks(b, halfLength);
}

void ADIBall::MakeFonts()
{
    // Escapement is in tenths of a degree. The cast drops the fraction first, so 12.6 degrees of
    // roll gives 120.
    const int escapement = static_cast<int>(m_phi) * 10;
    LOGFONT lf{};
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "Arial");
    lf.lfEscapement = lf.lfOrientation = escapement;
    m_labelFont.DeleteObject();
    m_radioFont.DeleteObject();
    // CreatePointFontIndirect reads the height in tenths of a point, so 170 is a 17 point font.
    lf.lfHeight = m_lengths[6];
    m_labelFont.CreatePointFontIndirect(&lf, m_dc);
    lf.lfHeight = m_lengths[7];
    m_radioFont.CreatePointFontIndirect(&lf, m_dc);
    m_fontRoll = m_phi;
    m_fontsMade = true;
}

void ADIBall::Labels(double b, POINT c, int halfLength)
{
    char text[16];
    // Halving returns to degrees of pitch, and the sign is dropped: latitude -60 is labelled 30.
    std::snprintf(text, sizeof text, "% 03d", static_cast<int>(std::fabs(b) / 2.0));
    // Small roll changes keep the old fonts, which saves creating them at each draw; beyond 0.7
    // degrees the text would visibly lean off its line.
    if (!m_fontsMade || std::fabs(m_phi - m_fontRoll) > 0.7)
        MakeFonts();
    const int w = static_cast<int>(std::strlen(text)) * (m_lengths[6] / 12);
    const int v = m_lengths[6] / 10;
    m_dc->SelectObject(&m_labelFont);
    m_dc->SetTextColor(White);
    m_dc->SetBkMode(TRANSPARENT);
    // Text grows to the right from its start, so the left label begins a full text width beyond
    // the line's end and the right one at the end itself.
    const POINT left = Along(c, halfLength + w), right = Along(c, -halfLength);
    m_dc->TextOut(m_cx + left.x, m_cy + left.y - v, text);
    m_dc->TextOut(m_cx + right.x, m_cy + right.y - v, text);
    m_dc->SetBkMode(OPAQUE);
}

void ADIBall::HeadingMarks(double b, int halfLength)
{
    const double s = m_markSpacing;
    const double h = m_frame.heading;
    // The offset since the last full ten degrees, as a negative number of pixels. At heading 123
    // with a spacing of 100 it is -30, so the mark for 120 lands 30 pixels left of the centre.
    const int e = static_cast<int>(s * (static_cast<int>(h / 10.0) - h / 10.0));
    const POINT c0 = Centre(b), c1 = Centre(b - 3.0);
    m_dc->SelectObject(&m_white);
    // Keeps the marks a little inside the ends of the horizon line.
    const int reach = halfLength - 5;
    for (int pass = 0; pass < 2; ++pass)
        for (int j = 0; j < 5; ++j) {
            const int i = pass == 0 ? j : -j;
            const int o = i * m_markSpacing - e;
            if (o < -reach || o > reach)
                continue;
            const POINT p = Along(c0, o), q = Along(c1, o);
            m_dc->MoveTo(m_cx + p.x, m_cy + p.y);
            m_dc->LineTo(m_cx + q.x, m_cy + q.y);
        }
    if (m_frame.selectedHeadingMarker == 0)
        return;
    // A target to the left gives a negative difference and so a positive offset, which Along
    // places on the left: heading 110 with 100 selected lands one spacing to the left. Outside the
    // reach the marker is left out, not held at the edge.
    const double d = WrapDifference(m_frame.selectedHeading - h);
    const int o = static_cast<int>(s * -d * 0.1);
    if (o > -5 * s && o < 5 * s && o > -reach && o < reach) {
        const POINT p = Along(c0, o), q = Along(Centre(b + 10.0), o);
        m_dc->SelectObject(&m_cyan);
        m_dc->MoveTo(m_cx + p.x, m_cy + p.y);
        m_dc->LineTo(m_cx + q.x, m_cy + q.y);
        m_dc->SelectObject(&m_white);
    }
}
