// Gear position symbols of the WHEEL pages: the generic half triangles and the
// A320 outline and hatched triangles, coloured by the gear state.
#pragma once

#include "cockpit/BaseDisplayItem.h"

// The colour of a gear state: 0 green, 1 and 3 red; false for 2 and any other.
bool GearStateColour(int state, COLORREF* colour);

class GearHalfInd : public BaseDisplayItem {
public:
    GearHalfInd();
    void SetSide(int side);
    int GetSide() const { return m_side; }
    // Before initialisation.
    void SetNose() { m_nose = true; }
    void Draw(int state);

protected:
    void OnInitialise() override;

private:
    bool m_nose = false;
    POINT m_hatch[8]{};
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    int m_side = 0;
};

class GearPosInd : public BaseDisplayItem {
public:
    GearPosInd();
    void DrawTriangle(int state, bool valid);
    void DrawHatchedTriangle(int state, bool valid);

protected:
    void OnInitialise() override;

private:
    void DrawInvalid();
    void Line(const RECT& l, COLORREF colour);

    RECT m_centre{};
    RECT m_hatch[6]{};
    RECT m_topEdge{}, m_leftEdge{}, m_rightEdge{};
    int m_left = 0, m_top = 0, m_right = 0, m_bottom = 0;
    POINT m_anchor{};
    RECT m_marks[2]{};
};
