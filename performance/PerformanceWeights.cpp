// Performance manager: the aircraft weights, from the pilot's entries and the fuel on board.
#include <algorithm>
#include <cmath>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "performance/PerformanceManager.h"

namespace {
constexpr double kDefaultZfw = 128950.0;           // kg
constexpr double kWeightChangeThreshold = 100.0;   // kg
constexpr double kEstimatedFuelPerMetre = 0.0085;  // kg per metre of route
constexpr double kDisplayedCentreOfGravity = 23.8; // percent
constexpr double kShortestElapsedTime = 0.0001;    // s
} // namespace

void CPerformanceManager::ResetWeights()
{
    m_zfw = kDefaultZfw;
    m_fuelOnBoard = 0.0;
    m_takeOffWeight = 0.0;
    m_landingWeight = 0.0;
    m_blockFuel = 0.0;
    m_grossWeight = 0.0;
    m_cgOffset = 0.0;
}

void CPerformanceManager::SetZfw(double tonnes)
{
    m_zfw = tonnes * 1000.0;
    if (!m_shared)
        return;
    m_shared->Zfw = m_zfw;
    ComputeWeights();
}

void CPerformanceManager::SetZfwCg(double cg)
{
    if (!m_shared)
        return;
    m_shared->ZfwCg = cg;
    ComputeWeights();
}

void CPerformanceManager::SetGrossWeight(double tonnes)
{
    if (!m_shared)
        return;
    m_shared->Zfw = tonnes * 1000.0 - m_fuelOnBoard;
    m_shared->GrossWeight = tonnes * 1000.0;
    m_shared->GrossWeightEntered = true;
}

void CPerformanceManager::SetCg(double cg)
{
    if (!m_shared)
        return;
    m_cgOffset = cg - WeightsCentreOfGravity();
    ApplyCgOffset();
    ComputeWeights();
}

double CPerformanceManager::WeightsCentreOfGravity() const
{
    const FmcSharedData& s = *m_shared;
    const double gross = s.Zfw + s.FuelOnBoard;
    if (!s.ZfwCgEntered || s.Zfw <= 0.0 || gross <= 0.0)
        return s.FmsInputs.CentreOfGravity;
    // The aircraft without fuel at its ZFWCG and the fuel at its own, weighed together.
    return (s.Zfw * s.ZfwCgEntry + std::max(0.0, s.FuelOnBoard) * kFuelCentreOfGravity) / gross;
}

void CPerformanceManager::ApplyCgOffset()
{
    if (!m_shared)
        return;
    m_shared->CentreOfGravity = WeightsCentreOfGravity() + m_cgOffset;
    m_shared->CentreOfGravityEntered = true;
}

double CPerformanceManager::EstimateFuelOnBoard()
{
    return m_route ? m_route->GetRouteDistance() * kEstimatedFuelPerMetre : 0.0;
}

void CPerformanceManager::ComputeWeights()
{
    if (!IsBound() || Phase() != ToUnderlying(FmgsPof::Preflight))
        return;
    FmcSharedData& s = *m_shared;
    if (!s.BlockEntered)
        m_fuelOnBoard = EstimateFuelOnBoard();
    m_previousTakeOffWeight = m_takeOffWeight;
    m_takeOffWeight = m_zfw + m_fuelOnBoard;
    if (std::fabs(m_takeOffWeight - m_previousTakeOffWeight) > kWeightChangeThreshold)
        m_weightChanged = true;
    m_grossWeight = m_zfw + m_fuelOnBoard;
    s.DisplayFuelOnBoard = m_fuelOnBoard;
    s.DisplayGrossWeight = m_grossWeight;
    s.DisplayCentreOfGravity = s.FmsInputs.CentreOfGravity;

    // The gross weight of these weights first: the take-off weight is taken from it.
    s.GrossWeight = s.Zfw + s.FuelOnBoard;
    s.TakeOffWeight = s.GrossWeight - s.TaxiFuel;
    if (CWayPoint* destination = m_route->GetDestinationWaypoint())
        s.LandingWeight = destination->GetPredFuel() + s.Zfw;

    m_takeOffWeight = s.TakeOffWeight;
    m_fuelOnBoard = s.FuelOnBoard;
    m_landingWeight = s.LandingWeight;
    m_blockFuel = s.BlockFuel;
    m_zfw = s.Zfw;
    m_grossWeight = m_zfw + m_fuelOnBoard;
    s.DisplayFuelOnBoard = m_fuelOnBoard;
    s.DisplayGrossWeight = m_grossWeight;
    s.DisplayCentreOfGravity = kDisplayedCentreOfGravity;
}

void CPerformanceManager::RefreshWeights()
{
    if (!IsBound())
        return;
    FmcSharedData& s = *m_shared;
    const CWayPoint* destination = m_route->GetDestinationWaypoint();
    const double destinationFuel = destination ? destination->GetPredFuel() : 0.0;
    m_fuelOnBoard = s.FuelOnBoard;
    m_zfw = s.Zfw;
    m_grossWeight = m_zfw + m_fuelOnBoard;
    s.TakeOffWeight = s.GrossWeight - s.TaxiFuel;
    s.LandingWeight = destinationFuel + s.Zfw;
    m_takeOffWeight = s.TakeOffWeight;
    m_fuelOnBoard = s.FuelOnBoard;
    m_landingWeight = s.LandingWeight;
    m_blockFuel = s.BlockFuel;
    m_zfw = s.Zfw;
    m_grossWeight = m_zfw + m_fuelOnBoard;
}

void CPerformanceManager::TakeFuelOnBoard()
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
    s.DisplayFuelOnBoard = s.FuelOnBoard;
    m_fuelOnBoard = s.FuelOnBoard;
    m_grossWeight = m_zfw + m_fuelOnBoard;
    m_weightChanged = false;
    s.DisplayGrossWeight = m_grossWeight;
    s.DisplayCentreOfGravity = s.FmsInputs.CentreOfGravity;
}

void CPerformanceManager::BurnGrossWeight(double elapsed, double speedFactor)
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
    const FmgsPof phase = FromUnderlying<FmgsPof>(Phase());
    if (phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::Done) {
        s.GrossWeight = s.Zfw + s.FuelOnBoard;
        return;
    }
    if (elapsed < kShortestElapsedTime)
        return;
    ApplyCgOffset();
    s.GrossWeight -= s.FmsInputs.FuelFlow / 3600.0 * elapsed * speedFactor;
}

double CPerformanceManager::GetGrossWeight() const
{
    return m_shared ? m_shared->GrossWeight : 0.0;
}

double CPerformanceManager::GetCg() const
{
    return m_shared ? m_shared->CentreOfGravity : 0.0;
}

double CPerformanceManager::GetTakeOffWeight() const
{
    return m_shared ? m_shared->TakeOffWeight : 0.0;
}

double CPerformanceManager::GetLandingWeight() const
{
    return m_shared ? m_shared->LandingWeight : 0.0;
}
