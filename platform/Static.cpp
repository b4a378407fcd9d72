/*
 * Keeps a static control's picture in its window record, read only while that window lives.
 */
#include "platform/Static.h"

#include "platform/ControlsPrivate.h"

using namespace plat;

HBITMAP CStatic::SetBitmap(HBITMAP bitmap)
{
    return SwapPicture(m_hWnd, bitmap);
}

HBITMAP CStatic::GetBitmap() const
{
    return IsLiveWindow(m_hWnd) ? m_hWnd->bitmap : nullptr;
}
