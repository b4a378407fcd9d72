// Stand-in for the A320 undercarriage model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape. The
// container's first virtual operation is its update with a time step.
#pragma once

#include "trainer/standins/StandInModel.h"

class CA320_Undercariage : public StandInModel {
public:
    explicit CA320_Undercariage(SimBlock* sim);
    ~CA320_Undercariage() override;
};
