/*
 * Builds the program's dialogs in code and hands each to the platform layer under its number,
 * along with a lookup from bitmap number to file. RegisterKestroResources is the entry: it calls
 * one builder per dialog, and the builders fill their templates with controls made by Control. The
 * tables of buttons, levers and weights feed both MainTemplate, which creates those controls, and
 * MainSideControls, which places them; the two are matched by id. A new table entry therefore gets
 * a control and a place in both layouts, but the window sizes in the header must still leave room
 * for it.
 */
#include "trainer/KestroResources.h"

#include <algorithm>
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

// Style and bitmap are neighbouring integers that convert into each other silently, so a picture
// has to pass 0 for the style first; a bitmap number in that position would be taken for style
// bits. The id -1 is used several times in one dialog, so it cannot serve to find a control. Other
// ids need to differ only within their dialog: 1019 is a button of the main window and a text of
// the fuel dialog.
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

// The main window's buttons: those never shown take no room; FLTCTLS is
// shown when its program is there.
struct MainButton {
    int id;
    const char* caption;
    // The state the control is created with. A hidden button is still created and placed, so it
    // can be found by its id.
    bool visible, enabled;
};
// The order here, not the id, decides where a button stands: 1014 comes before 1013 and so gets
// the earlier place. Both layouts walk the table in this order.
constexpr MainButton kMainButtons[] = {
    {1000, "PAUSE", true, true},     {1001, "Airport", true, true},    {1002, "Weights", true, true},
    {1003, "ADIRU", false, false},   {1004, "Engines", false, false},  {1005, "Reposition", true, true},
    {1006, "Take Off", true, true},  {1007, "Vert. Plan", true, true}, {1008, "Maps", true, true},
    {1009, "Help", true, true},      {1010, "Co. Rts", true, true},    {1011, "Load", true, true},
    {1012, "Save", true, true},      {1014, "Sys Reset", true, true},  {1013, "Brakes", false, false},
    {1019, "FLTCTLS", false, false},
};
// Tells the layouts whether to move on to the next place after this button. Of the 16 entries 13
// count: the 12 visible ones and 1019, whose place is kept free while it is hidden. A button that
// does not count shares the place of the next entry, so showing it without changing this test
// would put two buttons on top of each other.
bool TakesRoom(const MainButton& b)
{
    return b.visible || b.id == 1019;
}
// The four lever panels: a picture of the lever and one check box per position.
struct MainLever {
    // The control id of the picture; the field below it is the number of the bitmap it starts
    // with.
    int picture;
    UINT bitmap;
    // Control id and caption of each check box, from top to bottom. The list only refers to its
    // pairs, which live as long as the static table does.
    std::initializer_list<std::pair<int, const char*>> boxes;
};
// The panels are placed in this order, downwards beside the picture and from left to right below
// it.
const MainLever kMainLevers[] = {
    {1050, kestro::IDB_FLAPS_UP, {{1059, "Up"}, {1060, "1"}, {1061, "2"}, {1062, "3"}, {1063, "Full"}}},
    {1049, kestro::IDB_SPEEDBRAKE_IN, {{1064, "In"}, {1065, "Out"}}},
    {1051, kestro::IDB_THRUST_IDLE, {{1066, "TO/GA"}, {1067, "MCT"}, {1068, "CL"}, {1069, "Idle"}}},
    {1056, kestro::IDB_GEAR_DOWN, {{1070, "Up"}, {1071, "Dn"}}},
};
constexpr std::pair<int, const char*> kMainWeights[] = {{1027, "Zfw"}, {1026, "gw"}, {1028, "Fob"}, {1029, "FF"}};

