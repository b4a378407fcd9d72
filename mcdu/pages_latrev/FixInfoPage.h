// The FIX INFO page: two reference fixes, three radials each and the abeam line, crossed with the active plan.
#pragma once

#include "environment/Terrain.h"
#include "mcdu/pages_fplan/ChooseNavAidPage.h"
#include "mcdu/pages_latrev/LatRevBasePage.h"

struct FixInfoRecord;
struct FixInfoLine;

class CFixInfoPage : public CLatRevBasePage {
public:
    CFixInfoPage();
    ~CFixInfoPage() override;
    void ReInitialise() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // The display record of a radial (0 to 2) of a sub-page (0 or 1).
    static int DisplayRecordIndex(int page, int radial);
    int GetSubPage() const { return m_page; }

private:
    FixInfoRecord& Record() { return m_fmcSharedData->LatRev.FixInfo[m_page]; }
    void ShowPageData() override;
    void ShowPageExtras() override;
    void ShowResultColumns(int row, const FixInfoLine& line);
    void UpdateLinePrediction(FixInfoLine& line, bool inserted);
    void EnterRefFix(const char* text);
    void SetRefFix(int databaseIndex);
    void ResetFixDisplay();
    void EnterRadial(int radial, const char* text);
    void ClearRadial(int radial);
    void ClearRefFix();
    void InsertRadialPoint(int radial);
    void InsertAbeamPoint();
    void FillFixDisplay(int slot, int insertedId);

    int m_page = 0;
    bool m_choicePending = false;
    int m_candidates[CChooseNavAidPage::kCandidates]{};
    bool m_radialFound[2][3]{};
    bool m_radialInserted[2][3]{};
    bool m_radialEntered[2][3]{};
    bool m_abeamInserted[2]{};
    bool m_setUp = false;
    CChooseNavAidPage m_choosePage;
    CTerrain m_terrain;
};
