// The PW4000 engine type: PW4000 tables and constants on the engine-type
// model, a two-spool running model with the EPR from N1 and the thrust from
// the shared thrust table. The flight management equipment reads its rating
// line (take-off limit against temperature).
#pragma once

#include "engines/EngineTypeModel.h"

class CPw4000Engine : public CEngineTypeModel {
public:
    CPw4000Engine();
    ~CPw4000Engine() override;

    // The EPR at a lever position and air density, at the ambient
    // temperature input or at the one given; fills the operating point.
    double OperatingPoint(double throttleAngle, double airDensity);
    double OperatingPointAt(double throttleAngle, double airDensity, double ambientTemperature);

    void GetRatingLimits(RatingLimits& limits) override;
    bool StartStep() override { return TwoSpoolStartStep(62.0, -1.0); }
    void ResetEprFilters() override;
    // N2 from the fuel flow in kg/h through the N2 filter.
    double ComputeN2Filtered(double fuelFlow) override;
    double ComputeFuelFlow(double throttleAngle) override { return DemandFuelFlowStep(throttleAngle); }

protected:
    void ResetTypeFilters() override;
    void RunningModel() override;
};
