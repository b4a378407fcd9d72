// The Trent 700 engine type. The flight management equipment reads only its
// rating line (take-off limit against temperature); the type's running model
// is not built.
#pragma once

#include "engines/BasicEngine.h"

class CTrent700Engine : public BasicEngine {
public:
    CTrent700Engine() = default;
    ~CTrent700Engine() override = default;

    void GetRatingLimits(RatingLimits& limits) override;
};
