// The CFM-type engine: a two-spool type on the engine-type model without EPR
// (its maximum fuel flow follows the N1 limit only), whose density factor
// scales the fuel flow after the fuel-flow step. The flight management
// equipment reads its rating line (take-off limit against temperature).
#pragma once

#include "engines/EngineTypeModel.h"

class CCfmEngine : public CEngineTypeModel {
public:
    CCfmEngine();
    ~CCfmEngine() override;

    // The N1 at a lever position, air density and temperature, which it
    // takes as its inputs; fills the operating point.
    double OperatingPoint(double throttleAngle, double airDensity, double ambientTemperature);

    void GetRatingLimits(RatingLimits& limits) override;
    bool StartStep() override { return TwoSpoolStartStep(56.0, 0.75); }
    // N2 from the fuel flow in kg/h through the N2 filter.
    double ComputeN2Filtered(double fuelFlow) override;
    double ComputeFuelFlow(double throttleAngle) override;

protected:
    void ResetTypeFilters() override;
    void RunningModel() override;
};
