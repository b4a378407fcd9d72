// The records and calls of the open and save file choosers (GetOpenFileName,
// GetSaveFileName) without a window: tests answer them from a script, and the
// window half, when a program links it, shows the toolkit's chooser. While
// answers are queued no window is shown, and every chooser is recorded.
#pragma once

#include <string>
#include <vector>

#include "platform/WinTypes.h"

constexpr DWORD OFN_READONLY = 0x1;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x2;
constexpr DWORD OFN_HIDEREADONLY = 0x4;
constexpr DWORD OFN_NOCHANGEDIR = 0x8;
constexpr DWORD OFN_PATHMUSTEXIST = 0x800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x1000;
constexpr DWORD OFN_EXPLORER = 0x80000;

// CommDlgExtendedError codes.
constexpr DWORD CDERR_GENERALCODES = 0x0;
constexpr DWORD CDERR_STRUCTSIZE = 0x1;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    void* hInstance = nullptr;
    const char* lpstrFilter = nullptr; // pairs of zero-ended texts, ended by an empty text
    char* lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 1;    // 1-based
    char* lpstrFile = nullptr; // in: initial name; out: chosen path
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr; // out: file name without folder
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    const char* lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
};
using OPENFILENAMEA = OPENFILENAME;

// TRUE when the user chose a file; FALSE when cancelled or on an error
// (CommDlgExtendedError tells which: 0 for a cancel).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);
BOOL GetOpenFileNameA(OPENFILENAME* ofn);
BOOL GetSaveFileNameA(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();

namespace plat {

struct ShownFileDialog {
    bool open = true;
    std::string title;
    std::string initialDir;
    std::string filter; // "Scenario File (*.zelkf);;All Files (*)"
    std::string defaultExt;
    std::string answer; // empty: cancelled
    bool scripted = false;
};

// Queues answers: a path chooses that file, an empty text cancels.
void ScriptFileDialogAnswers(const std::vector<std::string>& answers);
size_t PendingFileDialogAnswers();
const std::vector<ShownFileDialog>& ShownFileDialogs();
void ClearFileDialogRecord(); // also drops queued answers

// The window half's chooser: shows the chooser for the record (filter in the
// ";;"-joined form of ShownFileDialog) and answers the chosen path, empty for
// a cancel. Without one, a chooser without a scripted answer is cancelled.
// Setting one answers the one set before.
using FileChooserWindow = std::string (*)(const OPENFILENAME& ofn, bool open, const std::string& filter);
FileChooserWindow SetFileChooserWindow(FileChooserWindow window);

} // namespace plat
