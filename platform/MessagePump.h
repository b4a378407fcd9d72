// The message pump of a program's own loop (the real-time loop): dispatch what
// the toolkit has pending without blocking, or wait for an event or a due time
// instead of spinning.
#pragma once

#include <functional>

#include "platform/Window.h"

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT PM_NOREMOVE = 0x0;
constexpr UINT PM_REMOVE = 0x1;

// The desktop API's form: with PM_REMOVE, dispatches one batch of pending
// events and returns TRUE when there was any (the message is WM_NULL, or
// WM_QUIT once the program is to end). TranslateMessage and DispatchMessage
// have nothing left to do.
BOOL PeekMessage(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL PeekMessageA(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeMsg);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
// Asks every loop of the program to end.
void PostQuitMessage(int exitCode);

namespace plat {

// Dispatches every pending event without blocking. False once the program is
// to end (PostQuitMessage, or its main window has gone).
bool PumpMessages();
// Dispatches one batch of pending events; true when there was any.
bool DispatchPendingEvents();
// Sleeps until an event arrives or the time has passed, dispatching what
// arrived. Returns at once for 0 or less.
void WaitForEventsOrTimeout(int milliseconds);
bool QuitRequested();
// For tests: forgets an earlier quit request.
void ResetQuitRequest();
// Runs the function from the event loop, after the events already pending
// (the desktop's posted message).
void PostCall(std::function<void()> call);

} // namespace plat
