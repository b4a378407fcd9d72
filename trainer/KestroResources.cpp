#include "trainer/KestroResources.h"

#include <initializer_list>
#include <utility>

#include <sys/stat.h>

#include "platform/DialogTemplate.h"
#include "platform/Gdi.h"
#include "platform/System.h"
#include "platform/WindowStyles.h"
#include "trainer/ResourcePictures.h"

namespace {

using plat::ControlKind;
using plat::ControlTemplate;

ControlTemplate Control(int id, ControlKind kind, int x, int y, int cx, int cy, const char* caption = "",
                        DWORD style = 0, UINT bitmap = 0, bool visible = true, bool enabled = true)
{
    ControlTemplate c;
    c.id = id;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.cx = cx;
    c.cy = cy;
    c.caption = caption;
    c.style = style;
    c.bitmapId = bitmap;
    c.visible = visible;
    c.enabled = enabled;
    return c;
}

plat::DialogTemplate MainTemplate()
{
    plat::DialogTemplate t;
    t.x = 0;
    t.y = 0;
    t.cx = 872;
    t.cy = 604;
    t.caption = "Kestro";
    t.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    auto& c = t.controls;
    // The frame of the 1196 x 945 picture.
    c.push_back(Control(1015, ControlKind::GroupBox, 0, 0, 800, 584));
    const int x = 806, w = 62, h = 14;
    struct Button {
        int id;
        const char* caption;
        bool visible, enabled;
    };
    const Button buttons[] = {
        {1000, "PAUSE", true, true},     {1001, "Airport", true, true},    {1002, "Weights", true, true},
        {1003, "ADIRU", false, false},   {1004, "Engines", false, false},  {1005, "Reposition", true, true},
        {1006, "Take Off", true, true},  {1007, "Vert. Plan", true, true}, {1008, "Maps", true, true},
        {1009, "Help", true, true},      {1010, "Co. Rts", true, true},    {1011, "Load", true, true},
        {1012, "Save", true, true},      {1014, "Sys Reset", true, true},  {1013, "Brakes", false, false},
        {1019, "FLTCTLS", false, false},
    };
    int y = 4;
    for (const Button& b : buttons) {
        c.push_back(Control(b.id, ControlKind::PushButton, x, y, w, h, b.caption, 0, 0, b.visible, b.enabled));
        y += 16;
    }
    c.push_back(Control(1072, ControlKind::Picture, x, 262, 60, 16, "", 0, kestro::IDB_FROZEN));
    c.push_back(Control(1040, ControlKind::Picture, x, 282, 20, 19, "", 0, kestro::IDB_LAMP_OFF));
    c.push_back(Control(1081, ControlKind::CheckBox, x, 304, w, 12, "Lbs "));
    c.push_back(Control(1110, ControlKind::CheckBox, x, 318, w, 12, "Spd Up"));
    c.push_back(Control(1027, ControlKind::Static, x, 336, w, 11, "Zfw"));
    c.push_back(Control(1026, ControlKind::Static, x, 348, w, 11, "gw"));
    c.push_back(Control(1028, ControlKind::Static, x, 360, w, 11, "Fob"));
    c.push_back(Control(1029, ControlKind::Static, x, 372, w, 11, "FF"));
    c.push_back(Control(1080, ControlKind::Static, x, 388, w, 11, "On/Off etc"));
    c.push_back(Control(1031, ControlKind::Static, x, 400, w, 11, " "));
    // The four lever panels: a picture of the lever and one check box per position.
    struct Lever {
        int picture;
        UINT bitmap;
        int y;
        std::initializer_list<std::pair<int, const char*>> boxes;
    };
    const Lever levers[] = {
        {1050, kestro::IDB_FLAPS_UP, 414, {{1059, "Up"}, {1060, "1"}, {1061, "2"}, {1062, "3"}, {1063, "Full"}}},
        {1049, kestro::IDB_SPEEDBRAKE_IN, 462, {{1064, "In"}, {1065, "Out"}}},
        {1051, kestro::IDB_THRUST_IDLE, 490, {{1066, "TO/GA"}, {1067, "MCT"}, {1068, "CL"}, {1069, "Idle"}}},
        {1056, kestro::IDB_GEAR_DOWN, 529, {{1070, "Up"}, {1071, "Dn"}}},
    };
    for (const Lever& lever : levers) {
        c.push_back(Control(lever.picture, ControlKind::Picture, x, lever.y, 24, 25, "", 0, lever.bitmap));
        int boxY = lever.y;
        for (const auto& [id, caption] : lever.boxes) {
            c.push_back(Control(id, ControlKind::CheckBox, x + 26, boxY, 36, 9, caption, BS_AUTOCHECKBOX));
            boxY += 9;
        }
    }
    // The trainer message line below the picture.
    c.push_back(Control(1041, ControlKind::Static, 4, 588, 790, 12, "Static"));
    return t;
}

plat::DialogTemplate AboutTemplate()
{
    plat::DialogTemplate t;
    t.cx = 260;
    t.cy = 90;
    t.caption = "About Kestro";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    t.controls.push_back(Control(-1, ControlKind::Picture, 8, 8, 60, 16, "", 0, kestro::IDB_BANNER));
    t.controls.push_back(Control(1083, ControlKind::Static, 76, 8, 176, 36, ""));
    t.controls.push_back(Control(1084, ControlKind::Static, 76, 48, 176, 12, ""));
    t.controls.push_back(Control(IDOK, ControlKind::PushButton, 140, 70, 50, 14, "OK", BS_DEFPUSHBUTTON));
    t.controls.push_back(Control(IDCANCEL, ControlKind::PushButton, 200, 70, 50, 14, "Updates"));
    return t;
}

plat::DialogTemplate AskMeTemplate()
{
    plat::DialogTemplate t;
    t.cx = 340;
    t.cy = 190;
    t.caption = "Program Start Up Options";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    auto& c = t.controls;
    c.push_back(Control(1073, ControlKind::Static, 8, 6, 320, 10, "Please choose which Kestro layout you require"));
    c.push_back(
        Control(1074, ControlKind::CheckBox, 8, 20, 160, 10, "Captains Layout, MCDU on the right", BS_CHECKBOX));
    c.push_back(Control(1077, ControlKind::Picture, 8, 34, 160, 117, "", 0, kestro::IDB_LAYOUT_CAPTAIN));
    c.push_back(
        Control(1075, ControlKind::CheckBox, 174, 20, 160, 10, "First Officer Layout, MCDU on the left", BS_CHECKBOX));
    c.push_back(Control(1078, ControlKind::Picture, 174, 34, 160, 117, "", 0, kestro::IDB_LAYOUT_FIRST_OFFICER));
    c.push_back(Control(1076, ControlKind::CheckBox, 8, 158, 160, 10, "Dont ask me again.", BS_CHECKBOX));
    c.push_back(Control(IDOK, ControlKind::PushButton, 220, 170, 50, 14, "OK", BS_DEFPUSHBUTTON));
    c.push_back(Control(IDCANCEL, ControlKind::PushButton, 280, 170, 50, 14, "Cancel"));
    return t;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

std::string KestroBitmapFile(unsigned id)
{
    for (const kestro::ResourcePicture& p : kestro::kResourcePictures) {
        if (p.id != id)
            continue;
        // Beside the program first, then in the working folder.
        for (const std::string& folder :
             {plat::ProgramFolder() + kestro::kBitmapFolder + "/", std::string(kestro::kBitmapFolder) + "/"}) {
            std::string path = folder + p.file;
            if (Exists(path))
                return path;
        }
        return std::string();
    }
    return std::string();
}

const char* KestroString(unsigned id)
{
    return id == 101 ? "&About Kestro..." : "";
}

int RegisterKestroResources()
{
    static bool registered = false;
    if (registered)
        return 0;
    registered = true;
    plat::RegisterDialogTemplate(100, AboutTemplate());
    plat::RegisterDialogTemplate(102, MainTemplate());
    plat::RegisterDialogTemplate(168, AskMeTemplate());
    plat::SetBitmapResourceResolver([](UINT id) { return KestroBitmapFile(id); });
    return 0;
}
