// The aircraft weights, from the pilot's entries and the fuel on board.
#include "performance/PerformanceWeights.h"

#include <algorithm>
#include <cmath>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "performance/PerformanceContext.h"

namespace {
constexpr double kDefaultZfw = 128950.0;           // kg
constexpr double kWeightChangeThreshold = 100.0;   // kg
constexpr double kEstimatedFuelPerMetre = 0.0085;  // kg per metre of route
constexpr double kDisplayedCentreOfGravity = 23.8; // percent
constexpr double kShortestElapsedTime = 0.0001;    // s
} // namespace

// No weight with fuel falls below the weight without it: a taxi fuel above
// the fuel on board (none entered yet), or an EFOB below zero (too little
// fuel for the trip), leaves the zero-fuel weight.
double PerformanceWeights::TakeOffWeightOf(const FmcSharedData& s)
{
    return std::max(s.GrossWeight - s.TaxiFuel, s.Zfw);
}

double PerformanceWeights::LandingWeightOf(const FmcSharedData& s, double destinationFuel)
{
    return s.Zfw + std::max(destinationFuel, 0.0);
}

bool PerformanceWeights::TakeWeightChanged()
{
    const bool changed = m_weightChanged;
    m_weightChanged = false;
    return changed;
}

void PerformanceWeights::ResetWeights()
{
    m_zfw = kDefaultZfw;
    m_fuelOnBoard = 0.0;
    m_takeOffWeight = 0.0;
    m_landingWeight = 0.0;
    m_blockFuel = 0.0;
    m_grossWeight = 0.0;
    m_cgOffset = 0.0;
}

void PerformanceWeights::SetZfw(double tonnes)
{
    m_zfw = tonnes * 1000.0;
    if (!m_context.Shared())
        return;
    m_context.Shared()->Zfw = m_zfw;
    ComputeWeights();
}

void PerformanceWeights::SetZfwCg(double cg)
{
    if (!m_context.Shared())
        return;
    m_context.Shared()->ZfwCg = cg;
    ComputeWeights();
}

void PerformanceWeights::SetGrossWeight(double tonnes)
{
    if (!m_context.Shared())
        return;
    m_context.Shared()->Zfw = tonnes * 1000.0 - m_fuelOnBoard;
    m_context.Shared()->GrossWeight = tonnes * 1000.0;
    m_context.Shared()->GrossWeightEntered = true;
}

void PerformanceWeights::SetCg(double cg)
{
    if (!m_context.Shared())
        return;
    m_cgOffset = cg - WeightsCentreOfGravity();
    ApplyCgOffset();
    ComputeWeights();
}

double PerformanceWeights::WeightsCentreOfGravity() const
{
    const FmcSharedData& s = *m_context.Shared();
    const double gross = s.Zfw + s.FuelOnBoard;
    if (!s.ZfwCgEntered || s.Zfw <= 0.0 || gross <= 0.0)
        return s.FmsInputs.CentreOfGravity;
    // The aircraft without fuel at its ZFWCG and the fuel at its own, weighed together.
    return (s.Zfw * s.ZfwCgEntry + std::max(0.0, s.FuelOnBoard) * kFuelCentreOfGravity) / gross;
}

void PerformanceWeights::ApplyCgOffset()
{
    if (!m_context.Shared())
        return;
    m_context.Shared()->CentreOfGravity = WeightsCentreOfGravity() + m_cgOffset;
    m_context.Shared()->CentreOfGravityEntered = true;
}

double PerformanceWeights::EstimateFuelOnBoard()
{
    return m_context.Route() ? m_context.Route()->GetRouteDistance() * kEstimatedFuelPerMetre : 0.0;
}

void PerformanceWeights::ComputeWeights()
{
    if (!m_context.IsBound() || m_context.Phase() != ToUnderlying(FmgsPof::Preflight))
        return;
    FmcSharedData& s = *m_context.Shared();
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
    s.TakeOffWeight = TakeOffWeightOf(s);
    if (CWayPoint* destination = m_context.Route()->GetDestinationWaypoint())
        s.LandingWeight = LandingWeightOf(s, destination->GetPredFuel());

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

void PerformanceWeights::RefreshWeights()
{
    if (!m_context.IsBound())
        return;
    FmcSharedData& s = *m_context.Shared();
    const CWayPoint* destination = m_context.Route()->GetDestinationWaypoint();
    const double destinationFuel = destination ? destination->GetPredFuel() : 0.0;
    m_fuelOnBoard = s.FuelOnBoard;
    m_zfw = s.Zfw;
    m_grossWeight = m_zfw + m_fuelOnBoard;
    s.TakeOffWeight = TakeOffWeightOf(s);
    s.LandingWeight = LandingWeightOf(s, destinationFuel);
    m_takeOffWeight = s.TakeOffWeight;
    m_fuelOnBoard = s.FuelOnBoard;
    m_landingWeight = s.LandingWeight;
    m_blockFuel = s.BlockFuel;
    m_zfw = s.Zfw;
    m_grossWeight = m_zfw + m_fuelOnBoard;
}

void PerformanceWeights::TakeFuelOnBoard()
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    s.DisplayFuelOnBoard = s.FuelOnBoard;
    m_fuelOnBoard = s.FuelOnBoard;
    m_grossWeight = m_zfw + m_fuelOnBoard;
    m_weightChanged = false;
    s.DisplayGrossWeight = m_grossWeight;
    s.DisplayCentreOfGravity = s.FmsInputs.CentreOfGravity;
}

void PerformanceWeights::BurnGrossWeight(double elapsed, double speedFactor)
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_context.Phase());
    if (phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::Done) {
        s.GrossWeight = s.Zfw + s.FuelOnBoard;
        // On the ground too the CG of the gross weight follows the weights
        // and the fuel, as FUEL PRED and the Weights dialog show it before
        // take-off: none was kept until the take-off phase.
        if (s.ZfwCgEntered)
            ApplyCgOffset();
        return;
    }
    if (elapsed < kShortestElapsedTime)
        return;
    ApplyCgOffset();
    // Burnt as the fuel on board is, never below nothing: without INIT B's
    // weights the gross weight is 0, not a negative mass a saved lesson
    // would carry.
    s.GrossWeight = std::max(0.0, s.GrossWeight - s.FmsInputs.FuelFlow / 3600.0 * elapsed * speedFactor);
}

double PerformanceWeights::GetGrossWeight() const
{
    return m_context.Shared() ? m_context.Shared()->GrossWeight : 0.0;
}

double PerformanceWeights::GetCg() const
{
    return m_context.Shared() ? m_context.Shared()->CentreOfGravity : 0.0;
}

double PerformanceWeights::GetTakeOffWeight() const
{
    return m_context.Shared() ? m_context.Shared()->TakeOffWeight : 0.0;
}

double PerformanceWeights::GetLandingWeight() const
{
    return m_context.Shared() ? m_context.Shared()->LandingWeight : 0.0;
}
