/*
 * Attaches the head to its shared block and canvas, then resets the data screen area in that
 * block, a step skipped when no block is given.
 */
#include "displays/DataScreenDisplay.h"

#include "foundation/DataScreenPage.h"
#include "foundation/SimBlock.h"

CDataScreenDisplay::CDataScreenDisplay() = default;

CDataScreenDisplay::~CDataScreenDisplay() = default;

void CDataScreenDisplay::Initialise(const DisplayHeadInitRecord& r, int aircraftFit)
{
    SetSharedBlock(r.data);
    SetScreen(r.canvas, r.left, r.top, r.right, r.bottom);
    // Two units outside the drawing area.
    m_frame = RECT{r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
    m_initialised = true;
    if (r.data != nullptr)
        ResetDataScreenArea(*r.data);
    if (aircraftFit < 7 || aircraftFit > 13)
        m_report.SetErrorText("CDataScreenDisplay::Initialise --> Incorrect aircraft fit");
}
