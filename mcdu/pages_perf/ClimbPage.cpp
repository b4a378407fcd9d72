#include "mcdu/pages_perf/ClimbPage.h"

#include <algorithm>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

CClimbPage::CClimbPage()
    : CClbDesPage("%Z% CClimbPage Zelk_P_0010_05 ClimbPage.cpp $Revision: 1.0 $",
                  "%Z% CClimbPage Zelk_P_0010_05 ClimbPage.h $Revision: 1.0 $")
{
    SetEntryType(McduKey::kL2, kEntryInteger);
    SetEntryType(McduKey::kR6, kEntryPagePrompt);
}

CClimbPage::~CClimbPage() = default;

void CClimbPage::SetUpPage()
{
    // The generic key handling writes an L2 entry into this member; StoreCostIndexEntry then moves
    // it to the shared record.
    SetDestination(McduKey::kL2, &m_costIndexEntry);
    SetTarget(McduKey::kR6, McduPageId::kPerfCruise);
    m_isSetUp = true;
}

void CClimbPage::ReInitialise()
{
    if (!m_fmcSharedData)
        return;
    // A new city pair: no preselected climb speed, and a cost index of 0
    // (still entered) until INIT A or the company route gives one.
    m_fmcSharedData->ClbFlag = false;
    m_fmcSharedData->CostIndex = 0;
}

bool CClimbPage::HasDerate() const
{
    // Without a sim block the type is taken as 3, outside the range that has a derate, so the page
    // then offers none.
    const int engine = m_simBlock ? m_simBlock->Get(EngineType) : 3;
    return engine >= 0 && engine <= 2;
}

double CClimbPage::PreselectionSpeed(int value, double altitude) const
{
    // Same coding as in ShowPreselectedSpeed: 250 means knots and gives about 128.6 m/s, 780 means
    // Mach 0.78, whose CAS depends on the altitude.
    if (value < 400)
        return value * kMetresPerSecondPerKnot;
    return m_atmosphere.MachToCas(value / 1000.0, altitude);
}

McduPageId CClimbPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    FmcSharedData& d = *m_fmcSharedData;
    PerfPageData& p = d.PerfPages;
    if (!m_isSetUp)
        SetUpPage();
    // Opening the page afresh drops a half-finished approach activation and restarts the
    // prediction turns. The PRED TO altitude falls back to the cruise altitude only if none is
    // held, so the pilot's choice survives leaving the page.
    if (GetCurrentPageId() != McduPageId::kPerfClimb) {
        m_confirmPending = false;
        m_predictionCycle = 0;
        if (p.ClimbPredToAltitude < 1.0)
            p.ClimbPredToAltitude = d.CruiseAltitude;
    }
    if (Phase() == FmgsPof::Cruise)
        return McduPageId::kPerfCruise;
    ShowPageTitle("CLB", FmgsPof::Climb);
    ShowBlankLines();
    Text("ACT MODE", kMcduWhite, false, 0, 0, true);
    Text("CI", kMcduWhite, false, 1, 0, true);
    ShowPageData();
    ShowPageExtras();
    ShowDerate();

    const char* text = scratchpad ? scratchpad : "";
    TakeScratchpad(text);
    McduPageId next = RunGenericKeys(key, currentPageId);
    // Must follow RunGenericKeys, which is what fills the entry.
    StoreCostIndexEntry();

    if (key == McduKey::kR2 && !IsSec()) {
        double metres = 0.0;
        // The altitude is held between 0 and the cruise altitude. The inner max keeps the upper
        // bound from going below 0 when the cruise altitude is negative, since std::clamp needs
        // ordered bounds.
        if (GetFlightLevel(text, metres))
            p.ClimbPredToAltitude = std::clamp(metres, 0.0, std::max(0.0, d.CruiseAltitude));
    }
    const FmgsPof phase = Phase();
    // Relies on the order of the phase values: preselection is closed from climb through go-around
    // and open before and after.
    if (phase < FmgsPof::Climb || phase > FmgsPof::GoAround) {
        EnterPreselectedSpeed(key, text, d.ClbFlag, d.ClbInt);
    }
    // In climb L6 carries the approach activation, otherwise it goes back to TAKE OFF, matching
    // the prompts ShowPageData draws.
    if (key == McduKey::kL6)
        next = phase == FmgsPof::Climb ? RunActivateApproach(currentPageId) : OwnId(McduPageId::kPerfTakeOff);
    if (key == McduKey::kR6 && !m_confirmPending)
        next = OwnId(McduPageId::kPerfCruise);
    if (key == McduKey::kR5 && HasDerate()) {
        bool d1 = false;
        bool d2 = false;
        if (GetDerate(text, d1, d2)) {
            d.ClimbDerateD1 = d1;
            d.ClimbDerateD2 = d2;
        }
    }
    return next;
}

