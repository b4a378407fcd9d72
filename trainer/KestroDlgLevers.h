// The main dialog's lever panels: the flap, speed-brake, thrust and gear
// check boxes with their lever pictures, what the buttons set, what each step
// shows of the levers, and the external flight-controls program that may hold
// the speed brake instead.
#pragma once

#include <string>

#include "platform/Gdi.h"

class CWnd;
class SimBlock;
class Simulation;

class LeverPanels {
public:
    // The dialog that holds the check boxes and pictures, the dialog's block
    // pointer (null while there is none) and the simulation it runs.
    LeverPanels(CWnd& dialog, SimBlock* const& sim, Simulation& simulation)
        : m_dialog(dialog), m_sim(sim), m_simulation(simulation)
    {}

    void Initialise();
    void SetFlapLeverButton(int position, int id);
    void SpeedBrakeIn();
    void SpeedBrakeOut();
    void ThrustToga();
    void ThrustMct();
    void ThrustClimb();
    void ThrustIdle();
    void SelectGearUp();
    void SelectGearDown();

    void FollowLevers();
    void FollowFlapLever();
    void FollowSpeedBrake();
    void FollowThrustLevers();
    void FollowGearLever();
    void FollowFlightControlsProgram();

    void DetectFlightControlsProgram();
    void StartFlightControlsProgram();
    void SetExtraDrag(bool on);

    int GetShownFlapPosition() const { return m_shownFlap; }
    int GetShownThrustBand() const { return m_shownThrustBand; }
    bool IsSpeedBrakeExtended() const { return m_speedBrakeExtended; }

private:
    void SetThrustLeverValues(double value, int id);
    void ShowLeverPicture(int pictureId, UINT bitmap);
    std::string FlightControlsProgramPath() const;

    CWnd& m_dialog;
    SimBlock* const& m_sim;
    Simulation& m_simulation;
    CBitmap m_leverBitmaps[13];
    int m_shownFlap = 4;
    bool m_shownSpeedBrakeIn = false;
    bool m_shownGearUp = true;
    int m_shownThrustBand = -1;
    bool m_speedBrakeIn = true;
    bool m_speedBrakeExtended = false;
    bool m_flightControlsProgram = false;
    int m_flightControlsAlive = 0;
    int m_lastHeartbeat = -1;
};
