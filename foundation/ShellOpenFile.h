// Opens a document, web page or one of our programs the way a double click in
// the file manager would. Built on the stack with the full path, used once.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/ErrorReport.h"

class Zelk_ShellOpenFile : public Zelk_ErrorReport {
public:
    // The path is kept as its first 511 characters.
    Zelk_ShellOpenFile(const char* fullPath, void* ownerWindow);
    ~Zelk_ShellOpenFile() override;

    // Asks the shell to open the path; false with a report when it refuses.
    bool ShowHelpFile();

    const char* GetPath() const { return m_path; }

    // What the user is told when a page that was written could not be shown
    // (the error number of the failed open): why, and the page file to open by
    // hand.
    static std::string PageNotShownText(const std::string& page, int error);

private:
    uint8_t m_busy;
    void* m_owner;
    char m_folder[512];
    char m_path[512];
    uint8_t m_wholePath;
    uint8_t m_ready;
};
