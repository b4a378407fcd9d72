// The A320 flight-control computers' stall speed and the characteristic
// speeds derived from it; the performance predictions use the stall speed too.
#pragma once

#include <memory>

#include "flightcontrols_shared/AlphaSpeedRecord.h"
#include "foundation/Table.h"

class SimBlock;

// The alpha-speed part of an elevator-aileron or spoiler-elevator computer.
class CElacSecAlphaSpeeds {
public:
    CElacSecAlphaSpeeds();
    ~CElacSecAlphaSpeeds();

    void InitAlphaSpeeds();
    // Sets the maximum flap angle and weight of a known type; returns the type.
    int SetAircraftType(int type);

    // m/s, from the table alone.
    double GetStallSpeed(double highLiftDeg, double weightKg) const;
    // m/s, with the altitude and speed-brake corrections read from the block.
    double ComputeStallSpeed(const SimBlock& sim, double highLiftDeg, double weightKg) const;
    // Degrees; also sets the VLS factor and the computed flag.
    double ComputeHighLiftTerm(double meanSlatDeg, double meanFlapDeg, int configuration);
    double ComputeNormalLawSpeeds(const SimBlock& sim, double highLiftDeg);
    double ComputeAlternateLawSpeeds(const SimBlock& sim, double highLiftDeg);
    double ComputeDirectLawSpeeds(const SimBlock& sim, double highLiftDeg);
    // pitchLaw 2 normal, 1 alternate, else direct; returns and keeps the stall speed.
    double UpdateAlphaSpeeds(const SimBlock& sim, int pitchLaw, double meanSlatDeg, double meanFlapDeg,
                             int configuration);

    void GetAlphaSpeeds(AlphaSpeedRecord& out) const { out = m_speeds; }
    double GetCurrentStallSpeed() const { return m_currentStallSpeed; }
    double GetMaximumFlapAngle() const { return m_maxFlapAngle; }
    double GetMaximumWeight() const { return m_maxWeight; }

private:
    double ComputeLowerLawSpeeds(const SimBlock& sim, double highLiftDeg);

    std::unique_ptr<Table> m_stall;
    std::unique_ptr<Table> m_altitudeCorrection;
    AlphaSpeedRecord m_speeds;
    double m_alphaProtectionFactor = 1.1;
    double m_vlsFactorLower = 1.13;
    double m_vlsFactorUpper = 1.23;
    double m_maxFlapAngle = 40.0; // deg
    double m_maxWeight = 100.0;   // kg
    double m_currentStallSpeed = 0.0;
};
