// SEC INDEX: copies the active plan into the secondary one, deletes it, activates it and leads to its pages.
#pragma once

#include "mcdu/pages_procs/ProcBasePage.h"

class CArivalPage;

class CSecondaryTopPage : public CProcBasePage {
public:
    CSecondaryTopPage();
    ~CSecondaryTopPage() override;

    // The active plan, which COPY ACTIVE reads and ACTIVATE SEC replaces, and its approach page.
    void BindActivePlan(CRouteManager* route, CPerformanceManager* performance, FmcSharedData* shared,
                        CArivalPage* arrival);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

    bool SecondaryExists();
    void CopyActive();
    void DeleteSecondary();
    void ActivateSecondary();

private:
    // Clears a plan and its data but the data's references to the trainer's objects.
    static void ClearPlan(CRouteManager& route, FmcSharedData& data);
    // Copies one plan with its data over another.
    static void CopyPlan(CRouteManager& from, const FmcSharedData& fromData, CRouteManager& to, FmcSharedData& toData);

    CRouteManager* m_activeRoute = nullptr;
    CPerformanceManager* m_activePerformance = nullptr;
    FmcSharedData* m_activeShared = nullptr;
    CArivalPage* m_arrival = nullptr;
    bool m_keyReady = true;
};
