#include "trainer/VerticalViewDlg.h"

#include <algorithm>
#include <vector>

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

void CVerticalViewDlg::DrawProfile(CDC* dc, const RECT& plot)
{
    if (m_count <= 0 || !m_fmc)
        return;
    const ProfileGeometry g = ProfileGeometry::For(plot);
    dc->FillSolidRect(&plot, 0xFFFFFF);
    CFont font;
    font.CreatePointFont(40, "Courier", dc);
    CFont* oldFont = dc->SelectObject(&font);
    dc->SetTextColor(0x000000);
    CPen thinBlue, thickBlue, amber, magenta, grey;
    thinBlue.CreatePen(PS_SOLID, 1, kBlue);
    thickBlue.CreatePen(PS_SOLID, 3, kBlue);
    amber.CreatePen(PS_SOLID, 1, kAmber);
    magenta.CreatePen(PS_SOLID, 1, kMagenta);
    grey.CreatePen(PS_SOLID, 1, kGrey);
    CPen* oldPen = dc->SelectObject(&grey);

    const int count = std::min(m_count, kMaxWaypoints);
    std::vector<POINT> target(static_cast<size_t>(count)), predicted(static_cast<size_t>(count));
    std::vector<bool> mach(static_cast<size_t>(count), false);
    char text[64];
    for (int i = 0; i < count; ++i) {
        const int x = i * g.step - m_offset;
        waypoint w{};
        if (!m_fmc->GetActiveRoute().GetWayPointData(i, w)) {
            target[static_cast<size_t>(i)] = predicted[static_cast<size_t>(i)] = POINT{x, g.baseline};
            continue;
        }
        dc->TextOut(x, g.labelRow, w.Name);
        const double t = w.TgtAlt * kFeetPerMetre;
        const double a = w.PredAlt * kFeetPerMetre;
        target[static_cast<size_t>(i)] = POINT{x, g.Row(t)};
        predicted[static_cast<size_t>(i)] = POINT{x, g.Row(a)};
        if (t <= 0.0)
            continue;
        const bool constraint = w.AltCstrType == 2 || w.AltCstrType == 3 || w.AltCstrType == 4 || w.AltCstrType == 6 ||
                                w.AltCstrType == 8 || w.AltCstrType == 9 || w.AltCstrType == 10;
        if (!constraint) {
            FormatText(text, sizeof text, "%d", static_cast<int>(t));
            dc->TextOut(x + 5, g.Row(t) - 5, text);
        }
        const char* word = nullptr;
        CPen* boxPen = &magenta;
        switch (w.AltCstrType) {
        case 2:
        case 8: word = "ABOVE"; break;
        case 3:
        case 9: word = "AT"; break;
        case 4:
        case 10: word = "BELOW"; break;
        case 6:
            word = "UNABLE";
            boxPen = &amber;
            break;
        case 7:
            word = "IGNORED";
            boxPen = &amber;
            break;
        default: break;
        }
        if (word) {
            const int yc = g.Row(t);
            dc->SelectObject(boxPen);
            dc->MoveTo(x, yc - 10);
            dc->LineTo(x + 50, yc - 10);
            dc->LineTo(x + 50, yc + 10);
            dc->LineTo(x, yc + 10);
            dc->LineTo(x, yc - 10);
            dc->TextOut(x, yc - 30, word);
            dc->SelectObject(&grey);
        }
        const double speed = w.TgtIASSpd > 0.0 ? w.TgtIASSpd : 50.0;
        if (speed > 1.0)
            FormatText(text, sizeof text, "IAS: %7.2f", speed * kKnotsPerMetrePerSecond);
        else
            FormatText(text, sizeof text, "Mach: %7.4f", speed);
        dc->TextOut(x, g.labelRow + 12, text);
        FormatText(text, sizeof text, "DIST: %5d nm", static_cast<int>(w.NextLegDistance * kNauticalMilesPerMetre));
        dc->TextOut(x, g.labelRow + 40, text);
    }
    for (int i = 1; i + 1 < count; ++i) {
        dc->SelectObject(mach[static_cast<size_t>(i)] ? &thickBlue : &thinBlue);
        const POINT p = target[static_cast<size_t>(i)];
        dc->MoveTo(p.x, p.y);
        dc->LineTo(target[static_cast<size_t>(i - 1)].x, p.y);
        dc->MoveTo(p.x, p.y);
        dc->LineTo(p.x, target[static_cast<size_t>(i + 1)].y);
    }
    dc->SelectObject(&grey);
    dc->Polyline(predicted.data(), count);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}
