// Performance manager: the managed cruise Mach, TAS and CAS and their change for a required time of arrival.
#include <algorithm>
#include <cmath>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "performance/PerformanceManager.h"

namespace {
constexpr double kKnot = 0.5144456333854638; // m/s
constexpr double kFeetPerMetre = 1.0 / 0.3048;
constexpr double kCostIndexMachSpread = 0.025; // between cost index 0 and 1000
constexpr double kLowestCruiseMach = 0.4;
constexpr double kHighestCruiseMach = 0.86; // both families
constexpr double kLowestCruiseCas = 210.0 * kKnot;
constexpr double kHighestCruiseCas = 330.0 * kKnot;
constexpr double kRtaMachPerStep = 0.01;
} // namespace

void CPerformanceManager::ComputeCruiseSpeeds()
{
    if (!m_shared)
        return;
    const double altitude = m_shared->CruiseAltitude;
    const double c = std::clamp(m_shared->CostIndex / 1000.0, 0.0, 1.0);
    m_economyCruiseMach =
        m_wideBodyTables.CruiseMach(m_zfw + m_fuelOnBoard, altitude * kFeetPerMetre) - (1.0 - c) * kCostIndexMachSpread;
    m_managedCruiseMach = std::clamp(m_economyCruiseMach + m_cruiseRtaOffset, kLowestCruiseMach, kHighestCruiseMach);
    m_managedCruiseTas = m_atmosphere.MachToTas(m_managedCruiseMach, altitude);
    m_managedCruiseCas =
        std::clamp(m_atmosphere.ConvertSpeed(m_managedCruiseTas, altitude), kLowestCruiseCas, kHighestCruiseCas);
    PublishCruiseSpeeds();
    m_economyCruiseTas = m_atmosphere.MachToTas(m_economyCruiseMach, altitude);
}

// The cruise speeds of the shared record: TAS, Mach, CAS.
bool CPerformanceManager::PublishCruiseSpeeds()
{
    if (!m_shared || m_shared->PredictionsUnavailable)
        return false;
    m_shared->CruisePredictions[0] = m_managedCruiseTas;
    m_shared->CruisePredictions[1] = m_managedCruiseMach;
    m_shared->CruisePredictions[2] = m_managedCruiseCas;
    return true;
}

bool CPerformanceManager::AdjustCruiseSpeedForRta(double direction, double step)
{
    if (!IsBound())
        return false;
    if (std::fabs(direction) < 0.01 || m_managedCruiseMach < 0.1) {
        m_cruiseRtaOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0 && m_managedCruiseMach < m_mmoInUse)
        m_cruiseRtaOffset += step * kRtaMachPerStep;
    else if (direction <= 0.0 && m_managedCruiseMach > m_shared->GreenDotMach)
        m_cruiseRtaOffset -= step * kRtaMachPerStep;
    else
        atLimit = true;
    ComputeCruiseSpeeds();
    const int first = m_route->GetTopOfClimbSlot();
    const int last = m_route->GetTopOfDescentSlot();
    bool rtaPassed = false;
    for (int k = first + 1; k < last; ++k) {
        CWayPoint* wpt = m_route->GetWayPoint(k);
        if (!wpt || wpt->GetPhase() != POF_CRUISE)
            continue;
        wpt->SetTgtVtas(rtaPassed ? m_economyCruiseTas : m_managedCruiseTas);
        if (wpt->HasRta())
            rtaPassed = true;
    }
    return atLimit;
}
