/*
 * Lays out and draws the ENGINE page for two engines. Layout places the boxes and derives text
 * points, marks and lines from them, and Draw combines those stored positions with the values of
 * the record. The lower part has two forms, start valves with ignition letters or nacelle values,
 * and each Draw picks one of them. Value items are handed their data even without a canvas, while
 * text and lines drawn directly on the canvas are then skipped.
 */
#include "displays/ecam/sd_pages/A320SdEng.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {

// The oil dials differ only in range, red band and end label. Fields not
// listed keep their zero defaults.
BasicDialDefinition OilDial(double maximum, double bandStart, double bandEnd, float upper, const char* endLabel)
{
    // maximum belongs to the dial's own scale, while upper is a separate limit that goes with the
    // printed end label: the quantity dial passes 15 and 20, the pressure dial 238 and 300.
    BasicDialDefinition d{};
    d.dial.maximum = maximum;
    d.dial.minimum = 0;
    d.dial.third = 0;
    d.dial.startAngle = -135.0;
    d.arcStart = -45.0;
    d.arcEnd = 110.0;
    d.bandStart = bandStart;
    d.bandEnd = bandEnd;
    d.tick1 = -45.0;
    d.tick2 = -145.0;
    d.tick3 = 110.0;
    d.label1Angle = d.arcStart;
    // Puts the end label 10 degrees beyond the arc, at 120, whereas the first label sits right at
    // the arc start, -45.
    d.label2Angle = d.arcEnd + 10.0;
    d.upperLimit = upper;
    d.lowerLimit = 0.0f;
    CopyText(d.label1, "0", sizeof d.label1);
    CopyText(d.label2, endLabel, sizeof d.label2);
    d.showTicks = 1;
    d.showLabels = 1;
    d.showRedArc = 0;
    d.valueHigh = 0;
    d.needleLine = 1;
    d.showMark = 0;
    d.showInvalid = 1;
    return d;
}

} // namespace

CA320SdEng::CA320SdEng()
    : CA320SdEng("%Z% Zelk-P-0023-1000 CA320SdEng CA320SdEng.cpp $Revision: 1.1 $ ",
                 "%Z% Zelk-P-0023-1000 CA320SdEng Init.cpp $Revision: 1.1 $ ",
                 "%Z% Zelk-P-0023-1000 CA320SdEng Update.cpp $Revision: 1.2 $ ")
{}

CA320SdEng::CA320SdEng(const char* classIdent, const char* initIdent, const char* updateIdent)
    : SdPage(classIdent, initIdent, updateIdent)
{}

// Only statuses 0 and 4 give a number; anything else gives a single space. The pressure is
// converted to psi and cut, not rounded: 210000 Pa is about 30.46 psi and prints as 30. The finite
// and range tests must stay ahead of the cast, which is undefined for values an int cannot hold.
void CA320SdEng::StartAirText(float pascals, int status, char* out, int size)
{
    const double psi = static_cast<double>(pascals) * kPsiPerPascal;
    // The whole number is shown; a pressure no int can hold is not.
    if ((status != 0 && status != 4) || !std::isfinite(psi) || std::fabs(psi) > 1.0e6) {
        std::snprintf(out, static_cast<size_t>(size), " ");
        return;
    }
    std::snprintf(out, static_cast<size_t>(size), "%d", static_cast<int>(psi));
}

// A mark is a T: a dash 32 wide lying 1 above y, with a tick from its middle to 10 below y.
// Lengths are scaled through m_vibN2[0], so Layout places that item before asking for marks.
CA320SdEng::Mark CA320SdEng::MarkAt(int midX, int y) const
{
    const DisplaySdValue& v = m_vibN2[0];
    Mark m;
    m.dash = RECT{midX - v.ScaleLength(16), y - v.ScaleLength(1), midX + v.ScaleLength(16), y - v.ScaleLength(1)};
    m.tick = RECT{midX, y - v.ScaleLength(1), midX, y + v.ScaleLength(10)};
    return m;
}

