#include "engines/Trent700Engine.h"

void CTrent700Engine::GetRatingLimits(RatingLimits& limits)
{
    limits.first = 1.69;
    limits.second = 1.557;
    limits.firstBreak = 60.0;
    limits.secondBreak = 0.0;
}
