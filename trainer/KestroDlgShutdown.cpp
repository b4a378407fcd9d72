// Main dialog: the shut-down, run once whichever of close and destroy comes first.
#include <string>

#include "platform/App.h"
#include "simulation/SimManager.h"
#include "trainer/KestroDlg.h"
#include "trainer/RealTimeLoop.h"

// Ends the trainer from either window message: the exit reason is logged, the window size kept and
// the real-time loop stopped, then the simulation manager, log, pictures and shared block are
// released. The reason goes first because the log is closed on the way. m_shutdownDone turns a
// second pass away, and Trace notes finished steps in a string when one is set.
void CKestroDlg::Trace(const char* step)
{
    if (s_shutdownTrace) {
        *s_shutdownTrace += step;
        *s_shutdownTrace += ';';
    }
}

void CKestroDlg::OnClose()
{
    const int signal = plat::TerminationSignal();
    if (signal != 0)
        LogExit(std::string("ended by ") + plat::SignalName(signal) + " (the window closed as by its close box)");
    else
        LogExit("the window was closed");
    Shutdown();
    EndDialog(IDCANCEL);
}

void CKestroDlg::OnDestroy()
{
    CDialog::OnDestroy();
    LogExit("the window was destroyed without being closed (the desktop session ended)");
    Shutdown();
}

void CKestroDlg::LogExit(const std::string& reason)
{
    m_trainerLog.LogExit(reason);
}

void CKestroDlg::Shutdown()
{
    if (m_shutdownDone)
        return;
    // Done while the log is still open, since a failed save reports its reason there.
    SaveWindowSize();
    StopRealTime();
    DisableStartButtons();
    m_blockLink.Closing();
    Trace("closing");
    m_shutdownDone = true;
    DeleteSimulationObjects();
}

void CKestroDlg::StopRealTime()
{
    if (!m_rtLoop)
        return;
    // Deleting a stopped loop nulls m_rtLoop, so the next test is met just by a loop in another
    // state, which is asked to stop and not deleted here.
    if (m_rtLoop->GetState() == RTLoop::STOPPED)
        DeleteRealTimeLoop();
    if (m_rtLoop) {
        // A running loop returns on its next turn; its starter deletes it.
        m_rtLoop->Stop();
        Trace("loop stopped");
    }
}

void CKestroDlg::DeleteRealTimeLoop()
{
    if (!m_rtLoop)
        return;
    delete m_rtLoop;
    m_rtLoop = nullptr;
    Trace("loop deleted");
}

void CKestroDlg::DeleteSimulationObjects()
{
    if (m_simulation.GetSimManager()) {
        m_simulation.DeleteSimManager();
        Trace("sim manager deleted");
    }
    if (m_trainerLog.Get()) {
        // The crash report lets go of the log's descriptor before the file is closed, so a later
        // crash cannot write through a stale one.
        plat::SetFatalSignalLog(-1, nullptr);
        CloseLogFile();
        Trace("log closed");
    }
    for (int i = 0; i < 5; ++i)
        m_bitmaps[i].DeleteObject();
    if (m_pictureBitmap.GetSafeHandle()) {
        m_pictureBitmap.DeleteObject();
        Trace("picture released");
    }
    DeleteSharedMemory();
    m_shutdownDone = true;
}

void CKestroDlg::DeleteSharedMemory()
{
    m_blockLink.Detached();
    if (m_blockLink.IsOpen())
        Trace("detached");
    m_blockLink.Release();
    // Nothing of the simulation writes to the block once it is gone.
    m_simulation.Attach(nullptr);
}
