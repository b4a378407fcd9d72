/*
 * Lays out and draws the DOORS page, driven by one table of door places. Layout turns each table
 * row into a door rectangle and two text points, and joins the nose and tail curves with side
 * lines and wings. Draw then picks for each door, from its flags in the record, between an amber
 * door with a legend and a green frame with an optional slide text. The same index k selects the
 * table row, the stored geometry and the record bytes, so the row order must match the record.
 */
#include "displays/ecam/sd_pages/DisplayDoors.h"

#include <cmath>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
// The canvas has no font 32: door legends are measured in its default font.
constexpr int kDefaultFont = 32;

// Positions and width are in the units of BoxRecord. The left flag decides on which side of the
// door its texts go, and cargo decides their wording.
struct DoorPlace {
    double x, y, width;
    bool left, cargo;
};
constexpr DoorPlace kDoorPlaces[CDisplayDoors::kDoors] = {
    {40, 22, 3.5, true, false},    {40, 43, 3.5, true, false},    {40, 65, 3.5, true, false},
    {51.5, 22, 3.5, false, false}, {51.5, 43, 3.5, false, false}, {51.5, 65, 3.5, false, false},
    {51.5, 28, 5.25, false, true}, {51.5, 52, 5.25, false, true}, {40, 33, 3.5, true, false},
    {51.5, 33, 3.5, false, false}, {51.5, 60, 2.1, false, true},  {46.5, 15, 3.5, false, true},
};
} // namespace

CDisplayDoors::CDisplayDoors()
    : SdPage("%Z% CDisplayDoors Zelk_P_0001_03 DisplayDoors.cpp $Revision: 1.1 $",
             "%Z% CDisplayDoors Zelk_P_0001_03 DisplayDoorsInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayDoors Zelk_P_0001_03 DisplayDoorsUpdate.cpp $Revision: 1.1 $")
{}

void CDisplayDoors::Layout()
{
    m_title.InitialiseBox(BoxRecord(100, 10, 50, 0));
    for (auto& e : m_nose)
        e.InitialiseBox(BoxRecord(15, 30, 40, 8));
    for (auto& e : m_tail)
        e.InitialiseBox(BoxRecord(15, 30, 40, 55));

    m_vsLegend.InitialiseBox(BoxRecord(10, 10, 5, 82));
    m_vsLegend.SetText("V/S", 160);
    m_vsValue.InitialiseBox(BoxRecord(10, 10, 10, 82));
    m_vsValue.Init(SdValueStyle{0, 0, 1, 0});
    m_vsUnit.InitialiseBox(BoxRecord(10, 10, 30, 82));
    m_vsUnit.SetText("FT/MIN", 160);

    POINT noseLeft, noseRight, tailLeft;
    m_nose[0].GetLeftMiddle(&noseLeft);
    m_nose[1].GetRightMiddle(&noseRight);
    m_tail[0].GetLeftMiddle(&tailLeft);
    SystemLinePixelRecord p;
    p.scale = m_scale;
    p.canvas = m_canvas;
    p.vertical = 1;
    // One record is reused for both sides: only x changes for the right side, so the two lines
    // have the same top and bottom.
    p.x1 = p.x2 = noseLeft.x;
    p.y1 = noseLeft.y;
    p.y2 = tailLeft.y;
    m_leftSide.SetPoints(p);
    p.x1 = p.x2 = noseRight.x;
    m_rightSide.SetPoints(p);
    p.vertical = 0;
    // This call hands the wings their scale and canvas; SetEnds below gives them their slanted
    // ends, which drop from 320 to 350 scaled units.
    m_leftWing.SetPoints(p);
    m_rightWing.SetPoints(p);
    auto scaled = [this](int n) { return static_cast<int>(n * m_scale); };
    m_leftWing.SetEnds(noseLeft.x, m_originY + scaled(320), m_originX + scaled(100), m_originY + scaled(350));
    m_rightWing.SetEnds(noseRight.x, m_originY + scaled(320), m_originX + scaled(700), m_originY + scaled(350));

    // Without a canvas both widths are 0, and the text points then fall on the door's own edge.
    m_slideWidth = m_canvas != nullptr ? m_canvas->GetTextWidth(kDefaultFont, " SLIDE ") : 0;
    m_cargoWidth = m_canvas != nullptr ? m_canvas->GetTextWidth(kDefaultFont, "CARGO - - - -") : 0;
    for (int k = 0; k < kDoors; ++k) {
        const DoorPlace& d = kDoorPlaces[k];
        // Doors are nudged from their table place, and the 5.25 wide ones by a further 1.0: door 0
        // starts at 40.5, door 3 at 50.8 and door 6 at 51.5 - 0.7 - 1.0 = 49.8.
        double left = d.left ? d.x + 0.5 : d.x - 0.7;
        if (d.width == 5.25)
            left -= 1.0;
        m_doors[k].InitialiseBox(BoxRecord(d.width, 4, left, d.y));
        SystemBoxRecord box;
        box.title = "";
        box.unitColour = Green;
        m_doors[k].Setup(box);
        m_doors[k].GetRect(&m_doorRects[k]);
        const RECT& r = m_doorRects[k];
        if (d.left) {
            // Text on the left starts a whole text width before the door, so that it ends near it.
            m_slidePoints[k] = POINT{r.left - m_slideWidth, r.top};
            m_legendPoints[k] = POINT{r.left - m_cargoWidth, r.top};
        } else {
            // Text on the right needs only a gap, a fifth of the text width: 70 pixels give 14.
            m_slidePoints[k] = POINT{r.right + m_slideWidth / 5, r.top};
            m_legendPoints[k] = POINT{r.right + m_cargoWidth / 5, r.top};
        }
    }

    m_oxygen.InitialiseBox(BoxRecord(25, 10, 73, 8));
    // Spans the area between the nose and tail curves, with the side lines on its left and right
    // edges.
    m_body = RECT{noseLeft.x, noseLeft.y, noseRight.x, tailLeft.y};
}

