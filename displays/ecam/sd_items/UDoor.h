// One landing-gear door leaf of the WHEEL pages: a green bar when closed, an
// amber leaf swung down from its hinge otherwise, with hinge circle and frame.
#pragma once

#include "cockpit/BaseDisplayItem.h"

class UDoor : public BaseDisplayItem {
public:
    UDoor();
    // Both before initialisation.
    void SetNose() { m_nose = true; }
    void SetSide(int side);
    int GetSide() const { return m_side; }

    // States 0 and 2 closed; any other open.
    void Draw(int state);
    void DrawColoured(COLORREF leafColour, COLORREF frameColour, int state);
    void DrawAmber();
    void DrawHingeTick(COLORREF circleColour, COLORREF tickColour);

protected:
    void OnInitialise() override;

private:
    void Line(const RECT& l, COLORREF colour);

    bool m_nose = false;
    int m_side = 0;
    RECT m_hinge[2]{};
    RECT m_frame[2]{};
    RECT m_closed{};
    RECT m_open[2]{};
    RECT m_stub[2]{};
    RECT m_tick[2]{};
};
