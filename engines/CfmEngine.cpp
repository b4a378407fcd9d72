#include "engines/CfmEngine.h"

void CCfmEngine::GetRatingLimits(RatingLimits& limits)
{
    limits.first = 101.0;
    limits.second = 85.0;
    limits.firstBreak = 70.0;
    limits.secondBreak = 0.0;
}
