// Stand-in for the equations of motion model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class ZelkP0001_02_Eqm : public StandInModel {
public:
    explicit ZelkP0001_02_Eqm(SimBlock* sim, int configuration);
    ~ZelkP0001_02_Eqm() override;
    // Sets the altitude set-value to the terrain elevation + offset and the
    // simulation mode word to normal (1).
    void Initialise(double heightOffset);
    double GetZeroFuelWeight() const { return m_zeroFuelWeight; }
    double GetGrossWeight() const;
    // Trim progress in percent, 0..100.
    int GetTrimProgress() const { return 100; }
    int GetConfiguration() const { return m_configuration; }

private:
    int m_configuration;
    double m_zeroFuelWeight = 50000.0;
};
