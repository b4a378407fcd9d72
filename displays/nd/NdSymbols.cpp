/*
 * Draws two small map symbols from straight strokes sized from the item's own pixel width and
 * height. Each class works out its part lengths once in OnInitialise, so that has to run before
 * Draw, which takes the position and a colour or heading. Without a canvas nothing is drawn.
 */
#include "displays/nd/NdSymbols.h"

#include <cmath>

#include "cockpit/CanvasColours.h"
#include "foundation/Units.h"

CInterceptSymbol::CInterceptSymbol() : BaseDisplayItem("InterceptSymbol.cpp", "InterceptSymbol.h") {}

void CInterceptSymbol::OnInitialise()
{
    m_w = m_widthPx;
    m_h = m_heightPx;
    m_w3 = m_w / 3;
    m_w9 = m_w3 / 3;
    m_h4 = m_h / 4;
}

// The path ends at x and its level is y + m_h, not y. With m_w 27 and m_h 12 it runs flat for 9
// pixels, rises 6, slants to 6 below the level, returns to it and runs flat to x.
void CInterceptSymbol::Draw(int x, int y, COLORREF colour)
{
    if (m_canvas == nullptr)
        return;
    const int lx = x - m_w, ly = y + m_h;
    const int top = y + m_h / 2, bottom = y + 3 * m_h / 2;
    const int rx = x;
    const int points[6][2] = {{lx, ly}, {lx + m_w3, ly}, {lx + m_w3, top}, {lx + 2 * m_w3, bottom}, {lx + 2 * m_w3, ly},
                              {rx, ly}};
    for (int i = 0; i < 5; ++i)
        m_canvas->DrawLine(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], m_widthClass, colour);
    m_canvas->DrawLine(rx, ly, rx - m_w9, ly - m_h4, m_widthClass, colour);
    m_canvas->DrawLine(rx, ly, rx - m_w9, ly + m_h4, m_widthClass, colour);
}

AcSymbol::AcSymbol() : BaseDisplayItem("AcSymbol.cpp", "AcSymbol.h") {}

void AcSymbol::OnInitialise()
{
    m_arm = m_widthPx;
    m_half = m_arm / 2;
    m_widthClass = m_arm / 4;
}

void AcSymbol::Draw(int x, int y, double heading)
{
    // Stored before the canvas check, so the getters give the last position asked for even if
    // nothing was drawn.
    m_lastX = x;
    m_lastY = y;
    if (m_canvas == nullptr)
        return;
    // Angles run clockwise from the top of the screen, hence the minus on dy. The stroke passes
    // through the centre: an arm of 20 reaches 30 pixels each way.
    auto line = [&](double angle, int length) {
        const double a = angle * kRadiansPerDegree;
        const int dx = static_cast<int>(length * std::sin(a)), dy = static_cast<int>(length * std::cos(a));
        const RECT ends{x + dx, y - dy, x - dx, y + dy};
        m_canvas->DrawWideLine(&ends, m_widthClass, CanvasColour::Yellow);
    };
    line(heading, m_arm + m_half);
    line(heading + 90.0, m_arm + m_half);
    // The tail: between the points at the arm's distance 155 degrees either side of the nose.
    const double a1 = (heading + 155.0) * kRadiansPerDegree, a2 = (heading - 155.0) * kRadiansPerDegree;
    const RECT tail{x + static_cast<int>(m_arm * std::sin(a1)), y - static_cast<int>(m_arm * std::cos(a1)),
                    x + static_cast<int>(m_arm * std::sin(a2)), y - static_cast<int>(m_arm * std::cos(a2))};
    m_canvas->DrawWideLine(&tail, m_widthClass, CanvasColour::Yellow);
}
