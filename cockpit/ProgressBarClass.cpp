/*
 * Turns a count of done items into a percentage for a dialog's progress control, both SetProgress
 * forms ending in SetPos. An object made by the default constructor is not attached, and SetPos
 * then does nothing.
 */
#include "cockpit/ProgressBarClass.h"

#include "foundation/VersionIdent.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

namespace {
const char* kSourceIdent = "$Id: ProgressBarClass.cpp kestro 1.0 $";
const char* kHeaderIdent = "$Id: ProgressBarClass.h kestro 1.0 $";
bool g_identsRegistered = false;

void Register()
{
    RegisterVersionIdents(g_identsRegistered, "ProgressBarClass", {kSourceIdent, kHeaderIdent});
}
} // namespace

ProgressBarClass::ProgressBarClass()
{
    Register();
}

ProgressBarClass::ProgressBarClass(CDialog* owner, CProgressCtrl* progress)
    : m_owner(owner), m_progress(progress), m_attached(true)
{
    Register();
}

void ProgressBarClass::SetProgress(int total, int done)
{
    if (total == 0)
        return;
    // Dividing as double keeps the fraction that integer division would lose: 1 of 3 gives 33, not
    // 0. Above, a total of 0 leaves the bar as it was.
    SetPos(static_cast<int>(static_cast<double>(done) / total * 100.0));
}

void ProgressBarClass::SetProgress(double total, double done)
{
    if (total == 0.0)
        return;
    SetPos(static_cast<int>(done / total * 100.0));
}

void ProgressBarClass::SetPos(int percent)
{
    if (!m_attached)
        return;
    if (m_progress != nullptr)
        m_progress->SetPos(percent);
    if (m_owner != nullptr)
        m_owner->UpdateData(FALSE);
}
