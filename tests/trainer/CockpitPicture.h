// Pictures of the trainer's window in tests: the main dialog as it shows the
// cockpit (PFD, ND, MCDU, FCU and EFIS panels, lever panels, buttons and
// status lines), drawn off-screen and kept in memory or saved as a PNG.
#pragma once

#include <string>

#include "platform/Gdi.h"

class CKestroDlg;

// The window's client area as it shows the simulation now: the cockpit is
// drawn afresh first. The drawing is the window's own paint, so like a paint
// on the desktop it takes over a message waiting for the MCDU's scratchpad.
// A null picture when the dialog has no window.
plat::Picture CockpitPicture(CKestroDlg& dialog);

// CockpitPicture saved at `path` (PNG, or BMP for a ".bmp" name); false when
// there is no picture or the file cannot be written.
bool SaveCockpitPicture(CKestroDlg& dialog, const std::string& path);

// Where the window, at the size it is shown, shows the centre of its client
// pixel (x, y): the pixel of CockpitPicture that stands for it.
POINT ShownPixel(CKestroDlg& dialog, int x, int y);
