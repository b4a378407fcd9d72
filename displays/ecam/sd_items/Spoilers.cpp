/*
 * Spreads a row of panels over the item and paints each according to its state. Spoilers hands its
 * rectangle, scale and canvas to DisplaySpoilers, which derives pitch, height and step and gives
 * each panel its own record. Drawing follows the same chain with one state per panel. The count
 * has to be set before placement, because Draw uses it directly while the positions stem from
 * Initialise.
 */
#include "displays/ecam/sd_items/Spoilers.h"

#include <algorithm>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

void DisplaySpoiler::Initialise(const SpoilerPanelRecord& r)
{
    m_r = r;
    const int w = m_r.penClass;
    m_centreX = m_r.x + m_r.width / 2;
    m_top = m_r.y - m_r.height;
    m_doubleWidth = 2 * w;
    m_chevronHalfWidth = w;
    // Also sets the number's distance above the panel: pen classes 1 to 3 give fonts 50, 100 and
    // 150 and offsets of 3, 6 and 10 pixels.
    m_numberFont = 50 * w;
    DisplayBoxRecord b;
    b.width = 4.0;
    b.height = 4.0;
    b.scale = m_r.scale;
    b.originX = m_r.x + 1;
    b.originY = m_top - 1;
    b.canvas = m_r.canvas;
    b.options[1] = 1;
    m_triangle.InitialiseBox(b);
    m_triangle.SetType(0);
}

void DisplaySpoiler::DrawBaseline(int state)
{
    // Only state 2 turns the baseline amber; a failed panel keeps it green under its amber
    // triangle. The canvas is not tested here, so callers do it first.
    m_r.canvas->DrawLine(m_r.x + 1, m_r.y - 1, m_r.x + m_r.width - 1, m_r.y - 1, m_r.penClass,
                         state == 2 ? Amber : Green);
}

void DisplaySpoiler::Draw(int state)
{
    if (m_r.canvas == nullptr)
        return;
    DrawBaseline(state);
    switch (state) {
    case 2:
        m_r.canvas->DrawIntCentre(m_centreX, m_top - m_numberFont / 15, m_r.number, Black, Amber, m_numberFont);
        break;
    case 3:
        m_triangle.SetType(0);
        m_triangle.Draw(Amber);
        break;
    case 0:
        m_triangle.SetType(0);
        m_triangle.Draw(Green);
        break;
    default: break;
    }
}

void DisplaySpoiler::DrawNumbered(int state, int k)
{
    if (m_r.canvas == nullptr)
        return;
    DrawBaseline(state);
    switch (state) {
    case 2: m_r.canvas->DrawIntCentre(m_centreX, m_top - m_numberFont / 15, k + 1, Black, Amber, m_numberFont); break;
    case 3:
        m_triangle.SetType(0);
        m_triangle.Draw(Amber);
        break;
    case 0: DrawArrow(); break;
    default: break;
    }
}

void DisplaySpoiler::DrawArrow()
{
    m_r.canvas->DrawLine(m_centreX, m_r.y - 1, m_centreX, m_top, m_r.penClass, Green);
    m_r.canvas->DrawChevronUp(m_centreX, m_top, m_r.penClass, m_doubleWidth, m_chevronHalfWidth, Green);
}

const char* DisplaySpoilers::SourceIdent()
{
    return "%Z% DisplaySpoilers Zelk_P_0001_03 Spoilers.cpp $Revision: 1.1 $";
}

const char* DisplaySpoilers::HeaderIdent()
{
    return "%Z% DisplaySpoilers Zelk_P_0001_03 Spoilers.h $Revision: 1.1 $";
}

void DisplaySpoilers::SetCount(int n)
{
    // At least 2 keeps m_half, a divisor in ComputeGeometry, above zero; the maximum is the size
    // of m_panels.
    m_count = std::clamp(n, 2, kMaxPanels);
}

void DisplaySpoilers::Initialise(const SpoilerRowRecord& r)
{
    m_r = r;
    ComputeGeometry();
    LayOutPanels();
}

void DisplaySpoilers::ComputeGeometry()
{
    // Twelve panels in a row 240 wide and 50 high give a pitch of 20, a panel height of 20, a step
    // of 5 and pen class 3.
    const int halfWidth = (m_r.right - m_r.left) / 2;
    m_half = m_count / 2;
    m_pitch = halfWidth / m_half;
    const int h = m_r.bottom - m_r.top;
    m_panelHeight = (h / 10) * 4;
    m_step = (h - m_panelHeight) / m_half;
    m_penClass = std::clamp(h / 10, 1, 3);
}

void DisplaySpoilers::LayOutPanels()
{
    SpoilerPanelRecord p;
    p.canvas = m_r.canvas;
    p.width = (m_pitch / 10) * 7;
    p.height = m_panelHeight;
    p.penClass = m_penClass;
    p.scale = m_r.scale;
    int yLast = m_r.bottom;
    // With those twelve panels the left half is numbered 6 to 1 and climbs from the bottom to 25
    // pixels above it; the right half starts at that same height, yLast, and descends, numbered 1
    // to 6.
    for (int a = 0; a < m_half; ++a) {
        p.number = 6 - a;
        p.x = m_r.left + a * m_pitch;
        p.y = m_r.bottom - a * m_step;
        yLast = p.y;
        m_panels[a].Initialise(p);
    }
    for (int a = m_half; a < m_count; ++a) {
        p.number = a - 5;
        p.x = m_r.left + a * m_pitch;
        p.y = yLast + (a - m_half) * m_step;
        m_panels[a].Initialise(p);
    }
}

void DisplaySpoilers::Draw(const int* states)
{
    for (int i = 0; i < m_count; ++i) {
        // Ten panels come out numbered 5 to 1 and 1 to 5, since DrawNumbered adds one to the
        // index. These numbers replace the ones from the layout.
        if (m_numbered)
            m_panels[i].DrawNumbered(states[i], i < 5 ? 4 - i : i - 5);
        else
            m_panels[i].Draw(states[i]);
    }
}

Spoilers::Spoilers()
    : BaseDisplayItem("%Z% Spoilers Zelk_P_0001_03 Spoilers.cpp $Revision: 1.1 $",
                      "%Z% Spoilers Zelk_P_0001_03 Spoilers.h $Revision: 1.1 $")
{}

void Spoilers::OnInitialise()
{
    RECT r;
    GetRect(&r);
    SpoilerRowRecord row;
    row.canvas = m_canvas;
    row.left = r.left;
    row.top = r.top;
    row.right = r.right;
    row.bottom = r.bottom;
    row.scale = m_scale;
    m_row.Initialise(row);
}
