// Small items of the door pages: the red placeholder cross, a part of the
// ellipse in a box (the rounded fuselage ends) and the crew oxygen group.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/DisplaySdValue.h"
#include "displays/ecam/sd_items/SdText.h"

// Marks where a symbol will stand: red outline and a red cross.
class CrossItem : public BaseDisplayItem {
public:
    void DrawFrame() override;

protected:
    void OnInitialise() override;

private:
    RECT m_vertical{};
    RECT m_horizontal{};
    RECT m_box{};
};

class DisplayPartElipse : public BaseDisplayItem {
public:
    DisplayPartElipse();
    // 0 upper-left half, 1 upper-right half, 2 three quarters open at the
    // top, 3 bottom quarter, any other the left quarter.
    void DrawPart(int part, COLORREF colour);

protected:
    void OnInitialise() override;

private:
    POINT m_corners[4]{}; // top-left, top-right, bottom-left, bottom-right
};

struct OxygenRecord {
    float pressure; // Pa
    int32_t status;
};
static_assert(sizeof(OxygenRecord) == 8);

class DisplayOxygen : public BaseDisplayItem {
public:
    DisplayOxygen();
    void Draw(const OxygenRecord* r, bool small, bool framed);

protected:
    void OnInitialise() override;

private:
    SdText m_legend;
    DisplaySdValue m_value;
    SdText m_unit;
    SdText m_warning;
};
