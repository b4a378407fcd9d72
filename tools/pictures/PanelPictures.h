// Pictures of the drawn glareshield panels (FCU and EFIS control panel):
// buttons with their lamps, lights and legends, eight-position knobs, value
// knobs pulled, pushed and at rest, the ADF/VOR switches and the digit cells
// of the readouts. Their sizes fit the panels' placements and hit zones.
#pragma once

#include <string>

#include "platform/WinTypes.h"

namespace kestro {

// Writes every panel picture below `folder` (the cockpit bitmap folder) under
// the names the panels load, and beside each its sharper twin drawn at twice
// the size (plat::SharperPicturePath), creating the sub-folders. False when a
// picture cannot be written; `error` then names it.
bool WritePanelPictures(const std::string& folder, std::string* error = nullptr);

// The dark of the panels' windows, lit legends' backs and covers.
inline constexpr COLORREF kPanelDark = RGB(28, 30, 34);

// Sizes chosen for the panel pictures (pixels).
inline constexpr int kEfisButtonWidth = 40;
inline constexpr int kEfisButtonHeight = 30;
inline constexpr int kFcuButtonWidth = 42;
inline constexpr int kFcuButtonHeight = 24;
inline constexpr int kFcuSpdLegendWidth = 48; // as wide as the SPD window below it
// Legends: at least 12 pixels of font, so that a capital is 9 pixels high.
inline constexpr int kLegendFont = 12;
inline constexpr int kEightKnobWidth = 84;  // three columns of 28, legends in the outer cells
inline constexpr int kEightKnobHeight = 60; // three rows of 20
inline constexpr int kValueKnobSize = 50;   // square; left half decreases
inline constexpr int kBaroKnobSize = 56;
inline constexpr int kSwitchWidth = 80; // three zones, one legend each
inline constexpr int kSwitchHeight = 40;
inline constexpr int kDigitWidth = 16;
inline constexpr int kDigitHeight = 24;
// MCDU bezel keys and lamps.
inline constexpr int kMcduLineKeyWidth = 32;
inline constexpr int kMcduLineKeyHeight = 18;
inline constexpr int kMcduPageKeyWidth = 39;
inline constexpr int kMcduPageKeyHeight = 24;
inline constexpr int kMcduCharacterKeyWidth = 27;
inline constexpr int kMcduCharacterKeyHeight = 25;
inline constexpr int kMcduLeftLampWidth = 22; // the digit keys start 22 pixels right of the left lamps
inline constexpr int kMcduRightLampWidth = 30;
inline constexpr int kMcduLampHeight = 30;

} // namespace kestro
