// Opening documents and pages, printing files and starting our own programs.
//
// Everything goes through posix_spawn with an argument vector: no shell, no
// command line, so no text can change the command. Opening and printing hand
// the path as one argument to "xdg-open" and "lp"; a program of ours is started
// by its full path. Started programs run on their own: nobody waits for them,
// and a background reaper collects each one when it ends, so none is left as a
// zombie.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/WinTypes.h"

// Request for ShellExecuteExA (the members the simulation fills).
struct SHELLEXECUTEINFOA {
    DWORD cbSize = sizeof(SHELLEXECUTEINFOA);
    ULONG fMask = 0;
    void* hwnd = nullptr;
    LPCSTR lpVerb = nullptr;
    LPCSTR lpFile = nullptr;
    LPCSTR lpParameters = nullptr;
    LPCSTR lpDirectory = nullptr;
    int nShow = 0;
    HANDLE hInstApp = nullptr; // result code as for ShellExecuteA
};

#ifndef SEE_MASK_FLAG_NO_UI
#define SEE_MASK_FLAG_NO_UI 0x00000400
#endif
#ifndef SEE_MASK_NOCLOSEPROCESS
#define SEE_MASK_NOCLOSEPROCESS 0x00000040
#endif

// Verbs "open" (or none) and "print". `parameters`, when not empty, is handed
// to the program as ONE argument, never split or interpreted. `directory` is
// the started program's working folder (a missing folder is ignored). Returns
// a value above 32 on success; on failure 2 (file not found), 3 (path not
// found), 5 (access denied), 8 (out of memory), 31 (no association: unknown
// verb) or 0, and GetLastError() holds the error number.
HANDLE ShellExecuteA(void* hwnd, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, int show);
// Same request in a structure; sets hInstApp; TRUE on success.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

namespace plat {

// Opens a document, folder or web address with the desktop's handler
// ("xdg-open <target>"). A program of ours named by its file (a name that is an
// executable file, ".exe" ignored, looked up beside the running program when
// given without a folder) is started directly instead. Returns false (with
// GetLastError set) when a local file does not exist or the spawn fails.
bool OpenDocument(const std::string& target);
// Opens a document, folder or web address with the desktop's opener and
// nothing else: a local file that is a program is refused (false, EACCES),
// never started. For paths made from folders the shared block or a file
// names, which another program could have set.
bool OpenDocumentOnly(const std::string& target);
// Opens a document that lies inside `folder` (after every link and ".." is
// resolved) with the desktop's handler, "xdg-open <path>". Never starts a
// program: a path outside the folder, a file that is not a regular file, one
// with an execute permission or one that is not a page, text or PDF is
// refused (false, GetLastError EACCES; ENOENT when it does not exist).
bool OpenDocumentInFolder(const std::string& path, const std::string& folder);
// Prints a file ("lp <path>").
bool PrintFile(const std::string& path);
// Starts a program by its full path with the given arguments (argv[1..]),
// without waiting. A name without a folder is taken from the running
// program's folder. Replaces the run-time library's `system("start ...")`.
bool StartProgram(const std::string& path, const std::vector<std::string>& args = {});

// Lowest-level spawn: argv[0] is the program (searched in PATH when it has no
// '/'), the rest its arguments; `directory` the working folder or empty.
// Returns 0 on success or an error number.
int Spawn(const std::vector<std::string>& argv, const std::string& directory = {});

// Error numbers of the desktop's opener, beyond the system's own (errno) range;
// SystemErrorText knows them.
// The opener found no program for the document (no web browser is set up).
inline constexpr int kErrorNoOpener = 1155;
// The opener ran but reported that it could not open the document.
inline constexpr int kErrorOpenerFailed = 1156;

// Spawns the desktop's opener ("xdg-open <target>") and watches it for a
// moment: "xdg-open" returns at once when it finds no browser, and a page it
// cannot show must not pass for a shown one. Returns 0 when the opener is still
// running at the end of the watch (the browser it started keeps it) or ended
// well; else an error number: ENOENT (the opener or the target is missing),
// kErrorNoOpener or kErrorOpenerFailed. The recorder below stands in for it too.
int SpawnOpener(const std::vector<std::string>& argv, const std::string& directory = {});

// Tests: every spawn goes to `recorder` instead of the system (its result is
// Spawn's result: 0 for success or an error number). An empty function restores
// real spawning.
using SpawnRecorder = std::function<int(const std::vector<std::string>& argv)>;
void SetSpawnRecorder(SpawnRecorder recorder);

} // namespace plat
