/*
 * Fills the three text fields of a fixed help dialog from literal strings as it opens, so their
 * wording is changed here and not in the dialog resource.
 */
#include "trainer/DemoHelp.h"

#include "trainer/KestroResources.h"

// The comma expression runs RegisterKestroResources() before IDD is passed on, so the registration
// is done by the time the base class constructor starts.
CDemoHelp::CDemoHelp(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent) {}

BOOL CDemoHelp::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(1084, "By pressing the TakeOff button a simulated pilot controls the aircraft \n"
                         "during the take off. Once the A/P button is pressed, the simulated \n"
                         "pilot relinquishes control. The user may then adjust the thrust levers \n"
                         "flaps, speed brake and landing gear as necessary");
    SetDlgItemText(1082, "To PULL an FCU knob, place the mouse over the knob and rotate the \n"
                         "mouse wheel backward. Alternativly, place the mouse over the knob and \n"
                         "press the Page Up key on the keyboard \n");
    SetDlgItemText(1083, "To PUSH an FCU knob, place the mouse over the knob and rotate the \n"
                         "mouse wheel forward. Alternativly, place the mouse over the knob and \n"
                         "press the Page Down key on the keyboard \n");
    return TRUE;
}
