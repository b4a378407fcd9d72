/*
 * Lays out one hydraulic column and repaints it from a record on each update. OnInitialise places
 * the pump and valve boxes first and then strings the connecting lines between their edges, so the
 * placement options have to be set before it runs. Update and UpdateA320 both end in DrawColumn,
 * which picks colours and parts from the record and the show and hide flags. Those flags are read
 * at every draw and may change later.
 */
#include "displays/ecam/sd_items/HydSysLine.h"

#include <cmath>

#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

HydSysLine::HydSysLine()
    : BaseDisplayItem("$Id: HydSysLine HydSysLine.cpp kestro 1.0 $", "$Id: HydSysLine HydSysLine.h kestro 1.0 $")
{}

// Both flags are read in OnInitialise alone, so a later call moves nothing until the item is
// initialised again.
void HydSysLine::LowerSystemBox(bool lowerStill)
{
    m_lower = true;
    m_lowerStill = lowerStill;
}

void HydSysLine::OnInitialise()
{
    RECT rect;
    GetRect(&rect);
    const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    const int W = R - L;
    const int H = B - T;
    m_cx = L + W / 2;

    auto centred = [&](BaseDisplayItem& item, bool centre, double w, double h, double left, double top) {
        DisplayCentredRecord c;
        c.centreHorizontally = centre ? 1 : 0;
        c.left = L;
        c.top = T;
        c.right = R;
        c.bottom = B;
        c.width = w;
        c.height = h;
        c.leftPercent = left;
        c.topPercent = top;
        c.scale = m_scale;
        c.originX = L;
        c.originY = T;
        c.canvas = m_canvas;
        item.InitialiseCentred(c);
    };
    // The pump top sits at 20 percent with the valve at 40. Lowered, the valve goes to 60 and the
    // pump to 45, or to 50 with lowerStill, which shortens the line between them.
    const double pumpTop = !m_lower ? 20 : (m_lowerStill ? 50 : 45);
    centred(m_pump, true, 40, 10, 0, pumpTop);
    centred(m_valve, true, 40, 10, 0, m_lower ? 60 : 40);
    centred(m_elecTriangle, false, 14, 5, 30, 8);
    centred(m_ratTriangle, false, 14, 5, 50, 8);
    m_elecTriangle.SetType(6);
    m_ratTriangle.SetType(4);

    auto line = [this](SystemLine& l, int x1, int y1, int x2, int y2, bool vertical) {
        SystemLinePixelRecord p;
        p.scale = m_scale;
        p.x1 = x1;
        p.y1 = y1;
        p.x2 = x2;
        p.y2 = y2;
        p.vertical = vertical ? 1 : 0;
        p.canvas = m_canvas;
        l.SetPoints(p);
    };
    POINT pumpTopPt{}, pumpBottom{}, valveTop{}, valveBottom{};
    // These points exist only once the pump and valve are placed above; the lines below take their
    // ends from them.
    m_pump.GetTopCentre(&pumpTopPt);
    m_pump.GetBottomCentre(&pumpBottom);
    m_valve.GetTopCentre(&valveTop);
    m_valve.GetBottomCentre(&valveBottom);
    const int vb = valveBottom.y;
    // A split of -1 means none: the supply then runs up to T and the upper supply has zero length.
    // With T 100, pump top 180 and split 140, the supply covers 180 to 140 and the upper part 140
    // to 100. The split is a pixel position, not a percentage.
    const int split = m_splitY == -1 ? T : m_splitY;
    const int s50 = ScaleLength(50);
    line(m_supply, m_cx, pumpTopPt.y, m_cx, split, true);
    line(m_upperSupply, m_cx, split, m_cx, T, true);
    line(m_pumpToValve, m_cx, pumpBottom.y, m_cx, valveTop.y, true);
    line(m_valveBypass, valveTop.x, valveTop.y, valveBottom.x, valveBottom.y, true);
    line(m_drain, m_cx, vb, m_cx, B, true);
    // The stub starts where the drain does but stops after 50 scaled units, at the height where
    // the lower links branch off. It replaces the drain when the reservoir is hidden.
    line(m_stub, m_cx, vb, m_cx, vb + s50, true);
    // Links run from the centre outwards, because DrawLinkStroke puts its stroke on the second
    // end.
    line(m_leftLower, m_cx, vb + s50, L, vb + s50, false);
    line(m_leftUpper, m_cx, T, L, T, false);
    line(m_rightLower, m_cx, vb + s50, R, vb + s50, false);
    line(m_rightUpper, m_cx, T, R, T, false);

    m_levelBarX = m_cx - W * 15 / 100;
    // The level scale takes 55 percent of the space below the valve. With B 600, vb 400 and W 100
    // it is 110 high, the normal band covers 490 to 520, the low band 570 to 600, and the pointer
    // depth is 12.
    m_scaleHeight = (B - vb) * 55 / 100;
    const int D = m_scaleHeight;
    m_normalBand = RECT{m_cx, B - D, m_cx + W * 10 / 100, B - D + W * 30 / 100};
    m_lowBand = RECT{m_cx, B - W * 30 / 100, m_cx + W * 10 / 100, B};
    m_pointerDepth = (W * 30 / 100) * 40 / 100;
    m_strokeX = W * 5 / 100;
    m_strokeY = W * 5 / 100;
    m_pumpInset = ScaleLength(5);

    m_elecPoint = POINT{L - W * 25 / 100, T + H * 8 / 100};
    m_ratPoint = POINT{m_cx + W * 30 / 100, T + H * 8 / 100};
    m_loAirPoint = POINT{m_cx + W * 15 / 100, T + H * 85 / 100};
    m_pressPoint = POINT{m_cx + W * 15 / 100, T + H * 90 / 100};
    m_xxPoint = POINT{m_cx - W * 30 / 100, T + H * 85 / 100};
}

