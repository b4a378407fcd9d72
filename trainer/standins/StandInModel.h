// Stand-ins are the equipment models of subsystems that are not built yet:
// each has the real model's class name, construction and operations, and the
// common model shape, but no behaviour of its own. The real model replaces
// its stand-in class for class. This layer adds only what every stand-in
// answers and the real models keep in their own ways: the aircraft-type
// setting.
#pragma once

#include "foundation/SimModel.h"

class StandInModel : public SimModel {
public:
    using SimModel::SimModel;
    ~StandInModel() override;

    // The aircraft-type setting.
    void SetAircraftType(int type) { m_aircraftType = type; }
    int GetAircraftType() const { return m_aircraftType; }

protected:
    // A stand-in does nothing in its update beyond what the base counts.
    void Update(double) override {}

private:
    int m_aircraftType = 0;
};
