// The PERF CLB page: speed mode, cost index, managed and preselected climb speeds, PRED TO and DERATE.
#pragma once

#include "mcdu/pages_perf/ClbDesPage.h"

class CClimbPage : public CClbDesPage {
public:
    CClimbPage();
    ~CClimbPage() override;

    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;
    void ShowPageExtras() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // The speed (CAS, m/s) a preselection stands for at an altitude; a Mach
    // number is converted there.
    double PreselectionSpeed(int value, double altitude) const;

private:
    bool HasDerate() const;
    void ShowDerate();

    int m_predictionCycle = 0;
};