// Creates the controls first and places them afterwards: those of the side start with zero
// position and size and get their rectangle from MainSideControls by id. A side control whose id
// is missing there would stay 0 by 0 units. The picture's frame and the message line are not part
// of the side and carry their own coordinates.
plat::DialogTemplate MainTemplate()
{
    plat::DialogTemplate t;
    t.x = 0;
    t.y = 0;
    t.cx = kestro::kMainWidthBeside;
    t.cy = kestro::kMainHeightBeside;
    t.caption = "Kestro";
    // Resizable and maximisable: the window scales to its size, its side
    // beside the picture or below it (CKestroDlg::OnSize).
    t.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME;
    auto& c = t.controls;
    // The frame of the main picture (kMainPictureWidth x kMainPictureHeight pixels).
    c.push_back(Control(1015, ControlKind::GroupBox, 0, 0, 800, 446));
    for (const MainButton& b : kMainButtons)
        c.push_back(Control(b.id, ControlKind::PushButton, 0, 0, 0, 0, b.caption, 0, 0, b.visible, b.enabled));
    c.push_back(Control(1072, ControlKind::Picture, 0, 0, 0, 0, "", 0, kestro::IDB_FROZEN));
    c.push_back(Control(1040, ControlKind::Picture, 0, 0, 0, 0, "", 0, kestro::IDB_LAMP_OFF));
    c.push_back(Control(1081, ControlKind::CheckBox, 0, 0, 0, 0, "Lbs "));
    c.push_back(Control(1110, ControlKind::CheckBox, 0, 0, 0, 0, "Spd Up"));
    for (const auto& [id, caption] : kMainWeights)
        c.push_back(Control(id, ControlKind::Static, 0, 0, 0, 0, caption));
    c.push_back(Control(1080, ControlKind::Static, 0, 0, 0, 0, "On/Off etc"));
    c.push_back(Control(1031, ControlKind::Static, 0, 0, 0, 0, " "));
    for (const MainLever& lever : kMainLevers) {
        c.push_back(Control(lever.picture, ControlKind::Picture, 0, 0, 0, 0, "", 0, lever.bitmap));
        // With BS_AUTOCHECKBOX a box toggles by itself when clicked, unlike the BS_CHECKBOX ones
        // in other dialogs, whose mark the program has to set.
        for (const auto& [id, caption] : lever.boxes)
            c.push_back(Control(id, ControlKind::CheckBox, 0, 0, 0, 0, caption, BS_AUTOCHECKBOX));
    }
    // The side beside the picture, as the window opens.
    for (const kestro::SidePlace& p : kestro::MainSideControls(false))
        for (ControlTemplate& control : c)
            if (control.id == p.id) {
                // Only the rectangle is overwritten; caption, bitmap and state stay as created
                // above. The ids in this template are unique, so each place reaches one control.
                control.x = p.x;
                control.y = p.y;
                control.cx = p.cx;
                control.cy = p.cy;
            }
    // The trainer message line below the picture.
    c.push_back(Control(1041, ControlKind::Static, 4, 450, 790, 12, "Static"));
    return t;
}

// The two text areas, 1083 and 1084, are created empty and show nothing until their text is set.
// The lower one ends at 76, which leaves 6 units before the buttons at 82.
plat::DialogTemplate AboutTemplate()
{
    plat::DialogTemplate t;
    // Room for every line of both texts: the source line wraps.
    t.cx = 290;
    t.cy = 104;
    t.caption = "About Kestro";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    t.controls.push_back(Control(-1, ControlKind::Picture, 8, 8, 60, 16, "", 0, kestro::IDB_BANNER));
    t.controls.push_back(Control(1083, ControlKind::Static, 76, 8, 206, 38, ""));
    t.controls.push_back(Control(1084, ControlKind::Static, 76, 50, 206, 26, ""));
    t.controls.push_back(Control(IDOK, ControlKind::PushButton, 170, 82, 50, 14, "OK", BS_DEFPUSHBUTTON));
    // The button captioned "Updates" carries IDCANCEL, so its click arrives as the dialog's cancel
    // command. A change to the handling of either one affects the other.
    t.controls.push_back(Control(IDCANCEL, ControlKind::PushButton, 230, 82, 50, 14, "Updates"));
    return t;
}

// Each layout is a check box with its picture below it in the same column, at 8 and at 174. The
// boxes are BS_CHECKBOX, which Windows does not toggle on a click: ticking one and clearing the
// other is left to the dialog's code.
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

