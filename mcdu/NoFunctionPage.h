// The NO FUNCTION page (ids 41 and 58): R6 returns to the page shown before.
#pragma once

#include "mcdu/McduBasePage.h"

class CNoFunctionPage : public CMcduBasePage {
public:
    CNoFunctionPage();
    ~CNoFunctionPage() override;
    int Update(int key, const char* scratchpad, int currentPageId);

private:
    bool m_keyArmed = true;
};
