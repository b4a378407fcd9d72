// The PW4000 engine type. The flight management equipment reads only its
// rating line (take-off limit against temperature); the type's running model
// is not built.
#pragma once

#include "engines/BasicEngine.h"

class CPw4000Engine : public BasicEngine {
public:
    CPw4000Engine() = default;
    ~CPw4000Engine() override = default;

    void GetRatingLimits(RatingLimits& limits) override;
};