void HydSysLine::DrawText(const POINT& at, const char* text, COLORREF colour)
{
    DisplayTextRecord t;
    t.x = at.x;
    t.y = at.y;
    t.text = text;
    t.background = Black;
    t.colour = colour;
    t.flags = DRF_FONT160;
    t.lineColour = White;
    m_canvas->DrawTextRecord(&t);
}

void HydSysLine::DrawEnginePump(bool on, bool low, COLORREF colour)
{
    // Low counts only while the pump is on; an off pump gets the amber cross bar whatever the low
    // flag or the passed colour says.
    if (on && low) {
        m_pump.DrawCentredText("LO", Amber);
        return;
    }
    RECT box;
    m_pump.GetRect(&box);
    if (on) {
        m_pump.DrawFrame(colour);
        POINT top{}, bottom{};
        m_pump.GetTopCentre(&top);
        m_pump.GetBottomCentre(&bottom);
        m_canvas->DrawLine(top.x, top.y, bottom.x, bottom.y, m_widthClass, colour);
        return;
    }
    m_pump.DrawFrame(Amber);
    const int y = box.top + (box.bottom - box.top) / 2;
    m_canvas->DrawLine(box.left + m_pumpInset, y, box.right - m_pumpInset, y, m_widthClass, Amber);
}

void HydSysLine::DrawLinkStroke(const SystemLine& line, COLORREF colour)
{
    int x1, y1, x, y;
    line.GetEnds(&x1, &y1, &x, &y);
    m_canvas->DrawLine(x - m_strokeX, y + m_strokeY, x + m_strokeX, y - m_strokeY, m_widthClass, colour);
}

void HydSysLine::DrawElecPump(const HydSysLineRecord& r)
{
    const bool running = r.elecPumpRunning != 0;
    COLORREF text = Amber;
    COLORREF triangle = Amber;
    // Without the normal flag both label and triangle stay amber, running or not; the triangle
    // type still follows the running flag.
    if (r.elecPumpNormal) {
        text = White;
        triangle = running ? Green : White;
    }
    m_elecTriangle.SetType(running ? 7 : 6);
    DrawText(m_elecPoint, "ELEC", text);
    m_elecTriangle.Draw(triangle);
}

void HydSysLine::DrawRat()
{
    DrawText(m_ratPoint, "RAT", White);
    m_ratTriangle.Draw(White);
}

