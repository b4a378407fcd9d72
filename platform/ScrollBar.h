// CScrollBar: scroll-bar control of a dialog.
#pragma once

#include "platform/Window.h"

// A scroll-bar control. Like the desktop's, it does not move by itself: the
// owner answers its scroll messages with SetScrollPos.
class CScrollBar : public CWnd {
public:
    int SetScrollPos(int pos, BOOL bRedraw = TRUE);
    int GetScrollPos() const;
    void SetScrollRange(int minPos, int maxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* minPos, int* maxPos) const;
};
