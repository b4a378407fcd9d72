// CComboBox: combo box of a dialog.
#pragma once

#include <string>

#include "platform/ControlNotify.h"
#include "platform/Window.h"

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