void CDisplayDoors::Draw(const uint8_t* a)
{
    m_title.DrawTitle("DOORS", true);
    m_nose[0].DrawPart(0, White);
    m_nose[1].DrawPart(1, White);
    m_tail[0].DrawPart(0, White);
    m_tail[1].DrawPart(1, White);
    // The fill comes after the curves, to clear what they leave inside the body, and before the
    // side lines, which it would otherwise overwrite.
    m_canvas->FillRect(&m_body, Black);
    m_leftSide.DrawIfThick(White, true, true);
    m_leftWing.DrawIfThick(White, true, true);
    m_rightSide.DrawIfThick(White, true, true);
    m_rightWing.DrawIfThick(White, true, true);

    if (a[40] == 0) {
        double vs;
        // The speed is a double in the first 8 bytes, copied out because a byte pointer promises
        // no alignment.
        std::memcpy(&vs, a, sizeof vs);
        const float v = static_cast<float>(vs * static_cast<float>(kFeetPerMinutePerMetrePerSecond));
        m_vsLegend.Draw(White);
        // The status becomes 4 from 1000 ft/min in either direction: 5 m/s is about 984 and keeps
        // 0, 6 m/s is about 1181 and gets 4. A speed that is not a number fails the comparison and
        // gets 4 too.
        m_vsValue.Update(v, std::fabs(v) < 1000.0f ? 0 : 4);
        m_vsUnit.Draw(Cyan);
    }

    OxygenRecord oxygen;
    std::memcpy(&oxygen, a + 8, sizeof oxygen);
    m_oxygen.Draw(&oxygen, m_sim->Get(BlinkPhase30) != 0, a[41] != 0);

    for (int k = 0; k < kDoors; ++k) {
        const DoorPlace& d = kDoorPlaces[k];
        DisplayTextRecord t;
        t.background = Black;
        t.flags = DRF_FONT160;
        // Bytes 16 to 27 are looked at first. When a door's byte is set, its slide byte, 12
        // further on, is ignored.
        if (a[16 + k] != 0) {
            t.x = m_legendPoints[k].x;
            t.y = m_legendPoints[k].y;
            if (d.cargo)
                t.text = d.left ? "CARGO - - - -" : "- - - -  CARGO";
            else
                t.text = d.left ? "CABIN - - - -" : "- - - -  CABIN";
            t.colour = Amber;
            m_canvas->DrawTextRecord(&t);
            m_canvas->FillRect(&m_doorRects[k], Amber);
        } else {
            if (a[28 + k] != 0) {
                t.x = m_slidePoints[k].x;
                t.y = m_slidePoints[k].y;
                t.text = d.cargo ? " " : "SLIDE";
                t.colour = White;
                m_canvas->DrawTextRecord(&t);
            }
            m_doors[k].DrawFrame(Green);
        }
    }
}
