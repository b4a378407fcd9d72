/*
 * Draws round EGT and N1 gauges and a bleed valve with its pressure box. Placement works out arcs,
 * ticks, labels and dial records, and each update repaints the gauge from the values it is given.
 * EGT passes through one table into uneven dial units and its limit through another into an angle,
 * while N1 goes to the dial directly. Status decides whether a needle appears and whether XX
 * replaces the number. Needles use dial angles and arcs and marks use polar ones; for the marks
 * here, polar is about 180 minus dial.
 */
#include "displays/ecam/sd_items/ApuGauges.h"

#include <algorithm>
#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {

// Input and output arrays pair up by index and must keep equal lengths. The outputs are units on a
// 0 to 100 dial, so 500 gives 30 units and 1000 gives 66.
constexpr double kEgtIn[] = {0, 300, 400, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300};
constexpr double kEgtUnits[] = {0, 10, 18, 30, 42, 53, 58, 64, 66, 70, 74, 80};
constexpr double kLimitIn[] = {0, 625, 650, 675, 700, 750, 800, 850, 900, 1000, 1100, 1175};
// These are polar angles, not dial units. A limit of 700 gives 170, close to the needle for 700:
// 53 units, dial angle 10.8, polar 169.2.
constexpr double kLimitAngle[] = {0, 200, 190, 180, 170, 160, 150, 140, 130, 120, 110, 100};
constexpr double kA320EgtIn[] = {0, 300, 400, 500, 600, 700, 800, 900, 1000, 1100};
constexpr double kA320EgtUnits[] = {0, 10, 18, 25, 30, 39, 48, 55, 65, 65};
constexpr double kA320LimitIn[] = {0, 300, 400, 500, 600, 700, 750, 800, 900, 1000, 1100};
constexpr double kA320LimitAngle[] = {270, 270, 260, 260, 250, 220, 195, 180, 160, 120, 100};

// The length comes from the array type, so it cannot disagree with the table.
template <size_t N> TableVector Vec(const double (&v)[N])
{
    return TableVector{v, static_cast<int>(N)};
}

// The statuses under which the canvas colours a needle or a value.
bool StatusShows(int status)
{
    // Status 1 is included, so in ApuEgt and ApuN1 the needle is still drawn while the value reads
    // XX.
    return status == 0 || status == 1 || status == 4 || status == 5 || status == 6;
}

// Values outside 0 to span are held at the ends. 30 units of 100 from 180 give 108 + 180 = 288.
// Adding 360 before fmod lifts negative starts: 0 from -150 gives 210.
double DialAngle(double value, double span, double start)
{
    const double a = std::clamp(value / span, 0.0, 1.0) * 360.0 + start;
    return std::fmod(a + 360.0, 360.0);
}

// The maximum comes before the minimum, and both are doubles, so swapped arguments would still
// compile.
DialRecord DialOf(POINT centre, int radius, double maximum, double minimum, double start)
{
    DialRecord d;
    d.centreX = centre.x;
    d.centreY = centre.y;
    d.radius = radius;
    d.maximum = maximum;
    d.minimum = minimum;
    d.startAngle = start;
    return d;
}

void DrawXx(BaseDisplay* canvas, POINT at)
{
    canvas->DrawTextCentre(&at, "XX", Black, Amber, 213);
}

void DrawValue(BaseDisplay* canvas, POINT at, float value, int status, uint16_t flags)
{
    DisplayValueRecord v;
    v.x = at.x;
    v.y = at.y;
    v.value = value;
    v.state = status;
    v.background = Black;
    v.flags = flags;
    v.lineColour = status == 5 ? Red : White;
    canvas->DrawValueRecord(&v);
}
} // namespace

// ---- EGT ---------------------------------------------------------------------------

ApuEgt::ApuEgt()
    : ApuEgt("%Z% ApuEgt Zelk_P_0001_03 ApuGauges.cpp $Revision: 1.1 $",
             "%Z% ApuEgt Zelk_P_0001_03 ApuGauges.h $Revision: 1.1 $")
{}

// Lets A320ApuEgt pass its own idents. The tables set here are built for it as well, but its
// Update reads m_a320Scale and m_a320Limit.
ApuEgt::ApuEgt(const char* sourceIdent, const char* headerIdent)
    : BaseDisplayItem(sourceIdent, headerIdent),
      m_scale(Vec(kEgtIn), Vec(kEgtUnits)),
      m_limit(Vec(kLimitIn), Vec(kLimitAngle))
{}

// PolarPoint gives an offset, to which the centre is added, so m_centre must be set before the
// first call.
POINT ApuEgt::At(int radius, double polarDegrees) const
{
    const POINT d = BaseDisplay::PolarPoint(radius, polarDegrees * kRadiansPerDegree);
    return POINT{m_centre.x + d.x, m_centre.y + d.y};
}

