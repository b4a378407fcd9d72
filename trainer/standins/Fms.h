// Stand-in for the FM equipment model until its subsystem is built: same
// construction, same operations; of the input block it gathers for the
// computer it writes only the power bytes, so the computer runs powered.
#pragma once

#include "trainer/standins/StandInModel.h"

class ZelkP0001_02_Fms : public StandInModel {
public:
    explicit ZelkP0001_02_Fms(SimBlock* sim);
    ~ZelkP0001_02_Fms() override;

protected:
    void Update(double dt) override;
};
