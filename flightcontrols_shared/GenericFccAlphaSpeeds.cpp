// The generic flight-control computer's speeds.
#include "flightcontrols_shared/GenericFccAlphaSpeeds.h"

#include <algorithm>

#include "flightcontrols_shared/StallTables.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

namespace {

constexpr double kMaxConfigurationAngle = 32.0;
constexpr double kReferenceWeight = 291000.0; // kg
constexpr double kTrendGain = 8.0;

} // namespace

// Until this has run, GetStallSpeed returns 0 and the density correction counts as zero. Running
// it again rebuilds the tables and resets the spare fields, but the speeds and both integrators
// keep their values.
void GenericFccAlphaSpeeds::InitAlphaSpeeds()
{
    m_block.spare1 = m_block.spare2 = m_block.spare3 = m_block.spare4 = m_block.spare5 = -1.0;
    const StallTableData& s = WideBodyStallTableData();
    m_stall = std::make_unique<Table>(s.Angle, s.Weight, s.Data);
    const StallTableData& d = WideBodyDensityCorrectionData();
    m_densityCorrection = std::make_unique<Table>(d.Angle, d.Data);
}

void GenericFccAlphaSpeeds::DeleteAlphaSpeedTables()
{
    m_stall.reset();
    m_densityCorrection.reset();
}

double GenericFccAlphaSpeeds::GetStallSpeed(double configuration, double weightKg) const
{
    if (!m_stall)
        return 0.0;
    // The table takes tonnes and holds knots: 200000 kg looks up 200, and the 97 knots found there
    // at 32 degrees become about 49.9 m/s.
    return m_stall->Lookup2D(configuration, weightKg / 1000.0) * kMetresPerSecondPerKnot;
}

// In configurations 2 to 5 half the slat angle is the least the result can be: slat 22 with flap 8
// gives 11 degrees, with flap 20 it gives 20. Any other configuration gives 0.
double GenericFccAlphaSpeeds::GetConfiguration(const GenericFccSpeedInputs& in)
{
    const double h = std::max(in.slatPosition * 0.5, 0.0);
    switch (in.configuration) {
    case 2: m_configurationAngle = LimitValue(h, std::max(in.flapPosition, h), kMaxConfigurationAngle); break;
    case 3:
    case 4:
    case 5: m_configurationAngle = LimitValue(h, in.flapPosition, kMaxConfigurationAngle); break;
    default: m_configurationAngle = 0.0; break;
    }
    m_configurationFactor = LimitValue(1.13, m_configurationAngle * 0.175, 1.23);
    m_block.computed = 1;
    return m_configurationAngle;
}

double GenericFccAlphaSpeeds::SpeedbrakeIncrement(const GenericFccSpeedInputs& in) const
{
    // Both sides must be out, so a spoiler raised on one side alone adds nothing; 20 and 20
    // degrees add 4 m/s.
    if (in.leftSpoiler != 0.0 && in.rightSpoiler != 0.0)
        return 0.1 * (in.leftSpoiler + in.rightSpoiler);
    return 0.0;
}

double GenericFccAlphaSpeeds::ComputeNormalAlphaSpeeds(const GenericFccSpeedInputs& in)
{
    const double angle = GetConfiguration(in);
    // At a density ratio of 1.0 the correction is 0.005, which raises the reference by half a
    // percent.
    const double k = m_densityCorrection ? m_densityCorrection->Lookup1D(LimitValue(0.001, in.densityRatio, 1.0)) : 0.0;
    const double reference = (1.0 + k) * (SpeedbrakeIncrement(in) + GetStallSpeed(angle, in.weightKg));
    m_block.referenceNormal = reference;
    m_block.protection = 1.1 * reference;
    m_block.vlsNormal = reference * m_configurationFactor;
    m_block.spare1 = m_block.spare3 = m_block.spare4 = 0.0;
    return reference;
}

double GenericFccAlphaSpeeds::ComputeAlternateAlphaSpeeds(const GenericFccSpeedInputs& in)
{
    const double angle = GetConfiguration(in);
    const double s = GetStallSpeed(angle, in.weightKg);
    // At the reference weight v equals the stall speed s, at half that weight 0.875 s, before the
    // speedbrake increment. The caller gets v, without the 1.04 margin stored in the block.
    const double v = 0.75 * s + 0.25 * s * in.weightKg / kReferenceWeight + SpeedbrakeIncrement(in);
    const double reference = 1.04 * v;
    m_block.referenceAlternate = reference;
    m_block.vlsAlternate = reference * m_configurationFactor;
    // The normal computation writes this same field, so AlphaFloorProtection works against
    // whichever of the two ran last.
    m_block.protection = 1.1 * reference;
    m_block.spare2 = 0.0;
    return v;
}

double GenericFccAlphaSpeeds::AlphaFloorProtection(const GenericFccSpeedInputs& in, double dt)
{
    const double e = (in.cas - m_block.protection) + kTrendGain * in.casTrend;
    // The limits stop the integrator winding up. Being 4 m/s below the protection speed with no
    // trend for 0.1 s moves it by -0.3.
    m_alphaFloorIntegrator = LimitValue(-20.0, m_alphaFloorIntegrator + 0.75 * e * dt, 35.0);
    return e + m_alphaFloorIntegrator - in.pitch;
}

double GenericFccAlphaSpeeds::OverSpeedProtection(const GenericFccSpeedInputs& in, double dt)
{
    const double e = (in.cas - in.speedLimit) + kTrendGain * in.casTrend;
    m_overSpeedIntegrator = LimitValue(-12.0, m_overSpeedIntegrator + 0.5 * e * dt, 35.0);
    return e + m_overSpeedIntegrator - in.pitch;
}
