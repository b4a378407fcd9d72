// Stand-in for the radio communications model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CComms : public StandInModel {
public:
    explicit CComms(SimBlock* sim);
    ~CComms() override;
};
