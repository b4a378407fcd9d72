// CFileDialog, the class form of the open and save file choosers, and the
// toolkit's chooser window behind GetOpenFileName and GetSaveFileName
// (platform/FileChooser.h holds the records, the calls and the test script).
#pragma once

#include <string>
#include <vector>

#include "platform/FileChooser.h"
#include "platform/Window.h"

class CFileDialog {
public:
    // filter in the "Text|*.txt|All Files|*.*||" form.
    explicit CFileDialog(BOOL bOpenFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                         CWnd* parent = nullptr);
    virtual ~CFileDialog() = default;
    virtual INT_PTR DoModal(); // IDOK or IDCANCEL

    std::string GetPathName() const { return m_path; }
    std::string GetFileName() const;
    std::string GetFileExt() const;
    std::string GetFileTitle() const;
    std::string GetFolderPath() const;

    OPENFILENAME m_ofn;

private:
    bool m_open;
    std::string m_defaultExt;
    std::string m_fileName;
    std::string m_filter; // zero-separated
    std::string m_path;
    std::vector<char> m_buffer;
};
