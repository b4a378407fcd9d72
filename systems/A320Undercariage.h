// The A320 landing-gear system: three gear legs whose struts, wheels and
// brakes give the equations of motion the aircraft's ground forces and
// moments, the gear sequence with its lamps, the control units, the brake and
// steering unit with its autobrake, and the push-back tug.
#pragma once

#include <array>
#include <memory>

#include "foundation/DataScreenPage.h"
#include "foundation/InopSystem.h"
#include "foundation/SimModel.h"
#include "systems/GearUnits.h"
#include "systems/LandingGearStrut.h"

class CA320_Undercariage : public SimModel {
public:
    static constexpr int kLegs = 3; // nose, first main, second main
    static constexpr double kRollingFriction = 0.0075;
    // Extension and retraction times, s.
    static constexpr double kNoseExtension = 5.0, kMainExtension = 7.0;
    static constexpr double kNoseRetraction = 10.0, kMainRetraction = 12.0;
    // Below this forward speed held brakes stick instead of sliding, m/s.
    static constexpr double kStickSpeed = 0.1;

    explicit CA320_Undercariage(SimBlock* sim);
    ~CA320_Undercariage() override;

    void SetAircraftType(int type) { m_aircraftType = type; }
    int GetAircraftType() const { return m_aircraftType; }

    double GetLegHeight(int leg) const { return m_legHeight[static_cast<size_t>(leg)]; }
    double GetVerticalForce(int leg) const { return m_vertical[static_cast<size_t>(leg)]; }
    double GetExtension(int leg) const { return m_extension[static_cast<size_t>(leg)]; }
    bool IsAllDownLocked() const { return m_allDownLocked; }
    bool IsHeld() const { return m_stuck; }
    double GetCentreOfGravity() const { return m_cg; }
    double GetBrakeDemandLeft() const { return m_brakeDemandLeft; }
    double GetBrakeDemandRight() const { return m_brakeDemandRight; }
    const CBscu& Bscu() const { return *m_bscu; }
    const CPushBackTug& Tug() const { return *m_tug; }

protected:
    void Update(double dt) override;

private:
    void GearPreset();
    void GearSequence(double dt);
    void UpdateLegHeights();
    void UpdateBrakeDemand();
    WheelInput InputOf(int leg);
    // The leg's input once more in the same step, from the one made before.
    WheelInput InputAgain(int leg, WheelInput in);
    double MainBrakeDemand(int leg, bool locked) const;
    void LegForces();
    void StaticHold(double dt);
    void ReadCentreOfGravity();
    void WriteForces();
    void UpdateLgcius();
    void UpdateGearLamps();
    void UpdateBscu();
    void UpdateWheels();
    void UpdateDebugPages();
    void UpdateGroundFlag();
    void UpdateInopMessages();
    void UpdatePushBack();

    int m_aircraftType = 0;
    double m_dt = 0.0;
    std::array<LandingGearStrut, kLegs> m_legs;
    std::array<double, kLegs> m_legHeight{};
    std::array<double, kLegs> m_vertical{};
    std::array<double, kLegs> m_longitudinal{};
    std::array<double, kLegs> m_side{};
    std::array<double, kLegs> m_extension{1.0, 1.0, 1.0};
    std::array<double, kLegs> m_brakeCapacity{}; // N the held brakes of each leg can give
    double m_upTimer = 0.0;
    double m_downTimer = kMainExtension;
    double m_downlockTimer = 10.0;
    bool m_allDownLocked = true;
    bool m_anyOnGround = false;
    bool m_hydraulicPowered = false;
    bool m_gravityExtension = false;
    double m_brakeDemandLeft = 0.0, m_brakeDemandRight = 0.0;
    double m_toeBrakeTimeLeft = 0.0, m_toeBrakeTimeRight = 0.0;
    double m_noseVelocityAngle = 0.0, m_noseSlipAngle = 0.0; // rad
    // The static hold: body-axis travel and where the held brakes stuck.
    double m_travel = 0.0;
    double m_anchor = 0.0;
    bool m_stuck = false;
    bool m_repositioning = false;

    std::unique_ptr<CLgciu> m_lgciu1, m_lgciu2;
    std::unique_ptr<CBscu> m_bscu;
    std::unique_ptr<CPushBackTug> m_tug;
    std::unique_ptr<InopSystem> m_inop;
    double m_cg = 0.0; // % MAC, the block's weight data as last read
    CDataScreenPage m_page;
    bool m_lgciu1Operative = false, m_lgciu2Operative = false;
    bool m_greenPressureOk = false;
    bool m_nwsAvailable = false;
    double m_nwsCommand = 0.0; // deg
};
