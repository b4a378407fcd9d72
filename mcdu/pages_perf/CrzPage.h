// The PERF CRZ page: speed mode, cost index, managed cruise Mach, destination time and fuel, cabin rate, step.
#pragma once

#include "mcdu/pages_perf/ClbDesPage.h"

class CCrzPage : public CClbDesPage {
public:
    static constexpr int kDefaultCabinRate = 350; // ft/min

    CCrzPage();
    ~CCrzPage() override;

    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;
    void ShowPageExtras() override {}

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    enum Mode { kOutsideCruise, kStep, kCruiseMode };
    Mode CurrentMode() const;
    // Draws the first step's STEP TO block; false when it has no waypoint in the plan.
    bool ShowStepTo();

    KeptNumberText m_cabinRate; // the entry, the same step after step
};
