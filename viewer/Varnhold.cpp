/*
 * Shows the dialog from the stack, then returns FALSE to end the application.
 */
#include "viewer/Varnhold.h"

#include "viewer/VarnholdDlg.h"

CVarnholdApp::CVarnholdApp() : CWinApp("Varnhold") {}

BOOL CVarnholdApp::InitInstance()
{
    CVarnholdDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