void CClimbPage::ShowPageData()
{
    FmcSharedData& d = *m_fmcSharedData;
    PerfPageData& p = d.PerfPages;
    const FmgsPof phase = Phase();
    ShowActMode();
    if (phase != FmgsPof::Climb)
        ShowPreselectedSpeed(d.ClbFlag, d.ClbInt);
    else
        ShowSelectedSpeedLine(1);
    ShowCostIndex();
    if (!IsSec())
        ShowFlightLevel(1, 19, p.ClimbPredToAltitude);
    if (phase == FmgsPof::Climb) {
        ShowApproachPrompt();
        if (!m_confirmPending)
            ShowNextPhasePrompt();
    } else {
        ShowPrevPhasePrompt();
        ShowNextPhasePrompt();
    }
    if (phase == FmgsPof::TakeOff || phase == FmgsPof::Climb)
        ShowExpedite();

    // One prediction per update, in turn.
    m_predictionCycle = (m_predictionCycle + 1) % 3;
    const bool managed = IsSpeedManaged();
    PerfPrediction* records = p.ClimbPredictions;
    const double cas = m_performanceManager ? m_performanceManager->GetManagedClimbCas() : 0.0;
    const double mach = m_performanceManager ? m_performanceManager->GetManagedClimbMach() : 0.0;
    // The turn is advanced before use, so after a reset to 0 the first update takes turn 1. The
    // managed and selected turns do nothing in the other speed mode, while the third runs in both.
    // A record keeps its last result until its turn comes again.
    if (m_predictionCycle == 0 && managed) {
        records[kPredictionManaged].Speed = cas;
        ComputePredictionTo(p.ClimbPredToAltitude, records[kPredictionManaged]);
    } else if (m_predictionCycle == 1 && !managed) {
        ComputePredictionTo(p.ClimbPredToAltitude, records[kPredictionSelected]);
    } else if (m_predictionCycle == 2) {
        ComputePredictionTo(p.ClimbPredToAltitude, records[kPredictionExpedite]);
    }
    if (IsSec())
        return;
    ShowPredToLabels();
    // The labels stay on the page, but stored numbers are not shown while predictions are
    // unavailable.
    if (d.PredictionsUnavailable)
        return;
    const PerfPrediction& shown = managed ? records[kPredictionManaged] : records[kPredictionSelected];
    // The prediction sits on the row of the speed it belongs to: 2 for managed, 3 for selected.
    ShowPredictionTime(managed ? 2 : 3, shown.Distance, shown.Time);
    ShowPredictionTime(4, records[kPredictionExpedite].Distance, records[kPredictionExpedite].Time);
    ShowManagedSpeed(false, phase != FmgsPof::Climb && d.ClbFlag, cas, mach);
}

void CClimbPage::ShowPageExtras()
{
    FmcSharedData& d = *m_fmcSharedData;
    PerfPageData& p = d.PerfPages;
    double speed = 0.0;
    // Before climb the selected speed is the preselection, converted at the PRED TO altitude, or 0
    // without one; in climb it is the speed set on the FCU.
    if (Phase() != FmgsPof::Climb) {
        if (d.ClbFlag)
            speed = PreselectionSpeed(d.ClbInt, p.ClimbPredToAltitude);
    } else {
        speed = d.FmsInputs.FcuSpeedMetresPerSecond;
    }
    p.ClimbPredictions[kPredictionSelected].Speed = speed;
}

void CClimbPage::ShowDerate()
{
    FmcSharedData& d = *m_fmcSharedData;
    if (!HasDerate()) {
        // Clears both flags so that a derate chosen earlier cannot stay in the shared record for
        // an engine type that has none.
        d.ClimbDerateD1 = d.ClimbDerateD2 = false;
        return;
    }
    Text("DERATE", kMcduWhite, false, 4, 17, true);
    if (d.ClimbDerateD1)
        Text("D1", kMcduGreen, true, 4, 20);
    else if (d.ClimbDerateD2)
        Text("D2", kMcduGreen, true, 4, 20);
    else
        Text("[ ]*", kMcduAmber, true, 4, 19);
}
