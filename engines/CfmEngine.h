// The CFM-type engine type. The flight management equipment reads only its
// rating line (take-off limit against temperature); the type's running model
// is not built.
#pragma once

#include "engines/BasicEngine.h"

class CCfmEngine : public BasicEngine {
public:
    CCfmEngine() = default;
    ~CCfmEngine() override = default;

    void GetRatingLimits(RatingLimits& limits) override;
};
