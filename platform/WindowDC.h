// Device contexts of a window: CPaintDC inside OnPaint, CClientDC (or
// CWnd::GetDC) at any time. Both draw into the window's client picture, which
// the window shows; it is kept between paints.
#pragma once

#include "platform/Gdi.h"
#include "platform/Window.h"

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = FALSE;
    RECT rcPaint;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

private:
    HWND m_window;
};

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

private:
    HWND m_window;
};

// A window's client DC; give it back with ReleaseDC.
CDC* GetWindowDC(CWnd* window);
int ReleaseWindowDC(CWnd* window, CDC* dc);
