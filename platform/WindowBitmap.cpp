// The window half's view of the drawing half's bitmaps.
#include "platform/GdiPrivate.h"
#include "platform/WindowPrivate.h"

namespace plat {

QImage ImageOfBitmap(void* bitmap)
{
    if (bitmap == nullptr)
        return QImage();
    auto* data = static_cast<GdiObjectData*>(bitmap);
    if (data->kind != GdiKind::Bitmap)
        return QImage();
    auto* b = static_cast<BitmapData*>(data);
    if (b->picture == nullptr)
        return QImage();
    return b->picture->image.copy();
}

QImage LoadBitmapResourceImage(UINT id)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return QImage();
    Picture p = bitmap.GetPicture();
    if (p.IsNull())
        return QImage();
    return ImageOf(p).copy();
}

} // namespace plat