void CA320SdEng::Layout()
{
    // Must be set before the vibration items below, whose Init calls take it.
    m_vibStyle = SdValueStyle{1, 1, 1, 1};
    m_title.InitialiseBox(BoxRecord(100, 10, 65, 0));
    // u scales through the title, which is why the title is placed before its first use.
    auto u = [this](int n) { return m_title.ScaleLength(n); };

    m_separatorPen = static_cast<int>(15 * m_scale);
    const int squareBottom = m_originY + static_cast<int>(800 * m_scale);
    m_separator = RECT{m_originX + u(550), squareBottom - u(150), m_originX + u(550), m_originY + u(70)};

    // Half the box width is taken off m_columnX, so each box is centred on its column: a column at
    // 20 gives a box from 15 to 25. Dials, valves and nacelle values are centred the same way.
    for (int e = 0; e < 2; ++e)
        m_fuelUsed[e].InitialiseBox(BoxRecord(10, 10, m_columnX[e] - 5, 11));
    // Centred on m_legendX: a value of 32 would give a box from 16 to 48, the place the other
    // legends have as fixed numbers.
    m_fuelUsedLegend.InitialiseBox(BoxRecord(m_legendX, 8, m_legendX / 2, 6));
    m_fuelUsedLegend.SlantDashes();

    m_oilLegend.SetTexts("OIL", "QTY");
    m_oilLegend.SetColours(White, White);
    m_oilLegend.InitialiseBox(BoxRecord(32, 8, 16, 20));
    const BasicDialDefinition quantity = OilDial(15.0, 0, 0, 20.0f, "20");
    for (int e = 0; e < 2; ++e) {
        m_oilQuantity[e].SetScale(quantity);
        m_oilQuantity[e].InitialiseBox(BoxRecord(18, 18, m_columnX[e] - 9, 17));
    }

    const BasicDialDefinition pressure = OilDial(238.0, -80.0, -40.0, 300.0f, "300");
    for (int e = 0; e < 2; ++e) {
        m_oilPressure[e].SetScale(pressure);
        m_oilPressure[e].InitialiseBox(BoxRecord(18, 18, m_columnX[e] - 9, 35));
    }
    m_pressureLegend.SetSingleText("PSI");
    m_pressureLegend.HideDashes();
    m_pressureLegend.InitialiseBox(BoxRecord(32, 8, 16, 38));

    // Gives a text point m_legendRaise above the top centre of the item, so the item must already
    // have its box.
    auto raised = [this](DisplaySdValue& v) {
        POINT p{};
        v.GetTopCentre(&p);
        return POINT{p.x, p.y - v.ScaleLength(m_legendRaise)};
    };
    for (int e = 0; e < 2; ++e) {
        m_vibN1[e].InitialiseBox(BoxRecord(10, 10, m_vibrationX[e] - 5, 15));
        m_vibN1[e].Init(m_vibStyle);
        m_vibN2[e].InitialiseBox(BoxRecord(10, 10, m_vibrationX[e] - 5, 30));
        m_vibN2[e].Init(m_vibStyle);
        m_vibN1Points[e] = raised(m_vibN1[e]);
        m_vibN2Points[e] = raised(m_vibN2[e]);
    }

    for (int e = 0; e < 2; ++e)
        m_oilTemp[e].InitialiseBox(BoxRecord(10, 10, m_columnX[e] - 5, 60));
    m_oilTempLegend.SetSingleText("&");
    m_oilTempLegend.InitialiseBox(BoxRecord(32, 8, 16, 55));
    m_oilTempLegend.SlantDashes();

    for (int e = 0; e < 2; ++e)
        m_startValves[e].InitialiseBox(BoxRecord(6, 6, m_columnX[e] - 3, 72));
    // Mirrors the offsets of the second engine: the pressure text lies 60 to the right of the
    // first valve's centre and 60 to the left of the second's.
    const int side[2] = {1, -1};
    for (int e = 0; e < 2; ++e) {
        DisplayValve& v = m_startValves[e];
        POINT top{}, bottom{};
        v.GetTopCentre(&top);
        v.GetBottomCentre(&bottom);
        m_pressurePoints[e] = POINT{bottom.x + side[e] * v.ScaleLength(60), bottom.y + v.ScaleLength(20)};
        m_aPoints[e] = POINT{top.x + side[e] * v.ScaleLength(100), top.y + v.ScaleLength(30)};
        m_bPoints[e] = POINT{top.x + side[e] * v.ScaleLength(110), top.y + v.ScaleLength(30)};
    }
    POINT legendTop{};
    m_oilTempLegend.GetTopCentre(&legendTop);
    // Hung below the oil temperature legend, so it moves with that legend and not with the valves.
    m_ignPoint = POINT{legendTop.x, legendTop.y + u(140)};

    for (int e = 0; e < 2; ++e)
        m_nacelle[e].InitialiseBox(BoxRecord(10, 10, m_columnX[e] - 5, 75));
    m_nacelleLegend.SetTexts("NAC", "&");
    m_nacelleLegend.InitialiseBox(BoxRecord(32, 8, 16, 70));
    m_nacelleLegend.SlantDashes();

    const DisplaySdValue& ref = m_vibN2[0];
    auto s = [&ref](int n) { return ref.ScaleLength(n); };
    POINT n1Top[2]{};
    m_vibN1[0].GetTopCentre(&n1Top[0]);
    m_vibN1[1].GetTopCentre(&n1Top[1]);
    // Middle of the two N1 boxes; filter titles and marks share it, so they stay in line when
    // m_vibrationX changes.
    const int midX = (n1Top[0].x + n1Top[1].x) / 2;
    m_oilFilterPoint = POINT{midX, n1Top[0].y + s(220)};
    m_fuelFilterPoint = POINT{midX, n1Top[0].y + s(380)};
    for (int e = 0; e < 2; ++e) {
        m_oilClogPoints[e] = POINT{n1Top[e].x, m_oilFilterPoint.y + s(35)};
        m_fuelClogPoints[e] = POINT{n1Top[e].x, m_fuelFilterPoint.y + s(35)};
    }
    POINT n2Top{};
    m_vibN2[0].GetTopCentre(&n2Top);
    // Marks 0 and 1 belong to the vibration texts and are drawn by DrawVibrations; 2 and 3 sit
    // between the CLOG points and are drawn by Draw.
    m_marks[0] = MarkAt(midX, n1Top[0].y);
    m_marks[1] = MarkAt(midX, n2Top.y);
    m_marks[2] = MarkAt(midX, m_oilClogPoints[0].y);
    m_marks[3] = MarkAt(midX, m_fuelClogPoints[0].y);

    for (int e = 0; e < 2; ++e) {
        DisplayValve& v = m_startValves[e];
        // near is the valve edge on the side of its pressure text, far the opposite one: right and
        // left for the first engine, swapped for the second.
        POINT near{}, far{};
        if (e == 0) {
            v.GetRightMiddle(&near);
            v.GetLeftMiddle(&far);
        } else {
            v.GetLeftMiddle(&near);
            v.GetRightMiddle(&far);
        }
        const POINT upper{m_pressurePoints[e].x, m_pressurePoints[e].y - s(10)};
        // Three lines per engine, at 0 to 2 and 3 to 5: an upright from valve height to just above
        // the pressure text, a line from there back to the near edge, and a stub of 40 leading
        // away from the far edge.
        m_valveLines[3 * e] = RECT{upper.x, near.y, upper.x, upper.y};
        m_valveLines[3 * e + 1] = RECT{upper.x, upper.y, near.x, near.y};
        m_valveLines[3 * e + 2] = RECT{far.x, far.y, far.x - side[e] * s(40), far.y};
    }
}

