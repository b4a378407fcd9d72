// The A320 trimmable horizontal stabiliser: the highest-priority computer's
// trim order or the trim wheel, integrated at the flap-dependent rate within
// the stabiliser travel; the trainer's set request and the flight model's trim
// set it outright.
#pragma once

#include <cstdint>

class SimBlock;
struct FlightControlSystemOut;

class A320StabTrim {
public:
    void Initialise(SimBlock* sim, FlightControlSystemOut* shared);
    void Update(double dt);
    double GetPosition() const { return m_position; }
    double GetCommand() const { return m_command; }
    bool IsJammed() const { return false; }
    void SetPosition(double degrees) { m_position = Limit(degrees); }
    void SetFromTrim() { m_position = Limit(m_trimAngle); }
    double Limit(double value) const;
    bool HydraulicsAvailable() const;

private:
    void ReadInputs();
    double SelectTrimCommand();

    SimBlock* m_sim = nullptr;
    FlightControlSystemOut* m_shared = nullptr;
    uint8_t m_setRequest = 0;
    double m_setValue = 0.0;
    uint8_t m_trimOverride = 0;
    double m_trimAngle = 0.0;
    uint8_t m_wheelMoving = 0;
    double m_wheelDirection = 0.0;
    uint8_t m_flapLeverUp = 0;
    double m_rate = 0.0;
    double m_command = 0.0;
    double m_position = 0.0;
};
