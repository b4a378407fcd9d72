// Stand-in for the display management model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class DisplaySystem : public StandInModel {
public:
    explicit DisplaySystem(SimBlock* sim);
    ~DisplaySystem() override;
};
