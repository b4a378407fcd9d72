/*
 * Draws the A320 DOORS/OXY page: a fuselage outline with wings, the doors, the overwing exits, the
 * cabin vertical speed and the oxygen reading. Layout derives nearly everything from the boxes of
 * the fuselage ends and from one table of doors, and keeps the resulting rectangles and text
 * points. Draw paints the outline first and the doors over it, choosing by aircraft type which
 * doors and exits appear. A door's slot in the table and its id are different numbers: slots index
 * the stored geometry and the record's arrays, ids decide side, kind and fitting.
 */
#include "displays/ecam/sd_pages/A320SdDoors.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "simdata/EcamRecords.h"

using namespace CanvasColour;

namespace {

struct DoorPlace {
    int id;
    double x, top, width;
};
// The order of rows is the order of the record's doorOpen and slideArmed entries, so rows can't be
// rearranged freely. Slot 1, for example, is door id 2. Layout also counts on slot 0 and slot 11
// holding the doors with those ids.
constexpr DoorPlace kDoors[CA320SdDoors::kDoorCount] = {
    {0, 40, 22, 3.15},   {2, 40, 35, 3.15},   {4, 40, 60, 3.15},   {6, 40, 67, 3.15},
    {1, 51.5, 22, 3.15}, {3, 51.5, 35, 3.15}, {5, 51.5, 60, 3.15}, {7, 51.5, 67, 3.15},
    {8, 51.5, 28, 5.25}, {9, 51.5, 52, 5.25}, {10, 51.5, 60, 2.1}, {11, 46, 10, 3.15},
};

// Id 11 counts as a right-hand door here, so its box and text points follow the right-hand rules.
bool LeftDoor(int id)
{
    return id == 0 || id == 2 || id == 4 || id == 6;
}

bool CargoDoor(int id)
{
    return id == 8 || id == 9;
}

enum AircraftType : int32_t { kA320First = 10, kA321 = 11, kA319 = 12, kA320 = 13, kA318 = 14 };

} // namespace

CA320SdDoors::CA320SdDoors()
    : SdPage("%Z% Zelk-P-0023-1000 A320_Dooors Doors.cpp $Revision: 1.1 $ ",
             "%Z% Zelk-P-0023-1000 A320_Doors Init.cpp $Revision: 1.1 $ ",
             "%Z% Zelk-P-0023-1000 A320_Doors Update.cpp $Revision: 1.1 $ ")
{}

// Ids 2 and 3 are dropped for four of the five known types and remain for kA321; id 10 is dropped
// for kA319 and kA318. An unknown type keeps every door, though Draw still skips ids 4 and 5.
bool CA320SdDoors::DoorFitted(int32_t type, int id)
{
    switch (type) {
    case kA320First:
    case kA320: return id != 2 && id != 3;
    case kA319:
    case kA318: return id != 2 && id != 3 && id != 10;
    default: return true;
    }
}

