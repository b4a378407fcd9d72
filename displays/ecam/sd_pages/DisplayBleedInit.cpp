/*
 * Places the parts of the bleed schematic once, so that drawing needs to pick no more than colours
 * and states. Positions are percentages of the page with y growing downwards, and the boxes and
 * lines are chosen to meet: each valve's edges are the ends of the lines beside it. Moving a box
 * therefore means moving its lines in the other steps too. Layout runs the steps first and then
 * derives the APU label from a valve that is already placed, while the crossbleed, ground and ram
 * air steps derive their points from their own boxes.
 */
#include "displays/ecam/sd_pages/DisplayBleed.h"

void CDisplayBleed::Layout()
{
    // Turns a page percentage into a pixel point for the text anchors, which are not boxes and
    // have no layout of their own.
    auto at = [&](double x, double y) { return POINT{PercentToPixelX(x), PercentToPixelY(y)}; };
    const double ipX[2] = {20, 80};
    const double hpX[2] = {40, 60};
    for (int e = 0; e < 2; ++e) {
        m_ipPoints[e] = at(ipX[e], 82.5);
        m_hpPoints[e] = at(hpX[e], 82.5);
    }
    m_engineNumberPoints[0] = at(32.5, 68.75);
    m_engineNumberPoints[1] = at(67.5, 68.75);
    // The units sit on the inner side of each box: right of engine 1's, which ends at 25, and left
    // of engine 2's, which starts at 75.
    m_psiPoints[0] = at(26.25, 51.25);
    m_psiPoints[1] = at(68.75, 51.25);
    m_degreePoints[0] = at(26.25, 56.25);
    m_degreePoints[1] = at(68.75, 56.25);

    InitTitle();
    InitEngineValves();
    InitBleedBoxes();
    InitCrossBleed();
    InitPackValves();
    InitEngineLines();
    InitPackValveLines();
    InitApuValve();
    InitApuLine();
    InitPacks();
    InitPackOutletLines();
    InitOutletArrows();
    InitGroundConnection();
    InitDuctLines();
    InitRamAir();

    // Needs InitApuValve to have run, since the label hangs below the valve's bottom edge.
    const POINT apu = Bottom(m_apuValve);
    m_apuPoint = POINT{apu.x, apu.y + m_apuValve.ScaleLength(10)};
    // The height of a text line in font 213 sets how far ICE stands below ANTI.
    const int wing = m_canvas->GetTextHeight(213, "WING");
    m_antiPoints[0] = at(1.25, 37.5);
    m_antiPoints[1] = at(88.75, 37.5);
    for (int side = 0; side < 2; ++side)
        m_icePoints[side] = POINT{m_antiPoints[side].x, m_antiPoints[side].y + wing};
    // The second arrow of each side lies 2 further out and 2 lower than the first: on the left at
    // 5, 46 and then 3, 48.
    const double lefts[2][2] = {{5, 3}, {92, 94}};
    const int types[2] = {4, 6};
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 2; ++i) {
            m_antiIceArrows[side][i].InitialiseBox(BoxRecord(4, 2, lefts[side][i], 46 + 2 * i));
            m_antiIceArrows[side][i].SetType(types[side]);
        }
}

void CDisplayBleed::InitTitle()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 0, 0));
}

void CDisplayBleed::InitEngineValves()
{
    // Each box is 6 wide, so a left edge of 17 centres the valve on the duct at 20, and its bottom
    // at 65 + 6 = 71 meets the IP line. The HP valve spans 25 to 31 about the height 78, where its
    // feed and duct lines end.
    m_engineBleedValves[0].InitialiseBox(BoxRecord(6, 6, 17, 65));
    m_hpValves[0].InitialiseBox(BoxRecord(6, 6, 25, 75));
    m_engineBleedValves[1].InitialiseBox(BoxRecord(6, 6, 77, 65));
    m_hpValves[1].InitialiseBox(BoxRecord(6, 6, 69, 75));
}

void CDisplayBleed::InitBleedBoxes()
{
    const double lefts[2] = {15, 75};
    for (int e = 0; e < 2; ++e) {
        m_bleedBoxes[e].InitialiseBox(BoxRecord(10, 10, lefts[e], 50));
        // Two rows, 0 and 1, are used for pressure and temperature. Their units are left blank
        // here because DrawBleedBox writes them beside the box.
        SystemBoxRecord r;
        r.font = 213;
        r.valueColumn = 50;
        r.unitColumn = 0;
        r.title = "";
        r.lastRow = 1;
        r.unitColour = CanvasColour::Cyan;
        r.units[0] = " ";
        r.units[1] = " ";
        m_bleedBoxes[e].Setup(r);
    }
}

