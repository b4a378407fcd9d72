// The A320 undercarriage: three gear legs whose struts, wheels and brakes
// give the equations of motion the aircraft's ground forces and moments.
#pragma once

#include <array>

#include "foundation/SimModel.h"
#include "systems/LandingGearStrut.h"

class CA320_Undercariage : public SimModel {
public:
    static constexpr int kLegs = 3; // nose, first main, second main
    static constexpr double kRollingFriction = 0.0075;

    explicit CA320_Undercariage(SimBlock* sim);
    ~CA320_Undercariage() override;

    void SetAircraftType(int type) { m_aircraftType = type; }
    int GetAircraftType() const { return m_aircraftType; }

    double GetLegHeight(int leg) const { return m_legHeight[static_cast<size_t>(leg)]; }
    double GetVerticalForce(int leg) const { return m_vertical[static_cast<size_t>(leg)]; }

protected:
    void Update(double dt) override;

private:
    void UpdateLegHeights();
    WheelInput InputOf(int leg) const;

    int m_aircraftType = 0;
    std::array<LandingGearStrut, kLegs> m_legs;
    std::array<double, kLegs> m_legHeight{};
    std::array<double, kLegs> m_vertical{};
    std::array<double, kLegs> m_longitudinal{};
    std::array<double, kLegs> m_side{};
};
