// CStatic: static text or picture of a dialog.
#pragma once

#include "platform/Gdi.h"
#include "platform/Window.h"

class CStatic : public CWnd {
public:
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
};
