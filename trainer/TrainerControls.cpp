// The main dialog's run and quick-action buttons.
#include "trainer/TrainerControls.h"

#include "foundation/SimFields.h"
#include "platform/MessageBox.h"
#include "simdata/EngineFields.h"
#include "simdata/SimulationFields.h"
#include "simulation/SimManager.h"
#include "trainer/KestroDlg.h"

// In continue mode the button only deals with the position freeze and leaves m_paused alone.
// Otherwise it flips m_paused and keeps RunningState and the button's text, which names the next
// action, in step with it.
void TrainerControls::Pause()
{
    if (m_dialog.IsStartupFailed())
        return;
    if (m_continueMode) {
        // The continue action: release the position freeze. Released while
        // the reset still places and trims the aircraft, its end would pause
        // the trainer; it is released once the reset ends.
        if (m_sim && m_sim->Get(RepositionFlag) != 0)
            m_continueAfterReset = true;
        else
            UnfreezePosition();
        return;
    }
    m_paused = !m_paused;
    if (m_paused) {
        m_dialog.SetDlgItemText(1000, "RUN");
        if (m_sim)
            m_sim->Set(RunningState, int32_t{RS_FROZEN});
    } else {
        m_dialog.SetDlgItemText(1000, "PAUSE");
        if (m_sim)
            m_sim->Set(RunningState, int32_t{RS_NORMAL});
    }
}

// A CONTINUE kept by Pause is acted on here. In continue mode without one nothing changes, so the
// position stays frozen.
void TrainerControls::ResetEnded()
{
    if (!m_continueMode)
        Pause();
    else if (m_continueAfterReset)
        UnfreezePosition();
}

// Clears m_continueAfterReset so that a CONTINUE pressed for an earlier freeze cannot release this
// one. Continue mode starts even without a manager.
void TrainerControls::FreezePosition()
{
    if (SimManager* manager = m_dialog.GetSimManager()) {
        manager->SetFreeze(3, true);
        manager->SetFreeze(4, true);
    }
    m_continueMode = true;
    m_continueAfterReset = false;
}

void TrainerControls::UnfreezePosition()
{
    if (SimManager* manager = m_dialog.GetSimManager()) {
        manager->SetFreeze(3, false);
        manager->SetFreeze(4, false);
    }
    m_continueMode = false;
    m_continueAfterReset = false;
}

// Without a block the brakes count as off, so the dialog is asked to set them.
void TrainerControls::ToggleBrakes()
{
    m_dialog.SetWheelBrakes(!(m_sim && m_sim->Get(WheelBrakeDemand) > 0.5));
}

void TrainerControls::ToggleUnits()
{
    if (!m_sim)
        return;
    const uint8_t kilograms = m_sim->Get(OptUnitsKg) ? 0 : 1;
    m_sim->Set(OptUnitsKg, kilograms);
    // The check mark stands for pounds, so it is the reverse of the value just stored.
    m_dialog.CheckDlgButton(1081, kilograms == 0 ? 1 : 0);
}

void TrainerControls::ToggleSpeedUp()
{
    if (!m_sim)
        return;
    // In cruise a factor above 1.0 goes back to 1.0 and any other becomes 5.0. In other phases the
    // factor is set to 1.0 and the button cleared before the message opens.
    if (m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Cruise)) {
        const double factor = m_sim->Get(TimeAcceleration) > 1.0 ? 1.0 : 5.0;
        m_sim->Set(TimeAcceleration, factor);
        m_dialog.CheckDlgButton(1110, factor == 5.0 ? 1 : 0);
        return;
    }
    m_sim->Set(TimeAcceleration, 1.0);
    m_dialog.CheckDlgButton(1110, 0);
    m_dialog.MessageBox("Speed Up functions only in the Cruise Phase", nullptr, MB_OK);
}

void TrainerControls::AlignAdirus()
{
    if (SimManager* manager = m_dialog.GetSimManager())
        manager->RequestAdiruAlign();
    if (CWnd* engines = m_dialog.GetDlgItem(1004))
        engines->EnableWindow(TRUE);
}

// The five start fields are set before the manager is asked to start the engines. Buttons 1005 and
// 1006 are enabled even when the block or the manager is null.
void TrainerControls::QuickEngineStart()
{
    if (m_sim) {
        for (SimField<uint8_t> start :
             {EngineStart1, EngineStart2, EngineStartSwitch1, EngineStartSwitch2, EngineStartSwitch3})
            m_sim->Set(start, uint8_t{1});
    }
    if (SimManager* manager = m_dialog.GetSimManager())
        manager->RequestEngineStart();
    for (int id : {1005, 1006})
        if (CWnd* w = m_dialog.GetDlgItem(id))
            w->EnableWindow(TRUE);
}

void TrainerControls::EnableStartButtons()
{
    for (int id = 1000; id <= 1003; ++id)
        if (CWnd* w = m_dialog.GetDlgItem(id))
            w->EnableWindow(TRUE);
}

void TrainerControls::DisableStartButtons()
{
    for (int id = 1000; id <= 1003; ++id)
        if (CWnd* w = m_dialog.GetDlgItem(id))
            w->EnableWindow(FALSE);
}
