// The window half's view of the drawing half's bitmaps.
#include "platform/GdiPrivate.h"
#include "platform/WindowPrivate.h"

namespace plat {

ControlPicture PictureOfBitmap(void* bitmap)
{
    if (bitmap == nullptr)
        return {};
    auto* data = static_cast<GdiObjectData*>(bitmap);
    // The casts check nothing themselves, so the kind must be tested before the downcast to
    // BitmapData; any other object gives an empty picture.
    if (data->kind != GdiKind::Bitmap)
        return {};
    auto* b = static_cast<BitmapData*>(data);
    if (b->picture == nullptr)
        return {};
    return ControlPicture{b->picture->image.copy(), b->picture};
}

ControlPicture LoadBitmapResourcePicture(UINT id)
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(id))
        return {};
    // The result is built before the local bitmap's destructor runs, while its handle is still
    // held.
    return PictureOfBitmap(bitmap.GetSafeHandle());
}

} // namespace plat