// Captions such as "FobKg" or "CgMac" mark value fields that have an id of their own, while the
// fixed labels beside them use -1. Both sliders are 180 units wide with their value to the right,
// at 196.
plat::DialogTemplate FuelTemplate()
{
    plat::DialogTemplate t;
    t.cx = 300;
    t.cy = 190;
    t.caption = "Fuel and Weight ";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    auto& c = t.controls;
    c.push_back(Control(-1, ControlKind::Static, 8, 8, 80, 10, "Fuel On Board"));
    c.push_back(Control(1017, ControlKind::Slider, 8, 20, 180, 16, "", TBS_HORZ));
    c.push_back(Control(1018, ControlKind::Static, 196, 22, 90, 10, "FobKg"));
    c.push_back(Control(-1, ControlKind::Static, 8, 40, 80, 10, "Fuel On Board"));
    c.push_back(Control(1019, ControlKind::Static, 96, 40, 90, 10, "FobLtr"));
    c.push_back(Control(-1, ControlKind::Static, 8, 54, 80, 10, "Approx. Range"));
    c.push_back(Control(1020, ControlKind::Static, 96, 54, 60, 10, "Range Km"));
    c.push_back(Control(1021, ControlKind::Static, 160, 54, 60, 10, "Range nm"));
    c.push_back(Control(1022, ControlKind::Static, 8, 68, 80, 10, "RangeRt"));
    c.push_back(Control(1023, ControlKind::Static, 96, 68, 90, 10, "Route Distance"));
    c.push_back(Control(-1, ControlKind::Static, 8, 88, 80, 10, "Zero Fuel Weight"));
    c.push_back(Control(1016, ControlKind::Slider, 8, 100, 180, 16, "", TBS_HORZ));
    c.push_back(Control(1030, ControlKind::Static, 196, 102, 90, 10, "ZfwSldr"));
    // The zero-fuel weight again, in the summary above the gross weight.
    c.push_back(Control(-1, ControlKind::Static, 8, 122, 80, 10, "ZFW"));
    c.push_back(Control(1025, ControlKind::Static, 96, 122, 90, 10, "Zfw"));
    c.push_back(Control(-1, ControlKind::Static, 8, 136, 80, 10, "Gross Weight"));
    c.push_back(Control(1026, ControlKind::Static, 96, 136, 90, 10, "GrossWt"));
    c.push_back(Control(1028, ControlKind::Static, 190, 136, 100, 10, "Gross Weight Warn"));
    c.push_back(Control(-1, ControlKind::Static, 8, 150, 80, 10, "CG"));
    c.push_back(Control(1024, ControlKind::Static, 96, 150, 60, 10, "CgMac"));
    c.push_back(Control(1031, ControlKind::CheckBox, 8, 168, 80, 10, "Fuel Freeze", BS_CHECKBOX));
    c.push_back(Control(IDOK, ControlKind::PushButton, 180, 170, 50, 14, "OK", BS_DEFPUSHBUTTON));
    c.push_back(Control(IDCANCEL, ControlKind::PushButton, 240, 170, 50, 14, "Cancel"));
    return t;
}

