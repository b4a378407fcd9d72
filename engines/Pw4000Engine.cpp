#include "engines/Pw4000Engine.h"

void CPw4000Engine::GetRatingLimits(RatingLimits& limits)
{
    limits.first = 1.69;
    limits.second = 1.545;
    limits.firstBreak = 70.0;
    limits.secondBreak = 0.0;
}