// Ticks and labels are measured inwards from the rim: with a radius of 100, a tick ends at 90 and
// a labelPercent of 30 puts the label at 70.
void ApuEgt::LayOut(const Mark* marks, int count)
{
    RECT r;
    GetRect(&r);
    m_centre = POINT{GetCentreX(), GetCentreY()};
    m_r = (r.right - r.left) / 2;
    // Update repeats this 100 and 180 in its DialAngle call. Changing only one place would make
    // m_needle.dialAngle disagree with the drawn needle.
    m_dial.Init(DialOf(m_centre, m_r, 100.0, 0.0, 180.0));
    PercentToPixel(85, 70, &m_valuePoint);
    m_arcStart = At(m_r, 100);
    m_arcEnd = At(m_r, -35);
    m_markCount = count;
    for (int i = 0; i < count; ++i) {
        m_marks[i].outer = At(m_r, marks[i].angle);
        m_marks[i].tickEnd = At(m_r - m_r * 10 / 100, marks[i].angle);
        m_marks[i].label = At(m_r - m_r * marks[i].labelPercent / 100, marks[i].angle);
        m_marks[i].text = marks[i].label;
    }
}

void ApuEgt::OnInitialise()
{
    // Labels are in hundreds, and their angles are set by hand to match m_scale: 500 gives 30
    // units, dial angle 288 and so polar -108, and its mark sits at -110. A change to the table
    // needs new angles here.
    static constexpr Mark kMarks[] = {{-35, "3", 30}, {-110, "5", 30}, {170, "7", 30}, {110, "11", 40}};
    LayOut(kMarks, 4);
}

void ApuEgt::DrawScale()
{
    m_canvas->DrawArc(&m_rect, &m_arcStart, &m_arcEnd, m_widthClass, White);
    for (int i = 0; i < m_markCount; ++i) {
        m_canvas->DrawTextCentre(&m_marks[i].label, m_marks[i].text, Black, White, 160);
        m_canvas->DrawLine(m_marks[i].outer.x, m_marks[i].outer.y, m_marks[i].tickEnd.x, m_marks[i].tickEnd.y,
                           m_widthClass, White);
    }
}

// Returns false above 1100 and leaves *angle unset, so the caller must test the result. The lower
// clamp of 101 keeps the arc that starts at 100 at least one degree long.
bool ApuEgt::LimitAngle(double maximum, double* angle)
{
    if (maximum > 1100.0)
        return false;
    *angle = std::clamp(m_limit.Lookup1D(maximum), 101.0, 205.0);
    return true;
}

void ApuEgt::Update(const ApuEgtRecord& r)
{
    m_record = r;
    if (m_canvas == nullptr)
        return;
    DrawScale();

    // Cleared first so that a needle from an earlier update is not left recorded when the status
    // hides it.
    m_needle = ApuNeedle{};
    if (StatusShows(r.status)) {
        m_needle.shown = true;
        m_needle.units = m_scale.Lookup1D(r.egt);
        m_needle.dialAngle = DialAngle(m_needle.units, 100.0, 180.0);
        m_needle.colour = Green;
        m_canvas->DrawDialNeedle(m_needle.units, m_dial);
    }

    // Written as a negated comparison so that a NaN shows XX too, as zero and negative values do.
    if (r.status == 1 || !(r.egt > 0.0f))
        DrawXx(m_canvas, m_valuePoint);
    else
        DrawValue(m_canvas, m_valuePoint, r.egt, r.status, DRF_CENTRE | DRF_FONT213 | DRF_TENTHS);

    // The limit arc is drawn after the scale and starts at the same 100, so red covers the white
    // there. A maximum of 700 carries it to 170.
    double b;
    if (LimitAngle(r.maximum, &b)) {
        const POINT l = At(m_r, b);
        const POINT e = At(m_r, 100);
        m_canvas->DrawArc(&m_rect, &e, &l, m_widthClass, Red);
    }
}

A320ApuEgt::A320ApuEgt()
    : ApuEgt("%Z% ApuEgt Zelk_P_0001_03 ApuGauges.cpp $Revision: 1.1 $",
             "%Z% A320ApuEgt Zelk_P_0001_03 ApuGauges.h $Revision: 1.1 $"),
      m_a320Scale(Vec(kA320EgtIn), Vec(kA320EgtUnits)),
      m_a320Limit(Vec(kA320LimitIn), Vec(kA320LimitAngle))
{}

void A320ApuEgt::OnInitialise()
{
    // Angles follow the A320 table: 700 gives 39 units, dial angle 320.4 and so polar -140.4, and
    // its mark sits at -140.
    static constexpr Mark kMarks[] = {{-35, "3", 30}, {-140, "7", 30}, {125, "10", 40}};
    LayOut(kMarks, 3);
    // Has to follow LayOut, which sets m_r and m_centre.
    SetDialGeometry(5, m_r, m_centre.x, m_centre.y);
    m_a320Dial.Init(DialOf(m_centre, m_r, 100.0, 0.0, 180.0));
    m_s5 = ScaleLength(5);
}