// Laid out from top to bottom: region buttons, progress, airport list, code entry, result lines
// and the button that sets the position. The result lines are created empty.
plat::DialogTemplate AirportTemplate()
{
    plat::DialogTemplate t;
    t.cx = 330;
    t.cy = 260;
    t.caption = "Initialise Origin Airport";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    auto& c = t.controls;
    // The six regions (pictures of the world in the original layout), each
    // as wide as its name needs, in the row of 312 units the list below has.
    const struct {
        int id;
        const char* caption;
        int width;
    } regions[] = {{1007, "Europe", 46},     {1010, "Asia", 42},           {1000, "N. America", 52},
                   {1001, "S. America", 52}, {1009, "M. East/Russia", 64}, {1008, "Africa", 46}};
    // The widths add up to 302, and five gaps of 2 make 312, so the row runs from 8 to 320 like
    // the list. A longer name has to take its units from another button.
    int x = 8;
    for (const auto& r : regions) {
        c.push_back(Control(r.id, ControlKind::PushButton, x, 8, r.width, 16, r.caption));
        x += r.width + 2;
    }
    c.push_back(Control(1023, ControlKind::Static, 8, 30, 200, 10, ""));
    c.push_back(Control(1022, ControlKind::Progress, 210, 30, 110, 10));
    // In a Windows dialog the height of a drop-down combo box includes its opened list, so the 120
    // units may reach over the controls below, which start at 62.
    c.push_back(Control(1002, ControlKind::ComboBox, 8, 44, 312, 120, "", CBS_DROPDOWN));
    c.push_back(Control(-1, ControlKind::GroupBox, 8, 62, 312, 30, "Enter Actual ICAO code :"));
    c.push_back(Control(1024, ControlKind::Edit, 16, 74, 60, 12, ""));
    // Enter looks the typed code up, as the button beside it does: the dialog
    // has no OK button, and Enter must not close it and drop the entry.
    c.push_back(Control(1025, ControlKind::PushButton, 84, 73, 60, 14, "ICAO Code :", BS_DEFPUSHBUTTON));
    c.push_back(Control(1004, ControlKind::Static, 8, 98, 312, 10, ""));
    c.push_back(Control(1005, ControlKind::Static, 8, 110, 150, 10, ""));
    c.push_back(Control(1006, ControlKind::Static, 160, 110, 160, 10, ""));
    c.push_back(Control(1011, ControlKind::Static, 8, 122, 60, 10, ""));
    c.push_back(Control(1012, ControlKind::Static, 80, 122, 120, 10, ""));
    for (int i = 0; i < 6; ++i)
        c.push_back(Control(1013 + i, ControlKind::Static, 8, 136 + 11 * i, 312, 10, ""));
    c.push_back(Control(1003, ControlKind::PushButton, 8, 208, 100, 14, "Initialise A/C Position"));
    c.push_back(Control(IDCANCEL, ControlKind::PushButton, 270, 238, 50, 14, "Cancel"));
    return t;
}

// The left side holds the six repositions with their explanations, the waypoint choice and its
// target values; the right side holds the flight phases, the heights and the typed position.
plat::DialogTemplate RepositionsTemplate()
{
    plat::DialogTemplate t;
    t.cx = 420;
    t.cy = 400;
    t.caption = "Repositions";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    auto& c = t.controls;
    const std::pair<int, const char*> choices[] = {{1026, "Take Off Reset"}, {1027, "Cruise Reposition"},
                                                   {1028, "T/D Reposition"}, {1029, "Approach Reset"},
                                                   {1034, "In Air"},         {1035, "On Ground"}};
    // Runs parallel to the choices above: entry i explains button i. Neither set of ids is
    // consecutive, so both arrays have to be changed together.
    const int texts[] = {1030, 1031, 1032, 1033, 1036, 1037};
    // Each explanation has room for its five lines (four and a wrapped one).
    int y = 8;
    // Rows are 42 units apart for texts 40 high. They start at 8, 50, 92, 134, 176 and 218, and
    // the last ends at 258, just above the group box at 262.
    for (int i = 0; i < 6; ++i) {
        c.push_back(Control(choices[i].first, ControlKind::PushButton, 8, y, 70, 14, choices[i].second));
        c.push_back(Control(texts[i], ControlKind::Static, 84, y, 200, 40, ""));
        y += 42;
    }
    c.push_back(Control(1107, ControlKind::CheckBox, 290, 144, 60, 10, "5000 ft", BS_CHECKBOX));
    c.push_back(Control(1108, ControlKind::CheckBox, 290, 156, 60, 10, "15000 ft", BS_CHECKBOX));
    c.push_back(Control(1109, ControlKind::CheckBox, 290, 168, 60, 10, "25000 ft", BS_CHECKBOX));
    c.push_back(Control(-1, ControlKind::GroupBox, 290, 4, 122, 136, "Aircraft Phase Of Flight"));
    const char* phases[] = {"At Gate Electrically Powered",
                            "At Engine Start",
                            "Take Off",
                            "Climb",
                            "Cruise",
                            "Descent",
                            "Approach",
                            "Landed"};
    // The ids 1046 to 1053 follow the order of the phases, so inserting a phase shifts the ids
    // after it. The last box ends at 131, inside the frame that ends at 140.
    for (int i = 0; i < 8; ++i)
        c.push_back(Control(1046 + i, ControlKind::CheckBox, 296, 16 + 15 * i, 112, 10, phases[i], BS_CHECKBOX));
    c.push_back(Control(-1, ControlKind::GroupBox, 8, 262, 200, 30, "Cruise waypoint Reposition"));
    c.push_back(Control(1045, ControlKind::ComboBox, 14, 274, 188, 100, "", CBS_DROPDOWN));
    const std::pair<int, const char*> targets[] = {
        {1039, "Altitude"}, {1040, "Speed"}, {1041, "Heading"}, {1042, "Latitude"}, {1043, "Longitude"}};
    // Starts below the group box, which ends at 292. Five lines of 12 bring the last one to 348,
    // clear of the buttons at 378.
    y = 300;
    for (const auto& [id, label] : targets) {
        c.push_back(Control(-1, ControlKind::Static, 8, y, 40, 10, label));
        c.push_back(Control(id, ControlKind::Static, 50, y, 100, 10, ""));
        y += 12;
    }
    c.push_back(Control(-1, ControlKind::Static, 290, 186, 48, 10, "LATITUDE"));
    c.push_back(Control(1058, ControlKind::Edit, 340, 184, 70, 12, ""));
    c.push_back(Control(-1, ControlKind::Static, 290, 200, 48, 10, "LONGITUDE"));
    c.push_back(Control(1059, ControlKind::Edit, 340, 198, 70, 12, ""));
    c.push_back(Control(-1, ControlKind::Static, 290, 214, 48, 10, "HEADING"));
    c.push_back(Control(1062, ControlKind::Edit, 340, 212, 70, 12, ""));
    c.push_back(Control(1044, ControlKind::PushButton, 340, 228, 70, 14, "Position"));
    c.push_back(Control(-1, ControlKind::Static, 220, 300, 190, 30,
                        "Please perform a DIRECT TO \nto continue with the flight plan\nafter the reposition."));
    c.push_back(Control(1038, ControlKind::PushButton, 306, 378, 50, 14, "Confirm"));
    // The default button, never enabled: Enter confirms nothing. It is not
    // shown, so that one "Confirm" stands beside Cancel.
    c.push_back(Control(IDOK, ControlKind::PushButton, 306, 378, 50, 14, "Confirm", BS_DEFPUSHBUTTON, 0, false, false));
    c.push_back(Control(IDCANCEL, ControlKind::PushButton, 362, 378, 50, 14, "Cancel"));
    return t;
}

