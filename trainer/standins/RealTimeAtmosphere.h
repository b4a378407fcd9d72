// Stand-in for the weather atmosphere model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class RealTimeAtmosphere : public StandInModel {
public:
    // The atmosphere takes no time step (its updates are given 0) and does
    // not test the freeze byte.
    explicit RealTimeAtmosphere(SimBlock* sim);
    ~RealTimeAtmosphere() override;
};
