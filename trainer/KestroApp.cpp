#include "trainer/KestroApp.h"

#include "trainer/KestroDlg.h"

CKestroApp::CKestroApp() : CWinApp("Kestro") {}

BOOL CKestroApp::InitInstance()
{
    // The dialog owns the whole simulation, far too large for the stack: a
    // function-static object, destroyed when the program exits.
    static CKestroDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_startupFailed = dialog.IsStartupFailed();
    m_pMainWnd = nullptr;
    return FALSE;
}

int CKestroApp::ExitInstance()
{
    return m_startupFailed ? 1 : 0;
}
