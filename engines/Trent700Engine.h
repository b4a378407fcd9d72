// The Trent 700 engine type: a three-spool engine on the engine-type model,
// with N3 from the fuel flow and N2 from N3, start-rate schedules per spool,
// a running model that blends from the end of the start into the modelled
// values, and its own EPR filter. The flight management equipment reads its
// rating line (take-off limit against temperature).
#pragma once

#include "engines/EngineTypeModel.h"

class CTrent700Engine : public CEngineTypeModel {
public:
    // Updates after a quick start that show the fixed running values.
    static constexpr int kRunningCountdown = 20;

    CTrent700Engine();
    ~CTrent700Engine() override;

    // The EPR at a lever position and air density; the second form first
    // takes the given temperature as the ambient temperature input.
    double OperatingPoint(double throttleAngle, double airDensity);
    double OperatingPointAt(double throttleAngle, double airDensity, double ambientTemperature);
    void ResetN3Filter();
    double GetBlendWeight() const { return m_blendWeight; }

    void SetDefaults() override;
    double PredictEprFromThrottle(double throttleAngle) override;
    void GetRatingLimits(RatingLimits& limits) override;
    double StartN1Rate(double n1, bool flag) override;
    double StartN2Rate(double n2, bool flag) override;
    double StartN3Rate(double n3, bool flag) override;
    bool StartStep() override;
    void ResetN2Filter() override { BasicEngine::ResetN2Filter(); }
    void ResetFuelFlowFilters() override { BasicEngine::ResetFuelFlowFilters(); }
    void ResetEprFilters() override;
    double N3FromFuelFlow(double x, double y) override { return m_n3Table.Lookup2D(x, y); }
    double ComputeFuelFlow(double throttleAngle) override { return DemandFuelFlowStep(throttleAngle); }
    double ComputeEpr(double n1) override;
    void ResetEprFilter() override;

protected:
    void ResetTypeFilters() override;
    double StartSpool() const override { return m_out.n3; }
    double StartFuelSpool() const override { return m_out.n3; }
    void RunningModel() override;
    void EndOfUpdate() override;

private:
    double BlendToRunning(double old, double modelled);

    Table m_n3Table;
    Table m_n1StartA, m_n1StartB;
    Table m_n2StartA, m_n2StartB;
    Table m_n3StartA, m_n3StartB;
    FilterGroup m_ownEprFilter;
    int m_runningCountdown = 0;
    double m_blendWeight = 0.0;
    double m_endN3 = 0.0;
};
