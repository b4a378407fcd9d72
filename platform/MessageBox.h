// Message boxes. A box blocks its caller until answered. Tests answer boxes from
// a script: while answers are queued no window is shown, and every box is
// recorded with its caption and text.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Window.h"

constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_TYPEMASK = 0xF;
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONSTOP = 0x10;
constexpr UINT MB_ICONERROR = 0x10;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = 0x30;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = 0x40;
constexpr UINT MB_ICONMASK = 0xF0;
constexpr UINT MB_DEFBUTTON1 = 0x0;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFMASK = 0xF00;
constexpr UINT MB_APPLMODAL = 0x0;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// Shows a box owned by the window (null: the main window). A null or empty
// caption gives "Error", as the desktop does. Returns IDOK, IDCANCEL, IDYES,
// IDNO, IDABORT, IDRETRY or IDIGNORE.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
// A box captioned with the program's name.
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);

namespace plat {

struct ShownMessageBox {
    std::string caption;
    std::string text;
    UINT type = 0;
    int answer = 0;
    bool scripted = false; // answered from the script (no window shown)
};

// Queues answers for the next boxes, first answer first.
void ScriptMessageBoxAnswers(std::initializer_list<int> answers);
void ScriptMessageBoxAnswers(const std::vector<int>& answers);
// Answers still queued.
size_t PendingMessageBoxAnswers();
// Every box shown since the last clear, oldest first.
const std::vector<ShownMessageBox>& ShownMessageBoxes();
void ClearMessageBoxRecord(); // also drops queued answers

// The program's name: the caption of AfxMessageBox.
void SetApplicationName(const std::string& name);
const std::string& ApplicationName();

} // namespace plat
