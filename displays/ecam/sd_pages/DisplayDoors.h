// The generic DOORS page (code 15): the fuselage from above with its twelve
// doors, the crew oxygen and the cabin vertical speed.
#pragma once

#include "displays/TextItems.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/DoorItems.h"
#include "displays/ecam/sd_items/SystemBox.h"
#include "displays/ecam/sd_items/SystemLine.h"
#include "displays/ecam/sd_pages/SdPage.h"

// Layout stores the door rectangles and text points, and Draw only reads them back, so a change of
// geometry belongs in Layout.
class CDisplayDoors : public SdPage {
public:
    static constexpr int kDoors = 12;

    CDisplayDoors();

    // The accessors do not check the door number, which must be 0 to 11. Before Layout has run
    // they return zeroed points and rectangles.
    POINT LegendPoint(int door) const { return m_legendPoints[door]; }
    POINT SlidePoint(int door) const { return m_slidePoints[door]; }
    RECT DoorRect(int door) const { return m_doorRects[door]; }
    int SlideWidth() const { return m_slideWidth; }
    int CargoWidth() const { return m_cargoWidth; }

protected:
    void Layout() override;
    void Draw(const uint8_t* record) override;

private:
    CTextBox m_vsLegend;
    DisplaySdValue m_vsValue;
    CTextBox m_vsUnit;
    DisplayOxygen m_oxygen;
    SystemLine m_leftSide, m_rightSide, m_leftWing, m_rightWing;
    SystemBox m_doors[kDoors];
    DisplayPartElipse m_nose[2];
    DisplayPartElipse m_tail[2];
    RECT m_doorRects[kDoors]{};
    POINT m_legendPoints[kDoors]{};
    POINT m_slidePoints[kDoors]{};
    RECT m_body{};
    // Measured text widths in pixels. They set how far the slide texts and legends stand from the
    // doors.
    int m_slideWidth = 0;
    int m_cargoWidth = 0;
};
