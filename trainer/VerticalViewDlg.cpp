#include "trainer/VerticalViewDlg.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "flightplan/WayPoint.h"
#include "fmgc/DualFmc.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/WindowDC.h"
#include "platform/WindowStyles.h"
#include "simdata/WaypointRecord.h"
#include "trainer/KestroResources.h"

namespace {
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kAmber = 0x2D8DFB;
constexpr COLORREF kMagenta = 0xD30ED3;
constexpr COLORREF kGrey = 0x6E6E6E;
// Courier at 10 points: capitals about 9 pixels tall, readable beside the plot.
constexpr int kTextPointTenths = 100;
// Beyond these a constraint altitude is the waypoint's "none" value, not a constraint.
constexpr double kLowestConstraintFeet = -2000.0;
constexpr double kHighestConstraintFeet = 60000.0;
} // namespace

ProfileGeometry ProfileGeometry::For(const RECT& plot)
{
    ProfileGeometry g;
    g.baseline = plot.bottom - 40;
    g.labelRow = plot.bottom + 25;
    g.pixelsPer1000Feet = (g.baseline - plot.top) / 40;
    g.step = (plot.right - plot.left) / 10;
    return g;
}

CVerticalViewDlg::CVerticalViewDlg(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent) {}

void CVerticalViewDlg::SetValues(CDualFmc* fmc, int activeWaypoints)
{
    m_fmc = fmc;
    m_count = activeWaypoints;
}

BOOL CVerticalViewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_scroll = m_offset = 0;
    SetScrollRange(SB_HORZ, 0, 100, FALSE);
    return TRUE;
}

void CVerticalViewDlg::OnHScroll(UINT code, UINT position, CWnd*)
{
    switch (code) {
    case SB_LINELEFT: m_scroll = std::max(0, m_scroll - 1); break;
    case SB_LINERIGHT: m_scroll = std::min(100, m_scroll + 1); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: m_scroll = static_cast<int>(position); break;
    default: break;
    }
    SetScrollPos(SB_HORZ, m_scroll, TRUE);
    m_offset = m_scroll * 100;
    Invalidate(TRUE);
}

void CVerticalViewDlg::OnPaint()
{
    CPaintDC dc(this);
    RECT plot{};
    if (CWnd* frame = GetDlgItem(1105))
        frame->GetClientRect(&plot);
    DrawProfile(&dc, plot);
}

namespace {

// The constraint box's altitude: the constraint's own, or the target for a
// kind that keeps none (an ignored constraint, a destination without one).
double ConstraintFeet(CWayPoint& w, double targetFeet)
{
    const double feet = w.GetAltWindow() * kFeetPerMetre;
    return w.HasAltConstraint() && feet > kLowestConstraintFeet && feet < kHighestConstraintFeet ? feet : targetFeet;
}

// The speed a waypoint is flown at (m/s, or a Mach): its target. Past the
// (DECEL) the approach keeps no target of its own: flown at the (DECEL)'s
// speed as the configuration's speeds come, and at VAPP (m/s) at the runway.
// `approach` takes the (DECEL)'s speed when the list passes it. A (DECEL)
// placed again in the descent has no speed of its own until the predictions
// give it one: it is flown to at the speed `before` it.
double ShownSpeed(const CWayPoint& w, double& approach, double vapp, double before)
{
    if (w.GetType() == ILS_DECEL_WAYPOINT) {
        approach = w.GetTgtVtasRaw() < 0.1 && before > 1.0 ? before : w.GetTgtIas();
        return approach;
    }
    if (approach <= 1.0 || w.GetTgtVtasRaw() >= 0.1)
        return w.GetTgtIas();
    return w.GetType() == END_RWY_WAYPOINT && vapp > 1.0 ? vapp : approach;
}

const char* ConstraintWord(int kind, bool& amber)
{
    amber = false;
    switch (kind) {
    case CSTR_ABOVE:
    case CSTR_SPD_ABOVE: return "ABOVE";
    case CSTR_AT:
    case CSTR_SPD_AT: return "AT";
    case CSTR_BELOW:
    case CSTR_SPD_BELOW: return "BELOW";
    case CSTR_UNABLE: amber = true; return "UNABLE";
    case CSTR_IGNORE: amber = true; return "IGNORED";
    default: return nullptr;
    }
}

bool IsClimbing(int phase)
{
    return phase == POF_CLIMB || phase == POF_CLIMB_LEVEL;
}

bool IsDescending(int phase)
{
    return phase == POF_DESCENT || phase == POF_DESCENT_LEVEL;
}

// A descent or approach point's target altitude well below the point is the
// floor the descent heads for (the runway at the end, the next constraint),
// no level the aircraft flies at it: no step is drawn to it, no number shown.
bool IsLevelTarget(const CWayPoint& w, double targetFeet, double predictedFeet)
{
    constexpr double kBelowThePointFeet = 100.0;
    const bool descending = IsDescending(w.GetPhase()) || w.GetPhase() == POF_APPROACH;
    return !descending || w.HasAltConstraint() || targetFeet >= predictedFeet - kBelowThePointFeet;
}

} // namespace

int ProfileGeometry::TextPitch(int textHeight)
{
    return std::max(kMinimumTextPitch, textHeight);
}

