/*
 * Holds the constructor and two stateless helpers that turn a pump state into a line colour and a
 * float into display text.
 */
#include "displays/ecam/sd_pages/DisplayFuel.h"

#include <cstdio>

#include "cockpit/CanvasColours.h"

CDisplayFuel::CDisplayFuel()
    : SdPage("%Z% CDisplayFuel Zelk_P_0001_03 DisplayFuel.cpp $Revision: 1.1 $",
             "%Z% CDisplayFuel Zelk_P_0001_03 DisplayFuelInit.cpp $Revision: 1.1 $",
             "%Z% CDisplayFuel Zelk_P_0001_03 DisplayFuelUpdate.cpp $Revision: 1.1 $")
{}

bool CDisplayFuel::FeedColour(int state, COLORREF* colour)
{
    switch (state) {
    case 1: *colour = CanvasColour::Green; return true;
    case 7:
    case 8:
    case 10: *colour = CanvasColour::Amber; return true;
    // Leaves *colour untouched, so a caller must test the result before using it.
    default: return false;
    }
}

void CDisplayFuel::CyanText(float value, char* out, int size)
{
    if (size <= 0)
        return;
    // A value that is no number shows nothing rather than garbage digits.
    if (!IsShowableValue(value)) {
        out[0] = '\0';
        return;
    }
    // Short values are padded on the left: 5 becomes " 5.0".
    std::snprintf(out, static_cast<size_t>(size), "%4.1f", static_cast<double>(value));
}