void A320ApuEgt::Update(const ApuEgtRecord& r)
{
    m_record = r;
    if (m_canvas == nullptr)
        return;
    DrawScale();

    m_needle = ApuNeedle{};
    // Only status 1 hides the needle here, where ApuEgt still draws it; 2 and 3, hidden there,
    // show in green.
    if (r.status != 1) {
        m_needle.shown = true;
        m_needle.colour = r.status == 5 ? Red : (r.status == 4 || r.status == 6) ? Amber : Green;
        // Below 300 the needle rests at the 300 mark, which is 10 units or dial angle 216.
        m_needle.units = m_a320Scale.Lookup1D(std::clamp(static_cast<double>(r.egt), 300.0, 1200.0));
        m_needle.dialAngle = DialAngle(m_needle.units, 100.0, 180.0);
        const DialValueRecord v{m_centre.x, m_centre.y, m_needle.units};
        m_canvas->DrawDialNeedleInColour(v, m_a320Dial, m_needle.colour);
    }

    // Status 6 draws neither a number nor XX. Otherwise m_record.egt keeps the stepped value, so
    // it can differ from the needle, which used r.egt as received.
    if (r.status != 6) {
        m_record.egt = static_cast<float>(RoundDownToStep(5, r.egt));
        if (r.status == 1)
            DrawXx(m_canvas, m_valuePoint);
        else
            DrawValue(m_canvas, m_valuePoint, m_record.egt, r.status, DRF_CENTRE | DRF_FONT213);
    }

    // A maximum above 1100 draws neither band nor tick, and a NaN fails the test as well.
    if (r.maximum <= 1100.0f) {
        DrawDialBand(m_a320Limit.Lookup1D(r.maximum), 100.0, Red);
        // The amber tick marks 33 below the limit and sticks out past the rim by m_s5. A maximum
        // of 733 looks up 700 and puts it at 220.
        const double tick = m_a320Limit.Lookup1D(r.maximum - 33.0);
        const POINT a = At(m_r, tick), b = At(m_r + m_s5, tick);
        m_canvas->DrawLine(a.x, a.y, b.x, b.y, m_heavyWidthClass, Amber);
    }
}

// ---- N1 ----------------------------------------------------------------------------

ApuN1::ApuN1()
    : BaseDisplayItem("%Z% ApuN1 Zelk_P_0001_03 ApuGauges.cpp $Revision: 1.1 $",
                      "%Z% ApuN1 Zelk_P_0001_03 ApuGauges.h $Revision: 1.1 $")
{}

POINT ApuN1::At(int radius, double polarDegrees) const
{
    const POINT d = BaseDisplay::PolarPoint(radius, polarDegrees * kRadiansPerDegree);
    return POINT{m_centre.x + d.x, m_centre.y + d.y};
}

void ApuN1::OnInitialise()
{
    RECT r;
    GetRect(&r);
    m_centre = POINT{GetCentreX(), GetCentreY()};
    m_r = (r.right - r.left) / 2;
    // The span is 175 - (-17) = 192. Update repeats these three numbers for DialAngle, so they
    // must change together.
    m_dial.Init(DialOf(m_centre, m_r, 175.0, -17.0, -150.0));
    SetDialGeometry(5, m_r, m_centre.x, m_centre.y);
    PercentToPixel(85, 55, &m_valuePoint);
    m_whiteStart = At(m_r, 125);
    m_whiteEnd = At(m_r, -35);
    m_redStart = At(m_r, 100);
    m_redEnd = At(m_r, 125);
    // These ticks stand for 0, 50 and 100. DialAngle gives 210, 303.75 and 37.5 for them, or polar
    // -30, -123.75 and 142.5, close to the angles used.
    const double ticks[3] = {-35, -125, 140};
    for (int i = 0; i < 3; ++i) {
        const POINT a = At(m_r, ticks[i]), b = At(m_r - m_r * 10 / 100, ticks[i]);
        m_ticks[i] = RECT{a.x, a.y, b.x, b.y};
    }
    m_zeroLabel = At(m_r - m_r * 40 / 100, -35);
    m_tenLabel = At(m_r - m_r * 30 / 100, 140);
}

// Nothing in these methods clears m_band again, so after one such call a plain Update draws the
// band too.
void ApuN1::UpdateWithBand(const ApuN1Record& r)
{
    m_band = true;
    Update(r);
}

