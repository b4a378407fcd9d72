// The A320 fuel page's own symbols: the outer-to-inner transfer valve and the
// two wing and tank outlines (one per page layout).
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/FuelOutline.h"

// A circle with a stub line, horizontal towards one side or vertical
// downwards; the page picks the form and colour from the valve state.
class A320FuelXfr : public BaseDisplayItem {
public:
    A320FuelXfr();

    // The stub length in item widths; set before placing.
    void SetLengthFactor(int factor) { m_lengthFactor = factor; }
    // 0 stubs to the right, 1 to the left; other values are held to 0..1.
    void SetSide(int side);
    int GetSide() const { return m_side; }

    void DrawHorizontal(COLORREF colour);
    void DrawVertical(COLORREF colour);
    void DrawHorizontal();
    void DrawVertical();

    const RECT& GetCircle() const { return m_circle; }
    const RECT& GetHorizontalStub(int side) const { return m_horizontal[side & 1]; }
    const RECT& GetVerticalStub(int side) const { return m_vertical[side & 1]; }

protected:
    void OnInitialise() override;

private:
    int m_lengthFactor = 4;
    int m_side = 0;
    RECT m_circle{};
    RECT m_horizontal[2]{};
    RECT m_vertical[2]{};
};

// The A320 wings and tanks, the background of the page's first layout.
class A320WingOutline : public FuelOutlineLines<10> {
public:
    A320WingOutline();

protected:
    void OnInitialise() override;
};

// The A321 wings and tanks, the background of the page's second layout.
class A321WingOutline : public FuelOutlineLines<12> {
public:
    A321WingOutline();

protected:
    void OnInitialise() override;
};
