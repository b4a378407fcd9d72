/*
 * Writes each pick straight into the LayoutChoice lent through SetChoice, without waiting for the
 * dialog to close. The handlers keep the two layout boxes exclusive, and the request to stop
 * asking counts only after a layout was clicked.
 */
#include "trainer/AskMe.h"

#include "platform/MessageBox.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroResources.h"

CAskMe::CAskMe(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent)
{
    MapCommand(1074, &CAskMe::OnCaptainLayout);
    MapCommand(1075, &CAskMe::OnFirstOfficerLayout);
    MapCommand(1076, &CAskMe::OnDontAsk);
}

void CAskMe::SetChoice(LayoutChoice* choice)
{
    m_choice = choice;
    // A newly lent object needs its own layout click.
    m_layoutSelected = false;
}

void CAskMe::OnCaptainLayout()
{
    if (m_choice)
        m_choice->firstOfficer = false;
    CheckDlgButton(1074, 1);
    CheckDlgButton(1075, 0);
    m_layoutSelected = true;
}

void CAskMe::OnFirstOfficerLayout()
{
    if (m_choice)
        m_choice->firstOfficer = true;
    CheckDlgButton(1075, 1);
    CheckDlgButton(1074, 0);
    m_layoutSelected = true;
}

void CAskMe::OnDontAsk()
{
    if (m_layoutSelected) {
        if (m_choice)
            m_choice->dontAskAgain = true;
        CheckDlgButton(1076, 1);
        return;
    }
    MessageBox("Please make a slection of layout first", "No Layout Selected", MB_ICONINFORMATION);
    // Clears the tick, since nothing was stored.
    CheckDlgButton(1076, 0);
}
