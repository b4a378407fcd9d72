// Fills one pilot's PFD output record each display-system step from the
// selected air data and inertial sources, the radio altimeter, the landing
// gear and flap signals, the side's ND data, the EFIS control panel, the
// flight controls' characteristic speeds, the flight management, the
// landing-system receivers and the TCAS area.
#pragma once

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/EngineeringFilter.h"

class CAtmosphere;
class CA320PerformanceTables;
class CA330PerformanceTables;
struct SimBlock;
struct PfdOutputRecord;

class CPfdData {
public:
    // A side outside 0..1 is the captain's.
    CPfdData(int side, SimBlock* sim);
    ~CPfdData();

    void SetA320();
    // Source indexes 0..2: reference 1, 2 or 3.
    void SetSources(int attHdgSource, int airDataSource);
    void SetFcuChangeWindow(bool open) { m_fcuChangeWindow = open; }
    void Update(double dt);

    int GetSide() const { return m_side; }
    bool IsA320() const { return m_isA320; }

private:
    struct Signal {
        bool valid;
        double value;
    };
    Signal Inertial(int signal);
    Signal AirData(int signal);
    PfdOutputRecord& Record();
    PfdOutputRecord& OtherRecord();

    void UpdateFlightPath();
    void UpdateCas(double dt);
    void UpdateAttitude();
    void UpdateHeading();
    void UpdateAltitudeAndVerticalSpeed();
    void UpdateRadioAltitude();
    void UpdateSpeedTrend(double dt);
    void UpdateMach();
    void UpdateMaxSpeed();
    void UpdateBaroText();
    void UpdateTargets();
    void UpdateFlightDirector();
    void UpdateCharacteristicSpeeds();
    void UpdateLandingSystem();
    void UpdateDescentDeviation();
    void UpdateStickIndicator();
    void UpdateSideslip();
    void UpdateFmApproachDeviations(double dt);
    void UpdateGroundElevation();
    void UpdateDecisionHeight(double dt);
    void UpdateApproachScaleMode();
    void UpdateTcasAdvisory(double dt);
    void UpdateSpeedMarkers();

    SimBlock* m_sim;
    int m_side;
    bool m_isA320 = false;
    bool m_onGround = false;
    double m_vmo;
    double m_mmo;
    double m_machShownAbove = 0.4;
    int m_airDataSource = 0;
    int m_attHdgSource = 0;
    double m_radioAltitudeKept = 762.0;
    double m_altitudeKept = 0.0;
    // The last baro text formatted and what it shows (kind -1: none yet), so
    // that an unchanged setting is copied rather than formatted each step.
    int m_baroKind = -1;
    int m_baroValue = 0;
    char m_baroText[5] = {};
    bool m_fcuChangeWindow = false;
    bool m_lsSelected = false;
    bool m_ilsReceiverValid = false;
    double m_dhTimer = 0.0;
    bool m_tcasAdvisoryPrevious = false;
    double m_tcasAdvisoryTimer = 0.0;
    EngineeringFilter m_trendFilter;
    EngineeringFilter m_casFilter;
    EngineeringFilter m_vdevFilter;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
    std::unique_ptr<CAtmosphere> m_atmosphere;
    std::unique_ptr<CA330PerformanceTables> m_wideBodyTables;
    std::unique_ptr<CA320PerformanceTables> m_a320Tables;
};
