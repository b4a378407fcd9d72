// The NO FUNCTION page (ids 41 and 58): R6 returns to the page shown before.
#pragma once

#include "mcdu/McduBasePage.h"

class CNoFunctionPage : public CMcduBasePage {
public:
    CNoFunctionPage();
    ~CNoFunctionPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    bool m_keyArmed = true;
};
