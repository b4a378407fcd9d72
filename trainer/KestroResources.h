// The trainer's resources: dialog templates 100 (About), 102 (main) and 168
// (start-up layout), string 101, and the resource bitmaps, found in the
// "Bitmaps" folder beside the program (or of the working folder).
#pragma once

// Registers everything once; returns 0 so that it can run in a member
// initialiser before a dialog is built.
int RegisterKestroResources();
// A string of the resources; empty for an unknown number.
const char* KestroString(unsigned id);
// The file of a resource bitmap; empty when there is none.
#include <string>
#include <vector>
std::string KestroBitmapFile(unsigned id);

namespace kestro {
// Where a control of the main window's side stands, in dialog units.
struct SidePlace {
    int id;
    int x, y, cx, cy;
};
// The main window's buttons, run state, weights and lever panels: in a
// column beside the picture, or in a strip below it.
std::vector<SidePlace> MainSideControls(bool below);
// The main window's size in dialog units with its side beside the picture
// and below it.
inline constexpr int kMainWidthBeside = 938;
inline constexpr int kMainHeightBeside = 466;
inline constexpr int kMainWidthBelow = 800;
inline constexpr int kMainHeightBelow = 548;
} // namespace kestro
