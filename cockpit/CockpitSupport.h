// Small helpers shared by the cockpit classes.
#pragma once

#include "foundation/NumericHelpers.h"

namespace cockpit {

inline double LimitDouble(double lower, double value, double upper)
{
    return LimitValue(lower, value, upper);
}

inline int LimitInteger(int lower, int value, int upper)
{
    return LimitInt(lower, value, upper);
}

} // namespace cockpit
