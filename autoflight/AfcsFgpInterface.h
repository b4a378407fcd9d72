// The FCU interface model: turns the drawn FCU's knob and push-button states into the speed, Mach, altitude,
// heading and vertical targets the autopilot reads, with their managed or selected choice, and lights the
// FCU's push-buttons, dots and windows.
#pragma once

#include <memory>

#include "environment/Atmosphere.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"
#include "simdata/AutoflightFields.h"

class ZelkP0001_02_AfcsFgpInterface : public SimModel {
public:
    // The altitude target and its kind for one classification case (0..14).
    struct AltitudeChoice {
        int kind;
        double target;
    };

    explicit ZelkP0001_02_AfcsFgpInterface(SimBlock* sim);
    ~ZelkP0001_02_AfcsFgpInterface() override;

    void SetAircraftType(int type);
    int GetAircraftType() const { return m_aircraftType; }
    void Reset();
    // A reset of the trainer: speed and altitude back to the FCU's
    // selections, as at the start of a flight.
    void SelectSpeedAndAltitude();

    // Which of the 15 cases the FCU altitude a, the constraint b and the cruise level c fall into, seen from
    // the altitude h (all metres).
    static int ClassifyAltitudes(double a, double b, double c, double h);
    static AltitudeChoice ChooseAltitude(int altitudeCase, double a, double b, double c);

    bool IsManagedSpeed() const { return m_managedSpeed; }
    bool IsManagedAltitude() const { return m_managedAltitude; }
    bool IsMachTarget() const { return m_machFlag; }
    double GetSpeedTargetKnots() const { return m_speedTargetKnots; }
    double GetMachTarget() const { return m_machTarget; }
    double GetChangeoverTimer() const { return m_changeoverTimer; }

protected:
    void Update(double dt) override;

private:
    void PoweredStep();
    void UpdateSpeedTarget(FcuPanelInputRecord& display, const FcuPanelOutputRecord& selection);
    bool SpeedTargetValid() const;
    void UpdateAltitudeTarget(const FcuPanelOutputRecord& selection);
    void UpdateLightTest(FcuPanelInputRecord& display);
    void UpdateEngagementPulse(const FcuPanelInputRecord& display);
    void UpdateChangeover(FcuPanelInputRecord& display, bool resetRequest);
    double MachToCasKnots(double mach) const;

    bool m_managedSpeed = false;
    bool m_managedAltitude = false;
    bool m_descentCleared = false; // the altitude knob pushed with the FCU altitude below the cruise level
    int m_altitudeKind = 0;
    bool m_onGround = false;
    SimRecord<FcuPanelInputRecord> m_display = FcuPanelInputFit7;
    SimRecord<FcuPanelOutputRecord> m_selection = FcuPanelOutputFit7;
    SimRecord<ElectricalBusState> m_power1 = ElectricalBuses10[2];
    SimRecord<ElectricalBusState> m_power2 = ElectricalBuses10[3];
    SimRecordArray<EfisPanelInputRecord, 2> m_efisLights = EfisPanelInputFit7;
    bool m_powered = false;
    double m_mmo = 0.86;
    double m_vmo = 169.7670590172;
    double m_conversionAltitudeMetres = 0.0;
    double m_machTarget = 0.0;
    double m_speedTargetKnots = 0.0;
    bool m_machFlag = false;
    std::unique_ptr<CAtmosphere> m_atmosphere;
    double m_stepTime = 0.0;
    double m_fcuAltitudeMetres = 0.0;
    double m_constraintAltitudeMetres = 0.0;
    double m_cruiseAltitudeMetres = 0.0;
    int m_previousAltitudeCase = 0;
    bool m_previousVnav = false;
    bool m_previousAnyEngaged = false;
    int m_pulseCount = 0;
    bool m_toMach = false;
    bool m_toSpeed = false;
    bool m_inLowerBand = false;
    bool m_inUpperBand = false;
    double m_changeoverTimer = 0.0;
    int m_presetCounter = 0;
    Zelk_Remember m_preselectLatch;
    Zelk_Remember m_changeoverLatch;
    Zelk_Remember m_metricAltLatch;
    Zelk_Remember m_spareLatch1;
    Zelk_Remember m_spareLatch2;
    ZelkP0001_02_ElectricalInterface m_power;
    int m_aircraftType = 0;
};
