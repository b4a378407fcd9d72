// The main dialog's run and quick-action buttons: pause and run, the
// position freeze a reposition or a scenario leaves until CONTINUE, the
// brakes, the units, the speed-up, the ADIRU alignment and the quick engine
// start, and the start buttons the first click enables.
#pragma once

class CKestroDlg;
class SimBlock;

class TrainerControls {
public:
    // The dialog whose buttons these are, its block pointer (null while
    // there is none), and its run flags, which the frames read.
    TrainerControls(CKestroDlg& dialog, SimBlock* const& sim, bool& paused, bool& continueMode)
        : m_dialog(dialog), m_sim(sim), m_paused(paused), m_continueMode(continueMode)
    {}
    TrainerControls(const TrainerControls&) = delete;
    TrainerControls& operator=(const TrainerControls&) = delete;

    // PAUSE and RUN; CONTINUE while the position is frozen.
    void Pause();
    void FreezePosition();
    void UnfreezePosition();
    // A reset just ended: the trainer pauses, but for a frozen position,
    // which waits for CONTINUE or goes on when CONTINUE came meanwhile.
    void ResetEnded();
    void ToggleBrakes();
    void ToggleUnits();
    void ToggleSpeedUp();
    void AlignAdirus();
    void QuickEngineStart();
    void EnableStartButtons();
    void DisableStartButtons();

private:
    CKestroDlg& m_dialog;
    SimBlock* const& m_sim;
    bool& m_paused;
    bool& m_continueMode;
    // CONTINUE pressed while a reset still placed the aircraft.
    bool m_continueAfterReset = false;
};
