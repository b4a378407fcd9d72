// Dialog templates: the controls of a dialog with their identifiers, kinds,
// rectangles in dialog units, captions and styles. A program registers its
// templates under their resource identifiers; CDialog builds its window from one.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

namespace plat {

enum class ControlKind {
    PushButton, // text, or a bitmap with BS_BITMAP; BS_PUSHLIKE makes it a two-state button
    CheckBox,   // BS_AUTOCHECKBOX (default) or BS_CHECKBOX (the owner sets the check)
    Static,     // text: SS_LEFT, SS_CENTER, SS_RIGHT
    Picture,    // shows a bitmap (bitmapId, or CStatic::SetBitmap)
    Edit,
    ComboBox, // CBS_DROPDOWN (with edit field) or CBS_DROPDOWNLIST, CBS_SORT
    ListView, // report view with columns; LVS_SINGLESEL for one selected row
    Progress,
    Slider,    // TBS_HORZ or TBS_VERT
    ScrollBar, // SBS_HORZ or SBS_VERT
    GroupBox,
};

struct ControlTemplate {
    int id = -1;
    ControlKind kind = ControlKind::Static;
    int x = 0, y = 0, cx = 0, cy = 0; // dialog units
    std::string caption;
    DWORD style = 0;
    UINT bitmapId = 0; // picture or bitmap button: the bitmap resource shown at start
    bool visible = true;
    bool enabled = true; // WS_DISABLED in the style disables as well
};

struct DialogTemplate {
    int x = 0, y = 0, cx = 200, cy = 100; // dialog units; cx, cy the client area
    std::string caption;
    DWORD style = 0; // WS_HSCROLL / WS_VSCROLL give the window scroll bars; DS_CENTER centres it
    std::vector<ControlTemplate> controls;
};

// Registers (or replaces) the template with this resource identifier.
void RegisterDialogTemplate(UINT id, const DialogTemplate& dialogTemplate);
// The registered template, or null.
const DialogTemplate* FindDialogTemplate(UINT id);

// Dialog units of an 8-point dialog font to pixels: x * 1.5, y * 1.625, rounded.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);

} // namespace plat
