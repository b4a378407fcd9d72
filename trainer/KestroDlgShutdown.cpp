// Main dialog: the shut-down, run once whichever of close and destroy comes first.
#include "foundation/LogFile.h"
#include "foundation/Shm.h"
#include "trainer/KestroDlg.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/SimManager.h"

void CKestroDlg::Trace(const char* step)
{
    if (s_shutdownTrace) {
        *s_shutdownTrace += step;
        *s_shutdownTrace += ';';
    }
}

void CKestroDlg::OnClose()
{
    Shutdown();
    EndDialog(IDCANCEL);
}

void CKestroDlg::OnDestroy()
{
    CDialog::OnDestroy();
    Shutdown();
}

void CKestroDlg::Shutdown()
{
    if (m_shutdownDone)
        return;
    SaveWindowSize();
    StopRealTime();
    DisableStartButtons();
    HandshakeClosing();
    Trace("closing");
    m_shutdownDone = true;
    DeleteSimulationObjects();
}

void CKestroDlg::StopRealTime()
{
    if (!m_rtLoop)
        return;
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
    if (m_simManager) {
        delete m_simManager;
        m_simManager = nullptr;
        Trace("sim manager deleted");
    }
    if (m_log) {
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
    HandshakeDetached();
    if (m_shm) {
        Trace("detached");
        delete m_shm;
    }
    m_shm = nullptr;
    m_sim = nullptr;
}
