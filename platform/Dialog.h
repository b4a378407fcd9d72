// CDialog: a dialog window built from a template, modal (DoModal) or modeless
// (Create). Commands and notifications of its controls reach the handlers that
// the dialog maps by control identifier; OK and Cancel fall back to OnOK and
// OnCancel. Data exchange moves values between members and controls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Controls.h"
#include "platform/DialogTemplate.h"
#include "platform/Window.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(dialog) {}
    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;
    BOOL m_bFailed = FALSE; // a control held a value that does not convert
    void Fail() { m_bFailed = TRUE; }
};

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& control);
void DDX_Text(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// Saving takes the combo box's text; loading selects the first item that begins
// with the text (letter case ignored), or shows the text when none does.
void DDX_CBString(CDataExchange* pDX, int nIDC, std::string& value);
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value);

class CDialog : public CWnd {
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(const plat::DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Builds the window, runs OnInitDialog, and blocks in the dialog's own
    // message loop until EndDialog. Returns the EndDialog value (IDOK, IDCANCEL,
    // ...), or -1 when the template cannot be found.
    virtual INT_PTR DoModal();
    // Modeless: builds the window and runs OnInitDialog; shown when the template
    // has WS_VISIBLE, else by ShowWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL Create(const plat::DialogTemplate& dialogTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal dialog with the result (the window goes when DoModal
    // returns); hides a modeless one.
    void EndDialog(int nResult);
    BOOL DestroyWindow() override;

    bool IsModalRunning() const;
    int GetEndResult() const;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    void MapDialogRect(RECT* rect) const;

    // Command dispatch: wParam = id | (code << 16). Returns TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // The dialog's close handling (close box, SC_CLOSE): a Cancel command.
    void OnClose() override;

    // Runs the command of a control or menu as if the user chose it.
    BOOL SendCommand(UINT id, UINT code = BN_CLICKED);

protected:
    // The message map. A command handler for IDOK or IDCANCEL replaces OnOK or
    // OnCancel for the button, the Enter and Escape keys and the close box.
    void MapCommand(UINT id, std::function<void()> handler);
    void MapCommandRange(UINT firstId, UINT lastId, std::function<void(UINT)> handler);
    void MapControlEvent(UINT id, UINT code, std::function<void()> handler);
    void MapNotify(UINT id, UINT code, std::function<void(NMHDR*, LRESULT*)> handler);

    template <class T> void MapCommand(UINT id, void (T::*fn)())
    {
        T* self = static_cast<T*>(this);
        MapCommand(id, [self, fn] { (self->*fn)(); });
    }
    template <class T> void MapControlEvent(UINT id, UINT code, void (T::*fn)())
    {
        T* self = static_cast<T*>(this);
        MapControlEvent(id, code, [self, fn] { (self->*fn)(); });
    }
    template <class T> void MapNotify(UINT id, UINT code, void (T::*fn)(NMHDR*, LRESULT*))
    {
        T* self = static_cast<T*>(this);
        MapNotify(id, code, [self, fn](NMHDR* hdr, LRESULT* result) { (self->*fn)(hdr, result); });
    }

public:
    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    bool BuildWindow(bool modal);
    friend struct Impl;
};
