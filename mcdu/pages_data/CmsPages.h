// The datalink and maintenance pages: ATSU DATA LINK (9), CMS MENUE (10), COMM MENU (13), CMS FLIGHT DATA (48),
// ROUTE INFO (49), CMS waypoint (52), CMS A/C MASS DATA (71) and ACARS FUNCTION (72).
#pragma once

#include "mcdu/McduBasePage.h"

// A page of fixed texts whose prompts lead to fixed page ids.
class CFixedMenuPage : public CMcduBasePage {
public:
    struct Prompt {
        McduKey Key;
        McduPageId Target;
    };
    CFixedMenuPage(const char* cppIdent, const char* hIdent, const char* title, const char (*block)[25],
                   const Prompt* prompts, int promptCount);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

protected:
    // Drawn after the block; scroll keys are taken here too.
    virtual void ShowData(McduKey key) { (void)key; }
    // Pages with lists raise the side's scroll mark.
    bool m_raisesScrollFlag = false;

private:
    const char* m_title;
    const char (*m_block)[25];
    const Prompt* m_prompts;
    int m_promptCount;
    bool m_keyArmed = true;
};

class CAtsuPage : public CFixedMenuPage {
public:
    CAtsuPage();
};

class CCmsPage : public CFixedMenuPage {
public:
    CCmsPage();
};

class CCommPage : public CFixedMenuPage {
public:
    CCommPage();

protected:
    void ShowData(McduKey key) override;
};

class CCmsFltPage : public CFixedMenuPage {
public:
    CCmsFltPage();
    int GetScroll() const { return m_scroll; }

protected:
    void ShowData(McduKey key) override;

private:
    int m_scroll = 0;
};

// ROUTE INFO: the active plan's waypoints, five a screen, in their segment colours.
class CCmsFmgsPage : public CFixedMenuPage {
public:
    CCmsFmgsPage();
    void SetRouteManager(CRouteManager* route) { m_routeManager = route; }
    int GetTop() const { return m_top; }

protected:
    void ShowData(McduKey key) override;

private:
    uint8_t SegmentColour(int slot) const;

    int m_top = 0;
};

// The CMS waypoint page (52): one plan waypoint's altitudes, constraint,
// phase, fuel, leg geometry, turn radius and course.
class CCmsWaypointPage : public CFixedMenuPage {
public:
    static constexpr int kItems = 10;

    CCmsWaypointPage();
    void SetRouteManager(CRouteManager* route) { m_routeManager = route; }
    int GetWaypointIndex() const { return m_index; }

protected:
    void ShowData(McduKey key) override;

private:
    int m_index = 0;
    int m_scroll = 0;
};

class CCmsMassPage : public CFixedMenuPage {
public:
    CCmsMassPage();
    void SetPerformanceManager(CPerformanceManager* performance) { m_performanceManager = performance; }

protected:
    void ShowData(McduKey key) override;

private:
    int m_scroll = 0;
};

class CAcarsPage : public CMcduBasePage {
public:
    CAcarsPage();
    ~CAcarsPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    bool m_firstScreen = true;
    bool m_keyArmed = true;
};
