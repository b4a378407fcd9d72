// Stand-in for the A320 undercarriage model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape but one:
// its legs hold the aircraft up on the terrain, so that the flight model does
// not let it fall through the ground. The container's first virtual operation
// is its update with a time step.
#pragma once

#include "trainer/standins/StandInModel.h"

class CA320_Undercariage : public StandInModel {
public:
    explicit CA320_Undercariage(SimBlock* sim);
    ~CA320_Undercariage() override;

protected:
    void Update(double dt) override;
};
