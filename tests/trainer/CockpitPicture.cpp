// Pictures of the trainer's window in tests.
#include "CockpitPicture.h"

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