void CDisplayBleed::InitCrossBleed()
{
    m_crossbleedValve.InitialiseBox(BoxRecord(6, 6, 60, 43));
    POINT left, right;
    m_crossbleedValve.GetLeftMiddle(&left);
    m_crossbleedValve.GetRightMiddle(&right);
    // Each side gets a full line out to its duct at 20 or 80 and a short stub; DrawCrossBleed
    // picks one of the two on each draw.
    const int stub = m_crossbleedValve.ScaleLength(10);
    m_crossSegments[0][1] = RECT{left.x, left.y, PercentToPixelX(20), left.y};
    m_crossSegments[0][0] = RECT{left.x, left.y, left.x - stub, left.y};
    m_crossSegments[1][1] = RECT{right.x, right.y, PercentToPixelX(80), right.y};
    m_crossSegments[1][0] = RECT{right.x, right.y, right.x + stub, right.y};
}

void CDisplayBleed::InitPackValves()
{
    m_packValves[0].InitialiseBox(BoxRecord(6, 6, 17, 32));
    m_packValves[1].InitialiseBox(BoxRecord(6, 6, 77, 32));
}

void CDisplayBleed::InitEngineLines()
{
    // The engine 2 side mirrors engine 1 about the middle of the page.
    for (int e = 0; e < 2; ++e) {
        auto x = [&](double engine1) { return e == 0 ? engine1 : 100 - engine1; };
        // The first argument is true for a vertical line and false for a horizontal one. For
        // engine 2, x(31) gives 69, the left edge of its HP valve.
        m_ipLines[e].InitialisePercent(LineRecord(true, x(20), 81.25, x(20), 71));
        m_valveToBox[e].InitialisePercent(LineRecord(true, x(20), 65, x(20), 60));
        m_hpStubs[e].InitialisePercent(LineRecord(true, x(40), 81.25, x(40), 78));
        m_hpFeeds[e].InitialisePercent(LineRecord(false, x(40), 78, x(31), 78));
        m_hpToDuct[e].InitialisePercent(LineRecord(false, x(25), 78, x(20), 78));
    }
}

void CDisplayBleed::InitPackValveLines()
{
    // Joins the top of the bleed box at 50 to the bottom of the pack valve at 32 + 6 = 38.
    m_boxToPack[0].InitialisePercent(LineRecord(true, 20, 50, 20, 38));
    m_boxToPack[1].InitialisePercent(LineRecord(true, 80, 50, 80, 38));
}

void CDisplayBleed::InitApuValve()
{
    m_apuValve.InitialiseBox(BoxRecord(6, 6, 47, 60));
}

void CDisplayBleed::InitApuLine()
{
    // Starts at the top of the APU valve and ends at 46, the middle height of the crossbleed
    // valve, so it meets the left crossbleed line.
    m_apuLine.InitialisePercent(LineRecord(true, 50, 60, 50, 46));
}

void CDisplayBleed::InitPacks()
{
    m_packs[0].InitialiseBox(BoxRecord(16, 20, 12, 12));
    m_packs[1].InitialiseBox(BoxRecord(16, 20, 72, 12));
}

void CDisplayBleed::InitPackOutletLines()
{
    m_packOutlets[0].InitialisePercent(LineRecord(true, 20, 10, 20, 6.25));
    m_packOutlets[1].InitialisePercent(LineRecord(true, 80, 10, 80, 6.25));
    m_distribution.InitialisePercent(LineRecord(false, 20, 6.25, 80, 6.25));
}

void CDisplayBleed::InitOutletArrows()
{
    for (int i = 0; i < 4; ++i) {
        // Centres one arrow on each quarter of the distribution line, which runs from 20 to 80.
        // For i = 0 the centre is 20 - 7.5 + 15 = 27.5 and the left edge 26; the others follow at
        // 41, 56 and 71.
        m_outletArrows[i].InitialiseBox(BoxRecord(3, 3, 20 - 7.5 + 15 * (i + 1) - 1.5, 3));
        m_outletArrows[i].SetType(0);
    }
}

void CDisplayBleed::InitGroundConnection()
{
    m_groundArrow.InitialiseBox(BoxRecord(3, 3, 40, 46));
    m_groundArrow.SetType(0);
    const POINT b = Bottom(m_groundArrow);
    m_groundPoint = POINT{b.x, b.y + m_groundArrow.ScaleLength(10)};
}

void CDisplayBleed::InitDuctLines()
{
    // Same ends as m_boxToPack in reverse, kept as a separate line because Draw shows it by
    // pressure.
    m_ductLines[0].InitialisePercent(LineRecord(true, 20, 38, 20, 50));
    m_ductLines[1].InitialisePercent(LineRecord(true, 80, 38, 80, 50));
}

void CDisplayBleed::InitRamAir()
{
    m_ramAirValve.InitialiseBox(BoxRecord(6, 6, 47, 14));
    // Reaches just past the distribution line at 6.25, so the two join without a gap.
    m_ramAirLine.InitialisePercent(LineRecord(true, 50, 14, 50, 6));
    const POINT b = Bottom(m_ramAirValve);
    m_ramAirPoint = POINT{b.x, b.y + m_ramAirValve.ScaleLength(10)};
}
