// CEdit: edit box of a dialog.
#pragma once

#include "platform/Window.h"

class CEdit : public CWnd {
public:
    void LimitText(int nChars = 0);
    void SetReadOnly(BOOL bReadOnly = TRUE);
    void SetSel(int start, int end, BOOL bNoScroll = FALSE);
    void ReplaceSel(const char* text, BOOL bCanUndo = FALSE);
};
