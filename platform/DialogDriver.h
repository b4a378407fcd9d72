// Driving dialogs without a screen: the user's actions on controls by
// identifier, mouse and wheel events on a client area, the window menu, and
// scripted actions for modal dialogs. Each action goes through the same path
// as the user's (the control's own signal, the window's own event), so the
// dialog's handlers run as they would on the desktop.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/Gdi.h"

namespace plat {

// Runs the action inside the next modal dialog's loop, once its window is up
// (after OnInitDialog). The action drives the dialog and ends it (EndDialog or
// a click on OK or Cancel). Without a screen, a modal dialog that nothing ends
// is ended with -1 once the events pending at its start have run, so that a
// forgotten script fails a test instead of hanging it.
void ScriptNextModal(std::function<void(CDialog&)> action);
size_t PendingModalScripts();
void ClearModalScripts();
// Modal dialogs ended with -1 because nothing else ended them.
int AbandonedModalCount();

// Controls. Each returns false when the dialog has no such control of the
// kind, or when the control is disabled or hidden (the user cannot reach it).
bool ClickButton(CWnd* dialog, int id);
bool SelectComboItem(CWnd* dialog, int id, int index);
bool TypeText(CWnd* dialog, int id, const std::string& text); // replaces the text as typed
bool ClickListRow(CWnd* dialog, int id, int row, bool addToSelection = false);
bool DoubleClickListRow(CWnd* dialog, int id, int row); // -1: off the rows
bool DragSlider(CWnd* dialog, int id, int pos);
// The Enter key pressed while the control has the keyboard focus: the control
// takes it or leaves it to the dialog (its default button).
bool PressEnterIn(CWnd* dialog, int id);
// A scroll action on a scroll-bar control (id), or on the window's own bar
// (id 0, nBar SB_HORZ or SB_VERT): SB_LINEDOWN, SB_PAGEUP, ... or
// SB_THUMBTRACK with a position.
bool ScrollAction(CWnd* window, int id, int nBar, UINT code, int pos = 0);

// The window menu's item with this command, as the user would choose it.
bool ChooseSystemMenuItem(CWnd* window, UINT id);
// The close box.
bool CloseWindow(CWnd* window);

enum class MouseAction { LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp, RightDoubleClick, Move };
// A mouse event at a client position of the window; it reaches the control
// there, or the window's own hooks.
void SendMouse(CWnd* window, MouseAction action, int x, int y);
// A window larger than the screen is shown scaled (SetScreenAreaForTests in
// Window.h makes a small screen). SendMouse and the other actions speak the
// window's full-size client pixels; these speak the pixels as shown.
// A mouse event at a shown pixel of the client area.
void SendMouseAtShownPixel(CWnd* window, MouseAction action, int x, int y);
// The client area's size as shown.
SIZE ShownClientSize(CWnd* window);
// The client area as the screen shows it, controls included.
Picture GrabShown(CWnd* window);
// Push buttons and check boxes paint from kept pictures of their looks
// (the default), or through the style on every paint.
void KeepButtonPictures(bool keep);
// A wheel turn (delta in 120ths of a notch; negative towards the user).
void SendWheel(CWnd* window, int x, int y, int delta);

// Whether a static text shows whole in its control: its lines, wrapped at the
// control's width, are no taller than the control. False for another kind.
bool TextShowsWhole(CWnd* dialog, int id);

// The window's menu (the system menu with "Close") as it would open over
// the window now, drawn off-screen; a null picture without a window.
Picture ShownWindowMenu(CWnd* window);

// The window's client picture after the paint that is due (a copy).
Picture GrabClient(CWnd* window);

// A control as the screen shows it, in shown pixels of its dialog's client
// area: its rectangle, and where its text is drawn (a group box's title
// above its frame, a button's or edit box's text inside it) with whether the
// text has room there in the control's shown font.
struct ShownControl {
    int id = 0;
    ControlKind kind = ControlKind::Static;
    std::string text;
    RECT rect{};
    RECT textRect{}; // empty without a text
    bool textFits = true;
};
// The dialog's shown controls, in their template's order.
std::vector<ShownControl> ShownControls(CWnd* dialog);

// A list view's columns as the screen shows them: each heading, its shown
// width and whether the heading and the text of every row have room in it
// in the shown font. Empty for another kind of control.
struct ShownColumn {
    std::string heading;
    int width = 0;
    bool hasRoom = true;
};
std::vector<ShownColumn> ShownListColumns(CWnd* dialog, int id);

// The toolkit's file chooser as the window half shows it on a screen of this
// scale, opened on a folder with a filter ("Scenario File (*.zelkf)") and
// looked at once the folder is read, then closed: the entries of its file
// list (each column's) and of its side bar, with whether each has room.
struct ChooserEntry {
    std::string column; // the column's title; "places" for the side bar
    std::string text;
    bool hasRoom = true;
};
std::vector<ChooserEntry> FileChooserEntries(const std::string& folder, const std::string& filter, double scale);

} // namespace plat
