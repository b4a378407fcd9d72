// The standard controls of a dialog. Each is a CWnd attached to a control of a
// dialog built from a template: the object that GetDlgItem hands out has the
// class of its control's kind, and a dialog's member object is attached to the
// control by DDX_Control in the dialog's data exchange.
#pragma once

#include <string>

#include "platform/Gdi.h"
#include "platform/Window.h"

using POSITION = void*;
using DWORD_PTR = uintptr_t;

// Header of every notification of a common control.
struct NMHDR {
    HWND hwndFrom = nullptr;
    uintptr_t idFrom = 0;
    UINT code = 0;
};

// List-view notification (LVN_ITEMCHANGED and the like).
struct NMLISTVIEW {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// List-view activation (NM_CLICK, NM_DBLCLK, NM_RCLICK): iItem -1 off the rows.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem = -1;
    int iSubItem = 0;
    UINT uNewState = 0;
    UINT uOldState = 0;
    UINT uChanged = 0;
    POINT ptAction;
    LPARAM lParam = 0;
    UINT uKeyFlags = 0;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

// Push button, check box or group box.
class CButton : public CWnd {
public:
    void SetCheck(int nCheck);
    int GetCheck() const;
    // Shows a bitmap on a bitmap button; returns the previous one.
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
};

// Static text or picture.
class CStatic : public CWnd {
public:
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
};

class CEdit : public CWnd {
public:
    void LimitText(int nChars = 0);
    void SetReadOnly(BOOL bReadOnly = TRUE);
    void SetSel(int start, int end, BOOL bNoScroll = FALSE);
    void ReplaceSel(const char* text, BOOL bCanUndo = FALSE);
};

class CComboBox : public CWnd {
public:
    // Appends, or inserts in order with the sorted style; returns the index.
    int AddString(const char* text);
    // Inserts at the index (-1 appends), whatever the style.
    int InsertString(int index, const char* text);
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetLBText(int index, char* buffer) const;
    void GetLBText(int index, std::string& text) const;
    int GetLBTextLen(int index) const;
    // First item after startAfter beginning with the text, letter case ignored.
    int FindString(int startAfter, const char* text) const;
    int FindStringExact(int startAfter, const char* text) const;
    int SelectString(int startAfter, const char* text);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
};

class CListCtrl : public CWnd {
public:
    int InsertColumn(int nCol, const char* heading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnCount() const;
    int InsertItem(int nItem, const char* text);
    int InsertItem(UINT nMask, int nItem, const char* text, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
    BOOL SetItemText(int nItem, int nSubItem, const char* text);
    std::string GetItemText(int nItem, int nSubItem) const;
    int GetItemText(int nItem, int nSubItem, char* buffer, int maxCount) const;
    int GetItemCount() const;
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    int GetNextItem(int nItem, int nFlags) const;
    int GetSelectionMark() const;
    BOOL SetItemData(int nItem, DWORD_PTR data);
    DWORD_PTR GetItemData(int nItem) const;
    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
};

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

// A scroll-bar control. Like the desktop's, it does not move by itself: the
// owner answers its scroll messages with SetScrollPos.
class CScrollBar : public CWnd {
public:
    int SetScrollPos(int pos, BOOL bRedraw = TRUE);
    int GetScrollPos() const;
    void SetScrollRange(int minPos, int maxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* minPos, int* maxPos) const;
};
