// The weight and balance computer: keeps the zero-fuel weight, learnt on the
// ground, and sends the gross weight and the centre of gravity on bus 3.
#pragma once

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/InitMessage.h"
#include "foundation/SimModel.h"

class ZelkP0001_02_Wbc : public SimModel {
public:
    static constexpr int kUnit = 63; // electrical consumer and bus-3 unit
    static constexpr int kGrossWeightSignal = 119;
    static constexpr int kCgSignal = 120;
    static constexpr double kA320Cg = 35.0; // % MAC
    static constexpr int kLearningUpdates = 50;

    explicit ZelkP0001_02_Wbc(SimBlock* sim);
    ~ZelkP0001_02_Wbc() override;

    void SetAircraftType(int type);
    // Held within the type's zero-fuel-weight limits.
    void SetZeroFuelWeight(double kg);
    double GetZeroFuelWeight() const { return m_zeroFuelWeight; }
    double GetGrossWeight() const { return m_grossWeight; }
    double GetCg() const { return m_cg; }
    double GetMinimumZfw() const { return m_zfwMin; }
    double GetMaximumZfw() const { return m_zfwMax; }
    bool IsFuelPlausible() const { return m_fuelPlausible; }

protected:
    void Update(double dt) override;

private:
    void SetUpArincBus();
    // Both signals with their own status flags, the unit with its status.
    void OutputOnBus(uint8_t unitStatus, bool reportErrors);
    // Both signals and the unit with one status.
    void OutputOnBusShared(uint8_t status);
    void LearnFromBus();
    void PoweredStep();
    double Limited(double kg) const;

    double m_zfwMin = 39500.0;
    double m_zfwMax = 73800.0;
    bool m_a320Mode = true;
    bool m_standardCgMode = false;
    bool m_wideBodyMode = false;
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
    ZelkP0001_02_ElectricalInterface m_power;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus;
    double m_dt = 0.0;
    double m_zeroFuelWeight = 1.0;
    double m_grossWeight = 1.0;
    double m_cg = 20.0;
    double m_measuredFuel = 1.0;
    double m_fuelUsed = 1.0;
    bool m_fuelPlausible = false;
    bool m_grossWeightStatus = false;
    bool m_cgStatus = false;
    int m_learning = 0;
};
