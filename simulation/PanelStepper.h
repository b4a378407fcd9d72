// The cockpit panels as the executive's steps see them. The window half owns
// the panels, places and draws them; a step only gives them their turn with
// the mouse and has the FCU redrawn, through this seam, so that the
// simulation links no window code and runs headless without panels.
#pragma once

#include "cockpit/CockpitMouseRecord.h"
#include "platform/WinTypes.h"

class PanelStepper {
public:
    virtual ~PanelStepper() = default;

    // One turn of the panels with the mouse record; the rectangle is the
    // visible part of the picture.
    virtual void StepPanels(const RECT& picture, const CockpitMouseRecord& mouse) = 0;
    // The FCU's windows redrawn from the block's values.
    virtual void RedrawFcu() = 0;
};
