// Stand-in for the air data system model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CAds : public StandInModel {
public:
    // The air-data system runs whatever the freeze byte says.
    explicit CAds(SimBlock* sim);
    ~CAds() override;
    void SetAircraftType(int type)
    {
        StandInModel::SetAircraftType(type);
        m_a320 = type >= 10 && type <= 13;
    }
    bool IsA320() const { return m_a320; }

private:
    bool m_a320 = false;
};
