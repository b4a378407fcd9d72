// The FCU's selected values in the units the block carries them, and the one
// place each of their own units (hundreds of feet, Mach x 1000, tenths of a
// degree, the V/S window's hundreds) is turned into another; knots and m/s
// turn by the factors of foundation/Units.h.
//
// The panel selects whole feet, knots (or Mach x 1000), degrees and ft/min
// (or tenths of a degree of flight-path angle); the block carries the
// altitudes as hundreds of feet and the speeds as knots, m/s or Mach x 1000;
// the laws fly metres, m/s and degrees. Names say the unit: ...Feet,
// ...HundredsOfFeet, ...Metres, ...Knots, ...MetresPerSecond, ...Mach,
// ...MachX1000, ...Degrees, ...FeetPerMinute, ...TenthsOfDegree. A word
// holding either of two units names both (...KnotsOrMachX1000,
// ...FeetPerMinuteOrFpaTenths: the flight-path angle in tenths of a degree).
//
// Where two places have always converted the same value with different
// arithmetic (a factor folded into one constant, the navigation database's
// foot, a division in place of a multiplication), each way keeps its own
// function: they can differ in the last bit, and the simulation is kept bit
// for bit.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FmgcFields.h"

// ---------------------------------------------------------------- altitude

inline constexpr int kFeetPerHundredFeet = 100;

constexpr int FeetOfHundredsOfFeet(int hundredsOfFeet)
{
    return hundredsOfFeet * kFeetPerHundredFeet;
}

// Whole hundreds, cut toward zero: the panel's published word.
constexpr int HundredsOfFeetOfFeet(int feet)
{
    return feet / kFeetPerHundredFeet;
}

// To the nearest hundred, below zero as 0: the FMS's altitude target words.
inline uint16_t HundredsOfFeetRoundedOfFeet(double feet)
{
    return static_cast<uint16_t>(LimitValue(0.0, std::floor((std::max(feet, 0.0) + 50.0) / 100.0), 65535.0));
}

// Hundreds of feet to feet, then to metres: the autopilot's laws and modes,
// the FMS's computer and its performance predictions.
constexpr double MetresOfHundredsOfFeet(double hundredsOfFeet)
{
    return hundredsOfFeet * 100.0 * kMetresPerFoot;
}

// One multiplication by the metres in a hundred feet: the FCU interface's
// altitude choice. Differs from MetresOfHundredsOfFeet in the last bit for
// about a third of the words.
inline constexpr double kMetresPerHundredFeetFolded = 100.0 * kMetresPerFoot;
constexpr double MetresOfHundredsOfFeetFolded(double hundredsOfFeet)
{
    return hundredsOfFeet * kMetresPerHundredFeetFolded;
}

// With the navigation database's foot (kMetresPerFootReciprocal), so that an
// FCU altitude meets the plan's altitudes in the same metres: the MCDU's
// performance pages ...
constexpr double MetresOfHundredsOfFeetReciprocal(double hundredsOfFeet)
{
    return hundredsOfFeet * 100.0 * kMetresPerFootReciprocal;
}

// ... and, folded into one constant, the flight plan's steps and the MCDU's
// cruise level, which also turns the metres back into a flight level.
inline constexpr double kMetresPerHundredFeetReciprocalFolded = 100.0 * kMetresPerFootReciprocal;
constexpr double MetresOfHundredsOfFeetReciprocalFolded(double hundredsOfFeet)
{
    return hundredsOfFeet * kMetresPerHundredFeetReciprocalFolded;
}
constexpr double HundredsOfFeetOfMetresReciprocalFolded(double metres)
{
    return metres / kMetresPerHundredFeetReciprocalFolded;
}

// The trainer's repositions give the FCU altitude in whole feet from a target
// in metres ...
inline double FeetRoundedOfMetres(double metres)
{
    return std::round(metres * kFeetPerMetre);
}

