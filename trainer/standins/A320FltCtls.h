// Stand-in for the A320 flight controls model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape but one:
// the stabiliser follows the flight model's trim while it drives it.
#pragma once

#include "trainer/standins/StandInModel.h"

class CA320FltCtls : public StandInModel {
public:
    // The flight controls run whatever the freeze byte says.
    explicit CA320FltCtls(SimBlock* sim);
    ~CA320FltCtls() override;
    // Clears the output areas; aircraft type 10 internally.
    void Initialise()
    {
        SetAircraftType(10);
        m_initialised = true;
    }
    // True while the flight-model chain runs this step.
    void SetFlightModelState(bool on) { m_flightModelState = on; }
    bool GetFlightModelState() const { return m_flightModelState; }
    // Resets each flight-control computer.
    void Reset() { ++m_resets; }
    int GetResetCount() const { return m_resets; }
    bool IsInitialised() const { return m_initialised; }

protected:
    void Update(double dt) override;

private:
    bool m_flightModelState = false;
    bool m_initialised = false;
    int m_resets = 0;
};
