// Stand-in for the throttle box model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class CThrottleBox : public StandInModel {
public:
    explicit CThrottleBox(SimBlock* sim);
    ~CThrottleBox() override;
    void Initialise() { m_initialised = true; }
    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};
