#include "trainer/KestroApp.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "foundation/LogFile.h"
#include "platform/App.h"
#include "trainer/KestroDlg.h"

namespace {
// The dialog while it runs: an end that never returns from it (the toolkit
// ending the program when the display goes) still leaves its reason.
CKestroDlg* g_running = nullptr;

void LogUnclosedExit()
{
    if (!g_running || g_running->IsExitLogged())
        return;
    const std::string why = plat::LastToolkitMessage();
    g_running->LogExit("the program ended without closing its window" + (why.empty() ? std::string() : ": " + why));
}
} // namespace

CKestroApp::CKestroApp() : CWinApp("Kestro") {}

BOOL CKestroApp::InitInstance()
{
    // The dialog owns the whole simulation, far too large for the stack: a
    // function-static object, destroyed when the program exits.
    static CKestroDlg dialog;
    m_pMainWnd = &dialog;
    g_running = &dialog;
    std::atexit(LogUnclosedExit);
    dialog.DoModal();
    m_startupFailed = dialog.IsStartupFailed();
    g_running = nullptr;
    m_pMainWnd = nullptr;
    return FALSE;
}

int CKestroApp::EndWithoutDisplay(const std::string& logFolder)
{
    const char* why = "Kestro: no display found (set DISPLAY, or run under Xvfb); the trainer ends";
    std::fprintf(stderr, "%s\n", why);
    LogFileClass log((logFolder + "Kestro_LogFile.txt").c_str());
    if (LogFileClass::IsLogOpen()) {
        LogFileClass::SetEnabled(true);
        log.LogPrintf("CKestroApp::EndWithoutDisplay-> %s", why);
        LogFileClass::Flush();
        LogFileClass::SetEnabled(false);
        log.CloseLogFile();
    }
    return 1;
}

int CKestroApp::ExitInstance()
{
    return m_startupFailed ? 1 : 0;
}
