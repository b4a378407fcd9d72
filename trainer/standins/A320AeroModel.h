// Stand-in for the A320 aerodynamics model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class A320AeroModel : public StandInModel {
public:
    explicit A320AeroModel(SimBlock* sim);
    ~A320AeroModel() override;
    // Extra drag of 100000 when on, else 0; added to the drag value each update.
    void SetExtraDrag(bool on) { m_extraDrag = on ? 100000.0 : 0.0; }
    double GetExtraDrag() const { return m_extraDrag; }

private:
    double m_extraDrag = 0.0;
};