void CA320SdDoors::Layout()
{
    // Without a canvas the widths are 0, and the text points then fall on the door edges.
    auto measure = [this](const char* text) { return m_canvas != nullptr ? m_canvas->GetTextWidth(160, text) : 0; };
    const int slideWidth = measure(" SLIDE ");
    const int cargoWidth = measure("CARGO - - - -");
    const int shortSlideWidth = measure("SLIDE");

    m_title.InitialiseBox(BoxRecord(100, 10, 35, 0));
    // The ends come in pairs that share a box, 0 and 1 at the top, 2 and 3 at the bottom; Draw
    // asks each of a pair for a different part.
    m_ends[0].InitialiseBox(BoxRecord(15, 30, 40, 8));
    m_ends[1].InitialiseBox(BoxRecord(15, 30, 40, 8));
    m_ends[2].InitialiseBox(BoxRecord(15, 30, 40, 55));
    m_ends[3].InitialiseBox(BoxRecord(15, 30, 40, 55));
    POINT l0{}, r1{}, l2{};
    m_ends[0].GetLeftMiddle(&l0);
    m_ends[1].GetRightMiddle(&r1);
    m_ends[2].GetLeftMiddle(&l2);
    auto u = [this](int n) { return m_title.ScaleLength(n); };

    m_vsLabel.InitialiseBox(BoxRecord(10, 10, 5, 82));
    m_vsLabel.SetText("V/S", 160);
    m_vs.InitialiseBox(BoxRecord(10, 10, 10, 82));
    m_vs.Init(SdValueStyle{0, 0, 1, 0});
    m_vsUnit.InitialiseBox(BoxRecord(10, 10, 30, 82));
    m_vsUnit.SetText("FT/MIN", 160);

    // The sides join the middles of the end boxes: the upper box covers 8 to 38 and the lower 55
    // to 85, so they run from 23 to 70 percent.
    m_sides[0] = RECT{l0.x, l0.y, l0.x, l2.y};
    m_sides[1] = RECT{r1.x, r1.y, r1.x, l2.y};
    const int wingY = m_originY + u(320);
    m_wings[0] = RECT{l0.x, wingY, m_originX + u(100), m_originY + u(400)};
    m_wings[1] = RECT{r1.x, wingY, m_originX + u(700), m_originY + u(400)};

    for (int slot = 0; slot < kDoorCount; ++slot) {
        const DoorPlace& d = kDoors[slot];
        const bool left = LeftDoor(d.id);
        // These offsets keep the doors inside the fuselage, which spans 40 to 55. A left door
        // starts at 40.5; a right door runs from 51.4 to 54.55. A cargo door is wider and is moved
        // 2 further left, giving 49.4 to 54.65.
        const double boxLeft = left ? d.x + 0.5 : CargoDoor(d.id) ? d.x - 0.1 - 2 : d.x - 0.1;
        SystemBox& box = m_doorBoxes[slot];
        box.InitialiseBox(BoxRecord(d.width, 4, boxLeft, d.top));
        SystemBoxRecord r;
        r.title = "";
        r.lastRow = 0;
        r.unitColour = Green;
        box.Setup(r);
        box.GetRect(&m_doorRects[slot]);
        const RECT& rc = m_doorRects[slot];
        // A left-hand text starts one text width before the door and so ends at its edge; a
        // right-hand one starts a fifth of the width beyond it. With a width of 100, a left edge
        // at 300 gives 200 and a right edge at 400 gives 420.
        m_legendPoints[slot] = left ? POINT{rc.left - cargoWidth, rc.top} : POINT{rc.right + cargoWidth / 5, rc.top};
        m_slidePoints[slot] = left ? POINT{rc.left - slideWidth, rc.top} : POINT{rc.right + slideWidth / 5, rc.top};
    }

    POINT door11Left{}, door11Right{};
    m_doorBoxes[11].GetLeftMiddle(&door11Left);
    m_doorBoxes[11].GetRightMiddle(&door11Right);
    m_door11Marks[0] = RECT{door11Left.x - u(28), door11Left.y + u(20), door11Left.x - u(8), door11Left.y + u(50)};
    m_door11Marks[1] = RECT{door11Right.x + u(8), door11Right.y + u(20), door11Right.x + u(28), door11Right.y + u(50)};

    m_oxygen.InitialiseBox(BoxRecord(25, 10, 73, 8));

    const int a = l0.x;
    const int b = r1.x;
    const int w = wingY;
    // Each exit is 22 wide and 25 high in scaled units, set 3 inside the fuselage side. The second
    // pair sits 40 lower, and slide texts are placed for the first pair alone.
    m_exits[0][0] = RECT{a + u(3), w + u(20), a + u(25), w + u(45)};
    m_exits[0][1] = RECT{b - u(25), w + u(20), b - u(3), w + u(45)};
    m_exits[1][0] = RECT{a + u(3), w + u(60), a + u(25), w + u(85)};
    m_exits[1][1] = RECT{b - u(25), w + u(60), b - u(3), w + u(85)};
    m_exitSlidePoints[0] = POINT{a - shortSlideWidth, w + u(34)};
    m_exitSlidePoints[1] = POINT{b + u(9), w + u(34)};

    POINT door0{};
    m_doorBoxes[0].GetLeftMiddle(&door0);
    // The block is 40 wide and ends 10 short of door 0. Two windows 10 wide, each after a gap of
    // 8, take up 36 of it and leave a rim of 4 on the right.
    m_amberBlock = RECT{door0.x - u(50), door0.y - u(10), door0.x - u(10), door0.y + u(10)};
    const int first = m_amberBlock.left + u(8);
    m_windows[0] = RECT{first, m_amberBlock.top + 1, first + u(10), m_amberBlock.bottom - 1};
    const int second = m_windows[0].right + u(8);
    m_windows[1] = RECT{second, m_amberBlock.top + 1, second + u(10), m_amberBlock.bottom - 1};

    m_interior = RECT{l0.x, l0.y, r1.x, l2.y};
}

