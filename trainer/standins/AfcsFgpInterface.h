// Stand-in for the FCU interface model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class ZelkP0001_02_AfcsFgpInterface : public StandInModel {
public:
    explicit ZelkP0001_02_AfcsFgpInterface(SimBlock* sim);
    ~ZelkP0001_02_AfcsFgpInterface() override;
};