// ... or in whole thousands of feet, cut, when the cruise reposition sets the
// FCU from the target altitude ...
constexpr int ThousandsOfFeetCutOfMetres(double metres)
{
    return static_cast<int>(metres * kFeetPerMetre / 1000.0) * 1000;
}

// ... and take the top of climb's altitude back from those feet by dividing
// by the feet in a metre.
constexpr double MetresOfFeetDivided(double feet)
{
    return feet / kFeetPerMetre;
}

// ---------------------------------------------------------------- speed and Mach

// The speed word holds knots, or Mach x 1000. The panel keeps a knots word
// to 100..kFcuMaxSpeedKnots and reads every word from 400 on as Mach ...
inline constexpr int kFcuMaxSpeedKnots = 399;
constexpr bool IsMachOnPanel(int knotsOrMachX1000)
{
    return knotsOrMachX1000 > kFcuMaxSpeedKnots;
}

// ... where the FCU interface and the autopilot's saved FCU data read only a
// word above 400 as Mach: a word of exactly 400 is 400 kt there.
constexpr bool IsMachForInterface(int knotsOrMachX1000)
{
    return knotsOrMachX1000 > 400;
}

constexpr double MachOfMachX1000(double machX1000)
{
    return machX1000 / 1000.0;
}

constexpr double MachX1000OfMach(double mach)
{
    return mach * 1000.0;
}

// A Mach x 1000 word to the hundredth, the half up: the panel publishes a
// Mach number so.
constexpr int MachX1000ToHundredth(int machX1000)
{
    return (machX1000 + 5) / 10 * 10;
}

// ---------------------------------------------------------------- vertical speed and flight-path angle

constexpr double MetresPerSecondOfFeetPerMinute(double feetPerMinute)
{
    return feetPerMinute * kMetresPerFoot / 60.0;
}

// The V/S window's value for a vertical speed: ft/min in hundreds, half a
// hundred added and the sum cut toward zero. A climb comes out to the
// nearest hundred, a descent steeper than 50 ft/min a hundred less steep.
inline double FeetPerMinuteToHundredOfMetresPerSecond(double metresPerSecond)
{
    return std::trunc(metresPerSecond * kFeetPerMetre * 60.0 / 100.0 + 0.5) * 100.0;
}

constexpr double DegreesOfFpaTenths(double fpaTenths)
{
    return fpaTenths * 0.1;
}

constexpr double FpaTenthsOfDegrees(double degrees)
{
    return degrees * 10.0;
}

// ---------------------------------------------------------------- the FCU data area, converted once

// The FCU altitude (FcuAltitudeHundredsOfFeet) in metres.
inline double FcuAltitudeMetres(const SimBlock& sim)
{
    return MetresOfHundredsOfFeet(sim.Get(FcuAltitudeHundredsOfFeet));
}

// The FMGC's constraint altitude as the FCU interface copied it, in metres.
inline double FcuConstraintAltitudeMetres(const SimBlock& sim)
{
    return MetresOfHundredsOfFeet(sim.Get(FcuConstraintHundredsOfFeet));
}

// The FMS's cruise altitude (FmsCruiseAltitude, hundreds of feet) in metres.
inline double FmsCruiseAltitudeMetres(const SimBlock& sim)
{
    return MetresOfHundredsOfFeet(sim.Get(FmsCruiseAltitude));
}

// The FCU interface's speed target (FcuSpeedTargetKnots) in m/s.
inline double FcuSpeedTargetMetresPerSecond(const SimBlock& sim)
{
    return sim.Get(FcuSpeedTargetKnots) * kMetresPerSecondPerKnot;
}

// The V/S window in m/s (a number without meaning in TRK-FPA, where the
// window holds tenths of a degree).
inline double FcuVerticalSpeedMetresPerSecond(const SimBlock& sim)
{
    return MetresPerSecondOfFeetPerMinute(sim.Get(FcuVsFeetPerMinuteOrFpaTenths));
}
