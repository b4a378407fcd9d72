// The managed and economy cruise speeds, with the RTA's offset.
#include "performance/CruiseSpeeds.h"

#include <algorithm>
#include <cmath>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "performance/PerformanceContext.h"
#include "performance/PerformanceWeights.h"

namespace {
constexpr double kCostIndexMachSpread = 0.025; // between cost index 0 and 1000
constexpr double kLowestCruiseMach = 0.4;
constexpr double kHighestCruiseMach = 0.86; // both families
constexpr double kLowestCruiseCas = 210.0 * kMetresPerSecondPerKnot;
constexpr double kHighestCruiseCas = 330.0 * kMetresPerSecondPerKnot;
constexpr double kRtaMachPerStep = 0.01;
} // namespace

// Economy Mach comes first, then the managed speeds with the RTA offset, then publication. Without
// the shared record it returns early and the members keep their last values.
void CruiseSpeeds::ComputeCruiseSpeeds()
{
    if (!m_context.Shared())
        return;
    const double altitude = m_context.Shared()->CruiseAltitude;
    // A cost index outside 0 to 1000 counts as the nearer end.
    const double c = std::clamp(m_context.Shared()->CostIndex / 1000.0, 0.0, 1.0);
    // The table Mach stands for cost index 1000. Index 500 gives c = 0.5 and takes off 0.0125;
    // index 0 takes off the full 0.025.
    m_economyCruiseMach = m_context.GetWideBodyTables().CruiseMach(m_weights.GetZfw() + m_weights.GetKeptFuelOnBoard(),
                                                                   altitude * kFeetPerMetreReciprocal) -
                          (1.0 - c) * kCostIndexMachSpread;
    // The clamp bounds the sum, not the stored offset or the economy Mach.
    const double mach = std::clamp(m_economyCruiseMach + m_cruiseRtaOffset, kLowestCruiseMach, kHighestCruiseMach);
    m_managedCruiseTas = CruiseTas(mach, altitude);
    // CruiseTas returns the smaller of two speeds, so a result below the plain Mach conversion
    // means the CAS cap decided.
    m_atHighestCruiseCas = m_managedCruiseTas < m_atmosphere.MachToTas(mach, altitude);
    if (m_atHighestCruiseCas) {
        // The Mach is taken back from the capped TAS so that TAS, Mach and CAS describe the same
        // speed.
        m_managedCruiseMach = m_atmosphere.TasToMach(m_managedCruiseTas, altitude);
        m_managedCruiseCas = kHighestCruiseCas;
    } else {
        m_managedCruiseMach = mach;
        m_managedCruiseCas =
            std::clamp(m_atmosphere.ConvertSpeed(m_managedCruiseTas, altitude), kLowestCruiseCas, kHighestCruiseCas);
    }
    PublishCruiseSpeeds();
    // The economy TAS leaves out the RTA offset but still respects the CAS cap.
    m_economyCruiseTas = CruiseTas(m_economyCruiseMach, altitude);
}

// Low down the cost-index Mach is a CAS above VMO (Mach 0.77 is 357 kt at
// FL200): there the cruise is flown at the highest cruise CAS, below VMO.
double CruiseSpeeds::CruiseTas(double mach, double altitude) const
{
    return std::min(m_atmosphere.MachToTas(mach, altitude), m_atmosphere.CasToTas(kHighestCruiseCas, altitude));
}

// The cruise speeds of the shared record: TAS, Mach, CAS.
bool CruiseSpeeds::PublishCruiseSpeeds()
{
    if (!m_context.Shared() || m_context.Shared()->PredictionsUnavailable)
        return false;
    m_context.Shared()->CruisePredictions[0] = m_managedCruiseTas;
    m_context.Shared()->CruisePredictions[1] = m_managedCruiseMach;
    m_context.Shared()->CruisePredictions[2] = m_managedCruiseCas;
    return true;
}

// The sign of direction chooses faster or slower, and step gives the size: 2 changes the offset by
// 0.02 Mach. True means the limit was already reached and the offset stayed as it was.
bool CruiseSpeeds::AdjustCruiseSpeedForRta(double direction, double step)
{
    if (!m_context.IsBound())
        return false;
    // A managed Mach near zero also covers a call before the speeds were first computed.
    if (std::fabs(direction) < 0.01 || m_managedCruiseMach < 0.1) {
        m_cruiseRtaOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0 && m_managedCruiseMach < m_context.GetMmoInUse() && !m_atHighestCruiseCas)
        m_cruiseRtaOffset += step * kRtaMachPerStep;
    else if (direction <= 0.0 && m_managedCruiseMach > m_context.Shared()->GreenDotMach) {
        // Held at the highest cruise CAS, the slowing starts from the Mach flown.
        if (m_atHighestCruiseCas)
            m_cruiseRtaOffset = m_managedCruiseMach - m_economyCruiseMach;
        // With economy Mach 0.80 held to 0.74, the offset restarts at -0.06 and one step makes it
        // -0.07, so 0.73 is flown.
        m_cruiseRtaOffset -= step * kRtaMachPerStep;
    } else {
        atLimit = true;
    }
    // This must run before the loop, which hands out the TAS values it refreshes.
    ComputeCruiseSpeeds();
    const int first = m_context.Route()->GetTopOfClimbSlot();
    const int last = m_context.Route()->GetTopOfDescentSlot();
    bool rtaPassed = false;
    for (int k = first + 1; k < last; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt || wpt->GetPhase() != POF_CRUISE)
            continue;
        // The RTA waypoint itself still gets the managed speed; the flag is set afterwards, so
        // only later cruise points return to economy.
        wpt->SetTgtVtas(rtaPassed ? m_economyCruiseTas : m_managedCruiseTas);
        if (wpt->HasRta())
            rtaPassed = true;
    }
    return atLimit;
}
