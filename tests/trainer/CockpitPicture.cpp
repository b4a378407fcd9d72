// Pictures of the trainer's window in tests.
#include "CockpitPicture.h"

#include <algorithm>
#include <cmath>

#include "platform/DialogDriver.h"
#include "trainer/KestroDlg.h"

plat::Picture CockpitPicture(CKestroDlg& dialog)
{
    if (!dialog.IsWindow())
        return plat::Picture();
    // The steps ask for a paint only of the picture's regions; the whole window is drawn here.
    dialog.Invalidate(FALSE);
    return plat::GrabShown(&dialog);
}

bool SaveCockpitPicture(CKestroDlg& dialog, const std::string& path)
{
    const plat::Picture picture = CockpitPicture(dialog);
    return !picture.IsNull() && plat::SavePicture(picture, path);
}

POINT ShownPixel(CKestroDlg& dialog, int x, int y)
{
    RECT client{};
    dialog.GetClientRect(&client);
    const SIZE shown = plat::ShownClientSize(&dialog);
    // Scaled to the window, aspect kept, centred across it at its top.
    const double s = std::min(double(shown.cx) / client.right, double(shown.cy) / client.bottom);
    const double left = std::lround((shown.cx - client.right * s) / 2.0);
    return POINT{static_cast<LONG>(left + (x + 0.5) * s), static_cast<LONG>((y + 0.5) * s)};
}
