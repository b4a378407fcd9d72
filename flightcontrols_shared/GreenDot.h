// The green-dot (best lift-to-drag) speed.
#pragma once

#include "environment/Atmosphere.h"

struct GreenDotInput {
    double Weight;          // kg
    double Altitude;        // m, pressure altitude
    double Temperature;     // degrees C, static air
    double LowerSpeedBound; // m/s calibrated
    int AircraftCode;       // 13 A320 family, 9 wide body
};

class GreenDot {
public:
    GreenDot();
    // The calibrated speed, m/s; -1 (with true airspeed and Mach -1) when the
    // air at the altitude and temperature has no valid density.
    double Compute(const GreenDotInput& input);
    // The same, with the speeds of another green dot (of the same standard
    // atmosphere) taken when it was last computed for the same input.
    double Compute(const GreenDotInput& input, const GreenDot* peer);
    double GetCas() const { return m_casFloat; }
    double GetTas() const { return m_tas; }
    double GetCasValue() const { return m_cas; }
    double GetMach() const { return m_mach; }
    void GetSpeeds(float out[3]) const;
    // Weight and altitude terms as calibrated speeds, lower bound, weight, altitude, green dot.
    void GetDebugRecord(double out[6]);

private:
    static bool SameInput(const GreenDotInput& a, const GreenDotInput& b);

    bool m_computed = false; // the speeds below are those of m_input
    GreenDotInput m_input{};
    float m_casFloat = 0.0f;
    float m_tasFloat = 0.0f;
    float m_machFloat = 0.0f;
    CAtmosphere m_atmosphere;
    double m_greenDotCas = 0.0;
    double m_debug[6] = {};
    double m_tas = 0.0;
    double m_cas = 0.0;
    double m_mach = 0.0;
    double m_weightTerm = 0.0;
    double m_altitudeTerm = 0.0;
};
