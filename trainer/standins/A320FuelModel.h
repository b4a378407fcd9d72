// Stand-in for the A320 fuel system model until its subsystem is built: same
// construction, same operations, no behaviour beyond the model's shape.
#pragma once

#include "trainer/standins/StandInModel.h"

class A320_FuelModel : public StandInModel {
public:
    explicit A320_FuelModel(SimBlock* sim);
    ~A320_FuelModel() override;
    // Fuel on board (kg) for the aircraft types 10, 12 and 13, else 0.
    double GetFuelQuantity() const;

protected:
    // Takes the fuel set-value of the control record and clears its flag.
    void Update(double dt) override;

private:
    double m_fuel = 0.0;
};
