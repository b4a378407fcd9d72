/*
 * Fills two text members when the dialog opens and moves them to the controls by data exchange;
 * its one mapped command opens a web page and puts any failure in a message box.
 */
#include "trainer/AboutDlg.h"

#include "foundation/ShellOpenFile.h"
#include "platform/MessageBox.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroResources.h"

// The comma expression registers the resources before the base constructor is given the template
// number.
CAboutDlg::CAboutDlg(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent)
{
    // "Updates" carries the cancel identifier: Escape and the close box open
    // the page too, and only OK closes the box.
    MapCommand(IDCANCEL, &CAboutDlg::OnUpdates);
}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_versionText =
        std::string(CKestroDlg::kVersion) +
        " A320 Kestro\nA free play MCDU plus FCU model of the airbus FMGS\nUsing the core A320 aircraft model";
    m_sourceText = "Kestro is built from its own sources; updates at kestro.example.org";
    // FALSE copies members to controls, so both texts must be assigned first.
    UpdateData(FALSE);
    return TRUE;
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1083, m_versionText);
    DDX_Text(pDX, 1084, m_sourceText);
}

void CAboutDlg::OnUpdates()
{
    Zelk_ShellOpenFile page(kUpdatesPage, this);
    if (!page.ShowHelpFile())
        MessageBox(page.GetErrorText(), nullptr, MB_OK);
}
