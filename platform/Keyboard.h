// The keyboard state that GetAsyncKeyState answers, with the desktop API's
// virtual-key codes. It is fed only by the key events of one window of this
// program (the keyboard window; by default the application's main window),
// never by other programs.
#pragma once

#include "platform/Window.h"

using SHORT = int16_t;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_NUMPAD0 = 0x60;
constexpr int VK_NUMPAD1 = 0x61;
constexpr int VK_NUMPAD2 = 0x62;
constexpr int VK_NUMPAD3 = 0x63;
constexpr int VK_NUMPAD4 = 0x64;
constexpr int VK_NUMPAD5 = 0x65;
constexpr int VK_NUMPAD6 = 0x66;
constexpr int VK_NUMPAD7 = 0x67;
constexpr int VK_NUMPAD8 = 0x68;
constexpr int VK_NUMPAD9 = 0x69;
constexpr int VK_MULTIPLY = 0x6A;
constexpr int VK_ADD = 0x6B;
constexpr int VK_SEPARATOR = 0x6C;
constexpr int VK_SUBTRACT = 0x6D;
constexpr int VK_DECIMAL = 0x6E;
constexpr int VK_DIVIDE = 0x6F;
constexpr int VK_F1 = 0x70;
constexpr int VK_F12 = 0x7B;
constexpr int VK_OEM_1 = 0xBA;      // ;:
constexpr int VK_OEM_PLUS = 0xBB;   // =+
constexpr int VK_OEM_COMMA = 0xBC;  // ,<
constexpr int VK_OEM_MINUS = 0xBD;  // -_
constexpr int VK_OEM_PERIOD = 0xBE; // .>
constexpr int VK_OEM_2 = 0xBF;      // /?
constexpr int VK_OEM_3 = 0xC0;      // `~

// Bit 0x8000: the key is down. Bit 0x0001: the key went down since the last
// query of this key (the query clears it). Keys are 0 .. 255.
SHORT GetAsyncKeyState(int vKey);

namespace plat {

// The window whose key events feed the state (null: the main window).
void SetKeyboardWindow(CWnd* window);
// Forgets every key (all up, nothing pressed, no press waiting).
void ResetKeyboardState();
// The presses of the keyboard window's keys in the order they came, each
// press once (a held key's auto-repeat is not a press), so that a key pressed
// and released between two looks at the state still counts. Returns the
// virtual-key code of the oldest press not yet taken and forgets it; 0 when
// none waits. The queue holds kKeyPressCapacity presses; a press beyond that
// is dropped.
constexpr int kKeyPressCapacity = 256;
int TakeKeyPress();
// Delivers a key event to the window as the desktop would (for tests): the
// event goes through the same path as a real one, so it feeds the state only
// when the window is the keyboard window, and reaches the window's key hooks.
void InjectKeyEvent(CWnd* window, int vKey, bool down, bool autoRepeat = false);

} // namespace plat
