// Stand-in for the radio altimeter model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class ZelkP0001_02_RadioAltimeter : public StandInModel {
public:
    explicit ZelkP0001_02_RadioAltimeter(SimBlock* sim);
    ~ZelkP0001_02_RadioAltimeter() override;
};
