// Stand-in for the A320 lights model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CA320_Lights : public StandInModel {
public:
    explicit CA320_Lights(SimBlock* sim);
    ~CA320_Lights() override;
};
