// The trainer program: runs the main dialog for the program's whole life.
#pragma once

#include <string>

#include "platform/App.h"

class CKestroApp : public CWinApp {
public:
    CKestroApp();
    // Runs the main dialog modally; FALSE ends the program when it closes.
    BOOL InitInstance() override;
    // The exit code: 1 after a failed start-up, else 0.
    int ExitInstance() override;
    // Without a display the window cannot open: says so on the terminal and
    // in the log of the runtime folder (`logFolder`, ending in '/'); the
    // program's exit code.
    static int EndWithoutDisplay(const std::string& logFolder);

private:
    bool m_startupFailed = false;
};
