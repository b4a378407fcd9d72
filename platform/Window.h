// CWnd: a window of the desktop API as the simulation code sees it: a dialog or
// one of its controls. The object is a handle wrapper: several CWnd objects may
// be attached to the same window (a dialog's member control and the object that
// GetDlgItem hands out), and a CWnd outlives the window it was attached to.
#pragma once

#include <string>

#include "platform/WinTypes.h"
#include "platform/WindowStyles.h"

using HICON = void*;
using INT_PTR = intptr_t;

class CMenu;
class CDialog;
class CDC;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The permanent object of a window handle (the one the layer made for it).
    static CWnd* FromHandle(HWND hWnd);
    BOOL Attach(HWND hWnd);
    HWND Detach();
    bool IsWindow() const;

    int GetDlgCtrlID() const;
    // The control with this identifier: a CButton, CStatic, CEdit, CComboBox,
    // CListCtrl, CProgressCtrl, CSliderCtrl or CScrollBar after its kind; null
    // when the window has no such control.
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetParent() const;

    void SetWindowText(const char* text);
    int GetWindowText(char* buffer, int maxCount) const;
    void GetWindowText(std::string& text) const;
    std::string GetWindowText() const;
    int GetWindowTextLength() const;

    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    CWnd* SetFocus();

    // Painting: invalidating asks for a paint message (OnPaint) later;
    // UpdateWindow delivers a pending one at once.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL bErase = TRUE);
    void UpdateWindow();

    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL bRepaint = TRUE);

    void SetDlgItemText(int nID, const char* text);
    int GetDlgItemText(int nID, char* buffer, int maxCount) const;
    int GetDlgItemText(int nID, std::string& text) const;
    void SetDlgItemInt(int nID, UINT value, BOOL bSigned = TRUE);
    UINT GetDlgItemInt(int nID, BOOL* translated = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nID, UINT check);
    UINT IsDlgButtonChecked(int nID) const;

    // The window's own scroll bars (style WS_HSCROLL or WS_VSCROLL).
    int SetScrollPos(int nBar, int pos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int minPos, int maxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, int* minPos, int* maxPos) const;

    int MessageBox(const char* text, const char* caption = nullptr, UINT type = 0);

    // The window menu; items appended to it reach OnSysCommand. On this
    // desktop it opens with Alt+Space, Shift+F10 or the context-menu key, and
    // with a right click where the window says so (OpensWindowMenuAt).
    CMenu* GetSystemMenu(BOOL bRevert);
    // Whether a right click at this client point opens the window menu, as a
    // right click on a title bar does elsewhere: the desktop's own title bar
    // does not know the window's items. No point does by default.
    virtual bool OpensWindowMenuAt(CPoint point) const;
    HICON SetIcon(HICON icon, BOOL bBigIcon);

    virtual BOOL DestroyWindow();

    // A device context of the client area (see WindowDC.h); give it back
    // with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Message hooks of a top-level window. Mouse positions are client pixels
    // (the wheel's position is in screen pixels, as the desktop API gives it).
    virtual void OnPaint();
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonUp(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonUp(UINT nFlags, CPoint point);
    virtual void OnRButtonDblClk(UINT nFlags, CPoint point);
    virtual void OnMouseMove(UINT nFlags, CPoint point);
    virtual BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Scroll messages of the window's scroll bars (pScrollBar null) and of
    // scroll-bar and slider controls (pScrollBar the control).
    virtual void OnHScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    virtual void OnVScroll(UINT nSBCode, UINT nPos, CWnd* pScrollBar);
    virtual void OnSysCommand(UINT nID, LPARAM lParam);
    // A resizable window took a new size: its client area as shown, in
    // desktop pixels (the window may rearrange its controls and change its
    // full size, plat::SetFullSize, before its content is scaled to it).
    virtual void OnSize(UINT nType, int cx, int cy);
    virtual void OnClose();
    virtual void OnDestroy();
};

namespace plat {

// The size at which a resizable top-level window (style WS_THICKFRAME) shows
// its client area, in desktop pixels (while maximised, the size it goes back
// to), and whether it is maximised. Its content is shown scaled to it, aspect
// kept; the program's client terms stay those of the full size.
struct ShownSize {
    int width = 0;
    int height = 0;
    bool maximised = false;
};
ShownSize GetShownSize(CWnd* window);
// Gives the window that size, held to the screen's available area and to at
// least a quarter of its full size, or maximises it.
void SetShownSize(CWnd* window, const ShownSize& size);

// The scale at which the window's client picture is drawn: device pixels per
// pixel of its client area. That of a resizable window's shown size against
// its full size (its drawing is done at that resolution, larger or smaller);
// 1 at its full size.
double GetDrawingScale(CWnd* window);

// A resizable window's full-size client area, the size the program draws and
// places its controls in: shown scaled to the window's size, aspect kept.
void SetFullSize(CWnd* window, int width, int height);

// The scale dialogs are shown at on the screen: 1 on screens up to 1920 x
// 1080 at 96 dots an inch, more on larger or denser ones.
double GetScreenScale();

// Tests: the screen's scale dialogs are shown at (0: the screen's own).
void SetScreenScaleForTests(double scale);

// Tests: the screen's available area that windows are fitted into (a window
// larger than it is shown scaled down). 0 x 0: the real screen's; without a
// screen (offscreen tests) there is no limit unless a test sets one.
void SetScreenAreaForTests(int width, int height);

} // namespace plat
