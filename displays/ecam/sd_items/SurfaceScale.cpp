/*
 * Paints a vertical scale line with triangular indexes that slide along it. Placement works out
 * the pixel positions once; each public draw method tests the canvas, draws the line plain or with
 * a stub, then adds its index or indexes. The helpers rely on that canvas test. m_stubLeft decides
 * the sides, and ToPixels turns a position into an offset from the centre.
 */
#include "displays/ecam/sd_items/SurfaceScale.h"

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

SdSurfaceLine::SdSurfaceLine()
    : BaseDisplayItem("%Z% SdSurfaceLine Zelk_P_0001_03 SurfaceScale.cpp $Revision: 1.1 $",
                      "%Z% SdSurfaceLine Zelk_P_0001_03 SurfaceScale.h $Revision: 1.1 $")
{}

void SdSurfaceLine::SetNeutralMark(double position)
{
    // Kept as a position and converted at drawing time, so it does not depend on placement; only
    // DrawScaleWithStub shows it.
    m_neutral = static_cast<float>(position);
    m_neutralShown = true;
}

void SdSurfaceLine::OnInitialise()
{
    RECT r;
    GetRect(&r);
    POINT top;
    GetTopCentre(&top);
    m_cx = top.x;
    m_top = r.top;
    m_bottom = r.bottom;
    const int H = r.bottom - r.top;
    const int s3 = ScaleLength(3);
    m_topMark = RECT{m_cx - s3, r.top, m_cx + s3, r.top + H * 5 / 100};
    m_bottomMark = RECT{m_cx - s3, r.bottom - H * 5 / 100, m_cx + s3, r.bottom};
    m_s20 = ScaleLength(20);
    m_s8 = ScaleLength(8);
    m_s6 = ScaleLength(6);
    m_s10 = ScaleLength(10);
    m_s50 = ScaleLength(50);
    m_halfLength = H / 2;
    m_centreY = r.top + m_halfLength;
    const int s12 = ScaleLength(12), s4 = ScaleLength(4);
    // Marks 0 and 1 are the top and bottom pair left of the line, 2 and 3 the pair right of it;
    // DrawScaleWithStub relies on this order.
    m_stubMarks[0] = RECT{m_cx - m_s6, r.top - s12, m_cx, r.top + s4};
    m_stubMarks[1] = RECT{m_cx - m_s6, r.bottom, m_cx, r.bottom + m_s8};
    m_stubMarks[2] = RECT{m_cx + m_s6, r.top - s12, m_cx, r.top + s4};
    m_stubMarks[3] = RECT{m_cx + m_s6, r.bottom, m_cx, r.bottom + m_s8};
}

void SdSurfaceLine::DrawLeftIndex(float p)
{
    // Subtracting makes a positive offset move the index up the screen. The base stands 20 scaled
    // units left of the line and the tip touches it.
    const int y = m_centreY - ToPixels(p);
    const int bx = m_cx - m_s20;
    m_canvas->DrawLine(bx, y - m_s8, bx, y + m_s8, m_widthClass, Green);
    m_canvas->DrawLine(bx, y - m_s8, m_cx, y, m_widthClass, Green);
    m_canvas->DrawLine(m_cx, y, bx, y + m_s8, m_widthClass, Green);
}

void SdSurfaceLine::DrawRightIndex(float p)
{
    const int y = m_centreY - ToPixels(p);
    const int bx = m_cx + m_s20;
    m_canvas->DrawLine(bx, y - m_s8, bx, y + m_s8, m_widthClass, Green);
    m_canvas->DrawLine(bx, y - m_s8, m_cx, y, m_widthClass, Green);
    m_canvas->DrawLine(m_cx, y, bx, y + m_s8, m_widthClass, Green);
}

void SdSurfaceLine::DrawScale(COLORREF colour)
{
    m_canvas->DrawLine(m_cx, m_top, m_cx, m_bottom, m_widthClass, colour);
    m_canvas->DrawRect(&m_topMark, 1, White);
    m_canvas->DrawRect(&m_bottomMark, 1, White);
}

void SdSurfaceLine::DrawScaleWithStub(COLORREF colour)
{
    const int stubEnd = m_stubLeft ? m_cx - m_s6 : m_cx + m_s6;
    m_canvas->DrawLine(m_cx, m_top, m_cx, m_bottom, m_widthClass, colour);
    const int first = m_stubLeft ? 0 : 2;
    m_canvas->DrawRect(&m_stubMarks[first], m_widthClass, White);
    m_canvas->DrawRect(&m_stubMarks[first + 1], m_widthClass, White);
    m_canvas->DrawLine(m_cx, m_centreY, stubEnd, m_centreY, m_widthClass, colour);
    if (m_neutralShown) {
        const int y = m_centreY - ToPixels(m_neutral);
        m_canvas->DrawLine(m_cx, y, stubEnd, y, m_widthClass, colour);
    }
}

void SdSurfaceLine::DrawXx(int x)
{
    DisplayTextRecord t;
    t.x = x;
    t.y = m_centreY;
    t.text = "XX";
    t.background = Black;
    t.colour = Amber;
    t.lineColour = Amber;
    t.flags = DRF_FONT160;
    m_canvas->DrawTextRecord(&t);
}

void SdSurfaceLine::DrawIndexOrXx(const SdSurfaceRecord& r)
{
    // The index and the XX stand opposite the stub, and only status 1 gives XX. With unscaled
    // lengths and the line at 100, the text goes to 110 on the right or 70 on the left.
    if (r.status == 1)
        DrawXx(m_stubLeft ? m_cx + m_s10 : m_cx + m_s20 - m_s50);
    else if (m_stubLeft)
        DrawRightIndex(r.position);
    else
        DrawLeftIndex(r.position);
}

void SdSurfaceLine::DrawSingle(float position)
{
    if (m_canvas == nullptr)
        return;
    DrawScale(White);
    // Here m_stubLeft names the side of the index itself, the reverse of DrawIndexOrXx; no stub is
    // drawn.
    if (m_stubLeft)
        DrawLeftIndex(position);
    else
        DrawRightIndex(position);
}

void SdSurfaceLine::DrawPair(float a, float b)
{
    if (m_canvas == nullptr)
        return;
    DrawScale(White);
    DrawLeftIndex(a);
    DrawRightIndex(b);
}

void SdSurfaceLine::DrawPlain(const SdSurfaceRecord& r, bool valid)
{
    if (m_canvas == nullptr)
        return;
    // The valid flag colours only the line; whether XX replaces the index depends on the record's
    // status alone.
    DrawScale(valid ? White : Amber);
    DrawIndexOrXx(r);
}

void SdSurfaceLine::Draw(const SdSurfaceRecord& r, bool valid)
{
    if (m_canvas == nullptr)
        return;
    DrawScaleWithStub(valid ? White : Amber);
    DrawIndexOrXx(r);
}
