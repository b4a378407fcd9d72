// Surface limits by aircraft type.
#include "flightcontrols/FlightControlSystemOut.h"

// Fills travels and trim rates for types 10 to 13, with smaller stabiliser, rudder and
// third-spoiler figures for type 11. Another type only has its spoilers' lower travels set to 0
// and otherwise keeps what the record held.
void SetSurfaceLimitsForType(SurfaceLimits& l, int aircraftType)
{
    const bool known = aircraftType >= 10 && aircraftType <= 13;
    if (!known) {
        for (auto& s : l.spoilerUpperLower)
            s[1] = 0.0;
        return;
    }
    const bool type11 = aircraftType == 11;
    l.elevatorUpper = 30.0;
    l.elevatorLower = -17.0;
    l.aileronUpper = 25.0;
    l.aileronLower = -24.0;
    for (auto& s : l.spoilerUpperLower) {
        s[0] = 35.0;
        s[1] = 0.0;
    }
    // Has to follow the loop, which would otherwise put the third spoiler back to 35.
    l.spoilerUpperLower[2][0] = type11 ? 7.0 : 35.0;
    l.stabiliserUpper = type11 ? 3.5 : 4.5;
    l.stabiliserLower = type11 ? -6.0 : -10.0;
    l.facOutputUpper = type11 ? 20.0 : 25.0;
    l.facOutputLower = type11 ? -20.0 : -25.0;
    l.rudderTravelLimitMax = type11 ? 20.0 : 25.0;
    l.rudderTravelLimitMin = type11 ? 2.9 : 3.4;
    l.rudderUpper = type11 ? 20.0 : 25.0;
    l.rudderLower = type11 ? -20.0 : -25.0;
    l.trimRateFlapsUp = 0.8;
    l.trimRateOtherwise = 1.0;
}
