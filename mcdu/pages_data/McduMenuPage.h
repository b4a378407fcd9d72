// The MCDU MENU page (id 12): the systems the MCDU addresses and the way back.
#pragma once

#include "mcdu/McduBasePage.h"

class CMcduMenuPage : public CMcduBasePage {
public:
    CMcduMenuPage();
    ~CMcduMenuPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override {}
    void ShowPageExtras() override {}

private:
    bool m_keyArmed = true;
};
