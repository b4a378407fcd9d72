// Stand-in for the weight and balance model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class ZelkP0001_02_Wbc : public StandInModel {
public:
    explicit ZelkP0001_02_Wbc(SimBlock* sim);
    ~ZelkP0001_02_Wbc() override;
    double GetCentreOfGravity() const { return m_cg; }
    // Holds the entry within 15..40 % MAC.
    void SetEntry(double value);

private:
    double m_cg = 25.0;
};
