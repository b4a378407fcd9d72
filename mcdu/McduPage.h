// The layout test page (ids 5 to 8, 68 and any id above 104): a fixed text, no keys.
#pragma once

#include "mcdu/McduBasePage.h"

class CMcduPage : public CMcduBasePage {
public:
    CMcduPage();
    ~CMcduPage() override;
    McduPageId Update(McduPageId currentPageId);
};
