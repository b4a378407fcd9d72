// The canvas's colour table (Windows colour values 0x00BBGGRR). Every pen and
// brush of the canvas is one of these; other values fall back by the canvas's
// selection rules.
#pragma once

#include "platform/WinTypes.h"

namespace CanvasColour {
constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Cyan = 0xFFE682;
constexpr COLORREF LightBlue = 0xFAB478;
constexpr COLORREF Blue = 0xFF0000;
constexpr COLORREF Amber = 0x2D8DFB;
constexpr COLORREF Yellow = 0x46EBFF;
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF Magenta = 0xD30ED3;
constexpr COLORREF Green = 0x00FF00;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Grey = 0x6E6E6E;
constexpr COLORREF LightGrey = 0xAAAAAA;
constexpr COLORREF Brown = 0x083F82;
} // namespace CanvasColour
