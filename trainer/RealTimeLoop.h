// The trainer's frame loop: each frame runs the main dialog's frame routine.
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
