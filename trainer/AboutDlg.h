// The About box: version and program texts, and an "Updates" button that
// opens the update page in the browser.
#pragma once

#include <string>

#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr UINT IDD = 100;
    // The update page (the maker's site).
    static constexpr const char* kUpdatesPage = "https://kestro.example.org/KestroUpdates.html";

    explicit CAboutDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUpdates();

    const std::string& GetVersionText() const { return m_versionText; }

private:
    std::string m_versionText;
    std::string m_sourceText;
};
