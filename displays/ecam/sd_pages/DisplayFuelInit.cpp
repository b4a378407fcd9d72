/*
 * Places the fuel page's items and derives the pixel end points of its lines from them. Layout
 * sets the boxes of pumps, valves and centre transfer arrows before it calls LayoutLines and
 * LayoutTail, since those read box edges to attach the lines. The rest of Layout in turn needs the
 * tail box and centre arrow from LayoutTail. Moving an item therefore moves its lines, but some
 * alignments rest on matching numbers in the tables.
 */
#include "displays/ecam/sd_pages/DisplayFuel.h"

// Maps unscaled page coordinates to pixels. Each product is truncated before the origin is added,
// so at a scale of 0.5 an x of 25 lands 12 pixels past the origin.
POINT CDisplayFuel::RefPoint(int x, int y) const
{
    return POINT{m_originX + static_cast<int>(x * m_scale), m_originY + static_cast<int>(y * m_scale)};
}

void CDisplayFuel::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 2, 0));
    m_outline.InitialiseBox(BoxRecord(100, 100, 0, 0));
    m_centreTransferArrows[0].InitialiseBox(BoxRecord(2.5, 2.5, 39, 47.3));
    m_centreTransferArrows[0].SetType(4);
    m_centreTransferArrows[1].InitialiseBox(BoxRecord(2.5, 2.5, 59, 47.3));
    m_centreTransferArrows[1].SetType(6);

    // Pumps 0 to 2 are the left group, 3 to 5 the right, and 6 and 7 the centre; DrawFeedLines
    // depends on this grouping.
    const double pumpPlaces[kPumpCount][2] = {{22, 39}, {29, 36}, {34, 36}, {74, 39},
                                              {67, 36}, {62, 36}, {44, 41}, {52, 41}};
    for (int i = 0; i < kPumpCount; ++i)
        m_pumps[i].InitialiseBox(BoxRecord(4, 4, pumpPlaces[i][0], pumpPlaces[i][1]));
    const double valvePlaces[kValveCount][2] = {{28.5, 10}, {66.5, 10}, {47.5, 20}, {47.5, 72}};
    for (int i = 0; i < kValveCount; ++i)
        m_valves[i].InitialiseBox(BoxRecord(5, 5, valvePlaces[i][0], valvePlaces[i][1]));
    LayoutLines();

    const double usedPlaces[3][2] = {{26, 5}, {64, 5}, {45, 13}};
    for (int i = 0; i < 3; ++i) {
        m_fuelUsed[i].InitialiseBox(BoxRecord(10, 10, usedPlaces[i][0], usedPlaces[i][1]));
        m_fuelUsed[i].Init(SdValueStyle{1, 0, 1, 1});
    }
    LayoutTail();
    m_fuelOnBoard.InitialiseBox(BoxRecord(10, 10, 14, 82));
    m_fuelOnBoard.Init(SdValueStyle{1, 0, 1, 1});

    m_outerArrows[0].InitialiseBox(BoxRecord(2.5, 2.5, 18, 47));
    m_outerArrows[0].SetType(6);
    m_outerArrows[1].InitialiseBox(BoxRecord(2.5, 2.5, 80, 47));
    m_outerArrows[1].SetType(4);
    m_apuArrow.InitialiseBox(BoxRecord(3, 3, 30, 71));
    m_apuArrow.SetType(2);

    const POINT cyan[3] = {RefPoint(80, 450), RefPoint(190, 450), RefPoint(570, 450)};
    for (int i = 0; i < 3; ++i)
        m_cyanPoints[i] = cyan[i];
    const POINT boxRight = Right(m_tailBox);
    m_cyanAveragePoint = POINT{boxRight.x + m_tailBox.ScaleLength(15), boxRight.y - m_tailBox.ScaleLength(10)};

    for (int side = 0; side < 2; ++side) {
        m_jettisonArrows[side].InitialiseBox(BoxRecord(2.5, 2.5, m_upArrowLefts[side], 61));
        m_jettisonArrows[side].SetType(2);
        // The line runs from its arrow's top edge, at row 61, to the height of the centre arrow's
        // top, at row 56.
        const POINT top = Top(m_jettisonArrows[side]);
        m_jettisonLines[side].SetPoints(
            SystemLinePixelRecord{m_scale, top.x, top.y, top.x, Top(m_centreArrow).y, 1, m_canvas});
    }
    const POINT jl = Left(m_jettisonArrows[0]);
    m_jettisonPoints[0] =
        POINT{jl.x - m_jettisonArrows[0].ScaleLength(115), jl.y - m_jettisonArrows[0].ScaleLength(10)};
    const POINT jr = Right(m_jettisonArrows[1]);
    m_jettisonPoints[1] = POINT{jr.x + m_jettisonArrows[1].ScaleLength(10), jr.y - m_jettisonArrows[1].ScaleLength(10)};
    const POINT apu = Left(m_apuArrow);
    m_apuPoint = POINT{apu.x - m_apuArrow.ScaleLength(70), apu.y - m_apuArrow.ScaleLength(10)};

    // Entries follow the record order that DrawTanks reads. Entries 2 and 5 sit above 1 and 4,
    // whose totals include them.
    const int tanks[kTankCount][2] = {{100, 400}, {240, 400}, {260, 340}, {700, 400},
                                      {560, 400}, {540, 340}, {400, 400}, {400, 650}};
    for (int k = 0; k < kTankCount; ++k)
        m_tankPoints[k] = RefPoint(tanks[k][0], tanks[k][1]);
    m_engineNumberPoints[0] = RefPoint(250, 7);
    m_engineNumberPoints[1] = RefPoint(550, 7);
    m_kgPoint = RefPoint(400, 20);
    m_fusedPoint = RefPoint(400, 60);
    m_fobPoint = RefPoint(20, 655);
    m_fobKgPoint = RefPoint(220, 655);
}