// Three texts stand one above the other, the third with 44 units of height instead of 34, followed
// by a fixed note and the buttons.
plat::DialogTemplate DemoHelpTemplate()
{
    plat::DialogTemplate t;
    t.cx = 330;
    t.cy = 200;
    t.caption = "Demonstration Help";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    auto& c = t.controls;
    c.push_back(Control(1082, ControlKind::Static, 8, 8, 314, 34, "Pull"));
    c.push_back(Control(1083, ControlKind::Static, 8, 46, 314, 34, "Push"));
    c.push_back(Control(1084, ControlKind::Static, 8, 84, 314, 44, "Pilot"));
    c.push_back(Control(-1, ControlKind::Static, 8, 134, 314, 20,
                        "A Full HTML based help file with explaination of all the FMGS functions is available with "
                        "the A320 Kestro. "));
    c.push_back(Control(IDOK, ControlKind::PushButton, 210, 178, 50, 14, "OK", BS_DEFPUSHBUTTON));
    c.push_back(Control(IDCANCEL, ControlKind::PushButton, 270, 178, 50, 14, "Cancel"));
    return t;
}

// CMaps2 fills the empty texts 1039 and 1040 beside the two map buttons when its dialog opens.
plat::DialogTemplate MapsTemplate()
{
    plat::DialogTemplate t;
    t.cx = 593;
    t.cy = 228;
    t.caption = "Maps";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER;
    auto& c = t.controls;
    c.push_back(Control(1037, ControlKind::PushButton, 10, 10, 90, 16, "Current Position"));
    c.push_back(Control(1039, ControlKind::Static, 110, 13, 300, 10, ""));
    c.push_back(Control(1038, ControlKind::PushButton, 10, 34, 90, 16, "Flight Plan"));
    c.push_back(Control(1040, ControlKind::Static, 110, 37, 300, 10, ""));
    c.push_back(
        Control(-1, ControlKind::GroupBox, 10, 70, 573, 60, "Write Out Waypoints :: Used for Development only"));
    const std::pair<int, const char*> dumps[] = {{1043, "SID"},  {1044, "SID Transitions"}, {1045, "STAR Transitions"},
                                                 {1046, "STAR"}, {1042, "Approach"},        {1041, "Missed Approach"}};
    // Six buttons 80 wide in steps of 90 stand at 20 to 470 and end at 550, inside the group box
    // that ends at 583.
    int x = 20;
    for (const auto& [id, caption] : dumps) {
        // Just the three dumps that CMaps2 maps to a command can be pressed. Enabling another one
        // needs a handler there as well.
        const bool enabled = id == 1043 || id == 1046 || id == 1041;
        c.push_back(Control(id, ControlKind::PushButton, x, 90, 80, 16, caption, 0, 0, true, enabled));
        x += 90;
    }
    c.push_back(Control(IDOK, ControlKind::PushButton, 470, 204, 50, 14, "OK", BS_DEFPUSHBUTTON));
    c.push_back(Control(IDCANCEL, ControlKind::PushButton, 530, 204, 50, 14, "Cancel"));
    return t;
}

