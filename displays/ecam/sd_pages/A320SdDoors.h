// The A320 DOOR/OXY page (code 25): the fuselage with its doors, slides and
// over-wing exits for the aircraft type, the crew oxygen pressure and the
// cabin vertical speed.
#pragma once

#include "displays/TextItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/DoorItems.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_pages/SdPage.h"

class CA320SdDoors : public SdPage {
public:
    static constexpr int kDoorCount = 12;

    CA320SdDoors();

    // Whether the aircraft type shows the door with this id at all.
    static bool DoorFitted(int32_t type, int id);
    const RECT& DoorRect(int slot) const { return m_doorRects[slot]; }
    const RECT& SecondExit(int side) const { return m_exits[1][side]; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    DisplayOxygen m_oxygen;
    CTextBox m_vsLabel;
    DisplaySdValue m_vs;
    CTextBox m_vsUnit;
    RECT m_sides[2]{};
    RECT m_wings[2]{};
    SystemBox m_doorBoxes[kDoorCount];
    RECT m_doorRects[kDoorCount]{};
    POINT m_legendPoints[kDoorCount]{};
    POINT m_slidePoints[kDoorCount]{};
    RECT m_door11Marks[2]{};
    RECT m_exits[2][2]{}; // exit 1 and 2, left and right
    POINT m_exitSlidePoints[2]{};
    RECT m_amberBlock{};
    RECT m_windows[2]{};
    DisplayPartElipse m_ends[4]; // nose left, nose right, tail left, tail right
    RECT m_interior{};
};
