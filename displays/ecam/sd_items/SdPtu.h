// The power transfer unit between two hydraulic systems: three arrow
// triangles joined by line pieces around a half-ellipse motor, labelled "PTU".
#pragma once

#include "cockpit/BaseDisplayItem.h"
#include "displays/ecam/sd_items/SystemTriangle.h"

class SdPtu : public BaseDisplayItem {
public:
    SdPtu();

    // 1 idle, 2 transfer to the right, 3 transfer to the left, other amber.
    void Draw(int state);

    const RECT& GetPiece(int i) const { return m_pieces[i & 3]; }
    const RECT& GetMotor() const { return m_motor; }

protected:
    void OnInitialise() override;

private:
    POINT m_label{};
    SystemTriangle m_triangles[3];
    RECT m_pieces[4]{}; // outer left, inner left, inner right, outer right
    RECT m_motor{};
    int m_arcY = 0;
};