void CDisplayFuel::LayoutLines()
{
    const int u30 = static_cast<int>(30 * m_scale);
    const int u70 = static_cast<int>(70 * m_scale);
    // Height shared by the headers and the tops of the risers. It is taken from pump 2, while the
    // engine feeds start from pumps 1 and 4; they meet because these three pumps stand on row 36.
    const int H = Top(m_pumps[2]).y - u70;
    auto vertical = [&](SystemLine& l, POINT from, int toY) {
        l.SetPoints(SystemLinePixelRecord{m_scale, from.x, from.y, from.x, toY, 1, m_canvas});
    };
    auto horizontal = [&](SystemLine& l, POINT from, int toX) {
        l.SetPoints(SystemLinePixelRecord{m_scale, from.x, from.y, toX, from.y, 0, m_canvas});
    };
    for (int p = 0; p < 6; ++p)
        vertical(m_risers[p], Top(m_pumps[p]), H);
    for (int i = 0; i < 2; ++i) {
        const POINT b = Bottom(m_pumps[6 + i]);
        vertical(m_centrePumpLines[i], b, b.y + u30);
    }
    // The height comes from pump 7 alone; pump 6 is on the same row, 41, so both centre pump lines
    // end on this line.
    horizontal(m_centreTransferLine, POINT{Right(m_centreTransferArrows[0]).x, Bottom(m_pumps[7]).y + u30},
               Left(m_centreTransferArrows[1]).x);
    const POINT p1 = Top(m_pumps[1]);
    const POINT p4 = Top(m_pumps[4]);
    vertical(m_engineFeeds[0], POINT{p1.x, p1.y - u70}, Bottom(m_valves[kEngine1Feed]).y);
    vertical(m_engineFeeds[1], POINT{p4.x, p4.y - u70}, Bottom(m_valves[kEngine2Feed]).y);
    horizontal(m_headers[0], POINT{Top(m_pumps[0]).x, H}, p1.x);
    horizontal(m_headers[1], POINT{Top(m_pumps[3]).x, H}, p4.x);
    horizontal(m_headers[2], POINT{p1.x, H}, Top(m_pumps[2]).x);
    horizontal(m_headers[3], POINT{Top(m_pumps[5]).x, H}, p4.x);
    const POINT xfLeft = Left(m_valves[kCrossfeed]);
    const POINT xfRight = Right(m_valves[kCrossfeed]);
    horizontal(m_crossfeedLines[0], POINT{p1.x, xfLeft.y}, xfLeft.x);
    horizontal(m_crossfeedLines[1], POINT{xfRight.x, xfLeft.y}, p4.x);
    for (int side = 0; side < 2; ++side) {
        // Relies on the two feed valves being consecutive enum values. The links lie on the engine
        // feed lines, as pump 1 (29 + 4/2) and its valve (28.5 + 5/2) both centre on 31.
        const POINT b = Bottom(m_valves[kEngine1Feed + side]);
        vertical(m_feedValveLinks[side], POINT{b.x, xfLeft.y}, b.y);
    }
}

void CDisplayFuel::LayoutTail()
{
    m_tailBox.InitialiseBox(BoxRecord(12, 6, 44, 80));
    SystemBoxRecord none;
    none.font = 0;
    m_tailBox.Setup(none);
    for (int side = 0; side < 2; ++side) {
        // The up, down and jettison arrows of a side all take their left edge from m_upArrowLefts,
        // which keeps them in one column.
        m_upArrows[side].InitialiseBox(BoxRecord(2.5, 2.5, m_upArrowLefts[side], 56));
        m_upArrows[side].SetType(0);
        // Kept so that DrawTail can black out the area under an arrow before it draws the arrow.
        m_upArrows[side].GetRect(&m_upArrowRects[side]);
        m_downArrows[side].InitialiseBox(BoxRecord(2.5, 2.5, m_upArrowLefts[side], 66));
        m_downArrows[side].SetType(2);
        m_downArrows[side].GetRect(&m_downArrowRects[side]);
    }
    m_centreArrow.InitialiseBox(BoxRecord(2.5, 2.5, 48.75, 56));
    m_centreArrow.SetType(2);

    const POINT a = RefPoint(200, 550);
    const POINT b = RefPoint(600, 550);
    const int tailY = a.y;
    m_tailLine.SetPoints(SystemLinePixelRecord{m_scale, a.x, a.y, b.x, b.y, 0, m_canvas});
    auto vertical = [&](SystemLine& l, POINT from, int toY) {
        l.SetPoints(SystemLinePixelRecord{m_scale, from.x, from.y, from.x, toY, 1, m_canvas});
    };
    // Tail box, tail valve and centre arrow all centre on 50 (44 + 12/2, 47.5 + 5/2, 48.75 +
    // 2.5/2), so the vertical pieces between them form one straight column.
    vertical(m_tailLines[0], Top(m_tailBox), Bottom(m_valves[kTailValve]).y);
    vertical(m_tailLines[1], Top(m_valves[kTailValve]), tailY);
    vertical(m_tailLines[2], Top(m_upArrows[0]), tailY);
    vertical(m_tailLines[3], Top(m_upArrows[1]), tailY);
    vertical(m_tailLines[4], POINT{Top(m_tailBox).x, Top(m_upArrows[1]).y}, tailY);
}
