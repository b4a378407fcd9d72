// CSliderCtrl: slider (track bar) of a dialog.
#pragma once

#include "platform/Window.h"

// Adds no data to CWnd: the numbers live in the Qt slider, so a 0 from a getter can also mean
// there is no slider.
class CSliderCtrl : public CWnd {
public:
    void SetRange(int minPos, int maxPos, BOOL bRedraw = FALSE);
    void SetRangeMin(int minPos, BOOL bRedraw = FALSE);
    void SetRangeMax(int maxPos, BOOL bRedraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int pos);
    int GetPos() const;
    int SetPageSize(int size);
    int SetLineSize(int size);
    void SetTicFreq(int freq);
};
