// The engine control of one A320 engine: power, thrust command through an
// inverse loop over its own V2500 model, engine inputs and outputs, bus
// signals, fuel used, failure and oil monitors, reverser permission, and the
// A320 thrust ratings with the thrust-limit record.
#pragma once

#include <memory>

#include "engines/BasicEngine.h"
#include "engines/Fadec.h"
#include "foundation/ArincBus.h"
#include "foundation/Table.h"

class SimBlock;
class CV2500Engine;

// The engine pair's reverser state of one engine.
struct ReverserRecord {
    bool deployPermitted = false;
    bool unlockCommand = false;
    double directionFactor = 0.0; // 1 forward, down to -0.3 in reverse
    double leverTravel = 0.0;
    double direction = 0.0; // -1..1
};

class CA320Fadec : public FADEC {
public:
    CA320Fadec(int engineIndex, SimBlock* sim);
    ~CA320Fadec() override;

    // The step operations, in the order the engine pair calls them.
    void ComputeThrustCommand();
    void ReadPanelInputs();
    void FillEngineInputs(EngineInputs& inputs, const ReverserRecord& reverser);
    void PublishEngineOutputs(const EngineOutputs& outputs);
    void UpdateBusOutputs(double dt, double actualEpr);
    void PublishThrustLimit();
    void UpdateInputValidity(int engine, bool reverserInhibitInput);

    double GetTlaEquivalent() const;
    double GetEprActual() const;
    double GetTlaEpr() const { return m_leverEquivalent; }
    // The thrust it commands starts again from idle: its lever equivalent at
    // the loop's lower stop, from where the loop finds the lever's again.
    void SettleAtIdle() { m_leverEquivalent = 1.0; }
    double GetPredictedEpr() const { return m_predictedEpr; }
    double GetPredictedFuelFlow() const { return m_predictedFuelFlow; }
    double GetPredictedN1() const { return m_predictedN1; }
    double GetAutothrustLeverRate() const { return m_autothrustLeverRate; }
    bool IsReverserPermitted() const;
    double GetReverserMaximum() const { return m_reverserMaximum; }
    void SetReverserMaximum(double maximum) { m_reverserMaximum = maximum; }
    bool IsPowered() const { return m_powered; }
    bool GetN1Mode() const { return m_n1Mode; }

    // Ratings.
    double GetMaxThrustLimit();
    double GetDetentRatingLimit();
    double GetFlexN1() override;
    double GetFlexEpr() override;
    double GetMctEpr(double altitude, double temperatureC) override;
    double GetClimbEpr(double altitude, double temperatureC) override;
    double GetTogaEpr(double altitude, double temperatureC) override;

    void ClearEngineFailure() override { m_engineFailed = false; }
    void MonitorEngine() override;
    void UpdateSecondFault() override { m_secondFault = false; }

private:
    double AutothrustLeverRate();
    double EprModeLever(double lever);
    double N1ModeLever(double lever);
    double CommandBySegments(double lever, double toga, double mct, double climb) const;
    void UpdatePowerSupply();
    bool AircraftInputsValid() const;
    void ComputeThrustTransient();
    double EprTransient(double prediction) const;
    void MonitorOilTemperature(double temperature);
    void UpdatePushButtonLights();
    void SourceSignals();
    double FlexTemperature() const;
    int SelectLimitMode() const;
    int SelectClimbMode() const;

    int m_index;
    SimBlock* m_sim;
    double m_dt = 0.0;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus;
    std::unique_ptr<CV2500Engine> m_engine;
    Table m_mctTable;
    Table m_climbTable;
    bool m_powered = false;

    int m_leverRateCounter = 0;
    double m_leverRateTime = 0.0; // s since the rate was last taken
    double m_previousAutothrustLever = 0.0;
    double m_autothrustLeverRate = 0.0;

    double m_leverEquivalent = 1.0;
    double m_modeCommand = 0.0;
    double m_n1Predict = 0.0;
    double m_predictedEpr = 0.0;
    double m_predictedN1 = 0.0;
    double m_predictedFuelFlow = 0.0;
    double m_actualEpr = 0.0;
    bool m_fullThrust = false;
    ReverserRecord m_reverser;
    double m_reverserMaximum = 65.0;
    double m_shutdownTimer = 0.0;
    bool m_fuelFlowInvalid = false;
    double m_runningTimer = 0.0;
    bool m_runningLong = false;
    double m_failedTimer = 0.0;
    bool m_over150Latch = false;
    double m_over156Timer = 0.0;
    double m_oilTimeLimit = 900.0;
    double m_flexEpr = 0.0;
    int m_limitMode = 0;
};