void CA320SdEng::Draw(const uint8_t* a)
{
    const SdA320EngineData d = RecordAt<SdA320EngineData>(a, 0);
    // Set before the F.USED legend below takes its text, so a change of units shows in the same
    // Draw.
    CopyText(m_unit, d.unitsLbs != 0 ? "LBS" : "KG", sizeof m_unit);
    m_title.DrawTitle("ENGINE", true);
    if (m_canvas != nullptr)
        m_canvas->DrawLine(&m_separator, m_separatorPen, White);

    m_fuelUsed[0].DrawValue(d.fuelUsed[0].value, d.fuelUsed[0].status);
    m_fuelUsed[1].DrawValue(d.fuelUsed[1].value, d.fuelUsed[1].status);
    m_fuelUsedLegend.SetTexts("F.USED", m_unit);
    m_fuelUsedLegend.DrawFrame();

    auto dial = [](const SdValue& v) { return BasicDialValue{1000, 1000, v.value, v.status}; };
    m_oilLegend.DrawFrame();
    m_oilQuantity[0].DrawInColour(dial(d.oil[0].quantity), White);
    m_oilQuantity[1].DrawInColour(dial(d.oil[1].quantity), White);
    m_pressureLegend.DrawFrame();
    m_oilPressure[0].DrawInColour(dial(d.oil[0].pressure), White);
    m_oilPressure[1].DrawInColour(dial(d.oil[1].pressure), White);

    DrawVibrations({d.vibration[0].n1, d.vibration[1].n1}, {d.vibration[0].n2, d.vibration[1].n2});

    if (m_canvas != nullptr) {
        m_canvas->DrawTextCentre(&m_oilFilterPoint, "OIL  FILTER", Black, Green, BaseDisplay::FontLarge);
        m_canvas->DrawTextCentre(&m_fuelFilterPoint, " F. FILTER", Black, Green, BaseDisplay::FontLarge);
        for (int e = 0; e < 2; ++e) {
            if (d.oilClog[e] != 0)
                m_canvas->DrawTextCentre(&m_oilClogPoints[e], "CLOG", Black, Amber, BaseDisplay::FontLarge);
            if (d.fuelClog[e] != 0)
                m_canvas->DrawTextCentre(&m_fuelClogPoints[e], "CLOG", Black, Amber, BaseDisplay::FontLarge);
        }
        DrawMark(m_marks[2]);
        DrawMark(m_marks[3]);
    }

    // Read once, so both temperatures flash in step.
    const bool flash = m_sim->Get(BlinkPhase30) != 0;
    m_oilTemp[0].DrawText(d.oil[0].temperature.value, d.oil[0].temperature.status, flash);
    m_oilTemp[1].DrawText(d.oil[1].temperature.value, d.oil[1].temperature.status, flash);
    m_oilTempLegend.DrawFrame();

    // Either engine starting switches both columns to the start display.
    if (d.startShown[0] != 0 || d.startShown[1] != 0)
        DrawStart(d);
    else
        DrawNacelle(d);
}

