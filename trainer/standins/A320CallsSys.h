// Stand-in for the A320 cabin calls model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CA320_CallsSys : public StandInModel {
public:
    explicit CA320_CallsSys(SimBlock* sim);
    ~CA320_CallsSys() override;
};
