// The generic flight-control computer's stall speed, characteristic speeds
// and speed protections; the performance predictions use its stall speed.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/Table.h"

// What the speed computations read, m/s and degrees.
struct GenericFccSpeedInputs {
    double flapPosition;
    double slatPosition;
    int configuration; // 1 clean .. 5
    double cas;
    double casTrend;
    double pitch;
    double speedLimit;
    double weightKg;
    double leftSpoiler, rightSpoiler;
    double densityRatio;
};

struct GenericAlphaSpeedBlock {
    double vlsNormal = 0.0;
    double spare1 = -1.0;
    double vlsAlternate = 0.0;
    double spare2 = -1.0;
    double protection = 0.0;
    double spare3 = -1.0;
    double referenceNormal = 0.0;
    double spare4 = -1.0;
    double referenceAlternate = 0.0;
    double spare5 = -1.0;
    uint8_t computed = 0;
};

class GenericFccAlphaSpeeds {
public:
    GenericFccAlphaSpeeds() = default;
    ~GenericFccAlphaSpeeds() = default;

    void InitAlphaSpeeds();
    void DeleteAlphaSpeedTables();
    // m/s; 0 before InitAlphaSpeeds.
    double GetStallSpeed(double configuration, double weightKg) const;
    void GetAlphaSpeedBlock(GenericAlphaSpeedBlock& out) const { out = m_block; }

    double GetConfiguration(const GenericFccSpeedInputs& in);
    double SpeedbrakeIncrement(const GenericFccSpeedInputs& in) const;
    double ComputeNormalAlphaSpeeds(const GenericFccSpeedInputs& in);
    double ComputeAlternateAlphaSpeeds(const GenericFccSpeedInputs& in);
    // Pitch corrections in degrees for the normal pitch law's demand limits.
    double AlphaFloorProtection(const GenericFccSpeedInputs& in, double dt);
    double OverSpeedProtection(const GenericFccSpeedInputs& in, double dt);

    double GetConfigurationFactor() const { return m_configurationFactor; }
    double GetProtectionSpeed() const { return m_block.protection; }
    void ClearComputed() { m_block.computed = 0; }

private:
    std::unique_ptr<Table> m_stall;
    std::unique_ptr<Table> m_densityCorrection;
    double m_configurationAngle = 0.0;
    double m_configurationFactor = 1.13;
    GenericAlphaSpeedBlock m_block;
    double m_alphaFloorIntegrator = 0.0;
    double m_overSpeedIntegrator = 0.0;
};
