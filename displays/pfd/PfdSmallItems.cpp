/*
 * Draws small fixed-content items of the PFD: a boxed text, a marker-beacon text and a
 * cross-shaped pointer. Positions come from each item's stored rectangle. The marker and the
 * pointer work theirs out in OnInitialise, which therefore has to run before their Draw, and
 * without a canvas nothing is painted.
 */
#include "displays/pfd/PfdSmallItems.h"

#include "cockpit/BaseDisplay.h"
#include "cockpit/CanvasColours.h"

using namespace CanvasColour;

CDisplayTru::CDisplayTru()
    : BaseDisplayItem("%Z% CDisplayTru Zelk_P_0001_02 DisplayTru.cpp $Revision: 1.1 $",
                      "%Z% CDisplayTru Zelk_P_0001_02 DisplayTru.h $Revision: 1.1 $")
{}

CDisplayTru::~CDisplayTru() = default;

void CDisplayTru::DrawFrame()
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    const RECT& r = GetStoredRect();
    DisplayTextRecord t;
    t.x = r.left + 1;
    t.y = r.top + 1;
    t.text = "TRU";
    t.background = 0;
    t.colour = Cyan;
    t.flags = DRF_FONT213 | DRF_BOX;
    t.lineColour = Blue;
    canvas->DrawTextRecord(&t);
}

CMarker::CMarker()
    : BaseDisplayItem("%Z% CMarker Zelk_P_0001_02 Marker.cpp $Revision: 1.1 $",
                      "%Z% CMarker Zelk_P_0001_02 Marker.h $Revision: 1.1 $")
{}

CMarker::~CMarker() = default;

void CMarker::OnInitialise()
{
    const RECT& r = GetStoredRect();
    m_textPoint = POINT{r.left + ScaleLength(2), r.top + ScaleLength(4)};
}

// The outer marker wins when both flags are set: text and colour both follow outerMarker alone
// once either flag lets the method through.
void CMarker::Draw(bool outerMarker, bool middleMarker)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr || (!outerMarker && !middleMarker))
        return;
    DisplayTextRecord t;
    t.x = m_textPoint.x;
    t.y = m_textPoint.y;
    t.text = outerMarker ? "OM" : "MM";
    t.background = 0;
    t.colour = outerMarker ? Cyan : Amber;
    t.flags = DRF_FONT160;
    canvas->DrawTextRecord(&t);
}

CPfdCrs::CPfdCrs()
    : BaseDisplayItem("%Z% CPfdCrs Zelk_P_0001_02 PfdCrs.cpp $Revision: 1.1 $",
                      "%Z% CPfdCrs Zelk_P_0001_02 PfdCrs.h $Revision: 1.1 $")
{}

CPfdCrs::~CPfdCrs() = default;

void CPfdCrs::OnInitialise()
{
    const RECT& r = GetStoredRect();
    // The bar stands 30 percent of the height above the bottom edge. With top 100 and bottom 170
    // that is 21 pixels, so y is 149.
    m_barY = r.bottom - (r.bottom - r.top) * 30 / 100;
    m_halfWidth = (r.right - r.left) / 2;
}

// x is a canvas coordinate chosen by the caller. The stored rectangle gives only the vertical
// extent and the arm length, so the cross can move sideways without being initialised again.
void CPfdCrs::Draw(int x)
{
    BaseDisplay* canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    const RECT& r = GetStoredRect();
    canvas->DrawLine(x, r.top, x, r.bottom, GetThickLineWidth(), Magenta);
    canvas->DrawLine(x - m_halfWidth, m_barY, x + m_halfWidth, m_barY, GetThickLineWidth(), Magenta);
}
