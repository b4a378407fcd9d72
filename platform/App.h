// The application: the toolkit's application object (one per process, created
// on demand) and CWinApp, the program object whose InitInstance runs the
// program's main dialog.
#pragma once

#include <string>

#include "platform/WinTypes.h"

class CWnd;

namespace plat {

// Creates the toolkit's application object if there is none yet (offscreen when
// QT_QPA_PLATFORM says so) and sets LC_NUMERIC back to "C" afterwards, so that
// data files read and write "51.4775" whatever the user's locale.
void EnsureApplication(int argc = 0, char** argv = nullptr);

// True once EnsureApplication has run.
bool HasApplication();
// A display the toolkit can open: an X or Wayland session, or a platform
// named in QT_QPA_PLATFORM (offscreen in the tests).
bool HasDisplay();

} // namespace plat

class CWinApp {
public:
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Runs the program; returns FALSE to end it (a dialog program's usual answer).
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // An icon resource: an opaque handle for SetIcon (the desktop draws its own).
    void* LoadIcon(UINT id) const;

    // The main window: its closing ends the program's message loops, and its
    // key events feed GetAsyncKeyState.
    CWnd* m_pMainWnd = nullptr;
    const char* m_pszAppName = nullptr;
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();

namespace plat {

// Starts the application object and runs the program object: InitInstance,
// then the toolkit's loop only if InitInstance returned TRUE; ExitInstance's
// result is the exit code. Ctrl+C and SIGTERM are handled as below meanwhile.
int RunApplication(CWinApp& app, int argc, char** argv);

// Ctrl+C (SIGINT) and SIGTERM end the program as closing its main window
// does, so that its shut-down runs: the signal handler only writes a byte
// into a pipe, and the event loop, on reading it, closes whatever modal
// dialog or message box is open (as Cancel) and then sends the main window
// its close command once that window is shown. A second signal that arrives
// before the first was handled ends the program at once.
void InstallTerminationHandlers();
// Puts the previous handlers back (tests).
void RemoveTerminationHandlers();
// The termination signal (SIGINT, SIGTERM) whose close is under way, or 0:
// the main window's close handler tells a signal from the user's close.
int TerminationSignal();
// Its name ("SIGTERM"), or "" for 0.
const char* SignalName(int signal);

// A crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes one line naming
// its signal, after `prefix`, to the open file `fd`, then ends the program as
// the signal would. -1 stops it. Only async-signal-safe calls are made.
void SetFatalSignalLog(int fd, const char* prefix);

// The toolkit's last warning or error message (such as the display
// connection breaking before the toolkit ends the program), or "".
std::string LastToolkitMessage();

} // namespace plat