void CA320SdDoors::Draw(const uint8_t* rec)
{
    const SdA320DoorData d = RecordAt<SdA320DoorData>(rec, 0);
    m_title.DrawTitle("DOORS/OXY", true);
    m_ends[0].DrawPart(0, White);
    m_ends[1].DrawPart(1, White);
    m_ends[2].DrawPart(0, White);
    m_ends[3].DrawPart(1, White);
    // Blacks out whatever the end pieces drew between the sides. It has to follow them and precede
    // the side lines and doors, which it would otherwise cover.
    m_canvas->FillRect(&m_interior, Black);
    const int thick = m_title.GetThickLineWidth();
    for (const RECT& line : m_sides)
        m_canvas->DrawLine(&line, thick, White);
    for (const RECT& line : m_wings)
        m_canvas->DrawLine(&line, thick, White);

    // Vertical speed is shown when the gears are not all on the ground; status 6 then drops the
    // number but keeps label and unit.
    if (d.allGearsOnGround == 0) {
        m_vsLabel.Draw(White);
        const int32_t status = d.cabinVerticalSpeed.status;
        if (status != 6)
            m_vs.Update(d.cabinVerticalSpeed.value * static_cast<float>(kFeetPerMinutePerMetrePerSecond), status);
        m_vsUnit.Draw(Cyan);
    }

    const int32_t type = d.aircraftType;
    bool secondExit = false;
    for (int slot = 0; slot < kDoorCount; ++slot) {
        const int id = kDoors[slot].id;
        // The doors with ids 4 and 5 are placed but none of the types has them.
        if (id == 4 || id == 5 || !DoorFitted(type, id))
            continue;
        // The result depends on the type alone, so each door passing through gives the same
        // answer. A type outside the five leaves it false, and one pair of exits is drawn.
        if (type == kA320First || type == kA321 || type == kA320)
            secondExit = true;
        else if (type == kA319 || type == kA318)
            secondExit = false;
        // For these doors an armed slide shows a blank in place of SLIDE.
        const bool noSlide = id == 10 || id == 11 || CargoDoor(id);
        const bool left = LeftDoor(id);
        // An open door takes precedence over an armed slide: it is filled amber with a legend and
        // gets no green frame.
        if (d.doorOpen[slot] != 0) {
            m_canvas->FillRect(&m_doorRects[slot], Amber);
            const char* legend = CargoDoor(id) ? (left ? "CARGO - - - -" : "- - - -  CARGO")
                                               : (left ? "CABIN - - - -" : "- - - -  CABIN");
            m_canvas->DrawTextLeft(&m_legendPoints[slot], legend, Black, Amber, BaseDisplay::FontSmall);
        } else if (d.slideArmed[slot] != 0) {
            m_doorBoxes[slot].DrawFrame(Green);
            m_canvas->DrawTextLeft(&m_slidePoints[slot], noSlide ? " " : "SLIDE", Black, White, BaseDisplay::FontSmall);
        } else {
            m_doorBoxes[slot].DrawFrame(Green);
        }
    }

    const int width = m_doorBoxes[0].GetLineWidth();
    for (const RECT& r : m_door11Marks)
        m_canvas->DrawRect(&r, width, Green);
    for (const RECT& r : m_exits[0])
        m_canvas->DrawRect(&r, width, Green);
    for (const POINT& p : m_exitSlidePoints)
        m_canvas->DrawTextLeft(&p, "SLIDE", Black, White, BaseDisplay::FontSmall);
    if (secondExit)
        for (const RECT& r : m_exits[1])
            m_canvas->DrawRect(&r, width, Green);

    // The windows are painted over the amber block, so the block must come first.
    if (d.doorAreaByte != 0) {
        m_canvas->FillRect(&m_amberBlock, Amber);
        m_canvas->FillRect(&m_windows[0], Black);
        m_canvas->FillRect(&m_windows[1], Black);
    }

    OxygenRecord oxygen;
    oxygen.pressure = d.oxygen.value;
    oxygen.status = d.oxygen.status;
    m_oxygen.Draw(&oxygen, m_sim->Get(BlinkPhase30) != 0, d.lowOxygenOnGround != 0);
}
