/*
 * Turns start-air pressure and igniter codes into the short texts of the ENGINE page.
 */
#include "displays/ecam/sd_pages/DisplayEng.h"

#include <cmath>
#include <cstdio>

#include "foundation/Units.h"

CDisplayEng::CDisplayEng()
    : SdPage("$Id: CDisplayEng DisplayEng.cpp kestro 1.0 $", "$Id: CDisplayEng DisplayEngInit.cpp kestro 1.0 $",
             "$Id: CDisplayEng DisplayEngUpdate.cpp kestro 1.0 $")
{}

void CDisplayEng::StartAirText(float pascals, int status, char* out, int size)
{
    // The range is checked before the cast, as converting a double that int cannot hold is
    // undefined. 250000 Pa is about 36.26 psi and gives "36".
    const double psi = static_cast<double>(pascals) * kPsiPerPascal;
    // The whole number is shown; a pressure no int can hold is not.
    if (status != 0 || !std::isfinite(psi) || std::fabs(psi) > 1.0e6) {
        std::snprintf(out, static_cast<size_t>(size), " ");
        return;
    }
    std::snprintf(out, static_cast<size_t>(size), "%d", static_cast<int>(psi));
}

const char* CDisplayEng::IgniterLetters(uint8_t code)
{
    // The lowest set bit wins, so code 0x06 gives "B".
    if (code & 0x01)
        return "A";
    if (code & 0x02)
        return "B";
    if (code & 0x04)
        return "AB";
    return "";
}
