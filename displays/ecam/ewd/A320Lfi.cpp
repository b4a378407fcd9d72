// Angle tables of the A320 flap and slat symbols, indexed by travel in percent.
#include "displays/ecam/ewd/A320Flap.h"

namespace {
const double kFlapTravel[] = {0, 30, 40, 50, 60, 90, 100};
// Angles are in degrees as Polar measures them. At 30 percent, which is 12 of 40 degrees, the flap
// tip swings to 147, up and to the right of its pivot.
const double kFlapOrientation[] = {-93, -108, -136, -150, -170, -175, -175};
const double kFlapSwing[] = {179, 147, 125, 110, 98, 87, 88};
const double kSlatTravel[] = {0, 40, 50, 60, 70, 80, 100};
const double kSlatOrientation[] = {93, 95, 100, 105, 110, 130, 145};
const double kSlatSwing[] = {-179, -160, -155, -150, -148, -128, -108};
// One count serves both travel axes and their four angle rows, so adding a point means extending
// all six arrays together.
constexpr int kCount = 7;
} // namespace

A320Flap::Tables A320Flap::MakeTables()
{
    Tables t;
    t.flapOrientation =
        std::make_unique<Table>(TableVector{kFlapTravel, kCount}, TableVector{kFlapOrientation, kCount});
    t.flapSwing = std::make_unique<Table>(TableVector{kFlapTravel, kCount}, TableVector{kFlapSwing, kCount});
    t.slatOrientation =
        std::make_unique<Table>(TableVector{kSlatTravel, kCount}, TableVector{kSlatOrientation, kCount});
    t.slatSwing = std::make_unique<Table>(TableVector{kSlatTravel, kCount}, TableVector{kSlatSwing, kCount});
    return t;
}