void CVerticalViewDlg::DrawProfile(CDC* dc, const RECT& plot)
{
    if (m_count <= 0 || !m_fmc)
        return;
    const ProfileGeometry g = ProfileGeometry::For(plot);
    dc->FillSolidRect(&plot, 0xFFFFFF);
    CFont font;
    font.CreatePointFont(kTextPointTenths, "Courier", dc);
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetTextColor(0x000000);
    TEXTMETRIC metrics{};
    dc->GetTextMetrics(&metrics);
    // The texts under the plot stand one line of the font apart.
    const int pitch = ProfileGeometry::TextPitch(metrics.tmHeight);
    CPen thinBlue, thickBlue, amber, magenta, grey;
    thinBlue.CreatePen(PS_SOLID, 1, kBlue);
    thickBlue.CreatePen(PS_SOLID, 3, kBlue);
    amber.CreatePen(PS_SOLID, 1, kAmber);
    magenta.CreatePen(PS_SOLID, 1, kMagenta);
    grey.CreatePen(PS_SOLID, 1, kGrey);
    CPen* oldPen = dc->SelectObject(&grey);

    const int count = std::min(m_count, kMaxWaypoints);
    std::vector<POINT> target(static_cast<size_t>(count)), predicted(static_cast<size_t>(count));
    std::vector<bool> mach(static_cast<size_t>(count), false), level(static_cast<size_t>(count), true);
    char text[64];
    // Past the (DECEL) the approach is flown at its speed, the runway at VAPP.
    double approachSpeed = 0.0, speedBefore = 0.0;
    for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int x = i * g.step - m_offset;
        // A copy of the plan's waypoint with its predictions, as the F-PLN shows them.
        CWayPoint* w = m_fmc->GetActiveWayPoint(i);
        if (!w) {
            target[at] = predicted[at] = POINT{x, g.baseline};
            continue;
        }
        dc->TextOut(x, g.labelRow, w->GetName());
        mach[at] = w->IsTgtMach();
        const double t = w->GetTgtAlt() * kFeetPerMetre;
        const double a = w->GetAltAtWpt() * kFeetPerMetre;
        target[at] = POINT{x, g.Row(t)};
        predicted[at] = POINT{x, g.Row(a)};
        level[at] = IsLevelTarget(*w, t, a);
        if (t > 0.0) {
            if (!w->HasAltConstraint() && level[at]) {
                FormatText(text, sizeof text, "%d", static_cast<int>(t));
                dc->TextOut(x + 5, g.Row(t) - 5, text);
            }
            const int phase = w->GetPhase();
            const int climb = static_cast<int>(w->GetPredVerticalSpeed() * kFeetPerMetre * 60.0);
            // Only the descent is predicted with a rate: a rate left from an
            // earlier plan's descent on a climbing waypoint is not shown.
            if ((climb > 0 && IsClimbing(phase)) || (climb < 0 && IsDescending(phase))) {
                FormatText(text, sizeof text, "%+4d ft/min", climb);
                dc->TextOut(x, g.Row(a) + (IsClimbing(phase) ? 40 : -20), text);
            }
            if (static_cast<int>(a) >= 10 && (IsClimbing(phase) || IsDescending(phase))) {
                FormatText(text, sizeof text, "%+4d ft", static_cast<int>(a));
                dc->TextOut(x, g.Row(a) + (IsClimbing(phase) ? 20 : -40), text);
            }
            // The (DECEL) holds the altitude the approach starts at, no
            // constraint of the procedure's: no box of its own.
            bool amberBox = false;
            if (const char* word = w->GetType() == ILS_DECEL_WAYPOINT
                                       ? nullptr
                                       : ConstraintWord(w->GetAltConstraintType(), amberBox)) {
                const double c = ConstraintFeet(*w, t);
                const int yc = g.Row(c);
                dc->SelectObject(amberBox ? &amber : &magenta);
                dc->MoveTo(x, yc - 10);
                dc->LineTo(x + 50, yc - 10);
                dc->LineTo(x + 50, yc + 10);
                dc->LineTo(x, yc + 10);
                dc->LineTo(x, yc - 10);
                dc->TextOut(x, yc - 30, word);
                FormatText(text, sizeof text, "%d", static_cast<int>(c));
                dc->TextOut(x + 5, yc - 10, text);
                dc->SelectObject(&grey);
            }
            // Whole knots, Mach to the hundredth, tonnes to a tenth, as the
            // F-PLN and FUEL PRED show them, each with its unit.
            const double speed = ShownSpeed(*w, approachSpeed, m_fmc->GetActiveData().Vapp, speedBefore);
            speedBefore = speed;
            if (speed > 1.0)
                FormatText(text, sizeof text, "IAS: %3ld kt", std::lround(speed * kKnotsPerMetrePerSecond));
            else
                FormatText(text, sizeof text, "Mach: %4.2f", speed);
            dc->TextOut(x, g.labelRow + pitch, text);
            FormatText(text, sizeof text, "FOB: %4.1f t", w->GetPredFuel() / 1000.0);
            dc->TextOut(x, g.labelRow + 2 * pitch, text);
            FormatText(text, sizeof text, "DIST: %5d nm",
                       static_cast<int>(w->GetNextLegDistance() * kNauticalMilesPerMetre));
            dc->TextOut(x, g.labelRow + 3 * pitch, text);
        }
        if (w->GetType() == DES_DECCEL_WAYPOINT || w->GetType() == CLB_ACCELL_WAYPOINT) {
            dc->SelectObject(&magenta);
            dc->MoveTo(x - 50, g.Row(a));
            dc->LineTo(x + 50, g.Row(a));
            dc->SelectObject(&grey);
        }
    }
    for (int i = 1; i + 1 < count; ++i) {
        const size_t at = static_cast<size_t>(i);
        if (!level[at])
            continue;
        dc->SelectObject(mach[at] ? &thickBlue : &thinBlue);
        const POINT p = target[at];
        dc->MoveTo(p.x, p.y);
        dc->LineTo(target[at - 1].x, p.y);
        if (level[at + 1]) {
            dc->MoveTo(p.x, p.y);
            dc->LineTo(p.x, target[at + 1].y);
        }
    }
    dc->SelectObject(&grey);
    dc->Polyline(predicted.data(), count);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}
