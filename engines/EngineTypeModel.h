// What the PW4000, Trent 700 and CFM-type engines share: the per-step update
// with its stopping (run-down and windmill), starting (quick, manual and
// automatic, with a retry and an abort) and running steps, the two-spool
// start sequence and the fuel-flow step with the density factor. Each type
// fills the tables, the constants and its running model.
#pragma once

#include "engines/BasicEngine.h"

class CEngineTypeModel : public BasicEngine {
public:
    // The type's constants.
    struct TypeConstants {
        const char* name;
        double minN1Base, minN2Base, minN3Base;    // idle floors at 0 deg C, %
        double fuelFlowCeilingBase;                // kg/h at 0 deg C
        double fuelPermitSpeed;                    // the automatic start permits fuel above it, %
        double startFuelLimit;                     // start fuel flow at most this above the ambient, kg/h
        double maxFuelFlowFloor;                   // lowest maximum fuel flow in EPR mode, kg/h
        bool hasEpr;                               // the type models the EPR
        const double* nozzle;                      // seven nozzle coefficients; null: the base ones
        double fallbackN1, fallbackN2, fallbackN3; // start targets without fuel until the start sets them, %
        double thrustFactor;
    };
    // The type's own table data; the EGT, density-factor and demand axes are
    // the same for every type.
    struct TypeTables {
        TableVector eprX, eprData; // empty without EPR
        TableVector n1X, n1Data;
        TableVector n2X, n2Data;
        TableVector fuelFlowData;
        TableVector startFuelX, startFuelData;
    };
    // Once only; false when the base refuses (no block, negative index).
    bool Initialise(int engineIndex, double conditionFactor, SimBlock* sim);
    // One step of dt seconds with the inputs last set.
    void Update(double dt);

    double GetMinimumN3() const { return m_minN3; }
    double GetFuelFlowCeiling() const { return m_fuelFlowCeiling; }
    int GetStartAttempts() const { return m_startAttempts; }
    int GetStartMode() const { return m_startMode; }

    // Demanded fuel flow (kg/h) at a lever position: the demand table times
    // the density factor.
    double DemandFuelFlow(double throttleAngle, double airDensity, double ambientTemperature);
    double UpdateMaxFuelFlowEpr() override;
    double EprAtAmbient(double n1) override;
    void UpdateStartFuelFlow(bool fuelOn) override;
    void ResetN2Filter() override;
    void ResetFuelFlowFilters() override;
    void SetNozzleCoefficients() override;

    // The type's tables.
    double N1FromFuelFlow(double fuelFlow, double y) override { return m_n1Table.Lookup2D(fuelFlow, y); }
    double N2FromFuelFlow(double x, double y) override { return m_n2Table.Lookup2D(x, y); }
    double FuelFlowTable(double throttleAngle, double ambientTemperature) override
    {
        return m_fuelFlowTable.Lookup2D(throttleAngle, ambientTemperature);
    }
    double DensityFuelFlowFactor(double density) override { return m_densityTable.Lookup1D(density); }
    double StartFuelFlowFromN2(double spool) override { return m_startFuelTable.Lookup1D(spool); }
    double EgtFromFuelFlow(double x, double y) override { return m_egtTable.Lookup2D(x, y); }
    // None on a type without EPR.
    double EprFromN1(double n1, double y) override;

protected:
    CEngineTypeModel(const TypeConstants& constants, const TypeTables& tables);

    // The EPR at a lever position, air density and temperature, from the
    // demand through the N1 table; fills the operating point.
    double EprOperatingPoint(double throttleAngle, double airDensity, double ambientTemperature);

    // The type's filter re-initialisers, in its order.
    virtual void ResetTypeFilters() = 0;
    void ClearStartState();

    // The spool the start thresholds look at: N2 on two spools, N3 on three.
    virtual double StartSpool() const { return m_out.n2; }
    virtual double StartFuelSpool() const { return m_out.n2; }
    virtual void RunningModel() = 0;
    // After the base services of every update.
    virtual void EndOfUpdate() {}

    // The two-spool start sequence; the CFM type passes its own stable
    // threshold and a fixed N1 motoring factor (below zero: the spool factor
    // that falls with N2, as for N2).
    bool TwoSpoolStartStep(double stableN2, double fixedN1Factor);
    // The retry run-down ends below 5 % of the start spool, the abort's below 1 %.
    void EndRunDown(double spool);
    // The outputs every start step ends with, the EGT aside.
    void FinishStartStep(double n1, double n2);
    // The fuel-flow step on the demand with its density factor.
    double DemandFuelFlowStep(double throttleAngle);

    TypeConstants m_type;
    Table m_eprTable;
    Table m_egtTable;
    Table m_n1Table;
    Table m_n2Table;
    Table m_fuelFlowTable;
    Table m_startFuelTable;
    Table m_densityTable;
    double m_minN3 = 0.0;
    double m_fallbackN3 = 0.0;
    int m_startAttempts = 0;
    double m_startFuelFlow = 0.0;
    bool m_initialised = false;

private:
    void StoppingStep();
    void StartingStep();
    bool QuickStartStep();
    bool AutoStartStep();
    void RunningStep();
};
