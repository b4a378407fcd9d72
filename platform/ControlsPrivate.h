// Inside of the standard controls: what the control classes (one file each)
// share with the creation of the controls' widgets. Layer-only.
#pragma once

#include <string>

#include "platform/Controls.h"
#include "platform/WindowPrivate.h"

class QComboBox;
class QTreeWidget;
class QProgressBar;
class QSlider;
class QScrollBar;
class QString;

namespace plat {

// An edit control's text as the toolkit shows it (CR LF as LF).
QString EditText(const std::string& text);

// The toolkit widget behind a live control of that kind, or null.
QComboBox* Combo(HWND h);
QTreeWidget* List(HWND h);
QProgressBar* Progress(HWND h);
QSlider* Slider(HWND h);
QScrollBar* Bar(HWND h);

// A list view's columns as shown: each as wide as the program made it, at
// its dialog's scale, and wider where the heading or a row's text needs the
// room in the shown font. Again after the dialog was shown at another scale.
void FitListColumns(HWND list);

// Gives a button or picture control its new bitmap and answers the one it had.
HBITMAP SwapPicture(HWND h, HBITMAP bitmap);

// Blocks the control's own notifications while the program changes it.
struct QuietChange {
    explicit QuietChange(HWND h) : core(h) { ++core->notifyBlock; }
    ~QuietChange() { --core->notifyBlock; }
    HWND core;
};

} // namespace plat
