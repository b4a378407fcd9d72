// The atmosphere of the day at the aircraft: sea-level pressure and
// temperature follow the block's values through slow lags, and the air state
// at the aircraft's altitude and speed is published as the block's air data.
#pragma once

#include "environment/Atmosphere.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/SimModel.h"

class RealTimeAtmosphere : public SimModel, public CAtmosphere {
public:
    explicit RealTimeAtmosphere(SimBlock* sim);
    ~RealTimeAtmosphere() override;

    void Initialise();

protected:
    // Takes no time step: the filters advance by 0.05 s on every 11th call.
    void Update(double dt) override;

private:
    int m_counter = 0;
    EngineeringFilter m_pressureFilter{5.0};
    EngineeringFilter m_temperatureFilter{5.0};
};
