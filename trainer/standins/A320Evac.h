// Stand-in for the A320 evacuation model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CA320_Evac : public StandInModel {
public:
    explicit CA320_Evac(SimBlock* sim);
    ~CA320_Evac() override;
};
