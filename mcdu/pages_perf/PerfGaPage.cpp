/*
 * Runs and draws the go-around page. Each update passes the scratchpad through the generic key
 * handling and the acceleration altitudes, then redraws the whole screen, and last lets the bottom
 * line keys choose the next page. The flight phase decides what those keys and their prompts mean.
 */
#include "mcdu/pages_perf/PerfGaPage.h"

namespace {
constexpr char kTemplate[12][25] = {
    "       FLP RETR         ", "       F                ", "       SLT RETR         ", "       S                ",
    "       CLEAN            ", "       O                ", "                        ", "                        ",
    "THR RED/ACC  ENG OUT ACC", "                        ", "                        ", "                        ",
};
} // namespace

CPerfGaPage::CPerfGaPage()
    : CClbDesPage("%Z% CPerfGaPage Zelk_P_0010_09 PerfGaPage.cpp $Revision: 1.0 $",
                  "%Z% CPerfGaPage Zelk_P_0010_09 PerfGaPage.h $Revision: 1.0 $"),
      m_accelAlts(std::make_unique<CAccelAlts>(CAccelAlts::kGoAround))
{}

CPerfGaPage::~CPerfGaPage() = default;

void CPerfGaPage::SetUpPage()
{
    m_isSetUp = true;
}

void CPerfGaPage::ReInitialise()
{
    if (!m_fmcSharedData)
        return;
    // Initialise hands the helper its shared data and side, so it comes before the helper's own
    // reset.
    m_accelAlts->Initialise(m_fmcSharedData, IsSec(), m_simBlock, m_side);
    m_accelAlts->ReInitialise();
}

McduPageId CPerfGaPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    // A half-finished confirmation is dropped whenever another page id is current, so its prompt
    // does not linger.
    if (GetCurrentPageId() != McduPageId::kPerfGoAround)
        m_confirmPending = false;
    const char* text = scratchpad ? scratchpad : "";
    TakeScratchpad(text);
    McduPageId next = RunGenericKeys(key, currentPageId);
    m_accelAlts->Update(key == McduKey::kL5, key == McduKey::kR5, text);
    ShowPageTitle("GO AROUND", FmgsPof::GoAround);
    // The template goes out before the values, which are laid over it.
    SendTextBlock(kTemplate, kMcduWhite);
    ShowPageData();
    // These keys come after the generic handling so that their target replaces its answer. In
    // go-around L6 starts the approach activation and R6 moves on to the approach page; in other
    // phases L6 goes to the approach page and R6 keeps the generic result.
    if (Phase() == FmgsPof::GoAround) {
        if (key == McduKey::kL6)
            next = RunActivateApproach(currentPageId);
        if (key == McduKey::kR6)
            next = OwnId(McduPageId::kPerfApproach);
    } else if (key == McduKey::kL6) {
        next = OwnId(McduPageId::kPerfApproach);
    }
    return next;
}

void CPerfGaPage::ShowPageData()
{
    ShowFSpeed(2);
    ShowSSpeed(2);
    ShowGreenDotSpeed(2);
    m_accelAlts->ShowThrRedAcc();
    m_accelAlts->ShowEoAcc();
    if (Phase() == FmgsPof::GoAround) {
        // The confirm prompt runs into NEXT PHASE's columns: one at a time.
        ShowApproachPrompt();
        if (!m_confirmPending)
            ShowNextPhasePrompt();
    } else {
        ShowPrevPhasePrompt();
    }
}
