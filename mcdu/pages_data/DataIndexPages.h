// The two DATA INDEX pages (ids 14 and 29): menus of the monitoring and the stored-data pages.
#pragma once

#include "mcdu/McduBasePage.h"

// DATA INDEX 1/2: position, IRS and GPS monitors, nearest airports, equi-time point, print.
class CDataPage : public CMcduBasePage {
public:
    CDataPage();
    ~CDataPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;

private:
    bool m_keyArmed = true;
};

// DATA INDEX 2/2: the stored waypoint, navaid, runway and route pages.
class CData2Page : public CMcduBasePage {
public:
    CData2Page();
    ~CData2Page() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;

private:
    bool m_keyArmed = true;
};
