/*
 * Each frame of the loop calls OnFrame on one dialog, kept in a static pointer from the
 * constructor until the destructor clears it.
 */
#include "trainer/RealTimeLoop.h"

#include "trainer/KestroDlg.h"

CKestroDlg* RealTimeLoop::s_dialog = nullptr;

RealTimeLoop::RealTimeLoop(CKestroDlg* dialog, int rate) : RTLoop(rate)
{
    s_dialog = dialog;
}

RealTimeLoop::~RealTimeLoop()
{
    s_dialog = nullptr;
}

int RealTimeLoop::FrameFunction(int slot, int state)
{
    (void)slot;
    (void)state;
    if (s_dialog)
        s_dialog->OnFrame();
    return 0;
}

CKestroDlg* RealTimeLoop::GetDialog()
{
    return s_dialog;
}
