// A valve of the ECAM system pages: a circle with a line whose direction and
// colour show the valve's state.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class DisplayValve : public BaseDisplayItem {
public:
    DisplayValve();
    DisplayValve(const char* sourceIdent, const char* headerIdent);
    ~DisplayValve() override;

    void OnInitialise() override;
    // Appended after the base's ten: positions 0..2 green vertical, horizontal,
    // diagonal; 3..5 the same in amber.
    virtual void DrawPosition(int position);
    void DrawByState(int state) { DrawPosition(state); }
    void DrawPositionInColour(int position, COLORREF colour);
    void DrawValve(int position, COLORREF colour, bool useColour);
    void DrawState(int valveCode);

    POINT GetDiagonalStart() const { return m_diagonalStart; }
    POINT GetDiagonalEnd() const { return m_diagonalEnd; }

private:
    POINT m_topCentre{};
    POINT m_leftMiddle{};
    POINT m_rightMiddle{};
    POINT m_bottomCentre{};
    POINT m_diagonalStart{};
    POINT m_diagonalEnd{};
};
