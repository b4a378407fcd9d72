#include "displays/ecam/sd_pages/DisplayHydraulics.h"

#include <cmath>

#include "foundation/NumericHelpers.h"

CDisplayHydraulics::CDisplayHydraulics()
    : SdPage("$Id: CDisplayHydraulics DisplayHydraulics.cpp kestro 1.0 $",
             "$Id: CDisplayHydraulics DisplayHydraulicsInit.cpp kestro 1.0 $",
             "$Id: CDisplayHydraulics DisplayHydraulicsUpdate.cpp kestro 1.0 $")
{}

float CDisplayHydraulics::PressureToPsi(float bar)
{
    const float psi = bar * 14.504f;
    // A pressure that is no number, or beyond any gauge, cannot be shown.
    if (!std::isfinite(psi) || std::fabs(psi) > 1.0e8f)
        return std::nanf("");
    return static_cast<float>(static_cast<int>(psi / 10.0f + 0.5f) * 10);
}
