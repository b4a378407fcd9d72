// CButton: push button, check box or group box of a dialog.
#pragma once

#include "platform/Gdi.h"
#include "platform/Window.h"

class CButton : public CWnd {
public:
    void SetCheck(int nCheck);
    int GetCheck() const;
    // Shows a bitmap on a bitmap button; returns the previous one.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
};
