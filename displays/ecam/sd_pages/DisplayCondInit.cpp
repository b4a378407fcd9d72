/*
 * Places everything the COND page draws and works out the rectangles and lines between those
 * items, so that drawing only has to read them. Layout positions the controllers, outline, valves
 * and texts, and calls LayoutCargo and LayoutLines for the derived parts. LayoutCargo measures
 * from the two cargo controllers, and LayoutLines joins the placed boxes with ducts, so a box has
 * to be placed before either helper takes a point from it.
 */
#include "displays/ecam/sd_pages/DisplayCond.h"

void CDisplayCond::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 2, 0));
    // The zone controllers stand 12 apart: n = 6 lies at m_rowBase + 12 + 72 = m_rowBase + 84.
    for (int n = 0; n < 7; ++n) {
        TempCtl& c = m_controllers[n];
        c.InitialiseBox(BoxRecord(8, 10, m_rowBase + 12 + 12 * n, m_rowTop));
        const POINT t = Top(c);
        // The mask reaches 20 scaled units to each side of the controller's top point, 5 above it
        // and 20 below. DrawOutline fills it black to clear the outline there before the
        // controller is drawn.
        m_controllerMasks[n] =
            RECT{t.x - c.ScaleLength(20), t.y - c.ScaleLength(5), t.x + c.ScaleLength(20), t.y + c.ScaleLength(20)};
    }
    m_controllers[0].ShowColdLegend();
    m_controllers[6].ShowHotLegend();
    // Controller 8 goes on the left and 7 on the right, against their numbers; DrawControllers
    // swaps their record pairs to match.
    m_controllers[8].InitialiseBox(BoxRecord(8, 10, 27, 70));
    // The value is hidden here because DrawCargo writes the same record field itself at
    // m_valuePoints[1].
    m_controllers[8].HideValue();
    m_controllers[8].ShowHotLegend();
    m_controllers[8].ShowColdLegend();
    m_controllers[7].InitialiseBox(BoxRecord(8, 10, 68, 70));
    m_controllers[7].HideValue();
    m_outline.InitialiseBox(BoxRecord(96, 18, m_outlineLeft, m_outlineTop));
    LayoutCargo();

    m_hotValves[0].InitialiseBox(BoxRecord(6, 6, 4, 60));
    m_hotValves[1].InitialiseBox(BoxRecord(6, 6, 89, 60));
    m_crossoverValve.InitialiseBox(BoxRecord(6, 6, 44, 38));
    m_coldValve.InitialiseBox(BoxRecord(6, 6, 39, 67));
    const SdTextStyle style{1, 1, 0, 0};
    // The null entry stands for the side's own number, so side 0 reads HOT, AIR, 1 at heights 70,
    // 74 and 78.
    const char* hot[3] = {"HOT", "AIR", nullptr};
    const char* numbers[2] = {"1", "2"};
    const double hotLefts[2] = {7, 92};
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 3; ++i) {
            m_hotLabels[side][i].InitialiseBox(BoxRecord(5, 5, hotLefts[side], 70 + 4 * i));
            m_hotLabels[side][i].SetText(hot[i] != nullptr ? hot[i] : numbers[side], style);
        }
    m_coldTexts[0].InitialiseBox(BoxRecord(5, 5, 50, 72));
    m_coldTexts[0].SetText("COLD", style);
    m_coldTexts[1].InitialiseBox(BoxRecord(5, 5, 50, 76));
    m_coldTexts[1].SetText("AIR", style);
    // Has to stay last: it takes points from the cold texts, hot labels and valves, and the bottom
    // of m_cargoBoxes[0].
    LayoutLines();
}

void CDisplayCond::LayoutCargo()
{
    const SdTextStyle style{1, 1, 0, 0};
    m_cargoTexts[0].InitialiseBox(BoxRecord(15, 0, 32.5, 57));
    m_cargoTexts[0].SetText("FWD", style);
    m_cargoTexts[1].InitialiseBox(BoxRecord(15, 0, 68, 57));
    m_cargoTexts[1].SetText("BULK", style);
    auto s = [&](int n) { return m_cargoTexts[0].ScaleLength(n); };
    for (int i = 0; i < 2; ++i) {
        const POINT l = Left(m_cargoTexts[i]);
        const POINT r = Right(m_cargoTexts[i]);
        // Each box is 80 scaled units tall, 30 above the text's left point and 50 below it, and
        // starts 70 to the left of the text.
        m_cargoBoxes[i] = RECT{l.x - s(70), l.y - s(30), r.x, l.y + s(50)};
    }
    const POINT c7 = Top(m_controllers[7]);
    const POINT c8 = Top(m_controllers[8]);
    m_cargoBoxes[2] = RECT{c7.x - s(70), c7.y - s(5), c7.x + s(70), c7.y + s(100)};
    m_valuePoints[0] = POINT{m_cargoBoxes[0].left + s(120), Left(m_cargoTexts[1]).y};
    // The point follows controller 8 sideways and the first box in height, 10 units above its
    // bottom edge. m_valuePoints[3] ties controller 7 to the second box in the same way.
    m_valuePoints[1] = POINT{c8.x, m_cargoBoxes[0].bottom - s(10)};
    m_valuePoints[2] = POINT{m_cargoBoxes[1].left + s(130), m_valuePoints[0].y};
    m_valuePoints[3] = POINT{c7.x, m_cargoBoxes[1].bottom - s(10)};
    const POINT v2 = m_valuePoints[1];
    const POINT v4 = m_valuePoints[3];
    m_valueMasks[0] = RECT{v2.x - s(20), v2.y - s(5), v2.x + s(20), v2.y + s(30)};
    m_valueMasks[1] = RECT{v4.x - s(30), v4.y - s(10), v4.x + s(30), v4.y + s(20)};
    m_valueMasks[2] = RECT{c7.x - s(30), c7.y - s(10), c7.x + s(30), c7.y + s(20)};
    // Holds a line, not an area: left and top are its start, right and bottom its end. Equal x
    // values make it vertical.
    m_bulkDuct = RECT{c7.x, c7.y, c7.x, m_cargoBoxes[1].bottom};
}

