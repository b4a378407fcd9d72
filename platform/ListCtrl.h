// CListCtrl: list view of a dialog.
#pragma once

#include <string>

#include "platform/ControlNotify.h"
#include "platform/Window.h"

// Lets a program work a list view by row and column index. The class adds no fields, so its
// contents and selection belong to the window behind it. To walk the selection, take a first
// POSITION and pass it to GetNextSelectedItem until it becomes null. Inserting or deleting rows
// shifts the indexes after them, so saved indexes and positions must not be kept across such
// changes.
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