// The four values are updated even with no canvas; only the labels and marks need one.
void CA320SdEng::DrawVibrations(const SdValue (&n1)[2], const SdValue (&n2)[2])
{
    m_vibN1[0].Update(n1[0].value, n1[0].status);
    m_vibN1[1].Update(n1[1].value, n1[1].status);
    m_vibN2[0].Update(n2[0].value, n2[0].status);
    m_vibN2[1].Update(n2[1].value, n2[1].status);
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawTextCentre(&m_vibN1Points[0], "VIB", Black, Green, BaseDisplay::FontLarge);
    m_canvas->DrawTextCentre(&m_vibN1Points[1], "(N1)", Black, Green, BaseDisplay::FontLarge);
    m_canvas->DrawTextCentre(&m_vibN2Points[0], "VIB", Black, Green, BaseDisplay::FontLarge);
    m_canvas->DrawTextCentre(&m_vibN2Points[1], "(N2)", Black, Green, BaseDisplay::FontLarge);
    DrawMark(m_marks[0]);
    DrawMark(m_marks[1]);
}

void CA320SdEng::DrawMark(const Mark& m)
{
    m_canvas->DrawLine(&m.dash, 1, White);
    m_canvas->DrawLine(&m.tick, 1, White);
}

// The alternative to DrawStart: these boxes overlap the start valves (from 75 down against 72 to
// 78, on the same columns), so only one of the two may run per Draw.
void CA320SdEng::DrawNacelle(const SdA320EngineData& d)
{
    m_nacelle[0].DrawValue(d.engineAir[0].value, d.engineAir[0].status);
    m_nacelle[1].DrawValue(d.engineAir[1].value, d.engineAir[1].status);
    m_nacelleLegend.DrawFrame();
}

void CA320SdEng::DrawStart(const SdA320EngineData& d)
{
    for (int e = 0; e < 2; ++e)
        m_startValves[e].DrawByState(d.startValve[e] != 0 ? 1 : 0);
    if (m_canvas == nullptr)
        return;
    for (int e = 0; e < 2; ++e) {
        const int status = d.startAir[e].status;
        char text[16];
        StartAirText(d.startAir[e].value, status, text, sizeof text);
        // StartAirText blanks every status but 0 and 4, so a green number means status 0 and an
        // amber one status 4.
        m_canvas->DrawTextCentre(&m_pressurePoints[e], text, Black, status == 4 ? Amber : Green,
                                 BaseDisplay::FontSmall);
    }
    for (int e = 0; e < 2; ++e) {
        const uint8_t b = d.ignition[e];
        // Bit 0 selects A and outranks bit 1, which selects B; bit 2 alone selects both. So 0x01
        // and 0x03 show A, 0x02 and 0x06 show B, 0x04 shows A and B, and 0 shows neither.
        const bool showA = (b & 0x01) != 0 || ((b & 0x02) == 0 && (b & 0x04) != 0);
        const bool showB = (b & 0x01) == 0 && ((b & 0x02) != 0 || (b & 0x04) != 0);
        if (showA)
            m_canvas->DrawTextLeft(&m_aPoints[e], "A", Black, Green, BaseDisplay::FontSmall);
        if (showB)
            m_canvas->DrawTextLeft(&m_bPoints[e], "B", Black, Green, BaseDisplay::FontSmall);
    }
    m_canvas->DrawTextCentre(&m_ignPoint, "IGN", Black, White, BaseDisplay::FontSmall);
    const int width = m_startValves[0].GetLineWidth();
    for (const RECT& line : m_valveLines)
        m_canvas->DrawLine(&line, width, Green);
}
