// CProgressCtrl: progress bar of a dialog.
#pragma once

#include "platform/Window.h"

// Progress bar control whose position and step setters return the previous value, or 0 when there
// is no bar.
class CProgressCtrl : public CWnd {
public:
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
};