// The two frames leave a gap of 5 units between them, and the lower one ends at 370 of the 391
// units. WS_HSCROLL gives the window a horizontal scroll bar.
plat::DialogTemplate VerticalProfileTemplate()
{
    plat::DialogTemplate t;
    t.cx = 797;
    t.cy = 391;
    t.caption = "View Vertical Profile";
    t.style = WS_CAPTION | WS_SYSMENU | DS_CENTER | WS_HSCROLL;
    t.controls.push_back(Control(1105, ControlKind::GroupBox, 0, 0, 795, 315, ""));
    t.controls.push_back(Control(1106, ControlKind::GroupBox, 0, 320, 795, 50, "Waypoints:"));
    return t;
}

// True for a regular file, also when reached through a symbolic link. A folder of that name does
// not count, nor does a path that stat cannot reach.
bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// Looks the number up in the picture table and returns the first existing file for it. An unknown
// number and a known one without a file both give an empty string, so the caller cannot tell them
// apart.
std::string KestroBitmapFile(unsigned id)
{
    for (const kestro::ResourcePicture& p : kestro::kResourcePictures) {
        if (p.id != id)
            continue;
        // Beside the program first, then in the working folder.
        for (const std::string& folder :
             {plat::ProgramFolder() + kestro::kBitmapFolder + "/", std::string(kestro::kBitmapFolder) + "/"}) {
            // No separator is put between the program folder and the bitmap folder's name, so
            // ProgramFolder has to end with one. The second candidate is a relative path and
            // depends on the working folder at the time of the call.
            std::string path = folder + p.file;
            if (Exists(path))
                return path;
        }
        // The id has been found, so later table entries are not tried even though its file is
        // missing.
        return std::string();
    }
    return std::string();
}

// Returns a string literal in both cases, never null, so the result needs no freeing. In a Windows
// menu the "&" underlines the following letter as its access key.
const char* KestroString(unsigned id)
{
    return id == 101 ? "&About Kestro..." : "";
}

