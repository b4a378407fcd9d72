// The IN DEVELOPMENT page (ids 11 and 24, and every page not built yet): R6 returns to the page shown before.
#pragma once

#include "mcdu/McduBasePage.h"

class CNotYetDonePage : public CMcduBasePage {
public:
    CNotYetDonePage();
    ~CNotYetDonePage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    bool m_keyArmed = true;
};