void HydSysLine::DrawReservoir(const HydSysLineRecord& r)
{
    COLORREF colour;
    switch (r.levelStatus) {
    case 0: colour = r.levelNormal ? Green : Amber; break;
    // Status 1 replaces the whole scale, bands included, with XX.
    case 1: DrawText(m_xxPoint, "XX", Amber); return;
    case 5: colour = Red; break;
    default: colour = Amber; break; // 4, 6 and the statuses without a colour of their own
    }
    RECT box;
    GetRect(&box);
    const int B = box.bottom;
    // A level that is no number shows an empty scale.
    const double level = std::isfinite(r.level) ? std::fmax(0.0, std::fmin(r.level, 1000.0)) : 0.0;
    // Level 100 fills the scale height: with 110 pixels, level 50 gives 55. Levels above 100 rise
    // past the scale, and the limit of 1000 keeps the conversion to int in range for ordinary
    // scale heights.
    const int h = static_cast<int>(level / 100.0 * m_scaleHeight);
    // The two extra pixels keep the bar visible at level 0.
    const int top = B - h - 2;
    m_canvas->DrawLine(m_levelBarX, top, m_levelBarX, B, m_widthClass, colour);
    m_canvas->DrawLine(m_levelBarX, top, m_cx, top, m_widthClass, colour);
    m_canvas->DrawLine(m_levelBarX, B, m_cx, B, m_widthClass, colour);
    m_canvas->DrawLine(m_levelBarX, top - m_pointerDepth, m_cx, top, m_widthClass, colour);
    m_canvas->DrawRect(&m_normalBand, m_widthClass, Green);
    m_canvas->DrawRect(&m_lowBand, m_widthClass, Amber);
}

void HydSysLine::DrawColumn(const HydSysLineRecord& r, bool a320, bool showValve)
{
    if (m_canvas == nullptr)
        return;
    const COLORREF system = r.pressureNormal ? Green : Amber;
    auto byByte = [](uint8_t b) { return b ? Green : Amber; };
    m_supply.Draw(byByte(r.supplyPressurised));
    if (a320)
        m_upperSupply.Draw(byByte(r.upperSupplyPressurised));
    DrawEnginePump(r.pumpOn != 0, r.pumpLow != 0, system);
    m_pumpToValve.Draw(byByte(r.pumpDelivering));
    // The valve is left out only for the A320 form with showValve false; a plain line then bridges
    // the gap between pump line and drain.
    if (!a320 || showValve)
        m_valve.DrawByState(r.valveOpen ? 0 : 4);
    else
        m_valveBypass.Draw(system);
    if (m_leftLinks) {
        m_leftLower.Draw(system);
        m_leftUpper.Draw(system);
        DrawLinkStroke(m_leftLower, system);
        DrawLinkStroke(m_leftUpper, system);
    }
    if (m_rightLinks) {
        m_rightLower.Draw(system);
        m_rightUpper.Draw(system);
        DrawLinkStroke(m_rightLower, system);
        DrawLinkStroke(m_rightUpper, system);
    }
    if (m_rat)
        DrawRat();
    if (m_elecPump)
        DrawElecPump(r);
    // Returning here also skips the air pressure and overheat texts, which belong to the
    // reservoir.
    if (m_noReservoir) {
        m_stub.Draw(system);
        return;
    }
    m_drain.Draw(byByte(r.levelNormal));
    DrawReservoir(r);
    // Low air pressure outranks overheat because PRESS and OVHT are written at the same point.
    if (!r.airPressureNormal) {
        DrawText(m_loAirPoint, "LO AIR", Amber);
        DrawText(m_pressPoint, "PRESS", Amber);
    } else if (r.overheat) {
        DrawText(m_pressPoint, "OVHT", Amber);
    }
}

void HydSysLine::Update(const HydSysLineRecord& r)
{
    // The upper supply is not drawn in this form, so with a split set the part above it stays
    // blank.
    DrawColumn(r, false, true);
}

void HydSysLine::UpdateA320(const HydSysLineRecord& r, bool showValve)
{
    DrawColumn(r, true, showValve);
}