void CDisplayCond::LayoutLines()
{
    // The caller gives only the far y. Both ends share the start's x, so the line cannot slant.
    auto vertical = [&](SystemLine& l, POINT from, int toY) {
        l.SetPoints(SystemLinePixelRecord{m_scale, from.x, from.y, from.x, toY, 1, m_canvas});
    };
    auto horizontal = [&](SystemLine& l, POINT from, int toX) {
        l.SetPoints(SystemLinePixelRecord{m_scale, from.x, from.y, toX, from.y, 0, m_canvas});
    };
    TempCtl* c = m_controllers;
    const POINT coldTop = Top(m_coldTexts[0]);
    const POINT cvLeft = Left(m_coldValve);
    const POINT cvRight = Right(m_coldValve);
    vertical(m_coldLines[0], POINT{coldTop.x, cvLeft.y}, coldTop.y);
    horizontal(m_coldLines[1], cvRight, coldTop.x);
    // Starts at the valve's left point but at the height of its right one, which keeps it on the
    // same row as m_coldLines[1].
    horizontal(m_coldLines[2], POINT{cvLeft.x, cvRight.y}, Bottom(c[8]).x);
    vertical(m_coldLines[3], POINT{Bottom(c[8]).x, Left(c[8]).y - m_coldValve.ScaleLength(18)}, m_cargoBoxes[0].bottom);

    const POINT hv1 = Top(m_hotValves[0]);
    const POINT hv2 = Top(m_hotValves[1]);
    horizontal(m_ductsB[0], Bottom(c[0]), hv2.x);
    vertical(m_ductsB[1], hv2, Bottom(c[0]).y);
    vertical(m_ductsB[2], hv2, Top(m_hotLabels[1][0]).y);

    // This box only supplies a point: its top gives the row of the group A main, and its x is
    // where the branch to controller 8 leaves that main.
    m_reference.InitialiseBox(BoxRecord(5, 5, 15, 50));
    const int refY = Top(m_reference).y;
    vertical(m_ductsA[4], hv1, refY);
    horizontal(m_ductsA[0], POINT{hv1.x, refY}, Bottom(c[6]).x);
    vertical(m_ductsA[6], Top(m_reference), Bottom(c[8]).y);
    horizontal(m_ductsA[7], POINT{Top(m_reference).x, Bottom(c[8]).y}, Bottom(c[8]).x);
    vertical(m_ductsA[1], POINT{Bottom(c[1]).x, refY}, Bottom(c[1]).y);
    vertical(m_ductsA[2], POINT{Bottom(c[4]).x, refY}, Bottom(c[4]).y);
    vertical(m_ductsA[3], POINT{Bottom(c[6]).x, refY}, Bottom(c[6]).y);
    vertical(m_ductsA[5], POINT{hv1.x, Top(m_hotLabels[0][0]).y}, hv1.y);

    const POINT xvTop = Top(m_crossoverValve);
    const POINT xvBottom = Bottom(m_crossoverValve);
    m_crossoverLines[0] = RECT{xvTop.x, xvTop.y, xvTop.x, Bottom(c[0]).y};
    m_crossoverLines[1] = RECT{xvBottom.x, xvBottom.y, xvBottom.x, refY};

    // The cast cuts off the fraction: a scale of 0.75 gives 7, and so squares 14 pixels wide.
    const int half = static_cast<int>(10 * m_scale);
    const int squares[3] = {1, 4, 6};
    for (int i = 0; i < 3; ++i) {
        const POINT b = Bottom(c[squares[i]]);
        m_blackSquares[i] = RECT{b.x - half, b.y - half, b.x + half, b.y + half};
    }
}