// Computes all rectangles afresh from the tables on each call. Hidden buttons are included, so
// every side control gets a place in either layout.
std::vector<kestro::SidePlace> kestro::MainSideControls(bool below)
{
    std::vector<SidePlace> places;
    constexpr int w = 62, h = 14;
    if (!below) {
        // Beside the picture two columns: the trainer's buttons and state,
        // then the lever panels.
        const int x = 806;
        // The 13 buttons that take room need 16 units each, which brings y from 4 to 212. Buttons
        // 1003, 1004 and 1005 all get 52, because the first two do not advance it.
        int y = 4;
        for (const MainButton& b : kMainButtons) {
            places.push_back({b.id, x, y, w, h});
            if (TakesRoom(b))
                y += 16;
        }
        y += 2;
        places.push_back({1072, x, y, 60, 16});
        places.push_back({1040, x, y + 20, 20, 19});
        y += 42;
        places.push_back({1081, x, y, w, 12});
        places.push_back({1110, x, y + 14, w, 12});
        y += 32;
        for (const auto& weight : kMainWeights) {
            places.push_back({weight.first, x, y, w, 11});
            y += 12;
        }
        places.push_back({1080, x, y + 4, w, 11});
        places.push_back({1031, x, y + 16, w, 11});
        // The lever column starts at 806 + 62 + 4 = 872. Its boxes begin at 898 and end at 934,
        // within the window's width of 938.
        const int leverX = x + w + 4;
        int leverY = 4;
        for (const MainLever& lever : kMainLevers) {
            places.push_back({lever.picture, leverX, leverY, 24, 25});
            int boxY = leverY;
            for (const auto& box : lever.boxes) {
                places.push_back({box.first, leverX + 26, boxY, 36, 10});
                boxY += 10;
            }
            // The next panel starts 6 units below the taller of the boxes and the picture. Five
            // boxes from 4 reach 54, so the second panel starts at 60; its two boxes reach 80 but
            // its picture 85, so the third starts at 91.
            leverY = std::max(boxY, leverY + 25) + 6;
        }
        return places;
    }
    // Below the picture and its message line: the buttons in rows of five,
    // the run state and the weights in two columns, the lever panels side by
    // side.
    const int top = kMainHeightBeside + 4;
    // Counts the places used, not the buttons passed. Slot 12, for instance, is column 2 of row 2,
    // at x = 4 + 2 * 66 = 136 and y = 470 + 2 * 16 = 502.
    int slot = 0;
    for (const MainButton& b : kMainButtons) {
        places.push_back({b.id, 4 + (slot % 5) * 66, top + (slot / 5) * 16, w, h});
        if (TakesRoom(b))
            ++slot;
    }
    // The first column after the five of the buttons, at 334. Each later step of 66 is a column of
    // 62 and a gap of 4.
    int x = 4 + 5 * 66;
    places.push_back({1072, x, top, 60, 16});
    places.push_back({1040, x, top + 20, 20, 19});
    places.push_back({1081, x, top + 42, w, 12});
    places.push_back({1110, x, top + 56, w, 12});
    x += 66;
    // The four weights bring y from 470 to 518, so the last text, at 534, ends at 545. That is the
    // lowest point of the strip and leaves 3 units of kMainHeightBelow.
    int y = top;
    for (const auto& weight : kMainWeights) {
        places.push_back({weight.first, x, y, w, 11});
        y += 12;
    }
    places.push_back({1080, x, y + 4, w, 11});
    places.push_back({1031, x, y + 16, w, 11});
    x += 66;
    // All panels start at the top here, so their heights do not affect one another. The last one
    // starts at 664 and its boxes end at 726, within the width of 800.
    for (const MainLever& lever : kMainLevers) {
        places.push_back({lever.picture, x, top, 24, 25});
        int boxY = top;
        for (const auto& box : lever.boxes) {
            places.push_back({box.first, x + 26, boxY, 36, 10});
            boxY += 10;
        }
        x += 66;
    }
    return places;
}

// Dialog constructors may call this each time, as CMaps2 does, since calls after the first return
// at once. The flag has no lock, so the first call must not overlap with another.
int RegisterKestroResources()
{
    static bool registered = false;
    if (registered)
        return 0;
    registered = true;
    // These numbers are how a dialog class finds its template, so a number changed here has to
    // change in its class too.
    plat::RegisterDialogTemplate(100, AboutTemplate());
    plat::RegisterDialogTemplate(102, MainTemplate());
    plat::RegisterDialogTemplate(168, AskMeTemplate());
    plat::RegisterDialogTemplate(103, AirportTemplate());
    plat::RegisterDialogTemplate(104, RepositionsTemplate());
    plat::RegisterDialogTemplate(146, FuelTemplate());
    plat::RegisterDialogTemplate(171, DemoHelpTemplate());
    plat::RegisterDialogTemplate(151, MapsTemplate());
    plat::RegisterDialogTemplate(105, VerticalProfileTemplate());
    // From here on the platform layer gets bitmap files through KestroBitmapFile, which may answer
    // with an empty path.
    plat::SetBitmapResourceResolver([](UINT id) { return KestroBitmapFile(id); });
    return 0;
}
