// The two thrust levers as the engine controls and the autothrust see them:
// each step the lever source is chosen (joystick, autothrust, lever command
// or the cockpit levers quantised to their detents) and the lever records
// are published.
#pragma once

#include "foundation/SimModel.h"

class CThrottleBox : public SimModel {
public:
    explicit CThrottleBox(SimBlock* sim);
    ~CThrottleBox() override;

    void Enable() { m_enabled = true; }
    // The aircraft model's name for Enable.
    void Initialise() { Enable(); }
    bool IsEnabled() const { return m_enabled; }
    double GetUpperLimit() const { return m_upperLimit; }
    double GetLowerLimit() const { return m_lowerLimit; }
    int GetLeverSource() const { return m_source; }
    double GetLeverPosition(int lever) const { return m_position[lever == 0 ? 0 : 1]; }

    // The detent a cockpit lever position stands for.
    static double Quantise(double lever);

protected:
    void Update(double dt) override;

private:
    bool m_autothrustActive = false;
    double m_dt = 0.0;
    int m_source = 3;
    bool m_enabled = false;
    double m_upperLimit = 100.0;
    double m_lowerLimit = 0.0;
    double m_rate[2] = {0.0, 0.0};
    double m_position[2] = {0.0, 0.0};
};
