// Stand-in for the A320 flaps and slats model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CA320_FlapSys : public StandInModel {
public:
    explicit CA320_FlapSys(SimBlock* sim);
    ~CA320_FlapSys() override;
};
