// The aircraft weights of one flight plan: from the pilot's entries and the
// fuel on board, into the shared record the pages read.
#pragma once

class LogFileClass;
struct FmcSharedData;
class PerformanceContext;

// The manager keeps its own copies of the weights (kg); the Get... of the
// gross, take-off and landing weights and the CG read the shared record.
class PerformanceWeights {
public:
    // Where the fuel in the tanks lies, percent of the mean aerodynamic chord.
    static constexpr double kFuelCentreOfGravity = 27.0;

    explicit PerformanceWeights(PerformanceContext& context) : m_context(context) {}

    // Weights; the pages exchange tonnes.
    void SetZfw(double tonnes);
    void SetZfwCg(double cg);
    void SetGrossWeight(double tonnes);
    void SetCg(double cg);
    // The GW CG of the weights: the ZFW at its ZFWCG and the fuel on board;
    // the computer's measured figure until a ZFWCG is entered.
    double WeightsCentreOfGravity() const;
    void ApplyCgOffset();
    void FlagWeightChange() { m_weightChanged = true; }
    // Whether the weights changed since the update last asked.
    bool TakeWeightChanged();
    void ComputeWeights();
    void RefreshWeights();
    void TakeFuelOnBoard();
    void BurnGrossWeight(double elapsed, double speedFactor);
    void ResetWeights();
    double GetGrossWeight() const;
    double GetCg() const;
    double GetTakeOffWeight() const;
    double GetLandingWeight() const;
    double GetZfw() const { return m_zfw; }
    double GetCgOffset() const { return m_cgOffset; }
    double EstimateFuelOnBoard();

    // The kept copies.
    double GetKeptFuelOnBoard() const { return m_fuelOnBoard; }
    double GetKeptTakeOffWeight() const { return m_takeOffWeight; }
    double GetKeptLandingWeight() const { return m_landingWeight; }
    double GetKeptGrossWeight() const { return m_grossWeight; }
    void SetKeptFuelOnBoard(double kilograms) { m_fuelOnBoard = kilograms; }
    void SetKeptBlockFuel(double kilograms) { m_blockFuel = kilograms; }
    void SetKeptLandingWeight(double kilograms) { m_landingWeight = kilograms; }

    // No weight with fuel falls below the weight without it.
    static double TakeOffWeightOf(const FmcSharedData& s);
    static double LandingWeightOf(const FmcSharedData& s, double destinationFuel);

private:
    PerformanceContext& m_context;
    bool m_weightChanged = false;
    double m_zfw = 0.0; // kg
    double m_fuelOnBoard = 0.0;
    double m_takeOffWeight = 0.0;
    double m_previousTakeOffWeight = 0.0;
    double m_landingWeight = 0.0;
    double m_blockFuel = 0.0;
    double m_grossWeight = 0.0;
    double m_cgOffset = 0.0;
};
