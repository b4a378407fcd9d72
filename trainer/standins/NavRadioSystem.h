// Stand-in for the navigation radios model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CNavRadioSystem : public StandInModel {
public:
    explicit CNavRadioSystem(SimBlock* sim);
    ~CNavRadioSystem() override;
    // Fills the record with the ILS intercept point; false (record untouched)
    // while no ILS is tuned, which is always the case here.
    bool GetIlsIntercept(double record[4]) const;
};