void ApuN1::Update(const ApuN1Record& r)
{
    m_record = r;
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawArc(&m_rect, &m_whiteStart, &m_whiteEnd, m_widthClass, White);
    // The band takes the place of the plain red arc; the two are not drawn together.
    if (m_band)
        DrawDialBand(135.0, 120.0, Red);
    else
        m_canvas->DrawArc(&m_rect, &m_redStart, &m_redEnd, m_widthClass, Red);
    m_canvas->DrawTextCentre(&m_zeroLabel, "0", Black, White, 160);
    m_canvas->DrawTextCentre(&m_tenLabel, "10", Black, White, 160);
    for (const RECT& t : m_ticks)
        m_canvas->DrawLine(t.left, t.top, t.right, t.bottom, m_widthClass, White);

    m_needle = ApuNeedle{};
    if (StatusShows(r.status)) {
        m_needle.shown = true;
        m_needle.units = r.n1;
        m_needle.dialAngle = DialAngle(r.n1, 175.0 - -17.0, -150.0);
        m_needle.colour = Green;
        m_canvas->DrawDialNeedle(r.n1, m_dial);
    }

    if (r.status == 1)
        DrawXx(m_canvas, m_valuePoint);
    else
        DrawValue(m_canvas, m_valuePoint, r.n1, r.status, DRF_CENTRE | DRF_FONT213);
}

// ---- bleed ---------------------------------------------------------------------------

ApuBleed::ApuBleed()
    : BaseDisplayItem("%Z% ApuBleed Zelk_P_0001_03 ApuGauges.cpp $Revision: 1.1 $",
                      "%Z% ApuBleed Zelk_P_0001_03 ApuGauges.h $Revision: 1.1 $")
{}

void ApuBleed::OnInitialise()
{
    // Child boxes start as copies of this item's record and change only size, position and
    // options, so its other settings carry over.
    const DisplayBoxRecord& own = m_boxRecord;
    const double W = own.width, H = own.height, X = own.left, Y = own.top;
    auto box = [&](double w, double h, double l, double t) {
        DisplayBoxRecord b = own;
        b.width = w;
        b.height = h;
        b.left = l;
        b.top = t;
        b.options[0] = b.options[1] = 0;
        return b;
    };
    m_box.InitialiseBox(box(W, 10, X, Y + H / 2 + 2));
    SystemBoxRecord s;
    s.font = 213;
    s.valueColumn = 20.0;
    s.unitColumn = 65.0;
    s.title = "BLEED";
    // Row 0 is the single row in use, and the draw methods fill that same index.
    s.lastRow = 0;
    s.unitColour = Cyan;
    s.units[0] = "PSI";
    m_box.Setup(s);
    // Subtracting half the child's width centres it. With X 40 and W 20 the valve spans 47 to 53
    // and the arrow 48 to 52, both about 50, so the joining lines run straight up and down.
    m_valve.InitialiseBox(box(6, 6, X + W / 2 - 3, Y + 3));
    m_arrow.InitialiseBox(box(4, 3, X + W / 2 - 2, Y - 5));
    m_arrow.SetType(0);
}

void ApuBleed::GreenLine(BaseDisplayItem& from, bool fromTop, BaseDisplayItem& to, bool toTop)
{
    POINT a, b;
    fromTop ? from.GetTopCentre(&a) : from.GetBottomCentre(&a);
    toTop ? to.GetTopCentre(&b) : to.GetBottomCentre(&b);
    m_canvas->DrawLine(a.x, a.y, b.x, b.y, m_widthClass, Green);
}

void ApuBleed::DrawValveAndPressure(bool open, float pressure)
{
    m_valve.DrawPosition(open ? 0 : 1);
    SystemBoxValues v;
    // Pressure arrives in pascals and is shown in PSI: 275790 gives about 40.
    v.rows[0].value = pressure * static_cast<float>(kPsiPerPascal);
    v.rows[0].colour = White;
    m_box.DrawValues(White, v);
}

void ApuBleed::Draw(bool open, float pressure, int)
{
    if (m_canvas == nullptr)
        return;
    DrawValveAndPressure(open, pressure);
    m_arrow.Draw(Green);
    GreenLine(m_valve, true, m_arrow, false);
    GreenLine(m_valve, false, m_box, true);
}

void ApuBleed::DrawA320(bool open, float pressure, int status)
{
    if (m_canvas == nullptr)
        return;
    // With status 1 the valve still shows its position, but XX replaces the pressure. DrawValues
    // is skipped on this path and the frame gets its own call.
    if (status == 1) {
        m_valve.DrawPosition(open ? 0 : 1);
        m_box.DrawRowText(0, Black, "XX", Amber);
        m_box.DrawFrame(Green);
    } else {
        DrawValveAndPressure(open, pressure);
    }
    // This form leaves out the arrow, so the line down to the box is the only one drawn.
    GreenLine(m_valve, false, m_box, true);
}
