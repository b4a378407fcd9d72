// The IAE V2500 engine of the A320: V2500 tables and constants on the generic
// engine, with its stopping (windmilling), starting and running steps and its
// thrust model.
#pragma once

#include "engines/BasicEngine.h"

// Supplies the generic engine with this type's tables through small lookup overrides, and adds its
// own state steps and thrust model. Callers run Initialise once and then Update at each time step.
// The velocity members written by ThrustModel also feed the EPR correction of a later running
// step, so they are state and not just results for the getters.
class CV2500Engine : public BasicEngine {
public:
    CV2500Engine();
    ~CV2500Engine() override;

    // Once only; false when the base refuses (no block, negative index).
    bool Initialise(int engineIndex, double conditionFactor, SimBlock* sim);
    void Update(double dt);

    void SetHighIdle(bool highIdle) { SetMinimumFuelFlow(highIdle ? 200.0 : 50.0); }
    double PredictEprFromThrottle(double throttleAngle, double airDensity);
    double PredictN1FromThrottle(double throttleAngle, double airDensity);
    // True from one second into a start fault until AutomaticStart moves the phase to aborted.
    bool IsAbortPending() const { return m_abortTimer > 1.0 && !m_aborted; }
    double GetVelocityRatio() const { return m_jetVelocity / m_ramVelocity; }
    double GetVelocityExcess() const { return m_velocityExcess; }
    double GetUnfilteredN1() const { return m_unfilteredN1; }
    // Thrust in N at the given N1, true airspeed (m/s) and air density.
    double ThrustModel(double n1, double trueAirspeed, double airDensity);

    void SetDefaults() override;
    double StartN1Rate(double n1, bool fuel) override;
    double StartN2Rate(double n2, bool fuel) override;
    void UpdateStartFuelFlow(bool fuelOn) override;
    double StartEgtIncrement() override;
    // A hot start uses the same 850 at which StartEgtIncrement levels off.
    double StartEgtLimit() override { return m_in.hotStart != 0 ? 850.0 : 1000.0; }
    double N1FromFuelFlow(double fuelFlow, double density) override;
    double SpoolN1(double fuelFlow) override;
    double N1AtFuelFlowRate(double kgPerSecond) override;
    // The table's first axis is in percent: RunningStep passes the flow as a fraction of the
    // maximum, so 0.5 is read at 50.
    double N2FromFuelFlow(double x, double y) override { return m_n2Table.Lookup2D(100.0 * x, y); }
    void SetN2(double n2) override;
    double FuelFlowTable(double throttleAngle, double ambientTemperature) override
    {
        return m_fuelFlowTable.Lookup2D(throttleAngle, ambientTemperature);
    }
    double UpdateIdleFuelFlow(double targetN1) override;
    double DensityFuelFlowFactor(double density) override { return m_densityTable.Lookup1D(density); }
    double StartFuelFlowFromN2(double n2) override { return m_startFuelTable.Lookup1D(n2); }
    double UpdateMaxFuelFlowEpr() override;
    double EgtFromFuelFlow(double x, double y) override { return m_egtTable.Lookup2D(x, y); }
    double EprFromN1(double n1, double y) override { return m_eprTable.Lookup2D(n1, y); }

private:
    void StoppingStep();
    void StartingStep();
    void RunningStep();
    bool AutomaticStart();
    // Zero while the jet is faster than the ram flow. An excess of -200 gives 0.04, and from -400
    // down it stays at 0.08.
    double EprCorrection() const { return LimitValue(0.0, -0.0002 * m_velocityExcess, 0.08); }

    bool m_initialised = false;
    bool m_firstUpdate = true;
    // Seconds spent in running. The stopping and starting steps hold it at 0, so each new run
    // blends from the beginning.
    double m_blendClock = 0.0;
    double m_ramVelocity = 0.0;
    double m_jetVelocity = 0.0;
    double m_velocityExcess = 0.0;
    // Counts only during a start fault and returns to 0 when the abort takes place.
    double m_abortTimer = 0.0;
    bool m_aborted = false;

    Table m_n1Table;
    Table m_n2Table;
    // Dry tables give the spool rates without fuel, their fuel counterparts the rates with it.
    Table m_n1StartDryTable;
    Table m_n1StartFuelTable;
    Table m_n2StartDryTable;
    Table m_n2StartFuelTable;
    Table m_startFuelTable;
    Table m_densityTable;
    Table m_fuelFlowTable;
    Table m_egtTable;
    Table m_eprTable;
    Table m_accelTable;
    Table m_coreFlowTable;
    Table m_jetVelocityTable;
};
