// The PROGRESS page (cruise level, VDEV, BRG/DIST TO, UPDATE AT, required accuracy) and the PROG REPORT page.
#pragma once

#include "flightplan/WayPointManager.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/pages_fplan/ChooseNavAidPage.h"

class CRouteManager;

class CProgressPage : public CMcduBasePage {
public:
    static constexpr int kCandidates = CChooseNavAidPage::kCandidates;

    CProgressPage();
    ~CProgressPage() override;

    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    // The FCU altitude taken over as the cruise level (100..410).
    void SetCruiseFlightLevel(unsigned level);
    // The deviation text as the page shows it: feet rounded to 50, held to +-9999.
    static void FormatVdev(char* text, int size, double metres);

    bool IsChoosing() const { return m_choosing; }
    bool IsConfirmPending() const { return m_confirmPending; }
    bool IsBearingDistanceValid() const { return m_brgDistValid; }

private:
    void ShowTitle();
    void ShowUpdateAt();
    void ShowAccuracy();
    void ShowBearingDistance();
    void EnterUpdateAt();
    void ConfirmUpdate();
    void EnterBearingDistanceTo();
    void EnterRequiredAccuracy(const char* text);
    void EnterCruiseLevel();
    void ComputeBearingDistance();
    void ClearCandidates();
    // Looks the entry up into `point`: 1 found, 0 not found, 2 several (a choice follows).
    int LookUp(const char* entry, WayPointRecord& point);
    bool IsClrEntry() const;

    CChooseNavAidPage m_choosePage;
    bool m_chooseInitialised = false;
    bool m_keyReleased = true;
    int m_candidates[kCandidates];
    int m_chosen = -1;
    bool m_choosing = false;
    bool m_choiceForBrgDist = false;
    WayPointRecord m_updateAt{};
    WayPointRecord m_brgDistPoint{};
    bool m_confirmPending = false;
    bool m_brgDistValid = false;
    double m_brgDistCourse = 0.0;   // rad
    double m_brgDistDistance = 0.0; // m
};

class CReportPage : public CMcduBasePage {
public:
    CReportPage();
    ~CReportPage() override;
    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;

private:
    void ShowPlanLine(int slot, int row);
};
