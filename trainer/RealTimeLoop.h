// RealTimeLoop, the trainer's frame loop: the generic RTLoop whose frame is
// the main dialog's frame routine, which hands the frame to the executive.
#pragma once

#include "trainer/RTLoop.h"

class CKestroDlg;

class RealTimeLoop : public RTLoop {
public:
    RealTimeLoop(CKestroDlg* dialog, int rate);
    ~RealTimeLoop() override;

    int FrameFunction(int slot, int state) override;

    // The dialog the loop serves (one loop per program).
    static CKestroDlg* GetDialog();

private:
    static CKestroDlg* s_dialog;
};
