// The A320 flight-control computers' characteristic speeds.
#include "flightcontrols_shared/AlphaSpeeds.h"

#include <algorithm>

#include "flightcontrols_shared/StallTables.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr double kSpeedBrakeGain = 0.1; // m/s per degree of spoiler
constexpr double kStallWarningFactor = 1.04;
constexpr double kSlatShare = 0.5;      // of the slat angle in the high-lift term
constexpr double kVlsPerDegree = 0.175; // VLS factor per degree of high-lift term

} // namespace

CElacSecAlphaSpeeds::CElacSecAlphaSpeeds()
{
    InitAlphaSpeeds();
}

CElacSecAlphaSpeeds::~CElacSecAlphaSpeeds() = default;

void CElacSecAlphaSpeeds::InitAlphaSpeeds()
{
    m_speeds.vlsNormal = m_speeds.spare1 = m_speeds.vlsDirect = m_speeds.spare3 = -1.0;
    m_speeds.alphaProtection = m_speeds.spare5 = m_speeds.alphaMax = m_speeds.spare7 = -1.0;
    m_speeds.stallWarning = m_speeds.spare9 = -1.0;
    const StallTableData& s = A320StallTableData();
    m_stall = std::make_unique<Table>(s.Angle, s.Weight, s.Data);
    const StallTableData& a = A320AltitudeCorrectionData();
    m_altitudeCorrection = std::make_unique<Table>(a.Angle, a.Data);
}

int CElacSecAlphaSpeeds::SetAircraftType(int type)
{
    switch (type) {
    case 11:
        m_maxFlapAngle = 25.0;
        m_maxWeight = 62500.0;
        break;
    case 12:
        m_maxFlapAngle = 40.0;
        m_maxWeight = 78000.0;
        break;
    case 14:
        m_maxFlapAngle = 40.0;
        m_maxWeight = 93500.0;
        break;
    case 10:
    case 13:
        m_maxFlapAngle = 40.0;
        m_maxWeight = 75500.0;
        break;
    default: break;
    }
    return type;
}

double CElacSecAlphaSpeeds::GetStallSpeed(double highLiftDeg, double weightKg) const
{
    return m_stall->Lookup2D(highLiftDeg, weightKg / 1000.0) * kMetresPerSecondPerKnot;
}

double CElacSecAlphaSpeeds::ComputeStallSpeed(const SimBlock& sim, double highLiftDeg, double weightKg) const
{
    const double altitudeFt = sim.Record(AirData).PressureAltitude * kFeetPerMetre;
    // The table's value is added as it stands.
    const double altitudeTerm = m_altitudeCorrection->Lookup1D(altitudeFt);
    const double left = sim[SurfaceDeflections[3]];
    const double right = sim[SurfaceDeflections[4]];
    const double speedBrake = (left != 0.0 && right != 0.0) ? kSpeedBrakeGain * (left + right) : 0.0;
    return GetStallSpeed(highLiftDeg, weightKg) + altitudeTerm + speedBrake;
}

double CElacSecAlphaSpeeds::ComputeHighLiftTerm(double meanSlatDeg, double meanFlapDeg, int configuration)
{
    const double a = std::max(meanSlatDeg * kSlatShare, 0.0);
    double term = 0.0;
    switch (configuration) {
    case 2: term = LimitValue(a, std::max(meanFlapDeg, a), m_maxFlapAngle); break;
    case 3:
    case 4:
    case 5: term = LimitValue(a, meanFlapDeg, m_maxFlapAngle); break;
    default: term = 0.0; break;
    }
    m_speeds.vlsFactor = LimitValue(m_vlsFactorLower, kVlsPerDegree * term, m_vlsFactorUpper);
    m_speeds.computed = 1;
    return term;
}

double CElacSecAlphaSpeeds::ComputeNormalLawSpeeds(const SimBlock& sim, double highLiftDeg)
{
    const double stall = ComputeStallSpeed(sim, highLiftDeg, sim[GrossWeight]);
    m_speeds.vlsNormal = stall * m_speeds.vlsFactor;
    m_speeds.alphaProtection = stall * m_alphaProtectionFactor;
    m_speeds.alphaMax = stall;
    m_speeds.spare1 = m_speeds.spare5 = m_speeds.spare7 = 0.0;
    return stall;
}

double CElacSecAlphaSpeeds::ComputeLowerLawSpeeds(const SimBlock& sim, double highLiftDeg)
{
    const double stall = ComputeStallSpeed(sim, highLiftDeg, sim[GrossWeight]);
    m_speeds.stallWarning = kStallWarningFactor * stall;
    m_speeds.vlsDirect = m_speeds.stallWarning * m_speeds.vlsFactor;
    m_speeds.alphaProtection = m_speeds.stallWarning * m_alphaProtectionFactor;
    m_speeds.spare3 = 0.0;
    return stall;
}

double CElacSecAlphaSpeeds::ComputeAlternateLawSpeeds(const SimBlock& sim, double highLiftDeg)
{
    return ComputeLowerLawSpeeds(sim, highLiftDeg);
}

double CElacSecAlphaSpeeds::ComputeDirectLawSpeeds(const SimBlock& sim, double highLiftDeg)
{
    return ComputeLowerLawSpeeds(sim, highLiftDeg);
}

double CElacSecAlphaSpeeds::UpdateAlphaSpeeds(const SimBlock& sim, int pitchLaw, double meanSlatDeg, double meanFlapDeg,
                                              int configuration)
{
    const double term = ComputeHighLiftTerm(meanSlatDeg, meanFlapDeg, configuration);
    if (pitchLaw == 2)
        m_currentStallSpeed = ComputeNormalLawSpeeds(sim, term);
    else if (pitchLaw == 1)
        m_currentStallSpeed = ComputeAlternateLawSpeeds(sim, term);
    else
        m_currentStallSpeed = ComputeDirectLawSpeeds(sim, term);
    return m_currentStallSpeed;
}
