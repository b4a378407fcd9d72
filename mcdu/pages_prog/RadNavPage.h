// The RADIO NAV page: VOR, ILS and ADF tuning by hand, with DUPLICATE NAMES for idents of several navaids.
#pragma once

#include "mcdu/McduBasePage.h"
#include "mcdu/pages_fplan/ChooseNavAidPage.h"
#include "navdb/OffsetIls.h"
#include "navdb/RunwayManager.h"

class CRouteManager;

class CRadNavPage : public CMcduBasePage {
public:
    static constexpr int kCandidates = CChooseNavAidPage::kCandidates;
    // Lies outside 1 to 360, the range the page draws, so it can stand for a course not entered.
    static constexpr int kNoCourse = 400;
    // Choice kinds: which receiver a DUPLICATE NAMES choice tunes.
    enum ChoiceKind : int { kChoiceVor1 = 0, kChoiceVor2 = 1, kChoiceAdf1 = 4, kChoiceAdf2 = 5, kChoiceNone = 6 };
    // Tells ResetIlsTuning which stored runway index to clear.
    enum IlsSide : int { kIlsTakeOff = 0, kIlsLanding = 1, kIlsBoth = 2 };

    CRadNavPage();
    ~CRadNavPage() override;

    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // May be called before BindPlan; without shared data it does nothing.
    void ResetIlsTuning(int kind);
    void ShowPageData() override;
    void ShowPageExtras() override {}
    bool IsChoosing() const { return m_choosing; }

private:
    bool HandleKey(McduKey key);
    bool EnterNavaidIdent(bool vor, int receiver);
    void EnterVorCourse(int receiver);
    void EnterIlsCourse();
    void EnterIls();
    bool TuneIlsByIdent(const char* ident, const char* airport);
    bool TuneIlsByIdentAndFreq(const char* entry);
    bool TuneIlsByFreq(const char* frequency);
    void SetIlsFromRunway(const char* ident, int index, const RunwayRecord& runway);
    void TuneNavaid(int radio, int index);
    void ClearIls();
    LonLatPosition AircraftPosition() const;
    bool ReadIlsFrequency(const char* text, double& frequency);
    void ShowRadio(int radio, int row, bool right, uint8_t separatorColour);

    CChooseNavAidPage m_choosePage;
    bool m_chooseInitialised = false;
    COffsetIls m_offsetIls;
    CRunwayManager m_runways;
    // Way point indices offered for a choice, packed from slot 0; -1 marks a free slot.
    int m_candidates[kCandidates];
    bool m_choosing = false;
    int m_choiceKind = kChoiceNone;
    // kNone while a choice is open. A value of 0 or more is the chosen way point index; any other
    // ends the choice without tuning.
    int m_choiceResult = CChooseNavAidPage::kNone;
    // Starts true so that a key in the very first Update counts as a new press.
    bool m_keyReleased = true;
    // True after TuneIlsByIdent has tuned a runway or offset ILS.
    bool m_lastIdentLookUp = false;
    double m_lastIlsCourse = 0.0;
};
