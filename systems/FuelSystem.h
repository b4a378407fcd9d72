// The fuel system as the aircraft model steps it: the panel, the quick-start
// forcing, the fuel-set request and the panel lamps around the fuel model of
// the aircraft type.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/SimModel.h"
#include "systems/A320FuelModel.h"

class CFuelSystem : public SimModel {
public:
    static constexpr double kQuickStartTime = 10.0; // s the LP valves stay forced open

    explicit CFuelSystem(SimBlock* sim);
    ~CFuelSystem() override;

    // The A320 model's fuel on board for the types 10, 12 and 13, else 0 (kg).
    double GetFuelOnBoard() const;
    A320_FuelModel* GetA320Model() const { return m_a320.get(); }
    bool IsA320Selected() const { return m_a320Selected; }

protected:
    // Serves the quick-start forcing and a fuel-set request even while frozen.
    void Update(double dt) override;

private:
    A320_FuelModel::PanelRecord ReadPanel() const;
    void WriteLamps();
    void PublishFuelQuantity(bool valid, double kilograms);

    double m_dt = 0.0;
    uint8_t m_lamps[A320_FuelModel::kLampBytes] = {};
    double m_quickStartTimer = 0.0;
    std::unique_ptr<A320_FuelModel> m_a320;
    std::unique_ptr<A321_FuelModel> m_a321;
    bool m_a320Selected = false;
    // The fuel quantity unit's side of bus 3: the total fuel quantity the
    // flight management and the weight and balance computer read.
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
};
